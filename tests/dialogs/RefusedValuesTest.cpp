// Values that a quantity cannot take are refused by the loop, grating, LLE, recompression and Taylor
// dialogs: OK keeps the dialog open with a message naming the range, and nothing is stored, not even
// a good edit beside the refused one; possible values are still taken. Every dialog with such a range
// opens on a stored value outside it without a message, and only OK or Enter refuses it.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/grid.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CDataAxisTimeFrequency.h"
#include "CDialogAVIOptions.h"
#include "CDialogCopySpectrum.h"
#include "CDialogDispersion.h"
#include "CDialogEnergyNoise.h"
#include "CDialogGratingCompressorDispersion.h"
#include "CDialogLoops.h"
#include "CDialogMatrixProperties.h"
#include "CDialogMultiPuls.h"
#include "CDialogPulsEnergy.h"
#include "CDialogRecompressParameter.h"
#include "CDialogRoundtripToFile.h"
#include "CDialogTermLLE.h"
#include "CLumivoDoc.h"
#include "DialogsTestSupport.h"
#include "ParameterRows.h"
#include "RefusalTestSupport.h"

namespace lumivo {
namespace {

using test::RefusedCase;
using test::TextOf;
using test::Type;

const std::string kPositive = "Enter a number greater than 0.";

class RefusedValues : public testing::Test {
protected:
    RefusedValues() : config("refused") {}
    // Shows the dialog (not modal: OK hides it) and destroys it at the end of the test.
    template <class Dialog>
    Dialog* Keep(Dialog* dialog) {
        m_dialog = dialog;
        dialog->Show();
        test::PumpEvents();
        return dialog;
    }
    ~RefusedValues() override {
        if (m_dialog != nullptr) m_dialog->Destroy();
        test::PumpEvents();
    }
    // OK with what the fields hold now: the dialog closes without a message.
    void ExpectAccepted(wxDialog* dialog) {
        ui.messages.clear();
        test::ClickButton(dialog, wxID_OK);
        EXPECT_FALSE(dialog->IsShown());
        EXPECT_TRUE(ui.messages.empty()) << (ui.messages.empty() ? "" : ui.messages.front());
    }

