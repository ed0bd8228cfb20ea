#pragma once
// A propagation file as a text matrix for the clipboard: one row per chosen frame, one column per point
// of a wavelength, frequency or time grid, the intensity or the phase as values.

#include <string>

namespace lumivo {

class CPropagationFile;

// The fields of "Matrix Properties".
struct CMatrixProperties {
    enum AxisKind { kSpectrumNm = 0, kSpectrumTHz = 1, kPulse = 2 };

    double wavelength_from_nm = 600.0;
    double wavelength_to_nm = 1300.0;
    // Columns; at least 2, so that the grid has a step.
    int dimx = 256;
    // Rows wanted; the export takes at most one per frame and at least one.
    int dimy = 0;
    int normalize = 0;
    int axis_kind = kSpectrumNm;
    double time_from_ps = 0.0;
    double time_to_ps = 0.0;
    double frequency_from_THz = 0.0;
    double frequency_to_THz = 0.0;
    int copy_intensity = 1;
    int copy_phase = 0;
    int comma_separator = 0;
};

// What an export wrote.
struct CMatrixExport {
    std::string text;
    int rows = 0;
    // Written cells of the last row, and the axis values (nm, THz or s) of its first and last one.
    int cols = 0;
    double first_value = 0.0;
    double last_value = 0.0;
    // Current distance of the last frame read.
    double distance = 0.0;
};

// Builds the matrix of the open file with the properties (the ranges of the chosen kind are stored back
// in ascending order for the spectra). False, with nothing built, for fewer than two columns or a
// file without frames.
bool BuildPropagationMatrix(CPropagationFile& file, CMatrixProperties& properties, CMatrixExport& result);

// The message box text of an export: columns, rows, range and distance.
std::string MatrixExportMessage(const CMatrixProperties& properties, const CMatrixExport& result);

}  // namespace lumivo
