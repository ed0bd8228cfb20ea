/*
 * Lets the user edit two tables of 15 peaks and see their curves at once. DoDataExchange moves the
 * fields straight into and out of the cross section of m_pParameter, with no working copy, so a
 * value is in the set as soon as an exchange has stored it. RefreshPlot hands that cross section
 * to the plot window, which samples it and paints the curves into a bitmap. Without a parameter
 * set the plot stays empty and the tables have nothing to exchange.
 */
#include "CDialogRareEarthIonCrossSection.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "CDataArrayComplexPlot.h"
#include "CNLSEParameter.h"
#include "CWxAxisPainter.h"
#include "CrossSectionFile.h"
#include "CrossSectionPlotData.h"
#include "CrossSectionPresets.h"
#include "DataExchange.h"
#include "PlotLayout.h"
#include "UiServices.h"

namespace lumivo {

// The row index is the peak index and the column picks height, centre or width. The ids run on in
// threes only for the first nine rows: 1359, 1360, 1361 is followed by 1918, 1920, 1922. They must
// therefore be looked up here and cannot be computed from row and column.
const CDialogRareEarthIonCrossSection::RowIds CDialogRareEarthIonCrossSection::kIdEmission{{
    {1335, 1336, 1337},
    {1338, 1339, 1340},
    {1341, 1342, 1343},
    {1344, 1345, 1346},
    {1347, 1348, 1349},
    {1350, 1351, 1352},
    {1353, 1354, 1355},
    {1356, 1357, 1358},
    {1359, 1360, 1361},
    {1918, 1920, 1922},
    {1924, 1926, 1928},
    {1930, 1932, 1934},
    {1936, 1938, 1940},
    {1942, 1945, 1948},
    {1950, 1952, 1955},
}};
// Same row and column order as kIdEmission, with the same break after the ninth row, where 1388 is
// followed by 1957.
const CDialogRareEarthIonCrossSection::RowIds CDialogRareEarthIonCrossSection::kIdAbsorption{{
    {1362, 1363, 1364},
    {1365, 1366, 1367},
    {1368, 1369, 1370},
    {1371, 1372, 1373},
    {1374, 1375, 1376},
    {1377, 1378, 1379},
    {1380, 1381, 1382},
    {1383, 1384, 1385},
    {1386, 1387, 1388},
    {1957, 1959, 1961},
    {1963, 1967, 1972},
    {1974, 1976, 1978},
    {1980, 1982, 1984},
    {1987, 1989, 1991},
    {1993, 1995, 1998},
}};

void DrawCrossSectionPlot(wxDC& dc, wxSize size, const CCrossSection& crossSection,
                          CCrossSectionPlotData& data) {
    DeviceRect outer{0, 0, size.x, size.y};
    DeviceRect shrunk, xAxis, yAxis, plot, title, frame;
    CalcPlotRects(outer, shrunk, xAxis, yAxis, plot, title, frame, false);

    // Build has to run before any drawing, because the rows, the totals and the axis used below
    // are all read from data.
    data.Build(crossSection);
    CDataArrayComplexPlot curves;
    curves.m_selector.SetRange(false, CCrossSectionPlotData::kSampleCount, plot);
    // One plot object draws every curve, so the flags and colours must be set again before each
    // Draw. An array holds two curves, one in its real and one in its imaginary part, and each can
    // be switched on by itself.
    const auto draw = [&](const CDataArrayComplex& array, bool real, bool imag, ColorRef realColour,
                          ColorRef imagColour) {
        curves.m_bCurve = {real, imag, 0, 0};
        curves.m_colour[CDataArrayComplexPlot::kReal] = realColour;
        curves.m_colour[CDataArrayComplexPlot::kImag] = imagColour;
        curves.Draw(&array, dc, true, false, 1, 1.0, 255);
    };
    // Each peak on the scale of the total emission, then the total emission, then the sums.
    for (const CDataArrayComplex& row : data.m_rows)
        draw(row, true, true, MakeRgb(250, 200, 200), MakeRgb(200, 250, 200));
    // Only the imaginary part is asked for, so the 0 is just a filler for the real colour. Curves
    // drawn later cover earlier ones, which keeps the pale single peaks behind the strong colours.
    draw(data.m_totalEmission, false, true, 0, MakeRgb(0, 0, 255));
    draw(data.m_sum, true, true, MakeRgb(100, 0, 0), MakeRgb(0, 100, 0));

    CWxAxisPainter painter(dc);
    data.m_axis.Draw(painter, xAxis, false, true, false, nullptr, 1, "Arial", nullptr, 0x000000, 0, 0);
}

// The plot of the dialog: the cross sections of each peak, their sums and the total emission over
// wavelength, drawn into a kept picture that RefreshPlot rebuilds.
class CCrossSectionPlotWindow : public wxWindow {
public:
    CCrossSectionPlotWindow(wxWindow* parent, wxWindowID id)
        : wxWindow(parent, id, wxDefaultPosition, wxSize(440, 400), wxBORDER_SUNKEN) {
        // wxAutoBufferedPaintDC requires this background style. It also stops the system from
        // erasing the window before each paint, which would flicker.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxAutoBufferedPaintDC dc(this);
            // Renders only when the picture is missing or no longer fits the window; other paints
            // just copy the bitmap.
            if (!m_picture.IsOk() || m_picture.GetSize() != GetClientSize()) Render();
            dc.DrawBitmap(m_picture, 0, 0);
        });
        Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            // Dropping the picture makes the next paint render it at the new size.
            m_picture = wxBitmap();
            Refresh(false);
            event.Skip();
        });
    }

    // Keeps the pointer and not a copy, so the cross section must outlive its use here. Render
    // runs even for an unchanged pointer, since the values behind it may have been edited.
    void SetCrossSection(const CCrossSection* crossSection) {
        m_crossSection = crossSection;
        Render();
        Refresh(false);
        Update();
    }

