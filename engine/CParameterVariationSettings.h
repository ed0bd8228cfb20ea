#pragma once
// The document's record of a parameter variation: which one or two element parameters are varied over
// which ranges, which loop elements receive the varied values, how the start field of each point is
// made, what the result chart shows and how it looks, and, after a run, the results of every grid
// point with the formula parsers that evaluate the user's expressions over them. The definition is
// stored through RegisterXml (settings bundle, ".pv-xml" definition files, a run's base file); the
// results live only in memory.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "CDataAxisTimeFrequency.h"
#include "CDoubleArray3D.h"
#include "CFormulaParserGrid.h"
#include "CMapBuffer.h"

namespace lumivo {

class CXmlArchive;

inline constexpr int kVariationElementCount = 10;
// The measured values and parameters of one point: M0 .. M92, then P0 .. P111.
inline constexpr int kVariationValueCount = 205;
inline constexpr int kVariationParameterCount = 112;

class CParameterVariationSettings {
public:
    CParameterVariationSettings();
    CParameterVariationSettings(const CParameterVariationSettings&) = delete;
    CParameterVariationSettings& operator=(const CParameterVariationSettings&) = delete;

    // Binds the definition to the groups "General", "axis-1st", "axis-2nd" and "appearance"; the
    // same binding reads and writes. Titles, element labels, base-file members and results are not
    // bound.
    void RegisterXml(CXmlArchive& archive);

    // ---- Results ----
    // Replaces every result member by zeroed arrays for nx by ny points (the parser grids are
    // dropped; BuildParserGrids makes them again). Throws std::bad_alloc when the memory is not
    // there; the results are then empty.
    void AllocateResults(int nx, int ny);
    // The sizes of the last run's results (those of MeasuredEnd).
    int GetResultColumns() const { return MeasuredEnd.dim1; }
    int GetResultRows() const { return MeasuredEnd.dim2; }
    // Whether the point was processed; false outside the grid.
    bool IsPointDone(int ix, int iy) const;
    void SetPointDone(int ix, int iy, int done);

    // Drops the three parser grids and, when nx and ny are positive and the result arrays hold that
    // many points, builds them anew with every point's variables bound and the expressions set;
    // records the size built in the three parser_*_dim members. Grids never reach past the results.
    void BuildParserGrids(int nx, int ny);
    // Binds "p1" and "p2" of the result parser at (ix, iy) to the point's entries of ParameterValues1
    // and ParameterValues2.
    void BindParameterValues(int ix, int iy);
    // The values of the comma-separated result expressions at (ix, iy), in order; empty without a
    // result parser there. Commas at the start and runs of commas make no empty expression.
    std::vector<double> EvaluateResultList(int ix, int iy);

    // Bytes the results and the parser grids of nx by ny points take, about; saturating.
    static uint64_t EstimatedBytes(int nx, int ny);

    // ---- Definition ----
    int parser_results_dim = 0;
    int parser_display_x_dim = 0;
    int parser_display_y_dim = 0;
    int SelectionToVary1 = 59;
    int SelectionToVary2 = 59;
    int bForceCreatePulse = 0;
    std::string strAdditionalValues;
    int SelectionToMeasure = 5;
    int datapoints1 = 0;
    double start1 = 0.0;
    double end1 = 0.0;
    int SelectionElement1 = 0;
    int bLogSteps1 = 0;
    int b2DVariation = 0;
    int datapoints2 = 10;
    double start2 = 0.0;
    double end2 = 0.0;
    int SelectionElement2 = 0;
    int bLogSteps2 = 0;
    std::array<bool, kVariationElementCount> ElementAvailable1{};
    std::array<bool, kVariationElementCount> ElementAvailable2{};
    std::array<bool, kVariationElementCount> bIsElementXChecked{};
    std::array<bool, kVariationElementCount> bIsElementYChecked{};
    int bUseBaseFile = 0;
    std::string BaseFileName;
    int bShowLogX = 0;
    int bShowLogY = 0;
    int bSeries = 1;
    int bSurface = 0;
    int bLegend = 1;
    std::string str_x = "x";
    std::string str_y = "y";
    std::string display_x = "x";
    std::string display_y = "y";
    std::string str_result = "M7";
    int auto_x = 1;
    int auto_y = 1;
    std::string XAxisTitle = "x axis title";
    std::string YAxisTitle = "y axis title";
    int LineType = 1;
    bool bMultiElementVariation = false;
    int bUseFinalFieldAsStart = 0;
    int bShowMarker = 1;
    std::array<std::string, kVariationElementCount> ElementNames1;
    std::array<std::string, kVariationElementCount> ElementNames2;

    // ---- Results of the last run ----
    CDataAxisTimeFrequency Axis1;
    CDataAxisTimeFrequency Axis2;
    std::vector<double> ParameterValues1{0.0};
    std::vector<double> ParameterValues2{0.0};
    std::vector<double> GridValues1{0.0};
    std::vector<double> GridValues2{0.0};
    // nx by ny flags at ix * PointDoneRows + iy.
    std::vector<int> PointDone;
    int PointDoneColumns = 0;
    int PointDoneRows = 0;
    CDoubleArray3D MeasuredEnd;
    CDoubleArray3D MeasuredStart;
    CMapBuffer GridX;
    CMapBuffer GridY;
    CMapBuffer GridPx;
    CMapBuffer GridPy;
    CDoubleArray3D ParameterPx;
    CDoubleArray3D ParameterPy;
    CFormulaParserGrid ResultParsers;
    CFormulaParserGrid DisplayXParsers;
    CFormulaParserGrid DisplayYParsers;

private:
    // Binds the variables of point (ix, iy) into parser.
    void BindPoint(CFormulaParser& parser, int ix, int iy);
};

// Value i of an axis of n points from start to end: logarithmic steps when log is set and
// 0 < start < end, linear otherwise; start for n = 1.
double VariationGridValue(int i, int n, double start, double end, bool log);

// The first index of the pulse-creation parameters (84 .. 97) and the scaling parameter 98.
inline constexpr int kFirstPulseCreationParameter = 84;
inline constexpr int kLastPulseCreationParameter = 97;
inline constexpr int kScaleAveragePowerParameter = 98;
inline bool IsPulseCreationParameter(int index) {
    return index >= kFirstPulseCreationParameter && index <= kLastPulseCreationParameter;
}

}  // namespace lumivo
