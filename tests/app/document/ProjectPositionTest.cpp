// A reopened project is at the position its fields were taken at, and the measured values say so.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "DocumentTestSupport.h"
#include "FieldCommandTestSupport.h"
#include "IoTestSupport.h"
#include "MainViewLayout.h"
#include "MeasuredRows.h"
#include "ProjectFiles.h"

namespace lumivo::testing {
namespace {

// The comma expression runs SetFftPlanning during static initialisation, so the estimated mode is
// set before gtest enters a test body.
const bool kEstimatedPlans = (SetFftPlanning(FftPlanning::estimated), true);

// The settings bundle of the test in its own folder.
class ScopedDataHome {
public:
    explicit ScopedDataHome(const std::string& folder) {
        // The old value is copied into a string before setenv, because a pointer from getenv may
        // not survive a change to the environment.
        if (const char* old = std::getenv("XDG_DATA_HOME")) m_old = old;
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }
    ~ScopedDataHome() {
        if (m_old)
            setenv("XDG_DATA_HOME", m_old->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }

private:
    // Empty means the variable was not set at all, which the destructor restores with unsetenv; a
    // variable set to "" is put back as "".
    std::optional<std::string> m_old;
};

TEST(ProjectPosition, AReopenedProjectIsWhereItsFieldsWereAndMeasuresThere) {
    const test::CScratchFolder scratch;
    const ScopedDataHome data(scratch.File("data"));
    const std::string project = scratch.File("at-one-metre.lvprx");
    CPropagationPosition saved;
    {
        CLinkedDocument d;
        FillGaussian(d.document.CurrentData.FirstField, 128);
        d.document.CurrentData.Position.AddStep(1.0, 40);
        d.document.CurrentData.Position.inside_roundtrip_distance = 0.25;
        d.document.CurrentData.Position.IncrementRoundTrip();
        // Copied after the last change, and declared outside the block so it outlives the document
        // that was saved.
        saved = d.document.CurrentData.Position;
        ASSERT_TRUE(d.document.OnSaveDocument(project));
    }
    // With field data loaded the saved 1.0 m returns; without it the position must be 0.0, not the
    // 3.0 m set before opening.
    const struct {
        bool fieldData;
        double metres;
    } cases[] = {{true, 1.0}, {false, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fieldData);
        // The choices keep their values between passes, so all are switched on again before the
        // one under test is set.
        LoadProjectChoices().fill(1);
        LoadProjectChoices()[kChoiceFieldData] = c.fieldData ? 1 : 0;
        CLinkedDocument d;
        // A field of another document at another place, as before an Open in a running program.
        d.document.CurrentData.Position.AddStep(3.0, 7);
        ASSERT_TRUE(d.document.OnOpenDocument(project));
        // The view links itself again and shows the opened document.
        d.document.LinkView(&d.view);
        ASSERT_TRUE(d.document.ReadSettingsOnActivation(false));

        const CPropagationPosition& position = d.document.CurrentData.Position;
        // Exact comparison works here since 0.0, 0.25 and 1.0 have exact binary representations.
        EXPECT_EQ(position.GetAccumulatedDistance(), c.metres);
        EXPECT_EQ(position.GetCurrentDistance(), c.metres);
        if (c.fieldData) {
            EXPECT_EQ(position.GetIteratorWithinElement(), saved.GetIteratorWithinElement());
            EXPECT_EQ(position.GetRoundTrip(), 1);
            EXPECT_EQ(position.inside_roundtrip_distance, 0.25);
        }
        const CMeasuredValueTable& table = d.measurement.current;
        EXPECT_EQ(table.value[kCurrentPosition], c.metres);
        EXPECT_EQ(table.value[kAccumulatedDistance], c.metres);
        // A copy, so switching the position line on leaves the document's own settings alone.
        CViewSettings shown = d.document.ViewSettings;
        shown.show_info_position = 1;
        const std::string line = BuildInformationText(shown, position, d.document.CurrentData.FirstField);
        // Searching backwards from index 0 can match only at the start, so 0 means the text begins
        // with the prefix. The spacing counts: two blanks before "m" at 1.000, one at 0.000.
        EXPECT_EQ(line.rfind(c.fieldData ? "distance: 1.000  m" : "distance: 0.000 m", 0), 0u) << line;
    }
    LoadProjectChoices().fill(1);
}

}  // namespace
}  // namespace lumivo::testing
