// The pulse-energy noise ensemble: statistics with known answers, the ensemble's propagation file in
// both forms, and members that stay numbers for any deviate.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CLumivoDoc.h"
#include "DocumentTestSupport.h"
#include "EnergyNoiseEnsemble.h"
#include "EvaluationTestSupport.h"
#include "PropagationFileCommands.h"

using namespace lumivo;
using namespace lumivo::test;
using lumivo::testing::CLinkedDocument;

namespace {

// Each test starts from a document holding a 32-sample pulse at distance 2.5. The ensemble is run
// either directly through Build, which takes the settings as an argument, or through the command
// OnEnergyNoiseEnsemble, where the host edits the settings and ui.paths answers the file question.
class EnergyNoiseEnsembleTest : public ::testing::Test {
protected:
    EnergyNoiseEnsembleTest() {
        doc.CurrentData.FirstField = Pulse(32, 1e-3, 1.0);
        doc.CurrentData.Position = PositionAt(2.5);
        doc.NoiseSeed = -7;
    }

    // A failed build is recorded but does not end the test: GoogleTest's ASSERT macros return
    // without a value and cannot stand in a function that returns the statistics.
    CDataArrayComplex Build(const CEnergyNoiseSettings& settings, CPropagationFile* file = nullptr) {
        CDataArrayComplex statistics;
        EXPECT_TRUE(BuildEnergyNoiseEnsemble(doc, settings, file, statistics));
        return statistics;
    }

    CScratchFolder folder;
    CEvaluationUi ui;
    CFakeEvaluationHost host;
    CLinkedDocument linked;
    // Bound to a member of linked, so linked has to stay declared before it: members are
    // initialised in the order of their declaration.
    CLumivoDoc& doc = linked.document;
};

TEST_F(EnergyNoiseEnsembleTest, WithoutFluctuationOrNoiseEveryMemberIsTheField) {
    CEnergyNoiseSettings settings;
    settings.number_of_runs = 5;
    // Copied before the run, so that the later checks compare with the field as it was and not
    // with what the run left behind.
    const CDataArrayComplex field = doc.CurrentData.FirstField;
    const CDataArrayComplex statistics = Build(settings);
    for (int i = 0; i < 32; ++i) {
        EXPECT_NEAR(statistics.GetReal(i), field.GetIntensity(i), 1e-12 * field.max_abs * field.max_abs) << i;
        // The real part carries the mean intensity and the imaginary part the spread, which is
        // zero for equal members. The added 1e-30 keeps the bound above zero where the pulse's
        // intensity vanishes.
        EXPECT_NEAR(statistics.GetImag(i), 0.0, 1e-9 * field.GetIntensity(i) + 1e-30) << i;
    }
    // The field and the position end as they were; the seed has moved on.
    EXPECT_EQ(doc.CurrentData.FirstField.GetReal(10), field.GetReal(10));
    EXPECT_DOUBLE_EQ(doc.CurrentData.Position.GetCurrentDistance(), 2.5);
    EXPECT_NE(doc.NoiseSeed, -7);
    // A single member has no spread: refused.
    settings.number_of_runs = 1;
    CDataArrayComplex none;
    EXPECT_FALSE(BuildEnergyNoiseEnsemble(doc, settings, nullptr, none));
}

TEST_F(EnergyNoiseEnsembleTest, LargeFluctuationsAndEveryNoiseStayNumbers) {
    CEnergyNoiseSettings settings;
    settings.number_of_runs = 64;
    settings.energy_fluctuation_percent = 100.0;  // deviates below −1 would ask for negative energies
    settings.quantum_noise = settings.shot_noise_per_sample = settings.shot_noise_total_energy = 1;
    const CDataArrayComplex statistics = Build(settings);
    for (int i = 0; i < 32; ++i) {
        EXPECT_TRUE(std::isfinite(statistics.GetReal(i)) && statistics.GetReal(i) >= 0.0) << i;
        EXPECT_TRUE(std::isfinite(statistics.GetImag(i))) << i;
    }
    // Statistics without any spread would pass the checks above as well; this one shows that the
    // fluctuation really reached the members.
    EXPECT_GT(statistics.GetImag(16), 0.1 * statistics.GetReal(16));
}

TEST_F(EnergyNoiseEnsembleTest, TheFileReadsBackInBothFormsWithBothFields) {
    CDataArrayComplex second = Pulse(32, 5e-4);
    doc.CurrentData.SecondField = second;
    doc.CurrentData.bUseSecondField = 1;
    host.editNoise = [](CEnergyNoiseSettings& s) { s.number_of_runs = 4; };
    for (const char* name : {"ensemble.bpf", "ensemble.bpfx"}) {
        ui.paths = {folder.File(name)};
        OnEnergyNoiseEnsemble(doc);
        CPropagationFile file;
        file.SetFileName(folder.File(name));
        ASSERT_TRUE(file.OpenForReading()) << name;
        EXPECT_EQ(file.IsXmlForm(), std::string(name).ends_with("x"));
        EXPECT_EQ(file.number_of_frames, 4);
        EXPECT_TRUE(file.HasSecondField());
        CDataArrayComplex a, b;
        CPropagationPosition position;
        // Four runs give frames 0 to 3, so this reads the last member.
        ASSERT_TRUE(file.ReadFrame(3, &a, &b, &position));
        EXPECT_DOUBLE_EQ(position.GetCurrentDistance(), 2.5);
        // Compared exactly: the second field must come through both file forms without rounding.
        EXPECT_EQ(b.GetReal(16), doc.CurrentData.SecondField.GetReal(16));
        EXPECT_EQ(doc.LastEvaluationFile, folder.File(name));
    }
    // The statistics of the shown total fields, with decimal commas, three columns.
    ASSERT_EQ(ui.clipboard.size(), 2u);
    EXPECT_NE(ui.clipboard[0].find(','), std::string::npos);
    EXPECT_EQ(ui.messages.back(), "3 column(s) copied to clipboard containing [x,real,imag].");
    // Cancel at the file question runs nothing.
    const long seed = doc.NoiseSeed;
    // No path was supplied after the loop, which stands for Cancel. A run moves the seed on, so an
    // unchanged seed shows that none took place.
    OnEnergyNoiseEnsemble(doc);
    EXPECT_EQ(doc.NoiseSeed, seed);
}

}  // namespace
