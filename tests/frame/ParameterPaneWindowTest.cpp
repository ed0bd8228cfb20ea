// The docked element-parameter pane in the main frame: its controls by id, the edits and lists
// reaching the document through the frame, the rules shown at idle time and a term dialog opened by
// its button.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/aui/framemanager.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CDlgPropagationFileList.h"
#include "CFileListBox.h"
#include "CLumivoDoc.h"
#include "CMainFrame.h"
#include "CMyButtonWithFileList.h"
#include "CParserEdit.h"
#include "CWndDockedNLSEParameter.h"
#include "FrameTestSupport.h"
#include "OnScreenWaits.h"
#include "PaneAccessors.h"
#include "ParameterFileLoader.h"
#include "ParameterPaneRules.h"
#include "ParameterRows.h"
#include "RunObserver.h"
#include "SeenEvents.h"

namespace lumivo {
namespace {

class RecordingDoc : public CLumivoDoc {
public:
    void UpdateContents(const CViewUpdateRequest* request, CNLSEParameter* parameters) override {
        if (request != nullptr) requests.push_back(*request);
        CLumivoDoc::UpdateContents(request, parameters);
    }
    std::vector<CViewUpdateRequest> requests;
};

class ParameterPaneWindow : public testing::Test {
protected:
    void SetUp() override {
        SetActiveDoc(&m_doc);
        m_frame = new CMainFrame();
        m_doc.SetPanes(m_frame);
        m_frame->Show();
        m_pane = GetDockedParameterPane();
        ASSERT_NE(m_pane, nullptr);
        m_pane->SetupLayout();
        test::PumpIdle();
        ASSERT_TRUE(test::SettleUntil([this] { return test::ShownAtItsSize(*m_frame); }))
            << "the X server does not show the main window";
    }
    void TearDown() override {
        m_doc.SetPanes(nullptr);
        m_frame->Close(true);
        test::PumpIdle();
        SetActiveDoc(nullptr);
    }
    template <class Control>
    Control* Find(int id) {
        auto* control = dynamic_cast<Control*>(m_pane->FindWindow(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    // Types into an expression field and moves the focus away, as the user does; the pane takes the
    // text in a call it queues.
    void TypeAndLeave(int id, const std::string& text) {
        Find<CParserEdit>(id)->SetValue(wxString::FromUTF8(text));
        wxFocusEvent lost(wxEVT_KILL_FOCUS);
        Find<CParserEdit>(id)->GetTextCtrl()->ProcessWindowEvent(lost);
        EXPECT_TRUE(test::SettleUntilQueuedCallsRan());
    }
    void Choose(int id, int item) {
        auto* list = Find<wxChoice>(id);
        list->SetSelection(item);
        wxCommandEvent event(wxEVT_CHOICE, id);
        event.SetInt(item);
        event.SetEventObject(list);
        list->ProcessWindowEvent(event);
        EXPECT_TRUE(test::SettleUntilQueuedCallsRan());
    }

    CParserEdit* m_edits(int id) { return Find<CParserEdit>(id); }

    test::ScopedConfig m_config{"lumivo-parameter-pane"};
    test::RecordingUi m_ui;
    RecordingDoc m_doc;
    CMainFrame* m_frame = nullptr;
    CWndDockedNLSEParameter* m_pane = nullptr;
};

TEST_F(ParameterPaneWindow, ShowsTheSetsValuesInItsControls) {
    EXPECT_EQ(m_pane->GetId(), 99);
    auto* types = Find<wxChoice>(kIdElementType);
    ASSERT_EQ(types->GetCount(), 8u);
    EXPECT_EQ(types->GetString(7), "nonlinear loop mirror");
    auto* presets = Find<wxChoice>(kIdPresets);
    ASSERT_EQ(presets->GetCount(), 10u);
    EXPECT_EQ(presets->GetStringSelection(), "presets:");
    EXPECT_EQ(Find<wxButton>(kIdSetup)->GetLabel(), "Setup >");
    EXPECT_EQ(m_pane->FindWindow(kIdModeDiameterUnit)->GetLabel(), wxString::FromUTF8("\u00b5m"));

    m_doc.Parameter.SetExpression(kRowFiberLength, "2");
    m_doc.Parameter.SetExpression(kRowSteps, "1000");
    m_doc.Parameter.NLSE_TYPE_OF_PROPAGATION = 2;
    m_doc.Parameter.NLSE_WRITE_FILE = true;
    m_pane->Refresh(false, false);
    EXPECT_EQ(Find<CParserEdit>(kIdDistance)->GetValue(), "2");
    EXPECT_EQ(Find<wxTextCtrl>(kIdStepSize)->GetValue(), "0.002");
    EXPECT_EQ(types->GetSelection(), 2);
    EXPECT_TRUE(Find<wxCheckBox>(kIdWriteFile)->IsChecked());
    EXPECT_TRUE(Find<CParserEdit>(kIdLoss)->HasHelp());

    // A type without a list entry shows no selection and survives an edit of the loss.
    m_doc.Parameter.NLSE_TYPE_OF_PROPAGATION = 8;
    m_pane->Refresh(false, false);
    EXPECT_EQ(types->GetSelection(), wxNOT_FOUND);
    TypeAndLeave(kIdLoss, "0.3");
    EXPECT_EQ(m_doc.Parameter.NLSE_TYPE_OF_PROPAGATION, 8);
    EXPECT_EQ(m_doc.Parameter.GetExpression(kRowLoss), "0.3");
}

TEST_F(ParameterPaneWindow, EditsAndListsReachTheDocumentThroughTheFrame) {
    TypeAndLeave(kIdLoss, "0.5");
    EXPECT_EQ(m_doc.Parameter.GetExpression(kRowLoss), "0.5");
    ASSERT_EQ(m_doc.requests.size(), 1u);
    EXPECT_TRUE(m_doc.requests[0].bRedraw && m_doc.requests[0].bPrepareParameterSet);

    Choose(kIdPresets, 3);
    EXPECT_EQ(Find<CParserEdit>(kIdLocalError)->GetValue(), "1e-05");
    EXPECT_EQ(Find<wxChoice>(kIdPresets)->GetSelection(), 0);

    Choose(kIdElementType, 4);
    EXPECT_EQ(m_doc.Parameter.NLSE_TYPE_OF_PROPAGATION, 4);
    ASSERT_EQ(m_doc.requests.size(), 2u);
    EXPECT_TRUE(m_doc.requests[1].bMeasure);
}

TEST_F(ParameterPaneWindow, IdleTimeShowsTheRulesOfTheType) {
    auto shown = [this](int id) { return m_pane->FindWindow(id)->IsShown(); };
    EXPECT_TRUE(shown(kIdLoss));
    EXPECT_FALSE(shown(kIdCoupling));
    EXPECT_FALSE(m_pane->FindWindow(kIdSetup)->IsEnabled());

    m_doc.Parameter.NLSE_TYPE_OF_PROPAGATION = 4;
    test::PumpIdle();
    EXPECT_FALSE(shown(kIdLoss));
    EXPECT_FALSE(shown(kIdEffectsGroup));
    EXPECT_TRUE(shown(kIdModeDiameter));
    EXPECT_TRUE(shown(kIdWaveguideGroup));
    EXPECT_TRUE(shown(kIdDistance));
    EXPECT_TRUE(m_pane->FindWindow(kIdSetup)->IsEnabled());

    m_doc.Parameter.NLSE_TYPE_OF_PROPAGATION = 0;
    m_doc.Parameter.NLSE_USE_BPM = true;
    m_doc.CurrentData.bUseSecondField = 1;
    test::PumpIdle();
    EXPECT_TRUE(shown(kIdLoss));
    EXPECT_TRUE(shown(kIdCoupling));
    EXPECT_FALSE(shown(kIdModeDiameter));
    EXPECT_EQ(m_pane->FindWindow(kIdModeDiameterButton)->GetLabel(), "using BPM");
    if (std::getenv("LUMIVO_SCREENSHOT_DIR")) {
        m_frame->TogglePane(104);
        test::SaveScreenshot(m_frame, "parameter-pane-bpm");
    }
}

// The number of clearly green pixels of a bitmap: the tick of the "checked" icon.
int GreenPixels(const wxBitmap& bitmap) {
    const wxImage image = bitmap.ConvertToImage();
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetGreen(x, y) > 100 && image.GetRed(x, y) < 100) ++count;
    return count;
}

TEST_F(ParameterPaneWindow, ATermButtonOpensItsDialogAndItsIconFollowsTheResult) {
    EXPECT_GT(GreenPixels(m_pane->GetTermIcon(true)), 4);
    EXPECT_EQ(GreenPixels(m_pane->GetTermIcon(false)), 0);

    m_doc.Parameter.NLSE_SELF_STEEPENING = false;
    bool driven = false;
    wxTheApp->CallAfter([&driven] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) {
                driven = true;
                test::ClickButton(dialog, wxID_OK);
            }
    });
    test::ClickButton(m_pane, kIdSelfSteepening);
    EXPECT_TRUE(driven);
    EXPECT_TRUE(m_doc.Parameter.NLSE_SELF_STEEPENING);
    EXPECT_GT(GreenPixels(Find<wxButton>(kIdSelfSteepening)->GetBitmap()), 4);
}

TEST_F(ParameterPaneWindow, LoadListsTheParameterFilesAndADoubleClickImportsOne) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("lumivo-pane-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    CNLSEParameter saved;
    saved.NLSE_TYPE_OF_PROPAGATION = 3;
    ASSERT_TRUE(SaveParameterFile((folder / "filter.ppfx").string(), saved));
    m_doc.ParameterFileList.AddFile((folder / "missing.ppfx").string());
    m_doc.ParameterFileList.AddFile((folder / "filter.ppfx").string());
    m_doc.ParameterFileList.pin_status[1] = true;
    m_pane->Refresh(false, false);

    CMyButtonWithFileList* load = m_pane->GetLoadButton();
    EXPECT_EQ(load->m_pFileListStore, &m_doc.ParameterFileList);
    EXPECT_TRUE(load->m_bLoadMode);
    EXPECT_FALSE(m_pane->GetSaveButton()->m_bLoadMode);
    std::vector<std::string> rows;
    wxTheApp->CallAfter([&] {
        auto* list = dynamic_cast<CDlgPropagationFileList*>(load->m_pFileListDlg);
        ASSERT_NE(list, nullptr);
        for (size_t row = 0; row < list->GetRows().size(); ++row)
            rows.push_back(list->GetRowText(static_cast<int>(row)).substr(0, 7) +
                           (list->IsRowEnabled(static_cast<int>(row)) ? "" : " (disabled)"));
        test::SaveScreenshot(list, "parameter-file-list");
        test::SaveScreenArea(m_frame->GetScreenRect().Union(list->GetScreenRect()),
                             "parameter-file-list-in-place");
        list->OnRowActivated(3);  // the file that can be read
    });
    test::ClickButton(m_pane, kIdPaneLoad);
    EXPECT_EQ(rows, (std::vector<std::string>{"Pinned ", "missing (disabled)", "Recent ", "filter\t"}));
    EXPECT_EQ(m_doc.Parameter.NLSE_TYPE_OF_PROPAGATION, 3);
    EXPECT_EQ(Find<wxChoice>(kIdElementType)->GetSelection(), 3);
    fs::remove_all(folder);
}

// Ticking "write file" asks for the frames to write; at least one frame is written. Clearing it asks
// nothing.
TEST_F(ParameterPaneWindow, WriteFileAsksForTheFramesToWrite) {
    // Every dialog that opens, also one that should not, is counted and answered with 0 frames; from a
    // timer, which fires also in a dialog opened by a queued call.
    int asked = 0;
    const test::RunObserver answer([&asked] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog != nullptr && dialog->IsModal()) {
                ++asked;
                if (auto* frames = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(1223))) frames->SetValue("0");
                test::ClickButton(dialog, wxID_OK);
            }
    });
    auto* writeFile = Find<wxCheckBox>(kIdWriteFile);
    writeFile->SetValue(true);
    wxCommandEvent tick(wxEVT_CHECKBOX, kIdWriteFile);
    tick.SetEventObject(writeFile);
    writeFile->ProcessWindowEvent(tick);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(m_doc.Parameter.NLSE_WRITE_FILE);
    EXPECT_EQ(m_doc.Parameter.NLSE_NUMBER_OF_FRAMES_TO_WRITE, 1);
    EXPECT_EQ(Find<wxTextCtrl>(kIdFramesToWrite)->GetValue(), "1");

    writeFile->SetValue(false);
    writeFile->ProcessWindowEvent(tick);
    ASSERT_TRUE(test::SettleUntilQueuedCallsRan());
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(m_doc.Parameter.NLSE_WRITE_FILE);
}

