// CMyDialog: keyboard behaviour, the data exchange in both directions, number edits that refuse
// a text, and the remembered placement.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "CMyDialog.h"
#include "CMyPropertySheet.h"
#include "DataExchange.h"
#include "DialogPlacement.h"
#include "WidgetsTestSupport.h"
#include "WidgetsWaits.h"

namespace lumivo {
namespace {

enum { kIdWidth = 1001, kIdCount = 1002, kIdFlag = 1003, kIdKind = 1004, kIdColour = 1005, kIdName = 1006 };

// A dialog with one control of each kind the exchange routines take.
class CDialogSample : public CMyDialog {
public:
    explicit CDialogSample(wxWindow* parent = nullptr) : CMyDialog(484, parent, "Sample") {
        auto* grid = new wxFlexGridSizer(2, wxSize(8, 4));
        auto row = [&](const char* label, wxWindow* control) {
            grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
            grid->Add(control, 1, wxEXPAND);
        };
        row("width", new wxTextCtrl(this, kIdWidth));
        row("count", new wxTextCtrl(this, kIdCount));
        row("name", new wxTextCtrl(this, kIdName));
        row("", new wxCheckBox(this, kIdFlag, "flag", wxDefaultPosition, wxDefaultSize, wxCHK_3STATE));
        auto* kind = new wxChoice(this, kIdKind);
        kind->Append(std::vector<wxString>{"a", "b", "c"});
        row("kind", kind);
        row("colour", new wxColourPickerCtrl(this, kIdColour));
        auto* top = new wxBoxSizer(wxVERTICAL);
        top->Add(grid, 1, wxEXPAND | wxALL, 8);
        top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
        SetSizerAndFit(top);
    }

    double m_dWidth = 1.5;
    int m_nCount = 7;
    std::string m_strName = "first";
    bool m_bFlag = true;
    int m_nKind = 1;
    ColorRef m_color = MakeRgb(10, 20, 30);
    int m_nExchanges[2] = {0, 0};  // loads, saves

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CMyDialog::DoDataExchange(pDX);
        ++m_nExchanges[pDX->m_bSaveAndValidate ? 1 : 0];
        DDX_Text(pDX, kIdName, m_strName);
        DDX_Text(pDX, kIdWidth, m_dWidth);
        DDX_Text(pDX, kIdCount, m_nCount);
        DDX_CheckFlag(pDX, kIdFlag, m_bFlag);
        DDX_ComboIndex(pDX, kIdKind, m_nKind);
        DDX_ColorButton(pDX, kIdColour, m_color);
    }
};

class MyDialogTest : public testing::Test {
protected:
    MyDialogTest() : config("dialogtest") {}
    ~MyDialogTest() override { dialog->Destroy(); }

    template <class Control>
    Control* Get(int id) {
        auto* control = dynamic_cast<Control*>(dialog->FindWindow(id));
        EXPECT_NE(control, nullptr) << "control " << id;
        return control;
    }
    void Type(int id, const char* text) { Get<wxTextCtrl>(id)->SetValue(text); }

