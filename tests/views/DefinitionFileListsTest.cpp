// The recent-file pop-ups of the four kinds of definition files on a real document: a double click
// in the view list loads the view definition, the plot list refreshes its plotter and removes
// files, and the parameter list shows files it cannot read as disabled rows.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/frame.h>

#include <filesystem>

#include "CDlgFileListPlotter.h"
#include "CDlgPropagationFileList.h"
#include "CDlgViewFileList.h"
#include "CFileListBox.h"
#include "CLumivoDoc.h"
#include "ParameterFileLoader.h"
#include "WidgetsTestSupport.h"

namespace lumivo {
namespace {

namespace fs = std::filesystem;

// Is the parent window of the lists and their owner in one object, and counts the refresh calls so
// that a test can see whether a load reached the owner.
class RefreshCounter : public wxFrame, public IFileListOwner {
public:
    RefreshCounter() : wxFrame(nullptr, wxID_ANY, "plotter") {}
    void RefreshAfterFileListLoad() override { ++refreshes; }
    int refreshes = 0;
};

// Gives each test a document made active, a shown owner window and a scratch folder. The process
// id in the folder name keeps test programs that run side by side apart.
class DefinitionFileLists : public testing::Test {
protected:
    DefinitionFileLists() {
        folder = fs::temp_directory_path() / ("lumivo-lists-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        SetActiveDoc(&doc);
        owner->Show();
    }
    ~DefinitionFileLists() override {
        // The active document is cleared while doc still exists, since members are destroyed after
        // this body. The pumped events then let the queued owner window go.
        SetActiveDoc(nullptr);
        owner->Destroy();
        test::PumpEvents();
        fs::remove_all(folder);
    }
    template <class List>
    List* Open(CFileListStore& store, bool load) {
        // The mode, store and owner are set before InitDialog, which builds the rows from them.
        // The caller destroys the returned list.
        auto* list = new List(owner);
        list->m_bLoadMode = load;
        list->m_pFileListStore = &store;
        list->m_pOwner = owner;
        list->InitDialog();
        return list;
    }
    std::string PathOf(const char* name) const { return (folder / name).string(); }

    test::RecordingUi ui;
    fs::path folder;
    CLumivoDoc doc;
    // A plain pointer, because wxWidgets deletes the frame after Destroy; a smart pointer would
    // delete it twice.
    RefreshCounter* owner = new RefreshCounter;
};

TEST_F(DefinitionFileLists, ADoubleClickInTheViewListLoadsThatViewDefinition) {
    doc.ViewSettings.text_scaling = 150;
    doc.SaveViewDefinition(PathOf("wide.view-xml"));
    // The live value is moved away from the saved 150, so that finding 150 again proves the load.
    // Saving has also entered the file in the list.
    doc.ViewSettings.text_scaling = 100;
    ASSERT_EQ(doc.ViewFileList.GetCount(), 1);

    CDlgViewFileList* list = Open<CDlgViewFileList>(doc.ViewFileList, true);
    // Row 0 is not a file: one file gives two rows, and file k of the store stands in row k + 1.
    ASSERT_EQ(list->GetRows().size(), 2u);
    EXPECT_EQ(list->GetRowText(1).substr(0, 5), "wide\t");
    list->OnRowActivated(1);
    EXPECT_EQ(doc.ViewSettings.text_scaling, 150);
    list->Destroy();
}

TEST_F(DefinitionFileLists, ThePlotListRefreshesItsPlotterAfterLoadsAndRemovesFiles) {
    for (const char* name : {"a.plot-xml", "b.plot-xml", "c.plot-xml"}) doc.SavePlotDefinition(PathOf(name));
    ASSERT_EQ(doc.PlotFileList.GetCount(), 3);
    CDlgFileListPlotter* list = Open<CDlgFileListPlotter>(doc.PlotFileList, true);
    list->OnRowActivated(1);
    EXPECT_EQ(owner->refreshes, 1);
    list->Destroy();

    // The second file row of a list without pins is the store's second file.
    list = Open<CDlgFileListPlotter>(doc.PlotFileList, true);
    const std::string second = doc.PlotFileList.files[1];
    // Row 2 is files[1]. Its path is noted beforehand because removing it moves the later files
    // up.
    list->GetList()->SetSelection(2);
    test::ClickButton(list, CDlgGenericFileList::kIdRemove);
    ASSERT_EQ(doc.PlotFileList.GetCount(), 2);
    EXPECT_NE(doc.PlotFileList.files[0], second);
    EXPECT_NE(doc.PlotFileList.files[1], second);
    list->Destroy();
}

TEST_F(DefinitionFileLists, TheParameterListDisablesFilesItCannotRead) {
    CNLSEParameter set;
    set.NLSE_TYPE_OF_PROPAGATION = 5;
    ASSERT_TRUE(SaveParameterFile(PathOf("manipulation.ppfx"), set));
    // This path is listed but never written to disk. It is added first yet expected in row 2, as
    // the file added last stands on top.
    doc.ParameterFileList.AddFile(PathOf("gone.ppfx"));
    doc.ParameterFileList.AddFile(PathOf("manipulation.ppfx"));
    CDlgPropagationFileList* list = Open<CDlgPropagationFileList>(doc.ParameterFileList, true);
    ASSERT_EQ(list->GetRows().size(), 3u);
    EXPECT_TRUE(list->IsRowEnabled(1));
    EXPECT_FALSE(list->IsRowEnabled(2));
    // A disabled row does not load.
    doc.Parameter.NLSE_TYPE_OF_PROPAGATION = 0;
    // Type 0 was set just before, so a load that changed the type would show.
    list->OnRowActivated(2);
    EXPECT_EQ(doc.Parameter.NLSE_TYPE_OF_PROPAGATION, 0);
    list->Destroy();
}

}  // namespace
}  // namespace lumivo
