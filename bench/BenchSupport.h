#pragma once
// Small helpers of the benchmarks: a scratch folder for the files they write, a user interface
// that keeps status texts off the terminal, and panes that answer the document without windows.

#include <string>

#include "ScratchFolder.h"

#include "CMeasuredValueTable.h"
#include "IDocumentPanes.h"
#include "IMeasurementHost.h"
#include "UiServices.h"

namespace lumivo::bench {

// Drops status-bar texts while it exists; everything else goes where it went before.
class QuietUi : public CConsoleUiServices {
public:
    QuietUi() : m_previous(InstallUiServices(this)) {}
    ~QuietUi() override { InstallUiServices(m_previous); }
    QuietUi(const QuietUi&) = delete;
    QuietUi& operator=(const QuietUi&) = delete;
    void SetStatusBarText(const std::string&) override {}

private:
    IUiServices* m_previous;
};

// An element-parameter pane whose set is the document's own and a measured-values pane; no other pane.
class CQuietPanes : public IDocumentPanes, public IMeasurementHost {
public:
    bool HasParameterPane() override { return true; }
    bool HasPendingParameterEdits() override { return false; }
    void RefreshParameterPane(bool, bool, bool) override {}
    bool HasGraphPane() override { return false; }
    void UpdateGraph(bool) override {}
    void RecalculateGraph() override {}
    void UpdateValues(bool) override {}
    bool HasViewPropertiesPane() override { return false; }
    void InitPropList(const std::string&) override {}
    CMeasuredValueTable& GetStartTable() override { return start; }
    CMeasuredValueTable& GetCurrentTable() override { return current; }
    CMeasuredValueTable start;
    CMeasuredValueTable current;
};

}  // namespace lumivo::bench
