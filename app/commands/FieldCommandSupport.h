#pragma once
// Small helpers shared by the document's field commands.

#include "CDataArrayComplex.h"
#include "CDataAxisTimeFrequency.h"
#include "CLumivoDoc.h"
#include "CViewUpdateRequest.h"

namespace lumivo {

// The central update with request and no parameter set.
inline void SendUpdate(CLumivoDoc& doc, const CViewUpdateRequest& request) {
    doc.UpdateContents(&request, nullptr);
}

// Switches the axis to the mode it is in again, so that its displayed range follows a changed grid.
inline void RefreshAxisMode(CDataAxisTimeFrequency& axis) {
    switch (axis.current_option) {
        case CDataAxisTimeFrequency::modeFrequency:
            axis.SwitchToFrequency();
            break;
        case CDataAxisTimeFrequency::modeWavelength:
            axis.SwitchToWavelength();
            break;
        case CDataAxisTimeFrequency::modeIndex:
            axis.SwitchToIndex();
            break;
        default:
            axis.SwitchToTime();
            break;
    }
}

// A copy of field on its grid with every sample zero.
inline CDataArrayComplex ZeroCopy(const CDataArrayComplex& field) {
    CDataArrayComplex zero(field);
    zero.Clear();
    return zero;
}

}  // namespace lumivo
