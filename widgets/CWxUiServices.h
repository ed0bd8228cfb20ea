#pragma once
// The wxWidgets implementation of the core's UI services: the "Message Output" pane, the status
// bar, the clipboard, message boxes and file dialogs. Every call is carried out on the UI thread:
// a call made there acts at once; a call from another thread is queued to the UI thread (texts)
// or waits there for its answer (message boxes, file dialogs, the clipboard), so a worker that
// asks must not be joined by a UI thread that stops processing events meanwhile.
// Message boxes and file dialogs can be answered by handlers instead of a person (tests, scripts).

#include <functional>
#include <memory>
#include <string>

#include "UiServices.h"

class wxBitmap;
class wxFrame;
class wxTextCtrl;

namespace lumivo {

class CWxUiServices : public IUiServices {
public:
    using MessageBoxHandler =
        std::function<int(const std::string& text, const std::string& caption, unsigned style)>;
    using FileDialogHandler =
        std::function<bool(bool open, const std::string& defaultExtension, const std::string& fileName,
                           const std::string& filter, std::string& chosenPath)>;

    CWxUiServices();
    ~CWxUiServices() override;
    CWxUiServices(const CWxUiServices&) = delete;
    CWxUiServices& operator=(const CWxUiServices&) = delete;

    // Where texts go; either may be null (texts are then dropped) and may be destroyed at any time.
    // Texts sent before the first message pane was given (the start-up) are kept for it.
    void SetMessageOutput(wxTextCtrl* pane);
    void SetStatusFrame(wxFrame* frame);
    // An empty handler restores the real dialog.
    void SetMessageBoxHandler(MessageBoxHandler handler);
    void SetFileDialogHandler(FileDialogHandler handler);

    void AppendOutputText(const std::string& text) override;
    void SetStatusBarText(const std::string& text) override;
    bool CopyTextToClipboard(const std::string& text) override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned style) override;
    bool FileDialog(bool open, const std::string& defaultExtension, const std::string& fileName,
                    const std::string& filter, std::string& chosenPath) override;
    // Puts a picture on the clipboard; false when the clipboard could not be used.
    bool CopyBitmapToClipboard(const wxBitmap& bitmap);

    // The filter "label|pattern|label|pattern||" in the form wxFileDialog takes (no empty tail).
    static std::string ToWxFileFilter(const std::string& filter);
    // A saved file name without an extension gets the default extension ("run" -> "run.bpfx").
    static std::string WithDefaultExtension(const std::string& path, const std::string& defaultExtension);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace lumivo
