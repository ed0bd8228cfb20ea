/*
 * Turns the frames of an open propagation file into rows of text and words the message about the
 * result. BuildPropagationMatrix settles the row count and frame step, then gives ForEachFrame two
 * callbacks: the preparation, which may run on another thread, adds the second field and takes the
 * transform, and the use step passes the frame to MatrixBuilder on the calling thread.
 * MatrixBuilder plans the columns at the first row, keeps the plan while the grid stays the same,
 * and appends to one growing string. That string is moved into the result at the end.
 */
#include "PropagationMatrixExport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "CDataArrayComplex.h"
#include "CPropagationFile.h"
#include "CommonUtilities.h"
#include "NumberText.h"
#include "PropagationFrameStream.h"

namespace lumivo {

namespace {

// "%g" in the "C" locale, without the cost of printf: a matrix has hundreds of thousands of cells.
// Like every number text, a zero is written without a sign (+ 0.0 turns -0 into 0).
void AppendNumber(std::string& text, double value) {
    // Six significant digits with sign, point and exponent need at most 13 characters, as in
    // -1.23457e-308, so to_chars cannot run out of room. It writes no terminating zero, hence the
    // append up to ptr.
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value + 0.0, std::chars_format::general, 6);
    text.append(buffer, result.ptr);
}

// One column of the grid: the sample it reads and, for the wavelength grid, the two samples the
// intensity is interpolated between (as CDataArrayComplex::GetIntensityAt does).
struct Column {
    int index = -1;  // -1: outside the grid, not written
    double value = 0.0;  // the column's axis value (nm, THz or s)
    double x = 0.0, xb = 0.0, xb1 = 0.0;
    bool interpolate = false;
};

// Whether two axes put the samples at the same places (the grid of a file is the same in every frame).
bool SameGrid(const CDataAxisTimeFrequency& a, const CDataAxisTimeFrequency& b) {
    // Exact comparison is enough: a needless mismatch only costs planning the columns again.
    return a.datapoints == b.datapoints && a.time_intervall == b.time_intervall && a.FrequencyNull == b.FrequencyNull;
}

// Keeps the properties by reference, so they must outlive the builder, and has no lock: rows must
// come one at a time, in the order they are to stand in the text.
class MatrixBuilder {
public:
    MatrixBuilder(CMatrixProperties& p, int n) : m_p(p), m_n(n), m_separator(p.comma_separator ? ", " : "\t") {}

    void Row(CDataArrayComplex& a, CMatrixExport& out) {
        m_cells = 0;
        switch (m_p.axis_kind) {
            case CMatrixProperties::kPulse:
                PulseRow(a);
                break;
            case CMatrixProperties::kSpectrumTHz:
                SpectrumRow(a, false);
                break;
            default:
                SpectrumRow(a, true);
                break;
        }
        m_text.append("\r\n");
        ++out.rows;
        out.cols = m_cells;
        out.first_value = m_first;
        out.last_value = m_last;
    }

    std::string& Text() { return m_text; }

private:
    // Needs dimx of at least 2, or the divisor is zero; BuildPropagationMatrix turns smaller
    // values away. With dimx = 5, c = 0 .. 4 gives 0, 0.25, 0.5, 0.75 and 1.
    double Fraction(int c) const { return static_cast<double>(c) / (m_p.dimx - 1); }

    void Cell(double value, double axisValue) {
        if (m_cells > 0) m_text.append(m_separator);
        AppendNumber(m_text, value);
        if (m_cells == 0) m_first = axisValue;
        m_last = axisValue;
        ++m_cells;
    }

