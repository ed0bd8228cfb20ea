#pragma once
// The evaluation commands' windows: their option dialogs, the copy set-up, the slice window, the movie
// of the main view and the keyboard during a playback.

#include <functional>

#include "IEvaluationHost.h"

class wxWindow;

namespace lumivo {

class CLumivoNewView;

class CWxEvaluationHost : public IEvaluationHost {
public:
    // view gives the main view (null while there is none).
    CWxEvaluationHost(wxWindow* parent, std::function<CLumivoNewView*()> view)
        : m_parent(parent), m_view(std::move(view)) {}

    bool AskDecimalPoint(bool& decimalPoint) override;
    bool EditMatrixProperties(CMatrixProperties& properties) override;
    bool EditRMSChange(CRMSChangeSettings& settings) override;
    bool EditAVIOptions(CAVIOptionsSettings& settings) override;
    bool EditEnergyNoise(CEnergyNoiseSettings& settings) override;
    void OpenSliceWindow(CLumivoDoc& doc, const std::string& path) override;
    std::unique_ptr<IMovieRecorder> StartMovie(const std::string& path) override;
    bool EscapePressed() override;

private:
    wxWindow* m_parent;
    std::function<CLumivoNewView*()> m_view;
};

}  // namespace lumivo
