#pragma once
// Registers the document's commands on fields (create, grid, noise, phase and selection operations,
// memory and second field, imports, copies, field tools, recompression) with the document's command
// map. The commands are GUI-free; their dialogs come through dialogs.

namespace lumivo {

class CDocumentCommands;
class CLumivoDoc;
class IFieldCommandDialogs;

void RegisterFieldCommands(CDocumentCommands& commands, CLumivoDoc& doc, IFieldCommandDialogs& dialogs);

}  // namespace lumivo
