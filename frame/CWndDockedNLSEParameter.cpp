#include "CWndDockedNLSEParameter.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "CDlgPropagationFileList.h"
#include "CFormulaParser.h"
#include "CLumivoDoc.h"
#include "CMyButtonWithFileList.h"
#include "CParserEdit.h"
#include "DataExchange.h"
#include "ResourceImages.h"

namespace lumivo {

namespace {

// A term button's icon: a box, ticked when the term is on.
wxBitmap MakeTermIcon(bool on, const wxColour& background) {
    wxBitmap bitmap(16, 16);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(background));
    dc.Clear();
    if (std::unique_ptr<wxGraphicsContext> gc{wxGraphicsContext::Create(dc)}) {
        gc->SetPen(wxPen(on ? wxColour(40, 120, 40) : wxColour(130, 130, 130), 1));
        gc->SetBrush(*wxWHITE_BRUSH);
        gc->DrawRoundedRectangle(1.5, 1.5, 12.5, 12.5, 2.0);
        if (on) {
            gc->SetPen(wxPen(wxColour(30, 150, 30), 2));
            wxGraphicsPath tick = gc->CreatePath();
            tick.MoveToPoint(4.0, 8.0);
            tick.AddLineToPoint(7.0, 11.0);
            tick.AddLineToPoint(12.0, 4.5);
            gc->StrokePath(tick);
        }
    }
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// A group box that asks for the width of its title. GTK answers with the width the box has when it
// is asked: once the pane had been wide, its controls would never get narrower again.
class CGroupBox : public wxStaticBox {
public:
    using wxStaticBox::wxStaticBox;

protected:
    wxSize DoGetBestSize() const override {
        return wxSize(GetTextExtent(GetLabel()).x + FromDIP(16), GetCharHeight() + FromDIP(8));
    }
};

// The term buttons in the order they stand in the "effects" group.
struct TermButton {
    int id;
    const char* label;
};
constexpr TermButton kTermButtons[] = {{kIdDispersion, "dispersion"},
                                       {kIdSpm, "SPM / TPA"},
                                       {kIdRaman, "Raman"},
                                       {kIdSelfSteepening, "self-steepening"},
                                       {kIdGainSaturation, "gain saturation"},
                                       {kIdLle, "LLE"},
                                       {kIdCoupling, "coupling"}};

constexpr int kExpressionIds[] = {kIdModeDiameter, kIdDistance, kIdLocalError, kIdGain, kIdLoss, kIdSteps};

}  // namespace

CWndDockedNLSEParameter::CWndDockedNLSEParameter(wxWindow* parent)
    : wxScrolled<wxPanel>(parent, kPaneId, wxDefaultPosition, wxSize(210, 500),
                          wxTAB_TRAVERSAL | wxCLIP_CHILDREN | wxVSCROLL) {
    // The pane is narrow: its controls use the small font, and it scrolls when it is short. It never
    // scrolls sideways: a horizontal bar would lie over its lowest controls and take their clicks.
    SetFont(GetFont().Smaller());
    SetScrollRate(0, FromDIP(8));
    ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_DEFAULT);
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    m_checked = MakeTermIcon(true, face);
    m_unchecked = MakeTermIcon(false, face);
    CreateControls();

    // The pane's own initialisation: the presets with "presets:" chosen, the element types, the
    // term icons and a first exchange.
    for (const AccuracyPreset& preset : kAccuracyPresets) m_presets->Append(preset.text);
    m_presets->SetSelection(0);
    UpdateTermButtons();
    for (const char* name : kElementTypeNames) m_elementType->Append(name);
    m_bInitialised = true;
    DoDataExchange(false);

    Bind(wxEVT_IDLE, &CWndDockedNLSEParameter::OnIdle, this);
    wxEvtHandler::AddFilter(this);
}

CWndDockedNLSEParameter::~CWndDockedNLSEParameter() { wxEvtHandler::RemoveFilter(this); }

