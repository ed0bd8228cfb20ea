// The rate-equation set-up sheet and its five pages on a real parameter set.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CDialogRareEarthIonCrossSection.h"
#include "CNLSEParameter.h"
#include "CPropertyPageREdoping.h"
#include "CPropertyPageREmirrors.h"
#include "CPropertyPageREnumerics.h"
#include "CPropertyPageREpump.h"
#include "CPropertyPageREsignal.h"
#include "CPropertySheetRateEquation.h"
#include "DialogsTestSupport.h"
#include "ParameterDialogOpeners.h"
#include "ParameterRows.h"
#include "RateEquationPageRules.h"
#include "RefusalTestSupport.h"
#include "../frame/FrameTestSupport.h"

namespace lumivo {
namespace {

using test::ClickCheck;
using test::IsChecked;
using test::Leave;
using test::TextOf;
using test::Type;

class RateEquationSheet : public testing::Test {
protected:
    RateEquationSheet() : config("resheet") {}
    ~RateEquationSheet() override {
        if (sheet != nullptr) sheet->Destroy();
        test::PumpEvents();
    }

    // Opens the sheet as the pane's set-up button does, on page `page`.
    void Open(int page = 0) {
        sheet = new CPropertySheetRateEquation(nullptr);
        sheet->m_pageNumerics->m_strFiberLength = set.GetExpression(kRowFiberLength);
        sheet->m_pParameter = &set;
        sheet->PreparePages();
        sheet->Show();
        ASSERT_TRUE(sheet->SetActivePage(page) || page == 0);
        test::PumpEvents();
    }
    wxWindow* Page(int page) { return sheet->GetPage(page); }
    double Shown(wxWindow* page, int id) { return std::stod(TextOf(page, id)); }

