// Imports of pulses and spectra from text files.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "FieldCommandTestSupport.h"
#include "FieldGridCommands.h"
#include "FieldImports.h"
#include "IoTestSupport.h"
#include "NumberText.h"
#include "NonRegularFiles.h"

namespace lumivo::testing {
namespace {

const bool kEstimatedPlans = (SetFftPlanning(FftPlanning::estimated), true);

// Records like CRecordingUi and answers the file dialog with path.
class CChoosingUi : public test::CRecordingUi {
public:
    bool FileDialog(bool, const std::string&, const std::string&, const std::string&,
                    std::string& chosen) override {
        chosen = path;
        return !path.empty();
    }
    std::string path;
};

// A pulse file of `lines` lines at 1 fs steps from 0, intensity 1 W.
std::string PulseLines(int lines) {
    std::string text;
    for (int k = 0; k < lines; ++k) text += FormatC("%.17g\t1\n", k * 1e-15);
    return text;
}

TEST(FieldImports, PulseGridFromTheTimesAndTheLineCount) {
    test::CScratchFolder folder;
    const std::string path = folder.File("pulse.txt");
    struct Case {
        std::string text;
        int size;
        double window;
    };
    const Case cases[] = {
        {"1e-12\t2\t0.5\n2e-12,4\n3e-12 1", 4, 3e-12},  // 0 belongs to the span
        {PulseLines(1000), 1024, 999e-15},
        {PulseLines(700), 512, 699e-15},
    };
    for (const Case& c : cases) {
        test::WriteWholeFile(path, c.text);
        CDataArrayComplex field;
        FillGaussian(field, 64);
        ASSERT_EQ(ReadAsciiPulse(path, field), ImportResult::kRead);
        EXPECT_EQ(field.GetSize(), c.size);
        EXPECT_NEAR(field.sample_axis.time_intervall, c.window, 1e-9 * c.window);
    }

    // Every sample of the 1000-line file carries P dt = 1 W × dt.
    test::WriteWholeFile(path, PulseLines(1000));
    CDataArrayComplex field;
    FillGaussian(field, 64);
    ASSERT_EQ(ReadAsciiPulse(path, field), ImportResult::kRead);
    const double dt = field.sample_axis.GetTimeStep();
    EXPECT_NEAR(field.GetIntensity(500), dt, 1e-9 * dt);
    EXPECT_EQ(field.GetIntensity(1023), 0.0);  // beyond the last line
}

TEST(FieldImports, DegenerateAndOverlongPulseFilesEndCleanly) {
    test::CScratchFolder folder;
    const std::string path = folder.File("pulse.txt");
    const std::string longLine(10000, '7');
    const struct {
        std::string text;
        ImportResult result;
    } cases[] = {
        {"", ImportResult::kNoData},
        {"nan 1\ninf 2\n", ImportResult::kNoData},
        {"-" + longLine + "\n", ImportResult::kNoData},
        {"0\t5\n", ImportResult::kNoTimeSpan},
        {"0 1\n0 2\n0 3\n", ImportResult::kNoTimeSpan},
    };
    for (const auto& c : cases) {
        test::WriteWholeFile(path, c.text);
        CDataArrayComplex field;
        FillGaussian(field, 64);
        const CDataArrayComplex old = field;
        EXPECT_EQ(ReadAsciiPulse(path, field), c.result) << c.text.substr(0, 20);
        EXPECT_TRUE(SameSamples(field, old));
    }
    // One line of 10 000 characters among good lines is read whole and skipped as one.
    test::WriteWholeFile(path, "1e-12 1\n2e-12 1 0.5 " + longLine + "\n" + longLine + "\n");
    CDataArrayComplex field;
    FillGaussian(field, 64);
    EXPECT_EQ(ReadAsciiPulse(path, field), ImportResult::kRead);
    EXPECT_EQ(field.GetSize(), 4);
    EXPECT_EQ(ReadAsciiPulse(folder.File("missing.txt"), field), ImportResult::kCannotOpen);
}

TEST(FieldImports, PulseCommandRefusesAFileWithoutTimeSpan) {
    CChoosingUi ui;
    test::CScratchFolder folder;
    ui.path = folder.File("flat.txt");
    test::WriteWholeFile(ui.path, "0 1\n0 2\n");
    CRecordingLinkedDocument linked;
    CRequestRecordingDoc& doc = linked.document;
    FillGaussian(doc.CurrentData.FirstField, 256);
    const CDataArrayComplex old = doc.CurrentData.FirstField;
    OnImportAsciiPulse(doc);
    EXPECT_TRUE(SameSamples(doc.CurrentData.FirstField, old));
    EXPECT_TRUE(doc.requests.empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("span no time window"), std::string::npos);

    test::WriteWholeFile(ui.path, PulseLines(100));
    OnImportAsciiPulse(doc);
    EXPECT_EQ(doc.CurrentData.FirstField.GetSize(), 128);
    ASSERT_EQ(doc.requests.size(), 1u);
    EXPECT_EQ(SetFlags(doc.requests[0]),
              "bNewField bParameterSet bMeasure bStatistics bRedraw bResetFieldRanges");
}

TEST(FieldImports, PulseLinesWithoutAnIntensityAreSkipped) {
    // Times alone among the data lines neither widen the window, nor count for the grid, nor write a
    // sample: each follows the data line of its time here.
    CChoosingUi ui;
    test::CScratchFolder folder;
    ui.path = folder.File("pulse.txt");
    test::WriteWholeFile(ui.path, "0 1\n1e-12 2\n1e-12\n2e-12\t3\n2e-12\n3e-12 4\n3e-12\n4e-12 5\n9e-12\n");
    CRecordingLinkedDocument linked;
    CRequestRecordingDoc& doc = linked.document;
    FillGaussian(doc.CurrentData.FirstField, 256);
    OnImportAsciiPulse(doc);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(doc.UndoStack.size(), 1u);
    const CDataArrayComplex& field = doc.CurrentData.FirstField;
    // Five data lines and the end of the file: 2^round(log2 6) samples over 0 .. 4 ps.
    ASSERT_EQ(field.GetSize(), 8);
    EXPECT_NEAR(field.sample_axis.time_intervall, 4e-12, 1e-24);
    // The times 1, 2 and 3 ps land on samples 2, 4 and 6 (4/7 ps apart), with P dt each.
    const double dt = field.sample_axis.GetTimeStep();
    const double intensities[] = {2.0 * dt, 0.0, 3.0 * dt, 0.0, 4.0 * dt};
    for (int i = 2; i <= 6; ++i) EXPECT_NEAR(field.GetIntensity(i), intensities[i - 2], 1e-9 * dt) << i;
}

TEST(FieldImports, SpectrumOutsideTheGridLandsInTheEdgeSamples) {
    test::CScratchFolder folder;
    const std::string path = folder.File("spectrum.txt");
    // Comma, tab and blank separated; a line of wavelength 0 or below and one of a non-number are skipped.
    test::WriteWholeFile(path, "5000,4,0.5\n-3\t9\t9\n0 9 9\n100\t16\t-1\nnan 1 1\n");
    CDataArrayComplex field;
    FillGaussian(field, 256);
    ASSERT_EQ(ReadAsciiSpectrumWithPhase(path, field), ImportResult::kRead);
    const double scale = std::sqrt(std::fabs(kSpeedOfLight / 100e-9 - kSpeedOfLight / 5000e-9) * 1e-24);
    // 5000 nm lies below the grid's lowest frequency (sample 0), 100 nm above its highest (255).
    EXPECT_NEAR(field.GetAmplitude(0), 2.0 * scale, 1e-12 * scale);
    EXPECT_NEAR(field.GetPhase(0), 0.5, 1e-12);
    EXPECT_NEAR(field.GetAmplitude(255), 4.0 * scale, 1e-12 * scale);
    EXPECT_NEAR(field.GetPhase(255), -1.0, 1e-12);
    // Between them, linear in amplitude and phase.
    EXPECT_NEAR(field.GetAmplitude(127), (2.0 + 2.0 * 127 / 255) * scale, 1e-12 * scale);
}

TEST(FieldImports, SpectrumLinesWithoutAnIntensityAreSkipped) {
    // A wavelength alone between two lines of the same amplitude writes nothing: the samples between
    // them all take that amplitude, scaled by the span of the two data lines.
    test::CScratchFolder folder;
    const std::string path = folder.File("spectrum.txt");
    test::WriteWholeFile(path, "1070 4 0\n1060\n1050 4 0\n");
    CDataArrayComplex field;
    FillGaussian(field, 256);
    ASSERT_EQ(ReadAsciiSpectrumWithPhase(path, field), ImportResult::kRead);
    const double scale = std::sqrt(std::fabs(kSpeedOfLight / 1050e-9 - kSpeedOfLight / 1070e-9) * 1e-24);
    const int from = field.sample_axis.GetIndex(1070e-9, true);
    const int to = field.sample_axis.GetIndex(1050e-9, true);
    ASSERT_LT(from + 10, to);
    for (int i = from; i <= to; ++i) EXPECT_NEAR(field.GetAmplitude(i), 2.0 * scale, 1e-12 * scale) << i;
}

TEST(FieldImports, AnalyserFileInDecibels) {
    test::CScratchFolder folder;
    const std::string path = folder.File("osa.txt");
    std::string text =
        "header 1\nheader 2\nheader 3\n\"CTRWL\",1060\n\"SPAN\",20\n\"SMPL\",201\n\"LSCL\",5\n";
    for (int k = 0; k <= 200; ++k) text += FormatC("%.1f,0\n", 1050.0 + 0.1 * k);
    test::WriteWholeFile(path, text);
    CDataArrayComplex field;
    FillGaussian(field, 1024, 10e-12);
    ASSERT_EQ(ReadAnalyserSpectrum(path, field), ImportResult::kRead);
    // 0 dB is amplitude 1 wherever the 20 nm span falls, 0 elsewhere.
    field.sample_axis.SwitchToWavelength();
    int ones = 0;
    for (int i = 1; i < 1024; ++i) {
        const double nm = field.sample_axis.GetValue(i) * 1e9;
        // Samples are about 0.4 nm apart; the index of a wavelength is truncated.
        if (nm > 1051.0 && nm < 1069.0) {
            EXPECT_DOUBLE_EQ(field.GetReal(i), 1.0) << nm;
        }
        if (nm < 1049.0 || nm > 1071.0) {
            EXPECT_EQ(field.GetReal(i), 0.0) << nm;
        }
        ones += field.GetReal(i) == 1.0 ? 1 : 0;
    }
    EXPECT_GT(ones, 10);

    // No positive wavelength: the field stays.
    test::WriteWholeFile(path, "a\nb\nc\n\"CTRWL\",1060\n-5,3\n0,3\n");
    const CDataArrayComplex old = field;
    EXPECT_EQ(ReadAnalyserSpectrum(path, field), ImportResult::kNoData);
    EXPECT_TRUE(SameSamples(field, old));
}

TEST(FieldImports, SpectrumWithoutPhaseReplacesTheFieldOnlyWhenRead) {
    CChoosingUi ui;
    test::CScratchFolder folder;
    CRecordingLinkedDocument linked;
    CRequestRecordingDoc& doc = linked.document;
    FillGaussian(doc.CurrentData.FirstField, 256);
    const CDataArrayComplex old = doc.CurrentData.FirstField;
    CScriptedDialogs dialogs;

    ui.path = folder.File("missing.txt");
    OnImportAsciiSpectrum(doc, dialogs);
    EXPECT_TRUE(SameSamples(doc.CurrentData.FirstField, old));
    EXPECT_TRUE(doc.requests.empty());
    EXPECT_EQ(dialogs.opened, 0);

    ui.path = folder.File("spectrum.txt");
    test::WriteWholeFile(ui.path, "1050 1\n1060 4\n1070 1\n");
    dialogs.energyAnswer = 3e-9;
    OnImportAsciiSpectrum(doc, dialogs);
    EXPECT_NEAR(dialogs.shownEnergy, 1e-8, 1e-20);
    doc.CurrentData.FirstField.UpdateStatistics();
    EXPECT_NEAR(doc.CurrentData.FirstField.power_sum, 3e-9, 1e-20);
    EXPECT_EQ(doc.requests.size(), 3u);
}

// The energy asked for after the spectrum import follows the rule of "set puls energy": given to
// rounding whenever the central update shows a field of it, otherwise refused with a message that
// says why and the imported pulse (1e-8 J, one undo step) kept.
TEST(FieldImports, SpectrumEnergyIsGivenWheneverItCanBeShownAndRefusedWithItsReasonOtherwise) {
    struct Case {
        const char* name;
        double answer;
        const char* message;  // nullptr: the energy is given
    };
    const Case cases[] = {
        {"largest shown energy", 1e300, nullptr},
        {"not a number", std::nan(""), kEnergyNotANumberMessage},
        {"too small for the samples", 1e-320, kEnergyTooSmallMessage},
    };
    test::CScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CChoosingUi ui;
        ui.path = folder.File("spectrum.txt");
        test::WriteWholeFile(ui.path, "1050 1\n1055 3\n1060 4\n1065 2\n1070 1\n");
        CLinkedDocument linked;
        CLumivoDoc& doc = linked.document;
        FillGaussian(doc.CurrentData.FirstField, 256);
        CScriptedDialogs dialogs;
        dialogs.energyAnswer = c.answer;
        OnImportAsciiSpectrum(doc, dialogs);
        EXPECT_EQ(dialogs.opened, 1);
        EXPECT_EQ(doc.UndoStack.size(), 1u);
        const CDataArrayComplex& first = doc.CurrentData.FirstField;
        if (c.message != nullptr) {
            EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
            EXPECT_NEAR(first.power_sum, 1e-8, 1e-14 * 1e-8);
        } else {
            EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
            EXPECT_LE(first.power_sum, kLargestShownEnergy);
            EXPECT_NEAR(first.power_sum, c.answer, 1e-14 * c.answer);
        }
    }
}

TEST(FieldImports, SpectrumWithPhaseWithoutAValueKeepsTheField) {
    CChoosingUi ui;
    test::CScratchFolder folder;
    CRecordingLinkedDocument linked;
    CRequestRecordingDoc& doc = linked.document;
    FillGaussian(doc.CurrentData.FirstField, 256);
    const CDataArrayComplex old = doc.CurrentData.FirstField;
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"empty.txt", ""},
        {"words.txt", "wavelength intensity phase\nnm a.u. rad\n"},
        {"nothing-positive.txt", "0 1 2\n-1050 3 0\nnan 1 1\n"},
    };
    for (const Case& c : cases) {
        ui.path = folder.File(c.name);
        test::WriteWholeFile(ui.path, c.text);
        ui.messages.clear();
        CDataArrayComplex field = old;
        EXPECT_EQ(ReadAsciiSpectrumWithPhase(ui.path, field), ImportResult::kNoData) << c.name;
        OnImportAsciiSpectrumWithPhase(doc);
        EXPECT_TRUE(SameSamples(doc.CurrentData.FirstField, old)) << c.name;
        EXPECT_TRUE(doc.requests.empty()) << c.name;
        ASSERT_EQ(ui.messages.size(), 1u) << c.name;
        EXPECT_NE(ui.messages[0].find("holds no data line"), std::string::npos) << ui.messages[0];
    }
    // One line is a value: read.
    ui.path = folder.File("one.txt");
    test::WriteWholeFile(ui.path, "1060 4 0\n");
    OnImportAsciiSpectrumWithPhase(doc);
    EXPECT_FALSE(SameSamples(doc.CurrentData.FirstField, old));
    EXPECT_EQ(doc.requests.size(), 1u);
}

