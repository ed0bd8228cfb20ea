#pragma once
// What the slider tools share: their slider, the notification of its movements and the view update
// after each of them.

#include <functional>

class wxSlider;
class wxWindow;

namespace lumivo {

class CLumivoDoc;

// A horizontal slider of minimum … maximum at position 0, wide enough to step by one.
wxSlider* MakeToolSlider(wxWindow* parent, int id, int minimum, int maximum);
// Calls moved after every movement of the slider, by mouse or keyboard.
void BindSliderMoved(wxWindow* dialog, int id, std::function<void()> moved);
// The central update after a tool changed the first field (bNewField, bMeasure, bRedraw); nothing
// without a document.
void SendToolUpdate(CLumivoDoc* doc);

}  // namespace lumivo