// Real input through the X server: the pointer and the keyboard as the user moves them.
using test::ClickAt;
using test::Settle;
using test::WhenADialogOpens;

int ViewStartY(CWndDockedNLSEParameter* pane) {
    int y = 0;
    pane->GetViewStart(nullptr, &y);
    return y;
}

// Waits until the screen shows the pane as it was last laid out and scrolled: where the pointer finds
// its controls.
void WaitUntilPlaced(CWndDockedNLSEParameter* pane) {
    EXPECT_TRUE(test::PlacedOnScreen(*pane)) << "the pane was never painted";
}

// Where the control's top lies in the pane's scrolled area.
int VirtualTop(CWndDockedNLSEParameter* pane, wxWindow* control) {
    WaitUntilPlaced(pane);
    int unit = 0;
    pane->GetScrollPixelsPerUnit(nullptr, &unit);
    return control->GetScreenPosition().y - pane->GetScreenPosition().y + ViewStartY(pane) * unit;
}
// Scrolls the pane so that the lower part of the control lies below the pane's visible bottom.
void ScrollPartlyOutOfView(CWndDockedNLSEParameter* pane, wxWindow* control) {
    int unit = 0;
    pane->GetScrollPixelsPerUnit(nullptr, &unit);
    const int top = VirtualTop(pane, control);
    pane->Scroll(0, std::max(0, (top + control->GetSize().y / 2 - pane->GetClientSize().y) / unit + 1));
    test::PumpIdle();
    WaitUntilPlaced(pane);
}
// Scrolls the pane so that the upper part of the control lies above the pane's visible top.
void ScrollPartlyAboveView(CWndDockedNLSEParameter* pane, wxWindow* control) {
    int unit = 0;
    pane->GetScrollPixelsPerUnit(nullptr, &unit);
    pane->Scroll(0, (VirtualTop(pane, control) + control->GetSize().y / 2) / unit);
    test::PumpIdle();
    WaitUntilPlaced(pane);
}
// Scrolls the pane so that the control is in view, near the pane's top.
void ScrollIntoView(CWndDockedNLSEParameter* pane, wxWindow* control) {
    int unit = 0;
    pane->GetScrollPixelsPerUnit(nullptr, &unit);
    pane->Scroll(0, std::max(0, (VirtualTop(pane, control) - 20) / unit));
    test::PumpIdle();
    WaitUntilPlaced(pane);
}

