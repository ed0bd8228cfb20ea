#pragma once
// The recent-file pop-up of view definitions ("*.view-xml"), opened by "Load View" and "Save View"
// of the view-properties pane.

#include "CDlgDefinitionFileList.h"

namespace lumivo {

class CDlgViewFileList : public CDlgDefinitionFileList {
public:
    explicit CDlgViewFileList(wxWindow* parent);
};

}  // namespace lumivo
