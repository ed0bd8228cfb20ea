#pragma once
// "AVI Record Options": the film of a propagation file: its frames and their rate, the end delay, the
// file name, a forced stop and a forced temporal window. The length shown is frames / frames per second.

#include <string>

#include "CMyDialog.h"
#include "ToolDialogSettings.h"

namespace lumivo {

class CDialogAVIOptions : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 155;
    enum {
        kIdFrames = 1223,
        kIdFramesPerSecond = 1220,
        kIdLength = 1238,
        kIdEndDelay = 1255,
        kIdFileName = 1025,
        kIdForceStop = 1522,
        kIdForcedFrames = 1454,
        kIdForceWindow = 1317,
        kIdStartFrom = 1033,
        kIdStartTo = 1181,
        kIdEndFrom = 1202,
        kIdEndTo = 1062,
    };

    explicit CDialogAVIOptions(wxWindow* parent);

    // frames / frames per second (0 without a rate).
    double GetLength() const;

    CAVIOptionsSettings m_values;
    double m_dLength = 20.0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

}  // namespace lumivo
