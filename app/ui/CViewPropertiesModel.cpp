/*
 * Turns the view settings of one panel into groups of editable items and writes edits back.
 * InitPropList binds the document and its view, Build limits the stored indexes and fills
 * m_groups, and ShowGrid displays them. OnPropertyChanged goes through the item's id twice: the
 * first switch stores the value in the settings or in the view's range selectors, the second
 * marks, recreates or rebuilds what depends on it, and a redraw request follows. The numeric ids
 * tie these steps together, so an id changed in Build must change in both switches. While
 * bRebuilding is set, edits are dropped.
 */
#include "CViewPropertiesModel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "CLumivoDoc.h"
#include "CPlotRangeSelector.h"
#include "CViewSettings.h"
#include "IDocumentView.h"

namespace lumivo {

namespace {

// Must equal the number of names in ColorMapOptions, since colormap_ID is limited by this constant
// and not by the list's size.
constexpr int kColorMaps = 9;

// A spectrogram counts as time-like because its x-axis is time; its spectral axis is chosen
// separately through y_axis_selected.
bool IsTimeLike(int content) {
    return content == kContentField || content == kContentTemporalPropagation ||
           content == kContentSpectrogram;
}

// Time axes have 4 options and frequency axes 6, so index 5 is kept for a spectrum but becomes 3
// for a field.
int AxisOptionCount(int content) {
    return IsTimeLike(content) ? static_cast<int>(TimeAxisOptions().size())
                               : static_cast<int>(FrequencyAxisOptions().size());
}

// A count of 0 is treated as 1, which keeps the upper bound from falling below the lower one, as
// std::clamp requires. Limit(7, 6) gives 5 and Limit(3, 0) gives 0.
int Limit(int value, int count) { return std::clamp(value, 0, std::max(count, 1) - 1); }

// Indexes read from files or typed by users are used to pick options: each stays within its list.
void LimitIndexes(CViewSettings& s) {
    // At least one view remains, so panel 0 is a valid fallback for Build.
    s.number_of_views = std::clamp(s.number_of_views, 1, kPanelCount);
    // Goes over all panels and all contents, not just the visible ones: each content keeps its own
    // axis choice per panel, and switching to it later must find an index within its list.
    for (int p = 0; p < kPanelCount; ++p) {
        s.content_id[p] = Limit(s.content_id[p], kPanelContentCount);
        for (int c = 0; c < kPanelContentCount; ++c) {
            s.x_axis_selected[p][c] = Limit(s.x_axis_selected[p][c], AxisOptionCount(c));
            s.y_axis_selected[p][c] =
                Limit(s.y_axis_selected[p][c], static_cast<int>(FrequencyAxisOptions().size()));
        }
        s.colormap_ID[p] = Limit(s.colormap_ID[p], kColorMaps);
        s.interpolation[p] = Limit(s.interpolation[p], static_cast<int>(InterpolationOptions().size()));
    }
}

const std::vector<std::string>& ColorMapOptions() {
    // The position of a name is the number stored in colormap_ID, so reordering the list changes
    // what stored settings mean.
    static const std::vector<std::string> names = {
        "jet",      "rgb inverse", "rainbow", "rgb down to white", "rgb down to black",
        "colorful", "inferno",     "viridis", "temperature"};
    return names;
}

// Fills the fields common to all kinds; options, slider range, description and readOnly keep the
// struct's defaults until a helper below sets them.
ViewProperty Item(int id, const std::string& label, ViewProperty::Kind kind, double value) {
    ViewProperty item;
    item.id = id;
    item.label = label;
    item.kind = kind;
    item.value = value;
    return item;
}

// The item's value is the zero-based position in options, not the text.
ViewProperty Choice(int id, const std::string& label, int value, std::vector<std::string> options,
                    const std::string& description = {}) {
    ViewProperty item = Item(id, label, ViewProperty::Choice, value);
    item.options = std::move(options);
    item.description = description;
    return item;
}
ViewProperty Check(int id, const std::string& label, bool value, const std::string& description = {}) {
    ViewProperty item = Item(id, label, ViewProperty::Check, value ? 1.0 : 0.0);
    item.description = description;
    return item;
}
// Serves both Integer and Real items through kind. Build passes readOnly for the scale limits,
// which cannot be edited while auto scale is on.
ViewProperty Number(int id, const std::string& label, ViewProperty::Kind kind, double value,
                    const std::string& description = {}, bool readOnly = false) {
    ViewProperty item = Item(id, label, kind, value);
    item.description = description;
    item.readOnly = readOnly;
    return item;
}
ViewProperty Slider(int id, const std::string& label, int value, int minimum, int maximum,
                    const std::string& description = {}) {
    ViewProperty item = Item(id, label, ViewProperty::Slider, value);
    item.minimum = minimum;
    item.maximum = maximum;
    item.description = description;
    return item;
}

// The %s is not a printf format: AxisDescription replaces it with the axis letter.
const char* const kAxisDescription =
    "Type of %s-axis and its limits, limit changes are only possible within defined data, except for linear "
    "wavelength scaling, where the data is newly created by interpolation.";

std::string AxisDescription(char axis) {
    std::string text = kAxisDescription;
    // The position found is used unchecked, so the text must contain the placeholder; replace
    // throws std::out_of_range when find returns npos.
    text.replace(text.find("%s"), 2, std::string(1, axis));
    return text;
}

// The time of a sample on the panel's time axis, in ps.
double SampleTimePs(IDocumentView& view, int panel, int sample) {
    // The axis is held by value, so SwitchToTime acts on this local object. A sample at 2e-12 s is
    // returned as 2.
    CDataAxisTimeFrequency axis = view.GetFirstSampleAxis(panel);
    axis.SwitchToTime();
    return axis.GetValue(sample) * 1e12;
}

// The reverse of SampleTimePs: a typed 1.5 is looked up as 1.5e-12 s.
int NearestSample(IDocumentView& view, int panel, double timePs) {
    CDataAxisTimeFrequency axis = view.GetFirstSampleAxis(panel);
    axis.SwitchToTime();
    return axis.GetIndex(timePs * 1e-12, true);
}

// The spectral axis kinds of a spectrogram's y axis (y_axis_selected).
enum SpectralKind {
    // The values are positions in FrequencyAxisOptions, from 0 for "Hide Axis" to 5 for
    // "Wavelength (resampled)". An option inserted there shifts them, so both must change
    // together.
    kSpectralHidden = 0,
    kSpectralIndex = 1,
    kSpectralFrequency = 2,
    kSpectralOffset = 3,
    kSpectralNormalized = 4,
    kSpectralWavelength = 5
};

// The labels of the spectral limits of an axis kind: sample numbers, THz, the normalised axis's
// own values, or nm on the resampled wavelength axis.
std::pair<const char*, const char*> SpectralLimitLabels(int kind) {
    // The default covers frequency and frequency offset, which are both shown in THz; Build asks
    // for no labels when the axis is hidden.
    switch (kind) {
        case kSpectralIndex:
        case kSpectralNormalized:
            return {"start", "stop"};
        case kSpectralWavelength:
            return {"start (nm)", "stop (nm)"};
        default:
            return {"start (THz)", "stop (THz)"};
    }
}

// The value a spectral sample shows on the panel's spectral axis, in the unit of its label.
double SpectralLimitValue(IDocumentView& view, int panel, int kind, int sample) {
    // The cases here must mirror those of NearestSpectralSample, otherwise a limit typed exactly
    // as it is shown would select another sample.
    CDataAxisTimeFrequency axis = view.GetSecondSampleAxis(panel);
    switch (kind) {
        case kSpectralIndex:
            return sample;
        // The qualified call takes the base class's GetValue instead of the time-frequency axis's
        // own. The factor turns metres into nm, so 1.55e-6 is shown as 1550.
        case kSpectralWavelength:
            // The resampled axis is linear in wavelength over its samples.
            return axis.CDataAxis::GetValue(sample) * 1e9;
        case kSpectralNormalized:
            return axis.GetValue(sample);
        default:
            return axis.GetValue(sample) * 1e-12;
    }
}

// The spectral sample nearest to a value typed in the unit of the kind's label.
int NearestSpectralSample(IDocumentView& view, int panel, int kind, double value) {
    CDataAxisTimeFrequency axis = view.GetSecondSampleAxis(panel);
    switch (kind) {
        case kSpectralIndex:
            // Truncates toward zero and limits the number before the cast, because converting a
            // double outside the int range is undefined. 12.9 gives 12 and 5e9 gives 2000000000;
            // the caller then limits the result to the existing samples.
            return static_cast<int>(std::clamp(std::trunc(value), -2e9, 2e9));
        case kSpectralWavelength:
            // Uses the base class's lookup to match the base class's GetValue in
            // SpectralLimitValue; 1550 nm is looked up as 1.55e-6 m.
            return axis.CDataAxis::GetIndexRounded(value * 1e-9);
        case kSpectralNormalized:
            return axis.GetIndexRounded(value);
        default:
            return axis.GetIndexRounded(value * 1e12);
    }
}

// The flag is passed as a pointer to member, so one helper can send either a redraw or a decibel
// range request.
void SendRequest(CLumivoDoc& doc, bool CViewUpdateRequest::*flag) {
    CViewUpdateRequest request(false);
    request.*flag = true;
    doc.UpdateContents(&request, nullptr);
}

}  // namespace

bool IsPanelKindWithAxisLimits(int content) {
    return content == kContentField || content == kContentSpectrum || content == kContentSpectrogram;
}

// Build and OnPropertyChanged compare x_axis_selected with the bare positions 1, 2 and 3 of this
// list, so its order must not change alone.
const std::vector<std::string>& TimeAxisOptions() {
    static const std::vector<std::string> options = {"Hide Axis", "Datapoint", "Time", "Normalized Time"};
    return options;
}

const std::vector<std::string>& FrequencyAxisOptions() {
    static const std::vector<std::string> options = {"Hide Axis",
                                                     "Datapoint",
                                                     "Frequency",
                                                     "Frequency Offset",
                                                     "Frequency Normalized",
                                                     "Wavelength (resampled)"};
    return options;
}

// The position is what the settings store in interpolation; new entries belong at the end if
// stored values are to keep their meaning.
const std::vector<std::string>& InterpolationOptions() {
    static const std::vector<std::string> options = {"nearest", "Lanczos", "bilinear", "bicubic", "hamming"};
    return options;
}

// The pointer leads into m_groups and is invalid after the next Build, which clears the groups.
const ViewProperty* CViewPropertiesModel::FindProperty(int id) const {
    for (const ViewPropertyGroup& group : m_groups)
        for (const ViewProperty& item : group.items)
            if (item.id == id) return &item;
    return nullptr;
}

void CViewPropertiesModel::InitPropList(IDocumentView* view) {
    // Set before anything else, so that edits arriving from here on are ignored until the grid
    // matches the settings again.
    bRebuilding = true;
    CLumivoDoc* doc = GetActiveDoc();
    // Done ahead of the view check, so the file lists are bound even when the document has no
    // linked view.
    if (doc != nullptr) BindFileLists(&doc->ViewFileList);
    if (view == nullptr && doc != nullptr) view = doc->View;
    // Without a linked view the grid keeps what it shows, and changes stay ignored until a rebuild.
    if (doc == nullptr || view == nullptr) return;
    m_pView = view;
    m_pDoc = doc;
    Build(doc->ViewSettings, *view);
    // Runs with bRebuilding still set: change notices raised while the grid is being filled return
    // at once from OnPropertyChanged instead of writing values back.
    ShowGrid();
    bRebuilding = false;
}

// Besides filling m_groups this writes to its arguments: it limits the indexes in the settings and
// may move the view's selected panel.
void CViewPropertiesModel::Build(CViewSettings& s, IDocumentView& view) {
    m_groups.clear();
    LimitIndexes(s);
    int p = view.GetSelectedPanel();
    // The selection can lie beyond the number of views, for example panel 3 with only 2 views. The
    // view is told about the fallback to 0 as well, because OnPropertyChanged asks it for the
    // panel to edit.
    if (p < 0 || p > s.number_of_views - 1) {
        p = 0;
        view.SetSelectedPanel(0);
    }
    // Read after LimitIndexes, so it can be used as an index into the axis arrays below.
    const int c = s.content_id[p];

    std::vector<std::string> views;
    // Labels count from 1 while the choice counts from 0: "View 1" has index 0, which is the panel
    // number itself.
    for (int i = 1; i <= s.number_of_views; ++i) views.push_back("View " + std::to_string(i));
    m_groups.push_back({"View",
                        {Choice(0, "View", p, views, "Select the view, where properties need to be changed."),
                         Choice(1, "Content", c, {s.content_names.begin(), s.content_names.end()},
                                "What should be displayed?"),
                         Check(2, "show title", s.show_title[p])}});

    if (c != kContentNone) {
        const int x = s.x_axis_selected[p][c];
        ViewPropertyGroup axis{
            "x-Axis",
            {Choice(15, "Type", x, IsTimeLike(c) ? TimeAxisOptions() : FrequencyAxisOptions(),
                    AxisDescription('x'))}};
        // Only time axes get start and stop items here; a spectrum shows just the axis type, and
        // so does a hidden time axis (kind 0).
        if (IsTimeLike(c)) {
            const CPlotRangeSelector& range = view.GetTimeSelector(p);
            // "Datapoint" shows the raw sample numbers; kinds 2 and 3 convert the same two samples
            // to ps.
            if (x == 1) {
                axis.items.push_back(Number(16, "start", ViewProperty::Integer, range.GetFirstSelected()));
                axis.items.push_back(Number(17, "stop", ViewProperty::Integer, range.GetLastSelected()));
            } else if (x == 2 || x == 3) {
                axis.items.push_back(Number(16, "start (ps)", ViewProperty::Real,
                                            SampleTimePs(view, p, range.GetFirstSelected())));
                axis.items.push_back(Number(17, "stop (ps)", ViewProperty::Real,
                                            SampleTimePs(view, p, range.GetLastSelected())));
            }
        }
        m_groups.push_back(std::move(axis));
    }
    if (c == kContentSpectrogram) {
        const int y = s.y_axis_selected[p][c];
        ViewPropertyGroup axis{"y-Axis",
                               {Choice(19, "Type", y, FrequencyAxisOptions(), AxisDescription('y'))}};
        // The spectral limits, like the time limits: the first and last selected sample of the
        // spectrum plot's zoom range, which the spectrogram's map is cut over.
        if (y != kSpectralHidden) {
            // The limits are kept as sample numbers in the selector, so changing the axis unit
            // only converts how they are shown.
            const CPlotRangeSelector& range = view.GetSpectrumSelector(p);
            const auto [start, stop] = SpectralLimitLabels(y);
            const ViewProperty::Kind kind = y == kSpectralIndex ? ViewProperty::Integer : ViewProperty::Real;
            axis.items.push_back(
                Number(20, start, kind, SpectralLimitValue(view, p, y, range.GetFirstSelected())));
            axis.items.push_back(
                Number(21, stop, kind, SpectralLimitValue(view, p, y, range.GetLastSelected())));
        }
        m_groups.push_back(std::move(axis));
    }

    // These three items are prepared once because propagation maps and spectrograms share them;
    // curve panels do not show them.
    const ViewProperty colormap =
        Choice(26, "colormap", s.colormap_ID[p], ColorMapOptions(), "colormap of data");
    const ViewProperty colors =
        Number(27, "colors", ViewProperty::Integer, s.number_of_colors[p], "number of colors in colormap");
    const ViewProperty interpolation = Choice(24, "interpolation", s.interpolation[p], InterpolationOptions(),
                                              "interpolation of data to display");
    if (c == kContentTemporalPropagation || c == kContentSpectralPropagation) {
        ViewPropertyGroup visual{"visualization",
                                 {Check(28, "stacked plot instead map", s.show_projection_instead_2DMap[p])}};
        // The stacked plot offers alpha blending where the map offers interpolation, which is why
        // a change of item 28 rebuilds the grid.
        if (s.show_projection_instead_2DMap[p])
            visual.items.push_back(
                Slider(14, "alpha blening", s.alpha_blending[p], 0, 100, "alpha blending for stacked plot"));
        else
            visual.items.push_back(interpolation);
        visual.items.push_back(colormap);
        visual.items.push_back(colors);
        m_groups.push_back(std::move(visual));
    } else if (c == kContentSpectrogram) {
        m_groups.push_back({"visualization",
                            {Number(25, "resolution (fs)", ViewProperty::Real, s.spectrogram_resolution[p],
                                    "spectrogram resolution"),
                             interpolation, colormap, colors}});
    }

    if (c != kContentNone) {
        // The same test as in OnPropertyChanged decides between the two sets of scale fields. If
        // they differed, an edit would go into another field than the one shown. A spectrogram
        // takes the first set although it is drawn as a map.
        const bool oneD = IsPanelKindWithAxisLimits(c);
        const bool logarithmic = oneD ? s.scale_log[p] : s.scale_log2D[p];
        const bool automatic = oneD ? s.auto_scale_y_axis[p] : s.auto_scale_2D_scale[p];
        ViewPropertyGroup scaling{"data scaling", {}};
        if (c == kContentField || c == kContentSpectrum)
            scaling.items.push_back(Check(29, "normalized values on y-axis", s.y_normalized_scale[p]));
        scaling.items.push_back(Check(34, "logarithmic", logarithmic));
        scaling.items.push_back(Check(35, "auto scale", automatic));
        // The logarithmic scale offers reference and range in dB (38, 39), the linear one
        // percentages (37, 36). Both pairs are read-only under auto scale, so items 34 and 35 need
        // a rebuild to take effect in the grid.
        if (logarithmic) {
            scaling.items.push_back(Number(
                38, "reference value (dB)", ViewProperty::Real, oneD ? s.scale_ref[p] : s.scale_ref_2D[p],
                "Specifies the reference value for a new maximum value in dB, for the "
                "actual maximum value this should be 0",
                automatic));
            scaling.items.push_back(Number(39, "dynamic range (dB)", ViewProperty::Real,
                                           oneD ? s.scale_dyn_range[p] : s.scale_dyn_range_2D[p],
                                           "dynmic range in dB below reference", automatic));
        } else {
            scaling.items.push_back(
                Number(37, "from minimum (%)", ViewProperty::Real, oneD ? s.scale_min[p] : s.scale_min_2D[p],
                       "Specifies the value for lowest value to be displayed", automatic));
            scaling.items.push_back(
                Number(36, "to maximum (%)", ViewProperty::Real, oneD ? s.scale_max[p] : s.scale_max_2D[p],
                       "Specifies the value for highest value to be displayed", automatic));
        }
        m_groups.push_back(std::move(scaling));
    }

    if (c == kContentField || c == kContentSpectrum) {
        ViewPropertyGroup extra{
            "additional data",
            {Check(30, "show real", s.show_real[p]), Check(31, "show imag", s.show_imag[p]),
             Check(32, "show phase", s.show_phase[p])}};
        if (c == kContentSpectrum)
            extra.items.push_back(Check(33, "show cross sections", s.show_cross_sections[p]));
        m_groups.push_back(std::move(extra));
    }

    // These settings hold for the whole view rather than for one panel, so the group appears even
    // when the panel's content is none. The ids are keys for the switches and not positions: 7
    // comes before 6.
    m_groups.push_back(
        {"Misc",
         {Slider(3, "text size zoom (%)", s.text_scaling, 25, 400, "relative text size"),
          Slider(4, "title space", s.title_space, 10, 200, "top/bottom space around title"),
          Slider(5, "horizontal split top", s.horizontal_splitting, 20, 80, "horizontal division of content"),
          Slider(7, "horizontal split bottom", s.horizontal_sub_splitting, 20, 80,
                 "horizontal division of content"),
          Slider(6, "vertical split left", s.vertical_splitting, 20, 80, "vertical division of content"),
          Slider(8, "vertical split right", s.vertical_sub_splitting, 20, 80, "vertical division of content"),
          Slider(9, "outter space", s.outter_space, 1, 10, "outter space to border"),
          Slider(11, "inner space left", s.inner_space_h, 0, 10, "inner space between views, left"),
          Slider(13, "inner space right", s.inner_space_h2, 0, 10, "inner space between views, right"),
          Slider(10, "inner space top", s.inner_space_v, 0, 10, "inner space between views, top"),
          Slider(12, "inner space bottom", s.inner_space_v2, 0, 10, "inner space between views, bottom")}});
}

void CViewPropertiesModel::OnPropertyChanged(int id, double value) {
    // The comparison with the active document comes before m_pDoc is used, so an edit made after
    // the active document has changed is dropped instead of going to the one bound earlier.
    if (bRebuilding || m_pDoc == nullptr || m_pView == nullptr || GetActiveDoc() != m_pDoc) return;
    CLumivoDoc& doc = *m_pDoc;
    IDocumentView& view = *m_pView;
    CViewSettings& s = doc.ViewSettings;
    // Keeps the index within the settings' arrays, whatever panel the view reports.
    const int p = std::clamp(view.GetSelectedPanel(), 0, kPanelCount - 1);
    // This is the content before the edit. When item 1 replaces it, the second switch reads the
    // setting again.
    const int c = s.content_id[p];
    // One double carries every kind of item: choices, integers and sliders use the rounded n,
    // checks use on, and real items use value itself. A slider value of 49.6 is stored as 50.
    const int n = static_cast<int>(std::lround(value));
    const bool on = value != 0.0;
    const bool oneD = IsPanelKindWithAxisLimits(c);

    switch (id) {
        case 0:
            view.SetSelectedPanel(Limit(n, s.number_of_views));
            break;
        case 1: {
            s.content_id[p] = Limit(n, kPanelContentCount);
            // New content starts with both ranges reset to the field's sample count, so no zoom of
            // the previous content is carried over.
            const int count = doc.CurrentData.FirstField.sample_axis.datapoints;
            view.ResetTimeSelector(p, count);
            view.ResetSpectrumSelector(p, count);
            break;
        }
        case 2:
            s.show_title[p] = on;
            break;
        case 3:
            s.text_scaling = n;
            break;
        case 4:
            s.title_space = n;
            break;
        // In the four-panel layout the two rows share one vertical split, or the two columns one
        // horizontal split: the split not being edited follows its partner.
        case 5:
        case 7:
            (id == 5 ? s.horizontal_splitting : s.horizontal_sub_splitting) = n;
            // With a top split of 40 and a bottom split of 60, moving either horizontal slider
            // sets the first to 60. ShowValue updates item 6 directly, because these ids do not
            // rebuild the grid.
            s.vertical_splitting = s.vertical_sub_splitting;
            ShowValue(6, s.vertical_splitting);
            break;
        case 6:
        case 8:
            (id == 6 ? s.vertical_splitting : s.vertical_sub_splitting) = n;
            // The mirror case: the first horizontal split takes the value of the second, and item
            // 5 is refreshed.
            s.horizontal_splitting = s.horizontal_sub_splitting;
            ShowValue(5, s.horizontal_splitting);
            break;
        case 9:
            s.outter_space = n;
            break;
        case 10:
            s.inner_space_v = n;
            break;
        case 11:
            s.inner_space_h = n;
            break;
        case 12:
            s.inner_space_v2 = n;
            break;
        case 13:
            s.inner_space_h2 = n;
            break;
        case 14:
            s.alpha_blending[p] = n;
            break;
        case 15:
            s.x_axis_selected[p][c] = Limit(n, AxisOptionCount(c));
            break;
        case 16:
        case 17: {
            const int kind = s.x_axis_selected[p][c];
            // A hidden axis (kind 0) has no limits to edit.
            if (kind < 1 || kind > 3) break;
            CPlotRangeSelector& range = view.GetTimeSelector(p);
            // "Datapoint" takes the sample number; "Time" and "Normalized Time", which show the same
            // times, the sample nearest to the time.
            const int sample = kind == 1 ? static_cast<int>(std::clamp(std::trunc(value), -2e9, 2e9))
                                         : NearestSample(view, p, value);
            // With 1024 points, 5000 becomes 1023 and -5 becomes 0. The inner max keeps the upper
            // bound at 0 for an empty selector.
            const int limited = std::clamp(sample, 0, std::max(range.GetPointCount() - 1, 0));
            // One end is replaced and the other passed back unchanged, since Select takes both at
            // once.
            if (id == 16)
                range.Select(limited, range.GetLastSelected());
            else
                range.Select(range.GetFirstSelected(), limited);
            break;
        }
        case 19: {
            // Kept because the next statement overwrites the kind, and the reset depends on
            // whether the switch goes to or from the wavelength axis.
            const int before = s.y_axis_selected[p][c];
            s.y_axis_selected[p][c] = Limit(n, static_cast<int>(FrequencyAxisOptions().size()));
            // The resampled wavelength axis numbers its samples otherwise than the frequency axes:
            // a selection kept across that switch would select another part of the spectrum.
            if ((before == kSpectralWavelength) != (s.y_axis_selected[p][c] == kSpectralWavelength))
                view.ResetSpectrumSelector(p, view.GetSpectrumSelector(p).GetPointCount());
            break;
        }
        case 20:
        case 21: {
            const int kind = s.y_axis_selected[p][c];
            if (c != kContentSpectrogram || kind == kSpectralHidden) break;
            CPlotRangeSelector& range = view.GetSpectrumSelector(p);
            // The typed value is converted by the current axis kind first and limited to the
            // selector's points afterwards, as for the time limits.
            const int limited = std::clamp(NearestSpectralSample(view, p, kind, value), 0,
                                           std::max(range.GetPointCount() - 1, 0));
            if (id == 20)
                range.Select(limited, range.GetLastSelected());
            else
                range.Select(range.GetFirstSelected(), limited);
            break;
        }
        case 24:
            s.interpolation[p] = Limit(n, static_cast<int>(InterpolationOptions().size()));
            break;
        case 25:
            s.spectrogram_resolution[p] = value;
            break;
        case 26:
            s.colormap_ID[p] = Limit(n, kColorMaps);
            break;
        case 27:
            s.number_of_colors[p] = n;
            break;
        case 28:
            s.show_projection_instead_2DMap[p] = on;
            break;
        case 29:
            s.y_normalized_scale[p] = on;
            break;
        case 30:
            s.show_real[p] = on;
            break;
        case 31:
            s.show_imag[p] = on;
            break;
        case 32:
            s.show_phase[p] = on;
            break;
        case 33:
            s.show_cross_sections[p] = on;
            break;
        case 34:
            (oneD ? s.scale_log[p] : s.scale_log2D[p]) = on;
            break;
        case 35:
            (oneD ? s.auto_scale_y_axis[p] : s.auto_scale_2D_scale[p]) = on;
            break;
        case 36:
            (oneD ? s.scale_max[p] : s.scale_max_2D[p]) = value;
            break;
        case 37:
            (oneD ? s.scale_min[p] : s.scale_min_2D[p]) = value;
            break;
        case 38:
            (oneD ? s.scale_ref[p] : s.scale_ref_2D[p]) = value;
            break;
        case 39:
            (oneD ? s.scale_dyn_range[p] : s.scale_dyn_range_2D[p]) = value;
            break;
        default:
            // An id without a case leaves here, so it causes neither marks nor a redraw.
            return;
    }

    // The last flag asks for the spectrogram to be computed. It is passed as true only when the
    // panel has just become a spectrogram or its resolution was edited; other changes reuse the
    // call without it.
    auto recreate = [&](bool computeSpectrogram) {
        view.RecreateContent(doc.FirstFieldShown, doc.FirstSpectrum, doc.TemporalPhase, doc.SpectralPhase, p,
                             true, true, true, computeSpectrogram, &doc.MemorySpectrumShown);
    };
    // Old marks are hidden in either case, but the panel is marked only when its own settings
    // changed.
    auto marks = [&](bool changed) {
        view.HidePanelMarks();
        if (changed) view.MarkPanelChanged(p);
    };
    bool rebuild = false;
    switch (id) {
        // These items alter how existing content is painted, so marks and the final redraw are
        // enough.
        case 14:
        case 24:
        case 26:
        case 27:
            marks(true);
            break;
        // Selecting another panel changes no content: marks are hidden without setting a new one,
        // and the grid is rebuilt for the newly selected panel.
        case 0:
        case 28:
            marks(id == 28);
            rebuild = true;
            break;
        case 1:
        case 15:
        case 16:
        case 17:
        case 19:
        case 20:
        case 21:
        case 29:
        case 36:
        case 37:
        case 38:
        case 39: {
            marks(true);
            // Needed because c still holds the content from before an edit of item 1.
            const int now = s.content_id[p];
            recreate(id == 1 && now == kContentSpectrogram);
            // The propagation maps are built when a panel switches to one of these two contents,
            // not on later axis or limit edits.
            if (id == 1 && (now == kContentTemporalPropagation || now == kContentSpectralPropagation))
                doc.BuildPropagationMaps(true, true, false);
            // The rebuild shows what was really stored: a typed time of 1.5 ps comes back as the
            // time of the nearest sample. Item 29 affects no other item, so its grid stays.
            rebuild = id != 29;
            break;
        }
        case 25:
        case 34:
        case 35:
            marks(true);
            // Goes out before the content is recreated. The typed limits, items 36 to 39, skip
            // this request and only recreate.
            SendRequest(doc, &CViewUpdateRequest::bDecibelRanges);
            recreate(id == 25);
            rebuild = true;
            break;
        // The remaining items, such as title, spacing, splits and the extra curves, need only the
        // redraw below.
        default:
            break;
    }
    // Comes after the value is stored and the content recreated, because Build reads the settings,
    // selectors and axes afresh. It also replaces m_groups, so item pointers obtained earlier must
    // not be used after this call.
    if (rebuild) InitPropList(m_pView);
    SendRequest(doc, &CViewUpdateRequest::bRedraw);
}

}  // namespace lumivo
