#pragma once
// The settings groups of the document that projects, the settings bundle and the definition files
// share. Each function only binds members to keys of named groups of the archive; the caller then
// writes the archive to a file or reads a file into it. A key missing from a file leaves its member
// unchanged.

namespace lumivo {

class CLumivoDoc;
class CPlotterSettings;
class CViewSettings;
class CXmlArchive;

// "measurement-userdefined-settings": the ten user-defined measurement expressions of the
// measured-values pane's current table. Binds nothing while there is no such pane.
void RegisterUserDefinedMeasuresXml(CLumivoDoc& document, CXmlArchive& archive);
// "multi-element-settings": the loop settings and the element file table.
void RegisterMultiElementSettingsXml(CLumivoDoc& document, CXmlArchive& archive);
// "Data-Plots_0" .. "Data-Plots_6", "x-axis", "y-axis-left", "y-axis-right", "General".
void RegisterPlotterSettingsXml(CPlotterSettings& settings, CXmlArchive& archive);
// "View.General", "View.Misc", "View.1" .. "View.4".
void RegisterViewSettingsXml(CViewSettings& settings, CXmlArchive& archive);

}  // namespace lumivo
