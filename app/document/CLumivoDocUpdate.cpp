// The central update: after a change, recomputes what the request names as stale, in a fixed order
// (later steps use what earlier ones computed), and tells the view and the panes.

#include <cfloat>
#include <cmath>

#include "AxisScaling.h"
#include "CLumivoDoc.h"
#include "CMeasuredValueTable.h"
#include "ElementSetup.h"
#include "IDocumentPanes.h"
#include "IDocumentView.h"
#include "IMeasurementHost.h"

namespace lumivo {

namespace {

constexpr double kDefaultDecibelRange = 30.0;

// 10 log10(largest / smallest) in dB, or 30 dB when the two levels are (nearly) equal or the
// smallest is zero or not a normal number.
double DecibelRange(double largest, double smallest) {
    if (smallest == 0.0 || !std::isnormal(smallest) || !std::isfinite(largest)) return kDefaultDecibelRange;
    const double difference = std::fabs(largest - smallest);
    if (difference <= 0x1p-51 * std::fabs(largest + smallest) || difference < DBL_MIN)
        return kDefaultDecibelRange;
    return 10.0 * (std::log10(largest) - std::log10(smallest));
}

void UpdateStatisticsOrClear(CDataArrayComplex& field) {
    field.UpdateStatistics();
    if (!IsShowableEnergy(field.power_sum)) {
        field.Clear();
        field.UpdateStatistics();
    }
}

// The intensity autocorrelation of source, on an axis rescaled for display.
void SetAutocorrelation(CDataArrayComplex& target, const CDataArrayComplex& source) {
    target = source;
    target.ToAutocorrelation();
    RescaleAndStoreOptions(target.sample_axis);
}

// source's spectrum (no half swap), in frequency mode with its statistics. A zero source needs no
// transform: its copy is its spectrum, statistics included.
void SetSpectrum(CDataArrayComplex& target, const CDataArrayComplex& source, bool zeroSource) {
    target = source;
    target.sample_axis.SwitchToFrequency();
    if (zeroSource) return;
    target.TimeToFrequency(false);
    target.UpdateStatistics();
}

// Each sample of target takes the sample of source at the same axis value (nearest sample), or 0
// where that lies outside source. Both axes must be in the same mode.
void SampleNearest(CDataArrayComplex& target, CDataArrayComplex& source) {
    const int n = target.GetSize();
    const int sourceSize = source.GetSize();
    for (int i = 0; i < n; ++i) {
        const int j = source.sample_axis.GetIndex(target.sample_axis.GetValue(i), true);
        if (j >= 0 && j < sourceSize)
            target.SetValue(i, source.GetReal(j), source.GetImag(j));
        else
            target.SetValue(i, 0.0, 0.0);
    }
    target.UpdateStatistics();
}

}  // namespace

bool IsShowableEnergy(double energy) { return energy >= 0.0 && energy <= kLargestShownEnergy; }

void CLumivoDoc::UpdateContents(const CViewUpdateRequest* request, CNLSEParameter* parameters) {
    if (View == nullptr || request == nullptr) return;
    const CViewUpdateRequest& r = *request;

    // Only changes of the fields or the element make the document modified. An update that asks for
    // a redraw or a new property grid leaves the flag as it was: a project with unsaved work stays
    // modified until it is saved, opened anew or replaced by "New".
    if (r.bNewField || r.bStatistics || r.bPrepareParameterSet) SetModifiedFlag(true);

    // A new field replaces a second field out of use by zeros: its old statistics do not matter.
    if (r.bNewField || r.bStatistics) UpdateStatistics(r.bNewField && !KeepsSecondField());
    const bool bankDerived = r.bNewField && DeriveFromNewField();
    if ((r.bMemoryTrace || r.bNewField) && ViewSettings.display_memory) SampleMemoryField();
    if (r.bResetFieldRanges) ResetFieldRanges();
    if (r.bResetMapRanges) ResetMapRanges();
    if (r.bDecibelRanges || r.bStatistics || r.bNewField) SetCurveDecibelRanges();
    if (r.bStatistics || r.bNewField || r.bMemoryTrace)
        View->RecreateContent(FirstFieldShown, FirstSpectrum, TemporalPhase, SpectralPhase, -1, true, false,
                              true, true, &MemorySpectrumShown);
    if (r.bDecibelRanges || r.bStatistics || r.bNewField) SetSpectrogramDecibelRanges();
    if (r.bDecibelRanges) SetMapColourScales();
    if (r.bPropagationMaps) {
        View->RecreateContent(FirstFieldShown, FirstSpectrum, TemporalPhase, SpectralPhase, -1, false, true,
                              false, false, nullptr);
        SetMapColourScales();
    }
    if (r.bParameterSet || r.bPrepareParameterSet) PrepareParameterSet(parameters);
    if (r.bGraph) UpdateGraphPane(r);
    if (r.bMeasure) MeasureValues(parameters, bankDerived);
    if (r.bRedraw) {
        View->DropCachedBitmap();
        View->UpdateAllViews();
    }
    if ((r.bParameterSet || r.bPropertyGrid) && m_panes != nullptr && m_panes->HasViewPropertiesPane())
        m_panes->InitPropList("InitPropList from Modified");
}

void CLumivoDoc::UpdateStatistics(bool secondReplaced) {
    UpdateStatisticsOrClear(CurrentData.FirstField);
    if (!secondReplaced) UpdateStatisticsOrClear(CurrentData.SecondField);
}

bool CLumivoDoc::KeepsSecondField() const {
    const CDataArrayComplex& first = CurrentData.FirstField;
    const CDataArrayComplex& second = CurrentData.SecondField;
    return CurrentData.bUseSecondField != 0 && second.GetSize() == first.GetSize() &&
           second.sample_axis.datapoints == first.sample_axis.datapoints;
}

bool CLumivoDoc::DeriveFromNewField() {
    CDataArrayComplex& first = CurrentData.FirstField;
    CDataArrayComplex& second = CurrentData.SecondField;
    CDataArrayComplex& bank = FieldBank[BankIndex];
    CDataArrayComplex& spectrum = SpectrumBank[BankIndex];

    // The copy carries the first field's statistics, which the bank keeps while nothing is added.
    bank = first;
    const bool useSecond = KeepsSecondField();
    if (!useSecond) {
        second.AssignZeros(first);
        second.UpdateStatistics();
    }

    TemporalPhase.SetUnwrappedPhase(bank);
    // The bank's spectrum is taken with time 0 at transform sample 0, so its phase has no ramp.
    spectrum = bank;
    spectrum.SwapHalves();
    spectrum.TimeToFrequency(false);
    spectrum.sample_axis.SwitchToFrequency();
    SpectralPhase.SetUnwrappedPhase(spectrum);
    spectrum.UpdateStatistics();

    FirstFieldShown = first;
    SecondFieldShown = second;
    SetFirstSpectrum(first, spectrum);
    // A second field out of use is zero, and so is its spectrum.
    SetSpectrum(SecondSpectrum, second, !useSecond);

    SetAutocorrelation(Autocorrelation, bank);
    if (CurrentData.bUseSecondField != 0) {
        SetAutocorrelation(AutocorrelationFirst, FirstFieldShown);
        SetAutocorrelation(AutocorrelationSecond, SecondFieldShown);
    }

    // The bank holds the total field; its spectrum, phases and autocorrelation stay the first field's.
    if (useSecond) {
        bank.Add(second);
        bank.UpdateStatistics();
    }
    return !useSecond;
}

void CLumivoDoc::SetFirstSpectrum(const CDataArrayComplex& first, const CDataArrayComplex& swappedSpectrum) {
    const int n = first.GetSize();
    if (n % 2 != 0 || swappedSpectrum.GetSize() != n) {
        SetSpectrum(FirstSpectrum, first, false);
        return;
    }
    // Exchanging the halves of n (even) time samples multiplies transform sample m by (-1)^m, and
    // spectral sample k holds transform sample n/2 - k: the spectrum without the exchange is the bank's
    // spectrum with every sample k times (-1)^(n/2 + k). No second transform is needed; the bank was a
    // copy of the first field, so the copy carries the first field's axes and repetition rate.
    FirstSpectrum = swappedSpectrum;
    double* samples = FirstSpectrum.GetSamples();
    for (int k = (n / 2 + 1) % 2; k < n; k += 2) {
        samples[2 * k] = -samples[2 * k];
        samples[2 * k + 1] = -samples[2 * k + 1];
    }
    FirstSpectrum.sample_axis.SwitchToFrequency();
    FirstSpectrum.UpdateStatistics();
}

void CLumivoDoc::SampleMemoryField() {
    const CDataArrayComplex& first = CurrentData.FirstField;
    MemoryShown = first;
    MemoryShown.sample_axis.SwitchToTime();
    MemoryField.sample_axis.SwitchToTime();
    SampleNearest(MemoryShown, MemoryField);

    CDataArrayComplex memorySpectrum;
    SetSpectrum(memorySpectrum, MemoryField, false);
    MemorySpectrumShown = first;
    MemorySpectrumShown.sample_axis.SwitchToFrequency();
    SampleNearest(MemorySpectrumShown, memorySpectrum);
}

void CLumivoDoc::ResetFieldRanges() {
    const int fieldSize = CurrentData.FirstField.GetSize();
    for (int panel = 0; panel < kPanelCount; ++panel) {
        switch (ViewSettings.content_id[panel]) {
            case kContentSpectrogram:
                View->ResetTimeSelector(panel, fieldSize);
                View->ResetSpectrumSelector(panel, fieldSize);
                break;
            case kContentField:
                View->ResetTimeSelector(panel, FirstFieldShown.GetSize());
                break;
            case kContentSpectrum:
                View->ResetSpectrumSelector(panel, FirstSpectrum.GetSize());
                break;
            default:
                break;
        }
    }
}

void CLumivoDoc::ResetMapRanges() {
    for (int panel = 0; panel < kPanelCount; ++panel) {
        const int content = ViewSettings.content_id[panel];
        if (content == kContentSpectralPropagation) View->ResetSpectrumSelector(panel, MapAxis.datapoints);
        if (content == kContentTemporalPropagation) View->ResetTimeSelector(panel, MapAxis.datapoints);
    }
}

void CLumivoDoc::SetCurveDecibelRanges() {
    CViewSettings& settings = ViewSettings;
    for (int panel = 0; panel < kPanelCount; ++panel) {
        const int content = settings.content_id[panel];
        if (!settings.auto_scale_y_axis[panel] || !settings.scale_log[panel]) continue;
        if (content != kContentField && content != kContentSpectrum) continue;
        CDataArrayComplex& curve = content == kContentField ? FirstFieldShown : FirstSpectrum;
        curve.UpdateStatistics();
        const double largest = curve.max_abs * curve.max_abs;
        const double smallest = curve.min_nonzero_abs * curve.min_nonzero_abs;
        settings.scale_ref[panel] = 0.0;
        settings.scale_dyn_range[panel] = DecibelRange(largest, smallest);
    }
}

void CLumivoDoc::SetSpectrogramDecibelRanges() {
    CViewSettings& settings = ViewSettings;
    for (int panel = 0; panel < kPanelCount; ++panel) {
        if (!settings.auto_scale_y_axis[panel] || !settings.scale_log[panel]) continue;
        if (settings.content_id[panel] != kContentSpectrogram) continue;
        CMapBuffer& map = SpectrogramMaps[panel];
        double largest = 0.0;
        double smallestPositive = 0.0;
        if (!map.IsEmpty()) {
            const long count = static_cast<long>(map.m_width) * map.m_height;
            largest = -HUGE_VAL;
            for (long k = 0; k < count; ++k) {
                const double value = std::isfinite(map.m_data[k]) ? map.m_data[k] : 0.0;
                if (value > largest) largest = value;
                if (value > 0.0 && (smallestPositive == 0.0 || value < smallestPositive))
                    smallestPositive = value;
            }
            if (count == 0) largest = 0.0;
        }
        map.m_min = smallestPositive;
        map.m_max = largest;
        settings.scale_ref[panel] = 0.0;
        settings.scale_dyn_range[panel] =
            map.IsEmpty() ? kDefaultDecibelRange : DecibelRange(largest, smallestPositive);
    }
}

void CLumivoDoc::SetMapColourScales() {
    CViewSettings& settings = ViewSettings;
    for (int panel = 0; panel < kPanelCount; ++panel) {
        if (!settings.auto_scale_2D_scale[panel]) continue;
        if (!settings.scale_log2D[panel]) {
            settings.scale_min_2D[panel] = 0.0;
            settings.scale_max_2D[panel] = 100.0;
            continue;
        }
        settings.scale_ref_2D[panel] = 0.0;
        const int content = settings.content_id[panel];
        double range = kDefaultDecibelRange;
        if (content == kContentTemporalPropagation) {
            const CMapBuffer& map = View->GetTemporalMap(panel);
            range = DecibelRange(map.m_max, map.m_min);
        } else if (content == kContentSpectralPropagation) {
            const CMapBuffer& map = View->GetSpectralMap(panel);
            range = DecibelRange(map.m_max, map.m_min);
        }
        settings.scale_dyn_range_2D[panel] = range;
    }
}

void CLumivoDoc::PrepareParameterSet(CNLSEParameter* parameters) {
    if (parameters != nullptr) {
        CDataArrayComplex* second = CurrentData.bUseSecondField != 0 ? &CurrentData.SecondField : nullptr;
        parameters->PreparePropagation(&CurrentData.FirstField, second, true, true, false, false, false);
    }
    if (m_panes != nullptr && m_panes->HasParameterPane()) m_panes->RefreshParameterPane(true, false, false);
}

void CLumivoDoc::UpdateGraphPane(const CViewUpdateRequest& request) {
    if (m_panes == nullptr || !m_panes->HasGraphPane()) return;
    if (request.bGraphRebuild)
        m_panes->UpdateGraph(true);
    else
        m_panes->RecalculateGraph();
}

void CLumivoDoc::MeasureValues(CNLSEParameter* parameters, bool bankDerived) {
    IMeasurementHost* pane = GetDockedMeasurementPane();
    if (pane == nullptr) return;
    // Without a main window there is no set to measure with and no pane to show the values in.
    if (parameters == nullptr && m_panes == nullptr) return;

    CNLSEParameter* set = parameters;
    if (set == nullptr) {
        set = &Parameter;
        set->parser = &Parser;
        Parser.UpdateFromDocument(this, set);
        if (m_panes->HasParameterPane() && m_panes->HasPendingParameterEdits())
            m_panes->RefreshParameterPane(true, false, true);
    }
    set->parser = &Parser;
    UpdateSaturationEnergyForField(*set, CurrentData.FirstField);

    CMeasuredValueTable& table = pane->GetCurrentTable();
    CDataArrayComplex& spectrum = SpectrumBank[BankIndex];
    // The spectrum, phase and autocorrelation the new field's derivation made are taken as they are.
    CKnownFieldDerivatives known;
    known.max_unwrapped_phase = TemporalPhase.max_real;
    known.autocorrelation = &Autocorrelation;
    table.MeasureAll(FieldBank[BankIndex], spectrum, &MemoryField, parameters, &CurrentData.Position, !bankDerived,
                     bankDerived ? &known : nullptr);
    // Without a given set the parser was bound above to this set, spectrum and tables already.
    if (parameters != nullptr) Parser.DefineVariables(set, &spectrum, &table, &pane->GetStartTable(), false);
    table.SetPolarization(-1.0, -1.0, StokesParameters[0], StokesParameters[1], StokesParameters[2],
                          StokesParameters[3]);
    EvaluateUserDefinedMeasures(Parser, table, -1, nullptr);
    table.SetParameterValues(set);
    table.FormatValues();
    if (m_panes != nullptr) m_panes->UpdateValues(true);
}

}  // namespace lumivo
