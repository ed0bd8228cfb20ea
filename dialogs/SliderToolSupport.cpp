/*
 * Creates a tool's slider, reports its movements to a callback and passes an update request to the
 * document.
 */
#include "SliderToolSupport.h"

#include <wx/slider.h>

#include "CLumivoDoc.h"
#include "DocumentCommandTable.h"

namespace lumivo {

wxSlider* MakeToolSlider(wxWindow* parent, int id, int minimum, int maximum) {
    return new wxSlider(parent, id, 0, minimum, maximum, wxDefaultPosition, wxSize(320, -1),
                        wxSL_HORIZONTAL | wxSL_AUTOTICKS);
}

void BindSliderMoved(wxWindow* dialog, int id, std::function<void()> moved) {
    // The slider's command event travels up to the dialog, so it can be bound there and picked out
    // by id.
    dialog->Bind(
        wxEVT_SLIDER,
        [moved](wxCommandEvent& event) {
            moved();
            event.Skip();
        },
        id);
}

void SendToolUpdate(CLumivoDoc* doc) {
    if (doc == nullptr) return;
    const CViewUpdateRequest request = FieldUpdateRequest();
    doc->UpdateContents(&request, nullptr);
}

}  // namespace lumivo
