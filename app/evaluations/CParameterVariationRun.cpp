/*
 * Runs a parameter variation over one or two grids. Run handles the base file, then the parameter
 * sets, the results, the rows and the clean-up in End, and each stage relies on what the one
 * before has set. For each grid point the expressions turn the grid values into varied values,
 * which go into the element sets; the point is then propagated, or replayed from files on a
 * reload, and its measured values are stored. The document's current field is the working storage
 * throughout, so PrepareResults saves it and End puts it back. m_stop and m_fileError end the
 * loops early.
 */
#include "CParameterVariationRun.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <new>
#include <utility>

#include "CFilePath.h"
#include "CMeasuredValueTable.h"
#include "CParameterVariationSettings.h"
#include "CProgressState.h"
#include "CPropagationFile.h"
#include "CThreadInfoStruct.h"
#include "CXmlArchive.h"
#include "CommonUtilities.h"
#include "ElementActions.h"
#include "IMeasurementHost.h"
#include "IRunHost.h"
#include "MeasuredRows.h"
#include "MeasuredValueRecording.h"
#include "MemoryBudget.h"
#include "NumberText.h"
#include "ParameterFileLoader.h"
#include "ParameterRows.h"
#include "ParameterVariationPvf.h"
#include "PropagationDriver.h"
#include "RegularFile.h"
#include "SafeConvert.h"
#include "SettingsSerializers.h"
#include "UiServices.h"

namespace lumivo {

namespace {

// The share of the physical memory that the results and parser grids of one variation may take.
constexpr double kMemoryShare = 0.5;

void Message(const std::string& text) { Ui().MessageBox(text, "lumivo", kMbOk); }

// The steady clock keeps the duration right even if the system time is changed during a run.
double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool FileExistsAt(const std::string& path) { return CanOpenRegularFile(path); }

// Creates an empty base file; O_NONBLOCK, so that a FIFO at the path fails instead of waiting for a reader.
bool CreateEmptyFile(const std::string& path) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) return false;
    struct stat info {};
    // Opening can succeed on a device or a FIFO as well, so the kind of file is checked on the
    // open descriptor rather than on the path.
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // close stands first in the condition, so the descriptor is released whatever kind of file it
    // was, and an error reported by close counts as a failure.
    return ::close(fd) == 0 && regular;
}

// What the varied value does to the pulse-creation values read from the set (rows 85 .. 97).
struct PulseValues {
    int points = 0;
    // Indexed by the row number itself; the entries below the pulse rows stay 0.
    double value[kLastPulseCreationParameter + 1]{};

    void Read(CNLSEParameter& set) {
        points = set.GetIntValue(kRowPulseDataPoints);
        for (int k = kRowPulseArrayWavelength; k <= kLastPulseCreationParameter; ++k)
            value[k] = set.GetValue(k);
    }
    // Overrides one value by its row number. An index outside the pulse rows changes nothing, so
    // the caller can pass any varied row without testing it first.
    void Replace(int index, double v) {
        if (index == kRowPulseDataPoints) {
            points = SaturatingToInt(v);
        } else if (index == kRowPulseAveragePower) {
            // An average power is turned into the energy of one pulse: 2 at a repetition rate of
            // 50 gives 0.04. The rate must therefore already be the one of this point. A rate of 0
            // gives no finite quotient and the energy becomes 0.
            const double energy = v / value[kRowPulseRepetitionRate];
            value[kRowPulseEnergy] = std::isfinite(energy) ? energy : 0.0;
        } else if (index > kRowPulseDataPoints && index <= kLastPulseCreationParameter) {
            value[index] = v;
        }
    }
};

// The field scaled so that its sum of |A|^2 is the varied average power over the repetition rate.
void ScaleToAveragePower(CDataArrayComplex& field, double power) {
    // The same relation as for created pulses, applied to an existing field: power 3 at rate 0 is
    // infinite and is replaced by 0.
    double energy = power / field.repetition_rate;
    if (!std::isfinite(energy)) energy = 0.0;
    // A negative power would scale by the root of a negative number.
    field.ScaleToPowerSum(std::fabs(energy));
}

}  // namespace

