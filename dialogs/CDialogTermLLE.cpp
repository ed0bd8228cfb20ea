/*
 * Edits the five expressions of the driven cavity term and shows the cavity quantities that follow
 * from them. Every exchange moves the expressions between the edits and the parameter set and then
 * recomputes m_quantities; the derived fields are written only on the way to the screen. Leaving
 * one of four input fields runs a store and a redisplay, so the derived values follow the typing.
 * The external source is edited in a nested dialog on the same parameter set.
 */
#include "CDialogTermLLE.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statbox.h>

#include "CDialogPulseInjection.h"
#include "CNLSEParameter.h"
#include "CParserEdit.h"
#include "DataExchange.h"
#include "DialogLayout.h"
#include "ParameterExchange.h"
#include "ParameterRows.h"

namespace lumivo {

namespace {

using D = CDialogTermLLE;
// These two lists and m_edits share one index. Index 2, for example, ties kIdIndex to kRowLleIndex
// and to m_edits[2], the edit placed in the group index row. Reordering one list alone would store
// an expression in the wrong row.
constexpr std::array<int, 5> kEditIds = {D::kIdTransmission, D::kIdDetuning, D::kIdIndex, D::kIdLoss, D::kIdScaling};
constexpr std::array<int, 5> kEditRows = {kRowLleTransmission, kRowLleDetuning, kRowLleIndex, kRowLoss,
                                          kRowLleScaling};

}  // namespace

CDialogTermLLE::CDialogTermLLE(wxWindow* parent)
    : CMyDialog(kTemplateId, parent, "Lugiato–Lefever (external driven NLS) equation") {
    // The edits are made before the layout, in exchange order; the groups below pick them by
    // index, in a different order.
    for (size_t k = 0; k < m_edits.size(); ++k) m_edits[k] = new CParserEdit(this, kEditIds[k]);
    // Returns the box for the outer layout together with the grid inside it, which takes the rows.
    const auto group = [this](const char* title) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
        auto* grid = MakeRowGrid();
        box->Add(grid, 0, wxEXPAND | wxALL, 4);
        return std::pair{box, grid};
    };

    auto [waveguide, waveguideGrid] = group("waveguide");
    AddRow(waveguideGrid, this, "effective group index of waveguide:", m_edits[2]);
    AddRow(waveguideGrid, this, "waveguide loss", m_edits[3], "1/m");
    AddRow(waveguideGrid, this, "round trip time (temp intervall))", MakeEdit(this, kIdRoundTripTime, true), "ps");
    AddRow(waveguideGrid, this, "cavity length c/n*T", MakeEdit(this, kIdCavityLength, true), "um");
    AddRow(waveguideGrid, this, "mode spacing (FSR)", MakeEdit(this, kIdModeSpacing, true), "GHz");
    AddRow(waveguideGrid, this, "ring radius", MakeEdit(this, kIdRingRadius, true), "um");

    auto [incoupling, incouplingGrid] = group("incoupling");
    AddRow(incouplingGrid, this, "transmission (theta) (1 = 100%)", m_edits[0]);
    AddRow(incouplingGrid, this, "photon lifetime", MakeEdit(this, kIdPhotonLifetime, true), "ns");

    auto [source, sourceGrid] = group("source term");
    AddRow(sourceGrid, this, "", new wxButton(this, kIdInject, "external source (inject)"));
    AddRow(sourceGrid, this, "additional scaling of power or energy:", m_edits[4]);
    AddRow(sourceGrid, this, "detuning", m_edits[1]);
    AddRow(sourceGrid, this, "offset frequency", MakeEdit(this, kIdOffsetFrequency, true), "GHz");
    auto* onExit = new wxCheckBox(this, kIdAddSourceOnExit, "add external source on exit");
    onExit->Disable();
    AddRow(sourceGrid, this, "", onExit);

    auto* top = new wxBoxSizer(wxVERTICAL);
    for (wxStaticBoxSizer* box : {waveguide, incoupling, source}) top->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    top->Add(MakeClosingButtons(this, "use LLE", "exclude LLE"), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    for (int id : {kIdDetuning, kIdTransmission, kIdIndex, kIdLoss})
        BindLeave(FindWindow(id), [this] {
            // The message of a refused field takes the focus from the next field, which must not
            // start a second exchange.
            if (m_bExchanging) return;
            // Set around both exchanges, as the refusal message can appear inside the first. The
            // leave event it causes then finds the flag set and returns.
            m_bExchanging = true;
            // The first call stores the expressions and the second shows the quantities computed
            // from them; the scaling edit has no such handler and is read with the next exchange.
            UpdateData(true);
            UpdateData(false);
            m_bExchanging = false;
        });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenInjection(); }, kIdInject);
}

bool CDialogTermLLE::OnInitDialog() {
    CMyDialog::OnInitDialog();
    // The parser comes from the parameter set, which an opener assigns only after construction, as
    // OpenInjection does for its dialog. It therefore cannot be attached in the constructor, and
    // the fields are filled once the edits have it.
    for (CParserEdit* edit : m_edits) edit->SetParser(AttachedParser(m_pParameter), true);
    UpdateData(false);
    return true;
}

void CDialogTermLLE::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    // A group index that cannot be is refused before anything is stored.
    if (pDX->m_bSaveAndValidate && m_pParameter != nullptr)
        DDV_Range(pDX, kIdIndex, PeekExpressionValue(pDX, kIdIndex, *m_pParameter), kLleGroupIndexRange);
    for (size_t k = 0; k < m_edits.size(); ++k) DDX_ParameterText(pDX, kEditIds[k], kEditRows[k], m_edits[k]);
    // Has to follow the loop above: when saving, the new expressions must be in the set before the
    // quantities are computed from it.
    if (m_pParameter != nullptr) m_quantities.Compute(*m_pParameter, m_pDoc != nullptr, DocumentFirstField(m_pDoc));
    // Shown only: a number edit would refuse to read back what it cannot parse.
    if (!pDX->m_bSaveAndValidate) {
        DDX_Text(pDX, kIdRingRadius, m_quantities.m_dRingRadius);
        DDX_Text(pDX, kIdRoundTripTime, m_quantities.m_dRoundTripTime);
        DDX_Text(pDX, kIdCavityLength, m_quantities.m_dCavityLength);
        DDX_Text(pDX, kIdModeSpacing, m_quantities.m_dModeSpacing);
        DDX_Text(pDX, kIdPhotonLifetime, m_quantities.m_dPhotonLifetime);
        DDX_Text(pDX, kIdOffsetFrequency, m_quantities.m_dOffsetFrequency);
    }
}

// Works on the same parameter set as this dialog. The settings are loaded before the nested dialog
// runs and stored only after its OK, so its Cancel skips StoreSettings.
void CDialogTermLLE::OpenInjection() {
    if (m_pParameter == nullptr) return;
    CDialogPulseInjection injection(this);
    injection.m_pParameter = m_pParameter;
    injection.LoadSettings(*m_pParameter);
    if (injection.ShowModal() == wxID_OK) injection.StoreSettings(*m_pParameter);
}

}  // namespace lumivo