int CWndDockedNLSEParameter::FilterEvent(wxEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_ACTIVATE || type == wxEVT_SET_FOCUS) {
        NoteFocusMove(event);
        return Event_Skip;
    }
    if (type != wxEVT_LEFT_DOWN && type != wxEVT_RIGHT_DOWN && type != wxEVT_MIDDLE_DOWN &&
        type != wxEVT_LEFT_DCLICK)
        return Event_Skip;
    for (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()); window != nullptr;
         window = window->GetParent()) {
        if (window == this) {
            // The toolkit moves the focus while it handles this press; the flag ends after it.
            if (!m_bPressInPane) {
                m_bPressInPane = true;
                CallAfter([this] { m_bPressInPane = false; });
            }
            break;
        }
        if (window->IsTopLevel()) break;
    }
    return Event_Skip;
}

void CWndDockedNLSEParameter::NoteFocusMove(wxEvent& event) {
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (window == nullptr) return;
    wxWindow* ownTopLevel = wxGetTopLevelParent(this);
    if (event.GetEventType() == wxEVT_ACTIVATE) {
        if (window == ownTopLevel && !static_cast<wxActivateEvent&>(event).GetActive())
            m_bFocusOutside = true;
        return;
    }
    if (wxGetTopLevelParent(window) != ownTopLevel) {
        m_bFocusOutside = true;
    } else if (m_bFocusOutside && !m_bFocusReturning) {
        // The focus is back in this window; the toolkit tells the pane (wxEVT_CHILD_FOCUS) around the
        // same moment, so the note ends after the events of this move.
        m_bFocusReturning = true;
        CallAfter([this] {
            m_bFocusOutside = false;
            m_bFocusReturning = false;
        });
    }
}

bool CWndDockedNLSEParameter::ShouldScrollToChildOnFocus(wxWindow* child) {
    return !m_bPressInPane && !m_bFocusOutside && wxScrolled<wxPanel>::ShouldScrollToChildOnFocus(child);
}