// Sets the varied row in the set and, for a loop mirror, also in each of its sub-elements that
// exists. Without the second part the mirror's inner elements would keep their stored value at
// each point.
void SetVariedValue(CNLSEParameter& set, int index, double value, const CDataArrayComplex* field) {
    set.SetValue(index, value, field);
    if (set.NLSE_TYPE_OF_PROPAGATION != kElementLoopMirror) return;
    for (auto& sub : set.nolm_element)
        if (sub) sub->SetValue(index, value, field);
}

// Compares the estimated size with the permitted share of the memory and shows the warning itself,
// so callers just stop on false. An estimate equal to the budget still passes.
bool ParameterVariationFitsInMemory(int nx, int ny) {
    const uint64_t bytes = CParameterVariationSettings::EstimatedBytes(nx, ny);
    if (bytes <= MemoryBudget(kMemoryShare)) return true;
    Ui().MessageBox(
        FormatC("A parameter variation of %d x %d points needs about %.3g GB of memory for its results "
                "and expressions, more than this computer can give it. Use fewer points.",
                nx, ny, static_cast<double>(bytes) / 1e9),
        "lumivo", kMbOk | kMbIconWarning);
    return false;
}

void BuildParameterVariationGrids(CLumivoDoc* document, CParameterVariationSettings& settings, int nx,
                                  int ny) {
    // The return value is dropped; the call is made for its effect on the document's parameters
    // before the grids are built. Without a document the grids are built directly.
    if (document != nullptr) document->GetCurrentParameter(true, true);
    settings.BuildParserGrids(nx, ny);
}

CParameterVariationRun::CParameterVariationRun(CLumivoDoc& document, CParameterVariationSettings& settings,
                                               IRunHost* host, IParameterVariationWindow* window)
    : m_doc(document), m_s(settings), m_host(host), m_window(window) {}

CParameterVariationRun::~CParameterVariationRun() = default;

// Falls back to the document's own set, so the result is never null. It points into the document
// rather than to a copy, which is why a reload can write through it.
CNLSEParameter* CParameterVariationRun::CurrentParameterSet() {
    CNLSEParameter* current = m_doc.GetCurrentParameter(true, true);
    return current != nullptr ? current : &m_doc.Parameter;
}

// One file holds a whole row, with a frame for each x. With the stem "scan" the first row is
// "scan, all x at y=1" plus the extension, or "scan, all x" in one dimension.
std::string CParameterVariationRun::RowFileName(int iy) const {
    return m_stem + (m_twoD ? FormatC(", all x at y=%d", iy + 1) : std::string(", all x")) + m_extension;
}

// Indices are written from 1: ix = 2 and iy = 0 give "x=3, y=1". A reload rebuilds the same text
// to find the file, so the wording must stay exactly as it is.
std::string CParameterVariationRun::PointFileName(int ix, int iy) const {
    return m_stem +
           (m_twoD ? FormatC(" - propagtion at x=%d, y=%d", ix + 1, iy + 1)
                   : FormatC(" - propagtion at x=%d", ix + 1)) +
           m_extension;
}

void CParameterVariationRun::Run(bool reload, const ParameterVariationReloadOptions& options) {
    GetProgressState().SetMaximum(100);
    // The window's entries have to reach the settings before anything below reads them.
    if (m_window != nullptr) m_window->TakeValues();
    m_reload = reload;
    m_elements = std::make_unique<CLumivoDoc::ElementSets>();
    // This comes before the point counts are taken, because a reload replaces the settings, and
    // with them the counts, by those of the file.
    if (m_s.bUseBaseFile != 0 && !BaseFilePhase(reload, options)) return;
    m_twoD = m_s.b2DVariation != 0;
    m_nx = m_s.datapoints1;
    // One dimension is treated as a single row, so the row loop serves both cases.
    m_ny = m_twoD ? m_s.datapoints2 : 1;
    if (m_nx < 1 || m_ny < 1) return;
    if (!ParameterVariationFitsInMemory(m_nx, m_ny)) return;
    // The order matters: PrepareResults uses the template set and names its axes from it. Leaving
    // here skips End, which has nothing to undo until PrepareResults has finished.
    if (!PrepareParameterSets() || !PrepareResults()) return;
    // A reload replays files and propagates nothing.
    if (!m_reload) ReportUnappliedSettings(RunElements());
    RunRows();
    End();
}

