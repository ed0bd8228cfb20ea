#include "DialogPlacement.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/toplevel.h>

#include <algorithm>

#include "NumberText.h"

namespace lumivo {

std::string DialogPlacementSection(unsigned templateId) { return FormatC("lumivo dlg %u", templateId); }

namespace {
// Written with every place saved. Places saved without it come from the time when a dialog opened
// wherever the toolkit put it, often the screen's top-left corner: only their size is restored.
constexpr long kPlacementVersion = 2;

wxString Key(unsigned templateId, const char* name) {
    return "/" + wxString::FromUTF8(DialogPlacementSection(templateId)) + "/" + name;
}

#ifdef __WXGTK__
// wxGTK learns the frame that a window manager puts around a window from the frame extents the
// manager announces for it, and takes the last one it heard as the frame of every new window. Openbox
// announces an empty frame for a window that it stops managing, such as a dialog just closed, so
// the next dialog would be laid out as if it had no frame: centred half a title bar too low, its
// remembered outer size taken for its inside, and shown only after asking the manager for its frame,
// a way in which GTK maps it at the screen's top-left corner whatever place it was given. The frame
// seen around the last dialog is given back to a new one that knows none.
using FrameExtents = wxTopLevelWindowGTK::DecorSize;
FrameExtents g_lastFrame;

bool IsEmpty(const FrameExtents& frame) {
    return frame.left == 0 && frame.right == 0 && frame.top == 0 && frame.bottom == 0;
}

void NoteFrame(const wxTopLevelWindow& window) {
    if (!IsEmpty(window.m_decorSize) && !window.IsMaximized() && !window.IsFullScreen())
        g_lastFrame = window.m_decorSize;
}

void KnowFrame(wxTopLevelWindow& window) {
    NoteFrame(window);
    if (window.IsShown() || !window.HasFlag(wxCAPTION) || !IsEmpty(window.m_decorSize) || IsEmpty(g_lastFrame))
        return;
    window.GTKUpdateDecorSize(g_lastFrame);
}
#else
void NoteFrame(const wxTopLevelWindow&) {}
void KnowFrame(wxTopLevelWindow&) {}
#endif
}  // namespace

void SaveDialogPlacement(const wxTopLevelWindow& window, unsigned templateId) {
    // A minimised or maximised window says nothing about where the user wants the dialog.
    if (window.IsIconized() || window.IsMaximized()) return;
    wxConfigBase* config = wxConfigBase::Get();
    if (config == nullptr) return;
    NoteFrame(window);
    const wxRect rect = window.GetRect();
    config->Write(Key(templateId, "left"), rect.x);
    config->Write(Key(templateId, "top"), rect.y);
    config->Write(Key(templateId, "width"), rect.width);
    config->Write(Key(templateId, "height"), rect.height);
    config->Write(Key(templateId, "placement"), kPlacementVersion);
    config->Flush();
}

bool RestoreDialogPlacement(wxTopLevelWindow& window, unsigned templateId) {
    wxConfigBase* config = wxConfigBase::Get();
    if (config == nullptr) return false;
    long left = 0, top = 0, width = 0, height = 0;
    if (!config->Read(Key(templateId, "left"), &left) || !config->Read(Key(templateId, "top"), &top) ||
        !config->Read(Key(templateId, "width"), &width) || !config->Read(Key(templateId, "height"), &height))
        return false;
    if (width <= 0 || height <= 0 || width > 100000 || height > 100000) return false;
    wxSize size(static_cast<int>(width), static_cast<int>(height));
    size.IncTo(window.GetMinSize());
    window.SetSize(size);
    long placement = 0;
    if (!config->Read(Key(templateId, "placement"), &placement) || placement < kPlacementVersion)
        return false;
    // A place on a display that is gone (another monitor set-up) would hide the dialog.
    const wxPoint topLeft(static_cast<int>(left), static_cast<int>(top));
    if (wxDisplay::GetFromPoint(topLeft) != wxNOT_FOUND) window.Move(topLeft);
    return true;
}

wxTopLevelWindow* DialogAnchor(const wxTopLevelWindow& dialog) {
    auto* main = wxTheApp != nullptr ? dynamic_cast<wxTopLevelWindow*>(wxTheApp->GetTopWindow()) : nullptr;
    if (main != nullptr && main != &dialog && main->IsShown() && !main->IsIconized()) return main;
    for (wxWindow* parent = dialog.GetParent(); parent != nullptr; parent = parent->GetParent())
        if (parent->IsTopLevel())
            return parent->IsShown() ? dynamic_cast<wxTopLevelWindow*>(parent) : nullptr;
    return nullptr;
}

void CentreOnMainWindow(wxTopLevelWindow& dialog) {
    KnowFrame(dialog);
    const wxSize size = dialog.GetSize();
    wxRect area;
    if (wxTopLevelWindow* anchor = DialogAnchor(dialog)) {
        area = anchor->GetScreenRect();
    } else {
        const int display = wxDisplay::GetFromWindow(&dialog);
        area = wxDisplay(display != wxNOT_FOUND ? static_cast<unsigned>(display) : 0u).GetClientArea();
    }
    dialog.Move(area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2);
    KeepOnScreen(dialog);
}

void KeepOnScreen(wxTopLevelWindow& window) {
    wxRect rect = window.GetRect();
    // The display that holds the largest part of the window.
    int best = wxNOT_FOUND;
    long bestArea = 0;
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
        const wxRect common = wxDisplay(i).GetGeometry().Intersect(rect);
        const long area = common.IsEmpty() ? 0 : static_cast<long>(common.width) * common.height;
        if (area > bestArea) {
            bestArea = area;
            best = static_cast<int>(i);
        }
    }
    const wxRect work = wxDisplay(best != wxNOT_FOUND ? static_cast<unsigned>(best) : 0u).GetClientArea();
    if (work.IsEmpty()) return;
    wxSize size = rect.GetSize();
    size.DecTo(work.GetSize());
    if (size != rect.GetSize()) {
        // The toolkit keeps a window at least at its minimum size: a dialog laid out for a larger
        // screen gets a minimum that fits this one, and its sizers share out the smaller room.
        wxSize minimum = window.GetMinSize();
        if (minimum.x > size.x || minimum.y > size.y) {
            minimum.DecTo(size);
            window.SetMinSize(minimum);
        }
        window.SetSize(size);
    }
    rect.SetSize(size);
    rect.x = std::clamp(rect.x, work.x, work.GetRight() + 1 - size.x);
    rect.y = std::clamp(rect.y, work.y, work.GetBottom() + 1 - size.y);
    if (rect.GetPosition() != window.GetPosition()) window.Move(rect.GetPosition());
}

void PlaceDialog(wxTopLevelWindow& dialog, unsigned templateId) {
    KnowFrame(dialog);
    if (RestoreDialogPlacement(dialog, templateId))
        KeepOnScreen(dialog);
    else
        CentreOnMainWindow(dialog);
}

}  // namespace lumivo
