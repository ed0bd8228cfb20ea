#include "UnappliedSettings.h"

#include <algorithm>
#include <array>
#include <memory>

#include "CDispersionModel.h"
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

void Collect(CNLSEParameter& set, const CPlace& place, const std::vector<int>& variedRows, int depth,
             std::array<Places, kOrder.size()>& found) {
    for (const std::string& setting : UnappliedSettings(set, variedRows)) {
        const auto at = std::find(kOrder.begin(), kOrder.end(), setting) - kOrder.begin();
        found[static_cast<size_t>(at)].push_back(place);
    }
    if (set.NLSE_TYPE_OF_PROPAGATION != kElementLoopMirror || depth >= kLoopMirrorDepth) return;
    for (int k = 0; k < CNLSEParameter::kNolmSlotCount; ++k) {
        const std::string& file = set.NolmFile(k);
        if (file.empty()) continue;
        auto sub = std::make_unique<CNLSEParameter>();
        if (!LoadParameterFile(file, sub.get(), set.parser, true)) continue;
        CPlace inner = place;
        inner.sub.push_back(k + 1);
        // A variation writes its values into the sub-elements too.
        Collect(*sub, inner, variedRows, depth + 1, found);
    }
}

}  // namespace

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
    for (const CRunElement& element : elements) {
        if (element.set == nullptr) continue;
        CPlace place;
        place.slot = element.slot;
        Collect(*element.set, place, element.varied_rows, 0, found);
    }
    std::string text;
    for (size_t i = 0; i < kOrder.size(); ++i) {
        const Places& places = found[i];
        if (places.empty()) continue;
        std::string item = kOrder[i];
        size_t named = 0;
        const std::string where = JoinPlaces(places, named);
        // The gain element is named with what it does instead.
        if (item == kUnappliedRateEquationGain) {
            const char* verb = named > 1 ? " pass" : " passes";
            item +=
                " (" + (where.empty() ? std::string("the element") : where) + verb + " the field unchanged)";
        } else if (!where.empty()) {
            item += " (" + where + ")";
        }
        text += (text.empty() ? kUnappliedSettingsLead : ", ") + item;
    }
    return text;
}

void ReportUnappliedSettings(const std::vector<CRunElement>& elements) {
    const std::string text = UnappliedSettingsText(elements);
    if (!text.empty()) Ui().AppendOutputText(text);
}

}  // namespace lumivo