// Settles the file names, then either reads the settings from the base file or writes them to it.
// Returns false after a message, or when the user declines to overwrite, and the run then ends
// before any field is touched.
bool CParameterVariationRun::BaseFilePhase(bool reload, const ParameterVariationReloadOptions& options) {
    const CFilePath parts(m_s.BaseFileName);
    std::string baseFile = m_s.BaseFileName;
    // Just a reload keeps a .pvf name. In the other cases the extension is replaced, so "scan.pvf"
    // or "scan.txt" becomes "scan.pv-xml", and the new name is kept in the settings.
    if (parts.ext == ".pvf" && reload) {
        m_pvfReload = true;
        m_extension = ".bpf";
    } else {
        baseFile = parts.GetPathWithoutExtension() + ".pv-xml";
        m_s.BaseFileName = baseFile;
    }
    // The stem has no extension, because the row and point file names are built by appending to
    // it.
    m_stem = parts.GetPathWithoutExtension();
    if (parts.fname.empty()) {
        Message(kTextFilenameNotCorrect);
        return false;
    }
    if (FileExistsAt(baseFile)) {
        // A new run over an existing base file needs a Yes; a reload just reads the file and does
        // not ask.
        if (!reload && Ui().MessageBox(kTextBaseFileExists, "lumivo", kMbYesNo | kMbIconQuestion) != kIdYes)
            return false;
    } else if (reload) {
        Message(kTextErrorReadingBaseFile);
        return false;
    } else {
        // Creating the file now shows a bad path before the settings are written and the
        // computation starts.
        if (!CreateEmptyFile(baseFile)) {
            Message(kTextErrorCreatingBaseFile);
            return false;
        }
    }

    if (reload) {
        bool read = false;
        if (m_pvfReload) {
            read = ReadParameterVariationPvfFile(baseFile, m_s);
        } else {
            // Kept aside because reading the records can replace this text; it is put back below
            // when the option says to neglect the stored one.
            const std::string result = m_s.str_result;
            CXmlArchive archive;
            m_s.RegisterXml(archive);
            // The optional groups are bound only when chosen. Records of a group that is not bound
            // leave the current values alone.
            if (options.reloadParameterGlobally != 0) CurrentParameterSet()->RegisterXml(archive, -1, -1);
            if (options.loadUserDefined != 0) RegisterUserDefinedMeasuresXml(m_doc, archive);
            read = archive.LoadFile(baseFile) == 0;
            // The records go to the bound members only after the load has succeeded, so a file
            // that fails to load changes none of them.
            if (read) archive.ReadRecords(true);
            if (options.neglectPlotContent != 0) m_s.str_result = result;
        }
        if (!read) {
            Message(kTextErrorReadingBaseFile);
            return false;
        }
        if (m_window != nullptr) m_window->ShowValues();
        return true;
    }

    CXmlArchive archive;
    m_s.RegisterXml(archive);
    CurrentParameterSet()->RegisterXml(archive, -1, -1);
    RegisterUserDefinedMeasuresXml(m_doc, archive);
    const bool written = archive.AppendToFile(baseFile, true) == 0;
    // CloseOutput is evaluated first, so the output is closed even when writing has failed, and a
    // failure of either step is reported.
    if (!archive.CloseOutput() || !written) {
        Message(kTextErrorCreatingBaseFile);
        return false;
    }
    return true;
}

// Builds private copies of the parameter sets with a parser of their own, so the varied values do
// not end up in the document's set.
bool CParameterVariationRun::PrepareParameterSets() {
    m_runParser = std::make_unique<CFormulaParser>();
    m_template = std::make_unique<CNLSEParameter>();
    m_template->parser = nullptr;
    *m_template = *CurrentParameterSet();
    // Assigned after the copy, so that the template uses the run's parser whichever pointer the
    // assignment leaves behind.
    m_template->parser = m_runParser.get();
    m_runParser->UpdateFromDocument(&m_doc, m_template.get());
    m_template->LoadNOLMSubElements();
    // Cleared first, so that elements used in neither direction do not count as loaded.
    m_loaded = {};

    CLumivoDoc::ElementSets& elements = *m_elements;
    const CElementFileTable& table = m_doc.ElementFileTable;
    // With several elements, each slot used in at least one direction is loaded from its file. A
    // failed load does not end the run; its outcome goes into m_loaded, which the loop receives
    // later.
    if (m_s.bMultiElementVariation) {
        for (int e = 0; e < kLoopElementCount; ++e)
            if (table.buse_in_forward_loop[e] || table.buse_in_backward_loop[e])
                m_loaded[e] =
                    LoadParameterFile(table.file_elements[e], &elements[e], m_runParser.get(), true);
        for (CNLSEParameter& element : elements) {
            element.parser = m_runParser.get();
            element.LoadNOLMSubElements();
        }
    } else {
        // A single element is a copy of the template in slot 0. The two stay separate: the element
        // is propagated, while the template receives the values for creating pulses.
        elements[0] = *m_template;
        elements[0].parser = m_runParser.get();
        elements[0].LoadNOLMSubElements();
    }
    return true;
}