// The four text imports as the menu runs them; the two-column one asks for the energy through dialogs.
struct Import {
    const char* name;
    std::function<void(CLumivoDoc&)> run;
};

enum ImportKind { kPulse, kSpectrumWithPhase, kSpectrum, kAnalyser };

std::vector<Import> ImportCommands(CScriptedDialogs& dialogs) {
    return {
        {"pulse", [](CLumivoDoc& d) { OnImportAsciiPulse(d); }},
        {"spectrum with phase", [](CLumivoDoc& d) { OnImportAsciiSpectrumWithPhase(d); }},
        {"spectrum", [&dialogs](CLumivoDoc& d) { OnImportAsciiSpectrum(d, dialogs); }},
        {"analyser spectrum", [](CLumivoDoc& d) { OnImportAnalyserSpectrum(d); }},
    };
}

// A document as a user has it before an import: a pulse around 1060 nm, an undo step and a restore
// step, nothing unsaved.
struct CImportScene {
    CImportScene() {
        FillGaussian(doc().CurrentData.FirstField, 256);
        doc().PushUndo();
        doc().PushUndo();
        doc().OnUndo();
        doc().SetModifiedFlag(false);
        doc().requests.clear();
        before = doc().CurrentData;
    }
    CRequestRecordingDoc& doc() { return linked.document; }

