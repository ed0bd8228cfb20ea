#pragma once
// What the document's files need beyond the document itself: the project-load choices that the
// application keeps while it runs, the dialog that asks for them, the binder of the parameter-variation
// definition, and the folder of the settings bundle.

#include <array>
#include <string>

namespace lumivo {

class CLumivoDoc;
class CXmlArchive;

// The eight choices of the project-load dialog, in the order of its boxes: field data, view settings,
// NLSE parameter, create pulse settings, multi-element settings, plotter, parameter variation, user
// defined measures. 1 is chosen. All 1 at start-up; not stored.
enum ProjectChoice : int {
    kChoiceFieldData = 0,
    kChoiceViewSettings,
    kChoiceParameter,
    kChoicePulseCreation,
    kChoiceMultiElement,
    kChoicePlotter,
    kChoiceParameterVariation,
    kChoiceUserDefined,
    kProjectChoiceCount
};
using ProjectChoices = std::array<int, kProjectChoiceCount>;
ProjectChoices& LoadProjectChoices();

// The project-load dialog ("Select project details to load"). Ask shows it preset with choices and,
// on "Load" or "Load all", stores the result into choices and returns true; false on "Cancel".
class IProjectLoadPrompt {
public:
    virtual ~IProjectLoadPrompt() = default;
    virtual bool Ask(ProjectChoices& choices) = 0;
};
// The prompt the GUI installs (null restores the default, which takes the choices as they are).
// Returns the previous one.
IProjectLoadPrompt* SetProjectLoadPrompt(IProjectLoadPrompt* prompt);

// Binds the parameter-variation definition of the document to an archive. The document's own
// binder (CParameterVariationSettings::RegisterXml) is installed from the start; null binds nothing.
using ParameterVariationBinder = void (*)(CLumivoDoc& document, CXmlArchive& archive);
void SetParameterVariationBinder(ParameterVariationBinder binder);
ParameterVariationBinder GetParameterVariationBinder();

// The folder of the settings bundle ($XDG_DATA_HOME, else $HOME/.local/share, then "lumivo"),
// whether it exists or not; empty when there is no home folder.
std::string GetSettingsFolderPath();

// The nine files of the settings bundle, in the order they are read and written.
inline constexpr std::array<const char*, 9> kSettingsBundleFiles{
    "user_defined-20220304.xml",          "propagation-parameter-20220221.xml",
    "view-settings-20220221.xml",         "plotter-settings-20220221.xml",
    "pv-settings-20220221.xml",           "recent_file_list_ppf-20211030.xml",
    "recent_file_list_view-20211030.xml", "recent_file_list_plotter-20211115.xml",
    "recent_file_list_pv-20211205.xml"};

// Appends the archive's records to the file of the bundle folder, created or emptied first, and
// completes it. 0, 4 when there is no bundle folder, else the archive's error code.
int WriteSettingsFile(CXmlArchive& archive, const std::string& fileName);
// Loads the file of the bundle folder and reads its records into the bound variables. 0, 4 when there
// is no bundle folder, else the load error code.
int ReadSettingsFile(CXmlArchive& archive, const std::string& fileName);

// The project filter of the file dialogs and its extension.
inline constexpr const char* kProjectFilter = " Projects (*.lvprx)|*.lvprx||";
inline constexpr const char* kProjectExtension = "lvprx";

}  // namespace lumivo