// Allocates the results, fixes the axes, saves the start state and compiles the two expressions.
// The parameter sets must exist by now.
bool CParameterVariationRun::PrepareResults() {
    try {
        m_s.AllocateResults(m_nx, m_ny);
    } catch (const std::bad_alloc&) {
        ParameterVariationFitsInMemory(INT32_MAX, INT32_MAX);
        return false;
    }
    BuildParameterVariationGrids(&m_doc, m_s, m_nx, m_ny);
    m_s.Axis1.AutoScale(m_nx, m_s.start1, m_s.end1, m_template->GetName(m_s.SelectionToVary1),
                        m_template->GetUnit(m_s.SelectionToVary1), false, true);
    m_s.Axis2.AutoScale(m_ny, m_s.start2, m_s.end2, m_template->GetName(m_s.SelectionToVary2),
                        m_template->GetUnit(m_s.SelectionToVary2), false, true);
    // Fills the values with the start and puts the end last, so the chart spans the full range
    // before any point is computed: four points from 1 to 7 begin as 1, 1, 1, 7. Each point later
    // overwrites its entry. The call to back() relies on Run having refused counts below 1.
    const auto preset = [](std::vector<double>& values, int n, double start, double end) {
        if (static_cast<int>(values.size()) != n) values.resize(static_cast<size_t>(n));
        std::fill(values.begin(), values.end(), start);
        values.back() = end;
    };
    preset(m_s.ParameterValues1, m_nx, m_s.start1, m_s.end1);
    preset(m_s.ParameterValues2, m_ny, m_s.start2, m_s.end2);
    m_s.GridValues1.assign(static_cast<size_t>(m_nx), 0.0);
    m_s.GridValues2.assign(static_cast<size_t>(m_ny), 0.0);

    if (m_window != nullptr) m_window->UpdateResultChart();
    // Serves twice: as the start field of each point that neither creates a pulse nor continues
    // from the previous result, and for restoring the document at the end.
    m_startField = m_doc.CurrentData.FirstField;
    m_startPosition = m_doc.CurrentData.Position;
    m_px = std::make_unique<CFormulaParser>();
    m_px->UpdateFromDocument(&m_doc, m_template.get());
    // The parser gets the address of the variable, so assigning m_x or m_y is enough to change
    // what the next Evaluate sees.
    m_px->DefineVariable("x", &m_x);
    m_px->DefineVariable("y", &m_y);
    m_px->SetExpression(m_s.str_x);
    m_py = std::make_unique<CFormulaParser>();
    m_py->UpdateFromDocument(&m_doc, m_template.get());
    m_py->DefineVariable("y", &m_y);
    m_py->DefineVariable("x", &m_x);
    // In one dimension the expression is plain "y", which gives the 0 that m_y keeps for the whole
    // run.
    m_py->SetExpression(m_twoD ? m_s.str_y : std::string("y"));
    m_x = m_y = 0.0;
    if (m_host != nullptr) {
        m_host->EnableMainWindow(false);
        m_host->CreateProgressDialog();
    }
    // Set last, so that End restores the field and the windows only after all of them have been
    // saved or changed.
    m_prepared = true;
    return true;
}

