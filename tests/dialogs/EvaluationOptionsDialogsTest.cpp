// "AVI Record Options", "Select project details to load" and the evaluation host's keyboard watch during a
// playback, driven by control id.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../frame/FrameTestSupport.h"
#include "CAVIFile.h"
#include "CDialogAVIOptions.h"
#include "CDialogLoadProject.h"
#include "CDialogNumberOfFrames.h"
#include "CLumivoNewView.h"
#include "CWxEvaluationHost.h"
#include "DialogsTestSupport.h"
// After the dialogs' support, whose names they would hide.
#include "../app/DocumentTestSupport.h"
#include "../app/EvaluationTestSupport.h"
#include "EvaluationSupport.h"
#include "ImageHandlers.h"
#include "PropagationMovie.h"
#include "RecordingUi.h"

namespace lumivo {
namespace {

using test::RunOpener;
using test::TextOf;
using test::Type;

class EvaluationOptionsDialogsTest : public ::testing::Test {
protected:
    EvaluationOptionsDialogsTest() { EnsurePngHandler(); }
    test::CRecordingUi ui;
};

TEST_F(EvaluationOptionsDialogsTest, AviOptionsShowTheLengthAndRefuseAFilmWithoutRate) {
    CDialogAVIOptions dialog(nullptr);
    CAVIOptionsSettings& v = dialog.m_values;
    v.window_start_from_ps = -5.12;
    EXPECT_EQ(RunOpener<CDialogAVIOptions>([&] { return dialog.ShowModal(); },
                                           [](CDialogAVIOptions& d) {
                                               using D = CDialogAVIOptions;
                                               EXPECT_EQ(TextOf(&d, D::kIdFrames), "200");
                                               EXPECT_EQ(TextOf(&d, D::kIdLength), "20");
                                               EXPECT_EQ(TextOf(&d, D::kIdFileName), "lumivo");
                                               test::SaveScreenshot(&d, "avi-options");
                                               Type(&d, D::kIdFramesPerSecond, "25");
                                               test::Leave(&d, D::kIdFramesPerSecond);
                                               EXPECT_EQ(TextOf(&d, D::kIdLength), "8");
                                               // Typed into the rate, where the refusal puts the focus.
                                               EXPECT_TRUE(test::FocusOn(d.FindWindow(D::kIdFramesPerSecond)));
                                               Type(&d, D::kIdFramesPerSecond, "0");
                                               test::ClickButton(&d, wxID_OK);
                                               EXPECT_TRUE(test::SettleUntilQueuedCallsRan());
                                               EXPECT_TRUE(d.IsModal());
                                               Type(&d, D::kIdFramesPerSecond, "25");
                                               test::ClickButton(&d, wxID_OK);
                                           }),
              wxID_OK);
    EXPECT_EQ(v.frames_per_second, 25);
    EXPECT_DOUBLE_EQ(v.window_start_from_ps, -5.12);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].substr(0, 26), "Enter an integer between 1");
}

TEST_F(EvaluationOptionsDialogsTest, LoadProjectHidesThePulseSettingsWithTheParameters) {
    using D = CDialogLoadProject;
    ProjectChoices choices{};
    choices.fill(1);
    choices[kChoicePlotter] = 0;
    CWxProjectLoadPrompt prompt(nullptr);
    EXPECT_EQ(RunOpener<D>([&] { return prompt.Ask(choices) ? wxID_OK : wxID_CANCEL; },
                           [](D& d) {
                               EXPECT_TRUE(d.FindWindow(D::kBoxes[kChoicePulseCreation])->IsShown());
                               EXPECT_FALSE(test::Find<wxCheckBox>(&d, D::kBoxes[kChoicePlotter])->GetValue());
                               test::SaveScreenshot(&d, "load-project");
                               test::ClickCheck(&d, D::kBoxes[kChoiceParameter]);
                               EXPECT_FALSE(d.FindWindow(D::kBoxes[kChoicePulseCreation])->IsShown());
                               EXPECT_FALSE(d.FindWindow(D::kIdPulseLabel)->IsShown());
                               test::ClickButton(&d, wxID_OK);
                           }),
              wxID_OK);
    EXPECT_EQ(choices[kChoiceParameter], 0);
    EXPECT_EQ(choices[kChoicePlotter], 0);
    // "Load all" takes every part.
    EXPECT_EQ(RunOpener<D>([&] { return prompt.Ask(choices) ? wxID_OK : wxID_CANCEL; },
                           [](D& d) { test::ClickButton(&d, D::kIdLoadAll); }),
              wxID_OK);
    for (int choice : choices) EXPECT_EQ(choice, 1);
    // Cancel leaves the remembered choices.
    choices[kChoiceFieldData] = 0;
    EXPECT_EQ(RunOpener<D>([&] { return prompt.Ask(choices) ? wxID_OK : wxID_CANCEL; },
                           [](D& d) {
                               test::ClickCheck(&d, D::kBoxes[kChoiceFieldData]);
                               test::ClickButton(&d, wxID_CANCEL);
                           }),
              wxID_CANCEL);
    EXPECT_EQ(choices[kChoiceFieldData], 0);
}

