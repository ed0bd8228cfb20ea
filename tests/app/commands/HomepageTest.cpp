// The two commands that lead to the homepage: with an address they open it or name it; without one,
// or with one the browser cannot take, one message says which setting of which file to fill in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Homepage.h"
#include "RecordingUi.h"

namespace lumivo::testing {
namespace {

constexpr const char* kConfigFile = "/home/user/.config/lumivo7.conf";

TEST(Homepage, GotoHomepageOpensTheAddressOrSaysWhatToFillIn) {
    const struct {
        const char* address;
        bool opens;
        std::vector<std::string> parts;  // of the one message; none when the address opened
    } cases[] = {
        {"https://example.org/lumivo", true, {}},
        {"", true, {"No homepage address is set", "\"Homepage=https://...\"", "[Settings]", kConfigFile}},
        {"example.org",
         false,
         {"'example.org' could not be opened", "\"Homepage\"", "[Settings]", kConfigFile, "https://"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        test::CRecordingUi ui;
        std::vector<std::string> opened;
        OnGotoHomepage({c.address, kConfigFile}, [&](const std::string& address) {
            opened.push_back(address);
            return c.opens;
        });
        EXPECT_EQ(opened, std::string(c.address).empty() ? std::vector<std::string>{}
                                                         : std::vector<std::string>{c.address});
        if (c.parts.empty()) {
            EXPECT_TRUE(ui.messages.empty());
            continue;
        }
        ASSERT_EQ(ui.messages.size(), 1u);
        for (const std::string& part : c.parts)
            EXPECT_NE(ui.messages[0].find(part), std::string::npos) << part;
    }
}

TEST(Homepage, PythonCopyNamesTheAddressOrTheSettingToFillIn) {
    test::CRecordingUi ui;
    OnPythonCopy({"https://example.org", kConfigFile});
    OnPythonCopy({"", kConfigFile});
    EXPECT_EQ(ui.messages, (std::vector<std::string>{
                               "Please visit the homepage https://example.org to download the python reader.",
                               NoHomepageMessage(kConfigFile)}));
}

}  // namespace
}  // namespace lumivo::testing
