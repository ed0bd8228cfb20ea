// The nonlinear loop mirror: a fibre loop closed by a coupler. The field is split, both parts run
// through the loop's sub-elements in opposite directions and interfere at the coupler again.

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "CDataArrayComplex.h"
#include "CNLSEParameter.h"
#include "CProgressState.h"
#include "CPropagationPosition.h"
#include "CThreadInfoStruct.h"
#include "ElementActions.h"
#include "ParameterFileLoader.h"
#include "ParameterRows.h"
#include "SubElementRunner.h"
#include "UiServices.h"

namespace lumivo {

namespace {

// Loop mirrors may hold loop mirrors, but a sub-element file that names itself, or files that name
// each other, would nest without end: a loop mirror loads its sub-elements only while fewer passes
// than this enclose it on the thread.
constexpr int kMaxLoopMirrorNesting = 2;
thread_local int t_enclosingPasses = 0;

class CPassNesting {
public:
    CPassNesting() { ++t_enclosingPasses; }
    CPassNesting(const CPassNesting&) = delete;
    CPassNesting& operator=(const CPassNesting&) = delete;
    ~CPassNesting() { --t_enclosingPasses; }
};

// i·x·a + y·b, the coupler's map onto one of its ports.
CDataArrayComplex CouplerPort(const CDataArrayComplex& a, double x, const CDataArrayComplex& b, double y) {
    CDataArrayComplex port(a);
    port.MultiplyByImaginary(x);
    port.AddScaled(b, y);
    return port;
}

}  // namespace

void CNLSEParameter::LoadNOLMSubElements() {
    std::string refused;
    for (int k = 0; k < kNolmSlotCount; ++k) {
        nolm_element[k].reset();
        if (NLSE_TYPE_OF_PROPAGATION != kElementLoopMirror) continue;
        const std::string& file = NolmFile(k);
        if (t_enclosingPasses >= kMaxLoopMirrorNesting) {
            if (!file.empty()) refused += " \"" + file + "\"";
            continue;
        }
        auto element = std::make_unique<CNLSEParameter>();
        if (LoadParameterFile(file, element.get(), parser, true)) nolm_element[k] = std::move(element);
    }
    if (!refused.empty())
        Ui().AppendOutputText(
            "nonlinear loop mirror: loop mirrors nested more than " + std::to_string(kMaxLoopMirrorNesting) +
            " deep (does a sub-element file refer to itself?); sub-elements not loaded:" + refused);
}

bool CNLSEParameter::PropagateNOLM(CDataArrayComplex& field, CDataArrayComplex* secondField,
                                   CThreadInfoStruct& context) {
    if (field.GetSize() < 1) return false;
    if (GetProgressState().IsStopRequested()) return true;

    std::array<CNLSEParameter*, kNolmSlotCount> loaded{};
    for (int k = 0; k < kNolmSlotCount; ++k) loaded[k] = nolm_element[k].get();

    double ratio = GetValue(kRowNolmSplittingRatio);
    if (!std::isfinite(ratio)) ratio = 0.0;
    if (ratio < 0.0 || ratio > 1.0) return true;
    const double t = std::sqrt(1.0 - ratio);
    const double r = std::sqrt(ratio);

    const CPassNesting nesting;
    CPropagationPosition position;
    const SubElementRunner run = GetSubElementRunner();
    bool failed = false;
    // After a failure or a stop the remaining sub-elements hand the field on unchanged.
    auto runSlot = [&](int k, CDataArrayComplex& f) {
        if (loaded[k] != nullptr && !failed) failed = run(*loaded[k], f, position, context);
    };

    // Nothing enters the second port: out1 = i·t·a runs counter-clockwise, out2 = r·a clockwise.
    CDataArrayComplex cw(field);
    cw.Scale(r);
    for (int k = 0; k < kNolmSlotCount; ++k) runSlot(k, cw);
    CDataArrayComplex ccw(field);
    ccw.MultiplyByImaginary(t);
    for (int k = kNolmSlotCount - 1; k >= 0; --k) runSlot(k, ccw);

    // The sub-elements may change the grid, but the two directions can only interfere on the same one.
    if (cw.GetSize() != ccw.GetSize()) {
        context.FailElement(
            "nonlinear loop mirror: the two directions of the loop ended with different "
            "sample counts");
        return true;
    }

    const bool inputPort = NLSE_NOLM_OUTPUT_IN_INPUT_PORT;
    const bool secondPort = NLSE_NOLM_OUTPUT_IN_SECOND_PORT;
    if (inputPort && !secondPort) {
        field = CouplerPort(cw, t, ccw, r);
    } else if (!inputPort && secondPort) {
        field = CouplerPort(ccw, t, cw, r);
    } else if (inputPort && secondPort && secondField != nullptr) {
        field = CouplerPort(cw, t, ccw, r);
        *secondField = CouplerPort(ccw, t, cw, r);
        secondField->UpdateStatistics();
    } else {
        field = ccw;
    }
    field.UpdateStatistics();
    return failed;
}

}  // namespace lumivo
