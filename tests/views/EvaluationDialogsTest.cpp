// The views' dialogs of the propagation-file evaluations, driven by control id: view set-up, matrix
// properties, slice selection, and a movie decoded back with wxImage.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/mstream.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../app/DocumentTestSupport.h"
#include "../app/EvaluationTestSupport.h"
#include "../frame/FrameTestSupport.h"
#include "AviParsing.h"
#include "CAVIFile.h"
#include "CDialogMatrixProperties.h"
#include "CDialogNumberOfFrames.h"
#include "CDialogRMSChange.h"
#include "CDialogSelectSlice.h"
#include "CDialogTextDisplayOptions.h"
#include "CDialogViewSetup.h"
#include "CHeadlessRunHost.h"
#include "CMeasuredValueTable.h"
#include "ImageHandlers.h"

namespace lumivo {
namespace {

using testing::CRecordingLinkedDocument;

// Looks through the top-level windows for a dialog that is running modally; modeless windows such
// as the slice window are passed over. Returns null when there is none.
wxDialog* ModalDialog() {
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) return dialog;
    return nullptr;
}

// Runs the modal dialog that open shows, with drive acting on it once it runs; drive ends it.
template <class Dialog>
void Drive(const std::function<void()>& open, const std::function<void(Dialog&)>& drive) {
    bool driven = false;
    // ShowModal blocks inside open, so the action is queued first and runs from the dialog's own
    // event loop.
    wxTheApp->CallAfter([&] {
        auto* dialog = dynamic_cast<Dialog*>(ModalDialog());
        ASSERT_NE(dialog, nullptr);
        drive(*dialog);
        driven = true;
        // A drive that forgets to close the dialog would leave ShowModal waiting for ever. The
        // failure is recorded and the dialog ended so that the other tests can run.
        if (dialog->IsModal()) {
            ADD_FAILURE() << "the dialog was left open";
            dialog->EndModal(wxID_CANCEL);
        }
    });
    open();
    // Catches an open that returned without running a dialog, in which case the queued action had
    // no chance to run.
    EXPECT_TRUE(driven);
}

void Type(wxWindow* dialog, int id, const std::string& text) {
    // ChangeValue sends no text event, unlike SetValue. The dialog learns of the text when it
    // reads its controls, on OK or after Leave.
    static_cast<wxTextCtrl*>(dialog->FindWindow(id))->ChangeValue(wxString::FromUTF8(text));
}
std::string Shown(wxWindow* dialog, int id) { return static_cast<wxTextCtrl*>(dialog->FindWindow(id))->GetValue().utf8_string(); }
// Sends the focus event straight to the control, so the test does not depend on which window
// really has the keyboard focus.
void Leave(wxWindow* dialog, int id) {
    wxWindow* control = dialog->FindWindow(id);
    wxFocusEvent event(wxEVT_KILL_FOCUS, id);
    event.SetEventObject(control);
    control->ProcessWindowEvent(event);
}
bool Ticked(wxWindow* dialog, int id) { return static_cast<wxCheckBox*>(dialog->FindWindow(id))->GetValue(); }
// Setting a value from code sends no event in wxWidgets, so the event a user's click would cause
// is sent by hand. A box flips, a radio button is switched on, and other controls are left alone;
// push buttons go through test::ClickButton.
void Click(wxWindow* dialog, int id) {
    wxWindow* control = dialog->FindWindow(id);
    if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
        box->SetValue(!box->GetValue());
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetEventObject(box);
        event.SetInt(box->GetValue());
        box->ProcessWindowEvent(event);
    } else if (auto* radio = dynamic_cast<wxRadioButton*>(control)) {
        radio->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, id);
        event.SetEventObject(radio);
        radio->ProcessWindowEvent(event);
    }
}
std::string Selected(wxWindow* dialog, int id) {
    return static_cast<wxChoice*>(dialog->FindWindow(id))->GetStringSelection().utf8_string();
}

