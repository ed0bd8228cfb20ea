#pragma once
// The document's copies of derived data to the clipboard as text: the current spectrum resampled on a
// wavelength grid, and the dispersion and loss arrays of the current element. Every copy first asks
// for the decimal separator; Cancel there copies nothing.

namespace lumivo {

class CDataArrayComplex;
class CLumivoDoc;
class IFieldCommandDialogs;
struct CCopySpectrumSettings;

// The spectrum (switched to wavelength) on points settings.points wavelengths from start_nm to end_nm:
// the intensity |S|² as real part and the phase as imaginary part of the spectral sample under each
// wavelength (truncated index), (0, 0) outside the spectrum and for values that are not finite. The
// axis runs over the wavelengths in nm, titled "WL". Fewer than two points give an empty array.
CDataArrayComplex SpectrumOnWavelengthGrid(CDataArrayComplex& spectrum,
                                           const CCopySpectrumSettings& settings);

// "Copy spectrum (wavelength axis)" (32817): the grid from the document's record, edited in its dialog.
void OnCopySpectrumWavelength(CLumivoDoc& doc, IFieldCommandDialogs& dialogs);
// "Copy Dispersion" (33020): the dispersion of a prepared copy of the current set over the first
// field's spectral grid; the current set stays untouched.
void OnCopyDispersion(CLumivoDoc& doc, IFieldCommandDialogs& dialogs);
// "COPY" (32842): the loss array of the current set, which is prepared for the first field in place.
// Nothing without a current set.
void OnCopyLoss(CLumivoDoc& doc, IFieldCommandDialogs& dialogs);

}  // namespace lumivo
