#pragma once
// The docking pane "Measurements" (pane 105): all 205 measured values and parameters of the current
// table, grouped by their names, each group's rows marked with its colour, renewed after every
// measurement. The pane owns the current and the start table, which the document, the runs and the
// formula parser reach through GetDockedMeasurementPane while the pane exists. Its button opens the
// user-defined measurements through the frame.

#include <wx/panel.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "CMeasuredValueTable.h"
#include "CMeasurementPaneRows.h"
#include "IMeasurementHost.h"

namespace lumivo {

class CMeasurementListBox;

class CWndDockedMeasurement : public wxPanel, public IMeasurementHost {
public:
    static constexpr unsigned kTemplateId = 140;
    static constexpr int kPaneId = 105;
    enum { kIdUserDefined = 1405, kIdList = 2129 };

    explicit CWndDockedMeasurement(wxWindow* parent);
    ~CWndDockedMeasurement() override;

    CMeasuredValueTable& GetStartTable() override { return m_startTable; }
    CMeasuredValueTable& GetCurrentTable() override { return m_currentTable; }

    // Groups the rows and gives each group its colour, red for the first through green to blue.
    void BuildRows();
    // With show, every value row shows the current table's value; without, nothing happens.
    void UpdateValues(bool show);

    const CMeasurementPaneRows& GetRows() const { return m_rows; }
    // The packed colour (0xFFRRGGBB) of a group's marker.
    uint32_t GetGroupColour(int group) const;
    CMeasurementListBox* GetList() const { return m_list; }
    // The pane's width at which every measured value (M0 .. M92) shows its name and value, with
    // room for a value two digits longer than the one shown now.
    int GetReadableWidth() const;

    // The button's command goes to the frame.
    std::function<void(int id)> m_onCommand;

private:
    CMeasurementListBox* m_list = nullptr;
    CMeasurementPaneRows m_rows;
    std::vector<uint32_t> m_groupColours;
    CMeasuredValueTable m_startTable;
    CMeasuredValueTable m_currentTable;
    IMeasurementHost* m_previousHost = nullptr;
};

}  // namespace lumivo
