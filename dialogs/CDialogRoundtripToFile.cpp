/*
 * Lists the elements a round trip uses in a grid, lets the user change how many frames each one
 * writes, and shows the resulting sum. The constructor copies the rows and builds an empty grid;
 * OnInitDialog fills it, and UpdateFrameSum carries accepted counts back into m_rows and
 * recomputes the sum. FramesOf is the shared test of a count, used while typing, when taking
 * values over and on OK. The caller reads the outcome through GetRows and GetSum.
 */
#include "CDialogRoundtripToFile.h"

#include <wx/button.h>
#include <wx/config.h>
#include <wx/grid.h>
#include <wx/stattext.h>

#include <algorithm>
#include <optional>
#include <string>

#include "CFilePath.h"
#include "DataExchange.h"
#include "DialogLayout.h"
#include "NumberText.h"
#include "UiServices.h"

namespace lumivo {

namespace {
// Count, names, widths and the Column enum belong together by position. A list shorter than the
// count would still compile, leaving a null name or a width of 0 for the last column.
constexpr int kColumnCount = 7;
constexpr const char* kColumnNames[kColumnCount] = {"element", "use in forward direction", "use in backward direction",
                                                    "propagation filename", "distance", "frames", "new frames"};
constexpr int kColumnWidths[kColumnCount] = {40, 40, 40, 200, 80, 80, 80};
}  // namespace

CDialogRoundtripToFile::CDialogRoundtripToFile(wxWindow* parent, const RoundtripRows& rows)
    : CMyDialog(kTemplateId, parent, "Save single roundtrip to file"), m_rows(rows) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY,
                              "Adapt the frame number to your needs and save the whole propagation through all "
                              "elements to a single file:"),
             0, wxALL, 8);
    m_grid = new wxGrid(this, kIdGrid, wxDefaultPosition, FromDIP(wxSize(600, 260)));
    m_grid->CreateGrid(0, kColumnCount);
    m_grid->HideRowLabels();
    m_grid->SetColLabelSize(FromDIP(36));
    wxConfigBase* config = wxConfigBase::Get();
    for (int c = 0; c < kColumnCount; ++c) {
        m_grid->SetColLabelValue(c, kColumnNames[c]);
        long width = FromDIP(kColumnWidths[c]);
        // Read leaves width alone when the key is absent, so the scaled default stays in force. A
        // stored width came from GetColSize and is used as it is, without FromDIP.
        if (config != nullptr) config->Read(wxString::Format("%s/column%d", kGridLayoutKey, c), &width);
        m_grid->SetColSize(c, static_cast<int>(width));
    }
    m_grid->SetColLabelTextOrientation(wxHORIZONTAL);
    m_grid->SetDefaultCellOverflow(false);
    top->Add(m_grid, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* sum = MakeRowGrid();
    AddRow(sum, this, "sum of slices including initial field (+1):", MakeEdit(this, kIdSum, true, 80));
    top->Add(sum, 0, wxALL, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* save = new wxButton(this, wxID_OK, "Save to BPF file >>");
    save->SetDefault();
    buttons->AddStretchSpacer();
    buttons->Add(save);
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    // A count that cannot be is refused as it is typed; the cell keeps its value.
    m_grid->Bind(wxEVT_GRID_CELL_CHANGING, [this](wxGridEvent& event) {
        if (event.GetCol() == kColNewFrames && !FramesOf(event.GetString())) {
            Ui().MessageBox(kRoundtripFramesRange.RefusalText(true), "Lumivo", kMbOk | kMbIconWarning);
            event.Veto();
            return;
        }
        event.Skip();
    });
    // By the time of this event the cell holds the new text, so the sum can be taken from the
    // grid.
    m_grid->Bind(wxEVT_GRID_CELL_CHANGED, [this](wxGridEvent& event) {
        UpdateFrameSum();
        event.Skip();
    });
}

// The grid still exists here: wx destroys child windows in a base class destructor, which runs
// afterwards.
CDialogRoundtripToFile::~CDialogRoundtripToFile() { SaveLayout(); }

bool CDialogRoundtripToFile::OnInitDialog() {
    CMyDialog::OnInitDialog();
    for (int slot = 0; slot < kLoopElementCount; ++slot) {
        const CRoundtripRow& row = m_rows[slot];
        // Elements used in neither direction get no row, so a grid row is not a slot number. With
        // only slots 0 and 3 in use, rows 0 and 1 show elements 1 and 4.
        if (!row.forward && !row.backward) continue;
        const int r = m_grid->GetNumberRows();
        m_grid->AppendRows(1);
        m_grid->SetCellValue(r, kColElement, wxString::Format("%d", slot + 1));
        for (const auto& [column, flag] : {std::pair{kColForward, row.forward}, std::pair{kColBackward, row.backward}}) {
            m_grid->SetCellRenderer(r, column, new wxGridCellBoolRenderer);
            m_grid->SetCellValue(r, column, flag ? "1" : "");
        }
        m_grid->SetCellValue(r, kColFile, wxString::FromUTF8(CFilePath(row.file).fname));
        m_grid->SetCellValue(r, kColDistance, wxString::FromUTF8(FormatC("%g", row.distance)));
        m_grid->SetCellValue(r, kColFrames, wxString::Format("%d", row.frames));
        m_grid->SetCellValue(r, kColNewFrames, wxString::Format("%d", row.frames));
        m_grid->SetCellEditor(r, kColNewFrames, new wxGridCellNumberEditor);
        for (int c = 0; c < kColNewFrames; ++c) m_grid->SetReadOnly(r, c);
    }
    m_grid->ForceRefresh();
    // Filling cells from code raises no change event, so the first sum has to be asked for.
    UpdateFrameSum();
    return true;
}

// Finds the slot through the element number in the first column: a row showing element 4 updates
// m_rows[3].
void CDialogRoundtripToFile::UpdateFrameSum() {
    for (int r = 0; r < m_grid->GetNumberRows(); ++r) {
        long element = 0;
        if (!m_grid->GetCellValue(r, kColElement).ToLong(&element) || element < 1 || element > kLoopElementCount)
            continue;
        // A count that cannot be is not taken; OK refuses it.
        if (const std::optional<int> frames = FramesOf(m_grid->GetCellValue(r, kColNewFrames)))
            m_rows[static_cast<size_t>(element - 1)].frames = *frames;
    }
    // Summed over m_rows and not over the cells, so a text that was not taken counts with the last
    // accepted number.
    m_nSum = RoundtripFrameSum(m_rows);
    UpdateData(false);
}

// The whole text must be a number once outer blanks are stripped: " 12 " gives 12, "2.5" and an
// empty text give none. The range is tested on the long, before the cast to int.
std::optional<int> CDialogRoundtripToFile::FramesOf(const wxString& text) {
    long frames = 0;
    if (!text.Strip(wxString::both).ToLong(&frames) || !kRoundtripFramesRange.Contains(static_cast<double>(frames)))
        return std::nullopt;
    return static_cast<int>(frames);
}

void CDialogRoundtripToFile::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    // Saving only checks the counts; UpdateFrameSum has already put them into m_rows. The cursor
    // moves first, so that the refusal points at the offending cell.
    if (pDX->m_bSaveAndValidate) {
        for (int r = 0; r < m_grid->GetNumberRows(); ++r) {
            if (FramesOf(m_grid->GetCellValue(r, kColNewFrames))) continue;
            m_grid->SetGridCursor(r, kColNewFrames);
            DDV_Refuse(pDX, kIdGrid, kRoundtripFramesRange.RefusalText(true));
        }
    }
    DDX_Text(pDX, kIdSum, m_nSum);
}

// Writes the keys the constructor reads, column0 to column6, so both must change together.
void CDialogRoundtripToFile::SaveLayout() {
    wxConfigBase* config = wxConfigBase::Get();
    if (config == nullptr || m_grid == nullptr) return;
    for (int c = 0; c < kColumnCount; ++c)
        config->Write(wxString::Format("%s/column%d", kGridLayoutKey, c), static_cast<long>(m_grid->GetColSize(c)));
}

}  // namespace lumivo
