// The pattern dialog of widgets/README.md, compiled and run as written there.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include "CNLSEParameter.h"
#include "WidgetsTestSupport.h"

// CDialogSamSetup.h
// Sets the saturable absorber's saturable reflectivity, its recovery time and its shape.
#include "CMyDialog.h"

namespace lumivo {

// Defines a dialog that edits two parameter rows, a flag and a shape index, and a test that drives
// it. The constructor creates the controls, so the two edit pointers are valid before OnInitDialog
// and DoDataExchange use them. DoDataExchange ties each control id either to a row of the
// parameter table or to a member. A caller therefore sets the parameter pointer and the members
// first and shows the dialog afterwards, as the test does.
class CFormulaParser;
class CParserEdit;

class CDialogSamSetup : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 412;
    enum { kIdDepth = 1037, kIdTau = 1038, kIdSinSquared = 1040, kIdShape = 1041 };

    explicit CDialogSamSetup(wxWindow* parent);

    bool m_bSinSquared = false;  // typed settings are copied in and out by the caller
    int m_nShape = 0;
    // Has to be set before the dialog is initialised, because OnInitDialog passes it on to both
    // edits. The test leaves it null.
    CFormulaParser* m_pFormulaParser = nullptr;  // the document's parser, for the help

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Both edits are child windows that the dialog destroys along with itself, so these pointers
    // must not be deleted.
    CParserEdit* m_editDepth = nullptr;
    CParserEdit* m_editTau = nullptr;
};

}  // namespace lumivo

// CDialogSamSetup.cpp

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "CParserEdit.h"
#include "DataExchange.h"

namespace lumivo {

CDialogSamSetup::CDialogSamSetup(wxWindow* parent) : CMyDialog(kTemplateId, parent, "Saturable Absorber") {
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 4));
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, "saturable reflectivity (%)"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_editDepth = new CParserEdit(this, kIdDepth), 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "recovery time (s)"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_editTau = new CParserEdit(this, kIdTau), 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "shape"), 0, wxALIGN_CENTER_VERTICAL);
    auto* shape = new wxChoice(this, kIdShape);
    // m_nShape holds the position in this list, 0 for "slow" and 1 for "fast", so reordering the
    // entries changes what a stored value means.
    shape->Append(std::vector<wxString>{"slow", "fast"});
    grid->Add(shape, 1, wxEXPAND);
    // Fills the label column of the last row, so that the check box lands in the second column
    // under the other controls.
    grid->AddSpacer(0);
    grid->Add(new wxCheckBox(this, kIdSinSquared, "sin^2 shape"));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

bool CDialogSamSetup::OnInitDialog() {
    CMyDialog::OnInitDialog();  // fills, then stores and evaluates every bound row once
    m_editDepth->SetParser(m_pFormulaParser, true);
    m_editTau->SetParser(m_pFormulaParser, true);
    return true;
}

void CDialogSamSetup::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    DDX_ParameterText(pDX, kIdDepth, 108, m_editDepth);  // row index of the parameter table
    DDX_ParameterText(pDX, kIdTau, 111, m_editTau);
    DDX_CheckFlag(pDX, kIdSinSquared, m_bSinSquared);
    DDX_ComboIndex(pDX, kIdShape, m_nShape);
}

}  // namespace lumivo

namespace lumivo {
namespace {

TEST(PatternDialogTest, TheReadmeDialogBindsItsRowsAndSettings) {
    test::ScopedConfig config("pattern");
    test::RecordingUi ui;
    CNLSEParameter parameter;
    auto* dialog = new CDialogSamSetup(nullptr);
    dialog->m_pParameter = &parameter;
    // Set before Show, since the controls are filled from the members when the dialog initialises;
    // index 1 then selects "fast".
    dialog->m_nShape = 1;
    dialog->Show();
    EXPECT_EQ(dynamic_cast<wxChoice*>(dialog->FindWindow(CDialogSamSetup::kIdShape))->GetSelection(), 1);
    auto* depth = dynamic_cast<CParserEdit*>(dialog->FindWindow(CDialogSamSetup::kIdDepth));
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->GetValue(), wxString::FromUTF8(parameter.GetExpression(108)));
    depth->SetValue("25");
    // Enter in a parameter edit has to store the text in row 108 while leaving the dialog open,
    // which the next two checks confirm.
    test::PressKey(dialog, depth->GetTextCtrl(), WXK_RETURN);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(parameter.GetExpression(108), "25");
    dialog->Destroy();
}

}  // namespace
}  // namespace lumivo
