// The document's files: the XML project, the older archive project, the settings bundle and the
// definition files.

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "CArchive.h"
#include "CFilePath.h"
#include "CLumivoDoc.h"
#include "CXmlArchive.h"
#include "ElementSetup.h"
#include "FieldArchive.h"
#include "IDocumentPanes.h"
#include "ParameterFileLoader.h"
#include "PropagationDriver.h"
#include "ProjectFiles.h"
#include "RegularFile.h"
#include "SafeArchive.h"
#include "SettingsSerializers.h"
#include "UiServices.h"
#include "UserFolders.h"

namespace lumivo {

namespace {

IProjectLoadPrompt* g_prompt = nullptr;

void BindParameterVariation(CLumivoDoc& document, CXmlArchive& archive) {
    document.ParameterVariationSettings.RegisterXml(archive);
}

ParameterVariationBinder g_pvBinder = &BindParameterVariation;

constexpr const char* kLegacyExtension = ".qox";
constexpr const char* kHeaderGroup = "project-header";
constexpr const char* kNoOlderProjectText =
    "read with errors - might be an old file format, please save with current version";
// The newer of the older projects stores the loop's slot count before the slots. The loop has ten
// elements; a file with a few more is read (the first ten kept), but a count far beyond any loop is
// no slot count: read slot by slot, a claim of 2^31 - 1 took minutes to reach the end of a large file.
constexpr int32_t kMaxStoredSlots = 100;

bool Exists(const std::string& path) { return CanOpenRegularFile(path); }

// The text after the last dot of the name (not of a folder), or empty.
std::string ExtensionAfterDot(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return path.substr(dot + 1);
}

bool IsLegacyProject(const std::string& path) {
    const std::string extension = ExtensionAfterDot(path);
    return !extension.empty() && "." + extension == kLegacyExtension;
}

std::string ErrorName(int code) {
    return code == 0 ? std::string() : tinyxml2::XMLDocument::ErrorIDToName(static_cast<tinyxml2::XMLError>(code));
}

void ShowWriteError(const std::string& reason) { Ui().MessageBox("Error writing file: " + reason, "lumivo", kMbOk); }

// Appends everything bound so far and completes the file; the error text, or empty on success.
std::string WriteArchive(CXmlArchive& archive, const std::string& path) {
    const int code = archive.AppendToFile(path, true);
    if (code != 0) {
        archive.CloseOutput();
        return ErrorName(code);
    }
    if (!archive.CloseOutput()) return "the file could not be completed";
    return {};
}

// Loads the archive's file; a message names the failure. True when it loaded.
bool LoadProjectArchive(CXmlArchive& archive, const std::string& path) {
    const int code = archive.LoadFile(path);
    if (code == 0) return true;
    if (archive.LastOpenError() != 0) {
        // Missing, a folder or a FIFO, or larger than any project the program writes.
        Ui().MessageBox(
            "The project '" + path + "' could not be opened: " + OpenErrorText(archive.LastOpenError()),
            "lumivo", kMbOk | kMbIconError);
        return false;
    }
    const std::string reason = code == 5 ? std::string("not a lumivo project") : ErrorName(code);
    Ui().MessageBox("The project '" + path + "' could not be read: " + reason, "lumivo", kMbOk | kMbIconError);
    return false;
}

// Where along a propagation the fields were taken, stored with them, so that a reopened project
// shows the position its fields are at. A project written without it opens at position 0.
void RegisterProjectPosition(CPropagationPosition& position, CXmlArchive& archive) {
    CPropagationPosition::RegisterXml(position, archive, -1, -1, -1);
}

void ReadBoolFlags(CArchive& ar, std::array<bool, kLoopElementCount>& flags, int count) {
    for (int k = 0; k < count; ++k) flags[k] = ar.ReadByte() != 0;
}

}  // namespace

ProjectChoices& LoadProjectChoices() {
    static ProjectChoices choices{1, 1, 1, 1, 1, 1, 1, 1};
    return choices;
}

IProjectLoadPrompt* SetProjectLoadPrompt(IProjectLoadPrompt* prompt) {
    IProjectLoadPrompt* previous = g_prompt;
    g_prompt = prompt;
    return previous;
}

void SetParameterVariationBinder(ParameterVariationBinder binder) { g_pvBinder = binder; }
ParameterVariationBinder GetParameterVariationBinder() { return g_pvBinder; }

std::string GetSettingsFolderPath() { return GetLumivoDataFolderPath(); }

int WriteSettingsFile(CXmlArchive& archive, const std::string& fileName) {
    const std::string folder = GetSettingsFolderPath();
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) return 4;
    const std::string path = folder + "/" + fileName;
    const int code = archive.AppendToFile(path, true);
    if (!archive.CloseOutput() && code == 0) return CXmlArchive::kFileError;
    return code;
}

