// The view-properties grid without its window: which groups and items a panel's content gives,
// and what a change writes, limits, rebuilds and asks of the view and the central update.

#include <gtest/gtest.h>

#include "CViewPropertiesModel.h"
#include "DocumentTestSupport.h"

namespace lumivo::testing {
namespace {

class CPanelView : public CFakeView {
public:
    using CFakeView::CFakeView;
    int GetSelectedPanel() override { return selected; }
    void SetSelectedPanel(int panel) override { selected = panel; }
    void HidePanelMarks() override { marksHidden = true; }
    void MarkPanelChanged(int panel) override { changed.push_back(panel); }
    int selected = 0;
    bool marksHidden = false;
    std::vector<int> changed;
};

class ViewProperties : public ::testing::Test {
protected:
    ViewProperties() : view(log), panes(log) {
        doc.SetPanes(&panes);
        doc.LinkView(&view);
        SetActiveDoc(&doc);
        for (auto& selector : view.timeSelectors) selector = CPlotRangeSelector(100);
    }
    ~ViewProperties() override { SetActiveDoc(nullptr); }

    CViewSettings& settings() { return doc.ViewSettings; }
    void Show(int panel, int content) {
        view.selected = panel;
        settings().content_id[panel] = content;
        grid.InitPropList(nullptr);
    }
    std::vector<std::string> GroupTitles() const {
        std::vector<std::string> titles;
        for (const ViewPropertyGroup& group : grid.Groups()) titles.push_back(group.title);
        return titles;
    }
    std::vector<std::string> Requests() const {
        std::vector<std::string> flags;
        for (const CViewUpdateRequest& request : doc.requests) flags.push_back(SetFlags(request));
        return flags;
    }