TEST_F(EvaluationOptionsDialogsTest, PlaybackWatchesOnlyForEscape) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "lumivo");
    auto* panel = new wxPanel(frame);
    frame->Show();
    frame->Raise();
    // The X server passes keys to the window that has its keyboard focus: a shown, active one.
    ASSERT_TRUE(test::GiveKeyboardFocus(*frame)) << "the window did not get the keyboard";
    EXPECT_TRUE(test::FocusOn(panel)) << "the panel did not take the focus";
    test::PumpIdle();
    CWxEvaluationHost host(frame, [] { return nullptr; });
    // The keys that reach the windows: those the watch did not take.
    const test::SeenEvents reached(wxEVT_KEY_DOWN, frame);
    // A real key press through the X server, then one look of the watch. The simulator's connection
    // closes only once the server has handled the key; a round trip of the program's own connection
    // then brings what the server sent it into its queue, so the look handles the key. No event is
    // handled between, or the windows would get the key.
    const auto pressed = [&host](int key) {
        {
            wxUIActionSimulator keyboard;
            keyboard.Char(key);
        }
        XSync(wxGetX11Display(), False);
        return host.EscapePressed();
    };
    // Whether the keys typed so far have been handled, by a look or by the windows: a key typed now,
    // with no look, reaches the panel after them.
    const auto handledSoFar = [&reached] {
        const auto marks = [&reached] { return std::count(reached.codes.begin(), reached.codes.end(), 'B'); };
        const auto before = marks();
        wxUIActionSimulator keyboard;
        keyboard.Char('b');
        return test::SettleUntil([&] { return marks() > before; });
    };
    const bool escapeOnA = pressed('a');
    ASSERT_TRUE(handledSoFar()) << "the keys did not arrive";
    // The look took the key, and not for Esc.
    EXPECT_FALSE(reached.Seen('A')) << "the key came after the look";
    EXPECT_FALSE(escapeOnA);
    EXPECT_TRUE(pressed(WXK_ESCAPE));
    // An Esc is reported once.
    EXPECT_FALSE(host.EscapePressed());
    ASSERT_TRUE(handledSoFar()) << "the keys did not arrive";
    // The keys went to the watch, not to the windows: only the marks reached them.
    EXPECT_EQ(reached.codes, (std::vector<int>{'B', 'B'}));
    EXPECT_EQ(host.StartMovie("film"), nullptr);
    frame->Destroy();
    test::PumpIdle();
}

TEST_F(EvaluationOptionsDialogsTest, TheFramesButtonsOpenTheFrameCountOnTheSet) {
    CParameterDialogs dialogs(nullptr);
    EXPECT_TRUE(dialogs.HasFramesDialog());
    CNLSEParameter set;
    set.NLSE_NUMBER_OF_FRAMES_TO_WRITE = 40;
    set.LATEST_FILENAME = "run.bpfx";
    std::unique_ptr<IParameterDialog> dialog = dialogs.CreateFramesDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->LoadFields(set);
    EXPECT_EQ(RunOpener<CDialogNumberOfFrames>([&] { return dialog->Run(nullptr, &set); },
                                               [](CDialogNumberOfFrames& d) {
                                                   EXPECT_EQ(TextOf(&d, CDialogNumberOfFrames::kIdFrames), "40");
                                                   EXPECT_EQ(TextOf(&d, CDialogNumberOfFrames::kIdFileName), "run.bpfx");
                                                   Type(&d, CDialogNumberOfFrames::kIdFrames, "0");
                                                   test::ClickButton(&d, wxID_OK);
                                               }),
              wxID_OK);
    dialog->StoreFields(set, nullptr);
    EXPECT_EQ(set.NLSE_NUMBER_OF_FRAMES_TO_WRITE, 0);  // the pane raises it to 1 afterwards
    EXPECT_EQ(set.LATEST_FILENAME, "run.bpfx");
}

