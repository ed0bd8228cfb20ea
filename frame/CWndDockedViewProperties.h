#pragma once
// The docking pane "View Properties" (pane 107): the display settings of the main view's selected
// panel in a property grid, every change written at once and the view rebuilt and redrawn. The grid
// and its change handler are CViewPropertiesModel's; this window shows the groups in the program's
// property grid and hands its changes back. "Load View" and "Save View" open the view-definition
// file list.

#include <wx/panel.h>

#include "CViewPropertiesModel.h"

class wxPropertyGridEvent;

namespace lumivo {

class CMyButtonWithFileList;
class CMyPropList;

class CWndDockedViewProperties : public wxPanel, public CViewPropertiesModel {
public:
    static constexpr unsigned kTemplateId = 538;
    static constexpr int kPaneId = 107;
    enum { kIdLoadView = 2140, kIdSaveView = 2141, kIdGrid = 2190 };

    explicit CWndDockedViewProperties(wxWindow* parent);

    // Shows the int in the item with that id (sub-items included) and redraws it; nothing without
    // such an item.
    void SetIntProperty(int id, const int* value);

    CMyPropList* GetGrid() const { return m_grid; }
    CMyButtonWithFileList* GetLoadButton() const { return m_load; }
    CMyButtonWithFileList* GetSaveButton() const { return m_save; }

protected:
    void ShowGrid() override;
    void ShowValue(int id, double value) override;
    void BindFileLists(CFileListStore* store) override;

private:
    void OnGridChanged(wxPropertyGridEvent& event);

    CMyButtonWithFileList* m_load = nullptr;
    CMyButtonWithFileList* m_save = nullptr;
    CMyPropList* m_grid = nullptr;
};

}  // namespace lumivo
