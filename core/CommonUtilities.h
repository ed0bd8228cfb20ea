#pragma once
// Small stateless helpers shared across the program: file tests, handing texts to the user
// interface, rounding, the jet colour scale, engineering notation and wavelength/frequency
// conversion. All but the user-interface ones may be called on any thread.

#include <cstdint>
#include <memory>
#include <string>

namespace lumivo {

// ---- files -------------------------------------------------------------------------------------

// True when path names a file that can be opened for reading (a directory is not a file).
bool FileExists(const std::string& path);
// True when the text after the last dot of path (the whole path when it has none) equals ext
// exactly, letter case included. ext is given without its dot ("bpfx").
bool HasExtension(const std::string& path, const std::string& ext);

// ---- user interface (UI thread) ----------------------------------------------------------------

// With decimalComma every '.' of text is replaced by ',' (the caller sees the change); the text
// then goes to the clipboard. A busy or missing clipboard is ignored.
void CopyTextToClipboard(std::string& text, bool decimalComma);
// The decimal separator of copied numbers as the user last chose it in the copy set-up: the dot
// (true) from program start, kept in memory only. Shared by every copy of numbers.
bool GetDecimalPointChoice();
void SetDecimalPointChoice(bool dot);
// Appends text as a line to the message pane.
void AppendOutputText(const std::string& text);
void AppendOutputTextToFrame(const std::string& text);
// First pane of the main frame's status bar.
void SetStatusBarText(const std::string& text);
// Start-up and shut-down progress lines for whoever started the program: one line on stderr.
void WriteToParentConsole(const std::string& text);

// ---- numbers and strings -----------------------------------------------------------------------

// Nearest integer, halves away from zero (2.5 -> 3, -2.5 -> -3). NaN gives 0, values beyond
// the int range saturate.
int RoundToInt(double x);
// number·numerator/denominator in 64-bit arithmetic, rounded to the nearest integer with halves away
// from zero. A zero denominator or a result beyond the int range gives −1.
int MulDiv(int number, int numerator, int denominator);
// Cuts the mantissa of value to digits decimals by rounding down (so negative values grow in
// magnitude) and returns the power of ten the mantissa was taken against. 0 and values that
// are not finite stay as they are and give 0.
double TruncateToSignificantDigits(double& value, int digits);

// Texts are UTF-8 throughout, so both give a zero-terminated copy of text in a buffer that
// releases itself; they serve code that needs a plain char array.
std::unique_ptr<char[]> WideToUtf8(const std::string& text);
std::unique_ptr<char[]> CopyToCharArray(const std::string& text);

// ---- jet colour scale --------------------------------------------------------------------------

// The trapezoid ramp of the jet scale: 0 below -0.75 (and for NaN), rising to 1 at -0.25,
// 1 up to 0.25, falling to 0 at 0.75.
double JetRamp(double x);
double JetRed(double x);
double JetGreen(double x);
double JetBlue(double x);
// The jet colour of x in 0..1 as 0x00BBGGRR (red in the lowest byte): 0 -> (0, 0, 127),
// 0.5 -> (127, 255, 127), 1 -> (127, 0, 0).
uint32_t JetColor(double x);

// ---- physical quantities -----------------------------------------------------------------------

// x with an SI prefix for the units "m", "W", "s", "Hz" and "J" ("1.500 km", "0.500  m"), with
// "x 10^n" for any other unit ("12.345 x 10^3 ps"); "inf", "-inf" or "nan" and the unit for a value
// that is not finite. The decimal point is '.' in every locale.
std::string FormatEngineering(double x, const std::string& unit);

// Both c / x with c = 299 792 458 m/s (metres to hertz and back).
double WavelengthToFrequency(double x);
double FrequencyToWavelength(double x);

}  // namespace lumivo
