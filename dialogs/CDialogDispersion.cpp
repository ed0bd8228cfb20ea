/*
 * Builds a dialog for a Taylor series of the dispersion around a centre wavelength and keeps its
 * fields, a CTaylorDispersionSetup and the parameter set in step. Field handlers, presets and
 * compensation run through Exchange, which reads the fields into m_setup, lets the set-up
 * calculate and shows the result. beta2 and beta3 sit in expression edits tied to rows of the
 * parameter set, and OnOK stores their texts there; the other values stay in m_setup for the
 * caller to fetch. m_pParameter and m_pDoc come from the caller before the dialog opens, and both
 * are tested for null where this code dereferences them.
 */
#include "CDialogDispersion.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "CDialogGratingCompressorDispersion.h"
#include "CDialogReplaceCommabyDot.h"
#include "CLumivoDoc.h"
#include "CNLSEParameter.h"
#include "CParserEdit.h"
#include "DataExchange.h"
#include "DispersionDialogSupport.h"
#include "DispersionPresets.h"
#include "UiServices.h"

namespace lumivo {

namespace {

// Entry k belongs to beta(k + 4), the same offset as in kIdHigherBeta and m_setup.m_dBeta: entry 0
// is the fourth power for beta4, entry 10 the fourteenth for beta14. The three arrays must keep
// one order, or a coefficient is shown with the wrong label or unit.
const char* const kUnits[] = {"ps\u2074/m", "ps\u2075/m", "ps\u2076/m", "ps\u2077/m", "ps\u2078/m", "ps\u2079/m",
                              "ps^10/m", "ps^11/m", "ps^12/m", "ps^13/m", "ps^14/m"};
constexpr const char* kFilter = "dispersion (*.disp-xml)|*.disp-xml||";

}  // namespace

CDialogDispersion::CDialogDispersion(wxWindow* parent) : CMyDialog(kTemplateId, parent, "Dispersion Setup") {
    const auto number = [this](int id, long style = 0) {
        return new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(150, -1), style);
    };