// Records the message boxes in ui instead of showing them, and clears away slice windows that a
// test left open.
class EvaluationDialogsTest : public ::testing::Test {
protected:
    EvaluationDialogsTest() { EnsurePngHandler(); }
    void TearDown() override {
        // Destroy only queues a top-level window for deletion, so the list can be walked
        // meanwhile. The idle pump afterwards carries the deletion out.
        for (wxWindow* window : wxTopLevelWindows)
            if (dynamic_cast<CDialogSelectSlice*>(window)) window->Destroy();
        test::PumpIdle();
    }
    test::CRecordingUi ui;
};

TEST_F(EvaluationDialogsTest, ViewSetupShowsTheRowsAndStoresOnlyAfterOk) {
    CLumivoDoc doc;
    const CMeasuredValueTable table;
    // Builds the text a choice shows for a table row, the id directly followed by the name, so the
    // expectations follow the table.
    const auto label = [&table](int row) { return table.id[row] + table.name[row]; };
    Drive<CDialogViewSetup>([&] { RunViewSetup(nullptr, doc); }, [&label](CDialogViewSetup& d) {
        EXPECT_EQ(Selected(&d, 1404), label(8));
        EXPECT_EQ(Selected(&d, 1415), label(26));
        EXPECT_EQ(Selected(&d, 1429), "none");
        EXPECT_EQ(Selected(&d, 1435), label(21));
        EXPECT_EQ(Selected(&d, 1439), "none");
        EXPECT_EQ(Selected(&d, 1443), "none");
        // Entry 0 is "none" and entry k stands for row k - 1, so 206 entries cover 205 rows.
        EXPECT_EQ(static_cast<wxChoice*>(d.FindWindow(1404))->GetCount(), 206u);
        test::SaveScreenshot(&d, "view-setup");
        static_cast<wxChoice*>(d.FindWindow(1404))->SetSelection(0);
        // Entry 3 is stored as row 2, and entry 0 chosen above as -1. The choices left alone must
        // come back unchanged, such as 26 and 21.
        static_cast<wxChoice*>(d.FindWindow(1443))->SetSelection(3);
        test::ClickButton(&d, wxID_OK);
    });
    EXPECT_EQ(doc.ViewSetupSettings.time_rows, (std::array<int, 3>{-1, 26, -1}));
    EXPECT_EQ(doc.ViewSetupSettings.spectral_rows, (std::array<int, 3>{21, -1, 2}));
    Drive<CDialogViewSetup>([&] { RunViewSetup(nullptr, doc); }, [](CDialogViewSetup& d) {
        // With OK this would store -1 in the second time row; after Cancel the 26 has to remain.
        static_cast<wxChoice*>(d.FindWindow(1415))->SetSelection(0);
        test::ClickButton(&d, wxID_CANCEL);
    });
    EXPECT_EQ(doc.ViewSetupSettings.time_rows[1], 26);
}