int ReadSettingsFile(CXmlArchive& archive, const std::string& fileName) {
    const std::string folder = GetSettingsFolderPath();
    if (folder.empty()) return 4;
    const int code = archive.LoadFile(folder + "/" + fileName);
    if (code == 0) archive.ReadRecords(true);
    return code;
}

// ---- XML project ----

bool CLumivoDoc::SerializeProject(const std::string& path, bool write, bool fields, bool plotter, bool view,
                                  bool parameter, bool lastPropagationFile, bool multiElement,
                                  bool userDefined) {
    CXmlArchive archive;
    const CXmlRecordKey header(kHeaderGroup);
    if (fields) archive.RegisterInt(&CurrentData.bUseSecondField, header, "bUseSecondField");
    if (lastPropagationFile) archive.RegisterString(&last_bpf_filename_used, header, "last_bpf_filename_used");

    if (!write) {
        if (archive.LoadFile(path) != 0) return false;
        archive.ReadRecords(true);
        ReadProjectSections(archive, fields, plotter, view, parameter, multiElement, userDefined);
        return true;
    }

    int code = archive.AppendToFile(path, true);
    if (code == 0) {
        if (fields) {
            CDataArrayComplex::RegisterXml(CurrentData.FirstField, archive, -1, -1, 0);
            if (CurrentData.bUseSecondField != 0)
                CDataArrayComplex::RegisterXml(CurrentData.SecondField, archive, -1, -1, 1);
            RegisterProjectPosition(CurrentData.Position, archive);
        }
        if (parameter) {
            if (CNLSEParameter* set = GetCurrentParameter(true, true)) set->RegisterXml(archive, -1, -1);
        }
        if (multiElement) RegisterMultiElementSettingsXml(*this, archive);
        if (userDefined) RegisterUserDefinedMeasuresXml(*this, archive);
        if (plotter) RegisterPlotterSettingsXml(PlotterSettings, archive);
        if (view) RegisterViewSettingsXml(ViewSettings, archive);
        code = archive.AppendToFile(path, true);
    }
    if (code != 0) {
        archive.CloseOutput();
        ShowWriteError(ErrorName(code) + " (" + path + ")");
        return false;
    }
    if (!archive.CloseOutput()) {
        ShowWriteError("the file could not be completed (" + path + ")");
        return false;
    }
    return true;
}

void CLumivoDoc::ReadProjectSections(CXmlArchive& archive, bool fields, bool plotter, bool view, bool parameter,
                                     bool multiElement, bool userDefined) {
    if (fields) {
        CDataArrayComplex::RegisterXml(CurrentData.FirstField, archive, -1, -1, 0);
        if (CurrentData.bUseSecondField != 0)
            CDataArrayComplex::RegisterXml(CurrentData.SecondField, archive, -1, -1, 1);
        RegisterProjectPosition(CurrentData.Position, archive);
    }
    if (parameter) {
        if (CNLSEParameter* set = GetCurrentParameter(false, true)) {
            RefreshParameterPane();
            set->RegisterXml(archive, -1, -1);
        }
    }
    if (multiElement) RegisterMultiElementSettingsXml(*this, archive);
    if (userDefined) RegisterUserDefinedMeasuresXml(*this, archive);
    if (plotter) RegisterPlotterSettingsXml(PlotterSettings, archive);
    if (view) RegisterViewSettingsXml(ViewSettings, archive);
    archive.ReadRecords(true);
}

bool CLumivoDoc::OnSaveDocument(const std::string& path) {
    if (!SerializeProject(path, true, true, true, true, true, true, true, true)) return false;
    SetPathName(path);
    SetModifiedFlag(false);
    return true;
}

