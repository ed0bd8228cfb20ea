/*
 * Edits a copy of the gain settings and can put the resulting profile on the clipboard.
 * LoadSettings fills the members from a parameter set before the dialog runs, DoDataExchange moves
 * them to and from the controls, and StoreSettings writes them back to a set. The exchange also
 * decides which controls are enabled, so the check boxes simply trigger a save. CopyShape works
 * from the members too, and needs a field from the document for its profile.
 */
#include "CDialogGain.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "CNLSEParameter.h"
#include "CStaticPNG.h"
#include "DataExchange.h"
#include "DialogLayout.h"
#include "GainProfileCopy.h"
#include "ParameterRows.h"

namespace lumivo {

namespace {

// The position in this list is the number stored as the shape: "const" is 0, "Gauss" 4 and the
// last entry 9. Inserting or reordering items would change the meaning of stored settings; new
// shapes belong at the end.
wxChoice* MakeShapeList(wxWindow* parent, int id) {
    auto* list = new wxChoice(parent, id);
    for (const char* item : {"const", "Rect", "Lorentz", "Parabolic", "Gauss", "Supergauss2", "Supergauss4",
                             "Supergauss8", "asymmetric sech²/Lorentz", "asymmetric Lorentz/sech²"})
        list->Append(wxString::FromUTF8(item));
    return list;
}

}  // namespace

CDialogGain::CDialogGain(wxWindow* parent) : CMyDialog(kTemplateId, parent, "Gain") {
    const auto peak = [this](const char* title, int centre, int width, int shape) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
        auto* grid = MakeRowGrid();
        AddRow(grid, this, "Center", MakeEdit(this, centre), "nm");
        AddRow(grid, this, "Width ~", MakeEdit(this, width), "nm");
        AddRow(grid, this, "shape", MakeShapeList(this, shape));
        box->Add(grid, 0, wxEXPAND | wxALL, 4);
        return box;
    };
    auto* peaks = new wxBoxSizer(wxHORIZONTAL);
    peaks->Add(peak("gain profile", kIdCenter1, kIdWidth1, kIdShape1), 1, wxEXPAND | wxRIGHT, 8);
    peaks->Add(peak("add second peak", kIdCenter2, kIdWidth2, kIdShape2), 1, wxEXPAND);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(peaks, 0, wxEXPAND | wxALL, 8);
    auto* ratio = new wxBoxSizer(wxHORIZONTAL);
    ratio->Add(new wxStaticText(this, wxID_ANY, "ratio of second to first peak (set to zero for only one peak):"), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    ratio->Add(MakeEdit(this, kIdRatio, false, 80), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(ratio, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);

    auto* saturation = new wxBoxSizer(wxHORIZONTAL);
    saturation->Add(new wxCheckBox(this, kIdSaturable, "gain saturation, with Esat = "), 0, wxALIGN_CENTER_VERTICAL);
    saturation->Add(MakeEdit(this, kIdSaturationEnergy), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    saturation->Add(new wxStaticText(this, wxID_ANY, "J"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 16);
    saturation->Add(MakePicture(this, kIdPicture, "gain-saturation.png", 200), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(saturation, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);

    auto* file = new wxStaticBoxSizer(wxVERTICAL, this, "user defined gain file");
    file->Add(new wxCheckBox(this, kIdUseFile,
                             "use ASCII file for gain profile given in g(1/m) vs. wavelength (separator TAB)"),
              0, wxALL, 4);
    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    fileRow->Add(MakeEdit(this, kIdFileName, true, 360), 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    fileRow->Add(new wxButton(this, kIdChooseFile, "file ..."), 0, wxALIGN_CENTER_VERTICAL);
    file->Add(fileRow, 0, wxEXPAND | wxALL, 4);
    top->Add(file, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kIdCopyShape, "copy shape to clipboard"));
    buttons->AddStretchSpacer();
    buttons->Add(MakeClosingButtons(this, "OK", "Cancel", false), 0);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);

    // The save is made for its side effect: DoDataExchange ends by enabling or disabling the
    // controls that depend on these two boxes.
    for (int id : {kIdSaturable, kIdUseFile}) Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateData(true); }, id);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // The fields are saved before the file is chosen, so that loading them again from the
        // members keeps what was typed.
        UpdateData(true);
        ChooseFileInto(*this, true, "", "", kDataFileFilter, m_strGainFile);
    }, kIdChooseFile);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CopyShape(); }, kIdCopyShape);
}