TEST_F(EvaluationDialogsTest, MatrixPropertiesAxisKindsCopyToggleAndColumns) {
    CDialogMatrixProperties dialog(nullptr);
    // Set before the dialog opens, since the controls are filled from m_values; the rows field
    // shows it as 40 below.
    dialog.m_values.dimy = 40;
    Drive<CDialogMatrixProperties>([&] { dialog.ShowModal(); }, [](CDialogMatrixProperties& d) {
        using D = CDialogMatrixProperties;
        EXPECT_TRUE(d.FindWindow(D::kIdWavelengthFrom)->IsEnabled());
        EXPECT_FALSE(d.FindWindow(D::kIdTimeFrom)->IsEnabled());
        Click(&d, D::kIdPulse);
        // The braces turn the enumerators into int, because a braced list in a loop needs one
        // common type and 1122 and 1459 are plain ints.
        for (int id : {int{D::kIdWavelengthFrom}, int{D::kIdWavelengthTo}, int{D::kIdFrequencyFrom},
                       int{D::kIdFrequencyTo}, 1122, 1459})
            EXPECT_FALSE(d.FindWindow(id)->IsEnabled()) << id;
        EXPECT_TRUE(d.FindWindow(D::kIdTimeTo)->IsEnabled());
        EXPECT_FALSE(static_cast<wxRadioButton*>(d.FindWindow(D::kIdSpectrumNm))->GetValue());
        // Exactly one of intensity and phase.
        EXPECT_TRUE(Ticked(&d, D::kIdCopyIntensity));
        // Unticking the one ticked box ticks its partner, so the pair cannot end up with neither
        // set.
        Click(&d, D::kIdCopyIntensity);
        EXPECT_TRUE(Ticked(&d, D::kIdCopyPhase));
        Click(&d, D::kIdCopyPhase);
        EXPECT_TRUE(Ticked(&d, D::kIdCopyIntensity));
        EXPECT_EQ(Shown(&d, D::kIdRows), "40");
        test::SaveScreenshot(&d, "matrix-properties");
        // One column has no step: refused, the dialog stays.
        Type(&d, D::kIdColumns, "1");
        // The refusal leaves the dialog modal and shows one message. The later OK with 64 columns
        // adds none, hence the count of 1 at the end.
        test::ClickButton(&d, wxID_OK);
        EXPECT_TRUE(d.IsModal());
        Type(&d, D::kIdColumns, "64");
        test::ClickButton(&d, wxID_OK);
    });
    EXPECT_EQ(dialog.m_values.axis_kind, CMatrixProperties::kPulse);
    EXPECT_EQ(dialog.m_values.dimx, 64);
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(EvaluationDialogsTest, SmallDialogsShowTheirValues) {
    CDialogRMSChange rms(nullptr);
    rms.m_nCount = 7;
    Drive<CDialogRMSChange>([&] { rms.ShowModal(); }, [](CDialogRMSChange& d) {
        EXPECT_EQ(Shown(&d, CDialogRMSChange::kIdCount), "7");
        test::SaveScreenshot(&d, "rms-change");
        // The dialog opened with 7 from m_nCount, and OK writes the typed 3 back to the same
        // member.
        Type(&d, CDialogRMSChange::kIdCount, "3");
        test::ClickButton(&d, wxID_OK);
    });
    EXPECT_EQ(rms.m_nCount, 3);
    CDialogNumberOfFrames frames(nullptr);
    frames.m_strFileName = "run.bpfx";
    Drive<CDialogNumberOfFrames>([&] { frames.ShowModal(); }, [](CDialogNumberOfFrames& d) {
        // No count was set beforehand, so 100 is the dialog's own default.
        EXPECT_EQ(Shown(&d, CDialogNumberOfFrames::kIdFrames), "100");
        test::SaveScreenshot(&d, "number-of-frames");
        test::ClickButton(&d, wxID_OK);
    });
    CDialogTextDisplayOptions text(nullptr);
    text.m_bEnergy = true;
    Drive<CDialogTextDisplayOptions>([&] { text.ShowModal(); }, [](CDialogTextDisplayOptions& d) {
        EXPECT_TRUE(Ticked(&d, CDialogTextDisplayOptions::kIdEnergy));
        EXPECT_FALSE(Ticked(&d, CDialogTextDisplayOptions::kIdCounter));
        test::SaveScreenshot(&d, "display-information");
        // This part checks how the boxes are filled, so Cancel is enough to end the dialog.
        test::ClickButton(&d, wxID_CANCEL);
    });
}

// A slice window over a file of `frames` frames of a document with a view in a frame.
class SliceWindowTest : public EvaluationDialogsTest {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "lumivo");
        linked.document.SetRunHost(&runHost);
        // Level 9 occurs in none of the slices these tests load, so the field from before the
        // window opened can be told from every slice.
        linked.document.CurrentData.FirstField = test::LevelField(16, [](int) { return 9.0; });
    }
    void TearDown() override {
        // The base class removes the slice windows first, as they are children of this frame, and
        // the frame follows.
        EvaluationDialogsTest::TearDown();
        frame->Destroy();
        test::PumpIdle();
    }
    // Frame k, counted from 0, has level 1 + k, so slice n as the window counts it has level n. A
    // second call replaces the file at the same path, as a run that has gone on would.
    void WriteFrames(int frames) {
        std::vector<CDataArrayComplex> fields;
        for (int k = 0; k < frames; ++k) fields.push_back(test::LevelField(16, [k](int) { return 1.0 + k; }));
        ASSERT_TRUE(test::WritePropagationFile(path, fields));
    }
    CDialogSelectSlice* Open() {
        // The window is modeless: Show returns at once and the test acts on it directly, without
        // Drive. It is destroyed in TearDown unless it closes itself earlier.
        auto* dialog = new CDialogSelectSlice(frame, &linked.document, path);
        dialog->Show();
        test::PumpEvents();
        return dialog;
    }
    // The level of the current field's first sample: the slice number.
    double Level() const { return linked.document.CurrentData.FirstField.GetIntensity(0) * 1e12; }
    // SetValue moves the slider without an event, so the scroll event that makes the dialog load
    // the slice is sent by hand.
    void Slide(CDialogSelectSlice* d, int value) {
        auto* slider = static_cast<wxSlider*>(d->FindWindow(CDialogSelectSlice::kIdSlider));
        slider->SetValue(value);
        wxScrollEvent event(wxEVT_SCROLL_CHANGED, CDialogSelectSlice::kIdSlider, value);
        event.SetEventObject(slider);
        slider->ProcessWindowEvent(event);
    }

    // Must stand before path, which is initialised from it; members are set up in the order of
    // their declaration.
    test::CScratchFolder folder;
    const std::string path = folder.File("slices.bpf");
    wxFrame* frame = nullptr;
    // Declared before linked so that it outlives the document, which holds a pointer to it from
    // SetUp on.
    CHeadlessRunHost runHost;
    CRecordingLinkedDocument linked;
};

