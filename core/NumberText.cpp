/*
 * Turns numbers into text and back with the rules of the "C" locale. Formatting puts the calling
 * thread into that locale, lets the C library print the whole format once, and walks the format
 * conversion by conversion only if the result may hold a zero with a minus sign. That second walk
 * reads the same argument list again, so the first print must work on a copy. Parsing hands the
 * locale to the library call instead of switching the thread. The shortest form of a double comes
 * from std::to_chars, which ignores locales.
 */
#include "NumberText.h"

#include <locale.h>
#include <sys/types.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace lumivo {

namespace {

locale_t CLocale() {
    // Created once on first use and kept for the life of the process, since a guard on another
    // thread may still be using it.
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return loc;
}

// Switches the calling thread to the "C" locale for the lifetime of the guard.
class CLocaleGuard {
public:
    // uselocale changes only the calling thread and returns its previous locale, so nested guards
    // unwind in the right order.
    CLocaleGuard() : m_previous(uselocale(CLocale())) {}
    ~CLocaleGuard() { uselocale(m_previous); }
    CLocaleGuard(const CLocaleGuard&) = delete;
    CLocaleGuard& operator=(const CLocaleGuard&) = delete;

private:
    locale_t m_previous;
};

// Appends one conversion, formatted by the C library with its own conversion text.
template <class T>
void AppendConversion(std::string& out, const char* spec, int starCount, const int* stars, T value) {
    char buffer[128];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // A '*' stays in spec, so its width or precision has to be passed ahead of the value, in that
    // order.
    const auto print = [&](char* target, size_t size) {
        if (starCount == 2) return std::snprintf(target, size, spec, stars[0], stars[1], value);
        if (starCount == 1) return std::snprintf(target, size, spec, stars[0], value);
        return std::snprintf(target, size, spec, value);
    };
#pragma GCC diagnostic pop
    const int needed = print(buffer, sizeof buffer);
    // A negative result is a formatting error; the conversion then adds nothing.
    if (needed < 0) return;
    if (static_cast<size_t>(needed) < sizeof buffer) {
        out.append(buffer, static_cast<size_t>(needed));
        return;
    }
    // Too long for the buffer, as "%.2f" of 1e200 with its 204 characters: print again straight
    // into out, with one extra place for the terminator that the last resize drops.
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(needed) + 1);
    print(out.data() + at, static_cast<size_t>(needed) + 1);
    out.resize(at + static_cast<size_t>(needed));
}

// A fixed-point text of a negative value that rounded to zero ("-0.000", "  -0", "-00.0 ").
bool IsNegativeZeroText(std::string_view text) {
    const size_t sign = text.find_first_not_of(' ');
    if (sign == std::string_view::npos || text[sign] != '-') return false;
    const size_t end = text.find_last_not_of(' ');
    if (end <= sign) return false;
    // Finds the first character after the sign that is neither '0' nor '.'. In "-0.00 " that is
    // the padding behind end, so the text is a zero; in "-0.010" it is the 1 before end, so it is
    // not.
    return text.find_first_not_of("0.", sign + 1) > end;
}

bool IsFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0' || c == '\''; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a text may hold a zero written with a sign: a '-' that is not an exponent's, followed by
// '0' and then only '0' and '.' up to a character that is no digit ("-0", "-0.000", "-00.0e+00").
bool MayHoldSignedZero(std::string_view text) {
    for (size_t at = text.find('-'); at != std::string_view::npos; at = text.find('-', at + 1)) {
        if (at > 0) {
            const char before = text[at - 1];
            // The '-' of an exponent, as in 1e-05, is not the sign of the value.
            if (before == 'e' || before == 'E' || before == 'p' || before == 'P') continue;
        }
        size_t k = at + 1;
        if (k >= text.size() || text[k] != '0') continue;
        while (k < text.size() && (text[k] == '0' || text[k] == '.')) ++k;
        // "-0.05" stops at a digit and is passed over. A false hit costs only the second printing.
        if (k == text.size() || !IsDigit(text[k])) return true;
    }
    return false;
}