// A click on a term button whose lower part is out of view acts on that button, and the pane does
// not move; a field reached by the keyboard is still scrolled into view.
TEST_F(ParameterPaneWindow, AClickOnAPartlyHiddenButtonActsWhereThePointerIs) {
    std::vector<int> clicked;
    m_pane->m_onCommand = [&clicked](int id) { clicked.push_back(id); };
    // A window low enough that the pane must scroll to its effects, as at 1200 x 800.
    ASSERT_TRUE(test::ResizeOnScreen(*m_frame, wxSize(1200, 700)));
    test::PumpIdle();
    ASSERT_GT(m_pane->GetVirtualSize().y, m_pane->GetClientSize().y + 200);
    for (int id : {kIdRaman, kIdSelfSteepening, kIdLle, kIdGainSaturation}) {
        SCOPED_TRACE(id);
        wxWindow* button = m_pane->FindWindow(id);
        ScrollPartlyOutOfView(m_pane, button);
        const wxRect visible = m_pane->GetScreenRect();
        const wxRect rect = button->GetScreenRect();
        ASSERT_LT(rect.GetTop(), visible.GetTop() + m_pane->GetClientSize().y);
        ASSERT_GT(rect.GetBottom(), visible.GetTop() + m_pane->GetClientSize().y);
        const int before = ViewStartY(m_pane);
        clicked.clear();
        ClickAt(wxPoint(rect.x + rect.width / 3, rect.y + 3));
        // A window manager may take the click first, to focus the window, and pass it on later.
        EXPECT_TRUE(test::SettleUntil([&clicked] { return !clicked.empty(); })) << "the click reached no button";
        // The button acts on the release: once what that queued has run, the click has done all it does.
        EXPECT_TRUE(test::SettleUntilQueuedCallsRan());
        EXPECT_EQ(ViewStartY(m_pane), before);
        EXPECT_EQ(clicked, std::vector<int>{id});
        if (id == kIdRaman) test::SaveScreenshot(m_frame, "parameter-pane-after-click");
    }
    m_pane->Scroll(0, 0);
    test::PumpIdle();
    m_edits(kIdLocalError)->GetTextCtrl()->SetFocus();
    EXPECT_TRUE(test::SettleUntil([this] { return ViewStartY(m_pane) > 0; }))
        << "the field that took the focus was not scrolled into view";
}