    // The expansion: the centre, then beta1 ... beta14.
    auto* centre = new wxBoxSizer(wxHORIZONTAL);
    centre->Add(new wxStaticText(this, wxID_ANY, "@"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    centre->Add(number(kIdCenterWavelength), 1);
    centre->Add(new wxStaticText(this, wxID_ANY, "nm"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    auto* coefficients = new wxFlexGridSizer(3, wxSize(8, 3));
    coefficients->AddGrowableCol(1);
    AddFieldRow(this, coefficients, "Beta1", number(kIdBeta1), "ps/m");
    // These two are kept as members because they take expressions, not plain numbers: OnInitDialog
    // gives them a parser, and saving, loading and OK work on their texts.
    m_editBeta2 = new CParserEdit(this, kIdBeta2, "", wxDefaultPosition, wxSize(150, -1));
    m_editBeta3 = new CParserEdit(this, kIdBeta3, "", wxDefaultPosition, wxSize(150, -1));
    AddFieldRow(this, coefficients, "Beta2", m_editBeta2, "ps\u00b2/m");
    AddFieldRow(this, coefficients, "Beta3", m_editBeta3, "ps\u00b3/m");
    for (int k = 0; k < 11; ++k)
        AddFieldRow(this, coefficients, "Beta" + std::to_string(k + 4), number(kIdHigherBeta[k]), kUnits[k]);
    auto* expansion = new wxStaticBoxSizer(wxVERTICAL, this, "Taylor Series Expansion");
    expansion->Add(centre, 0, wxEXPAND | wxALL, 4);
    expansion->Add(coefficients, 0, wxEXPAND | wxALL, 4);

    // The tools.
    auto* presets = new wxComboBox(this, kIdPresets, "", wxDefaultPosition, wxSize(320, -1), 0, nullptr, wxCB_READONLY);
    presets->Append("more ...");
    // "more ..." holds item 0, so preset i of FiberPresets() becomes item i + 1. The selection
    // goes to ApplyPreset unchanged, so the list must stay unsorted with this first entry in
    // place.
    for (const CFiberPreset& preset : FiberPresets()) presets->Append(wxString::FromUTF8(preset.label));
    presets->SetSelection(0);

    auto* compensate = new wxBoxSizer(wxHORIZONTAL);
    compensate->Add(new wxButton(this, kIdCompensate, "compensate at:"), 0, wxRIGHT, 4);
    compensate->Add(number(kIdCompensationWavelength), 1, wxALIGN_CENTER_VERTICAL);
    compensate->Add(new wxStaticText(this, wxID_ANY, "nm"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);

    auto* slope = new wxFlexGridSizer(3, wxSize(8, 3));
    slope->AddGrowableCol(1);
    AddFieldRow(this, slope, "D", number(kIdD), "ps/(nm*km)");
    // S is a result, so the field is read-only, and DoDataExchange writes it without reading it
    // back.
    AddFieldRow(this, slope, "S", number(kIdS, wxTE_READONLY), "ps/(nm\u00b2*km)");

    auto* trust = new wxStaticBoxSizer(wxHORIZONTAL, this, "Trust region");
    trust->Add(new wxStaticText(this, wxID_ANY, "from"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    trust->Add(number(kIdTrustFrom), 1, wxALIGN_CENTER_VERTICAL);
    trust->Add(new wxStaticText(this, wxID_ANY, "nm  to"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    trust->Add(number(kIdTrustTo), 1, wxALIGN_CENTER_VERTICAL);
    trust->Add(new wxStaticText(this, wxID_ANY, "nm"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);

    auto* files = new wxBoxSizer(wxHORIZONTAL);
    files->Add(new wxButton(this, kIdSave, "Save"), 1, wxRIGHT, 4);
    files->Add(new wxButton(this, kIdLoad, "Load"), 1);

    auto* tools = new wxBoxSizer(wxVERTICAL);
    tools->Add(new wxStaticText(this, wxID_ANY, "predefined fibers:"), 0, wxBOTTOM, 2);
    tools->Add(presets, 0, wxEXPAND | wxBOTTOM, 8);
    tools->Add(slope, 0, wxEXPAND | wxBOTTOM, 8);
    tools->Add(trust, 0, wxEXPAND | wxBOTTOM, 8);
    tools->Add(compensate, 0, wxEXPAND | wxBOTTOM, 8);
    tools->Add(new wxButton(this, kIdGratingCompressor, "grating compressor >>"), 0, wxEXPAND | wxBOTTOM, 8);
    tools->Add(new wxButton(this, kIdCopyDispersion, wxString::FromUTF8("copy dispersion\n([nm],D[ps/nm/km],b2[ps\u00b2/m])")),
               0, wxEXPAND | wxBOTTOM, 4);
    tools->Add(new wxButton(this, kIdCopyGroupDelay, wxString::FromUTF8("copy beta2 + group delay\n[nm],b2 [ps\u00b2/m], GD[ps/m]")),
               0, wxEXPAND | wxBOTTOM, 8);
    tools->Add(files, 0, wxEXPAND | wxBOTTOM, 8);
    tools->Add(new wxCheckBox(this, kIdRetarded, "force retarded time frame (beta0=beta1=0)\n@ data array center wavelength"));

    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(expansion, 1, wxEXPAND | wxALL, 8);
    body->Add(tools, 0, wxEXPAND | wxALL, 8);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    Bind(wxEVT_COMBOBOX, [this, presets](wxCommandEvent&) { ApplyPreset(presets->GetSelection()); }, kIdPresets);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CompensateGroupDelay(); }, kIdCompensate);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnGratingCompressor(); }, kIdGratingCompressor);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CopyDispersion(); }, kIdCopyDispersion);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CopyGroupDelay(); }, kIdCopyGroupDelay);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSave(); }, kIdSave);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnLoad(); }, kIdLoad);
    // FindWindow looks the controls up by id, so these bindings have to come after the controls
    // are created. Leaving beta2, beta3 or S recomputes the slope.
    BindKillFocus(m_editBeta2, [this] { Exchange([](CTaylorDispersionSetup& s) { s.UpdateDispersionSlope(); }); });
    BindKillFocus(m_editBeta3, [this] { Exchange([](CTaylorDispersionSetup& s) { s.UpdateDispersionSlope(); }); });
    BindKillFocus(FindWindow(kIdS), [this] { Exchange([](CTaylorDispersionSetup& s) { s.UpdateDispersionSlope(); }); });
    BindKillFocus(FindWindow(kIdCenterWavelength),
                  [this] { Exchange([](CTaylorDispersionSetup& s) { s.UpdateDispersionOnly(); }); });
    // D is the one derived value that can be typed. It takes its own update, because
    // UpdateDispersionSlope derives D from beta2 and beta3 and would replace the entry.
    BindKillFocus(FindWindow(kIdD), [this] { Exchange([](CTaylorDispersionSetup& s) { s.UpdateSlopeFromDispersion(); }); });
}