    // A refused import leaves the data, the undo and restore steps and the modified flag as they were,
    // sends no update and shows one message that names the file and holds reason.
    void ExpectRefused(const test::CRecordingUi& ui, const std::string& path, const std::string& reason,
                       const std::string& what) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(doc().CurrentData.HoldsSameAs(before));
        EXPECT_EQ(doc().CurrentData.FirstField.sample_axis.current_option,
                  before.FirstField.sample_axis.current_option);
        EXPECT_EQ(doc().UndoStack.size(), 1u);
        EXPECT_EQ(doc().RedoStack.size(), 1u);
        EXPECT_FALSE(doc().IsModified());
        EXPECT_TRUE(doc().requests.empty());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].find("'" + path + "'"), std::string::npos) << ui.messages[0];
        EXPECT_NE(ui.messages[0].find(reason), std::string::npos) << ui.messages[0];
    }

    CRecordingLinkedDocument linked;
    CDocumentData before;
};

// Runs the import on a file of the text, in a scene of its own, and expects it refused for reason.
void ExpectImportRefused(CChoosingUi& ui, const test::CScratchFolder& folder, const Import& import,
                         const std::string& name, const std::string& text, const std::string& reason) {
    CImportScene scene;
    ui.path = folder.File(name + ".txt");
    test::WriteWholeFile(ui.path, text);
    ui.messages.clear();
    import.run(scene.doc());
    scene.ExpectRefused(ui, ui.path, reason, std::string(import.name) + " import of " + name);
}

