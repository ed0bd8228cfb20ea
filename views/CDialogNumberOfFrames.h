#pragma once
// "Number of frames to write": how many frames a propagation writes, and into which file.

#include <string>

#include "CMyDialog.h"

namespace lumivo {

class CDialogNumberOfFrames : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 114;
    enum { kIdFrames = 1223, kIdFileName = 1783, kIdChooseFile = 1328 };

    explicit CDialogNumberOfFrames(wxWindow* parent);

    int m_nFrames = 100;
    std::string m_strFileName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnChooseFile();
};

}  // namespace lumivo