    void PulseRow(CDataArrayComplex& a) {
        CDataAxisTimeFrequency& axis = a.sample_axis;
        axis.SwitchToTime();
        if (m_columns.empty() || !SameGrid(axis, m_grid)) {
            m_grid = axis;
            // Limits outside the sampled window land on its first or last sample, so a pulse row
            // has dimx cells, while the spectra leave out points off their grid.
            int ia = std::clamp(axis.GetIndex(m_p.time_from_ps * 1e-12, false), 0, m_n - 1);
            int ib = std::clamp(axis.GetIndex(m_p.time_to_ps * 1e-12, false), 0, m_n - 1);
            if (ia > ib) std::swap(ia, ib);
            const double lo = axis.GetValue(ia);
            const double hi = axis.GetValue(ib);
            m_step = 1.0 / std::fabs(axis.GetValue(0) - axis.GetValue(1));
            m_columns.assign(static_cast<size_t>(m_p.dimx), Column());
            for (int c = 0; c < m_p.dimx; ++c) {
                Column& column = m_columns[static_cast<size_t>(c)];
                // The ends are the sample positions found above, not the limits asked for. With lo
                // = 0, hi = 4 ps and dimx = 5 the columns stand at 0, 1, 2, 3 and 4 ps.
                column.value = lo + c * (hi - lo) / (m_p.dimx - 1);
                column.index = std::clamp(axis.GetIndex(column.value, false), 0, m_n - 1);
            }
        }
        const bool intensity = m_p.copy_intensity != 0;
        if (intensity && m_p.normalize) a.UpdateStatistics();
        if (!intensity) m_phase.SetUnwrappedPhase(a);
        for (const Column& column : m_columns) {
            const int i = column.index;
            const double value = !intensity      ? m_phase.GetReal(i)
                                 : m_p.normalize ? a.GetNormalizedIntensity(i)
                                                 : a.GetIntensity(i) * m_step;
            Cell(value, column.value);
        }
    }

    // d: the spectrum, taken in place of the field by the frame's preparation.
    void SpectrumRow(CDataArrayComplex& d, bool wavelength) {
        CDataAxisTimeFrequency& axis = d.sample_axis;
        axis.SwitchToFrequency();
        // Planning needs the axis in frequency mode and hands it back that way, so the switch to
        // wavelength has to come after it.
        if (m_columns.empty() || !SameGrid(axis, m_grid)) PlanSpectrumColumns(axis, wavelength);
        const bool intensity = m_p.copy_intensity != 0;
        const bool normalize = m_p.normalize != 0;
        if (normalize) d.UpdateStatistics();
        if (wavelength) {
            axis.SwitchToWavelength();
            if (!intensity) m_phase.SetUnwrappedPhase(d);
        }
        const auto level = [&](int k) { return normalize ? d.GetNormalizedIntensity(k) : d.GetIntensity(k); };
        for (const Column& column : m_columns) {
            const int i = column.index;
            // Neither a cell nor a separator is written here, so a row can have fewer than dimx
            // cells.
            if (i < 0) continue;
            double value = 0.0;
            if (!wavelength) {
                value = intensity ? level(i) * m_step : d.GetPhase(i);
            } else if (!intensity) {
                value = m_phase.GetReal(i);
            } else {
                double v = level(i);
                if (column.interpolate) {
                    const double vb1 = level(i + 1);
                    // Straight line between the two samples. With xb = 801, xb1 = 800, x = 800.25,
                    // v = 10 and vb1 = 20 it gives 20 + (10 - 20) * 0.25 / 1 = 17.5.
                    v = vb1 + (v - vb1) * (column.x - column.xb1) / (column.xb - column.xb1);
                }
                // When x lies beyond the two samples the line is extended and can drop below zero;
                // such a value is written as 0, and so is NaN, which fails the comparison.
                value = (v >= 0.0 ? v : 0.0) * m_step;
            }
            Cell(value, column.value);
        }
    }

    // The columns of the THz or nm grid on the spectrum's axis (in frequency mode on entry).
    void PlanSpectrumColumns(CDataAxisTimeFrequency& axis, bool wavelength) {
        m_grid = axis;
        // Read before the switch to wavelength, because the spacing meant is that of the frequency
        // samples.
        m_step = m_p.normalize ? 1.0 : 1e24 / std::fabs(axis.GetValue(0) - axis.GetValue(1));
        // References into the properties, so the swap below reorders the caller's own limits.
        double& from = wavelength ? m_p.wavelength_from_nm : m_p.frequency_from_THz;
        double& to = wavelength ? m_p.wavelength_to_nm : m_p.frequency_to_THz;
        if (from > to) std::swap(from, to);
        if (wavelength) axis.SwitchToWavelength();
        m_columns.assign(static_cast<size_t>(m_p.dimx), Column());
        for (int c = 0; c < m_p.dimx; ++c) {
            Column& column = m_columns[static_cast<size_t>(c)];
            // From 600 to 1300 nm with dimx = 3 the values are 600, 950 and 1300; the middle one
            // is looked up as x = 9.5e-7 m.
            column.value = from + Fraction(c) * (to - from);
            const double x = column.value * (wavelength ? 1e-9 : 1e12);
            // A grid point that is no wavelength or frequency at all has no sample; its index is
            // not asked for, since an int cannot hold the answer.
            if (!std::isfinite(x) || (wavelength && x <= 0.0)) continue;
            const int i = axis.GetIndex(x, false);
            if (i < 0 || i >= m_n) continue;
            column.index = i;
            column.x = x;
            // The last sample has no right neighbour and is used as it is. The bound on xb - xb1
            // also keeps the divisor in SpectrumRow from being zero.
            if (wavelength && i + 1 < m_n) {
                column.xb = axis.GetValue(i);
                column.xb1 = axis.GetValue(i + 1);
                column.interpolate = column.xb - column.xb1 > 2.220446049250313e-16;
            }
        }
        if (wavelength) axis.SwitchToFrequency();
    }

