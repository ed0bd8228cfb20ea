/*
 * Keeps one sample grid (datapoints, time_intervall, FrequencyNull) and derives from it the ranges
 * of four presentations. The window setters change only the grid data; a SwitchTo method then
 * computes the range and passes it through ApplyMode to the base axis with the settings in
 * options, so a switch must follow a window change before values are read. Ranges are held divided
 * by 10^pow. Wavelength lookups pass through frequency mode and back, so even reading a value
 * modifies the axis. Store and Load depend on one fixed field order.
 */
#include "CDataAxisTimeFrequency.h"

#include <algorithm>
#include <cmath>

#include "CArchive.h"
#include "PhysicalConstants.h"

namespace lumivo {

namespace {

// Matches the size of options; for k outside it SaveOptions and LoadOptions return before touching
// even current_option.
bool IsOptionIndex(int k) { return k >= 0 && k < 4; }

}  // namespace

CDataAxisTimeFrequency::CDataAxisTimeFrequency() {
    options[modeTime].decimal = 2;
    options[modeFrequency].decimal = 2;
    options[modeWavelength].decimal = 0;
}

// The copied range belongs to the source's mode while current_option stays, so a mode switch is
// needed to bring the two together.
CDataAxisTimeFrequency& CDataAxisTimeFrequency::operator=(const CDataAxisTimeFrequency& other) {
    if (this == &other) return *this;
    CDataAxis::operator=(other);
    for (int k = 0; k < 3; ++k) options[k] = other.options[k];
    freq_intervall = other.freq_intervall;
    time_intervall = other.time_intervall;
    FrequencyNull = other.FrequencyNull;
    return *this;
}

// Needs n of at least 2, as dt divides by n - 1. With n = 4 and T = 3, dt is 1, the frequency step
// 1/(n·dt) is 0.25 and freq_intervall, three such steps, is 0.75.
double CDataAxisTimeFrequency::SetTimeWindow(int n, double T, double f0) {
    time_intervall = T;
    datapoints = n;
    const double dt = T / static_cast<double>(n - 1);
    freq_intervall = static_cast<double>(n - 1) / dt / static_cast<double>(n);
    FrequencyNull = f0;
    return dt;
}

void CDataAxisTimeFrequency::SetFrequencyWindow(int n, double F, double f0) {
    datapoints = n;
    time_intervall = static_cast<double>(n - 1) / F;
    freq_intervall = F;
    FrequencyNull = f0;
}

double CDataAxisTimeFrequency::GetCenterWavelength() const { return kSpeedOfLight / FrequencyNull; }

double CDataAxisTimeFrequency::GetTimeStep() const {
    return time_intervall / static_cast<double>(datapoints - 1);
}

double CDataAxisTimeFrequency::GetFrequencyStep() const {
    return 1.0 / ((time_intervall / static_cast<double>(datapoints - 1)) * static_cast<double>(datapoints));
}

double CDataAxisTimeFrequency::GetFrequencyMin(bool absolute) const {
    return (absolute ? FrequencyNull : 0.0) - 0.5 / (time_intervall / static_cast<double>(datapoints - 1));
}

// Sample n - 1 lies n/2 - 1 steps above the centre, one step short of mirroring the minimum: n = 4
// and T = 3 give -0.5 to 0.25 around f0.
double CDataAxisTimeFrequency::GetFrequencyMax(bool absolute) const {
    const double n = datapoints;
    return (0.5 * n - 1.0) * (n - 1.0) / (n * time_intervall) + (absolute ? FrequencyNull : 0.0);
}

// Expects min and max already divided by 10^pow. They are also saved in options[k], from where
// LoadOptions takes them without recomputing.
void CDataAxisTimeFrequency::ApplyMode(int k, double min, double max, bool ignorePow) {
    current_option = k;
    bIgnorePow = ignorePow;
    CAxisOptions& o = options[k];
    o.dMin = min;
    o.dMax = max;
    Set(datapoints, min, max, o.title, o.unit_str, o.pow, o.decimal, o.MajorTicks, o.MinorTicks, o.reverse);
}

void CDataAxisTimeFrequency::SwitchToTime() {
    const int n = datapoints;
    const double dt = time_intervall / static_cast<double>(n - 1);
    const double scale = std::pow(10.0, -options[modeTime].pow);
    // The integer n / 2 puts time zero on sample n/2. With n = 4, T = 3e-15 and pow = -15,
    // dt·scale is 1 and the range runs from -2 to 1.
    ApplyMode(modeTime, -(n / 2) * dt * scale, (n / 2 - 1) * dt * scale, false);
}

void CDataAxisTimeFrequency::SwitchToFrequency() {
    const double n = datapoints;
    const double dt = time_intervall / (n - 1.0);
    const double f0 = FrequencyNull;
    const double scale = std::pow(10.0, -options[modeFrequency].pow);
    ApplyMode(modeFrequency, (f0 - 0.5 / dt) * scale, (f0 + (0.5 * n - 1.0) / (n * dt)) * scale, false);
}

void CDataAxisTimeFrequency::SwitchToWavelength() {
    const double n = datapoints;
    const double T = time_intervall;
    const double dt = T / (n - 1.0);
    const double f0 = FrequencyNull;
    const double scale = std::pow(10.0, -options[modeWavelength].pow);
    // The lower end comes from the lowest frequency, so dMin is the longest wavelength and the
    // axis runs downwards. This needs f0 above 0.5/dt; at equality the division is by zero, and
    // below it the sign flips.
    ApplyMode(modeWavelength, kSpeedOfLight / (f0 - 0.5 / dt) * scale,
              kSpeedOfLight / (f0 + (0.5 * n - 1.0) * (n - 1.0) / (n * T)) * scale, false);
}

void CDataAxisTimeFrequency::SwitchToIndex() { ApplyMode(modeIndex, 0.0, datapoints - 1, true); }

// Range and decimals are not saved here; ApplyMode writes the range.
void CDataAxisTimeFrequency::SaveOptions(int k) {
    if (!IsOptionIndex(k)) return;
    current_option = k;
    CAxisOptions& o = options[k];
    o.MinorTicks = MinorTicks;
    o.MajorTicks = MajorTicks;
    o.pow = pow;
    o.reverse = reverse;
    o.title = title;
    o.unit_str = unit_str;
}

void CDataAxisTimeFrequency::LoadOptions(int k) {
    if (!IsOptionIndex(k)) return;
    current_option = k;
    const CAxisOptions& o = options[k];
    // Uses the range saved in options[k], so a window changed since then shows only after a
    // SwitchTo call.
    Set(datapoints, o.dMin, o.dMax, o.title, o.unit_str, o.pow, o.decimal, o.MajorTicks, o.MinorTicks,
        o.reverse);
}

// Changes the saved settings only; the next SwitchToFrequency applies them and rescales the range
// to the new power.
void CDataAxisTimeFrequency::SetFrequencyOptions(double minorTicks, double majorTicks, int newPow,
                                                 int newReverse, const std::string& newTitle,
                                                 const std::string& unit) {
    CAxisOptions& o = options[modeFrequency];
    o.MinorTicks = minorTicks;
    o.MajorTicks = majorTicks;
    o.pow = newPow;
    o.reverse = newReverse;
    o.title = newTitle;
    o.unit_str = unit;
}

// Both switches reapply saved settings, so display changes not yet passed to SaveOptions are lost,
// and concurrent calls on one axis would disturb each other.
double CDataAxisTimeFrequency::WavelengthOfFrequencyAtIndex(int i) {
    // The wavelength grid is not linear: go through the (linear) frequency grid and back.
    SwitchToFrequency();
    const double f = CDataAxis::GetValue(i);
    SwitchToWavelength();
    return kSpeedOfLight / f;
}

double CDataAxisTimeFrequency::GetValue(int i) {
    if (current_option == modeWavelength) return WavelengthOfFrequencyAtIndex(i);
    return CDataAxis::GetValue(i);
}

// In wavelength mode the rounding is done in frequency. Between samples at frequencies 1 and 2
// (wavelengths c and c/2), x = 0.7c has f = 1.43 and rounds to the sample at c, although c/2 is
// closer in wavelength.
int CDataAxisTimeFrequency::GetIndex(double x, bool round) {
    if (current_option != modeWavelength) return round ? GetIndexRounded(x) : GetIndexTruncated(x);
    const double f = kSpeedOfLight / x;
    SwitchToFrequency();
    const int index = round ? GetIndexRounded(f) : GetIndexTruncated(f);
    SwitchToWavelength();
    return index;
}

double CDataAxisTimeFrequency::SnapWavelength(double lambda) {
    const int remembered = current_option;
    current_option = modeWavelength;
    const double f = kSpeedOfLight / lambda;
    SwitchToFrequency();
    int index = GetIndexRounded(f);
    SwitchToWavelength();
    // The inner max keeps the upper bound at 0 or above for an axis without samples, because
    // std::clamp requires ordered bounds.
    index = std::clamp(index, 0, std::max(datapoints - 1, 0));
    // Must come before the mode number is restored, since GetValue chooses the wavelength path by
    // current_option.
    const double value = GetValue(index);
    current_option = remembered;
    return value;
}

// The exponent limits also protect the mode switches, which negate pow: the smallest int has no
// positive counterpart.
bool CDataAxisTimeFrequency::HasWritableValues() const {
    const auto exponent = [](int value) { return value >= -kMaxAxisPow && value <= kMaxAxisPow; };
    const auto decimals = [](int value) { return value >= 0 && value <= kMaxAxisPow; };
    if (datapoints < 0 || datapoints > kMaxFieldSamples || !exponent(pow) || !decimals(decimal)) return false;
    if (current_option < modeTime || current_option > modeIndex) return false;
    for (const CAxisOptions& o : options)
        if (!exponent(o.pow) || !decimals(o.decimal)) return false;
    return true;
}

// Any change of order or type here must be repeated in Load. The settings of index mode are not
// written.
void CDataAxisTimeFrequency::Store(CArchive& ar) const {
    ar.WriteString(title);
    ar.WriteInt32(current_option);
    ar.WriteInt32(datapoints);
    ar.WriteInt32(decimal);
    ar.WriteDouble(dMax);
    ar.WriteDouble(dMin);
    ar.WriteDouble(FrequencyNull);
    ar.WriteDouble(MajorTicks);
    ar.WriteDouble(MinorTicks);
    ar.WriteInt32(datapoints);
    ar.WriteDouble(freq_intervall);
    ar.WriteDouble(time_intervall);
    ar.WriteInt32(pow);
    ar.WriteInt32(reverse);
    ar.WriteInt32(show_title);
    ar.WriteInt32(show_unit);
    ar.WriteString(unit_str);
    ar.WriteDouble(GetCenterWavelength());
    for (int k = 0; k < 3; ++k) {
        const CAxisOptions& o = options[k];
        ar.WriteInt32(o.decimal);
        ar.WriteDouble(o.MajorTicks);
        ar.WriteDouble(o.dMax);
        ar.WriteDouble(o.dMin);
        ar.WriteDouble(o.MinorTicks);
        ar.WriteInt32(o.pow);
        ar.WriteInt32(o.reverse);
        ar.WriteString(o.title);
        ar.WriteString(o.unit_str);
    }
    ar.Flush();
}

void CDataAxisTimeFrequency::Load(CArchive& ar) {
    // Read into a copy so that a record cut short leaves the axis as it was.
    CDataAxisTimeFrequency a(*this);
    ar.ReadString(a.title);
    a.current_option = ar.ReadInt32();
    a.datapoints = ar.ReadInt32();
    a.decimal = ar.ReadInt32();
    a.dMax = ar.ReadDouble();
    a.dMin = ar.ReadDouble();
    a.FrequencyNull = ar.ReadDouble();
    a.MajorTicks = ar.ReadDouble();
    a.MinorTicks = ar.ReadDouble();
    // The count is stored twice; this second one wins.
    a.datapoints = ar.ReadInt32();
    a.freq_intervall = ar.ReadDouble();
    a.time_intervall = ar.ReadDouble();
    a.pow = ar.ReadInt32();
    a.reverse = ar.ReadInt32();
    a.show_title = ar.ReadInt32();
    a.show_unit = ar.ReadInt32();
    ar.ReadString(a.unit_str);
    ar.ReadDouble();  // centre wavelength: derived from FrequencyNull, not kept
    for (int k = 0; k < 3; ++k) {
        CAxisOptions& o = a.options[k];
        o.decimal = ar.ReadInt32();
        o.MajorTicks = ar.ReadDouble();
        o.dMax = ar.ReadDouble();
        o.dMin = ar.ReadDouble();
        o.MinorTicks = ar.ReadDouble();
        o.pow = ar.ReadInt32();
        o.reverse = ar.ReadInt32();
        ar.ReadString(o.title);
        ar.ReadString(o.unit_str);
    }
    if (!a.HasWritableValues()) throw CArchiveException(CArchiveException::badSchema);
    *static_cast<CDataAxis*>(this) = a;  // the base assignment, which keeps bIgnorePow
    // Copied member by member because this class's own assignment would leave current_option
    // unchanged, and the loaded mode has to be taken over.
    for (int k = 0; k < 3; ++k) options[k] = a.options[k];
    current_option = a.current_option;
    FrequencyNull = a.FrequencyNull;
    freq_intervall = a.freq_intervall;
    time_intervall = a.time_intervall;
}

}  // namespace lumivo
