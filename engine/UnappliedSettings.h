#pragma once
// The settings an element carries that its propagation leaves out, and the line through which a run
// says so in the message pane when it starts. The step integrates dispersion and the Kerr term only:
// with the Taylor model just beta1 and beta2; no Raman response, self-steepening or two-photon
// absorption; and a rate-equation gain element passes the field on unchanged.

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
// Evaluates rows 6 and 9 as the run does, so their caches change.
std::vector<std::string> UnappliedSettings(CNLSEParameter& set, const std::vector<int>& variedRows = {});

// The message pane's line for the elements of one run: kUnappliedSettingsLead, then each setting once,
// followed by the elements that carry it when they are loop slots or loop-mirror sub-elements
// ("Raman response (elements 1, 3)"). A loop mirror's sub-elements are read from their files as its
// run reads them. Empty when no element carries any of them.
std::string UnappliedSettingsText(const std::vector<CRunElement>& elements);

// Appends UnappliedSettingsText to the message pane, nothing when it is empty: once per run, before
// it starts.
void ReportUnappliedSettings(const std::vector<CRunElement>& elements);

}  // namespace lumivo