// Defined in the .cpp because its callers are all members in it; a call from another source file
// would find no instantiation to link with.
template <typename Change>
void CDialogDispersion::Exchange(Change change) {
    // A field that holds no number stops the reading there; the values read so far count, and
    // showing them all again replaces the bad entry. The message of a refused field takes the focus
    // from the next field, which must not start a second exchange.
    if (m_bExchanging) return;
    m_bExchanging = true;
    UpdateData(true);
    // The caller assigns m_pParameter after construction, so the set-up gets the current pointer
    // before each calculation instead of once in the constructor.
    m_setup.m_pParameter = m_pParameter;
    change(m_setup);
    UpdateData(false);
    m_bExchanging = false;
}

bool CDialogDispersion::OnInitDialog() {
    m_setup.m_pParameter = m_pParameter;
    CMyDialog::OnInitDialog();
    CFormulaParser* parser = m_pDoc ? &m_pDoc->Parser : nullptr;
    m_editBeta2->SetParser(parser, true);
    m_editBeta3->SetParser(parser, true);
    // D and S are not among the values the caller copies in. They are computed from the
    // coefficients before UpdateData(false) shows them; in the other order the fields would open
    // with stale numbers.
    m_setup.UpdateDispersionSlope();
    UpdateData(false);
    return true;
}

// The order decides what survives a bad entry, since reading stops there. With a bad beta5, beta2
// to beta4 are already taken, while the centre, the trust region and D keep their old values; with
// a bad beta7 the centre has been taken too.
void CDialogDispersion::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    CTaylorDispersionSetup& s = m_setup;
    // A centre wavelength that cannot be is refused before beta2 and beta3 are stored.
    if (pDX->m_bSaveAndValidate)
        if (const std::optional<double> centre = PeekNumber(pDX, kIdCenterWavelength))
            DDV_Range(pDX, kIdCenterWavelength, *centre, kTaylorCentreWavelengthRange);
    DDX_ParameterText(pDX, kIdBeta2, CTaylorDispersionSetup::kBeta2Row, m_editBeta2);
    DDX_ParameterText(pDX, kIdBeta3, CTaylorDispersionSetup::kBeta3Row, m_editBeta3);
    for (int k = 0; k < 3; ++k) DDX_Text(pDX, kIdHigherBeta[k], s.m_dBeta[k]);
    DDX_Text(pDX, kIdCenterWavelength, s.m_dCenterWavelength);
    // The loop is split so that the centre wavelength is read between beta6 (k = 2) and beta7 (k =
    // 3).
    for (int k = 3; k < 11; ++k) DDX_Text(pDX, kIdHigherBeta[k], s.m_dBeta[k]);
    DDX_Text(pDX, kIdTrustFrom, s.m_dTrustFrom);
    DDX_Text(pDX, kIdTrustTo, s.m_dTrustTo);
    DDX_Text(pDX, kIdD, s.m_dD);
    if (!pDX->m_bSaveAndValidate) DDX_Text(pDX, kIdS, s.m_dS);  // computed, shown only
    DDX_Text(pDX, kIdBeta1, s.m_dBeta1);
    DDX_Text(pDX, kIdCompensationWavelength, s.m_dCompensationWavelength);
    DDX_Check(pDX, kIdRetarded, s.m_bForceRetarded);
}

// Works on the values already in m_setup and neither reads nor refreshes the fields, so a caller
// has to do that itself.
void CDialogDispersion::UpdateDispersionSlope() {
    m_setup.m_pParameter = m_pParameter;
    m_setup.UpdateDispersionSlope();
}

void CDialogDispersion::ApplyPreset(int item) {
    Exchange([item](CTaylorDispersionSetup& s) { s.ApplyPreset(item); });
}

void CDialogDispersion::CompensateGroupDelay() {
    Exchange([](CTaylorDispersionSetup& s) { s.CompensateGroupDelay(); });
}

