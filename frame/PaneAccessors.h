#pragma once
// The main window's docking panes for the whole program; each is null while there is no main
// window or while that pane has not been created. Every caller tests the result.

namespace lumivo {

class CWndDockedNLSEParameter;
class CWndDockedGraph;
class CWndDockedViewProperties;
class CWndDockedComment;

CWndDockedNLSEParameter* GetDockedParameterPane();
CWndDockedGraph* GetDockedGraphPane();
CWndDockedViewProperties* GetDockedViewPropertiesPane();
CWndDockedComment* GetDockedCommentPane();
// The measured-values pane is found through GetDockedMeasurementPane (IMeasurementHost.h), where
// the pane registers itself.

}  // namespace lumivo
