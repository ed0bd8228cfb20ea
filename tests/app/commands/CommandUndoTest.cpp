// Undo steps back exactly one command: every command that changes the first or the second field (or
// the position kept with them) takes one snapshot, a command that changes nothing takes none, and no
// command clears a field that Undo cannot bring back.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "CDocumentCommandHost.h"
#include "CDocumentCommands.h"
#include "DocumentCommandTable.h"
#include "DocumentTestSupport.h"
#include "FieldCommandTestSupport.h"
#include "FieldCommands.h"
#include "FieldGridCommands.h"
#include "FieldImports.h"
#include "IoTestSupport.h"
#include "MeasuredRows.h"

namespace lumivo::testing {
namespace {

const bool kEstimatedPlans = (SetFftPlanning(FftPlanning::estimated), true);

// The document with its field commands, a first field and a memory field that differ, at a position
// of 1 m.
struct Fixture {
    Fixture() {
        RegisterFieldCommands(commands, linked.document, dialogs);
        CLumivoDoc& doc = linked.document;
        FillGaussian(doc.CurrentData.FirstField, 256);
        FillGaussian(doc.MemoryField, 256, 4e-12, -0.8e-12);
        doc.CurrentData.Position.AddStep(1.0, 5);
        doc.ResetBanks();
        // Settled as the document holds it: a second field out of use is zero after any update.
        const CViewUpdateRequest everything(true);
        doc.UpdateContents(&everything, nullptr);
    }
    CLumivoDoc& doc() { return linked.document; }
    void Run(unsigned id) { ASSERT_TRUE(commands.OnCommand(id)) << id; }