// Lists the element sets that take part, each with the rows that vary in it, for the report on
// settings that are not applied.
std::vector<CRunElement> CParameterVariationRun::RunElements() {
    CLumivoDoc::ElementSets& elements = *m_elements;
    if (!m_s.bMultiElementVariation) {
        std::vector<int> varied{m_s.SelectionToVary1};
        if (m_twoD) varied.push_back(m_s.SelectionToVary2);
        return {CRunElement{&elements[0], 0, varied}};
    }
    const CElementFileTable& table = m_doc.ElementFileTable;
    std::vector<CRunElement> run =
        LoopRunElements(elements, m_loaded, table.buse_in_forward_loop, table.buse_in_backward_loop);
    for (CRunElement& element : run) {
        // Slots from the loop count from 1 while the check boxes count from 0, so slot 3 reads
        // entry 2.
        const size_t i = static_cast<size_t>(element.slot - 1);
        if (m_s.bIsElementXChecked[i]) element.varied_rows.push_back(m_s.SelectionToVary1);
        if (m_twoD && m_s.bIsElementYChecked[i]) element.varied_rows.push_back(m_s.SelectionToVary2);
    }
    return run;
}

// Computes the varied y once per row and the points along x inside it. Each row has its own file,
// opened before its first point and closed after the last.
void CParameterVariationRun::RunRows() {
    const bool second = m_doc.CurrentData.bUseSecondField != 0;
    CLumivoDoc::ElementSets& elements = *m_elements;
    for (int iy = 0; iy < m_ny; ++iy) {
        CPropagationFile rowFile;
        if (m_s.bUseBaseFile != 0) {
            rowFile.SetFileName(RowFileName(iy));
            const bool opened =
                m_reload ? rowFile.OpenForReading()
                         : rowFile.OpenForWriting(second, m_doc.CurrentData.FirstField,
                                                  second ? &m_doc.CurrentData.SecondField : nullptr);
            // Only noted here; the test before the point loop then leaves, so no point is computed
            // whose result could not be stored.
            if (!opened) m_fileError = true;
        }
        if (m_twoD) {
            // m_y has to be assigned before the expression is evaluated, because the parser reads
            // it through the pointer.
            m_y = VariationGridValue(iy, m_ny, m_s.start2, m_s.end2, m_s.bLogSteps2 != 0);
            m_s.GridValues2[iy] = m_y;
            m_yValue = m_py->Evaluate();
            for (int ix = 0; ix < m_nx; ++ix) {
                m_s.GridY.At(ix, iy) = m_y;
                m_s.GridPy.At(ix, iy) = m_yValue;
            }
            for (int e = 0; e < kLoopElementCount; ++e) {
                // With several elements the varied value goes to the checked ones; otherwise slot
                // 0 is the one element in use.
                if (m_s.bMultiElementVariation ? m_s.bIsElementYChecked[e] : e == 0)
                    SetVariedValue(elements[e], m_s.SelectionToVary2, m_yValue,
                                   &m_doc.CurrentData.FirstField);
            }
        } else {
            m_yValue = m_py->Evaluate();
        }
        m_stop = false;
        if (m_fileError) break;
        for (int ix = 0; ix < m_nx; ++ix) {
            RunPoint(ix, iy, rowFile);
            if (m_stop) break;
        }
        // A row file that cannot be completed is lost: that is a file error too.
        if (m_s.bUseBaseFile != 0 && !rowFile.Close() && !m_reload) m_fileError = true;
        if (m_stop || m_fileError) break;
    }
}

