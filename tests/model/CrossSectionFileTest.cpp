#include <gtest/gtest.h>

#include "CCrossSection.h"
#include "CrossSectionFile.h"
#include "NonRegularFiles.h"
#include "ParameterFileTestSupport.h"

namespace lumivo {
namespace {

class CrossSectionFile : public test::DecimalCommaTest {
protected:
    test::CScratchFolder m_folder;
};

TEST_F(CrossSectionFile, ThePeaksComeBackWithSixDigitsAndNothingElseIsTouched) {
    CCrossSection written;
    int n = 0;
    VisitCrossSectionPeaks(written, [&n](const std::string&, double& value) { value = ++n * 1.0000123; });
    const std::string path = m_folder.File("peaks.csf");
    ASSERT_TRUE(SaveCrossSectionFile(path, written));

    // 90 pairs without a tag, in peak order.
    const std::vector<std::string> strings = test::ArchiveStrings(test::ReadWholeFile(path));
    ASSERT_EQ(strings.size(), 180u);
    EXPECT_EQ(strings[0], "NLSE_FIBER_ABS_CS_0");
    EXPECT_EQ(strings[1], "1.00001");
    EXPECT_EQ(strings[178], "NLSE_FIBER_EM_FWHM_14");
    EXPECT_EQ(strings[179], "90.0011");

    CCrossSection read;
    read.mccumber = true;
    read.ion_density = 4.5;
    ASSERT_TRUE(LoadCrossSectionFile(path, read));
    EXPECT_EQ(read.abs_height[0], 1.00001);
    EXPECT_EQ(read.em_fwhm[14], 90.0011);
    EXPECT_EQ(read.em_center[7], 47.0006);  // peak 7, fifth value: pair 47
    EXPECT_TRUE(read.mccumber);
    EXPECT_EQ(read.ion_density, 4.5);
}

TEST_F(CrossSectionFile, UnknownKeysAndACutPairAreSkippedAndAMissingFileFails) {
    const std::string path = m_folder.File("partial.csf");
    std::string bytes =
        test::ArchiveBytes({"NLSE_FIBER_EM_CS_3", "12.5", "NLSE_BETA1", "3", "NLSE_FIBER_ABS_WL_2", "1550"});
    test::WriteWholeFile(path, bytes.substr(0, bytes.size() - 3));

    CCrossSection read;
    const CCrossSection defaults;
    ASSERT_TRUE(LoadCrossSectionFile(path, read));
    EXPECT_EQ(read.em_height[3], 12.5);
    EXPECT_EQ(read.abs_center[2], defaults.abs_center[2]);

    EXPECT_FALSE(LoadCrossSectionFile(m_folder.File("missing.csf"), read));
    EXPECT_FALSE(SaveCrossSectionFile(m_folder.File("missing/peaks.csf"), read));
}

// A file that holds none of the peak keys (zeros read as empty strings, other keys only) and a file
// larger than any cross-section file are refused, and the peaks keep their values. The large one is
// refused unread: reading 64 MiB pair by pair took more than a minute.
TEST_F(CrossSectionFile, AFileWithoutPeakKeysOrOverTheBoundIsRefused) {
    struct Case {
        const char* name;
        off_t zeros;  // a sparse file of this size, or the pairs below when 0
        std::vector<std::string> pairs;
    };
    const Case cases[] = {
        {"zeros.csf", 4096, {}},
        {"empty.csf", 0, {}},
        {"foreign.csf", 0, {"NLSE_BETA1", "3", "NLSE_FIBER_EM_CS_15", "2"}},
        {"huge.csf", off_t{64} << 20, {}},
        {"just-over.csf", static_cast<off_t>(kMaxCrossSectionFileBytes + 1), {}},
    };
    for (const Case& c : cases) {
        const std::string path = m_folder.File(c.name);
        if (c.zeros > 0)
            ASSERT_TRUE(test::MakeSparseFile(path, c.zeros));
        else
            test::WriteWholeFile(path, test::ArchiveBytes(c.pairs));
        CCrossSection read;
        read.em_height[3] = 7.5;
        test::CBlockingGuard guard(std::string("reading ") + c.name, 10);
        EXPECT_FALSE(LoadCrossSectionFile(path, read)) << c.name;
        EXPECT_EQ(read.em_height[3], 7.5) << c.name;
        EXPECT_EQ(read.abs_center, CCrossSection().abs_center) << c.name;
        std::remove(path.c_str());
    }

    // At the bound a file of pairs is still read: a known pair, then zeros (empty strings) to the bound.
    const std::string path = m_folder.File("at-bound.csf");
    std::string bytes = test::ArchiveBytes({"NLSE_FIBER_EM_CS_3", "12.5"});
    bytes.resize(kMaxCrossSectionFileBytes, '\0');
    test::WriteWholeFile(path, bytes);
    CCrossSection read;
    ASSERT_TRUE(LoadCrossSectionFile(path, read));
    EXPECT_EQ(read.em_height[3], 12.5);
}

}  // namespace
}  // namespace lumivo
