#pragma once
// The settings an element carries that its propagation leaves out, and the lines through which a run
// says so in the message pane when it starts. The step integrates dispersion and the Kerr term only:
// with the Taylor model just beta1 and beta2; no Raman response, self-steepening or two-photon
// absorption; and a rate-equation gain element passes the field on unchanged. A parameter row the run
// reads whose text does not evaluate is taken as 0, which is named too.

#include <string>
#include <vector>

namespace lumivo {

class CNLSEParameter;

// The settings in the user's words, in the order the line names them.
inline constexpr const char* kUnappliedRaman = "Raman response";
inline constexpr const char* kUnappliedRamanText = "a Raman response h_R(t) other than the default one";
inline constexpr const char* kUnappliedSelfSteepening = "self-steepening";
inline constexpr const char* kUnappliedTwoPhotonAbsorption = "two-photon absorption";
inline constexpr const char* kUnappliedHigherTaylorOrders = "beta3 to beta14 of the Taylor dispersion";
inline constexpr const char* kUnappliedRateEquationGain = "rate-equation gain";
// What the line begins with.
inline constexpr const char* kUnappliedSettingsLead = "not part of this propagation: ";
// What the line of the rows that do not evaluate begins with.
inline constexpr const char* kUnevaluatedRowsLead = "does not evaluate, taken as 0: ";

// One element a run goes through; a run lists each of its elements once.
struct CRunElement {
    CNLSEParameter* set = nullptr;
    // The element's slot in the loop, 1 to 10; 0 for the one element of a single run.
    int slot = 0;
    // Rows a parameter variation writes into the element before each point: they count as set whatever
    // the element holds at the start.
    std::vector<int> varied_rows;
};

// What set's own propagation leaves out, as the constants above in their order; empty for nothing.
// The term switches count only for the integrated kinds (fibre), whose step they would belong to.
// Rows 6 and 9 are evaluated through set's formula parser, which leaves every value as it was (without
// the program's parser attached their caches change, as GetValue leaves them).
std::vector<std::string> UnappliedSettings(CNLSEParameter& set, const std::vector<int>& variedRows = {});

// The rows whose values set's own propagation uses, by its kind and the switches of its terms, in
// row order: what the step, the set-up of an integrated kind or the action of a lumped kind reads.
// Rows of another kind, of a switched-off term, of a term the step leaves out and the integer rows
// (read as their leading number, never evaluated) are not among them.
std::vector<int> RowsTheRunReads(const CNLSEParameter& set);

// Of RowsTheRunReads, the rows whose text does not evaluate through set's formula parser and so is
// taken as 0, in row order. An empty text and "inf" are the written forms of 0 (a flat phase front is
// "inf") and count as evaluated; varied rows get their values written before each point. The callers
// attach the parser the run evaluates with (or the document's, which knows the same names) before they
// report; a set without the program's formula parser attached is not checked. Asking leaves every
// value, the set's and those its texts may assign to, as it was (CFormulaParser::Evaluates).
std::vector<int> UnevaluatedRows(CNLSEParameter& set, const std::vector<int>& variedRows = {});

// The message pane's line for the elements of one run: kUnappliedSettingsLead, then each setting once,
// followed by the elements that carry it when they are loop slots or loop-mirror sub-elements
// ("Raman response (elements 1, 3)"). A loop mirror's sub-elements are read from their files as its
// run reads them. Empty when no element carries any of them.
std::string UnappliedSettingsText(const std::vector<CRunElement>& elements);

// The line of the rows that do not evaluate: kUnevaluatedRowsLead, then each row's display name and
// text in quotes, once for each text, followed by the elements as UnappliedSettingsText names them
// (NLSE.loss "0.1x" (elements 1, 3)). Empty when every row evaluates.
std::string UnevaluatedRowsText(const std::vector<CRunElement>& elements);

// Appends UnappliedSettingsText and then UnevaluatedRowsText to the message pane, each only when it
// is not empty: once per run, before it starts.
void ReportUnappliedSettings(const std::vector<CRunElement>& elements);

}  // namespace lumivo
