// The results dialog on a parameter set that holds rate-equation results.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CChartCtrl.h"
#include "CDialogRateEquationAccess.h"
#include "CDialogReplaceCommabyDot.h"
#include "CNLSEParameter.h"
#include "CPaletteColorButton.h"
#include "DialogsTestSupport.h"
#include "ParameterRows.h"
#include "RecordingUi.h"
// The results the dialog shows.
#include "../app/RateEquationTestSupport.h"

namespace lumivo {
namespace {

using D = CDialogRateEquationAccess;

// Answers the decimal-separator question with a comma.
bool ChooseComma(bool& decimalPoint) {
    decimalPoint = false;
    return true;
}

class ResultsDialog : public ::testing::Test {
protected:
    ResultsDialog() : config("results") {
        testing::FillTwoPositionResults(set);
        set.SetExpression(kRowFiberLength, "1");
        dialog->m_pSource = &set;
        dialog->Show();
        test::PumpEvents();
    }
    ~ResultsDialog() override {
        SetDecimalSeparatorQuestion(nullptr);
        dialog->Destroy();
        test::PumpEvents();
    }

    std::vector<std::string> Series() const {
        std::vector<std::string> names;
        const CChartModel& chart = dialog->GetChartModel();
        for (int i = 0; i < chart.GetSeriesCount(); ++i) names.push_back(chart.GetSeries(i).name);
        return names;
    }

    test::ScopedConfig config;
    test::CRecordingUi ui;
    CNLSEParameter set;
    D* dialog = new D(nullptr);
};

TEST_F(ResultsDialog, ShowsTheFiguresAndTheSeries) {
    EXPECT_EQ(dialog->GetTitle(), "Results");
    EXPECT_EQ(test::TextOf(dialog, D::kIdForwardPumpGain), "-3.011");
    EXPECT_EQ(test::TextOf(dialog, D::kIdForwardPumpMin), "5");
    EXPECT_EQ(test::TextOf(dialog, D::kIdForwardPumpMax), "10");
    EXPECT_EQ(test::TextOf(dialog, D::kIdForwardSignalGain), "3.01");
    EXPECT_EQ(test::TextOf(dialog, D::kIdInversionFirst), "");
    EXPECT_EQ(Series().size(), 14u);
    EXPECT_EQ(Series().front(), "S+");
    EXPECT_EQ(dialog->GetChartModel().Axis(ChartAxisId::kRightY).title, "inversion (%)");
    EXPECT_EQ(dialog->GetChartCtrl()->GetId(), D::kIdChart);
}

TEST_F(ResultsDialog, TheSecondAxisShowsInversionOrHeat) {
    test::ClickCheck(dialog, D::kIdHeat);
    EXPECT_FALSE(test::IsChecked(dialog, D::kIdInversion));
    EXPECT_TRUE(dialog->m_bHeat);
    EXPECT_EQ(dialog->GetChartModel().Axis(ChartAxisId::kRightY).title, "heat load (W/m)");
    EXPECT_EQ(Series()[12], "Heat");

    for (int id :
         {D::kIdShowForwardPump, D::kIdShowForwardSignal, D::kIdShowBackwardPump, D::kIdShowBackwardSignal})
        test::ClickCheck(dialog, id);
    EXPECT_EQ(Series(), (std::vector<std::string>{"Heat", "UD0"}));

    test::ClickCheck(dialog, D::kIdInversion);
    EXPECT_FALSE(test::IsChecked(dialog, D::kIdHeat));
    EXPECT_EQ(Series(), (std::vector<std::string>{"Inv", "UD0"}));
}

TEST_F(ResultsDialog, ACurveCopiesWithTheChosenSeparator) {
    SetDecimalSeparatorQuestion(ChooseComma);
    test::ClickButton(dialog, D::kIdCopyForwardSignal);
    ASSERT_EQ(ui.clipboard.size(), 1u);
    EXPECT_EQ(ui.clipboard[0], "0\t1,25\r\n2\t2,5\r\n");
    EXPECT_FALSE(GetDecimalPointChoice());
    EXPECT_EQ(ui.messages.back(), "2 column(s) copied to clipboard containing [x,real].");
    SetDecimalPointChoice(true);

    // The inversion goes out as the fraction it is.
    SetDecimalSeparatorQuestion([](bool&) { return true; });
    test::ClickButton(dialog, D::kIdCopyInversion);
    EXPECT_EQ(ui.clipboard.back(), "0\t0.25\r\n2\t0.75\r\n");
    // Cancel copies nothing.
    SetDecimalSeparatorQuestion([](bool&) { return false; });
    test::ClickButton(dialog, D::kIdCopyBackwardPump);
    EXPECT_EQ(ui.clipboard.size(), 2u);
}

TEST_F(ResultsDialog, AColourFromThePaletteColoursItsSeries) {
    auto* button = dynamic_cast<CPaletteColorButton*>(dialog->FindWindow(D::kIdForwardPumpColour));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetPalette().size(), 112u);
    EXPECT_EQ(button->GetColumns(), 8);
    EXPECT_EQ(button->GetColour(), MakeRgb(255, 0, 0));
    button->SelectPaletteEntry(13 * 8);  // darkest grey
    EXPECT_EQ(dialog->m_forwardPumpColour, MakeRgb(21, 21, 21));
    EXPECT_EQ(dialog->GetChartModel().GetSeries(2).lineColour, MakeRgb(21, 21, 21));
}

TEST_F(ResultsDialog, ChartOptionsAndPicture) {
    test::ClickCheck(dialog, D::kIdLegend);
    test::ClickCheck(dialog, D::kIdMarkers);
    EXPECT_EQ(dialog->GetChartModel().GetLegendPlace(), ChartLegendPlace::kRight);
    EXPECT_TRUE(dialog->GetChartModel().GetSeries(0).showMarkers);
    EXPECT_FALSE(dialog->GetChartModel().GetSeries(0).showDataLabels);
    EXPECT_EQ(dialog->GetChartModel().GetMaxZoomFactor(), 200.0);

    const std::filesystem::path picture =
        std::filesystem::temp_directory_path() / ("lumivo-results-" + std::to_string(::getpid()) + ".png");
    test::RecordingUi wxUi;
    std::string filter;
    wxUi.services().SetFileDialogHandler(
        [&](bool, const std::string&, const std::string&, const std::string& f, std::string& path) {
            filter = f;
            path = picture.string();
            return true;
        });
    test::ClickButton(dialog, D::kIdSaveChart);
    EXPECT_EQ(filter, "Bitmap Files (*.bmp)|*.bmp|Png Files (*.png)|*.png|All Files (*.*)|*.*||");
    EXPECT_TRUE(wxImage(picture.string(), wxBITMAP_TYPE_PNG).IsOk());
    std::filesystem::remove(picture);
}

TEST(ResultsDialogWithoutResults, KeepsTheChartEmptyAndTheFiguresAtZero) {
    test::ScopedConfig config("results-empty");
    CNLSEParameter set;  // no inversion
    auto* dialog = new D(nullptr);
    dialog->m_pSource = &set;
    dialog->Show();
    EXPECT_EQ(dialog->GetChartModel().GetSeriesCount(), 0);
    EXPECT_EQ(test::TextOf(dialog, D::kIdForwardPumpGain), "0");
    dialog->Destroy();
    test::PumpEvents();
}

}  // namespace
}  // namespace lumivo
