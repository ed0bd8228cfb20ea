#pragma once
// The view-properties pane without its window: the grid of the view's selected panel (groups of
// items, each with its id, label, kind, value and options) built from the document's view settings
// and the view, and the change handler that writes an edited item back, keeps the settings' indexes
// within their option lists, and rebuilds, recreates and redraws what the change needs.

#include <string>
#include <vector>

namespace lumivo {

class CFileListStore;
class CLumivoDoc;
class CViewSettings;
class IDocumentView;

// Whether the curves of a panel content take the 1-D scale limits (scale_min, scale_max, scale_ref,
// scale_dyn_range): "Field", "Spectrum" and "Spectrogram".
bool IsPanelKindWithAxisLimits(int content);

// The option texts of the view's axis kinds and interpolations.
const std::vector<std::string>& TimeAxisOptions();
const std::vector<std::string>& FrequencyAxisOptions();
const std::vector<std::string>& InterpolationOptions();

struct ViewProperty {
    enum Kind { Choice, Check, Integer, Real, Slider };
    int id = 0;
    std::string label;
    Kind kind = Real;
    double value = 0.0;
    std::vector<std::string> options;  // of a choice
    int minimum = 0, maximum = 0;      // of a slider
    bool readOnly = false;
    std::string description;
};

struct ViewPropertyGroup {
    std::string title;
    std::vector<ViewProperty> items;
};

class CViewPropertiesModel {
public:
    virtual ~CViewPropertiesModel() = default;

    // Rebuilds the grid for the selected panel of view, or of the active document's view when view
    // is null. Without an active document whose view is linked the grid stays as it is.
    void InitPropList(IDocumentView* view);
    // An item of the grid was changed to value (a choice's index, 0 or 1 for a check).
    void OnPropertyChanged(int id, double value);

    const std::vector<ViewPropertyGroup>& Groups() const { return m_groups; }
    // The item with that id, or null.
    const ViewProperty* FindProperty(int id) const;

    // Set while the grid is rebuilt: changes then do nothing.
    bool bRebuilding = false;

protected:
    // Shows the groups (the window's grid); nothing headless.
    virtual void ShowGrid() {}
    // Shows a new value of one item without a rebuild.
    virtual void ShowValue(int id, double value) { (void)id, (void)value; }
    // Hands the document's view-definition list to "Load View" and "Save View".
    virtual void BindFileLists(CFileListStore* store) { (void)store; }

    IDocumentView* m_pView = nullptr;
    CLumivoDoc* m_pDoc = nullptr;

private:
    void Build(CViewSettings& settings, IDocumentView& view);
    void SetValue(int id, double value);

    std::vector<ViewPropertyGroup> m_groups;
};

}  // namespace lumivo
