#pragma once
// The loop-element table as the user works on it: ten element buttons, each with a picture from its
// slot's flags and a pop-up of the slot's commands (families of ids, slot i at base + i), and the
// command states of those pop-ups. GUI-free; the ribbon shows what IElementButtons is told.

#include <string>

namespace lumivo {

class CCommandMap;
class CLumivoDoc;

// Id families of the slot commands; slot i has base + i (the maps take base .. base + 19).
inline constexpr unsigned kIdElementSlotButton = 34000;
inline constexpr unsigned kIdToggleUpdateForward = 34100;
inline constexpr unsigned kIdToggleUpdateBackward = 34200;
inline constexpr unsigned kIdToggleSaveForward = 34300;
inline constexpr unsigned kIdToggleSaveBackward = 34400;
inline constexpr unsigned kIdToggleUseForward = 34500;
inline constexpr unsigned kIdAssignElementFile = 34600;
inline constexpr unsigned kIdPropagateElement = 34700;
inline constexpr unsigned kIdLoadElementFile = 34800;
inline constexpr unsigned kIdSaveElementFile = 34900;
inline constexpr unsigned kIdToggleUseBackward = 35000;
inline constexpr unsigned kElementIdFamilyWidth = 20;

// The ribbon's element buttons.
class IElementButtons {
public:
    virtual ~IElementButtons() = default;
    // Gives button slot (0 .. 9) its picture (4 .. 28) and text, and redraws it.
    virtual void SetElementButton(int slot, int imageIndex, const std::string& text) = 0;
};

// The picture of a slot: 4 without a file; otherwise from the use flags of both passes and the update
// (U) and save (S) flags of each used pass.
int ElementButtonImageIndex(bool hasFile, bool forward, bool backward, bool updateForward, bool updateBackward,
                            bool saveForward, bool saveBackward);
// The button text: the slot's display name, or "Element %d" with the slot number.
std::string ElementButtonText(const std::string& displayName, int slot);
// The file title: the name without folder and extension.
std::string ElementFileTitle(const std::string& path);
// Whether the file can be opened for reading.
bool ElementFileExists(const std::string& path);

// Registers the slot command families and their states with the document's command map.
void RegisterElementTableCommands(CCommandMap& map, CLumivoDoc& document);

}  // namespace lumivo
