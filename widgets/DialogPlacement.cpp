#include "DialogPlacement.h"

#include <wx/config.h>
#include <wx/display.h>
#include <wx/toplevel.h>

#include "NumberText.h"

namespace lumivo {

std::string DialogPlacementSection(unsigned templateId) { return FormatC("lumivo dlg %u", templateId); }

namespace {
wxString Key(unsigned templateId, const char* name) {
    return "/" + wxString::FromUTF8(DialogPlacementSection(templateId)) + "/" + name;
}
}  // namespace

void SaveDialogPlacement(const wxTopLevelWindow& window, unsigned templateId) {
    // A minimised or maximised window says nothing about where the user wants the dialog.
    if (window.IsIconized() || window.IsMaximized()) return;
    wxConfigBase* config = wxConfigBase::Get();
    if (config == nullptr) return;
    const wxRect rect = window.GetRect();
    config->Write(Key(templateId, "left"), rect.x);
    config->Write(Key(templateId, "top"), rect.y);
    config->Write(Key(templateId, "width"), rect.width);
    config->Write(Key(templateId, "height"), rect.height);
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
    // A place on a display that is gone (another monitor set-up) would hide the dialog.
    const wxPoint topLeft(static_cast<int>(left), static_cast<int>(top));
    if (wxDisplay::GetFromPoint(topLeft) != wxNOT_FOUND) window.Move(topLeft);
    return true;
}

}  // namespace lumivo
