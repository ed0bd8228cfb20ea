#pragma once
// A grid of formula parsers, one per point of a parameter variation, addressed as (ix, iy). The grid
// owns its parsers and knows the sizes it was built with, so every access is checked against what
// exists: a point outside the grid has no parser. Each cell also keeps the expression text it was
// given, since a parser keeps only what it accepted.

#include <memory>
#include <string>
#include <vector>

#include "CFormulaParser.h"

namespace lumivo {

class CFormulaParserGrid {
public:
    // Drops every parser.
    void Clear() { m_columns.clear(); }
    // Replaces the grid by nx columns of ny fresh parsers; with a size below 1 the grid stays empty.
    void Build(int nx, int ny);

    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    // Parsers of column ix; 0 outside the grid.
    int GetRowCount(int ix) const;
    bool IsEmpty() const { return m_columns.empty(); }

    // The parser at (ix, iy), or null outside the grid.
    CFormulaParser* Get(int ix, int iy);
    // Sets text as the expression at (ix, iy) and keeps the text; nothing outside the grid.
    void SetExpression(int ix, int iy, const std::string& text);
    // The text last given to SetExpression at (ix, iy); empty outside the grid.
    const std::string& GetExpressionText(int ix, int iy) const;
    // The parser's value at (ix, iy) (0.0 for anything that cannot be evaluated and outside the grid).
    double Evaluate(int ix, int iy);

private:
    struct Cell {
        std::unique_ptr<CFormulaParser> parser;
        std::string text;
    };
    const Cell* Find(int ix, int iy) const;

    std::vector<std::vector<Cell>> m_columns;
};

}  // namespace lumivo
