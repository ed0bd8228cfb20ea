#pragma once
// One run of a parameter variation: walks the grid of one or two varied values, writes each into the
// element (or the chosen loop elements), prepares the point's start field, runs the element through
// PropagateWT (or the multi-element loop), records the measured values of start and result and asks
// the window to redraw the chart after every point. With a base file it also writes the definition,
// one propagation file per grid row with a frame per point, and it can replay such files instead of
// propagating ("Reload"). Runs on the UI thread; the dialog that starts it is disabled meanwhile.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "CDataArrayComplex.h"
#include "CLumivoDoc.h"
#include "CPropagationPosition.h"

namespace lumivo {

class CDataArrayComplex;
class CNLSEParameter;
class CParameterVariationSettings;
class CPropagationFile;
class CThreadInfoStruct;
class IRunHost;

// What the run needs of the dialog that starts it.
class IParameterVariationWindow {
public:
    virtual ~IParameterVariationWindow() = default;
    // Takes the values of the dialog and of its active page into the record.
    virtual void TakeValues() = 0;
    // Shows the record in the pages and the dialog again (after a reload read the base file).
    virtual void ShowValues() = 0;
    // Rebuilds the result chart.
    virtual void UpdateResultChart() = 0;
    // Dispatches the window messages that are waiting, the progress dialog's first.
    virtual void PumpMessages() = 0;
};

// The dialog's three reload options.
struct ParameterVariationReloadOptions {
    int neglectPlotContent = 0;       // "neglect saved plot content settings"
    int reloadParameterGlobally = 0;  // "reload propagation parameter globally"
    int loadUserDefined = 0;          // "load user defined measurements"
};

// Texts of the run's messages.
inline constexpr const char* kTextFilenameNotCorrect = "Filename not correct.";
inline constexpr const char* kTextBaseFileExists = "Basis file exists. Overwrite and continue?";
inline constexpr const char* kTextErrorReadingBaseFile = "Error while reading base file.";
inline constexpr const char* kTextErrorCreatingBaseFile = "Error while creating base file.";
inline constexpr const char* kTextFileError = "File error occured during operation.";

// Writes value into row index of set as its "%g" text (field gives the centre wavelength some rows
// need); a nonlinear loop mirror's existing sub-elements get it too.
void SetVariedValue(CNLSEParameter& set, int index, double value, const CDataArrayComplex* field);

// Whether results and parser grids of nx by ny points fit into the memory the program may use; when
// they do not, says so in a message box.
bool ParameterVariationFitsInMemory(int nx, int ny);

// Refreshes the document's current parameter set (when there is a document), then rebuilds the
// record's parser grids for nx by ny points.
void BuildParameterVariationGrids(CLumivoDoc* document, CParameterVariationSettings& settings, int nx,
                                  int ny);

class CParameterVariationRun {
public:
    // host: the progress dialog and the window to disable (the dialog); may be null. window may be
    // null: then nothing is taken from or shown in a window.
    CParameterVariationRun(CLumivoDoc& document, CParameterVariationSettings& settings, IRunHost* host,
                           IParameterVariationWindow* window);
    ~CParameterVariationRun();
    CParameterVariationRun(const CParameterVariationRun&) = delete;
    CParameterVariationRun& operator=(const CParameterVariationRun&) = delete;

    // The whole run: base-file phase, preparation, rows and points, end.
    void Run(bool reload, const ParameterVariationReloadOptions& options);

private:
    // Step by step; each returns false when the run ends there.
    bool BaseFilePhase(bool reload, const ParameterVariationReloadOptions& options);
    bool PrepareParameterSets();
    bool PrepareResults();
    void RunRows();
    void RunPoint(int ix, int iy, CPropagationFile& rowFile);
    void MakeStartField(double xv, double yv, int ix, int iy);
    // Replays the point's own file through the measurement and reads frame ix of the row file.
    void ReplayPoint(int ix, CPropagationFile& rowFile, const std::string& pointFile,
                     CNLSEParameter*& result);
    // Measures the start field (swapped into the document for that) and the result into the point.
    void RecordPoint(int ix, int iy, CDataArrayComplex& start, CNLSEParameter* result, double duration);
    void End();
    // The elements the points run, with the rows the variation writes into each.
    std::vector<CRunElement> RunElements();

    std::string RowFileName(int iy) const;
    std::string PointFileName(int ix, int iy) const;
    CNLSEParameter* CurrentParameterSet();

    CLumivoDoc& m_doc;
    CParameterVariationSettings& m_s;
    IRunHost* m_host;
    IParameterVariationWindow* m_window;

    bool m_reload = false;
    bool m_pvfReload = false;
    std::string m_stem;
    std::string m_extension = ".bpfx";
    int m_nx = 0;
    int m_ny = 0;
    bool m_twoD = false;

    // The run's parser outlives every set it is attached to.
    std::unique_ptr<CFormulaParser> m_runParser;
    std::unique_ptr<CNLSEParameter> m_template;  // T: the document's set with the varied values
    std::unique_ptr<CLumivoDoc::ElementSets> m_elements;
    CLumivoDoc::SlotFlags m_loaded{};

    std::unique_ptr<CFormulaParser> m_px;
    std::unique_ptr<CFormulaParser> m_py;
    double m_x = 0.0;
    double m_y = 0.0;
    double m_yValue = 0.0;

    CDataArrayComplex m_startField;  // F0
    CPropagationPosition m_startPosition;
    bool m_pulseCreated = false;
    bool m_stop = false;
    bool m_fileError = false;
    bool m_prepared = false;
};

}  // namespace lumivo