// A FIFO, a folder, a device or a missing file chosen in the file dialog of any text import: refused
// at once with the reason, the document as it was.
TEST(FieldImports, EveryImportRefusesWhatIsNoRegularFile) {
    CChoosingUi ui;
    test::CScratchFolder folder;
    CScriptedDialogs dialogs;
    int stem = 0;
    for (const Import& import : ImportCommands(dialogs)) {
        std::vector<test::SpecialPath> paths =
            test::MakeSpecialPaths(folder.Path(), "i" + std::to_string(stem++), "txt");
        paths.push_back({"missing file", folder.File("missing.txt")});
        for (const test::SpecialPath& special : paths) {
            CImportScene scene;
            ui.path = special.path;
            ui.messages.clear();
            {
                test::CBlockingGuard guard(std::string(import.name) + " import of a " + special.kind);
                import.run(scene.doc());
            }
            // A FIFO or a device is said to be what it is, as a folder is.
            const std::string kind = special.kind;
            const std::string reason = kind == "folder"         ? "Is a directory"
                                       : kind == "missing file" ? "No such file or directory"
                                                                : "It is not a regular file";
            scene.ExpectRefused(ui, special.path, "could not be opened: " + reason,
                                std::string(import.name) + " import of a " + special.kind);
        }
    }
    EXPECT_EQ(dialogs.opened, 0);
}

