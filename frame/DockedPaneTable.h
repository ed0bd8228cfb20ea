#pragma once
// The five docking panes of the main frame: title, window id, first size, edge, the command that
// shows and hides it with the caption of its ribbon check box, and the hint shown when the user
// closes it. GUI-free.

#include <span>
#include <string>

namespace lumivo {

enum class DockEdge { Left, Bottom };

// Which of the application's four "don't show again" flags a pane's close hint uses.
enum class PaneHint { Message = 0, Measurement = 1, Parameter = 2, GraphAndView = 3 };

struct DockedPaneSpec {
    unsigned id;
    const char* title;
    int width;
    int height;
    DockEdge edge;
    unsigned toggleId;
    const char* checkBoxCaption;
    const char* hintName;  // how the close hint names the pane
    PaneHint hint;
    // The close hint as the pane words it itself; null: made from hintName and checkBoxCaption.
    const char* closeHint = nullptr;
    // The column of its edge: 0 next to the frame's border.
    int column = 0;
};

// In creation order: element parameters (99), messages (104), measured values (105), measured
// graphs (103), view properties (107).
std::span<const DockedPaneSpec> DockedPaneTable();
const DockedPaneSpec* FindDockedPane(unsigned paneId);
const DockedPaneSpec* FindDockedPaneByToggle(unsigned toggleId);

// The hint a closed pane shows until the user ticks "Don't show this message again".
std::string PaneCloseHint(const DockedPaneSpec& pane);

inline constexpr unsigned kMessagePaneId = 104;
inline constexpr unsigned kGraphPaneId = 103;

}  // namespace lumivo
