/*
 * Holds the fixed list of document commands with their labels, state rules and prompts, and builds
 * the standard update requests. Three small constexpr builders fill the entries, so a single
 * command and a run of ids share one layout. The lookup goes from an id to its entry, and
 * CDocumentCommands uses it both to register a handler and to find the rule to apply. The table is
 * constant data built at compile time, so no set-up call is needed before a lookup. The request
 * functions are independent of it and return a fresh value that the caller may extend.
 */
#include "DocumentCommandTable.h"

#include <algorithm>
#include <array>

namespace lumivo {
namespace {

using R = DocumentUpdateRule;

// Two labels where the menu and the ribbon differ, one where they agree.
constexpr DocumentCommand Cmd(unsigned id, const char* menu, const char* ribbon, R rule = R::None,
                              const char* prompt = "") {
    // A single command is stored as a range whose first and last id are equal, so the lookup needs
    // one test for both forms. The rule parameter comes before the prompt, which is why entries
    // with a prompt have to spell out R::None.
    return {id, id, menu, ribbon, rule, prompt};
}
// The one label goes into both the menu and the ribbon member. An entry that needs two labels or a
// prompt has to use Cmd.
constexpr DocumentCommand Cmd1(unsigned id, const char* label, R rule = R::None) {
    return {id, id, label, label, rule, ""};
}
// Both ends belong to the range, so 34000 to 34019 covers 20 ids. The rule has no default here and
// must be given for each range.
constexpr DocumentCommand Range(unsigned first, unsigned last, const char* label, R rule) {
    return {first, last, label, label, rule, ""};
}

// The entries are not sorted by id, and the lookup does not need them to be. Ids and ranges must
// not overlap, though: the first match wins, so a later entry with the same id would never be
// found. A tab in a menu label sets off the shortcut text, as is usual in Windows menus; nothing
// in this table binds the key itself.
constexpr std::array kTable = {
    Cmd(32805, "Undo\tStrg+Z", "Undo", R::UndoStack, "Undo last action"),
    Cmd(32806, "Restore\tStrg+Y", "Redo", R::RedoStack),
    Cmd1(234, "Use second field", R::CheckUseSecondField),
    Cmd(32811, "Create pulse ...", "Field"),
    Cmd1(202, "multipuls"),
    Cmd(192, "set puls energy", "Change pulse energy"),
    Cmd1(32773, "FFT"),
    Cmd1(32781, "Inverse FFT"),
    Cmd(187, "double spectral range (half dwell time)\tCtrl+E", "double spec"),
    Cmd(188, "double temporal range (double spec. resolution)\t Ctrl+Shift+E",
        "double temporal window  by zero filling"),
    Cmd(36006, "double copy time", "double temporal window by replica addition"),
    Cmd(189, "half spectral range\t Ctrl+S", "half spec"),
    Cmd(190, "half temporal range\t Ctrl+Shift+S", "half temporal window"),
    Cmd(143, "Set position to zero", "set z=0"),
    Cmd1(244, "Add noise"),
    Cmd1(277, "Add Poisson-Noise"),
    Cmd(32895, "Add quantum noise", "add quantum noise"),
    Cmd1(33021, "scramble spectral phase"),
    Cmd1(255, "Make it partial incoherent"),
    Cmd1(231, "Zero Phase Spectrum"),
    Cmd1(254, "Modulation"),
    Cmd1(257, "Reverse Intensity"),
    Cmd1(252, "parabolic spec"),
    Cmd1(268, "RamanResponseFunction"),
    Cmd1(33121, "clear real part"),
    Cmd1(33122, "clear imaginary part"),
    Cmd1(36102, "zero"),
    Cmd1(36103, "zero outside selection"),
    Cmd(32927, "Zero Phase Pulse", "zero phase"),
    Cmd(32980, "Set Memory", "Set"),
    Cmd(33116, "Get Memory", "Recall"),
    Cmd(32981, "Clear Memory", "Clear"),
    Cmd1(32991, "Add to Memory"),
    Cmd(32990, "Subtract from Memory", "M-"),
    Cmd(32989, "Swap Memory", "Swap"),
    Cmd1(32820, "Exchange fields", R::EnableWithSecondField),
    Cmd1(32828, "Merge Fields", R::EnableWithSecondField),
    Cmd1(232, "Set second polarization mode"),
    Cmd1(33117, "Copy Multipulse Analysis"),
    Cmd(32920, "Import ASCII pulse (Time TAB  intensity TAB phase) ...",
        "Import Pulse (ASCII, TAB separated [ time-sec, intensity])", R::None,
        "Loads ASCII file and saves the values to the temporal domain."),
    Cmd(251, "Import ASCII spectrum (wavelength TAB intensity TAB phase) ...",
        "Import Spectrum (ASCII, TAB separated [ wl-nm, intensity, phase-rad])", R::None,
        "Loads ASCII file including phase information to the spectral domain."),
    Cmd(32847, "Import ASCII spectrum (wavelength TAB intensity) ...",
        "Import Spectrum (ASCII, TAB separated [ wl-nm, intensity])", R::None,
        "Loads ASCII file to the spectral domain."),
    Cmd(32818, "Import ANDO spectrum ...", "Import Spectrum (ANDO/YOKOGAWA)", R::None,
        "Loads file saved with an ANDO spectrometer to the current spectral domain."),
    Cmd(32817, "Copy spectrum (wavelength axis)", "copy spectrum (wavelength)"),
    Cmd(33020, "Copy Dispersion", "copy dispersion"),
    Cmd1(32842, "COPY"),
    Cmd1(33019, "Parser Test"),
    Cmd1(33104, "Plotter"),
    Cmd(32957, "Access Results", "RE Results", R::ElementKindRateEquation),
    Cmd(33012, "Output vs Pump Slope", "parameter variation"),
    Cmd(240, "Convolution", "Broadening"),
    Cmd1(261, "Multiply constant phase"),
    Cmd(32923, "shift phases", "shift"),
    Cmd1(250, "Fit Parabolic Pulse Intensity "),
    Cmd1(32841, "Dispersive Medium"),
    Cmd1(245, "Extended Measurement", R::CheckExtendedMeasurement),
    Cmd(36100, "Goto Homepage for Update", "See homepage"),
    Cmd(33023, "Create Python copy ...", "Python"),
    Cmd(32813, "Propagate", "Start"),
    Cmd(170, "Compress", "Compress", R::None,
        "Removes linear chirp to minimize a specific value, e.g. the autocorrelation width"),
    Cmd1(32894, "Start Loop"),
    Cmd(32910, "Save roundtrip (loop) to bpf file ...", "Save single loop"),
    Cmd(32921, "Lood assigned files with parameter variation ...", "Parameter Variation"),
    Range(34000, 34019, "Element", R::ElementTable),
    Range(34100, 34119, "update after forward propagation", R::ElementTable),
    Range(34200, 34219, "update after backward propagation", R::ElementTable),
    Range(34300, 34319, "save field after forward propagation", R::ElementTable),
    Range(34400, 34419, "save field after backward propagation", R::ElementTable),
    Range(34500, 34519, "use in forward loop", R::ElementTable),
    Range(35000, 35019, "use in backward loop", R::ElementTable),
    Range(34600, 34619, "Assign propagation file to element", R::ElementTable),
    Range(34700, 34719, "Propagate through this element", R::ElementTable),
    Range(34800, 34819, "Load assigned file", R::ElementTable),
    Range(34900, 34919, "Save assigned file", R::ElementTable),
    Cmd(204, "Export propagation parameter ...", "Save propagation parameter", R::None,
        "Saves the propagation parameters to a file (e.g. for use in multi-element propagation)."),
    Cmd(205, "Import propagation parameter ...", "Load propagation parameter", R::None,
        "Loads a previously saved propagation parameter file."),
    Cmd(263, "Pulse energy fluctuations ...", "noise variation"),
    Cmd(265, "Calculate coherence [correlation function g12(lambda)] from file (*.bpfx) ...", "coherence"),
    Cmd(32845, "average intensity and variance from file (*.bpfx) ...", "average intensity"),
    Cmd(33022, "intensity from field averaging from file (*.bpfx) ...", "average fields"),
    Cmd(267, "Create RF Spectrum from file *.bpfx", "RF spectrum"),
    Cmd(271, "Get Coherence Matrix from data file array", "coherence vs. z"),
    Cmd(272, "Get Spectrum Matrix from data file array", "average Spectrum vs. z"),
    Cmd1(274, "Create average RIN over distance from array *.bpfx"),
    Cmd(276, "Re-Record measurements", "measurement of BPF file"),
    Cmd(32843, "Get Min/Max Intensity from file (*.bpfx) ...", "min / max"),
    Cmd1(32922, "Get RMS from file"),
    Cmd1(32965, "Playback"),
    Cmd(32782, "Create AVI from file (*.bpfx) ...", "AVI Movie"),
    Cmd(218, "Load slice from file (*.bpfx) ...", "single slice"),
    Cmd(217, "Create ASCII Clipboard copy (wavelength) from file (*.bpfx) ...", "ASCII matrix"),
};

}  // namespace

// The span points straight at the static array, so it stays valid for the whole run and the caller
// has nothing to free.
std::span<const DocumentCommand> DocumentCommandTable() { return kTable; }

// Scans from the front with both bounds inclusive: 34005 finds the entry that starts at 34000,
// while 34020 lies in no range and gives null. Callers that may pass an unknown id have to test
// the result. The pointer refers to the static table and stays valid.
const DocumentCommand* FindDocumentCommand(unsigned id) {
    auto it = std::find_if(kTable.begin(), kTable.end(),
                           [id](const DocumentCommand& c) { return id >= c.id && id <= c.lastId; });
    return it == kTable.end() ? nullptr : &*it;
}

// Returns a string of its own, so the caller does not depend on the table. A prompt in the table
// must not be a null pointer, because building a std::string from one is undefined; the builders
// therefore fill that member in each entry.
std::string CommandPrompt(unsigned id) {
    const DocumentCommand* command = FindDocumentCommand(id);
    return command ? command->prompt : "";
}

// The smaller request, for a change to the field samples alone: it asks for the new field to be
// taken up, measured and drawn. The parameter-set, statistics and range-reset flags keep their
// default values.
CViewUpdateRequest FieldUpdateRequest() {
    CViewUpdateRequest request;
    request.bNewField = true;
    request.bMeasure = true;
    request.bRedraw = true;
    return request;
}

// Extends the field request instead of listing its flags again, so a flag added there takes effect
// here too. It does not set bPrepareParameterSet; OnCreatePulse adds that itself after OK.
CViewUpdateRequest FullUpdateRequest() {
    CViewUpdateRequest request = FieldUpdateRequest();
    request.bParameterSet = true;
    request.bStatistics = true;
    request.bResetFieldRanges = true;
    return request;
}

}  // namespace lumivo
