#pragma once
// Steps shared by the evaluations of propagation and parameter-variation files: the file question,
// the copy set-up and the central update's request.

#include <initializer_list>
#include <string>

#include "CViewUpdateRequest.h"

namespace lumivo {

class CLumivoDoc;

inline constexpr const char* kPropagationFileFilter = "propagation file (*.bpfx)|*.bpfx|All Files (*.*)|*.*||";

// Asks for a propagation file to open, starting from the document's LastEvaluationFile; with remember
// the choice becomes LastEvaluationFile. False on Cancel.
bool AskPropagationFile(CLumivoDoc& doc, std::string& path, bool remember = true);

// The copy set-up preset from the process-wide decimal-point choice; on OK the choice is stored and
// given in decimalPoint. False on Cancel or without an evaluation host.
bool AskDecimalPointChoice(bool& decimalPoint);

// A request with the named flags set.
CViewUpdateRequest RequestOf(std::initializer_list<bool CViewUpdateRequest::*> flags);
// The central update with the named flags and no parameter set.
void RunCentralUpdate(CLumivoDoc& doc, std::initializer_list<bool CViewUpdateRequest::*> flags);

}  // namespace lumivo
