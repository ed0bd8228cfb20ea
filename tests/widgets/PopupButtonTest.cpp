// The buttons with pop-up dialogs: hand-over to the pop-up, read-back when it closes, and no click
// notification for the parent.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "CDlgElementSelection.h"
#include "CDlgGenericFileList.h"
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
                if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog != nullptr && dialog->IsModal())
                    dialog->EndModal(wxID_OK);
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

}  // namespace
}  // namespace lumivo
