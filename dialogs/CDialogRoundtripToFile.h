#pragma once
// "Save single roundtrip to file": the elements of one round trip in a grid, with the number of
// frames each writes when the whole round trip goes into one propagation file, and their sum.

#include <optional>

#include "CMyDialog.h"
#include "LoopRules.h"

class wxGrid;
class wxGridEvent;

namespace lumivo {

class CDialogRoundtripToFile : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 314;
    enum { kIdGrid = 1802, kIdSum = 1196 };
    enum Column { kColElement, kColForward, kColBackward, kColFile, kColDistance, kColFrames, kColNewFrames };
    // The wxConfig path under which the grid keeps its column widths.
    static constexpr const char* kGridLayoutKey = "SaveSingleLoopGrid";

    CDialogRoundtripToFile(wxWindow* parent, const RoundtripRows& rows);
    ~CDialogRoundtripToFile() override;

    // Takes the "new frames" of the grid into the rows and shows the sum (initial field included). A
    // count that is no whole number of at least 0 is not taken, and OK refuses it.
    void UpdateFrameSum();
    const RoundtripRows& GetRows() const { return m_rows; }
    int GetSum() const { return m_nSum; }
    wxGrid* GetGrid() const { return m_grid; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void SaveLayout();
    // A "new frames" text as a count; none when it is no whole number or below 0.
    static std::optional<int> FramesOf(const wxString& text);

    RoundtripRows m_rows;
    int m_nSum = 1;
    wxGrid* m_grid = nullptr;
};

}  // namespace lumivo
