#pragma once
// The document's imports of a measured or computed pulse or spectrum from a text file into the first
// field: a pulse in time (time s, intensity W, optional phase rad) on a new grid, a spectrum with or
// without phase (wavelength nm, intensity, phase rad) on the field's grid, and the text export of an
// optical spectrum analyser. Lines are read whole; tokens are separated by commas, tabs and blanks; a
// token that is no number reads as 0; a line beyond 64 KiB ends the import as no text file of data. Lines
// without a second number, values that are not finite and wavelengths of 0 or below are skipped. Each
// command asks for the file first and reads it onto a copy of the field; only a file that gave a field of
// finite values the central update can show takes an undo snapshot and replaces the field. Any other
// file (one that cannot be opened, gives no value on the field's grid, values whose time step, axis,
// samples or power overflow, or a pulse of more energy than the update shows) is refused with a message
// that names it and says why; the document stays as it was.

#include <string>

namespace lumivo {

class CDataArrayComplex;
class CLumivoDoc;
class IFieldCommandDialogs;

enum class ImportResult {
    kRead,
    kCannotOpen,  // errno tells why, as the opening of the file set it
    kNoTimeSpan,  // a pulse file whose times (0 included) span no time
    kTooLarge,    // a pulse file of more lines than an array can hold
    kNoData,      // a file without a line that gives a value
    kTooFewLines,  // a pulse file whose data lines give no sample on its grid (one line after 0)
    kOffGrid,     // a spectrum or analyser file whose values all lie off the field's wavelength grid
    kNotText,     // a line longer than a text file of data has (a binary file, a device)
    kNotFinite,   // a file whose values overflow: a time step, an axis value, a sample or their power
    kTooMuchEnergy,  // a pulse of more energy than the central update shows (kLargestShownEnergy)
};

// Reads a pulse file onto a new grid of 2^round(log2 N) samples (N: data lines + 1) over the span of
// their times, 0 included; sample amplitude sqrt(P dt). A data line holds a time and an intensity (and
// optionally a phase), all finite; other lines are skipped. On any other result the field is unchanged.
ImportResult ReadAsciiPulse(const std::string& path, CDataArrayComplex& field);
// The spectrum readers clear the field before they know whether the file gives a value (the commands
// read onto a copy).
//
// Writes the lines of a spectrum file with phase into the cleared field (axis in wavelength) on its
// grid, between the lines linearly interpolated, scaled by the frequency span the lines cover; the
// spectrum as it is, not yet transformed. kNoData when no line gives a positive wavelength, kOffGrid when
// every line lies beyond the same edge of the grid (they would all land in the edge sample).
ImportResult ReadAsciiSpectrumWithPhase(const std::string& path, CDataArrayComplex& field);
// Loads a spectrum file without phase into the cleared field (axis in wavelength) on its grid through
// CDataArrayComplex::LoadAsciiSpectrum and turns the values into amplitudes; not yet transformed.
// kNoData when no line gives a value, kOffGrid when none reaches the grid.
ImportResult ReadAsciiSpectrum(const std::string& path, CDataArrayComplex& field);
// Writes the data lines of an analyser file within its span around its centre wavelength into the
// cleared field's real parts (axis in wavelength), dB values converted when "LSCL" says so; the
// spectrum as it is, not yet transformed. kOffGrid when no line within the span lies on the grid.
ImportResult ReadAnalyserSpectrum(const std::string& path, CDataArrayComplex& field);

// "Import ASCII pulse ..." (32920).
void OnImportAsciiPulse(CLumivoDoc& doc);
// "Import ASCII spectrum (wavelength TAB intensity TAB phase) ..." (251).
void OnImportAsciiSpectrumWithPhase(CLumivoDoc& doc);
// "Import ASCII spectrum (wavelength TAB intensity) ..." (32847); then the pulse energy is asked.
void OnImportAsciiSpectrum(CLumivoDoc& doc, IFieldCommandDialogs& dialogs);
// "Import ANDO spectrum ..." (32818).
void OnImportAnalyserSpectrum(CLumivoDoc& doc);

}  // namespace lumivo
