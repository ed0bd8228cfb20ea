/*
 * Builds a set of noisy variants of the document's first field and reduces them to a mean and a
 * spread of the intensity per sample. The menu command gathers settings and an optional output
 * file, hands both to the builder, then copies the statistics to the clipboard. For each member
 * the builder restores the kept field, adds noise, writes the frame, runs the central update and
 * reads back what is shown. That order matters, because the shown field comes from the bank the
 * update works on. The document's own first field serves as the work area, so it is put back at
 * the end.
 */
#include "EnergyNoiseEnsemble.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CLumivoDoc.h"
#include "CPropagationFile.h"
#include "EvaluationSupport.h"
#include "IDocumentPanes.h"
#include "IEvaluationHost.h"
#include "PhysicalConstants.h"
#include "RandomNumbers.h"
#include "ToolDialogSettings.h"
#include "UiServices.h"

namespace lumivo {

namespace {

// The member the view shows: the total field of the central update's bank, or, without a view (whose
// absence makes the update do nothing), the first field plus the second while that is in use.
const CDataArrayComplex& ShownMember(CLumivoDoc& doc, CDataArrayComplex& scratch) {
    // Returns a reference into the document or into scratch, so use it before the next update or
    // the next call.
    if (doc.View != nullptr) return doc.FieldBank[static_cast<size_t>(doc.BankIndex)];
    const CDocumentData& data = doc.CurrentData;
    if (data.bUseSecondField == 0 || data.SecondField.GetSize() != data.FirstField.GetSize()) return data.FirstField;
    // The sum is formed in scratch, leaving the document's first field unchanged.
    scratch = data.FirstField;
    scratch.Add(data.SecondField);
    return scratch;
}

// Adds a spectral sample of amplitude sqrt(|2π f ħ|) and a random phase to every sample of the spectrum.
void AddSpectralQuantumNoise(CDataArrayComplex& field, std::vector<double>& amplitudes) {
    field.TimeToFrequency(false);
    CDataAxisTimeFrequency& axis = field.sample_axis;
    axis.SwitchToFrequency();
    const int n = field.GetSize();
    // The amplitudes are computed once and reused. Only the sample count is compared, so one
    // vector must serve fields with the same frequency axis.
    if (static_cast<int>(amplitudes.size()) != n) {
        amplitudes.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) amplitudes[static_cast<size_t>(i)] = std::sqrt(std::fabs(kTwoPi * axis.GetValue(i) * kHbar));
    }
    for (int i = 0; i < n; ++i) {
        const double phase = RandomNoiseInteger() * kTwoPi / 32767.0;
        const double v = amplitudes[static_cast<size_t>(i)];
        field.AddReal(i, v * std::cos(phase));
        field.AddImag(i, v * std::sin(phase));
    }
    // Samples and axis both return to time, since the caller's later steps work on time samples.
    field.FrequencyToTime(false);
    axis.SwitchToTime();
}

}  // namespace