// Puts the start field of a point into the document. It is a newly created pulse if a pulse row
// varies or creation is forced, else the saved start field, or the field the last point left when
// bUseFinalFieldAsStart is set.
void CParameterVariationRun::MakeStartField(double xv, double yv, int ix, int iy) {
    CDataArrayComplex& first = m_doc.CurrentData.FirstField;
    const int vary1 = m_s.SelectionToVary1;
    const int vary2 = m_s.SelectionToVary2;
    if (IsPulseCreationParameter(vary1) || (m_twoD && IsPulseCreationParameter(vary2)) ||
        m_s.bForceCreatePulse != 0) {
        CNLSEParameter& t = *m_template;
        SetVariedValue(t, vary1, xv, &first);
        if (m_twoD) SetVariedValue(t, vary2, yv, &first);
        PulseValues v;
        // Read after both varied values have been set, so that a varied repetition rate is already
        // in place when an average power is turned into an energy.
        v.Read(t);
        // The exact values, not their "%g" texts.
        v.Replace(vary1, xv);
        if (m_twoD) v.Replace(vary2, yv);
        m_pulseCreated = t.CreatePulse(
            first, v.points, v.value[kRowPulseDuration], v.value[kRowPulseSeparation],
            v.value[kRowPulseShift], t.NLSE_PULSE_CREATE_TYPE, v.value[kRowPulseRelativeMagnitude],
            v.value[kRowPulseEnergy], t.NLSE_PULSE_CREATE_TIME_INTERVALL, v.value[kRowPulseChirp],
            v.value[kRowPulseCubicChirp], v.value[kRowPulseWavelength], v.value[kRowPulseArrayWavelength],
            v.value[kRowPulsePhase], t.NLSE_PULSE_CREATE_ADD_QNOISE, v.value[kRowPulseRepetitionRate],
            t.NLSE_PULSE_CREATE_SCRAMBLE_SPECTRAL_PHASE, t.NLSE_PULSE_CREATE_PHASE_DIFFUSION,
            t.NLSE_PULSE_CREATE_FROM_FILENAME, false);
    } else if (m_s.bUseFinalFieldAsStart == 0) {
        first = m_startField;
    }
    // Scaling comes last and so applies to a created pulse as well as to a restored field. It
    // reads the entry that RunPoint has stored for this point before calling.
    if (vary1 == kScaleAveragePowerParameter) ScaleToAveragePower(first, m_s.ParameterValues1[ix]);
    if (m_twoD && vary2 == kScaleAveragePowerParameter) ScaleToAveragePower(first, m_s.ParameterValues2[iy]);
}

// Handles one grid point from the varied value to the stored result. On return the position is
// back at the start, while the field still holds the result for a following point that continues
// from it.
void CParameterVariationRun::RunPoint(int ix, int iy, CPropagationFile& rowFile) {
    CLumivoDoc::ElementSets& elements = *m_elements;
    CDataArrayComplex& first = m_doc.CurrentData.FirstField;
    const bool second = m_doc.CurrentData.bUseSecondField != 0;

    m_x = VariationGridValue(ix, m_nx, m_s.start1, m_s.end1, m_s.bLogSteps1 != 0);
    m_s.GridValues1[ix] = m_x;
    const double xv = m_px->Evaluate();
    const double yv = m_yValue;
    m_s.GridX.At(ix, iy) = m_x;
    m_s.GridPx.At(ix, iy) = xv;
    for (int e = 0; e < kLoopElementCount; ++e) {
        if (m_s.bMultiElementVariation ? m_s.bIsElementXChecked[e] : e == 0)
            SetVariedValue(elements[e], m_s.SelectionToVary1, xv, &first);
    }
    // The same pair of values is written to each parameter slot of the point.
    for (int k = 0; k < kVariationParameterCount; ++k) {
        m_s.ParameterPx.data[ix][iy][k] = xv;
        m_s.ParameterPy.data[ix][iy][k] = yv;
    }
    m_s.ParameterValues1[ix] = xv;
    m_s.ParameterValues2[iy] = yv;
    m_s.BindParameterValues(ix, iy);

    if (!m_reload) MakeStartField(xv, yv, ix, iy);
    // Propagation overwrites the document's field, so a copy is kept for measuring the start
    // values afterwards.
    CDataArrayComplex start = first;
    for (CNLSEParameter& element : elements) element.NLSE_LIVE = false;

    const std::string pointFile = PointFileName(ix, iy);
    const auto startTime = std::chrono::steady_clock::now();
    CProgressState& progress = GetProgressState();
    if (m_twoD) {
        progress.SetText1(FormatC("parameter No.x = %d, No.y = %d", ix + 1, iy + 1));
        // Counts the points finished so far: with 10 by 5 points, ix = 5 and iy = 2 give 25 * 100
        // / 50 = 50. The 64-bit product avoids an overflow with large grids.
        progress.SetPosition(static_cast<int>((static_cast<int64_t>(iy) * m_nx + ix) * 100 /
                                              (static_cast<int64_t>(m_nx) * m_ny)));
    } else {
        progress.SetText1(FormatC("parameter No.x = %d", ix + 1));
        progress.SetPosition(static_cast<int>(static_cast<int64_t>(ix) * 100 / m_nx));
    }
    progress.SetText2(std::string());
    progress.SetText3(std::string());

    // The set the point's frame and measurement go with; a replay without frames leaves it empty.
    std::unique_ptr<CNLSEParameter> empty;
    CNLSEParameter* result = nullptr;
    if (m_s.bMultiElementVariation) {
        if (!m_reload) {
            const CElementFileTable& t = m_doc.ElementFileTable;
            m_stop =
                m_doc.RunMultiElementLoop(elements, m_loaded, t.buse_in_forward_loop, t.buse_in_backward_loop,
                                          t.bSave_fw, t.bSave_bw, pointFile, false, false, 1, true);
        }
        result = &elements[0];
    } else if (m_reload) {
        empty = std::make_unique<CNLSEParameter>();
        result = empty.get();
        ReplayPoint(ix, rowFile, pointFile, result);
    } else {
        CThreadInfoStruct context;
        context.Clear();
        CNLSEParameter& element = elements[0];
        // The run keeps the loop mirror's sub-elements: they carry the varied value.
        context.Prepare(&element, &first, second, second ? &m_doc.CurrentData.SecondField : nullptr,
                        pointFile, &m_doc.CurrentData.Position, element.NLSE_NUMBER_OF_FRAMES_TO_WRITE, false,
                        GetDockedMeasurementPane(), false, nullptr, 0, true);
        m_stop = PropagateWT(&context, m_host, true, false, false, &m_doc);
        result = &element;
        context.Finish(&element, &m_doc);
    }
    // Taken before the measurements and the chart, so their time is not part of the recorded
    // computation time.
    const double duration = SecondsSince(startTime);
    RecordPoint(ix, iy, start, result, duration);
    if (m_window != nullptr) m_window->UpdateResultChart();

    if (m_s.bUseBaseFile != 0 && !m_reload) {
        // Frames are appended in the order of ix, which lets a reload find the end state of a
        // point as frame ix of the row file.
        if (!rowFile.AppendFrame(second, &m_doc.CurrentData.Position, &first,
                                 second ? &m_doc.CurrentData.SecondField : nullptr, result))
            m_fileError = true;
    }
    m_doc.CurrentData.Position = m_startPosition;
}

