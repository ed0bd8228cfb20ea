#include "CWxEvaluationHost.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/eventfilter.h>
#include <wx/image.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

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

// The film of the view: each picture drawn into one kept bitmap of the client's size on the UI thread,
// then encoded and written by a thread of its own while the next frame is made.
class CWxMovieRecorder : public IMovieRecorder {
public:
    CWxMovieRecorder(CLumivoNewView& view, const std::string& path, const wxSize& size)
        : m_view(view), m_bitmap(size.x, size.y, 24), m_movie(path, size.x, size.y) {
        // The handler list is filled here, so that the writer only looks it up.
        std::string unused;
        EncodeJpeg(wxImage(1, 1), unused);
        m_view.KeepMapPanels(true);
        m_keepingMapPanels = true;
        m_writer = std::thread([this] { Write(); });
    }
    ~CWxMovieRecorder() override { Finish(); }

    bool AddViewPicture(int rate) override {
        {
            // The view paints its whole rectangle, background included.
            wxMemoryDC dc(m_bitmap);
            m_view.RenderToDC(dc, wxRect(m_bitmap.GetSize()));
        }
        // The writer gets the picture's only handle: an image (plain memory, unlike a bitmap) that
        // no other thread refers to, so its reference count is never touched from two threads.
        auto image = std::make_unique<wxImage>(m_bitmap.ConvertToImage());
        return Queue(Job{std::move(image), rate});
    }
    bool AddLastPictureAgain(int rate) override { return Queue(Job{nullptr, rate}); }
    bool Finish() override {
        // Once: the view may be gone when the recorder is.
        if (m_keepingMapPanels) m_view.KeepMapPanels(false);
        m_keepingMapPanels = false;
        if (m_writer.joinable()) {
            {
                std::lock_guard lock(m_mutex);
                m_finished = true;
            }
            m_changed.notify_all();
            m_writer.join();
        }
        return m_movie.Close();
    }

private:
    // A picture to encode, or (none) the last one again.
    struct Job {
        std::unique_ptr<wxImage> image;
        int rate = 0;
    };
    // Pictures waiting at most: their memory, not the encoding, sets the bound.
    static constexpr size_t kQueued = 3;

    bool Queue(Job job) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_jobs.size() < kQueued || m_failed; });
        if (m_failed) return false;
        m_jobs.push_back(std::move(job));
        lock.unlock();
        m_changed.notify_all();
        return true;
    }

    void Write() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return !m_jobs.empty() || m_finished; });
                if (m_jobs.empty()) return;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            m_changed.notify_all();
            const bool written =
                job.image ? m_movie.AddFrame(*job.image, job.rate) : m_movie.AddLastFrameAgain(job.rate);
            job.image.reset();
            if (!written && !m_movie.IsOK()) {
                std::lock_guard lock(m_mutex);
                m_failed = true;
            }
        }
    }

    CLumivoNewView& m_view;
    wxBitmap m_bitmap;
    CAVIFile m_movie;
    std::thread m_writer;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;
    bool m_finished = false;
    bool m_failed = false;
    bool m_keepingMapPanels = false;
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
    // A key reaches the program only through a focused window: the toplevel window under the key
    // passes it to its focused child and to nothing else (the menus' accelerators aside). A run
    // disables the main window, and the toolkit takes the focus from a disabled window; after the run
    // no window holds it, and Esc would be lost. With no window focused, the main view (the main
    // window without one) takes the focus, whatever held it before.
    if (wxWindow::FindFocus() == nullptr) {
        wxWindow* target = m_view ? m_view() : nullptr;
        if (target == nullptr || !target->IsShownOnScreen() || !target->IsEnabled()) target = m_parent;
        if (target != nullptr && target->IsShownOnScreen() && target->IsEnabled()) target->SetFocus();
    }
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
