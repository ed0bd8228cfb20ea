#pragma once
// Building blocks shared by the pages of the rate-equation set-up: the schematic picture, labelled
// fields, the formula help of the expression fields, and the save-change-refresh step of every
// handler.

#include <wx/sizer.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

class wxStaticText;
class wxWindow;

namespace lumivo {

class CMyPropertyPage;
class CNLSEParameter;
class CParserEdit;
class CStaticPNG;

// Width of the schematic pictures on the pages; the 783 × 756 pictures are scaled to it.
inline constexpr int kSchematicWidth = 300;

// The picture control of a page showing the embedded PNG `resource` at kSchematicWidth.
CStaticPNG* CreateSchematic(wxWindow* page, int id, std::string_view resource);

// Adds a row "label [control] unit" to a two- or three-column grid (an empty unit adds a spacer).
void AddFieldRow(wxFlexGridSizer* grid, wxWindow* parent, const std::string& label, wxWindow* control,
                 const std::string& unit = std::string());

wxStaticText* CreateLabel(wxWindow* parent, const std::string& text, int id = wxID_ANY);

// Gives each edit the formula parser of the set (none without a set) with the help button.
void AttachFormulaHelp(std::initializer_list<CParserEdit*> edits, CNLSEParameter* parameter);

// Calls handler when the edit (an expression edit or a plain one) loses the focus.
void OnLeavingField(wxWindow* edit, std::function<void()> handler);

// Saves the page's controls, changes the data, writes everything back. Nothing changes when the
// save fails (the page has reported it) and nothing happens while another exchange runs: a message
// box of a failed save takes the focus from the field, which must not start a second one.
void SaveChangeRefresh(CMyPropertyPage& page, const std::function<void()>& change = {});

// A unit button: a click inverts the page's dB-scale flag (its caption follows at the refresh). The
// text of the loss stays as it is; the flag only changes how the set reads it.
void BindUnitToggle(CMyPropertyPage& page, int buttonId, bool CNLSEParameter::*flag);

}  // namespace lumivo