// Drags the sash at the pane's right edge through the X server to x on the screen, as the user
// narrows or widens the pane.
void DragPaneEdge(CMainFrame* frame, CWndDockedNLSEParameter* pane, int x) {
    WaitUntilPlaced(pane);
    wxAuiDockArt* art = frame->GetDockManager().GetArtProvider();
    const wxRect rect = pane->GetScreenRect();
    const wxPoint sash(rect.GetRight() + art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE) +
                           art->GetMetric(wxAUI_DOCKART_SASH_SIZE) / 2 + 1,
                       rect.y + rect.height / 2);
    wxUIActionSimulator mouse;
    mouse.MouseMove(sash);
    // The dock holds the pointer from the press on the sash to the release, which ends the drag.
    mouse.MouseDown();
    EXPECT_TRUE(test::SettleUntil([] { return wxWindow::GetCapture() != nullptr; }))
        << "the press on the pane's edge did not start a drag";
    mouse.MouseMove(wxPoint(x, sash.y));
    mouse.MouseUp();
    EXPECT_TRUE(test::SettleUntil([] { return wxWindow::GetCapture() == nullptr; }))
        << "the release did not end the drag of the pane's edge";
    test::PumpIdle();
}
// Scrolls the pane so that the middle of the control lies in the pane's lowest 16 pixels; the point
// a third into the control at that height, on the screen.
wxPoint ScrollIntoLowestPixels(CWndDockedNLSEParameter* pane, wxWindow* control) {
    int unit = 0;
    pane->GetScrollPixelsPerUnit(nullptr, &unit);
    const int middle = VirtualTop(pane, control) + control->GetSize().y / 2;
    pane->Scroll(0, std::max(0, (middle - (pane->GetClientSize().y - 6) + unit - 1) / unit));
    test::PumpIdle();
    WaitUntilPlaced(pane);
    const wxRect rect = control->GetScreenRect();
    return wxPoint(rect.x + rect.width / 3, rect.y + rect.height / 2);
}

