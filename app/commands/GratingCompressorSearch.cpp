/*
 * Finds the length of a purely dispersive element that gives the pulse its narrowest
 * autocorrelation, then sends the document's pulse through that length. The minimiser calls Value
 * with trial lengths, and each call propagates a fresh copy of the input and returns the width it
 * measures. The trials write to one copy of the parameter set and the final run uses another, but
 * both share one context, so each Prepare is closed by a Finish before the next. The command
 * handler wraps this in the dialog, the undo step and the view update.
 */
#include "GratingCompressorSearch.h"

#include <memory>

#include "CLumivoDoc.h"
#include "CPropagationPosition.h"
#include "CProgressState.h"
#include "CThreadInfoStruct.h"
#include "ElementActions.h"
#include "IRunHost.h"
#include "NumberText.h"
#include "ParameterRows.h"
#include "PropagationDriver.h"
#include "UiServices.h"
#include "UnappliedSettings.h"

namespace lumivo {

void CFunctionGratingCompressor::Init(CDataArrayComplex* input, CNLSEParameter* element, CThreadInfoStruct* context,
                                      CLumivoDoc* document) {
    // These are borrowed pointers that the object never frees, so all four targets must outlive
    // the last call of Value.
    m_input = input;
    m_element = element;
    m_context = context;
    m_document = document;
    if (m_element != nullptr && m_input != nullptr)
        m_element->PreparePropagation(m_input, nullptr, true, true, true, false, false);
}

double CFunctionGratingCompressor::Value(double x) {
    if (m_input == nullptr || m_element == nullptr || m_context == nullptr) return 0.0;
    // Every trial starts from its own copy of the input, so the widths of different lengths can be
    // compared.
    CDataArrayComplex pulse = *m_input;
    m_element->SetValue(kRowSteps, 1);
    m_element->SetValue(kRowFiberLength, x);
    m_context->Prepare(m_element, &pulse, false, nullptr, std::string(), nullptr, 0, false, nullptr, false, nullptr, 0,
                       false);
    IRunHost* host = m_document != nullptr ? m_document->GetRunHost() : nullptr;
    PropagateWT(m_context, host, true, false, false, m_document);
    m_context->Finish(m_element, nullptr);
    // The propagated field comes back through the context. It goes into the local copy because the
    // autocorrelation overwrites the array it works on.
    pulse = m_context->field;
    pulse.ToAutocorrelation();
    double left = 0.0;
    double right = 0.0;
    const double width = pulse.GetFwhm(left, right);
    CProgressState& progress = GetProgressState();
    progress.SetText1(FormatC("compressing for distance %g m", x));
    progress.SetText2(FormatC("ac %g fs", width * 1e15));
    return width;
}

double RecompressAtOptimalGratingDistance(CLumivoDoc& document, CNLSEParameter set,
                                          const CRecompressSettings& settings) {
    // Leaves before the progress dialog exists and before any field is touched.
    if (document.CurrentData.bUseSecondField != 0) return 0.0;
    set.parser = nullptr;
    set.NLSE_TYPE_OF_PROPAGATION = kElementFibre;
    set.NLSE_SELF_STEEPENING = false;
    set.NLSE_RAMAN_RESPONSE = false;
    set.NLSE_TEMP_GAIN_SATURATION = false;
    set.NLSE_SATURABLE_GAIN = false;
    set.NLSE_QUANTUM_NOISE = false;
    set.NLSE_SPM = false;
    // With the nonlinear terms, gain and loss switched off, dispersion alone shapes the pulse, so
    // the length is the one quantity that decides its width.
    set.SetValue(kRowGain, 0.0);
    set.SetValue(kRowLoss, 0.0);
    set.NLSE_DISPERSION_LIMIT_RED = 0.0;
    set.NLSE_DISPERSION_LIMIT_BLUE = 0.0;
    set.NLSE_DISPERSION_TAYLOR_WAVELENGTH = settings.wavelength_nm;
    set.SetValue(kRowBeta2, settings.beta2_ps2_per_m);
    set.SetValue(kRowBeta3, settings.beta3_ps3_per_m);
    set.NLSE_DISPERSION = true;
    set.NLSE_BETA4 = settings.beta4;
    for (double* beta : {&set.NLSE_BETA5, &set.NLSE_BETA6, &set.NLSE_BETA7, &set.NLSE_BETA8, &set.NLSE_BETA9,
                         &set.NLSE_BETA10, &set.NLSE_BETA11, &set.NLSE_BETA12, &set.NLSE_BETA13, &set.NLSE_BETA14})
        *beta = 0.0;
    // Beta5 to beta14 are zero by now, so these three decide whether there is any dispersion.
    // Without it every length would give the same width and the search would have no minimum.
    if (set.GetValue(kRowBeta2) == 0.0 && set.GetValue(kRowBeta3) == 0.0 && set.NLSE_BETA4 == 0.0) return 0.0;
    set.NLSE_NO_PBC = false;
    set.SetValue(kRowSteps, 1);
    set.NLSE_TR = 0.0;
    set.NLSE_WRITE_FILE = false;
    // The grating pair's beta3 and beta4 are not part of the search's propagation.
    ReportUnappliedSettings({CRunElement{&set, 0, {}}});
    // Value overwrites the step count and the length of its element, so the search gets a copy of
    // its own.
    auto search = std::make_unique<CNLSEParameter>(set);

    auto context = std::make_unique<CThreadInfoStruct>();
    context->Clear();
    CPropagationPosition position;
    IRunHost* host = document.GetRunHost();
    if (host != nullptr) host->CreateProgressDialog();
    CFunctionGratingCompressor function;
    function.Init(&document.CurrentData.FirstField, search.get(), context.get(), &document);
    double xMin = 0.0;
    double fMin = 0.0;
    // An initial step of 0.5 m makes the search start from 0.05 m and 0.5 m.
    function.FindMinimum(0.1 * settings.initial_step_m, settings.initial_step_m, xMin, fMin);

    // The last length tried need not be the best one, so the pulse is propagated once more over
    // xMin, this time with the document passed to Finish.
    set.SetValue(kRowFiberLength, xMin);
    set.SetValue(kRowSteps, 1);
    context->Prepare(&set, &document.CurrentData.FirstField, false, nullptr, std::string(), &position, 0, false,
                     nullptr, false, nullptr, 0, false);
    PropagateWT(context.get(), host, true, true, true, &document);
    context->Finish(&set, &document);
    if (host != nullptr) host->DestroyProgressDialog();
    return xMin;
}

void OnRecompressAtOptimalGratingDistance(CLumivoDoc& document,
                                          const std::function<bool(CRecompressSettings&)>& editSettings) {
    // The search makes the same check but only returns 0.0, so the user is told the reason here.
    if (document.CurrentData.bUseSecondField != 0) {
        Ui().MessageBox("This function does not work for two pulses.\nPlease switch off the second pulse.", "lumivo",
                        kMbOk | kMbIconError);
        return;
    }
    // Cancel returns before the undo step is pushed, so it leaves no entry in the undo history.
    if (!editSettings || !editSettings(document.RecompressSettings)) return;
    document.PushUndo();
    CNLSEParameter* current = document.GetCurrentParameter(true, true);
    const double distance = RecompressAtOptimalGratingDistance(
        document, current != nullptr ? *current : document.Parameter, document.RecompressSettings);
    CViewUpdateRequest request(false);
    request.bNewField = true;
    request.bMeasure = true;
    request.bRedraw = true;
    document.UpdateContents(&request, nullptr);
    Ui().AppendOutputText(FormatC("optimal grating distance (single pass): %f m", distance));
}

}  // namespace lumivo
