// The element-parameter pane without its window: which controls a set shows, the data exchange, the
// frame's handlers of the edits and lists, and the openers of the term and element dialogs run
// against fake dialogs.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CCommandRouter.h"
#include "CParameterPaneCommands.h"
#include "CParameterPaneModel.h"
#include "DocumentTestSupport.h"
#include "ParameterPaneRules.h"
#include "ParameterRows.h"

namespace lumivo::testing {
namespace {

// ---- rules -----------------------------------------------------------------------------------------

// The controls each rule shows, as the pane's description lists them.
const std::map<char, std::vector<int>> kRuleControls = {
    {'A', {1759, 1826, 1225, 1061, 1232, 1233, 2086}},
    {'B', {1113, 1043, 1763, 1766, 1226, 1037, 1227, 2002, 1464, 1999,
           1996, 1807, 1230, 1040, 1231, 1058, 1234, 1235, 1502, 1467}},
    {'C', {2082, 1994}},
    {'D', {1451}},
    {'E', {1038, 2030}},
    {'F', {1022}},
};

// One row of the rule table. flags changes a fresh set after its type is assigned, and rules
// spells the expected result as keys of kRuleControls: "ABCF" stands for the 7 + 20 + 2 + 1 = 30
// controls of those four rules.
struct RuleCase {
    const char* name;
    int type;
    std::function<void(CNLSEParameter&)> flags;
    bool secondField;
    const char* rules;  // the rules whose controls are shown
};

// Read together, the cases fix the conditions. A holds for types 0, 4 and 9. Type 4 gains B and E
// only with a forward or backward NLSE flag, while C also comes with the Raman gain flag. D needs
// the second field on top of B: the plain rate equation with a second field still shows just A and
// F. BPM takes F away, and the gain file takes E away.
TEST(ParameterPaneRules, ShowTheControlsOfTheRulesThatHold) {
    auto none = [](CNLSEParameter&) {};
    const std::vector<RuleCase> cases = {
        {"fibre", 0, none, false, "ABCEF"},
        {"fibre, second field", 0, none, true, "ABCDEF"},
        {"fibre with BPM", 0, [](CNLSEParameter& p) { p.NLSE_USE_BPM = true; }, false, "ABCE"},
        {"fibre with gain file", 0, [](CNLSEParameter& p) { p.NLSE_USE_GAIN_FILE = true; }, false, "ABCF"},
        {"saturable absorber", 1, none, true, ""},
        {"pulse injection", 2, none, false, ""},
        {"custom filter", 3, none, false, ""},
        {"rate equation", 4, none, true, "AF"},
        {"rate equation with Raman gain", 4, [](CNLSEParameter& p) { p.NLSE_RE_USE_RAMAN_POWER_GAIN = true; },
         false, "ACF"},
        {"rate equation, forward NLSE", 4, [](CNLSEParameter& p) { p.NLSE_RE_NLSE_FW = true; }, false,
         "ABCEF"},
        {"rate equation, backward NLSE", 4, [](CNLSEParameter& p) { p.NLSE_RE_NLSE_BW = true; }, true,
         "ABCDEF"},
        {"pulse manipulation", 5, none, false, ""},
        {"polarisation", 6, none, false, ""},
        {"loop mirror", 7, none, false, ""},
        {"z-dependence", 8, none, true, ""},
        {"type 9", 9, none, false, "ABCE"},
        {"type 9 with BPM", 9, [](CNLSEParameter& p) { p.NLSE_USE_BPM = true; }, false, "ABCE"},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        CNLSEParameter set;
        set.NLSE_TYPE_OF_PROPAGATION = c.type;
        c.flags(set);
        std::set<int> expected;
        // An unknown letter makes at() throw, so a typing error in the table fails the test
        // instead of expecting too few controls.
        for (const char* rule = c.rules; *rule; ++rule)
            for (int id : kRuleControls.at(*rule)) expected.insert(id);

        // shown collects the visible controls except the set-up button; ruled collects each
        // control that gets a state at all, so one that drops out of the rules is noticed even
        // where it would be hidden.
        std::set<int> shown, ruled;
        for (const PaneControlState& state : ParameterPaneControlStates(set, c.secondField)) {
            ruled.insert(state.id);
            if (state.shown && state.id != kIdSetup) shown.insert(state.id);
            // The set-up button is visible for every type and is therefore kept out of shown. Only
            // its enabled state follows the type: off for type 0, on otherwise.
            if (state.id == kIdSetup) {
                EXPECT_TRUE(state.shown);
                EXPECT_EQ(state.enabled, c.type != 0);
            }
            // The text needs both conditions: type 9 with BPM still expects "mode diameter".
            if (state.id == kIdModeDiameterButton) {
                EXPECT_EQ(state.text, c.type == 0 && set.NLSE_USE_BPM ? "using BPM" : "mode diameter");
            }
        }
        EXPECT_EQ(shown, expected);
        // The six rules name 7 + 20 + 2 + 1 + 2 + 1 = 33 different controls, and the set-up button
        // makes 34. A control added to a rule must be added to kRuleControls and counted here.
        EXPECT_EQ(ruled.size(), 34u);
    }
}

TEST(ParameterPaneRules, TheGainUnitButtonNamesTheGainsUnit) {
    CNLSEParameter set;
    // The states are built anew on each call, so the same lambda sees the flag change made between
    // the two checks.
    auto unitText = [&set] {
        for (const PaneControlState& state : ParameterPaneControlStates(set, false))
            if (state.id == kIdGainUnit) return state.text;
        // Written as std::string because both returns of the lambda must deduce to one type.
        return std::string("missing");
    };
    EXPECT_EQ(unitText(), "1/m");
    set.NLSE_GAIN_USE_DB_SCALE = true;
    EXPECT_EQ(unitText(), "dB/m");
}

// Item 0 is only the caption of the list; items 1 to 9 carry values. The comparison is on whole
// strings, so the run of blanks that lines up the bracketed numbers must stay.
TEST(ParameterPaneRules, PresetTextsKeepTheirInnerBlanksAndValuesGiveTheirExpressionTexts) {
    EXPECT_STREQ(kAccuracyPresets[0].text, "presets:");
    EXPECT_STREQ(kAccuracyPresets[2].text, "rough    (1e-4)");
    EXPECT_STREQ(kAccuracyPresets[9].text, "exact    (1e-7)");
    const char* texts[] = {"0", "0.0001", "1e-05", "1e-06", "8e-07", "6e-07", "4e-07", "2e-07", "1e-07"};
    CNLSEParameter set;
    for (int item = 1; item < 10; ++item) {
        // A stored value comes back as its shortest usual text, so 1e-4 reads "0.0001" but 1e-5
        // reads "1e-05". texts has no entry for the caption, hence the index item - 1.
        set.SetValue(kRowLocalError, kAccuracyPresets[item].localError);
        EXPECT_EQ(set.GetExpression(kRowLocalError), texts[item - 1]);
    }
}

// ---- fake dialogs ----------------------------------------------------------------------------------

constexpr int kSetupKey = 10000;  // + element type
// Term dialogs use their control id as key, set-up dialogs 10000 plus the type (10003 for type 3),
// so one results map and one missing set serve all kinds of dialog.
constexpr int kFramesKey = 1806;

// Stands in for the real dialogs: it hands out dialogs that close at once with a chosen id and
// write each call to one shared log, so a test can check which calls an opener makes and in what
// order. The dialogs keep a reference to this object, so it must outlive them.
class FakeDialogs : public IParameterDialogs {
public:
    class Dialog : public IParameterDialog {
    public:
        Dialog(FakeDialogs& owner, int key) : m_owner(owner), m_key(key) {}
        void LoadFields(CNLSEParameter&) override { m_owner.log.push_back(Name() + ".load"); }
        int Run(CLumivoDoc* doc, CNLSEParameter* set) override {
            // The log tells whether the opener passed the document and the set or null pointers,
            // which differs from dialog to dialog.
            m_owner.log.push_back(Name() + ".run(" + (doc ? "doc" : "-") + "," + (set ? "set" : "-") + ")");
            // Looked up with find so that a key without an entry closes with OK and the map stays
            // as the test filled it.
            auto it = m_owner.results.find(m_key);
            return it != m_owner.results.end() ? it->second : kDialogResultOk;
        }
        // The store callback plays the user's input. It writes into whichever set the opener hands
        // over, so its effect shows only where StoreFields is really called.
        void StoreFields(CNLSEParameter& set, const CDataArrayComplex*) override {
            m_owner.log.push_back(Name() + ".store");
            if (m_owner.store) m_owner.store(m_key, set);
        }

