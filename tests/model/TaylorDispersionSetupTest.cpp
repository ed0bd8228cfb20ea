/*
 * Checks how CTaylorDispersionSetup turns a Taylor expansion of the propagation constant into
 * dispersion D, slope S, presets, a compensating beta1 and wavelength tables. Beta2 and beta3 live
 * as text in rows 8 and 9 of the attached parameter set, while beta1, the orders from beta4 up,
 * the centre wavelength and the trust region are members of the set-up. D and S are stored
 * results: changing an input leaves them stale until an update method, a preset or the grating
 * import runs. Expected values come from formulas written out here or from the model that
 * BuildModel returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "IoTestSupport.h"
#include "CNLSEParameter.h"
#include "CTaylorDispersionSetup.h"
#include "NumberText.h"

namespace lumivo {
namespace {

// Two pi times the speed of light in m/s; divided by a wavelength in metres it gives the angular
// frequency.
constexpr double kTwoPiC = 1883651567.3088531;

// A set-up attached to a parameter set of its own, at 1060 nm with fused silica's expansion.
struct SetupFixture : ::testing::Test {
    SetupFixture() {
        setup.m_pParameter = &parameter;
        setup.m_dCenterWavelength = 1060.0;
        parameter.SetExpression(8, "0.01640341019153872");
        parameter.SetExpression(9, "4.427598189728069e-5");
    }
    // Declared before setup, so it outlives the object that points to it.
    CNLSEParameter parameter;
    CTaylorDispersionSetup setup;
};

// S cut to six decimals of its mantissa, written out independently of the program's helper.
double CutToSixDecimals(double s) {
    // The logarithm of 0 is minus infinity, and the scaling would then multiply 0 by infinity and
    // return NaN.
    if (s == 0.0) return 0.0;
    // Example: 23.5619449 has k = 1 and mantissa 2.35619449, which becomes 2.356194 and gives
    // 23.56194. Below 1, trunc moves k towards zero: 0.0234 has k = -1 and is cut as 0.234. Floor
    // moves negative values away from zero.
    const double k = std::trunc(std::log10(std::fabs(s)));
    return std::floor(s * std::pow(10.0, -k) / 1e-6) * 1e-6 * std::pow(10.0, k);
}

TEST_F(SetupFixture, DispersionAndSlopeAtTheCentre) {
    setup.UpdateDispersionSlope();
    // With beta2 in ps²/m and the wavelength in nm the powers of ten cancel, and D comes out in
    // ps/(nm km). The literal differs from kTwoPiC by 4e-7, which is within the 4 units in the
    // last place that EXPECT_DOUBLE_EQ accepts.
    EXPECT_DOUBLE_EQ(setup.m_dD, -1883651567.3088527 * 0.01640341019153872 / (1060.0 * 1060.0));
    EXPECT_NEAR(setup.m_dD, -27.5, 0.05);
    const double w0 = kTwoPiC / 1.06e-6;
    const double s = 0.01640341019153872 * std::pow(w0, 3) * 5.636751032953306e-46 +
                     4.427598189728069e-5 * std::pow(w0, 4) * 2.818375516476653e-58;
    // The expected value needs the same cut as the stored S; the uncut sum would miss by more than
    // EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(setup.m_dS, CutToSixDecimals(s));

    // S is the slope dD/dλ of D(λ) = -2πc β2(λ) / λ² of the same expansion (nm and km units).
    CDispersionModel model = setup.BuildModel();
    // The model takes an angular frequency in rad/s, so nm are turned into metres first. The
    // factor 1e24 converts its s²/m to the ps²/m used in the D formula.
    const auto dispersionAt = [&](double nm) {
        return -kTwoPiC / (nm * nm) * model.GroupVelocityDispersion(kTwoPiC / (nm * 1e-9), 0.0) * 1e24;
    };
    const double h = 0.01;
    // A central difference over 0.02 nm, independent of the closed formula. The tolerance leaves
    // room for the six-decimal cut and for the error of the difference.
    EXPECT_NEAR(setup.m_dS, (dispersionAt(1060.0 + h) - dispersionAt(1060.0 - h)) / (2 * h), 1e-5 * std::fabs(s));
}

TEST_F(SetupFixture, TypingDChangesOnlySAndLeavingTheCentreOnlyD) {
    setup.UpdateDispersionSlope();
    const double s0 = setup.m_dS;
    setup.m_dD = 10.0;
    // Takes the typed D as input and recomputes S from it; the beta2 row is not rewritten to
    // match.
    setup.UpdateSlopeFromDispersion();
    EXPECT_EQ(setup.m_dD, 10.0);
    EXPECT_EQ(parameter.GetExpression(8), "0.01640341019153872");
    EXPECT_NE(setup.m_dS, s0);
    // The slope of a fibre whose beta2 gives this D.
    parameter.SetExpression(8, FormatC("%.17g", -10.0 * 1060.0 * 1060.0 / 1883651567.3088527));
    // Saved first because the next update overwrites m_dS. Both routes must agree: S from a typed
    // D of 10, and S from the beta2 of about -0.005965 that yields this D.
    const double typed = setup.m_dS;
    setup.UpdateDispersionSlope();
    EXPECT_NEAR(setup.m_dS, typed, 1e-5 * std::fabs(typed));

    const double sBefore = setup.m_dS;
    setup.m_dCenterWavelength = 1550.0;
    setup.UpdateDispersionOnly();
    // Beta2 is taken as the value at whatever centre is set, so only the wavelength squared
    // changes: 10 x 1060² / 1550² is about 4.677.
    EXPECT_DOUBLE_EQ(setup.m_dD, 10.0 * 1060.0 * 1060.0 / (1550.0 * 1550.0));
    EXPECT_EQ(setup.m_dS, sBefore);
}

// D divides by the centre wavelength squared and S uses the frequency at the centre, so a zero
// centre needs a result of its own: both become 0.
TEST_F(SetupFixture, ACentreOfZeroGivesFiniteNumbers) {
    setup.m_dCenterWavelength = 0.0;
    setup.UpdateDispersionSlope();
    EXPECT_EQ(setup.m_dD, 0.0);
    EXPECT_EQ(setup.m_dS, 0.0);
}

TEST_F(SetupFixture, EveryPresetTakesItsRow) {
    // Marks a preset that leaves the centre wavelength alone. NaN compares unequal even to itself,
    // which is why the check below uses std::isnan.
    constexpr double kKeep = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        int item;
        double centre;
        const char* beta2;
        const char* beta3;
        // Starts at beta4, so entry k belongs to order k + 4. Row 1 lists 11 values, beta4 to
        // beta14; orders a row does not list must be 0.
        std::vector<double> higher;
        double from, to;
    };
    const Row rows[] = {
        {1, 1060, "0.01640341019153872", "4.427598189728069e-5", {-6.116862670739135e-08, 2.009941013998886e-10, -6.784744429903049e-13, 2.110682540266789e-15, -1.157131727057497e-17, 1.21431865715793e-19, -9.78136736258149e-22, 5.063112260166925e-24, -1.654662834776354e-26, 3.168187812801288e-30, -2.7448256015098e-33}, 400, 2000},
        {2, 1030, "-0.0450287057249390", "2.475110842092496e-5", {5.343961177058215e-07, -2.667926377846757e-09, 4.254202501209607e-12, 5.211296068493402e-15, 1.127870508854233e-16, -1.522361595177167e-18, 7.327907920380239e-21, -1.727931922325264e-23, 1.696381338869673e-26}, 540, 2000},
        {3, 1030, "-0.0546504559671188", "9.239738697785494E-5", {-1.12410114055413e-08, -2.583857897414964e-10, 2.465757934714409e-12, -2.559007767179523e-14, 1.858713661285019e-16, -8.691513765760478e-19, 2.574562028787634e-21, -4.474580025108387e-24, 3.521401481674261e-27}, 400, 2000},
        {4, 780, "-2.5e-3", "6.0e-5", {-3.1e-08, 7.4e-11, 6.2e-13}, 0, 20000},
        {5, 1060, "-0.129579", "8.86029e-5", {3.96456e-07, -7.62323e-10, -8.73884e-12, 2.86061e-14, 5.30056e-16, -6.00009e-18, 2.9205e-20, -7.40263e-23, 8.0488e-26}, 0, 20000},
        {6, 1060, "-0.01185", "7.995e-5", {-1.00392e-07, 1.21005e-10, 4.0347e-14}, 0, 20000},
        {7, 1060, "-1.10188e-4", "6.66029e-5", {-1.30817e-07, 2.6941e-10, 1.3446e-12, -8.8348e-15, -3.1464e-17, 4.2602e-19, -1.1454e-21}, 0, 20000},
        {8, 1030, "3.66116662E-04", "6.69938126E-05", {-3.45163678e-08, 1.77482851e-11, -1.11764224e-11, 1.63892254e-13, -8.25981763e-16}, 0, 20000},
        {9, 1030, "5.99618772E-03", "7.46261851E-05", {-1.04705453e-07, 3.37790736e-10, -1.071469e-12, 8.53168779e-16, -5.24378443e-18}, 0, 20000},
        {10, 800, "-0.05111", "0.00012", {-1.19e-07, 3.6957e-10, 3.0893e-12, -2.9073e-14, -5.4792e-17, 1.1019e-18, -4.5199e-22, -2.6567e-23, 8.0488e-26}, 0, 20000},
        {11, 800, "-0.0575", "0.000135", {-3.12e-09, 2.9e-10, 3.69e-13}, 0, 20000},
        {12, 800, "-1.3504e-2", "8.2385e-5", {-9.1713e-08, 1.7589e-10, -3.8095e-13, 9.1438e-16}, 0, 20000},
        {13, 830, "-1.6962310e-002", "7.5711190e-005", {-5.5531212e-08, -5.7893965e-11, 3.0151242e-13, 2.1037196e-15, -5.4454012e-18, -1.1885365e-19, 9.4465418e-22, -2.9227977e-24, 3.5214015e-27}, 0, 20000},
        {14, 810, "-5.7887e-3", "0.015264e-3", {3.9595e-09, 1.2258e-11, 1.9712e-13, -3.9784e-15, 2.5761e-17, -9.6603e-20, 2.3525e-22, -3.7319e-25, 3.5563e-28, -1.5619e-31}, 0, 20000},
        {15, 835, "-0.011830", "8.1038e-5", {-9.5205e-08, 2.0737e-10, -5.3943e-13, 1.3486e-15, -2.5495e-18, 3.0524e-21, -1.714e-24}, 0, 20000},
        {16, 1060, "0.41e-3", "0.0687e-3", {9.29e-08, 2.45e-10, -9.79e-13, 3.95e-15, -1.12e-17, 1.9e-20, -1.51e-23}, 0, 20000},
        {17, 1030, "-2.8971e-4", "1.6754e-6", {7.5363e-09, -1.1059e-09, 2.7427e-11, 2.1779e-13, -1.435e-14}, 0, 20000},
        {18, 1030, "-0.03905", "0.00052", {4.2152e-06, 4.0035e-07, 5.4238e-09, -4.5968e-10, -1.8384e-11}, 980, 1150},
        {19, 1550, "-2.19270139e-02", "1.32548174e-04", {-3.91017169e-07, 1.50780273e-09, -4.57802396e-12, -7.10734808e-15, 8.0865148e-20}, 1200, 1600},
        {20, 2000, "-1.24237500e-02", "8.37119283e-05", {-3.89317655e-07, -4.21883932e-10, 4.76151038e-11, 7.57833018e-15, -4.32877291e-15}, 5500, 1000},
        {21, kKeep, "0.0", "0.0", {}, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.item);
        // Fresh marker values in each round. Those for the centre, the higher betas and the trust
        // region show what a preset overwrites; beta1, the compensation wavelength and the
        // retarded flag must come through unchanged. The 3.0 in each higher beta exposes any order
        // that is not cleared.
        setup.m_dCenterWavelength = 977.0;
        setup.m_dBeta1 = 4.5;
        setup.m_dCompensationWavelength = 1111.0;
        setup.m_bForceRetarded = 1;
        setup.m_dBeta.fill(3.0);
        setup.ApplyPreset(row.item);
        EXPECT_EQ(setup.m_dCenterWavelength, std::isnan(row.centre) ? 977.0 : row.centre);
        // Compared as text, so the spelling of the number counts: "-2.5e-3" and "-0.0025" would
        // not match.
        EXPECT_EQ(parameter.GetExpression(8), row.beta2);
        EXPECT_EQ(parameter.GetExpression(9), row.beta3);
        for (size_t k = 0; k < setup.m_dBeta.size(); ++k)
            EXPECT_EQ(setup.m_dBeta[k], k < row.higher.size() ? row.higher[k] : 0.0) << "beta" << k + 4;
        EXPECT_EQ(setup.m_dTrustFrom, row.from);
        EXPECT_EQ(setup.m_dTrustTo, row.to);
        EXPECT_EQ(setup.m_dBeta1, 4.5);
        EXPECT_EQ(setup.m_dCompensationWavelength, 1111.0);
        EXPECT_EQ(setup.m_bForceRetarded, 1);
        EXPECT_DOUBLE_EQ(setup.m_dD, -1883651567.3088527 * ParseDoubleC(row.beta2) /
                                         (setup.m_dCenterWavelength * setup.m_dCenterWavelength));
    }
    // The last row is no fibre at all.
    EXPECT_EQ(setup.m_dD, 0.0);
    EXPECT_EQ(setup.m_dS, 0.0);

    // "more ..." clears the expansion and opens the trust region; the centre stays.
    setup.m_dCenterWavelength = 1030.0;
    setup.ApplyPreset(0);
    EXPECT_EQ(parameter.GetExpression(8), "0");
    EXPECT_EQ(parameter.GetExpression(9), "0");
    for (double b : setup.m_dBeta) EXPECT_EQ(b, 0.0);
    EXPECT_EQ(setup.m_dTrustFrom, 0.0);
    EXPECT_EQ(setup.m_dTrustTo, 20000.0);
    EXPECT_EQ(setup.m_dCenterWavelength, 1030.0);
}

// With no parameter set attached there are no rows to write, and Beta2 and Beta3 read as 0. The
// set-up's own members still take the preset and grating values, and D follows the missing beta2
// to 0.
TEST(TaylorSetupWithoutParameters, PresetsAndGratingLeaveTheRowsAlone) {
    CTaylorDispersionSetup setup;
    setup.m_dCenterWavelength = 800.0;
    setup.ApplyPreset(1);
    EXPECT_EQ(setup.Beta2(), 0.0);
    EXPECT_EQ(setup.m_dCenterWavelength, 1060.0);
    EXPECT_EQ(setup.m_dD, 0.0);
    setup.TakeGratingValues(1030.0, -7.8, 0.03, -2e-4);
    EXPECT_EQ(setup.Beta3(), 0.0);
    EXPECT_EQ(setup.m_dBeta[0], -2e-4);
}

TEST_F(SetupFixture, CompensationZeroesTheGroupDelayInsideTheTrustRegion) {
    setup.ApplyPreset(1);  // trusted 400 ... 2000 nm
    setup.m_dBeta1 = 7.0;
    setup.m_dCompensationWavelength = 1060.0;
    setup.CompensateGroupDelay();
    // At the expansion's centre the orders from beta2 up add no group delay, so the compensating
    // beta1 is 0. The old 7.0 is replaced, not added to.
    EXPECT_EQ(setup.m_dBeta1, 0.0);

    setup.m_dCompensationWavelength = 800.0;
    setup.CompensateGroupDelay();
    EXPECT_NE(setup.m_dBeta1, 0.0);
    // With this beta1 the expansion's group delay vanishes at 800 nm.
    CDispersionModel model = setup.BuildModel();
    // Set by hand so that the check uses the compensated value whatever beta1 the built model
    // holds.
    model.beta[1] = setup.m_dBeta1;
    EXPECT_NEAR(model.GroupDelay(kTwoPiC / 800e-9, 0.0), 0.0, 1e-12 * std::fabs(setup.m_dBeta1));

    setup.m_dCompensationWavelength = 2500.0;
    setup.CompensateGroupDelay();
    // 2500 nm lies above the trusted 2000 nm, so the expansion is not evaluated there and beta1
    // falls back to 0. The sign check is needed because -0.0 equals 0.0 in the comparison.
    EXPECT_EQ(setup.m_dBeta1, 0.0);
    EXPECT_FALSE(std::signbit(setup.m_dBeta1));
}

TEST_F(SetupFixture, GratingValuesReplaceTheExpansion) {
    // Fills the higher betas first, so the test can see the grating values clear beta5 and above.
    setup.ApplyPreset(1);
    setup.m_dBeta1 = 3.0;
    setup.TakeGratingValues(1030.0, -7.840912345, 0.0339461234, -2.3749e-4);
    // Rows receive text with six significant digits: -7.840912345 becomes -7.84091. Beta4 is kept
    // as a double and loses nothing, and D is computed from the shortened row text.
    EXPECT_EQ(parameter.GetExpression(8), "-7.84091");
    EXPECT_EQ(parameter.GetExpression(9), "0.0339461");
    EXPECT_EQ(setup.m_dBeta1, 0.0);
    EXPECT_EQ(setup.m_dBeta[0], -2.3749e-4);
    for (size_t k = 1; k < setup.m_dBeta.size(); ++k) EXPECT_EQ(setup.m_dBeta[k], 0.0);
    EXPECT_EQ(setup.m_dCenterWavelength, 1030.0);
    EXPECT_DOUBLE_EQ(setup.m_dD, -1883651567.3088527 * -7.84091 / (1030.0 * 1030.0));
}

// Splits the clipboard text into its CR LF lines, each into its tab-separated cells.
std::vector<std::vector<std::string>> Rows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    size_t start = 0;
    // A closing CR LF adds no empty row, because start then equals the text's size. Example: "a",
    // tab, "b", CR LF, "c" gives the rows {a, b} and {c}.
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        // Without a further CR LF, end is npos and the length passed to substr becomes huge;
        // substr clips it to the rest of the text. The tab search below relies on the same rule
        // for the last cell.
        const std::string line = text.substr(start, end - start);
        std::vector<std::string> cells;
        size_t cell = 0;
        while (true) {
            const size_t tab = line.find('\t', cell);
            cells.push_back(line.substr(cell, tab - cell));
            if (tab == std::string::npos) break;
            cell = tab + 1;
        }
        rows.push_back(cells);
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return rows;
}

TEST_F(SetupFixture, TablesCoverTheDefaultBandWithoutATrustRegion) {
    test::CRecordingUi ui;
    // Both limits at 0 stand for no trust region, and the table falls back to 250 ... 2500 nm. The
    // fallback must not be written into the members, which are checked after the copies.
    setup.m_dTrustFrom = 0.0;
    setup.m_dTrustTo = 0.0;
    struct Case {
        bool withGroupDelay;
        const char* message;
    };
    for (const Case& c : {Case{false, "3 column(s) copied to clipboard containing [wavelength, D, beta2]."},
                          Case{true, "3 column(s) copied to clipboard containing [wavelength, beta2, group delay]."}}) {
        setup.CopyTable(c.withGroupDelay, true);
        // Calling back() on an empty vector is undefined, so the test stops here if nothing was
        // copied.
        ASSERT_FALSE(ui.clipboard.empty());
        const auto rows = Rows(ui.clipboard.back());
        ASSERT_EQ(rows.size(), 1024u);
        EXPECT_EQ(rows.front()[0], "250");
        EXPECT_EQ(rows.back()[0], "2500");
        // The 1024 points include both ends, giving 1023 steps of about 2.199 nm, so row 1 lies
        // near 252.199 nm.
        EXPECT_NEAR(ParseDoubleC(rows[1][0]), 250.0 + 2250.0 / 1023.0, 1e-12);  // "%.16g"
        for (const auto& row : rows) ASSERT_EQ(row.size(), 3u);
        EXPECT_EQ(ui.messages.back(), c.message);
    }
    EXPECT_EQ(setup.m_dTrustFrom, 0.0);
    EXPECT_EQ(setup.m_dTrustTo, 0.0);

    setup.CopyTable(false, false);
    // Row 1 is used because row 0 is the whole number 250 and shows no decimal mark. Passing false
    // as the second argument writes a comma instead of a point.
    EXPECT_EQ(Rows(ui.clipboard.back())[1][0].find('.'), std::string::npos);
    EXPECT_NE(Rows(ui.clipboard.back())[1][0].find(','), std::string::npos);
}

TEST_F(SetupFixture, TableColumnsAgreeWithTheExpansion) {
    // A nonzero beta1 would shift the group delay, and it would no longer cross 0 at the centre.
    setup.m_dBeta1 = 0.0;
    setup.m_dTrustFrom = 1000.0;
    setup.m_dTrustTo = 1120.0;  // 1060 nm lies at row 511.5: take the rows around it
    std::array<double, 1024> wavelengths{};
    // Each table packs two columns into one complex array: D and beta2 without group delay, beta2
    // and group delay with it. Both calls fill wavelengths, with the same band and so the same
    // values.
    const CDataArrayComplex dispersion = setup.BuildTable(false, wavelengths);
    const CDataArrayComplex delay = setup.BuildTable(true, wavelengths);
    EXPECT_EQ(wavelengths.front(), 1000.0);
    EXPECT_EQ(wavelengths.back(), 1120.0);
    for (int i : {0, 300, 511, 1023}) {
        const double lambda = wavelengths[i];
        EXPECT_DOUBLE_EQ(dispersion.GetReal(i), -kTwoPiC / (lambda * lambda) * dispersion.GetImag(i));
        EXPECT_DOUBLE_EQ(delay.GetReal(i), dispersion.GetImag(i));
    }
    // Near the centre beta2 is the row's value, and the group delay rises through 0 with slope beta2.
    EXPECT_NEAR(dispersion.GetImag(511), 0.01640341019153872, 1e-5);
    // The frequency step in rad/ps, so that a delay in ps/m divided by it gives ps²/m like beta2.
    // It is negative, because frequency falls as the wavelength rises.
    const double dw = (kTwoPiC / (wavelengths[512] * 1e-9) - kTwoPiC / (wavelengths[511] * 1e-9)) * 1e-12;
    EXPECT_NEAR((delay.GetImag(512) - delay.GetImag(511)) / dw, 0.01640341019153872, 1e-5);
    // Rows 511 and 512 lie at about 1059.94 and 1060.06 nm, on either side of the centre, so their
    // delays must have opposite signs.
    EXPECT_LT(delay.GetImag(511) * delay.GetImag(512), 0.0);
}

}  // namespace
}  // namespace lumivo
