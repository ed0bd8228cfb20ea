// The buttons with pop-up dialogs: hand-over to the pop-up, read-back when it closes, no click
// notification for the parent, and the ways a pop-up is dismissed.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <chrono>

#include "CDlgElementSelection.h"
#include "CDlgGenericFileList.h"
#include "CFileListBox.h"
#include "CFileListStore.h"
#include "CMyButtonWithFileList.h"
#include "CMyMenuButtonWithPopupDlg.h"
#include "SeenEvents.h"
#include "WidgetsTestSupport.h"
#include "WidgetsWaits.h"

namespace lumivo {
namespace {

constexpr int kIdButton = 1301;

// How long a test lets a pop-up stay open before it closes it, so that a pop-up that something
// failed to close ends as a failure, not as a hang.
constexpr int kRescueMs = static_cast<int>(std::chrono::milliseconds(test::kPatience).count());

// A click through the X server at a point of the screen, as the user's pointer makes it.
void ClickOnScreen(const wxPoint& point) {
    wxUIActionSimulator mouse;
    mouse.MouseMove(point);
    mouse.MouseClick();
}

class PopupButtonTest : public testing::Test {
protected:
    PopupButtonTest() {
        auto countClick = [this](wxCommandEvent&) { ++parentClicks; };
        frame->Bind(wxEVT_BUTTON, countClick, kIdButton);
        frame->Show();
    }
    ~PopupButtonTest() override { frame->Destroy(); }

    // Puts the window where the X server shows it at rect. A window manager applies a new place only
    // to a window it has mapped, and does both when it gets a processor.
    void PlaceFrame(const wxRect& rect) {
        ASSERT_FALSE(test::SettleUntilShown(*frame).IsEmpty()) << "the window was not shown";
        frame->SetSize(rect);
        ASSERT_TRUE(test::SettleUntil([&] { return test::XRectOf(*frame) == rect; }))
            << "the window was not moved";
    }

    // Clicks the button; while its pop-up is open, runs `whileOpen` and closes the pop-up.
    template <class Button, class Action>
    void ClickAndAnswer(Button* button, Action whileOpen) {
        bool ran = false;
        frame->CallAfter([&] {
            whileOpen();
            ran = true;
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog != nullptr && dialog->IsShown())
                    dialog->Hide();
        });
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
        EXPECT_TRUE(ran);
    }

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "owner");
    int parentClicks = 0;
};

TEST_F(PopupButtonTest, ElementSelectionWritesBackOnlyListedRows) {
    auto* button = new CMyMenuButtonWithPopupDlg(frame, kIdButton, "elements");
    bool inUse[10] = {true, false, true, true, false, false, true, false, false, false};
    bool checked[10] = {true, true, false, true, true, false, false, true, false, true};
    button->m_pbInUse = inUse;
    button->m_pbChecked = checked;
    for (int i = 0; i < 10; ++i) button->m_strNames[i] = "element" + std::to_string(i) + ".ppfx";

    std::vector<int> listed;
    ClickAndAnswer(button, [&] {
        CDlgElementSelection* popup = button->m_pPopupDlg;
        ASSERT_NE(popup, nullptr);
        for (int row = 0; row < popup->GetRowCount(); ++row) {
            const int element = popup->GetRowElement(row);
            listed.push_back(element);
            EXPECT_EQ(popup->IsRowChecked(row), checked[element]) << element;
            if (element == 3) popup->CheckRow(row, false);
            if (element == 2) popup->CheckRow(row, true);
        }
    });
    EXPECT_EQ(listed, (std::vector<int>{0, 2, 3, 6}));
    const bool expected[10] = {true, true, true, false, true, false, false, true, false, true};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(checked[i], expected[i]) << "element " << i;
    EXPECT_EQ(button->m_pPopupDlg, nullptr);
    EXPECT_EQ(parentClicks, 0);
}

TEST_F(PopupButtonTest, AllAndNoneCheckEveryRow) {
    auto* button = new CMyMenuButtonWithPopupDlg(frame, kIdButton, "elements");
    bool inUse[10] = {true, true, true};
    bool checked[10] = {};
    button->m_pbInUse = inUse;
    button->m_pbChecked = checked;
    ClickAndAnswer(button, [&] { test::ClickButton(button->m_pPopupDlg, CDlgElementSelection::kIdAll); });
    EXPECT_TRUE(checked[0] && checked[1] && checked[2]);
    EXPECT_FALSE(checked[3]);
    ClickAndAnswer(button, [&] { test::ClickButton(button->m_pPopupDlg, CDlgElementSelection::kIdNone); });
    EXPECT_FALSE(checked[0] || checked[1] || checked[2]);
}

