#include "Base64.h"

#include <array>

namespace lumivo {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Every character maps to six bits; the URL-safe and older variants of 62 and 63 are accepted, and
// anything else (padding included) reads as 0.
constexpr std::array<uint8_t, 256> MakeDecodeTable() {
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<uint8_t>(i);
    table[static_cast<uint8_t>('-')] = 62;
    table[static_cast<uint8_t>('.')] = 62;
    table[static_cast<uint8_t>(',')] = 63;
    table[static_cast<uint8_t>('_')] = 63;
    return table;
}

constexpr std::array<uint8_t, 256> kDecode = MakeDecodeTable();

uint32_t Sextet(std::string_view text, size_t i) { return kDecode[static_cast<uint8_t>(text[i])]; }

}  // namespace

std::string Base64Encode(const void* bytes, size_t length) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    std::string text;
    if (length == 0 || !p) return text;
    // Written through a pointer into the sized text: appending character by character costs a
    // capacity check each, and fields of propagation files run to megabytes per frame.
    text.resize((length + 2) / 3 * 4);
    char* out = text.data();
    size_t i = 0;
    for (; i + 3 <= length; i += 3, out += 4) {
        const uint32_t v = (uint32_t{p[i]} << 16) | (uint32_t{p[i + 1]} << 8) | p[i + 2];
        out[0] = kAlphabet[(v >> 18) & 63];
        out[1] = kAlphabet[(v >> 12) & 63];
        out[2] = kAlphabet[(v >> 6) & 63];
        out[3] = kAlphabet[v & 63];
    }
    const size_t rest = length - i;
    if (rest > 0) {
        uint32_t v = uint32_t{p[i]} << 16;
        if (rest == 2) v |= uint32_t{p[i + 1]} << 8;
        out[0] = kAlphabet[(v >> 18) & 63];
        out[1] = kAlphabet[(v >> 12) & 63];
        out[2] = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out[3] = '=';
    }
    return text;
}

std::vector<uint8_t> Base64Decode(std::string_view text) {
    std::vector<uint8_t> bytes;
    const size_t length = text.size();
    if (length <= 2) return bytes;

    const bool padded = length % 4 != 0 || text[length - 1] == '=';
    const bool twoByteTail = padded && (length % 4 == 3 || text[length - 2] != '=');
    const size_t groups = padded ? (length - 1) / 4 : length / 4;
    if (padded) {
        const size_t available = length - groups * 4;
        if (available < (twoByteTail ? 3u : 2u)) return bytes;
    }

    const size_t tail = padded ? (twoByteTail ? 2 : 1) : 0;
    bytes.resize(groups * 3 + tail);
    uint8_t* out = bytes.data();
    for (size_t g = 0; g < groups; ++g, out += 3) {
        const size_t i = g * 4;
        const uint32_t v = (Sextet(text, i) << 18) | (Sextet(text, i + 1) << 12) |
                           (Sextet(text, i + 2) << 6) | Sextet(text, i + 3);
        out[0] = static_cast<uint8_t>(v >> 16);
        out[1] = static_cast<uint8_t>(v >> 8);
        out[2] = static_cast<uint8_t>(v);
    }
    if (padded) {
        const size_t i = groups * 4;
        out[0] = static_cast<uint8_t>((Sextet(text, i) << 2) | (Sextet(text, i + 1) >> 4));
        if (twoByteTail)
            out[1] = static_cast<uint8_t>(((Sextet(text, i + 1) & 15) << 4) | (Sextet(text, i + 2) >> 2));
    }
    return bytes;
}

}  // namespace lumivo
