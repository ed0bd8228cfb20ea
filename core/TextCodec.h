#pragma once
// Conversions between the UTF-8 strings used inside the program and the encodings of the
// older files: UTF-16LE (wide archive strings) and Windows-1252 (narrow archive strings).

#include <string>
#include <string_view>

namespace lumivo {

// UTF-8 to UTF-16 code units; malformed bytes become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
// UTF-16 code units to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);
// Windows-1252 bytes to UTF-8 (undefined bytes map to the C1 control of the same value).
std::string Cp1252ToUtf8(std::string_view bytes);
// Number of UTF-16 code units the UTF-8 text takes.
size_t Utf16Length(std::string_view utf8);

}  // namespace lumivo
