#pragma once
// The rules of the "Progress" dialog of a run: which texts and bar it shows, when it copies the
// worker's running field into the document for the live display, and how Stop, the end of the run
// and the dialog's destruction change its state. The dialog (CDlgThreadProgress) derives from it and
// supplies the few window operations; tests supply recording ones. UI thread only.

#include <string>

namespace lumivo {

class CLumivoDoc;
class CThreadInfoStruct;

class CThreadProgress {
public:
    // The timer of the texts and the live copy.
    static constexpr int kTimerId = 1;
    static constexpr int kTimerMilliseconds = 250;

    CThreadProgress() = default;
    CThreadProgress(const CThreadProgress&) = delete;
    CThreadProgress& operator=(const CThreadProgress&) = delete;
    virtual ~CThreadProgress() = default;

    // No run, no document, the lines "please wait ...", "", "", the finished mark cleared.
    void Reset();
    // Links the run and the document that receives the live copies (either may be null), then Start.
    void Attach(CThreadInfoStruct* context, CLumivoDoc* document);
    // Allows the first live copy, takes the status texts and the bar, starts the timer, and handles
    // a run that has already finished at once.
    void Start();
    // The bar from the progress state; the lines while the window exists.
    void UpdateProgressBar();
    // Every 250 ms: the live copy when the element asks for it and the view has drawn the last one,
    // then OnStatus.
    void OnTimer();
    // New status texts (also sent by runs that report through the dialog).
    void OnStatus();
    // The Stop button and Esc.
    void OnStop();
    // The worker's notice that the run has ended.
    void OnFinished();
    // Runs before every event the dialog handles: a stop request ends the watching.
    void BeforeEvent();
    // The window is gone: the run is no longer watched.
    void OnWindowDestroyed() { m_pContext = nullptr; }

    bool IsFinishedMarked() const { return m_bFinished; }
    CThreadInfoStruct* GetContext() const { return m_pContext; }
    CLumivoDoc* GetDocument() const { return m_pDoc; }

    std::string m_strLine1 = "please wait ...";
    std::string m_strLine2;
    std::string m_strLine3;

protected:
    // What the rules need of the window.
    virtual bool WindowExists() = 0;
    // Shows the three lines in their controls.
    virtual void ShowLines() = 0;
    virtual void SetProgressBar(int maximum, int position) = 0;
    virtual void StartTimer(int milliseconds) = 0;
    virtual void StopTimer() = 0;
    virtual void DisableStopButton() = 0;
    virtual void SetMainWindowTitle(const std::string& title) = 0;

    void ClearFinishedMark() { m_bFinished = false; }

private:
    void CopyLiveField();

    bool m_bFinished = false;
    CThreadInfoStruct* m_pContext = nullptr;
    CLumivoDoc* m_pDoc = nullptr;
};

}  // namespace lumivo