bool CLumivoDoc::OnOpenDocument(const std::string& path) {
    if (IsLegacyProject(path)) {
        CFileStream file;
        if (!file.Open(path, CFileStream::Mode::Read)) {
            Ui().MessageBox("The project '" + path + "' could not be opened: " + OpenErrorText(errno),
                            "lumivo", kMbOk | kMbIconError);
            return false;
        }
        try {
            CArchive archive(file, CArchive::load);
            // A file that is no older project was reported; the open fails and the document stays.
            if (!Serialize(archive, path)) return false;
        } catch (const CArchiveException&) {
            Ui().MessageBox("The project '" + path + "' could not be read: the file ends too early.", "lumivo",
                            kMbOk | kMbIconError);
            return false;
        }
        bReload = true;
        m_reloadSkipsProjectRows = true;
        SetPathName(path);
        SetModifiedFlag(false);
        return true;
    }

    // The file is loaded and the sections chosen before the document is reset, so that a file that
    // does not load, or a cancelled choice, leaves the open document as it was. The one parse then
    // serves both reading passes: the header says whether the second field is in the file.
    CXmlArchive archive;
    if (!LoadProjectArchive(archive, path)) return false;
    ProjectChoices choices = LoadProjectChoices();
    if (g_prompt != nullptr && !g_prompt->Ask(choices)) return false;
    LoadProjectChoices() = choices;

    DeleteContents();
    bReload = true;
    m_reloadSkipsProjectRows = true;
    const auto chosen = [&choices](ProjectChoice choice) { return choices[choice] == 1; };
    const CXmlRecordKey header(kHeaderGroup);
    if (chosen(kChoiceFieldData)) archive.RegisterInt(&CurrentData.bUseSecondField, header, "bUseSecondField");
    archive.RegisterString(&last_bpf_filename_used, header, "last_bpf_filename_used");
    archive.ReadRecords(true);
    ReadProjectSections(archive, chosen(kChoiceFieldData), chosen(kChoicePlotter), chosen(kChoiceViewSettings),
                        chosen(kChoiceParameter), chosen(kChoiceMultiElement), true);
    GetCurrentParameter(false, true);
    RefreshParameterPane();
    const CViewUpdateRequest everything(true);
    UpdateContents(&everything, nullptr);
    SetPathName(path);
    SetModifiedFlag(false);
    return true;
}

bool CLumivoDoc::OnFileOpen() {
    std::string path;
    if (!Ui().FileDialog(true, kProjectExtension, std::string(), kProjectFilter, path) || path.empty())
        return false;
    return OnOpenDocument(path);
}

bool CLumivoDoc::OnFileSave() {
    if (m_pathName.empty() || IsLegacyProject(m_pathName)) return OnFileSaveAs();
    return OnSaveDocument(m_pathName);
}

bool CLumivoDoc::OnFileSaveAs() {
    std::string proposal = "untitled." + std::string(kProjectExtension);
    if (!m_pathName.empty()) {
        const CFilePath current(m_pathName);
        proposal = current.GetPathWithoutExtension() + "." + kProjectExtension;
    }
    std::string path;
    if (!Ui().FileDialog(false, kProjectExtension, proposal, kProjectFilter, path) || path.empty()) return false;
    // The older archive format is read only: a chosen ".qox" name gets the project extension.
    if (IsLegacyProject(path)) path = CFilePath(path).GetPathWithoutExtension() + "." + kProjectExtension;
    return OnSaveDocument(path);
}

// ---- Older archive project ----