    test::ScopedConfig config;
    test::RecordingUi ui;
    CNLSEParameter set;
    CPropertySheetRateEquation* sheet = nullptr;
};

TEST_F(RateEquationSheet, FivePagesInOrderAndOnlyOk) {
    Open();
    ASSERT_EQ(sheet->GetPageCount(), 5);
    const std::pair<unsigned, const char*> pages[] = {
        {214, "numerics"}, {221, "pump"}, {225, "signal"}, {256, "RE-doping"}, {420, "mirrors"}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(sheet->GetPage(i)->GetTemplateId(), pages[i].first);
        EXPECT_EQ(sheet->GetPage(i)->GetCaption(), pages[i].second);
    }
    EXPECT_EQ(sheet->GetTitle(), "Rate Equation Setup");
    EXPECT_FALSE(sheet->FindWindow(wxID_CANCEL)->IsShown());
    EXPECT_TRUE(sheet->FindWindow(wxID_OK)->IsShown());
}

TEST_F(RateEquationSheet, AValueStaysAfterAPageChangeAndTheCloseBox) {
    Open(1);
    Type(Page(1), CPropertyPageREpump::kIdPowerForward[2], "2.5*a");
    ASSERT_TRUE(sheet->SetActivePage(2));
    Type(Page(2), CPropertyPageREsignal::kIdSignalLoss, "0.3");  // never stored: no OK
    sheet->Close();
    test::PumpEvents();
    EXPECT_FALSE(sheet->IsShown());
    EXPECT_EQ(set.GetExpression(kRowPumpPowerForward3), "2.5*a");
    EXPECT_EQ(set.GetExpression(kRowSignalLoss), "0");
}

TEST_F(RateEquationSheet, OkStoresTheActivePageAndMirrorsAreExpressions) {
    Open(4);
    Type(Page(4), CPropertyPageREmirrors::kIdM1Center, "1060+2");
    Type(Page(4), CPropertyPageREmirrors::kIdMiPosition, "0.75");
    test::ClickButton(sheet, wxID_OK);
    EXPECT_EQ(sheet->GetReturnCode(), wxID_OK);
    EXPECT_EQ(set.GetExpression(kRowM1Center), "1060+2");
    EXPECT_EQ(set.GetExpression(kRowMiPosition), "0.75");
    set.parser = nullptr;
    EXPECT_EQ(set.GetValue(kRowM1Center), 1060.0) << "without a parser only the leading number counts";
}

TEST_F(RateEquationSheet, NumericsPowerEquationsCarryTheirNlseOption) {
    set.SetExpression(kRowFiberLength, "2*a");
    Open(0);
    wxWindow* page = Page(0);
    using P = CPropertyPageREnumerics;
    EXPECT_EQ(TextOf(page, P::kIdFiberLength), "2*a");
    EXPECT_EQ(TextOf(page, P::kIdLongitudinalSteps), "100");
    EXPECT_EQ(TextOf(page, P::kIdConvergency), "1e-07");
    EXPECT_FALSE(page->FindWindow(P::kIdThermalNoise)->IsShown());
    EXPECT_FALSE(page->FindWindow(P::kIdThermalNoise)->IsEnabled());
    EXPECT_FALSE(page->FindWindow(P::kIdRamanPowerGain)->IsShown());
    EXPECT_TRUE(page->FindWindow(P::kIdNlseForward)->IsShown());

    ClickCheck(page, P::kIdPowerEquationForward);
    EXPECT_FALSE(set.NLSE_PE_FW);
    EXPECT_FALSE(page->FindWindow(P::kIdNlseForward)->IsShown());
    EXPECT_TRUE(page->FindWindow(P::kIdNlseBackward)->IsShown());

    // Ticking the NLSE option (were it reachable) brings its power equation back.
    ClickCheck(page, P::kIdNlseForward);
    EXPECT_TRUE(set.NLSE_RE_NLSE_FW);
    EXPECT_TRUE(set.NLSE_PE_FW);
    EXPECT_TRUE(IsChecked(page, P::kIdPowerEquationForward));
    EXPECT_TRUE(page->FindWindow(P::kIdNlseForward)->IsShown());

    // Clearing the power equation hides the NLSE box and leaves its flag.
    ClickCheck(page, P::kIdPowerEquationBackward);
    EXPECT_FALSE(page->FindWindow(P::kIdNlseBackward)->IsShown());
    ClickCheck(page, P::kIdPowerEquationForward);
    EXPECT_TRUE(set.NLSE_RE_NLSE_FW);
}

TEST_F(RateEquationSheet, NumericsRefusesAConvergencyThatIsNoNumber) {
    Open(0);
    Type(Page(0), CPropertyPageREnumerics::kIdConvergency, "fast");
    EXPECT_FALSE(sheet->SetActivePage(1));
    ASSERT_EQ(ui.messages.size(), 1u);
    Type(Page(0), CPropertyPageREnumerics::kIdConvergency, "1e-9");
    EXPECT_TRUE(sheet->SetActivePage(1));
    EXPECT_EQ(set.NLSE_RE_CONVERGENCY, 1e-9);
}

TEST_F(RateEquationSheet, SignalOutputsAreExclusiveAndTheUnitKeepsTheText) {
    Open(2);
    wxWindow* page = Page(2);
    using P = CPropertyPageREsignal;
    for (int click = 0; click < 2; ++click) {
        ClickCheck(page, P::kIdSaveOutputM1);
        EXPECT_TRUE(set.NLSE_RE_SAVE_OUTPUT_M1);
        EXPECT_FALSE(set.NLSE_RE_SAVE_OUTPUT_M2);
        EXPECT_TRUE(IsChecked(page, P::kIdSaveOutputM1));
        EXPECT_FALSE(IsChecked(page, P::kIdSaveOutputM2));
    }
    Type(page, P::kIdSignalLoss, "0.2+b");
    EXPECT_EQ(TextOf(page, P::kIdLossUnit), "1/m");
    test::ClickButton(page, P::kIdLossUnit);
    EXPECT_EQ(TextOf(page, P::kIdLossUnit), "dB/m");
    EXPECT_TRUE(set.NLSE_RE_SIGNAL_LOSS_USE_DB_SCALE);
    EXPECT_EQ(TextOf(page, P::kIdSignalLoss), "0.2+b");
    test::ClickButton(page, P::kIdLossUnit);
    EXPECT_EQ(TextOf(page, P::kIdLossUnit), "1/m");
    EXPECT_EQ(set.GetExpression(kRowSignalLoss), "0.2+b");
}

TEST_F(RateEquationSheet, PumpAbsorptionsFollowWavelengthAndCore) {
    Open(1);
    wxWindow* page = Page(1);
    using P = CPropertyPageREpump;
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(Shown(page, P::kIdAbsorptionForward[k]), 0.906, 0.0005) << k;
        EXPECT_NEAR(Shown(page, P::kIdAbsorptionBackward[k]), 0.906, 0.0005) << k;
    }
    Type(page, P::kIdWavelengthForward[0], "915");
    Leave(page, P::kIdWavelengthForward[0]);
    EXPECT_NEAR(Shown(page, P::kIdAbsorptionForward[0]), 0.261, 0.0005);

