// The application object: start with its settings, the font and text-size commands, the close
// prompt of a modified document, and the About box.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ProgramTestSupport.h"
#include "CAboutDlg.h"
#include "CDialogParameterVariation.h"
#include "CDialogParser.h"
#include "CDialogPlotter.h"
#include "CLumivoApp.h"
#include "CLumivoDoc.h"
#include "CMainFrame.h"
#include "CStaticPNG.h"
#include "CWndDockedComment.h"
#include "CValueSeries.h"
#include "CMapBuffer.h"
#include "CPlotRangeSelector.h"
#include "IDocumentView.h"
#include "WisdomCache.h"

namespace lumivo {
namespace {

// A view that only keeps what the document hands it.
class FakeView : public IDocumentView {
public:
    // Panel is used as an index without a check, so it must be 0 to 3. The time and the spectrum
    // selector of one panel are the same object, and a change made through one accessor shows in
    // the other.
    CPlotRangeSelector& GetTimeSelector(int panel) override { return m_selectors[panel]; }
    CPlotRangeSelector& GetSpectrumSelector(int panel) override { return m_selectors[panel]; }
    void ResetTimeSelector(int, int) override {}
    void ResetSpectrumSelector(int, int) override {}
    // One axis, one map and one value series stand in for both domains and for all panels. That is
    // enough here, since the tests read nothing back from them.
    CDataAxisTimeFrequency& GetFirstSampleAxis(int) override { return m_axis; }
    CDataAxisTimeFrequency& GetSecondSampleAxis(int) override { return m_axis; }
    CMapBuffer& GetTemporalMap(int) override { return m_map; }
    CMapBuffer& GetSpectralMap(int) override { return m_map; }
    CValueSeries& GetTemporalMapSeries(int) override { return m_series; }
    CValueSeries& GetSpectralMapSeries(int) override { return m_series; }
    void RecreateContent(CDataArrayComplex&, CDataArrayComplex&, CDataArrayComplex&, CDataArrayComplex&, int, bool,
                         bool, bool, bool, CDataArrayComplex*) override {}
    // The count is the only trace the fake keeps. The text-size test reads it to see that each new
    // size made the document discard its drawn picture.
    void DropCachedBitmap() override { ++drops; }
    void UpdateAllViews() override {}
    int drops = 0;

private:
    std::array<CPlotRangeSelector, 4> m_selectors;
    CDataAxisTimeFrequency m_axis;
    CMapBuffer m_map;
    CValueSeries m_series;
};

// Selecting an entry from code sends no event in wxWidgets, so the command is routed by hand after
// the selection, as a user's choice would do. The order matters because the handler reads the
// list.
void ChooseFont(CMainFrame* frame, const wxString& face) {
    frame->GetFontList()->SetStringSelection(face);
    frame->Router().Route(32986);
}

TEST(Application, FontIsStoredAndReadAtTheNextStart) {
    // Declared outside the inner blocks, so the three applications below share one configuration
    // and each can read what was stored before it started.
    test::ScopedConfig config("lumivo-app-font");
    test::RecordingUi ui;
    wxString face;
    {
        ScopedApplication app;
        app.Start();
        EXPECT_EQ(app->m_strFontFace, "Calibri");
        wxChoice* fonts = app->GetMainFrame()->GetFontList();
        // With at least two faces the last entry is not also the first one, which is the fallback
        // checked further down.
        ASSERT_GT(fonts->GetCount(), 1u);
        face = fonts->GetString(fonts->GetCount() - 1);
        ChooseFont(app->GetMainFrame(), face);
        // Read while the application is still running, so the command itself has to store the face
        // and not the exit.
        EXPECT_EQ(config.config().Read("Settings/Font"), face);
    }
    {
        ScopedApplication app;
        app.Start();
        EXPECT_EQ(app->m_strFontFace, face.utf8_string());
        EXPECT_EQ(app->GetMainFrame()->GetFontList()->GetStringSelection(), face);
    }
    // A face that is not installed shows "Arial", or the first face without it.
    config.config().Write("Settings/Font", "No Such Face 123");
    {
        ScopedApplication app;
        app.Start();
        wxChoice* fonts = app->GetMainFrame()->GetFontList();
        // The expected face is taken from the list itself, so the check also holds on a machine
        // without Arial.
        const wxString expected = fonts->FindString("Arial") != wxNOT_FOUND ? wxString("Arial") : fonts->GetString(0);
        EXPECT_EQ(fonts->GetStringSelection(), expected);
    }
}

TEST(Application, TextSizesScaleTheViewTextOnlyWithAView) {
    test::ScopedConfig config("lumivo-app-size");
    test::RecordingUi ui;
    ScopedApplication app;
    app.Start();
    CLumivoDoc* doc = app->GetDocument();
    ASSERT_NE(doc, nullptr);
    // The program's view links itself at start-up; without it the sizes change nothing.
    EXPECT_NE(doc->View, nullptr);
    // Takes away the view linked at start, so that the first part runs without one.
    doc->LinkView(nullptr);
    wxChoice* sizes = app->GetMainFrame()->GetTextSizeList();

    // Item 4 means 150 once a view is linked. Here the scaling stays 100 and the list keeps item
    // 4, while a size that takes effect puts the list back to item 0.
    sizes->SetSelection(4);
    app->GetMainFrame()->Router().Route(32988);
    EXPECT_EQ(doc->ViewSettings.text_scaling, 100);
    EXPECT_EQ(sizes->GetSelection(), 4);

    FakeView view;
    doc->LinkView(&view);
    // List item and the scaling in percent it sets. Item 0 is missing because it carries no size
    // and is checked on its own below.
    const std::pair<int, int> cases[] = {{1, 50}, {2, 75}, {3, 100}, {4, 150}, {5, 200}};
    for (const auto& [item, scaling] : cases) {
        sizes->SetSelection(item);
        app->GetMainFrame()->Router().Route(32988);
        EXPECT_EQ(doc->ViewSettings.text_scaling, scaling) << item;
        EXPECT_EQ(sizes->GetSelection(), 0);
    }
    // One drop for each of the five cases. The command routed without a view came before this view
    // was linked and adds nothing.
    EXPECT_EQ(view.drops, 5);
    // Item 0 leaves the scaling as it is, so the 200 of the last case remains.
    sizes->SetSelection(0);
    app->GetMainFrame()->Router().Route(32988);
    EXPECT_EQ(doc->ViewSettings.text_scaling, 200);
    // The view was declared after the application and is destroyed before it, so the document must
    // let go of it here or it would keep a dangling pointer.
    doc->LinkView(nullptr);
}

TEST(Application, ClosingAModifiedDocumentAsksFirst) {
    test::ScopedConfig config("lumivo-app-close");
    // Cancel keeps the window open, No closes it without saving, and Yes closes it only when the
    // save succeeds. In the Cancel and No rows saveSucceeds has no effect, since no save is
    // attempted.
    const struct {
        int answer;
        bool saveSucceeds;
        bool closes;
    } cases[] = {{kIdCancel, true, false}, {kIdNo, true, true}, {kIdYes, false, false}, {kIdYes, true, true}};
    for (const auto& c : cases) {
        // A new recorder and a new application for each case, so the message count starts at zero
        // and a window closed by the case before is not needed again.
        test::RecordingUi ui;
        ui.answer = c.answer;
        ScopedApplication app;
        app.Start();
        int saves = 0;
        // Replaces the real save, so the case decides its outcome and no file is written. The
        // function refers to locals of this round and must not be called after the round ends.
        app->m_saveDocument = [&] {
            ++saves;
            return c.saveSucceeds;
        };
        app->GetDocument()->SetModifiedFlag(true);
        CMainFrame* frame = app->GetMainFrame();
        EXPECT_EQ(frame->Close(), c.closes) << c.answer;
        // wxWidgets deletes a closed top-level window only in idle time, so the frame is looked up
        // after the idle work has run.
        test::PumpIdle();
        EXPECT_EQ(app->GetMainFrame() != nullptr, !c.closes);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0], "Document has been modified. Save it before closing?");
        EXPECT_EQ(saves, c.answer == kIdYes ? 1 : 0);
        app->GetDocument()->SetModifiedFlag(false);
    }
}