// Replays a point from its stored frames to fill the measurement tables again, then loads the end
// state from the row file. The result pointer moves to the element once a frame has been read;
// otherwise it stays on the caller's empty set.
void CParameterVariationRun::ReplayPoint(int ix, CPropagationFile& rowFile, const std::string& pointFile,
                                         CNLSEParameter*& result) {
    CDataArrayComplex& first = m_doc.CurrentData.FirstField;
    const bool second = m_doc.CurrentData.bUseSecondField != 0;
    CDataArrayComplex* secondField = second ? &m_doc.CurrentData.SecondField : nullptr;
    CNLSEParameter& element = (*m_elements)[0];
    CProgressState& progress = GetProgressState();
    const std::string pointName = CFilePath(pointFile).GetFileName(true);
    progress.SetText2(CFilePath(rowFile.GetFileName()).GetFileName(true));
    progress.SetText3(pointName);
    // A stop request still lets this point finish; the row loop leaves afterwards.
    m_stop = progress.IsStopRequested();

    CPropagationFile file;
    file.SetFileName(pointFile);
    // A point file that cannot be opened is no error: the frames are skipped and the end state is
    // still taken from the row file.
    if (file.OpenForReading()) {
        const int count = file.number_of_frames;
        element.NLSE_RECORD_WATCH = true;
        element.NLSE_NUMBER_OF_FRAMES_TO_WRITE = count;
        IMeasurementHost* pane = GetDockedMeasurementPane();
        auto context = std::make_unique<CThreadInfoStruct>();
        context->Clear();
        context->Prepare(&element, &first, second, secondField, pointFile, &m_doc.CurrentData.Position, count,
                         false, pane, false, nullptr, 0, true);
        for (int k = 0; k < count; ++k) {
            // Frames are shown from 0, so five of them run from "0/4" to "4/4".
            progress.SetText3(FormatC("(frame %d/%d) of ", k, count - 1) + pointName);
            file.ReadFrame(k, &first, secondField, &m_doc.CurrentData.Position, &element);
            context->field = first;
            // The spectrum is computed in the context's copy, which leaves the document's field in
            // time. An empty field is not transformed.
            context->input_spectrum = first;
            if (context->input_spectrum.GetSize() > 0) {
                context->input_spectrum.SwapHalves();
                context->input_spectrum.TimeToFrequency(false);
                context->input_spectrum.sample_axis.SwitchToFrequency();
            }
            RecordMeasuredValues(true, context.get(), k, k, k, 0.0, false, 1.0,
                                 pane != nullptr ? &pane->GetCurrentTable() : &context->run_values, true,
                                 &element);
            result = &element;
            if (m_window != nullptr) m_window->PumpMessages();
        }
        context->Finish(&element, nullptr);
    }
    // Read last, so the document ends up with the stored end state rather than the last frame of
    // the point file. A row file that broke off early has fewer frames, and the points beyond them
    // keep what they have.
    if (ix < rowFile.number_of_frames) {
        rowFile.ReadFrame(ix, &first, secondField, &m_doc.CurrentData.Position, result);
        if (m_window != nullptr) m_window->PumpMessages();
    }
}