void CWndDockedNLSEParameter::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    const int gap = FromDIP(4);

    m_load = new CMyButtonWithFileList(this, kIdPaneLoad, "Load");
    m_save = new CMyButtonWithFileList(this, kIdPaneSave, "Save");
    m_load->m_bLoadMode = true;
    m_load->SetBitmap(LoadResourceBitmap("param-load.png", 16));
    m_save->SetBitmap(LoadResourceBitmap("param-save.png", 16));
    for (CMyButtonWithFileList* button : {m_load, m_save})
        button->SetPopupDialog([](wxWindow* parent) { return new CDlgPropagationFileList(parent); });
    auto* files = new wxBoxSizer(wxHORIZONTAL);
    files->Add(m_load, 1, wxRIGHT, gap);
    files->Add(m_save, 1);
    top->Add(files, 0, wxEXPAND | wxALL, gap);

    m_elementType = new wxChoice(this, kIdElementType);
    m_elementType->SetMinSize(wxSize(FromDIP(80), -1));
    top->Add(m_elementType, 0, wxEXPAND | wxLEFT | wxRIGHT, gap);
    top->Add(new wxButton(this, kIdSetup, "Setup >"), 0, wxALIGN_RIGHT | wxALL, gap);

    // A group box whose controls are its children; its sizer hides with it.
    auto group = [this, top, gap](int id, const char* title) {
        auto* box = new wxStaticBoxSizer(new CGroupBox(this, id, title), wxVERTICAL);
        top->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap);
        m_groups[id] = box;
        return box;
    };
    auto grid = [gap](wxStaticBoxSizer* box) {
        auto* sizer = new wxFlexGridSizer(3, wxSize(gap, gap / 2));
        sizer->AddGrowableCol(1);
        box->Add(sizer, 0, wxEXPAND | wxALL, gap / 2);
        return sizer;
    };
    auto label = [](wxWindow* parent, int id, const char* text) {
        return new wxStaticText(parent, id, text);
    };
    auto expression = [this](wxWindow* parent, int id) {
        auto* edit = new CParserEdit(parent, id, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(40), -1));
        edit->SetMinSize(wxSize(FromDIP(50), -1));
        m_edits[id] = edit;
        edit->GetTextCtrl()->Bind(wxEVT_KILL_FOCUS, [this, id](wxFocusEvent& event) {
            if (m_onKillFocus) CallAfter([this, id] { m_onKillFocus(id); });
            event.Skip();
        });
        return edit;
    };
    // Fields that only show a value look like it, on the pane's own background, and take no typing.
    // A click takes the focus as in any field, so that the keys typed next do not go on into the
    // field edited before.
    auto readOnly = [this](wxWindow* parent, int id) {
        auto* edit =
            new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
        edit->SetMinSize(wxSize(FromDIP(40), -1));
        edit->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
        // The toolkit focuses an entry only for a press on its text, not on its frame around it.
        edit->Bind(wxEVT_LEFT_DOWN, [edit](wxMouseEvent& event) {
            if (wxWindow::FindFocus() != edit) edit->SetFocus();
            event.Skip();
        });
        return edit;
    };
    // A shown number takes the digits its field has room for, again whenever the pane's width changes.
    auto readOnlyNumber = [readOnly](wxWindow* parent, int id, const double& value) {
        wxTextCtrl* edit = readOnly(parent, id);
        edit->Bind(wxEVT_SIZE, [edit, &value](wxSizeEvent& event) {
            event.Skip();
            ShowFittedNumber(*edit, value);
        });
        return edit;
    };

    wxStaticBoxSizer* general = group(kIdGeneralGroup, "general");
    wxWindow* box = general->GetStaticBox();
    general->Add(new wxButton(box, kIdFreeParameters, "free parameters"), 0, wxALL, gap / 2);
    general->Add(new wxCheckBox(box, kIdMeasureAndParse, "measure and parse"), 0, wxALL, gap / 2);
    auto* frames = new wxBoxSizer(wxHORIZONTAL);
    frames->Add(new wxCheckBox(box, kIdWriteFile, "write file"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    frames->Add(readOnly(box, kIdFramesToWrite), 1, wxRIGHT, gap / 2);
    frames->Add(new wxButton(box, kIdEditFrames, "..", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
    general->Add(frames, 0, wxEXPAND | wxALL, gap / 2);

    wxStaticBoxSizer* waveguide = group(kIdWaveguideGroup, "waveguide");
    box = waveguide->GetStaticBox();
    wxFlexGridSizer* rows = grid(waveguide);
    const auto centred = wxALIGN_CENTER_VERTICAL;
    rows->Add(label(box, kIdLossLabel, "loss"), 0, centred);
    rows->Add(expression(box, kIdLoss), 1, wxEXPAND);
    rows->Add(label(box, kIdLossUnit, "1/m"), 0, centred);
    rows->Add(new wxButton(box, kIdGainButton, "gain", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0,
              wxEXPAND);
    rows->Add(expression(box, kIdGain), 1, wxEXPAND);
    rows->Add(new wxButton(box, kIdGainUnit, "1/m", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0,
              wxEXPAND);
    // Fitted exactly, the label would touch the button's edges; with the toolkit's own margins the
    // button would take the room of the field beside it. Its width holds for "using BPM" too.
    auto* modeDiameter = new wxButton(box, kIdModeDiameterButton, "mode diameter", wxDefaultPosition,
                                      wxDefaultSize, wxBU_EXACTFIT);
    modeDiameter->SetMinSize(
        wxSize(modeDiameter->GetTextExtent(modeDiameter->GetLabel()).x + FromDIP(12), -1));
    rows->Add(modeDiameter, 0, wxEXPAND);
    rows->Add(expression(box, kIdModeDiameter), 1, wxEXPAND);
    rows->Add(new wxStaticText(box, kIdModeDiameterUnit, wxString::FromUTF8("\u00b5m")), 0, centred);
    rows->Add(label(box, kIdGammaLabel, "gamma"), 0, centred);
    rows->Add(readOnlyNumber(box, kIdGamma, m_values.gamma), 1, wxEXPAND);
    rows->Add(label(box, kIdGammaUnit, "1/(W m)"), 0, centred);

    wxStaticBoxSizer* effects = group(kIdEffectsGroup, "effects");
    box = effects->GetStaticBox();
    // One column: in two, the labels of a narrow pane run into their icons.
    auto* terms = new wxGridSizer(1, wxSize(gap / 2, gap / 2));
    for (const TermButton& term : kTermButtons) {
        auto* button = new wxButton(box, term.id, term.label, wxDefaultPosition, wxDefaultSize,
                                    wxBU_LEFT | wxBU_EXACTFIT);
        button->SetBitmap(m_unchecked);
        terms->Add(button, 0, wxEXPAND);
    }
    effects->Add(terms, 0, wxEXPAND | wxALL, gap / 2);

    wxStaticBoxSizer* numerics = group(kIdNumericsGroup, "numerics");
    box = numerics->GetStaticBox();
    rows = grid(numerics);
    rows->Add(label(box, kIdStepsLabel, "steps"), 0, centred);
    rows->Add(expression(box, kIdSteps), 1, wxEXPAND);
    rows->AddSpacer(0);
    rows->Add(label(box, kIdStepSizeLabel, "stepsize"), 0, centred);
    rows->Add(readOnlyNumber(box, kIdStepSize, m_values.stepSize), 1, wxEXPAND);
    rows->Add(label(box, kIdStepSizeUnit, "m"), 0, centred);
    rows->Add(label(box, kIdDistanceLabel, "distance"), 0, centred);
    rows->Add(expression(box, kIdDistance), 1, wxEXPAND);
    rows->Add(label(box, kIdDistanceUnit, "m"), 0, centred);
    rows->Add(label(box, kIdLocalErrorLabel, "adaptive\nlocal error"), 0, centred);
    rows->Add(expression(box, kIdLocalError), 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    rows->AddSpacer(0);
    rows->AddSpacer(0);
    m_presets = new wxChoice(box, kIdPresets);
    m_presets->SetMinSize(wxSize(FromDIP(50), -1));
    rows->Add(m_presets, 1, wxEXPAND);
    rows->AddSpacer(0);

    SetSizer(top);
    FitInside();

    // The step size follows "distance" and "steps" while the user types.
    for (int id : {kIdDistance, kIdSteps})
        m_edits[id]->GetTextCtrl()->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
            event.Skip();
            if (!m_bShowing) OnNumericsEdited();
        });

    // Buttons and check boxes go to the frame; the lists have handlers of their own there.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
        if (m_onCommand) m_onCommand(event.GetId());
    });
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
        if (m_onCommand) m_onCommand(event.GetId());
    });
    m_presets->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
        if (m_onPreset) m_onPreset(event.GetSelection());
    });
    m_elementType->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        if (m_onElementType) m_onElementType();
    });
}

