/*
 * Checks how CPropagationFile stores a run as numbered frames, in a binary form and an XML form,
 * and how it answers files that are whole, damaged or very large. Helpers make fields and
 * positions whose numbers depend on the frame, WriteFile sends them through OpenForWriting,
 * AppendFrame and Close, and a second CPropagationFile reads them back. The damage tests rewrite
 * the bytes of a good file between the two steps. Frames are taken only between opening and
 * closing, and the file at the path stays as it was until the new one is finished.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "AttributeForms.h"
#include "Base64.h"
#include "CArchive.h"
#include "CDataArrayComplex.h"
#include "CPropagationFile.h"
#include "CPropagationPosition.h"
#include "CXmlArchive.h"
#include "ChildProcess.h"
#include "FieldArchive.h"
#include "FileSizeLimit.h"
#include "IoTestSupport.h"
#include "NonRegularFiles.h"

using namespace lumivo;
using namespace lumivo::test;

namespace {

// A field of n samples whose every number tells the seed it was made with.
CDataArrayComplex MakeField(int n, double seed) {
    CDataArrayComplex field(n);
    // The window and the frequency move with the seed, so a frame that comes back with the axis of
    // another frame is noticed. The tests on the axis rely on this.
    field.sample_axis.SetTimeWindow(n, 2e-12 * (1.0 + seed), 1.9e14 + 1e12 * seed);
    field.repetition_rate = 8e7 + seed;
    // With seed 2, sample 3 becomes 2.75 and -1.498. The same call always gives the same bits, so
    // tests can make a field again and compare it without a tolerance.
    for (int i = 0; i < n; ++i) field.SetValue(i, seed + 0.25 * i, -0.5 * i + 1e-3 * seed);
    return field;
}

// For k = 2 the members are 0.2015, 0.1, 0.05, 20 and 2, all different, so two members exchanged
// in a file show up. At k = 0 only the accumulated distance differs from zero.
CPropagationPosition MakePosition(int k) {
    CPropagationPosition position;
    position.accumulated_distance = 1.5e-3 + 0.1 * k;
    position.current_distance = 0.05 * k;
    position.inside_roundtrip_distance = 0.025 * k;
    position.iterator_within_element = 10 * k;
    position.iterator_roundtrip = k;
    return position;
}

void ExpectSamples(const CDataArrayComplex& actual, const CDataArrayComplex& expected) {
    // The assertion returns from this helper only, not from the calling test; it keeps the loop
    // from indexing past a shorter field. The sample axis is not compared here, because the binary
    // form gives every frame the header's axis and the XML form the frame's own.
    ASSERT_EQ(actual.GetSize(), expected.GetSize());
    for (int i = 0; i < expected.GetSize(); ++i) {
        EXPECT_EQ(actual.GetReal(i), expected.GetReal(i)) << "sample " << i;
        EXPECT_EQ(actual.GetImag(i), expected.GetImag(i)) << "sample " << i;
    }
    EXPECT_EQ(actual.repetition_rate, expected.repetition_rate);
}

void ExpectPosition(const CPropagationPosition& actual, const CPropagationPosition& expected) {
    // Exact equality holds for both forms: the binary one stores the bits, and the XML one has to
    // write enough digits to read the same double back.
    EXPECT_EQ(actual.accumulated_distance, expected.accumulated_distance);
    EXPECT_EQ(actual.current_distance, expected.current_distance);
    EXPECT_EQ(actual.inside_roundtrip_distance, expected.inside_roundtrip_distance);
    EXPECT_EQ(actual.iterator_within_element, expected.iterator_within_element);
    EXPECT_EQ(actual.iterator_roundtrip, expected.iterator_roundtrip);
}

// Stands in for the element parameter set: two records with the frame number as index.
struct FakeParameterSet {
    // Both members start at zero, so a read that leaves the set alone can be told from one that
    // fills it: WriteFile stores a kind of at least 7.
    double gain = 0.0;
    int32_t kind = 0;
    // The archive gets the address of the member, so one registration serves for writing the value
    // and for reading it back. The frame number arrives as index and becomes part of the record's
    // key, which keeps the sets of different frames apart.
    void RegisterXml(CXmlArchive& archive, int index, int sub_index) {
        archive.RegisterDouble(&gain, CXmlRecordKey("NLSEParameter", index, sub_index), "gain");
    }
    void RegisterResultArraysXml(CXmlArchive& archive, int index, int sub_index) {
        archive.RegisterInt(&kind, CXmlRecordKey("RE_result_arrays", index, sub_index), "kind");
    }
};

// Appends the value as it lies in memory, in the machine's byte order. The width is that of T, so
// callers with a plain number name int32_t, and those with a member take over the member's own
// type.
template <class T>
void AppendBytes(std::string& bytes, T value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

std::string AxisBytes(const CDataAxisTimeFrequency& axis) {
    // Asks the axis itself for its bytes. The layout tests thus fix where an axis stands in the
    // file, without repeating how it is stored or how long it is.
    CMemoryStream stream;
    CArchive ar(stream, CArchive::store);
    axis.Store(ar);
    return stream.Data();
}

// The frames a test writes: fields of n samples, the second with seeds of its own.
struct Frames {
    // The second fields use seeds from 100 on: four frames take 0 to 3 and 100 to 103. No second
    // field equals a first one, so a reader that mixes them up is caught.
    Frames(int count, int n) {
        for (int k = 0; k < count; ++k) {
            first.push_back(MakeField(n, k));
            second.push_back(MakeField(n, 100 + k));
            positions.push_back(MakePosition(k));
        }
    }
    std::vector<CDataArrayComplex> first;
    std::vector<CDataArrayComplex> second;
    std::vector<CPropagationPosition> positions;
};

bool WriteFile(const std::string& path, const Frames& frames, bool twoFields) {
    CPropagationFile file;
    file.SetFileName(path);
    // The first frame's fields give the file its sample counts and axes, so frames must hold at
    // least one frame. The second field is handed over even when twoFields is false; the flag
    // alone decides whether it is used.
    if (!file.OpenForWriting(twoFields, frames.first[0], &frames.second[0])) return false;
    for (size_t k = 0; k < frames.first.size(); ++k) {
        FakeParameterSet set;
        // Frame k carries gain 0.5 * k and kind k + 7, the values the reading tests expect. Frame
        // 0's gain is 0, the same as in a set that was never filled, so only its kind tells the
        // two apart.
        set.gain = 0.5 * static_cast<double>(k);
        set.kind = static_cast<int32_t>(k) + 7;
        if (!file.AppendFrame(twoFields, &frames.positions[k], &frames.first[k], &frames.second[k], &set))
            return false;
    }
    // The result of closing counts as well, because only then does the finished file take its
    // place at the path.
    return file.Close();
}

// Every test runs under a decimal-comma locale: numbers in the files must not notice.
class PropagationFileTest : public DecimalCommaTest {};

// ---- Writing and reading back

struct FormCase {
    const char* extension;
    bool twoFields;
};

// The value as test listings show it: the same text in every run, unlike the case's raw bytes.
void PrintTo(const FormCase& c, std::ostream* os) {
    *os << c.extension << (c.twoFields ? ", two fields" : ", one field");
}

// The test framework finds PrintTo by argument-dependent lookup, so the function has to stay in
// the namespace of FormCase to be used.
TEST(PropagationFileForms, CasesPrintAsWhatTheyAre) {
    EXPECT_EQ(::testing::PrintToString(FormCase{"bpf", true}), "bpf, two fields");
}

// DecimalCommaTest is a plain fixture; the second base adds GetParam, so the same locale setup
// serves the parameterized tests.
class PropagationFileRoundTrip : public DecimalCommaTest, public ::testing::WithParamInterface<FormCase> {};

// Writes four frames once per form and reads them by number. What both forms must give back is
// checked first; the branches below hold what differs: whose axis a frame gets, and whether the
// parameter set is stored.
TEST_P(PropagationFileRoundTrip, FramesComeBackByNumberInAnyOrder) {
    const FormCase c = GetParam();
    const bool xml = std::string(c.extension) == "bpfx";
    CScratchFolder folder;
    const std::string path = folder.File(std::string("run.") + c.extension);
    const Frames frames(4, 8);
    ASSERT_TRUE(WriteFile(path, frames, c.twoFields));
    // Nothing but the finished file may be in the folder, so whatever the writer used on the way
    // must be gone after Close.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{std::string("run.") + c.extension});

    CPropagationFile file;
    file.SetFileName(path);
    EXPECT_EQ(file.IsXmlForm(), xml);
    ASSERT_TRUE(file.OpenForReading());
    EXPECT_EQ(file.number_of_frames, 4);
    EXPECT_EQ(file.GetDatapoints(), 8);
    EXPECT_EQ(file.HasSecondField(), c.twoFields);
    // The binary header holds the axis given at opening, the XML form takes frame 0's.
    EXPECT_EQ(file.GetAxis().FrequencyNull, frames.first[0].sample_axis.FrequencyNull);
    EXPECT_EQ(file.GetAxis().time_intervall, frames.first[0].sample_axis.time_intervall);
    EXPECT_EQ(file.GetAxis().datapoints, 8);

    // Both fields live across the loop, so each read has to replace the samples and the axis of
    // the frame before it.
    CDataArrayComplex first;
    CDataArrayComplex second;
    // The order goes back, forward and to a frame already read. A reader that only moves ahead
    // from frame to frame would fail at the second step.
    for (int k : {3, 0, 2, 1, 3}) {
        SCOPED_TRACE(k);
        CPropagationPosition position;
        FakeParameterSet set;
        ASSERT_TRUE(file.ReadFrame(k, &first, &second, &position, &set));
        ExpectSamples(first, frames.first[k]);
        ExpectPosition(position, frames.positions[k]);
        if (c.twoFields) ExpectSamples(second, frames.second[k]);
        if (xml) {
            // Every frame carries its own axis.
            EXPECT_EQ(first.sample_axis.FrequencyNull, frames.first[k].sample_axis.FrequencyNull);
            EXPECT_EQ(first.sample_axis.time_intervall, frames.first[k].sample_axis.time_intervall);
            EXPECT_EQ(set.gain, 0.5 * k);
            EXPECT_EQ(set.kind, k + 7);
        } else {
            // The header's axes apply to every frame.
            EXPECT_EQ(first.sample_axis.FrequencyNull, frames.first[0].sample_axis.FrequencyNull);
            EXPECT_EQ(first.sample_axis.time_intervall, frames.first[0].sample_axis.time_intervall);
            if (c.twoFields) {
                EXPECT_EQ(second.sample_axis.FrequencyNull, frames.second[0].sample_axis.FrequencyNull);
            }
            // The binary form neither stores the parameter set nor reads it.
            EXPECT_EQ(set.gain, 0.0);
            EXPECT_EQ(set.kind, 0);
            // The binary reader also has to set power_sum, the sum of the squared parts. For frame
            // 0 that is 0.3125 * i * i over i = 0 to 7, thus 0.3125 * 140 = 43.75. The comparison
            // allows a few units in the last place, as the order of adding may differ.
            double energy = 0.0;
            for (int i = 0; i < 8; ++i)
                energy += frames.first[k].GetReal(i) * frames.first[k].GetReal(i) +
                          frames.first[k].GetImag(i) * frames.first[k].GetImag(i);
            EXPECT_DOUBLE_EQ(first.power_sum, energy);
        }
    }
}

// The generator turns a case into names such as bpfxTwoFields. Test names must be unique within
// the suite and made of letters and digits, which rules out the text PrintTo gives.
INSTANTIATE_TEST_SUITE_P(Forms, PropagationFileRoundTrip,
                         ::testing::Values(FormCase{"bpfx", false}, FormCase{"bpfx", true},
                                           FormCase{"bpf", false}, FormCase{"bpf", true}),
                         [](const auto& info) {
                             return std::string(info.param.extension) +
                                    (info.param.twoFields ? "TwoFields" : "OneField");
                         });

// Only the exact ending .bpfx selects the XML form. Other spellings, a further ending behind it
// and no ending at all give the binary form, which must still write and open normally.
TEST_F(PropagationFileTest, ExtensionSelectsTheFormCaseSensitively) {
    const struct {
        const char* name;
        bool xml;
    } cases[] = {{"a.bpfx", true}, {"a.BPFX", false}, {"a.bpf", false}, {"a.bpfx.old", false}, {"a", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CScratchFolder folder;
        const std::string path = folder.File(c.name);
        ASSERT_TRUE(WriteFile(path, Frames(1, 2), false));
        // rfind with position 0 can match only at the start, so this asks whether the text begins
        // with the root tag without searching the rest.
        EXPECT_EQ(ReadWholeFile(path).rfind("<lumivo>", 0) == 0, c.xml);
        CPropagationFile file;
        file.SetFileName(path);
        EXPECT_EQ(file.IsXmlForm(), c.xml);
        EXPECT_TRUE(file.OpenForReading());
        EXPECT_EQ(file.number_of_frames, 1);
    }
}

TEST_F(PropagationFileTest, ReadFrameOutsideTheFileAndWithoutTargets) {
    for (const char* name : {"run.bpfx", "run.bpf"}) {
        SCOPED_TRACE(name);
        const bool xml = std::string(name) == "run.bpfx";
        CScratchFolder folder;
        const Frames frames(3, 4);
        ASSERT_TRUE(WriteFile(folder.File(name), frames, false));
        CPropagationFile file;
        file.SetFileName(folder.File(name));
        // Both targets are filled with seed 42, a value no frame of this file has, so a refused
        // read that changed them anyway would show below.
        CDataArrayComplex field = MakeField(4, 42);
        CPropagationPosition position = MakePosition(42);
        EXPECT_FALSE(file.ReadFrame(0, &field, nullptr, &position)) << "not open yet";
        ASSERT_TRUE(file.OpenForReading());
        // One past the last frame: both forms refuse and read nothing.
        EXPECT_FALSE(file.ReadFrame(3, &field, nullptr, &position));
        EXPECT_FALSE(file.ReadFrame(-1, &field, nullptr, &position));
        ExpectSamples(field, MakeField(4, 42));
        ExpectPosition(position, MakePosition(42));
        // The binary form needs a position to read into.
        EXPECT_EQ(file.ReadFrame(2, &field, nullptr, nullptr), xml);
        // Refused reads must leave the open file usable: the same object still delivers frame 2
        // after two numbers out of range.
        ASSERT_TRUE(file.ReadFrame(2, &field, nullptr, &position));
        ExpectSamples(field, frames.first[2]);
        file.Close();
        EXPECT_FALSE(file.ReadFrame(2, &field, nullptr, &position)) << "closed";
    }
}

TEST_F(PropagationFileTest, FramesThatDoNotFitAreRefusedWithoutClosing) {
    CScratchFolder folder;
    const std::string path = folder.File("run.bpf");
    const CDataArrayComplex field = MakeField(4, 1);
    const CDataArrayComplex other = MakeField(5, 2);
    CPropagationFile file;
    file.SetFileName(path);
    ASSERT_TRUE(file.OpenForWriting(false, field, nullptr));
    // None of the four refusals may write anything or end the file. The frame after them is
    // accepted, and number_of_frames is then 1.
    EXPECT_FALSE(file.AppendFrame(false, nullptr, nullptr, nullptr)) << "no field";
    EXPECT_FALSE(file.AppendFrame(true, nullptr, &field, nullptr)) << "no second field";
    EXPECT_FALSE(file.AppendFrame(false, nullptr, &other, nullptr)) << "another sample count";
    EXPECT_FALSE(file.AppendFrame(true, nullptr, &field, &field)) << "two fields in a one-field file";
    EXPECT_TRUE(file.AppendFrame(false, nullptr, &field, nullptr));
    EXPECT_EQ(file.number_of_frames, 1);
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.AppendFrame(false, nullptr, &field, nullptr)) << "closed";

    // Two fields of different sizes could never be read back.
    file.SetFileName(path);
    // A refused opening must not touch the path either: the reader below still finds the file with
    // its one frame from the first run.
    EXPECT_FALSE(file.OpenForWriting(true, field, &other));
    EXPECT_FALSE(file.OpenForWriting(true, field, nullptr));

    CPropagationFile reader;
    reader.SetFileName(path);
    ASSERT_TRUE(reader.OpenForReading());
    EXPECT_EQ(reader.number_of_frames, 1);
    CDataArrayComplex read;
    // Starts with nonzero members, so the zeros expected below can only come from the file.
    CPropagationPosition position = MakePosition(3);
    ASSERT_TRUE(reader.ReadFrame(0, &read, nullptr, &position));
    ExpectPosition(position, CPropagationPosition());  // a missing position is written as zeros
}

// ---- The byte forms

TEST_F(PropagationFileTest, BinaryLayoutHasHeaderFixedFramesAndTrailer) {
    for (bool twoFields : {false, true}) {
        SCOPED_TRACE(twoFields);
        CScratchFolder folder;
        const std::string path = folder.File("run.bpf");
        const Frames frames(3, 4);
        ASSERT_TRUE(WriteFile(path, frames, twoFields));

        // Builds the whole file by hand: the flag for a second field, the sample count and its
        // axis, the same pair for the second field if there is one, then the frames and at last
        // the frame count. A change of order or width in the writer breaks the comparison, and
        // files written before could then no longer be read.
        std::string expected;
        AppendBytes<int32_t>(expected, twoFields ? 1 : 0);
        AppendBytes<int32_t>(expected, 4);
        expected += AxisBytes(frames.first[0].sample_axis);
        if (twoFields) {
            AppendBytes<int32_t>(expected, 4);
            expected += AxisBytes(frames.second[0].sample_axis);
        }
        const size_t headerBytes = expected.size();
        for (int k = 0; k < 3; ++k) {
            const CPropagationPosition& p = frames.positions[k];
            AppendBytes(expected, p.accumulated_distance);
            AppendBytes(expected, p.current_distance);
            AppendBytes(expected, p.inside_roundtrip_distance);
            // In the binary form the roundtrip counter stands before the counter within the
            // element, the reverse of the XML record's order.
            AppendBytes(expected, p.iterator_roundtrip);
            AppendBytes(expected, p.iterator_within_element);
            for (const auto* fields : {&frames.first, &frames.second}) {
                // Compares addresses to tell which vector the loop is at; a one-field frame ends
                // after its first field.
                if (fields == &frames.second && !twoFields) break;
                const CDataArrayComplex& f = (*fields)[k];
                // Each field brings its own frequency and repetition rate, 16 bytes, before its
                // samples as pairs of real and imaginary part.
                AppendBytes(expected, f.sample_axis.FrequencyNull);
                AppendBytes(expected, f.repetition_rate);
                for (int i = 0; i < 4; ++i) {
                    AppendBytes(expected, f.GetReal(i));
                    AppendBytes(expected, f.GetImag(i));
                }
            }
        }
        AppendBytes<int32_t>(expected, 3);

        const std::string bytes = ReadWholeFile(path);
        // A one-field frame of 4 samples takes 32 bytes of position, 16 of frequency and rate and
        // 64 of samples: 112, which is 16 * (4 + 3). A second field adds 80 more: 192, which is 32
        // * (4 + 2).
        const uint64_t frameBytes = twoFields ? 32 * (4 + 2) : 16 * (4 + 3);
        EXPECT_EQ(CPropagationFile::FrameBytes(4, twoFields), frameBytes);
        // The last 4 bytes are the frame count. It stands at the end, where a reader can find it
        // from the file's length alone.
        EXPECT_EQ(bytes.size(), headerBytes + 3 * frameBytes + 4);
        EXPECT_EQ(bytes, expected);
    }
}

// A run that ends before its first frame must still leave a file that opens. The XML form then has
// no axis to offer, as it keeps axes only in frames; the binary form has the one given at opening.
TEST_F(PropagationFileTest, OpenAndCloseWithoutFramesWritesHeaderOnly) {
    CScratchFolder folder;
    const CDataArrayComplex field = MakeField(4, 0);
    for (const char* name : {"empty.bpfx", "empty.bpf"}) {
        SCOPED_TRACE(name);
        CPropagationFile file;
        file.SetFileName(folder.File(name));
        ASSERT_TRUE(file.OpenForWriting(false, field, nullptr));
        EXPECT_TRUE(file.Close());
        CPropagationFile reader;
        reader.SetFileName(folder.File(name));
        ASSERT_TRUE(reader.OpenForReading());
        EXPECT_EQ(reader.number_of_frames, 0);
    }
    EXPECT_EQ(ReadWholeFile(folder.File("empty.bpfx")),
              "<lumivo><BPF_header_info>"
              "<number_of_frames type=\"int\">0</number_of_frames>"
              "<number_of_fields type=\"int\">1</number_of_fields>"
              "<datapoints type=\"int\">4</datapoints>"
              "<datapoints2 type=\"int\">0</datapoints2>"
              "<bHasSecondField type=\"int\">0</bHasSecondField>"
              "</BPF_header_info></lumivo>");
    const std::string binary = ReadWholeFile(folder.File("empty.bpf"));
    // The 8 bytes are the flag and the sample count, the 4 the frame count.
    EXPECT_EQ(binary.size(), 8 + AxisBytes(field.sample_axis).size() + 4);
    EXPECT_EQ(binary.substr(binary.size() - 4), std::string(4, '\0'));
}

TEST_F(PropagationFileTest, FramesOfEmptyFields) {
    // The smallest frames the XML form writes must not look like a frame count the file cannot hold.
    CScratchFolder folder;
    const CDataArrayComplex empty;
    for (const char* name : {"empty.bpfx", "empty.bpf"}) {
        SCOPED_TRACE(name);
        CPropagationFile file;
        file.SetFileName(folder.File(name));
        ASSERT_TRUE(file.OpenForWriting(true, empty, &empty));
        // With fifty frames the root tag and the header add little to the size of each, so a lower
        // bound per frame that is set too high would refuse this file.
        for (int k = 0; k < 50; ++k) ASSERT_TRUE(file.AppendFrame(true, nullptr, &empty, &empty));
        ASSERT_TRUE(file.Close());
        CPropagationFile reader;
        reader.SetFileName(folder.File(name));
        ASSERT_TRUE(reader.OpenForReading());
        // The binary form opens a file without samples with no frames.
        EXPECT_EQ(reader.number_of_frames, reader.IsXmlForm() ? 50 : 0);
    }
}

TEST_F(PropagationFileTest, XmlTextOfOneSmallFrame) {
    CScratchFolder folder;
    const std::string path = folder.File("small.bpfx");
    // Two samples are four doubles, 32 bytes, which base64 writes as 44 characters with one
    // padding sign. This keeps the expected text short enough to be written out in full.
    CDataArrayComplex field(2);
    field.SetValue(0, 1.0, 0.0);
    field.SetValue(1, 2.0, 0.5);
    // The frequency step in the expected text follows from this call: 1 / (2 * 1e-12) = 5e+11.
    field.sample_axis.SetTimeWindow(2, 1e-12, 2e14);
    field.repetition_rate = 8e7;
    CPropagationPosition position;
    position.accumulated_distance = 0.25;
    position.current_distance = 1.5e-3;
    position.iterator_within_element = 3;
    position.iterator_roundtrip = 1;
    CPropagationFile file;
    file.SetFileName(path);
    ASSERT_TRUE(file.OpenForWriting(false, field, nullptr));
    ASSERT_TRUE(file.AppendFrame(false, &position, &field, nullptr));
    ASSERT_TRUE(file.Close());
    // Fixes every tag, attribute, number format and the order of the records. The header comes
    // after the frames because it holds their count. inside_roundtrip_distance was not set above
    // and is written as 0, not left out.
    EXPECT_EQ(ReadWholeFile(path),
              "<lumivo>"
              "<Field-Axis index=\"0\" field=\"0\">"
              "<title type=\"string\"></title>"
              "<bIgnorePow type=\"bool\">false</bIgnorePow>"
              "<current_option type=\"int\">0</current_option>"
              "<datapoints type=\"int\">2</datapoints>"
              "<decimal type=\"int\">0</decimal>"
              "<dMax type=\"double\">1</dMax>"
              "<dMin type=\"double\">0</dMin>"
              "<FrequencyNull type=\"double\">2e+14</FrequencyNull>"
              "<MajorTicks type=\"double\">1</MajorTicks>"
              "<MinorTicks type=\"double\">0.1</MinorTicks>"
              "<freq_intervall type=\"double\">5e+11</freq_intervall>"
              "<time_intervall type=\"double\">1e-12</time_intervall>"
              "<pow type=\"int\">0</pow>"
              "<reverse type=\"int\">0</reverse>"
              "<show_title type=\"int\">1</show_title>"
              "<show_unit type=\"int\">1</show_unit>"
              "<unit_str type=\"string\"></unit_str>"
              "</Field-Axis>"
              "<Field-Variables index=\"0\" field=\"0\">"
              "<datapoints type=\"int\">2</datapoints>"
              "<repetition_rate type=\"double\">8e+07</repetition_rate>"
              "</Field-Variables>"
              "<Field-Data index=\"0\" field=\"0\">"
              "<binary-complex-values "
              "type=\"field\">AAAAAAAA8D8AAAAAAAAAAAAAAAAAAABAAAAAAAAA4D8=</binary-complex-values>"
              "</Field-Data>"
              "<position index=\"0\">"
              "<accumulated_distance type=\"double\">0.25</accumulated_distance>"
              "<current_distance type=\"double\">0.0015</current_distance>"
              "<iterator_within_element type=\"long\">3</iterator_within_element>"
              "<iterator_roundtrip type=\"long\">1</iterator_roundtrip>"
              "<inside_roundtrip_distance type=\"double\">0</inside_roundtrip_distance>"
              "</position>"
              "<BPF_header_info>"
              "<number_of_frames type=\"int\">1</number_of_frames>"
              "<number_of_fields type=\"int\">1</number_of_fields>"
              "<datapoints type=\"int\">2</datapoints>"
              "<datapoints2 type=\"int\">0</datapoints2>"
              "<bHasSecondField type=\"int\">0</bHasSecondField>"
              "</BPF_header_info>"
              "</lumivo>");
}

TEST_F(PropagationFileTest, XmlAxisIsFrameZerosAxis) {
    CScratchFolder folder;
    const std::string path = folder.File("axis.bpfx");
    CDataArrayComplex frame0 = MakeField(4, 3);
    // Changes every axis member that is compared below away from what SetTimeWindow leaves. The
    // title has a letter outside ASCII, which must pass through the text form unchanged.
    frame0.sample_axis.SwitchToWavelength();
    frame0.sample_axis.title = "Wellenlänge";
    frame0.sample_axis.unit_str = "m";
    frame0.sample_axis.pow = -9;
    const CDataArrayComplex frame1 = MakeField(4, 9);
    CPropagationFile file;
    file.SetFileName(path);
    // The file is opened with the axis of frame1, but frame0 is the first one appended. Taking the
    // axis from the opening call would give the frequency of seed 9 instead of that of seed 3.
    ASSERT_TRUE(file.OpenForWriting(false, frame1, nullptr));
    ASSERT_TRUE(file.AppendFrame(false, nullptr, &frame0, nullptr));
    ASSERT_TRUE(file.AppendFrame(false, nullptr, &frame1, nullptr));
    ASSERT_TRUE(file.Close());

    CPropagationFile reader;
    reader.SetFileName(path);
    ASSERT_TRUE(reader.OpenForReading());
    const CDataAxisTimeFrequency& axis = reader.GetAxis();
    EXPECT_EQ(axis.FrequencyNull, frame0.sample_axis.FrequencyNull);
    EXPECT_EQ(axis.time_intervall, frame0.sample_axis.time_intervall);
    EXPECT_EQ(axis.freq_intervall, frame0.sample_axis.freq_intervall);
    EXPECT_EQ(axis.current_option, CDataAxisTimeFrequency::modeWavelength);
    EXPECT_EQ(axis.dMin, frame0.sample_axis.dMin);
    EXPECT_EQ(axis.dMax, frame0.sample_axis.dMax);
    EXPECT_EQ(axis.datapoints, 4);
    EXPECT_EQ(axis.title, "Wellenlänge");
    EXPECT_EQ(axis.unit_str, "m");
    EXPECT_EQ(axis.pow, -9);
}

// ---- Files that cannot be written

TEST_F(PropagationFileTest, PathThatCannotBeCreatedFailsAtOpen) {
    CScratchFolder folder;
    // A folder under the target name stands for a path that exists but can never become a file;
    // the paths under missing/ stand for a folder that does not exist.
    std::filesystem::create_directory(folder.File("taken.bpfx"));
    std::filesystem::create_directory(folder.File("taken.bpf"));
    const CDataArrayComplex field = MakeField(4, 0);
    for (const std::string& path : {folder.File("missing/run.bpfx"), folder.File("missing/run.bpf"),
                                    folder.File("taken.bpfx"), folder.File("taken.bpf")}) {
        SCOPED_TRACE(path);
        CPropagationFile file;
        file.SetFileName(path);
        // The error has to appear at opening, before a long run has been computed, and not first
        // at Close. The append after it must fail as well, since no file is open.
        EXPECT_FALSE(file.OpenForWriting(false, field, nullptr));
        EXPECT_FALSE(file.AppendFrame(false, nullptr, &field, nullptr));
    }
    std::vector<std::string> entries = folder.Entries();
    // Only the two folders made above may remain. Sorting makes the comparison independent of the
    // order in which the entries are listed.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"taken.bpf", "taken.bpfx"}));
}

TEST_F(PropagationFileTest, FileAtThePathIsReplacedOnlyAtClose) {
    for (const char* name : {"run.bpfx", "run.bpf"}) {
        SCOPED_TRACE(name);
        CScratchFolder folder;
        const std::string path = folder.File(name);
        WriteWholeFile(path, "previous run");
        const Frames frames(2, 4);
        CPropagationFile file;
        file.SetFileName(path);
        ASSERT_TRUE(file.OpenForWriting(false, frames.first[0], nullptr));
        ASSERT_TRUE(file.AppendFrame(false, &frames.positions[0], &frames.first[0], nullptr));
        // A frame has been accepted and the old text is still there, so an interrupted run does
        // not cost the previous result.
        EXPECT_EQ(ReadWholeFile(path), "previous run");
        ASSERT_TRUE(file.Close());
        CPropagationFile reader;
        reader.SetFileName(path);
        ASSERT_TRUE(reader.OpenForReading());
        EXPECT_EQ(reader.number_of_frames, 1);
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{name});
    }
}

TEST_F(PropagationFileTest, FrameThatCannotBeWrittenEndsTheFileWithTheFramesBefore) {
    // A disk that fills up during the third frame: the file keeps the two frames before it, readable.
    CScratchFolder folder;
    const Frames frames(4, 64);
    for (const char* name : {"run.bpf", "run.bpfx"}) {
        SCOPED_TRACE(name);
        const std::string path = folder.File(name);
        // Finds the sizes of a three-frame and a two-frame file by writing both, so the limit
        // below does not depend on the layout of either form.
        Frames three(3, 64);
        ASSERT_TRUE(WriteFile(path, three, false));
        const auto threeBytes = std::filesystem::file_size(path);
        // Shortening first is enough: WriteFile takes its number of frames from that vector and
        // leaves the spare entries of the others unused.
        three.first.pop_back();
        ASSERT_TRUE(WriteFile(path, three, false));
        const auto twoBytes = std::filesystem::file_size(path);
        WriteWholeFile(path, "previous run");

        bool appended[4] = {};
        bool kept = false;
        bool closed = false;
        {
            // The limit falls into the middle of the third frame. In the binary form a frame of 64
            // samples has 16 * 67 = 1072 bytes, so the limit is 536 above the two-frame size. That
            // size already includes the trailer or header, so two frames can still be closed
            // properly.
            CFileSizeLimit limit(twoBytes + (threeBytes - twoBytes) / 2);
            CPropagationFile file;
            file.SetFileName(path);
            ASSERT_TRUE(file.OpenForWriting(false, frames.first[0], nullptr));
            // The loop goes on after the failure on purpose: the fourth frame must be refused as
            // well, or the file would have a gap in its numbering.
            for (int k = 0; k < 4; ++k)
                appended[k] = file.AppendFrame(false, &frames.positions[k], &frames.first[k], nullptr);
            // Asked before Close: the failed frame has already completed the file with the two
            // frames before it and put it in place of the old one. Close then finds nothing open
            // and returns true.
            kept = file.KeptFramesAfterFailure();
            closed = file.Close();
        }
        EXPECT_TRUE(appended[0] && appended[1]);
        EXPECT_FALSE(appended[2]);
        EXPECT_FALSE(appended[3]) << "the failed frame ended the file";
        EXPECT_TRUE(kept);
        EXPECT_TRUE(closed) << "nothing was open any more";
        // The part of the third frame that was written must not stay behind as a file of its own.
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{name});

        CPropagationFile file;
        file.SetFileName(path);
        ASSERT_TRUE(file.OpenForReading());
        EXPECT_EQ(file.number_of_frames, 2);
        for (int k = 0; k < 2; ++k) {
            CDataArrayComplex first;
            CDataArrayComplex second;
            CPropagationPosition position;
            ASSERT_TRUE(file.ReadFrame(k, &first, &second, &position));
            ExpectSamples(first, frames.first[k]);
            ExpectPosition(position, frames.positions[k]);
        }
        file.Close();
        std::filesystem::remove(path);
    }
}

TEST_F(PropagationFileTest, FileThatCannotBeCompletedKeepsTheOldFile) {
    CScratchFolder folder;
    const CDataArrayComplex field = MakeField(64, 1);
    // The binary header does not fit; in the XML form the root tag fits, but neither a frame nor the
    // header that would close the file without it.
    for (const auto& [name, limitBytes] : {std::pair{"run.bpf", 16}, std::pair{"run.bpfx", 200}}) {
        SCOPED_TRACE(name);
        const std::string path = folder.File(name);
        WriteWholeFile(path, "previous run");
        // Each flag starts with the opposite of what is expected below, so a path that forgets to
        // set one fails the test.
        bool appended = true;
        bool closed = false;
        bool kept = true;
        {
            CFileSizeLimit limit(limitBytes);
            CPropagationFile file;
            file.SetFileName(path);
            // Either form may fail here or at the first frame. Both ways must end the same: no
            // frame kept, nothing left open and the old text untouched.
            if (file.OpenForWriting(false, field, nullptr)) {
                appended = file.AppendFrame(false, nullptr, &field, nullptr);
                kept = file.KeptFramesAfterFailure();
            } else {
                appended = false;
                kept = false;
            }
            closed = file.Close();
        }
        EXPECT_FALSE(appended);
        EXPECT_FALSE(kept);
        EXPECT_TRUE(closed) << "nothing was open any more";
        EXPECT_EQ(ReadWholeFile(path), "previous run");
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{name});
        std::filesystem::remove(path);
    }
}

// ---- Damaged and crafted files

struct DamageCase {
    const char* name;
    bool twoFields;
    // Changes the bytes of a good file in place. axisBytes is the length of a stored axis; the
    // second field's sample count lies behind the first axis, at 8 + axisBytes.
    std::function<void(std::string& bytes, size_t axisBytes)> damage;
    bool opens;
};

// Overwrites 4 bytes in the machine's byte order, as AppendBytes writes them; offset + 4 must not
// pass the end. The tests use it for the sample count at 4, the second one behind the first axis,
// and the frame count in the last 4 bytes.
void PutInt(std::string& bytes, size_t offset, int32_t value) { std::memcpy(&bytes[offset], &value, 4); }

TEST_F(PropagationFileTest, DamagedBinaryFilesFailToOpen) {
    const DamageCase cases[] = {
        {"intact", false, [](std::string&, size_t) {}, true},
        {"last byte cut off", false, [](std::string& b, size_t) { b.pop_back(); }, false},
        {"three bytes", false, [](std::string& b, size_t) { b.resize(3); }, false},
        {"empty", false, [](std::string& b, size_t) { b.clear(); }, false},
        {"header cut short", false,
         [](std::string& b, size_t) { b = b.substr(0, 20) + b.substr(b.size() - 4); }, false},
        {"more frames than the file holds", false,
         [](std::string& b, size_t) { PutInt(b, b.size() - 4, 100); }, false},
        {"frames reaching into the header", false, [](std::string& b, size_t) { PutInt(b, b.size() - 4, 4); },
         false},
        {"largest frame count", false, [](std::string& b, size_t) { PutInt(b, b.size() - 4, INT32_MAX); },
         false},
        {"negative frame count", false, [](std::string& b, size_t) { PutInt(b, b.size() - 4, -1); }, false},
        {"largest sample count", false, [](std::string& b, size_t) { PutInt(b, 4, INT32_MAX); }, false},
        {"no samples", false, [](std::string& b, size_t) { PutInt(b, 4, 0); }, true},
        // The header, frames and trailer must make up the file exactly (frames of 112 bytes here).
        {"a frame and part of the next, with the trailer's count read from the samples", false,
         [](std::string& b, size_t) {
             // After the header this leaves one frame of 112 bytes and 40 more, the last 4 of
             // which become a count of 1. Those 4 are accounted for, 36 bytes are not, and the
             // file must be refused.
             b.resize(b.size() - 4 - 2 * 112 + 40);
             PutInt(b, b.size() - 4, 1);
         },
         false},
        {"cut inside a frame, with a count of 0 read from the samples", false,
         [](std::string& b, size_t) {
             // Leaves two frames and 50 bytes behind the header, with the last 4 set to 0. A count
             // of 0 asks for a file of header and trailer only, but 270 bytes more are there.
             b.resize(b.size() - 4 - 112 + 50);
             PutInt(b, b.size() - 4, 0);
         },
         false},
        {"a frame more than the trailer counts", false,
         [](std::string& b, size_t) { b.insert(b.size() - 4, std::string(112, '\0')); }, false},
        {"header one sample short of the frames", false, [](std::string& b, size_t) { PutInt(b, 4, 3); },
         false},
        {"no frames but more samples than a field may have", false,
         [](std::string& b, size_t) {
             // Removes all three frames and adds a count of 0, so the length fits exactly whatever
             // the sample count is. Only the limit on the samples of a field can refuse this one.
             b.resize(b.size() - 4 - 3 * 112);
             AppendBytes<int32_t>(b, 0);
             PutInt(b, 4, INT32_MAX);
         },
         false},
        {"two fields intact", true, [](std::string&, size_t) {}, true},
        {"second field larger", true, [](std::string& b, size_t axis) { PutInt(b, 8 + axis, 5); }, false},
        {"second field empty", true, [](std::string& b, size_t axis) { PutInt(b, 8 + axis, 0); }, false},
        {"both fields larger", true,
         [](std::string& b, size_t axis) {
             // The two counts agree, so only the length gives them away: three frames would need 3
             // * 224 = 672 bytes where the file has 3 * 192 = 576.
             PutInt(b, 4, 5);
             PutInt(b, 8 + axis, 5);
         },
         false},
    };
    const Frames frames(3, 4);
    const size_t axisBytes = AxisBytes(frames.first[0].sample_axis).size();
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        CScratchFolder folder;
        const std::string path = folder.File("run.bpf");
        ASSERT_TRUE(WriteFile(path, frames, c.twoFields));
        std::string bytes = ReadWholeFile(path);
        c.damage(bytes, axisBytes);
        WriteWholeFile(path, bytes);
        CPropagationFile file;
        file.SetFileName(path);
        EXPECT_EQ(file.OpenForReading(), c.opens);
        if (!c.opens) {
            // A refused file must also leave the counts at zero, so a caller that looks at them
            // sees an empty file and not the claims of the damaged header.
            EXPECT_EQ(file.number_of_frames, 0);
            EXPECT_EQ(file.GetDatapoints(), 0);
        }
    }
}

TEST_F(PropagationFileTest, AxisValuesNoWriterGivesAreRefused) {
    // Values the program never writes would overflow its axis and field arithmetic later.
    const struct {
        const char* name;
        std::function<void(CDataAxisTimeFrequency&)> change;
        // Tells whether the XML form writes the value at all. The saved options are not part of
        // its axis record, so that change never reaches the XML file and it opens.
        bool storedInXml;
    } cases[] = {
        {"exponent INT_MIN", [](CDataAxisTimeFrequency& a) { a.pow = INT32_MIN; }, true},
        {"exponent 1000", [](CDataAxisTimeFrequency& a) { a.pow = 1000; }, true},
        {"sample count INT_MIN", [](CDataAxisTimeFrequency& a) { a.datapoints = INT32_MIN; }, true},
        {"sample count other than the field's", [](CDataAxisTimeFrequency& a) { a.datapoints = 5; }, true},
        {"decimals INT_MIN", [](CDataAxisTimeFrequency& a) { a.decimal = INT32_MIN; }, true},
        {"mode 9", [](CDataAxisTimeFrequency& a) { a.current_option = 9; }, true},
        {"saved exponent INT_MIN", [](CDataAxisTimeFrequency& a) { a.options[1].pow = INT32_MIN; }, false},
    };
    for (const char* name : {"run.bpf", "run.bpfx"}) {
        const bool xml = std::string(name) == "run.bpfx";
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(name) + ": " + c.name);
            CScratchFolder folder;
            const std::string path = folder.File(name);
            Frames frames(3, 4);
            // The change goes into the first frame, whose axis the binary header takes at opening
            // and the XML reader takes as the file's axis. Both forms write it as it is; the
            // checks are made when reading.
            c.change(frames.first[0].sample_axis);
            ASSERT_TRUE(WriteFile(path, frames, false));
            CPropagationFile file;
            file.SetFileName(path);
            EXPECT_EQ(file.OpenForReading(), xml && !c.storedInXml);
        }
    }

    // In the XML form every frame carries its axis and its size: a later frame's are checked when it
    // is read.
    const std::function<void(CDataArrayComplex&)> frameDamages[] = {
        [](CDataArrayComplex& f) { f.sample_axis.current_option = 9; },
        [](CDataArrayComplex& f) { f = MakeField(5, 2); },
    };
    // Both damages go into the last of three frames, so the file opens and the frame before still
    // reads.
    for (const auto& damage : frameDamages) {
        CScratchFolder folder;
        const std::string path = folder.File("run.bpfx");
        Frames frames(3, 4);
        damage(frames.first[2]);
        ASSERT_TRUE(WriteFile(path, frames, false));
        CPropagationFile file;
        file.SetFileName(path);
        ASSERT_TRUE(file.OpenForReading());
        // Frame 1 leaves four samples in this field. A size of 0 and the time mode after frame 2
        // therefore show that the failed read emptied it, and did not merely leave it alone.
        CDataArrayComplex field;
        CPropagationPosition position;
        EXPECT_TRUE(file.ReadFrame(1, &field, nullptr, &position));
        EXPECT_FALSE(file.ReadFrame(2, &field, nullptr, &position));
        EXPECT_EQ(field.GetSize(), 0) << "not handed on half read";
        EXPECT_EQ(field.sample_axis.current_option, CDataAxisTimeFrequency::modeTime);
    }
}

TEST_F(PropagationFileTest, FilesOpenWithTheFramesTheyHold) {
    // A header that claims 40 frames where 3 are present; in the XML form, padding keeps the claim
    // within what the file's size could hold. The binary form finds its frames from the end of the
    // file and cannot tell them without the count: it refuses.
    for (const char* name : {"run.bpfx", "run.bpf"}) {
        SCOPED_TRACE(name);
        const bool xml = std::string(name) == "run.bpfx";
        CScratchFolder folder;
        const std::string path = folder.File(name);
        const Frames frames(3, 4);
        ASSERT_TRUE(WriteFile(path, frames, false));
        std::string text = ReadWholeFile(path);
        if (xml) {
            const std::string count = "<number_of_frames type=\"int\">3</number_of_frames>";
            const size_t at = text.find(count);
            ASSERT_NE(at, std::string::npos);
            text.replace(at, count.size(), "<number_of_frames type=\"int\">40</number_of_frames>");
            text.insert(text.find("<BPF_header_info>"), "<padding>" + std::string(20000, 'x') + "</padding>");
        } else {
            PutInt(text, text.size() - 4, 40);
        }
        WriteWholeFile(path, text);

        CPropagationFile file;
        file.SetFileName(path);
        ASSERT_EQ(file.OpenForReading(), xml);
        if (!xml) continue;
        EXPECT_EQ(file.number_of_frames, 3);
        CDataArrayComplex field;
        CPropagationPosition position;
        // Opening lowered the claimed 40 to the 3 frames found, so numbers 3 and 4 are refused
        // like any others past the end.
        for (int k = 0; k < 5; ++k) EXPECT_EQ(file.ReadFrame(k, &field, nullptr, &position), k < 3) << k;
        ASSERT_TRUE(file.ReadFrame(2, &field, nullptr, &position));
        ExpectSamples(field, frames.first[2]);
        ExpectPosition(position, frames.positions[2]);
    }
}

TEST_F(PropagationFileTest, XmlFilesOfTheSizesTheProgramWritesComeBackWhole) {
    // The records of a frame are bounded by what the header's sample counts need: frames of fields
    // without samples, of one sample and of 2^18 samples beside a parameter set whose texts take a
    // MiB (the user's expressions) still read back bit for bit.
    const struct {
        // The largest case has 2^18 = 262144 samples, 4 MiB per field before base64, with two
        // fields and a text of 1 MiB in each frame. The smallest has no samples and an empty text,
        // where a bound that grows only with the samples would be too tight.
        int n;
        bool twoFields;
        size_t textBytes;
    } cases[] = {{0, false, 0}, {1, true, 10}, {1 << 18, true, 1 << 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        CScratchFolder folder;
        const std::string path = folder.File("run.bpfx");
        const Frames frames(2, c.n);
        {
            CPropagationFile file;
            file.SetFileName(path);
            ASSERT_TRUE(file.OpenForWriting(c.twoFields, frames.first[0], &frames.second[0]));
            for (int k = 0; k < 2; ++k) {
                // Frame 0 gets a text of the letter a and frame 1 one of the letter b, so a text
                // read from the wrong frame differs.
                std::string text(c.textBytes, static_cast<char>('a' + k));
                // The binder hands the archive the address of text, captured by reference. The
                // string has to live until AppendFrame returns, which holds as both are in the
                // same loop pass.
                const FrameRecordBinder parameters = [&text](CXmlArchive& archive, int frame) {
                    archive.RegisterString(&text, CXmlRecordKey("NLSEParameter", frame), "NLSE_EXPRESSION");
                };
                ASSERT_TRUE(file.AppendFrame(c.twoFields, &frames.positions[k], &frames.first[k],
                                             &frames.second[k], parameters));
            }
            ASSERT_TRUE(file.Close());
        }
        CPropagationFile file;
        file.SetFileName(path);
        ASSERT_TRUE(file.OpenForReading());
        ASSERT_EQ(file.number_of_frames, 2);
        for (int k : {1, 0}) {
            CDataArrayComplex first;
            CDataArrayComplex second;
            CPropagationPosition position;
            std::string text;
            // The same registration as in writing, now with an empty string that ReadFrame fills.
            const FrameRecordBinder parameters = [&text](CXmlArchive& archive, int frame) {
                archive.RegisterString(&text, CXmlRecordKey("NLSEParameter", frame), "NLSE_EXPRESSION");
            };
            ASSERT_TRUE(file.ReadFrame(k, &first, &second, &position, parameters)) << k;
            ExpectSamples(first, frames.first[k]);
            if (c.twoFields) ExpectSamples(second, frames.second[k]);
            ExpectPosition(position, frames.positions[k]);
            EXPECT_EQ(text, std::string(c.textBytes, static_cast<char>('a' + k)));
        }
    }
}

TEST_F(PropagationFileTest, XmlFramesOfOtherSampleCountsReadAsFieldsThatDoNotFit) {
    // A parameter variation over the number of samples writes frames of other sizes than the first,
    // larger ones too. The file opens with all of them; those read false with their fields left
    // empty and their positions read, the others read whole.
    CScratchFolder folder;
    const std::string path = folder.File("run.bpfx");
    // Opening fixes 16 samples; frame 1 has more and frame 2 fewer. Frame 3 has 16 again and shows
    // that the reader gets past both.
    const int sizes[] = {16, 4096, 8, 16};
    {
        CPropagationFile file;
        file.SetFileName(path);
        ASSERT_TRUE(file.OpenForWriting(false, MakeField(16, 0), nullptr));
        for (int k = 0; k < 4; ++k) {
            const CDataArrayComplex field = MakeField(sizes[k], k);
            const CPropagationPosition position = MakePosition(k);
            ASSERT_TRUE(file.AppendFrame(false, &position, &field, nullptr));
        }
        ASSERT_TRUE(file.Close());
    }
    CPropagationFile file;
    file.SetFileName(path);
    ASSERT_TRUE(file.OpenForReading());
    ASSERT_EQ(file.number_of_frames, 4);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        // Holds 16 samples before each read, so a size of 0 afterwards means that the read emptied
        // the field.
        CDataArrayComplex field = MakeField(16, 9);
        CPropagationPosition position;
        ASSERT_EQ(file.ReadFrame(k, &field, nullptr, &position), sizes[k] == 16);
        ExpectPosition(position, MakePosition(k));
        if (sizes[k] == 16)
            ExpectSamples(field, MakeField(16, k));
        else
            EXPECT_EQ(field.GetSize(), 0);
    }
}

TEST_F(PropagationFileTest, XmlFrameThatDoesNotParseReadsFalseAndTheOthersRead) {
    // Frames are parsed when they are read: damage inside one frame's records costs that frame only,
    // wherever the parser stops in it.
    CScratchFolder folder;
    const std::string path = folder.File("run.bpfx");
    const Frames frames(3, 4);
    ASSERT_TRUE(WriteFile(path, frames, false));
    const std::string good = ReadWholeFile(path);
    // The search for the text to damage starts here. The same tags occur in frame 0, and a search
    // from the start of the file would hit that one.
    const size_t frame1 = good.find("<position index=\"1\">");
    ASSERT_NE(frame1, std::string::npos);
    const struct {
        const char* name;
        std::string from;
        std::string to;
    } damages[] = {
        {"an end tag of another name", "</accumulated_distance>", "</accumulated_distanxe>"},
        {"a tag that does not parse", "<current_distance type=\"double\">",
         "<current_distance type=\"double\" x>"},
        {"a declaration inside the record", "</position>", "<?pi?></position>"},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        std::string text = good;
        const size_t at = text.find(damage.from, frame1);
        ASSERT_NE(at, std::string::npos);
        WriteWholeFile(path, text.replace(at, damage.from.size(), damage.to));

        CPropagationFile file;
        file.SetFileName(path);
        ASSERT_TRUE(file.OpenForReading());
        EXPECT_EQ(file.number_of_frames, 3);
        CDataArrayComplex field;
        CPropagationPosition position;
        EXPECT_FALSE(file.ReadFrame(1, &field, nullptr, &position));
        // Frame 0 lies before the damage and frame 2 behind it, so the reader has to find frame 2
        // without parsing frame 1.
        for (int k : {0, 2}) {
            ASSERT_TRUE(file.ReadFrame(k, &field, nullptr, &position)) << k;
            ExpectSamples(field, frames.first[k]);
            ExpectPosition(position, frames.positions[k]);
        }
    }
}

TEST_F(PropagationFileTest, XmlFrameWhoseSamplesDoNotDecodeToItsCountReadsFalse) {
    // A sample record must give exactly the samples its frame's count record and the header give;
    // otherwise the frame fails to read, as one that does not parse, instead of reading as zeros.
    CScratchFolder folder;
    const std::string path = folder.File("run.bpfx");
    const Frames frames(3, 4);
    ASSERT_TRUE(WriteFile(path, frames, true));
    const std::string good = ReadWholeFile(path);
    const std::string recordStart = "<Field-Data index=\"1\" field=\"0\">";
    const std::string valueStart = "<binary-complex-values type=\"field\">";
    const std::string valueEnd = "</binary-complex-values>";
    const size_t record = good.find(recordStart);
    ASSERT_NE(record, std::string::npos);
    // from and to enclose just the base64 text of frame 1's first field; the helpers below
    // exchange that part and keep all around it.
    const size_t from = good.find(valueStart, record) + valueStart.size();
    const size_t to = good.find(valueEnd, from);
    ASSERT_NE(to, std::string::npos);
    const std::string samples = good.substr(from, to - from);
    // 64 bytes make 22 groups of three, the last one incomplete, and so 88 characters. The cases
    // below that change the length rely on this.
    ASSERT_EQ(samples.size(), FieldTextBytes(4));
    const auto withSamples = [&](const std::string& text) {
        return good.substr(0, from) + text + good.substr(to);
    };
    const std::string count = "<datapoints type=\"int\">4</datapoints>";
    // The search starts at the Field-Variables record because the axis record before it holds an
    // element with the very same text.
    const size_t countAt = good.find(count, good.find("<Field-Variables index=\"1\" field=\"0\">"));
    ASSERT_NE(countAt, std::string::npos);
    // The 64 bytes of the four samples and a few bytes more.
    std::vector<uint8_t> bytes = Base64Decode(samples);
    ASSERT_EQ(bytes.size(), 64u);
    // Room for up to 15 surplus bytes, one less than the 16 of a whole sample.
    bytes.resize(79, 0x41);
    // Encodes the four samples and extra bytes together. With one extra byte, 65 bytes still give
    // 88 characters, as long as the good text, so a reader that compares only text lengths would
    // accept it.
    const auto surplus = [&](size_t extra) { return withSamples(Base64Encode(bytes.data(), 64 + extra)); };
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", withSamples("")},
        {"half its length", withSamples(samples.substr(0, samples.size() / 2))},
        {"not base64", withSamples("these are no samples")},
        {"three samples of four", withSamples(samples.substr(0, FieldTextBytes(3) - 4))},
        {"a byte more", surplus(1)},
        {"fifteen bytes more", surplus(15)},
        {"three characters more", withSamples(samples + "AAA")},
        {"four characters more", withSamples(samples + "AAAA")},
        {"its length of characters outside base64", withSamples(std::string(samples.size(), '!'))},
        {"no sample value", good.substr(0, from - valueStart.size()) + good.substr(to + valueEnd.size())},
        {"no count value", good.substr(0, countAt) + good.substr(countAt + count.size())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteWholeFile(path, c.text);
        CPropagationFile file;
        file.SetFileName(path);
        ASSERT_TRUE(file.OpenForReading());
        EXPECT_EQ(file.number_of_frames, 3);
        // Starts with four samples, so a size of 0 after the failed read shows that the field was
        // emptied.
        CDataArrayComplex first = MakeField(4, 9);
        CDataArrayComplex second;
        CPropagationPosition position;
        EXPECT_FALSE(file.ReadFrame(1, &first, &second, &position));
        EXPECT_EQ(first.GetSize(), 0);
        // The damage costs that frame only.
        for (int k : {0, 2}) {
            ASSERT_TRUE(file.ReadFrame(k, &first, &second, &position)) << k;
            ExpectSamples(first, frames.first[k]);
            ExpectSamples(second, frames.second[k]);
        }
        // Reading the second field alone does not touch the damaged first.
        EXPECT_TRUE(file.ReadFrame(1, nullptr, &second, &position));
        ExpectSamples(second, frames.second[1]);
    }
}

TEST_F(PropagationFileTest, XmlFramePaddedBetweenItsRecordsReadsItsRecordsOnly) {
    // An editor may put blanks and comments between records: up to 1 MiB in a frame, all together.
    CScratchFolder folder;
    const std::string path = folder.File("run.bpfx");
    const Frames frames(3, 4);
    ASSERT_TRUE(WriteFile(path, frames, false));
    const std::string good = ReadWholeFile(path);
    // Puts exactly bytes characters of padding before each tag: a line break and a note, then as
    // many 7-character comments as fit, then blanks for the rest. bytes must be at least the
    // length of the line break and the note, or the subtraction would wrap. Each tag is searched
    // in the text as padded so far, so earlier insertions do not shift the later ones.
    const auto padded = [&good](const std::vector<std::pair<std::string, uint64_t>>& before) {
        std::string text = good;
        for (const auto& [tag, bytes] : before) {
            std::string pad = "\n  <?editor note?>";
            while (pad.size() + 7 <= bytes) pad += "<!---->";
            pad.append(bytes - pad.size(), ' ');
            const size_t at = text.find(tag);
            EXPECT_NE(at, std::string::npos) << tag;
            text.insert(at, pad);
        }
        return text;
    };
    constexpr uint64_t kKiB = 1024;
    // The bound is 1024 KiB and counts per frame. Three times 600 KiB pass when each lies in a
    // frame of its own, although the sum is 1800; two times 600 KiB in frame 0 make 1200 and are
    // refused.
    const struct {
        const char* name;
        std::string text;
        bool opens;
    } cases[] = {
        {"900 KiB in frame 0", padded({{"<Field-Data index=\"0\"", 900 * kKiB}}), true},
        {"600 KiB in each frame",
         padded({{"<Field-Data index=\"0\"", 600 * kKiB},
                 {"<position index=\"1\"", 600 * kKiB},
                 {"<Field-Data index=\"2\"", 600 * kKiB}}),
         true},
        {"600 KiB twice in frame 0",
         padded({{"<Field-Data index=\"0\"", 600 * kKiB}, {"<position index=\"0\"", 600 * kKiB}}), false},
        {"1.1 MiB in frame 0", padded({{"<Field-Variables index=\"0\"", 1100 * kKiB}}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteWholeFile(path, c.text);
        CPropagationFile file;
        file.SetFileName(path);
        ASSERT_EQ(file.OpenForReading(), c.opens);
        if (!c.opens) continue;
        ASSERT_EQ(file.number_of_frames, 3);
        for (int k = 0; k < 3; ++k) {
            CDataArrayComplex field;
            CPropagationPosition position;
            // Reading the set as well shows that the records around the padding are all still
            // found, not only the samples.
            FakeParameterSet set;
            ASSERT_TRUE(file.ReadFrame(k, &field, nullptr, &position, &set)) << k;
            ExpectSamples(field, frames.first[k]);
            ExpectPosition(position, frames.positions[k]);
            EXPECT_EQ(set.kind, k + 7);
        }
    }
}

TEST_F(PropagationFileTest, OpeningWithNoSamplesGivesNoFrames) {
    CScratchFolder folder;
    const std::string path = folder.File("run.bpf");
    // Twelve bytes: no second field, a sample count of 0 and a frame count of 7, with no axis
    // between them. Without samples the reader reports no frames, although the trailer says 7.
    std::string bytes;
    AppendBytes<int32_t>(bytes, 0);
    AppendBytes<int32_t>(bytes, 0);
    AppendBytes<int32_t>(bytes, 7);
    WriteWholeFile(path, bytes);
    CPropagationFile file;
    file.SetFileName(path);
    ASSERT_TRUE(file.OpenForReading());
    EXPECT_EQ(file.number_of_frames, 0);
    CDataArrayComplex field;
    CPropagationPosition position;
    EXPECT_FALSE(file.ReadFrame(0, &field, nullptr, &position));
}

TEST_F(PropagationFileTest, DamagedXmlFilesFailToOpen) {
    CScratchFolder folder;
    const std::string path = folder.File("run.bpfx");
    ASSERT_TRUE(WriteFile(path, Frames(3, 4), false));
    const std::string good = ReadWholeFile(path);
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        // The check cannot be a fatal assertion, since those return without a value and this
        // lambda has to return a string. The test on at then keeps replace from throwing.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    // The text without the first record that begins with begin, up to the end of end.
    const auto erased = [&good](const std::string& begin, const std::string& end) {
        std::string text = good;
        const size_t from = text.find(begin);
        const size_t to = text.find(end, from);
        EXPECT_NE(to, std::string::npos) << begin;
        if (to != std::string::npos) text.erase(from, to + end.size() - from);
        return text;
    };
    // The text with every from replaced by to.
    const auto renamed = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        // The search goes on behind the text just inserted, so a replacement that contains from
        // cannot make the loop endless.
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    };
    const size_t position0At = good.find("<position index=\"0\">");
    // One whole record, with 11 for the length of its end tag. It is used below to give frame 0
    // its position twice.
    const std::string position0 =
        good.substr(position0At, good.find("</position>", position0At) + 11 - position0At);
    const std::string frames = "<number_of_frames type=\"int\">3</number_of_frames>";
    // The following tag is part of the pattern because the frames have the same datapoints
    // element. Only in the header does datapoints2 come next, so the replacement hits the header's
    // count.
    const std::string samples = "<datapoints type=\"int\">4</datapoints><datapoints2";
    const struct {
        const char* name;
        std::string text;
        bool opens;
        // The count after opening, which may be lower than the header's 3: when frame 1 lacks a
        // record, only frame 0 is left, even though frame 2 is whole. A refused file gives 0.
        int frames;
    } cases[] = {
        {"intact", good, true, 3},
        {"interrupted", good.substr(0, good.size() / 2), false, 0},
        {"other root", "<other></other>", false, 0},
        {"no header", "<lumivo></lumivo>", true, 0},
        {"blanks and comments around the records",
         replaced("<Field-Axis", "\n  <!-- frame 0 -->\n  <Field-Axis"), true, 3},
        {"a record after the header", replaced("</lumivo>", "<padding></padding></lumivo>"), false, 0},
        {"another header before the last", replaced("<Field-Axis", "<BPF_header_info/><Field-Axis"), true, 3},
        {"text between the records", replaced("<Field-Axis", "text<Field-Axis"), false, 0},
        {"a start tag that does not parse", replaced("<position index=\"0\">", "<position index=\"0\" =>"),
         false, 0},
        {"nothing but blanks after the root end tag", good + "\n \n", true, 3},
        {"more after the root end tag", good + "<lumivo></lumivo>", false, 0},
        {"more frames than the file could hold",
         replaced(frames, "<number_of_frames type=\"int\">1000000</number_of_frames>"), false, 0},
        {"negative frame count", replaced(frames, "<number_of_frames type=\"int\">-1</number_of_frames>"),
         false, 0},
        {"sample count the file cannot hold",
         replaced(samples, "<datapoints type=\"int\">100000000</datapoints><datapoints2"), false, 0},
        {"header's sample count other than the frames'",
         replaced(samples, "<datapoints type=\"int\">5</datapoints><datapoints2"), false, 0},
        // Frames end at the first that is missing or not whole; what follows is not read.
        {"a frame without its position", erased("<position index=\"1\">", "</position>"), true, 1},
        {"a frame missing in between", renamed("index=\"1\"", "index=\"5\""), true, 1},
        {"a frame's record twice", replaced("<position index=\"0\">", position0 + "<position index=\"0\">"),
         false, 0},
        {"a record no frame has",
         replaced("<position index=\"0\">", "<note index=\"0\"/><position index=\"0\">"), false, 0},
        {"a value of many attributes",
         replaced("<binary-complex-values type=\"field\">",
                  [] {
                      std::string tag = "<binary-complex-values type=\"field\"";
                      // The names a0 to a299 are all different. A repeated name would be an error
                      // in XML anyway, and the refusal would then say nothing about the number of
                      // attributes.
                      for (int k = 0; k < 300; ++k) tag += " a" + std::to_string(k) + "=\"\"";
                      return tag + ">";
                  }()),
         false, 0},
        {"a zero byte inside a record",
         replaced("<position index=\"0\">", std::string("<position index=\"0\"><!--") + '\0' + "-->"), false,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteWholeFile(path, c.text);
        CPropagationFile file;
        file.SetFileName(path);
        EXPECT_EQ(file.OpenForReading(), c.opens);
        EXPECT_EQ(file.number_of_frames, c.frames);
    }

    // A file without frames holds no samples to back its count: only the count's own limit applies.
    CPropagationFile empty;
    empty.SetFileName(path);
    ASSERT_TRUE(empty.OpenForWriting(false, MakeField(4, 1), nullptr));
    ASSERT_TRUE(empty.Close());
    const std::string none = ReadWholeFile(path);
    // 16777216 is 2^24, 256 MiB of samples at 16 bytes each. The file is tiny in both cases, so
    // its size cannot be what tells them apart.
    for (const auto& [count, opens] : {std::pair{"16777216", true}, std::pair{"2000000000", false}}) {
        SCOPED_TRACE(count);
        std::string text = none;
        const size_t at = text.find(samples);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, samples.size(),
                     std::string("<datapoints type=\"int\">") + count + "</datapoints><datapoints2");
        WriteWholeFile(path, text);
        CPropagationFile file;
        file.SetFileName(path);
        EXPECT_EQ(file.OpenForReading(), opens);
    }
}

// ---- Files of 2 GiB and more

TEST_F(PropagationFileTest, XmlTagsOfManyAttributesInARecordRefuseTheFile) {
    // A parameter record may take hundreds of KiB: room for some 380,000 attributes on one tag, each
    // of which the parser compares with those before it on its tag (16,387 on an end tag took 1.1 s to
    // read the frames). A tag of more than 16, wherever the parser would read it, refuses the file
    // when it is opened.
    CScratchFolder folder;
    const std::string path = folder.File("run.bpfx");
    ASSERT_TRUE(WriteFile(path, Frames(3, 4), false));
    const std::string good = ReadWholeFile(path);
    // Frame 1's parameter record, which the forms change, with two elements put first.
    const std::string start = "<NLSEParameter index=\"1\">";
    const size_t at = good.find(start);
    const size_t end = good.find("</NLSEParameter>", at);
    ASSERT_NE(end, std::string::npos);
    // Runs from the start tag to the end of the end tag, whose 16 characters are added to its
    // position.
    const std::string written = good.substr(at, end + 16 - at);
    // Puts a record in place of frame 1's, opens the file and sums up the result in one line:
    // refused, or how many frames there are and how many of them read. A refusal at opening thus
    // differs from a frame that fails later.
    const auto read = [&](const std::string& record) {
        WriteWholeFile(path, std::string(good).replace(at, written.size(), record));
        CPropagationFile file;
        file.SetFileName(path);
        if (!file.OpenForReading()) return std::string("refused");
        CDataArrayComplex field;
        CPropagationPosition position;
        int read = 0;
        for (int k = 0; k < file.number_of_frames; ++k) read += file.ReadFrame(k, &field, nullptr, &position);
        return std::to_string(file.number_of_frames) + " frames, " + std::to_string(read) + " read";
    };
    const std::string record =
        "<NLSEParameter index=\"1\"><x><y/></x><gain type=\"double\">0</gain></NLSEParameter>";
    // The control: the record opens and reads while its tags have few attributes, so a refusal
    // below comes from the attributes added.
    ASSERT_EQ(read(record), "3 frames, 3 read");
    ExpectEveryFormRead(record, 16'387, "refused", read, true);
}

TEST_F(PropagationFileTest, FrameOffsetsAre64Bit) {
    // Any header length will do: the offsets are worked out from the end of the file, so it shows
    // up as a constant added to each.
    const uint64_t header = 1000;
    const struct {
        int32_t n;
        bool twoFields;
        int32_t frames;
    } cases[] = {{1 << 27, false, 3}, {1 << 24, true, 200}, {1000, false, 20'000'000}, {INT32_MAX, true, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        // The expected size is worked out in 128 bits, so that neither n + 2 at INT32_MAX nor the
        // products below can overflow in the test itself.
        const unsigned __int128 frameBytes = c.twoFields ? 32 * (static_cast<unsigned __int128>(c.n) + 2)
                                                         : 16 * (static_cast<unsigned __int128>(c.n) + 3);
        ASSERT_EQ(CPropagationFile::FrameBytes(c.n, c.twoFields), static_cast<uint64_t>(frameBytes));
        const uint64_t length = static_cast<uint64_t>(header + frameBytes * c.frames + 4);
        // Every case lies beyond 4 GiB, so an offset cut to 32 bits would be wrong. With 2^27
        // samples a frame has 2147483696 bytes, and the third one starts at 4294968392.
        ASSERT_GT(length, uint64_t{1} << 32);
        for (int32_t k : {0, 1, c.frames - 1}) {
            uint64_t offset = 0;
            ASSERT_TRUE(CPropagationFile::LocateFrame(length, static_cast<uint64_t>(frameBytes), c.frames, k,
                                                      offset));
            EXPECT_EQ(offset, static_cast<uint64_t>(header + frameBytes * k));
        }
        uint64_t offset = 0;
        // Numbers run from 0 to frames - 1; the count itself is the first one refused.
        EXPECT_FALSE(CPropagationFile::LocateFrame(length, static_cast<uint64_t>(frameBytes), c.frames,
                                                   c.frames, offset));
        // A length with no room for a header: the frames and the 4 bytes of the count fill it
        // exactly, and frame 0 starts at 0. One byte less and the start would fall before the
        // file, which must be refused and not wrap around.
        const uint64_t tight = static_cast<uint64_t>(frameBytes * c.frames + 4);
        EXPECT_TRUE(
            CPropagationFile::LocateFrame(tight, static_cast<uint64_t>(frameBytes), c.frames, 0, offset));
        EXPECT_EQ(offset, 0u);
        EXPECT_FALSE(
            CPropagationFile::LocateFrame(tight - 1, static_cast<uint64_t>(frameBytes), c.frames, 0, offset))
            << "one byte short";
    }
    // Counts whose product does not fit into 64 bits must not wrap around into a small offset.
    uint64_t offset = 0;
    // A frame here has 32 * (2^31 + 1) bytes, a little over 2^36. Times INT32_MAX that is about
    // 2^67, so the test for room must not rest on a 64-bit product.
    EXPECT_FALSE(CPropagationFile::LocateFrame(UINT64_MAX / 2, CPropagationFile::FrameBytes(INT32_MAX, true),
                                               INT32_MAX, 0, offset));
}

TEST_F(PropagationFileTest, FramesBeyondFourGiBAreRead) {
    CScratchFolder folder;
    const std::string path = folder.File("large.bpf");
    const Frames frames(1, 4);
    ASSERT_TRUE(WriteFile(path, frames, false));
    // What is left of the one-frame file after its 112-byte frame and the 4-byte count.
    const uint64_t headerBytes = std::filesystem::file_size(path) - 112 - 4;

    // Stretch the file to 40 million frames with a hole between frame 0 and the last frame.
    const int32_t count = 40'000'000;
    // 112 bytes times 40 million are 4.48e9, past the 2^32 = 4.29e9 that 32 bits can count.
    const uint64_t length = headerBytes + uint64_t{112} * count + 4;
    const CDataArrayComplex last = MakeField(4, 77);
    const CPropagationPosition lastPosition = MakePosition(77);
    // Makes the bytes of the last frame in memory, with the position before the field as the file
    // has them. The size check makes sure that they fill one frame exactly.
    CMemoryStream frame;
    CArchive ar(frame, CArchive::store);
    StorePositionToArchive(ar, lastPosition);
    WriteFieldToArchive(ar, last);
    ASSERT_EQ(frame.Data().size(), 112u);
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    // Lengthens the file, then writes the last frame and the new count at its end. Everything
    // between reads as zeros, except the old count of 1 behind frame 0, which now belongs to frame
    // 1; no check reads that frame.
    const bool stretched =
        ::ftruncate(fd, static_cast<off_t>(length)) == 0 &&
        ::pwrite(fd, frame.Data().data(), 112, static_cast<off_t>(length - 4 - 112)) == 112 &&
        ::pwrite(fd, &count, 4, static_cast<off_t>(length - 4)) == 4;
    struct stat info {};
    ::fstat(fd, &info);
    ::close(fd);
    ASSERT_TRUE(stretched);
    // st_blocks counts units of 512 bytes. More than 64 MiB on disk means that the hole was filled
    // with real blocks, and the test gives up.
    if (static_cast<uint64_t>(info.st_blocks) * 512 > (uint64_t{1} << 26))
        GTEST_SKIP() << "the file system does not keep holes";

    CPropagationFile file;
    file.SetFileName(path);
    ASSERT_TRUE(file.OpenForReading());
    EXPECT_EQ(file.number_of_frames, count);
    CDataArrayComplex field;
    CPropagationPosition position;
    ASSERT_TRUE(file.ReadFrame(count - 1, &field, nullptr, &position));
    ExpectSamples(field, last);
    ExpectPosition(position, lastPosition);
    ASSERT_TRUE(file.ReadFrame(0, &field, nullptr, &position));
    ExpectSamples(field, frames.first[0]);
    ExpectPosition(position, frames.positions[0]);
    // The field still holds frame 0, whose sample 3 is 0.75, so the zero must have been read from
    // the hole.
    ASSERT_TRUE(file.ReadFrame(count / 2, &field, nullptr, &position));
    EXPECT_EQ(field.GetReal(3), 0.0) << "a frame inside the hole";
}

// ---- Files that hold or claim more than a reader may take

// Writes text at offset into the file at path, which keeps its size when the text lies inside it.
bool WriteAt(const std::string& path, uint64_t offset, const std::string& text) {
    // Opened neither to create nor to truncate: the file has to exist already, and all outside the
    // written range stays.
    const int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0) return false;
    const bool written = ::pwrite(fd, text.data(), text.size(), static_cast<off_t>(offset)) ==
                         static_cast<ssize_t>(text.size());
    // close stands first in the condition, so the descriptor is released after a failed write too,
    // and an error on closing also counts as failure.
    return ::close(fd) == 0 && written;
}

// The end of an XML file as the program writes it: a header claiming frames frames, the root end tag.
std::string XmlEnding(int frames) {
    // Describes one field of 4 samples. The tests put it behind bytes that hold no frames at all,
    // so the claim has nothing to back it.
    return "<BPF_header_info><number_of_frames type=\"int\">" + std::to_string(frames) +
           "</number_of_frames><number_of_fields type=\"int\">1</number_of_fields>"
           "<datapoints type=\"int\">4</datapoints><datapoints2 type=\"int\">0</datapoints2>"
           "<bHasSecondField type=\"int\">0</bHasSecondField></BPF_header_info></lumivo>";
}

// The ending is placed so that its last byte is the last of the file, which leaves the size at
// bytes. A file with an ending must be longer than the root tag and the ending together.
bool MakeSparseXml(const std::string& path, uint64_t bytes, bool withEnding) {
    if (!MakeSparseFile(path, static_cast<off_t>(bytes)) || !WriteAt(path, 0, "<lumivo>")) return false;
    return !withEnding || WriteAt(path, bytes - XmlEnding(2).size(), XmlEnding(2));
}

bool MakeLineBreaks(const std::string& path, uint64_t bytes, bool withEnding) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "<lumivo>";
    const std::string block(1 << 20, '\n');
    // Writes whole blocks of 1 MiB, so the amount is rounded up to the next MiB: 64 MiB take 64
    // blocks, and the tags come on top.
    for (uint64_t written = 0; written < bytes; written += block.size()) out << block;
    if (withEnding) out << "</lumivo>";
    return static_cast<bool>(out);
}

TEST_F(PropagationFileTest, LargeFilesThatAreNoPropagationFilesAreRefusedWithoutReadingThem) {
    // A file that begins with the root element used to be read whole: 64 GiB under an 8 GiB
    // address-space limit ended the program. Each file is read in a child process; the reader must
    // refuse it, and its memory must not grow with the file.
    constexpr uint64_t kMiB = uint64_t{1} << 20;
    const struct {
        const char* name;
        std::function<bool(const std::string&)> make;
        // 0 stands for no limit. Only the 64 GiB case sets one, because a reader that took in the
        // whole file would use up the machine's memory.
        uint64_t addressLimit;
    } cases[] = {
        {"root element, then 256 MiB of zeros",
         [](const std::string& p) { return MakeSparseXml(p, 256 * kMiB, false); }, 0},
        {"root element, zeros and the ending of a propagation file",
         [](const std::string& p) { return MakeSparseXml(p, 256 * kMiB, true); }, 0},
        {"root element, then 64 GiB of zeros, under an 8 GiB address-space limit",
         [](const std::string& p) { return MakeSparseXml(p, uint64_t{64} << 30, false); }, uint64_t{8} << 30},
        {"root element, then 64 MiB of line breaks",
         [](const std::string& p) { return MakeLineBreaks(p, 64 * kMiB, false); }, 0},
        {"root element, 64 MiB of line breaks, root end tag",
         [](const std::string& p) { return MakeLineBreaks(p, 64 * kMiB, true); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.addressLimit != 0 && !kAddressSpaceCanBeLimited) {
            // Without the limit a reader that reads the file whole would take 64 GiB of this machine.
            std::cout << "[ SKIPPED  ] " << c.name << ": no address-space limit under a sanitizer\n";
            continue;
        }
        CScratchFolder folder;
        const std::string path = folder.File("foreign.bpfx");
        ASSERT_TRUE(c.make(path));
        // The file is made in this process and only the reading runs in the child, so the memory
        // growth measured there is the reader's own.
        const ChildResult result = RunInChild(
            [&path] {
                CPropagationFile file;
                file.SetFileName(path);
                return file.OpenForReading();
            },
            c.addressLimit);
        EXPECT_TRUE(result.exited) << result.Describe();
        EXPECT_FALSE(result.readResult) << result.Describe();
        // The smallest file here has 64 MiB, four times this bound, so holding any of them whole
        // would exceed it.
        EXPECT_LT(result.grownBytes, 16 * kMiB) << result.Describe();
    }
}

TEST_F(PropagationFileTest, MemoryThatRunsOutFailsTheReadInsteadOfEndingTheProgram) {
    if (!kAddressSpaceCanBeLimited) GTEST_SKIP() << "no address-space limit under a sanitizer";
    // A binary file of one frame of the most samples a field may have (256 MiB), mostly a hole,
    // read with less address space left than the frame needs.
    CScratchFolder folder;
    const std::string path = folder.File("large.bpf");
    // At 16 bytes a sample this is the largest field a frame can have, so the reader's own limit
    // on sample counts does not refuse it.
    const int32_t n = kMaxFieldSamples;
    CDataAxisTimeFrequency axis;
    axis.SetTimeWindow(n, 2e-12, 1.9e14);
    std::string header;
    AppendBytes<int32_t>(header, 0);
    AppendBytes<int32_t>(header, n);
    header += AxisBytes(axis);
    // Header, one frame and the frame count make up the file exactly. The reader compares these
    // lengths, and a difference would fail the opening before any memory is needed.
    const uint64_t length = header.size() + CPropagationFile::FrameBytes(n, false) + 4;
    ASSERT_TRUE(MakeSparseFile(path, static_cast<off_t>(length)));
    ASSERT_TRUE(WriteAt(path, 0, header));
    std::string trailer;
    AppendBytes<int32_t>(trailer, 1);
    ASSERT_TRUE(WriteAt(path, length - 4, trailer));
    {
        // Opens the file here first, without a limit. The child below returns false for a refused
        // opening as well as for a failed read, so this check is what makes its false mean the
        // read.
        CPropagationFile file;
        file.SetFileName(path);
        ASSERT_TRUE(file.OpenForReading());
    }

    // The limit leaves 128 MiB above what is mapped already, half of what the samples of this
    // frame take. Allocation has to fail during the read, and the child must still end normally
    // and return false.
    const ChildResult result = RunInChild(
        [&path] {
            CPropagationFile file;
            file.SetFileName(path);
            if (!file.OpenForReading()) return false;
            CDataArrayComplex field;
            CPropagationPosition position;
            return file.ReadFrame(0, &field, nullptr, &position);
        },
        MappedBytes() + (uint64_t{128} << 20));
    EXPECT_TRUE(result.exited) << result.Describe();
    EXPECT_FALSE(result.readResult) << result.Describe();
}

}  // namespace
