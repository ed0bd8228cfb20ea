#include "MemoryCommands.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "CDataArrayComplex.h"
#include "CLumivoDoc.h"
#include "DocumentCommandTable.h"
#include "FieldCommandSupport.h"
#include "IFieldCommandDialogs.h"

namespace lumivo {

namespace {

// The update after the memory field alone changed: its display, the values that compare with it.
CViewUpdateRequest MemoryRequest() {
    CViewUpdateRequest request;
    request.bMeasure = true;
    request.bMemoryTrace = true;
    request.bRedraw = true;
    return request;
}

// A first field replaced by another one: everything derived from it, and its ranges when its sample
// count changed.
CViewUpdateRequest ReplacedFieldRequest(bool countChanged) {
    CViewUpdateRequest request = FieldUpdateRequest();
    request.bParameterSet = true;
    request.bStatistics = true;
    request.bResetFieldRanges = countChanged;
    return request;
}

// Intensity-weighted mean and second central moment of v[0 .. count − 1] at x_k = k · span/(count − 1).
void Moments(const double* v, int count, double span, double& mean, double& second) {
    const double step = count > 1 ? span / (count - 1) : 0.0;
    double weights = 0.0;
    double first = 0.0;
    for (int k = 0; k < count; ++k) {
        weights += v[k];
        first += v[k] * k * step;
    }
    mean = weights > 0.0 ? first / weights : 0.0;
    second = 0.0;
    if (!(weights > 0.0)) return;
    for (int k = 0; k < count; ++k) {
        const double d = k * step - mean;
        second += v[k] * d * d;
    }
    second /= weights;
}

}  // namespace

void OnSetMemory(CLumivoDoc& doc) {
    doc.MemoryField = doc.CurrentData.FirstField;
    SendUpdate(doc, MemoryRequest());
}

void OnGetMemory(CLumivoDoc& doc) {
    CDataArrayComplex& first = doc.CurrentData.FirstField;
    const bool countChanged = doc.MemoryField.GetSize() != first.GetSize();
    doc.PushUndo();
    first = doc.MemoryField;
    SendUpdate(doc, ReplacedFieldRequest(countChanged));
}

void OnClearMemory(CLumivoDoc& doc) {
    doc.MemoryField = ZeroCopy(doc.CurrentData.FirstField);
    SendUpdate(doc, MemoryRequest());
}

void OnSwapMemory(CLumivoDoc& doc) {
    CDataArrayComplex& first = doc.CurrentData.FirstField;
    const bool countChanged = doc.MemoryField.GetSize() != first.GetSize();
    doc.PushUndo();
    std::swap(first, doc.MemoryField);
    CViewUpdateRequest request = ReplacedFieldRequest(countChanged);
    request.bMemoryTrace = true;
    request.bPrepareParameterSet = true;
    SendUpdate(doc, request);
}

void OnAddToMemory(CLumivoDoc& doc, bool subtract) {
    CDataArrayComplex& memory = doc.MemoryField;
    CDataArrayComplex& first = doc.CurrentData.FirstField;
    memory.sample_axis.SwitchToTime();
    first.sample_axis.SwitchToTime();
    const int n = first.GetSize();
    const double sign = subtract ? -1.0 : 1.0;
    for (int i = 0; i < memory.GetSize(); ++i) {
        const int j = first.sample_axis.GetIndex(memory.sample_axis.GetValue(i), true);
        if (j < 0 || j >= n) continue;
        memory.SetValue(i, memory.GetReal(i) + sign * first.GetReal(j),
                        memory.GetImag(i) + sign * first.GetImag(j));
    }
    CViewUpdateRequest request = FieldUpdateRequest();
    request.bMemoryTrace = true;
    SendUpdate(doc, request);
}

void OnExchangeFields(CLumivoDoc& doc) {
    doc.PushUndo();
    std::swap(doc.CurrentData.FirstField, doc.CurrentData.SecondField);
    SendUpdate(doc, FieldUpdateRequest());
}

void OnMergeFields(CLumivoDoc& doc) {
    doc.PushUndo();
    CDocumentData& data = doc.CurrentData;
    data.FirstField = doc.FieldBank[doc.BankIndex];
    data.SecondField.Clear();
    data.bUseSecondField = 0;
    SendUpdate(doc, FieldUpdateRequest());
}

void OnSetSecondPolarizationMode(CLumivoDoc& doc) {
    doc.PushUndo();
    doc.CurrentData.SecondField = doc.CurrentData.FirstField;
    SendUpdate(doc, FieldUpdateRequest());
}

std::vector<CPulseFound> FindPulses(CDataArrayComplex& field, CDataArrayComplex& markers) {
    markers = ZeroCopy(field);
    std::vector<CPulseFound> pulses;
    const int n = field.GetSize();
    if (n < 2) return pulses;
    CDataAxisTimeFrequency& axis = field.sample_axis;
    axis.SwitchToTime();
    std::vector<double> v(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) v[k] = field.GetIntensity(k);

    // The first region starts where the intensity stops falling.
    int i = 0;
    while (i < n - 1 && v[i] > v[i + 1]) ++i;
    while (i < n - 1) {
        // Walk over the peak to the valley behind it: a rise after the fall, or an equal neighbour,
        // ends the walk; j is the walk's last index, the valley when the walk has fallen.
        int j = i;
        bool fallen = false;
        while (j < n - 1 && v[j + 1] != v[j] && !(fallen && v[j + 1] > v[j])) {
            if (v[j + 1] < v[j]) fallen = true;
            ++j;
        }
        if (!fallen) {
            // No valley behind a peak (a flat stretch or the end of the array): go on after the walk.
            i = j + 1;
            continue;
        }
        const int g = j;
        for (int k = i + 1; k <= g - 2; ++k) markers.SetReal(k, 1.0);
        const int w = g - i - 2;
        if (w > 0) {
            const double start = axis.GetValue(i + 1);
            double mean = 0.0;
            double second = 0.0;
            Moments(v.data() + i + 1, w, axis.GetValue(g - 1) - start, mean, second);
            CPulseFound pulse;
            const double sigma = std::sqrt(second);
            pulse.width = 2.0 * sigma;
            pulse.centre = start + mean;
            const int from = std::clamp(axis.GetIndex(pulse.centre - sigma, false), 0, n - 1);
            const int to = std::clamp(axis.GetIndex(pulse.centre + sigma, false), 0, n - 1);
            for (int k = from; k <= to; ++k) {
                pulse.energy += v[k];
                markers.SetReal(k, 2.0);
            }
            pulses.push_back(pulse);
        }
        i = g + 1;
    }
    return pulses;
}

void OnCopyMultipulseAnalysis(CLumivoDoc& doc, IFieldCommandDialogs& dialogs) {
    CDocumentData& data = doc.CurrentData;
    if (data.bUseSecondField == 0) return;
    // The markers replace the second field.
    doc.PushUndo();
    CDataArrayComplex& first = data.FirstField;
    const int n = first.GetSize();

    CDataArrayComplex intensity(first);
    for (int k = 0; k < n; ++k) intensity.SetValue(k, first.GetIntensity(k), 0.0);
    intensity.TimeToFrequency(false);
    intensity.FrequencyToTime(false);
    doc.MemoryField = intensity;

    const CDataArrayComplex saved(first);
    first.sample_axis.SwitchToTime();
    // The round trip leaves rounding noise, below zero in places, where the intensity was zero.
    for (int k = 0; k < n; ++k) first.SetValue(k, std::sqrt(std::max(intensity.GetReal(k), 0.0)), 0.0);
    const std::vector<CPulseFound> pulses = FindPulses(first, data.SecondField);

    bool decimalPoint = true;
    if (dialogs.AskDecimalPoint(decimalPoint)) {
        const int count = static_cast<int>(pulses.size());
        CDataArrayComplex table(count);
        std::vector<double> energies(pulses.size());
        for (int k = 0; k < count; ++k) {
            table.SetValue(k, pulses[k].width, pulses[k].centre);
            energies[k] = pulses[k].energy;
        }
        table.CopyToClipboard(3, false, false, 0, count - 1, true, true, decimalPoint, true, true, "", true,
                              energies.data(), count);
    }
    first = saved;
    SendUpdate(doc, FieldUpdateRequest());
}

}  // namespace lumivo
