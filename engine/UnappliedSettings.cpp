#include "UnappliedSettings.h"

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include "CDispersionModel.h"
#include "CFormulaParser.h"
#include "CNLSEParameter.h"
#include "ElementActions.h"
#include "ParameterFileLoader.h"
#include "ParameterRows.h"
#include "UiServices.h"

namespace lumivo {

namespace {

// A loop mirror inside this many loop mirrors loads no sub-elements of its own (as its run does).
constexpr int kLoopMirrorDepth = 2;

constexpr std::array<const char*, 6> kOrder = {kUnappliedRaman,
                                               kUnappliedRamanText,
                                               kUnappliedSelfSteepening,
                                               kUnappliedTwoPhotonAbsorption,
                                               kUnappliedHigherTaylorOrders,
                                               kUnappliedRateEquationGain};

bool IsIntegratedKind(int kind) { return kind == kElementFibre || kind == kElementFibreOneFramePerStep; }

// The dispersion types GetDispersionModel builds a Taylor model for: every one it does not name.
bool IsTaylorDispersion(int type) {
    return type != CDispersionModel::kSellmeier && type != CDispersionModel::kPhotonicCrystalFiber &&
           type != CDispersionModel::kHollowCore;
}

bool RowIsSet(CNLSEParameter& set, int row, const std::vector<int>& variedRows) {
    if (std::find(variedRows.begin(), variedRows.end(), row) != variedRows.end()) return true;
    // The program's parser tells the value without a trace: the row may assign to a, b or c, which the
    // run reads afterwards.
    if (auto* parser = dynamic_cast<CFormulaParser*>(set.parser)) {
        double value = 0.0;
        return parser->Evaluates(set.expression[static_cast<size_t>(row)], &value) && value != 0.0;
    }
    return set.GetValue(row) != 0.0;
}

bool HigherTaylorOrdersSet(CNLSEParameter& set, const std::vector<int>& variedRows) {
    if (!set.NLSE_DISPERSION || !IsTaylorDispersion(set.NLSE_TYPE_OF_DISPERSION)) return false;
    if (RowIsSet(set, kRowBeta3, variedRows)) return true;
    for (const double beta :
         {set.NLSE_BETA4, set.NLSE_BETA5, set.NLSE_BETA6, set.NLSE_BETA7, set.NLSE_BETA8, set.NLSE_BETA9,
          set.NLSE_BETA10, set.NLSE_BETA11, set.NLSE_BETA12, set.NLSE_BETA13, set.NLSE_BETA14})
        if (beta != 0.0) return true;
    return false;
}

// Where an element sits in the run: its loop slot (0 for a single run) and, inside loop mirrors, the
// sub-element slots (1 to 5) down to it.
struct CPlace {
    int slot = 0;
    std::vector<int> sub;