    test::ScopedConfig config;
    test::RecordingUi ui;
    // What the dialogs edit outlives them: the fixture destroys the dialog first.
    test::FakeDocument document;
    test::ParsedParameter p;
    CNLSEParameter parameter;

private:
    wxDialog* m_dialog = nullptr;
};

// A dialog of the table below, opened on a stored value, and the check that the value was kept.
struct StoredCase {
    const char* name;
    std::function<CMyDialog*()> open;
    std::string message;
    std::function<void(CMyDialog&)> expectKept;
};

// A dialog whose member (reached by `member`) holds `stored` when it opens.
template <class Dialog, class Member, class Value>
StoredCase StoredIn(const char* name, Member member, Value stored, std::string message) {
    return {name,
            [member, stored]() -> CMyDialog* {
                auto* dialog = new Dialog(nullptr);
                member(*dialog) = stored;
                return dialog;
            },
            std::move(message),
            [member, stored](CMyDialog& dialog) { EXPECT_EQ(member(static_cast<Dialog&>(dialog)), stored); }};
}

std::string Integers(int from, int to) {
    return "Enter an integer between " + std::to_string(from) + " and " + std::to_string(to) + ".";
}

// A dialog opened on a stored value outside its range (a parameter file, a project, a field without
// energy) shows no message as it opens nor at Esc, which stores back and keeps the value as it was;
// OK refuses it once and keeps the dialog open.
TEST_F(RefusedValues, AStoredValueOutOfRangeIsRefusedOnlyWhenConfirmed) {
    CLumivoDoc doc;
    doc.ME_number_of_loops = 0;
    p.set.SetExpression(kRowLleIndex, "0");
    RoundtripRows rows;
    rows[0] = {"/x/fibre.ppfx", true, false, 1.5, -1};
    using Noise = CDialogEnergyNoise;
    const std::vector<StoredCase> cases = {
        StoredIn<CDialogPulsEnergy>(
            "pulse energy", [](CDialogPulsEnergy& d) -> double& { return d.m_dEnergy; }, 0.0, kPositive),
        StoredIn<CDialogMultiPuls>(
            "pulse train", [](CDialogMultiPuls& d) -> int& { return d.m_settings.count; }, 0,
            Integers(1, INT_MAX)),
        StoredIn<CDialogCopySpectrum>(
            "spectrum copy", [](CDialogCopySpectrum& d) -> int& { return d.m_settings.points; }, 1,
            Integers(2, kMaxFieldSamples)),
        StoredIn<Noise>(
            "energy noise runs", [](Noise& d) -> int& { return d.m_settings.number_of_runs; }, 1,
            Integers(2, INT_MAX)),
        StoredIn<Noise>(
            "energy fluctuation", [](Noise& d) -> double& { return d.m_settings.energy_fluctuation_percent; },
            150.0, "Enter a number between 0 and 100."),
        StoredIn<CDialogAVIOptions>(
            "film rate", [](CDialogAVIOptions& d) -> int& { return d.m_values.frames_per_second; }, 0,
            Integers(1, INT_MAX / 10)),
        StoredIn<CDialogMatrixProperties>(
            "matrix columns", [](CDialogMatrixProperties& d) -> int& { return d.m_values.dimx; }, 1,
            Integers(2, INT_MAX)),
        StoredIn<CDialogRecompressParameter>(
            "recompression step",
            [](CDialogRecompressParameter& d) -> double& { return d.m_settings.initial_step_m; }, 0.0,
            kPositive),
        StoredIn<CDialogGratingCompressorDispersion>(
            "grating wavelength",
            [](CDialogGratingCompressorDispersion& d) -> double& { return d.m_grating.m_dWavelength; },
            -1060.0, kPositive),
        {"LLE group index",
         [this] {
             auto* d = new CDialogTermLLE(nullptr);
             d->m_pParameter = &p.set;
             d->m_pDoc = document.doc();
             return d;
         },
         kPositive, [this](CMyDialog&) { EXPECT_EQ(p.set.GetExpression(kRowLleIndex), "0"); }},
        {"Taylor centre wavelength",
         [this] {
             auto* d = new CDialogDispersion(nullptr);
             d->m_pParameter = &parameter;
             d->m_setup.m_dCenterWavelength = -1030.0;
             return d;
         },
         "Enter a number of at least 0.",
         [](CMyDialog& d) {
             EXPECT_EQ(static_cast<CDialogDispersion&>(d).m_setup.m_dCenterWavelength, -1030.0);
         }},
        {"loops", [&doc] { return new CDialogLoops(nullptr, &doc); }, "Enter an integer of at least 1.",
         [&doc](CMyDialog&) { EXPECT_EQ(doc.ME_number_of_loops, 0); }},
        {"round-trip frames", [&rows] { return new CDialogRoundtripToFile(nullptr, rows); },
         Integers(0, INT_MAX),
         [](CMyDialog& d) { EXPECT_EQ(static_cast<CDialogRoundtripToFile&>(d).GetRows()[0].frames, -1); }},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        {
            const std::unique_ptr<CMyDialog, void (*)(CMyDialog*)> dialog(c.open(),
                                                                          [](CMyDialog* d) { d->Destroy(); });
            test::RunOpener<CMyDialog>([&] { return dialog->ShowModal(); },
                                       [&](CMyDialog& shown) {
                                           EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
                                           test::PressKey(&shown, &shown, WXK_ESCAPE);
                                       });
            EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
            c.expectKept(*dialog);
        }
        const std::unique_ptr<CMyDialog, void (*)(CMyDialog*)> dialog(c.open(),
                                                                      [](CMyDialog* d) { d->Destroy(); });
        test::RunOpener<CMyDialog>([&] { return dialog->ShowModal(); },
                                   [&](CMyDialog& shown) {
                                       test::ClickButton(&shown, wxID_OK);
                                       EXPECT_TRUE(shown.IsModal());
                                       test::PressKey(&shown, &shown, WXK_ESCAPE);
                                   });
        EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
        c.expectKept(*dialog);
    }
}

// Esc stores back what can be taken: a refused field keeps its value and the others are stored; a
// dialog that checks its fields together before storing any stores nothing, as at OK.
TEST_F(RefusedValues, EscStoresBackWhatItCanWithoutAMessage) {
    auto* noise = Keep(new CDialogEnergyNoise(nullptr));
    Type(noise, CDialogEnergyNoise::kIdRuns, "1");
    Type(noise, CDialogEnergyNoise::kIdFluctuation, "5");
    ui.messages.clear();
    test::PressKey(noise, noise, WXK_ESCAPE);
    EXPECT_FALSE(noise->IsShown());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(noise->m_settings.number_of_runs, CEnergyNoiseSettings().number_of_runs);
    EXPECT_EQ(noise->m_settings.energy_fluctuation_percent, 5.0);

    // A text that is no number keeps its member's stored value; that value lying out of range keeps
    // it out of the member again, and does not give the field before it its old value back.
    noise->m_settings.energy_fluctuation_percent = 150.0;
    noise->Show();
    Type(noise, CDialogEnergyNoise::kIdRuns, "7");
    Type(noise, CDialogEnergyNoise::kIdFluctuation, "many");
    test::PressKey(noise, noise, WXK_ESCAPE);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(noise->m_settings.number_of_runs, 7);
    EXPECT_EQ(noise->m_settings.energy_fluctuation_percent, 150.0);

    auto* energy = new CDialogPulsEnergy(nullptr);
    energy->m_dEnergy = 2e-9;
    energy->Show();
    for (const char* text : {"0", "-1e-9", "two"}) {
        Type(energy, CDialogPulsEnergy::kIdEnergy, text);
        test::ClickButton(energy, wxID_CANCEL);
        EXPECT_TRUE(ui.messages.empty()) << text;
        EXPECT_EQ(energy->m_dEnergy, 2e-9) << text;
        energy->Show();
    }
    energy->Destroy();

    using D = CDialogRecompressParameter;
    auto* recompress = new D(nullptr);
    recompress->Show();
    Type(recompress, D::kIdBeta2, "7");
    Type(recompress, D::kIdInitialStep, "0");
    test::PressKey(recompress, recompress, WXK_ESCAPE);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(recompress->m_settings.initial_step_m, CRecompressSettings().initial_step_m);
    EXPECT_EQ(recompress->m_settings.beta2_ps2_per_m, CRecompressSettings().beta2_ps2_per_m);
    recompress->Destroy();
}

TEST_F(RefusedValues, LoopSettings) {
    using D = CDialogLoops;
    CLumivoDoc doc;
    auto* dialog = Keep(new D(nullptr, &doc));
    static_cast<wxCheckBox*>(dialog->FindWindow(D::kIdConsider))->SetValue(true);
    static_cast<wxCheckBox*>(dialog->FindWindow(D::kIdStopIfConverged))->SetValue(true);
    const std::string count = "Enter an integer of at least 1.";
    const std::vector<RefusedCase> cases = {
        {D::kIdLoops, "-1", count},           {D::kIdLoops, "0", count},
        {D::kIdSlices, "0", count},           {D::kIdSlices, "-4", count},
        {D::kIdMinimumAverage, "0", count},   {D::kIdConvergencyLevel, "-1", "Enter a number of at least 0."},
    };
    test::ExpectRefusedOneByOne(dialog, dialog, ui.messages, cases, D::kIdLoops, "50", [&](const char* text) {
        EXPECT_EQ(doc.ME_number_of_loops, 100) << text;
        EXPECT_EQ(doc.ME_slices_to_write, 100) << text;
        EXPECT_EQ(doc.ME_ConvergenceMinimumAverage, 100) << text;
        EXPECT_EQ(doc.ME_ConvergencyLevel, 1e-6) << text;
        EXPECT_EQ(doc.ME_consider, 0) << text;
    });

    // Cancel stores back without a message and keeps a refused value out of the document's settings.
    Type(dialog, D::kIdLoops, "0");
    ui.messages.clear();
    test::ClickButton(dialog, wxID_CANCEL);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(doc.ME_number_of_loops, 100);

    // Slices and the minimum average are not used, and so not checked, while their boxes are clear.
    dialog->Show();
    static_cast<wxCheckBox*>(dialog->FindWindow(D::kIdConsider))->SetValue(false);
    static_cast<wxCheckBox*>(dialog->FindWindow(D::kIdStopIfConverged))->SetValue(false);
    Type(dialog, D::kIdLoops, "1");
    Type(dialog, D::kIdSlices, "0");
    Type(dialog, D::kIdMinimumAverage, "0");
    ExpectAccepted(dialog);
    EXPECT_EQ(doc.ME_number_of_loops, 1);
    EXPECT_EQ(doc.ME_slices_to_write, 0);
    EXPECT_EQ(doc.StopIfConverged, 0);
}

TEST_F(RefusedValues, RoundtripNewFrames) {
    using D = CDialogRoundtripToFile;
    RoundtripRows rows;
    rows[0] = {"/x/fibre.ppfx", true, false, 1.5, 7};
    rows[2] = {"/x/amp.ppfx", true, true, 0.25, 3};
    auto* dialog = Keep(new D(nullptr, rows));
    wxGrid* grid = dialog->GetGrid();
    ASSERT_EQ(grid->GetNumberRows(), 2);
    const std::string count = "Enter an integer between 0 and 2147483647.";
    for (const char* bad : {"-5", "-1", "five", ""}) {
        // Typed into the grid: refused at once, the cell keeps its count.
        wxGridEvent changing(grid->GetId(), wxEVT_GRID_CELL_CHANGING, grid, 1, D::kColNewFrames);
        changing.SetString(bad);
        ui.messages.clear();
        grid->ProcessWindowEvent(changing);
        EXPECT_FALSE(changing.IsAllowed()) << bad;
        EXPECT_EQ(ui.messages, std::vector<std::string>{count}) << bad;

        // Set otherwise: not taken into the sum, and OK refuses it.
        grid->SetCellValue(1, D::kColNewFrames, bad);
        dialog->UpdateFrameSum();
        EXPECT_EQ(dialog->GetSum(), 1 + 7 + 3 + 3) << bad;
        EXPECT_EQ(dialog->GetRows()[2].frames, 3) << bad;
        ui.messages.clear();
        test::ClickButton(dialog, wxID_OK);
        EXPECT_TRUE(dialog->IsShown()) << bad;
        EXPECT_EQ(ui.messages, std::vector<std::string>{count}) << bad;
    }
    wxGridEvent changing(grid->GetId(), wxEVT_GRID_CELL_CHANGING, grid, 1, D::kColNewFrames);
    changing.SetString("0");
    grid->ProcessWindowEvent(changing);
    EXPECT_TRUE(changing.IsAllowed());
    grid->SetCellValue(1, D::kColNewFrames, "0");
    dialog->UpdateFrameSum();
    EXPECT_EQ(dialog->GetSum(), 1 + 7);
    ExpectAccepted(dialog);
    EXPECT_EQ(dialog->GetRows()[2].frames, 0);
}

TEST_F(RefusedValues, GratingCompressor) {
    using D = CDialogGratingCompressorDispersion;
    auto* dialog = Keep(new D(nullptr));
    const std::vector<RefusedCase> cases = {
        {D::kIdGrooveFrequency, "-1250", kPositive}, {D::kIdGrooveFrequency, "0", kPositive},
        {D::kIdPeriod, "0", kPositive},              {D::kIdPeriod, "-800", kPositive},
        {D::kIdWavelength, "0", kPositive},          {D::kIdWavelength, "-1060", kPositive},
    };
    const CGratingPairDispersion defaults;
    test::ExpectRefusedOneByOne(dialog, dialog, ui.messages, cases, D::kIdIncidence, "30", [&](const char* text) {
        EXPECT_EQ(dialog->m_grating.m_dGrooveFrequency, defaults.m_dGrooveFrequency) << text;
        EXPECT_EQ(dialog->m_grating.m_dPeriod, defaults.m_dPeriod) << text;
        EXPECT_EQ(dialog->m_grating.m_dWavelength, defaults.m_dWavelength) << text;
        EXPECT_EQ(dialog->m_grating.m_dIncidence, defaults.m_dIncidence) << text;
    });

    // Leaving a period of 0: refused, and the fields show the stored grating again, never "inf".
    Type(dialog, D::kIdPeriod, "0");
    ui.messages.clear();
    test::Leave(dialog, D::kIdPeriod);
    EXPECT_EQ(ui.messages, std::vector<std::string>{kPositive});
    EXPECT_EQ(TextOf(dialog, D::kIdPeriod), "800");
    EXPECT_EQ(TextOf(dialog, D::kIdGrooveFrequency), "1250");
    Type(dialog, D::kIdGrooveFrequency, "1200");
    test::Leave(dialog, D::kIdGrooveFrequency);
    ExpectAccepted(dialog);
    EXPECT_EQ(dialog->m_grating.m_dGrooveFrequency, 1200.0);
    EXPECT_NEAR(dialog->m_grating.m_dPeriod, 833.333333333333, 1e-9);
}

TEST_F(RefusedValues, LleGroupIndex) {
    using D = CDialogTermLLE;
    auto* dialog = new D(nullptr);
    dialog->m_pParameter = &p.set;
    dialog->m_pDoc = document.doc();
    Keep(dialog);
    const std::vector<RefusedCase> cases = {
        {D::kIdIndex, "-2.11", kPositive}, {D::kIdIndex, "0", kPositive}, {D::kIdIndex, "1-2", kPositive}};
    test::ExpectRefusedOneByOne(dialog, dialog, ui.messages, cases, D::kIdTransmission, "0.2", [&](const char* text) {
        EXPECT_EQ(p.set.GetExpression(kRowLleIndex), "2.11") << text;
        EXPECT_EQ(p.set.GetExpression(kRowLleTransmission), "0.1") << text;
        EXPECT_GT(std::stod(TextOf(dialog, D::kIdCavityLength)), 0.0) << text;
    });
    Type(dialog, D::kIdIndex, "1.5");
    ExpectAccepted(dialog);
    EXPECT_EQ(p.set.GetExpression(kRowLleIndex), "1.5");
}

TEST_F(RefusedValues, RecompressionStepAndWavelength) {
    using D = CDialogRecompressParameter;
    auto* dialog = Keep(new D(nullptr));
    const std::vector<RefusedCase> cases = {
        {D::kIdInitialStep, "0", kPositive},  {D::kIdInitialStep, "-0.05", kPositive},
        {D::kIdWavelength, "0", kPositive},   {D::kIdWavelength, "-1060", kPositive},
    };
    const CRecompressSettings defaults;
    test::ExpectRefusedOneByOne(dialog, dialog, ui.messages, cases, D::kIdBeta2, "7", [&](const char* text) {
        EXPECT_EQ(dialog->m_settings.initial_step_m, defaults.initial_step_m) << text;
        EXPECT_EQ(dialog->m_settings.wavelength_nm, defaults.wavelength_nm) << text;
        EXPECT_EQ(dialog->m_settings.beta2_ps2_per_m, defaults.beta2_ps2_per_m) << text;
    });
    Type(dialog, D::kIdInitialStep, "1e-4");
    Type(dialog, D::kIdWavelength, "1550");
    ExpectAccepted(dialog);
    EXPECT_EQ(dialog->m_settings.initial_step_m, 1e-4);
    EXPECT_EQ(dialog->m_settings.wavelength_nm, 1550.0);
}

TEST_F(RefusedValues, TaylorCentreWavelength) {
    using D = CDialogDispersion;
    auto* dialog = new D(nullptr);
    dialog->m_pParameter = &parameter;
    dialog->m_setup.m_dCenterWavelength = 1030.0;
    Keep(dialog);
    const std::string beta2 = parameter.GetExpression(CTaylorDispersionSetup::kBeta2Row);
    const std::string shownD = TextOf(dialog, D::kIdD);
    const std::vector<RefusedCase> cases = {
        {D::kIdCenterWavelength, "-1030", "Enter a number of at least 0."},
        {D::kIdCenterWavelength, "-1e-9", "Enter a number of at least 0."},
    };
    test::ExpectRefusedOneByOne(dialog, dialog, ui.messages, cases, D::kIdBeta2, "-0.05", [&](const char* text) {
        EXPECT_EQ(dialog->m_setup.m_dCenterWavelength, 1030.0) << text;
        EXPECT_EQ(parameter.GetExpression(CTaylorDispersionSetup::kBeta2Row), beta2) << text;
    });
    // Leaving it shows the stored wavelength and its D again.
    Type(dialog, D::kIdCenterWavelength, "-1030");
    ui.messages.clear();
    test::Leave(dialog, D::kIdCenterWavelength);
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(TextOf(dialog, D::kIdCenterWavelength), "1030");
    EXPECT_EQ(TextOf(dialog, D::kIdD), shownD);
    // 0 is the set's default: no Taylor dispersion.
    Type(dialog, D::kIdCenterWavelength, "0");
    ExpectAccepted(dialog);
    EXPECT_EQ(dialog->m_setup.m_dCenterWavelength, 0.0);

    // Shown again after that OK, a refused OK still stores no beta2.
    const std::string stored = parameter.GetExpression(CTaylorDispersionSetup::kBeta2Row);
    dialog->Show();
    Type(dialog, D::kIdBeta2, "-0.07");
    Type(dialog, D::kIdCenterWavelength, "-5");
    test::ClickButton(dialog, wxID_OK);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(parameter.GetExpression(CTaylorDispersionSetup::kBeta2Row), stored);
    dialog->Hide();
}

}  // namespace
}  // namespace lumivo
