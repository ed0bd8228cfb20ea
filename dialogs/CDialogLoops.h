#pragma once
// "Loop propagation": the document's loop settings (round trips, which of them are written, the
// automatic stop on convergence). Bound straight to the document; Cancel keeps the edits too.

#include "CMyDialog.h"

namespace lumivo {

class CLumivoDoc;

class CDialogLoops : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 109;
    enum {
        kIdLoops = 1024,
        kIdConsider = 1488,
        kIdSlices = 1033,
        kIdStopIfConverged = 1176,
        kIdConvergencyLevel = 1181,
        kIdMinimumAverage = 1202,
    };

    CDialogLoops(wxWindow* parent, CLumivoDoc* document);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Saving: refuses what the loop cannot run with (RefuseLoopSettings) before anything is stored.
    void RefuseImpossibleValues(CDataExchange* pDX);

    CLumivoDoc* m_document;
};

}  // namespace lumivo
