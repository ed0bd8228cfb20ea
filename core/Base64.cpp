#include "Base64.h"

#include <algorithm>
#include <array>

namespace lumivo {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The digits map to their six bits; the URL-safe and older variants of 62 and 63 are accepted, and
// anything else maps to unknown.
constexpr std::array<uint8_t, 256> MakeDecodeTable(uint8_t unknown) {
    std::array<uint8_t, 256> table{};
    table.fill(unknown);
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<uint8_t>(i);
    table[static_cast<uint8_t>('-')] = 62;
    table[static_cast<uint8_t>('.')] = 62;
    table[static_cast<uint8_t>(',')] = 63;
    table[static_cast<uint8_t>('_')] = 63;
    return table;
}

// The lenient decoder reads every other character (padding included) as 0.
constexpr std::array<uint8_t, 256> kDecode = MakeDecodeTable(0);

// The exact decoder marks the characters that are no digit by the bits above the six of a digit.
constexpr uint8_t kNotADigit = 0xC0;
constexpr uint8_t kBlank = 0x40;
constexpr uint8_t kPadding = 0x41;
constexpr uint8_t kNoDigit = 0x80;

constexpr std::array<uint8_t, 256> MakeExactTable() {
    std::array<uint8_t, 256> table = MakeDecodeTable(kNoDigit);
    for (const char blank : {' ', '\t', '\n', '\r'}) table[static_cast<uint8_t>(blank)] = kBlank;
    table[static_cast<uint8_t>('=')] = kPadding;
    return table;
}

constexpr std::array<uint8_t, 256> kExact = MakeExactTable();

// For whole groups: the digit at a place (0 to 3) of a group already shifted into its bits of the
// group's 24, and bit 31 for a character that is no digit. One table a place saves the shifts and the
// separate test of each character, which the decoding of every frame of a propagation file pays for.
constexpr uint32_t kGroupMark = 0x80000000u;
constexpr std::array<uint32_t, 256> MakeGroupTable(int place) {
    std::array<uint32_t, 256> table{};
    for (size_t c = 0; c < table.size(); ++c)
        table[c] = (kExact[c] & kNotADigit) ? kGroupMark : uint32_t{kExact[c]} << (6 * (3 - place));
    return table;
}
constexpr std::array<std::array<uint32_t, 256>, 4> kGroup = {MakeGroupTable(0), MakeGroupTable(1),
                                                             MakeGroupTable(2), MakeGroupTable(3)};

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

bool Base64DecodeExact(std::string_view text, void* bytes, size_t length) {
    auto* const out = static_cast<uint8_t*>(bytes);
    const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = begin + text.size();
    // Whole groups of four digits, as the program writes them, decoded at full speed; a mark of
    // anything else is gathered on the way, and a text that has one goes again the way below.
    const size_t groups = std::min(length / 3, text.size() / 4);
    uint32_t marks = 0;
    for (size_t g = 0; g < groups; ++g) {
        const unsigned char* group = begin + 4 * g;
        const uint32_t v = kGroup[0][group[0]] | kGroup[1][group[1]] | kGroup[2][group[2]] | kGroup[3][group[3]];
        marks |= v;
        out[3 * g] = static_cast<uint8_t>(v >> 16);
        out[3 * g + 1] = static_cast<uint8_t>(v >> 8);
        out[3 * g + 2] = static_cast<uint8_t>(v);
    }
    const bool clean = (marks & kGroupMark) == 0;
    const unsigned char* at = clean ? begin + 4 * groups : begin;
    size_t written = clean ? 3 * groups : 0;
    // One character at a time: blanks are skipped, and the digits end at the end or the padding.
    uint32_t v = 0;
    int digits = 0;
    for (; at < end; ++at) {
        const uint8_t sextet = kExact[*at];
        if (sextet == kBlank) continue;
        if (sextet == kPadding) break;
        if (sextet & kNotADigit) return false;
        v = (v << 6) | sextet;
        if (++digits < 4) continue;
        if (length - written < 3) return false;
        out[written] = static_cast<uint8_t>(v >> 16);
        out[written + 1] = static_cast<uint8_t>(v >> 8);
        out[written + 2] = static_cast<uint8_t>(v);
        written += 3;
        v = 0;
        digits = 0;
    }
    // After the digits only the padding of their last group, and blanks.
    int padding = 0;
    for (; at < end; ++at) {
        const uint8_t sextet = kExact[*at];
        if (sextet == kPadding)
            ++padding;
        else if (sextet != kBlank)
            return false;
    }
    // A last group of one digit holds no byte; two give one byte, three give two.
    if (digits == 1 || (padding > 0 && (digits == 0 || digits + padding > 4))) return false;
    if (digits == 0) return written == length;
    const size_t tail = static_cast<size_t>(digits) - 1;
    if (length - written != tail) return false;
    v <<= 6 * (4 - digits);
    out[written] = static_cast<uint8_t>(v >> 16);
    if (tail == 2) out[written + 1] = static_cast<uint8_t>(v >> 8);
    return true;
}

}  // namespace lumivo
