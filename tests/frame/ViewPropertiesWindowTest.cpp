// The docked view-properties pane: the grid shows the selected panel's items by id, a change in
// the grid reaches the view settings and rebuilds the grid, the text-size command's value shows in
// its slider, and the view-definition buttons use the document's list.
#include <gtest/gtest.h>
#include <wx/propgrid/propgrid.h>

#include "CLumivoDoc.h"
#include "CMainFrame.h"
#include "CMyButtonWithFileList.h"
#include "CMyPropList.h"
#include "CSliderProp.h"
#include "CWndDockedViewProperties.h"
#include "FrameTestSupport.h"
#include "PaneAccessors.h"
#include "QuietView.h"

namespace lumivo {
namespace {

class ViewPropertiesWindow : public testing::Test {
protected:
    // The document is active and linked to its view before the frame is built, and the frame is
    // handed to the document as its panes before it is shown. If the pane is missing, the fatal
    // check ends SetUp and GoogleTest skips the test body but still calls TearDown.
    void SetUp() override {
        SetActiveDoc(&m_doc);
        m_doc.LinkView(&m_view);
        m_frame = new CMainFrame();
        m_doc.SetPanes(m_frame);
        m_frame->Show();
        m_pane = GetDockedViewPropertiesPane();
        ASSERT_NE(m_pane, nullptr);
        m_pane->InitPropList(nullptr);
        test::PumpIdle();
    }
    void TearDown() override {
        // The document lets go of the panes before the frame that provides them closes. View and
        // document are unlinked only after the pumped events, so they are still there while the
        // frame goes away.
        m_doc.SetPanes(nullptr);
        m_frame->Close(true);
        test::PumpIdle();
        m_doc.LinkView(nullptr);
        SetActiveDoc(nullptr);
    }
    std::vector<wxString> Categories() {
        std::vector<wxString> titles;
        for (wxPropertyGridIterator it = m_pane->GetGrid()->GetIterator(wxPG_ITERATE_CATEGORIES); !it.AtEnd();
             ++it)
            titles.push_back((*it)->GetLabel());
        return titles;
    }

    // Declared first, so it is installed before the other members are built and removed after they
    // are destroyed.
    test::ScopedConfig m_config{"lumivo-view-properties"};
    test::RecordingUi m_ui;
    test::QuietView m_view;
    // Declared after m_view, so the document is destroyed before the view it was linked to.
    CLumivoDoc m_doc;
    CMainFrame* m_frame = nullptr;
    CWndDockedViewProperties* m_pane = nullptr;
};

TEST_F(ViewPropertiesWindow, AContentChosenInTheGridRebuildsItsPanel) {
    CMyPropList* grid = m_pane->GetGrid();
    EXPECT_EQ(m_pane->GetId(), 107);
    // Properties are named "p" plus the item's id. The test looks them up by name each time,
    // because a rebuild of the grid replaces the properties.
    ASSERT_NE(grid->GetPropertyByName("p1"), nullptr);
    EXPECT_EQ(grid->GetPropertyByName("p1")->GetLabel(), "Content");
    EXPECT_EQ(grid->GetPropertyByName("p1")->GetChoices().GetCount(), 6u);
    EXPECT_NE(dynamic_cast<CSliderProp*>(grid->GetPropertyByName("p3")), nullptr);
    EXPECT_EQ(Categories().size(), 5u);

    // ChangePropertyValue sends the grid's change event, which a plain SetPropertyValue would not,
    // so the pane's handler runs.
    grid->ChangePropertyValue("p1", 0L);  // "None", as the user's choice sends it
    test::PumpEvents();
    EXPECT_EQ(m_doc.ViewSettings.content_id[0], kContentNone);
    EXPECT_EQ(Categories(), (std::vector<wxString>{"View", "Misc"}));
    EXPECT_EQ(m_view.recreated, 1);

    // The stacked map swaps interpolation for alpha blending in the window too.
    m_view.selected = 2;
    // Setting `selected` on the test view tells the pane nothing; this call fills the grid for the
    // newly selected panel.
    m_pane->InitPropList(nullptr);
    grid->ChangePropertyValue("p28", true);
    test::PumpEvents();
    EXPECT_EQ(grid->GetPropertyByName("p24"), nullptr);
    ASSERT_NE(grid->GetPropertyByName("p14"), nullptr);
    EXPECT_EQ(grid->GetPropertyByName("p14")->GetLabel(), "alpha blening");
    test::SaveScreenshot(m_frame, "view-properties-pane");
}

TEST_F(ViewPropertiesWindow, ANumberOfZeroShowsWithoutSign) {
    m_doc.ViewSettings.scale_log[0] = false;
    // A negative zero would normally print as "-0"; the grid must show it as "0".
    m_doc.ViewSettings.scale_min[0] = -0.0;
    m_pane->InitPropList(nullptr);
    wxPGProperty* minimum = m_pane->GetGrid()->GetPropertyByName("p37");
    ASSERT_NE(minimum, nullptr);
    EXPECT_EQ(minimum->GetValueAsString(), "0");
}

TEST_F(ViewPropertiesWindow, TheTextSizeCommandShowsItsValueAndTheButtonsUseTheViewList) {
    const int size = 150;
    m_pane->SetIntProperty(3, &size);
    EXPECT_EQ(dynamic_cast<CSliderProp*>(m_pane->GetGrid()->GetPropertyByName("p3"))->GetIntValue(), 150);
    m_pane->SetIntProperty(99, &size);  // no such item: nothing happens
    // Both buttons point at the same list in the document, not at copies, and differ only in
    // m_bLoadMode.
    EXPECT_EQ(m_pane->GetLoadButton()->m_pFileListStore, &m_doc.ViewFileList);
    EXPECT_TRUE(m_pane->GetLoadButton()->m_bLoadMode);
    EXPECT_EQ(m_pane->GetSaveButton()->m_pFileListStore, &m_doc.ViewFileList);
    EXPECT_FALSE(m_pane->GetSaveButton()->m_bLoadMode);
    EXPECT_EQ(m_pane->GetLoadButton()->GetLabel(), "Load View");
}

}  // namespace
}  // namespace lumivo
