/*
 * Checks how a document is saved, opened and restored: XML projects, older archive projects with
 * the extension ".qox", the settings bundle written at close, and the definition and parameter
 * files. The tests save from one document and load into another, or load a damaged file and
 * compare the open document with what it held before. CScriptedUi answers message boxes and file
 * dialogs, and CFakePrompt answers the question of which sections to load. The fixture points
 * XDG_DATA_HOME into a folder of its own before any document is made, so the bundle lands there.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <functional>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "AttributeForms.h"
#include "CArchive.h"
#include "CFileListStore.h"
#include "CPlotRangeSelector.h"
#include "CXmlArchive.h"
#include "DocumentTestSupport.h"
#include "ElementTable.h"
#include "FieldArchive.h"
#include "IoTestSupport.h"
#include "ProjectFiles.h"
#include "RecordingUi.h"
#include "SettingsSerializers.h"
#include "NonRegularFiles.h"

using namespace lumivo;
using namespace lumivo::testing;
namespace fs = std::filesystem;
using lumivo::test::CBlockingGuard;
using lumivo::test::MakeSparseFile;
using lumivo::test::MakeSpecialPaths;
using lumivo::test::SpecialPath;

namespace {

// Reads in binary mode, so comparisons with the result are byte for byte. A file that can't be
// opened reads as empty text.
std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
}

// Message boxes answer `answer`; file dialogs answer `chosen` (cancelled while it is empty).
class CScriptedUi : public lumivo::test::CRecordingUi {
public:
    // Recorded by the base class first, so a test can check the text as well as steer the answer.
    int MessageBox(const std::string& text, const std::string& caption, unsigned style) override {
        CRecordingUi::MessageBox(text, caption, style);
        return answer;
    }
    bool FileDialog(bool open, const std::string&, const std::string& fileName, const std::string&,
                    std::string& path) override {
        // The dialog is noted before the answer is chosen, so a cancelled one is listed too, with
        // its direction and the file name it suggested.
        dialogs.push_back(std::string(open ? "open:" : "save:") + fileName);
        if (chosen.empty()) return false;
        path = chosen;
        return true;
    }
    int answer = kIdYes;
    std::string chosen;
    std::vector<std::string> dialogs;
};

// Replaces the question asked when a project is opened. It installs itself on construction and
// puts the previous prompt back on destruction, so it must outlive the opens it is meant to
// answer.
class CFakePrompt : public IProjectLoadPrompt {
public:
    CFakePrompt() : m_previous(SetProjectLoadPrompt(this)) {}
    ~CFakePrompt() override { SetProjectLoadPrompt(m_previous); }
    bool Ask(ProjectChoices& choices) override {
        // Counts each question, a cancelled one included; a test uses this to show that unreadable
        // files fail before anything is asked.
        ++asked;
        if (cancel) return false;
        if (loadAll)
            choices.fill(1);
        else
            choices = answer;
        return true;
    }
    // One entry per section of a project, 1 to load it and 0 to leave it out. All sections are
    // loaded unless a test changes this.
    ProjectChoices answer{1, 1, 1, 1, 1, 1, 1, 1};
    bool cancel = false;
    bool loadAll = false;
    int asked = 0;

private:
    IProjectLoadPrompt* m_previous;
};

class ProjectFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("lumivo-projects-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The old value is copied into a string because the pointer from getenv may not survive
        // the setenv that follows.
        const char* old = std::getenv("XDG_DATA_HOME");
        if (old != nullptr) oldXdg = old;
        setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        // The choices of the last prompt are remembered outside any document, so a test that left
        // sections out would otherwise pass that on to the next one.
        LoadProjectChoices().fill(1);
    }
    void TearDown() override {
        // An empty string means the variable wasn't set, and it is removed again instead of being
        // left behind with an empty value.
        if (oldXdg.empty())
            unsetenv("XDG_DATA_HOME");
        else
            setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
        fs::remove_all(folder);
    }

    // A document with a 64-sample first field of recognisable values.
    static void FillFields(CLumivoDoc& doc, bool second) {
        // The values follow from the index, so a check can name them: the first field holds 0.5 k,
        // giving 5.0 at sample 10 and 2.0 at sample 4, and the second holds 3.0 with k as its
        // imaginary part. The second field is filled even when it is marked unused, which lets a
        // test show that it is then not saved.
        doc.CurrentData.FirstField.SetSize(64);
        doc.CurrentData.SecondField.SetSize(64);
        for (int k = 0; k < 64; ++k) {
            doc.CurrentData.FirstField.SetValue(k, 0.5 * k, -0.25 * k);
            doc.CurrentData.SecondField.SetValue(k, 3.0, 1.0 * k);
        }
        doc.CurrentData.bUseSecondField = second ? 1 : 0;
    }

    fs::path folder;
    std::string oldXdg;
    CScriptedUi ui;
};

// Paths differing in case are two entries. New paths go to the front, so the lower-case one, added
// second, stands first; adding the other again doesn't move it, and an empty path is ignored.
TEST(FileListStore, KeepsPathsAsGivenAddsToFrontOnceAndRepairsPins) {
    CFileListStore list;
    list.AddFile("/home/Ann/Fibre.ppfx");
    list.AddFile("/home/ann/fibre.ppfx");
    list.AddFile("/home/Ann/Fibre.ppfx");  // already listed: keeps its place
    list.AddFile("");
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.files[0], "/home/ann/fibre.ppfx");
    EXPECT_EQ(list.files[1], "/home/Ann/Fibre.ppfx");
    list.pin_status[1] = true;
    // Index 5 is out of range and changes nothing. Removing index 0 then moves the remaining file
    // from 1 to 0, and its pin must move with it.
    list.RemoveAt(5);
    list.RemoveAt(0);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_TRUE(list.pin_status[0]);

    // A file whose two lists differ in length is repaired after reading.
    const fs::path path = fs::temp_directory_path() / ("lumivo-list-" + std::to_string(::getpid()) + ".xml");
    // Three files but a single pin, as a damaged list might hold.
    WriteText(path,
              "<lumivo><recent_file_list><files type=\"string_list\">"
              "<item>a</item><item>b</item><item>c</item></files>"
              "<pin_status type=\"bool_list\"><item>TRUE</item></pin_status></recent_file_list></lumivo>");
    CFileListStore read;
    CXmlArchive archive;
    read.RegisterXml(archive);
    if (archive.LoadFile(path.string()) == 0) archive.ReadRecords(true);
    read.Repair();
    EXPECT_EQ(read.files.size(), read.pin_status.size());
    fs::remove(path);
}

// Writes four settings groups from document a and reads them into a second document b through the
// same register functions. Several values sit in the last element of their array, such as plot 6
// and slot 9, where a loop one short would lose them.
TEST_F(ProjectFiles, SettingsGroupsRoundTripWithTheirKeysAndTypes) {
    CLinkedDocument a;
    a.document.PlotterSettings.data[6].y_label = "energy";
    a.document.PlotterSettings.fontweight_of_labels = 700;
    a.document.PlotterSettings.chart_bk_clr = 0x123456;
    a.document.ViewSettings.x_axis_selected[2][kContentTemporalPropagation] = 3;
    a.document.ViewSettings.scale_min_2D[3] = -42.5;
    a.document.ElementFileTable.bSave_bw[9] = true;
    a.document.ElementFileTable.file_elements[4] = "/x/el 4.ppfx";
    a.document.ME_ConvergencyLevel = 2.5e-7;
    a.measurement.current.user_expression[9] = "M1*2";

    const fs::path file = folder / "groups.xml";
    {
        // Numbers in the file keep their dot under a decimal-comma locale.
        const lumivo::test::CDecimalCommaLocale comma;
        CXmlArchive archive;
        RegisterMultiElementSettingsXml(a.document, archive);
        RegisterUserDefinedMeasuresXml(a.document, archive);
        RegisterPlotterSettingsXml(a.document.PlotterSettings, archive);
        RegisterViewSettingsXml(a.document.ViewSettings, archive);
        ASSERT_EQ(archive.AppendToFile(file.string(), true), 0);
        ASSERT_TRUE(archive.CloseOutput());
    }
    const std::string text = ReadText(file);
    // The level 2.5e-7 appears in the file with a dot and a two-digit exponent. Under the comma
    // locale active during writing, plain formatting would have produced "2,5e-07".
    EXPECT_NE(text.find("2.5e-07"), std::string::npos);
    for (const char* expected :
         {"Temporal_Propagation.x_axis_selected", "None.x_axis_selected",
          "Spectral_Propagation.y_axis_selected", "<Data-Plots_0>", "<Data-Plots_6>", "<View.1>", "<View.4>",
          "<measurement-userdefined-settings>", "<multi-element-settings>"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    // Plots are numbered 0 to 6 in the file while views start at 1, so neither Data-Plots_7 nor
    // View.0 may exist.
    EXPECT_EQ(text.find("<Data-Plots_7>"), std::string::npos);
    EXPECT_EQ(text.find("<View.0>"), std::string::npos);
    EXPECT_NE(text.find("<bGridX type=\"int\""), std::string::npos);
    EXPECT_NE(text.find("<fontweight_of_labels type=\"long\""), std::string::npos);
    EXPECT_NE(text.find("<chart_bk_clr type=\"rgb\""), std::string::npos);

    CLinkedDocument b;
    // A new archive is needed because registration ties the keys to the members of one document;
    // reading through the first would write back into a.
    CXmlArchive archive;
    RegisterMultiElementSettingsXml(b.document, archive);
    RegisterUserDefinedMeasuresXml(b.document, archive);
    RegisterPlotterSettingsXml(b.document.PlotterSettings, archive);
    RegisterViewSettingsXml(b.document.ViewSettings, archive);
    ASSERT_EQ(archive.LoadFile(file.string()), 0);
    archive.ReadRecords(true);
    EXPECT_EQ(b.document.PlotterSettings.data[6].y_label, "energy");
    EXPECT_EQ(b.document.PlotterSettings.fontweight_of_labels, 700);
    EXPECT_EQ(b.document.PlotterSettings.chart_bk_clr, 0x123456u);
    EXPECT_EQ(b.document.ViewSettings.x_axis_selected[2][kContentTemporalPropagation], 3);
    EXPECT_EQ(b.document.ViewSettings.scale_min_2D[3], -42.5);
    EXPECT_TRUE(b.document.ElementFileTable.bSave_bw[9]);
    EXPECT_EQ(b.document.ElementFileTable.file_elements[4], "/x/el 4.ppfx");
    EXPECT_EQ(b.document.ME_ConvergencyLevel, 2.5e-7);
    EXPECT_EQ(b.measurement.current.user_expression[9], "M1*2");
}

// Two kinds of gap are covered. The groups of the single views are absent altogether, and the loop
// group is present but lacks its save flags. In both cases the values set beforehand, 7.0 and
// true, have to survive, while the keys that are there take effect.
TEST_F(ProjectFiles, MissingGroupsAndKeysLeaveTheirMembers) {
    CLinkedDocument d;
    d.document.ViewSettings.scale_min_2D[0] = 7.0;
    d.document.ElementFileTable.bSave_bw[2] = true;
    const fs::path file = folder / "partial.xml";
    WriteText(file,
              "<lumivo><View.General><number_of_views type=\"int\">2</number_of_views></View.General>"
              "<multi-element-settings><ME_number_of_loops type=\"int\">7</ME_number_of_loops>"
              "</multi-element-settings></lumivo>");
    CXmlArchive archive;
    RegisterViewSettingsXml(d.document.ViewSettings, archive);
    RegisterMultiElementSettingsXml(d.document, archive);
    ASSERT_EQ(archive.LoadFile(file.string()), 0);
    archive.ReadRecords(true);
    EXPECT_EQ(d.document.ViewSettings.number_of_views, 2);
    EXPECT_EQ(d.document.ViewSettings.scale_min_2D[0], 7.0);
    EXPECT_EQ(d.document.ME_number_of_loops, 7);
    EXPECT_TRUE(d.document.ElementFileTable.bSave_bw[2]);
}

// One document is saved twice, first with the second field unused and then with it in use and two
// settings changed. The two files are then opened with different answers to the prompt, each time
// into a new document.
TEST_F(ProjectFiles, ProjectKeepsTheSecondFieldOnlyWhenUsedAndTheSectionsChosen) {
    const fs::path off = folder / "off.lvprx";
    const fs::path on = folder / "on.lvprx";
    {
        CLinkedDocument d;
        FillFields(d.document, false);
        d.document.last_bpf_filename_used = "/runs/last.bpfx";
        ASSERT_TRUE(d.document.OnSaveDocument(off.string()));
        FillFields(d.document, true);
        d.document.Parameter.SetExpression(3, "2.5");
        d.document.PlotterSettings.str_x = "M7";
        ASSERT_TRUE(d.document.OnSaveDocument(on.string()));
        // Saving clears the modified flag and makes the new file the document's path, replacing
        // that of the first save.
        EXPECT_FALSE(d.document.IsModified());
        EXPECT_EQ(d.document.GetPathName(), on.string());
    }
    const std::string offText = ReadText(off);
    EXPECT_EQ(offText.find("field=\"1\""), std::string::npos);
    // The header comes first, then the fields, the parameter set and the settings groups.
    const std::string onText = ReadText(on);
    // Each record is searched from the start of the text and must lie beyond the one before, which
    // fixes their order. Since `last` begins at 0, the project header can't be the very first
    // thing in the file either.
    size_t last = 0;
    for (const char* record :
         {"<project-header", "<Field-Axis field=\"0\"", "field=\"1\"", "<NLSEParameter",
          "<multi-element-settings", "<measurement-userdefined-settings", "<Data-Plots_0", "<View.General"}) {
        const size_t at = onText.find(record);
        ASSERT_NE(at, std::string::npos) << record;
        EXPECT_GT(at, last) << record;
        last = at;
    }

    CFakePrompt prompt;
    {
        CLinkedDocument d;
        // A value of its own, so the check below shows that it was replaced by the one in the
        // file.
        d.document.last_bpf_filename_used = "before";
        ASSERT_TRUE(d.document.OnOpenDocument(off.string()));
        EXPECT_EQ(d.document.CurrentData.bUseSecondField, 0);
        EXPECT_EQ(d.document.CurrentData.FirstField.GetReal(10), 5.0);
        EXPECT_EQ(d.document.last_bpf_filename_used, "/runs/last.bpfx");
        EXPECT_FALSE(d.document.IsModified());
        // Opening leaves a reload request behind, which the next ReadSettingsOnActivation picks up
        // and clears.
        EXPECT_TRUE(d.document.bReload);
    }
    {
        CLinkedDocument d;
        ASSERT_TRUE(d.document.OnOpenDocument(on.string()));
        EXPECT_EQ(d.document.CurrentData.bUseSecondField, 1);
        EXPECT_EQ(d.document.CurrentData.SecondField.GetImag(9), 9.0);
        EXPECT_EQ(d.document.Parameter.GetExpression(3), "2.5");
        EXPECT_EQ(d.document.PlotterSettings.str_x, "M7");
    }
    {
        // Without "field data", "plotter" and "NLSE parameter": neither the flag nor a field is read; the
        // last propagation file always is.
        prompt.answer = {0, 1, 0, 1, 1, 0, 1, 1};
        CLinkedDocument d;
        ASSERT_TRUE(d.document.OnOpenDocument(on.string()));
        EXPECT_EQ(d.document.CurrentData.bUseSecondField, 0);
        EXPECT_NE(d.document.CurrentData.FirstField.GetReal(10), 5.0);
        EXPECT_NE(d.document.Parameter.GetExpression(3), "2.5");
        EXPECT_EQ(d.document.PlotterSettings.str_x, "M1");
        EXPECT_EQ(d.document.last_bpf_filename_used, "/runs/last.bpfx");
        // The answer given at the prompt is remembered for the next open, including the sections
        // left out.
        EXPECT_EQ(LoadProjectChoices()[kChoiceFieldData], 0);
    }
    {
        prompt.loadAll = true;
        CLinkedDocument d;
        ASSERT_TRUE(d.document.OnOpenDocument(on.string()));
        EXPECT_EQ(d.document.CurrentData.bUseSecondField, 1);
        // "Load all" overwrites the remembered choices as well, so the sections dropped a moment
        // ago are chosen again.
        EXPECT_EQ(LoadProjectChoices(), (ProjectChoices{1, 1, 1, 1, 1, 1, 1, 1}));
    }
}

// The open document is changed after the good project is saved, so it differs from that file: it
// uses the second field and counts as modified. An open that was cancelled or failed halfway would
// show in one of these values.
TEST_F(ProjectFiles, CancelAndUnreadableFilesLeaveTheOpenDocumentAsItWas) {
    const fs::path good = folder / "good.lvprx";
    const fs::path garbage = folder / "garbage.lvprx";
    const fs::path otherRoot = folder / "other.lvprx";
    WriteText(garbage, "this is not XML <<<");
    WriteText(otherRoot, "<other/>");
    CLinkedDocument d;
    FillFields(d.document, false);
    ASSERT_TRUE(d.document.OnSaveDocument(good.string()));
    FillFields(d.document, true);
    d.document.SetModifiedFlag(true);

    CFakePrompt prompt;
    prompt.cancel = true;
    EXPECT_FALSE(d.document.OnOpenDocument(good.string()));
    prompt.cancel = false;
    for (const fs::path& bad : {garbage, otherRoot, folder / "missing.lvprx"}) {
        ui.messages.clear();
        EXPECT_FALSE(d.document.OnOpenDocument(bad.string())) << bad;
        // Each unreadable file gives exactly one message, and the message names the file.
        ASSERT_EQ(ui.messages.size(), 1u) << bad;
        EXPECT_NE(ui.messages[0].find(bad.string()), std::string::npos);
    }
    EXPECT_EQ(d.document.CurrentData.bUseSecondField, 1);
    EXPECT_EQ(d.document.CurrentData.SecondField.GetReal(0), 3.0);
    EXPECT_EQ(d.document.GetPathName(), good.string());
    EXPECT_TRUE(d.document.IsModified());
    // Just the cancelled open of the good project asked. The three bad files were turned down
    // before the prompt.
    EXPECT_EQ(prompt.asked, 1);
}

// A project path that names a FIFO, a folder or a device, in either project format, or an XML project
// larger than any the program writes: one message at once, and the open document stays as it was.
TEST_F(ProjectFiles, ProjectsThatAreNoRegularFileOrTooLargeAreRefusedAtOnce) {
    const std::string previous = (folder / "previous.lvprx").string();
    struct Case {
        std::string kind;
        std::string path;
        std::string reason;
    };
    std::vector<Case> cases;
    // Both formats are tried because they are read by different code: "qox" as an archive, "lvprx"
    // as XML.
    for (const char* extension : {"lvprx", "qox"}) {
        for (const SpecialPath& special : MakeSpecialPaths(folder.string(), "project", extension))
            cases.push_back(
                {special.kind + std::string(" as .") + extension, special.path,
                 std::string(special.kind) == "folder" ? "Is a directory" : "It is not a regular file"});
    }
    // Makes sure the list really holds a FIFO and a folder for each extension; an empty list would
    // let the loop below pass without testing anything.
    ASSERT_GE(cases.size(), 4u);
    const fs::path huge = folder / "huge.lvprx";
    // 2 << 30 bytes is 2 GiB, one more than a 32-bit signed number can hold, hence the shift on
    // off_t. The file is sparse and takes up next to no disk space.
    ASSERT_TRUE(MakeSparseFile(huge.string(), off_t{2} << 30));
    cases.push_back({"2 GiB project", huge.string(), "File too large"});

    for (const Case& c : cases) {
        CLinkedDocument d;
        FillFields(d.document, true);
        d.document.SetPathName(previous);
        d.document.SetModifiedFlag(true);
        ui.messages.clear();
        {
            // Opening a FIFO for reading waits for a writer that never comes, which would hang the
            // whole test run. The guard covers just the open call and is gone before the checks.
            CBlockingGuard guard("opening a project that is a " + c.kind);
            EXPECT_FALSE(d.document.OnOpenDocument(c.path)) << c.kind;
        }
        ASSERT_EQ(ui.messages.size(), 1u) << c.kind;
        EXPECT_NE(ui.messages[0].find("could not be opened"), std::string::npos) << ui.messages[0];
        EXPECT_NE(ui.messages[0].find(c.reason), std::string::npos) << ui.messages[0];
        EXPECT_EQ(d.document.GetPathName(), previous) << c.kind;
        EXPECT_TRUE(d.document.IsModified()) << c.kind;
        EXPECT_EQ(d.document.CurrentData.bUseSecondField, 1) << c.kind;
        EXPECT_EQ(d.document.CurrentData.FirstField.GetReal(4), 2.0) << c.kind;
    }
}

// Element files are asked for by the loop's enable rules, the older projects' name lookup and the
// assignment of a slot: a FIFO or a folder is none of them, and asking must not block.
TEST_F(ProjectFiles, ElementFilesMustBeRegularFiles) {
    const fs::path real = folder / "real.ppfx";
    WriteText(real, "x");
    ASSERT_TRUE(ElementFileExists(real.string()));
    for (const SpecialPath& special : MakeSpecialPaths(folder.string(), "element", "ppfx")) {
        CBlockingGuard guard(std::string("element file checks of a ") + special.kind);
        EXPECT_FALSE(ElementFileExists(special.path)) << special.kind;

        CLinkedDocument d;
        // The slot first gets a regular file, so the refused second assignment has something to
        // leave in place.
        d.document.AssignElementFile(2, real.string());
        d.document.AssignElementFile(2, special.path);
        EXPECT_EQ(d.document.ElementFileTable.file_elements[2], real.string()) << special.kind;

        // The lookup tries the project folder first: a special file there is passed over for the
        // regular file under the name as stored.
        const fs::path name(special.path);
        std::string stored = real.string();
        d.document.LocateElementFile(stored, name.parent_path().string() + "/", true);
        EXPECT_EQ(stored, real.string()) << special.kind;
        // Now the name exists just as the special file in the project folder, so there is nothing
        // to fall back on. The stored name stays as it was, and the one message gives the reason
        // why that candidate couldn't be used.
        stored = name.filename().string();
        ui.messages.clear();
        d.document.LocateElementFile(stored, name.parent_path().string() + "/", false);
        EXPECT_EQ(stored, name.filename().string()) << special.kind;
        ASSERT_EQ(ui.messages.size(), 1u) << special.kind;
        const std::string reason =
            std::string(special.kind) == "folder" ? "Is a directory" : "It is not a regular file";
        EXPECT_NE(ui.messages[0].find("could not be opened because of this error: " + reason),
                  std::string::npos)
            << ui.messages[0];
    }
}

// Definition files chosen from a list or a dialog: a FIFO or a folder loads nothing and never blocks.
TEST_F(ProjectFiles, DefinitionFilesThatAreNoRegularFileLoadNothing) {
    CLinkedDocument d;
    d.document.PlotterSettings.str_x = "M4";
    d.document.ViewSettings.number_of_views = 2;
    for (const char* extension : {"plot-xml", "view-xml", "pv-xml"}) {
        for (const SpecialPath& special : MakeSpecialPaths(folder.string(), "definition", extension)) {
            ui.chosen = special.path;  // a listed name that is no file asks; the dialog gives it again
            CBlockingGuard guard(std::string("loading a .") + extension + " that is a " + special.kind);
            d.document.LoadPlotDefinition(special.path);
            d.document.LoadViewDefinition(special.path);
            d.document.LoadPVDefinition(special.path);
            EXPECT_EQ(d.document.PlotterSettings.str_x, "M4");
            EXPECT_EQ(d.document.ViewSettings.number_of_views, 2);
        }
        fs::remove_all(folder / (std::string("definition-fifo.") + extension));
        fs::remove_all(folder / (std::string("definition-folder.") + extension));
    }
}

// A save that cannot be completed (here: the file-size limit, which holds for root too) reports the
// failure and leaves the previous file byte for byte.
TEST_F(ProjectFiles, AFailedSaveReportsAndKeepsThePreviousFile) {
    const fs::path path = folder / "kept.lvprx";
    WriteText(path, "<lumivo>old</lumivo>");
    CLinkedDocument d;
    // 16384 samples take far more than the 4096 bytes allowed below, so the write is certain to
    // hit the limit.
    d.document.CurrentData.FirstField.SetSize(1 << 14);
    d.document.CurrentData.FirstField.Clear();
    d.document.SetModifiedFlag(true);

    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error that the program can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Lowers just the soft limit. The hard limit stays, so the old value can be set again without
    // special rights.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = d.document.OnSaveDocument(path.string());
    // The limit is lifted before the first check, because it applies to the whole process and
    // would also hit the test's own output files.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].rfind("Error writing file: ", 0), 0u);
    EXPECT_EQ(ReadText(path), "<lumivo>old</lumivo>");
    // Nothing was stored, so the document must still count as modified, or the user could close it
    // without being asked.
    EXPECT_TRUE(d.document.IsModified());
}

// A plain save of a document opened from ".qox" turns into a save under a new name: the dialog
// suggests the same name with the new extension, and the document continues under the chosen path.
// Nothing is written under the old name.
TEST_F(ProjectFiles, AnOlderProjectIsSavedUnderANewName) {
    CLinkedDocument d;
    d.document.SetPathName((folder / "old.qox").string());
    ui.chosen = (folder / "old.lvprx").string();
    ASSERT_TRUE(d.document.OnFileSave());
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0], "save:" + (folder / "old.lvprx").string());
    EXPECT_FALSE(fs::exists(folder / "old.qox"));
    EXPECT_EQ(d.document.GetPathName(), (folder / "old.lvprx").string());
}

// ---- Older archive projects, on hand-made files ----

class LegacyProject : public ProjectFiles {
protected:
    // Writes a project: the tagged field pair of n samples, then what `rest` adds.
    template <typename Rest>
    fs::path Write(const std::string& name, const std::string& tag, int32_t useSecond, Rest rest) {
        // Writes the tag, the flag for the second field, the sample count 16, and then an axis and
        // a field twice. Both fields are written even when the flag is 0, and `rest` continues
        // right behind them.
        const fs::path path = folder / name;
        CFileStream stream;
        // EXPECT is used and not ASSERT, because a fatal assertion returns without a value and
        // this function returns a path.
        EXPECT_TRUE(stream.Open(path.string(), CFileStream::Mode::Write));
        CArchive ar(stream, CArchive::store);
        ar.WriteString(tag);
        ar << useSecond << int32_t{16};
        CDataArrayComplex field(16);
        // The real part equals the sample index, so a test can recognise sample 5 by its 5.0.
        for (int k = 0; k < 16; ++k) field.SetValue(k, k, 1.0);
        for (int f = 0; f < 2; ++f) {
            field.sample_axis.Store(ar);
            WriteFieldToArchive(ar, field);
        }
        rest(ar);
        stream.Close();
        return path;
    }
    static void Names(CArchive& ar, int count, const std::string& prefix) {
        for (int k = 0; k < count; ++k) ar.WriteString(prefix + std::to_string(k) + ".ppfx");
    }
    // Item k of array a is (k + a) % 2, one byte each. Neighbouring arrays are opposites of each
    // other, so reading one in place of the next is noticed.
    static void Flags(CArchive& ar, int arrays, int count) {
        for (int a = 0; a < arrays; ++a)
            for (int k = 0; k < count; ++k) ar.WriteByte(static_cast<uint8_t>((k + a) % 2));
    }
};

TEST_F(LegacyProject, CountsOfSlotsAreReadInFullAndTheFirstTenKept) {
    struct Case {
        int count;
        int namedSlots;
    };
    // Fewer slots than ten, more than ten, none, and 100, the largest count accepted here; 101 is
    // refused in a later test.
    for (const Case c : {Case{3, 3}, Case{12, 10}, Case{0, 0}, Case{100, 10}}) {
        const fs::path path = Write("c" + std::to_string(c.count) + ".qox", "QOX.0002", 0, [&](CArchive& ar) {
            // In this version the slot count comes first, then that many names, then six flag
            // arrays of the same length. Slots beyond the tenth are dropped but still have to be
            // read. With 12 slots, a reader taking ten flags per array would start array 5 at byte
            // 50, which is item 2 of array 4 and holds 0 where 1 is expected.
            ar << int32_t{c.count};
            Names(ar, c.count, "missing/el");
            Flags(ar, 6, c.count);
        });
        CLinkedDocument d;
        // Earlier rounds left their messages in the shared `ui`, and the count below is per
        // project.
        ui.messages.clear();
        ASSERT_TRUE(d.document.OnOpenDocument(path.string())) << c.count;
        const CElementFileTable& t = d.document.ElementFileTable;
        for (int k = 0; k < kLoopElementCount; ++k) {
            EXPECT_EQ(!t.file_elements[k].empty(), k < c.namedSlots) << c.count << " slot " << k;
            if (k < c.namedSlots) {
                // Flag array a holds (k + a) % 2: a misplaced read would shift the pattern.
                EXPECT_EQ(t.buse_in_forward_loop[k], k % 2 == 1) << c.count << " " << k;
                EXPECT_EQ(t.bSave_bw[k], (k + 5) % 2 == 1) << c.count << " " << k;
            }
        }
        // Names that cannot be found are reported one by one.
        EXPECT_EQ(static_cast<int>(ui.messages.size()), c.namedSlots);
        if (c.namedSlots > 0) {
            // The first attempt uses the name as stored, the second the bare file name in the
            // project's folder, and the message lists both.
            EXPECT_EQ(ui.messages[0].rfind("Could not find propgation file: missing/el0.ppfx\nAlso failed: " +
                                               (folder / "el0.ppfx").string() + "\n" +
                                               "The data file could not be opened because of this error: ",
                                           0),
                      0u);
        }
        // The second field of a project without one is cleared to the first's size.
        EXPECT_EQ(d.document.CurrentData.SecondField.GetSize(), c.count > 0 ? 16 : 16);
        EXPECT_EQ(d.document.CurrentData.FirstField.GetReal(5), 5.0);
    }
}

// Version "QOX.0001" has no slot count: ten names and the flag arrays follow directly. The first
// name points to a folder that is gone and the second is relative, and both lead to the one file
// beside the project.
TEST_F(LegacyProject, ElementFilesAreFoundBesideTheProjectAndCutFilesHandled) {
    WriteText(folder / "el1.ppfx", "x");
    const fs::path moved = Write("moved.qox", "QOX.0001", 1, [](CArchive& ar) {
        ar.WriteString("/gone/away/el1.ppfx");
        ar.WriteString("el1.ppfx");
        Names(ar, 8, "");
        Flags(ar, 2, 10);
        Flags(ar, 1, 10);  // the last three arrays are missing
    });
    CLinkedDocument d;
    ASSERT_TRUE(d.document.OnOpenDocument(moved.string()));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(d.document.ElementFileTable.file_elements[0], (folder / "el1.ppfx").string());
    EXPECT_EQ(d.document.ElementFileTable.file_elements[1], (folder / "el1.ppfx").string());
    // The second array has a = 1, so its item 0 is set. The third was written by a new call and
    // starts again at a = 0, so its item 1 is set. The arrays that weren't written leave their
    // flags false.
    EXPECT_TRUE(d.document.ElementFileTable.buse_in_backward_loop[0]);
    EXPECT_TRUE(d.document.ElementFileTable.bUpdate_fw[1]);
    EXPECT_FALSE(d.document.ElementFileTable.bSave_bw[1]);

    // Cut inside the element data of the newer version: the open fails and changes nothing.
    const fs::path cut = Write("cut.qox", "QOX.0002", 0, [](CArchive& ar) {
        ar << int32_t{4};
        Names(ar, 4, "el");
        Flags(ar, 2, 4);
    });
    CLinkedDocument e;
    FillFields(e.document, true);
    EXPECT_FALSE(e.document.OnOpenDocument(cut.string()));
    EXPECT_EQ(e.document.CurrentData.SecondField.GetReal(0), 3.0);

    // ".QOX" is not the older format: it is read as XML, which it is not.
    fs::copy_file(moved, folder / "upper.QOX");
    CLinkedDocument f;
    EXPECT_FALSE(f.document.OnOpenDocument((folder / "upper.QOX").string()));
}

// A ".qox" that is no older project (a wrong tag, too short, 2 GiB of zeros) fails the open: the
// document, its path and its modified flag stay, and the message pane says why.
TEST_F(LegacyProject, AFileThatIsNoOlderProjectFailsTheOpenAndChangesNothing) {
    const std::string previous = (folder / "previous.lvprx").string();
    std::vector<fs::path> files;
    files.push_back(folder / "short.qox");
    // The length byte 4 is made separately because "\x04abcd" in one literal would take the
    // letters as further hex digits. The size is 1 + 4 + 31 = 36 bytes.
    WriteText(files.back(), std::string(1, '\x04') + "abcd" + std::string(31, 'x'));  // tag "abcd", 36 bytes
    files.push_back(folder / "zeros.qox");
    ASSERT_TRUE(MakeSparseFile(files.back().string(), off_t{2} << 30));
    // A well-formed file but for its version, one beyond the two that are read.
    files.push_back(Write("version.qox", "QOX.0003", 0, [](CArchive& ar) { ar << int32_t{0}; }));
    for (const fs::path& file : files) {
        // Both values are tried, since a failed open that simply set or cleared the flag would
        // pass with one of them.
        for (const bool modified : {true, false}) {
            CLinkedDocument d;
            FillFields(d.document, true);
            d.document.SetPathName(previous);
            d.document.SetModifiedFlag(modified);
            ui.output.clear();
            EXPECT_FALSE(d.document.OnOpenDocument(file.string())) << file;
            EXPECT_EQ(d.document.GetPathName(), previous) << file;
            EXPECT_EQ(d.document.IsModified(), modified) << file;
            EXPECT_EQ(d.document.CurrentData.bUseSecondField, 1) << file;
            EXPECT_EQ(d.document.CurrentData.FirstField.GetReal(4), 2.0) << file;
            EXPECT_EQ(d.document.CurrentData.SecondField.GetReal(0), 3.0) << file;
            // The explanation goes to the message pane, and it is the only line written there.
            EXPECT_EQ(ui.output, (std::vector<std::string>{"read with errors - might be an old file format, "
                                                           "please save with current version"}))
                << file;
        }
    }
}

// A slot count far beyond any loop, with a large tail of zeros behind it (each zero reads as one
// empty name), is refused before the tail is read, and the document stays as it was.
TEST_F(LegacyProject, ACountBeyondAnyLoopIsRefusedUnread) {
    // 101 is the first count past the accepted 100, and the other is the largest 32-bit signed
    // number, which would also overflow a size computed from it.
    for (const int32_t count : {int32_t{101}, int32_t{0x7FFFFFFF}}) {
        const fs::path path = Write("claims.qox", "QOX.0002", 1, [count](CArchive& ar) { ar << count; });
        // The tail is 256 MiB long so that the claimed names seem to be there; a reader that
        // trusted the count would work through millions of them, or at least set aside memory for
        // them.
        fs::resize_file(path, uintmax_t{256} << 20);  // sparse: no disk blocks behind the tail
        CLinkedDocument d;
        FillFields(d.document, true);
        const std::string previous = (folder / "previous.lvprx").string();
        d.document.SetPathName(previous);
        ui.output.clear();
        ui.messages.clear();
        {
            CBlockingGuard guard("opening a .qox that claims " + std::to_string(count) + " slots", 10);
            EXPECT_FALSE(d.document.OnOpenDocument(path.string())) << count;
        }
        EXPECT_EQ(d.document.GetPathName(), previous);
        EXPECT_EQ(d.document.CurrentData.FirstField.GetReal(4), 2.0);
        EXPECT_EQ(d.document.CurrentData.SecondField.GetReal(0), 3.0);
        // A refused count brings no box about element files, which shows that no name was looked
        // up.
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(ui.output, (std::vector<std::string>{"read with errors - might be an old file format, "
                                                       "please save with current version"}));
        fs::remove(path);
    }
}

// ---- Settings bundle ----

TEST_F(ProjectFiles, BundleWritesItsNineFilesAtCloseAndReadsThemBack) {
    const fs::path data = folder / "data" / "lumivo";
    {
        CLinkedDocument d;
        // No folder yet: reading finds nothing and says nothing.
        EXPECT_TRUE(d.document.ReadSettingsOnActivation(true));
        EXPECT_TRUE(ui.messages.empty());
        // Reading must not create the folder. It appears when a document closes.
        EXPECT_FALSE(fs::exists(data));
        d.document.PlotterSettings.str_x = "M3";
        d.document.ViewSettings.number_of_views = 2;
        d.document.Parameter.SetExpression(3, "7");
        d.document.ParameterFileList.AddFile("/p/a.ppfx");
        d.document.OnCloseDocument();
    }
    ASSERT_TRUE(fs::is_directory(data));
    // Masked to the permission bits and compared exactly: the owner has full access, and nobody
    // else has any.
    EXPECT_EQ(fs::status(data).permissions() & fs::perms::all, fs::perms::owner_all);
    for (const char* name : kSettingsBundleFiles) EXPECT_TRUE(fs::exists(data / name)) << name;

    // Each file of the bundle stands for itself. Without the plotter file that group keeps its
    // default "M1", and the others are still read.
    fs::remove(data / "plotter-settings-20220221.xml");
    CLinkedDocument d;
    ASSERT_TRUE(d.document.ReadSettingsOnActivation(true));
    EXPECT_EQ(d.document.PlotterSettings.str_x, "M1");
    EXPECT_EQ(d.document.ViewSettings.number_of_views, 2);
    EXPECT_EQ(d.document.Parameter.GetExpression(3), "7");
    ASSERT_EQ(d.document.ParameterFileList.GetCount(), 1);
    // With the argument false a second call does nothing, because the settings have been read and
    // no reload is pending.
    EXPECT_FALSE(d.document.ReadSettingsOnActivation(false));
}

// The project is saved with 1.25 and one view; the document is then changed to 99 and four views,
// and the bundle written at close holds those. The different values tell which source won after
// the open.
TEST_F(ProjectFiles, AfterAnOpenTheBundleLeavesTheProjectsOwnSettings) {
    const fs::path project = folder / "p.lvprx";
    {
        CLinkedDocument d;
        d.document.Parameter.SetExpression(3, "1.25");
        d.document.ViewSettings.number_of_views = 1;
        ASSERT_TRUE(d.document.OnSaveDocument(project.string()));
        d.document.Parameter.SetExpression(3, "99");
        d.document.ViewSettings.number_of_views = 4;
        d.document.PVFileList.AddFile("/pv/one.pv-xml");
        d.document.OnCloseDocument();
    }
    CFakePrompt prompt;
    CLinkedDocument d;
    ASSERT_TRUE(d.document.OnOpenDocument(project.string()));
    // Returns true although the argument is false, because the open left a reload request. The
    // file list comes from the bundle, as the project has none, while the parameters and the view
    // keep the project's values.
    ASSERT_TRUE(d.document.ReadSettingsOnActivation(false));
    EXPECT_EQ(d.document.Parameter.GetExpression(3), "1.25");
    EXPECT_EQ(d.document.ViewSettings.number_of_views, 1);
    EXPECT_EQ(d.document.PVFileList.GetCount(), 1);
    EXPECT_FALSE(d.document.bReload);
    // After New, all nine rows are read again.
    d.document.OnNewDocument();
    ASSERT_TRUE(d.document.ReadSettingsOnActivation(false));
    EXPECT_EQ(d.document.Parameter.GetExpression(3), "99");
}

// ---- Definition files ----

TEST_F(ProjectFiles, DefinitionFilesAskBeforeOverwritingAndListWhatTheyUse) {
    CLinkedDocument d;
    const fs::path view = folder / "v.view-xml";
    WriteText(view, "keep");
    // Answering "No" must leave the file's bytes alone and keep it off the list of recent files
    // too.
    ui.answer = kIdNo;
    d.document.SaveViewDefinition(view.string());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "File '" + view.string() + "' exists. Overwrite?");
    EXPECT_EQ(ReadText(view), "keep");
    EXPECT_EQ(d.document.ViewFileList.GetCount(), 0);

    ui.answer = kIdYes;
    d.document.ViewSettings.number_of_views = 3;
    d.document.SaveViewDefinition(view.string());
    EXPECT_EQ(d.document.ViewFileList.GetCount(), 1);
    d.document.ViewSettings.number_of_views = 1;
    ui.output.clear();
    d.document.LoadViewDefinition(view.string());
    // The value was set to 1 in between, so the 3 can come from nowhere but the file.
    EXPECT_EQ(d.document.ViewSettings.number_of_views, 3);
    ASSERT_EQ(ui.output.size(), 2u);
    EXPECT_EQ(ui.output[0], "view definition file: " + view.string());
    EXPECT_EQ(ui.output[1], "exists: true");

    // "Select other file" reports the empty name as existing before the dialog; a cancelled dialog
    // reads nothing.
    ui.output.clear();
    d.document.LoadPlotDefinition("");
    EXPECT_EQ(ui.output, (std::vector<std::string>{"filename: ", "exists: true"}));
    EXPECT_EQ(ui.dialogs.back(), "open:plotter");

    // A stale listed name asks, and the file then chosen is used.
    const fs::path plot = folder / "chosen.plot-xml";
    // Saved with "M9" and then set back, so the last check shows that the file from the dialog was
    // read and not just asked for. The plot file doesn't exist yet, so saving raises no question.
    d.document.PlotterSettings.str_x = "M9";
    d.document.SavePlotDefinition(plot.string());
    d.document.PlotterSettings.str_x = "M1";
    ui.chosen = plot.string();
    d.document.LoadPlotDefinition((folder / "gone.plot-xml").string());
    EXPECT_EQ(d.document.PlotterSettings.str_x, "M9");
}

// A view definition that does not load (no XML, another program's root, cut short) changes neither
// the view settings nor the zoom ranges of the panels; one that loads resets the ranges.
TEST_F(ProjectFiles, AViewDefinitionThatFailsToLoadKeepsTheRanges) {
    CLinkedDocument d;
    d.document.ViewSettings.number_of_views = 3;
    const fs::path good = folder / "good.view-xml";
    d.document.SaveViewDefinition(good.string());
    // Differs from the 3 in the good file, so a partly read definition would show, including one
    // taken from the first half of that file.
    d.document.ViewSettings.number_of_views = 2;
    // Called before each attempt, so every broken file meets the same two ranges and one failure
    // doesn't carry over to the next.
    const auto zoom = [&d] {
        d.view.timeSelectors[0] = CPlotRangeSelector(1024);
        d.view.timeSelectors[0].Select(100, 200);
        d.view.spectrumSelectors[1] = CPlotRangeSelector(1024);
        d.view.spectrumSelectors[1].Select(300, 400);
    };
    const std::string text = ReadText(good);
    for (const std::string& broken : {std::string("no xml at all"), std::string("<other><view/></other>"),
                                      text.substr(0, text.size() / 2)}) {
        const fs::path path = folder / "broken.view-xml";
        WriteText(path, broken);
        zoom();
        d.log.clear();
        d.document.LoadViewDefinition(path.string());
        EXPECT_EQ(d.document.ViewSettings.number_of_views, 2) << broken;
        EXPECT_EQ(d.view.timeSelectors[0].GetFirstSelected(), 100) << broken;
        EXPECT_EQ(d.view.timeSelectors[0].GetLastSelected(), 200) << broken;
        EXPECT_EQ(d.view.spectrumSelectors[1].GetFirstSelected(), 300) << broken;
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty log.
        EXPECT_TRUE(d.log.empty()) << broken << ": " << d.log.front();
    }

    d.log.clear();
    d.document.LoadViewDefinition(good.string());
    EXPECT_EQ(d.document.ViewSettings.number_of_views, 3);
    EXPECT_NE(
        std::find_if(d.log.begin(), d.log.end(),
                     [](const std::string& call) { return call.rfind("view.ResetTimeSelector(0,", 0) == 0; }),
        d.log.end());
}

TEST_F(ProjectFiles, EveryXmlFileRefusesATagOfManyAttributesAtOnceAndKeepsWhatWasThere) {
    // The parser compares each attribute's name with those before it on its tag, an end tag's too:
    // 50,000 on one took 10 to 17 s to read, whatever the file. Each reader of a whole XML file refuses
    // such a file before it is parsed and keeps what it had.
    CLinkedDocument d;
    d.document.Parameter.SetExpression(3, "4.5");
    d.document.ViewSettings.number_of_views = 3;
    d.document.PlotterSettings.str_x = "M3";
    const fs::path project = folder / "p.lvprx";
    const fs::path parameters = folder / "p.ppfx";
    const fs::path view = folder / "v.view-xml";
    const fs::path plot = folder / "p.plot-xml";
    ASSERT_TRUE(d.document.OnSaveDocument(project.string()));
    d.document.ExportParameterFile(parameters.string());
    d.document.SaveViewDefinition(view.string());
    d.document.SavePlotDefinition(plot.string());
    d.document.OnCloseDocument();
    // Of the bundle, the view settings alone.
    const fs::path bundle = folder / "data" / "lumivo" / "view-settings-20220221.xml";
    ASSERT_TRUE(fs::exists(bundle));
    for (const char* name : kSettingsBundleFiles)
        if (bundle.filename() != name) fs::remove(bundle.parent_path() / name);
    // These values differ from those in all the saved files, so any reader that took something
    // over would make `unchanged` false.
    d.document.Parameter.SetExpression(3, "1");
    d.document.ViewSettings.number_of_views = 2;
    d.document.PlotterSettings.str_x = "M1";
    const auto unchanged = [&d] {
        return d.document.Parameter.GetExpression(3) == "1" && d.document.ViewSettings.number_of_views == 2 &&
               d.document.PlotterSettings.str_x == "M1";
    };
    const struct {
        const char* name;
        fs::path path;
        // Runs the reader and tells whether it refused, as far as it shows that. The others return
        // true, and `unchanged` then decides.
        std::function<bool()> refuses;
    } readers[] = {
        {"project", project,
         [&] {
             ui.messages.clear();
             return !d.document.OnOpenDocument(project.string()) && ui.messages.size() == 1 &&
                    ui.messages[0].find("XML_ERROR_PARSING_ATTRIBUTE") != std::string::npos;
         }},
        // These say nothing: what they kept tells.
        {"parameter file", parameters,
         [&] {
             d.document.ImportParameterFile(parameters.string());
             return true;
         }},
        {"view definition", view,
         [&] {
             d.document.LoadViewDefinition(view.string());
             return true;
         }},
        {"plot definition", plot,
         [&] {
             d.document.LoadPlotDefinition(plot.string());
             return true;
         }},
        {"settings bundle", bundle,
         [&] {
             d.document.ReadSettingsOnActivation(true);
             return true;
         }},
    };
    for (const auto& reader : readers) {
        // Read once per reader, and each form is built from this text, so the damage of one round
        // doesn't end up in the next.
        const std::string good = ReadText(reader.path);
        for (const test::AttributeForm& form : test::AttributeForms()) {
            const std::string name = form.name;
            if (name != "on the last end tag" && name != "on an end tag" && name != "after \"<!-x>\"") continue;
            SCOPED_TRACE(std::string(reader.name) + ", " + form.name);
            WriteText(reader.path, form.place(good, 50'000));
            // Each attempt runs in a child process, so a slow or crashing parser can't take the
            // test run down, and whatever the child does to the document doesn't reach the next
            // round. The reader has to run before `unchanged` looks at the result, which the order
            // of the && ensures.
            const test::ChildResult result =
                test::RunInChild([&] { return reader.refuses() && unchanged(); }, 0, 5);
            // Both parts are needed: the child must have ended by itself, and it must have
            // reported success.
            EXPECT_TRUE(result.exited && result.readResult) << result.Describe();
        }
    }
}

// The extension picks the format on export. ".ppfx" gives XML and no message, while ".ppf" gives
// the older format, which is still written but with a warning. Both files go onto the list.
TEST_F(ProjectFiles, ParameterFilesExportInTheirFormatAndImportKeepsThePulseSettings) {
    CLinkedDocument d;
    d.document.Parameter.SetExpression(3, "4.5");
    d.document.Parameter.SetExpression(85, "2048");
    const fs::path xml = folder / "p.ppfx";
    const fs::path old = folder / "p.ppf";
    d.document.ExportParameterFile(xml.string());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ReadText(xml).find("<lumivo"), 0u);
    d.document.ExportParameterFile(old.string());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("decrepated"), std::string::npos);
    EXPECT_NE(ReadText(old).find("<lumivo"), 0u);
    EXPECT_EQ(d.document.ParameterFileList.GetCount(), 2);

    d.document.Parameter.SetExpression(3, "1");
    d.document.Parameter.SetExpression(85, "512");
    d.document.ImportParameterFile(old.string());
    EXPECT_EQ(d.document.Parameter.GetExpression(3), "4.5");
    // The file holds "2048" for this row, yet the document keeps its own "512", while row 3 above
    // is taken from the same file.
    EXPECT_EQ(d.document.Parameter.GetExpression(85), "512");
}

}  // namespace
