// The font list's choice, the text sizes and the close prompt of a modified document.
#include <gtest/gtest.h>

#include "ApplicationRules.h"
#include "RecordingUi.h"

namespace lumivo {
namespace {

// The choice runs in order: the wanted face if it is listed, then Arial, then the first entry. An
// empty wish counts as a missing face, and an empty list gives an empty name instead of reading a
// first entry that does not exist.
TEST(ApplicationRules, FontFaceFallsBackToArialThenTheFirst) {
    const std::vector<std::string> withArial = {"DejaVu Sans", "Arial", "Calibri"};
    const std::vector<std::string> withoutArial = {"DejaVu Sans", "Liberation Serif"};
    EXPECT_EQ(SelectFontFace("Calibri", withArial), "Calibri");
    EXPECT_EQ(SelectFontFace("Missing Face", withArial), "Arial");
    EXPECT_EQ(SelectFontFace("", withArial), "Arial");
    EXPECT_EQ(SelectFontFace("Missing Face", withoutArial), "DejaVu Sans");
    EXPECT_EQ(SelectFontFace("Calibri", {}), "");
}

// Only items 1 to 5 carry a scaling. The neighbours 0 and 6 and the negative item must give no
// value, so a caller can tell them from a real percentage.
TEST(ApplicationRules, TextSizeItemsSelectScalings) {
    const std::pair<int, std::optional<int>> cases[] = {{0, std::nullopt}, {1, 50},           {2, 75},
                                                        {3, 100},          {4, 150},          {5, 200},
                                                        {6, std::nullopt}, {-1, std::nullopt}};
    for (const auto& [item, scaling] : cases) EXPECT_EQ(TextScalingForItem(item), scaling) << item;
}

// Answers message boxes with a preset button. It calls the base first, so that text and style are
// still recorded for the checks.
class AnsweringUi : public test::CRecordingUi {
public:
    int MessageBox(const std::string& text, const std::string& caption, unsigned style) override {
        test::CRecordingUi::MessageBox(text, caption, style);
        return answer;
    }
    int answer = kIdCancel;
};

TEST(ApplicationRules, ClosePromptOfAModifiedDocument) {
    struct Case {
        bool modified;
        int answer;
        bool saveSucceeds;
        bool closes;
        int saves;
    };
    // Cancel keeps the document open and No closes it, both without saving. After Yes the result
    // of the save decides: a failed save must keep the document open, or its changes would be
    // lost.
    const Case cases[] = {
        {false, kIdCancel, true, true, 0},  // unmodified: no prompt at all
        {true, kIdCancel, true, false, 0}, {true, kIdNo, true, true, 0},
        {true, kIdYes, true, true, 1},     {true, kIdYes, false, false, 1},
    };
    for (const Case& c : cases) {
        // AskSaveModified takes no UI argument, yet its prompt reaches this object, so it must
        // exist before the call. A new one per case keeps the message count at one.
        AnsweringUi ui;
        ui.answer = c.answer;
        int saves = 0;
        // The callback stands in for saving. Counting its calls shows that it runs once after Yes
        // and not at all otherwise.
        const bool closes = AskSaveModified(c.modified, [&] {
            ++saves;
            return c.saveSucceeds;
        });
        EXPECT_EQ(closes, c.closes) << c.answer;
        EXPECT_EQ(saves, c.saves);
        if (c.modified) {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0], "Document has been modified. Save it before closing?");
            EXPECT_EQ(ui.styles[0], unsigned(kMbYesNoCancel));
        } else {
            EXPECT_TRUE(ui.messages.empty());
        }
    }
}

}  // namespace
}  // namespace lumivo
