#pragma once
// The document's imports of a measured or computed pulse or spectrum from a text file into the first
// field: a pulse in time (time s, intensity W, optional phase rad) on a new grid, a spectrum with or
// without phase (wavelength nm, intensity, phase rad) on the field's grid, and the text export of an
// optical spectrum analyser. Lines are read whole; tokens are separated by commas, tabs and blanks; a
// token that is no number reads as 0; a line beyond 64 KiB ends the import as no text file of data. Values
// that are not finite and wavelengths of 0 or below are skipped. Each command asks for the file first and
// takes an undo snapshot once one is chosen; a file that cannot be read leaves the field as it was.

#include <string>

namespace lumivo {

class CDataArrayComplex;
class CLumivoDoc;
class IFieldCommandDialogs;

enum class ImportResult {
    kRead,
    kCannotOpen,
    kNoTimeSpan,  // a pulse file whose times (0 included) span no time
    kTooLarge,    // a pulse file of more lines than an array can hold
    kNoData,      // a spectrum or analyser file without a line that gives a value
    kNotText,     // a line longer than a text file of data has (a binary file, a device)
};

// Reads a pulse file onto a new grid of 2^round(log2 N) samples (N: lines + 1) over the span of its
// times, 0 included; sample amplitude sqrt(P dt). On any other result the field is unchanged.
ImportResult ReadAsciiPulse(const std::string& path, CDataArrayComplex& field);
// Writes the lines of a spectrum file with phase into the cleared field (axis in wavelength) on its
// grid, between the lines linearly interpolated, scaled by the frequency span the lines cover; the
// spectrum as it is, not yet transformed. kNoData when no line gives a positive wavelength.
ImportResult ReadAsciiSpectrumWithPhase(const std::string& path, CDataArrayComplex& field);
// Writes the data lines of an analyser file within its span around its centre wavelength into the
// cleared field's real parts (axis in wavelength), dB values converted when "LSCL" says so; the
// spectrum as it is, not yet transformed.
ImportResult ReadAnalyserSpectrum(const std::string& path, CDataArrayComplex& field);

// "Import ASCII pulse ..." (32920).
void OnImportAsciiPulse(CLumivoDoc& doc);
// "Import ASCII spectrum (wavelength TAB intensity TAB phase) ..." (251).
void OnImportAsciiSpectrumWithPhase(CLumivoDoc& doc);
// "Import ASCII spectrum (wavelength TAB intensity) ..." (32847): read onto a copy, which replaces the
// field only when the file was read; then the pulse energy is asked.
void OnImportAsciiSpectrum(CLumivoDoc& doc, IFieldCommandDialogs& dialogs);
// "Import ANDO spectrum ..." (32818).
void OnImportAnalyserSpectrum(CLumivoDoc& doc);

}  // namespace lumivo
