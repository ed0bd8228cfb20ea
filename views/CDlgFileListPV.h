#pragma once
// The recent-file pop-up of parameter-variation definitions ("*.pv-xml"), opened by the two
// file-list buttons of the parameter-variation dialog; after a load from the list (not after
// "Select other file") that dialog shows its data and redraws its result chart.

#include "CDlgDefinitionFileList.h"

namespace lumivo {

class CDlgFileListPV : public CDlgDefinitionFileList {
public:
    explicit CDlgFileListPV(wxWindow* parent);

protected:
    void AfterLoad(bool fromDoubleClick) override {
        if (fromDoubleClick) RefreshOwner();
    }
};

}  // namespace lumivo