void CDialogDispersion::CopyDispersion() {
    UpdateData(true);
    m_setup.m_pParameter = m_pParameter;
    bool decimalDot = true;
    // The first argument picks the table: false for D and beta2, true for beta2 and the group
    // delay. If the separator question is cancelled, nothing is copied.
    if (AskDecimalSeparator(this, decimalDot)) m_setup.CopyTable(false, decimalDot);
    UpdateData(true);
}

void CDialogDispersion::CopyGroupDelay() {
    UpdateData(true);
    m_setup.m_pParameter = m_pParameter;
    bool decimalDot = true;
    if (AskDecimalSeparator(this, decimalDot)) m_setup.CopyTable(true, decimalDot);
    UpdateData(true);
}

int CDialogDispersion::RunGratingDialog(CDialogGratingCompressorDispersion& dialog) { return dialog.ShowModal(); }

void CDialogDispersion::OnGratingCompressor() {
    if (!m_pDoc) return;
    UpdateData(true);
    CDialogGratingCompressorDispersion dialog(this);
    dialog.TakeSettings(m_pDoc->GratingCompressorSettings);
    if (RunGratingDialog(dialog) != wxID_OK) return;
    // Stored after OK has been checked, so a cancelled grating dialog leaves the document's
    // settings as they were.
    dialog.StoreSettings(m_pDoc->GratingCompressorSettings);
    const CGratingPairDispersion& grating = dialog.m_grating;
    // The lambda holds a reference into the local dialog, which is fine because Exchange runs it
    // before returning. The grating values come after the fields are read and so win over what was
    // typed.
    Exchange([&grating](CTaylorDispersionSetup& s) {
        s.TakeGratingValues(grating.m_dWavelength, grating.m_dBeta2, grating.m_dBeta3, grating.m_dBeta4);
    });
    if (!m_pParameter) return;
    // Without a parameter set the edits keep their texts; with one they show the rows again.
    m_editBeta2->SetValue(wxString::FromUTF8(m_pParameter->GetExpression(CTaylorDispersionSetup::kBeta2Row)));
    m_editBeta3->SetValue(wxString::FromUTF8(m_pParameter->GetExpression(CTaylorDispersionSetup::kBeta3Row)));
}

std::string CDialogDispersion::EditText(CParserEdit* edit) const { return edit->GetValue().utf8_string(); }

void CDialogDispersion::OnSave() {
    // Brings typed values into m_setup before the file is written, as the set-up saves its own
    // members and gets just the two expression texts from here.
    UpdateData(true);
    std::string path;
    if (!Ui().FileDialog(false, "dsp", "dispersion", kFilter, path)) return;
    m_setup.m_pParameter = m_pParameter;
    m_setup.Save(path, EditText(m_editBeta2), EditText(m_editBeta3));
}

void CDialogDispersion::OnLoad() {
    UpdateData(true);
    std::string path;
    if (!Ui().FileDialog(true, "dsp", "dispersion", kFilter, path)) return;
    m_setup.m_pParameter = m_pParameter;
    // Load receives the current texts and may change them in place; whichever text it leaves alone
    // goes back into its edit as it was.
    std::string beta2 = EditText(m_editBeta2), beta3 = EditText(m_editBeta3);
    m_setup.Load(path, beta2, beta3);
    m_editBeta2->SetValue(wxString::FromUTF8(beta2));
    m_editBeta3->SetValue(wxString::FromUTF8(beta3));
    // Loaded values belong to no listed fibre, so the list returns to "more ...". SetSelection
    // sends no selection event, so ApplyPreset does not run and overwrite them.
    static_cast<wxComboBox*>(FindWindow(kIdPresets))->SetSelection(0);
    UpdateData(false);
}

void CDialogDispersion::OnOK() {
    // A refused OK leaves the code of an earlier closing; the texts are stored only when this one closed.
    SetReturnCode(0);
    CMyDialog::OnOK();
    if (GetReturnCode() != wxID_OK || !m_pParameter) return;
    // The first field is handed over with each expression when there is a document; without one
    // the pointer is null.
    const CDataArrayComplex* field = m_pDoc ? &m_pDoc->GetFirstField() : nullptr;
    m_pParameter->SetExpression(CTaylorDispersionSetup::kBeta2Row, EditText(m_editBeta2), field);
    m_pParameter->SetExpression(CTaylorDispersionSetup::kBeta3Row, EditText(m_editBeta3), field);
}

}  // namespace lumivo
