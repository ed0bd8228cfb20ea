#pragma once
// Numbers as text for files, expressions and the clipboard: always with '.' as the decimal
// point, whatever locale the process runs under.

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

namespace lumivo {

// printf-style formatting in the "C" locale. A floating-point zero never carries a sign: -0, and a
// negative value that rounds to zero at the chosen precision ("%.2f" of -0.001), are written as 0.
std::string FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string VFormatC(const char* format, va_list args);

// The shortest text that reads back to the same double, in "%g" style
// (299792458 -> "2.99792458e+08", 1.5e-05, inf, nan); -0 is written "0", which reads back as +0.
std::string FormatShortestDouble(double value);

// The value in "%g" style with the most significant digits, up to 15, whose text `fits` accepts (a
// field that shows a number in the width it has); the one-digit text when no text fits.
std::string FormatDoubleToFit(double value, const std::function<bool(const std::string&)>& fits);

// "inf", "-inf" or "nan" (whatever the sign of a NaN) for a value that is not finite, the text every
// pane and clipboard copy shows for it; empty for a finite value.
std::string NonFiniteText(double value);

// strtod in the "C" locale: leading white space is skipped, the longest number prefix is read.
// consumed (when given) receives the number of characters used; 0 when no number was found,
// and the result is then 0.0.
double ParseDoubleC(std::string_view text, size_t* consumed = nullptr);
// strtol-style integer prefix (base 10); 0 when there is none.
long long ParseIntegerC(std::string_view text, size_t* consumed = nullptr);

}  // namespace lumivo
