// Propagation files that cost nothing to make: records over holes of gigabytes (a sparse file takes a
// few KiB of disk), a file full of tiny records, a frame padded with comments or a value with many
// attributes. Every reader of propagation files (the file itself,
// the propagation maps, playback and the frame stream) refuses them, or opens them with the frames
// they truly hold, at once and in little memory. Each reader runs in a forked child that is ended
// after a few seconds and, where the sanitizers allow it, has a limited address space; its resident
// memory must not grow with what the file claims.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CLumivoDoc.h"
#include "CPropagationFile.h"
#include "ChildProcess.h"
#include "DocumentTestSupport.h"
#include "EvaluationTestSupport.h"
#include "IoTestSupport.h"
#include "PropagationFrameStream.h"
#include "PropagationMaps.h"
#include "PropagationPlayback.h"

using namespace lumivo;
using namespace lumivo::test;
using lumivo::testing::CRecordingLinkedDocument;

namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;
constexpr unsigned kSeconds = 5;

// A reader of propagation files: what it handed on from the file at path, the number of frames or,
// for playback, which shows the frames pass after pass until stopped, whether it showed any.
struct Reader {
    const char* name;
    std::function<int(const std::string& path)> read;
    bool countsFrames = true;
};

std::vector<Reader> Readers(CLumivoDoc& doc) {
    return {
        {"propagation file",
         [](const std::string& path) {
             CPropagationFile file;
             file.SetFileName(path);
             if (!file.OpenForReading()) return 0;
             CDataArrayComplex first;
             CDataArrayComplex second;
             CPropagationPosition position;
             int read = 0;
             for (int k = 0; k < file.number_of_frames; ++k)
                 read += file.ReadFrame(k, &first, &second, &position);
             return read;
         }},
        {"propagation maps",
         [](const std::string& path) {
             CDataAxisTimeFrequency axis;
             std::vector<CPropagationPosition> positions;
             PropagationMatrices matrices;
             ReadPropagationFrames(path, axis, positions, matrices);
             return static_cast<int>(positions.size());
         }},
        {"playback",
         [&doc](const std::string& path) {
             // Asked after every frame; stopped at the second.
             int asked = 0;
             PlayPropagationFile(doc, path, [&asked] { return ++asked > 1; });
             return asked;
         },
         false},
        {"frame stream",
         [](const std::string& path) {
             CPropagationFile file;
             file.SetFileName(path);
             if (!file.OpenForReading()) return 0;
             return ForEachFrame(
                 file, true, [](CStreamedFrame&) { return true; },
                 [](CStreamedFrame& frame) { frame.first.TimeToFrequency(false); });
         }},
    };
}

// A propagation file of one frame of 16 samples as the program writes it.
std::string OneFrameFile(const CScratchFolder& folder) {
    const std::string path = folder.File("one.bpfx");
    EXPECT_TRUE(WritePropagationFile(path, {Pulse(16)}));
    return path;
}

// Writes the pieces one after another, each after a hole of the bytes given before it: a file that
// takes the pieces' bytes on disk.
bool WriteWithHoles(const std::string& path, const std::vector<std::pair<uint64_t, std::string>>& pieces) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return false;
    uint64_t offset = 0;
    bool written = true;
    for (const auto& [hole, text] : pieces) {
        offset += hole;
        written = written && ::pwrite(fd, text.data(), text.size(), static_cast<off_t>(offset)) ==
                                 static_cast<ssize_t>(text.size());
        offset += text.size();
    }
    return ::close(fd) == 0 && written;
}

// Whether the file takes far less disk than its length: the file system keeps holes.
bool IsSparse(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && static_cast<uint64_t>(info.st_blocks) * 512 < 16 * kMiB &&
           static_cast<uint64_t>(info.st_size) > 256 * kMiB;
}

// Every reader in a child of its own: refused or opened with `frames` frames, within kSeconds and
// without its memory growing by more than a few MiB. Each reader reads the good file at goodPath
// first, in this process, so that what it sets up once (transform plans, the document's tables) does
// not count.
void ExpectEveryReaderCopes(const std::string& path, int frames, const std::string& goodPath) {
    CRecordingLinkedDocument linked;
    linked.document.CurrentData.FirstField = Pulse(16);
    for (const Reader& reader : Readers(linked.document)) {
        SCOPED_TRACE(reader.name);
        ASSERT_GT(reader.read(goodPath), 0);
        const ChildResult result = RunInChild(
            [&] {
                const int handed = reader.read(path);
                return reader.countsFrames ? handed == frames : (handed > 0) == (frames > 0);
            },
            kAddressSpaceCanBeLimited ? MappedBytes() + 256 * kMiB : 0, kSeconds);
        EXPECT_TRUE(result.exited) << result.Describe();
        EXPECT_TRUE(result.readResult) << result.Describe();
        EXPECT_LT(result.grownBytes, 16 * kMiB) << result.Describe();
    }
}

