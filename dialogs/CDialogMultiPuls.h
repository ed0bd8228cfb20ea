#pragma once
// The settings of a train of Gaussian pulses ("multipuls"): the number of pulses, their intensity FWHM
// and their separation. The command builds the dialog for each use; it changes nothing itself. A count
// below 1 or a width of 0 or below is refused, and then none of the fields is kept.

#include "CMyDialog.h"
#include "IFieldCommandDialogs.h"

namespace lumivo {

class CDialogMultiPuls : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 203;
    enum { kIdCount = 1023, kIdWidth = 1111, kIdSeparation = 1188 };

    explicit CDialogMultiPuls(wxWindow* parent);

    CPulseTrainSettings m_settings;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

}  // namespace lumivo
