/*
 * Rewrites the samples of the document's first field through one helper, which takes the undo
 * snapshot, runs the command's change and then sends the field update. Commands that can be
 * refused check their conditions before they call the helper, so a refusal leaves neither a
 * snapshot nor an update behind. Changes to the spectrum transform the field, edit the bins and
 * transform back within the same change, so the update finds it in time again.
 */
#include "FieldNoiseCommands.h"

#include <algorithm>
#include <cmath>

#include "CDataArrayComplex.h"
#include "CLumivoDoc.h"
#include "CMeasuredValueTable.h"
#include "CPlotRangeSelector.h"
#include "DocumentCommandTable.h"
#include "FieldCommandSupport.h"
#include "IDocumentView.h"
#include "IMeasurementHost.h"
#include "MeasuredRows.h"
#include "PulseCreation.h"
#include "RandomNumbers.h"

namespace lumivo {

namespace {

// The phase jitter per random integer: up to 32767 × this ≈ 0.0628 rad.
constexpr double kJitterPerInteger = 1.9175345033660654e-6;
// The angular frequency of the modulation cos²(w t), rad/s.
constexpr double kModulationOmega = 7.5e8;

// Snapshot, change of the first field, field update.
template <typename Change>
void ChangeFirstField(CLumivoDoc& doc, Change change) {
    // The snapshot has to come first, since the change writes straight into the document's field;
    // the update comes last so that it sees the finished samples.
    doc.PushUndo();
    change(doc.CurrentData.FirstField);
    SendUpdate(doc, FieldUpdateRequest());
}

}  // namespace

// Without a view or with a panel index out of range the default selection comes back, whose
// content 0 OnSelectionOperation refuses. The range check also protects the index into content_id.
// A panel that shows neither trace nor spectrum returns its content with the empty range 0 to -1.
CFieldSelection SelectionOfView(CLumivoDoc& doc) {
    CFieldSelection selection;
    if (doc.View == nullptr) return selection;
    const int panel = doc.View->GetSelectedPanel();
    if (panel < 0 || panel >= kPanelCount) return selection;
    selection.content = doc.ViewSettings.content_id[panel];
    if (selection.content == kContentField || selection.content == kContentSpectrum) {
        CPlotRangeSelector& selector = selection.content == kContentField
                                           ? doc.View->GetTimeSelector(panel)
                                           : doc.View->GetSpectrumSelector(panel);
        selection.first = selector.GetFirstSelected();
        selection.last = selector.GetLastSelected();
    }
    return selection;
}

void OnSelectionOperation(CLumivoDoc& doc, SelectionOperation operation, const CFieldSelection& selection) {
    if (selection.content != kContentField && selection.content != kContentSpectrum) return;
    const bool spectrum = selection.content == kContentSpectrum;
    ChangeFirstField(doc, [&](CDataArrayComplex& field) {
        const int n = field.GetSize();
        // Orders and clamps the range: 900 and -5 on 512 samples give 0 to 511. A range wholly
        // beyond the end, say 600 to 700, becomes 600 to 511 and contains no sample, so
        // kZeroOutside then clears the whole field while the other operations change nothing.
        const int from = std::max(std::min(selection.first, selection.last), 0);
        const int to = std::min(std::max(selection.first, selection.last), n - 1);
        if (spectrum) field.TimeToFrequency(false);
        const auto inside = [from, to](int i) { return i >= from && i <= to; };
        for (int i = 0; i < n; ++i) {
            // Handled ahead of the switch because it alone changes samples outside the range; its
            // case below only completes the switch.
            if (operation == SelectionOperation::kZeroOutside) {
                if (!inside(i)) field.SetValue(i, 0.0, 0.0);
                continue;
            }
            if (!inside(i)) continue;
            switch (operation) {
                case SelectionOperation::kClearReal:
                    field.SetReal(i, 0.0);
                    break;
                case SelectionOperation::kClearImaginary:
                    field.SetImag(i, 0.0);
                    break;
                case SelectionOperation::kZero:
                    field.SetValue(i, 0.0, 0.0);
                    break;
                case SelectionOperation::kZeroPhase:
                    field.SetValue(i, field.GetAmplitude(i), 0.0);
                    break;
                case SelectionOperation::kZeroOutside:
                    break;
            }
        }
        if (spectrum) field.FrequencyToTime(false);
    });
}

void OnAddNoise(CLumivoDoc& doc) {
    ChangeFirstField(doc, [](CDataArrayComplex& field) { AddOnePhotonNoise(nullptr, &field); });
}

void OnAddPoissonNoise(CLumivoDoc& doc) {
    ChangeFirstField(doc, [](CDataArrayComplex& field) { field.AddQuantumNoise(); });
}

// The set is passed on without a null check, so AddOnePhotonNoise has to cope with null, which
// OnAddNoise hands it anyway.
void OnAddQuantumNoise(CLumivoDoc& doc) {
    CNLSEParameter* set = doc.GetCurrentParameter(true, true);
    ChangeFirstField(doc, [set](CDataArrayComplex& field) { AddOnePhotonNoise(set, &field); });
}

void OnScrambleSpectralPhase(CLumivoDoc& doc) {
    ChangeFirstField(doc, [](CDataArrayComplex& field) { field.RandomizeSpectralPhase(); });
}

// The jitter is added to the present phase, so repeated calls accumulate. An integer of 10000
// turns a sample by about 0.019 rad; its amplitude stays.
void OnMakePartialIncoherent(CLumivoDoc& doc) {
    ChangeFirstField(doc, [](CDataArrayComplex& field) {
        for (int i = 0; i < field.GetSize(); ++i)
            field.SetPolar(i, field.GetAmplitude(i),
                           field.GetPhase(i) + RandomNoiseInteger() * kJitterPerInteger);
    });
}

void OnZeroPhaseSpectrum(CLumivoDoc& doc) {
    ChangeFirstField(doc, [](CDataArrayComplex& field) {
        field.TimeToFrequency(true);
        for (int k = 0; k < field.GetSize(); ++k) field.SetValue(k, field.GetAmplitude(k), 0.0);
        field.FrequencyToTime(true);
    });
}

// Both parts get the same factor, which keeps the phase. At t = 1 ns cos(0.75) is 0.732, so the
// amplitude falls to 0.535 and the intensity to 0.287 of its value. The axis must be in time
// before its values are read.
void OnModulation(CLumivoDoc& doc) {
    ChangeFirstField(doc, [](CDataArrayComplex& field) {
        field.sample_axis.SwitchToTime();
        for (int i = 0; i < field.GetSize(); ++i) {
            const double c = std::cos(kModulationOmega * field.sample_axis.GetValue(i));
            field.SetValue(i, field.GetReal(i) * c * c, field.GetImag(i) * c * c);
        }
    });
}

// The statistics are refreshed first because max_abs may be older than the samples. With a peak of
// 5 an amplitude of 2 becomes 3, the peak becomes 0 and an empty sample becomes 5, so the energy
// is not kept.
void OnReverseIntensity(CLumivoDoc& doc) {
    ChangeFirstField(doc, [](CDataArrayComplex& field) {
        field.UpdateStatistics();
        const double peak = field.max_abs;
        for (int i = 0; i < field.GetSize(); ++i)
            field.SetPolar(i, peak - field.GetAmplitude(i), field.GetPhase(i));
    });
}

void OnParabolicSpectrum(CLumivoDoc& doc) {
    IMeasurementHost* pane = GetDockedMeasurementPane();
    if (pane == nullptr) return;
    const double b = pane->GetCurrentTable().value[kSpectralFwhmHz];
    // Without a measured width every bin would be cleared.
    if (!(b > 0.0) || !std::isfinite(b)) return;
    // The energy is read before the samples are replaced, because the new amplitudes have a peak
    // of 1 and only the final scaling restores it. The parabola is centred on bin n / 2 of the
    // grid, wherever the old spectrum had its peak.
    ChangeFirstField(doc, [b](CDataArrayComplex& field) {
        field.UpdateStatistics();
        const double energy = field.power_sum;
        field.TimeToFrequency(false);
        field.sample_axis.SwitchToFrequency();
        const int n = field.GetSize();
        const double centre = field.sample_axis.GetValue(n / 2);
        for (int k = 0; k < n; ++k) {
            const double d = field.sample_axis.GetValue(k) - centre;
            // The intensity is 1 - 2d²/b², which is one half at d = b/2 and so has the full width
            // b at half maximum. It reaches zero at b/√2, about 0.707 b; beyond that the root
            // would have a negative argument.
            const double amplitude =
                std::fabs(d) < b / std::sqrt(2.0) ? std::sqrt(1.0 - 2.0 * d * d / (b * b)) : 0.0;
            field.SetPolar(k, amplitude, field.GetPhase(k));
        }
        field.FrequencyToTime(false);
        field.sample_axis.SwitchToTime();
        field.ScaleToPowerSum(energy);
    });
}

void OnRamanResponseFunction(CLumivoDoc& doc) {
    CNLSEParameter* set = doc.GetCurrentParameter(true, true);
    if (set == nullptr) return;
    const double tau1 = set->NLSE_TAU1 * 1e-15;
    const double tau2 = set->NLSE_TAU2 * 1e-15;
    if (!(tau1 > 0.0) || !(tau2 > 0.0)) return;
    // Makes the area under the response 1, as the integral of exp(-t/tau2) sin(t/tau1) from 0 to
    // infinity is tau1 tau2² / (tau1² + tau2²). For 12.2 fs and 32 fs the height is about 9.4e13
    // per second.
    const double height = (tau1 * tau1 + tau2 * tau2) / (tau1 * tau2 * tau2);
    ChangeFirstField(doc, [=](CDataArrayComplex& field) {
        field.sample_axis.SwitchToTime();
        for (int i = 0; i < field.GetSize(); ++i) {
            const double t = field.sample_axis.GetValue(i);
            field.SetValue(i, t > 0.0 ? height * std::exp(-t / tau2) * std::sin(t / tau1) : 0.0, 0.0);
        }
    });
}

}  // namespace lumivo
