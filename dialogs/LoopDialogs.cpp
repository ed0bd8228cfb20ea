/*
 * Runs the loop dialogs modally on the parent window and reports whether OK closed them.
 */
#include "LoopDialogs.h"

#include "CDialogLoops.h"
#include "CDialogRoundtripToFile.h"

namespace lumivo {

bool CWxLoopDialogs::EditLoopSettings(CLumivoDoc& document) {
    CDialogLoops dialog(m_parent, &document);
    return dialog.ShowModal() == wxID_OK;
}

bool CWxLoopDialogs::EditRoundtrip(RoundtripRows& rows) {
    CDialogRoundtripToFile dialog(m_parent, rows);
    // Any result but OK leaves the caller's rows untouched.
    if (dialog.ShowModal() != wxID_OK) return false;
    rows = dialog.GetRows();
    return true;
}

}  // namespace lumivo