int CWndDockedNLSEParameter::ScrollBarRoom(const wxWindow* window) {
    const int width = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, window);
    return width > 0 ? width : window->FromDIP(16);
}

wxSize CWndDockedNLSEParameter::GetContentsLeastSize() const {
    return GetSizer() != nullptr ? GetSizer()->CalcMin() : wxSize(0, 0);
}

bool CWndDockedNLSEParameter::Layout() {
    wxSizer* sizer = GetSizer();
    if (sizer == nullptr) return wxScrolled<wxPanel>::Layout();
    // Measured from the pane's own size: the toolkit's client width counts the slim overlay bar at
    // one moment and not at the next.
    const wxSize pane = GetSize() - GetWindowBorderSize();
    const wxSize least = GetContentsLeastSize();
    const bool scrolls = least.y > pane.y;
    const int width = std::max(pane.x - (scrolls ? ScrollBarRoom(this) : 0), 0);
    wxPoint origin;
    CalcScrolledPosition(0, 0, &origin.x, &origin.y);
    sizer->SetDimension(origin, wxSize(width, GetVirtualSize().y));
    if (least.x != m_nLeastContentsWidth) {
        m_nLeastContentsWidth = least.x;
        // Not from inside the layout: the frame's dock manager may lay the pane out again.
        CallAfter([this] {
            if (m_onLeastWidthChanged) m_onLeastWidthChanged();
        });
    }
    return true;
}

CParserEdit* CWndDockedNLSEParameter::GetExpressionEdit(int id) const {
    auto it = m_edits.find(id);
    return it != m_edits.end() ? it->second : nullptr;
}

void CWndDockedNLSEParameter::SetupLayout() {
    CParameterPaneModel::SetupLayout();
    // The sizers give the expression fields, the group boxes and the type list the pane's width and
    // keep the units and "Setup >" at its right edge.
    Layout();
    FitInside();
}

void CWndDockedNLSEParameter::ShowStepSize() {
    double& stepSize = m_values.stepSize;
    m_bShowing = true;
    RunDataExchange(this, false,
                    [&stepSize](CDataExchange* pDX) { DDX_FittedNumber(pDX, kIdStepSize, stepSize); });
    m_bShowing = false;
}

