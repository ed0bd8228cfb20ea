// The ribbon's layout against the document's command table.
#include <gtest/gtest.h>

#include <string>

#include "DocumentCommandTable.h"
#include "RibbonLayout.h"

namespace lumivo {
namespace {

const RibbonElement* FindByLabel(const std::string& label) {
    for (const RibbonPage& page : RibbonPages())
        for (const RibbonPanel& panel : page.panels)
            for (const RibbonElement& element : panel.elements)
                if (element.label == label) return &element;
    return nullptr;
}

// The short ribbon labels of the selection tools send the command that does what they say: "zero
// imag" clears the imaginary part, not the real one.
TEST(RibbonLayout, SelectionButtonsSendTheCommandTheirLabelNames) {
    const struct {
        const char* ribbonLabel;
        const char* menuLabel;
    } cases[] = {
        {"zero imag", "clear imaginary part"},
        {"zero real", "clear real part"},
        {"zero phase", "Zero Phase Pulse"},
        {"zero", "zero"},
        {"zero outside selection", "zero outside selection"},
    };
    for (const auto& c : cases) {
        const RibbonElement* element = FindByLabel(c.ribbonLabel);
        ASSERT_NE(element, nullptr) << c.ribbonLabel;
        const DocumentCommand* command = FindDocumentCommand(element->id);
        ASSERT_NE(command, nullptr) << c.ribbonLabel;
        EXPECT_STREQ(command->menuLabel, c.menuLabel) << c.ribbonLabel;
    }
}

}  // namespace
}  // namespace lumivo
