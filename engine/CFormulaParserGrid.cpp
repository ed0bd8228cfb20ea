/*
 * Keeps formula parsers in a vector of columns and sends each lookup by point through one bounds
 * check, so an index outside the grid ends in null, an empty text, 0.0 or no action. Build gives
 * each cell its own parser, which is why the other methods use a found cell's parser without a
 * null test.
 */
#include "CFormulaParserGrid.h"

namespace lumivo {

void CFormulaParserGrid::Build(int nx, int ny) {
    // The old cells go before the sizes are tested, so pointers from Get end here even when the
    // grid stays empty.
    m_columns.clear();
    if (nx < 1 || ny < 1) return;
    m_columns.resize(static_cast<size_t>(nx));
    for (std::vector<Cell>& column : m_columns) {
        column.resize(static_cast<size_t>(ny));
        for (Cell& cell : column) cell.parser = std::make_unique<CFormulaParser>();
    }
}

int CFormulaParserGrid::GetRowCount(int ix) const {
    if (ix < 0 || ix >= GetColumnCount()) return 0;
    return static_cast<int>(m_columns[static_cast<size_t>(ix)].size());
}

const CFormulaParserGrid::Cell* CFormulaParserGrid::Find(int ix, int iy) const {
    if (iy < 0 || iy >= GetRowCount(ix)) return nullptr;
    return &m_columns[static_cast<size_t>(ix)][static_cast<size_t>(iy)];
}

CFormulaParser* CFormulaParserGrid::Get(int ix, int iy) {
    const Cell* cell = Find(ix, iy);
    return cell != nullptr ? cell->parser.get() : nullptr;
}

void CFormulaParserGrid::SetExpression(int ix, int iy, const std::string& text) {
    // The cast only takes back the const that Find adds; the cell belongs to this non-const
    // object.
    auto* cell = const_cast<Cell*>(Find(ix, iy));
    if (cell == nullptr) return;
    cell->text = text;
    cell->parser->SetExpression(text);
}

const std::string& CFormulaParserGrid::GetExpressionText(int ix, int iy) const {
    static const std::string kNone;
    const Cell* cell = Find(ix, iy);
    return cell != nullptr ? cell->text : kNone;
}

double CFormulaParserGrid::Evaluate(int ix, int iy) {
    CFormulaParser* parser = Get(ix, iy);
    return parser != nullptr ? parser->Evaluate() : 0.0;
}

}  // namespace lumivo
