#include "FieldImports.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string_view>
#include <vector>

#include "CDataArrayComplex.h"
#include "CLumivoDoc.h"
#include "DocumentCommandTable.h"
#include "FieldCommandSupport.h"
#include "FieldGridCommands.h"
#include "NumberText.h"
#include "PhysicalConstants.h"
#include "RegularFile.h"
#include "TextLineReader.h"
#include "UiServices.h"

namespace lumivo {

namespace {

constexpr int kAnalyserHeaderLines = 3;
constexpr double kSpectrumEnergy = 1e-8;
constexpr double kAnalyserEnergy = 1e-9;

// Token k of a line as a number; 0 when the line has no such token or it is no number.
double TokenValue(const std::vector<std::string_view>& tokens, size_t k) {
    return k < tokens.size() ? ParseDoubleC(tokens[k]) : 0.0;
}

bool AllFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// A line of the two-column and three-column imports is a data line when an intensity stands beside
// its time or wavelength and its numbers are finite; a line of one number gives no value.
bool IsDataLine(const std::vector<std::string_view>& tokens) {
    return tokens.size() >= 2 &&
           AllFinite({TokenValue(tokens, 0), TokenValue(tokens, 1), TokenValue(tokens, 2)});
}

// Whether the grid of n samples has finite, positive steps and finite times and frequencies.
bool HasFiniteGrid(const CDataAxisTimeFrequency& grid, int n) {
    if (n < 2) return true;
    const double timeStep = grid.GetTimeStep();
    const double frequencyStep = grid.GetFrequencyStep();
    if (!AllFinite({timeStep, frequencyStep, grid.time_intervall, grid.freq_intervall, grid.FrequencyNull}) ||
        !(timeStep > 0.0) || !(frequencyStep > 0.0))
        return false;
    // The values as the axis shows them, in its units.
    CDataAxisTimeFrequency axis = grid;
    axis.SwitchToTime();
    if (!AllFinite({axis.GetValue(0), axis.GetValue(1), axis.GetValue(n - 1)})) return false;
    axis.SwitchToFrequency();
    return AllFinite({axis.GetValue(0), axis.GetValue(1), axis.GetValue(n - 1)});
}

// Whether every sample and the sum of their intensities are finite.
bool HoldsFiniteValues(const CDataArrayComplex& field) {
    double sum = 0.0;
    for (int k = 0; k < field.GetSize(); ++k) {
        const double re = field.GetReal(k);
        const double im = field.GetImag(k);
        if (!std::isfinite(re) || !std::isfinite(im)) return false;
        sum += re * re + im * im;
    }
    return std::isfinite(sum);
}

// The axis index of x (in the axis's mode) when it lies on the grid 0 .. n − 1.
bool IndexOnGrid(CDataAxisTimeFrequency& axis, double x, bool round, int n, int& index) {
    if (!std::isfinite(x)) return false;
    index = axis.GetIndex(x, round);
    return index >= 0 && index < n;
}

// A spectrum read onto the grid becomes the pulse: to time (no half swap), the halves exchanged.
void SpectrumToPulse(CDataArrayComplex& field) {
    field.FrequencyToTime(false);
    field.SwapHalves();
    field.sample_axis.SwitchToTime();
}

// The open-file dialog of the imports; false when cancelled.
bool AskImportFile(std::string& path) { return Ui().FileDialog(true, "", "", "", path); }

// The message of an import refused for result; what is "pulse" or "spectrum".
std::string RefusalText(const std::string& path, ImportResult result, int openError,
                        const std::string& what) {
    const std::string file = "'" + path + "'";
    const std::string notImported = ": the " + what + " was not imported.";
    switch (result) {
        case ImportResult::kCannotOpen:
            return file + " could not be opened: " + OpenErrorText(openError) + ". The " + what +
                   " was not imported.";
        case ImportResult::kNoTimeSpan:
            return "The times of " + file + " span no time window" + notImported;
        case ImportResult::kTooLarge:
            return file + " holds more lines than a field can take" + notImported;
        case ImportResult::kNoData:
            return file + " holds no data line" + notImported;
        case ImportResult::kOffGrid:
            return file + " holds no value on the field's wavelength grid" + notImported;
        case ImportResult::kNotText:
            return file + " is no text file of data" + notImported;
        case ImportResult::kTooFewLines:
            return file + " holds too few data lines" + notImported;
        case ImportResult::kNotFinite:
            return file + " gives values that are not finite" + notImported;
        case ImportResult::kTooMuchEnergy:
            return file + " gives an energy too large to show" + notImported;
        case ImportResult::kRead:
            break;
    }
    return {};
}

// The frame of every import: asks for the file, reads it with read onto a copy of the first field and
// turns that into the pulse with finish (false when that overflows); only a file that gave a pulse of
// finite values whose energy the central update shows takes the undo snapshot and replaces the first
// field. A refusal leaves the document as it was (fields, undo and restore steps, modified flag: no
// update runs) and says in a message which file and why. False when cancelled or refused.
template <typename Read, typename Finish>
bool ImportIntoFirstField(CLumivoDoc& doc, const std::string& what, Read read, Finish finish) {
    std::string path;
    if (!AskImportFile(path)) return false;
    CDataArrayComplex field(doc.CurrentData.FirstField);
    ImportResult result = read(path, field);
    const int openError = errno;
    if (result == ImportResult::kRead &&
        !(HoldsFiniteValues(field) && finish(field) && HoldsFiniteValues(field) &&
          HasFiniteGrid(field.sample_axis, field.GetSize())))
        result = ImportResult::kNotFinite;
    if (result == ImportResult::kRead) {
        // The sum the update computes, in its order: it would clear a field of more.
        field.UpdateStatistics();
        if (!IsShowableEnergy(field.power_sum)) result = ImportResult::kTooMuchEnergy;
    }
    if (result != ImportResult::kRead) {
        Ui().MessageBox(RefusalText(path, result, openError, what), "Lumivo", kMbOk | kMbIconWarning);
        return false;
    }
    doc.PushUndo();
    doc.CurrentData.FirstField = std::move(field);
    return true;
}

// A spectrum read onto the grid becomes the pulse (SpectrumToPulse), scaled to energy when that is
// given; false when the pulse or its energy overflow.
bool SpectrumToPulseOfEnergy(CDataArrayComplex& field, double energy) {
    SpectrumToPulse(field);
    if (energy > 0.0) {
        if (!HoldsFiniteValues(field)) return false;
        field.ScaleToPowerSum(energy);
    }
    return true;
}

}  // namespace

ImportResult ReadAsciiPulse(const std::string& path, CDataArrayComplex& field) {
    CTextLineReader reader(path);
    if (!reader.IsOpen()) return ImportResult::kCannotOpen;

    // First pass over the data lines: the span of their times, 0 included, and their number with the
    // read that meets the end of the file. Other lines (a time without an intensity, values that are
    // not finite) are skipped here and when the samples are written.
    std::string line;
    double earliest = 0.0;
    double latest = 0.0;
    double reads = 1.0;
    while (reader.Next(line)) {
        const std::vector<std::string_view> tokens = SplitDataTokens(line);
        if (!IsDataLine(tokens)) continue;
        reads += 1.0;
        const double t = TokenValue(tokens, 0);
        earliest = std::min(earliest, t);
        latest = std::max(latest, t);
    }
    if (reader.TooLong()) return ImportResult::kNotText;
    // Times alone would replace the pulse by zeros.
    if (reads < 2.0) return ImportResult::kNoData;
    const double window = latest - earliest;
    if (!(window > 0.0) || !std::isfinite(window)) return ImportResult::kNoTimeSpan;
    const double size = std::exp2(std::round(std::log2(reads)));
    if (size > kMaxFieldSamples) return ImportResult::kTooLarge;

    const int n = static_cast<int>(size);
    // Built apart: the field stays as it was unless the file gives a pulse.
    CDataArrayComplex pulse(field);
    pulse.SetSize(n);
    pulse.Clear();
    CDataAxisTimeFrequency& axis = pulse.sample_axis;
    axis.SetTimeWindow(n, window, axis.GetFrequencyNull());
    axis.SwitchToTime();
    const double dt = std::fabs(axis.GetValue(1) - axis.GetValue(0));
    // Times far apart or close together give steps that overflow.
    if (!HasFiniteGrid(axis, n) || !std::isfinite(dt)) return ImportResult::kNotFinite;

    reader.Rewind();
    bool placed = false;
    while (reader.Next(line)) {
        const std::vector<std::string_view> tokens = SplitDataTokens(line);
        if (!IsDataLine(tokens)) continue;
        const double t = TokenValue(tokens, 0);
        const double power = TokenValue(tokens, 1);
        const double phase = TokenValue(tokens, 2);
        int index = 0;
        if (!IndexOnGrid(axis, t - earliest - 0.5 * window, true, n, index)) continue;
        pulse.SetPolar(index, power > 0.0 ? std::sqrt(power * dt) : 0.0, phase);
        placed = true;
    }
    // The latest time lands beyond the last sample: a single data line after 0 gives no sample.
    if (!placed) return ImportResult::kTooFewLines;
    if (!HoldsFiniteValues(pulse)) return ImportResult::kNotFinite;
    pulse.UpdateStatistics();
    field = std::move(pulse);
    return ImportResult::kRead;
}

ImportResult ReadAsciiSpectrumWithPhase(const std::string& path, CDataArrayComplex& field) {
    CTextLineReader reader(path);
    if (!reader.IsOpen()) return ImportResult::kCannotOpen;
    CDataAxisTimeFrequency& axis = field.sample_axis;
    axis.SwitchToWavelength();
    field.Clear();
    const int n = field.GetSize();

    std::string line;
    int lines = 0;
    bool anyData = false;
    double span = 0.0;  // the sum of the frequency steps between the lines (Hz)
    double previousLambda = 0.0;
    double previousAmplitude = 0.0;
    double previousPhase = 0.0;
    int previousIndex = 0;
    // Where the lines fall: lines beyond one edge only would all land in that edge sample.
    bool inside = false;
    bool below = false;
    bool above = false;
    while (reader.Next(line)) {
        const std::vector<std::string_view> tokens = SplitDataTokens(line);
        const double nm = TokenValue(tokens, 0);
        const double intensity = TokenValue(tokens, 1);
        const double phase = TokenValue(tokens, 2);
        // A wavelength without an intensity is no data line: it would write 0 where it lands. A
        // wavelength without a finite frequency has no place on the grid.
        const double lambda = nm * 1e-9;
        if (!IsDataLine(tokens) || !(nm > 0.0) || !std::isfinite(kSpeedOfLight / lambda)) continue;
        anyData = true;
        const double amplitude = std::sqrt(std::fabs(intensity));
        const int index = axis.GetIndex(lambda, true);
        inside = inside || (index >= 0 && index < n);
        below = below || index < 0;
        above = above || index >= n;
        const int e = std::clamp(index, 0, std::max(n - 1, 0));
        const int j = lines > 0 ? previousIndex : e;
        if (j < e) {
            for (int s = j; s < e; ++s) {
                const double f = static_cast<double>(s - j) / (e - j);
                field.SetPolar(s, previousAmplitude + (amplitude - previousAmplitude) * f,
                               previousPhase + (phase - previousPhase) * f);
            }
            field.SetPolar(e, amplitude, phase);
        } else if (n > 0) {
            field.SetPolar(j, amplitude, phase);
        }
        if (lines > 0) span += std::fabs(kSpeedOfLight / lambda - kSpeedOfLight / previousLambda);
        previousLambda = lambda;
        previousAmplitude = amplitude;
        previousPhase = phase;
        previousIndex = e;
        ++lines;
    }
    if (reader.TooLong()) return ImportResult::kNotText;
    // Without a single value on the grid the cleared field would replace the pulse by zeros.
    if (!anyData) return ImportResult::kNoData;
    if (n == 0 || !(inside || (below && above))) return ImportResult::kOffGrid;
    // Wavelengths of frequencies near the largest number sum to a span that overflows; scaling by it
    // would empty the field.
    if (!std::isfinite(span)) return ImportResult::kNotFinite;
    if (span > 0.0 && lines > 1) field.Scale(std::sqrt(span * 1e-24 / (lines - 1)));
    return ImportResult::kRead;
}

ImportResult ReadAnalyserSpectrum(const std::string& path, CDataArrayComplex& field) {
    CTextLineReader reader(path);
    if (!reader.IsOpen()) return ImportResult::kCannotOpen;
    std::string line;
    const auto skipHeader = [&] {
        for (int k = 0; k < kAnalyserHeaderLines && reader.Next(line); ++k) {
        }
    };
    const auto isKeyword = [](std::string_view token, std::string_view keyword) {
        return token.find(keyword) != std::string_view::npos;
    };
    const auto isKeywordLine = [&](std::string_view token) {
        return isKeyword(token, "CTRWL") || isKeyword(token, "SPAN") || isKeyword(token, "SMPL") ||
               isKeyword(token, "LSCL");
    };

    // First pass: the centre, the log flag and the range of the positive wavelengths.
    double centre = 0.0;
    bool decibel = false;
    double shortest = 1e100;
    double longest = -1.0;
    skipHeader();
    while (reader.Next(line)) {
        const std::vector<std::string_view> tokens = SplitDataTokens(line);
        if (tokens.size() < 2) continue;
        if (isKeyword(tokens[0], "CTRWL")) centre = TokenValue(tokens, 1);
        if (isKeyword(tokens[0], "LSCL")) decibel = TokenValue(tokens, 1) > 0.0;
        if (isKeywordLine(tokens[0])) continue;
        const double nm = TokenValue(tokens, 0);
        if (!std::isfinite(nm) || !(nm > 0.0)) continue;
        shortest = std::min(shortest, nm);
        longest = std::max(longest, nm);
    }
    if (reader.TooLong()) return ImportResult::kNotText;
    if (longest < shortest) return ImportResult::kNoData;
    const double span = longest - shortest;
    if (centre == 0.0 || !std::isfinite(centre)) centre = shortest + 0.5 * span;
    // A window around a centre of 0 nm or below holds no wavelength that was read.
    if (!(centre > 0.0)) return ImportResult::kOffGrid;

    CDataAxisTimeFrequency& axis = field.sample_axis;
    field.Clear();
    axis.SwitchToWavelength();
    const int n = field.GetSize();
    reader.Rewind();
    skipHeader();
    bool accepted = false;
    int previousIndex = 0;
    double previousAmplitude = 0.0;
    while (reader.Next(line)) {
        const std::vector<std::string_view> tokens = SplitDataTokens(line);
        if (tokens.size() < 2 || isKeywordLine(tokens[0])) continue;
        const double nm = TokenValue(tokens, 0);
        if (!std::isfinite(nm) || !(nm > 0.0) || nm < centre - 0.5 * span || nm > centre + 0.5 * span)
            continue;
        double value = TokenValue(tokens, 1);
        if (decibel) value = std::pow(10.0, value / 10.0);
        double amplitude = std::sqrt(value);
        if (!std::isfinite(amplitude)) amplitude = 0.0;
        int i = 0;
        if (!IndexOnGrid(axis, nm * 1e-9, false, n, i) || i == 0) continue;
        field.SetReal(i, amplitude);
        if (accepted && i < previousIndex) {
            for (int k = i; k < previousIndex; ++k)
                field.SetReal(k, amplitude + (previousAmplitude - amplitude) * (k - i) / (previousIndex - i));
        }
        accepted = true;
        previousIndex = i;
        previousAmplitude = amplitude;
    }
    return accepted ? ImportResult::kRead : ImportResult::kOffGrid;
}

ImportResult ReadAsciiSpectrum(const std::string& path, CDataArrayComplex& field) {
    field.Clear();
    field.sample_axis.SwitchToWavelength();
    SpectrumLoadReport met;
    const bool loaded = field.LoadAsciiSpectrum(path, &met);
    if (met.openError != 0) {
        errno = met.openError;
        return ImportResult::kCannotOpen;
    }
    if (met.notText) return ImportResult::kNotText;
    if (!met.anyValue) return ImportResult::kNoData;
    if (!loaded || !met.onGrid) return ImportResult::kOffGrid;
    for (int k = 0; k < field.GetSize(); ++k) field.SetReal(k, std::sqrt(std::fabs(field.GetReal(k))));
    return ImportResult::kRead;
}

void OnImportAsciiPulse(CLumivoDoc& doc) {
    if (ImportIntoFirstField(doc, "pulse", ReadAsciiPulse, [](CDataArrayComplex&) { return true; }))
        SendUpdate(doc, FullUpdateRequest());
}

void OnImportAsciiSpectrumWithPhase(CLumivoDoc& doc) {
    const auto finish = [](CDataArrayComplex& field) { return SpectrumToPulseOfEnergy(field, 0.0); };
    if (!ImportIntoFirstField(doc, "spectrum", ReadAsciiSpectrumWithPhase, finish)) return;
    SendUpdate(doc, FieldUpdateRequest());
}

void OnImportAsciiSpectrum(CLumivoDoc& doc, IFieldCommandDialogs& dialogs) {
    const auto finish = [](CDataArrayComplex& field) { return SpectrumToPulseOfEnergy(field, kSpectrumEnergy); };
    if (!ImportIntoFirstField(doc, "spectrum", ReadAsciiSpectrum, finish)) return;
    SendUpdate(doc, FieldUpdateRequest());
    if (AskAndScalePulseEnergy(doc, dialogs)) SendUpdate(doc, FieldUpdateRequest());
    SendUpdate(doc, FieldUpdateRequest());
}

void OnImportAnalyserSpectrum(CLumivoDoc& doc) {
    const auto finish = [](CDataArrayComplex& field) { return SpectrumToPulseOfEnergy(field, kAnalyserEnergy); };
    if (!ImportIntoFirstField(doc, "spectrum", ReadAnalyserSpectrum, finish)) return;
    CViewUpdateRequest request = FieldUpdateRequest();
    request.bResetFieldRanges = true;
    SendUpdate(doc, request);
}

}  // namespace lumivo
