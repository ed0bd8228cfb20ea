#pragma once
// What a run does to the windows: the main window's title and enabled state, the progress dialog, the
// notice that the worker has finished and the message loop that keeps the interface alive until then.
// The GUI implements it; CHeadlessRunHost serves tests and command-line runs.

#include <string>

namespace lumivo {

class CThreadInfoStruct;

class IRunHost {
public:
    virtual ~IRunHost() = default;

    virtual void SetMainWindowTitle(const std::string& text) = 0;
    virtual bool IsMainWindowEnabled() = 0;
    virtual void EnableMainWindow(bool enable) = 0;

    // Creates and shows the modeless progress dialog of a run.
    virtual void CreateProgressDialog() = 0;
    // Resets the dialog and links it to the run's context (after the context is prepared).
    virtual void AttachProgressDialog(CThreadInfoStruct& context) = 0;
    virtual void DestroyProgressDialog() = 0;
    // Whether the graph pane of the recorded series exists.
    virtual bool HasGraphPane() = 0;

    // Called on the worker thread once the finished flag is set: wakes the message loop.
    virtual void NotifyWorkerFinished() = 0;
    // Dispatches the interface's messages until CProgressState reports the run finished.
    virtual void PumpUntilFinished() = 0;
};

}  // namespace lumivo
