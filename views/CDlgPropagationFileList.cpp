/*
 * Lists element parameter files with a picture showing each readable file's propagation type.
 * FillRows creates one reader for the whole pass, and RowImage loads a row's file into it to draw
 * the type number.
 */
#include "CDlgPropagationFileList.h"

#include <wx/dcmemory.h>

#include "CLumivoDoc.h"
#include "CNLSEParameter.h"
#include "ParameterFileLoader.h"
#include "ResourceImages.h"

namespace lumivo {

CDlgPropagationFileList::CDlgPropagationFileList(wxWindow* parent)
    : CDlgDefinitionFileList(parent, &CLumivoDoc::ImportParameterFile, &CLumivoDoc::ExportParameterFile) {}

CDlgPropagationFileList::~CDlgPropagationFileList() = default;

void CDlgPropagationFileList::FillRows() {
    // One parameter set serves all rows; outside this call m_pReader is null and RowImage reports
    // a row as disabled.
    m_pReader = std::make_unique<CNLSEParameter>();
    CDlgGenericFileList::FillRows();
    m_pReader.reset();
}

wxBitmap CDlgPropagationFileList::RowImage(const FileListRow& row, bool& enabled) {
    enabled = m_pReader != nullptr && LoadParameterFile(row.description, m_pReader.get(), nullptr, false);
    // The element's picture with its type number in the corner.
    wxBitmap image = LoadResourceBitmap("element.png", FromDIP(32));
    if (!enabled || !image.IsOk()) return image;
    wxMemoryDC dc(image);
    dc.SetFont(GetFont().Bold());
    dc.SetTextForeground(wxColour(20, 60, 160));
    const wxString type = wxString::Format("%d", m_pReader->NLSE_TYPE_OF_PROPAGATION);
    const wxSize extent = dc.GetTextExtent(type);
    // Right-aligned in the bottom corner: a number 10 pixels wide on a 32-pixel image starts at x
    // = 22.
    dc.DrawText(type, image.GetWidth() - extent.x, image.GetHeight() - extent.y);
    dc.SelectObject(wxNullBitmap);
    return image;
}

}  // namespace lumivo
