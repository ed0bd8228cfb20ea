#pragma once
// The recent-file pop-up of plot definitions ("*.plot-xml"), opened by the plotter's "Load Plot"
// and "Save Plot": refreshes the plotter after every load. Only this list removes files with
// "Remove from list".

#include "CDlgDefinitionFileList.h"

namespace lumivo {

class CDlgFileListPlotter : public CDlgDefinitionFileList {
public:
    explicit CDlgFileListPlotter(wxWindow* parent);

protected:
    void AfterLoad(bool) override { RefreshOwner(); }
    bool CanRemoveFiles() const override { return true; }
};

}  // namespace lumivo
