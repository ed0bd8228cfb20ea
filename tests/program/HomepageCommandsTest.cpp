// The two commands that lead to the program's homepage, as the user reaches them at a first start,
// when the setting that holds its address is still empty: Tools → "Goto Homepage for Update" through
// the keyboard and the ribbon's "Python" with a real click. Each says once which setting to fill in,
// instead of doing nothing or naming a blank address.
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "HandledInput.h"
#include "ProgramTestSupport.h"
#include "WxCommandIds.h"

namespace lumivo {
namespace {

constexpr unsigned kGotoHomepage = 36100;
constexpr unsigned kPythonCopy = 33023;

using test::SettleUntil;

class HomepageCommands : public ProgramWindowTest {
protected:
    HomepageCommands() : ProgramWindowTest("lumivo-homepage") {}

    // Alt+T opens "Tools", End picks its last entry, "Goto Homepage for Update", and Enter runs it.
    void GotoHomepageFromTheMenu() {
        wxMenuBar* bar = m_frame->GetMenuBar();
        ASSERT_NE(bar, nullptr);
        const int index = bar->FindMenu("Tools");
        ASSERT_NE(index, wxNOT_FOUND);
        wxMenu* tools = bar->GetMenu(static_cast<size_t>(index));
        ASSERT_EQ(ToCommandId(tools->FindItemByPosition(tools->GetMenuItemCount() - 1)->GetId()),
                  kGotoHomepage);
        ASSERT_EQ(tools->FindItemByPosition(tools->GetMenuItemCount() - 1)->GetItemLabelText(),
                  "Goto Homepage for Update");
        test::MenuSteps menus;
        test::GiveKeyboardFocus(*m_frame);
        wxUIActionSimulator keyboard;
        keyboard.Char('t', wxMOD_ALT);
        ASSERT_TRUE(SettleUntil([&] { return menus.Opened(tools); })) << "Alt+T did not open the Tools menu";
        keyboard.Char(WXK_END);
        ASSERT_TRUE(SettleUntil([&] { return menus.Highlighted(ToWxId(kGotoHomepage)); }))
            << "End did not choose the last entry";
        keyboard.Char(WXK_RETURN);
        SettleUntil([this] { return !m_ui.messages.empty(); });
    }

    // A real click on the ribbon's "Python" (Postprocessing → "Conversion to ...").
    void ClickPython() {
        const wxPoint button = test::RibbonButton(*m_frame, kPythonCopy);
        test::GiveKeyboardFocus(*m_frame);
        test::ClickAt(button);
        SettleUntil([this] { return !m_ui.messages.empty(); });
    }

    static bool NamesTheSetting(const std::string& message) {
        return message.find("No homepage address is set") != std::string::npos &&
               message.find("Homepage=") != std::string::npos &&
               message.find("[Settings]") != std::string::npos &&
               message.find("lumivo7.conf") != std::string::npos;
    }
};

TEST_F(HomepageCommands, WithNoAddressBothCommandsNameTheSettingToFillIn) {
    ASSERT_TRUE(m_app->m_strHomepage.empty());

    GotoHomepageFromTheMenu();
    ASSERT_EQ(m_ui.messages.size(), 1u) << "Goto Homepage for Update said nothing";
    EXPECT_TRUE(NamesTheSetting(m_ui.messages[0])) << m_ui.messages[0];

    m_ui.messages.clear();
    ClickPython();
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_TRUE(NamesTheSetting(m_ui.messages[0])) << m_ui.messages[0];
    EXPECT_EQ(m_ui.messages[0].find("homepage  "), std::string::npos) << m_ui.messages[0];
}

// An address the browser is never asked to open (not http or https) is named in a message; a web
// address keeps the Python text as it was.
TEST_F(HomepageCommands, AnAddressIsOpenedOrNamed) {
    m_app->m_strHomepage = "www.example.org/lumivo";
    GotoHomepageFromTheMenu();
    ASSERT_EQ(m_ui.messages.size(), 1u) << "Goto Homepage for Update said nothing";
    EXPECT_NE(m_ui.messages[0].find("'www.example.org/lumivo'"), std::string::npos) << m_ui.messages[0];
    EXPECT_NE(m_ui.messages[0].find("https://"), std::string::npos) << m_ui.messages[0];

    m_app->m_strHomepage = "https://example.org/lumivo";
    m_ui.messages.clear();
    ClickPython();
    EXPECT_EQ(m_ui.messages,
              std::vector<std::string>{
                  "Please visit the homepage https://example.org/lumivo to download the python reader."});
}

}  // namespace
}  // namespace lumivo
