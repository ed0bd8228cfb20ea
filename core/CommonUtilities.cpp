/*
 * Forwards texts to the user interface service and does the number work around it: rounding, digit
 * cutting, jet colours and engineering notation. FormatEngineering and TruncateToSignificantDigits
 * both scale by TruncatedDecade, which cuts toward zero, so 0.5 has decade 0 and 0.05 has decade
 * -1. JetColor stretches 0..1 to -1..1 and reads three shifted copies of JetRamp. The only state
 * that changes is the decimal separator choice, a plain bool without a lock.
 */
#include "CommonUtilities.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "NumberText.h"
#include "PhysicalConstants.h"
#include "RegularFile.h"
#include "SafeConvert.h"
#include "UiServices.h"

namespace lumivo {

namespace {

std::unique_ptr<char[]> ZeroTerminatedCopy(const std::string& text) {
    auto buffer = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(buffer.get(), text.data(), text.size());
    buffer[text.size()] = '\0';
    return buffer;
}

// Integer part of log10|x|, truncated toward zero; saturates for 0 and infinities.
int TruncatedDecade(double x) { return SaturatingToInt(std::log10(std::fabs(x))); }

}  // namespace

bool FileExists(const std::string& path) {
    // A folder or a FIFO is not a file the callers could read.
    return CanOpenRegularFile(path);
}

bool HasExtension(const std::string& path, const std::string& ext) {
    const size_t lastDot = path.rfind('.');
    const std::string tail = lastDot == std::string::npos ? path : path.substr(lastDot + 1);
    return tail == ext;
}

void CopyTextToClipboard(std::string& text, bool decimalComma) {
    if (decimalComma) {
        for (char& c : text) {
            if (c == '.') c = ',';
        }
    }
    Ui().CopyTextToClipboard(text);
}

namespace {
bool g_decimalPoint = true;
}  // namespace

bool GetDecimalPointChoice() { return g_decimalPoint; }

void SetDecimalPointChoice(bool dot) { g_decimalPoint = dot; }

void AppendOutputText(const std::string& text) { Ui().AppendOutputText(text); }

void AppendOutputTextToFrame(const std::string& text) { Ui().AppendOutputText(text); }

void SetStatusBarText(const std::string& text) { Ui().SetStatusBarText(text); }

void WriteToParentConsole(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

int RoundToInt(double x) { return SaturatingToInt(std::round(x)); }

int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    const long long product = static_cast<long long>(number) * numerator;
    // |product| < 2^62, so doubling it cannot overflow.
    const long long d = denominator;
    // Adding half the divisor with the sign of the quotient before the truncating division rounds
    // halves away from zero: 7·1/2 gives (14 + 2) / 4 = 4, and -7·1/2 gives (-14 - 2) / 4 = -4.
    long long q = (2 * product + (((product < 0) == (d < 0)) ? d : -d)) / (2 * d);
    if (q > INT_MAX || q < INT_MIN) return -1;
    return static_cast<int>(q);
}

// 1234 with 1 digit has e = 3, so floor(12.34) = 12 leaves 1200 in value and 1000 is returned.
// Below 1 the mantissa is at most 1: 0.05 is taken as 0.5 against 0.1.
double TruncateToSignificantDigits(double& value, int digits) {
    if (value == 0.0 || !std::isfinite(value)) return 0.0;
    const int e = TruncatedDecade(value);
    const double q = std::pow(10.0, -digits);
    value = std::floor(value * std::pow(10.0, -e) / q) * q * std::pow(10.0, e);
    return std::pow(10.0, e);
}

std::unique_ptr<char[]> WideToUtf8(const std::string& text) { return ZeroTerminatedCopy(text); }

std::unique_ptr<char[]> CopyToCharArray(const std::string& text) { return ZeroTerminatedCopy(text); }

double JetRamp(double x) {
    if (x <= -0.75 || std::isnan(x)) return 0.0;
    if (x <= -0.25) return 2.0 * x + 1.5;
    if (x <= 0.25) return 1.0;
    if (x <= 0.75) return 1.5 - 2.0 * x;
    return 0.0;
}

// The shifts centre the red plateau at 0.5 and the blue one at -0.5, with green at 0.
double JetRed(double x) { return JetRamp(x - 0.5); }
double JetGreen(double x) { return JetRamp(x); }
double JetBlue(double x) { return JetRamp(x + 0.5); }

uint32_t JetColor(double x) {
    const double y = 2.0 * x - 1.0;
    // The ramp stays within 0..1, so each channel is 0..255.
    const auto channel = [](double ramp) { return static_cast<uint32_t>(static_cast<int>(ramp * 255.0)); };
    return channel(JetRed(y)) | (channel(JetGreen(y)) << 8) | (channel(JetBlue(y)) << 16);
}

std::string FormatEngineering(double x, const std::string& unit) {
    if (!std::isfinite(x)) return NonFiniteText(x) + " " + unit;
    if (x == 0.0) return FormatC("%.3f ", x) + unit;

    const int c = TruncatedDecade(x);
    if (unit == "m" || unit == "W" || unit == "s" || unit == "Hz" || unit == "J") {
        static const char* const kPrefixes[] = {"a", "f", "p", "n", "µ", "m", " ", "k", "M", "G", "T", "P"};
        if (c / 3 + 6 < 0) return "0";
        // A quotient of 5 gives index 11, the last prefix.
        if (c / 3 > 5) return "out of range";
        // c / 3 is 0 on both sides of decade 0, so negative decades step down one more: 0.005 has
        // c = -2 and index 5 (milli), 1500 has c = 3 and index 7 (kilo).
        int idx = c >= 0 ? c / 3 + 6 : c / 3 + 5;
        // Decades -18 to -20 give index -1 and are still shown in the smallest prefix.
        if (idx < 0) idx = 0;
        return FormatC("%.3f ", x * std::pow(10.0, 18 - 3 * idx)) + kPrefixes[idx] + unit;
    }
    const int d = c >= 0 ? c / 3 : 0;
    if (d > 0) return FormatC("%.3f x 10^%d ", x * std::pow(10.0, -3.0 * d), 3 * d) + unit;
    return FormatC("%.3g ", x) + unit;
}

double WavelengthToFrequency(double x) { return kSpeedOfLight / x; }

double FrequencyToWavelength(double x) { return kSpeedOfLight / x; }

}  // namespace lumivo
