/*
 * Stores the results of a parameter variation and evaluates the user's formulas over them, with
 * separate parsers for each grid point. AllocateResults sizes the arrays, BuildParserGrids binds
 * the parsers' variables to addresses inside them, BindParameterValues adds the two varied values,
 * and EvaluateResultList then reads what the arrays hold at that moment. The order matters,
 * because a new allocation drops the parsers and a new build drops the added bindings. The size
 * estimate and the axis spacing need no object.
 */
#include "CParameterVariationSettings.h"

#include <cmath>
#include <new>

#include "CXmlArchive.h"
#include "NumberText.h"

namespace lumivo {

namespace {

// What one point's parser with its 640 bound names and the program's functions takes: about 60 KB
// measured, with some room.
constexpr uint64_t kParserBytes = 64 * 1024;
// The point's arrays: end and start values, both parameter rows, the four maps and the done flag.
constexpr uint64_t kPointArrayBytes =
    (2 * kVariationValueCount + 2 * kVariationParameterCount + 4) * sizeof(double) + sizeof(int);

// Tests by division before multiplying, since a wrapped product would look small. For a = 2 and b
// = 2^63 the limit is 2^63 - 1, so the result is UINT64_MAX. The test for a = 0 keeps the division
// defined.
uint64_t SaturatingProduct(uint64_t a, uint64_t b) {
    if (a != 0 && b > UINT64_MAX / a) return UINT64_MAX;
    return a * b;
}

// "M0" .. "M92", "P0" .. "P111", with start "_0" behind each.
const std::array<std::string, kVariationValueCount>& ValueNames(bool start) {
    static const auto make = [](const char* suffix) {
        std::array<std::string, kVariationValueCount> names;
        // Index 92 gives "M92", 93 starts again at "P0" and 204 ends at "P111". BindPoint pairs
        // name k with slot k of the measured values, so this order and the array layout must
        // change together.
        for (int k = 0; k < kVariationValueCount; ++k)
            names[k] = (k < 93 ? FormatC("M%d", k) : FormatC("P%d", k - 93)) + suffix;
        return names;
    };
    // Both lists are formatted once, on the first call, and then shared by the bindings of all
    // points.
    static const std::array<std::string, kVariationValueCount> end = make("");
    static const std::array<std::string, kVariationValueCount> begin = make("_0");
    return start ? begin : end;
}

const std::array<std::string, kVariationParameterCount>& ParameterNames(char axis) {
    static const auto make = [](char a) {
        std::array<std::string, kVariationParameterCount> names;
        for (int k = 0; k < kVariationParameterCount; ++k) names[k] = FormatC("P%c%d", a, k);
        return names;
    };
    static const std::array<std::string, kVariationParameterCount> x = make('x');
    static const std::array<std::string, kVariationParameterCount> y = make('y');
    return axis == 'x' ? x : y;
}

}  // namespace

CParameterVariationSettings::CParameterVariationSettings() = default;

void CParameterVariationSettings::RegisterXml(CXmlArchive& archive) {
    const CXmlRecordKey general("General");
    // BuildParserGrids overwrites these three with its column count, so a definition written after
    // a build carries that number.
    archive.RegisterInt(&parser_results_dim, general, "parser_results_dim");
    archive.RegisterInt(&parser_display_x_dim, general, "parser_display_x_dim");
    archive.RegisterInt(&parser_display_y_dim, general, "parser_display_y_dim");
    archive.RegisterInt(&SelectionToVary1, general, "SelectionToVary1");
    archive.RegisterInt(&SelectionToVary2, general, "SelectionToVary2");
    archive.RegisterString(&strAdditionalValues, general, "strAdditionalValues");
    archive.RegisterInt(&bForceCreatePulse, general, "bForceCreatePulse");
    archive.RegisterInt(&SelectionToMeasure, general, "SelectionToMeasure");
    archive.RegisterBool(&bMultiElementVariation, general, "bMultiElementVariation");
    archive.RegisterInt(&bUseFinalFieldAsStart, general, "bUseFinalFieldAsStart");
    archive.RegisterString(&str_result, general, "str_result");
    archive.RegisterInt(&b2DVariation, general, "b2DVariation");

    const CXmlRecordKey first("axis-1st");
    archive.RegisterString(&str_x, first, "str_x");
    archive.RegisterInt(&datapoints1, first, "datapoints1");
    archive.RegisterDouble(&start1, first, "start1");
    archive.RegisterDouble(&end1, first, "end1");
    archive.RegisterInt(&SelectionElement1, first, "SelectionElement1");
    archive.RegisterInt(&bLogSteps1, first, "bLogSteps1");
    archive.RegisterBoolArray(bIsElementXChecked.data(), first, "bIsElementXChecked");

    const CXmlRecordKey second("axis-2nd");
    archive.RegisterString(&str_y, second, "str_y");
    archive.RegisterInt(&datapoints2, second, "datapoints2");
    archive.RegisterDouble(&start2, second, "start2");
    archive.RegisterDouble(&end2, second, "end2");
    archive.RegisterInt(&SelectionElement2, second, "SelectionElement2");
    archive.RegisterInt(&bLogSteps2, second, "bLogSteps2");
    archive.RegisterBoolArray(bIsElementYChecked.data(), second, "bIsElementYChecked");

    const CXmlRecordKey appearance("appearance");
    archive.RegisterInt(&bShowLogX, appearance, "bShowLogX");
    archive.RegisterInt(&bShowLogY, appearance, "bShowLogY");
    archive.RegisterInt(&bSeries, appearance, "bSeries");
    archive.RegisterInt(&bSurface, appearance, "bSurface");
    archive.RegisterInt(&bLegend, appearance, "bLegend");
    archive.RegisterString(&display_x, appearance, "display_x");
    archive.RegisterString(&display_y, appearance, "display_y");
    archive.RegisterInt(&auto_x, appearance, "auto_x");
    archive.RegisterInt(&auto_y, appearance, "auto_y");
    archive.RegisterInt(&LineType, appearance, "LineType");
    archive.RegisterInt(&bShowMarker, appearance, "bShowMarker");
}

void CParameterVariationSettings::AllocateResults(int nx, int ny) {
    // The parsers go first, because their variables are bound to addresses in the arrays freed
    // below.
    ResultParsers.Clear();
    DisplayXParsers.Clear();
    DisplayYParsers.Clear();
    PointDone.clear();
    PointDoneColumns = PointDoneRows = 0;
    for (CMapBuffer* map : {&GridX, &GridY, &GridPx, &GridPy}) {
        map->Free();
        map->m_min = map->m_max = 0.0;
    }
    for (CDoubleArray3D* array : {&MeasuredEnd, &MeasuredStart, &ParameterPx, &ParameterPy}) array->Free();
    if (nx < 1 || ny < 1) return;
    try {
        MeasuredEnd.Allocate(nx, ny, kVariationValueCount);
        MeasuredStart.Allocate(nx, ny, kVariationValueCount);
        ParameterPx.Allocate(nx, ny, kVariationParameterCount);
        ParameterPy.Allocate(nx, ny, kVariationParameterCount);
        for (CMapBuffer* map : {&GridX, &GridY, &GridPx, &GridPy}) {
            // This allocation reports failure by its return value; turning it into the exception
            // gives both kinds of failure one cleanup path.
            if (!map->Allocate(nx, ny)) throw std::bad_alloc();
            for (long k = 0; k < static_cast<long>(nx) * ny; ++k) map->m_data[k] = 0.0;
        }
        PointDone.assign(static_cast<size_t>(nx) * static_cast<size_t>(ny), 0);
    } catch (const std::bad_alloc&) {
        // Releases whatever was allocated before the failure. With sizes of 0 the inner call
        // returns at the size test, so it never gets here again.
        AllocateResults(0, 0);
        throw;
    }
    for (CDoubleArray3D* array : {&MeasuredEnd, &MeasuredStart, &ParameterPx, &ParameterPy}) array->Zero();
    // Set last, so that the done flags can be reached only when all arrays have their full size.
    PointDoneColumns = nx;
    PointDoneRows = ny;
}

bool CParameterVariationSettings::IsPointDone(int ix, int iy) const {
    if (ix < 0 || iy < 0 || ix >= PointDoneColumns || iy >= PointDoneRows) return false;
    // The flags lie column by column: with 3 rows, point (2, 1) is at 2 * 3 + 1 = 7.
    return PointDone[static_cast<size_t>(ix) * PointDoneRows + iy] != 0;
}

void CParameterVariationSettings::SetPointDone(int ix, int iy, int done) {
    if (ix < 0 || iy < 0 || ix >= PointDoneColumns || iy >= PointDoneRows) return;
    PointDone[static_cast<size_t>(ix) * PointDoneRows + iy] = done;
}

void CParameterVariationSettings::BindPoint(CFormulaParser& parser, int ix, int iy) {
    // A new parser has the program's functions already; its variables and constants go.
    parser.ClearVariables();
    parser.ClearConstants();
    // No index is checked here; BuildParserGrids has compared the sizes beforehand. The parser is
    // given the addresses of the point's slots, so results stored there later count without a new
    // binding, while the arrays must stay in place as long as the parser is used.
    double* end = MeasuredEnd.data[ix][iy];
    double* start = MeasuredStart.data[ix][iy];
    const auto& endNames = ValueNames(false);
    const auto& startNames = ValueNames(true);
    for (int k = 0; k < kVariationValueCount; ++k) parser.DefineVariable(endNames[k], &end[k]);
    for (int k = 0; k < kVariationValueCount; ++k) parser.DefineVariable(startNames[k], &start[k]);
    double* px = ParameterPx.data[ix][iy];
    double* py = ParameterPy.data[ix][iy];
    const auto& pxNames = ParameterNames('x');
    const auto& pyNames = ParameterNames('y');
    for (int k = 0; k < kVariationParameterCount; ++k) {
        parser.DefineVariable(pxNames[k], &px[k]);
        parser.DefineVariable(pyNames[k], &py[k]);
    }
    // These four bring the count to 2 * 205 + 2 * 112 + 4 = 638 names; "p1" and "p2" make it 640
    // for a result parser.
    parser.DefineVariable("x", &GridX.At(ix, iy));
    parser.DefineVariable("y", &GridY.At(ix, iy));
    parser.DefineVariable("Px", &GridPx.At(ix, iy));
    parser.DefineVariable("Py", &GridPy.At(ix, iy));
}

void CParameterVariationSettings::BuildParserGrids(int nx, int ny) {
    ResultParsers.Clear();
    DisplayXParsers.Clear();
    DisplayYParsers.Clear();
    if (nx < 1 || ny < 1) return;
    // The parsers bind into the result arrays: a grid never reaches past them.
    if (MeasuredEnd.dim1 < nx || MeasuredEnd.dim2 < ny || MeasuredStart.dim1 < nx ||
        MeasuredStart.dim2 < ny || ParameterPx.dim1 < nx || ParameterPx.dim2 < ny || ParameterPy.dim1 < nx ||
        ParameterPy.dim2 < ny || GridX.m_width < nx || GridX.m_height < ny)
        return;
    ResultParsers.Build(nx, ny);
    DisplayXParsers.Build(nx, ny);
    DisplayYParsers.Build(nx, ny);
    // Reached only after a real build; the early returns above leave the earlier numbers standing.
    parser_results_dim = parser_display_x_dim = parser_display_y_dim = nx;
    for (int ix = 0; ix < nx; ++ix) {
        for (int iy = 0; iy < ny; ++iy) {
            // Variables are bound before the expressions are set, so the names in a formula are
            // already known when the parser receives it.
            BindPoint(*ResultParsers.Get(ix, iy), ix, iy);
            BindPoint(*DisplayXParsers.Get(ix, iy), ix, iy);
            BindPoint(*DisplayYParsers.Get(ix, iy), ix, iy);
            ResultParsers.SetExpression(ix, iy, str_result);
            DisplayXParsers.SetExpression(ix, iy, display_x);
            DisplayYParsers.SetExpression(ix, iy, display_y);
        }
    }
}

void CParameterVariationSettings::BindParameterValues(int ix, int iy) {
    CFormulaParser* parser = ResultParsers.Get(ix, iy);
    if (parser == nullptr) return;
    // The binding is the address of a vector element, so it must be renewed when ParameterValues1
    // or ParameterValues2 is reallocated, and after each BuildParserGrids. An index beyond a
    // vector leaves that name unbound.
    if (ix >= 0 && ix < static_cast<int>(ParameterValues1.size()))
        parser->DefineVariable("p1", &ParameterValues1[static_cast<size_t>(ix)]);
    if (iy >= 0 && iy < static_cast<int>(ParameterValues2.size()))
        parser->DefineVariable("p2", &ParameterValues2[static_cast<size_t>(iy)]);
}

std::vector<double> CParameterVariationSettings::EvaluateResultList(int ix, int iy) {
    std::vector<double> values;
    CFormulaParser* parser = ResultParsers.Get(ix, iy);
    if (parser == nullptr) return values;
    // Uses the text kept by the grid, so a later change of str_result has no effect here until the
    // expression is set again.
    const std::string expression = ResultParsers.GetExpressionText(ix, iy);
    // One expression is evaluated as the parser holds it; only a list is parsed token by token (a
    // chart asks for every done point after every point of a run).
    if (expression.find(',') == std::string::npos) {
        if (!expression.empty()) values.push_back(parser->Evaluate());
        return values;
    }
    // For ",M7,,P0" the empty pieces at positions 0 and 4 are skipped, and "M7" and "P0" give two
    // values. An index in the result therefore counts the non-empty pieces, not the commas before
    // them.
    size_t position = 0;
    while (position < expression.size()) {
        const size_t comma = expression.find(',', position);
        const size_t end = comma == std::string::npos ? expression.size() : comma;
        if (end > position)
            values.push_back(parser->EvaluateExpression(expression.substr(position, end - position)));
        position = end + 1;
    }
    // The pieces were evaluated through this same parser, so the whole list is put back to match
    // the text in the grid.
    parser->SetExpression(expression);
    return values;
}

uint64_t CParameterVariationSettings::EstimatedBytes(int nx, int ny) {
    if (nx < 1 || ny < 1) return 0;
    const uint64_t points = SaturatingProduct(static_cast<uint64_t>(nx), static_cast<uint64_t>(ny));
    // With 8-byte doubles and 4-byte ints a point takes 638 * 8 + 4 = 5108 bytes of arrays and 3 *
    // 65536 for its parsers, 201716 in all. A grid of 100 by 100 points thus comes to about 2 GB,
    // nearly all of it parsers.
    return SaturatingProduct(points, kPointArrayBytes + 3 * kParserBytes);
}

double VariationGridValue(int i, int n, double start, double end, bool log) {
    // A single point would otherwise divide by n - 1 = 0.
    if (n == 1) return start;
    const double fraction = static_cast<double>(i) / (n - 1);
    // From 1 to 100 with n = 3, the middle value is 10 in logarithmic steps and 50.5 in linear
    // ones. A falling range such as 100 to 1 takes the linear path even with log set, as does a
    // bound of 0 or below, which has no logarithm.
    if (log && start > 0.0 && end > 0.0 && end > start) {
        const double a = std::log10(start);
        return std::pow(10.0, a + (std::log10(end) - a) * fraction);
    }
    return start + (end - start) * fraction;
}

}  // namespace lumivo
