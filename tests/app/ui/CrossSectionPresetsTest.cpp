// The built-in cross sections of the four fibres.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "CCrossSection.h"
#include "CrossSectionFile.h"
#include "CrossSectionPresets.h"

namespace lumivo {
namespace {

// The tests apply the built-in presets to a CCrossSection and compare its six peak tables with
// known values. Item numbers are shared by the name list and ApplyCrossSectionPreset: 1 to 4 are
// fibres, 0 is the prompt of the list. A preset overwrites the peak tables completely but leaves
// the other settings alone, so the tests fill the object with foreign values first. The last test
// sends a preset through a file and back.
int NonZeroPeaks(const CCrossSection::PeakArray& heights) {
    int n = 0;
    for (double h : heights) n += h != 0.0;
    return n;
}

TEST(CrossSectionPresets, ListTexts) {
    EXPECT_EQ(CrossSectionPresetName(0), "select cross sections ...");
    EXPECT_EQ(CrossSectionPresetName(1), "Ytterbium-doped fused silica fiber (Nufern NuGEN 9)");
    EXPECT_EQ(CrossSectionPresetName(2), "Ytterbium-doped fused silica fiber (highly P-doped)");
    EXPECT_EQ(CrossSectionPresetName(3), "Er-only doped fused silica fiber (generic)");
    EXPECT_EQ(CrossSectionPresetName(4), "Thulium-doped fused silica fiber (generic)");
    EXPECT_EQ(CrossSectionPresetName(5), "");
}

TEST(CrossSectionPresets, EachFibreReplacesEveryPeakAndKeepsTheRest) {
    struct Case {
        int item;
        int absorption, emission;
        double firstAbsorptionCenter;
    };
    // The columns are the item, the number of absorption and emission peaks with a height other
    // than zero, and the centre of the first absorption peak in nm.
    for (const Case& c :
         {Case{1, 6, 5, 973.12}, Case{2, 6, 3, 952.85}, Case{3, 7, 5, 976.72}, Case{4, 5, 3, 793.0}}) {
        CCrossSection cs;
        // Foreign values in every row, so a row the preset failed to overwrite shows up in the
        // checks of row 14.
        cs.abs_fwhm.fill(9.0);
        cs.em_center.fill(1234.0);
        cs.mccumber = true;
        cs.dopant_mass = 167.26;
        ASSERT_TRUE(ApplyCrossSectionPreset(cs, c.item));
        EXPECT_EQ(NonZeroPeaks(cs.abs_height), c.absorption) << c.item;
        EXPECT_EQ(NonZeroPeaks(cs.em_height), c.emission) << c.item;
        EXPECT_EQ(cs.abs_center[0], c.firstAbsorptionCenter);
        // Rows past the fibre's own are cleared in all three values.
        EXPECT_EQ(cs.abs_fwhm[14], 0.0);
        EXPECT_EQ(cs.em_center[14], 0.0);
        EXPECT_TRUE(cs.mccumber);
        EXPECT_EQ(cs.dopant_mass, 167.26);
    }
}

// A preset does not depend on what the tables held before it.
TEST(CrossSectionPresets, ErbiumAfterYtterbiumLeavesNoYtterbiumRow) {
    CCrossSection afterYtterbium;
    ApplyCrossSectionPreset(afterYtterbium, 1);
    ApplyCrossSectionPreset(afterYtterbium, 3);
    CCrossSection erbium;
    ApplyCrossSectionPreset(erbium, 3);
    // Pointers to members let one loop compare all six tables; equal heights alone would not
    // reveal a stale centre or width.
    for (auto member : {&CCrossSection::abs_height, &CCrossSection::abs_center, &CCrossSection::abs_fwhm,
                        &CCrossSection::em_height, &CCrossSection::em_center, &CCrossSection::em_fwhm})
        EXPECT_EQ(afterYtterbium.*member, erbium.*member);
}

TEST(CrossSectionPresets, ValuesAreTheExactDoublesOfTheDataSets) {
    CCrossSection cs;
    ApplyCrossSectionPreset(cs, 3);
    // One unit in the last place below 275.1, not 275.1 itself.
    EXPECT_EQ(cs.abs_height[2], std::nextafter(275.1, 0.0));
    EXPECT_EQ(cs.abs_height[3], std::nextafter(293.3, 0.0));
    // The second argument of nextafter only gives the direction: 1000.0 means the next double
    // above 294.2, 0.0 the next one below. EXPECT_EQ is needed, since a comparison with a
    // tolerance could not tell such neighbours apart.
    EXPECT_EQ(cs.em_height[0], std::nextafter(294.2, 1000.0));
    EXPECT_EQ(cs.abs_fwhm[1], std::nextafter(5.48443, 10.0));
    ApplyCrossSectionPreset(cs, 4);
    EXPECT_EQ(cs.em_fwhm[0], std::nextafter(44.57558, 0.0));
}

TEST(CrossSectionPresets, OtherItemsChangeNothing) {
    // Item 0 is the prompt; -1 and 5 lie just outside the fibres 1 to 4.
    for (int item : {0, -1, 5}) {
        CCrossSection cs;
        EXPECT_FALSE(ApplyCrossSectionPreset(cs, item));
        EXPECT_EQ(cs.abs_height, CCrossSection().abs_height);
    }
}

// The file keeps six significant digits.
TEST(CrossSectionPresets, ErbiumThroughAFileComesBackToSixDigits) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "lumivo-erbium-preset.csf";
    CCrossSection cs;
    ApplyCrossSectionPreset(cs, 3);
    ASSERT_TRUE(SaveCrossSectionFile(path.string(), cs));
    CCrossSection read;
    ASSERT_TRUE(LoadCrossSectionFile(path.string(), read));
    // The values are already in read, so the file can go before the checks.
    std::filesystem::remove(path);
    EXPECT_EQ(read.abs_fwhm[0], 23.5214);
    // The preset's height is one step below 275.1; written with six digits it becomes 275.1 and
    // reads back as exactly that double.
    EXPECT_EQ(read.abs_height[2], 275.1);
    EXPECT_EQ(read.abs_fwhm[6], 33.7451);
    EXPECT_EQ(read.em_fwhm[3], 6.10122);
    // Erbium has seven absorption peaks, in rows 0 to 6, so row 7 is the first empty one and must
    // stay empty after the round trip.
    EXPECT_EQ(read.abs_height[7], 0.0);
}

}  // namespace
}  // namespace lumivo
