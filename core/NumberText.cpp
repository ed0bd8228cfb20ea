#include "NumberText.h"

#include <locale.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace lumivo {

namespace {

locale_t CLocale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return loc;
}

// Switches the calling thread to the "C" locale for the lifetime of the guard.
class CLocaleGuard {
public:
    CLocaleGuard() : m_previous(uselocale(CLocale())) {}
    ~CLocaleGuard() { uselocale(m_previous); }
    CLocaleGuard(const CLocaleGuard&) = delete;
    CLocaleGuard& operator=(const CLocaleGuard&) = delete;

private:
    locale_t m_previous;
};

}  // namespace

std::string VFormatC(const char* format, va_list args) {
    CLocaleGuard guard;
    char buffer[256];
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (needed < 0) return std::string();
    if (static_cast<size_t>(needed) < sizeof buffer) return std::string(buffer, static_cast<size_t>(needed));
    std::string result(static_cast<size_t>(needed) + 1, '\0');
    std::vsnprintf(result.data(), result.size(), format, args);
    result.resize(static_cast<size_t>(needed));
    return result;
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
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    // Shortest round-trip digits; fixed notation for decimal exponents -4 <= X < 6, scientific
    // otherwise (the "%g" convention with as many digits as the value needs).
    char buffer[64];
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

double ParseDoubleC(std::string_view text, size_t* consumed) {
    const std::string copy(text);  // strtod needs a terminated string
    char* end = nullptr;
    errno = 0;
    const double value = strtod_l(copy.c_str(), &end, CLocale());
    const size_t used = static_cast<size_t>(end - copy.c_str());
    if (consumed) *consumed = used;
    return used == 0 ? 0.0 : value;
}

long long ParseIntegerC(std::string_view text, size_t* consumed) {
    const std::string copy(text);
    char* end = nullptr;
    const long long value = strtoll_l(copy.c_str(), &end, 10, CLocale());
    const size_t used = static_cast<size_t>(end - copy.c_str());
    if (consumed) *consumed = used;
    return used == 0 ? 0 : value;
}

}  // namespace lumivo
