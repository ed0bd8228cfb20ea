#include "CrossSectionFile.h"

#include <exception>
#include <unordered_map>

#include "CArchive.h"
#include "CCrossSection.h"
#include "CNLSEParameter.h"
#include "CReplacingFileStream.h"
#include "NLSEParameterFileSettings.h"

namespace lumivo {

bool SaveCrossSectionFile(const std::string& path, const CCrossSection& crossSection) {
    CReplacingFileStream stream;
    if (!stream.Open(path)) return false;
    try {
        CArchive archive(stream, CArchive::store);
        VisitCrossSectionPeaks(crossSection, [&archive](const std::string& key, double value) {
            CNLSEParameter::WriteKeyValueDouble(archive, key, value);
        });
        archive.Flush();
    } catch (const std::exception&) {
        stream.Discard();
        return false;
    }
    return stream.Commit();
}

bool LoadCrossSectionFile(const std::string& path, CCrossSection& crossSection) {
    CFileStream file;
    if (!file.Open(path, CFileStream::Mode::Read) || file.GetLength() > kMaxCrossSectionFileBytes)
        return false;
    CArchive archive(file, CArchive::load);

    // Read into a copy, so that a file that holds none of the keys changes nothing. The 90 keys are
    // made once: each pair read is then one look-up.
    CCrossSection read = crossSection;
    std::unordered_map<std::string, double*> peaks;
    VisitCrossSectionPeaks(read,
                           [&peaks](const std::string& key, double& value) { peaks.emplace(key, &value); });
    bool anyKnown = false;
    std::string keyRead, valueRead;
    try {
        while (archive.BytesRemaining() > 0) {
            archive.ReadString(keyRead);
            archive.ReadString(valueRead);
            const auto peak = peaks.find(keyRead);
            if (peak == peaks.end()) continue;
            CNLSEParameter::ParseKeyValueDouble(keyRead, valueRead, peak->first, *peak->second);
            anyKnown = true;
        }
    } catch (const CArchiveException&) {
        // The end of the data inside a pair: the pairs before it stand.
    }
    if (!anyKnown) return false;
    crossSection = read;
    return true;
}

}  // namespace lumivo