TEST_F(PopupButtonTest, WithoutFlagsThePopupListsNothing) {
    auto* button = new CMyMenuButtonWithPopupDlg(frame, kIdButton, "elements");
    bool inUse[10] = {true, true};
    button->m_pbInUse = inUse;  // selection flags missing
    button->m_strNames[0] = "kept out";
    int rows = -1;
    std::string name;
    ClickAndAnswer(button, [&] {
        rows = button->m_pPopupDlg->GetRowCount();
        name = button->m_pPopupDlg->m_strNames[0];
    });
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(name, "");
}

TEST_F(PopupButtonTest, FileListButtonHandsOverModeStoreAndOwner) {
    auto* button = new CMyButtonWithFileList(frame, kIdButton, "recent");
    button->SetPopupDialog([](wxWindow* parent) { return new CDlgGenericFileList(parent); });
    CFileListStore list;
    CFileListStore* store = &list;
    button->m_bLoadMode = true;
    button->m_pFileListStore = store;
    button->m_pOwner = frame;
    CDlgGenericFileList seen(nullptr);
    ClickAndAnswer(button, [&] {
        CDlgGenericFileList* popup = button->m_pFileListDlg;
        ASSERT_NE(popup, nullptr);
        seen.m_bLoadMode = popup->m_bLoadMode;
        seen.m_pFileListStore = popup->m_pFileListStore;
        seen.m_pOwner = popup->m_pOwner;
    });
    EXPECT_TRUE(seen.m_bLoadMode);
    EXPECT_EQ(seen.m_pFileListStore, store);
    EXPECT_EQ(seen.m_pOwner, frame);
    EXPECT_EQ(button->m_pFileListDlg, nullptr);
    EXPECT_EQ(parentClicks, 0);
}

// A list opens below its button, and above it where the screen has no room below, so that it never
// covers the button it came from.
TEST_F(PopupButtonTest, AFileListOpensBelowItsButtonOrAboveItAtTheBottomOfTheScreen) {
    auto* button = new CMyButtonWithFileList(frame, kIdButton, "recent", wxPoint(10, 10));
    button->SetPopupDialog([](wxWindow* parent) { return new CDlgGenericFileList(parent); });
    CFileListStore list;
    list.AddFile("/tmp/a.ppfx");
    button->m_pFileListStore = &list;
    const wxRect screen = wxDisplay(0u).GetClientArea();
    for (const bool atBottom : {false, true}) {
        SCOPED_TRACE(atBottom ? "at the bottom" : "at the top");
        // The list is placed by where the X server shows its button.
        PlaceFrame(wxRect(screen.x + 20, atBottom ? screen.GetBottom() - 80 : screen.y + 20, 400, 60));
        wxRect shown, opener;
        ClickAndAnswer(button, [&] {
            opener = button->GetScreenRect();
            // A window manager maps the list where it was put first, and moves it to its place after.
            EXPECT_TRUE(test::SettleUntil([&] {
                shown = test::XRectOf(*button->m_pFileListDlg);
                return shown.x == opener.x &&
                       shown.y == (atBottom ? opener.y - shown.height : opener.GetBottom() + 1);
            })) << "the list was not shown in its place";
        });
        EXPECT_FALSE(shown.Intersects(opener));
        EXPECT_EQ(shown.x, opener.x);
        EXPECT_EQ(shown.y, atBottom ? opener.y - shown.height : opener.GetBottom() + 1);
        EXPECT_TRUE(screen.Contains(shown));
    }
}

// A file list that counts its "Select other file" loads.
class CCountingFileList : public CDlgGenericFileList {
public:
    using CDlgGenericFileList::CDlgGenericFileList;
    static int otherLoads;

protected:
    void LoadOtherFile() override { ++otherLoads; }
};
int CCountingFileList::otherLoads = 0;