bool CLumivoDoc::Serialize(CArchive& ar, const std::string& path) {
    if (ar.IsStoring() || !IsLegacyProject(path)) return true;

    // Everything is read into copies first, so that a file that ends early changes nothing.
    CDocumentData data;
    std::string version;
    std::string folder;
    if (SerializeFieldPair(ar, path, data.bUseSecondField, &data.FirstField, &data.SecondField, false, version,
                           folder)) {
        Ui().AppendOutputText(kNoOlderProjectText);
        return false;
    }

    CElementFileTable table;
    bool failed = false;
    bool complete = true;
    if (version == "QOX.0001") {
        for (int k = 0; k < kLoopElementCount; ++k) {
            ar.ReadString(table.file_elements[k]);
            LocateElementFile(table.file_elements[k], folder, true);
        }
        ReadBoolFlags(ar, table.buse_in_forward_loop, kLoopElementCount);
        ReadBoolFlags(ar, table.buse_in_backward_loop, kLoopElementCount);
        for (auto* flags : {&table.bUpdate_fw, &table.bUpdate_bw, &table.bSave_fw, &table.bSave_bw}) {
            for (int k = 0; k < kLoopElementCount && !failed; ++k) {
                try {
                    (*flags)[k] = ar.ReadByte() != 0;
                } catch (const CArchiveException&) {
                    failed = true;
                }
            }
        }
    } else {
        const int32_t count = ar.ReadInt32();
        if (count > kMaxStoredSlots) {
            // No loop had that many elements: the file is no project of this format.
            Ui().AppendOutputText(kNoOlderProjectText);
            return false;
        }
        if (count <= 0) {
            complete = false;
        } else {
            // All stored entries are consumed, so that every later array starts where it was written;
            // the table keeps the first ten.
            std::string name;
            for (int k = 0; k < count; ++k) {
                ar.ReadString(name);
                if (k < kLoopElementCount) {
                    LocateElementFile(name, folder, false);
                    table.file_elements[k] = name;
                }
            }
            for (auto* flags : {&table.buse_in_forward_loop, &table.buse_in_backward_loop, &table.bUpdate_fw,
                                &table.bUpdate_bw, &table.bSave_fw, &table.bSave_bw}) {
                for (int k = 0; k < count; ++k) {
                    const bool flag = ar.ReadByte() != 0;
                    if (k < kLoopElementCount) (*flags)[k] = flag;
                }
            }
        }
    }

    DeleteContents();
    CurrentData = std::move(data);
    if (!complete) return true;
    if (failed) {
        // The file ended inside the last flag arrays: what was read stands, the rest keeps its values.
        ElementFileTable = table;
        return true;
    }
    if (CurrentData.bUseSecondField == 0) {
        CurrentData.SecondField.SetSize(CurrentData.FirstField.GetSize());
        CurrentData.SecondField.Clear();
    }
    ElementFileTable = table;
    for (int k = 0; k < kLoopElementCount; ++k) AssignElementFile(k, table.file_elements[k]);
    UpdateElementButtons(-1);
    return true;
}

void CLumivoDoc::LocateElementFile(std::string& name, const std::string& folder, bool quiet) {
    if (name.empty()) return;
    const CFilePath path(name);
    const std::string bare = path.fname + path.ext;
    int lastError = 0;
    for (const std::string& candidate : {folder + name, name, folder + bare}) {
        errno = 0;
        if (CanOpenRegularFile(candidate)) {
            name = candidate;
            return;
        }
        lastError = errno;
    }
    if (quiet) return;
    Ui().MessageBox(
        "Could not find propgation file: " + name + "\nAlso failed: " + folder + bare + "\n" +
            "The data file could not be opened because of this error: " + OpenErrorText(lastError),
        "lumivo", kMbOk);
}

void CLumivoDoc::AssignElementFile(int slot, const std::string& name) {
    // A file that cannot be opened is not assigned: the slot keeps what it had.
    if (slot < 0 || slot >= kLoopElementCount || name.empty() || !Exists(name)) return;
    ElementFileTable.file_elements[slot] = name;
    ElementFileTable.display_names[slot] = CFilePath(name).fname;
}
// ---- Settings bundle ----

void CLumivoDoc::SerializeSettingsBundle(bool read) {
    const auto run = [read](CXmlArchive& archive, const char* fileName) {
        if (read)
            ReadSettingsFile(archive, fileName);
        else
            WriteSettingsFile(archive, fileName);
    };
    const bool skipProjectRows = read && m_reloadSkipsProjectRows;
    for (int row = 0; row < static_cast<int>(kSettingsBundleFiles.size()); ++row) {
        if (skipProjectRows && row < 4) continue;
        CXmlArchive archive;
        const char* fileName = kSettingsBundleFiles[row];
        switch (row) {
            case 0:
                RegisterUserDefinedMeasuresXml(*this, archive);
                break;
            case 1: {
                if (m_panes == nullptr) continue;
                Parameter.parser = &Parser;
                Parser.UpdateFromDocument(this, &Parameter);
                if (!m_panes->HasParameterPane()) continue;
                m_panes->RefreshParameterPane(false, false, false);
                Parameter.RegisterXml(archive, -1, -1);
                break;
            }
            case 2:
                RegisterViewSettingsXml(ViewSettings, archive);
                break;
            case 3:
                RegisterPlotterSettingsXml(PlotterSettings, archive);
                break;
            case 4:
                if (g_pvBinder != nullptr) g_pvBinder(*this, archive);
                break;
            case 5:
                ParameterFileList.RegisterXml(archive);
                break;
            case 6:
                ViewFileList.RegisterXml(archive);
                break;
            case 7:
                PlotFileList.RegisterXml(archive);
                break;
            default:
                PVFileList.RegisterXml(archive);
                break;
        }
        run(archive, fileName);
    }
    if (read) {
        for (CFileListStore* list : {&ParameterFileList, &ViewFileList, &PlotFileList, &PVFileList}) list->Repair();
    }
}

