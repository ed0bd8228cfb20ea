// The road of a command through view, document, frame and application, and the document's state
// rules as the ribbon sees them.
#include <gtest/gtest.h>

#include <vector>

#include "CCommandRouter.h"
#include "CDocumentCommands.h"
#include "DocumentCommandTable.h"

namespace lumivo {
namespace {

// The toggles flip a public flag and log nothing, while Undo, Redo and OpenHomepage only add to
// calls; Undo and Redo leave the counts as the test set them. The class stays copyable, because
// DocumentStateRules compares against a snapshot of it.
class FakeDocument : public IDocumentCommandHost {
public:
    std::size_t GetUndoCount() override { return undo; }
    std::size_t GetRedoCount() override { return redo; }
    bool GetUseSecondField() override { return second; }
    bool GetExtendedMeasurement() override { return extended; }
    void ToggleExtendedMeasurement() override { extended = !extended; }
    int GetParameterPaneElementKind() override { return paneKind; }
    void Undo() override { calls.push_back("undo"); }
    void Redo() override { calls.push_back("redo"); }
    void ToggleUseSecondField() override { second = !second; }
    void OpenHomepage() override { calls.push_back("homepage"); }

    std::size_t undo = 0, redo = 0;
    bool second = false;
    bool extended = false;
    // -1 stands for a missing parameter pane.
    int paneKind = -1;
    std::vector<std::string> calls;
};

// Each handler adds the name of its level to ran, which thus tells who handled a command. The
// handlers capture this and the router is given pointers to the members, so a Road must stay where
// it was built and not be copied.
struct Road {
    Road() : doc(host) {
        view.On(kIdShowMemory, [this](unsigned) { ran.push_back("view"); });
        view.OnUpdate(kIdShowMemory, [](unsigned, CCmdUI& ui) { ui.SetCheck(true); });
        // The document maps the id as well; the view comes first.
        doc.Register(kIdShowMemory, [this](unsigned) { ran.push_back("doc"); });
        frame.On(kIdToggleMessagePane, [this](unsigned) { ran.push_back("frame"); });
        app.On(kIdAppAbout, [this](unsigned) { ran.push_back("app"); });
        router.SetTargets(&view, &doc, &frame, &app);
    }
    // Declared before doc, whose constructor takes it by reference. The tests change its fields
    // directly and see the effect through the router.
    FakeDocument host;
    CCommandMap view, frame, app;
    CDocumentCommands doc;
    CCommandRouter router;
    std::vector<std::string> ran;
};

TEST(CommandRouting, FirstHandlerOnTheRoadWinsAndUnhandledIdsAreDisabled) {
    Road road;
    EXPECT_TRUE(road.router.Route(kIdShowMemory));
    EXPECT_TRUE(road.router.Route(kIdToggleMessagePane));
    EXPECT_TRUE(road.router.Route(kIdAppAbout));
    // "doc" is missing although the document also registered kIdShowMemory: routing stops at the
    // view's handler.
    EXPECT_EQ(road.ran, (std::vector<std::string>{"view", "frame", "app"}));
    // The check mark comes from the view's update handler, the only one that this fixture sets
    // explicitly.
    EXPECT_TRUE(road.router.Update(kIdShowMemory).bChecked);

    // No level of this fixture registers these ids, so Route reports false and Update gives a
    // disabled state. The casts give the braced list a single element type.
    for (unsigned id : {unsigned(kIdFilePrint), unsigned(kIdCopyCurrentView), unsigned(kIdT0),
                        unsigned(kIdSpectrogramCopy), 32811u}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(road.router.Route(id));
        EXPECT_FALSE(road.router.Update(id).bEnabled);
    }
    // A handled id without an update handler is enabled.
    EXPECT_TRUE(road.router.Update(kIdAppAbout).bEnabled);
    // Without a document the document's commands are disabled.
    road.router.SetDocument(nullptr);
    EXPECT_FALSE(road.router.Update(kIdUndo).bEnabled);
}

TEST(CommandRouting, DocumentStateRules) {
    Road road;
    FakeDocument& doc = road.host;
    // Asks the router afresh on each call, so a change to doc shows in the next check.
    auto state = [&](unsigned id) { return road.router.Update(id); };

    EXPECT_FALSE(state(kIdUndo).bEnabled);
    EXPECT_FALSE(state(kIdRedo).bEnabled);
    doc.undo = 2;
    // Each command follows its own count: with undo at 2 and redo still at 0, only Undo is
    // enabled.
    EXPECT_TRUE(state(kIdUndo).bEnabled);
    EXPECT_FALSE(state(kIdRedo).bEnabled);
    doc.redo = 1;
    EXPECT_TRUE(state(kIdRedo).bEnabled);
    road.router.Route(kIdUndo);
    road.router.Route(kIdRedo);
    // Both commands reached the host, in the order they were routed.
    EXPECT_EQ(doc.calls, (std::vector<std::string>{"undo", "redo"}));

    // Exchange and merge need the second field; a registered handler does not change that.
    road.doc.Register(32820, [](unsigned) {});
    // With handlers in place, the disabled state below cannot come from a missing handler; it
    // follows from the second field being off.
    road.doc.Register(32828, [](unsigned) {});
    EXPECT_FALSE(state(32820).bEnabled);
    EXPECT_FALSE(state(32828).bEnabled);
    EXPECT_FALSE(state(kIdUseSecondField).bChecked);
    road.router.Route(kIdUseSecondField);
    EXPECT_TRUE(state(kIdUseSecondField).bChecked);
    // Only the host's second flag has changed since the checks above, from false to true.
    EXPECT_TRUE(state(32820).bEnabled);
    EXPECT_TRUE(state(32828).bEnabled);

    // "Extended Measurement" toggles its own check and nothing else.
    const FakeDocument before = doc;
    EXPECT_FALSE(state(kIdExtendedMeasurement).bChecked);
    road.router.Route(kIdExtendedMeasurement);
    EXPECT_TRUE(state(kIdExtendedMeasurement).bChecked);
    EXPECT_TRUE(state(kIdExtendedMeasurement).bEnabled);
    // The snapshot was taken after the second field was switched on, so it holds the calls undo
    // and redo and second as true; the toggle must leave both as they are.
    EXPECT_EQ(doc.calls, before.calls);
    EXPECT_EQ(doc.second, before.second);
    road.router.Route(kIdExtendedMeasurement);
    EXPECT_FALSE(state(kIdExtendedMeasurement).bChecked);

    // "RE Results": without the parameter pane the rule leaves the command as it is; with it, only
    // element kind 4 enables it.
    road.doc.Register(kIdReResults, [](unsigned) {});
    // paneKind is still -1 here, so the registered handler alone decides.
    EXPECT_TRUE(state(kIdReResults).bEnabled);
    for (int kind : {0, 1, 3, 5, 7}) {
        doc.paneKind = kind;
        EXPECT_FALSE(state(kIdReResults).bEnabled) << kind;
    }
    doc.paneKind = 4;
    EXPECT_TRUE(state(kIdReResults).bEnabled);

    road.router.Route(kIdSeeHomepage);
    // Only the last entry is compared, since undo and redo from above are still in the list.
    EXPECT_EQ(doc.calls.back(), "homepage");
}

// Registering one id, 34705, installs the handler for its whole range. The handler receives the id
// that was routed, not the registered one. Both ends, 34700 and 34719, are accepted, while 34720
// lies just outside and never reaches the handler. The router here has a document as its only
// target.
TEST(CommandRouting, RangesRouteEveryIdOfTheRange) {
    FakeDocument host;
    CDocumentCommands doc(host);
    std::vector<unsigned> seen;
    doc.Register(34705, [&](unsigned id) { seen.push_back(id); });
    CCommandRouter router;
    router.SetDocument(&doc);
    EXPECT_TRUE(router.Route(34700));
    EXPECT_TRUE(router.Route(34719));
    EXPECT_FALSE(router.Route(34720));
    EXPECT_EQ(seen, (std::vector<unsigned>{34700, 34719}));
}

TEST(DocumentCommandTable, LabelsPromptsAndUpdateSets) {
    // Asserted rather than expected, because the next line dereferences the result.
    ASSERT_NE(FindDocumentCommand(kIdUndo), nullptr);
    // The tab separates the label from the shortcut text; "Strg" is the German name of the Ctrl
    // key.
    EXPECT_STREQ(FindDocumentCommand(kIdUndo)->menuLabel, "Undo\tStrg+Z");
    EXPECT_STREQ(FindDocumentCommand(kIdRedo)->ribbonLabel, "Redo");
    EXPECT_STREQ(FindDocumentCommand(188)->ribbonLabel, "double temporal window  by zero filling");
    // Entries whose handler would do nothing are left out.
    for (unsigned id : {233u, 32982u, 32789u, 247u, 32819u, 32992u})
        EXPECT_EQ(FindDocumentCommand(id), nullptr) << id;
    // Any id inside a range finds the range's single entry, so the id of the entry can differ from
    // the one asked for: 34913 yields 34900.
    EXPECT_EQ(FindDocumentCommand(34913)->id, 34900u);

    const std::pair<unsigned, const char*> prompts[] = {
        {170, "Removes linear chirp to minimize a specific value, e.g. the autocorrelation width"},
        {204, "Saves the propagation parameters to a file (e.g. for use in multi-element propagation)."},
        {205, "Loads a previously saved propagation parameter file."},
        {251, "Loads ASCII file including phase information to the spectral domain."},
        {32805, "Undo last action"},
        {32818, "Loads file saved with an ANDO spectrometer to the current spectral domain."},
        {32847, "Loads ASCII file to the spectral domain."},
        {32920, "Loads ASCII file and saves the values to the temporal domain."},
    };
    int withPrompt = 0;
    // Adds 1 for each entry whose prompt is not empty. Together with the list above this catches
    // an extra prompt: a ninth one in the table fails the count even though no line of the list
    // names it. Every entry needs a non-null prompt, as its first character is read.
    for (const DocumentCommand& command : DocumentCommandTable()) withPrompt += command.prompt[0] != '\0';
    EXPECT_EQ(withPrompt, 8);
    for (const auto& [id, prompt] : prompts) EXPECT_EQ(CommandPrompt(id), prompt) << id;

    const CViewUpdateRequest field = FieldUpdateRequest();
    EXPECT_TRUE(field.bNewField && field.bMeasure && field.bRedraw);
    // The alternatives are joined with "or", so a single one of these flags being set fails the
    // check.
    EXPECT_FALSE(field.bParameterSet || field.bStatistics || field.bResetFieldRanges || field.bGraph);
    const CViewUpdateRequest full = FullUpdateRequest();
    // The full request keeps the three flags of the field request and adds the parameter set, the
    // statistics and the reset of the field ranges. The property grid, the propagation maps, their
    // ranges and the graph stay out of it.
    EXPECT_TRUE(full.bNewField && full.bParameterSet && full.bStatistics && full.bMeasure && full.bRedraw &&
                full.bResetFieldRanges);
    EXPECT_FALSE(full.bPropertyGrid || full.bPropagationMaps || full.bResetMapRanges || full.bGraph);
}

}  // namespace
}  // namespace lumivo