    std::string Label() const {
        std::string text = slot > 0 ? "element " + std::to_string(slot) : std::string();
        for (const int k : sub)
            text += (text.empty() ? "" : " ") + std::string("sub-element ") + std::to_string(k);
        return text;
    }
};

// The places that carry one setting, in the order of the run.
using Places = std::vector<CPlace>;

// "elements 1, 3" for loop slots alone, otherwise the labels one after the other; the one element of a
// single run has none. count: how many places were named.
std::string JoinPlaces(const Places& places, size_t& count) {
    std::vector<std::string> labels;
    for (const CPlace& p : places)
        if (!p.Label().empty()) labels.push_back(p.Label());
    count = labels.size();
    const bool slotsOnly = std::all_of(places.begin(), places.end(),
                                       [](const CPlace& p) { return p.slot > 0 && p.sub.empty(); });
    std::string text;
    if (slotsOnly && places.size() > 1) {
        for (const CPlace& p : places) text += (text.empty() ? "elements " : ", ") + std::to_string(p.slot);
        return text;
    }
    for (const std::string& label : labels) text += (text.empty() ? "" : ", ") + label;
    return text;
}

// What is done with each set a run goes through: the set, its place and the rows a variation writes.
using VisitSet = std::function<void(CNLSEParameter&, const CPlace&, const std::vector<int>&)>;

void Walk(CNLSEParameter& set, const CPlace& place, const std::vector<int>& variedRows, int depth,
          const VisitSet& visit) {
    visit(set, place, variedRows);
    if (set.NLSE_TYPE_OF_PROPAGATION != kElementLoopMirror || depth >= kLoopMirrorDepth) return;
    for (int k = 0; k < CNLSEParameter::kNolmSlotCount; ++k) {
        const std::string& file = set.NolmFile(k);
        if (file.empty()) continue;
        auto sub = std::make_unique<CNLSEParameter>();
        if (!LoadParameterFile(file, sub.get(), set.parser, true)) continue;
        CPlace inner = place;
        inner.sub.push_back(k + 1);
        // A variation writes its values into the sub-elements too.
        Walk(*sub, inner, variedRows, depth + 1, visit);
    }
}

// Every set of the run in its order, loop-mirror sub-elements after their mirror.
void WalkRun(const std::vector<CRunElement>& elements, const VisitSet& visit) {
    for (const CRunElement& element : elements) {
        if (element.set == nullptr) continue;
        CPlace place;
        place.slot = element.slot;
        Walk(*element.set, place, element.varied_rows, 0, visit);
    }
}

// The item followed by the places that carry it, when they have names.
std::string WithPlaces(std::string item, const Places& places) {
    size_t named = 0;
    const std::string where = JoinPlaces(places, named);
    if (!where.empty()) item += " (" + where + ")";
    return item;
}

// One by one: g++ 12 at -O2 takes the insertion of a list into an empty vector for a write past its
// end (-Wstringop-overflow), which it is not.
void AppendRows(std::vector<int>& rows, std::initializer_list<int> list) {
    for (const int row : list) rows.push_back(row);
}

// The rows the pulse of a pulse injection (and the drive of a driven cavity) is made from.
constexpr std::initializer_list<int> kInjectedPulseRows = {
    kRowInjectWavelength, kRowInjectEnergy, kRowInjectDuration, kRowInjectShift, kRowInjectChirp};

void AddIntegratedRows(const CNLSEParameter& set, std::vector<int>& rows) {
    const auto add = [&rows](std::initializer_list<int> list) { AppendRows(rows, list); };
    if (set.NLSE_USE_BPM) {
        // The element's length is the beam path's, and the Kerr term's area the beam's.
        add({kRowBpmInitialBeamDiameter, kRowBpmInitialPhaseFrontRadius, kRowBpmFocalLength, kRowBpmDistance,
             kRowBpmPasses});
        if (set.NLSE_USE_BPM_INITIAL_FOCUSING) add({kRowBpmInitialFocalLength, kRowBpmInitialDistance});
        if (set.NLSE_USE_BPM_NONLINEAR_FOCUSING) add({kRowN2});
    } else {
        add({kRowFiberLength});
        // gamma, and the saturation energy of the temporal gain saturation, come from the diameter.
        if (set.NLSE_SPM || set.NLSE_TEMP_GAIN_SATURATION) add({kRowModeFieldDiameter});
    }
    if (set.NLSE_SPM) add({kRowN2});
    add({kRowLoss, kRowLocalError});
    // A gain profile from a file sets the gain row to 1 itself.
    if (!set.NLSE_USE_GAIN_FILE) add({kRowGain});
    if (set.NLSE_SATURABLE_GAIN) add({kRowGainSaturation});
    if (set.NLSE_DISPERSION) {
        if (IsTaylorDispersion(set.NLSE_TYPE_OF_DISPERSION))
            add({kRowBeta2});
        else if (set.NLSE_TYPE_OF_DISPERSION == CDispersionModel::kPhotonicCrystalFiber)
            add({kRowPcfPitch, kRowPcfHoleDiameter});
    }
    if (set.NLSE_LLE) {
        add({kRowLleIndex, kRowLleTransmission, kRowLleDetuning, kRowLleScaling});
        add(kInjectedPulseRows);
    }
}

// The text counts as 0 written out: nothing (blanks) or "inf", which the parser gives as 0.
bool IsWrittenZero(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return true;
    return text.substr(first, text.find_last_not_of(' ') + 1 - first) == "inf";
}

}  // namespace

std::vector<int> RowsTheRunReads(const CNLSEParameter& set) {
    std::vector<int> rows;
    const auto add = [&rows](std::initializer_list<int> list) { AppendRows(rows, list); };
    switch (set.NLSE_TYPE_OF_PROPAGATION) {
        case kElementFibre:
        case kElementFibreOneFramePerStep:
            AddIntegratedRows(set, rows);
            break;
        case kElementSaturableAbsorber:
            // The other two absorber models have settings of their own.
            if (set.NLSE_BSAMWTB)
                add({kRowSamUnsaturatedReflectivity, kRowSamSaturableReflectivity, kRowSamSaturationFluence,
                     kRowSamFocalSpot, kRowSamTau});
            break;
        case kElementPulseInjection:
            add(kInjectedPulseRows);
            add({kRowInjectTransmission, kRowInjectPhase});
            break;
        case kElementPulseManipulation:
            if (set.NLSE_CREATE_PULSE) {
                add({kRowPulseArrayWavelength, kRowPulseDuration, kRowPulseRepetitionRate, kRowPulseChirp,
                     kRowPulseCubicChirp, kRowPulseWavelength, kRowPulseShift, kRowPulsePhase,
                     kRowPulseSeparation, kRowPulseRelativeMagnitude});
                add({set.NLSE_RE_USE_ENERGY_AS_MASTER ? kRowPulseEnergy : kRowPulseAveragePower});
            }
            if (set.NLSE_MANIPULATION_DOUBLE_PULSES) add({kRowManipulationDoublePulseDelay});
            break;
        case kElementLoopMirror:
            add({kRowNolmSplittingRatio});
            break;
        default:
            // The custom filter and the polarisation element have settings of their own; a rate-equation
            // gain element passes the field on.
            break;
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

std::vector<int> UnevaluatedRows(CNLSEParameter& set, const std::vector<int>& variedRows) {
    std::vector<int> rows;
    auto* parser = dynamic_cast<CFormulaParser*>(set.parser);
    if (parser == nullptr) return rows;
    for (const int row : RowsTheRunReads(set)) {
        if (std::find(variedRows.begin(), variedRows.end(), row) != variedRows.end()) continue;
        const std::string& text = set.expression[static_cast<size_t>(row)];
        if (!IsWrittenZero(text) && !parser->Evaluates(text)) rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> UnappliedSettings(CNLSEParameter& set, const std::vector<int>& variedRows) {
    std::vector<std::string> settings;
    if (set.NLSE_TYPE_OF_PROPAGATION == kElementRateEquationGain) {
        settings.emplace_back(kUnappliedRateEquationGain);
        return settings;
    }
    if (!IsIntegratedKind(set.NLSE_TYPE_OF_PROPAGATION)) return settings;
    if (set.NLSE_RAMAN_RESPONSE) settings.emplace_back(kUnappliedRaman);
    if (set.NLSE_HR != kDefaultRamanResponse) settings.emplace_back(kUnappliedRamanText);
    if (set.NLSE_SELF_STEEPENING) settings.emplace_back(kUnappliedSelfSteepening);
    if (RowIsSet(set, kRowTwoPhotonAbsorption, variedRows))
        settings.emplace_back(kUnappliedTwoPhotonAbsorption);
    if (HigherTaylorOrdersSet(set, variedRows)) settings.emplace_back(kUnappliedHigherTaylorOrders);
    return settings;
}

std::string UnappliedSettingsText(const std::vector<CRunElement>& elements) {
    std::array<Places, kOrder.size()> found;
    WalkRun(elements, [&found](CNLSEParameter& set, const CPlace& place, const std::vector<int>& variedRows) {
        for (const std::string& setting : UnappliedSettings(set, variedRows)) {
            const auto at = std::find(kOrder.begin(), kOrder.end(), setting) - kOrder.begin();
            found[static_cast<size_t>(at)].push_back(place);
        }
    });
    std::string text;
    for (size_t i = 0; i < kOrder.size(); ++i) {
        const Places& places = found[i];
        if (places.empty()) continue;
        std::string item = kOrder[i];
        // The gain element is named with what it does instead.
        if (item == kUnappliedRateEquationGain) {
            size_t named = 0;
            const std::string where = JoinPlaces(places, named);
            const char* verb = named > 1 ? " pass" : " passes";
            item +=
                " (" + (where.empty() ? std::string("the element") : where) + verb + " the field unchanged)";
        } else {
            item = WithPlaces(item, places);
        }
        text += (text.empty() ? kUnappliedSettingsLead : ", ") + item;
    }
    return text;
}

std::string UnevaluatedRowsText(const std::vector<CRunElement>& elements) {
    // Each row with each of its texts once, in the order the run meets them.
    std::vector<std::pair<std::string, Places>> found;
    WalkRun(elements, [&found](CNLSEParameter& set, const CPlace& place, const std::vector<int>& variedRows) {
        for (const int row : UnevaluatedRows(set, variedRows)) {
            const std::string item =
                set.GetName(row) + " \"" + set.expression[static_cast<size_t>(row)] + "\"";
            auto at =
                std::find_if(found.begin(), found.end(), [&item](const auto& f) { return f.first == item; });
            if (at == found.end()) at = found.insert(found.end(), {item, {}});
            at->second.push_back(place);
        }
    });
    std::string text;
    for (const auto& [item, places] : found)
        text += (text.empty() ? kUnevaluatedRowsLead : ", ") + WithPlaces(item, places);
    return text;
}

void ReportUnappliedSettings(const std::vector<CRunElement>& elements) {
    for (const std::string& text : {UnappliedSettingsText(elements), UnevaluatedRowsText(elements)})
        if (!text.empty()) Ui().AppendOutputText(text);
}

}  // namespace lumivo