TEST_F(SliceWindowTest, TypedSlicesAreLimitedToTheFile) {
    WriteFrames(300);
    CDialogSelectSlice* d = Open();
    EXPECT_EQ(Shown(d, CDialogSelectSlice::kIdCount), "300");
    struct Case {
        std::string typed;
        std::string shown;
    } cases[] = {{"0", "1"}, {"1000", "300"}, {"42", "42"}};
    for (const Case& c : cases) {
        // Text alone changes nothing yet; the limit is applied when the field loses the focus.
        // With 300 slices, 0 becomes 1 and 1000 becomes 300, and the slider and the loaded field
        // must agree with the text.
        Type(d, CDialogSelectSlice::kIdSlice, c.typed);
        Leave(d, CDialogSelectSlice::kIdSlice);
        EXPECT_EQ(Shown(d, CDialogSelectSlice::kIdSlice), c.shown);
        EXPECT_EQ(static_cast<wxSlider*>(d->FindWindow(CDialogSelectSlice::kIdSlider))->GetValue(), std::stoi(c.shown));
        EXPECT_DOUBLE_EQ(Level(), std::stoi(c.shown));
    }
    test::SaveScreenshot(d, "select-slice");
}

TEST_F(SliceWindowTest, ReloadReachesTheNewSlicesAndUndoReturnsToTheFieldBefore) {
    WriteFrames(3);
    linked.document.PushUndo();  // as the command does before it opens the window
    CDialogSelectSlice* d = Open();
    // Goes forwards and back, so slices are reached in any order and not just one after another.
    for (int slice : {2, 3, 1, 3}) Slide(d, slice);
    EXPECT_DOUBLE_EQ(Level(), 3.0);
    // The file grows behind the open window. Slice 6 can be reached only after Reload has read the
    // new count and widened the slider.
    WriteFrames(6);
    test::ClickButton(d, CDialogSelectSlice::kIdReload);
    EXPECT_EQ(Shown(d, CDialogSelectSlice::kIdCount), "6");
    Slide(d, 6);
    EXPECT_EQ(static_cast<wxSlider*>(d->FindWindow(CDialogSelectSlice::kIdSlider))->GetMax(), 6);
    EXPECT_DOUBLE_EQ(Level(), 6.0);
    EXPECT_EQ(linked.document.last_bpf_filename_used, path);
    // One undo goes back to level 9 although five slices were loaded, so moving the slider must
    // not add undo steps of its own.
    linked.document.OnUndo();
    EXPECT_DOUBLE_EQ(Level(), 9.0);
    // A run disables the window; a file that went away closes it with the error box.
    runHost.EnableMainWindow(false);
    // The window follows the run when it is idle.
    EXPECT_TRUE(test::SettleUntil([d] { return !d->IsEnabled(); })) << "the window stayed enabled";
    runHost.EnableMainWindow(true);
    // With the file gone, Reload cannot open it: the window reports this in one message and closes
    // itself.
    std::remove(path.c_str());
    test::ClickButton(d, CDialogSelectSlice::kIdReload);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "Failed to open file: " + path + "\n Maybe corrupt?");
    // A destroyed window goes when the program is idle.
    EXPECT_TRUE(test::SettleUntil([] {
        // Searches the window list instead of asking d, because d points to a deleted window once
        // the closing is complete.
        return std::none_of(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), [](wxWindow* window) {
            return dynamic_cast<CDialogSelectSlice*>(window) != nullptr;
        });
    })) << "the slice window is still there";
}

