#include "PaneAccessors.h"

#include "CMainFrame.h"

namespace lumivo {

// The panes below are created by the frame once they exist in the program; until then there is none.
CWndDockedNLSEParameter* GetDockedParameterPane() {
    CMainFrame* frame = CMainFrame::Get();
    return frame ? frame->GetParameterPane() : nullptr;
}
CWndDockedGraph* GetDockedGraphPane() { return nullptr; }
CWndDockedViewProperties* GetDockedViewPropertiesPane() {
    CMainFrame* frame = CMainFrame::Get();
    return frame ? frame->GetViewPropertiesPane() : nullptr;
}

CWndDockedComment* GetDockedCommentPane() {
    CMainFrame* frame = CMainFrame::Get();
    return frame ? frame->GetCommentPane() : nullptr;
}

}  // namespace lumivo
