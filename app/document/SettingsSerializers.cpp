/*
 * Ties members of the document, the plotter, the views and the measurement pane to group and key
 * names of an archive. The functions do no input or output of their own: they pass the address of
 * each member, and the archive later moves values between these addresses and a file. One list of
 * registrations thus serves both loading and saving, and a setting added to it takes part in both.
 * The bound objects must stay alive and in place until the archive is done with them. The group
 * and key strings are the file format, so a renamed string no longer matches files saved before.
 */
#include "SettingsSerializers.h"

#include <algorithm>
#include <string>

#include "CLumivoDoc.h"
#include "CMeasuredValueTable.h"
#include "CPlotterSettings.h"
#include "CViewSettings.h"
#include "CXmlArchive.h"
#include "IMeasurementHost.h"

namespace lumivo {

// Without a docked pane the group stays unbound, so a save leaves it out and a load passes over
// it. The document argument goes unused because the expressions belong to the pane's table, not to
// the document.
void RegisterUserDefinedMeasuresXml(CLumivoDoc& /*document*/, CXmlArchive& archive) {
    IMeasurementHost* pane = GetDockedMeasurementPane();
    if (pane == nullptr) return;
    // Taken by reference, so that the addresses registered below lie in the pane's own table and
    // not in a copy that ends with this function.
    CMeasuredValueTable& table = pane->GetCurrentTable();
    const CXmlRecordKey key("measurement-userdefined-settings");
    // The index is part of the key: the expression at index 3 goes under "user_defined_3".
    // Reordering the expressions would attach stored texts to other entries.
    for (int k = 0; k < kUserDefinedMeasureCount; ++k)
        archive.RegisterString(&table.user_expression[k], key, "user_defined_" + std::to_string(k));
}

// The scalar loop settings and the columns of the element file table share one group, so a load
// that binds it brings in the settings together with the elements they apply to.
void RegisterMultiElementSettingsXml(CLumivoDoc& document, CXmlArchive& archive) {
    const CXmlRecordKey key("multi-element-settings");
    archive.RegisterInt(&document.ME_consider, key, "ME_consider");
    archive.RegisterInt(&document.ME_ConvergenceMinimumAverage, key, "ME_ConvergenceMinimumAverage");
    archive.RegisterDouble(&document.ME_ConvergencyLevel, key, "ME_ConvergencyLevel");
    archive.RegisterInt(&document.ME_number_of_loops, key, "ME_number_of_loops");
    archive.RegisterInt(&document.ME_slices_to_write, key, "ME_slices_to_write");
    CElementFileTable& table = document.ElementFileTable;
    // The array calls pass a start address and no length, so the number of elements has to agree
    // between the table and the archive. Entry i of the six flag arrays and of file_elements
    // belongs to the same element; the columns are stored separately and stay aligned by position
    // alone.
    archive.RegisterBoolArray(table.buse_in_forward_loop.data(), key, "buse_in_forward_loop");
    archive.RegisterBoolArray(table.buse_in_backward_loop.data(), key, "buse_in_backward_loop");
    archive.RegisterBoolArray(table.bSave_fw.data(), key, "bSave_fw");
    archive.RegisterBoolArray(table.bSave_bw.data(), key, "bSave_bw");
    archive.RegisterBoolArray(table.bUpdate_fw.data(), key, "bUpdate_fw");
    archive.RegisterBoolArray(table.bUpdate_bw.data(), key, "bUpdate_bw");
    archive.RegisterStringArray(table.file_elements.data(), key, "file_elements");
}

// The data sets come first, each in a group of its own, then the three axes and the general chart
// settings. The groups let data sets reuse the same key names without clashing.
void RegisterPlotterSettingsXml(CPlotterSettings& s, CXmlArchive& archive) {
    for (int k = 0; k < kPlotterDataSetCount; ++k) {
        CPlotterDataSet& set = s.data[k];
        // The position in s.data names the group: index 0 is stored as "Data-Plots_0". Moving a
        // data set to another index therefore also moves it to another group in the file.
        const CXmlRecordKey key("Data-Plots_" + std::to_string(k));
        archive.RegisterBool(&set.bShowData, key, "bShowData");
        archive.RegisterString(&set.y_str_to_parse, key, "y_str_to_parse");
        archive.RegisterString(&set.y_label, key, "y_label");
        archive.RegisterInt(&set.linewidth_y, key, "linewidth_y");
        archive.RegisterBool(&set.bShowMarker, key, "bShowMarker");
        archive.RegisterBool(&set.bIsLeft, key, "bIsLeft");
        archive.RegisterInt(&set.LineType, key, "LineType");
        archive.RegisterInt(&set.data_from, key, "data_from");
        archive.RegisterInt(&set.data_to, key, "data_to");
        archive.RegisterRgb(&set.color, key, "color");
        archive.RegisterRgb(&set.marker_color, key, "marker_color");
        archive.RegisterRgb(&set.marker_line_color, key, "marker_line_color");
        archive.RegisterInt(&set.marker_size, key, "marker_size");
    }
    // Key strings repeat the member names to the letter, so renaming a member calls for leaving
    // its string alone if earlier files are to be read.
    const CXmlRecordKey x("x-axis");
    archive.RegisterString(&s.str_x, x, "str_x");
    archive.RegisterString(&s.x_axis_title, x, "x_axis_title");
    archive.RegisterDouble(&s.range_x_min, x, "range_x_min");
    archive.RegisterDouble(&s.range_x_max, x, "range_x_max");
    archive.RegisterInt(&s.auto_scale_x, x, "auto_scale_x");
    archive.RegisterInt(&s.bminorGridX, x, "bminorGridX");
    archive.RegisterInt(&s.bIntervalInterlacingX, x, "bIntervalInterlacingX");
    archive.RegisterInt(&s.bGridX, x, "bGridX");
    archive.RegisterInt(&s.bShowLogX, x, "bShowLogX");
    // The left axis keys for title and range carry the "m_" prefix and those of the right axis do
    // not. The strings have to stay different in this way, since stored files hold them as they
    // are.
    const CXmlRecordKey left("y-axis-left");
    archive.RegisterString(&s.m_yl_axis_title, left, "m_yl_axis_title");
    archive.RegisterDouble(&s.m_range_y_min, left, "m_range_y_min");
    archive.RegisterDouble(&s.m_range_y_max, left, "m_range_y_max");
    archive.RegisterInt(&s.auto_scale_y, left, "auto_scale_y");
    archive.RegisterInt(&s.bminorGridY, left, "bminorGridY");
    archive.RegisterInt(&s.bIntervalInterlacingY, left, "bIntervalInterlacingY");
    archive.RegisterInt(&s.bGridY, left, "bGridY");
    archive.RegisterInt(&s.bShowLogY, left, "bShowLogY");
    const CXmlRecordKey right("y-axis-right");
    archive.RegisterString(&s.yr_axis_title, right, "yr_axis_title");
    archive.RegisterDouble(&s.range_yr_min, right, "range_yr_min");
    archive.RegisterDouble(&s.range_yr_max, right, "range_yr_max");
    archive.RegisterInt(&s.auto_scale_yr, right, "auto_scale_yr");
    archive.RegisterInt(&s.bminorGridYr, right, "bminorGridYr");
    archive.RegisterInt(&s.bIntervalInterlacingYr, right, "bIntervalInterlacingYr");
    archive.RegisterInt(&s.bGridYr, right, "bGridYr");
    archive.RegisterInt(&s.bShowLogYr, right, "bShowLogYr");
    // The register call has to fit the member's type, because the archive works through the
    // pointer: the two font weights are long, while the two font sizes are double.
    const CXmlRecordKey general("General");
    archive.RegisterRgb(&s.chart_bk_clr, general, "chart_bk_clr");
    archive.RegisterInt(&s.LegendType, general, "LegendType");
    archive.RegisterInt(&s.bLegendOverlay, general, "bLegendOverlay");
    archive.RegisterDouble(&s.fontsize_of_axis_labels, general, "fontsize_of_axis_labels");
    archive.RegisterLong(&s.fontweight_of_labels, general, "fontweight_of_labels");
    archive.RegisterDouble(&s.fontsize_of_axis_name, general, "fontsize_of_axis_name");
    archive.RegisterLong(&s.fontweight_of_names, general, "fontweight_of_names");
}

// Settings shared by the whole view go to two groups, followed by one group for each panel. The
// arrays in the settings are indexed by panel, and the per-panel part binds one element of each.
void RegisterViewSettingsXml(CViewSettings& s, CXmlArchive& archive) {
    const CXmlRecordKey general("View.General");
    archive.RegisterInt(&s.number_of_views, general, "number_of_views");
    archive.RegisterInt(&s.textfont_size, general, "textfont_size");
    archive.RegisterInt(&s.axistitlefont_size, general, "axistitlefont_size");
    archive.RegisterInt(&s.titlefont_size, general, "titlefont_size");
    archive.RegisterInt(&s.text_scaling, general, "text_scaling");
    archive.RegisterInt(&s.outter_space, general, "outter_space");
    archive.RegisterInt(&s.inner_space_h, general, "inner_space_h");
    archive.RegisterInt(&s.inner_space_v, general, "inner_space_v");
    archive.RegisterInt(&s.inner_space_h2, general, "inner_space_h2");
    archive.RegisterInt(&s.inner_space_v2, general, "inner_space_v2");
    const CXmlRecordKey misc("View.Misc");
    archive.RegisterBool(&s.display_memory, misc, "display_memory");
    archive.RegisterBool(&s.show_information_text, misc, "show_information_text");
    archive.RegisterBool(&s.show_info_position, misc, "show_info_position");
    archive.RegisterBool(&s.show_info_energy, misc, "show_info_energy");
    archive.RegisterBool(&s.show_info_power, misc, "show_info_power");
    archive.RegisterBool(&s.show_info_counter, misc, "show_info_counter");
    archive.RegisterInt(&s.vertical_splitting, misc, "vertical_splitting");
    archive.RegisterInt(&s.horizontal_splitting, misc, "horizontal_splitting");
    archive.RegisterInt(&s.vertical_sub_splitting, misc, "vertical_sub_splitting");
    archive.RegisterInt(&s.horizontal_sub_splitting, misc, "horizontal_sub_splitting");
    archive.RegisterInt(&s.title_space, misc, "title_space");
    // Panels count from 0 in memory and from 1 in the file, so v = 0 is stored under "View.1".
    for (int v = 0; v < kPanelCount; ++v) {
        const CXmlRecordKey key("View." + std::to_string(v + 1));
        archive.RegisterInt(&s.content_id[v], key, "content_id");
        // The axis choice is kept for each pair of panel and content, not just for the content now
        // shown, so a panel that changes its content finds the choice made earlier for it.
        for (int c = 0; c < kPanelContentCount; ++c) {
            // A copy, because the replacement below must not alter the content names held by the
            // settings.
            std::string name = s.content_names[c];
            // Spaces become underscores before the name enters a key: a content called "a b"
            // yields "a_b.x_axis_selected". Content names are thus part of the file format;
            // rewording one changes its keys, and two names that differ just in a space and an
            // underscore would share one.
            std::replace(name.begin(), name.end(), ' ', '_');
            archive.RegisterInt(&s.x_axis_selected[v][c], key, name + ".x_axis_selected");
            archive.RegisterInt(&s.y_axis_selected[v][c], key, name + ".y_axis_selected");
        }
        // From here on there is one value per panel whatever its content, so the keys need no
        // content name in front.
        archive.RegisterBool(&s.show_title[v], key, "show_title");
        archive.RegisterBool(&s.auto_scale_x_axis[v], key, "auto_scale_x_axis");
        archive.RegisterDouble(&s.x_axis_start[v], key, "x_axis_start");
        archive.RegisterDouble(&s.x_axis_stop[v], key, "x_axis_stop");
        archive.RegisterBool(&s.x_on_y_auto_scale[v], key, "x_on_y_auto_scale");
        archive.RegisterDouble(&s.x_on_y_axis_start[v], key, "x_on_y_axis_start");
        archive.RegisterDouble(&s.x_on_y_axis_stop[v], key, "x_on_y_axis_stop");
        archive.RegisterBool(&s.auto_scale_y_axis[v], key, "auto_scale_y_axis");
        archive.RegisterDouble(&s.y_axis_start[v], key, "y_axis_start");
        archive.RegisterDouble(&s.y_axis_stop[v], key, "y_axis_stop");
        archive.RegisterBool(&s.y_normalized_scale[v], key, "y_normalized_scale");
        archive.RegisterBool(&s.show_real[v], key, "show_real");
        archive.RegisterBool(&s.show_imag[v], key, "show_imag");
        archive.RegisterBool(&s.show_phase[v], key, "show_phase");
        archive.RegisterBool(&s.show_cross_sections[v], key, "show_cross_sections");
        archive.RegisterBool(&s.show_projection_instead_2DMap[v], key, "show_projection_instead_2DMap");
        archive.RegisterInt(&s.alpha_blending[v], key, "alpha_blending");
        archive.RegisterBool(&s.auto_scale_2D_scale[v], key, "auto_scale_2D_scale");
        archive.RegisterBool(&s.scale_log2D[v], key, "scale_log2D");
        archive.RegisterDouble(&s.spectrogram_resolution[v], key, "spectrogram_resolution");
        archive.RegisterInt(&s.number_of_colors[v], key, "number_of_colors");
        archive.RegisterInt(&s.colormap_ID[v], key, "colormap_ID");
        archive.RegisterInt(&s.interpolation[v], key, "interpolation");
        archive.RegisterInt(&s.view_rect_option_ID[v], key, "view_rect_option_ID");
        // The limits with the "_2D" ending are bound apart from the plain ones further down, so a
        // panel keeps both sets.
        archive.RegisterDouble(&s.scale_min_2D[v], key, "scale_min_2D");
        archive.RegisterDouble(&s.scale_max_2D[v], key, "scale_max_2D");
        archive.RegisterDouble(&s.scale_ref_2D[v], key, "scale_ref_2D");
        archive.RegisterDouble(&s.scale_dyn_range_2D[v], key, "scale_dyn_range_2D");
        archive.RegisterDouble(&s.scale_min[v], key, "scale_min");
        archive.RegisterDouble(&s.scale_max[v], key, "scale_max");
        archive.RegisterDouble(&s.scale_ref[v], key, "scale_ref");
        archive.RegisterDouble(&s.scale_dyn_range[v], key, "scale_dyn_range");
        archive.RegisterBool(&s.scale_log[v], key, "scale_log");
    }
}

}  // namespace lumivo