// Files that open but give no value on the field's grid: words only, wavelengths below zero or
// outside the window. Each import refuses them with the reason and keeps the document as it was.
TEST(FieldImports, EveryImportRefusesAFileWithoutAValueOnTheGrid) {
    CChoosingUi ui;
    test::CScratchFolder folder;
    CScriptedDialogs dialogs;
    const std::vector<Import> imports = ImportCommands(dialogs);
    const std::string header = "ANALYSER\nTRACE A\nDATA\n";
    const char* const noData = "holds no data line";
    const char* const offGrid = "holds no value on the field's wavelength grid";
    struct Case {
        ImportKind kind;
        const char* name;
        std::string text;
        const char* reason;
    };
    // The grid of the pulse spans about 952 to 1194 nm.
    const Case cases[] = {
        {kPulse, "words", "time intensity phase\ns W rad\n", "span no time window"},
        // One number per line: times or wavelengths without intensities are no data lines.
        {kPulse, "times only", "1e-12\n2e-12\n3e-12\n", noData},
        // One data line between times: it alone lands beyond the grid of 2 samples over 0 .. 2 ps.
        {kPulse, "one data line", "1e-12\n2e-12 0.5\n3e-12\n", "holds too few data lines"},
        {kSpectrumWithPhase, "wavelengths only", "1050\n1060\n1070\n", noData},
        {kSpectrum, "wavelengths only", "1050\n1060\n1070\n", noData},
        {kAnalyser, "wavelengths only", header + "1050\n1060\n1070\n", noData},
        {kSpectrumWithPhase, "words", "wavelength intensity phase\nnm a.u. rad\n", noData},
        {kSpectrumWithPhase, "negative", "-1060 1 0\n-1050 2 0\n", noData},
        {kSpectrumWithPhase, "outside", "1550 1 0\n", offGrid},
        {kSpectrumWithPhase, "beyond one edge", "1500 1 0\n1600 2 0\n", offGrid},
        {kSpectrum, "words", "wavelength intensity\nnm a.u.\n", noData},
        {kSpectrum, "negative", "-1060 1\n-1050 2\n", offGrid},
        {kSpectrum, "outside", "1550 1\n", offGrid},
        {kSpectrum, "beyond both edges", "500 1\n5000 2\n", offGrid},
        {kAnalyser, "words", header + "wavelength level\nnm dBm\n", noData},
        {kAnalyser, "negative", header + "-1060,1\n-1050,2\n", noData},
        {kAnalyser, "outside", header + "\"CTRWL\",1550\n\"SPAN\",20\n1545,1\n1550,2\n1555,1\n", offGrid},
    };
    for (const Case& c : cases) ExpectImportRefused(ui, folder, imports[c.kind], c.name, c.text, c.reason);
    EXPECT_EQ(dialogs.opened, 0);
}

