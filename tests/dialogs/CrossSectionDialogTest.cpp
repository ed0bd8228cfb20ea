// The cross-section dialog on a real parameter set: presets, ".csf" files, Cancel, Enter.
#include <gtest/gtest.h>
#include <wx/choice.h>

#include <filesystem>
#include <fstream>

#include "CArchive.h"
#include "CDialogRareEarthIonCrossSection.h"
#include "CNLSEParameter.h"
#include "DialogsTestSupport.h"

namespace lumivo {
namespace {

using D = CDialogRareEarthIonCrossSection;

// Works the cross-section dialog through its controls and compares the fields with the parameter
// set the dialog points to, with files written to a scratch folder and with the recorded messages.
// Every test gets its own dialog and set. The file dialog is replaced by a handler that logs each
// question in `asked` and answers with `nextPath`, so a test sets `nextPath` before it clicks Save
// or Load. An empty `nextPath` plays the user cancelling.
class CrossSectionDialog : public testing::Test {
protected:
    CrossSectionDialog() : config("csdialog") {
        // The process id keeps test programs running at the same time out of each other's folder;
        // the destructor frees the name for the next test.
        folder = std::filesystem::temp_directory_path() / ("lumivo-cs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        ui.services().SetFileDialogHandler([this](bool open, const std::string& extension,
                                                  const std::string& name, const std::string& filter,
                                                  std::string& path) {
            asked.push_back({open, extension, name, filter});
            path = nextPath;
            return !nextPath.empty();
        });
        // The dialog works on the fixture's set through this pointer, which has to be in place
        // before the dialog is shown.
        dialog->m_pParameter = &set;
        dialog->Show();
        test::PumpEvents();
    }
    ~CrossSectionDialog() override {
        // wxWidgets only marks a top-level window for deletion here. Pumping events lets that
        // deletion happen while `set`, which the dialog still points to, is alive.
        dialog->Destroy();
        test::PumpEvents();
        std::filesystem::remove_all(folder);
    }

    void ChoosePreset(int item) { test::Choose(dialog, D::kIdPresets, item); }

    struct Question {
        bool open;
        std::string extension, name, filter;
    };
    test::ScopedConfig config;
    test::RecordingUi ui;
    std::filesystem::path folder;
    std::string nextPath;
    std::vector<Question> asked;
    CNLSEParameter set;
    // Declared last, so the configuration, the recording services and the set exist before the
    // dialog is built. It is freed through Destroy(), not delete.
    D* dialog = new D(nullptr);
};

TEST_F(CrossSectionDialog, OpensOnTheSetWithThePresetPrompt) {
    EXPECT_EQ(dialog->GetTitle(), "Emission Absorption Cross Section");
    // The first index is the peak, counted from 0; the second picks height (0), centre (1) or
    // width (2).
    EXPECT_EQ(test::TextOf(dialog, D::kIdAbsorption[0][1]), "950");
    EXPECT_EQ(test::TextOf(dialog, D::kIdEmission[4][2]), "90");
    auto* presets = dynamic_cast<wxChoice*>(dialog->FindWindow(D::kIdPresets));
    ASSERT_EQ(presets->GetCount(), 5u);
    EXPECT_EQ(presets->GetSelection(), 0);
    EXPECT_EQ(presets->GetString(3), "Er-only doped fused silica fiber (generic)");
}

TEST_F(CrossSectionDialog, ErbiumThroughSaveAndLoadComesBackToSixDigits) {
    ChoosePreset(3);
    EXPECT_EQ(test::TextOf(dialog, D::kIdAbsorption[0][2]), "23.52137");
    EXPECT_EQ(dynamic_cast<wxChoice*>(dialog->FindWindow(D::kIdPresets))->GetSelection(), 0);

    nextPath = (folder / "erbium.csf").string();
    test::ClickButton(dialog, D::kIdSave);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].open);
    EXPECT_EQ(asked[0].extension, "csf");
    EXPECT_EQ(asked[0].name, "cross section file");
    EXPECT_EQ(asked[0].filter, "cross section (*.csf)|*.csf||");

    // Another preset overwrites the erbium values, so what is checked after Load can only come
    // from the file.
    ChoosePreset(1);
    test::ClickButton(dialog, D::kIdLoad);
    EXPECT_TRUE(asked[1].open);
    // The file keeps six significant digits: 23.52137 comes back as 23.5214, in the field and in
    // the set alike.
    EXPECT_EQ(test::TextOf(dialog, D::kIdAbsorption[0][2]), "23.5214");
    EXPECT_EQ(set.cross_section.abs_fwhm[0], 23.5214);
    EXPECT_EQ(set.cross_section.abs_height[2], 275.1);
    EXPECT_EQ(set.cross_section.em_center[4], 1603.36);
    EXPECT_EQ(test::TextOf(dialog, D::kIdEmission[5][0]), "0") << "the ytterbium rows are gone";
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CrossSectionDialog, AFileOfOneKeyChangesOnlyItsField) {
    const std::string path = (folder / "one.csf").string();
    {
        // A file is a run of strings, each key followed by its value. The 3 in this key is the
        // index from 0, so it lands in em_center[3].
        CMemoryStream stream;
        CArchive archive(stream, CArchive::store);
        archive.WriteString("NLSE_FIBER_EM_WL_3");
        archive.WriteString("1550");
        // Flushed first, so that Data() holds everything the archive was given.
        archive.Flush();
        std::ofstream(path, std::ios::binary) << stream.Data();
    }
    const CCrossSection before = set.cross_section;
    nextPath = path;
    test::ClickButton(dialog, D::kIdLoad);
    EXPECT_EQ(test::TextOf(dialog, D::kIdEmission[3][1]), "1550");
    CCrossSection expected = before;
    expected.em_center[3] = 1550.0;
    // Compares all six lists whole, so a change to any other peak would show.
    for (auto member : {&CCrossSection::abs_height, &CCrossSection::abs_center, &CCrossSection::abs_fwhm,
                        &CCrossSection::em_height, &CCrossSection::em_center, &CCrossSection::em_fwhm})
        EXPECT_EQ(set.cross_section.*member, expected.*member);
}