void CLumivoDoc::OnCloseDocument() {
    if (m_panes != nullptr) {
        Parameter.parser = &Parser;
        Parser.UpdateFromDocument(this, &Parameter);
        if (m_panes->HasParameterPane()) m_panes->RefreshParameterPane(true, false, true);
    }
    // The settings of a first session are kept too: the folder is made here when no run made it.
    MakePrivateFolders(GetSettingsFolderPath());
    SerializeSettingsBundle(false);
    Parameter.parser = nullptr;
}

bool CLumivoDoc::ReadSettingsOnActivation(bool firstActivation) {
    if (!firstActivation && !bReload) return false;
    SerializeSettingsBundle(true);
    m_reloadSkipsProjectRows = false;
    GetCurrentParameter(false, true);
    // Showing the document is no change of it: a fresh start, a New and an Open stay unmodified, and
    // unsaved work stays modified.
    const bool modified = IsModified();
    const CViewUpdateRequest everything(true);
    UpdateContents(&everything, nullptr);
    SetModifiedFlag(modified);
    bReload = false;
    return true;
}

// ---- Definition files ----

bool CLumivoDoc::AskForFile(bool open, std::string& name, const char* extension, const char* defaultName,
                            const char* filter) {
    // A given name is used as it is, except a name to load from that no longer names a file (a stale
    // entry of a file list): the dialog then asks, proposing it, and the file chosen there is used.
    if (!name.empty() && (!open || Exists(name))) return true;
    std::string chosen;
    if (!Ui().FileDialog(open, extension, name.empty() ? std::string(defaultName) : name, filter, chosen) ||
        chosen.empty())
        return false;
    name = chosen;
    return true;
}

bool CLumivoDoc::ConfirmOverwrite(const std::string& name) {
    if (!Exists(name)) return true;
    return Ui().MessageBox("File '" + name + "' exists. Overwrite?", "lumivo", kMbYesNo | kMbIconQuestion) == kIdYes;
}

void CLumivoDoc::ReportLoad(const std::string& label, const std::string& name) {
    Ui().AppendOutputText(label + name);
    Ui().AppendOutputText(std::string("exists: ") + (name.empty() || Exists(name) ? "true" : "false"));
}

namespace {

// Save steps 3 and 4 of the XML definition files: write, then list or report.
void WriteDefinition(CXmlArchive& archive, const std::string& name, CFileListStore& list) {
    const std::string error = WriteArchive(archive, name);
    if (!error.empty())
        ShowWriteError(error);
    else
        list.AddFile(name);
}

}  // namespace

void CLumivoDoc::SavePVDefinition(std::string name) {
    if (!AskForFile(false, name, "pv-xml", "parameter-variation",
                    "parameter variation file (*.pv-xml)|*.pv-xml|All Files (*.*)|*.*||") ||
        !ConfirmOverwrite(name))
        return;
    CXmlArchive archive;
    if (g_pvBinder != nullptr) g_pvBinder(*this, archive);
    WriteDefinition(archive, name, PVFileList);
}

void CLumivoDoc::SavePlotDefinition(std::string name) {
    if (!AskForFile(false, name, "plot-xml", "plotter",
                    "plotter definition file (*.plot-xml)|*.plot-xml|All Files (*.*)|*.*||") ||
        !ConfirmOverwrite(name))
        return;
    CXmlArchive archive;
    RegisterPlotterSettingsXml(PlotterSettings, archive);
    WriteDefinition(archive, name, PlotFileList);
}

void CLumivoDoc::SaveViewDefinition(std::string name) {
    if (!AskForFile(false, name, "view-xml", "view",
                    "view definition file (*.view-xml)|*.view-xml|All Files (*.*)|*.*||") ||
        !ConfirmOverwrite(name))
        return;
    CXmlArchive archive;
    RegisterViewSettingsXml(ViewSettings, archive);
    WriteDefinition(archive, name, ViewFileList);
}

