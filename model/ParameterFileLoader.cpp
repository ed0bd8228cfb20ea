#include "ParameterFileLoader.h"

#include <exception>

#include "CArchive.h"
#include "CNLSEParameter.h"
#include "CXmlArchive.h"
#include "CommonUtilities.h"
#include "ParameterArchive.h"
#include "ParameterRows.h"

namespace lumivo {

namespace {

bool ReadArchiveFile(const std::string& path, CNLSEParameter& target) {
    CFileStream file;
    if (!file.Open(path, CFileStream::Mode::Read)) return false;
    CArchive archive(file, CArchive::load);
    return ReadParameterArchive(archive, target);
}

bool ReadXmlFile(const std::string& path, CNLSEParameter& target) {
    CXmlArchive archive;
    target.RegisterXml(archive, -1, -1);
    if (archive.LoadFile(path) != 0) return false;
    archive.ReadRecords(false);
    return true;
}

void KeepPulseCreation(CNLSEParameter& target, const CNLSEParameter& backup) {
    // The typed settings first: the row rules for the repetition rate read two of them.
    target.NLSE_PULSE_CREATE_TYPE = backup.NLSE_PULSE_CREATE_TYPE;
    target.NLSE_PULSE_CREATE_TIME_INTERVALL = backup.NLSE_PULSE_CREATE_TIME_INTERVALL;
    target.NLSE_PULSE_CREATE_ADD_QNOISE = backup.NLSE_PULSE_CREATE_ADD_QNOISE;
    target.NLSE_PULSE_CREATE_SCRAMBLE_SPECTRAL_PHASE = backup.NLSE_PULSE_CREATE_SCRAMBLE_SPECTRAL_PHASE;
    target.NLSE_PULSE_CREATE_PHASE_DIFFUSION = backup.NLSE_PULSE_CREATE_PHASE_DIFFUSION;
    target.NLSE_PULSE_CREATE_FROM_FILENAME = backup.NLSE_PULSE_CREATE_FROM_FILENAME;
    target.NLSE_FORCE_REPRATE_TO_PBC = backup.NLSE_FORCE_REPRATE_TO_PBC;
    for (int row = kRowPulseIterator; row <= kRowPulseRelativeMagnitude; ++row)
        target.SetExpression(row, backup.GetExpression(row), nullptr);
}

}  // namespace

bool LoadParameterFile(const std::string& path, CNLSEParameter* target, IFormulaEvaluator* parser,
                       bool keepPulseCreation) {
    if (!target || !FileExists(path)) return false;

    // The copy takes neither parser nor sub-elements: those are the target's own.
    const CNLSEParameter backup(*target);

    // Callers (a loop slot, a loop-mirror sub-element on the worker) run the element only after a
    // true result, so every way a read can go wrong ends in false with the set put back.
    bool loaded = false;
    try {
        loaded = HasExtension(path, "ppf") ? ReadArchiveFile(path, *target) : ReadXmlFile(path, *target);
    } catch (const std::exception&) {
        loaded = false;
    }
    target->parser = parser;

    if (!loaded) {
        for (auto& element : target->nolm_element) element.reset();
        target->parser = nullptr;
        *target = backup;
        return false;
    }
    if (keepPulseCreation) KeepPulseCreation(*target, backup);
    return true;
}

bool SaveParameterFile(const std::string& path, const CNLSEParameter& set) {
    if (HasExtension(path, "ppf")) return WriteParameterArchiveFile(path, set);

    // The archive binds by address and writes the values as they are at AppendToFile.
    CNLSEParameter copy(set);
    CXmlArchive archive;
    copy.RegisterXml(archive, -1, -1);
    if (archive.AppendToFile(path, true) != 0) return false;
    return archive.CloseOutput();
}

}  // namespace lumivo
