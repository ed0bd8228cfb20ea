#pragma once
// The document's commands as one table: id (or id range), the menu label, the ribbon label, the
// rule that sets the command's state, and the status prompt. Commands whose handler would do
// nothing are not listed, so the ribbon shows them disabled like any id without a handler.
// CDocumentCommands turns the table into the document's command map.

#include <span>
#include <string>

#include "CViewUpdateRequest.h"

namespace lumivo {

// How a document command's state follows the document.
enum class DocumentUpdateRule {
    None,                      // always enabled
    UndoStack,                 // enabled while the undo stack is not empty
    RedoStack,                 // enabled while the redo stack is not empty
    CheckUseSecondField,       // check mark = the use-second-field flag
    EnableWithSecondField,     // enabled while the use-second-field flag is set
    CheckExtendedMeasurement,  // check mark = the extended-measurement flag
    ElementKindRateEquation,   // with the element-parameter pane: enabled exactly for element kind 4
    ElementTable,              // set by the element table of the multi-element loop
};

struct DocumentCommand {
    unsigned id;
    unsigned lastId;          // == id unless the entry is a range
    const char* menuLabel;    // the menu's text, accelerator after a tab
    const char* ribbonLabel;  // the ribbon's text
    DocumentUpdateRule rule;
    const char* prompt;  // status prompt, "" when there is none
};

std::span<const DocumentCommand> DocumentCommandTable();
// The entry that holds id, or null.
const DocumentCommand* FindDocumentCommand(unsigned id);
// The status prompt of id ("" when there is none).
std::string CommandPrompt(unsigned id);

// The requests of the central update that most commands send. A field update redraws a changed
// field and measures it; a full update also prepares the parameter set, the statistics and selects
// the whole field range again.
CViewUpdateRequest FieldUpdateRequest();
CViewUpdateRequest FullUpdateRequest();

// Command ids of the application, the frame and the document that more than one window names.
enum CommandId : unsigned {
    kIdRecentItem = 0,
    kIdFileNew = 57600,
    kIdFileOpen = 57601,
    kIdFileSave = 57603,
    kIdFileSaveAs = 57604,
    kIdFilePrint = 57607,
    kIdAppExit = 57665,
    kIdAppAbout = 57664,
    kIdUndo = 32805,
    kIdRedo = 32806,
    kIdUseSecondField = 234,
    kIdExtendedMeasurement = 245,
    kIdSeeHomepage = 36100,
    kIdShowMemory = 32982,
    kIdFontFace = 32986,
    kIdFontSize = 32988,
    kIdToggleMessagePane = 236,
    kIdToggleParameterPane = 151,
    kIdToggleGraphPane = 152,
    kIdToggleMeasurementPane = 32925,
    kIdToggleViewPropertiesPane = 485,
    kIdElementButton = 34000,  // + slot 0..9
    kIdInformation = 36110,    // the File page's "Information" button
    kIdSpectrogramCopy = 233,
    kIdCopyCurrentView = 32788,
    kIdT0 = 32878,
    kIdReResults = 32957,
};

}  // namespace lumivo