TEST(Application, ExitKeepsTheFftWisdomForTheNextStart) {
    test::ScopedConfig config("lumivo-app-wisdom");
    test::RecordingUi ui;
    const std::string file = WisdomFilePath();
    ASSERT_FALSE(file.empty());
    // Removes a cache left by an earlier run, so the file read below can only come from this exit.
    // It does not matter if there was none.
    std::remove(file.c_str());
    {
        // The inner block ends the application before the file is read, because the wisdom is
        // written on exit.
        ScopedApplication app;
        app.Start();
        CDataArrayComplex field(4096);
        field.TimeToFrequency(false);
    }
    std::ifstream written(file);
    std::string head;
    std::getline(written, head);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // If the file is missing, the line stays empty and the check fails.
    EXPECT_EQ(head.rfind("(fftw-3", 0), 0u) << file;
}

// An oversized wisdom cache is ignored at start, and the message pane, made after it was read, says so.
TEST(Application, AnOversizedWisdomCacheIsIgnoredWithALineInTheMessagePane) {
    test::ScopedConfig config("lumivo-app-big-wisdom");
    test::RecordingUi ui;
    const std::string file = WisdomFilePath();
    ASSERT_FALSE(file.empty());
    // Opening a stream does not create folders, and resizing a file that does not exist throws.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    { std::ofstream(file, std::ios::binary | std::ios::trunc); }
    // One byte over the limit is the smallest size that has to be refused.
    std::filesystem::resize_file(file, kMaxWisdomBytes + 1);  // sparse
    {
        ScopedApplication app;
        app.Start();
        const std::string pane = app->GetMainFrame()->GetCommentPane()->GetEdit()->GetValue().utf8_string();
        EXPECT_NE(pane.find("The FFT wisdom cache '" + file + "' is larger than 4 MiB and was ignored.\n"),
                  std::string::npos)
            << pane;
        test::SaveScreenshot(app->GetMainFrame(), "program-window-oversized-wisdom");
    }
    std::remove(file.c_str());
}