    const double backward = Shown(page, P::kIdAbsorptionBackward[3]);
    const double forward = Shown(page, P::kIdAbsorptionForward[3]);
    Type(page, P::kIdCoreForward, "200");
    Leave(page, P::kIdCoreForward);
    EXPECT_NEAR(Shown(page, P::kIdAbsorptionForward[3]), 4.0 * forward, 1e-12);
    EXPECT_NEAR(Shown(page, P::kIdAbsorptionForward[0]), 4.0 * 0.261, 0.002);
    EXPECT_EQ(Shown(page, P::kIdAbsorptionBackward[3]), backward);

    for (int id : {P::kIdBandwidth, P::kIdBandwidthLabel, P::kIdBandwidthUnit})
        EXPECT_FALSE(page->FindWindow(id)->IsShown());
}

TEST_F(RateEquationSheet, APumpCoreOfZeroShowsNoAbsorption) {
    Open(1);
    wxWindow* page = Page(1);
    using P = CPropertyPageREpump;
    Type(page, P::kIdCoreForward, "0");
    Leave(page, P::kIdCoreForward);
    test::SaveScreenshot(sheet, "rate-equation-pump-core-0");
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(TextOf(page, P::kIdAbsorptionForward[k]), "") << k;
        EXPECT_NEAR(Shown(page, P::kIdAbsorptionBackward[k]), 0.906, 0.0005) << k;
    }
}

// A value a page cannot take: the sheet's OK reports it and stays open, and nothing of the page is
// stored, not even a good edit beside it.
TEST_F(RateEquationSheet, NumericsRefuseWhatCannotBeAndStoreNothing) {
    using P = CPropertyPageREnumerics;
    const std::string count = "Enter an integer of at least 1.";
    const std::string deceleration = "Enter a number greater than 0 and at most 1.";
    const std::vector<test::RefusedCase> cases = {
        {P::kIdLongitudinalSteps, "0", count},        {P::kIdLongitudinalSteps, "-3", count},
        {P::kIdLongitudinalSteps, "many", count},     {P::kIdMaxIterations, "-1", count},
        {P::kIdMaxIterations, "0.5", count},          {P::kIdConvergency, "-1", "Enter a number of at least 0."},
        {P::kIdDeceleration, "0", deceleration},      {P::kIdDeceleration, "1.5", deceleration},
        {P::kIdDeceleration, "-0.99", deceleration},
    };
    Open(0);
    wxWindow* page = Page(0);
    test::ExpectRefusedOneByOne(sheet, page, ui.messages, cases, P::kIdMaxIterations, "77", [this](const char* text) {
        EXPECT_EQ(set.GetExpression(kRowLongitudinalSteps), "100") << text;
        EXPECT_EQ(set.GetExpression(kRowMaxIterations), "100") << text;
        EXPECT_EQ(set.NLSE_RE_CONVERGENCY, 1e-7) << text;
        EXPECT_EQ(set.NLSE_SCALE, 0.99) << text;
    });
    // The edges are possible values.
    for (auto [id, text] : {std::pair{P::kIdLongitudinalSteps, "1"}, {P::kIdMaxIterations, "1"},
                            {P::kIdConvergency, "0"}, {P::kIdDeceleration, "1"}})
        Type(page, id, text);
    ui.messages.clear();
    test::ClickButton(sheet, wxID_OK);
    EXPECT_FALSE(sheet->IsShown());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(set.GetExpression(kRowLongitudinalSteps), "1");
    EXPECT_EQ(set.GetExpression(kRowMaxIterations), "1");
    EXPECT_EQ(set.NLSE_RE_CONVERGENCY, 0.0);
    EXPECT_EQ(set.NLSE_SCALE, 1.0);
}

