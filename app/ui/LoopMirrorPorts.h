#pragma once
// The output-port choice of a nonlinear loop mirror: the output port and the second output port (the
// input port). At least one is always chosen; without a second field only one can be, since the
// second output needs the second field to carry it.

namespace lumivo {

// A click on one port's box: an unticked box is ticked; a ticked one is unticked only while the other
// port is ticked. Without a second field the other port is then unticked.
void ClickOutputPort(int& clicked, int& other, bool secondField);

}  // namespace lumivo
