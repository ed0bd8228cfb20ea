#pragma once
// The results of a rate-equation gain element as the results dialog shows them: the pump and
// signal powers and the heat load along the fibre, the gain figures of the first pump and the
// signal of each direction, and the series of the chart over position.
//
// The result matrices come from propagation files, so every read is bounded by the matrix's own
// sizes: a matrix without a row per position counts as zeros, a pump matrix gives only the pumps
// it has columns for, and each signal matrix is summed over its own columns.

#include <array>
#include <cstdint>
#include <vector>

#include "CDataArrayComplex.h"

namespace lumivo {

class CChartModel;
class CNLSEParameter;

struct RateEquationFigures {
    double gain = 0.0;  // dB/m
    double min = 0.0;   // W
    double max = 0.0;   // W
};

// What the chart shows: the four series groups, whether the second axis carries the inversion
// (else the heat load), the colours (red in the low byte) and the chart options.
struct RateEquationChartOptions {
    bool forwardPumps = true;
    bool forwardSignal = true;
    bool backwardPumps = true;
    bool backwardSignal = true;
    bool inversion = true;
    std::uint32_t forwardPumpColour = 0x0000FF;
    std::uint32_t forwardSignalColour = 0xFF0000;
    std::uint32_t backwardPumpColour = 0x0000C4;
    std::uint32_t backwardSignalColour = 0xC40000;
    std::uint32_t secondAxisColour = 0x000000;
    bool legend = false;   // at the right
    bool overlay = false;  // the legend over the plot area
    bool markers = false;
    bool labels = false;
};

class CRateEquationResults {
public:
    static constexpr int kPumpCount = 5;

    // Reads the results of source. False when there are none to show: no source, an empty
    // inversion array or a backward-pump matrix without one row per position; the arrays and the
    // figures then keep what they held.
    bool Compute(CNLSEParameter* source);
    bool HasResults() const { return m_hasResults; }

    // Fills the chart with the last computed results: the series "S+", "S-", five "P+", five "P-",
    // "Inv" or "Heat" (on the right axis) and an empty "UD0", the axis titles and the position
    // range with its zoom limit. Without results the chart holds no series. The legend, markers
    // and labels follow the options in either case.
    void BuildChart(const RateEquationChartOptions& options, CChartModel& chart) const;

    // Copies an array as two columns, the raw sample-axis value and the real part ("%.16g", tab,
    // CR LF), dots turned into commas unless decimalPoint, and reports what it copied.
    static void CopyAsText(CDataArrayComplex& array, bool decimalPoint);

    int GetPositionCount() const { return static_cast<int>(m_positions.size()); }
    double GetPosition(int i) const { return m_positions[static_cast<size_t>(i)]; }

    std::array<CDataArrayComplex, kPumpCount> m_backwardPumps;  // P-1 .. P-5 (W)
    std::array<CDataArrayComplex, kPumpCount> m_forwardPumps;   // P+1 .. P+5 (W)
    CDataArrayComplex m_backwardSignal;                         // S- (W)
    CDataArrayComplex m_forwardSignal;                          // S+ (W)
    CDataArrayComplex m_heat;                                   // W/m, 0 at the first position
    CDataArrayComplex m_inversion;                              // fraction 0..1

    RateEquationFigures m_forwardPumpFigures;
    RateEquationFigures m_forwardSignalFigures;
    RateEquationFigures m_backwardPumpFigures;
    RateEquationFigures m_backwardSignalFigures;

private:
    std::vector<double> m_positions;
    bool m_hasResults = false;
};

}  // namespace lumivo
