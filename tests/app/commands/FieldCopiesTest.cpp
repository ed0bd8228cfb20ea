// Copies of the spectrum on a wavelength grid and of the element's dispersion and loss arrays.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "DocumentCommandTable.h"
#include "DocumentTestSupport.h"
#include "FieldCommandTestSupport.h"
#include "FieldCopies.h"
#include "RecordingUi.h"

namespace lumivo::testing {
namespace {

const bool kEstimatedPlans = (SetFftPlanning(FftPlanning::estimated), true);

std::vector<std::vector<double>> Rows(const std::string& text) {
    std::vector<std::vector<double>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream cells(line);
        std::vector<double> row;
        double value = 0.0;
        while (cells >> value) row.push_back(value);
        rows.push_back(row);
    }
    return rows;
}

struct Fixture {
    Fixture() {
        FillGaussian(doc().CurrentData.FirstField, 512, 2e-12);
        const CViewUpdateRequest update = FieldUpdateRequest();
        doc().UpdateContents(&update, nullptr);
    }
    CLumivoDoc& doc() { return linked.document; }
    test::CRecordingUi ui;
    CLinkedDocument linked;
    CScriptedDialogs dialogs;
};

TEST(FieldCopies, SpectrumOnAWavelengthGridWithZerosOutsideTheSpectrum) {
    Fixture f;
    f.dialogs.copySpectrumAnswer = CCopySpectrumSettings{};
    OnCopySpectrumWavelength(f.doc(), f.dialogs);
    ASSERT_EQ(f.ui.clipboard.size(), 1u);
    const auto rows = Rows(f.ui.clipboard[0]);
    ASSERT_EQ(rows.size(), 1024u);
    EXPECT_DOUBLE_EQ(rows.front()[0], 350.0);
    EXPECT_DOUBLE_EQ(rows.back()[0], 1750.0);

    // The spectrum spans about 1060 nm ± 60 nm here: far from it the rows are 0, near it they hold
    // the intensity and phase of the spectral sample under the wavelength.
    CDataArrayComplex& spectrum = *f.doc().GetCurrentSpectrum();
    int inside = 0;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 3u);
        const int k = spectrum.sample_axis.GetIndex(row[0] * 1e-9, false);
        if (k <= 0 || k >= 512) {
            EXPECT_EQ(row[1], 0.0) << row[0];
            EXPECT_EQ(row[2], 0.0) << row[0];
        } else {
            EXPECT_DOUBLE_EQ(row[1], spectrum.GetIntensity(k)) << row[0];
            ++inside;
        }
    }
    EXPECT_GT(inside, 10);
    EXPECT_LT(inside, 1000);

    // Fewer than two points copy nothing; Cancel in the dialog neither.
    f.dialogs.copySpectrumAnswer = CCopySpectrumSettings{350.0, 1750.0, 1};
    OnCopySpectrumWavelength(f.doc(), f.dialogs);
    f.dialogs.copySpectrumAnswer.reset();
    OnCopySpectrumWavelength(f.doc(), f.dialogs);
    EXPECT_EQ(f.ui.clipboard.size(), 1u);
}

TEST(FieldCopies, DispersionCopyLeavesTheCurrentSetAndLossCopyPreparesIt) {
    Fixture f;
    CNLSEParameter& set = f.doc().Parameter;
    const int betaSize = set.beta_array.GetSize();
    const int lossSize = set.loss_array.GetSize();
    OnCopyDispersion(f.doc(), f.dialogs);
    EXPECT_EQ(set.beta_array.GetSize(), betaSize);
    EXPECT_EQ(set.loss_array.GetSize(), lossSize);
    ASSERT_EQ(f.ui.clipboard.size(), 1u);
    EXPECT_GT(Rows(f.ui.clipboard[0]).size(), 100u);

    OnCopyLoss(f.doc(), f.dialogs);
    EXPECT_EQ(set.loss_array.GetSize(), 512);
    ASSERT_EQ(f.ui.clipboard.size(), 2u);
    EXPECT_EQ(Rows(f.ui.clipboard[1]).size(), 512u);

    // Cancel in the copy set-up: nothing on the clipboard.
    f.dialogs.copyAnswer = false;
    OnCopyDispersion(f.doc(), f.dialogs);
    OnCopyLoss(f.doc(), f.dialogs);
    EXPECT_EQ(f.ui.clipboard.size(), 2u);
}

}  // namespace
}  // namespace lumivo::testing
