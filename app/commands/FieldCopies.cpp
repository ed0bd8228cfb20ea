/*
 * Turns data derived from the document into clipboard text. The spectrum is first resampled into a
 * separate array, while dispersion and loss come from arrays that a parameter set fills when it is
 * prepared for the current fields. Preparation therefore has to come before the copy, and it also
 * comes before the separator question.
 */
#include "FieldCopies.h"

#include <cmath>

#include "CDataArrayComplex.h"
#include "CLumivoDoc.h"
#include "IFieldCommandDialogs.h"
#include "ToolDialogSettings.h"

namespace lumivo {

namespace {

double FiniteOrZero(double x) { return std::isfinite(x) ? x : 0.0; }

// The preparation the copies of the element's arrays ask for: no gain, the dispersion rebuilt, the
// Raman arrays without their product, the loop-mirror sub-elements loaded anew.
void PrepareForCopy(CLumivoDoc& doc, CNLSEParameter& set) {
    CDocumentData& data = doc.CurrentData;
    // The second field takes part only while its flag is set; otherwise the preparation gets null
    // in its place.
    set.PreparePropagation(&data.FirstField, data.bUseSecondField != 0 ? &data.SecondField : nullptr, false,
                           true, true, false, false);
}

}  // namespace

CDataArrayComplex SpectrumOnWavelengthGrid(CDataArrayComplex& spectrum,
                                           const CCopySpectrumSettings& settings) {
    const int points = settings.points;
    CDataArrayComplex grid;
    // The step below divides by points - 1, so a single point has to be turned away here.
    if (points < 2) return grid;
    grid.SetSize(points);
    grid.Clear();
    grid.sample_axis.AutoScale(points, settings.start_nm, settings.end_nm, "WL", "nm", false, true);
    // GetIndex reads its argument in the axis's current mode, so the switch must precede the loop.
    // The caller's spectrum stays in wavelength mode afterwards.
    spectrum.sample_axis.SwitchToWavelength();
    const int n = spectrum.GetSize();
    for (int i = 0; i < points; ++i) {
        // Both ends are included: from 700 to 900 nm with 5 points, i = 3 gives 700 + 200 * 3 / 4
        // = 850 nm, looked up as 8.5e-7 m.
        const double nm = settings.start_nm + (settings.end_nm - settings.start_nm) * i / (points - 1);
        const int k = spectrum.sample_axis.GetIndex(nm * 1e-9, false);
        // Index 0 is treated like a wavelength outside the spectrum, so the point keeps the zeros
        // from Clear.
        if (k > 0 && k < n)
            grid.SetValue(i, FiniteOrZero(spectrum.GetIntensity(k)), FiniteOrZero(spectrum.GetPhase(k)));
    }
    return grid;
}

void OnCopySpectrumWavelength(CLumivoDoc& doc, IFieldCommandDialogs& dialogs) {
    if (!dialogs.EditCopySpectrum(doc.CopySpectrumSettings)) return;
    CDataArrayComplex grid = SpectrumOnWavelengthGrid(*doc.GetCurrentSpectrum(), doc.CopySpectrumSettings);
    bool decimalPoint = true;
    // A grid that is too small ends the command before the separator question appears.
    if (grid.GetSize() < 2 || !dialogs.AskDecimalPoint(decimalPoint)) return;
    grid.CopyToClipboard(
        3, false, false, 0, grid.GetSize() - 1, true, true, decimalPoint, true, true,
        "wavelength (nm), energy (J) but normalization not valid due to interpolation, phase (rad)", false);
}

void OnCopyDispersion(CLumivoDoc& doc, IFieldCommandDialogs& dialogs) {
    CNLSEParameter* current = doc.GetCurrentParameter(true, true);
    CNLSEParameter copy = current != nullptr ? *current : CNLSEParameter();
    // The copy evaluates its expressions with the parser of the set it was copied from.
    if (current != nullptr) copy.parser = current->parser;
    PrepareForCopy(doc, copy);
    // Lets go of the borrowed parser before the Cancel return below, so on both ways out the copy
    // is destroyed without pointing at it.
    copy.parser = nullptr;
    bool decimalPoint = true;
    if (!dialogs.AskDecimalPoint(decimalPoint)) return;
    copy.beta_array.CopyToClipboard(2, false, false, 0, doc.CurrentData.FirstField.GetSize() - 1, true, true,
                                    decimalPoint, true, false, "beta vs wavelength", false);
}

void OnCopyLoss(CLumivoDoc& doc, IFieldCommandDialogs& dialogs) {
    CNLSEParameter* current = doc.GetCurrentParameter(true, true);
    if (current == nullptr) return;
    // Works on the document's own set, so Cancel in the next dialog stops the clipboard copy but
    // does not take the preparation back.
    PrepareForCopy(doc, *current);
    bool decimalPoint = true;
    if (!dialogs.AskDecimalPoint(decimalPoint)) return;
    current->loss_array.CopyToClipboard(1, false, false, 0, 0, true, true, decimalPoint, true, true, "?",
                                        false);
}

}  // namespace lumivo