TEST_F(EvaluationOptionsDialogsTest, AFilmOfTheViewHoldsItsPicturesAsJpeg) {
    test::CScratchFolder folder;
    const std::string path = folder.File("run.bpf");
    std::vector<CDataArrayComplex> frames;
    for (int k = 0; k < 3; ++k) frames.push_back(test::Pulse(256, 1e-3 * (1 + k), 0.5 * k));
    ASSERT_TRUE(test::WritePropagationFile(path, frames));

    testing::CallLog log;
    testing::CFakePanes panes(log);
    CLumivoDoc doc;
    doc.SetPanes(&panes);
    doc.CurrentData.FirstField = frames[0];
    auto* frame = new wxFrame(nullptr, wxID_ANY, "lumivo");
    auto* view = new CLumivoNewView(frame, &doc);
    frame->SetClientSize(320, 240);
    frame->Show();
    view->OnActivateView(true, view, nullptr);
    // The maps of the file in the lower panels.
    doc.SetLastPropagationFile(path);
    doc.BuildPropagationMaps(true, true, true);
    // As after a run: the map panels' axes from the file, their ranges reset.
    RunCentralUpdate(doc, {&CViewUpdateRequest::bPropagationMaps, &CViewUpdateRequest::bResetMapRanges,
                           &CViewUpdateRequest::bRedraw});
    CWxEvaluationHost host(frame, [view] { return view; });
    CPropagationFile file;
    file.SetFileName(path);
    ASSERT_TRUE(file.OpenForReading());
    CAVIOptionsSettings options;
    options.end_delay_s = 0.1;  // the last picture twice
    std::unique_ptr<IMovieRecorder> recorder = host.StartMovie(path + ".avi");
    ASSERT_NE(recorder, nullptr);
    FilmPropagationFile(doc, file, options, *recorder);
    EXPECT_TRUE(recorder->Finish());

    // Each picture is the view as it draws that frame, encoded alike.
    std::vector<std::string> expected;
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(file.ReadFrame(k, &doc.CurrentData.FirstField, nullptr, &doc.CurrentData.Position));
        doc.CurrentData.FirstField.sample_axis.SwitchToTime();
        RunCentralUpdate(doc, {&CViewUpdateRequest::bNewField, &CViewUpdateRequest::bMeasure,
                               &CViewUpdateRequest::bRedraw});
        wxBitmap drawn(320, 240, 24);
        {
            wxMemoryDC dc(drawn);
            view->RenderToDC(dc, wxRect(drawn.GetSize()));
        }
        ASSERT_TRUE(EncodeJpeg(drawn.ConvertToImage(), expected.emplace_back()));
    }
    frame->Destroy();
    test::PumpIdle();

    const test::CParsedAvi avi = test::ParseAvi(path + ".avi");
    ASSERT_TRUE(avi.ok);
    EXPECT_EQ(avi.width, 320);
    EXPECT_EQ(avi.height, 240);
    const std::vector<std::string> pictures = avi.Pictures();
    ASSERT_EQ(pictures.size(), 5u);
    EXPECT_EQ(pictures[3], pictures[4]);
    EXPECT_NE(pictures[0], pictures[2]);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(pictures[k] == expected[k]) << "frame " << k;
    for (const std::string& picture : pictures) {
        wxMemoryInputStream stream(picture.data(), picture.size());
        wxImage decoded;
        ASSERT_TRUE(decoded.LoadFile(stream, wxBITMAP_TYPE_JPEG));
        EXPECT_EQ(decoded.GetSize(), wxSize(320, 240));
    }
}

}  // namespace
}  // namespace lumivo