// Real input through the X server. A file list closes on Esc and on a press of a mouse button
// outside it, which does nothing else (a press on the button that opened it does not open it
// again); the main window is not disabled meanwhile. A click inside it keeps it open.
TEST_F(PopupButtonTest, AFileListClosesOnEscAndOnAClickOutside) {
    PlaceFrame(wxRect(20, 20, 1000, 700));
    auto* button = new CMyButtonWithFileList(frame, kIdButton, "recent", wxPoint(10, 10));
    auto* other = new wxButton(frame, wxID_ANY, "other", wxPoint(800, 600));
    int otherClicks = 0;
    other->Bind(wxEVT_BUTTON, [&otherClicks](wxCommandEvent&) { ++otherClicks; });
    button->SetPopupDialog([](wxWindow* parent) { return new CCountingFileList(parent); });
    button->m_bLoadMode = true;
    CFileListStore list;
    list.AddFile("/tmp/a.ppfx");
    button->m_pFileListStore = &list;
    // A click's release comes after its press: once it has been handled, so has everything the click did.
    test::SeenEvents releases(wxEVT_LEFT_UP, nullptr);

    // Enter presses the default button, "Select other file", which closes the list too.
    enum class Way { Esc, Enter, ClickOnFrame, ClickOnOtherButton, ClickOnOpener };
    for (Way way : {Way::Esc, Way::Enter, Way::ClickOnFrame, Way::ClickOnOtherButton, Way::ClickOnOpener}) {
        CCountingFileList::otherLoads = 0;
        SCOPED_TRACE(static_cast<int>(way));
        int opened = 0;
        bool stillOpenAfterInsideClick = false;
        bool frameEnabled = false;
        bool rescued = false;
        int releasesBeforeTheWay = 0;
        wxTimer rescue;  // a pop-up left open would hang the test
        rescue.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            rescued = true;
            if (button->m_pFileListDlg) button->m_pFileListDlg->Hide();
        });
        rescue.StartOnce(kRescueMs);
        const test::WhenADialogOpens whileOpen([&](wxDialog&) {
            ++opened;
            CDlgGenericFileList* popup = button->m_pFileListDlg;
            ASSERT_NE(popup, nullptr);
            frameEnabled = frame->IsEnabled() && other->IsEnabled();
            // Clicks land where the X server shows the list, once a window manager has mapped it.
            const wxRect shown = test::SettleUntilShown(*popup);
            ASSERT_FALSE(shown.IsEmpty()) << "the list was not shown";
            // Inside: on its list.
            const wxRect inside = popup->GetList()->GetScreenRect();
            const int releasesBefore = releases.Count();
            ClickOnScreen(inside.GetPosition() + wxPoint(inside.width / 2, inside.height - 5));
            EXPECT_TRUE(test::SettleUntil([&] {
                return releases.Count() > releasesBefore || !popup->IsShown();
            })) << "the click inside was not handled";
            stillOpenAfterInsideClick = popup->IsShown();
            // The places clicked below lie outside the pop-up.
            const wxPoint onFrame = test::XRectOf(*frame).GetBottomRight() - wxPoint(20, 20);
            const wxPoint onOther = other->GetScreenRect().GetPosition() + wxPoint(5, 5);
            const wxPoint onOpener = button->GetScreenRect().GetPosition() + wxPoint(5, 5);
            for (const wxPoint& point : {onFrame, onOther, onOpener}) ASSERT_FALSE(shown.Contains(point));
            releasesBeforeTheWay = releases.Count();
            switch (way) {
                case Way::Esc:
                    test::TypeKey(popup->GetList(), WXK_ESCAPE);
                    break;
                case Way::Enter:
                    test::TypeKey(popup->GetList(), WXK_RETURN);
                    break;
                case Way::ClickOnFrame:
                    ClickOnScreen(onFrame);
                    break;
                case Way::ClickOnOtherButton:
                    ClickOnScreen(onOther);
                    break;
                case Way::ClickOnOpener:
                    ClickOnScreen(onOpener);
                    break;
            }
        });
        // Opened with a click, as the user opens it: a window manager puts a window that opens on the
        // user's input in front of the active one, and one that opens on none behind it.
        ClickOnScreen(button->GetScreenRect().GetPosition() + wxPoint(5, 5));
        EXPECT_TRUE(test::SettleUntil([&] { return opened > 0 && button->m_pFileListDlg == nullptr; }))
            << "the list did not open and close";
        rescue.Stop();
        // The press closed the list; what the rest of the click does comes with its release.
        if (way != Way::Esc && way != Way::Enter) {
            EXPECT_TRUE(test::SettleUntil([&] { return releases.Count() > releasesBeforeTheWay; }))
                << "the click outside was not released";
        }
        EXPECT_EQ(opened, 1);
        EXPECT_FALSE(rescued);
        EXPECT_TRUE(frameEnabled);
        EXPECT_TRUE(stillOpenAfterInsideClick);
        EXPECT_EQ(button->m_pFileListDlg, nullptr);
        EXPECT_EQ(otherClicks, 0);
        EXPECT_EQ(parentClicks, 0);
        EXPECT_EQ(CCountingFileList::otherLoads, way == Way::Enter ? 1 : 0);
    }
}

