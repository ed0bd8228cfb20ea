/*
 * Binds the file list to the document's load and save operations for plot definitions.
 */
#include "CDlgFileListPlotter.h"

#include "CLumivoDoc.h"

namespace lumivo {

CDlgFileListPlotter::CDlgFileListPlotter(wxWindow* parent)
    : CDlgDefinitionFileList(parent, &CLumivoDoc::LoadPlotDefinition, &CLumivoDoc::SavePlotDefinition) {}

}  // namespace lumivo
