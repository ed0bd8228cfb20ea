/*
 * Supplies the values a view starts with and the key prefixes for its panel contents. The
 * constructor sets what a new document leaves alone, then calls SetDocumentDefaults for the rest,
 * so a fresh installation and a new document share one set of starting values.
 */
#include "CViewSettings.h"

namespace lumivo {

CViewSettings::CViewSettings() {
    // Each panel gets axis kind 0 for content 0 and kind 2 for the five others.
    for (auto& kinds : x_axis_selected) kinds = {0, 2, 2, 2, 2, 2};
    y_axis_selected = x_axis_selected;
    alpha_blending.fill(50);
    number_of_colors.fill(1024);
    spectrogram_resolution.fill(250.0);
    colormap_ID.fill(3);
    interpolation.fill(3);
    // Must stay: members such as show_title and scale_max have no initialiser in the class and get
    // their first value here.
    SetDocumentDefaults();
}

void CViewSettings::SetDocumentDefaults() {
    number_of_views = 4;
    outter_space = 3;
    display_memory = false;
    content_id = {kContentField, kContentSpectrum, kContentTemporalPropagation, kContentSpectralPropagation};
    show_title.fill(true);
    auto_scale_x_axis.fill(true);
    x_on_y_auto_scale.fill(true);
    auto_scale_y_axis.fill(true);
    x_axis_start.fill(0.0);
    x_axis_stop.fill(0.0);
    x_on_y_axis_start.fill(0.0);
    x_on_y_axis_stop.fill(0.0);
    y_normalized_scale.fill(false);
    scale_log.fill(false);
    scale_min.fill(0.0);
    scale_max.fill(100.0);
    scale_ref.fill(0.0);
    scale_dyn_range.fill(30.0);
    show_real.fill(false);
    show_imag.fill(false);
    show_phase.fill(false);
    show_cross_sections.fill(false);
    auto_scale_2D_scale.fill(true);
    scale_log2D.fill(false);
    scale_min_2D.fill(0.0);
    scale_max_2D.fill(100.0);
    scale_ref_2D.fill(0.0);
    scale_dyn_range_2D.fill(30.0);
    view_rect_option_ID = {0, 1, 0, 0};
}

std::string CViewSettings::GetContentKeyName(int content) {
    static const std::array<const char*, kPanelContentCount> names{
        "None", "Field", "Spectrum", "Temporal_Propagation", "Spectral_Propagation", "Spectrogram"};
    // The array access below is unchecked, so this test has to come first.
    if (content < 0 || content >= kPanelContentCount) return {};
    return names[content];
}

}  // namespace lumivo
