/*
 * Binds the file list to the document's load and save operations for parameter variations.
 */
#include "CDlgFileListPV.h"

#include "CLumivoDoc.h"

namespace lumivo {

CDlgFileListPV::CDlgFileListPV(wxWindow* parent)
    : CDlgDefinitionFileList(parent, &CLumivoDoc::LoadPVDefinition, &CLumivoDoc::SavePVDefinition) {}

}  // namespace lumivo