// Wherever the user drags the pane's edge, and however high the window is, the pane never scrolls
// sideways and its controls stay clear of its vertical scroll bar; a click in its lowest pixels acts
// on the control there. A label that changes while the pane is wide ("using BPM") does not keep the
// controls that wide when the pane is narrowed again.
TEST_F(ParameterPaneWindow, ItsControlsFitBesideItsScrollBarAtEveryWidth) {
    std::vector<int> clicked;
    m_pane->m_onCommand = [&clicked](int id) { clicked.push_back(id); };
    const int least = m_pane->GetSizer()->CalcMin().x;
    const int firstWidth = m_pane->GetSize().x;
    // Wide, then down to where the user can drag the edge, and to a few pixels above the controls'
    // least width, where the toolkit's overlay scroll bar left them too little room.
    for (int height : {560, 760}) {
        ASSERT_TRUE(test::ResizeOnScreen(*m_frame, wxSize(1200, height)));
        test::PumpIdle();
        for (int width : {least + 200, 40, least + 3}) {
            DragPaneEdge(m_frame, m_pane, m_pane->GetScreenPosition().x + width);
            for (bool bpm : {true, false}) {
                m_doc.Parameter.NLSE_USE_BPM = bpm;
                test::PumpIdle();
            }
            WaitUntilPlaced(m_pane);
            const wxSize client = m_pane->GetClientSize();
            SCOPED_TRACE(std::to_string(height) + ": " + std::to_string(width) + " wanted, " +
                         std::to_string(client.x) + " x " + std::to_string(client.y));
            ASSERT_GT(m_pane->GetVirtualSize().y, client.y + 100);
            EXPECT_EQ(test::PartsOutOfReach(*m_pane), std::vector<std::string>{});
            if (width == 40) {
                EXPECT_LE(m_pane->GetSize().x, firstWidth);
            }

            wxWindow* button = m_pane->FindWindow(kIdLle);
            const wxPoint point = ScrollIntoLowestPixels(m_pane, button);
            const int bottom = m_pane->ClientToScreen(wxPoint(0, client.y)).y;
            ASSERT_GE(point.y, bottom - 16);
            ASSERT_LT(point.y, bottom);
            clicked.clear();
            ClickAt(point);
            EXPECT_TRUE(test::SettleUntil([&clicked] { return !clicked.empty(); }))
                << "the click reached no button";
            EXPECT_TRUE(test::SettleUntilQueuedCallsRan());
            EXPECT_EQ(clicked, std::vector<int>{kIdLle});
            if (width == 40 && height == 560) {
                // The narrowest pane at its bottom, with the pointer at its lowest pixels.
                m_pane->Scroll(0, m_pane->GetVirtualSize().y);
                test::PumpIdle();
                wxUIActionSimulator mouse;
                mouse.MouseMove(wxPoint(point.x, bottom - 4));
                Settle();
                test::SaveScreenArea(m_pane->GetScreenRect().Inflate(4), "parameter-pane-narrow-bottom");
            }
        }
    }
}

