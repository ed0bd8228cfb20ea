#pragma once
// The rows of the measured-values pane without its window: the 205 table rows grouped by the part
// of their names before the first dot ("General" without one; the parameters' groups begin with
// "Propagation - "), a caption row per group in the order of the groups' first rows, and the text of
// every value row, "(M5) label = value".

#include <string>
#include <vector>

#include "CMeasuredValueTable.h"

namespace lumivo {

class CMeasurementPaneRows {
public:
    // One row of the list, in list order.
    struct Row {
        bool caption = false;
        // The caption, or the value row's text once UpdateTexts ran.
        std::string text;
        // Of a value row: its table row and its group (0 for the first).
        int tableRow = -1;
        int group = -1;
    };

    // Groups the table's rows by their names (which never change).
    void Build(const CMeasuredValueTable& table);
    // Renews the text of every value row from the table's display texts; returns the list positions
    // of the rows whose text changed.
    const std::vector<int>& UpdateTexts(const CMeasuredValueTable& table);

    const std::vector<Row>& Rows() const { return m_rows; }
    const std::vector<std::string>& Groups() const { return m_groups; }
    // The label of table row r: its name after the group.
    const std::string& Label(int tableRow) const { return m_labels[tableRow]; }

    // "M5" for the rows below 93, "P0" .. "P111" for the others.
    static std::string RowId(int tableRow);

private:
    std::vector<Row> m_rows;
    std::vector<int> m_valueRows;  // positions of the value rows in m_rows
    std::vector<int> m_changed;
    std::string m_text;
    std::vector<std::string> m_groups;
    std::vector<std::string> m_labels;
};

}  // namespace lumivo
