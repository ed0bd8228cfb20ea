#include "CWxEvaluationHost.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/eventfilter.h>

#include "CAVIFile.h"
#include "CDialogAVIOptions.h"
#include "CDialogEnergyNoise.h"
#include "CDialogMatrixProperties.h"
#include "CDialogRMSChange.h"
#include "CDialogReplaceCommabyDot.h"
#include "CDialogSelectSlice.h"
#include "CLumivoNewView.h"

namespace lumivo {

namespace {

// The film of the view: each picture drawn into one kept bitmap of the client's size.
class CWxMovieRecorder : public IMovieRecorder {
public:
    CWxMovieRecorder(CLumivoNewView& view, const std::string& path, const wxSize& size)
        : m_view(view), m_bitmap(size.x, size.y, 24), m_movie(path, size.x, size.y) {}

    bool AddViewPicture(int rate) override {
        {
            wxMemoryDC dc(m_bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            m_view.RenderToDC(dc, wxRect(m_bitmap.GetSize()));
        }
        return m_movie.AddFrame(m_bitmap, rate);
    }
    bool AddLastPictureAgain(int rate) override { return m_movie.AddLastFrameAgain(rate); }
    bool Finish() override { return m_movie.Close(); }

private:
    CLumivoNewView& m_view;
    wxBitmap m_bitmap;
    CAVIFile m_movie;
};

// Swallows the user's input while a playback runs, noting Esc.
class CEscapeFilter : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_DOWN) {
            if (static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_ESCAPE) escape = true;
            return Event_Processed;
        }
        if (event.GetEventCategory() == wxEVT_CATEGORY_USER_INPUT || type == wxEVT_CLOSE_WINDOW)
            return Event_Processed;
        return Event_Skip;
    }
    bool escape = false;
};

}  // namespace

bool CWxEvaluationHost::AskDecimalPoint(bool& decimalPoint) { return AskDecimalSeparator(m_parent, decimalPoint); }

bool CWxEvaluationHost::EditMatrixProperties(CMatrixProperties& properties) {
    CDialogMatrixProperties dialog(m_parent);
    dialog.m_values = properties;
    if (dialog.ShowModal() != wxID_OK) return false;
    properties = dialog.m_values;
    return true;
}

bool CWxEvaluationHost::EditRMSChange(CRMSChangeSettings& settings) {
    CDialogRMSChange dialog(m_parent);
    dialog.m_nCount = settings.count;
    const bool ok = dialog.ShowModal() == wxID_OK;
    // The document's dialog keeps what was typed, Cancel included.
    settings.count = dialog.m_nCount;
    return ok;
}

bool CWxEvaluationHost::EditAVIOptions(CAVIOptionsSettings& settings) {
    CDialogAVIOptions dialog(m_parent);
    dialog.m_values = settings;
    const bool ok = dialog.ShowModal() == wxID_OK;
    settings = dialog.m_values;
    return ok;
}

bool CWxEvaluationHost::EditEnergyNoise(CEnergyNoiseSettings& settings) {
    CDialogEnergyNoise dialog(m_parent);
    dialog.m_settings = settings;
    if (dialog.ShowModal() != wxID_OK) return false;
    settings = dialog.m_settings;
    return true;
}

void CWxEvaluationHost::OpenSliceWindow(CLumivoDoc& doc, const std::string& path) {
    // The window deletes itself when it is closed.
    auto* dialog = new CDialogSelectSlice(m_parent, &doc, path);
    dialog->Show();
}

std::unique_ptr<IMovieRecorder> CWxEvaluationHost::StartMovie(const std::string& path) {
    CLumivoNewView* view = m_view ? m_view() : nullptr;
    if (view == nullptr) return nullptr;
    const wxSize size = view->GetClientSize();
    if (size.x < 1 || size.y < 1) return nullptr;
    return std::make_unique<CWxMovieRecorder>(*view, path, size);
}

bool CWxEvaluationHost::EscapePressed() {
    CEscapeFilter filter;
    wxEvtHandler::AddFilter(&filter);
    const long categories = wxEVT_CATEGORY_USER_INPUT | wxEVT_CATEGORY_UI;
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
        loop->YieldFor(categories);
    } else {
        // Outside the program's loop (a command run before it starts): a loop of its own for the yield.
        wxEventLoop own;
        wxEventLoopActivator activate(&own);
        own.YieldFor(categories);
    }
    wxEvtHandler::RemoveFilter(&filter);
    return filter.escape;
}

}  // namespace lumivo
