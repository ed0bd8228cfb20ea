#pragma once
// The data-exchange routines of the dialogs: each moves one member to its control (load) or back
// (save), the control found by id. Number edits that hold no number report it and fail the
// exchange (see CDataExchange).

#include <optional>
#include <string>

#include "CDataExchange.h"
#include "ColorRef.h"
#include "ValueRange.h"

class wxTextCtrl;

namespace lumivo {

// Texts of edits, combo boxes with an edit, or static texts.
void DDX_Text(CDataExchange* pDX, int controlId, std::string& value);
// Number edits: loaded as "%d" / "%.15g"; saving takes surrounding blanks but nothing else around
// the number, and a text that is not one (or an int out of range) reports and fails (a quiet save,
// see CDataExchange, leaves the member as it is instead).
void DDX_Text(CDataExchange* pDX, int controlId, int& value);
void DDX_Text(CDataExchange* pDX, int controlId, double& value);
// A number a read-only field only shows: as many significant digits, up to 15, as its width has room
// for, rounded rather than cut. Loading only; saving reads nothing back.
void DDX_FittedNumber(CDataExchange* pDX, int controlId, double value);
// The same for a field at hand, e.g. again after its width changed.
void ShowFittedNumber(wxTextCtrl& field, double value);
// Range checks, each right after the exchange of its number edit: on saving, a value outside
// minimum..maximum goes back out of the member, reports "Enter a number between <min> and <max>."
// ("Enter an integer ..." for the int form), focuses that edit and fails the exchange, so OK keeps
// the dialog open; a quiet save only keeps the value out. Loading checks nothing.
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minimum, double maximum);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minimum, int maximum);
// A quantity confined to a range (a width, an energy), checked after the exchange of its edit as
// the two above: a value outside is kept out of the member and reported with the range's text.
void DDV_Range(CDataExchange* pDX, double value, const CValueRange& range);
// A check made before anything is stored: on saving, a value outside range reports the range's
// text (Enter a number greater than 0., ...), focuses the control with that id and fails the exchange
// (a quiet save ends too, silently, so that nothing is stored).
void DDV_Range(CDataExchange* pDX, int controlId, double value, const CValueRange& range, bool integer = false);
// On saving: reports message, focuses the control with that id and fails the exchange (quiet: as
// the check above).
void DDV_Refuse(CDataExchange* pDX, int controlId, const std::string& message);
// The number a number edit holds, read as DDX_Text reads it but stored nowhere and reported never;
// nullopt when the text is no number (the exchange of the field itself then reports it).
std::optional<double> PeekNumber(CDataExchange* pDX, int controlId);
// The text of an edit or expression edit, read without storing it.
std::string PeekText(CDataExchange* pDX, int controlId);
// Check boxes: 0 unchecked, 1 checked, 2 indeterminate (three-state boxes only).
void DDX_Check(CDataExchange* pDX, int controlId, int& value);
// A bool through the check-box exchange: true only for a ticked box (indeterminate gives false).
void DDX_CheckBool(CDataExchange* pDX, int controlId, bool& value);
// A colour picker's colour.
void DDX_ColorButton(CDataExchange* pDX, int controlId, ColorRef& colour);
// The selected index of a choice, combo or list box; -1 for no selection. Loading an index that
// is out of range clears the selection.
void DDX_ComboIndex(CDataExchange* pDX, int controlId, int& index);
// The position of a slider.
void DDX_Slider(CDataExchange* pDX, int controlId, int& value);

// Texts that number edits report.
inline constexpr const char* kTextEnterNumber = "Enter a number.";
inline constexpr const char* kTextEnterInteger = "Enter an integer.";

}  // namespace lumivo
