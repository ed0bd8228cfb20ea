/*
 * Asks the current main frame for its panes on every call and caches nothing, so a result should
 * be fetched again when needed rather than stored beyond the frame's life.
 */
#include "PaneAccessors.h"

#include "CMainFrame.h"

namespace lumivo {

CWndDockedNLSEParameter* GetDockedParameterPane() {
    CMainFrame* frame = CMainFrame::Get();
    return frame ? frame->GetParameterPane() : nullptr;
}
CWndDockedViewProperties* GetDockedViewPropertiesPane() {
    CMainFrame* frame = CMainFrame::Get();
    return frame ? frame->GetViewPropertiesPane() : nullptr;
}

CWndDockedGraph* GetDockedGraphPane() {
    CMainFrame* frame = CMainFrame::Get();
    return frame ? frame->GetGraphPane() : nullptr;
}

CWndDockedComment* GetDockedCommentPane() {
    CMainFrame* frame = CMainFrame::Get();
    return frame ? frame->GetCommentPane() : nullptr;
}

}  // namespace lumivo
