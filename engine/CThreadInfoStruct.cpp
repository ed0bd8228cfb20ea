#include "CThreadInfoStruct.h"

#include "CProgressState.h"

namespace lumivo {

void CThreadInfoStruct::Clear() {
    recorded_series = nullptr;
    mark_series = nullptr;
    start_values = nullptr;
}

void CThreadInfoStruct::FailElement(const std::string& text) {
    // The first failure is the one worth reporting; what follows from it adds nothing.
    if (!m_elementFailed) GetProgressState().error_text = text;
    m_elementFailed = true;
}

}  // namespace lumivo
