#pragma once
// The recent-file pop-up of element parameter files ("*.ppfx", "*.ppf"), opened by "Load" and
// "Save" of the element-parameter pane (import and export of the document's parameter set). Each
// file is read once while the list is filled: its row shows the element type's picture, and a file
// that cannot be read is listed as a disabled row.

#include <memory>

#include "CDlgDefinitionFileList.h"

namespace lumivo {

class CNLSEParameter;

class CDlgPropagationFileList : public CDlgDefinitionFileList {
public:
    explicit CDlgPropagationFileList(wxWindow* parent);
    ~CDlgPropagationFileList() override;

    void FillRows() override;

protected:
    wxBitmap RowImage(const FileListRow& row, bool& enabled) override;

private:
    // The set each file is read into, while the list is filled.
    std::unique_ptr<CNLSEParameter> m_pReader;
};

}  // namespace lumivo
