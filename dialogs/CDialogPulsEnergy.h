#pragma once
// "Puls Energy": the energy (J) the first field is scaled to. Like every CMyDialog it keeps what was
// typed also when it is cancelled, and the command scales either way. An energy of 0 or below is
// refused and not kept.

#include "CMyDialog.h"

namespace lumivo {

class CDialogPulsEnergy : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 191;
    enum { kIdEnergy = 1055 };

    explicit CDialogPulsEnergy(wxWindow* parent);

    double m_dEnergy = 0.0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

}  // namespace lumivo