// Each file is made from one of a single frame of 16 samples as the program writes it, which the
// readers also read first.
class CraftedPropagationFiles : public ::testing::Test {
protected:
    CraftedPropagationFiles() : good(OneFrameFile(folder)), text(ReadWholeFile(good)) {}

    // Writes the pieces after their holes (WriteWithHoles) and has every reader read the file.
    void ExpectRefusedWithHoles(const std::vector<std::pair<uint64_t, std::string>>& pieces) {
        const std::string path = folder.File("holes.bpfx");
        ASSERT_TRUE(WriteWithHoles(path, pieces));
        if (!IsSparse(path)) GTEST_SKIP() << "the file system does not keep holes";
        ExpectEveryReaderCopes(path, 0, good);
    }
    // Where the named part of the good file begins.
    size_t Find(const std::string& part) const {
        const size_t at = text.find(part);
        EXPECT_NE(at, std::string::npos) << part;
        return at == std::string::npos ? 0 : at;
    }

    CScratchFolder folder;
    const std::string good;
    const std::string text;
};

TEST_F(CraftedPropagationFiles, AHoleInARecordOfAFrame) {
    // 8 KiB on disk: frame 0's axis record holds a comment over a hole of 1 GiB.
    const std::string tag = "<Field-Axis index=\"0\" field=\"0\">";
    const size_t inside = Find(tag) + tag.size();
    ExpectRefusedWithHoles(
        {{0, text.substr(0, inside) + "<!--"}, {uint64_t{1} << 30, "-->" + text.substr(inside)}});
}

