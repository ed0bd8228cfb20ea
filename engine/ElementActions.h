#pragma once
// The lumped elements: every element kind that acts on the field once instead of being integrated
// along a length (saturable absorber, pulse injection, custom filter, pulse manipulation, polarisation
// element, nonlinear loop mirror). CNLSEParameter::ApplyElementAction is defined with them.

namespace lumivo {

class CDataArrayComplex;
class CNLSEParameter;
class CThreadInfoStruct;

// The element kinds of NLSE_TYPE_OF_PROPAGATION.
enum ElementKind : int {
    kElementFibre = 0,
    kElementSaturableAbsorber = 1,
    kElementPulseInjection = 2,
    kElementCustomFilter = 3,
    kElementRateEquationGain = 4,
    kElementPulseManipulation = 5,
    kElementPolarization = 6,
    kElementLoopMirror = 7,
    kElementFibreOneFramePerStep = 9,
};

// One step of a lumped element: refreshes gamma and the cached parameters the element loop reads,
// applies the element's action and records the nominal step length as the step statistic dz.
// Always one step, whatever the action did.
double ElementStep(CNLSEParameter& parameters, CDataArrayComplex& field, CDataArrayComplex* secondField,
                   CThreadInfoStruct& context);

// The saturable absorber with recovery over the interval of one sample: dq/dt = -(q - q0)/tau - q·P/Esat
// with P the cubic interpolation of the field's power between sample i and i + 1.
struct SaturableAbsorberModel {
    const CDataArrayComplex* field = nullptr;
    double dt = 0.0;                 // s, the sample interval
    double q0 = 0.0;                 // unsaturated saturable loss (fraction)
    double tau = 0.0;                // recovery time (s)
    double saturation_energy = 0.0;  // J
};

// One classical Runge-Kutta step of length s of the absorber state q from t (s into the interval of
// sample i); advances t and returns the new q.
double SaturableAbsorberRK4Step(const SaturableAbsorberModel& model, int i, double& t, double q, double s);

// q after the whole interval of sample i, in as many equal steps (1 to 100) as the step-doubling error
// asks for.
double IntegrateSaturableAbsorber(const SaturableAbsorberModel& model, int i, double q);

}  // namespace lumivo
