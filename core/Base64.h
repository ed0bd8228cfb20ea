#pragma once
// Base64 of raw bytes for the binary values of XML files (fields and maps). The encoder writes the
// standard RFC 4648 form; the decoder is lenient the way stored files expect it: it also reads the
// URL-safe characters, reads every unknown character as 0 and never skips one.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumivo {

// Four characters per three bytes, the last group padded with '=', no line breaks; empty for no bytes.
std::string Base64Encode(const void* bytes, size_t length);

// The bytes of a base64 text; nothing for fewer than 3 characters or a text whose last group lacks
// the characters its tail needs.
std::vector<uint8_t> Base64Decode(std::string_view text);

}  // namespace lumivo
