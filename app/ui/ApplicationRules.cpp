/*
 * Answers three small questions: which listed font face to select, which scaling a list item
 * means, and whether a modified document may close. Only the last one involves the user, through a
 * message box.
 */
#include "ApplicationRules.h"

#include <algorithm>
#include <array>

#include "UiServices.h"

namespace lumivo {

std::string SelectFontFace(const std::string& applicationFont, const std::vector<std::string>& faces) {
    for (const std::string& wanted : {applicationFont, std::string("Arial")})
        if (std::find(faces.begin(), faces.end(), wanted) != faces.end()) return wanted;
    return faces.empty() ? std::string() : faces.front();
}

std::optional<int> TextScalingForItem(int item) {
    constexpr std::array<int, 5> kScalings = {50, 75, 100, 150, 200};
    if (item < 1 || item > 5) return std::nullopt;
    // Items count from 1 and the table from 0, so item 3 reads entry 2, which is 100.
    return kScalings[item - 1];
}

bool AskSaveModified(bool modified, const std::function<bool()>& save) {
    if (!modified) return true;
    const int answer =
        Ui().MessageBox("Document has been modified. Save it before closing?", "lumivo", kMbYesNoCancel);
    if (answer == kIdCancel) return false;
    // The result of save decides, so a failed save keeps the document open.
    if (answer == kIdYes) return save();
    return true;
}

}  // namespace lumivo