    CMatrixProperties& m_p;
    const int m_n;
    const std::string m_separator;
    std::string m_text;
    std::vector<Column> m_columns;
    CDataAxisTimeFrequency m_grid;
    CDataArrayComplex m_phase;
    double m_step = 1.0;
    int m_cells = 0;
    double m_first = 0.0;
    double m_last = 0.0;
};

}  // namespace

bool BuildPropagationMatrix(CPropagationFile& file, CMatrixProperties& p, CMatrixExport& out) {
    out = CMatrixExport();
    const int frames = file.number_of_frames;
    const int n = file.GetDatapoints();
    if (p.dimx < 2 || frames < 1 || n < 2) return false;
    int rows = std::min(p.dimy, frames);
    if (rows < 1) rows = 1;
    p.dimy = rows;
    // With 100 frames and 20 rows the step is 5, and frames 0, 5, 10 up to 95 are written.
    const int step = std::max(frames / rows, 1);

    MatrixBuilder builder(p, n);
    const bool twoFields = file.HasSecondField();
    const bool spectrum = p.axis_kind != CMatrixProperties::kPulse;
    // Asked in the preparation and again in the use step; both must pick the same frames, because
    // SpectrumRow expects the transform to be done. It reads only the frame and its own copies, so
    // several threads can call it.
    const auto written = [step, n](const CStreamedFrame& frame) {
        return frame.index % step == 0 && frame.first.GetSize() == n;
    };
    ForEachFrame(
        file, twoFields,
        [&](CStreamedFrame& frame) {
            // Stands before the test so that frames between two rows count too.
            out.distance = frame.position.GetCurrentDistance();
            if (written(frame)) builder.Row(frame.first, out);
            return true;
        },
        // The sum of the fields and, for the spectra, its transform: nothing else of the frame is needed.
        [&](CStreamedFrame& frame) {
            if (!written(frame)) return;
            if (twoFields && frame.second.GetSize() == n) frame.first.Add(frame.second);
            if (spectrum) frame.first.TimeToFrequency(false);
        });
    // The callbacks are finished once ForEachFrame returns, so the text can be moved out. If no
    // frame could be read, the text is empty, rows is 0 and the result is still true.
    out.text = std::move(builder.Text());
    return true;
}

std::string MatrixExportMessage(const CMatrixProperties& p, const CMatrixExport& r) {
    switch (p.axis_kind) {
        case CMatrixProperties::kPulse:
            return FormatC("cols = %d rows = %d\n from %g ps to %g ps\n distance: %g m", r.cols, r.rows,
                           r.first_value * 1e12, r.last_value * 1e12, r.distance);
        case CMatrixProperties::kSpectrumTHz: {
            // Copies, because the truncation works in place and r is const.
            double from = r.first_value;
            double to = r.last_value;
            TruncateToSignificantDigits(from, 2);
            TruncateToSignificantDigits(to, 2);
            return FormatC("cols = %d rows = %d\n from %g THz to %g THz\n distance: %g m", r.cols, r.rows, from, to,
                           r.distance);
        }
        default:
            return FormatC("cols = %d rows = %d\n from %g nm to %g nm\n distance: %g m", r.cols, r.rows,
                           r.first_value, r.last_value, r.distance);
    }
}

}  // namespace lumivo
