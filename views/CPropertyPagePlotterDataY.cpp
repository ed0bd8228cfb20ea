/*
 * Edits one entry of the settings' data array, chosen by m_nDataSet, and redraws the plotter as
 * its controls change. Plain controls just ask for a redraw, while the window buttons and the axis
 * boxes change the data set themselves, write it back to the page and then redraw. Every exchange
 * ends in ShowDataControls, so the visible controls follow the set's show flag whichever way the
 * data moved. The number of samples is fixed at construction and serves as the limit handed to the
 * window buttons.
 */
#include "CPropertyPagePlotterDataY.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "CDialogPlotter.h"
#include "CPaletteColorButton.h"
#include "CPlotterSettings.h"
#include "DataExchange.h"
#include "PlotterPageRules.h"

namespace lumivo {

namespace {

// The order of the items matters: the line and marker lists are exchanged by index, so an item's
// position is the value kept in the settings.
wxChoice* MakeChoice(wxWindow* parent, int id, const std::vector<std::string>& items) {
    auto* choice = new wxChoice(parent, id);
    // The texts are UTF-8; a plain conversion from std::string would use the current locale's
    // encoding and could spoil characters outside ASCII.
    for (const std::string& item : items) choice->Append(wxString::FromUTF8(item));
    return choice;
}

wxSizerFlags Centred() { return wxSizerFlags().CentreVertical(); }

// Shows or hides a control and everything inside it.
void ShowTree(wxWindow* window, bool show) {
    // The flag is set on each level because a child keeps its own shown state when its parent is
    // hidden. Showing therefore also reveals children that had been hidden one by one.
    window->Show(show);
    for (wxWindow* child : window->GetChildren()) ShowTree(child, show);
}

}  // namespace

// The caption counts from one, so k = 2 gives "y-3". The same k later indexes the settings' data
// directly and must stay within 0 .. 6.
CPropertyPagePlotterDataY::CPropertyPagePlotterDataY(int k, int n)
    : CPlotterPropertyPage(kTemplateId, "y-" + std::to_string(k + 1)), m_nDataSet(k), m_nDataPoints(n) {}

void CPropertyPagePlotterDataY::CreateControls() {
    const int gap = FromDIP(6);
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* show = new wxBoxSizer(wxHORIZONTAL);
    show->Add(new wxCheckBox(this, kIdPlotterShowData, wxEmptyString), Centred());
    // The caption is a text of its own with its own id instead of the check box's label, so the
    // rule in ShowDataControls can decide about it separately from the box.
    show->Add(new wxStaticText(this, kIdPlotterShowDataText, "display additional data"),
              Centred().Border(wxLEFT, 2));
    top->Add(show, 0, wxALL, gap / 2);

    auto* expression = new wxBoxSizer(wxHORIZONTAL);
    expression->Add(new wxStaticText(this, wxID_ANY, "y = "), Centred());
    expression->Add(new wxTextCtrl(this, kIdPlotterY), 3, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    expression->Add(new wxStaticText(this, wxID_ANY, "Label:"), Centred().Border(wxRIGHT, 2));
    expression->Add(new wxTextCtrl(this, kIdPlotterLabel), 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    expression->Add(new wxStaticText(this, wxID_ANY, "IDs"), Centred().Border(wxRIGHT, 2));
    // The list is narrow on the page; its drop-down shows the whole texts.
    wxChoice* ids = MakeChoice(this, kIdPlotterIds, MeasuredValueReferenceItems());
    ids->SetMinSize(wxSize(FromDIP(180), -1));
    ids->SetInitialSize(wxSize(FromDIP(180), -1));
    expression->Add(ids, 1, wxALIGN_CENTER_VERTICAL);
    top->Add(expression, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap);

    auto* window = new wxBoxSizer(wxHORIZONTAL);
    const wxSize number(FromDIP(64), -1);
    window->Add(new wxStaticText(this, wxID_ANY, "datapoints:"), Centred().Border(wxRIGHT, 2));
    auto* count = new wxTextCtrl(this, kIdPlotterDatapoints, wxEmptyString, wxDefaultPosition, number);
    // The count is for display only. It stays disabled because the exchange also reads this field
    // back into m_nDataPoints.
    count->Disable();
    window->Add(count, Centred().Border(wxRIGHT, gap));
    window->Add(new wxStaticText(this, wxID_ANY, "from"), Centred().Border(wxRIGHT, 2));
    window->Add(new wxTextCtrl(this, kIdPlotterFrom, wxEmptyString, wxDefaultPosition, number), Centred());
    window->Add(new wxStaticText(this, wxID_ANY, "to"), Centred().Border(wxLEFT | wxRIGHT, 2));
    window->Add(new wxTextCtrl(this, kIdPlotterTo, wxEmptyString, wxDefaultPosition, number),
                Centred().Border(wxRIGHT, gap));
    window->Add(
        new wxButton(this, kIdPlotterForward, "forward", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT),
        Centred().Border(wxRIGHT, 2));
    window->Add(
        new wxButton(this, kIdPlotterBackward, "backward", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT),
        Centred().Border(wxRIGHT, 2));
    window->Add(new wxButton(this, kIdPlotterAll, "all", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT),
                Centred().Border(wxRIGHT, 2 * gap));
    window->Add(new wxCheckBox(this, kIdPlotterIsLeft, "is left axis"), Centred().Border(wxRIGHT, gap));
    window->Add(new wxCheckBox(this, kIdPlotterIsRight, "is right axis"), Centred());
    top->Add(window, 0, wxLEFT | wxRIGHT | wxBOTTOM, gap);

    auto* looks = new wxBoxSizer(wxHORIZONTAL);
    // The static box is a direct child of the page and the parent of the controls in it.
    // ShowDataControls thus decides about the group as a whole, and ShowTree carries the result to
    // its contents.
    auto* line = new wxStaticBoxSizer(wxHORIZONTAL, this, "Line");
    wxWindow* lineBox = line->GetStaticBox();
    line->Add(new wxStaticText(lineBox, wxID_ANY, "clr"), Centred().Border(wxRIGHT, 2));
    auto* colour = new CPaletteColorButton(lineBox, kIdPlotterLineColour);
    // The palette is set before the first exchange writes a colour to the button.
    colour->SetPalette(PlotterLinePalette(), kPlotterPaletteColumns);
    line->Add(colour, Centred().Border(wxRIGHT, gap));
    line->Add(new wxStaticText(lineBox, wxID_ANY, "width"), Centred().Border(wxRIGHT, 2));
    line->Add(MakeChoice(lineBox, kIdPlotterLineWidth, PlotterLineWidthItems()),
              Centred().Border(wxRIGHT, gap));
    line->Add(new wxStaticText(lineBox, wxID_ANY, "style"), Centred().Border(wxRIGHT, 2));
    line->Add(MakeChoice(lineBox, kIdPlotterLineStyle, PlotterLineStyleItems()), Centred());
    looks->Add(line, 0, wxRIGHT, gap);

    auto* marker = new wxStaticBoxSizer(wxHORIZONTAL, this, "Marker");
    wxWindow* markerBox = marker->GetStaticBox();
    marker->Add(new wxCheckBox(markerBox, kIdPlotterShowMarker, "show"), Centred().Border(wxRIGHT, gap));
    marker->Add(new wxStaticText(markerBox, wxID_ANY, "fill"), Centred().Border(wxRIGHT, 2));
    marker->Add(new wxStaticText(markerBox, wxID_ANY, "clr"), Centred().Border(wxRIGHT, 2));
    marker->Add(new wxColourPickerCtrl(markerBox, kIdPlotterMarkerFill), Centred().Border(wxRIGHT, gap));
    marker->Add(new wxStaticText(markerBox, wxID_ANY, "line"), Centred().Border(wxRIGHT, 2));
    marker->Add(new wxStaticText(markerBox, wxID_ANY, "clr"), Centred().Border(wxRIGHT, 2));
    marker->Add(new wxColourPickerCtrl(markerBox, kIdPlotterMarkerLine), Centred().Border(wxRIGHT, gap));
    marker->Add(new wxStaticText(markerBox, wxID_ANY, "size"), Centred().Border(wxRIGHT, 2));
    marker->Add(MakeChoice(markerBox, kIdPlotterMarkerSize, PlotterMarkerSizeItems()), Centred());
    looks->Add(marker, 0);
    top->Add(looks, 0, wxLEFT | wxRIGHT | wxBOTTOM, gap);
    SetSizer(top);

    // Buttons of the window: read the page, set the window, write the page back and redraw.
    const auto window_button = [this](int id, PlotterWindow which) {
        FindWindow(id)->Bind(wxEVT_BUTTON, [this, which](wxCommandEvent&) {
            // Reading first keeps what was typed in other fields, which the write back below would
            // otherwise overwrite. A failed read leaves the window unchanged and draws nothing.
            if (m_pSettings == nullptr || !UpdateData(true)) return;
            // The data set is looked up at each click through m_pSettings, so the handler holds no
            // reference into the settings.
            SetPlotterWindow(m_pSettings->data[m_nDataSet], which, m_nDataPoints);
            UpdateData(false);
            Redraw();
        });
    };
    window_button(kIdPlotterForward, PlotterWindow::kForward);
    window_button(kIdPlotterBackward, PlotterWindow::kBackward);
    window_button(kIdPlotterAll, PlotterWindow::kAll);

    // Either axis box moves the set to the other axis, without reading the page first.
    for (int id : {kIdPlotterIsLeft, kIdPlotterIsRight}) {
        FindWindow(id)->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
            if (m_pSettings == nullptr) return;
            // Reading the page first would undo the click on the left box. With bIsLeft true, the
            // click unticks the box, a read would store false, and the switch would turn it back
            // to true.
            SwitchPlotterAxis(m_pSettings->data[m_nDataSet]);
            // Brings both boxes in line with the new axis, since the click itself changed only one
            // of them.
            UpdateData(false);
            Redraw();
        });
    }
    RedrawOnClick({kIdPlotterShowData, kIdPlotterShowMarker});
    for (int id : {kIdPlotterLineStyle, kIdPlotterLineWidth, kIdPlotterMarkerSize})
        FindWindow(id)->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Redraw(); });
    FindWindow(kIdPlotterLineColour)->Bind(wxEVT_COLOURPICKER_CHANGED, [this](wxColourPickerEvent&) {
        Redraw();
    });
    for (int id : {kIdPlotterMarkerFill, kIdPlotterMarkerLine})
        FindWindow(id)->Bind(wxEVT_COLOURPICKER_CHANGED, [this](wxColourPickerEvent&) { Redraw(); });
    // Text fields redraw when the focus leaves them, so a half-typed bound, such as the 1 of 150,
    // is not drawn.
    RedrawOnLeave({kIdPlotterFrom, kIdPlotterTo, kIdPlotterY});
}