    CallLog log;
    CPanelView view;
    CFakePanes panes;
    CRequestRecordingDoc doc;
    CViewPropertiesModel grid;
};

TEST_F(ViewProperties, TheContentDecidesTheGroups) {
    const struct {
        int content;
        std::vector<std::string> groups;
    } cases[] = {
        {kContentNone, {"View", "Misc"}},
        {kContentField, {"View", "x-Axis", "data scaling", "additional data", "Misc"}},
        {kContentSpectrum, {"View", "x-Axis", "data scaling", "additional data", "Misc"}},
        {kContentTemporalPropagation, {"View", "x-Axis", "visualization", "data scaling", "Misc"}},
        {kContentSpectrogram, {"View", "x-Axis", "y-Axis", "visualization", "data scaling", "Misc"}},
    };
    for (const auto& c : cases) {
        Show(1, c.content);
        EXPECT_EQ(GroupTitles(), c.groups) << c.content;
    }
    // A spectrum has an axis type but no limits; only it shows cross sections.
    Show(1, kContentSpectrum);
    EXPECT_NE(grid.FindProperty(15), nullptr);
    EXPECT_EQ(grid.FindProperty(16), nullptr);
    EXPECT_EQ(grid.FindProperty(15)->options.size(), 6u);
    EXPECT_NE(grid.FindProperty(33), nullptr);
    EXPECT_STREQ(grid.FindProperty(9)->label.c_str(), "outter space");
    EXPECT_TRUE(IsPanelKindWithAxisLimits(kContentSpectrogram));
    EXPECT_FALSE(IsPanelKindWithAxisLimits(kContentTemporalPropagation));
}

TEST_F(ViewProperties, StackedPlotsSwapInterpolationForAlphaBlendingAtOnce) {
    Show(2, kContentTemporalPropagation);
    EXPECT_NE(grid.FindProperty(24), nullptr);
    grid.OnPropertyChanged(28, 1);
    EXPECT_TRUE(settings().show_projection_instead_2DMap[2]);
    EXPECT_EQ(grid.FindProperty(24), nullptr);
    ASSERT_NE(grid.FindProperty(14), nullptr);
    EXPECT_EQ(grid.FindProperty(14)->label, "alpha blening");
    EXPECT_EQ(grid.FindProperty(14)->kind, ViewProperty::Slider);
    EXPECT_EQ(view.changed, std::vector<int>{2});
    EXPECT_EQ(Requests(), std::vector<std::string>{"bRedraw"});
}

TEST_F(ViewProperties, AutoScaleMakesTheFourValuesReadOnlyAndLogarithmicSwapsThem) {
    Show(0, kContentField);
    settings().auto_scale_y_axis[0] = true;
    grid.InitPropList(nullptr);
    EXPECT_TRUE(grid.FindProperty(37)->readOnly);
    EXPECT_TRUE(grid.FindProperty(36)->readOnly);
    grid.OnPropertyChanged(35, 0);
    EXPECT_FALSE(grid.FindProperty(37)->readOnly);
    grid.OnPropertyChanged(34, 1);
    EXPECT_TRUE(settings().scale_log[0]);
    EXPECT_EQ(grid.FindProperty(37), nullptr);
    EXPECT_NE(grid.FindProperty(38), nullptr);
    EXPECT_NE(grid.FindProperty(39), nullptr);
    EXPECT_EQ(Requests(),
              (std::vector<std::string>{"bDecibelRanges", "bRedraw", "bDecibelRanges", "bRedraw"}));
    // A propagation map takes the 2-D fields.
    Show(3, kContentSpectralPropagation);
    grid.OnPropertyChanged(34, 1);
    EXPECT_TRUE(settings().scale_log2D[3]);
    EXPECT_FALSE(settings().scale_log[3]);
}

TEST_F(ViewProperties, SampleLimitsStayWithinTheCurve) {
    settings().x_axis_selected[0][kContentField] = 1;
    Show(0, kContentField);
    EXPECT_EQ(grid.FindProperty(16)->kind, ViewProperty::Integer);
    grid.OnPropertyChanged(16, -5);
    grid.OnPropertyChanged(17, 1e6);
    EXPECT_EQ(view.timeSelectors[0].GetFirstSelected(), 0);
    EXPECT_EQ(view.timeSelectors[0].GetLastSelected(), 99);
    grid.OnPropertyChanged(16, 12.9);
    EXPECT_EQ(view.timeSelectors[0].GetFirstSelected(), 12);
    EXPECT_EQ(grid.FindProperty(16)->value, 12.0);

    // In time the limits are the samples' times in ps, and an edit takes the nearest sample.
    view.firstAxes[0].SetTimeWindow(100, 99e-12, 2e14);
    settings().x_axis_selected[0][kContentField] = 2;
    grid.InitPropList(nullptr);
    EXPECT_EQ(grid.FindProperty(16)->label, "start (ps)");
    EXPECT_NEAR(grid.FindProperty(16)->value, (12 - 50) * 1.0, 1e-9);
    grid.OnPropertyChanged(17, 20.4);
    EXPECT_EQ(view.timeSelectors[0].GetLastSelected(), 70);
}

// A spectrogram's y axis has limits like its time axis: the first and last selected sample of the
// spectrum plot's zoom range, in the unit of the axis kind, each edit taking the nearest sample.
TEST_F(ViewProperties, SpectralLimitsOfASpectrogramSelectItsFrequencyRange) {
    // 100 samples of 1 ps around 200 THz: 10 GHz apart, sample 50 at 200 THz.
    CDataAxisTimeFrequency& axis = view.secondAxes[2];
    axis.SetTimeWindow(100, 99e-12, 200e12);
    view.spectrumSelectors[2] = CPlotRangeSelector(100);
    const struct {
        int kind;
        const char* start;
        const char* stop;
        ViewProperty::Kind itemKind;
        double typedStart, typedStop;  // in the unit of the labels
        int first, last;               // the samples they select
    } cases[] = {
        {1, "start", "stop", ViewProperty::Integer, 10.7, 1e6, 10, 99},
        {2, "start (THz)", "stop (THz)", ViewProperty::Real, 199.9, 200.204, 40, 70},
        {3, "start (THz)", "stop (THz)", ViewProperty::Real, -0.25, 0.1, 25, 60},
        {5, "start (nm)", "stop (nm)", ViewProperty::Real, 1400.0, 1600.0, 20, 60},
    };
    for (const auto& c : cases) {
        settings().y_axis_selected[2][kContentSpectrogram] = c.kind;
        // The view gives the axis the mode of the kind: frequencies (offset: around 0), sample
        // numbers, or 100 samples linear in wavelength from 1300 to 1795 nm.
        axis.SetFrequencyNull(c.kind == 3 ? 0.0 : 200e12);
        if (c.kind == 1) {
            axis.SwitchToIndex();
        } else if (c.kind == 5) {
            axis.SwitchToWavelength();
            axis.Set(100, 1300e-9, 1795e-9, "Wavelength", "m", 0, 2, 1.0, 1.0, 0);
        } else {
            axis.SwitchToFrequency();
        }
        view.spectrumSelectors[2].Select(0, 99);
        Show(2, kContentSpectrogram);
        ASSERT_NE(grid.FindProperty(20), nullptr) << c.kind;
        EXPECT_EQ(grid.FindProperty(20)->label, c.start) << c.kind;
        EXPECT_EQ(grid.FindProperty(21)->label, c.stop) << c.kind;
        EXPECT_EQ(grid.FindProperty(20)->kind, c.itemKind) << c.kind;
        EXPECT_FALSE(grid.FindProperty(20)->readOnly) << c.kind;
        log.clear();
        grid.OnPropertyChanged(20, c.typedStart);
        grid.OnPropertyChanged(21, c.typedStop);
        EXPECT_EQ(view.spectrumSelectors[2].GetFirstSelected(), c.first) << c.kind;
        EXPECT_EQ(view.spectrumSelectors[2].GetLastSelected(), c.last) << c.kind;
        // The panel is cut again over the new range and the grid shows it.
        EXPECT_NE(std::find(log.begin(), log.end(), "view.RecreateContent(2,1,1,1,0,memory)"), log.end())
            << c.kind;
        EXPECT_EQ(view.changed.back(), 2);
        if (c.kind == 1) {
            EXPECT_EQ(grid.FindProperty(20)->value, 10.0);
        }
    }
    // The frequency of the selected samples, shown in THz.
    settings().y_axis_selected[2][kContentSpectrogram] = 2;
    axis.SetFrequencyNull(200e12);
    axis.SwitchToFrequency();
    view.spectrumSelectors[2].Select(40, 70);
    grid.InitPropList(nullptr);
    EXPECT_NEAR(grid.FindProperty(20)->value, 199.9, 1e-9);
    EXPECT_NEAR(grid.FindProperty(21)->value, 200.2, 1e-9);

    // A hidden axis has no limits; switching between the frequency and the resampled wavelength
    // axis, whose samples mean other spectral points, selects the whole range again.
    grid.OnPropertyChanged(19, 0);
    EXPECT_EQ(grid.FindProperty(20), nullptr);
    EXPECT_EQ(view.spectrumSelectors[2].GetFirstSelected(), 40);
    grid.OnPropertyChanged(19, 5);
    EXPECT_EQ(view.spectrumSelectors[2].GetFirstSelected(), 0);
    EXPECT_EQ(view.spectrumSelectors[2].GetLastSelected(), 99);
    // Other contents have no spectral limits, and an edit for them changes nothing.
    Show(2, kContentField);
    EXPECT_EQ(grid.FindProperty(20), nullptr);
    grid.OnPropertyChanged(20, 30);
    EXPECT_EQ(view.spectrumSelectors[2].GetFirstSelected(), 0);
}

TEST_F(ViewProperties, TheSplitsOfTheFourPanelLayoutStayCoupled) {
    settings().vertical_splitting = 40;
    settings().vertical_sub_splitting = 60;
    Show(0, kContentField);
    grid.OnPropertyChanged(7, 30);
    EXPECT_EQ(settings().horizontal_sub_splitting, 30);
    EXPECT_EQ(settings().vertical_splitting, 60);
    settings().horizontal_sub_splitting = 35;
    grid.OnPropertyChanged(6, 45);
    EXPECT_EQ(settings().vertical_splitting, 45);
    EXPECT_EQ(settings().horizontal_splitting, 35);
}

TEST_F(ViewProperties, IndexesFromFilesAreKeptWithinTheirOptions) {
    settings().number_of_views = 6;
    view.selected = 5;
    settings().content_id[0] = 9;
    settings().colormap_ID[0] = 20;
    settings().interpolation[0] = -3;
    settings().x_axis_selected[0][kContentSpectrogram] = 7;
    settings().y_axis_selected[0][kContentSpectrogram] = 9;
    grid.InitPropList(nullptr);
    EXPECT_EQ(settings().number_of_views, 4);
    EXPECT_EQ(grid.FindProperty(0)->options.size(), 4u);
    EXPECT_EQ(view.selected, 0);
    EXPECT_EQ(settings().content_id[0], kContentSpectrogram);
    EXPECT_EQ(settings().colormap_ID[0], 8);
    EXPECT_EQ(settings().interpolation[0], 0);
    EXPECT_EQ(settings().x_axis_selected[0][kContentSpectrogram], 3);
    EXPECT_EQ(settings().y_axis_selected[0][kContentSpectrogram], 5);
    grid.OnPropertyChanged(26, 12);
    EXPECT_EQ(settings().colormap_ID[0], 8);
}

TEST_F(ViewProperties, ANewContentRebuildsItsPanelAndAChangeDuringARebuildDoesNothing) {
    Show(1, kContentField);
    doc.CurrentData.FirstField.sample_axis.datapoints = 64;
    log.clear();
    grid.OnPropertyChanged(1, kContentSpectrogram);
    EXPECT_EQ(settings().content_id[1], kContentSpectrogram);
    EXPECT_EQ(view.timeSelectors[1].GetPointCount(), 64);
    EXPECT_NE(std::find(log.begin(), log.end(), "view.RecreateContent(1,1,1,1,1,memory)"), log.end());
    EXPECT_NE(grid.FindProperty(19), nullptr);

    grid.bRebuilding = true;
    grid.OnPropertyChanged(2, 0);
    EXPECT_TRUE(settings().show_title[1]);
    grid.bRebuilding = false;
    SetActiveDoc(nullptr);
    grid.OnPropertyChanged(2, 0);
    EXPECT_TRUE(settings().show_title[1]);
    EXPECT_EQ(Requests(), std::vector<std::string>{"bRedraw"});
}

}  // namespace
}  // namespace lumivo::testing
