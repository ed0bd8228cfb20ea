// The matrix export of a propagation file, the one evaluation that is the document's own operation
// (the view's double click on a map panel runs it too).

#include <algorithm>

#include "CLumivoDoc.h"
#include "CPropagationFile.h"
#include "CommonUtilities.h"
#include "IEvaluationHost.h"
#include "PropagationMatrixExport.h"
#include "UiServices.h"

namespace lumivo {

namespace {

// The dialog's ranges from the samples lo .. hi of the first field's grid.
void PresetRanges(const CDataArrayComplex& field, int first, int last, CMatrixProperties& p) {
    const int n = field.GetSize();
    if (n < 2) return;
    const int lo = std::clamp(std::min(first, last), 0, n - 1);
    const int hi = std::clamp(std::max(first, last), 0, n - 1);
    CDataAxisTimeFrequency axis = field.sample_axis;
    axis.SwitchToTime();
    p.time_from_ps = axis.GetValue(lo) * 1e12;
    p.time_to_ps = axis.GetValue(hi) * 1e12;
    axis.SwitchToWavelength();
    p.wavelength_from_nm = axis.GetValue(hi) * 1e9;
    p.wavelength_to_nm = axis.GetValue(lo) * 1e9;
    axis.SwitchToFrequency();
    p.frequency_from_THz = axis.GetValue(lo) * 1e-12;
    p.frequency_to_THz = axis.GetValue(hi) * 1e-12;
}

}  // namespace

void CLumivoDoc::ExportPropagationMatrix(const std::string& path, int first, int last) {
    CPropagationFile file;
    file.SetFileName(path);
    if (!file.OpenForReading()) {
        Ui().MessageBox("Could not read file.", "lumivo", kMbOk);
        return;
    }
    CMatrixProperties properties;
    properties.dimy = file.number_of_frames;
    PresetRanges(CurrentData.FirstField, first, last, properties);
    IEvaluationHost* host = GetEvaluationHost();
    if (host == nullptr || !host->EditMatrixProperties(properties)) return;

    CMatrixExport matrix;
    if (!BuildPropagationMatrix(file, properties, matrix)) return;
    CopyTextToClipboard(matrix.text, !GetDecimalPointChoice());
    Ui().MessageBox(MatrixExportMessage(properties, matrix), "lumivo", kMbOk);
}

}  // namespace lumivo
