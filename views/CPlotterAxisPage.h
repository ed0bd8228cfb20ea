#pragma once
// The plotter's pages of one axis: title, logarithmic scale, automatic or fixed range, interlacing,
// grid and minor grid (the x page also holds the shared x expression). The "from" and "to" fields
// take input only while "auto scale" is off. A click on a check box redraws the plotter; the y pages
// also redraw when "from" or "to" is left.

#include <string>

#include "CPlotterPropertyPage.h"

namespace lumivo {

class CPlotterAxisPage : public CPlotterPropertyPage {
protected:
    // Control ids and labels of one axis page; expression is 0 on the y pages.
    struct AxisIds {
        int expression;
        int title;
        int log;
        const char* logLabel;
        int autoScale;
        int from;
        int to;
        int interlacing;
        const char* interlacingLabel;
        int grid;
        const char* gridLabel;
        int minor;
        bool redrawOnRange;
    };
    // The settings one page edits.
    struct Fields {
        std::string* expression;
        std::string* title;
        int* log;
        int* autoScale;
        double* from;
        double* to;
        int* interlacing;
        int* grid;
        int* minor;
    };

    CPlotterAxisPage(unsigned templateId, const std::string& caption, const AxisIds& ids);
    virtual Fields GetFields(CPlotterSettings& settings) = 0;

    void CreateControls() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    AxisIds m_ids;
};

}  // namespace lumivo
