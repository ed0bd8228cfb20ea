#pragma once
// The recent-file pop-up of parameter-variation definitions ("*.pv-xml"), opened by the two
// file-list buttons of the parameter-variation dialog; after every load that dialog shows its data
// and redraws its result chart. A load through "Select other file" refreshes too: the dialog stores
// what it shows when it closes or runs, which would otherwise write the old values over the loaded.

#include "CDlgDefinitionFileList.h"

namespace lumivo {

class CDlgFileListPV : public CDlgDefinitionFileList {
public:
    explicit CDlgFileListPV(wxWindow* parent);

protected:
    void AfterLoad(bool) override { RefreshOwner(); }
};

}  // namespace lumivo