bool CPropertyPagePlotterDataY::OnInitDialog() {
    // The exchange does not cover this list, so its first entry is selected here, once, when the
    // page is initialised.
    if (auto* ids = dynamic_cast<wxChoice*>(FindWindow(kIdPlotterIds))) ids->SetSelection(0);
    return CPlotterPropertyPage::OnInitDialog();
}

void CPropertyPagePlotterDataY::DoDataExchange(CDataExchange* pDX) {
    CPlotterPropertyPage::DoDataExchange(pDX);
    if (m_pSettings == nullptr) return;
    CPlotterDataSet& set = m_pSettings->data[m_nDataSet];
    DDX_CheckBool(pDX, kIdPlotterShowData, set.bShowData);
    DDX_Text(pDX, kIdPlotterY, set.y_str_to_parse);
    DDX_Text(pDX, kIdPlotterLabel, set.y_label);
    // Goes both ways like the others; as the field is disabled, a read returns the number that was
    // last shown.
    DDX_Text(pDX, kIdPlotterDatapoints, m_nDataPoints);
    DDX_Text(pDX, kIdPlotterFrom, set.data_from);
    DDX_Text(pDX, kIdPlotterTo, set.data_to);
    DDX_CheckBool(pDX, kIdPlotterIsLeft, set.bIsLeft);
    // "is right axis" only shows the other axis; what it reads is dropped.
    bool right = IsPlotterRightAxisChecked(set);
    DDX_CheckBool(pDX, kIdPlotterIsRight, right);
    DDX_PaletteColorButton(pDX, kIdPlotterLineColour, set.color);
    DDX_ComboIndex(pDX, kIdPlotterLineWidth, set.linewidth_y);
    DDX_ComboIndex(pDX, kIdPlotterLineStyle, set.LineType);
    DDX_CheckBool(pDX, kIdPlotterShowMarker, set.bShowMarker);
    DDX_ColorButton(pDX, kIdPlotterMarkerFill, set.marker_color);
    DDX_ColorButton(pDX, kIdPlotterMarkerLine, set.marker_line_color);
    DDX_ComboIndex(pDX, kIdPlotterMarkerSize, set.marker_size);
    // Comes last so that a read has already stored the new bShowData: clicking the show box
    // changes the visible controls in the same pass.
    ShowDataControls();
}

// Needs m_pSettings to be set; DoDataExchange calls it only after its null check.
void CPropertyPagePlotterDataY::ShowDataControls() {
    const CPlotterDataSet& set = m_pSettings->data[m_nDataSet];
    bool changed = false;
    // Visits direct children only. Controls inside the "Line" and "Marker" boxes follow their box
    // through ShowTree.
    for (wxWindow* child : GetChildren()) {
        const bool show = IsPlotterDataControlShown(child->GetId(), set);
        // Controls already in the right state are left alone, so an ordinary redraw causes no new
        // layout.
        if (child->IsShown() == show) continue;
        ShowTree(child, show);
        changed = true;
    }
    // Sizers give hidden windows no room, so positions must be worked out again once something has
    // been shown or hidden.
    if (changed) Layout();
}

}  // namespace lumivo