TEST_F(RateEquationSheet, DopingRefusesWhatCannotBeAndStoresNothing) {
    using P = CPropertyPageREdoping;
    const std::string positive = "Enter a number greater than 0.";
    const std::string ppm = "Enter a number between 0 and 1000000.";
    const std::vector<test::RefusedCase> massCases = {
        {P::kIdIonMass, "0", positive},        {P::kIdHostDensity, "-2200", positive},
        {P::kIdMoleculeMass, "0", positive},   {P::kIdLifetime, "0", positive},
        {P::kIdMass, "1e300", ppm},            {P::kIdMass, "-5", ppm},
        {P::kIdMass, "950000", kTextDopingConversion},
    };
    Open(3);
    wxWindow* page = Page(3);
    const auto nothingStored = [this](const char* text) {
        EXPECT_EQ(set.GetExpression(kRowDopedCoreDiameter), "20.0") << text;
        EXPECT_EQ(set.GetExpression(kRowDopingPpm), "5000") << text;
        EXPECT_EQ(set.cross_section.host_density, 2200.0) << text;
        EXPECT_EQ(set.cross_section.dopant_mass, 173.04) << text;
        EXPECT_EQ(set.cross_section.molecular_mass, 0.39408) << text;
        EXPECT_EQ(set.cross_section.fluorescence_lifetime, 0.85) << text;
        EXPECT_TRUE(std::isfinite(set.GetValue(kRowDopingIonDensity))) << text;
    };
    test::ExpectRefusedOneByOne(sheet, page, ui.messages, massCases, P::kIdDopedCore, "25", nothingStored);

    // Leaving a field refuses as well, and the ion density never becomes inf.
    Type(page, P::kIdIonMass, "0");
    ui.messages.clear();
    Leave(page, P::kIdIonMass);
    EXPECT_EQ(ui.messages, std::vector<std::string>{positive});
    nothingStored("ion mass 0, left");
    Type(page, P::kIdIonMass, "173.04");

    // With the ion density leading, its own range and what it converts to count.
    ClickCheck(page, P::kIdIonDensityMaster);
    ASSERT_TRUE(set.NLSE_RE_USE_CONCENTRATION_ION_DENSITY);
    const std::string density = TextOf(page, P::kIdIonDensity);
    const std::vector<test::RefusedCase> densityCases = {
        {P::kIdIonDensity, "-1e25", "Enter a number of at least 0."},
        {P::kIdIonDensity, "1e30", kTextDopingConversion},
    };
    test::ExpectRefusedOneByOne(sheet, page, ui.messages, densityCases, P::kIdDopedCore, "25", [&](const char* text) {
        EXPECT_EQ(set.GetExpression(kRowDopingIonDensity), density) << text;
        EXPECT_EQ(set.GetExpression(kRowDopedCoreDiameter), "20.0") << text;
    });

    Type(page, P::kIdIonDensity, "2e25");
    Type(page, P::kIdDopedCore, "25");
    ui.messages.clear();
    test::ClickButton(sheet, wxID_OK);
    EXPECT_FALSE(sheet->IsShown());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(set.GetExpression(kRowDopingIonDensity), "2e25");
    EXPECT_EQ(set.GetExpression(kRowDopedCoreDiameter), "25");
}

TEST_F(RateEquationSheet, PumpUnitButtonsToggleTheirOwnDirection) {
    Open(1);
    wxWindow* page = Page(1);
    using P = CPropertyPageREpump;
    Type(page, P::kIdLossForward, "0.01");
    test::ClickButton(page, P::kIdLossUnitForward);
    EXPECT_EQ(TextOf(page, P::kIdLossUnitForward), "dB/m");
    EXPECT_EQ(TextOf(page, P::kIdLossUnitBackward), "1/m");
    EXPECT_EQ(TextOf(page, P::kIdLossForward), "0.01");
    test::ClickButton(page, P::kIdLossUnitBackward);
    EXPECT_EQ(TextOf(page, P::kIdLossUnitBackward), "dB/m");
    EXPECT_EQ(TextOf(page, P::kIdLossUnitForward), "dB/m");
    test::ClickButton(page, P::kIdLossUnitForward);
    EXPECT_EQ(TextOf(page, P::kIdLossUnitForward), "1/m");
    EXPECT_FALSE(set.NLSE_RE_PUMP_FW_LOSS_USE_DB_SCALE);
    EXPECT_TRUE(set.NLSE_RE_PUMP_BW_LOSS_USE_DB_SCALE);
    EXPECT_FALSE(page->FindWindow(P::kIdBandwidth)->IsShown());
}