    private:
        std::string Name() const { return std::to_string(m_key); }
        FakeDialogs& m_owner;
        int m_key;
    };

    std::unique_ptr<IParameterDialog> CreateTermDialog(int id) override { return Make(id); }
    std::unique_ptr<IParameterDialog> CreateSetupDialog(int type) override { return Make(kSetupKey + type); }
    std::unique_ptr<IParameterDialog> CreateFramesDialog() override { return Make(kFramesKey); }
    bool HasTermDialog(int id) const override { return !missing.count(id); }
    bool HasSetupDialog(int type) const override { return !missing.count(kSetupKey + type); }
    bool HasFramesDialog() const override { return !missing.count(kFramesKey); }
    // The text is changed before the closing id is returned, whatever that id is. A caller that
    // edits its own texts in place would thus keep the change after Cancel, which the test of the
    // user-defined measures would notice.
    int RunUserDefinedMeasures(CLumivoDoc*, UserDefinedTexts& texts) override {
        log.push_back("measures.run(" + texts[0] + ")");
        texts[0] = "M0*2";
        return results.count(1405) ? results[1405] : kDialogResultOk;
    }

    CallLog log;
    std::map<int, int> results;  // key -> closing id; OK when not given
    std::function<void(int key, CNLSEParameter&)> store;
    std::set<int> missing;

private:
    // Gives null for exactly those keys for which the Has... methods answer false, so both ways of
    // asking agree.
    std::unique_ptr<IParameterDialog> Make(int key) {
        if (missing.count(key)) return nullptr;
        return std::make_unique<Dialog>(*this, key);
    }
};

// ---- the pane and the frame's handlers -------------------------------------------------------------

class ParameterPane : public ::testing::Test {
protected:
    // The document becomes the active one before the pane is refreshed, because the pane's data
    // exchange works on the active document and not on one handed to it.
    ParameterPane() {
        doc.SetPanes(&panes);
        SetActiveDoc(&doc);
        pane.Refresh(false, false);
    }
    // The destructor's body runs before the members are destroyed, so the active document is
    // cleared while doc still exists and no pointer to it is left for the next test.
    ~ParameterPane() override { SetActiveDoc(nullptr); }