    test::ScopedConfig config;
    test::RecordingUi ui;
    CDialogSample* dialog = new CDialogSample;
};

TEST_F(MyDialogTest, OpeningFillsTheControlsThenSavesThemOnce) {
    dialog->Show();
    ASSERT_TRUE(test::SettleUntilQueuedCallsRan());
    EXPECT_EQ(dialog->m_nExchanges[0], 1);
    EXPECT_EQ(dialog->m_nExchanges[1], 1);
    EXPECT_EQ(Get<wxTextCtrl>(kIdWidth)->GetValue(), "1.5");
    EXPECT_EQ(Get<wxTextCtrl>(kIdCount)->GetValue(), "7");
    EXPECT_EQ(Get<wxCheckBox>(kIdFlag)->Get3StateValue(), wxCHK_CHECKED);
    EXPECT_EQ(Get<wxChoice>(kIdKind)->GetSelection(), 1);
    EXPECT_EQ(FromWxColour(Get<wxColourPickerCtrl>(kIdColour)->GetColour()), MakeRgb(10, 20, 30));
}

TEST_F(MyDialogTest, EnterStoresEveryFieldAndTheDialogStaysOpen) {
    dialog->Show();
    ASSERT_TRUE(test::SettleUntilShownAndHeardOf(*dialog));
    Type(kIdWidth, " 2.25e-3 ");
    Type(kIdCount, "-12");
    Type(kIdName, "second");
    Get<wxChoice>(kIdKind)->SetSelection(2);
    test::PressKey(dialog, Get<wxTextCtrl>(kIdWidth), WXK_RETURN);
    ASSERT_TRUE(test::SettleUntilQueuedCallsRan());
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_DOUBLE_EQ(dialog->m_dWidth, 2.25e-3);
    EXPECT_EQ(dialog->m_nCount, -12);
    EXPECT_EQ(dialog->m_strName, "second");
    EXPECT_EQ(dialog->m_nKind, 2);
    EXPECT_TRUE(ui.messages.empty());
}

// Real key presses, with the focus on each kind of control: Enter applies once and keeps the dialog
// open, Esc saves and cancels.
TEST_F(MyDialogTest, RealEnterAppliesAndEscCancelsFromEveryKindOfControl) {
    for (int id : {kIdWidth, kIdName, kIdKind, kIdFlag}) {
        SCOPED_TRACE(id);
        dialog->Show();
        ASSERT_TRUE(test::SettleUntilQueuedCallsRan());
        Type(kIdName, "typed");
        const int saves = dialog->m_nExchanges[1];
        // Once the key is released and what it queued has run, Enter has done all it does.
        ASSERT_TRUE(test::TypeKeyHandled(dialog->FindWindow(id), WXK_RETURN)) << "Enter was not handled";
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_EQ(dialog->m_nExchanges[1], saves + 1);
        EXPECT_EQ(dialog->m_strName, "typed");
        Type(kIdName, "cancelled");
        test::TypeKey(dialog->FindWindow(id), WXK_ESCAPE);
        EXPECT_TRUE(test::SettleUntil([&] { return !dialog->IsShown(); })) << "Esc left the dialog open";
        EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
        EXPECT_EQ(dialog->m_strName, "cancelled");
        dialog->m_strName = "first";
    }
}

TEST_F(MyDialogTest, EnterOnAFocusedButtonIsLeftToTheButton) {
    dialog->Show();
    Type(kIdName, "changed");
    test::PressKey(dialog, dialog->FindWindow(wxID_CANCEL), WXK_RETURN);
    ASSERT_TRUE(test::SettleUntilQueuedCallsRan());
    EXPECT_EQ(dialog->m_strName, "first");
}

TEST_F(MyDialogTest, EscCancelAndTheCloseBoxStoreTheFieldsThenClose) {
    for (const char* way : {"Esc", "Cancel", "close box"}) {
        dialog->Show();
        Type(kIdName, way);
        if (way[0] == 'E')
            test::PressKey(dialog, Get<wxTextCtrl>(kIdName), WXK_ESCAPE);
        else if (way[0] == 'C')
            test::ClickButton(dialog, wxID_CANCEL);
        else
            dialog->Close();
        EXPECT_FALSE(dialog->IsShown()) << way;
        EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL) << way;
        EXPECT_EQ(dialog->m_strName, way);
    }
}

TEST_F(MyDialogTest, CancelWithoutSavingKeepsTheMembers) {
    dialog->m_bSaveOnCancel = false;
    dialog->Show();
    ASSERT_TRUE(test::SettleUntilShownAndHeardOf(*dialog));
    Type(kIdName, "ignored");
    test::ClickButton(dialog, wxID_CANCEL);
    ASSERT_TRUE(test::SettleUntilQueuedCallsRan());
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->m_strName, "first");
}

TEST_F(MyDialogTest, ATextThatIsNotANumberIsReportedAndKeepsTheDialogOpen) {
    struct Case {
        int id;
        const char* text;
        const char* message;
    };
    const Case cases[] = {{kIdWidth, "abc", kTextEnterNumber},  {kIdWidth, "1.5x", kTextEnterNumber},
                          {kIdWidth, "", kTextEnterNumber},     {kIdWidth, "1,5", kTextEnterNumber},
                          {kIdCount, "2.5", kTextEnterInteger}, {kIdCount, "99999999999", kTextEnterInteger}};
    dialog->Show();
    ASSERT_TRUE(test::SettleUntilShownAndHeardOf(*dialog));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ui.messages.clear();
        Type(kIdWidth, "3");
        Type(kIdCount, "4");
        Type(c.id, c.text);
        Type(kIdName, "before the bad field");
        test::ClickButton(dialog, wxID_OK);
        ASSERT_TRUE(test::SettleUntilQueuedCallsRan());
        EXPECT_TRUE(dialog->IsShown());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0], c.message);
        // The exchange stops at the bad field: fields listed before it are stored, later ones not.
        EXPECT_EQ(dialog->m_strName, "before the bad field");
        EXPECT_FALSE(dialog->UpdateData(true));
    }
    Type(kIdWidth, "3");
    Type(kIdCount, "4");
    test::ClickButton(dialog, wxID_OK);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog->m_nCount, 4);
}