void CDialogGain::LoadSettings(const CNLSEParameter& p) {
    m_dCenter1 = p.NLSE_GAIN_CENTER;
    m_dWidth1 = p.NLSE_GAIN_WIDTH;
    m_nShape1 = p.NLSE_GAIN_SHAPE;
    m_dCenter2 = p.NLSE_GAIN_CENTER2;
    m_dWidth2 = p.NLSE_GAIN_WIDTH2;
    m_nShape2 = p.NLSE_GAIN_SHAPE2;
    m_dRatio = p.NLSE_GAIN_RATIO_TO_FIRST_PEAK;
    m_nUseFile = p.NLSE_USE_GAIN_FILE ? 1 : 0;
    m_strGainFile = p.NLSE_GAIN_FILE;
    // The saturation energy travels as the text of an expression, not as a number, so a formula
    // survives the way through the dialog and back.
    m_strSaturationEnergy = p.GetExpression(kRowGainSaturation);
    m_nSaturable = p.NLSE_SATURABLE_GAIN ? 1 : 0;
}

// Mirrors LoadSettings line by line; a setting added to one has to be added to the other, or it is
// lost between opening and OK. The int flags of the check boxes become bool again, with anything
// but 0 counting as true.
void CDialogGain::StoreSettings(CNLSEParameter& p) const {
    p.NLSE_GAIN_CENTER = m_dCenter1;
    p.NLSE_GAIN_WIDTH = m_dWidth1;
    p.NLSE_GAIN_SHAPE = m_nShape1;
    p.NLSE_GAIN_CENTER2 = m_dCenter2;
    p.NLSE_GAIN_WIDTH2 = m_dWidth2;
    p.NLSE_GAIN_SHAPE2 = m_nShape2;
    p.NLSE_GAIN_RATIO_TO_FIRST_PEAK = m_dRatio;
    p.NLSE_USE_GAIN_FILE = m_nUseFile != 0;
    p.NLSE_GAIN_FILE = m_strGainFile;
    p.SetExpression(kRowGainSaturation, m_strSaturationEnergy);
    p.NLSE_SATURABLE_GAIN = m_nSaturable != 0;
}

void CDialogGain::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdWidth1, m_dWidth1);
    DDX_Text(pDX, kIdCenter1, m_dCenter1);
    DDX_Text(pDX, kIdCenter2, m_dCenter2);
    DDX_Text(pDX, kIdWidth2, m_dWidth2);
    DDX_ComboIndex(pDX, kIdShape2, m_nShape2);
    DDX_Text(pDX, kIdRatio, m_dRatio);
    DDX_ComboIndex(pDX, kIdShape1, m_nShape1);
    DDX_Check(pDX, kIdUseFile, m_nUseFile);
    DDX_Text(pDX, kIdFileName, m_strGainFile);
    DDX_Text(pDX, kIdSaturationEnergy, m_strSaturationEnergy);
    DDX_Check(pDX, kIdSaturable, m_nSaturable);

    // These rules come after the exchange because they read the flags it has just moved; they hold
    // after a load as well as after a save. With m_nUseFile at 1 the seven peak controls are
    // locked but keep their values, so unticking the box brings the old peaks back.
    FindWindow(kIdSaturationEnergy)->Enable(m_nSaturable != 0);
    for (int id : {kIdWidth1, kIdCenter1, kIdCenter2, kIdWidth2, kIdShape2, kIdShape1, kIdRatio})
        FindWindow(id)->Enable(m_nUseFile == 0);
}

void CDialogGain::CopyShape() {
    // Saved first, so the copy follows what the fields show now, even before OK.
    UpdateData(true);
    const CDataArrayComplex* field = DocumentFirstField(m_pDoc);
    if (field == nullptr) return;
    // Without an attached set the gain passed on is 0; the field, by contrast, is required, and
    // nothing is copied without one.
    const double gain = m_pGainParameter != nullptr ? m_pGainParameter->GetValue(kRowGain) : 0.0;
    CopyGainProfileToClipboard(*field, {m_nShape1, m_dCenter1, m_dWidth1, m_nShape2, m_dCenter2, m_dWidth2, m_dRatio},
                               gain);
}

}  // namespace lumivo