    test::CRecordingUi ui;
    CLinkedDocument linked;
    CScriptedDialogs dialogs;
    CDocumentCommandHost host{linked.document, [] {}};
    CDocumentCommands commands{host};
};

void RotatePhase(CLumivoDoc& doc) { doc.CurrentData.FirstField.RotatePhase(0.7); }

TEST(CommandUndo, EachCommandThatChangesTheFieldsIsOneStepOfUndoAndRestore) {
    struct Case {
        const char* name;
        unsigned id;
        std::function<void(Fixture&)> prepare;
    };
    const auto train = [](int count, double width) {
        return [count, width](Fixture& f) {
            f.dialogs.trainAnswer = CPulseTrainSettings{count, width, 300.0};
        };
    };
    const auto energy = [](double factor) {
        return [factor](Fixture& f) {
            f.doc().CurrentData.FirstField.UpdateStatistics();
            f.dialogs.energyAnswer = factor * f.doc().CurrentData.FirstField.power_sum;
        };
    };
    const auto tool = [](Fixture& f) { f.dialogs.toolChange = RotatePhase; };
    const auto secondInUse = [](Fixture& f) {
        f.doc().CurrentData.bUseSecondField = 1;
        FillGaussian(f.doc().CurrentData.SecondField, 256, 4e-12, 0.5e-12);
    };
    const Case cases[] = {
        {"pulse train", 202, train(4, 50.0)},
        {"pulse train of no pulse", 202, train(0, 50.0)},
        {"pulse train of zero width", 202, train(3, 0.0)},
        {"pulse energy", 192, energy(2.0)},
        {"pulse energy zero", 192, energy(0.0)},
        {"set position to zero", 143, [](Fixture&) {}},
        {"get memory", 33116, [](Fixture&) {}},
        {"swap memory", 32989, [](Fixture&) {}},
        {"set second polarization mode", 232, secondInUse},
        {"multipulse analysis", 33117, secondInUse},
        {"constant phase", 261, tool},
        {"phase shifts", 32923, tool},
        {"fit parabolic", 250, tool},
        // Commands that took their snapshot before already.
        {"FFT", 32773, [](Fixture&) {}},
        {"add noise", 244, [](Fixture&) {}},
        {"use second field", kCommandUseSecondField, [](Fixture&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        CLumivoDoc& doc = f.doc();
        // An earlier command, whose state before it must stay reachable.
        const CDocumentData earlier = doc.CurrentData;
        f.Run(33021);
        c.prepare(f);
        const CDocumentData before = doc.CurrentData;
        f.Run(c.id);
        ASSERT_FALSE(doc.CurrentData.HoldsSameAs(before)) << "the command changed nothing";
        EXPECT_EQ(doc.UndoStack.size(), 2u);
        const CDocumentData after = doc.CurrentData;

        doc.OnUndo();
        EXPECT_TRUE(doc.CurrentData.HoldsSameAs(before));
        doc.OnUndo();
        EXPECT_TRUE(doc.CurrentData.HoldsSameAs(earlier));
        doc.OnRestore();
        doc.OnRestore();
        EXPECT_TRUE(doc.CurrentData.HoldsSameAs(after));
        EXPECT_FALSE(doc.CanRestore());
        EXPECT_TRUE(f.ui.messages.empty());
    }
}

TEST(CommandUndo, ACommandThatChangesNothingKeepsTheStacks) {
    struct Case {
        const char* name;
        unsigned id;
        std::function<void(Fixture&)> prepare;
        const char* message;
    };
    const Case cases[] = {
        {"pulse train cancelled", 202, [](Fixture&) {}, nullptr},
        {"pulse energy as it was", 192, [](Fixture&) {}, nullptr},
        {"negative pulse energy", 192, [](Fixture& f) { f.dialogs.energyAnswer = -1e-9; },
         kNegativeEnergyMessage},
        {"pulse energy not a number", 192, [](Fixture& f) { f.dialogs.energyAnswer = std::nan(""); },
         kEnergyNotANumberMessage},
        // The central update would clear the field instead of showing it.
        {"pulse energy too large to show", 192, [](Fixture& f) { f.dialogs.energyAnswer = 2e300; },
         kEnergyTooLargeMessage},
        {"infinite pulse energy", 192,
         [](Fixture& f) { f.dialogs.energyAnswer = std::numeric_limits<double>::infinity(); },
         kEnergyTooLargeMessage},
        {"position already zero", 143, [](Fixture& f) { f.doc().CurrentData.Position.Clear(); }, nullptr},
        {"constant phase cancelled", 261, [](Fixture&) {}, nullptr},
        {"phase shifts cancelled", 32923, [](Fixture&) {}, nullptr},
        {"fit parabolic", 250, [](Fixture&) {}, nullptr},
        {"set memory", 32980, [](Fixture&) {}, nullptr},
        {"clear memory", 32981, [](Fixture&) {}, nullptr},
        {"add to memory", 32991, [](Fixture&) {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        CLumivoDoc& doc = f.doc();
        // A step to restore, which a command without a change must not take away.
        f.Run(33021);
        doc.OnUndo();
        c.prepare(f);
        const CDocumentData before = doc.CurrentData;
        f.Run(c.id);
        EXPECT_TRUE(doc.CurrentData.HoldsSameAs(before));
        EXPECT_TRUE(doc.UndoStack.empty());
        EXPECT_TRUE(doc.CanRestore());
        if (c.message != nullptr) {
            EXPECT_EQ(f.ui.messages, std::vector<std::string>{c.message});
        } else {
            EXPECT_TRUE(f.ui.messages.empty());
        }
    }
}

// The tool dialogs show each edit of the first field through the central update, which marks the
// document modified. One that ends with the field as it began (Cancel, or a slider moved back) leaves
// the flag as it was; one that changed the field leaves it set.
TEST(CommandUndo, AToolThatEndsWithoutAChangeLeavesTheModifiedFlag) {
    for (unsigned id : {261u, 32923u, 250u})
        for (bool modifiedBefore : {false, true})
            for (bool change : {false, true}) {
                SCOPED_TRACE(std::to_string(id) + (modifiedBefore ? " modified before" : "") +
                             (change ? " with a change" : ""));
                Fixture f;
                CLumivoDoc& doc = f.doc();
                doc.SetModifiedFlag(modifiedBefore);
                f.dialogs.toolChange = [change](CLumivoDoc& d) {
                    const CDataArrayComplex start = d.CurrentData.FirstField;
                    const CViewUpdateRequest request = FieldUpdateRequest();
                    RotatePhase(d);
                    d.UpdateContents(&request, nullptr);
                    EXPECT_TRUE(d.IsModified());
                    if (!change) {
                        d.CurrentData.FirstField = start;
                        d.UpdateContents(&request, nullptr);
                    }
                };
                f.Run(id);
                EXPECT_EQ(doc.IsModified(), modifiedBefore || change);
                EXPECT_EQ(doc.UndoStack.size(), change ? 1u : 0u);
            }
}

TEST(CommandUndo, SixUndosWalkBackThroughEveryStateOfFiveCommands) {
    Fixture f;
    CLumivoDoc& doc = f.doc();
    std::vector<CDocumentData> states{doc.CurrentData};  // S0
    f.dialogs.energyAnswer = 3e-9;
    for (unsigned id : {188u, 192u, 244u, 33021u, 190u}) {  // double window, energy, noise, scramble, halve
        f.Run(id);
        states.push_back(doc.CurrentData);
    }
    for (int k = 4; k >= 0; --k) {
        doc.OnUndo();
        EXPECT_TRUE(doc.CurrentData.HoldsSameAs(states[k])) << "after undo to S" << k;
    }
    EXPECT_FALSE(doc.CanUndo());
    doc.OnUndo();
    EXPECT_TRUE(doc.CurrentData.HoldsSameAs(states[0]));
    for (int k = 1; k <= 5; ++k) {
        doc.OnRestore();
        EXPECT_TRUE(doc.CurrentData.HoldsSameAs(states[k])) << "after restore to S" << k;
    }
}

// The file dialog chooses the given file.
class CChoosingUi : public test::CRecordingUi {
public:
    bool FileDialog(bool, const std::string&, const std::string&, const std::string&,
                    std::string& chosen) override {
        chosen = path;
        return true;
    }
    std::string path;
};

TEST(CommandUndo, TheSpectrumImportWithItsEnergyIsOneStep) {
    CChoosingUi ui;
    test::CScratchFolder folder;
    CLinkedDocument linked;
    CLumivoDoc& doc = linked.document;
    FillGaussian(doc.CurrentData.FirstField, 256);
    const CDocumentData before = doc.CurrentData;
    ui.path = folder.File("spectrum.txt");
    test::WriteWholeFile(ui.path, "1050 1\n1060 4\n1070 1\n");
    CScriptedDialogs dialogs;
    dialogs.energyAnswer = 3e-9;
    OnImportAsciiSpectrum(doc, dialogs);
    ASSERT_EQ(doc.UndoStack.size(), 1u);
    doc.OnUndo();
    EXPECT_TRUE(doc.CurrentData.HoldsSameAs(before));
}

TEST(CommandUndo, SetPositionToZeroMeasuresThePositionAgain) {
    Fixture f;
    CLumivoDoc& doc = f.doc();
    const CViewUpdateRequest everything(true);
    doc.UpdateContents(&everything, nullptr);
    CMeasuredValueTable& table = f.linked.measurement.current;
    ASSERT_EQ(table.value[kCurrentPosition], 1.0);
    ASSERT_EQ(table.value[kAccumulatedDistance], 1.0);
    f.Run(143);
    EXPECT_EQ(table.value[kCurrentPosition], 0.0);
    EXPECT_EQ(table.value[kAccumulatedDistance], 0.0);
    doc.OnUndo();
    EXPECT_EQ(table.value[kCurrentPosition], 1.0);
    EXPECT_EQ(table.value[kAccumulatedDistance], 1.0);
}

}  // namespace
}  // namespace lumivo::testing
