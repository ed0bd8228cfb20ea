#pragma once
// One run of a dialog's data exchange: the direction (load controls from members, or save
// controls into members) and the dialog whose controls are found by id. A routine that meets a
// text it cannot take reports it and calls Fail(); the run then ends and UpdateData answers false,
// so the dialog stays open with the offending control focused.
//
// A quiet save is the store-back that the user did not confirm: as a dialog opens, and at Cancel.
// It refuses what a confirmed save refuses, but shows no message and moves no focus; a field whose
// text or value is refused keeps the value its member had and the other fields are still stored,
// except that a check made before anything is stored (DDV_Refuse, DDV_Range with a control id) still
// ends the run, so that nothing is stored, as when OK is refused.

#include <exception>
#include <functional>
#include <utility>

class wxWindow;

namespace lumivo {

class CDataExchange {
public:
    CDataExchange(wxWindow* dialog, bool saveAndValidate, bool quiet = false);

    // Finds a control of the dialog by id and remembers it for Fail(); null (with a debug
    // assertion, a programming error) when the dialog has no such control.
    wxWindow* PrepareCtrl(int controlId);
    // Focuses the control prepared last (not in a quiet save) and ends the exchange.
    [[noreturn]] void Fail();

    // A number exchange notes how to give its member back the value it had before, so that a range
    // check right after it keeps a refused value out of the member (RestoreLastNumber).
    void NoteNumber(std::function<void()> restore) { m_restoreLastNumber = std::move(restore); }
    void RestoreLastNumber();
    // A quiet save left a refused field out; the run then answers false, having stored the others.
    void NoteRefused() { m_bRefused = true; }
    bool Refused() const { return m_bRefused; }

    const bool m_bSaveAndValidate;  // true: controls -> members
    const bool m_bQuiet;            // a save the user did not confirm; see above
    wxWindow* const m_pDlgWnd;

private:
    wxWindow* m_lastControl = nullptr;
    std::function<void()> m_restoreLastNumber;
    bool m_bRefused = false;
};

// Thrown by CDataExchange::Fail and caught by RunDataExchange; never leaves an exchange.
class CDataExchangeFailure : public std::exception {
public:
    const char* what() const noexcept override { return "data exchange failed"; }
};

// Runs exchange in the given direction (quiet: a save the user did not confirm); false when a
// routine failed or refused. A save of a window that starts while the same window is being saved (a
// field losing the focus to a refusal's message) does nothing and answers false.
bool RunDataExchange(wxWindow* dialog, bool saveAndValidate,
                     const std::function<void(CDataExchange*)>& exchange, bool quiet = false);

}  // namespace lumivo
