/*
 * Describes the ribbon as plain data: pages hold panels, and panels hold elements with a kind,
 * command id, label, size flag, image name and list texts. BuildPages assembles the pages on the
 * first call of RibbonPages, and later calls return the same object. The quick-access row, the
 * element menu and the text sizes are constant arrays handed out as spans. No command runs here;
 * an entry carries just the id of its command.
 */
#include "RibbonLayout.h"

#include <array>

#include "DocumentCommandTable.h"

namespace lumivo {
namespace {

// The braces fill RibbonElement by position. A member added or moved in that struct has to be
// followed in each helper and in the entries written out by hand in BuildPages.
RibbonElement Large(unsigned id, const char* label, const char* image) {
    return {RibbonKind::Button, id, label, true, image, {}};
}
RibbonElement Small(unsigned id, const char* label, const char* image) {
    return {RibbonKind::Button, id, label, false, image, {}};
}
RibbonElement Check(unsigned id, const char* label) { return {RibbonKind::CheckBox, id, label, false, "", {}}; }
// A separator has id 0 and no texts, so a search by command id has to pass over it.
RibbonElement Separator() { return {RibbonKind::Separator, 0, "", false, "", {}}; }

// The order of the push_back calls is the order of the pages in the result.
std::vector<RibbonPage> BuildPages() {
    std::vector<RibbonPage> pages;

    // "Recent" is written out in full because the helpers cover large and small buttons, check
    // boxes and separators, but no drop button. Its list is left empty here.
    pages.push_back({"File",
                     {{"Project",
                       {Large(kIdFileNew, "New", "new"), Large(kIdFileOpen, "Load Project", "open"),
                        Large(kIdFileSave, "Save Project", "save"),
                        Large(kIdFileSaveAs, "Save Project As ...", "saveas"),
                        {RibbonKind::DropButton, kIdRecentItem, "Recent", true, "recent", {}},
                        Large(kIdInformation, "Information", "info")}},
                      {"Propagation parameter",
                       {Large(205, "Load propagation parameter", "param-load"),
                        Large(204, "Save propagation parameter", "param-save")}},
                      {"Import",
                       {Small(32818, "Import Spectrum (ANDO/YOKOGAWA)", "import-spectrum"),
                        Small(32847, "Import Spectrum (ASCII, TAB separated [ wl-nm, intensity])", "import-spectrum"),
                        Small(251, "Import Spectrum (ASCII, TAB separated [ wl-nm, intensity, phase-rad])",
                              "import-spectrum"),
                        Small(32920, "Import Pulse (ASCII, TAB separated [ time-sec, intensity])", "import-pulse")}},
                      {"Program", {Large(kIdFilePrint, "Print", "print"), Large(kIdAppExit, "Exit", "exit")}}}});

    // The ids of "Field" (32811) and "Start" (32813) are repeated as numbers in kQuickAccess, so a
    // change to either must be made in both places.
    pages.push_back(
        {"Main",
         {{"Create",
           {Large(32811, "Field", "field"), Small(192, "Change pulse energy", "energy"),
            Small(32895, "add quantum noise", "noise")}},
          {"Edit",
           {Large(kIdUndo, "Undo", "undo"), Large(kIdRedo, "Redo", "redo"),
            Small(32817, "copy spectrum (wavelength)", "copy"), Small(kIdCopyCurrentView, "copy current view", "copy"),
            Small(kIdSpectrogramCopy, "copy spectrogram (ASCII)", "copy"), Small(33020, "copy dispersion", "copy"),
            Small(kIdT0, "T0", "t0"), Small(33021, "scramble spectral phase", "scramble")}},
          {"Propagation",
           {Large(32813, "Start", "start"), Large(33012, "parameter variation", "pvar"),
            Large(kIdReResults, "RE Results", "results"), Large(33104, "Plotter", "plotter"),
            Small(263, "noise variation", "noise"), Small(143, "set z=0", "t0"), Large(170, "Compress", "compress")}},
          {"Memory",
           {Small(32980, "Set", "mem-set"), Small(33116, "Recall", "mem-recall"), Small(32989, "Swap", "mem-swap"),
            Small(32981, "Clear", "mem-clear"), Small(32991, "M+", "mem-plus"), Small(32990, "M-", "mem-minus"),
            Check(kIdShowMemory, "display")}}}});

    // Image names are shared between commands: "double" serves 36006, 188 and 187. Tell entries
    // apart by id, not by image.
    pages.push_back(
        {"Manipulation",
         {{"Data array resolution",
           {Small(36006, "double temporal window by replica addition", "double"),
            Small(188, "double temporal window  by zero filling", "double"), Small(190, "half temporal window", "half"),
            Separator(), Small(187, "double spec", "double"), Small(189, "half spec", "half")}},
          {"selected data in current view",
           {Large(36102, "zero", "zero"), Large(36103, "zero outside selection", "zero-outside"), Separator(),
            Large(33122, "zero imag", "zero-imag"), Large(33121, "zero real", "zero-real"),
            Large(32927, "zero phase", "zero-phase"), Separator()}},
          {"Misc", {Small(240, "Broadening", "broadening"), Large(32923, "shift", "shift")}}}});

    // Separators are ordinary entries of a panel and count in its index. In "evaluation from BPF
    // file", "RF spectrum" is the fifth button but sits at index 5, because a separator holds
    // index 4.
    pages.push_back(
        {"Postprocessing",
         {{"Load", {Large(218, "single slice", "slice")}},
          {"Conversion to ...",
           {Large(32782, "AVI Movie", "movie"), Large(217, "ASCII matrix", "matrix"), Large(33023, "Python", "python")}},
          {"evaluation from BPF file",
           {Large(32845, "average intensity", "average"), Large(33022, "average fields", "average"),
            Large(32843, "min / max", "minmax"), Large(265, "coherence", "coherence"), Separator(),
            Large(267, "RF spectrum", "rf"), Separator(), Large(272, "average Spectrum vs. z", "spectrum-z"),
            Large(271, "coherence vs. z", "coherence")}},
          {"evaluation", {Large(276, "measurement of BPF file", "measure")}}}});

    // Slot k gets the id kIdElementButton + k, so kElementSlots consecutive ids must stay free for
    // these buttons. Their labels are all "Element", which leaves the id as the way to tell the
    // slots apart.
    RibbonPanel elements{"Element Container", {}};
    for (int k = 0; k < kElementSlots; ++k)
        elements.elements.push_back(
            {RibbonKind::SplitButton, kIdElementButton + k, "Element", true, "element", {}});
    // The panel is copied into the page here, so it has to be filled before this point; elements
    // added to it later would not reach the page.
    pages.push_back({"Multi-Element Propagation",
                     {{"Propagation",
                       {Large(32894, "Start Loop", "loop"), Large(32921, "Parameter Variation", "pvar"),
                        Large(32910, "Save single loop", "save")}},
                      elements}});

    // The texts come through TextSizeItems because kTextSizes is defined further down. They are
    // copied into strings, as the element's list holds std::string.
    std::vector<std::string> sizes;
    for (const char* item : TextSizeItems()) sizes.emplace_back(item);
    // The size list gets its texts here, while the font list is left without any.
    pages.push_back({"View",
                     {{"Arrangement",
                       {Large(33105, "single", "view-single"), Large(33107, "on top of each other", "view-top"),
                        Large(33109, "side-by-side", "view-side"), Large(33112, "four", "view-four")}},
                      {"Graphs",
                       {{RibbonKind::FontList, kIdFontFace, "", false, "", {}},
                        {RibbonKind::DropDownList, kIdFontSize, "", false, "", sizes}}},
                      {"Text Panel",
                       {Check(32931, "show text panel"), Large(260, "Text panel options", "text-options"),
                        Large(32848, "View Setup", "setup")}}}});

    // These check boxes carry an id and a label; whether a box is ticked is not set here.
    pages.push_back({"Windows",
                     {{"Docking Control Bars",
                       {Check(kIdToggleMessagePane, "Message Output"),
                        Check(kIdToggleParameterPane, "Propagation Parameter"), Separator(),
                        Check(kIdToggleGraphPane, "Measurements"), Check(kIdToggleMeasurementPane, "Watch"),
                        Separator(), Check(kIdToggleViewPropertiesPane, "View Properties")}}}});
    return pages;
}

// Each of these commands also has a button on the "File" or "Main" page.
constexpr std::array<unsigned, 6> kQuickAccess = {kIdFileOpen, kIdFileSave, kIdUndo, kIdRedo, 32811, 32813};

// Entries with id 0 and an empty text split the menu into four groups. The forward and backward
// groups run in parallel: use, update, save. The menu order is not the order of the ids, so do not
// derive one from the other.
constexpr std::array kElementMenu = {
    ElementMenuEntry{34700, "Propagate through this element"},
    ElementMenuEntry{34600, "Assign propagation file to element"},
    ElementMenuEntry{0, ""},
    ElementMenuEntry{34800, "Load assigned file"},
    ElementMenuEntry{34900, "Save assigned file"},
    ElementMenuEntry{0, ""},
    ElementMenuEntry{34500, "use in forward loop"},
    ElementMenuEntry{34100, "update after forward propagation"},
    ElementMenuEntry{34300, "save field after forward propagation"},
    ElementMenuEntry{0, ""},
    ElementMenuEntry{35000, "use in backward loop"},
    ElementMenuEntry{34200, "update after backward propagation"},
    ElementMenuEntry{34400, "save field after backward propagation"},
};

// Entry 0 is a prompt, not a size, so "Tiny" is index 1 and "XXL" index 5. The length is fixed at
// 6: with fewer texts the remaining entries would be null pointers, from which BuildPages must not
// construct a std::string.
constexpr std::array<const char*, 6> kTextSizes = {"Chose here or in the properties bar", "Tiny", "Small", "Normal",
                                                   "Large", "XXL"};

}  // namespace

// The static is initialised once, even when several threads call at the same time, and is const,
// so references into it stay valid until the program ends.
const std::vector<RibbonPage>& RibbonPages() {
    static const std::vector<RibbonPage> pages = BuildPages();
    return pages;
}

// Kept apart from the pages, so a walk over RibbonPages does not meet this panel.
const RibbonPanel& NewVersionPanel() {
    static const RibbonPanel panel{"Newer Version Available", {Large(kIdSeeHomepage, "See homepage", "homepage")}};
    return panel;
}

// The spans view constant arrays with static storage, so callers may keep them without copying.
std::span<const unsigned> QuickAccessCommands() { return kQuickAccess; }
std::span<const ElementMenuEntry> ElementMenu() { return kElementMenu; }
std::span<const char* const> TextSizeItems() { return kTextSizes; }

}  // namespace lumivo
