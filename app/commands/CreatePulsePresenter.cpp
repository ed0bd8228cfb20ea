/*
 * Runs the create-pulse command: it rounds and steps the dialog's values, creates a pulse from
 * them and places it in the document's fields, with a way back. Initialise stores the fields and
 * the second-field flag, each RegeneratePulse builds on that stored state rather than on its own
 * last result, and Apply moves the stored state forward. OnCreatePulse frames this with an undo
 * snapshot before the dialog and the follow-up work after it. m_pParameter has to be set before
 * Initialise, and Initialise has to run before a regeneration or a restore.
 */
#include "CreatePulsePresenter.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "CLumivoDoc.h"
#include "CMeasuredValueTable.h"
#include "DocumentCommandTable.h"
#include "FieldCommandSupport.h"
#include "IFieldCommandDialogs.h"
#include "IMeasurementHost.h"
#include "MeasuredRows.h"
#include "NumberText.h"
#include "ParameterRows.h"
#include "PulseCreation.h"
#include "UiServices.h"

namespace lumivo {

namespace {

// 2 × 1e-12 s/ps × c: the vacuum length of a whole window given by its half in ps.
constexpr double kVacuumMetresPerHalfPs = 5.99584916e-4;
// FWHM over T0 and the peak-power factor: sech-shaped pulses, then every other shape.
constexpr double kSechFwhmToT0 = 1.762747174039086;
constexpr double kSechPeakFactor = 1.0;
// This is 2·sqrt(ln 2), the full width at half maximum of exp(-(t/T0)²) in units of T0.
constexpr double kGaussFwhmToT0 = 1.6651092223153956;
constexpr double kGaussPeakFactor = 1.1283791670955126;

// Adds a copy of source resampled onto target's grid (AddResampled switches its argument's axis, and
// the kept state must stay as it is for Cancel).
void AddResampledCopy(CDataArrayComplex& target, const CDataArrayComplex& source) {
    CDataArrayComplex copy(source);
    target.AddResampled(copy);
}

// The current set with the parser bound and the pane's edits taken, and the pane showing it; null
// without a main window or element-parameter pane.
CNLSEParameter* BindCurrentParameter(CLumivoDoc& doc) {
    CNLSEParameter* set = doc.GetCurrentParameter(true, true);
    if (set != nullptr) doc.RefreshParameterPane();
    return set;
}

// The decade of the leading digit: 250 gives 100 and 0.03 gives 0.01. Callers must catch zero and
// non-finite values first, as log10(0) is minus infinity and the step would come out as 0.
double StepOfValue(double value) { return std::pow(10.0, std::floor(std::log10(std::fabs(value)))); }

}  // namespace

int CCreatePulsePresenter::RoundedPointCount(int stored) {
    // Catches 0 and negatives before the cast below, where -1 would turn into a huge unsigned
    // number and end at the largest size instead of the smallest.
    if (stored <= 1) return 1 << kMinSizeExponent;
    // Subtracting 1 keeps exact powers of two: 1024 gives bit_width(1023) = 10 and stays 1024,
    // while 1025 gives 11 and becomes 2048. The clamp precedes the shift, which therefore never
    // exceeds 2^20.
    const int exponent = static_cast<int>(std::bit_width(static_cast<unsigned>(stored - 1)));
    return 1 << std::clamp(exponent, kMinSizeExponent, kMaxSizeExponent);
}

int CCreatePulsePresenter::SizeItem(int pointCount) {
    // The bit width of a power of two is its exponent plus 1, so 1024 gives 11 - 1 - 4 = item 6.
    return std::bit_width(static_cast<unsigned>(RoundedPointCount(pointCount))) - 1 - kMinSizeExponent;
}

double CCreatePulsePresenter::PositiveStep(double value, bool up) {
    if (!std::isfinite(value)) return value;
    if (value == 0.0) return up ? 1.0 : 0.0;
    const double d = StepOfValue(value);
    if (up) return value + d;
    // The smaller step keeps a positive value above zero: 250 goes down by 100 to 150, and since
    // 150 is not above 200, the next step is 10 and gives 140.
    return value > 2.0 * d ? value - d : value - 0.1 * d;
}

double CCreatePulsePresenter::SignedStep(double value, bool up) {
    if (!std::isfinite(value)) return value;
    if (value == 0.0) return up ? 1.0 : -1.0;
    const double d = StepOfValue(value);
    return up ? value + d : value - d;
}

double CCreatePulsePresenter::VacuumLength(double halfIntervalPs) {
    const double length = halfIntervalPs * kVacuumMetresPerHalfPs;
    return std::isfinite(length) ? length : 0.0;
}

void CCreatePulsePresenter::TakeSavedState() {
    if (m_pDoc == nullptr) return;
    m_savedUseSecondField = m_pDoc->CurrentData.bUseSecondField;
    m_savedFirst = m_pDoc->CurrentData.FirstField;
    m_savedSecond = m_pDoc->CurrentData.SecondField;
}

int CCreatePulsePresenter::Initialise() {
    TakeSavedState();
    if (m_pParameter == nullptr) return SizeItem(0);
    m_savedRepetitionRate = m_pParameter->GetExpression(kRowPulseRepetitionRate);
    const int points = RoundedPointCount(m_pParameter->GetIntValue(kRowPulseDataPoints));
    SetRowValue(kRowPulseDataPoints, points);
    return SizeItem(points);
}

int CCreatePulsePresenter::SelectSize(int item) {
    const int exponent = std::clamp(item + kMinSizeExponent, kMinSizeExponent, kMaxSizeExponent);
    const int points = RoundedPointCount(1 << exponent);
    SetRowValue(kRowPulseDataPoints, points);
    return SizeItem(points);
}

void CCreatePulsePresenter::Apply() {
    if (m_pDoc == nullptr) return;
    // After one Apply the dialog has caused two snapshots. Cancel discards the newer one, and the
    // one pushed by OnCreatePulse stays as the step back to the state before the dialog.
    m_pDoc->PushUndo();
    m_bApplied = true;
    TakeSavedState();
    // From here on Cancel returns to a plain number of at most six significant digits, no longer
    // to the expression read by Initialise.
    if (m_pParameter != nullptr)
        m_savedRepetitionRate = FormatC("%g", m_pParameter->GetValue(kRowPulseRepetitionRate));
}

// RestoreDocument covers just the fields and the flag, so the repetition rate needs this separate
// call on Cancel.
void CCreatePulsePresenter::CancelRepetitionRate() {
    if (m_pParameter != nullptr) m_pParameter->SetExpression(kRowPulseRepetitionRate, m_savedRepetitionRate);
}

void CCreatePulsePresenter::RestoreDocument() {
    if (m_pDoc == nullptr) return;
    m_pDoc->CurrentData.bUseSecondField = m_savedUseSecondField;
    m_pDoc->CurrentData.FirstField = m_savedFirst;
    m_pDoc->CurrentData.SecondField = m_savedSecond;
}

// Two sets can be involved: creation runs on the set the parser is bound to, while its arguments
// come from the edited set if there is one. A true result means that a document and a set were
// present, not that a pulse was created.
bool CCreatePulsePresenter::RegeneratePulse(bool runUpdate, CNLSEParameter* createWith) {
    if (m_pDoc == nullptr) return false;
    CLumivoDoc& doc = *m_pDoc;
    CNLSEParameter* set = createWith;
    if (set == nullptr)
        set = doc.GetCurrentParameter(true, true);
    else
        doc.Parser.UpdateFromDocument(&doc, set);
    CNLSEParameter* values = m_pParameter != nullptr ? m_pParameter : set;
    if (set == nullptr || values == nullptr) return false;

    const CreatePulseTarget mode = GetTarget();
    const bool intoSecond =
        mode == CreatePulseTarget::kCreateInSecond || mode == CreatePulseTarget::kAddToSecond;
    // The stored flag is used, not the document's current one, because an earlier regeneration
    // into the second field may have changed that to 1.
    doc.CurrentData.bUseSecondField = intoSecond ? 1 : m_savedUseSecondField;
    double arrayWavelengthNm = values->GetValue(kRowPulseArrayWavelength);
    // Adding creates the pulse at the stored field's centre wavelength. The factor converts metres
    // to nanometres: 1.55e-6 becomes 1550.
    if (mode == CreatePulseTarget::kAddToFirst)
        arrayWavelengthNm = m_savedFirst.sample_axis.GetCenterWavelength() * 1e9;
    if (mode == CreatePulseTarget::kAddToSecond)
        arrayWavelengthNm = m_savedSecond.sample_axis.GetCenterWavelength() * 1e9;

    CDataArrayComplex& pulse = m_created;
    const bool created = set->CreatePulse(
        pulse, values->GetIntValue(kRowPulseDataPoints), values->GetValue(kRowPulseDuration),
        values->GetValue(kRowPulseSeparation), values->GetValue(kRowPulseShift),
        values->NLSE_PULSE_CREATE_TYPE, values->GetValue(kRowPulseRelativeMagnitude),
        values->GetValue(kRowPulseEnergy), values->NLSE_PULSE_CREATE_TIME_INTERVALL,
        values->GetValue(kRowPulseChirp), values->GetValue(kRowPulseCubicChirp),
        values->GetValue(kRowPulseWavelength), arrayWavelengthNm, values->GetValue(kRowPulsePhase),
        values->NLSE_PULSE_CREATE_ADD_QNOISE, values->GetValue(kRowPulseRepetitionRate),
        values->NLSE_PULSE_CREATE_SCRAMBLE_SPECTRAL_PHASE, values->NLSE_PULSE_CREATE_PHASE_DIFFUSION,
        values->NLSE_PULSE_CREATE_FROM_FILENAME, false);

    if (created) {
        // Into the document's arrays, which keep their transform plans at an unchanged size: a
        // regeneration follows every edit. The new pulse's samples are handed over, not copied: the
        // next regeneration writes every sample of the created array anew.
        CDataArrayComplex& first = doc.CurrentData.FirstField;
        CDataArrayComplex& second = doc.CurrentData.SecondField;
        CDataArrayComplex& into = intoSecond ? second : first;
        CDataArrayComplex& other = intoSecond ? first : second;
        // This must precede AssignBySwap, which hands the pulse's samples away. The field that is
        // not the target starts from zeros and then gets its stored content added, unless it is a
        // second field out of use, which stays zero.
        other.AssignZeros(pulse);
        if (intoSecond)
            AddResampledCopy(other, m_savedFirst);
        else if (m_savedUseSecondField != 0)
            AddResampledCopy(other, m_savedSecond);
        into.AssignBySwap(pulse);
        // Adding the stored copy keeps edits from piling up: after three regenerations the field
        // holds its stored content plus one pulse, not three.
        if (mode == CreatePulseTarget::kAddToFirst) AddResampledCopy(into, m_savedFirst);
        if (mode == CreatePulseTarget::kAddToSecond) AddResampledCopy(into, m_savedSecond);
    }
    if (runUpdate) {
        const CViewUpdateRequest request = FullUpdateRequest();
        doc.UpdateContents(&request, nullptr);
    }
    return true;
}

void CCreatePulsePresenter::SetRowValue(int row, double value) {
    if (m_pParameter != nullptr) m_pParameter->SetValue(row, value);
}

void CCreatePulsePresenter::StepHalfInterval(bool up) {
    if (m_pParameter == nullptr) return;
    double& half = m_pParameter->NLSE_PULSE_CREATE_TIME_INTERVALL;
    // The detour through text drops rounding residue: 0.8 - 0.1 yields 0.7000000000000001, which
    // is stored as 0.7.
    half = ParseDoubleC(FormatC("%g", PositiveStep(half, up)));
}

void CCreatePulsePresenter::StepPositiveRow(int row, bool up) {
    if (m_pParameter != nullptr) SetRowValue(row, PositiveStep(m_pParameter->GetValue(row), up));
}

void CCreatePulsePresenter::StepSignedRow(int row, bool up) {
    if (m_pParameter != nullptr) SetRowValue(row, SignedStep(m_pParameter->GetValue(row), up));
}

void CCreatePulsePresenter::StepCoupledRow(int row, bool up) {
    if (m_pParameter == nullptr) return;
    CNLSEParameter& p = *m_pParameter;
    // The row is stepped first, as its partner is computed from the new value. With rate 4 and
    // energy 2, a step up in energy gives 3 and a power of 12; stepping that power up gives 22 and
    // an energy of 5.5.
    StepPositiveRow(row, up);
    if (row == kRowPulseRepetitionRate || row == kRowPulseEnergy) {
        SetRowValue(kRowPulseAveragePower, p.GetValue(kRowPulseRepetitionRate) * p.GetValue(kRowPulseEnergy));
    } else if (row == kRowPulseAveragePower) {
        // Without a repetition rate there is no energy per pulse to derive.
        const double rate = p.GetValue(kRowPulseRepetitionRate);
        SetRowValue(kRowPulseEnergy, rate != 0.0 ? p.GetValue(kRowPulseAveragePower) / rate : 0.0);
    }
}

void CCreatePulsePresenter::SetTarget(CreatePulseTarget target) {
    m_bCreateFirst = target == CreatePulseTarget::kCreateInFirst ? 1 : 0;
    m_bAddFirst = target == CreatePulseTarget::kAddToFirst ? 1 : 0;
    m_bCreateSecond = target == CreatePulseTarget::kCreateInSecond ? 1 : 0;
    m_bAddSecond = target == CreatePulseTarget::kAddToSecond ? 1 : 0;
}

// m_bCreateFirst is not consulted: with no other flag set, the answer is kCreateInFirst. If
// several flags are set, the first matching test wins.
CreatePulseTarget CCreatePulsePresenter::GetTarget() const {
    if (m_bAddFirst != 0) return CreatePulseTarget::kAddToFirst;
    if (m_bCreateSecond != 0) return CreatePulseTarget::kCreateInSecond;
    if (m_bAddSecond != 0) return CreatePulseTarget::kAddToSecond;
    return CreatePulseTarget::kCreateInFirst;
}

void OnCreatePulse(CLumivoDoc& doc, IFieldCommandDialogs& dialogs) {
    const CLumivoDoc::CModifiedMark mark(doc);
    CCreatePulsePresenter pulse(&doc);
    pulse.SetTarget(CreatePulseTarget::kCreateInFirst);
    pulse.m_pParameter = BindCurrentParameter(doc);
    doc.PushUndo();

    if (!dialogs.RunCreatePulse(pulse)) {
        doc.DiscardNewestUndo();
        pulse.RestoreDocument();
        const CViewUpdateRequest request = FullUpdateRequest();
        doc.UpdateContents(&request, pulse.m_pParameter);
        // The fields are back as they were unless an Apply kept a state of its own.
        if (!pulse.m_bApplied) mark.GiveBackIfUnchanged();
        return;
    }

    CNLSEParameter* current = BindCurrentParameter(doc);
    CDocumentData& data = doc.CurrentData;
    // A second field out of use is cleared without asking, because the message box is reached just
    // when the flag is set. Any answer but Yes leaves the second field as it is.
    if (data.FirstField.GetSize() != data.SecondField.GetSize() &&
        (data.bUseSecondField == 0 ||
         Ui().MessageBox(
             "New DataArray.Size differs from second Array. Clear the second array?\n (if not, I try "
             "to resize it)",
             "Lumivo", kMbYesNo | kMbIconQuestion) == kIdYes))
        data.SecondField = ZeroCopy(data.FirstField);

    CNLSEParameter* shapeSet = pulse.m_pParameter != nullptr ? pulse.m_pParameter : current;
    if (IMeasurementHost* pane = GetDockedMeasurementPane(); pane != nullptr && shapeSet != nullptr) {
        CMeasuredValueTable& table = pane->GetCurrentTable();
        const int shape = shapeSet->NLSE_PULSE_CREATE_TYPE;
        const bool sech = shape == kPulseSech || shape == kPulseSolitonFit;
        table.fwhm_to_t0 = sech ? kSechFwhmToT0 : kGaussFwhmToT0;
        table.peak_power_factor = sech ? kSechPeakFactor : kGaussPeakFactor;
        // Turns the duration in ps into T0 in seconds: a sech pulse of 1 ps gives 1 / 1.762747,
        // about 0.567, stored as 5.67e-13.
        table.value[kTheoryT0] = shapeSet->GetValue(kRowPulseDuration) / table.fwhm_to_t0 * 1e-12;
    }
    doc.RefreshParameterPane();
    CViewUpdateRequest request = FullUpdateRequest();
    request.bPrepareParameterSet = true;
    doc.UpdateContents(&request, nullptr);
}

}  // namespace lumivo
