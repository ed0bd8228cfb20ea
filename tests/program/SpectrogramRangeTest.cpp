// A spectrogram panel narrowed in frequency through the view properties: the limits select the
// spectral samples, the panel's map is cut over them, and the pulse's carrier stays where it is.
#include <gtest/gtest.h>
#include <wx/propgrid/propgrid.h>

#include <cmath>

#include "CLumivoDoc.h"
#include "CLumivoNewView.h"
#include "CMainFrame.h"
#include "CMyPropList.h"
#include "CPlotRangeSelector.h"
#include "CWndDockedViewProperties.h"
#include "PhysicalConstants.h"
#include "ProgramTestSupport.h"

namespace lumivo {
namespace {

TEST(SpectrogramRange, FrequencyLimitsInTheViewPropertiesCutThePanelsMap) {
    test::ScopedConfig config("lumivo-spectrogram-range");
    test::RecordingUi ui;
    ScopedApplication app;
    app.Start();
    CMainFrame* frame = app->GetMainFrame();
    CLumivoDoc& doc = *app->GetDocument();
    CLumivoNewView* view = app->GetView();
    ASSERT_NE(view, nullptr);

    // A Gaussian of 200 fs at 1060 nm (282.8 THz) on 1024 samples over 10 ps: 0.1 THz apart.
    ASSERT_TRUE(doc.Parameter.CreatePulse(doc.CurrentData.FirstField, 1024, 0.2, 0.0, 0.0, 0, 0.0, 1e-9, 5.0,
                                          0.0, 0.0, 1060.0, 1060.0, 0.0, false, 1e8, false, false,
                                          std::string(), true));
    CViewUpdateRequest full(true);
    doc.UpdateContents(&full, nullptr);
    test::PumpIdle();

    CWndDockedViewProperties* pane = frame->GetViewPropertiesPane();
    CMyPropList* grid = pane->GetGrid();
    view->SetSelectedPanel(0);
    pane->InitPropList(nullptr);
    grid->ChangePropertyValue("p1", 5L);  // "Spectrogram", as the user's choice sends it
    test::PumpIdle();
    ASSERT_EQ(doc.ViewSettings.content_id[0], 5);
    ASSERT_NE(grid->GetPropertyByName("p19"), nullptr);
    ASSERT_EQ(grid->GetPropertyByName("p19")->GetValue().GetLong(), 2);  // "Frequency"
    ASSERT_NE(grid->GetPropertyByName("p20"), nullptr);
    EXPECT_EQ(grid->GetPropertyByName("p20")->GetLabel(), "start (THz)");
    EXPECT_EQ(grid->GetPropertyByName("p21")->GetLabel(), "stop (THz)");
    EXPECT_EQ(doc.SpectrogramMaps[0].m_height, 1024);

    grid->ChangePropertyValue("p20", 272.8);
    test::PumpIdle();
    grid->ChangePropertyValue("p21", 292.8);
    test::PumpIdle();

    CPlotRangeSelector& selector = view->GetSpectrumSelector(0);
    CDataAxisTimeFrequency axis = view->GetSecondSampleAxis(0);
    const int first = selector.GetFirstSelected();
    const int last = selector.GetLastSelected();
    EXPECT_NEAR(axis.GetValue(first) * 1e-12, 272.8, 0.051);
    EXPECT_NEAR(axis.GetValue(last) * 1e-12, 292.8, 0.051);
    EXPECT_EQ(last - first, 200);
    // The grid shows the limits of the samples it selected.
    EXPECT_NEAR(grid->GetPropertyByName("p20")->GetValue().GetDouble(), axis.GetValue(first) * 1e-12, 1e-6);

    // The map holds one row per selected sample, and its brightest row is the carrier.
    const CMapBuffer& map = doc.SpectrogramMaps[0];
    ASSERT_EQ(map.m_height, last - first + 1);
    int brightest = 0;
    double top = -1.0;
    for (int x = 0; x < map.m_width; ++x)
        for (int y = 0; y < map.m_height; ++y)
            if (map.m_data[static_cast<size_t>(x) * map.m_height + y] > top) {
                top = map.m_data[static_cast<size_t>(x) * map.m_height + y];
                brightest = y;
            }
    EXPECT_NEAR(axis.GetValue(first + brightest) * 1e-12, kSpeedOfLight / 1060e-9 * 1e-12, 0.11);
    test::SaveScreenshot(frame, "spectrogram-narrowed");

    // On the resampled wavelength axis the limits are in nm; the switch selects the whole range
    // first, as its samples lie elsewhere in the spectrum.
    grid->ChangePropertyValue("p19", 5L);
    test::PumpIdle();
    EXPECT_EQ(selector.GetFirstSelected(), 0);
    EXPECT_EQ(selector.GetLastSelected(), 1023);
    ASSERT_NE(grid->GetPropertyByName("p20"), nullptr);
    EXPECT_EQ(grid->GetPropertyByName("p20")->GetLabel(), "start (nm)");
    grid->ChangePropertyValue("p20", 1040.0);
    test::PumpIdle();
    grid->ChangePropertyValue("p21", 1080.0);
    test::PumpIdle();
    CDataAxisTimeFrequency wavelengths = view->GetSecondSampleAxis(0);
    const int shortest = selector.GetFirstSelected();
    const int longest = selector.GetLastSelected();
    const double step =
        std::fabs(wavelengths.CDataAxis::GetValue(1) - wavelengths.CDataAxis::GetValue(0)) * 1e9;
    EXPECT_NEAR(wavelengths.CDataAxis::GetValue(shortest) * 1e9, 1040.0, step);
    EXPECT_NEAR(wavelengths.CDataAxis::GetValue(longest) * 1e9, 1080.0, step);
    const CMapBuffer& resampled = doc.SpectrogramMaps[0];
    ASSERT_EQ(resampled.m_height, longest - shortest + 1);
    top = -1.0;
    for (int x = 0; x < resampled.m_width; ++x)
        for (int y = 0; y < resampled.m_height; ++y)
            if (resampled.m_data[static_cast<size_t>(x) * resampled.m_height + y] > top) {
                top = resampled.m_data[static_cast<size_t>(x) * resampled.m_height + y];
                brightest = y;
            }
    EXPECT_NEAR(wavelengths.CDataAxis::GetValue(shortest + brightest) * 1e9, 1060.0, 2 * step);
    test::SaveScreenshot(frame, "spectrogram-narrowed-wavelength");
}

}  // namespace
}  // namespace lumivo