TEST_F(CraftedPropagationFiles, HolesInRecordsNoFrameUses) {
    // 15.6 GB long, a few KiB on disk: twelve records beside the frames, each a comment over a hole
    // of 1.3 GB, before the header of a file of one frame.
    const size_t header = Find("<BPF_header_info>");
    std::vector<std::pair<uint64_t, std::string>> pieces = {{0, text.substr(0, header) + "<pad><!--"}};
    for (int k = 1; k < 12; ++k) pieces.push_back({1'300'000'000, "--></pad><pad><!--"});
    pieces.push_back({1'300'000'000, "--></pad>" + text.substr(header)});
    ExpectRefusedWithHoles(pieces);
}

TEST_F(CraftedPropagationFiles, ManyTinyRecords) {
    // 16 MiB of records of a few dozen bytes each, each frame's noted, after frame 0 as the program
    // writes it.
    const size_t start = std::strlen("<lumivo>");
    const size_t header = Find("<BPF_header_info>");
    const std::string frame0 = text.substr(start, header - start);
    const std::string ending = text.substr(header);
    const struct {
        const char* name;
        const char* frame;  // the records of frame %1$d
        int frames;
    } cases[] = {
        // Records the program writes in no frame: refused.
        {"records of no frame",
         "<Field-Axis index=\"%1$d\" field=\"0\"/><rec index=\"%1$d\" sub_index=\"1\"/>"
         "<rec index=\"%1$d\" sub_index=\"2\"/><rec index=\"%1$d\" sub_index=\"3\"/>"
         "<rec index=\"%1$d\" sub_index=\"4\"/><rec index=\"%1$d\" sub_index=\"5\"/>"
         "<rec index=\"%1$d\" sub_index=\"6\"/><rec index=\"%1$d\" sub_index=\"7\"/>",
         0},
        // Records beside the frames, which the program writes one of (the header): refused.
        {"records beside the frames", "<pad/><pad/><pad/><pad/><pad/><pad/><pad/><pad/>", 0},
        // The records of a frame, empty: no frame the program writes is that small. The file holds
        // frame 0 only.
        {"frames of empty records",
         "<Field-Axis index=\"%1$d\" field=\"0\"/><Field-Variables index=\"%1$d\" field=\"0\"/>"
         "<Field-Data index=\"%1$d\" field=\"0\"/><position index=\"%1$d\"/>",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string body = "<lumivo>" + frame0;
        body.reserve(17 * kMiB);
        char frame[1024];
        for (int k = 1; body.size() < 16 * kMiB; ++k)
            body.append(frame, static_cast<size_t>(std::snprintf(frame, sizeof frame, c.frame, k)));
        // The header claims as many frames as the file's size could hold.
        std::string claim = ending;
        const std::string count = "<number_of_frames type=\"int\">1</number_of_frames>";
        claim.replace(
            claim.find(count), count.size(),
            "<number_of_frames type=\"int\">" + std::to_string(body.size() / 512) + "</number_of_frames>");
        const std::string path = folder.File(std::string(c.name) + ".bpfx");
        WriteWholeFile(path, body + claim);
        ExpectEveryReaderCopes(path, c.frames, good);
    }
}

TEST_F(CraftedPropagationFiles, AFramePaddedWithComments) {
    // A file of three frames of 16 samples whose frame 0 holds empty comments between its records:
    // 3.15 million of them (22 MB, within what the frame's records may take) are refused after the first MiB, 140 000 (1 MB) are gone through
    // and the frames read. Neither reaches the parser, which makes a node of about 120 bytes of each.
    const std::string path = folder.File("three.bpfx");
    ASSERT_TRUE(WritePropagationFile(path, {Pulse(16), Pulse(16, 2e-3), Pulse(16, 3e-3)}));
    const std::string three = ReadWholeFile(path);
    const size_t at = three.find("<Field-Variables index=\"0\"");
    ASSERT_NE(at, std::string::npos);
    for (const auto& [comments, frames] : {std::pair{3'150'000, 0}, std::pair{140'000, 3}}) {
        SCOPED_TRACE(comments);
        std::string text = three.substr(0, at);
        text.reserve(three.size() + 7 * static_cast<size_t>(comments));
        for (int k = 0; k < comments; ++k) text += "<!---->";
        text += three.substr(at);
        const std::string padded = folder.File("padded.bpfx");
        WriteWholeFile(padded, text);
        ExpectEveryReaderCopes(padded, frames, good);
    }
}

TEST_F(CraftedPropagationFiles, AValueOfManyAttributes) {
    // A header of 2^21 samples lets a sample record take 44 MB. Its value element with 100 000
    // attributes (1.1 MB), its text making up the 34 MB the header's count needs, took the parser
    // 93 s and 480 MiB in a release build: it compares each attribute's name with those before it.
    std::string crafted = text;
    const auto replace = [&crafted](const std::string& from, const std::string& to) {
        const size_t at = crafted.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        crafted.replace(at, from.size(), to);
    };
    const std::string count = "<datapoints type=\"int\">16</datapoints>";
    for (int k = 0; k < 3; ++k) replace(count, "<datapoints type=\"int\">2097152</datapoints>");
    const std::string value = "<binary-complex-values type=\"field\">";
    const size_t samplesAt = crafted.find(value) + value.size();
    const size_t samplesEnd = crafted.find("</binary-complex-values>", samplesAt);
    ASSERT_NE(samplesEnd, std::string::npos);
    std::string tag = "<binary-complex-values type=\"field\"";
    for (int k = 0; k < 100'000; ++k) tag += " a" + std::to_string(k) + "=\"\"";
    crafted = crafted.substr(0, samplesAt - value.size()) + tag + ">" + std::string(34'000'000, 'A') +
              crafted.substr(samplesEnd);
    const std::string path = folder.File("attributes.bpfx");
    WriteWholeFile(path, crafted);
    ExpectEveryReaderCopes(path, 0, good);
}

TEST_F(CraftedPropagationFiles, AnElementOfManyAttributes) {
    // A file of 40 frames of 16 samples, each with a parameter record of one element that carries
    // 16,387 attributes (6.6 MB): within what a parameter record may hold on average over its 4096
    // elements. The parser compares each attribute's name with those before it on its element,
    // which took 26 s in a release build to read the frames.
    std::vector<CDataArrayComplex> pulses(40, Pulse(16));
    const std::string path = folder.File("forty.bpfx");
    ASSERT_TRUE(WritePropagationFile(path, pulses));
    std::string crafted = ReadWholeFile(path);
    std::string element = "<x";
    for (int k = 0; k < 16'387; ++k) element += " a" + std::to_string(k) + "=\"\"";
    element += "/>";
    for (int k = 0; k < 40; ++k) {
        const std::string position = "<position index=\"" + std::to_string(k) + "\"";
        const size_t at = crafted.find(position);
        ASSERT_NE(at, std::string::npos) << position;
        crafted.insert(at, "<NLSEParameter index=\"" + std::to_string(k) + "\">" + element + "</NLSEParameter>");
    }
    const std::string attributes = folder.File("attributes.bpfx");
    WriteWholeFile(attributes, crafted);
    ExpectEveryReaderCopes(attributes, 0, good);
}

}  // namespace