TEST_F(EvaluationDialogsTest, AMovieOfThreePicturesDecodesWithWxImage) {
    test::CScratchFolder folder;
    const std::string path = folder.File("film.avi");
    {
        // The block destroys the movie object before the file is parsed, so that the file is
        // finished and closed by then.
        CAVIFile movie(path, 80, 60);
        for (unsigned char red : {255, 0, 40}) {
            wxImage picture(80, 60);
            // Red differs from picture to picture while green stays at 128, so a decoded picture
            // shows which frame it is.
            picture.SetRGB(wxRect(0, 0, 80, 60), red, 128, 255 - red);
            EXPECT_TRUE(movie.AddFrame(wxBitmap(picture), 100));
        }
        // Repeats the third picture, which makes four in the file and explains the second 40 in
        // the list of reds.
        EXPECT_TRUE(movie.AddLastFrameAgain(100));
        // A picture one pixel too wide is refused, but the movie stays usable and the frame count
        // does not grow.
        EXPECT_FALSE(movie.AddFrame(wxBitmap(wxImage(81, 60)), 100));
        EXPECT_TRUE(movie.IsOK());
    }
    const test::CParsedAvi avi = test::ParseAvi(path);
    ASSERT_TRUE(avi.ok);
    EXPECT_EQ(avi.width, 80);
    // Three bytes per pixel give 80 * 3 = 240 bytes a row, already a multiple of four, so no
    // padding is added.
    EXPECT_EQ(avi.imageSize, 240u * 60);
    const std::vector<std::string> pictures = avi.Pictures();
    ASSERT_EQ(pictures.size(), 4u);
    const int reds[] = {255, 0, 40, 40};
    for (size_t k = 0; k < pictures.size(); ++k) {
        // The stream reads the bytes in place, so pictures has to live until the image is decoded.
        wxMemoryInputStream stream(pictures[k].data(), pictures[k].size());
        wxImage decoded;
        ASSERT_TRUE(decoded.LoadFile(stream, wxBITMAP_TYPE_JPEG)) << k;
        EXPECT_EQ(decoded.GetSize(), wxSize(80, 60));
        // JPEG is lossy, so the colour at the centre may be off by up to 6 steps.
        EXPECT_NEAR(decoded.GetRed(40, 30), reds[k], 6) << k;
        EXPECT_NEAR(decoded.GetGreen(40, 30), 128, 6) << k;
    }
}

}  // namespace
}  // namespace lumivo
