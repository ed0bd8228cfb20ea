// Propagation files that carry the element's parameter set with every frame: the XML form gives each
// frame's set back from that frame's records alone, the binary form carries no set and leaves the
// target alone.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "CDataArrayComplex.h"
#include "CNLSEParameter.h"
#include "CPropagationFile.h"
#include "CPropagationPosition.h"
#include "ParameterFileTestSupport.h"

namespace lumivo {
namespace {

constexpr int kSamples = 64;
constexpr int kFrames = 4;

CDataArrayComplex MakeField(int k) {
    CDataArrayComplex field(kSamples);
    field.sample_axis.SetTimeWindow(kSamples, 4e-12, 2.8e14);
    field.repetition_rate = 8e7;
    for (int i = 0; i < kSamples; ++i) field.SetValue(i, 0.125 * i + k, -0.25 * k);
    field.UpdateStatistics();
    return field;
}

CPropagationPosition MakePosition(int k) {
    CPropagationPosition position;
    position.accumulated_distance = 0.5 + 0.25 * k;
    position.current_distance = 0.25 * k;
    position.iterator_within_element = 10 * k;
    position.iterator_roundtrip = k;
    return position;
}

// Every setting of the record changed from its default, and frames that differ from each other in
// typed settings, a peak, rows and the pump-power matrices (present in some frames only).
void MakeFrameSet(CNLSEParameter& set, int k) {
    test::MakeNonDefault(set);
    const std::string number = std::to_string(k);
    set.NLSE_BETA1 = 0.5 + k;
    set.NLSE_TYPE_OF_PROPAGATION = k;
    set.NLSE_RAMAN_RESPONSE = k % 2 == 0;
    set.NLSE_GAIN_FILE = "gain-" + number + ".txt";
    set.cross_section.abs_height[14] = 100.0 + k;
    set.SetExpression(8, "0.03" + number);
    set.SetExpression(111, number + "*b");
    if (k % 2 == 0) {
        EXPECT_TRUE(set.pump_power_forward.Allocate(3, 2));
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 2; ++y) set.pump_power_forward.At(x, y) = 1e-3 * (k + 1) * (x + 0.5 * y);
    }
    if (k == 1) {
        EXPECT_TRUE(set.pump_power_backward.Allocate(1, 1));
        set.pump_power_backward.At(0, 0) = 2.75;
    }
}

// What a frame's records hold of a set: the typed settings with the peaks, the row expressions and
// the two pump-power matrices.
struct RecordContent {
    test::SettingSnapshot settings;
    std::array<std::string, CNLSEParameter::kParameterCount> expressions;
    std::array<std::vector<double>, 2> pumps;
    std::array<int, 4> pumpDims{};
};

RecordContent ContentOf(const CNLSEParameter& set) {
    RecordContent content;
    content.settings = test::SnapshotSettings(set);
    for (int i = 0; i < CNLSEParameter::kParameterCount; ++i) content.expressions[i] = set.GetExpression(i);
    const CMapBuffer* maps[2] = {&set.pump_power_forward, &set.pump_power_backward};
    for (int m = 0; m < 2; ++m) {
        content.pumpDims[2 * m] = maps[m]->m_width;
        content.pumpDims[2 * m + 1] = maps[m]->m_height;
        for (int x = 0; x < maps[m]->m_width; ++x)
            for (int y = 0; y < maps[m]->m_height; ++y) content.pumps[m].push_back(maps[m]->At(x, y));
    }
    return content;
}

void ExpectSameContent(const RecordContent& actual, const RecordContent& expected) {
    // The XML form keeps every double to the last bit.
    test::ExpectSameSettings(actual.settings, expected.settings, 0.0);
    for (int i = 0; i < CNLSEParameter::kParameterCount; ++i)
        EXPECT_EQ(actual.expressions[i], expected.expressions[i]) << "row " << i;
    EXPECT_EQ(actual.pumpDims, expected.pumpDims);
    EXPECT_EQ(actual.pumps, expected.pumps);
}

struct FormCase {
    const char* file;
    bool carriesParameters;
};

// The value as test listings show it: the same text in every run, unlike the case's raw bytes.
void PrintTo(const FormCase& c, std::ostream* os) {
    *os << c.file << (c.carriesParameters ? ", with parameter sets" : ", without parameter sets");
}

TEST(PropagationFileParameterForms, CasesPrintAsWhatTheyAre) {
    EXPECT_EQ(::testing::PrintToString(FormCase{"run.bpfx", true}), "run.bpfx, with parameter sets");
}

class PropagationFileParameter : public test::DecimalCommaTest,
                                 public ::testing::WithParamInterface<FormCase> {
protected:
    test::CScratchFolder m_folder;
};

TEST_P(PropagationFileParameter, EachFrameGivesBackItsOwnSetInReverseOrder) {
    const std::string path = m_folder.File(GetParam().file);
    std::vector<RecordContent> written;
    {
        CPropagationFile file;
        file.SetFileName(path);
        ASSERT_TRUE(file.OpenForWriting(false, MakeField(0), nullptr));
        for (int k = 0; k < kFrames; ++k) {
            CNLSEParameter set;
            MakeFrameSet(set, k);
            written.push_back(ContentOf(set));
            const CDataArrayComplex field = MakeField(k);
            const CPropagationPosition position = MakePosition(k);
            ASSERT_TRUE(file.AppendFrame(false, &position, &field, nullptr, &set));
        }
        ASSERT_TRUE(file.Close());
    }

    CPropagationFile file;
    file.SetFileName(path);
    ASSERT_TRUE(file.OpenForReading());
    ASSERT_EQ(file.number_of_frames, kFrames);
    const RecordContent untouched = ContentOf(CNLSEParameter());
    // One set for all frames: every frame must replace what the one read before it left, the
    // pump-power matrices that a frame lacks included.
    CNLSEParameter set;
    CDataArrayComplex field;
    CPropagationPosition position;
    for (int k = kFrames - 1; k >= 0; --k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(file.ReadFrame(k, &field, nullptr, &position, &set));
        ExpectSameContent(ContentOf(set), GetParam().carriesParameters ? written[k] : untouched);
        const CDataArrayComplex expected = MakeField(k);
        ASSERT_EQ(field.GetSize(), kSamples);
        EXPECT_EQ(field.GetReal(kSamples - 1), expected.GetReal(kSamples - 1));
        EXPECT_EQ(field.GetImag(0), expected.GetImag(0));
        EXPECT_EQ(position.iterator_within_element, MakePosition(k).iterator_within_element);
        EXPECT_EQ(position.accumulated_distance, MakePosition(k).accumulated_distance);
    }
}

TEST_P(PropagationFileParameter, AFileWithoutFramesOpensWithNoFrames) {
    const std::string path = m_folder.File(GetParam().file);
    {
        CPropagationFile file;
        file.SetFileName(path);
        ASSERT_TRUE(file.OpenForWriting(false, MakeField(0), nullptr));
        ASSERT_TRUE(file.Close());
    }
    CPropagationFile file;
    file.SetFileName(path);
    ASSERT_TRUE(file.OpenForReading());
    EXPECT_EQ(file.number_of_frames, 0);

    // There is no frame 0: both forms refuse and leave the targets.
    CNLSEParameter set;
    set.SetExpression(8, "0.042");
    CDataArrayComplex field = MakeField(3);
    CPropagationPosition position = MakePosition(3);
    EXPECT_FALSE(file.ReadFrame(0, &field, nullptr, &position, &set));
    EXPECT_EQ(set.GetExpression(8), "0.042");
    EXPECT_EQ(field.GetReal(1), MakeField(3).GetReal(1));
    EXPECT_EQ(position.iterator_roundtrip, 3);
}

INSTANTIATE_TEST_SUITE_P(Forms, PropagationFileParameter,
                         ::testing::Values(FormCase{"run.bpfx", true}, FormCase{"run.bpf", false}),
                         [](const ::testing::TestParamInfo<FormCase>& info) {
                             return info.param.carriesParameters ? std::string("Xml") : std::string("Binary");
                         });

}  // namespace
}  // namespace lumivo