void CLumivoDoc::ExportParameterFile(std::string name) {
    if (!AskForFile(false, name, "ppfx", "parameter", "parameter file (*.ppfx)|*.ppfx||")) return;
    if (!ConfirmOverwrite(name)) {
        ParameterFileList.AddFile(name);
        return;
    }
    CNLSEParameter copy;
    copy.parser = nullptr;
    if (m_panes != nullptr) {
        Parameter.parser = &Parser;
        Parser.UpdateFromDocument(this, &Parameter);
        if (m_panes->HasParameterPane()) m_panes->RefreshParameterPane(true, false, true);
    }
    copy = Parameter;
    copy.parser = nullptr;
    if (ExtensionAfterDot(name) == "ppf") {
        Ui().MessageBox(
            "This file format is decrepated and will be removed in a future release. Please us the pptx file "
            "extenstion to use the xml-based format.",
            "lumivo", kMbOk);
        if (!SaveParameterFile(name, copy)) {
            ShowWriteError(std::string("the archive could not be written (") + name + ")");
            return;
        }
        ParameterFileList.AddFile(name);
        return;
    }
    CXmlArchive archive;
    copy.RegisterXml(archive, -1, -1);
    WriteDefinition(archive, name, ParameterFileList);
}

void CLumivoDoc::LoadPVDefinition(std::string name) {
    ReportLoad("filename: ", name);
    if (!AskForFile(true, name, "pv-xml", "parameter-variation",
                    "parameter variation file (*.pv-xml)|*.pv-xml|All Files (*.*)|*.*||"))
        return;
    PVFileList.AddFile(name);
    CXmlArchive archive;
    if (g_pvBinder != nullptr) g_pvBinder(*this, archive);
    if (archive.LoadFile(name) == 0) archive.ReadRecords(true);
}

void CLumivoDoc::LoadPlotDefinition(std::string name) {
    ReportLoad("filename: ", name);
    if (!AskForFile(true, name, "plot-xml", "plotter", "plotter file (*.plot-xml)|*.plot-xml|All Files (*.*)|*.*||"))
        return;
    PlotFileList.AddFile(name);
    CXmlArchive archive;
    RegisterPlotterSettingsXml(PlotterSettings, archive);
    if (archive.LoadFile(name) == 0) archive.ReadRecords(true);
}

void CLumivoDoc::LoadViewDefinition(std::string name) {
    ReportLoad("view definition file: ", name);
    if (!AskForFile(true, name, "view-xml", "view",
                    "view definition file (*.view-xml)|*.view-xml|All Files (*.*)|*.*||"))
        return;
    ViewFileList.AddFile(name);
    // Read into a copy: a file that does not load changes neither the settings nor the view's ranges,
    // which the update below resets.
    CViewSettings loaded = ViewSettings;
    CXmlArchive archive;
    RegisterViewSettingsXml(loaded, archive);
    if (archive.LoadFile(name) != 0) return;
    archive.ReadRecords(true);
    ViewSettings = loaded;
    CViewUpdateRequest request(false);
    request.bNewField = true;
    request.bParameterSet = true;
    request.bDecibelRanges = true;
    request.bStatistics = true;
    request.bPropagationMaps = true;
    request.bRedraw = true;
    request.bResetFieldRanges = true;
    request.bResetMapRanges = true;
    UpdateContents(&request, GetCurrentParameter(false, false));
}

void CLumivoDoc::ImportParameterFile(std::string name) {
    ReportLoad("filename: ", name);
    if (!AskForFile(true, name, "ppfx", "",
                    "parameter file (*.ppfx)|*.ppfx|old parameter file (*.ppf)|*.ppf|All Files (*.*)|*.*||"))
        return;
    if (m_panes == nullptr || !m_panes->HasParameterPane()) return;
    ParameterFileList.AddFile(name);
    LoadParameterFile(name, &Parameter, nullptr, true);
    UpdateSaturationEnergyForField(Parameter, CurrentData.FirstField);
    m_panes->RefreshParameterPane(false, false, false);
    Parameter.PreparePropagation(&CurrentData.FirstField,
                                 CurrentData.bUseSecondField != 0 ? &CurrentData.SecondField : nullptr, true, true,
                                 true, false, false);
    CViewUpdateRequest request(false);
    request.bMeasure = true;
    request.bStatistics = true;
    request.bRedraw = true;
    request.bPrepareParameterSet = true;
    UpdateContents(&request, &Parameter);
}

}  // namespace lumivo
