// CMyPropertyPage in its sheet: the wizard-look rule, and the page's data exchange on leaving.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "CMyPropertyPage.h"
#include "CMyPropertySheet.h"
#include "DataExchange.h"
#include "WidgetsTestSupport.h"
#include "WidgetsWaits.h"

namespace lumivo {
namespace {

// Checks how pages and their sheet cooperate, using a page with one integer field and a sheet that
// logs requests for wizard buttons. The Sheet helper builds a two-page sheet, shows it and lets
// queued calls run, so each test starts with the first page active. Activating a page triggers a
// button request in the wizard looks only. Leaving a page, or pressing Enter, runs its data
// exchange, which moves the field's text into m_nValue or refuses the change.
constexpr int kIdValue = 1201;

class CPropertyPageSample : public CMyPropertyPage {
public:
    CPropertyPageSample(const char* caption, int value) : CMyPropertyPage(600, caption), m_nValue(value) {}
    int m_nValue;

protected:
    void CreateControls() override {
        auto* top = new wxBoxSizer(wxVERTICAL);
        top->Add(new wxTextCtrl(this, kIdValue), 0, wxEXPAND | wxALL, 8);
        SetSizer(top);
    }
    void DoDataExchange(CDataExchange* pDX) override {
        CMyPropertyPage::DoDataExchange(pDX);
        // The target is an int, so text such as "x" cannot be converted; the exchange then fails
        // and the page stays active.
        DDX_Text(pDX, kIdValue, m_nValue);
    }
};

// Records every request to enable wizard buttons.
class CountingSheet : public CMyPropertySheet {
public:
    using CMyPropertySheet::CMyPropertySheet;
    void SetWizardButtons(unsigned flags) override {
        // Logged before forwarding, so the real buttons still change and tests can check both the
        // request and its effect.
        requests.push_back(flags);
        CMyPropertySheet::SetWizardButtons(flags);
    }
    std::vector<unsigned> requests;
};

// The page members are declared before the sheet and so are created first, which lets the
// constructor body add them at once. Keep that order if members are added.
struct Sheet {
    explicit Sheet(int look) : sheet(new CountingSheet(nullptr, "Sheet", look)) {
        sheet->AddPage(first);
        sheet->AddPage(second);
        sheet->Finish();
        sheet->Show();
        // A wizard page asks for its buttons in a call queued when it became active.
        EXPECT_TRUE(test::SettleUntilQueuedCallsRan());
    }
    ~Sheet() { sheet->Destroy(); }
    bool Enabled(int id) { return sheet->FindWindow(id)->IsEnabled(); }
    CPropertyPageSample* first = new CPropertyPageSample("one", 1);
    CPropertyPageSample* second = new CPropertyPageSample("two", 2);
    CountingSheet* sheet;
};

TEST(PropertyPageTest, WizardLookEnablesOnlyNextOnEveryActivation) {
    for (int look : {kSheetLookWizard, kSheetLookWizardAero}) {
        Sheet s(look);
        // Exactly one request may exist here: showing the sheet activates the first page once.
        ASSERT_EQ(s.sheet->requests, std::vector<unsigned>{kWizardNext});
        EXPECT_FALSE(s.Enabled(kIdWizardBack));
        EXPECT_TRUE(s.Enabled(kIdWizardNext));
        EXPECT_FALSE(s.Enabled(kIdWizardFinish));
        test::ClickButton(s.sheet, kIdWizardNext);
        EXPECT_TRUE(test::SettleUntilQueuedCallsRan());
        EXPECT_EQ(s.sheet->GetActiveIndex(), 1);
        EXPECT_EQ(s.sheet->requests.size(), 2u);
        // The second page is also the last one, yet Next stays enabled, because the rule does not
        // depend on the page's position.
        EXPECT_TRUE(s.Enabled(kIdWizardNext));
    }
}

TEST(PropertyPageTest, TabbedSheetAsksForNoWizardButtons) {
    Sheet s(kSheetLookTabs);
    EXPECT_EQ(s.sheet->FindWindow(kIdWizardNext), nullptr);
    ASSERT_TRUE(s.sheet->SetActivePage(1));
    EXPECT_TRUE(test::SettleUntilQueuedCallsRan());
    EXPECT_TRUE(s.sheet->requests.empty());
}

TEST(PropertyPageTest, LeavingAPageSavesItAndABadNumberKeepsItActive) {
    test::RecordingUi ui;
    Sheet s(kSheetLookTabs);
    auto* edit = dynamic_cast<wxTextCtrl*>(s.first->FindWindow(kIdValue));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetValue(), "1");
    edit->SetValue("x");
    EXPECT_FALSE(s.sheet->SetActivePage(1));
    EXPECT_EQ(s.sheet->GetActiveIndex(), 0);
    // The rejected number is reported exactly once, and the recording object catches the message
    // so that the test can count it.
    EXPECT_EQ(ui.messages.size(), 1u);
    edit->SetValue("11");
    EXPECT_TRUE(s.sheet->SetActivePage(1));
    EXPECT_EQ(s.first->m_nValue, 11);
}

// Real key presses in a field of a tabbed sheet's page: Enter presses OK, which saves the page;
// Esc cancels.
TEST(PropertyPageTest, EnterInAPageFieldPressesOkAndEscCancels) {
    // The page starts with 1 and the field is set to 12 before the key. Enter saves, giving 12;
    // Esc discards the edit, leaving 1.
    const struct {
        int key;
        int result;
        int saved;
    } cases[] = {{WXK_RETURN, wxID_OK, 12}, {WXK_ESCAPE, wxID_CANCEL, 1}};
    for (const auto& c : cases) {
        Sheet s(kSheetLookTabs);
        auto* edit = dynamic_cast<wxTextCtrl*>(s.first->FindWindow(kIdValue));
        ASSERT_NE(edit, nullptr);
        edit->SetValue("12");
        test::TypeKey(edit, c.key);
        EXPECT_TRUE(test::SettleUntil([&] { return !s.sheet->IsShown(); }))
            << "the key left the sheet open: " << c.key;
        EXPECT_EQ(s.sheet->GetReturnCode(), c.result);
        EXPECT_EQ(s.first->m_nValue, c.saved);
    }
}

}  // namespace
}  // namespace lumivo
