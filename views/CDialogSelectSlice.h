#pragma once
// "select slice": a small modeless window with a slider over the frames (slices) of a propagation file;
// moving it makes the chosen slice the document's current field pair. It keeps the file open while it
// lives and deletes itself when closed. While a run keeps the main window disabled, so is this window.

#include <string>

#include "CMyDialog.h"
#include "PropagationPlayback.h"

namespace lumivo {

class CDialogSelectSlice : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 220;
    enum { kIdSlider = 1456, kIdSlice = 1019, kIdCount = 1033, kIdReload = 1805 };

    // Shows itself; the file is opened when the window is initialised.
    CDialogSelectSlice(wxWindow* parent, CLumivoDoc* doc, const std::string& path);

    // Opens the file; on failure shows the error box and closes the window (false). Sets the slider's
    // range to the slices, keeps the current slice inside it and applies it.
    bool OpenFile(bool setSliderRange);
    // The slider's slice into the controls and into the document (when it is one of the file's).
    void ApplySlice(bool axisChanged);

    int m_nSlices = 0;
    int m_nSlice = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Enter in the slice edit: the typed slice, limited to the file's.
    bool OnApply() override;
    // Esc and the close box close the file and the window.
    void OnCancel() override;

private:
    void TakeTypedSlice();
    void Reload();
    // After the file was opened: range, controls and the slice.
    void ShowFile(bool axisChanged);
    void Fail();

    CSliceSelection m_selection;
};

}  // namespace lumivo
