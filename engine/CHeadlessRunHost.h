#pragma once
// The run host without windows: titles are kept (the last one can be read back), the progress dialog
// does not exist, and waiting for the run blocks on the finished flag.

#include <condition_variable>
#include <mutex>
#include <string>

#include "IRunHost.h"

namespace lumivo {

class CHeadlessRunHost : public IRunHost {
public:
    void SetMainWindowTitle(const std::string& text) override;
    bool IsMainWindowEnabled() override;
    void EnableMainWindow(bool enable) override;
    void CreateProgressDialog() override {}
    void AttachProgressDialog(CThreadInfoStruct& /*context*/) override {}
    void DestroyProgressDialog() override {}
    bool HasGraphPane() override { return false; }
    void NotifyWorkerFinished() override;
    void PumpUntilFinished() override;

    std::string GetMainWindowTitle();

private:
    std::mutex m_mutex;
    std::condition_variable m_finished;
    std::string m_title;
    bool m_enabled = true;
};

}  // namespace lumivo
