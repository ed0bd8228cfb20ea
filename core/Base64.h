#pragma once
// Base64 of raw bytes for the binary values of XML files (fields and maps). The encoder writes the
// standard RFC 4648 form. Base64Decode is lenient the way stored files expect it: it also reads the
// URL-safe characters, reads every unknown character as 0 and never skips one. Base64DecodeExact is
// for values whose length is known beforehand (a field's samples): it takes only a text of exactly
// those bytes.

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

// Decodes text into the length bytes at bytes; true only when the text is the base64 of exactly
// length bytes: the characters Base64Decode knows as digits (the URL-safe ones too), XML white space
// anywhere, and '=' only as the padding of the last group. On false the bytes hold whatever was
// decoded before the fault. bytes may be null for a length of 0.
bool Base64DecodeExact(std::string_view text, void* bytes, size_t length);

}  // namespace lumivo