TEST(Application, DocumentCommandsRunThroughTheRouter) {
    test::ScopedConfig config("lumivo-app-route");
    test::RecordingUi ui;
    ScopedApplication app;
    app.Start();
    CCommandRouter& router = app->GetMainFrame()->Router();
    CLumivoDoc* doc = app->GetDocument();
    // Update only asks for a command's state, while Route runs it. 32805 becomes available through
    // PushUndo, and running it makes 32806 available in turn.
    EXPECT_FALSE(router.Update(32805).bEnabled);
    doc->PushUndo();
    EXPECT_TRUE(router.Update(32805).bEnabled);
    EXPECT_FALSE(router.Update(32806).bEnabled);
    EXPECT_TRUE(router.Route(32805));
    EXPECT_TRUE(router.Update(32806).bEnabled);
    EXPECT_FALSE(router.Update(32820).bEnabled);
    EXPECT_TRUE(router.Route(245));
    EXPECT_EQ(doc->bExtendedMeasurement, 1);
    EXPECT_TRUE(router.Update(245).bChecked);
    EXPECT_TRUE(router.Update(57664).bEnabled);
    EXPECT_TRUE(router.Update(57600).bEnabled);
    for (unsigned id : {57607u, 32788u, 32878u, 233u}) EXPECT_FALSE(router.Update(id).bEnabled) << id;
    test::SaveScreenshot(app->GetMainFrame(), "program-window");
}

TEST(Application, ParameterVariationCommandsOpenTheDialogInTheirMode) {
    test::ScopedConfig config("lumivo-app-variation");
    test::RecordingUi ui;
    ScopedApplication app;
    app.Start();
    for (const auto& [id, multiElement] : {std::pair{33012u, false}, std::pair{32921u, true}}) {
        bool opened = false;
        // Starts as the opposite of the expected mode, so the last check fails too if no dialog
        // was found.
        bool flag = !multiElement;
        // Route does not return while the modal dialog is open. The call is therefore queued
        // beforehand and runs in the dialog's own event loop, where it reads the mode and ends the
        // dialog.
        wxTheApp->CallAfter([&] {
            for (wxWindow* window : wxTopLevelWindows) {
                auto* dialog = dynamic_cast<CDialogParameterVariation*>(window);
                if (dialog == nullptr || !dialog->IsModal()) continue;
                opened = true;
                flag = dialog->m_pSettings->bMultiElementVariation;
                dialog->EndModal(wxID_CANCEL);
            }
        });
        EXPECT_TRUE(app->GetMainFrame()->Router().Route(id)) << id;
        EXPECT_TRUE(opened) << id;
        EXPECT_EQ(flag, multiElement) << id;
    }
}

