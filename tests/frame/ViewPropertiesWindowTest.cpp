// The docked view-properties pane: the grid shows the selected panel's items by id, a change in
// the grid reaches the view settings and rebuilds the grid, the text-size command's value shows in
// its slider, and the view-definition buttons use the document's list.
#include <gtest/gtest.h>
#include <wx/propgrid/propgrid.h>

#include <array>

#include "CDataAxisTimeFrequency.h"
#include "CLumivoDoc.h"
#include "CMainFrame.h"
#include "CMapBuffer.h"
#include "CMyButtonWithFileList.h"
#include "CMyPropList.h"
#include "CPlotRangeSelector.h"
#include "CSliderProp.h"
#include "CValueSeries.h"
#include "CWndDockedViewProperties.h"
#include "FrameTestSupport.h"
#include "IDocumentView.h"
#include "PaneAccessors.h"

namespace lumivo {
namespace {

class QuietView : public IDocumentView {
public:
    CPlotRangeSelector& GetTimeSelector(int panel) override { return time[panel]; }
    CPlotRangeSelector& GetSpectrumSelector(int panel) override { return spectrum[panel]; }
    void ResetTimeSelector(int panel, int count) override { time[panel].Reset(count); }
    void ResetSpectrumSelector(int panel, int count) override { spectrum[panel].Reset(count); }
    CDataAxisTimeFrequency& GetFirstSampleAxis(int panel) override { return axes[panel]; }
    CDataAxisTimeFrequency& GetSecondSampleAxis(int panel) override { return axes[panel]; }
    CMapBuffer& GetTemporalMap(int panel) override { return maps[panel]; }
    CMapBuffer& GetSpectralMap(int panel) override { return maps[panel]; }
    CValueSeries& GetTemporalMapSeries(int panel) override { return series[panel]; }
    CValueSeries& GetSpectralMapSeries(int panel) override { return series[panel]; }
    void RecreateContent(CDataArrayComplex&, CDataArrayComplex&, CDataArrayComplex&, CDataArrayComplex&, int, bool,
                         bool, bool, bool, CDataArrayComplex*) override {
        ++recreated;
    }
    void DropCachedBitmap() override {}
    void UpdateAllViews() override {}
    int GetSelectedPanel() override { return selected; }
    void SetSelectedPanel(int panel) override { selected = panel; }

    std::array<CPlotRangeSelector, 4> time, spectrum;
    std::array<CDataAxisTimeFrequency, 4> axes;
    std::array<CMapBuffer, 4> maps;
    std::array<CValueSeries, 4> series;
    int selected = 0;
    int recreated = 0;
};

class ViewPropertiesWindow : public testing::Test {
protected:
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
        m_doc.SetPanes(nullptr);
        m_frame->Close(true);
        test::PumpIdle();
        m_doc.LinkView(nullptr);
        SetActiveDoc(nullptr);
    }
    std::vector<wxString> Categories() {
        std::vector<wxString> titles;
        for (wxPropertyGridIterator it = m_pane->GetGrid()->GetIterator(wxPG_ITERATE_CATEGORIES); !it.AtEnd(); ++it)
            titles.push_back((*it)->GetLabel());
        return titles;
    }

    test::ScopedConfig m_config{"lumivo-view-properties"};
    test::RecordingUi m_ui;
    QuietView m_view;
    CLumivoDoc m_doc;
    CMainFrame* m_frame = nullptr;
    CWndDockedViewProperties* m_pane = nullptr;
};

TEST_F(ViewPropertiesWindow, AContentChosenInTheGridRebuildsItsPanel) {
    CMyPropList* grid = m_pane->GetGrid();
    EXPECT_EQ(m_pane->GetId(), 107);
    ASSERT_NE(grid->GetPropertyByName("p1"), nullptr);
    EXPECT_EQ(grid->GetPropertyByName("p1")->GetLabel(), "Content");
    EXPECT_EQ(grid->GetPropertyByName("p1")->GetChoices().GetCount(), 6u);
    EXPECT_NE(dynamic_cast<CSliderProp*>(grid->GetPropertyByName("p3")), nullptr);
    EXPECT_EQ(Categories().size(), 5u);

    grid->ChangePropertyValue("p1", 0L);  // "None", as the user's choice sends it
    test::PumpEvents();
    EXPECT_EQ(m_doc.ViewSettings.content_id[0], kContentNone);
    EXPECT_EQ(Categories(), (std::vector<wxString>{"View", "Misc"}));
    EXPECT_EQ(m_view.recreated, 1);

    // The stacked map swaps interpolation for alpha blending in the window too.
    m_view.selected = 2;
    m_pane->InitPropList(nullptr);
    grid->ChangePropertyValue("p28", true);
    test::PumpEvents();
    EXPECT_EQ(grid->GetPropertyByName("p24"), nullptr);
    ASSERT_NE(grid->GetPropertyByName("p14"), nullptr);
    EXPECT_EQ(grid->GetPropertyByName("p14")->GetLabel(), "alpha blening");
    test::SaveScreenshot(m_frame, "view-properties-pane");
}

TEST_F(ViewPropertiesWindow, TheTextSizeCommandShowsItsValueAndTheButtonsUseTheViewList) {
    const int size = 150;
    m_pane->SetIntProperty(3, &size);
    EXPECT_EQ(dynamic_cast<CSliderProp*>(m_pane->GetGrid()->GetPropertyByName("p3"))->GetIntValue(), 150);
    m_pane->SetIntProperty(99, &size);  // no such item: nothing happens
    EXPECT_EQ(m_pane->GetLoadButton()->m_pFileListStore, &m_doc.ViewFileList);
    EXPECT_TRUE(m_pane->GetLoadButton()->m_bLoadMode);
    EXPECT_EQ(m_pane->GetSaveButton()->m_pFileListStore, &m_doc.ViewFileList);
    EXPECT_FALSE(m_pane->GetSaveButton()->m_bLoadMode);
    EXPECT_EQ(m_pane->GetLoadButton()->GetLabel(), "Load View");
}

}  // namespace
}  // namespace lumivo
