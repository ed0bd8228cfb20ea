#include <gtest/gtest.h>

#include "CCrossSection.h"
#include "CrossSectionFile.h"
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

}  // namespace
}  // namespace lumivo
