/*
 * Checks how a propagation position and a sampled complex field survive being written and read
 * back, byte for byte in the binary archive and text for text in XML. The XML tests follow one
 * path: register an object under its indices, write or load a file, call ReadRecords, then compare
 * with what was written. Registration must precede the write or read, because it ties the object
 * to its record. The later tests feed documents with odd counts, damaged sample data or a missing
 * end, and check that the array keeps a size and contents that agree.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CArchive.h"
#include "CDataArrayComplex.h"
#include "CPropagationPosition.h"
#include "CXmlArchive.h"
#include "IoTestSupport.h"

using namespace lumivo;
using namespace lumivo::test;

namespace {

// A field of 4 samples on a 3 ps window (dt = 1 ps) around 200 THz.
CDataArrayComplex MakeField() {
    CDataArrayComplex field(4);
    // Real and imaginary parts alternate, so sample k takes entries 2k and 2k + 1; sample 1 is 2 +
    // 0.5i.
    const double values[8] = {1, 0, 2, 0.5, 0, -1, 0.25, 4};
    for (int k = 0; k < 4; ++k) field.SetValue(k, values[2 * k], values[2 * k + 1]);
    // Four points enclose three steps, so 3 ps gives dt = 1 ps. The frequency span is then 3 / (4
    // · 1 ps) = 7.5e11, the freq_intervall expected in kFieldXml.
    field.sample_axis.SetTimeWindow(4, 3e-12, 2e14);
    field.repetition_rate = 8e7;
    return field;
}

// The records of MakeField's field as they must be written, compared character by character, so a
// change to MakeField needs the same change here. The axis record has to stay first, because a
// later test cuts it off at the start of Field-Variables.
const char kFieldXml[] =
    "<Field-Axis index=\"0\" field=\"0\">"
    "<title type=\"string\"></title>"
    "<bIgnorePow type=\"bool\">false</bIgnorePow>"
    "<current_option type=\"int\">0</current_option>"
    "<datapoints type=\"int\">4</datapoints>"
    "<decimal type=\"int\">0</decimal>"
    "<dMax type=\"double\">1</dMax>"
    "<dMin type=\"double\">0</dMin>"
    "<FrequencyNull type=\"double\">2e+14</FrequencyNull>"
    "<MajorTicks type=\"double\">1</MajorTicks>"
    "<MinorTicks type=\"double\">0.1</MinorTicks>"
    "<freq_intervall type=\"double\">7.5e+11</freq_intervall>"
    "<time_intervall type=\"double\">3e-12</time_intervall>"
    "<pow type=\"int\">0</pow>"
    "<reverse type=\"int\">0</reverse>"
    "<show_title type=\"int\">1</show_title>"
    "<show_unit type=\"int\">1</show_unit>"
    "<unit_str type=\"string\"></unit_str>"
    "</Field-Axis>"
    "<Field-Variables index=\"0\" field=\"0\">"
    "<datapoints type=\"int\">4</datapoints>"
    "<repetition_rate type=\"double\">8e+07</repetition_rate>"
    "</Field-Variables>"
    "<Field-Data index=\"0\" field=\"0\">"
    "<binary-complex-values type=\"field\">"
    "AAAAAAAA8D8AAAAAAAAAAAAAAAAAAABAAAAAAAAA4D8AAAAAAAAAAAAAAAAAAPC/AAAAAAAA0D8AAAAAAAAQQA=="
    "</binary-complex-values>"
    "</Field-Data>";

class FieldRecords : public DecimalCommaTest {
protected:
    // Reads the records of field (index, -1, field) from a document text into array.
    void ReadFieldText(const std::string& xml, CDataArrayComplex& array, int index = 0, int field = 0) {
        // The order matters: the array is registered before the file is loaded, and it is filled
        // only by ReadRecords.
        const std::string path = m_folder.File("field.xml");
        WriteWholeFile(path, xml);
        CXmlArchive archive;
        CDataArrayComplex::RegisterXml(array, archive, index, -1, field);
        // A fatal failure leaves only this helper, not the calling test, whose own checks still
        // run on the unread array.
        ASSERT_EQ(archive.LoadFile(path), 0);
        archive.ReadRecords(true);
    }

    CScratchFolder m_folder;
};

// Compares the samples exactly, without a tolerance, since they are stored as binary values. The
// sizes are asserted first because the loop indexes both arrays with one count.
void ExpectSamples(const CDataArrayComplex& field, const CDataArrayComplex& expected) {
    ASSERT_EQ(field.GetSize(), expected.GetSize());
    for (int k = 0; k < field.GetSize(); ++k) {
        EXPECT_EQ(field.GetReal(k), expected.GetReal(k)) << k;
        EXPECT_EQ(field.GetImag(k), expected.GetImag(k)) << k;
    }
}

}  // namespace

// ---- Position

TEST(PropagationPosition, StepsResetsAndRoundTrips) {
    CPropagationPosition p;
    // Each step adds to both distances and advances the iterator, so two steps give 0.5 and 2.
    // Steps of 0.25 are exact in binary, which allows comparing with EXPECT_EQ.
    p.AddStep(0.25, 1);
    p.AddStep(0.25, 1);
    EXPECT_EQ(p.GetAccumulatedDistance(), 0.5);
    EXPECT_EQ(p.GetCurrentDistance(), 0.5);
    EXPECT_EQ(p.GetIteratorWithinElement(), 2);
    EXPECT_EQ(p.GetRoundTrip(), 0);
    EXPECT_EQ(p.inside_roundtrip_distance, 0.0);

    // The resets act on the current element alone; the accumulated distance must still be 0.5
    // afterwards.
    p.ResetCurrentDistance();
    p.ResetIteratorWithinElement();
    p.IncrementRoundTrip();
    EXPECT_EQ(p.GetAccumulatedDistance(), 0.5);
    EXPECT_EQ(p.GetCurrentDistance(), 0.0);
    EXPECT_EQ(p.GetIteratorWithinElement(), 0);
    EXPECT_EQ(p.GetRoundTrip(), 1);

    // Set by hand because the steps above leave it at 0, where a Clear that missed it would go
    // unnoticed.
    p.inside_roundtrip_distance = 2.0;
    p.Clear();
    EXPECT_EQ(p.GetAccumulatedDistance(), 0.0);
    EXPECT_EQ(p.GetRoundTrip(), 0);
    EXPECT_EQ(p.inside_roundtrip_distance, 0.0);
}

TEST(PropagationPosition, ArchiveFormIs32BytesWithTheIteratorsSwapped) {
    CPropagationPosition p;
    // Five different values, so that any two fields exchanged in the stream show up in the
    // comparison.
    p.accumulated_distance = 1.0;
    p.current_distance = 2.0;
    p.inside_roundtrip_distance = 3.0;
    p.iterator_within_element = 4;
    p.iterator_roundtrip = 5;

    CMemoryStream stream;
    CArchive out(stream, CArchive::store);
    StorePositionToArchive(out, p);
    // Three doubles of 8 bytes and two integers of 4 make 32 bytes, each low byte first. The
    // round-trip iterator comes before the one within the element.
    const unsigned char expected[32] = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F,  // 1.0
                                        0, 0, 0, 0, 0, 0, 0x00, 0x40,  // 2.0
                                        0, 0, 0, 0, 0, 0, 0x08, 0x40,  // 3.0
                                        5, 0, 0, 0,                    // round-trip iterator
                                        4, 0, 0, 0};                   // iterator within element
    ASSERT_EQ(stream.Data(), std::string(reinterpret_cast<const char*>(expected), sizeof expected));

    CMemoryStream in(stream.Data());
    CArchive load(in, CArchive::load);
    CPropagationPosition read;
    LoadPositionFromArchive(load, read);
    EXPECT_EQ(std::memcmp(&read, &p, sizeof p), 0);

    // One byte short, so only the last integer is incomplete. The earlier values could all be
    // read, yet the 9 and the 0.0 must survive: the loader may change the position only once
    // everything has arrived.
    CMemoryStream shortStream(stream.Data().substr(0, 31));
    CArchive shortLoad(shortStream, CArchive::load);
    CPropagationPosition untouched;
    untouched.iterator_roundtrip = 9;
    EXPECT_THROW(LoadPositionFromArchive(shortLoad, untouched), CArchiveException);
    EXPECT_EQ(untouched.iterator_roundtrip, 9);
    EXPECT_EQ(untouched.accumulated_distance, 0.0);
}

TEST_F(FieldRecords, PositionRecordHasItsExactTextAndReadsBack) {
    CPropagationPosition p;
    p.accumulated_distance = 1.0;
    p.current_distance = 2.5e-3;
    p.inside_roundtrip_distance = 3.0;
    p.iterator_within_element = 4;
    p.iterator_roundtrip = 5;
    const std::string path = m_folder.File("position.xml");
    {
        CXmlArchive archive;
        // An index of -1 leaves its attribute out, so the record carries only index="7". The
        // reader below must register with the same three indices to find it.
        CPropagationPosition::RegisterXml(p, archive, 7, -1, -1);
        ASSERT_EQ(archive.AppendToFile(path, true), 0);
    }
    // The element order differs from the binary form: the iterator within the element comes first
    // here, and inside_roundtrip_distance is last.
    EXPECT_EQ(ReadWholeFile(path),
              "<lumivo><position index=\"7\">"
              "<accumulated_distance type=\"double\">1</accumulated_distance>"
              "<current_distance type=\"double\">0.0025</current_distance>"
              "<iterator_within_element type=\"long\">4</iterator_within_element>"
              "<iterator_roundtrip type=\"long\">5</iterator_roundtrip>"
              "<inside_roundtrip_distance type=\"double\">3</inside_roundtrip_distance>"
              "</position></lumivo>");

    CXmlArchive reader;
    CPropagationPosition read;
    CPropagationPosition::RegisterXml(read, reader, 7, -1, -1);
    ASSERT_EQ(reader.LoadFile(path), 0);
    reader.ReadRecords(true);
    EXPECT_EQ(std::memcmp(&read, &p, sizeof p), 0);
}

// ---- Field records

TEST_F(FieldRecords, FieldRecordsHaveTheirExactTextAndReadBackIntoALargerArray) {
    CDataArrayComplex field = MakeField();
    const std::string path = m_folder.File("written.xml");
    {
        CXmlArchive archive;
        CDataArrayComplex::RegisterXml(field, archive, 0, -1, 0);
        ASSERT_EQ(archive.AppendToFile(path, true), 0);
    }
    const std::string text = ReadWholeFile(path);
    EXPECT_EQ(text, std::string("<lumivo>") + kFieldXml + "</lumivo>");

    // The target differs from the file wherever the read should act: 8 samples instead of 4, and
    // another axis option. The power_sum of 42 is a marker that the read must not touch.
    CDataArrayComplex read(8);
    read.Clear();
    read.sample_axis.SwitchToFrequency();
    read.power_sum = 42.0;
    ReadFieldText(text, read);
    ExpectSamples(read, field);
    EXPECT_EQ(read.repetition_rate, 8e7);
    EXPECT_EQ(read.sample_axis.time_intervall, 3e-12);
    EXPECT_EQ(read.sample_axis.freq_intervall, 7.5e11);
    EXPECT_EQ(read.sample_axis.FrequencyNull, 2e14);
    EXPECT_EQ(read.sample_axis.current_option, 0);
    EXPECT_EQ(read.sample_axis.datapoints, 4);
    EXPECT_EQ(read.power_sum, 42.0);  // statistics are the caller's business
    // With dt = 1 ps, the last of four samples at +1 ps means a grid of -2, -1, 0 and 1 ps.
    read.sample_axis.SwitchToTime();
    EXPECT_NEAR(read.sample_axis.GetValue(3), 1e-12, 1e-27);  // dt = 1 ps: the grid works
}

TEST_F(FieldRecords, AProjectWithOneFieldLeavesTheSecondAlone) {
    CDataArrayComplex first = MakeField();
    const std::string path = m_folder.File("project.xml");
    {
        CXmlArchive archive;
        CDataArrayComplex::RegisterXml(first, archive, -1, -1, 0);
        ASSERT_EQ(archive.AppendToFile(path, true), 0);
    }
    CDataArrayComplex one(2), two(2);
    one.Clear();
    // Non-zero samples, and a size other than the file's 4, so that clearing or resizing this
    // array would be noticed.
    two.SetValue(0, 7.0, 8.0);
    two.SetValue(1, 9.0, 10.0);
    const CDataArrayComplex twoBefore = two;
    CXmlArchive reader;
    CDataArrayComplex::RegisterXml(one, reader, -1, -1, 0);
    // Registered for field 1, which the file lacks; a registration without a record must leave its
    // array alone.
    CDataArrayComplex::RegisterXml(two, reader, -1, -1, 1);
    ASSERT_EQ(reader.LoadFile(path), 0);
    reader.ReadRecords(true);
    ExpectSamples(one, first);
    ExpectSamples(two, twoBefore);
}

TEST_F(FieldRecords, CountsFromTheFileKeepTheBuffersConsistent) {
    const auto variables = [](const std::string& count) {
        return "<lumivo><Field-Variables index=\"0\" field=\"0\"><datapoints type=\"int\">" + count +
               "</datapoints></Field-Variables></lumivo>";
    };
    // A plausible count without data: the array takes that count with zero samples.
    CDataArrayComplex resized = MakeField();
    // Three samples would take 48 bytes, or 64 base64 characters, which a document of this length
    // could hold. The old samples start with 1, so a resize that kept them would fail the zero
    // check.
    ReadFieldText(variables("3"), resized);
    ASSERT_EQ(resized.GetSize(), 3);
    ASSERT_TRUE(resized.HasData());
    for (int k = 0; k < 3; ++k) EXPECT_EQ(resized.GetReal(k), 0.0);

    // A negative count is a count of 0, as SetSize takes it.
    CDataArrayComplex emptied = MakeField();
    ReadFieldText(variables("-5"), emptied);
    EXPECT_EQ(emptied.GetSize(), 0);
    EXPECT_FALSE(emptied.HasData());

    // Counts that no file of this size could back with samples are not taken.
    for (const char* huge : {"2000000000", "99999999999999", "1000"}) {
        CDataArrayComplex kept = MakeField();
        ReadFieldText(variables(huge), kept);
        ExpectSamples(kept, MakeField());
    }
}

TEST_F(FieldRecords, BrokenFieldDataNeverLeaveStaleOrMissingSamples) {
    // Everything before the first Field-Variables tag, which is the complete axis record.
    const std::string axis =
        std::string(kFieldXml).substr(0, std::string(kFieldXml).find("<Field-Variables"));
    const auto data = [](const std::string& text) {
        return "<Field-Data index=\"0\" field=\"0\"><binary-complex-values type=\"field\">" + text +
               "</binary-complex-values></Field-Data>";
    };
    const std::string variables =
        "<Field-Variables index=\"0\" field=\"0\"><datapoints type=\"int\">4</datapoints></Field-Variables>";
    // Four samples take exactly 64 bytes. "AAAA" decodes to 3 bytes and 1000 characters to 750, so
    // neither length fits.
    const std::string cases[] = {
        data("AAAA"),                                // too short
        data("not base64 at all, but long enough"),  // garbage decodes to the wrong length
        data(std::string(1000, '/')),                // too long for 4 samples
        "<Field-Data index=\"0\" field=\"0\"><binary-complex-values type=\"int\">1</binary-complex-values>"
        "</Field-Data>",  // another type: skipped, the count alone applies
    };
    for (const std::string& fieldData : cases) {
        CDataArrayComplex read(8);
        // Filled with -1 so that a stale sample can be told from the zeros expected after bad
        // data.
        for (int k = 0; k < 8; ++k) read.SetValue(k, -1.0, -1.0);
        ReadFieldText("<lumivo>" + axis + variables + fieldData + "</lumivo>", read);
        ASSERT_EQ(read.GetSize(), 4) << fieldData;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(read.GetReal(k), 0.0) << fieldData;
            EXPECT_EQ(read.GetImag(k), 0.0) << fieldData;
        }
    }

    // A file cut short does not load, and the array stays as it was.
    CDataArrayComplex field = MakeField();
    const std::string full = std::string("<lumivo>") + kFieldXml + "</lumivo>";
    const std::string path = m_folder.File("cut.xml");
    // Half of the text lacks the closing tags, so the document is not well formed.
    WriteWholeFile(path, full.substr(0, full.size() / 2));
    CDataArrayComplex kept = MakeField();
    CXmlArchive archive;
    CDataArrayComplex::RegisterXml(kept, archive, 0, -1, 0);
    EXPECT_NE(archive.LoadFile(path), 0);
    // Called despite the failed load on purpose: with nothing loaded it must not change the
    // registered array.
    archive.ReadRecords(true);
    ExpectSamples(kept, field);
}
