// The recent-file pop-up: its rows by caption and pin, the pin click, the double click that loads
// through the kind's operation, removal and the size shared by every kind.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include "CDlgGenericFileList.h"
#include "CFileListBox.h"
#include "CFileListStore.h"
#include "WidgetsTestSupport.h"

namespace lumivo {
namespace {

// A kind of list whose operations record what they were asked, in place of the document's.
class RecordingFileList : public CDlgGenericFileList {
public:
    using CDlgGenericFileList::CDlgGenericFileList;
    std::vector<std::string> calls;
    bool removes = false;
    bool document = true;

protected:
    bool HasDocument() const override { return document; }
    void LoadFile(const std::string& path) override { calls.push_back("load " + path); }
    void SaveFile(const std::string& path) override { calls.push_back("save " + path); }
    void LoadOtherFile() override { calls.push_back("load other"); }
    void SaveOtherFile() override { calls.push_back("save other"); }
    void AfterLoad(bool fromDoubleClick) override {
        calls.push_back(fromDoubleClick ? "after list" : "after other");
    }
    bool CanRemoveFiles() const override { return removes; }
};

class FileListPopup : public testing::Test {
protected:
    FileListPopup() {
        for (const char* path : {"/data/first.view-xml", "/data/second.view-xml", "/data/third.view-xml"})
            store.AddFile(path);  // newest first: third, second, first
        owner->Show();
    }
    ~FileListPopup() override {
        owner->Destroy();
        test::PumpEvents();
    }
    // A pop-up as its button opens it, initialised and shown without a modal loop.
    RecordingFileList* Open(bool loadMode) {
        auto* list = new RecordingFileList(owner);
        list->m_bLoadMode = loadMode;
        list->m_pFileListStore = &store;
        list->InitDialog();
        list->Show();
        test::PumpEvents();
        return list;
    }
    std::vector<std::string> Texts(RecordingFileList* list) {
        std::vector<std::string> texts;
        for (size_t row = 0; row < list->GetRows().size(); ++row) {
            const std::string text = list->GetRowText(static_cast<int>(row));
            texts.push_back(text.substr(0, text.find('\t')));
        }
        return texts;
    }

    CFileListStore store;
    wxFrame* owner = new wxFrame(nullptr, wxID_ANY, "owner");
};

TEST_F(FileListPopup, RowsShowCaptionsNamesAndTimesAndAPinMovesAFile) {
    RecordingFileList* list = Open(true);
    auto* hint = dynamic_cast<wxStaticText*>(list->FindWindow(CDlgGenericFileList::kIdHint));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->GetLabel(), "double click to load directly");
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"Recent Files:", "third", "second", "first"}));
    // A missing file lists the file system's error in place of its time.
    EXPECT_NE(list->GetRowText(1).find("\t| "), std::string::npos);
    EXPECT_NE(list->GetRowText(1).find("No such file"), std::string::npos);

    // A click on the pin of the third file (row 3) pins it.
    CFileListBox* box = list->GetList();
    const wxRect pin = box->GetPinRect(3);
    ASSERT_FALSE(pin.IsEmpty());
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetPosition(pin.GetPosition() + wxPoint(2, 2));
    box->ProcessWindowEvent(click);
    EXPECT_TRUE(store.pin_status[2]);
    EXPECT_EQ(Texts(list),
              (std::vector<std::string>{"Pinned Files:", "first", "Recent Files:", "third", "second"}));
    list->OnPinClicked(1);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"Recent Files:", "third", "second", "first"}));
    list->Destroy();
}

TEST_F(FileListPopup, ADoubleClickLoadsOrSavesTheFileOfItsRow) {
    RecordingFileList* list = Open(true);
    CFileListBox* box = list->GetList();
    box->SetSelection(2);
    wxCommandEvent doubleClick(wxEVT_LISTBOX_DCLICK, CDlgGenericFileList::kIdFileList);
    doubleClick.SetInt(2);
    doubleClick.SetEventObject(box);
    box->ProcessWindowEvent(doubleClick);
    // Captions and rows past the end do nothing.
    list->OnRowActivated(0);
    list->OnRowActivated(9);
    EXPECT_EQ(list->calls, (std::vector<std::string>{"load /data/second.view-xml", "after list"}));
    test::ClickButton(list, CDlgGenericFileList::kIdSelectOther);
    EXPECT_EQ(list->calls.back(), "after other");
    list->Destroy();

    list = Open(false);
    EXPECT_EQ(dynamic_cast<wxStaticText*>(list->FindWindow(CDlgGenericFileList::kIdHint))->GetLabel(),
              "double click to save directly");
    list->OnRowActivated(3);
    test::ClickButton(list, CDlgGenericFileList::kIdSelectOther);
    EXPECT_EQ(list->calls, (std::vector<std::string>{"save /data/first.view-xml", "save other"}));
    // Without a document nothing happens.
    list->document = false;
    list->OnRowActivated(1);
    EXPECT_EQ(list->calls.size(), 2u);
    list->Destroy();
}

TEST_F(FileListPopup, RemoveTakesTheSelectedFileOutWhereTheKindAllowsIt) {
    RecordingFileList* list = Open(true);
    list->GetList()->SetSelection(2);
    test::ClickButton(list, CDlgGenericFileList::kIdRemove);
    EXPECT_EQ(store.GetCount(), 3);
    list->removes = true;
    list->GetList()->SetSelection(0);  // a caption
    test::ClickButton(list, CDlgGenericFileList::kIdRemove);
    EXPECT_EQ(store.GetCount(), 3);
    list->GetList()->SetSelection(2);  // the second file row
    test::ClickButton(list, CDlgGenericFileList::kIdRemove);
    EXPECT_EQ(store.files, (std::vector<std::string>{"/data/third.view-xml", "/data/first.view-xml"}));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"Recent Files:", "third", "first"}));
    list->Destroy();
}

TEST_F(FileListPopup, EveryKindOpensAtTheSizeTheLastOneWasGiven) {
    CDlgGenericFileList::RememberedSize() = wxSize(0, 0);
    RecordingFileList* first = Open(true);
    const wxSize natural = first->GetClientSize();
    EXPECT_EQ(CDlgGenericFileList::RememberedSize(), natural);
    first->SetClientSize(natural + wxSize(120, 80));
    // The list learns its new size from the toolkit once the X server has resized it.
    EXPECT_TRUE(test::SettleUntil([&] {
        const wxSize remembered = CDlgGenericFileList::RememberedSize();
        return remembered != natural && remembered == first->GetClientSize();
    })) << "the resize never reached the list";
    const wxSize resized = first->GetClientSize();
    first->Destroy();
    EXPECT_EQ(CDlgGenericFileList::RememberedSize(), resized);

    RecordingFileList* second = Open(false);
    EXPECT_EQ(second->GetClientSize(), resized);
    second->Destroy();
    CDlgGenericFileList::RememberedSize() = wxSize(0, 0);
}

}  // namespace
}  // namespace lumivo
