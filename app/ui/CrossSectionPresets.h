#pragma once
// The built-in cross sections of four doped fibres, offered by the cross-section dialog's list.

#include <string>

namespace lumivo {

class CCrossSection;

// Items of the list: 0 is the prompt "select cross sections ...", 1 .. 4 the fibres.
inline constexpr int kCrossSectionPresetItemCount = 5;

// The text of list item 0 .. 4; empty for any other.
std::string CrossSectionPresetName(int item);

// Items 1 .. 4: clears all 2 × 15 peaks, then sets the fibre's own; the McCumber flag and the host
// data stay. False, and nothing changed, for any other item.
bool ApplyCrossSectionPreset(CCrossSection& crossSection, int item);

}  // namespace lumivo
