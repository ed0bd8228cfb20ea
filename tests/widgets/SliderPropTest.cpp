// CSliderProp in a property grid: the slider writes the entry and notifies the grid once per change.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>

#include "CPropSliderCtrl.h"
#include "CSliderProp.h"
#include "WidgetsTestSupport.h"

namespace lumivo {
namespace {

// Tests a slider entry in a property grid by moving its slider and checking the entry's value, the
// value's type and the number of change notifications. The fixture builds a frame, a grid and one
// entry with value 40 in the range 0 to 100, and counts only change events that belong to this
// entry. StartEditing must come before Drag, because the slider exists only once the entry is
// being edited.
class SliderPropTest : public testing::Test {
protected:
    SliderPropTest() {
        grid = new wxPropertyGrid(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
        entry = new CSliderProp("alpha blening", 7, 40, 0, 100, "transparency of the maps");
        grid->Append(entry);
        grid->Bind(wxEVT_PG_CHANGED, [this](wxPropertyGridEvent& event) {
            if (event.GetProperty() == entry) ++notifications;
        });
        frame->Show();
    }
    ~SliderPropTest() override { frame->Destroy(); }

    CPropSliderCtrl* StartEditing() {
        grid->SelectProperty(entry, true);
        // The cast yields null when the active editor is not this slider type, so callers assert
        // on the result before using it.
        return dynamic_cast<CPropSliderCtrl*>(grid->GetEditorControl());
    }
    void Drag(CPropSliderCtrl* slider, int position) {
        // SetValue moves the slider without sending an event, so the event a user's drag would
        // cause is built and dispatched by hand.
        slider->SetValue(position);
        wxCommandEvent moved(wxEVT_SLIDER, slider->GetId());
        moved.SetEventObject(slider);
        moved.SetInt(position);
        slider->ProcessWindowEvent(moved);
    }

    // This initialiser runs before the constructor body, so the frame is ready to be the grid's
    // parent; destroying the frame also destroys the grid.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "grid");
    wxPropertyGrid* grid = nullptr;
    CSliderProp* entry = nullptr;
    int notifications = 0;
};

TEST_F(SliderPropTest, EachChangeNotifiesOnce) {
    CPropSliderCtrl* slider = StartEditing();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetId(), CPropSliderCtrl::kControlId);
    EXPECT_EQ(slider->GetMin(), 0);
    EXPECT_EQ(slider->GetMax(), 100);
    EXPECT_EQ(slider->GetValue(), 40);
    EXPECT_TRUE(slider->IsEnabled());
    // The slider leaves room for the value's text on its left.
    EXPECT_GT(slider->GetPosition().x, grid->GetSplitterPosition());

    Drag(slider, 41);
    EXPECT_EQ(entry->GetIntValue(), 41);
    EXPECT_EQ(entry->GetValue().GetType(), "long");
    EXPECT_EQ(notifications, 1);
    Drag(slider, 41);  // released where it was
    EXPECT_EQ(notifications, 1);
    Drag(slider, 45);
    EXPECT_EQ(notifications, 2);
    EXPECT_EQ(grid->GetPropertyValueAsString(entry), "45");
}

TEST_F(SliderPropTest, BoolValueBecomesTrueForAnyNonZeroPosition) {
    // Replaces the integer 40 with a bool before editing starts, so the slider opens at 0 for
    // false. Position 37 then gives true and position 0 gives false again.
    entry->SetValue(wxVariant(false));
    CPropSliderCtrl* slider = StartEditing();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetValue(), 0);
    Drag(slider, 37);
    EXPECT_EQ(entry->GetValue().GetType(), "bool");
    EXPECT_TRUE(entry->GetValue().GetBool());
    EXPECT_EQ(notifications, 1);
    Drag(slider, 0);
    EXPECT_FALSE(entry->GetValue().GetBool());
    EXPECT_EQ(notifications, 2);
}

TEST_F(SliderPropTest, DisabledEntryGetsADisabledSlider) {
    grid->EnableProperty(entry, false);
    CPropSliderCtrl* slider = entry->CreateInPlaceEdit(grid, wxPoint(0, 0), wxSize(200, 20));
    ASSERT_NE(slider, nullptr);
    EXPECT_FALSE(slider->IsEnabled());
    // This slider was created by a direct call and not through the grid's selection, so the test
    // removes it itself.
    slider->Destroy();
}

TEST(SliderPropValue, PositionKeepsTheValueKind) {
    EXPECT_EQ(CSliderProp::ValueForPosition(wxVariant(true), 0).GetBool(), false);
    EXPECT_EQ(CSliderProp::ValueForPosition(wxVariant(3L), 9).GetLong(), 9);
    // A value that is neither bool nor integer, here a text, turns into a long holding the
    // position, 5.
    const wxVariant fromText = CSliderProp::ValueForPosition(wxVariant("text"), 5);
    EXPECT_EQ(fromText.GetType(), "long");
    EXPECT_EQ(fromText.GetLong(), 5);
}

}  // namespace
}  // namespace lumivo
