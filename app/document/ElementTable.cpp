/*
 * Turns the loop-element table into button pictures, button texts and menu commands. Each command
 * family is a block of ids from which the handlers recover the slot by subtracting the base, then
 * read or change that slot of the document's table or call the document. The update handlers check
 * the slot's file on disk each time they run, so a command's state follows files that appear or
 * vanish. Handlers keep references to the document and its table, so the document must outlive
 * their use.
 */
#include "ElementTable.h"

#include "CCommandRouter.h"
#include "CFilePath.h"
#include "CLumivoDoc.h"
#include "NumberText.h"
#include "RegularFile.h"
#include "UiServices.h"

namespace lumivo {

namespace {

// Pictures with both passes used: rows (update, save) of the forward pass, columns of the backward one.
constexpr int kBothPasses[4][4] = {{9, 13, 17, 21}, {11, 14, 18, 22}, {10, 15, 19, 23}, {12, 16, 20, 24}};

// Packs two flags into 0 to 3: update adds 1 and save adds 2, so save alone gives 2 and both give
// 3.
int PassCell(bool update, bool save) { return (update ? 1 : 0) + (save ? 2 : 0); }

// The column order of kBothPasses: (0, 0), (1, 0), (0, 1), (1, 1) as (update, save).
int BackwardColumn(bool update, bool save) { return PassCell(update, save); }

}  // namespace

// Pictures fall into blocks: 5 to 8 for forward only, 9 to 24 for both passes, 25 to 28 for
// backward only. Forward only with update and save gives 5 + 3 = 8. With both passes used, forward
// update and backward save select row 1, column 2 of the table, which is 18. Flags of an unused
// pass have no influence.
int ElementButtonImageIndex(bool hasFile, bool forward, bool backward, bool updateForward, bool updateBackward,
                            bool saveForward, bool saveBackward) {
    if (!hasFile) return 4;
    if (forward && !backward) return 5 + PassCell(updateForward, saveForward);
    if (!forward && backward) return 25 + PassCell(updateBackward, saveBackward);
    // Neither pass is used here, so a slot with a file shows the same picture as one without.
    if (!forward) return 4;
    return kBothPasses[PassCell(updateForward, saveForward)][BackwardColumn(updateBackward, saveBackward)];
}

// Slots count from 0 but the text counts from 1: slot 0 without a display name reads "Element 1".
std::string ElementButtonText(const std::string& displayName, int slot) {
    return displayName.empty() ? FormatC("Element %d", slot + 1) : displayName;
}

std::string ElementFileTitle(const std::string& path) { return CFilePath(path).fname; }

bool ElementFileExists(const std::string& path) {
    // A folder or a FIFO is no parameter file; asking a FIFO must not block.
    return CanOpenRegularFile(path);
}

void RegisterElementTableCommands(CCommandMap& map, CLumivoDoc& doc) {
    const auto slotOf = [](unsigned id, unsigned base) { return static_cast<int>(id - base); };
    // Needed because a family registers 20 ids while the table has 10 slots: base + 10 to base +
    // 19 reach the handlers too and must not index the table.
    const auto inTable = [](int slot) { return slot >= 0 && slot < kLoopElementCount; };
    // Registers a command handler and its state handler over the same ids. The last id is
    // inclusive, hence the width minus 1.
    const auto range = [&map](unsigned base, CCommandMap::Handler handler, CCommandMap::UpdateHandler update) {
        map.OnRange(base, base + kElementIdFamilyWidth - 1, std::move(handler));
        map.OnUpdateRange(base, base + kElementIdFamilyWidth - 1, std::move(update));
    };
    CElementFileTable& table = doc.ElementFileTable;
    // Indexes the table without a check, so callers test inTable first.
    const auto exists = [&table](int slot) { return ElementFileExists(table.file_elements[slot]); };

    // The six flags: toggled without touching the modified flag; checked by the flag, enabled while the
    // file exists (and, for update and save, while the pass is used).
    struct Toggle {
        // One row per flag family: its base id, the member array it toggles and the array that
        // tells whether its pass is used. Pointers to members let a single pair of handlers serve
        // all six families.
        unsigned base;
        std::array<bool, kLoopElementCount> CElementFileTable::*flags;
        std::array<bool, kLoopElementCount> CElementFileTable::*use;  // null for the two use flags
    };
    for (const Toggle& t : {Toggle{kIdToggleUseForward, &CElementFileTable::buse_in_forward_loop, nullptr},
                            Toggle{kIdToggleUpdateForward, &CElementFileTable::bUpdate_fw,
                                   &CElementFileTable::buse_in_forward_loop},
                            Toggle{kIdToggleSaveForward, &CElementFileTable::bSave_fw,
                                   &CElementFileTable::buse_in_forward_loop},
                            Toggle{kIdToggleUseBackward, &CElementFileTable::buse_in_backward_loop, nullptr},
                            Toggle{kIdToggleUpdateBackward, &CElementFileTable::bUpdate_bw,
                                   &CElementFileTable::buse_in_backward_loop},
                            Toggle{kIdToggleSaveBackward, &CElementFileTable::bSave_bw,
                                   &CElementFileTable::buse_in_backward_loop}}) {
        // The handlers run long after this loop has ended, so they hold copies of t and of the
        // local helpers; only the document and its table are captured by reference.
        range(
            t.base,
            [&doc, &table, t, slotOf, inTable](unsigned id) {
                const int slot = slotOf(id, t.base);
                if (!inTable(slot)) return;
                bool& flag = (table.*t.flags)[slot];
                flag = !flag;
                // The flags select the button's picture, so the buttons are refreshed after each
                // toggle.
                doc.UpdateElementButtons(-1);
            },
            [&table, t, slotOf, inTable, exists](unsigned id, CCmdUI& ui) {
                const int slot = slotOf(id, t.base);
                if (!inTable(slot)) return ui.Enable(false);
                // The check mark is set before the enabled state and independently of it: an
                // update flag stays visibly checked while its pass is switched off, and switching
                // the pass on again brings it back into effect.
                ui.SetCheck((table.*t.flags)[slot]);
                const bool used = t.use == nullptr || (table.*t.use)[slot];
                ui.Enable(used && exists(slot));
            });
    }

    // Clicking the button itself does nothing. The work sits in the state handler, which assigns
    // the slot its own stored path again and refreshes that one button, so it must tolerate being
    // run repeatedly.
    range(
        kIdElementSlotButton, [](unsigned) {},
        [&doc, &table, slotOf, inTable](unsigned id, CCmdUI& ui) {
            const int slot = slotOf(id, kIdElementSlotButton);
            if (!inTable(slot)) return ui.Enable(false);
            doc.AssignElementFile(slot, table.file_elements[slot]);
            doc.UpdateElementButtons(slot);
        });
    range(
        kIdAssignElementFile,
        [&doc, slotOf, inTable](unsigned id) {
            const int slot = slotOf(id, kIdAssignElementFile);
            if (!inTable(slot)) return;
            std::string path;
            // A cancelled dialog or an empty path leaves the slot as it was.
            if (!Ui().FileDialog(true, "ppfx", "parameter",
                                 "parameter file (*.ppfx)|*.ppfx|old parameter file (*.ppf)|*.ppf|All Files (*.*)|*.*||",
                                 path) ||
                path.empty())
                return;
            doc.AssignElementFile(slot, path);
            doc.UpdateElementButtons(-1);
            // Unlike the flag toggles, choosing a file marks the document as modified.
            doc.SetModifiedFlag(true);
        },
        [](unsigned, CCmdUI&) {});
    range(
        kIdPropagateElement,
        [&doc, slotOf, inTable](unsigned id) {
            const int slot = slotOf(id, kIdPropagateElement);
            if (inTable(slot)) doc.PropagateThroughElement(slot);
        },
        [&table, slotOf, inTable, exists](unsigned id, CCmdUI& ui) {
            const int slot = slotOf(id, kIdPropagateElement);
            if (!inTable(slot)) return ui.Enable(false);
            // The menu text names the file that would be propagated, or says that none is there.
            ui.SetText(exists(slot) ? "Propagate '" + ElementFileTitle(table.file_elements[slot]) + "'"
                                    : std::string("no valid/existing file assigned yet"));
        });
    range(
        kIdLoadElementFile,
        [&doc, &table, slotOf, inTable](unsigned id) {
            const int slot = slotOf(id, kIdLoadElementFile);
            Ui().AppendOutputText("LoadCurrent");
            Ui().AppendOutputText(FormatC("index = %d", slot));
            // The two output lines above are written for any id of the family, but only a slot
            // inside the table is loaded.
            if (inTable(slot)) doc.ImportParameterFile(table.file_elements[slot]);
        },
        [&table, slotOf, inTable, exists](unsigned id, CCmdUI& ui) {
            const int slot = slotOf(id, kIdLoadElementFile);
            // The order matters: inTable guards the table access made by exists, and the text
            // below reads the slot's path only when both hold.
            const bool there = inTable(slot) && exists(slot);
            ui.SetText(there ? "Load '" + ElementFileTitle(table.file_elements[slot]) + "'" : std::string("Load"));
            ui.Enable(there);
        });
    range(
        kIdSaveElementFile,
        [&doc, &table, slotOf, inTable](unsigned id) {
            const int slot = slotOf(id, kIdSaveElementFile);
            // Writes to the path already assigned to the slot, without asking for a name.
            if (inTable(slot)) doc.ExportParameterFile(table.file_elements[slot]);
        },
        [&table, slotOf, inTable, exists](unsigned id, CCmdUI& ui) {
            const int slot = slotOf(id, kIdSaveElementFile);
            const bool there = inTable(slot) && exists(slot);
            ui.SetText(there ? "Save '" + ElementFileTitle(table.file_elements[slot]) + "'" : std::string("Save"));
            ui.Enable(there);
        });
}

}  // namespace lumivo
