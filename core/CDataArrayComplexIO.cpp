// Moving a field in and out of the program outside its binary archive form: the plain-text pulse and
// spectrum loaders, the clipboard export and the field's XML records.

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "CDataArrayComplex.h"
#include "CXmlArchive.h"
#include "CommonUtilities.h"
#include "NumberText.h"
#include "PhysicalConstants.h"
#include "TextLineReader.h"
#include "UiServices.h"

namespace lumivo {

namespace {

// A pulse file gives a sample per data line, rounded up to a power of two: no more than a field holds.
constexpr uint64_t kMaxPulseLines = kMaxFieldSamples;

// Whether every line of the file is within the bound and at least one of them gives a value.
template <typename Parses>
bool HasValuesWithinBound(CTextLineReader& reader, Parses parses) {
    std::string line;
    bool found = false;
    while (reader.Next(line)) found = found || parses(line);
    reader.Rewind();
    return found && !reader.TooLong();
}

// A pulse data line: the first token is a finite number with nothing left over and no range error,
// and a second token follows. A time that is not finite has no place on a time axis.
bool ParsePulseLine(const std::string& line, double& time, double& intensity) {
    const std::vector<std::string_view> tokens = SplitDataTokens(line);
    if (tokens.size() < 2) return false;
    size_t used = 0;
    errno = 0;
    time = ParseDoubleC(tokens[0], &used);
    if (used != tokens[0].size() || errno == ERANGE || !std::isfinite(time)) return false;
    intensity = ParseDoubleC(tokens[1]);
    return true;
}

bool InRange(int64_t k, int n) { return k >= 0 && k < n; }

// The samples from k toward the previous index kp (k included, kp excluded) that lie inside the
// array get the linear interpolation between (kp, previous) and (k, value): set(j, t) with
// t = |j − k| / |kp − k|. Only the part inside 0..n − 1 is walked, however far apart the indices lie.
template <typename Set>
void InterpolateTowards(int n, int64_t kp, int64_t k, Set set) {
    if (kp == k) return;
    const int64_t from = k < kp ? k : kp + 1;
    const int64_t to = k < kp ? kp - 1 : k;
    const double span = std::fabs(static_cast<double>(kp - k));
    for (int64_t j = std::max<int64_t>(from, 0); j <= std::min<int64_t>(to, n - 1); ++j)
        set(static_cast<int>(j), std::fabs(static_cast<double>(j - k)) / span);
}

// The grid of the array gives every finite axis value a finite index.
bool HasUsableGrid(const CDataAxisTimeFrequency& axis, int n) {
    return n >= 2 && std::isfinite(axis.time_intervall) && axis.time_intervall > 0.0 &&
           std::isfinite(axis.FrequencyNull);
}

// The wavelength in m of a spectrum line, false for a line that is skipped (no second token, a first
// token that reads as 0, or a wavelength without a finite frequency).
bool ParseSpectrumLine(const std::vector<std::string_view>& tokens, double& lambda) {
    if (tokens.size() < 2) return false;
    const double nm = ParseDoubleC(tokens[0]);
    if (nm == 0.0) return false;
    lambda = nm * 1e-9;
    return std::isfinite(lambda) && std::isfinite(kSpeedOfLight / lambda);
}

// A spectrum line gives a value when it has a wavelength with a finite frequency.
bool GivesSpectrumValue(const std::string& line) {
    double lambda = 0.0;
    return ParseSpectrumLine(SplitDataTokens(line), lambda);
}

std::string FormatNumber(double v) { return std::isfinite(v) ? FormatC("%.16g", v) : NonFiniteText(v); }

}  // namespace

// ---- Text loaders

bool CDataArrayComplex::LoadAsciiPulse(const std::string& path) {
    CTextLineReader reader(path);
    if (!reader.IsOpen()) return false;

    std::string line;
    uint64_t count = 0;
    double smallest = 0.0;
    double largest = 0.0;
    double time = 0.0;
    double intensity = 0.0;
    while (reader.Next(line)) {
        if (!ParsePulseLine(line, time, intensity)) continue;
        if (count == 0) smallest = largest = time;
        smallest = std::min(smallest, time);
        largest = std::max(largest, time);
        ++count;
    }
    // No data, one time only or times that are not finite give no time window to place samples on.
    const double window = largest - smallest;
    if (reader.TooLong() || count == 0 || count > kMaxPulseLines || !std::isfinite(window) || !(window > 0.0))
        return false;

    const int size = static_cast<int>(std::bit_ceil(count));
    SetSize(size);
    Clear();
    const double centre = largest - 0.5 * window;
    sample_axis.SetTimeWindow(size, window, sample_axis.FrequencyNull);
    sample_axis.SwitchToTime();

    reader.Rewind();
    bool first = true;
    int64_t kp = 0;
    double ap = 0.0;
    while (reader.Next(line)) {
        if (!ParsePulseLine(line, time, intensity) || !(intensity >= 0.0)) continue;
        const int64_t k = sample_axis.GetIndex(time - centre, true);
        const double a = std::sqrt(intensity);
        if (first) {
            kp = k;
            ap = a;
            first = false;
        }
        if (InRange(kp, size) || InRange(k, size)) {
            if (InRange(k, size)) SetReal(static_cast<int>(k), a);
            InterpolateTowards(size, kp, k, [&](int j, double t) { SetReal(j, a + (ap - a) * t); });
        }
        kp = k;
        ap = a;
    }
    return true;
}

bool CDataArrayComplex::LoadAsciiSpectrum(const std::string& path, SpectrumLoadReport* report) {
    SpectrumLoadReport unused;
    SpectrumLoadReport& met = report ? *report : unused;
    met = {};
    CTextLineReader reader(path);
    if (!reader.IsOpen()) {
        met.openError = errno;
        return false;
    }
    met.anyValue = HasValuesWithinBound(reader, GivesSpectrumValue);
    met.notText = reader.TooLong();
    if (!met.anyValue) return false;
    if (n > 0 && !HasUsableGrid(sample_axis, n)) return false;

    std::string line;
    bool first = true;
    int64_t kp = 0;
    double vp = 0.0;
    while (reader.Next(line)) {
        const std::vector<std::string_view> tokens = SplitDataTokens(line);
        double lambda = 0.0;
        if (!ParseSpectrumLine(tokens, lambda)) continue;
        const int64_t k = sample_axis.GetIndex(lambda, true);
        const double v = ParseDoubleC(tokens[1]);
        const bool firstLine = first;
        if (first) {
            kp = k;
            vp = v;
            first = false;
        }
        if (InRange(kp, n) || InRange(k, n)) {
            met.onGrid = true;
            if (InRange(k, n)) SetReal(static_cast<int>(k), v);
            // The first value becomes the background of the whole window.
            if (firstLine) {
                for (int i = 0; i < n; ++i) SetReal(i, v);
            }
            InterpolateTowards(n, kp, k, [&](int j, double t) { SetReal(j, v + (vp - v) * t); });
        }
        kp = k;
        vp = v;
    }
    return true;
}

bool CDataArrayComplex::LoadAsciiSpectrumWithPhase(const std::string& path) {
    CTextLineReader reader(path);
    if (!reader.IsOpen()) return false;
    if (n > 0 && !HasUsableGrid(sample_axis, n)) return false;
    if (!HasValuesWithinBound(reader, GivesSpectrumValue)) return false;

    std::string line;
    bool first = true;
    int64_t kp = 0;
    double vp = 0.0;
    double phase = 0.0;
    double phasePrevious = 0.0;
    while (reader.Next(line)) {
        const std::vector<std::string_view> tokens = SplitDataTokens(line);
        double lambda = 0.0;
        if (!ParseSpectrumLine(tokens, lambda)) continue;
        const int64_t k = sample_axis.GetIndex(lambda, true);
        if (!InRange(k, n)) continue;
        const double v = ParseDoubleC(tokens[1]);
        if (tokens.size() >= 3) phase = ParseDoubleC(tokens[2]);
        if (first) {
            kp = k;
            vp = v;
            phasePrevious = phase;
            first = false;
        }
        SetValue(static_cast<int>(k), v, phase);
        InterpolateTowards(n, kp, k, [&](int j, double t) {
            SetValue(j, v + (vp - v) * t, phase + (phasePrevious - phase) * t);
        });
        kp = k;
        vp = v;
        phasePrevious = phase;
    }
    return true;
}

// ---- Clipboard

void CDataArrayComplex::CopyToClipboard(int axisKind, bool normalized, bool intensity, int first, int last,
                                        bool raw, bool compact, bool decimalPoint, bool firstColumn,
                                        bool secondColumn, const std::string& label, bool quiet,
                                        const double* xValues, int xCount) {
    CDataArrayComplex phase;
    if (!raw) phase.SetUnwrappedPhase(*this);
    UpdateStatistics();

    double e = 1.0;
    switch (axisKind) {
        case 0:
            sample_axis.SwitchToTime();
            e = 1.0 / std::fabs(sample_axis.GetValue(0) - sample_axis.GetValue(1));
            break;
        case 1:
            sample_axis.SwitchToFrequency();
            e = 1e24 / std::fabs(sample_axis.GetValue(0) - sample_axis.GetValue(1));
            break;
        case 2:
            sample_axis.SwitchToFrequency();
            e = 1e24 / std::fabs(sample_axis.GetValue(0) - sample_axis.GetValue(1));
            sample_axis.SwitchToWavelength();
            break;
        default:
            break;
    }

    std::string text;
    if (n > 0) {
        if (last == 0) last = n - 1;
        first = std::max(first, 0);
        last = std::max(last, 0);
        if (first > last) std::swap(first, last);
        first = std::min(first, n - 1);
        last = std::min(last, n - 1);
        const double unit = std::pow(10.0, sample_axis.GetPow());
        const double inverseMax = 1.0 / max_abs;
        for (int k = first; k <= last; ++k) {
            double x = 0.0;
            if (xValues) {
                x = k < xCount ? xValues[k] : 0.0;
            } else if (axisKind == 0 || axisKind == 1) {
                x = sample_axis.GetValue(k) / unit;
            } else if (axisKind == 2) {
                x = sample_axis.GetValue(k) * 1e9;
            } else if (axisKind == 3) {
                x = sample_axis.GetValue(k);
            } else if (axisKind != 4) {
                x = k;
            }

            std::string values;
            const double re = GetReal(k);
            const double im = GetImag(k);
            if (raw && axisKind == 2 && !(x > 0.0 && x < 1e308)) continue;
            if (raw && !compact) {
                const auto cell = [](double v) {
                    return v == 0.0 || std::isnan(v) ? std::string("\t--") : "\t" + FormatNumber(v);
                };
                if (firstColumn) values += cell(re);
                if (secondColumn) values += cell(im);
                values += "\r\n";
            } else {
                double c1 = re;
                double c2 = im;
                if (!raw) {
                    const double I = re * re + im * im;
                    if (intensity)
                        c1 = normalized ? I * inverseMax * inverseMax : I * e;
                    else
                        c1 = normalized ? std::sqrt(I) * inverseMax : std::sqrt(I) * e;
                    c2 = phase.GetReal(k);
                }
                if (firstColumn && secondColumn)
                    values = FormatNumber(c1) + "\t" + FormatNumber(c2) + "\r\n";
                else if (firstColumn)
                    values = FormatNumber(c1) + "\r\n";
                else if (secondColumn)
                    values = FormatNumber(c2) + "\r\n";
                else
                    values = "\r\n";
            }
            if (axisKind == 4)
                text += values;
            else
                text += FormatNumber(x) + "\t" + values;
        }
    }
    CopyTextToClipboard(text, !decimalPoint);

    if (quiet || label.empty()) return;
    // The message counts and names the columns the text holds: kind 4 writes no x column.
    const bool xColumn = axisKind != 4;
    const int columns = (xColumn ? 1 : 0) + (firstColumn ? 1 : 0) + (secondColumn ? 1 : 0);
    std::string message = FormatC("%d column(s) copied to clipboard containing [", columns);
    if (label == "?") {
        std::string names;
        const auto name = [&names](const char* text) {
            names += (names.empty() ? "" : ",") + std::string(text);
        };
        if (xColumn) name("x");
        if (firstColumn) name(raw ? "real" : intensity ? "re^2+im^2" : "sqrt(re^2+im^2)");
        if (secondColumn) name(raw ? "imag" : "phase");
        message += names;
    } else {
        message += label;
    }
    message += "].";
    Ui().MessageBox(message, "Lumivo", kMbOk | kMbIconInformation);
}

// ---- XML records

void CDataArrayComplex::RegisterAxisXml(CDataAxisTimeFrequency& axis, CXmlArchive& archive, int index,
                                        int sub_index, int field) {
    const CXmlRecordKey key("Field-Axis", index, sub_index, field);
    archive.RegisterString(&axis.title, key, "title");
    archive.RegisterBool(&axis.bIgnorePow, key, "bIgnorePow");
    archive.RegisterInt(&axis.current_option, key, "current_option");
    archive.RegisterInt(&axis.datapoints, key, "datapoints");
    archive.RegisterInt(&axis.decimal, key, "decimal");
    archive.RegisterDouble(&axis.dMax, key, "dMax");
    archive.RegisterDouble(&axis.dMin, key, "dMin");
    archive.RegisterDouble(&axis.FrequencyNull, key, "FrequencyNull");
    archive.RegisterDouble(&axis.MajorTicks, key, "MajorTicks");
    archive.RegisterDouble(&axis.MinorTicks, key, "MinorTicks");
    archive.RegisterDouble(&axis.freq_intervall, key, "freq_intervall");
    archive.RegisterDouble(&axis.time_intervall, key, "time_intervall");
    archive.RegisterInt(&axis.pow, key, "pow");
    archive.RegisterInt(&axis.reverse, key, "reverse");
    archive.RegisterInt(&axis.show_title, key, "show_title");
    archive.RegisterInt(&axis.show_unit, key, "show_unit");
    archive.RegisterString(&axis.unit_str, key, "unit_str");
}

void CDataArrayComplex::RegisterXml(CDataArrayComplex& array, CXmlArchive& archive, int index, int sub_index,
                                    int field) {
    RegisterAxisXml(array.sample_axis, archive, index, sub_index, field);

    CXmlRecordKey key;
    // The count re-sizes the array when it is read, so that count and buffers never disagree even
    // when no usable "Field-Data" follows.
    key.Set("Field-Variables", index, sub_index, field);
    archive.RegisterFieldCount(&array, key, "datapoints");
    archive.RegisterDouble(&array.repetition_rate, key, "repetition_rate");

    key.Set("Field-Data", index, sub_index, field);
    archive.RegisterField(&array, key, "binary-complex-values");
}

}  // namespace lumivo
