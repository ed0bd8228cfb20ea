// The buttons with pop-up dialogs: hand-over to the pop-up, read-back when it closes, no click
// notification for the parent, and the ways a pop-up is dismissed.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "CDlgElementSelection.h"
#include "CDlgGenericFileList.h"
#include "CFileListBox.h"
#include "CFileListStore.h"
#include "CMyButtonWithFileList.h"
#include "CMyMenuButtonWithPopupDlg.h"
#include "WidgetsTestSupport.h"

namespace lumivo {
namespace {

constexpr int kIdButton = 1301;

class PopupButtonTest : public testing::Test {
protected:
    PopupButtonTest() {
        auto countClick = [this](wxCommandEvent&) { ++parentClicks; };
        frame->Bind(wxEVT_BUTTON, countClick, kIdButton);
        frame->Show();
    }
    ~PopupButtonTest() override { frame->Destroy(); }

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
        frame->SetSize(screen.x + 20, atBottom ? screen.GetBottom() - 80 : screen.y + 20, 400, 60);
        test::PumpEvents();
        wxRect shown, opener;
        ClickAndAnswer(button, [&] {
            shown = button->m_pFileListDlg->GetScreenRect();
            opener = button->GetScreenRect();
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
    frame->SetSize(20, 20, 1000, 700);
    auto* button = new CMyButtonWithFileList(frame, kIdButton, "recent", wxPoint(10, 10));
    auto* other = new wxButton(frame, wxID_ANY, "other", wxPoint(800, 600));
    int otherClicks = 0;
    other->Bind(wxEVT_BUTTON, [&otherClicks](wxCommandEvent&) { ++otherClicks; });
    button->SetPopupDialog([](wxWindow* parent) { return new CCountingFileList(parent); });
    button->m_bLoadMode = true;
    CFileListStore list;
    list.AddFile("/tmp/a.ppfx");
    button->m_pFileListStore = &list;
    test::PumpEvents();

    // Enter presses the default button, "Select other file", which closes the list too.
    enum class Way { Esc, Enter, ClickOnFrame, ClickOnOtherButton, ClickOnOpener };
    for (Way way : {Way::Esc, Way::Enter, Way::ClickOnFrame, Way::ClickOnOtherButton, Way::ClickOnOpener}) {
        CCountingFileList::otherLoads = 0;
        SCOPED_TRACE(static_cast<int>(way));
        int opened = 0;
        bool stillOpenAfterInsideClick = false;
        bool frameEnabled = false;
        bool rescued = false;
        wxTimer rescue;  // a pop-up left open would hang the test
        rescue.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            rescued = true;
            if (button->m_pFileListDlg) button->m_pFileListDlg->Hide();
        });
        rescue.StartOnce(8000);
        auto clickAt = [](const wxPoint& point) {
            wxUIActionSimulator mouse;
            mouse.MouseMove(point);
            mouse.MouseClick();
        };
        frame->CallAfter([&] {
            ++opened;
            CDlgGenericFileList* popup = button->m_pFileListDlg;
            ASSERT_NE(popup, nullptr);
            frameEnabled = frame->IsEnabled() && other->IsEnabled();
            // Inside: on its list.
            const wxRect inside = popup->GetList()->GetScreenRect();
            clickAt(inside.GetPosition() + wxPoint(inside.width / 2, inside.height - 5));
            for (int i = 0; i < 20; ++i) {
                wxMilliSleep(10);
                test::PumpEvents();
            }
            stillOpenAfterInsideClick = popup->IsShown();
            // The places clicked below lie outside the pop-up.
            const wxRect shown = popup->GetScreenRect();
            const wxPoint onFrame = frame->GetScreenRect().GetBottomRight() - wxPoint(20, 20);
            const wxPoint onOther = other->GetScreenRect().GetPosition() + wxPoint(5, 5);
            const wxPoint onOpener = button->GetScreenRect().GetPosition() + wxPoint(5, 5);
            for (const wxPoint& point : {onFrame, onOther, onOpener}) ASSERT_FALSE(shown.Contains(point));
            switch (way) {
                case Way::Esc:
                    test::TypeKey(popup->GetList(), WXK_ESCAPE);
                    break;
                case Way::Enter:
                    test::TypeKey(popup->GetList(), WXK_RETURN);
                    break;
                case Way::ClickOnFrame:
                    clickAt(onFrame);
                    break;
                case Way::ClickOnOtherButton:
                    clickAt(onOther);
                    break;
                case Way::ClickOnOpener:
                    clickAt(onOpener);
                    break;
            }
        });
        test::ClickButton(frame, kIdButton);
        rescue.Stop();
        for (int i = 0; i < 20; ++i) {
            wxMilliSleep(10);
            test::PumpEvents();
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
    wxTimer rescue;
    rescue.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        rescued = true;
        if (button->m_pFileListDlg) button->m_pFileListDlg->Hide();
        dialog->EndModal(wxID_CANCEL);
    });
    rescue.StartOnce(8000);
    dialog->CallAfter([&] {
        dialog->CallAfter([&] {
            CDlgGenericFileList* popup = button->m_pFileListDlg;
            ASSERT_NE(popup, nullptr);
            // The first file row, under the caption "Recent Files:".
            const wxRect row = popup->GetList()->GetItemRect(1);
            wxUIActionSimulator mouse;
            mouse.MouseMove(
                popup->GetList()->ClientToScreen(row.GetPosition() + wxPoint(row.width / 3, row.height / 2)));
            mouse.MouseClick();
            for (int i = 0; i < 30; ++i) {
                wxMilliSleep(10);
                test::PumpEvents();
            }
            selected = popup->GetList()->GetSelection();
            mouse.MouseMove(dialog->GetScreenRect().GetBottomRight() - wxPoint(30, 30));
            mouse.MouseClick();
        });
        test::ClickButton(dialog, kIdButton);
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