// Files whose numbers are finite but give a time step, an axis, a sample or a power that overflows:
// refused like the files above, the energy not asked for.
TEST(FieldImports, EveryImportRefusesAFileWhoseValuesOverflow) {
    CChoosingUi ui;
    test::CScratchFolder folder;
    CScriptedDialogs dialogs;
    const std::vector<Import> imports = ImportCommands(dialogs);
    // 21 lines between 1050 and 1070 nm, on the grid of the pulse (about 952 to 1194 nm).
    const auto lines = [](const char* format) {
        std::string text;
        for (int k = 0; k <= 20; ++k) text += FormatC(format, 1050 + k);
        return text;
    };
    const struct {
        ImportKind kind;
        const char* name;
        std::string text;
    } cases[] = {
        {kPulse, "a time step of 1e308 s", "-1e308 1000\n0 1\n"},
        {kPulse, "a frequency step beyond the largest number", "0 1\n1e-320 1\n"},
        {kPulse, "intensities times the step", "0 1e308\n1000 1e308\n"},
        // From the longer wavelength (lower sample) up, interpolated in between.
        {kSpectrumWithPhase, "phases that overflow between lines", "1070 1 -1e308\n1050 1 1e308\n"},
        {kSpectrumWithPhase, "frequency steps that overflow in sum",
         "1e-290 1 0\n1060 1 0\n1e-290 1 0\n1060 1 0\n1e-290 1 0\n1060 1 0\n1e-290 1 0\n1060 1 0\n"},
        {kSpectrum, "a power that overflows", lines("%d 1e308\n")},
        {kAnalyser, "a power that overflows", "ANALYSER\nTRACE A\nDATA\n\"LSCL\",1\n" + lines("%d,3080\n")},
    };
    for (const auto& c : cases)
        ExpectImportRefused(ui, folder, imports[c.kind], c.name, c.text, "gives values that are not finite");
    EXPECT_EQ(dialogs.opened, 0);
}

