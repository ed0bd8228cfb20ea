#pragma once
// The application's small rules, apart from its window: which font face the ribbon's list shows,
// which text scaling a size item selects, and the close prompt of a modified document.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumivo {

// The application font until the settings name another ("Settings"/"Font").
inline constexpr const char* kDefaultFontFace = "Calibri";
inline constexpr const char* kFontConfigKey = "Settings/Font";

// The face the font list selects: the application's font when the list has it, else "Arial",
// else the first face; "" for an empty list.
std::string SelectFontFace(const std::string& applicationFont, const std::vector<std::string>& faces);

// The view's "text_scaling" in % for item 1..5 of the text-size list (50, 75, 100, 150, 200);
// none for item 0 (the hint) and anything else.
std::optional<int> TextScalingForItem(int item);

// The close prompt of a modified document: true when the document may close. Unmodified: true at
// once. Otherwise "Document has been modified. Save it before closing?" with Yes, No and Cancel:
// Yes saves (and closes only when the save succeeded), No closes without saving, Cancel keeps it.
bool AskSaveModified(bool modified, const std::function<bool()>& save);

}  // namespace lumivo