private:
    void Render() {
        const wxSize size = GetClientSize();
        // A bitmap needs at least one pixel each way, while the client area can shrink to zero.
        m_picture = wxBitmap(std::max(size.x, 1), std::max(size.y, 1));
        wxMemoryDC dc(m_picture);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        // With no cross section the picture is left plain white.
        if (m_crossSection == nullptr) return;

        DrawCrossSectionPlot(dc, size, *m_crossSection, m_data);
    }

    const CCrossSection* m_crossSection = nullptr;
    CCrossSectionPlotData m_data;
    wxBitmap m_picture;
};

CDialogRareEarthIonCrossSection::CDialogRareEarthIonCrossSection(wxWindow* parent)
    : CMyDialog(kTemplateId, parent, "Emission Absorption Cross Section") {
    const auto table = [this](const char* title, const RowIds& ids) {
        auto* group = new wxStaticBoxSizer(wxVERTICAL, this, title);
        wxWindow* box = group->GetStaticBox();
        // Three columns filled row by row: 3 headings and 15 × 3 fields make 48 cells in 16 lines.
        auto* grid = new wxFlexGridSizer(3, wxSize(4, 2));
        for (const char* head : {"cross section\n (1e-27 m²)", "Center (nm)", "Width (nm)"})
            grid->Add(new wxStaticText(box, wxID_ANY, wxString::FromUTF8(head)), 0, wxALIGN_BOTTOM);
        for (const auto& row : ids)
            for (int id : row) grid->Add(new wxTextCtrl(box, id, "", wxDefaultPosition, wxSize(80, -1)));
        group->Add(grid, 0, wxALL, 4);
        return group;
    };

    auto* presets = new wxChoice(this, kIdPresets);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kIdLoad, "Load"), 0, wxRIGHT, 4);
    buttons->Add(new wxButton(this, kIdSave, "Save"), 0, wxRIGHT, 4);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(m_plot = new CCrossSectionPlotWindow(this, kIdPlot), 1, wxEXPAND | wxBOTTOM, 8);
    right->Add(new wxCheckBox(this, kIdMcCumber, "use McCumber for Emission CS"), 0, wxBOTTOM, 8);
    right->Add(presets, 0, wxEXPAND | wxBOTTOM, 8);
    right->Add(buttons, 0, wxEXPAND);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(table("Emission", kIdEmission), 0, wxALL, 8);
    top->Add(table("Absorption", kIdAbsorption), 0, wxTOP | wxBOTTOM, 8);
    top->Add(right, 1, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    FindWindow(wxID_OK)->SetFocus();
    dynamic_cast<wxButton*>(FindWindow(wxID_OK))->SetDefault();

    // Leaving a field shows its value in the plot.
    for (const RowIds* ids : {&kIdEmission, &kIdAbsorption})
        for (const auto& row : *ids)
            for (int id : row)
                FindWindow(id)->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
                    // Skipped first, before the early return below, because the text control needs
                    // the focus event for its own handling.
                    event.Skip();
                    // When the exchange fails, the typed text stays in the field to be corrected;
                    // writing the values back would replace it.
                    if (!UpdateData(true)) return;
                    RefreshPlot();
                    UpdateData(false);
                });
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent&) {
            if (UpdateData(true)) RefreshPlot();
        },
        kIdMcCumber);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnPreset(); }, kIdPresets);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnLoad(); }, kIdLoad);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSave(); }, kIdSave);
}

