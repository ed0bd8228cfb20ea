/*
 * Binds the file list to the document's load and save operations for view definitions.
 */
#include "CDlgViewFileList.h"

#include "CLumivoDoc.h"

namespace lumivo {

CDlgViewFileList::CDlgViewFileList(wxWindow* parent)
    : CDlgDefinitionFileList(parent, &CLumivoDoc::LoadViewDefinition, &CLumivoDoc::SaveViewDefinition) {}

}  // namespace lumivo
