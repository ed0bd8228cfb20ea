// The field commands in the document's command map.

#include <gtest/gtest.h>

#include "CDocumentCommandHost.h"
#include "CDocumentCommands.h"
#include "DocumentTestSupport.h"
#include "FieldCommandTestSupport.h"
#include "FieldCommands.h"

namespace lumivo::testing {
namespace {

const bool kEstimatedPlans = (SetFftPlanning(FftPlanning::estimated), true);

struct Fixture {
    Fixture() { RegisterFieldCommands(commands, linked.document, dialogs); }
    CLinkedDocument linked;
    CScriptedDialogs dialogs;
    CDocumentCommandHost host{linked.document, [] {}};
    CDocumentCommands commands{host};
};

TEST(FieldCommands, EveryCommandHasItsHandler) {
    Fixture f;
    for (unsigned id : {32811u, 202u,   192u,   32773u, 32781u, 187u,   188u,   36006u, 189u,   190u,
                        143u,   244u,   277u,   32895u, 33021u, 255u,   231u,   254u,   257u,   252u,
                        268u,   33121u, 33122u, 36102u, 36103u, 32927u, 32980u, 33116u, 32981u, 32991u,
                        32990u, 32989u, 32820u, 32828u, 232u,   33117u, 32920u, 251u,   32847u, 32818u,
                        32817u, 33020u, 32842u, 240u,   261u,   32923u, 250u,   32841u, 32957u, 170u})
        EXPECT_TRUE(f.commands.HasCommand(id)) << id;

    // Exchange and merge follow the second field.
    CCmdUI ui;
    f.commands.OnUpdateCommand(32828, ui);
    EXPECT_FALSE(ui.bEnabled);
}

TEST(FieldCommands, ToolCommandsOpenTheirDialogs) {
    Fixture f;
    CLumivoDoc& doc = f.linked.document;
    FillGaussian(doc.CurrentData.FirstField, 128);
    // The convolution takes its working copy and a snapshot before its dialog opens.
    EXPECT_TRUE(f.commands.OnCommand(240));
    EXPECT_EQ(doc.UndoStack.size(), 1u);
    EXPECT_TRUE(SameSamples(f.dialogs.convolutionWorking, doc.CurrentData.FirstField));
    for (unsigned id : {261u, 32923u, 250u, 32841u, 32957u}) f.commands.OnCommand(id);
    EXPECT_EQ(f.dialogs.opened, 6);
    // Without the element-parameter pane the rate-equation results stay shut.
    f.linked.panes.parameterPane = false;
    f.commands.OnCommand(32957);
    EXPECT_EQ(f.dialogs.opened, 6);
}

}  // namespace
}  // namespace lumivo::testing
