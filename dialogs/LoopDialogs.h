#pragma once
// The loop commands' dialogs as the document asks for them.

#include "LoopRules.h"

class wxWindow;

namespace lumivo {

class CWxLoopDialogs : public ILoopDialogs {
public:
    explicit CWxLoopDialogs(wxWindow* parent) : m_parent(parent) {}
    bool EditLoopSettings(CLumivoDoc& document) override;
    bool EditRoundtrip(RoundtripRows& rows) override;

private:
    wxWindow* m_parent;
};

}  // namespace lumivo
