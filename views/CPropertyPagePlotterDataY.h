#pragma once
// One data set of the plotter ("y-1" .. "y-7"): whether it is shown, its y expression and legend
// label, the window of samples, the axis it is drawn on, and the look of its line and markers.
// While the set is not shown the page offers only its show box.

#include "CPlotterPropertyPage.h"

namespace lumivo {

class CPropertyPagePlotterDataY : public CPlotterPropertyPage {
public:
    static constexpr unsigned kTemplateId = 469;

    // k: the data set (0 .. 6); n: the number of recorded samples.
    CPropertyPagePlotterDataY(int k, int n);

    int m_nDataSet;
    int m_nDataPoints;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void ShowDataControls();
};

}  // namespace lumivo
