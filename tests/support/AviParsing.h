#pragma once
// Reading a RIFF AVI file back as a player does: the stream headers by their chunk names, the samples
// through the index "idx1".

#include <cstdint>
#include <string>
#include <vector>

#include "IoTestSupport.h"

namespace lumivo::test {

// The chunks of a RIFF AVI file as a parser reads them back.
struct CParsedAvi {
    bool ok = false;
    uint32_t rate = 0, scale = 0, length = 0, imageSize = 0, suggested = 0;
    int32_t width = 0, height = 0;
    std::string type, handler, compression;
    uint32_t totalFrames = 0, microseconds = 0;
    struct Chunk {
        uint32_t flags;
        std::string data;
    };
    // Every indexed sample, empty ones included, in order.
    std::vector<Chunk> samples;
    // The samples that hold a picture.
    std::vector<std::string> Pictures() const {
        std::vector<std::string> pictures;
        for (const Chunk& chunk : samples)
            if (!chunk.data.empty()) pictures.push_back(chunk.data);
        return pictures;
    }
};

inline uint32_t Le32(const std::string& bytes, size_t at) {
    if (at + 4 > bytes.size()) return 0;
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return v;
}

// Parses the file the way a player does: the headers by their chunk names, the pictures through idx1.
inline CParsedAvi ParseAvi(const std::string& path) {
    CParsedAvi avi;
    const std::string bytes = ReadWholeFile(path);
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "AVI ") != 0) return avi;
    if (Le32(bytes, 4) + 8 != bytes.size()) return avi;
    size_t movi = std::string::npos;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = Le32(bytes, at + 4);
        const size_t body = at + 8;
        if (id == "LIST") {
            const std::string list = bytes.substr(body, 4);
            if (list == "movi") {
                movi = body;
                at = body + size + (size & 1);
            } else {
                at = body + 4;  // descend into hdrl and strl
            }
            continue;
        }
        if (id == "avih") {
            avi.microseconds = Le32(bytes, body);
            avi.totalFrames = Le32(bytes, body + 16);
        } else if (id == "strh") {
            avi.type = bytes.substr(body, 4);
            avi.handler = bytes.substr(body + 4, 4);
            avi.scale = Le32(bytes, body + 20);
            avi.rate = Le32(bytes, body + 24);
            avi.length = Le32(bytes, body + 32);
            avi.suggested = Le32(bytes, body + 36);
        } else if (id == "strf") {
            avi.width = static_cast<int32_t>(Le32(bytes, body + 4));
            avi.height = static_cast<int32_t>(Le32(bytes, body + 8));
            avi.compression = bytes.substr(body + 16, 4);
            avi.imageSize = Le32(bytes, body + 20);
        } else if (id == "idx1" && movi != std::string::npos) {
            for (size_t e = body; e + 16 <= body + size; e += 16) {
                const size_t chunk = movi + Le32(bytes, e + 8);
                const uint32_t length = Le32(bytes, e + 12);
                if (bytes.compare(chunk, 4, "00dc") != 0 || Le32(bytes, chunk + 4) != length) return avi;
                avi.samples.push_back({Le32(bytes, e + 4), bytes.substr(chunk + 8, length)});
            }
        }
        at = body + size + (size & 1);
    }
    avi.ok = movi != std::string::npos;
    return avi;
}

}  // namespace lumivo::test