// Files of finite values whose pulse holds more energy than the central update shows: it would clear
// the field to zeros. Refused like the files above; a pulse just below that energy is taken and shown.
TEST(FieldImports, ImportsRefuseAPulseOfMoreEnergyThanCanBeShown) {
    CChoosingUi ui;
    test::CScratchFolder folder;
    CScriptedDialogs dialogs;
    const std::vector<Import> imports = ImportCommands(dialogs);
    // Two lines at 0 and 1 s make four samples of 1/3 s; each line gives a third of its intensity.
    const struct {
        ImportKind kind;
        const char* name;
        const char* text;
    } refused[] = {
        {kPulse, "1.02e300 J", "0 1.53e300\n1 1.53e300\n"},
        {kPulse, "1.1e308 J", "0 1.65e308\n1 1.65e308\n"},
        // A line at 1e-200 nm, far beyond the grid, widens the frequency span the spectrum is scaled by.
        {kSpectrumWithPhase, "3e303 J", "1e-200 1e110 0\n1060 1e110 0\n1070 1e110 0\n"},
    };
    for (const auto& c : refused)
        ExpectImportRefused(ui, folder, imports[c.kind], c.name, c.text, "gives an energy too large to show");

    CImportScene scene;
    ui.path = folder.File("within.txt");
    test::WriteWholeFile(ui.path, "0 1.47e300\n1 1.47e300\n");
    ui.messages.clear();
    OnImportAsciiPulse(scene.doc());
    EXPECT_TRUE(ui.messages.empty());
    const CDataArrayComplex& first = scene.doc().CurrentData.FirstField;
    EXPECT_EQ(first.GetSize(), 4);
    EXPECT_NEAR(first.power_sum, 0.98e300, 1e-12 * 0.98e300);
}

// A good file still replaces the field as one undo step, with an update and no message.
TEST(FieldImports, EveryImportTakesAGoodFile) {
    CChoosingUi ui;
    test::CScratchFolder folder;
    CScriptedDialogs dialogs;
    std::string analyser = "ANALYSER\nTRACE A\nDATA\n\"CTRWL\",1060\n\"SPAN\",20\n\"LSCL\",0\n";
    for (int k = 0; k <= 20; ++k) analyser += FormatC("%d,%d\n", 1050 + k, 10 - std::abs(10 - k));
    const std::string texts[] = {PulseLines(100), "1050 1 0\n1060 4 0.5\n1070 1 0\n",
                                 "1050 1\n1060 4\n1070 1\n", analyser};
    const std::vector<Import> imports = ImportCommands(dialogs);
    for (size_t k = 0; k < imports.size(); ++k) {
        SCOPED_TRACE(imports[k].name);
        CImportScene scene;
        ui.path = folder.File("good" + std::to_string(k) + ".txt");
        test::WriteWholeFile(ui.path, texts[k]);
        ui.messages.clear();
        imports[k].run(scene.doc());
        EXPECT_FALSE(scene.doc().CurrentData.HoldsSameAs(scene.before));
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_FALSE(scene.doc().requests.empty());
        EXPECT_TRUE(scene.doc().IsModified());
        ASSERT_EQ(scene.doc().UndoStack.size(), 2u);
        EXPECT_TRUE(scene.doc().RedoStack.empty());
        scene.doc().OnUndo();
        EXPECT_TRUE(scene.doc().CurrentData.HoldsSameAs(scene.before));
    }
}

}  // namespace
}  // namespace lumivo::testing