// A term dialog closed with Esc leaves the pane where it was: the focus that comes back to the
// button does not scroll the pane, and a second click at the same place opens the same dialog.
TEST_F(ParameterPaneWindow, ClosingATermDialogLeavesThePaneWhereItWas) {
    // A window low enough that the pane scrolls its term buttons partly out of view.
    ASSERT_TRUE(test::ResizeOnScreen(*m_frame, wxSize(1200, 560)));
    test::PumpIdle();
    ASSERT_TRUE(test::GiveKeyboardFocus(*m_frame));
    std::vector<int> clicked;
    const auto command = m_pane->m_onCommand;
    m_pane->m_onCommand = [&clicked, command](int id) {
        clicked.push_back(id);
        command(id);
    };
    // The windows of the main window that got the keyboard, and how many had when the dialog opened.
    const test::SeenEvents focused(wxEVT_SET_FOCUS, m_frame);
    size_t focusedBeforeEsc = 0;
    std::vector<std::string> titles;
    test::WhenADialogOpens escape([&](wxDialog& dialog) {
        titles.push_back(dialog.GetTitle().utf8_string());
        focusedBeforeEsc = focused.codes.size();
        EXPECT_TRUE(test::CloseWithEscape(dialog)) << "Esc did not close the dialog";
    });
    wxWindow* button = m_pane->FindWindow(kIdDispersion);
    ScrollPartlyAboveView(m_pane, button);
    const int before = ViewStartY(m_pane);
    const wxRect rect = button->GetScreenRect();
    ASSERT_LT(rect.GetTop(), m_pane->GetScreenPosition().y);
    const wxPoint point(rect.x + rect.width / 3, rect.GetBottom() - 3);
    for (size_t round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ClickAt(point);
        // The dialog runs inside the click's handling: once its title is noted, Esc has ended it.
        ASSERT_TRUE(test::SettleUntil([&] { return clicked.size() > round && titles.size() > round; }))
            << "the click opened no dialog";
        // The focus comes back to the button when the main window is active again: once the button has
        // heard of it and what that queued has run, the pane has done all it does about it.
        EXPECT_TRUE(test::GiveKeyboardFocus(*m_frame)) << "the main window did not get the keyboard back";
        EXPECT_TRUE(test::SettleUntil([&] {
            return std::find(focused.codes.begin() + focusedBeforeEsc, focused.codes.end(), kIdDispersion) !=
                   focused.codes.end();
        })) << "the keyboard did not come back to the button";
        EXPECT_TRUE(test::SettleUntilQueuedCallsRan());
        EXPECT_EQ(ViewStartY(m_pane), before);
    }
    EXPECT_EQ(clicked, (std::vector<int>{kIdDispersion, kIdDispersion}));
    EXPECT_EQ(titles, (std::vector<std::string>{"dispersion term", "dispersion term"}));
}

