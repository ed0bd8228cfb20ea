/*
 * Updates both tick states in place for a click on one box.
 */
#include "LoopMirrorPorts.h"

namespace lumivo {

void ClickOutputPort(int& clicked, int& other, bool secondField) {
    if (clicked == 0)
        clicked = 1;
    else if (other != 0)
        clicked = 0;
    if (!secondField) other = 0;
}

}  // namespace lumivo