TEST_F(CrossSectionDialog, AFailedSaveSaysSo) {
    // The folder "missing" is never created, so the file cannot be opened for writing.
    nextPath = (folder / "missing" / "x.csf").string();
    test::ClickButton(dialog, D::kIdSave);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], D::kTextSaveFailed);
    nextPath.clear();  // a cancelled file dialog says nothing
    test::ClickButton(dialog, D::kIdSave);
    EXPECT_EQ(ui.messages.size(), 1u);
}

// A file that holds no cross-section key, and one that cannot be opened, are refused with a message;
// the peaks and the fields keep their values.
TEST_F(CrossSectionDialog, AFileThatIsNoCrossSectionFileIsRefusedWithAMessage) {
    const std::string zeros = (folder / "zeros.csf").string();
    std::ofstream(zeros, std::ios::binary) << std::string(512, '\0');
    const CCrossSection before = set.cross_section;
    for (const std::string& path : {zeros, (folder / "missing.csf").string()}) {
        // Cleared for each path, so the count of one below belongs to this load alone.
        ui.messages.clear();
        nextPath = path;
        test::ClickButton(dialog, D::kIdLoad);
        ASSERT_EQ(ui.messages.size(), 1u) << path;
        EXPECT_EQ(ui.messages[0], D::kTextLoadFailed);
        EXPECT_EQ(set.cross_section.abs_center, before.abs_center);
        EXPECT_EQ(test::TextOf(dialog, D::kIdAbsorption[0][1]), "950");
    }
    ui.messages.clear();
    nextPath.clear();  // a cancelled file dialog says nothing
    test::ClickButton(dialog, D::kIdLoad);
    EXPECT_TRUE(ui.messages.empty());
}

// Cancel closes the dialog but takes nothing back: 12.5 and 1030 stay in the set.
TEST_F(CrossSectionDialog, CancelKeepsWhatWasTyped) {
    test::Type(dialog, D::kIdAbsorption[0][0], "12.5");
    test::Type(dialog, D::kIdEmission[9][1], "1030");
    test::ClickButton(dialog, wxID_CANCEL);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(set.cross_section.abs_height[0], 12.5);
    EXPECT_EQ(set.cross_section.em_center[9], 1030.0);
}

TEST_F(CrossSectionDialog, EnterClosesWithOkAndMcCumberIsStored) {
    test::ClickCheck(dialog, D::kIdMcCumber);
    // Checked while the dialog is still open: the click itself stores the choice, without waiting
    // for OK.
    EXPECT_TRUE(set.cross_section.mccumber);
    test::Type(dialog, D::kIdAbsorption[1][2], "30");
    test::PressKey(dialog, dialog->FindWindow(D::kIdAbsorption[1][2]), WXK_RETURN);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(set.cross_section.abs_fwhm[1], 30.0);
}

}  // namespace
}  // namespace lumivo