TEST_F(MyDialogTest, CheckBoxStatesAndSelections) {
    dialog->Show();
    Get<wxCheckBox>(kIdFlag)->Set3StateValue(wxCHK_UNDETERMINED);
    ASSERT_TRUE(dialog->UpdateData(true));
    EXPECT_FALSE(dialog->m_bFlag);
    Get<wxCheckBox>(kIdFlag)->Set3StateValue(wxCHK_CHECKED);
    ASSERT_TRUE(dialog->UpdateData(true));
    EXPECT_TRUE(dialog->m_bFlag);

    dialog->m_nKind = 3;  // out of range: no selection, and saving gives -1
    ASSERT_TRUE(dialog->UpdateData(false));
    EXPECT_EQ(Get<wxChoice>(kIdKind)->GetSelection(), wxNOT_FOUND);
    ASSERT_TRUE(dialog->UpdateData(true));
    EXPECT_EQ(dialog->m_nKind, -1);

    Get<wxColourPickerCtrl>(kIdColour)->SetColour(wxColour(200, 100, 50));
    ASSERT_TRUE(dialog->UpdateData(true));
    EXPECT_EQ(dialog->m_color, MakeRgb(200, 100, 50));
}

TEST_F(MyDialogTest, ModalDialogAppliesOnEnterAndEndsWithCancel) {
    bool openAfterEnter = false;
    dialog->CallAfter([&] {
        Type(kIdCount, "42");
        test::PressKey(dialog, Get<wxTextCtrl>(kIdCount), WXK_RETURN);
        openAfterEnter = test::SettleUntilQueuedCallsRan() && dialog->IsModal() && dialog->IsShown();
        Type(kIdCount, "43");
        test::PressKey(dialog, Get<wxTextCtrl>(kIdCount), WXK_ESCAPE);
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(dialog->m_nCount, 43);
}

TEST_F(MyDialogTest, PlacementIsRememberedPerTemplateId) {
    EXPECT_EQ(DialogPlacementSection(484), "lumivo dlg 484");
    dialog->Show();
    ASSERT_TRUE(test::SettleUntilShownWhereItIs(*dialog));
    dialog->SetSize(dialog->GetSize() + wxSize(120, 60));
    const wxSize size = dialog->GetSize();
    ASSERT_TRUE(test::SettleUntilShownWhereItIs(*dialog)) << "the new size was not applied";
    ASSERT_EQ(dialog->GetSize(), size);
    test::ClickButton(dialog, wxID_CANCEL);
    long width = 0;
    EXPECT_TRUE(config.config().Read("/lumivo dlg 484/width", &width));
    EXPECT_EQ(width, size.x);

    auto* again = new CDialogSample;
    again->Show();
    EXPECT_EQ(again->GetSize(), size);
    again->Destroy();
}

// A shown frame that stands in for the application's main window while the object lives.
class ScopedMainWindow {
public:
    explicit ScopedMainWindow(const wxRect& rect)
        : m_frame(new wxFrame(nullptr, wxID_ANY, "main", rect.GetPosition(), rect.GetSize())),
          m_previousTop(wxTheApp->GetTopWindow()) {
        m_frame->Show();
        wxTheApp->SetTopWindow(m_frame);
        // Dialogs are centred on where the window is, once a window manager has placed it. Each look
        // comes after the toolkit has handled what the X server sent: while openbox frames the window,
        // the toolkit may take it for a moment to be as small as its borders, after the server showed
        // it where the toolkit had it.
        EXPECT_TRUE(test::SettleUntil([this] {
            test::HandleWhatTheServerSent();
            return test::ShownWhereItIs(*m_frame);
        })) << "the main window was not shown";
    }
    ~ScopedMainWindow() {
        wxTheApp->SetTopWindow(m_previousTop);
        m_frame->Destroy();
        test::PumpEvents();
    }
    wxFrame* operator->() const { return m_frame; }
    wxPoint Centre() const { return m_frame->GetScreenRect().GetPosition() + m_frame->GetSize() / 2; }
    // Checks that a dialog's rectangle lies in the work area and, when asked, is centred on this window.
    void ExpectPlaced(const wxRect& rect, bool centred) const {
        EXPECT_TRUE(wxDisplay(0u).GetClientArea().Contains(rect))
            << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
        if (!centred) return;
        EXPECT_NEAR(rect.x + rect.width / 2, Centre().x, 2);
        EXPECT_NEAR(rect.y + rect.height / 2, Centre().y, 2);
    }

private:
    wxFrame* m_frame;
    wxWindow* m_previousTop;
};

// Where a dialog opens: centred on the main window without a remembered place; a remembered place
// or size that leaves part of the dialog off the screen is brought fully onto it.
TEST_F(MyDialogTest, OpensCentredOnTheMainWindowAndFullyOnTheScreen) {
    const ScopedMainWindow main(wxRect(300, 200, 700, 500));
    const wxRect screen = wxDisplay(0u).GetClientArea();
    struct Case {
        const char* name;
        wxRect stored;       // wxRect(): nothing stored; a width of 0: the dialog's own size
        bool older = false;  // stored before places were kept with their version
        bool centred = false;
    };
    const Case cases[] = {
        {"nothing stored", {}, false, true},
        {"beyond the right and bottom edges", {screen.GetRight() - 60, screen.GetBottom() - 40, 0, 0}},
        {"above and left of the screen", {-500, -300, 0, 0}},
        {"larger than the screen", {10, 10, screen.width + 400, screen.height + 300}},
        {"the corner an older version left", {0, 0, 0, 0}, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config.config().DeleteGroup("/lumivo dlg 484");
        auto* sample = new CDialogSample;
        const wxSize natural = sample->GetSize();
        if (c.stored != wxRect() || c.older) {
            const wxSize size = c.stored.width > 0 ? c.stored.GetSize() : natural;
            config.config().Write("/lumivo dlg 484/left", c.stored.x);
            config.config().Write("/lumivo dlg 484/top", c.stored.y);
            config.config().Write("/lumivo dlg 484/width", size.x);
            config.config().Write("/lumivo dlg 484/height", size.y);
            if (!c.older) config.config().Write("/lumivo dlg 484/placement", 2);
        }
        sample->Show();
        EXPECT_TRUE(test::SettleUntilShownWhereItIs(*sample));
        main.ExpectPlaced(sample->GetRect(), c.centred);
        sample->Destroy();
    }
    // A sheet of property pages opens centred on the main window too.
    auto* sheet = new CMyPropertySheet(nullptr, "sheet");
    sheet->SetSize(300, 200);
    sheet->Show();
    EXPECT_TRUE(test::SettleUntilShownWhereItIs(*sheet));
    const wxPoint centre = main.Centre();
    EXPECT_NEAR(sheet->GetRect().x + sheet->GetSize().x / 2, centre.x, 2);
    EXPECT_NEAR(sheet->GetRect().y + sheet->GetSize().y / 2, centre.y, 2);
    sheet->Destroy();
}

// A dialog that builds part of itself when it opens, as the plotter adds its pages, and fits.
class CDialogGrowing : public CDialogSample {
public:
    explicit CDialogGrowing(const wxSize& added) : m_added(added) {}

protected:
    bool OnInitDialog() override {
        CDialogSample::OnInitDialog();
        auto* page = new wxPanel(this);
        page->SetMinSize(m_added);
        GetSizer()->Insert(0, page, 1, wxEXPAND);
        GetSizer()->SetSizeHints(this);
        return true;
    }

private:
    wxSize m_added;
};

// A dialog is placed with the size it has once it is set up: centred on the main window, and when
// it came out larger than the work area, shrunk to it.
TEST_F(MyDialogTest, ADialogThatGrowsWhileItOpensIsPlacedWithItsFinalSize) {
    const ScopedMainWindow main(wxRect(100, 80, 900, 700));
    const wxRect screen = wxDisplay(0u).GetClientArea();
    const struct {
        const char* name;
        wxSize added;
        bool centred;
    } cases[] = {{"larger", {500, 200}, true},
                 {"larger than the screen", screen.GetSize() + wxSize(300, 200), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        config.config().DeleteGroup("/lumivo dlg 484");
        auto* grown = new CDialogGrowing(c.added);
        grown->Show();
        EXPECT_TRUE(test::SettleUntilShownWhereItIs(*grown));
        const wxRect rect = grown->GetRect();
        EXPECT_GE(rect.width, std::min(c.added.x, screen.width));
        main.ExpectPlaced(rect, c.centred);
        // The buttons stay on the screen, inside the dialog.
        wxWindow* ok = grown->FindWindow(wxID_OK);
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(rect.Contains(ok->GetScreenRect()));
        grown->Destroy();
    }
}

}  // namespace
}  // namespace lumivo
