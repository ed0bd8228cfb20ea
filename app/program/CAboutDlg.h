#pragma once
// The About box (dialog 101): the program's picture, its name and this machine's FFT speed with one,
// two and four threads. The speed test runs on a worker thread while the box is open; the report
// replaces "using FFTW" when it is done, and closing the box stops the test.

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "CMyDialog.h"

namespace lumivo {

class CStaticPNG;

class CAboutDlg : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 101;
    enum { kIdPicture = 1539, kIdName = 1792, kIdHeader = 1645, kIdResult = 1675 };

    // runBenchmark false leaves the report at its first text (for tests of the layout).
    explicit CAboutDlg(wxWindow* parent, bool runBenchmark = true);
    ~CAboutDlg() override;

    bool OnInitDialog() override;
    // Waits for the speed test and shows its report (for tests and scripts).
    void WaitForReport();

    std::string m_strHeader;
    std::string m_strResult = "using FFTW";

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void StopBenchmark();

    CStaticPNG* m_picture = nullptr;
    bool m_runBenchmark;
    std::shared_ptr<std::atomic<bool>> m_cancel = std::make_shared<std::atomic<bool>>(false);
    std::thread m_worker;
    std::string m_report;
};

}  // namespace lumivo
