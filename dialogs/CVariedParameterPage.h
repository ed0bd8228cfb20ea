#pragma once
// What the two parameter pages of the parameter variation share: the varied parameter with its
// expression, unit, element selection and range, bound to the first or the second axis of the record.

#include <array>
#include <string>

#include "CParameterVariationPage.h"

class wxChoice;
class wxSizer;

namespace lumivo {

class CMyMenuButtonWithPopupDlg;

class CVariedParameterPage : public CParameterVariationPage {
protected:
    // The controls of one axis, by id.
    struct AxisIds {
        int parameter, equals, expression, unit, in, selectElements, with, start, end, points, logSteps;
    };
    CVariedParameterPage(unsigned templateId, const std::string& caption, bool secondAxis, AxisIds ids);

    // The axis's rows ("parameter = expression unit in elements, with x|y" and the range) into top.
    void AddAxisControls(wxSizer* top);
    bool OnInitDialog() override;
    // The axis's members in the order the page lists them.
    void ExchangeAxis(CDataExchange* pDX);
    // The element labels and the unit after an exchange.
    void ShowUnitAndLabels(const std::string& unit);

    const AxisIds m_ids;

private:
    const bool m_second;
    wxChoice* m_parameter = nullptr;
    CMyMenuButtonWithPopupDlg* m_elements = nullptr;
};

}  // namespace lumivo