// A file list opened from a modal dialog (the plotter's and the parameter variation's lists are):
// its rows take real clicks, and a click on the dialog outside it closes it.
TEST_F(PopupButtonTest, AFileListOverAModalDialogTakesClicksAndClosesOnAClickOutside) {
    auto* dialog = new wxDialog(frame, wxID_ANY, "modal", wxPoint(20, 20), wxSize(900, 650));
    auto* button = new CMyButtonWithFileList(dialog, kIdButton, "recent", wxPoint(10, 10));
    button->SetPopupDialog([](wxWindow* parent) { return new CDlgGenericFileList(parent); });
    CFileListStore list;
    list.AddFile("/tmp/b.ppfx");
    list.AddFile("/tmp/a.ppfx");
    button->m_pFileListStore = &list;
    bool rescued = false;
    int selected = -2;
    bool closed = false;
    // A click's release comes after its press: once it has been handled, so has everything the click did.
    test::SeenEvents releases(wxEVT_LEFT_UP, nullptr);
    wxTimer rescue;
    // Hiding the list ends its loop, and the dialog's run goes on to its end.
    rescue.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        rescued = true;
        if (button->m_pFileListDlg) button->m_pFileListDlg->Hide();
    });
    rescue.StartOnce(kRescueMs);
    dialog->CallAfter([&] {
        // Clicks land where the X server shows the windows, once a window manager has placed them.
        const wxRect dialogShown = test::SettleUntilShown(*dialog);
        ASSERT_FALSE(dialogShown.IsEmpty()) << "the dialog was not shown";
        bool opened = false;
        const test::WhenADialogOpens whileOpen([&](wxDialog&) {
            opened = true;
            CDlgGenericFileList* popup = button->m_pFileListDlg;
            ASSERT_NE(popup, nullptr);
            ASSERT_FALSE(test::SettleUntilShown(*popup).IsEmpty()) << "the list was not shown";
            // The first file row, under the caption "Recent Files:".
            const wxRect row = popup->GetList()->GetItemRect(1);
            wxUIActionSimulator mouse;
            mouse.MouseMove(
                popup->GetList()->ClientToScreen(row.GetPosition() + wxPoint(row.width / 3, row.height / 2)));
            const int releasesBefore = releases.Count();
            mouse.MouseClick();
            EXPECT_TRUE(test::SettleUntil([&] {
                return releases.Count() > releasesBefore || !popup->IsShown();
            })) << "the click on the row was not handled";
            selected = popup->GetList()->GetSelection();
            mouse.MouseMove(dialogShown.GetBottomRight() - wxPoint(30, 30));
            mouse.MouseClick();
        });
        // Opened with a click, as the user opens it: a window manager puts a window that opens on
        // the user's input in front of the active one, and one that opens on none behind it.
        ClickOnScreen(button->GetScreenRect().GetPosition() + wxPoint(5, 5));
        EXPECT_TRUE(test::SettleUntil([&] { return opened && button->m_pFileListDlg == nullptr; }))
            << "the list did not open and close";
        closed = button->m_pFileListDlg == nullptr;
        dialog->EndModal(wxID_OK);
    });
    dialog->ShowModal();
    rescue.Stop();
    dialog->Destroy();
    EXPECT_FALSE(rescued);
    EXPECT_TRUE(closed);
    EXPECT_EQ(selected, 1);
}

}  // namespace
}  // namespace lumivo
