// The docked element-parameter pane in the main frame: its controls by id, the edits and lists
// reaching the document through the frame, the rules shown at idle time and a term dialog opened by
// its button.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "CDlgPropagationFileList.h"
#include "CFileListBox.h"
#include "CLumivoDoc.h"
#include "CMainFrame.h"
#include "CMyButtonWithFileList.h"
#include "CParserEdit.h"
#include "CWndDockedNLSEParameter.h"
#include "FrameTestSupport.h"
#include "PaneAccessors.h"
#include "ParameterFileLoader.h"
#include "ParameterPaneRules.h"
#include "ParameterRows.h"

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
    // Types into an expression field and moves the focus away, as the user does.
    void TypeAndLeave(int id, const std::string& text) {
        Find<CParserEdit>(id)->SetValue(wxString::FromUTF8(text));
        wxFocusEvent lost(wxEVT_KILL_FOCUS);
        Find<CParserEdit>(id)->GetTextCtrl()->ProcessWindowEvent(lost);
        test::PumpEvents();
    }
    void Choose(int id, int item) {
        auto* list = Find<wxChoice>(id);
        list->SetSelection(item);
        wxCommandEvent event(wxEVT_CHOICE, id);
        event.SetInt(item);
        event.SetEventObject(list);
        list->ProcessWindowEvent(event);
    }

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
    int asked = 0;
    auto answer = [&asked](const char* frames) {
        wxTheApp->CallAfter([&asked, frames] {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) {
                    ++asked;
                    dynamic_cast<wxTextCtrl*>(dialog->FindWindow(1223))->SetValue(frames);
                    test::ClickButton(dialog, wxID_OK);
                }
        });
    };
    auto* writeFile = Find<wxCheckBox>(kIdWriteFile);
    writeFile->SetValue(true);
    answer("0");
    wxCommandEvent tick(wxEVT_CHECKBOX, kIdWriteFile);
    tick.SetEventObject(writeFile);
    writeFile->ProcessWindowEvent(tick);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(m_doc.Parameter.NLSE_WRITE_FILE);
    EXPECT_EQ(m_doc.Parameter.NLSE_NUMBER_OF_FRAMES_TO_WRITE, 1);
    EXPECT_EQ(Find<wxTextCtrl>(kIdFramesToWrite)->GetValue(), "1");

    writeFile->SetValue(false);
    writeFile->ProcessWindowEvent(tick);
    test::PumpEvents();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(m_doc.Parameter.NLSE_WRITE_FILE);
}

}  // namespace
}  // namespace lumivo
