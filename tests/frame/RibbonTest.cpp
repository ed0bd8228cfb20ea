// The built ribbon, walked as wxWidgets holds it, against the program's ribbon row by row.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/statline.h>
#include <wx/aui/auibar.h>

#include <sstream>

#include "CMainFrame.h"
#include "FrameTestSupport.h"
#include "WxCommandIds.h"

namespace lumivo {
namespace {

// Gives the last field of a button row. Of its results, the expected table uses "button", "check",
// "split" and "drop" through this function, while the separator and list rows get their last field
// in DumpPanel. The switch has no default, so a compiler that warns about unhandled enumerators
// can point out a new RibbonKind. Until it is added here, its row ends in "?" and fails the
// comparison.
const char* KindName(RibbonKind kind) {
    switch (kind) {
        case RibbonKind::Button: return "button";
        case RibbonKind::CheckBox: return "check";
        case RibbonKind::SplitButton: return "split";
        case RibbonKind::DropButton: return "drop";
        case RibbonKind::FontList: return "fonts";
        case RibbonKind::DropDownList: return "list";
        case RibbonKind::Separator: return "separator";
    }
    return "?";
}

// Appends one row per item of the panel, in the order wxWidgets holds its children. `prefix` is
// "page|panel|" with the trailing bar already in place. The type of each child decides the form of
// its row, and a child of another type adds none.
void DumpPanel(wxRibbonPanel* panel, const std::string& prefix, std::vector<std::string>& rows) {
    for (wxWindow* child : panel->GetChildren()) {
        if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(child)) {
            for (size_t i = 0; i < bar->GetButtonCount(); ++i) {
                // Each button must carry a CRibbonItemData as its client object: the cast is
                // unchecked and the result is dereferenced on the next line.
                auto* data = static_cast<CRibbonItemData*>(bar->GetItemClientObject(bar->GetItem(i)));
                const RibbonElement& e = data->Element();
                std::ostringstream row;
                // The id comes from the button bar itself, the label, size and kind from the
                // element attached to the button. The row therefore ties the two together: a
                // button with the id of Redo and the element of Undo would give
                // "Main|Edit|32806|Undo|large|button" and match nothing in the table.
                row << prefix << ToCommandId(bar->GetItemId(bar->GetItem(i))) << "|" << e.label << "|"
                    << (e.large ? "large" : "small") << "|" << KindName(e.kind);
                rows.push_back(row.str());
            }
        } else if (dynamic_cast<wxStaticLine*>(child)) {
            // A static line has no command, so its row stops after three fields, as in
            // "Windows|Docking Control Bars|separator".
            rows.push_back(prefix + "separator");
        } else if (auto* choice = dynamic_cast<wxChoice*>(child)) {
            // No element is read for a choice control, so the id alone tells the two lists apart:
            // 32986 gives "View|Graphs|32986|fonts", and 32988 gives "View|Graphs|32988|list". A
            // further choice would show as "list" with its own id.
            rows.push_back(prefix + std::to_string(ToCommandId(choice->GetId())) + "|" +
                           (ToCommandId(choice->GetId()) == 32986 ? "fonts" : "list"));
        }
    }
}

// Walks the pages by index and the panels of each in child order, so the rows come out in the
// order the table is written in. A panel without any recognised child leaves no trace in the
// result.
std::vector<std::string> DumpRibbon(wxRibbonBar* ribbon) {
    std::vector<std::string> rows;
    for (size_t p = 0; p < ribbon->GetPageCount(); ++p) {
        wxRibbonPage* page = ribbon->GetPage(p);
        // Only direct children that are ribbon panels are dumped; the cast passes over other
        // windows on the page.
        for (wxWindow* child : page->GetChildren())
            if (auto* panel = dynamic_cast<wxRibbonPanel*>(child))
                DumpPanel(panel, page->GetLabel().utf8_string() + "|" + panel->GetLabel().utf8_string() + "|", rows);
    }
    return rows;
}

// The program's ribbon, in display order: page|panel|id|label|size|kind.
const char* const kExpectedRibbon[] = {
    "File|Project|57600|New|large|button",
    "File|Project|57601|Load Project|large|button",
    "File|Project|57603|Save Project|large|button",
    "File|Project|57604|Save Project As ...|large|button",
    "File|Project|0|Recent|large|drop",
    "File|Project|36110|Information|large|button",
    "File|Propagation parameter|205|Load propagation parameter|large|button",
    "File|Propagation parameter|204|Save propagation parameter|large|button",
    "File|Import|32818|Import Spectrum (ANDO/YOKOGAWA)|small|button",
    "File|Import|32847|Import Spectrum (ASCII, TAB separated [ wl-nm, intensity])|small|button",
    "File|Import|251|Import Spectrum (ASCII, TAB separated [ wl-nm, intensity, phase-rad])|small|button",
    "File|Import|32920|Import Pulse (ASCII, TAB separated [ time-sec, intensity])|small|button",
    "File|Program|57607|Print|large|button",
    "File|Program|57665|Exit|large|button",
    "Main|Create|32811|Field|large|button",
    "Main|Create|192|Change pulse energy|small|button",
    "Main|Create|32895|add quantum noise|small|button",
    "Main|Edit|32805|Undo|large|button",
    "Main|Edit|32806|Redo|large|button",
    "Main|Edit|32817|copy spectrum (wavelength)|small|button",
    "Main|Edit|32788|copy current view|small|button",
    "Main|Edit|233|copy spectrogram (ASCII)|small|button",
    "Main|Edit|33020|copy dispersion|small|button",
    "Main|Edit|32878|T0|small|button",
    "Main|Edit|33021|scramble spectral phase|small|button",
    "Main|Propagation|32813|Start|large|button",
    "Main|Propagation|33012|parameter variation|large|button",
    "Main|Propagation|32957|RE Results|large|button",
    "Main|Propagation|33104|Plotter|large|button",
    "Main|Propagation|263|noise variation|small|button",
    "Main|Propagation|143|set z=0|small|button",
    "Main|Propagation|170|Compress|large|button",
    "Main|Memory|32980|Set|small|button",
    "Main|Memory|33116|Recall|small|button",
    "Main|Memory|32989|Swap|small|button",
    "Main|Memory|32981|Clear|small|button",
    "Main|Memory|32991|M+|small|button",
    "Main|Memory|32990|M-|small|button",
    "Main|Memory|32982|display|small|check",
    "Manipulation|Data array resolution|36006|double temporal window by replica addition|small|button",
    "Manipulation|Data array resolution|188|double temporal window  by zero filling|small|button",
    "Manipulation|Data array resolution|190|half temporal window|small|button",
    "Manipulation|Data array resolution|separator",
    "Manipulation|Data array resolution|187|double spec|small|button",
    "Manipulation|Data array resolution|189|half spec|small|button",
    "Manipulation|selected data in current view|36102|zero|large|button",
    "Manipulation|selected data in current view|36103|zero outside selection|large|button",
    "Manipulation|selected data in current view|separator",
    "Manipulation|selected data in current view|33122|zero imag|large|button",
    "Manipulation|selected data in current view|33121|zero real|large|button",
    "Manipulation|selected data in current view|32927|zero phase|large|button",
    "Manipulation|selected data in current view|separator",
    "Manipulation|Misc|240|Broadening|small|button",
    "Manipulation|Misc|32923|shift|large|button",
    "Postprocessing|Load|218|single slice|large|button",
    "Postprocessing|Conversion to ...|32782|AVI Movie|large|button",
    "Postprocessing|Conversion to ...|217|ASCII matrix|large|button",
    "Postprocessing|Conversion to ...|33023|Python|large|button",
    "Postprocessing|evaluation from BPF file|32845|average intensity|large|button",
    "Postprocessing|evaluation from BPF file|33022|average fields|large|button",
    "Postprocessing|evaluation from BPF file|32843|min / max|large|button",
    "Postprocessing|evaluation from BPF file|265|coherence|large|button",
    "Postprocessing|evaluation from BPF file|separator",
    "Postprocessing|evaluation from BPF file|267|RF spectrum|large|button",
    "Postprocessing|evaluation from BPF file|separator",
    "Postprocessing|evaluation from BPF file|272|average Spectrum vs. z|large|button",
    "Postprocessing|evaluation from BPF file|271|coherence vs. z|large|button",
    "Postprocessing|evaluation|276|measurement of BPF file|large|button",
    "Multi-Element Propagation|Propagation|32894|Start Loop|large|button",
    "Multi-Element Propagation|Propagation|32921|Parameter Variation|large|button",
    "Multi-Element Propagation|Propagation|32910|Save single loop|large|button",
    "Multi-Element Propagation|Element Container|34000|Element|large|split",
    "Multi-Element Propagation|Element Container|34001|Element|large|split",
    "Multi-Element Propagation|Element Container|34002|Element|large|split",
    "Multi-Element Propagation|Element Container|34003|Element|large|split",
    "Multi-Element Propagation|Element Container|34004|Element|large|split",
    "Multi-Element Propagation|Element Container|34005|Element|large|split",
    "Multi-Element Propagation|Element Container|34006|Element|large|split",
    "Multi-Element Propagation|Element Container|34007|Element|large|split",
    "Multi-Element Propagation|Element Container|34008|Element|large|split",
    "Multi-Element Propagation|Element Container|34009|Element|large|split",
    "View|Arrangement|33105|single|large|button",
    "View|Arrangement|33107|on top of each other|large|button",
    "View|Arrangement|33109|side-by-side|large|button",
    "View|Arrangement|33112|four|large|button",
    "View|Graphs|32986|fonts",
    "View|Graphs|32988|list",
    "View|Text Panel|32931|show text panel|small|check",
    "View|Text Panel|260|Text panel options|large|button",
    "View|Text Panel|32848|View Setup|large|button",
    "Windows|Docking Control Bars|236|Message Output|small|check",
    "Windows|Docking Control Bars|151|Propagation Parameter|small|check",
    "Windows|Docking Control Bars|separator",
    "Windows|Docking Control Bars|152|Measurements|small|check",
    "Windows|Docking Control Bars|32925|Watch|small|check",
    "Windows|Docking Control Bars|separator",
    "Windows|Docking Control Bars|485|View Properties|small|check",
};

// GoogleTest builds a new fixture for each test, so every test here starts with a frame of its
// own, and a panel or handler added by one test does not reach the next.
class Ribbon : public testing::Test {
protected:
    // Must stay declared before m_frame: members are initialised in this order, so the private
    // config is already the global one when the frame's constructor runs.
    test::ScopedConfig m_config{"lumivo-ribbon"};
    CMainFrame* m_frame = new CMainFrame();
    void TearDown() override {
        // Destroy on a top-level window only schedules the deletion, which wxWidgets carries out
        // in idle time, hence the PumpIdle after it. Both happen here and not in a destructor,
        // because m_config is still installed during TearDown.
        m_frame->Destroy();
        test::PumpIdle();
    }
};

TEST_F(Ribbon, BuiltRibbonMatchesTheProgramsRibbonRowByRow) {
    const std::vector<std::string> rows = DumpRibbon(m_frame->GetRibbon());
    const std::vector<std::string> expected(std::begin(kExpectedRibbon), std::end(kExpectedRibbon));
    // Fatal, because the loop below indexes both vectors with one counter and would run past the
    // end of a shorter `expected`. The row checks themselves are not fatal, so one run lists every
    // row that differs.
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], expected[i]) << "row " << i;

    // The text-size list and the quick-access commands.
    wxChoice* sizes = m_frame->GetTextSizeList();
    // Fatal, since the pointer is dereferenced by the checks that follow.
    ASSERT_NE(sizes, nullptr);
    EXPECT_EQ(sizes->GetCount(), 6u);
    EXPECT_EQ(sizes->GetString(0), "Chose here or in the properties bar");
    EXPECT_EQ(sizes->GetString(5), "XXL");
    // Entry 0 is the prompt and not a size, so a new frame shows the prompt until the user picks
    // one of the five entries after it.
    EXPECT_EQ(sizes->GetSelection(), 0);
    // Command ids in tool order. By the table above they are Load Project, Save Project, Undo,
    // Redo, Field and Start.
    const int quick[] = {57601, 57603, 32805, 32806, 32811, 32813};
    // Fatal, so that the loop does not ask for a tool index that does not exist and dereference
    // the result.
    ASSERT_EQ(m_frame->GetQuickAccessBar()->GetToolCount(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ToCommandId(m_frame->GetQuickAccessBar()->FindToolByIndex(i)->GetId()), unsigned(quick[i]));
}