TEST(Application, ParserTestAsksForAPropagationFileThenEvaluates) {
    test::ScopedConfig config("lumivo-app-parser");
    test::RecordingUi ui;
    std::vector<std::string> asked;
    ui.services().SetFileDialogHandler(
        [&](bool open, const std::string& extension, const std::string&, const std::string& filter, std::string&) {
            // Notes what was asked for, then answers like a cancelled file dialog. The parser
            // dialog is still expected to open afterwards.
            asked.push_back((open ? "open " : "save ") + extension + " " + filter);
            return false;
        });
    ScopedApplication app;
    app.Start();
    std::string result;
    wxTheApp->CallAfter([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CDialogParser*>(window); dialog && dialog->IsModal()) {
                dynamic_cast<wxTextCtrl*>(dialog->FindWindow(CDialogParser::kIdExpression))->SetValue("2*3");
                test::ClickButton(dialog, CDialogParser::kIdParse);
                // The result is read before Escape closes the dialog and its fields can go away.
                result = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(CDialogParser::kIdResult))->GetValue().utf8_string();
                test::PressKey(dialog, dialog, WXK_ESCAPE);
            }
    });
    EXPECT_TRUE(app->GetMainFrame()->Router().Route(33019));
    EXPECT_EQ(asked, std::vector<std::string>{"open bpfx propagation file (*.bpfx)|*.bpfx|All Files (*.*)|*.*||"});
    EXPECT_EQ(result, "6");
}

TEST(Application, ThePlotterCommandOpensThePlotterOnTheDocumentsSettings) {
    test::ScopedConfig config("lumivo-app-plotter");
    test::RecordingUi ui;
    ScopedApplication app;
    app.Start();
    CLumivoDoc* doc = app->GetDocument();
    doc->PlotterSettings.x_axis_title = "from the document";
    std::string shownTitle;
    wxTheApp->CallAfter([&] {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* plotter = dynamic_cast<CDialogPlotter*>(window);
            if (plotter == nullptr || !plotter->IsModal()) continue;
            shownTitle = plotter->GetChart()->Axis(ChartAxisId::kX).title;
            // The title was copied first, because it is emptied on the chart before the plotter is
            // closed.
            plotter->GetChart()->Axis(ChartAxisId::kX).title.clear();
            test::ClickButton(plotter, wxID_OK);
        }
    });
    EXPECT_TRUE(app->GetMainFrame()->Router().Update(33104).bEnabled);
    EXPECT_TRUE(app->GetMainFrame()->Router().Route(33104));
    EXPECT_EQ(shownTitle, "from the document");
    EXPECT_EQ(doc->PlotterSettings.fontsize_of_axis_labels, 12.0) << "the plotter wrote into the document's settings";
}

TEST(Application, AboutBoxShowsPictureNameAndReport) {
    test::ScopedConfig config("lumivo-app-about");
    test::RecordingUi ui;
    ScopedApplication app;
    app.Start();
    // The speed test runs only when screenshots are wanted, and the checks further down depend on
    // the same flag.
    const bool look = std::getenv("LUMIVO_SCREENSHOT_DIR") != nullptr;
    auto* dialog = new CAboutDlg(app->GetMainFrame(), look);
    dialog->Show();
    test::PumpIdle();
    EXPECT_EQ(dialog->GetTitle(), "About lumivo ...");
    EXPECT_EQ(dialog->GetTemplateId(), 101u);
    // The cast gives the list a single element type, as wxID_OK is an enumerator and the others
    // are plain integers.
    for (int id : {1539, 1792, 1645, 1675, int(wxID_OK)}) EXPECT_NE(dialog->FindWindow(id), nullptr) << id;
    EXPECT_EQ(static_cast<wxStaticText*>(dialog->FindWindow(1792))->GetLabel(), "lumivo");
    auto* picture = static_cast<CStaticPNG*>(dialog->FindWindow(1539));
    ASSERT_EQ(picture->m_Images.GetImageCount(), 1);
    EXPECT_EQ(picture->m_Images.GetSize().x, picture->GetSize().x);
    if (look) {
        dialog->WaitForReport();
        test::SaveScreenshot(dialog, "about-box");
        EXPECT_EQ(dialog->m_strResult.rfind("Your average speed:", 0), 0u);
    } else {
        EXPECT_EQ(static_cast<wxStaticText*>(dialog->FindWindow(1675))->GetLabel(), "using FFTW");
    }
    // Destroy defers the deletion to idle time, so the idle work is run before the next box is
    // made.
    dialog->Destroy();
    test::PumpIdle();

    // Closing the box while the speed test runs stops it at once.
    auto* running = new CAboutDlg(app->GetMainFrame(), true);
    running->Show();
    test::PumpEvents();
    // No wait for the report here, so the box goes away in the middle of its test. The idle work
    // then deletes it while the application still exists.
    running->Destroy();
    test::PumpIdle();
}

}  // namespace
}  // namespace lumivo
