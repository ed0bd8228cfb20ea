#pragma once
// "Select project details to load": which parts of a project file are read when a project is opened.
// "create pulse settings" belongs to the element parameters and is offered only while "NLSE parameter"
// is ticked.

#include <array>

#include "CMyDialog.h"
#include "ProjectFiles.h"

namespace lumivo {

class CDialogLoadProject : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 32933;
    // The boxes in the order of ProjectChoice, then the label of "create pulse settings" and "Load all".
    static constexpr std::array<int, kProjectChoiceCount> kBoxes{2171, 2172, 2173, 2174, 2175, 2176, 2177, 2178};
    enum { kIdPulseLabel = 2179, kIdLoadAll = 3 };

    // The caller sets the choices.
    explicit CDialogLoadProject(wxWindow* parent);

    ProjectChoices m_choices{};

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnLoadAll();
};

// The prompt of the document's project opening: the dialog preset with the remembered choices.
class CWxProjectLoadPrompt : public IProjectLoadPrompt {
public:
    explicit CWxProjectLoadPrompt(wxWindow* parent) : m_parent(parent) {}
    bool Ask(ProjectChoices& choices) override;

private:
    wxWindow* m_parent;
};

}  // namespace lumivo