// Slots 0, 3 and 9 stand for the first, an inner and the last of the ten Element buttons, 34000 to
// 34009. The same menu is expected for each, with every command id moved up by the slot number.
TEST_F(Ribbon, ElementMenusSendTheirSlotsIds) {
    for (unsigned slot : {0u, 3u, 9u}) {
        wxMenu menu;
        m_frame->FillElementMenu(menu, slot);
        std::vector<int> ids;
        // Taking the slot off again lets one expected list serve all slots: for slot 3 the item
        // 34703 becomes 34700. An item that ignored its slot would come out as 34697 and fail.
        // Separators are written as 0, so their places are checked too.
        for (wxMenuItem* item : menu.GetMenuItems()) ids.push_back(item->IsSeparator() ? 0 : int(ToCommandId(item->GetId())) - int(slot));
        EXPECT_EQ(ids, (std::vector<int>{34700, 34600, 0, 34800, 34900, 0, 34500, 34100, 34300, 0, 35000, 34200,
                                         34400}));
        // The menu is searched by wx id, so the command id goes through ToWxId first.
        // GetItemLabelText leaves out mnemonics and accelerators, so only the visible words are
        // compared.
        EXPECT_EQ(menu.FindItem(ToWxId(34700 + slot))->GetItemLabelText(), "Propagate through this element");
    }
}