TEST_F(RateEquationSheet, DopingMasterAndIonMass) {
    Open(3);
    wxWindow* page = Page(3);
    using P = CPropertyPageREdoping;
    EXPECT_EQ(TextOf(page, P::kIdIonDensity), "3.82822e+25");
    EXPECT_EQ(TextOf(page, P::kIdMolecular), "0.0871055");
    EXPECT_TRUE(page->FindWindow(P::kIdMass)->IsEnabled());
    EXPECT_FALSE(page->FindWindow(P::kIdIonDensity)->IsEnabled());

    ClickCheck(page, P::kIdIonDensityMaster);
    EXPECT_EQ(TextOf(page, P::kIdIonDensity), "3.82822e+25");
    EXPECT_EQ(TextOf(page, P::kIdMolecular), "0.0871055");
    EXPECT_TRUE(page->FindWindow(P::kIdIonDensity)->IsEnabled());
    EXPECT_FALSE(page->FindWindow(P::kIdMass)->IsEnabled());
    EXPECT_FALSE(page->FindWindow(P::kIdMolecular)->IsEnabled());
    EXPECT_TRUE(IsChecked(page, P::kIdIonDensityMaster));
    EXPECT_FALSE(IsChecked(page, P::kIdMassMaster));
    EXPECT_TRUE(set.NLSE_RE_USE_CONCENTRATION_ION_DENSITY);
    EXPECT_FALSE(set.NLSE_RE_USE_CONCENTRATION_MASS_PPM);

    ClickCheck(page, P::kIdMassMaster);
    const double before = set.GetValue(kRowDopingIonDensity);
    test::ClickButton(page, P::kIdEr2O3);
    EXPECT_EQ(TextOf(page, P::kIdIonMass), "167.26");
    ASSERT_TRUE(sheet->GetPage(3)->UpdateData(true));
    EXPECT_GT(set.GetValue(kRowDopingIonDensity), before);
    EXPECT_NEAR(set.GetValue(kRowDopingIonDensity) / before, 173.04 / 167.26, 1e-5);
    EXPECT_EQ(set.cross_section.molecular_mass, 0.39408);

    auto* fibres = dynamic_cast<wxChoice*>(page->FindWindow(P::kIdFibers));
    EXPECT_FALSE(fibres->IsEnabled());
    ASSERT_EQ(fibres->GetCount(), 1u);
    EXPECT_EQ(fibres->GetString(0), "available fibers ...");
    for (int id : {P::kIdMonteCarlo, P::kIdLinewidth, P::kIdRealizations})
        EXPECT_FALSE(page->FindWindow(id)->IsShown());
    EXPECT_TRUE(page->FindWindow(P::kIdTemperature)->IsShown());
    EXPECT_FALSE(page->FindWindow(P::kIdTemperature)->IsEnabled());
}

// The doping page's button opens the cross-section dialog on the same set; a preset and OK.
TEST_F(RateEquationSheet, CrossSectionPresetThroughTheDopingPage) {
    Open(3);
    test::RunOpener<CDialogRareEarthIonCrossSection>(
        [this] { return test::ClickButton(Page(3), CPropertyPageREdoping::kIdCrossSections), 0; },
        [](CDialogRareEarthIonCrossSection& dialog) {
            test::Choose(&dialog, CDialogRareEarthIonCrossSection::kIdPresets, 3);
            EXPECT_EQ(dynamic_cast<wxChoice*>(dialog.FindWindow(CDialogRareEarthIonCrossSection::kIdPresets))
                          ->GetSelection(),
                      0);
            test::ClickButton(&dialog, wxID_OK);
        });
    EXPECT_EQ(set.cross_section.abs_center[0], 976.72);
    EXPECT_EQ(set.cross_section.em_center[4], 1603.36);
}

// What the element-parameter pane's "Setup >" does for a rate-equation element.
TEST(RateEquationSetupOpener, RunsTheSheetOnTheSet) {
    test::ScopedConfig config("resetup");
    test::RecordingUi ui;
    test::ParsedParameter parsed;
    CNLSEParameter& set = parsed.set;
    set.SetExpression(kRowFiberLength, "3*b");
    const ParameterDialogOpener open = FindElementSetupOpener(4);
    ASSERT_NE(open, nullptr);
    const int result = test::RunOpener<CPropertySheetRateEquation>(
        [&] { return open(nullptr, nullptr, set); },
        [](CPropertySheetRateEquation& sheet) {
            EXPECT_EQ(TextOf(sheet.GetPage(0), CPropertyPageREnumerics::kIdFiberLength), "3*b");
            ASSERT_TRUE(sheet.SetActivePage(4));
            Type(sheet.GetPage(4), CPropertyPageREmirrors::kIdM2Center, "1030+2*5");
            test::ClickButton(&sheet, wxID_OK);
        });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(set.GetExpression(kRowM2Center), "1030+2*5");
    EXPECT_EQ(set.GetValue(kRowM2Center), 1040.0);
}

}  // namespace
}  // namespace lumivo
