/*
 * Turns the flat table of measured values into a grouped list and keeps the texts of its value
 * rows current. Build lays out captions and value rows and leaves the value texts empty.
 * UpdateTexts then fills them through the positions Build recorded, so Build has to run first.
 */
#include "CMeasurementPaneRows.h"

#include <algorithm>

namespace lumivo {

std::string CMeasurementPaneRows::RowId(int tableRow) {
    return tableRow < kFirstParameterRow ? "M" + std::to_string(tableRow)
                                         : "P" + std::to_string(tableRow - kFirstParameterRow);
}

void CMeasurementPaneRows::Build(const CMeasuredValueTable& table) {
    m_groups.clear();
    m_labels.assign(kMeasuredValueRowCount, std::string());
    std::vector<int> groupOf(kMeasuredValueRowCount, 0);
    for (int r = 0; r < kMeasuredValueRowCount; ++r) {
        const std::string& name = table.name[r];
        // Only the first dot splits: "A.B.C" gives the group "A" and the label "B.C".
        const size_t dot = name.find('.');
        std::string group = dot == std::string::npos ? "General" : name.substr(0, dot);
        m_labels[r] = dot == std::string::npos ? name : name.substr(dot + 1);
        if (r >= kFirstParameterRow) group = "Propagation - " + group;
        auto known = std::find(m_groups.begin(), m_groups.end(), group);
        if (known == m_groups.end()) known = m_groups.insert(m_groups.end(), group);
        groupOf[r] = static_cast<int>(known - m_groups.begin());
    }

    m_rows.clear();
    m_valueRows.clear();
    for (int g = 0; g < static_cast<int>(m_groups.size()); ++g) {
        m_rows.push_back({true, m_groups[g], -1, g});
        for (int r = 0; r < kMeasuredValueRowCount; ++r) {
            if (groupOf[r] != g) continue;
            m_valueRows.push_back(static_cast<int>(m_rows.size()));
            m_rows.push_back({false, {}, r, g});
        }
    }
}

// The returned list is a member that the next call clears, so use or copy it before then.
const std::vector<int>& CMeasurementPaneRows::UpdateTexts(const CMeasuredValueTable& table) {
    m_changed.clear();
    for (int position : m_valueRows) {
        Row& row = m_rows[position];
        // Built piece by piece in a kept string: no allocation once the texts have grown.
        m_text.assign("(");
        m_text += RowId(row.tableRow);
        m_text += ") ";
        m_text += m_labels[row.tableRow];
        m_text += " = ";
        m_text += table.display_text[row.tableRow];
        // After Build the texts are empty, so the first call reports each value row as changed.
        if (m_text == row.text) continue;
        // The swap leaves the old text's buffer in m_text for the next row.
        row.text.swap(m_text);
        m_changed.push_back(position);
    }
    return m_changed;
}

}  // namespace lumivo
