#pragma once
// Builders shared by the parameter dialogs: rows of label, control and unit, the two closing buttons
// of a term switch with their images, and formula pictures scaled to a width.

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>

class wxButton;
class wxStaticBoxSizer;
class wxWindow;

namespace lumivo {

class CDataArrayComplex;
class CFormulaParser;
class CLumivoDoc;
class CMyDialog;
class CNLSEParameter;
class CStaticPNG;

// The file filter of every choice of a parameter file.
inline constexpr const char* kParameterFileFilter =
    "parameter file (*.ppfx)|*.ppfx|old parameter file (*.ppf)|*.ppf|All Files (*.*)|*.*||";

// The document's first field; null without a document.
const CDataArrayComplex* DocumentFirstField(CLumivoDoc* doc);
// The document's second field while the document uses it; else null.
const CDataArrayComplex* DocumentSecondField(CLumivoDoc* doc);

// The formula parser attached to the set, when it is the program's formula parser; else null.
CFormulaParser* AttachedParser(const CNLSEParameter* parameter);

// A grid of rows: label, control (growing), unit.
wxFlexGridSizer* MakeRowGrid();
// Adds a row to the grid; an empty label or unit leaves its cell empty. Returns the label.
wxWindow* AddRow(wxFlexGridSizer* grid, wxWindow* parent, const std::string& label, wxWindow* control,
                 const std::string& unit = std::string(), int labelId = wxID_ANY, int unitId = wxID_ANY);
// A plain edit; readOnly for the fields that only show.
wxTextCtrl* MakeEdit(wxWindow* parent, int id, bool readOnly = false, int width = 110);
// An edit at least `width` wide and wide enough to show whole any number the data exchange writes
// (15 significant digits with sign, point and a three-digit exponent).
wxTextCtrl* MakeNumberEdit(wxWindow* parent, int id, int width = 110);

// OK and Cancel with their labels, OK the default button; withImages gives them the 24 × 24 images
// of using and excluding a term.
wxSizer* MakeClosingButtons(wxWindow* parent, const std::string& okLabel, const std::string& cancelLabel,
                            bool withImages = true);

// The filter of the data files (gain profile, filter) that the element dialogs read.
inline constexpr const char* kDataFileFilter = "All|*.*|Text|*.TXT|Data|*.DAT||";

// Asks for a file (open or save form) through the program's file dialog; when the user confirms,
// target takes the path and the dialog shows it.
void ChooseFileInto(CMyDialog& dialog, bool open, const char* extension, const char* fileName, const char* filter,
                    std::string& target);

// Calls leave when the control loses the focus (an expression edit: its text field).
void BindLeave(wxWindow* control, std::function<void()> leave);

// A picture of the embedded PNG `resource`, scaled to `width` pixels.
CStaticPNG* MakePicture(wxWindow* parent, int id, const char* resource, int width);

}  // namespace lumivo
