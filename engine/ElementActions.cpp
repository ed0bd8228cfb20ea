#include "ElementActions.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CDataArrayComplex.h"
#include "CFormulaParser.h"
#include "CNLSEParameter.h"
#include "CThreadInfoStruct.h"
#include "ParameterRows.h"
#include "PhysicalConstants.h"
#include "PulseCreation.h"
#include "SafeConvert.h"

namespace lumivo {

namespace {

constexpr double kDegree = 0.017453292519943295;
// pi/4 as the absorber's spot area has always been computed.
constexpr double kSpotAreaFactor = 0.78539815;
constexpr double kAbsorberTolerance = 1e-12;
constexpr int kAbsorberMaxSteps = 100;
// The work array that holds the field entering the absorber with recovery.
constexpr int kAbsorberInputWork = 0;

double FiniteOrZero(double x) { return std::isfinite(x) ? x : 0.0; }

// The distance of the first two samples on the time axis; 0 for fewer than two samples.
double SampleInterval(CDataArrayComplex& field) {
    field.sample_axis.SwitchToTime();
    if (field.GetSize() < 2) return 0.0;
    return field.sample_axis.GetValue(1) - field.sample_axis.GetValue(0);
}

double AbsorberRate(const SaturableAbsorberModel& m, int i, double t, double q) {
    const double power = m.field->GetIntensityCubic(i, t / m.dt) / m.dt;
    return -(q - m.q0) / m.tau - q * power / m.saturation_energy;
}

// Model 1: the saturable loss q recovers with tau and bleaches with the pulse energy.
void SaturableAbsorberWithRecovery(CNLSEParameter& p, CDataArrayComplex& field) {
    const double dt = SampleInterval(field);
    const double spot = p.GetValue(kRowSamFocalSpot) * 1e-6;
    // The power between samples is interpolated from the field as it arrives: a copy of it, since the
    // samples are reflected in place while q runs over them. The copy lives in the set's work arrays,
    // so a run's later passes reuse it.
    CDataArrayComplex& arriving = p.work[kAbsorberInputWork];
    arriving.CopyValues(field);
    SaturableAbsorberModel model;
    model.field = &arriving;
    model.dt = dt;
    model.saturation_energy = p.GetValue(kRowSamSaturationFluence) * 0.01 * spot * spot * kSpotAreaFactor;
    model.tau = p.GetValue(kRowSamTau) * 1e-12;
    model.q0 = p.GetValue(kRowSamSaturableReflectivity) * 0.01;
    // Without a positive saturation energy, recovery time or interval the rate equation is 0/0; such an
    // absorber is taken as unsaturated (q stays q0), which is also the limit of instant recovery.
    const bool saturates = model.saturation_energy > 0.0 && model.tau > 0.0 && dt > 0.0;

    double q = model.q0;
    const int n = field.GetSize();
    for (int i = 0; i < n; ++i) {
        if (saturates) q = IntegrateSaturableAbsorber(model, i, q);
        q = std::max(0.0, std::min(model.q0, q));
        const double r0 = p.GetValue(kRowSamUnsaturatedReflectivity);
        field.ScaleSample(i, std::sqrt(r0 * 0.01 + (model.q0 - q)));
    }
}

// Model 2: instantaneous saturation with the power.
void SaturableAbsorberInstantaneous(CNLSEParameter& p, CDataArrayComplex& field) {
    const double dt = SampleInterval(field);
    if (!(dt > 0.0)) return;
    const double r0 = p.NLSE_FSAM_R0;
    const double psat = p.NLSE_FSAM_PSAT;
    const double dr = p.NLSE_FSAM_DELTA_R;
    const int n = field.GetSize();
    for (int i = 0; i < n; ++i) {
        // A saturation power of 0 would give 0/0: taken as unsaturated.
        const double s = psat > 0.0 ? field.GetIntensity(i) / dt / psat : 0.0;
        field.ScaleSample(i, std::sqrt(r0 * 0.01 + (0.01 - 0.01 / (s + 1.0)) * dr));
    }
}

// Model 3: reflectivity sin² of the power, as an interferometric absorber.
void SaturableAbsorberSinSquared(CNLSEParameter& p, CDataArrayComplex& field) {
    const double dt = SampleInterval(field);
    if (!(dt > 0.0)) return;
    const double psat = p.NLSE_SAM_PSAT;
    const double phi0 = p.NLSE_SAM_SIN_PHI_0;
    const double dr = p.NLSE_SAM_SIN_DR;
    const double r0 = p.NLSE_SAM_SIN_R0;
    const int n = field.GetSize();
    for (int i = 0; i < n; ++i) {
        // A saturation power of 0 would give 0/0: taken as unsaturated.
        const double x = psat > 0.0 ? field.GetIntensity(i) / dt * (kPi / 2.0) / psat : 0.0;
        const double s = std::sin(x + phi0);
        field.ScaleSample(i, std::sqrt((s * s * dr + r0) * 0.01));
    }
}

void SaturableAbsorber(CNLSEParameter& p, CDataArrayComplex& field) {
    if (p.NLSE_BSAMWTB)
        SaturableAbsorberWithRecovery(p, field);
    else if (p.NLSE_BSAMWOTB)
        SaturableAbsorberInstantaneous(p, field);
    else if (p.NLSE_SAM_SIN_SQUARED)
        SaturableAbsorberSinSquared(p, field);
    else
        return;
    field.UpdateStatistics();
}

void PulseInjection(CNLSEParameter& p, CDataArrayComplex& field) {
    CDataArrayComplex injected;
    p.MakeInjectionPulse(injected, field);
    const double t = std::clamp(FiniteOrZero(p.GetValue(kRowInjectTransmission) * 0.01), 0.0, 1.0);
    const double phi = FiniteOrZero(p.GetValue(kRowInjectPhase));
    injected.Scale(std::sqrt(t));
    injected.RotatePhase(phi);
    field.Scale(std::sqrt(1.0 - t));
    // The injected pulse lies on the field's grid; a field the injection could not be made for keeps
    // only its own part.
    if (injected.GetSize() == field.GetSize()) field.Add(injected);
    field.UpdateStatistics();
}

void CustomFilter(CNLSEParameter& p, CDataArrayComplex& field) {
    const CDataArrayComplex& filter = p.filter_transfer;
    const int n = field.GetSize();
    // The filter is built on the field's grid by the element set-up; on any other grid it does not apply.
    if (n < 1 || filter.GetSize() != n) return;
    field.TimeToFrequency(false);
    field.sample_axis.SwitchToFrequency();
    for (int k = 0; k < n; ++k) {
        const double a = field.GetAmplitude(k);
        const double phi = field.GetPhase(k);
        field.SetPolar(k, std::sqrt(std::fabs(filter.GetReal(k))) * a, phi + filter.GetImag(k));
    }
    field.FrequencyToTime(false);
    field.sample_axis.SwitchToTime();
    field.UpdateStatistics();
}

// Binds parser variables for the life of one manipulation, so that no other expression sees them.
class CScopedVariables {
public:
    explicit CScopedVariables(CFormulaParser& parser) : m_parser(parser) {}
    CScopedVariables(const CScopedVariables&) = delete;
    CScopedVariables& operator=(const CScopedVariables&) = delete;
    ~CScopedVariables() {
        for (const std::string& name : m_names) m_parser.RemoveVariable(name);
    }
    void Bind(const char* name, double* address) {
        m_parser.DefineVariable(name, address);
        m_names.emplace_back(name);
    }

private:
    CFormulaParser& m_parser;
    std::vector<std::string> m_names;
};

void CreatePulseFromParameters(CNLSEParameter& p, CDataArrayComplex& field) {
    const int points = p.GetIntValue(kRowPulseDataPoints);
    p.CreatePulse(
        field, points, p.GetValue(kRowPulseDuration), p.GetValue(kRowPulseSeparation),
        p.GetValue(kRowPulseShift), p.NLSE_PULSE_CREATE_TYPE, p.GetValue(kRowPulseRelativeMagnitude),
        p.GetValue(kRowPulseEnergy), p.NLSE_PULSE_CREATE_TIME_INTERVALL, p.GetValue(kRowPulseChirp),
        p.GetValue(kRowPulseCubicChirp), p.GetValue(kRowPulseWavelength),
        p.GetValue(kRowPulseArrayWavelength), p.GetValue(kRowPulsePhase), p.NLSE_PULSE_CREATE_ADD_QNOISE,
        p.GetValue(kRowPulseRepetitionRate), p.NLSE_PULSE_CREATE_SCRAMBLE_SPECTRAL_PHASE,
        p.NLSE_PULSE_CREATE_PHASE_DIFFUSION, p.NLSE_PULSE_CREATE_FROM_FILENAME, false);
    field.UpdateStatistics();
}

void CenterPulse(CDataArrayComplex& field) {
    field.sample_axis.SwitchToTime();
    field.UpdateStatistics();
    double mean = 0.0;
    double m2 = 0.0;
    double m3 = 0.0;
    double m4 = 0.0;
    field.GetMoments(mean, m2, m3, m4);
    field.ShiftInTime(-mean, false);
    field.sample_axis.SwitchToTime();
}

// The new repetition rate is the new-rate text evaluated under the rules of the repetition-rate row.
// The rows that those rules rewrite (the rate and the energy and power it couples) get their texts
// and values back afterwards, so the user's entries survive the manipulation.
double EvaluateNewRepetitionRate(CNLSEParameter& p) {
    const int rows[] = {kRowPulseRepetitionRate, kRowPulseEnergy, kRowPulseAveragePower};
    std::string savedText[3];
    double savedValue[3];
    for (int k = 0; k < 3; ++k) {
        savedText[k] = p.expression[rows[k]];
        savedValue[k] = p.value[rows[k]];
    }
    p.SetExpression(kRowPulseRepetitionRate, p.NLSE_MANIPULATION_NEW_REP_RATE);
    const double rate = p.GetValue(kRowPulseRepetitionRate);
    for (int k = 0; k < 3; ++k) {
        p.expression[rows[k]] = savedText[k];
        p.value[rows[k]] = savedValue[k];
    }
    return rate;
}

void MakeDoublePulse(CNLSEParameter& p, CDataArrayComplex& field) {
    const double delay = p.GetValue(kRowManipulationDoublePulseDelay) * 1e-12;
    const bool absolute = p.NLSE_MANIPULATION_PHASE_SHIFT;
    CDataArrayComplex copy(field);
    field.ShiftInTime(delay / 2.0, absolute);
    copy.ShiftInTime(-delay / 2.0, absolute);
    field.Scale(0.5);
    copy.Scale(0.5);
    field.Add(copy);
    field.sample_axis.SwitchToTime();
}

void MultiplyInTime(CNLSEParameter& p, CFormulaParser& parser, CDataArrayComplex& field) {
    double t = 0.0;
    double h = 0.0;
    CScopedVariables variables(parser);
    variables.Bind("t", &t);
    variables.Bind("h", &h);
    field.sample_axis.SwitchToTime();
    const int n = field.GetSize();
    CDataArrayComplex multiplier(n);
    for (int i = 0; i < n; ++i) {
        h = parser.EvaluateExpression(p.NLSE_COMPLEX_MUL_TEMP_HELPER);
        t = field.sample_axis.GetValue(i);
        const double re = parser.EvaluateExpression(p.NLSE_COMPLEX_MUL_TEMP_RE);
        const double im = parser.EvaluateExpression(p.NLSE_COMPLEX_MUL_TEMP_IM);
        multiplier.SetValue(i, re, im);
    }
    field.Multiply(multiplier);
}

void MultiplyInFrequency(CNLSEParameter& p, CFormulaParser& parser, CDataArrayComplex& field) {
    double h = 0.0;
    double wl = 0.0;
    double f = 0.0;
    double wl0 = 0.0;
    double f0 = 0.0;
    CScopedVariables variables(parser);
    variables.Bind("h", &h);
    variables.Bind("wl", &wl);
    variables.Bind("f", &f);
    variables.Bind("wl0", &wl0);
    variables.Bind("f0", &f0);
    field.sample_axis.SwitchToFrequency();
    f0 = field.sample_axis.GetFrequencyNull();
    wl0 = kSpeedOfLight / f0;
    const int n = field.GetSize();
    CDataArrayComplex multiplier(n);
    for (int i = 0; i < n; ++i) {
        h = parser.EvaluateExpression(p.NLSE_COMPLEX_MUL_SPEC_HELPER);
        f = field.sample_axis.GetValue(i);
        wl = kSpeedOfLight / f;
        const double re = parser.EvaluateExpression(p.NLSE_COMPLEX_MUL_SPEC_RE);
        const double im = parser.EvaluateExpression(p.NLSE_COMPLEX_MUL_SPEC_IM);
        multiplier.SetValue(i, re, im);
    }
    field.TimeToFrequency(false);
    field.Multiply(multiplier);
    field.FrequencyToTime(false);
    field.sample_axis.SwitchToTime();
}

void PulseManipulation(CNLSEParameter& p, CDataArrayComplex& field) {
    if (p.NLSE_CREATE_PULSE) CreatePulseFromParameters(p, field);
    if (p.NLSE_CENTER_PULSE) CenterPulse(field);
    if (p.NLSE_MANIPULATION_CHANGE_REP_RATE) field.repetition_rate = EvaluateNewRepetitionRate(p);
    if (p.NLSE_MANIPULATION_DOUBLE_PULSES) MakeDoublePulse(p, field);

    // The expression multipliers bind their own variables, which only the program's formula parser can.
    auto* parser = dynamic_cast<CFormulaParser*>(p.parser);
    if (parser == nullptr) return;
    if (p.NLSE_COMPLEX_MUL_TEMP) MultiplyInTime(p, *parser, field);
    if (p.NLSE_COMPLEX_MUL_SPEC) {
        MultiplyInFrequency(p, *parser, field);
        field.UpdateStatistics();
    }
}

void PolarizationElement(CNLSEParameter& p, CDataArrayComplex& field, CDataArrayComplex* second) {
    if (second == nullptr) return;
    const double theta = p.NLSE_POLARIZATION_ELEMENT_ROTATION_ANGLE * kDegree;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    // M = R(theta) · J · R(-theta), with R(a) = [[cos a, -sin a], [sin a, cos a]], in complex entries.
    struct Complex {
        double re, im;
    };
    const Complex j11{p.NLSE_POL_11R, p.NLSE_POL_11I};
    const Complex j12{p.NLSE_POL_12R, p.NLSE_POL_12I};
    const Complex j21{p.NLSE_POL_21R, p.NLSE_POL_21I};
    const Complex j22{p.NLSE_POL_22R, p.NLSE_POL_22I};
    // J · R(-theta), R(-theta) = [[c, s], [-s, c]].
    const Complex a11{j11.re * c - j12.re * s, j11.im * c - j12.im * s};
    const Complex a12{j11.re * s + j12.re * c, j11.im * s + j12.im * c};
    const Complex a21{j21.re * c - j22.re * s, j21.im * c - j22.im * s};
    const Complex a22{j21.re * s + j22.re * c, j21.im * s + j22.im * c};
    // R(theta) · that.
    const Complex m11{c * a11.re - s * a21.re, c * a11.im - s * a21.im};
    const Complex m12{c * a12.re - s * a22.re, c * a12.im - s * a22.im};
    const Complex m21{s * a11.re + c * a21.re, s * a11.im + c * a21.im};
    const Complex m22{s * a12.re + c * a22.re, s * a12.im + c * a22.im};

    // Both fields are walked together, so only the samples both have.
    const int n = std::min(field.GetSize(), second->GetSize());
    for (int k = 0; k < n; ++k) {
        const double x1 = field.GetReal(k);
        const double y1 = field.GetImag(k);
        const double x2 = second->GetReal(k);
        const double y2 = second->GetImag(k);
        field.SetValue(k, m11.re * x1 - m11.im * y1 + m12.re * x2 - m12.im * y2,
                       m11.re * y1 + m11.im * x1 + m12.re * y2 + m12.im * x2);
        second->SetValue(k, m21.re * x1 - m21.im * y1 + m22.re * x2 - m22.im * y2,
                         m21.re * y1 + m21.im * x1 + m22.re * y2 + m22.im * x2);
    }
    field.UpdateStatistics();
    second->UpdateStatistics();
}

}  // namespace

double SaturableAbsorberRK4Step(const SaturableAbsorberModel& model, int i, double& t, double q, double s) {
    const double k1 = s * AbsorberRate(model, i, t, q);
    const double k2 = s * AbsorberRate(model, i, t + s / 2.0, q + k1 / 2.0);
    const double k3 = s * AbsorberRate(model, i, t + s / 2.0, q + k2 / 2.0);
    const double k4 = s * AbsorberRate(model, i, t + s, q + k3);
    t += s;
    return q + (k1 + k4) / 6.0 + (k2 + k3) / 3.0;
}

double IntegrateSaturableAbsorber(const SaturableAbsorberModel& model, int i, double q) {
    const double dt = model.dt;
    double t = 0.0;
    const double q1 = SaturableAbsorberRK4Step(model, i, t, q, dt);
    t = 0.0;
    double q2 = SaturableAbsorberRK4Step(model, i, t, q, dt / 2.0);
    q2 = SaturableAbsorberRK4Step(model, i, t, q2, dt / 2.0);

    // A state that stays at 0 in both results (no saturable loss left, nothing recovering) has no
    // relative error: 0/0 is taken as exact agreement.
    const double magnitude = std::fabs(q2) + std::fabs(q1);
    double e = magnitude > 0.0 ? std::fabs(q2 - q1) / magnitude : 0.0;
    if (e == 0.0) e = kAbsorberTolerance;
    const double v = std::pow(std::fabs(kAbsorberTolerance / e), 0.2);
    const int m = std::clamp(SaturatingToInt(dt / std::fabs(v * dt)), 1, kAbsorberMaxSteps);

    const double s = std::min(dt, dt / m);
    t = 0.0;
    for (int k = 0; k < m; ++k) q = SaturableAbsorberRK4Step(model, i, t, q, s);
    return q;
}

void CNLSEParameter::ApplyElementAction(CDataArrayComplex& field, CDataArrayComplex* secondField,
                                        CThreadInfoStruct& context) {
    switch (NLSE_TYPE_OF_PROPAGATION) {
        case kElementSaturableAbsorber:
            SaturableAbsorber(*this, field);
            break;
        case kElementPulseInjection:
            PulseInjection(*this, field);
            break;
        case kElementCustomFilter:
            CustomFilter(*this, field);
            break;
        case kElementPulseManipulation:
            PulseManipulation(*this, field);
            break;
        case kElementPolarization:
            PolarizationElement(*this, field, secondField);
            break;
        case kElementLoopMirror:
            // A refused or stopped pass has already left the field as it should stay.
            PropagateNOLM(field, secondField, context);
            break;
        default:
            // Rate-equation gain and the kinds without an action leave the field as it is.
            break;
    }
}

double ElementStep(CNLSEParameter& parameters, CDataArrayComplex& field, CDataArrayComplex* secondField,
                   CThreadInfoStruct& context) {
    parameters.gamma = parameters.GetGamma(field);
    for (int row : {kRowTwoPhotonAbsorption, kRowTauShock, kRowGain, kRowLleDetuning, kRowLocalError})
        parameters.GetValue(row);
    const double h = parameters.GetStepLength();
    parameters.ApplyElementAction(field, secondField, context);
    parameters.step_stats.dz = h;
    return 1.0;
}

}  // namespace lumivo
