#pragma once
// One run of a dialog's data exchange: the direction (load controls from members, or save
// controls into members) and the dialog whose controls are found by id. A routine that meets a
// text it cannot take reports it and calls Fail(); the run then ends and UpdateData answers false,
// so the dialog stays open with the offending control focused.

#include <exception>
#include <functional>

class wxWindow;

namespace lumivo {

class CDataExchange {
public:
    CDataExchange(wxWindow* dialog, bool saveAndValidate);

    // Finds a control of the dialog by id and remembers it for Fail(); null (with a debug
    // assertion, a programming error) when the dialog has no such control.
    wxWindow* PrepareCtrl(int controlId);
    // Focuses the control prepared last and ends the exchange.
    [[noreturn]] void Fail();

    const bool m_bSaveAndValidate;  // true: controls -> members
    wxWindow* const m_pDlgWnd;

private:
    wxWindow* m_lastControl = nullptr;
};

// Thrown by CDataExchange::Fail and caught by RunDataExchange; never leaves an exchange.
class CDataExchangeFailure : public std::exception {
public:
    const char* what() const noexcept override { return "data exchange failed"; }
};

// Runs exchange in the given direction; false when a routine failed. A save of a window that starts
// while the same window is being saved (a field losing the focus to a refusal's message) does
// nothing and answers false.
bool RunDataExchange(wxWindow* dialog, bool saveAndValidate,
                     const std::function<void(CDataExchange*)>& exchange);

}  // namespace lumivo