// Page 1 is "Main", the second page in the table. It starts with four panels: Create, Edit,
// Propagation and Memory.
TEST_F(Ribbon, NewVersionPanelEndsTheMainPage) {
    wxRibbonPage* main = m_frame->GetRibbon()->GetPage(1);
    // Reads the page's children anew on each call, so it sees a panel added between two calls. The
    // unchecked cast needs the last child to be a panel.
    auto lastPanel = [main] { return static_cast<wxRibbonPanel*>(main->GetChildren().back())->GetLabel(); };
    EXPECT_EQ(lastPanel(), "Memory");
    m_frame->ShowNewVersionPanel();
    // The second call must change nothing: four panels plus the new one make the five children
    // expected below, where a repeated panel would make six.
    m_frame->ShowNewVersionPanel();
    EXPECT_EQ(lastPanel(), "Newer Version Available");
    EXPECT_EQ(main->GetChildren().size(), 5u);
    EXPECT_NE(m_frame->FindRibbonButton(36100), nullptr);
}

// The value returned by UpdateCommandStates is taken as the number of elements touched in that
// pass. A pass with nothing changed must return 0, so that idle time costs no needless redrawing.
TEST_F(Ribbon, IdlePassTouchesOnlyChangedElements) {
    bool checked = false;
    m_frame->FrameCommands().On(32931, [&](unsigned) { checked = !checked; });
    m_frame->FrameCommands().OnUpdate(32931, [&](unsigned, CCmdUI& ui) { ui.SetCheck(checked); });
    // The first pass brings the whole ribbon into line, so only a count above zero is required. It
    // has to come before the exact counts, which would otherwise include these first changes.
    EXPECT_GT(m_frame->UpdateCommandStates(), 0);
    EXPECT_EQ(m_frame->UpdateCommandStates(), 0);
    // Routing the command runs the handler above, which flips `checked` to true. The next pass
    // learns of it through SetCheck and must touch that one element, and the pass after it none.
    m_frame->Router().Route(32931);
    EXPECT_EQ(m_frame->UpdateCommandStates(), 1);
    EXPECT_EQ(m_frame->UpdateCommandStates(), 0);
}

}  // namespace
}  // namespace lumivo
