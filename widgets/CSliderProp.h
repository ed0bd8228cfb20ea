#pragma once
// An integer entry of a property grid that is edited with a horizontal slider (the view
// properties' alpha values, for instance, range 0 to 100). Every change of the integer value
// while the slider moves notifies the grid once (wxEVT_PG_CHANGED).

#include <wx/propgrid/property.h>

namespace lumivo {

class CPropSliderCtrl;

class CSliderProp : public wxPGProperty {
public:
    CSliderProp(const wxString& name, unsigned id, int value, int minimum, int maximum,
                const wxString& description = wxEmptyString, long userData = 0);

    unsigned GetID() const { return m_id; }
    long GetUserData() const { return m_userData; }
    // The value as an integer; a bool value counts as 0 or 1.
    int GetIntValue() const;

    // The slider moved to position: the value takes it (a bool value becomes position != 0, any
    // value that is not an integer becomes one) and, when the integer changed, the grid is
    // notified. Returns true.
    bool OnUpdateValue(int position);
    // The value that position gives a property whose value is current.
    static wxVariant ValueForPosition(const wxVariant& current, int position);

    // The in-place slider for the value cell at pos/size; the value's text stays visible to its left.
    CPropSliderCtrl* CreateInPlaceEdit(wxPropertyGrid* grid, const wxPoint& pos, const wxSize& size);

    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;
    bool StringToValue(wxVariant& variant, const wxString& text, int argFlags = 0) const override;
    const wxPGEditor* DoGetEditorClass() const override;

    int m_nMin;
    int m_nMax;

private:
    unsigned m_id;
    long m_userData;
};

}  // namespace lumivo
