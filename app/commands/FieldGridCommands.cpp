#include "FieldGridCommands.h"

#include <cmath>
#include <cstring>

#include "CDataArrayComplex.h"
#include "CLumivoDoc.h"
#include "DocumentCommandTable.h"
#include "FieldCommandSupport.h"
#include "IFieldCommandDialogs.h"
#include "UiServices.h"

namespace lumivo {

// The message of a refused energy names the limit.
static_assert(kLargestShownEnergy == 1e300);

namespace {

// 4 ln 2: a Gaussian amplitude exp(-2 ln 2 t²/tau²) has the intensity FWHM tau.
constexpr double kGaussExponent = 1.3862943611198906;
constexpr double kPulseTrainEnergy = 1e-6;

// Gives the field n samples at step dt around the same centre frequency, the axis in its mode again
// so that its displayed range follows.
void SetGrid(CDataArrayComplex& field, int n, double dt) {
    CDataAxisTimeFrequency& axis = field.sample_axis;
    const double f0 = axis.GetFrequencyNull();
    axis.SetTimeWindow(n, (n - 1) * dt, f0);
    RefreshAxisMode(axis);
}

// Resizes the field to n zero samples on a grid of step dt; the old samples are gone.
void ResizeCleared(CDataArrayComplex& field, int n, double dt) {
    field.SetSize(n);
    field.Clear();
    SetGrid(field, n, dt);
}

void CopySamples(CDataArrayComplex& target, int targetIndex, const CDataArrayComplex& source, int sourceIndex,
                 int count) {
    std::memcpy(target.GetSamples() + 2 * targetIndex, source.GetSamples() + 2 * sourceIndex,
                static_cast<size_t>(count) * 2 * sizeof(double));
}

// The second field after a grid command: the same change while it is in use, zero on the first
// field's new grid otherwise.
template <typename Change>
void ChangeGrid(CLumivoDoc& doc, Change change) {
    CDocumentData& data = doc.CurrentData;
    change(data.FirstField);
    if (data.bUseSecondField != 0) {
        change(data.SecondField);
    } else {
        data.SecondField = ZeroCopy(data.FirstField);
    }
    SendUpdate(doc, FullUpdateRequest());
}

// The largest relative difference between the energy asked for and the sum of the scaled samples: far
// above the rounding of that sum over a field of any size, far below a difference one would see. Only
// samples whose squares lie below the normal doubles miss it.
constexpr double kEnergyTolerance = 1e-9;

// Why field cannot be given energy, or nullptr when it can: scaled then holds it scaled so that the
// central update shows the energy, to rounding. A negative energy would make every sample not a
// number, and the update clears a field of more energy than it shows.
const char* ScaleToShownEnergy(const CDataArrayComplex& field, double energy, CDataArrayComplex& scaled) {
    if (std::isnan(energy)) return kEnergyNotANumberMessage;
    if (energy < 0.0) return kNegativeEnergyMessage;
    if (energy > kLargestShownEnergy) return kEnergyTooLargeMessage;
    if (energy > 0.0 && field.max_component == 0.0) return kEnergyWithoutPulseMessage;
    scaled = field;
    scaled.ScaleToPowerSum(energy);
    // A sum that rounds above the largest shown energy is taken a few units in the last place below
    // it: a field of that energy, to rounding, is given rather than refused.
    for (int step = 0; step < 8 && scaled.power_sum > kLargestShownEnergy; ++step)
        scaled.ScaleToPowerSum(kLargestShownEnergy * (1.0 - std::ldexp(1.0, step - 52)));
    if (scaled.power_sum > kLargestShownEnergy) return kEnergyTooLargeMessage;
    if (std::fabs(scaled.power_sum - energy) > kEnergyTolerance * energy) return kEnergyTooSmallMessage;
    return nullptr;
}

}  // namespace

void MakePulseTrain(CDataArrayComplex& field, const CPulseTrainSettings& settings) {
    field.sample_axis.SwitchToTime();
    field.Clear();
    const int n = field.GetSize();
    const int count = settings.count;
    const double w = 1e-12 * settings.width_ps;
    // A width of zero or below gives no pulse at all rather than samples that are not numbers.
    if (count > 0 && w > 0.0) {
        const double inverseWidthSquared = 1.0 / (w * w);
        for (int i = 0; i < n; ++i) {
            const double t = field.sample_axis.GetValue(i);
            double amplitude = 0.0;
            for (int j = 0; j < count; ++j) {
                const double centre = (j - count / 2.0) * settings.separation_ps * 1e-12;
                const double height = (j < 3 ? 3.0 : 1.0) * (1.0 - static_cast<double>(j) / count);
                const double dt = t - centre;
                amplitude += height * std::exp(-kGaussExponent * dt * dt * inverseWidthSquared);
            }
            field.SetValue(i, amplitude, 0.0);
        }
    }
    field.ScaleToPowerSum(kPulseTrainEnergy);
}

void DoubleSpectralRange(CDataArrayComplex& field) {
    const int n = field.GetSize();
    const double dt = field.sample_axis.GetTimeStep();
    CDataArrayComplex spectrum(field);
    spectrum.TimeToFrequency(false);
    ResizeCleared(field, 2 * n, 0.5 * dt);
    CopySamples(field, n / 2, spectrum, 0, n);
    field.FrequencyToTime(false);
}

void DoubleTemporalRange(CDataArrayComplex& field) {
    const int n = field.GetSize();
    const CDataArrayComplex old(field);
    ResizeCleared(field, 2 * n, old.sample_axis.GetTimeStep());
    CopySamples(field, n / 2, old, 0, n);
}

void DoubleTemporalRangeByReplica(CDataArrayComplex& field) {
    const int n = field.GetSize();
    const CDataArrayComplex old(field);
    ResizeCleared(field, 2 * n, old.sample_axis.GetTimeStep());
    for (int k = 0; k < n; ++k) {
        field.SetValue(n / 2 + k, old.GetReal(k), old.GetImag(k));
        field.SetValue((3 * n / 2 + k) % (2 * n), old.GetReal(k), old.GetImag(k));
    }
}

void HalveSpectralRange(CDataArrayComplex& field) {
    const int n = field.GetSize();
    const double dt = field.sample_axis.GetTimeStep();
    CDataArrayComplex spectrum(field);
    spectrum.TimeToFrequency(false);
    ResizeCleared(field, n / 2, 2.0 * dt);
    CopySamples(field, 0, spectrum, n / 4, n / 2);
    field.FrequencyToTime(false);
}

void HalveTemporalRange(CDataArrayComplex& field) {
    const int n = field.GetSize();
    const CDataArrayComplex old(field);
    ResizeCleared(field, n / 2, old.sample_axis.GetTimeStep());
    CopySamples(field, 0, old, n / 4, n / 2);
}

void OnTrainOfPulses(CLumivoDoc& doc, IFieldCommandDialogs& dialogs) {
    CPulseTrainSettings settings;
    if (!dialogs.EditPulseTrain(settings)) return;
    doc.PushUndo();
    MakePulseTrain(doc.CurrentData.FirstField, settings);
    SendUpdate(doc, FieldUpdateRequest());
}

bool AskAndScalePulseEnergy(CLumivoDoc& doc, IFieldCommandDialogs& dialogs, bool snapshot) {
    CDataArrayComplex& first = doc.CurrentData.FirstField;
    first.UpdateStatistics();
    const double old = first.power_sum;
    double energy = old;
    if (!dialogs.EditPulseEnergy(energy) || energy == old) return false;
    CDataArrayComplex scaled;
    if (const char* refusal = ScaleToShownEnergy(first, energy, scaled)) {
        Ui().MessageBox(refusal, "Lumivo", kMbOk | kMbIconWarning);
        return false;
    }
    if (snapshot) doc.PushUndo();
    first.CopyValues(scaled);
    return true;
}

void OnSetPulseEnergy(CLumivoDoc& doc, IFieldCommandDialogs& dialogs) {
    if (AskAndScalePulseEnergy(doc, dialogs, true)) SendUpdate(doc, FieldUpdateRequest());
}

void OnFft(CLumivoDoc& doc) {
    doc.PushUndo();
    doc.CurrentData.FirstField.TimeToFrequency(false);
    SendUpdate(doc, FieldUpdateRequest());
}

void OnInverseFft(CLumivoDoc& doc) {
    doc.PushUndo();
    doc.CurrentData.FirstField.FrequencyToTime(false);
    SendUpdate(doc, FieldUpdateRequest());
}

void OnDoubleSpectralRange(CLumivoDoc& doc) {
    doc.PushUndo();
    if (doc.CurrentData.FirstField.GetSize() > kMaxSamplesToDoubleSpectrum) return;
    ChangeGrid(doc, DoubleSpectralRange);
}

void OnDoubleTemporalRange(CLumivoDoc& doc) {
    doc.PushUndo();
    if (doc.CurrentData.FirstField.GetSize() > kMaxSamplesToDoubleWindow) return;
    ChangeGrid(doc, DoubleTemporalRange);
}

void OnDoubleTemporalRangeByReplica(CLumivoDoc& doc) {
    doc.PushUndo();
    if (doc.CurrentData.FirstField.GetSize() > kMaxSamplesToDoubleWindow) return;
    ChangeGrid(doc, DoubleTemporalRangeByReplica);
}

void OnHalveSpectralRange(CLumivoDoc& doc) {
    doc.PushUndo();
    if (doc.CurrentData.FirstField.GetSize() < kMinSamplesToHalve) return;
    ChangeGrid(doc, HalveSpectralRange);
}

void OnHalveTemporalRange(CLumivoDoc& doc) {
    doc.PushUndo();
    if (doc.CurrentData.FirstField.GetSize() < kMinSamplesToHalve) return;
    ChangeGrid(doc, HalveTemporalRange);
}

void OnSetPositionToZero(CLumivoDoc& doc) {
    CPropagationPosition& position = doc.CurrentData.Position;
    if (!(position == CPropagationPosition())) doc.PushUndo();
    position.Clear();
    // The measured values hold the position too (M1, M2): they follow it.
    CViewUpdateRequest request;
    request.bMeasure = true;
    request.bRedraw = true;
    SendUpdate(doc, request);
}

}  // namespace lumivo