// The whole format in one call of the C library.
std::string PrintAll(const char* format, va_list args) {
    char buffer[256];
    va_list copy;
    // vsnprintf uses up the list it is given; args itself must stay unread for the second print
    // and for PrintWithoutSignedZeros.
    va_copy(copy, args);
    const int needed = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (needed < 0) return std::string();
    if (static_cast<size_t>(needed) < sizeof buffer) return std::string(buffer, static_cast<size_t>(needed));
    std::string result(static_cast<size_t>(needed) + 1, '\0');
    va_copy(copy, args);
    std::vsnprintf(result.data(), result.size(), format, copy);
    va_end(copy);
    result.resize(static_cast<size_t>(needed));
    return result;
}

// The format walked conversion by conversion, every floating-point zero written without its sign.
std::string PrintWithoutSignedZeros(const char* format, va_list args) {
    std::string out;
    va_list ap;
    // Arguments come off this list one at a time, so each must be taken with the type its
    // conversion names, or those after it are misread.
    va_copy(ap, args);
    const char* p = format;
    while (*p != '\0') {
        if (*p != '%') {
            const char* next = p;
            while (*next != '\0' && *next != '%') ++next;
            out.append(p, next);
            p = next;
            continue;
        }
        const char* start = p++;
        if (*p == '%') {
            out += '%';
            ++p;
            continue;
        }
        int stars[2] = {0, 0};
        int starCount = 0;
        while (IsFlag(*p)) ++p;
        // A '*' takes an int from the list before the value itself, width first and then
        // precision.
        if (*p == '*') {
            stars[starCount++] = va_arg(ap, int);
            ++p;
        } else {
            while (IsDigit(*p)) ++p;
        }
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                stars[starCount++] = va_arg(ap, int);
                ++p;
            } else {
                while (IsDigit(*p)) ++p;
            }
        }
        // Length: hh, h, l, ll, j, z, t, L.
        char length[3] = {0, 0, 0};
        if (*p == 'h' || *p == 'l') {
            length[0] = *p++;
            if (*p == length[0]) length[1] = *p++;
        } else if (*p == 'j' || *p == 'z' || *p == 't' || *p == 'L') {
            length[0] = *p++;
        }
        const char conversion = *p;
        if (conversion == '\0') {
            out.append(start);  // an unfinished conversion is kept as text
            break;
        }
        ++p;
        char spec[64];
        const size_t specLength = static_cast<size_t>(p - start);
        if (specLength >= sizeof spec) {
            out.append(start, p);
            continue;
        }
        std::memcpy(spec, start, specLength);
        spec[specLength] = '\0';
        const std::string_view size(length);
        switch (conversion) {
            case 'd':
            case 'i':
                // h and hh fall to the int branch, because such arguments are promoted to int in a
                // variable argument list; spec keeps the h, so the library still narrows the
                // value.
                if (size == "ll")
                    AppendConversion(out, spec, starCount, stars, va_arg(ap, long long));
                else if (size == "l")
                    AppendConversion(out, spec, starCount, stars, va_arg(ap, long));
                else if (size == "j")
                    AppendConversion(out, spec, starCount, stars, va_arg(ap, intmax_t));
                else if (size == "z")
                    AppendConversion(out, spec, starCount, stars, va_arg(ap, ssize_t));
                else if (size == "t")
                    AppendConversion(out, spec, starCount, stars, va_arg(ap, ptrdiff_t));
                else
                    AppendConversion(out, spec, starCount, stars, va_arg(ap, int));
                break;
            case 'u':
            case 'o':
            case 'x':
            case 'X':
                if (size == "ll")
                    AppendConversion(out, spec, starCount, stars, va_arg(ap, unsigned long long));
                else if (size == "l")
                    AppendConversion(out, spec, starCount, stars, va_arg(ap, unsigned long));
                else if (size == "j")
                    AppendConversion(out, spec, starCount, stars, va_arg(ap, uintmax_t));
                else if (size == "z")
                    AppendConversion(out, spec, starCount, stars, va_arg(ap, size_t));
                else if (size == "t")
                    AppendConversion(out, spec, starCount, stars, va_arg(ap, ptrdiff_t));
                else
                    AppendConversion(out, spec, starCount, stars, va_arg(ap, unsigned));
                break;
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G':
            case 'a':
            case 'A':
                // Adding +0 turns -0 into 0 and leaves every other value as it is.
                if (size == "L") {
                    AppendConversion(out, spec, starCount, stars, va_arg(ap, long double) + 0.0L);
                } else {
                    // A negative value that rounds to zero at the chosen precision is a zero too.
                    const double value = va_arg(ap, double) + 0.0;
                    // Marks where this conversion begins, so that only its own text is tested and
                    // replaced.
                    const size_t at = out.size();
                    AppendConversion(out, spec, starCount, stars, value);
                    if (value < 0.0 && IsNegativeZeroText(std::string_view(out).substr(at))) {
                        out.resize(at);
                        // Printing +0 through the same spec keeps width and flags: "%6.2f" of
                        // -0.001 goes from " -0.00" to "  0.00", and "%+.1f" of -0.01 gives
                        // "+0.0".
                        AppendConversion(out, spec, starCount, stars, 0.0);
                    }
                }
                break;
            case 'c':
                AppendConversion(out, spec, starCount, stars, va_arg(ap, int));
                break;
            case 's':
                if (size == "l")
                    AppendConversion(out, spec, starCount, stars, va_arg(ap, const wchar_t*));
                else
                    AppendConversion(out, spec, starCount, stars, va_arg(ap, const char*));
                break;
            case 'p':
                AppendConversion(out, spec, starCount, stars, va_arg(ap, void*));
                break;
            case 'n':
                (void)va_arg(ap, void*);  // counts are never written
                break;
            default:
                out.append(start, p);
                break;
        }
    }
    va_end(ap);
    return out;
}

}  // namespace

