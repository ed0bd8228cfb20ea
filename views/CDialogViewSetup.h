#pragma once
// "View Setup": which measured values the main view writes into its panels, three for panels that show
// the field and three for panels that show the spectrum. Each list offers "none" and the 205 rows of the
// measured-value table; the document keeps the choice (CViewSetupSettings) while the program runs.

#include <array>

#include "CMyDialog.h"
#include "ToolDialogSettings.h"

namespace lumivo {

class CDialogViewSetup : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 299;
    static constexpr std::array<int, 3> kTimeLists{1404, 1415, 1429};
    static constexpr std::array<int, 3> kSpectralLists{1435, 1439, 1443};

    CDialogViewSetup(wxWindow* parent, const CViewSetupSettings& settings);

    // The rows chosen (−1 for "none"); set by OK only.
    const CViewSetupSettings& GetSettings() const { return m_settings; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CViewSetupSettings m_settings;
    // The lists' selections: row + 1, 0 for "none".
    std::array<int, 6> m_selections{};
};

// View command 32848 "View Setup": runs the dialog on the document's record; after OK the view is
// redrawn through the central update.
void RunViewSetup(wxWindow* parent, CLumivoDoc& doc);

}  // namespace lumivo
