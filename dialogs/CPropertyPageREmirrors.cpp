/*
 * Shows the thirteen expressions that describe three wavelength-selective mirrors and moves them
 * between the edits and the parameter set. CreateControls makes the edits under fixed ids, and the
 * table kFields ties each id to a parameter row. OnInitDialog and DoDataExchange both walk that
 * table and look the edits up by id, so the controls must exist before either runs. An edit
 * created here but missing from the table would appear without formula help and would not be
 * stored.
 */
#include "CPropertyPageREmirrors.h"

#include <wx/statbox.h>
#include <wx/stattext.h>

#include "CNLSEParameter.h"
#include "CParserEdit.h"
#include "CStaticPNG.h"
#include "ParameterExchange.h"
#include "ParameterRows.h"
#include "RateEquationPageParts.h"

namespace lumivo {

namespace {

// Pairs a control id with the parameter row it edits. The table below is the sole link between the
// two, so a swapped row would store one mirror's value as another's.
struct Field {
    int id;
    int row;
};

// In the order of the exchange.
constexpr std::array<Field, 13> kFields{{
    {CPropertyPageREmirrors::kIdM1Reflectivity, kRowM1Reflectivity},
    {CPropertyPageREmirrors::kIdMiReflectivity, kRowMiReflectivity},
    {CPropertyPageREmirrors::kIdM2Reflectivity, kRowM2Reflectivity},
    {CPropertyPageREmirrors::kIdM1Outside, kRowM1OutsideReflectivity},
    {CPropertyPageREmirrors::kIdMiOutside, kRowMiOutsideReflectivity},
    {CPropertyPageREmirrors::kIdM2Outside, kRowM2OutsideReflectivity},
    {CPropertyPageREmirrors::kIdMiPosition, kRowMiPosition},
    {CPropertyPageREmirrors::kIdM1Center, kRowM1Center},
    {CPropertyPageREmirrors::kIdMiCenter, kRowMiCenter},
    {CPropertyPageREmirrors::kIdM2Center, kRowM2Center},
    {CPropertyPageREmirrors::kIdM1Width, kRowM1Width},
    {CPropertyPageREmirrors::kIdMiWidth, kRowMiWidth},
    {CPropertyPageREmirrors::kIdM2Width, kRowM2Width},
}};

}  // namespace

CPropertyPageREmirrors::CPropertyPageREmirrors() : CMyPropertyPage(kTemplateId, "mirrors") {}

void CPropertyPageREmirrors::CreateControls() {
    struct Row {
        int id;
        const char* label;
        const char* unit;
    };
    // Builds one titled box with a label, an edit and a unit per row; the edit column takes the
    // spare width. The edits are children of the static box, not of the page itself, but
    // FindWindow also searches nested children, so the lookups by id still reach them.
    const auto group = [this](const char* title, std::initializer_list<Row> rows) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
        auto* grid = new wxFlexGridSizer(3, wxSize(8, 4));
        grid->AddGrowableCol(1);
        for (const Row& row : rows)
            AddFieldRow(grid, box->GetStaticBox(), row.label, new CParserEdit(box->GetStaticBox(), row.id),
                        row.unit);
        box->Add(grid, 0, wxEXPAND | wxALL, 4);
        return box;
    };
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(group("mirror M1", {{kIdM1Center, "center", "nm"},
                                  {kIdM1Width, "width", "nm"},
                                  {kIdM1Reflectivity, "reflectivity ", "%"},
                                  {kIdM1Outside, "reflectivity outside", "%"}}),
              0, wxEXPAND | wxBOTTOM, 8);
    // The one group with five rows, because this mirror also has a position: 4 + 5 + 4 rows make
    // the 13 entries of kFields.
    left->Add(group("intermediate mirror", {{kIdMiCenter, "center", "nm"},
                                            {kIdMiWidth, "width", "nm"},
                                            {kIdMiReflectivity, "reflectivity ", "%"},
                                            {kIdMiOutside, "reflectivity outside", "%"},
                                            {kIdMiPosition, "at position", "m"}}),
              0, wxEXPAND | wxBOTTOM, 8);
    left->Add(group("mirror M2", {{kIdM2Center, "center", "nm"},
                                  {kIdM2Width, "width", "nm"},
                                  {kIdM2Reflectivity, "reflectivity ", "%"},
                                  {kIdM2Outside, "reflectivity outside", "%"}}),
              0, wxEXPAND);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(left, 1, wxEXPAND | wxALL, 8);
    top->Add(m_picture = CreateSchematic(this, kIdPicture, "rate-equation-mirrors.png"), 0, wxALL, 8);
    SetSizer(top);
}

bool CPropertyPageREmirrors::OnInitDialog() {
    CMyPropertyPage::OnInitDialog();
    for (const Field& field : kFields)
        AttachFormulaHelp({dynamic_cast<CParserEdit*>(FindWindow(field.id))}, m_pParameter);
    return true;
}

void CPropertyPageREmirrors::DoDataExchange(CDataExchange* pDX) {
    CMyPropertyPage::DoDataExchange(pDX);
    // Without a parameter set there is nothing to load from or store into, so the edits keep their
    // text.
    if (m_pParameter == nullptr) return;
    // Stored without the document's field: no mirror depends on the pulse.
    for (const Field& field : kFields)
        lumivo::DDX_ParameterText(pDX, field.id, field.row, FindWindow(field.id), m_pParameter, nullptr);
}

}  // namespace lumivo
