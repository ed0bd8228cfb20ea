/*
 * Guards the shared progress state with one process-wide mutex: the getters and setters go through
 * Read and Write, which hold the lock for a single copy. Two calls are two separate locked
 * sections, so a position and a maximum read one after the other may come from different updates.
 */
#include "CProgressState.h"

#include <mutex>

#include "ProgressStateMutex.h"

namespace lumivo {

namespace {

template <class T>
T Read(const T& field) {
    // The mutex is not recursive, so a thread that already holds it must not call a getter or
    // setter.
    std::lock_guard<std::mutex> lock(GetProgressStateMutex());
    // The copy is made before the lock is released, so the caller's string is unaffected by later
    // writes.
    return field;
}

template <class T>
void Write(T& field, const T& value) {
    std::lock_guard<std::mutex> lock(GetProgressStateMutex());
    field = value;
}

}  // namespace

// Touching the mutex here creates it before this object, so it is destroyed after it at exit.
CProgressState::CProgressState() { GetProgressStateMutex(); }

std::string CProgressState::GetText1() const { return Read(m_text1); }
std::string CProgressState::GetText2() const { return Read(m_text2); }
std::string CProgressState::GetText3() const { return Read(m_text3); }
void CProgressState::SetText1(const std::string& text) { Write(m_text1, text); }
void CProgressState::SetText2(const std::string& text) { Write(m_text2, text); }
void CProgressState::SetText3(const std::string& text) { Write(m_text3, text); }

int CProgressState::GetPosition() const { return Read(m_position); }
int CProgressState::GetMaximum() const { return Read(m_maximum); }
void CProgressState::SetPosition(int position) { Write(m_position, position); }
void CProgressState::SetMaximum(int maximum) { Write(m_maximum, maximum); }

bool CProgressState::IsStopRequested() const { return Read(m_stopRequested); }
void CProgressState::SetStopRequest(bool stop) { Write(m_stopRequested, stop); }
bool CProgressState::IsFinished() const { return Read(m_finished); }
void CProgressState::SetFinished(bool finished) { Write(m_finished, finished); }

CProgressState& GetProgressState() {
    // Constructed exactly once, even when two threads make the first call together.
    static CProgressState state;
    return state;
}

}  // namespace lumivo
