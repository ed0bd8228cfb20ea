#include "CrossSectionFile.h"

#include <exception>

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
    if (!file.Open(path, CFileStream::Mode::Read)) return false;
    CArchive archive(file, CArchive::load);

    std::string keyRead, valueRead;
    try {
        while (archive.BytesRemaining() > 0) {
            archive.ReadString(keyRead);
            archive.ReadString(valueRead);
            VisitCrossSectionPeaks(crossSection, [&](const std::string& key, double& value) {
                CNLSEParameter::ParseKeyValueDouble(keyRead, valueRead, key, value);
            });
        }
    } catch (const CArchiveException&) {
        // The end of the data inside a pair: the pairs before it stand.
    }
    return true;
}

}  // namespace lumivo
