/*
 * Builds the dialog's controls in code and fills its report from a worker thread. OnInitDialog
 * starts the worker, which measures, formats the text and queues it for the UI thread, where data
 * exchange puts it into the control. Closing and destruction both raise the shared cancel flag and
 * join the worker, so the thread does not outlive the dialog it points to.
 */
#include "CAboutDlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "AboutBenchmark.h"
#include "DataExchange.h"
#include "CStaticPNG.h"
#include "ResourceImages.h"

namespace lumivo {
namespace {

constexpr int kPictureWidth = 969;   // the picture's own size
constexpr int kPictureHeight = 700;
constexpr int kShownWidth = 540;     // the width of control 1539

}  // namespace

CAboutDlg::CAboutDlg(wxWindow* parent, bool runBenchmark)
    : CMyDialog(kTemplateId, parent, "About lumivo ..."), m_runBenchmark(runBenchmark) {
    auto* text = new wxBoxSizer(wxVERTICAL);
    auto* name = new wxStaticText(this, kIdName, "lumivo");
    wxFont big = name->GetFont();
    big.SetPointSize(big.GetPointSize() * 2);
    big.MakeBold();
    name->SetFont(big);
    text->Add(name, 0, wxBOTTOM, 8);
    text->Add(new wxStaticText(this, kIdHeader, ""), 0, wxBOTTOM, 4);
    text->Add(new wxStaticText(this, kIdResult, "", wxDefaultPosition, wxSize(330, 230)), 1, wxEXPAND);
    text->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALIGN_RIGHT | wxTOP, 8);

    // Keeps the picture's proportions in whole pixels: 700 * 540 / 969 gives 390.
    const int shownHeight = kPictureHeight * kShownWidth / kPictureWidth;
    m_picture = new CStaticPNG(this, kIdPicture, wxDefaultPosition, wxSize(kShownWidth, shownHeight));
    m_picture->SetMinSize(wxSize(kShownWidth, shownHeight));

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(text, 1, wxEXPAND | wxALL, 12);
    top->Add(m_picture, 0, wxALL, 8);
    SetSizerAndFit(top);
    m_bSaveOnCancel = false;
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        StopBenchmark();
        event.Skip();
    });
}

CAboutDlg::~CAboutDlg() { StopBenchmark(); }

bool CAboutDlg::OnInitDialog() {
    // The picture scaled to the control's width (factor = width / 969).
    m_picture->SetPicture(LoadResourceBitmap("about.png", m_picture->GetSize().x));
    CMyDialog::OnInitDialog();
    // A worker still joinable is left alone, because assigning to a joinable std::thread ends the
    // program.
    if (m_runBenchmark && !m_worker.joinable()) {
        std::shared_ptr<std::atomic<bool>> cancel = m_cancel;
        m_worker = std::thread([this, cancel] {
            const FftSpeeds speeds = MeasureFftSpeeds(BenchmarkPasses(), cancel.get());
            if (cancel->load()) return;
            const std::string report = FormatAboutReport(speeds, QueryFftKit());
            // Controls belong to the UI thread, so the worker only queues the update.
            CallAfter([this, report] {
                m_strResult = report;
                UpdateData(false);
                Layout();
            });
        });
    }
    return true;
}

void CAboutDlg::WaitForReport() {
    if (m_worker.joinable()) m_worker.join();
    // The joined worker may have left its report in the event queue; this runs it before
    // returning.
    wxTheApp->ProcessPendingEvents();
}

// May run twice, on closing and in the destructor: after the first join the worker is no longer
// joinable.
void CAboutDlg::StopBenchmark() {
    m_cancel->store(true);
    if (m_worker.joinable()) m_worker.join();
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdHeader, m_strHeader);
    DDX_Text(pDX, kIdResult, m_strResult);
}

}  // namespace lumivo
