/*
 * Carries texts, clipboard copies, message boxes and file dialogs to the UI thread and performs
 * them there with wxWidgets, or on the spot when no application exists. Texts go through
 * PostToUiThread, which does not wait; calls with a result go through OnUiThread, which blocks
 * until the result or an exception comes back. Handlers are copied out of the shared State under
 * its mutex, while the window references and early lines have no lock and depend on UI-thread use
 * alone.
 */
#include "CWxUiServices.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/thread.h>
#include <wx/weakref.h>

#include <exception>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "ImageHandlers.h"

namespace lumivo {

// Shared with the calls queued to the UI thread, so that a call still queued when the services
// are destroyed finds its targets gone instead of a dangling object.
struct CWxUiServices::State {
    std::mutex mutex;  // guards the two handlers, which any thread may read
    MessageBoxHandler messageBox;
    FileDialogHandler fileDialog;
    // Window pointers are touched on the UI thread only.
    wxWeakRef<wxTextCtrl> output;
    wxWeakRef<wxFrame> statusFrame;
    // Lines sent before the first pane exists (the start-up, before the main window), for that pane.
    bool paneGiven = false;
    std::vector<std::string> earlyLines;
};

namespace {

// Once this many lines wait for the first pane, later ones are dropped and the earliest stay.
constexpr size_t kMaxEarlyLines = 100;

void AppendLine(wxTextCtrl& pane, const std::string& text) {
    // WriteText inserts at the caret, which the user may have moved, so the caret goes to the end
    // first.
    pane.SetInsertionPointEnd();
    pane.WriteText(wxString::FromUTF8(text) + "\n");
}

// Runs work on the UI thread and returns its result; on the UI thread itself (or when there is
// no application to queue to) it runs at once.
template <class Result>
Result OnUiThread(std::function<Result()> work) {
    // Queuing from the UI thread and then waiting would block the very thread that must run the
    // work.
    if (wxIsMainThread() || wxTheApp == nullptr) return work();
    // The queued functor must be copyable and a std::promise is not, hence the shared pointer.
    auto promise = std::make_shared<std::promise<Result>>();
    std::future<Result> answer = promise->get_future();
    wxTheApp->CallAfter([promise, work = std::move(work)] {
        // Whatever goes wrong belongs to the waiting caller, not to the event loop.
        try {
            promise->set_value(work());
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    // Rethrows what work threw. Because the caller waits here, the lambdas passed in may capture
    // its locals by reference.
    return answer.get();
}

// Fire and forget: texts from other threads must not wait for the UI thread.
void PostToUiThread(std::function<void()> work) {
    // Running at once means a text from the UI thread can appear before texts that other threads
    // queued earlier.
    if (wxIsMainThread() || wxTheApp == nullptr) {
        work();
        return;
    }
    wxTheApp->CallAfter(std::move(work));
}

long ToWxMessageStyle(unsigned style) {
    long wxStyle = 0;
    // The low four bits hold one button code and the next four one icon code, so each group is
    // compared as a whole, not bit by bit; an unlisted button code gives a lone OK.
    switch (style & 0xFu) {
        case kMbOkCancel:
            wxStyle = wxOK | wxCANCEL;
            break;
        case kMbYesNoCancel:
            wxStyle = wxYES_NO | wxCANCEL;
            break;
        case kMbYesNo:
            wxStyle = wxYES_NO;
            break;
        default:
            wxStyle = wxOK;
            break;
    }
    switch (style & 0xF0u) {
        case kMbIconError:
            wxStyle |= wxICON_ERROR;
            break;
        case kMbIconQuestion:
            wxStyle |= wxICON_QUESTION;
            break;
        case kMbIconWarning:
            wxStyle |= wxICON_WARNING;
            break;
        case kMbIconInformation:
            wxStyle |= wxICON_INFORMATION;
            break;
        default:
            break;
    }
    return wxStyle;
}

int FromWxAnswer(int answer) {
    switch (answer) {
        case wxID_YES:
            return kIdYes;
        case wxID_NO:
            return kIdNo;
        case wxID_CANCEL:
            return kIdCancel;
        default:
            return kIdOk;
    }
}

}  // namespace

CWxUiServices::CWxUiServices() : m_state(std::make_shared<State>()) {}

// Gives up only this object's reference; queued text calls keep State alive through theirs.
CWxUiServices::~CWxUiServices() = default;

void CWxUiServices::SetMessageOutput(wxTextCtrl* pane) {
    m_state->output = pane;
    // Null does not count as the first pane, so early lines go on being kept; only the first real
    // pane receives them, in the order sent.
    if (pane == nullptr || m_state->paneGiven) return;
    m_state->paneGiven = true;
    for (const std::string& line : m_state->earlyLines) AppendLine(*pane, line);
    m_state->earlyLines.clear();
}

void CWxUiServices::SetStatusFrame(wxFrame* frame) { m_state->statusFrame = frame; }

void CWxUiServices::SetMessageBoxHandler(MessageBoxHandler handler) {
    std::lock_guard lock(m_state->mutex);
    m_state->messageBox = std::move(handler);
}

void CWxUiServices::SetFileDialogHandler(FileDialogHandler handler) {
    std::lock_guard lock(m_state->mutex);
    m_state->fileDialog = std::move(handler);
}

void CWxUiServices::AppendOutputText(const std::string& text) {
    PostToUiThread([state = m_state, text] {
        wxTextCtrl* pane = state->output.get();
        if (pane != nullptr)
            AppendLine(*pane, text);
        else if (!state->paneGiven && state->earlyLines.size() < kMaxEarlyLines)
            state->earlyLines.push_back(text);
    });
}

void CWxUiServices::SetStatusBarText(const std::string& text) {
    PostToUiThread([state = m_state, text] {
        wxFrame* frame = state->statusFrame.get();
        // SetStatusText asserts on a frame without a status bar, so the text is dropped instead.
        if (frame == nullptr || frame->GetStatusBar() == nullptr) return;
        frame->SetStatusText(wxString::FromUTF8(text), 0);
    });
}

bool CWxUiServices::CopyTextToClipboard(const std::string& text) {
    return OnUiThread<bool>([&text] {
        wxClipboardLocker locker;
        if (!locker) return false;
        // The clipboard takes ownership of the data object, so it is not deleted here.
        return wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
    });
}

bool CWxUiServices::CopyBitmapToClipboard(const wxBitmap& bitmap) {
    return OnUiThread<bool>([&bitmap] {
        if (!bitmap.IsOk()) return false;
        EnsurePngHandler();  // GTK hands pictures over as PNG
        wxClipboardLocker locker;
        if (!locker) return false;
        return wxTheClipboard->SetData(new wxBitmapDataObject(bitmap));
    });
}

int CWxUiServices::MessageBox(const std::string& text, const std::string& caption, unsigned style) {
    MessageBoxHandler handler;
    {
        // Only the copy is made under the lock: the handler may run long, or call
        // SetMessageBoxHandler, which would deadlock if the mutex were still held.
        std::lock_guard lock(m_state->mutex);
        handler = m_state->messageBox;
    }
    return OnUiThread<int>([&] {
        if (handler) return handler(text, caption, style);
        wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
        wxMessageDialog dialog(parent, wxString::FromUTF8(text), wxString::FromUTF8(caption),
                               ToWxMessageStyle(style));
        return FromWxAnswer(dialog.ShowModal());
    });
}

bool CWxUiServices::FileDialog(bool open, const std::string& defaultExtension, const std::string& fileName,
                               const std::string& filter, std::string& chosenPath) {
    FileDialogHandler handler;
    {
        std::lock_guard lock(m_state->mutex);
        handler = m_state->fileDialog;
    }
    return OnUiThread<bool>([&] {
        if (handler) return handler(open, defaultExtension, fileName, filter, chosenPath);
        wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
        // wxFileDialog wants folder and name apart: "/data/run.bpfx" becomes "/data" and
        // "run.bpfx".
        wxFileName name(wxString::FromUTF8(fileName));
        long style = open ? (wxFD_OPEN | wxFD_FILE_MUST_EXIST) : (wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        wxFileDialog dialog(parent, wxFileSelectorPromptStr, name.GetPath(), name.GetFullName(),
                            wxString::FromUTF8(ToWxFileFilter(filter)), style);
        if (dialog.ShowModal() != wxID_OK) return false;
        std::string path = dialog.GetPath().utf8_string();
        chosenPath = open ? path : WithDefaultExtension(path, defaultExtension);
        return true;
    });
}

std::string CWxUiServices::ToWxFileFilter(const std::string& filter) {
    // wxFileDialog reads label and pattern in pairs, so bars left at the end would count as a
    // further entry: "Runs|*.bpfx||" becomes "Runs|*.bpfx".
    std::string result = filter;
    while (!result.empty() && result.back() == '|') result.pop_back();
    return result.empty() ? std::string("*") : result;
}

std::string CWxUiServices::WithDefaultExtension(const std::string& path,
                                                const std::string& defaultExtension) {
    if (defaultExtension.empty()) return path;
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: in "/data.v2/run" the dot is at 5 and the
    // slash at 8, so the extension is still added.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) return path;
    std::string extension = defaultExtension;
    if (extension.front() == '.') extension.erase(0, 1);
    return path + "." + extension;
}

}  // namespace lumivo
