#pragma once
// The one process-wide channel between a running propagation and the user interface: three status
// lines, a progress position and maximum, a finished flag and a stop flag, each read and written under
// GetProgressStateMutex(), plus the error text of the last element run.

#include <string>

namespace lumivo {

class CProgressState {
public:
    CProgressState();
    CProgressState(const CProgressState&) = delete;
    CProgressState& operator=(const CProgressState&) = delete;

    std::string GetText1() const;
    std::string GetText2() const;
    std::string GetText3() const;
    void SetText1(const std::string& text);
    void SetText2(const std::string& text);
    void SetText3(const std::string& text);

    int GetPosition() const;
    int GetMaximum() const;
    void SetPosition(int position);
    void SetMaximum(int maximum);

    bool IsStopRequested() const;
    void SetStopRequest(bool stop);
    bool IsFinished() const;
    void SetFinished(bool finished);

    // The failure of the last element run, empty when it did not fail. Not guarded: the thread start
    // clears it before the worker exists, only the element run writes it, and the user interface reads
    // it only after it has seen the finished flag set.
    std::string error_text;

private:
    std::string m_text1;
    std::string m_text2;
    std::string m_text3;
    int m_position = 0;
    int m_maximum = 0;
    bool m_finished = true;
    bool m_stopRequested = false;
};

// The process-wide instance, created on first use (after the mutex, so the mutex outlives it).
CProgressState& GetProgressState();

}  // namespace lumivo
