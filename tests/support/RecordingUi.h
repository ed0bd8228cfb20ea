#pragma once
// A user interface for tests: records what the GUI-free code shows (message-pane lines, status
// texts, clipboard texts, message boxes), answers message boxes with OK and cancels file dialogs.
// It installs itself for its lifetime.

#include <string>
#include <vector>

#include "UiServices.h"

namespace lumivo::test {

class CRecordingUi : public IUiServices {
public:
    CRecordingUi() : m_previous(InstallUiServices(this)) {}
    ~CRecordingUi() override { InstallUiServices(m_previous); }
    CRecordingUi(const CRecordingUi&) = delete;
    CRecordingUi& operator=(const CRecordingUi&) = delete;

    void AppendOutputText(const std::string& text) override { output.push_back(text); }
    void SetStatusBarText(const std::string& text) override { status.push_back(text); }
    bool CopyTextToClipboard(const std::string& text) override {
        clipboard.push_back(text);
        return true;
    }
    int MessageBox(const std::string& text, const std::string&, unsigned style) override {
        messages.push_back(text);
        styles.push_back(style);
        return kIdOk;
    }
    bool FileDialog(bool, const std::string&, const std::string&, const std::string&, std::string&) override {
        return false;
    }

    std::vector<std::string> output;
    std::vector<std::string> status;
    std::vector<std::string> clipboard;
    std::vector<std::string> messages;
    std::vector<unsigned> styles;

private:
    IUiServices* m_previous;
};

}  // namespace lumivo::test