void CWndDockedNLSEParameter::TransferControls(bool read) {
    ParameterPaneValues& v = m_values;
    m_bShowing = !read;
    RunDataExchange(this, read, [&v](CDataExchange* pDX) {
        // The read-only fields only show their values: the user cannot change them.
        const bool show = !pDX->m_bSaveAndValidate;
        DDX_Text(pDX, kIdLoss, v.loss);
        DDX_Text(pDX, kIdSteps, v.steps);
        DDX_Text(pDX, kIdModeDiameter, v.modeDiameter);
        if (show) DDX_FittedNumber(pDX, kIdStepSize, v.stepSize);
        DDX_Text(pDX, kIdGain, v.gain);
        DDX_ComboIndex(pDX, kIdElementType, v.elementType);
        DDX_Text(pDX, kIdDistance, v.length);
        DDX_Text(pDX, kIdLocalError, v.localError);
        if (show) DDX_FittedNumber(pDX, kIdGamma, v.gamma);
        if (show) DDX_Text(pDX, kIdFramesToWrite, v.framesToWrite);
        DDX_CheckBool(pDX, kIdMeasureAndParse, v.recordWatch);
        DDX_CheckBool(pDX, kIdWriteFile, v.writeFile);
    });
    m_bShowing = false;
}

void CWndDockedNLSEParameter::BindFileLists(CFileListStore* store) {
    for (CMyButtonWithFileList* button : {m_load, m_save}) {
        button->m_pFileListStore = store;
        button->m_pOwner = nullptr;
    }
    m_load->m_bLoadMode = true;
    m_save->m_bLoadMode = false;
}

void CWndDockedNLSEParameter::SetParsers(IFormulaEvaluator* parser, bool withHelp) {
    auto* formulaParser = dynamic_cast<CFormulaParser*>(parser);
    for (int id : kExpressionIds) {
        CParserEdit* edit = m_edits.at(id);
        edit->SetParser(formulaParser, formulaParser != nullptr && (withHelp || edit->HasHelp()));
    }
}

void CWndDockedNLSEParameter::UpdateTermButtons() {
    CLumivoDoc* doc = GetActiveDoc();
    if (doc == nullptr) return;
    // Every update of the pane (each run's and each command's) passes here: a button whose state is
    // what it shows already is left alone, rather than given its picture again and repainted at once.
    for (const TermButtonState& term : TermButtonStates(doc->Parameter)) {
        auto* button = dynamic_cast<wxButton*>(FindWindow(term.id));
        if (button == nullptr) continue;
        const auto shown = m_termShown.find(term.id);
        if (shown != m_termShown.end() && shown->second == term.on) continue;
        m_termShown[term.id] = term.on;
        button->SetBitmap(GetTermIcon(term.on));
        button->Refresh();
    }
}

void CWndDockedNLSEParameter::SelectPreset(int item) {
    CParameterPaneModel::SelectPreset(item);
    if (m_presets) m_presets->SetSelection(item);
}

bool CWndDockedNLSEParameter::ApplyControlStates(const std::vector<PaneControlState>& states) {
    bool changed = false;
    // Group boxes first: showing a group shows all its controls, which the rules then hide again.
    for (int pass = 0; pass < 2; ++pass) {
        for (const PaneControlState& state : states) {
            const bool isGroup = m_groups.count(state.id) != 0;
            if (isGroup != (pass == 0)) continue;
            auto known = m_applied.find(state.id);
            const bool same = known != m_applied.end() && known->second.shown == state.shown &&
                              known->second.enabled == state.enabled && known->second.text == state.text;
            if (same && !changed) continue;
            wxWindow* control = FindWindow(state.id);
            if (control == nullptr) continue;
            if (isGroup) {
                GetSizer()->Show(m_groups[state.id], state.shown, true);
            } else if (control->IsShown() != state.shown) {
                control->Show(state.shown);
            }
            if (control->IsEnabled() != state.enabled) control->Enable(state.enabled);
            if (!state.text.empty() && control->GetLabel() != wxString::FromUTF8(state.text))
                control->SetLabel(wxString::FromUTF8(state.text));
            if (!same) changed = true;
            m_applied[state.id] = state;
        }
    }
    if (changed) {
        Layout();
        FitInside();
    }
    return changed;
}

void CWndDockedNLSEParameter::OnIdle(wxIdleEvent& event) {
    if (m_controlStates) ApplyControlStates(m_controlStates());
    event.Skip();
}

}  // namespace lumivo