    CNLSEParameter& set() { return doc.Parameter; }
    // Gives the flags of each update request as text, in the order of arrival, so one comparison
    // checks both the number of updates and their content.
    std::vector<std::string> Requests() const {
        std::vector<std::string> flags;
        for (const CViewUpdateRequest& request : doc.requests) flags.push_back(SetFlags(request));
        return flags;
    }
    // The type as the set holds it and the pane shows it.
    void SetType(int type) {
        set().NLSE_TYPE_OF_PROPAGATION = type;
        // Loading the pane keeps its element type equal to that of the set; otherwise a later
        // exchange from pane to set could bring the old type back.
        pane.DoDataExchange(false);
    }
    // Types text into a field and leaves it.
    void Leave(int id, std::string ParameterPaneValues::*field, const std::string& text) {
        // Only the pane's field is changed here. That the text reaches the set is the work of the
        // handler under test.
        pane.m_values.*field = text;
        commands.OnEditKillFocus(id);
    }

    // The order of the members matters: panes keeps a reference to log, and commands refers to
    // dialogs and pane. Members are destroyed in reverse order, so the users go before what they
    // use.
    CallLog log;
    CFakePanes panes{log};
    CFakeMeasurementPane measurement;
    CRequestRecordingDoc doc;
    CParameterPaneModel pane;
    FakeDialogs dialogs;
    CParameterPaneCommands commands{dialogs, [this] { return &pane; }};
};

const char* const kPrepareAndRedraw = "bRedraw bPrepareParameterSet";
const char* const kMeasureRedrawPrepare = "bMeasure bRedraw bPrepareParameterSet";

TEST_F(ParameterPane, ShowsTheSetAndReadsItBack) {
    set().SetExpression(kRowLoss, "0.25");
    set().NLSE_NUMBER_OF_FRAMES_TO_WRITE = 7;
    // The argument gives the direction: false fills the pane from the set, true reads the pane
    // back into the set.
    pane.DoDataExchange(false);
    EXPECT_EQ(pane.m_values.loss, "0.25");
    EXPECT_EQ(pane.m_values.framesToWrite, 7);
    EXPECT_EQ(pane.m_strAdaptiveError, set().GetExpression(kRowLocalError));

    pane.m_values.gain = "3";
    pane.m_values.writeFile = true;
    pane.DoDataExchange(true);
    EXPECT_EQ(set().GetExpression(kRowGain), "3");
    EXPECT_TRUE(set().NLSE_WRITE_FILE);

    // With BPM the distance field is shown but not exchanged.
    set().NLSE_USE_BPM = true;
    // The stored length is kept for comparison, because the typed "99" must not replace it while
    // BPM is on.
    const std::string length = set().GetExpression(kRowFiberLength);
    pane.m_values.length = "99";
    pane.DoDataExchange(true);
    EXPECT_EQ(set().GetExpression(kRowFiberLength), length);

    // Without a document the fields are empty and nothing is read.
    SetActiveDoc(nullptr);
    // The fixture's doc still exists and set() still reaches it; it is just no longer active. The
    // loss of "0.25" stored at the start must therefore survive both the emptied field and the
    // typed "9".
    pane.DoDataExchange(false);
    EXPECT_EQ(pane.m_values.loss, "");
    pane.m_values.loss = "9";
    commands.OnEditKillFocus(kIdLoss);
    EXPECT_EQ(set().GetExpression(kRowLoss), "0.25");
    // Holds for the whole test: the data exchange by itself asks for no update either.
    EXPECT_TRUE(doc.requests.empty());
}

TEST_F(ParameterPane, AChangedLossOrGainRedrawsOnceAndAnUnchangedOneDoesNothing) {
    Leave(kIdLoss, &ParameterPaneValues::loss, "0.5");
    EXPECT_EQ(Requests(), std::vector<std::string>{kPrepareAndRedraw});
    EXPECT_EQ(set().GetExpression(kRowLoss), "0.5");
    Leave(kIdLoss, &ParameterPaneValues::loss, "0.5");
    // Leaving the gain with the text the set already holds counts as unchanged, so the number of
    // requests stays at one.
    Leave(kIdGain, &ParameterPaneValues::gain, set().GetExpression(kRowGain));
    EXPECT_EQ(doc.requests.size(), 1u);
    Leave(kIdGain, &ParameterPaneValues::gain, "1.5");
    EXPECT_EQ(doc.requests.size(), 2u);
}

TEST_F(ParameterPane, LengthAndStepsGiveTheStepSizeWithoutAnUpdate) {
    // The length is typed without leaving its field. The handler of the steps must pick it up as
    // well, or the step size would come from the old length: 2 / 1000 = 0.002.
    pane.m_values.length = "2";
    Leave(kIdSteps, &ParameterPaneValues::steps, "1000");
    EXPECT_DOUBLE_EQ(pane.m_dStepSize, 0.002);
    EXPECT_DOUBLE_EQ(pane.m_values.stepSize, 0.002);
    // Zero steps give a step size of 0 instead of a division by zero.
    Leave(kIdSteps, &ParameterPaneValues::steps, "0");
    EXPECT_EQ(pane.m_values.stepSize, 0.0);
    EXPECT_TRUE(doc.requests.empty());
}

// While the user types into "distance" or "steps", the shown step size is that of the typed texts;
// the other pending edits stay pending (the loss keeps its own change test) and nothing updates.
TEST_F(ParameterPane, TypingLengthOrStepsShowsTheirStepAtOnce) {
    const std::string loss = set().GetExpression(kRowLoss);
    const struct {
        const char* length;
        const char* steps;
        bool bpm;
        double stepSize;
        const char* storedLength;
    } cases[] = {{"3", "1000", false, 0.003, "3"},
                 {"3", "0", false, 0.0, "3"},
                 {"2*3", "600", false, 0.01, "2*3"},
                 {"7", "600", true, 0.01, "2*3"}};  // with BPM the distance is not exchanged
    // The cases build on each other. The third stores "2*3", so 6 / 600 = 0.01; in the fourth, BPM
    // keeps the typed "7" out of the set, and the step still follows from the stored 6.
    for (const auto& c : cases) {
        set().NLSE_USE_BPM = c.bpm;
        // Set again in each round as an edit that is still pending. If OnNumericsEdited exchanged
        // all fields, this "9" would reach the set and the later change test of the loss would see
        // no difference.
        pane.m_values.loss = "9";
        pane.m_values.length = c.length;
        pane.m_values.steps = c.steps;
        pane.OnNumericsEdited();
        EXPECT_NEAR(pane.m_values.stepSize, c.stepSize, 1e-15) << c.length << " / " << c.steps;
        EXPECT_EQ(set().GetExpression(kRowFiberLength), c.storedLength);
        EXPECT_EQ(set().GetExpression(kRowSteps), c.steps);
    }
    EXPECT_EQ(set().GetExpression(kRowLoss), loss);
    EXPECT_TRUE(doc.requests.empty());
}

TEST_F(ParameterPane, PresetsFillTheLocalErrorAndTheListReturnsToItsFirstItem) {
    // The item's number is its index in kAccuracyPresets, so 3 gives 1e-05. The list then jumps
    // back to its caption, which lets the same preset be chosen twice in a row.
    commands.OnPresetChosen(3);
    EXPECT_EQ(pane.m_values.localError, "1e-05");
    EXPECT_EQ(pane.m_nPreset, 0);
    commands.OnPresetChosen(1);
    EXPECT_EQ(pane.m_values.localError, "0");
    // Choosing the caption leaves the "0" of item 1 in place.
    commands.OnPresetChosen(0);
    EXPECT_EQ(set().GetExpression(kRowLocalError), "0");
    Leave(kIdLocalError, &ParameterPaneValues::localError, "3e-06");
    EXPECT_EQ(set().GetExpression(kRowLocalError), "3e-06");
    EXPECT_TRUE(doc.requests.empty());
}

TEST_F(ParameterPane, ANewElementTypeMeasuresAndTheSameOneDoesNot) {
    pane.m_values.elementType = 3;
    commands.OnElementTypeChosen();
    EXPECT_EQ(set().NLSE_TYPE_OF_PROPAGATION, 3);
    EXPECT_EQ(Requests(), std::vector<std::string>{kMeasureRedrawPrepare});
    // The set already holds type 3, so the second choice must not start another measurement.
    commands.OnElementTypeChosen();
    EXPECT_EQ(doc.requests.size(), 1u);
}

TEST_F(ParameterPane, ATypeWithoutListEntrySurvivesAnEditOfTheLoss) {
    set().NLSE_TYPE_OF_PROPAGATION = 8;
    pane.DoDataExchange(false);
    pane.m_values.elementType = -1;  // the list shows no selection for it
    // Leaving the loss exchanges the other fields too, so without a guard the -1 of the empty
    // selection would be stored as the type.
    Leave(kIdLoss, &ParameterPaneValues::loss, "0.7");
    EXPECT_EQ(set().NLSE_TYPE_OF_PROPAGATION, 8);
    EXPECT_EQ(set().GetExpression(kRowLoss), "0.7");
}

// ---- openers -----------------------------------------------------------------------------------------

TEST_F(ParameterPane, DispersionFollowsItsTwoButtonsAndEscapeKeepsIt) {
    // The dialog closes with the id of one of its two buttons, 2144 for on and 2145 for off.
    // Cancel is tried from both states, since a handler that simply switched off would pass with
    // one.
    const struct {
        int result;
        bool before, after;
    } cases[] = {{2144, false, true},
                 {2145, true, false},
                 {kDialogResultCancel, true, true},
                 {kDialogResultCancel, false, false}};
    for (const auto& c : cases) {
        set().NLSE_DISPERSION = c.before;
        dialogs.results[kIdDispersion] = c.result;
        commands.OnButton(kIdDispersion);
        EXPECT_EQ(set().NLSE_DISPERSION, c.after) << c.result;
    }
    // One request for each of the four runs, so Cancel asks for a redraw too although nothing
    // changed.
    EXPECT_EQ(Requests(), std::vector<std::string>(4, "bRedraw bPrepareParameterSet"));
}

// Here Cancel means off and not "leave as it was", unlike for dispersion. OK comes first so that
// the flag is known to be set when Cancel has to clear it.
TEST_F(ParameterPane, TermSwitchesFollowOkAndCancel) {
    const struct {
        int id;
        bool CNLSEParameter::*flag;
    } terms[] = {{kIdLle, &CNLSEParameter::NLSE_LLE},
                 {kIdCoupling, &CNLSEParameter::NLSE_NO_COUPLING},
                 {kIdRaman, &CNLSEParameter::NLSE_RAMAN_RESPONSE},
                 {kIdSpm, &CNLSEParameter::NLSE_SPM},
                 {kIdSelfSteepening, &CNLSEParameter::NLSE_SELF_STEEPENING},
                 {kIdGainSaturation, &CNLSEParameter::NLSE_TEMP_GAIN_SATURATION}};
    for (const auto& term : terms) {
        SCOPED_TRACE(term.id);
        dialogs.results[term.id] = kDialogResultOk;
        commands.OnButton(term.id);
        EXPECT_TRUE(set().*term.flag);
        dialogs.results[term.id] = kDialogResultCancel;
        commands.OnButton(term.id);
        EXPECT_FALSE(set().*term.flag);
    }
}

TEST_F(ParameterPane, SpmAndSelfSteepeningCopyTheirTextsBackWhateverTheResult) {
    dialogs.store = [](int key, CNLSEParameter& p) {
        // The key tells which dialog is storing, so each of the two writes only its own row.
        p.SetExpression(key == kIdSpm ? kRowN2Saturation : kRowTauShock, "4.5");
    };
    dialogs.results = {{kIdSpm, kDialogResultCancel}, {kIdSelfSteepening, kDialogResultCancel}};
    commands.OnButton(kIdSpm);
    commands.OnButton(kIdSelfSteepening);
    EXPECT_EQ(set().GetExpression(kRowN2Saturation), "4.5");
    EXPECT_EQ(set().GetExpression(kRowTauShock), "4.5");
    // The order shows that the fields are stored after the run in spite of Cancel. The first
    // dialog gets the document and the set, the second gets neither and works through its fields
    // alone.
    EXPECT_EQ(dialogs.log, (CallLog{"1464.load", "1464.run(doc,set)", "1464.store", "1999.load",
                                    "1999.run(-,-)", "1999.store"}));
}

TEST_F(ParameterPane, GainSaturationOkStoresTheFluenceAndRecomputesTheSaturationEnergy) {
    set().SetExpression(kRowModeFieldDiameter, "10");
    dialogs.store = [](int, CNLSEParameter& p) { p.NLSE_GAIN_EPS_SAT = 2.0; };
    commands.OnButton(kIdGainSaturation);
    EXPECT_TRUE(set().NLSE_TEMP_GAIN_SATURATION);
    // Energy = fluence × mode area: 2 mJ/cm² over a circle of 10 µm, in nJ (four digits kept).
    const double area_cm2 = M_PI / 4 * 10e-4 * 10e-4;
    // Worked through: the area is 7.854e-7 cm², times 2 mJ/cm² gives 1.571e-6 mJ, or 1.571 nJ. The
    // tolerance leaves room for the rounding to four digits.
    EXPECT_NEAR(set().NLSE_SATURATION_ENERGY, 2.0 * area_cm2 * 1e6, 1e-3);

    set().NLSE_GAIN_EPS_SAT = 1.0;
    // The callback would still write 2.0, so the fluence staying at 1.0 shows that Cancel stores
    // nothing, while it does switch the term off.
    dialogs.results[kIdGainSaturation] = kDialogResultCancel;
    commands.OnButton(kIdGainSaturation);
    EXPECT_FALSE(set().NLSE_TEMP_GAIN_SATURATION);
    EXPECT_EQ(set().NLSE_GAIN_EPS_SAT, 1.0);
}

TEST_F(ParameterPane, TheGainUnitButtonPressedTwiceChangesNothing) {
    const bool before = set().NLSE_GAIN_USE_DB_SCALE;
    commands.OnButton(kIdGainUnit);
    EXPECT_NE(set().NLSE_GAIN_USE_DB_SCALE, before);
    commands.OnButton(kIdGainUnit);
    EXPECT_EQ(set().NLSE_GAIN_USE_DB_SCALE, before);
}

TEST_F(ParameterPane, ModeDiameterOpensOnlyForTheStandardPropagation) {
    SetType(1);
    commands.OnButton(kIdModeDiameterButton);
    EXPECT_TRUE(dialogs.log.empty());
    SetType(0);
    commands.OnButton(kIdModeDiameterButton);
    // Neither load nor store is logged: this dialog gets the set itself and nothing is copied
    // before or after.
    EXPECT_EQ(dialogs.log, CallLog{"1826.run(doc,set)"});
}

TEST_F(ParameterPane, SetupOpensTheTypesDialogCopiesBackOnlyOnOkAndAlwaysUpdates) {
    dialogs.store = [](int, CNLSEParameter& p) { p.NLSE_CUSTOM_FILTER_FILENAME = "filter.txt"; };
    SetType(0);
    commands.OnButton(kIdSetup);
    EXPECT_TRUE(dialogs.log.empty());
    // Type 0 has no set-up dialog, yet the press still asks for the full update.
    EXPECT_EQ(Requests(), std::vector<std::string>{"bMeasure bRedraw bPrepareParameterSet"});

    SetType(3);
    dialogs.results[kSetupKey + 3] = kDialogResultCancel;
    commands.OnButton(kIdSetup);
    EXPECT_EQ(set().NLSE_CUSTOM_FILTER_FILENAME, "");
    dialogs.results[kSetupKey + 3] = kDialogResultOk;
    commands.OnButton(kIdSetup);
    EXPECT_EQ(set().NLSE_CUSTOM_FILTER_FILENAME, "filter.txt");

    // The rate-equation sheet writes into the set itself: nothing is copied back.
    SetType(4);
    commands.OnButton(kIdSetup);
    EXPECT_EQ(dialogs.log, (CallLog{"10003.load", "10003.run(-,-)", "10003.load", "10003.run(-,-)",
                                    "10003.store", "10004.load", "10004.run(doc,set)"}));
    // One request for each press: type 0, the cancelled filter, the accepted filter and the rate
    // equation. SetType adds none.
    EXPECT_EQ(doc.requests.size(), 4u);
}

TEST_F(ParameterPane, FramesToWriteAreAtLeastOneAndTheCheckBoxesAskOnlyWhenTicked) {
    dialogs.store = [](int, CNLSEParameter& p) { p.NLSE_NUMBER_OF_FRAMES_TO_WRITE = 0; };
    commands.OnButton(kIdEditFrames);
    // The dialog stored 0, so the lower limit is applied after the copy back, and the pane must
    // show the corrected value too.
    EXPECT_EQ(set().NLSE_NUMBER_OF_FRAMES_TO_WRITE, 1);
    EXPECT_EQ(pane.m_values.framesToWrite, 1);

    // The log is emptied so that the size of 3 checked below counts just the calls made by ticking
    // the box.
    dialogs.log.clear();
    pane.m_values.writeFile = true;
    commands.OnButton(kIdWriteFile);
    EXPECT_EQ(dialogs.log, (CallLog{"1806.load", "1806.run(doc,set)", "1806.store"}));
    pane.m_values.writeFile = false;
    commands.OnButton(kIdWriteFile);
    pane.m_values.recordWatch = false;
    commands.OnButton(kIdMeasureAndParse);
    // Unticking either box opens nothing, so the log still holds only the load, run and store from
    // before.
    EXPECT_EQ(dialogs.log.size(), 3u);
    EXPECT_FALSE(set().NLSE_WRITE_FILE);
}

TEST_F(ParameterPane, UserDefinedMeasuresComeBackOnlyAfterOk) {
    // The handler finds the expressions through the measurement pane of the fixture, not through
    // the document.
    CMeasuredValueTable& table = measurement.current;
    table.user_expression[0] = "M1";
    dialogs.results[1405] = kDialogResultCancel;
    commands.OnButton(kIdUserDefinedMeasurements);
    EXPECT_EQ(table.user_expression[0], "M1");
    EXPECT_TRUE(doc.requests.empty());
    dialogs.results[1405] = kDialogResultOk;
    commands.OnButton(kIdUserDefinedMeasurements);
    EXPECT_EQ(table.user_expression[0], "M0*2");
    EXPECT_EQ(Requests(), std::vector<std::string>{"bMeasure bRedraw"});
    // The second run starts from "M1" again, which shows that the text changed in the cancelled
    // run was dropped.
    EXPECT_EQ(dialogs.log, (CallLog{"measures.run(M1)", "measures.run(M1)"}));
}

TEST_F(ParameterPane, ButtonsWithoutADialogAreDisabledAndDoNothing) {
    // Type 7 is needed for the set-up button: with type 0 it would be disabled anyway and the
    // missing dialog would go untested.
    dialogs.missing = {kIdRaman, kSetupKey + 7, kFramesKey};
    set().NLSE_TYPE_OF_PROPAGATION = 7;
    // These are the states from the command object, which also takes into account whether a dialog
    // exists, unlike the plain rules tested above.
    for (const PaneControlState& state : commands.ControlStates()) {
        if (state.id == kIdRaman || state.id == kIdSetup || state.id == kIdEditFrames) {
            EXPECT_FALSE(state.enabled) << state.id;
        }
        if (state.id == kIdDispersion || state.id == kIdFreeParameters) {
            EXPECT_TRUE(state.enabled) << state.id;
        }
    }
    // The handler is called directly, past the disabled button, and must cope without a dialog by
    // itself.
    commands.OnButton(kIdRaman);
    EXPECT_TRUE(dialogs.log.empty());

    CCommandMap map;
    commands.Register(map);
    // Commands are registered even where the dialog is missing, as it is here for the set-up of
    // type 7.
    EXPECT_TRUE(map.HasCommand(kIdSetup));
    EXPECT_TRUE(map.HasCommand(kIdPaneNoOp));
}

}  // namespace
}  // namespace lumivo::testing
