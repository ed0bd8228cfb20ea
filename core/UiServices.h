#pragma once
// The way GUI-free code reaches the user: the message pane, the status bar, the clipboard,
// message boxes and file dialogs. Nothing here knows a window: the GUI layer installs an
// implementation at start-up; until then (and in unit tests) the default writes texts to
// stderr and answers dialogs with their default button.

#include <string>
#include <vector>

namespace lumivo {

// Buttons and answers of a message box, in the values of the classic message-box API so that
// code written against it keeps reading naturally.
enum MessageBoxStyle : unsigned {
    kMbOk = 0x0,
    kMbOkCancel = 0x1,
    kMbYesNoCancel = 0x3,
    kMbYesNo = 0x4,
    kMbIconError = 0x10,
    kMbIconQuestion = 0x20,
    kMbIconWarning = 0x30,
    kMbIconInformation = 0x40,
};
enum MessageBoxResult : int { kIdOk = 1, kIdCancel = 2, kIdYes = 6, kIdNo = 7 };

class IUiServices {
public:
    virtual ~IUiServices() = default;

    // Appends text and a line break to the "Message Output" pane. May be called on any thread;
    // an implementation delivers it on the UI thread.
    virtual void AppendOutputText(const std::string& text) = 0;
    // First pane of the main frame's status bar.
    virtual void SetStatusBarText(const std::string& text) = 0;
    // Puts Unicode text on the clipboard; false when the clipboard could not be used.
    virtual bool CopyTextToClipboard(const std::string& text) = 0;
    // Shows a message box and returns the button pressed (MessageBoxResult).
    virtual int MessageBox(const std::string& text, const std::string& caption, unsigned style) = 0;
    // Asks for a file to open or save. filter is "label|pattern|label|pattern||". Returns false
    // when the user cancelled.
    virtual bool FileDialog(bool open, const std::string& defaultExtension, const std::string& fileName,
                            const std::string& filter, std::string& chosenPath) = 0;
};

// The default implementation: texts to stderr, message boxes answer their first button
// (OK or Yes), file dialogs are cancelled, the clipboard is unavailable.
class CConsoleUiServices : public IUiServices {
public:
    void AppendOutputText(const std::string& text) override;
    void SetStatusBarText(const std::string& text) override;
    bool CopyTextToClipboard(const std::string& text) override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned style) override;
    bool FileDialog(bool open, const std::string& defaultExtension, const std::string& fileName,
                    const std::string& filter, std::string& chosenPath) override;
};

// The installed services; never null. Install(nullptr) restores the default.
IUiServices& Ui();
// Returns the previously installed services (the default when none was installed).
IUiServices* InstallUiServices(IUiServices* services);

}  // namespace lumivo