// A click on the read-only "stepsize" takes the keyboard focus from "distance", edited before: the
// keys typed next change neither field.
TEST_F(ParameterPaneWindow, AClickOnAReadOnlyFieldTakesTheFocusFromTheFieldEditedBefore) {
    m_doc.Parameter.SetExpression(kRowFiberLength, "3.5");
    m_pane->Refresh(false, false);
    ASSERT_TRUE(test::GiveKeyboardFocus(*m_frame));
    CParserEdit* distance = m_edits(kIdDistance);
    auto* stepSize = Find<wxTextCtrl>(kIdStepSize);
    ScrollIntoView(m_pane, distance);
    const wxString step = stepSize->GetValue();
    auto focusInDistance = [distance] {
        wxWindow* focus = wxWindow::FindFocus();
        return focus != nullptr && (focus == distance || distance->IsDescendant(focus));
    };
    const wxRect field = distance->GetTextCtrl()->GetScreenRect();
    ClickAt(wxPoint(field.x + field.width / 2, field.y + field.height / 2));
    ASSERT_TRUE(test::SettleUntil(focusInDistance)) << "the click did not focus \"distance\"";
    const wxRect shown = stepSize->GetScreenRect();
    ClickAt(wxPoint(shown.x + 4, shown.y + shown.height / 2));
    EXPECT_TRUE(test::SettleUntil([&] { return !focusInDistance(); })) << "\"distance\" kept the focus";
    test::SeenEvents keys(wxEVT_KEY_UP, nullptr);
    wxUIActionSimulator keyboard;
    keyboard.Text("9");
    ASSERT_TRUE(test::SettleUntil([&keys] { return keys.Count() >= 1; })) << "the key never reached the program";
    ASSERT_TRUE(test::SettleUntilQueuedCallsRan());
    EXPECT_EQ(distance->GetValue(), "3.5");
    EXPECT_EQ(m_doc.Parameter.GetExpression(kRowFiberLength), "3.5");
    EXPECT_EQ(stepSize->GetValue(), step);
}