void CParameterVariationRun::RecordPoint(int ix, int iy, CDataArrayComplex& start, CNLSEParameter* result,
                                         double duration) {
    IMeasurementHost* pane = GetDockedMeasurementPane();
    // A replay from files has already recorded its values frame by frame, so measuring is skipped
    // there.
    if (!(m_s.bUseBaseFile != 0 && m_reload)) {
        // The start field is measured in the document's place, the result kept aside meanwhile.
        CDataArrayComplex& first = m_doc.CurrentData.FirstField;
        // Swapping exchanges the two fields without a third full copy; the second swap brings the
        // propagated field back before the end is measured.
        std::swap(first, start);
        CViewUpdateRequest atStart(false);
        atStart.bNewField = true;
        atStart.bMeasure = true;
        // A created pulse may differ in its settings from the field before it, so these parts are
        // refreshed only in that case.
        atStart.bParameterSet = atStart.bStatistics = m_pulseCreated;
        m_doc.UpdateContents(&atStart, result);
        // Copied now, because the measurement at the end writes into the current table again.
        if (pane != nullptr) pane->GetStartTable() = pane->GetCurrentTable();
        std::swap(first, start);
        CViewUpdateRequest atEnd(false);
        atEnd.bNewField = true;
        atEnd.bMeasure = true;
        atEnd.bRedraw = true;
        atEnd.bGraph = atEnd.bGraphRebuild = true;
        atEnd.bParameterSet = atEnd.bStatistics = atEnd.bResetFieldRanges = m_pulseCreated;
        m_doc.UpdateContents(&atEnd, result);
    }
    if (pane != nullptr) {
        CMeasuredValueTable& current = pane->GetCurrentTable();
        // Stored before the loop below, so the duration is copied to the results along with the
        // measured values.
        current.value[kComputationTime] = duration;
        const CMeasuredValueTable& startTable = pane->GetStartTable();
        for (int k = 0; k < kVariationValueCount; ++k) {
            m_s.MeasuredEnd.data[ix][iy][k] = current.value[k];
            m_s.MeasuredStart.data[ix][iy][k] = startTable.value[k];
        }
    }
    // Marked after the values are in place, and also without a pane, when there are none to copy.
    m_s.SetPointDone(ix, iy, 1);
}

// Restores the field and position, refreshes the views and releases the windows after both
// complete and stopped runs. It does nothing if the preparation did not finish.
void CParameterVariationRun::End() {
    if (!m_prepared) return;
    m_doc.CurrentData.FirstField = m_startField;
    m_doc.CurrentData.Position = m_startPosition;
    CViewUpdateRequest request(false);
    request.bNewField = true;
    request.bParameterSet = true;
    request.bMeasure = true;
    request.bRedraw = true;
    request.bStatistics = m_pulseCreated;
    m_doc.UpdateContents(&request, nullptr);
    // The main window is enabled and the progress dialog removed before any message appears, so an
    // error box does not open over a blocked window.
    if (m_host != nullptr) {
        m_host->EnableMainWindow(true);
        m_host->DestroyProgressDialog();
    }
    if (m_fileError) Message(kTextFileError);
    // Shown in addition to a file error, so one run can end with two messages.
    const std::string error = GetProgressState().error_text;
    if (!error.empty()) Message(error);
}

}  // namespace lumivo
