#pragma once
// The settings of the main view: panel arrangement, text sizes, spacings, the text panel and, per
// panel (four), its content, axes, scales and map options. Members are named by the keys under which
// the view groups store them. A new document (SetDocumentDefaults) resets the arrangement, contents,
// axis ranges and scales; fonts, spacings, splittings, axis kinds and colour-map settings stay as the
// user left them.

#include <array>
#include <string>

namespace lumivo {

// Panel contents, the values of "content_id".
enum PanelContent : int {
    kContentNone = 0,
    kContentField = 1,
    kContentSpectrum = 2,
    kContentTemporalPropagation = 3,
    kContentSpectralPropagation = 4,
    kContentSpectrogram = 5,
};
inline constexpr int kPanelCount = 4;
inline constexpr int kPanelContentCount = 6;

class CViewSettings {
public:
    template <typename T>
    using PerPanel = std::array<T, kPanelCount>;

    // Every setting at the default of a new installation.
    CViewSettings();

    // Sets again what a new or opened document starts from; the other settings stay.
    void SetDocumentDefaults();

    // The key prefix of a content's axis kinds ("Temporal_Propagation" for
    // "Temporal_Propagation.x_axis_selected"); empty outside 0 to 5.
    static std::string GetContentKeyName(int content);

    // "View.General"
    int number_of_views = 4;
    int textfont_size = 10;
    int axistitlefont_size = 15;
    int titlefont_size = 20;
    int text_scaling = 100;
    int outter_space = 3;
    int inner_space_h = 3;
    int inner_space_v = 3;
    int inner_space_h2 = 3;
    int inner_space_v2 = 3;

    // "View.Misc"
    bool display_memory = false;
    bool show_information_text = true;
    bool show_info_position = true;
    bool show_info_energy = true;
    bool show_info_power = true;
    bool show_info_counter = true;
    int vertical_splitting = 50;
    int horizontal_splitting = 50;
    int vertical_sub_splitting = 50;
    int horizontal_sub_splitting = 50;
    int title_space = 15;

    // The names of the six contents; "Field" is the title of a content-1 panel.
    std::array<std::string, kPanelContentCount> content_names{
        "None", "Field", "Spectrum", "Temporal Propagation", "Spectral Propagation", "Spectrogram"};

    // "View.1" to "View.4"
    PerPanel<int> content_id{kContentField, kContentSpectrum, kContentTemporalPropagation,
                             kContentSpectralPropagation};
    // [panel][content]: the axis kind chosen for each content of the panel.
    PerPanel<std::array<int, kPanelContentCount>> x_axis_selected;
    PerPanel<std::array<int, kPanelContentCount>> y_axis_selected;
    PerPanel<bool> show_title;
    PerPanel<bool> auto_scale_x_axis;
    PerPanel<bool> x_on_y_auto_scale;
    PerPanel<bool> auto_scale_y_axis;
    PerPanel<double> x_axis_start{};
    PerPanel<double> x_axis_stop{};
    PerPanel<double> x_on_y_axis_start{};
    PerPanel<double> x_on_y_axis_stop{};
    PerPanel<double> y_axis_start{};
    PerPanel<double> y_axis_stop{};
    PerPanel<bool> y_normalized_scale{};
    PerPanel<bool> scale_log{};
    PerPanel<double> scale_min{};
    PerPanel<double> scale_max;
    PerPanel<double> scale_ref{};
    PerPanel<double> scale_dyn_range;
    PerPanel<bool> show_real{};
    PerPanel<bool> show_imag{};
    PerPanel<bool> show_phase{};
    PerPanel<bool> show_cross_sections{};
    PerPanel<bool> show_projection_instead_2DMap{};
    PerPanel<int> alpha_blending;
    PerPanel<bool> auto_scale_2D_scale;
    PerPanel<bool> scale_log2D{};
    PerPanel<double> scale_min_2D{};
    PerPanel<double> scale_max_2D;
    PerPanel<double> scale_ref_2D{};
    PerPanel<double> scale_dyn_range_2D;
    PerPanel<int> number_of_colors;
    PerPanel<double> spectrogram_resolution;
    PerPanel<int> colormap_ID;
    PerPanel<int> interpolation;
    // Indexed by the panel count: element 1 arranges two panels (0 side by side, otherwise one above
    // the other), element 3 four panels.
    PerPanel<int> view_rect_option_ID{0, 1, 0, 0};
};

}  // namespace lumivo