bool BuildEnergyNoiseEnsemble(CLumivoDoc& doc, const CEnergyNoiseSettings& settings, CPropagationFile* file,
                              CDataArrayComplex& statistics) {
    const int members = settings.number_of_runs;
    if (members < 2) return false;
    CDocumentData& data = doc.CurrentData;
    CDataArrayComplex kept = data.FirstField;
    // Refreshes the sums before power_sum is read as the reference energy for the members.
    kept.UpdateStatistics();
    const double energy = kept.power_sum;
    const CPropagationPosition keptPosition = data.Position;
    const int n = kept.GetSize();
    const bool useSecond = data.bUseSecondField != 0;

    // Running mean and sum of squared deviations of |member|² per sample (Welford).
    std::vector<double> mean(static_cast<size_t>(n), 0.0), squares(static_cast<size_t>(n), 0.0);
    std::vector<double> noiseAmplitudes;
    CDataArrayComplex scratch;
    const CViewUpdateRequest request =
        RequestOf({&CViewUpdateRequest::bNewField, &CViewUpdateRequest::bMeasure, &CViewUpdateRequest::bRedraw});
    for (int u = 1; u <= members; ++u) {
        CDataArrayComplex& field = data.FirstField;
        // Starting again from the kept field stops noise and scaling from accumulating over the
        // members.
        field = kept;
        data.Position = keptPosition;
        // A deviate below −100/σ would ask for a negative energy.
        const double g = GaussianDeviate(doc.NoiseSeed);
        // The setting is a percentage: with 5 and a deviate of 2 the factor is 1 + 0.01 · 2 · 5 =
        // 1.10.
        field.ScaleToPowerSum(std::max(0.0, 1.0 + 0.01 * g * settings.energy_fluctuation_percent) * energy);
        // Read before noise is added, so the photon count below rests on the scaled pulse alone.
        const double scaledEnergy = field.power_sum;
        if (settings.quantum_noise != 0) AddSpectralQuantumNoise(field, noiseAmplitudes);
        if (settings.shot_noise_per_sample != 0) field.AddQuantumNoise();
        // Draws a photon number around E/(ħω0) and rescales the whole field to it: 1010 drawn for
        // a mean of 1000 gives 1.01 times scaledEnergy.
        if (settings.shot_noise_total_energy != 0) {
            const double w0 = kTwoPi * field.sample_axis.GetFrequencyNull();
            const double photons = scaledEnergy / (kHbar * w0);
            // Without a carrier there is no photon energy to count in.
            if (std::isfinite(photons))
                field.ScaleToPowerSum(PoissonDeviate(static_cast<float>(photons), doc.NoiseSeed) * kHbar * w0);
        }
        // The frame keeps the two fields apart, whereas the statistics use the total.
        if (file != nullptr)
            file->AppendFrame(useSecond, &data.Position, &field, useSecond ? &data.SecondField : nullptr);
        doc.UpdateContents(&request, nullptr);

        const CDataArrayComplex& member = ShownMember(doc, scratch);
        if (member.GetSize() != n) continue;
        const double* v = member.GetSamples();
        for (int i = 0; i < n; ++i) {
            const double intensity = v[2 * i] * v[2 * i] + v[2 * i + 1] * v[2 * i + 1];
            // Intensities 2 and 4 give means 2 and 3 and squares 0 and 2, hence a deviation of
            // sqrt(2 / 1) ≈ 1.41.
            const double delta = intensity - mean[static_cast<size_t>(i)];
            mean[static_cast<size_t>(i)] += delta / u;
            squares[static_cast<size_t>(i)] += delta * (intensity - mean[static_cast<size_t>(i)]);
        }
    }
    data.FirstField = kept;
    data.Position = keptPosition;
    // Updates once more so that the display returns from the last member to the restored field.
    doc.UpdateContents(&request, nullptr);

    // Copied for its size and axis; the loop overwrites every sample.
    statistics = kept;
    for (int i = 0; i < n; ++i)
        statistics.SetValue(i, mean[static_cast<size_t>(i)],
                            std::sqrt(squares[static_cast<size_t>(i)] / (members - 1)));
    return true;
}

// Leaving the settings dialog or the file dialog without accepting ends the command before any
// member is built.
void OnEnergyNoiseEnsemble(CLumivoDoc& doc) {
    IEvaluationHost* host = GetEvaluationHost();
    CEnergyNoiseSettings& settings = doc.EnergyNoiseSettings;
    if (host == nullptr || !host->EditEnergyNoise(settings) || settings.number_of_runs < 2) return;

    CDocumentData& data = doc.CurrentData;
    const bool useSecond = data.bUseSecondField != 0;
    if (IDocumentPanes* panes = doc.GetPanes()) {
        CNLSEParameter* set = doc.GetCurrentParameter(true, true);
        if (set != nullptr && panes->HasParameterPane())
            set->PreparePropagation(&data.FirstField, useSecond ? &data.SecondField : nullptr, true, true, false,
                                    false, false);
    }

    CPropagationFile file;
    if (settings.save_last_slices != 0) {
        std::string path;
        if (!Ui().FileDialog(true, "bpf", doc.LastEvaluationFile, kPropagationFileFilter, path)) return;
        doc.LastEvaluationFile = path;
        // The extension picks the form, so the program's reader reads the file back either way.
        file.SetFileName(path);
        if (!file.OpenForWriting(useSecond, data.FirstField, useSecond ? &data.SecondField : nullptr)) return;
    }
    CDataArrayComplex statistics;
    // A null file pointer makes the builder skip the frames when saving is off.
    const bool built = BuildEnergyNoiseEnsemble(doc, settings, file.IsOpenForWriting() ? &file : nullptr, statistics);
    file.Close();
    if (built)
        statistics.CopyToClipboard(2, false, false, 0, statistics.GetSize() - 1, true, false, false, true, true, "?",
                                   false);
}

}  // namespace lumivo
