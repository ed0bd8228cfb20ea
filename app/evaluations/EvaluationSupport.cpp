/*
 * Keeps the process-wide evaluation host and the small steps that the evaluations share. The file
 * question goes to Ui(), the decimal-point question to the host, and the update helper hands the
 * document a request built from a list of flag members.
 */
#include "EvaluationSupport.h"

#include "CLumivoDoc.h"
#include "CommonUtilities.h"
#include "IEvaluationHost.h"
#include "UiServices.h"

namespace lumivo {

namespace {
IEvaluationHost* g_host = nullptr;
}  // namespace

IEvaluationHost* SetEvaluationHost(IEvaluationHost* host) {
    IEvaluationHost* previous = g_host;
    g_host = host;
    return previous;
}

IEvaluationHost* GetEvaluationHost() { return g_host; }

bool AskPropagationFile(CLumivoDoc& doc, std::string& path, bool remember) {
    if (!Ui().FileDialog(true, "bpfx", doc.LastEvaluationFile, kPropagationFileFilter, path)) return false;
    if (remember) doc.LastEvaluationFile = path;
    return true;
}

bool AskDecimalPointChoice(bool& decimalPoint) {
    // The preset travels in the same reference as the answer, so decimalPoint is overwritten even
    // when the function then returns false.
    decimalPoint = GetDecimalPointChoice();
    IEvaluationHost* host = GetEvaluationHost();
    if (host == nullptr || !host->AskDecimalPoint(decimalPoint)) return false;
    SetDecimalPointChoice(decimalPoint);
    return true;
}

CViewUpdateRequest RequestOf(std::initializer_list<bool CViewUpdateRequest::*> flags) {
    CViewUpdateRequest request;
    for (bool CViewUpdateRequest::*flag : flags) request.*flag = true;
    return request;
}

void RunCentralUpdate(CLumivoDoc& doc, std::initializer_list<bool CViewUpdateRequest::*> flags) {
    const CViewUpdateRequest request = RequestOf(flags);
    doc.UpdateContents(&request, nullptr);
}

}  // namespace lumivo