// Fills the preset list before the first plot. Item 0 is the resting position to which OnPreset
// returns.
bool CDialogRareEarthIonCrossSection::OnInitDialog() {
    // Shows the values without storing them first: this dialog evaluates nothing.
    UpdateData(false);
    auto* presets = dynamic_cast<wxChoice*>(FindWindow(kIdPresets));
    presets->Clear();
    for (int item = 0; item < kCrossSectionPresetItemCount; ++item)
        presets->Append(wxString::FromUTF8(CrossSectionPresetName(item)));
    presets->SetSelection(0);
    RefreshPlot();
    return true;
}

// Goes through OnOK, so Enter and the OK button take the same path.
bool CDialogRareEarthIonCrossSection::OnApply() {
    OnOK();
    return true;
}

void CDialogRareEarthIonCrossSection::RefreshPlot() {
    m_plot->SetCrossSection(m_pParameter != nullptr ? &m_pParameter->cross_section : nullptr);
}

// Stores the fields first, because the UpdateData(false) after a preset rewrites all of them from
// the set. Fields and plot are renewed only when ApplyCrossSectionPreset reports that it applied
// something.
void CDialogRareEarthIonCrossSection::OnPreset() {
    if (!UpdateData(true)) return;
    auto* presets = dynamic_cast<wxChoice*>(FindWindow(kIdPresets));
    if (m_pParameter != nullptr &&
        ApplyCrossSectionPreset(m_pParameter->cross_section, presets->GetSelection())) {
        UpdateData(false);
        RefreshPlot();
    }
    // The list serves as a menu and does not show which preset is in use. SetSelection sends no
    // event, so this does not call OnPreset again.
    presets->SetSelection(0);
}

void CDialogRareEarthIonCrossSection::OnLoad() {
    std::string path;
    // The conditions run in order: without a set no file dialog opens, after a cancel nothing is
    // read, and the warning appears only when reading a chosen file failed.
    if (m_pParameter != nullptr &&
        Ui().FileDialog(true, "csf", "cross section file", "cross section (*.csf)|*.csf||", path) &&
        !LoadCrossSectionFile(path, m_pParameter->cross_section))  // which then changes nothing
        Ui().MessageBox(kTextLoadFailed, "Lumivo", kMbOk | kMbIconWarning);
    UpdateData(false);
    RefreshPlot();
}

void CDialogRareEarthIonCrossSection::OnSave() {
    // Stores the fields first so that the file receives the values as typed.
    if (!UpdateData(true) || m_pParameter == nullptr) return;
    std::string path;
    if (!Ui().FileDialog(false, "csf", "cross section file", "cross section (*.csf)|*.csf||", path)) return;
    if (!SaveCrossSectionFile(path, m_pParameter->cross_section))
        Ui().MessageBox(kTextSaveFailed, "Lumivo", kMbOk | kMbIconWarning);
}

void CDialogRareEarthIonCrossSection::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    if (m_pParameter == nullptr) return;
    CCrossSection& cs = m_pParameter->cross_section;
    // Row i of the table is element i of the three arrays; for example i = 1 ties fields 1338,
    // 1339 and 1340 to em_height[1], em_center[1] and em_fwhm[1].
    for (int i = 0; i < kRows; ++i) {
        DDX_Text(pDX, kIdEmission[i][0], cs.em_height[i]);
        DDX_Text(pDX, kIdEmission[i][1], cs.em_center[i]);
        DDX_Text(pDX, kIdEmission[i][2], cs.em_fwhm[i]);
    }
    for (int i = 0; i < kRows; ++i) {
        DDX_Text(pDX, kIdAbsorption[i][0], cs.abs_height[i]);
        DDX_Text(pDX, kIdAbsorption[i][1], cs.abs_center[i]);
        DDX_Text(pDX, kIdAbsorption[i][2], cs.abs_fwhm[i]);
    }
    DDX_CheckBool(pDX, kIdMcCumber, cs.mccumber);
}

}  // namespace lumivo