// The fields that only show a value (gamma, step size, frames to write) look read-only; a click
// anywhere on one focuses it, and typing does not change it.
TEST_F(ParameterPaneWindow, ReadOnlyFieldsTakeTheFocusButNoTyping) {
    m_pane->Refresh(false, false);
    const wxColour editable = Find<CParserEdit>(kIdLoss)->GetTextCtrl()->GetBackgroundColour();
    for (int id : {kIdGamma, kIdStepSize, kIdFramesToWrite}) {
        SCOPED_TRACE(id);
        auto* field = Find<wxTextCtrl>(id);
        ScrollIntoView(m_pane, field);
        const wxString shown = field->GetValue();
        EXPECT_FALSE(field->IsEditable());
        EXPECT_NE(field->GetBackgroundColour(), editable);
        const wxRect rect = field->GetScreenRect();
        ClickAt(wxPoint(rect.x + 4, rect.y + rect.height / 2));
        EXPECT_TRUE(test::SettleUntil([field] { return wxWindow::FindFocus() == field; }));
        EXPECT_EQ(wxWindow::FindFocus(), field);
        test::SeenEvents keys(wxEVT_KEY_UP, nullptr);
        wxUIActionSimulator keyboard;
        keyboard.Text("98");
        ASSERT_TRUE(test::SettleUntil([&keys] { return keys.Count() >= 2; })) << "the keys never reached the program";
        ASSERT_TRUE(test::SettleUntilQueuedCallsRan());
        EXPECT_EQ(field->GetValue(), shown);
    }
    test::SaveScreenshot(m_pane, "parameter-pane-read-only");
}

// A number shown only takes the significant digits its field has room for, rounded rather than cut at
// the field's edge, and takes them anew when the field's width changes.
TEST_F(ParameterPaneWindow, ShownNumbersTakeTheDigitsTheirFieldsHaveRoomFor) {
    m_doc.Parameter.SetExpression(kRowFiberLength, "1");
    m_doc.Parameter.SetExpression(kRowSteps, "3");
    m_pane->Refresh(false, false);
    auto* field = Find<wxTextCtrl>(kIdStepSize);
    const wxString whole = "0.333333333333333";
    const int wide = field->GetSizeFromTextSize(field->GetTextExtent(whole).x).x;
    for (int width : {wide / 2, wide}) {
        field->SetSize(width, field->GetSize().y);
        ASSERT_TRUE(test::SettleUntilQueuedCallsRan());
        const wxString text = field->GetValue();
        SCOPED_TRACE(text.utf8_string());
        EXPECT_LE(field->GetSizeFromTextSize(field->GetTextExtent(text).x).x, field->GetSize().x);
        EXPECT_TRUE(whole.StartsWith(text));
        EXPECT_GE(text.length(), width == wide ? whole.length() : 3u);
    }
}

// While the user types a new distance or number of steps, "stepsize" shows the step of the typed
// values, before the field loses the focus and without an update of the views.
TEST_F(ParameterPaneWindow, StepSizeFollowsTheTypedDistanceAndSteps) {
    m_doc.Parameter.SetExpression(kRowFiberLength, "1");
    m_doc.Parameter.SetExpression(kRowSteps, "100");
    m_pane->Refresh(false, false);
    ASSERT_EQ(Find<wxTextCtrl>(kIdStepSize)->GetValue(), "0.01");
    m_doc.requests.clear();
    const struct {
        int id;
        const char* text;
        const char* stepSize;
    } cases[] = {{kIdDistance, "3", "0.03"},
                 {kIdSteps, "1000", "0.003"},
                 {kIdSteps, "0", "0"},
                 {kIdSteps, "300", "0.01"}};
    for (const auto& c : cases) {
        m_edits(c.id)->GetTextCtrl()->SetFocus();
        m_edits(c.id)->GetTextCtrl()->SetValue(c.text);
        ASSERT_TRUE(test::SettleUntilQueuedCallsRan());
        EXPECT_EQ(Find<wxTextCtrl>(kIdStepSize)->GetValue(), c.stepSize) << c.text;
    }
    EXPECT_EQ(m_doc.Parameter.GetExpression(kRowFiberLength), "3");
    EXPECT_TRUE(m_doc.requests.empty());
}

}  // namespace
}  // namespace lumivo