// A display, a pane or a clipboard copy never shows "-0" (or "-0.000"). Most texts hold no '-' before
// a '0' at all and are printed in one call; the others are printed again conversion by conversion.
std::string VFormatC(const char* format, va_list args) {
    // Covers both prints. The zero tests look for '.', so they depend on this locale's decimal
    // point.
    CLocaleGuard guard;
    std::string text = PrintAll(format, args);
    if (!MayHoldSignedZero(text)) return text;
    return PrintWithoutSignedZeros(format, args);
}

std::string FormatC(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string result = VFormatC(format, args);
    va_end(args);
    return result;
}

std::string NonFiniteText(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    return std::string();
}

std::string FormatShortestDouble(double value) {
    // Unlike NonFiniteText, this keeps the sign of a NaN.
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    value += 0.0;  // -0 is written "0"
    // Shortest round-trip digits; fixed notation for decimal exponents -4 <= X < 6, scientific
    // otherwise (the "%g" convention with as many digits as the value needs).
    char buffer[64];
    // Written in scientific form first to learn the exponent: 1234.5 gives 1.2345e+03, exponent 3,
    // and is written again as 1234.5, while 1.5e-05 stays as it is.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    const size_t e = text.find('e');
    const int exponent = static_cast<int>(ParseIntegerC(std::string_view(text).substr(e + 1)));
    if (exponent >= -4 && exponent < 6) {
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        text.assign(buffer, result.ptr);
    }
    return text;
}

std::string FormatDoubleToFit(double value, const std::function<bool(const std::string&)>& fits) {
    constexpr int kMostDigits = 15;
    std::string text;
    // For 0.123456 and a field of six characters, 15 down to 5 digits are too long and 4 digits
    // give 0.1235. If none fits, text still holds the one-digit try.
    for (int digits = kMostDigits; digits >= 1; --digits) {
        text = FormatC("%.*g", digits, value);
        if (fits(text)) break;
    }
    return text;
}

double ParseDoubleC(std::string_view text, size_t* consumed) {
    const std::string copy(text);  // strtod needs a terminated string
    char* end = nullptr;
    errno = 0;
    const double value = strtod_l(copy.c_str(), &end, CLocale());
    // Counts skipped white space too: "  12 km" gives 12 with 4 characters used. A value too large
    // for a double comes back as infinity with its characters counted.
    const size_t used = static_cast<size_t>(end - copy.c_str());
    if (consumed) *consumed = used;
    return used == 0 ? 0.0 : value;
}

long long ParseIntegerC(std::string_view text, size_t* consumed) {
    const std::string copy(text);
    char* end = nullptr;
    // A value out of range is clamped to the limits of long long. Reading stops at the first
    // character that is no digit, so "12.7" gives 12 with 2 characters used.
    const long long value = strtoll_l(copy.c_str(), &end, 10, CLocale());
    const size_t used = static_cast<size_t>(end - copy.c_str());
    if (consumed) *consumed = used;
    return used == 0 ? 0 : value;
}

}  // namespace lumivo
