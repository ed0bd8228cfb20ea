// The key/value pairs of the archive parameter file and the cross-section file.

#include "CArchive.h"
#include "CNLSEParameter.h"
#include "NumberText.h"
#include "SafeConvert.h"

namespace lumivo {

// A pair is two strings in a row, key first, so a reader has to take them in the same order.
void CNLSEParameter::WriteKeyValueString(CArchive& archive, const std::string& key,
                                         const std::string& value) {
    archive.WriteString(key);
    archive.WriteString(value);
}

void CNLSEParameter::WriteKeyValueInt(CArchive& archive, const std::string& key, int value) {
    WriteKeyValueString(archive, key, FormatC("%d", value));
}

// Six significant digits survive: 0.123456789 is stored as "0.123457".
void CNLSEParameter::WriteKeyValueDouble(CArchive& archive, const std::string& key, double value) {
    WriteKeyValueString(archive, key, FormatC("%g", value));
}

void CNLSEParameter::WriteKeyValueBool(CArchive& archive, const std::string& key, bool value) {
    WriteKeyValueString(archive, key, value ? "TRUE" : "FALSE");
}

double CNLSEParameter::ParseDoubleValueText(const std::string& text) { return ParseDoubleC(text); }

// Stored files hold integers written by "%d", but a hand-edited "12.9" must still read as 12.
int CNLSEParameter::ParseIntValueText(const std::string& text) { return SaturatingToInt(ParseDoubleC(text)); }

// The match is exact, so "true" or "1" returns false and leaves out as it was.
bool CNLSEParameter::ParseBoolValueText(const std::string& text, bool& out) {
    if (text == "TRUE") {
        out = true;
        return true;
    }
    if (text == "FALSE") {
        out = false;
        return true;
    }
    return false;
}

// Meant to be tried with one known key after another for each pair read. A key that does not match
// leaves out alone, so a setting absent from the file keeps its earlier value.
void CNLSEParameter::ParseKeyValueString(const std::string& keyRead, const std::string& valueRead,
                                         const std::string& key, std::string& out) {
    if (keyRead == key) out = valueRead;
}

void CNLSEParameter::ParseKeyValueInt(const std::string& keyRead, const std::string& valueRead,
                                      const std::string& key, int& out) {
    if (keyRead == key) out = ParseIntValueText(valueRead);
}

// A formula is not worked out here: "2/3" reads as 2.
void CNLSEParameter::ParseKeyValueDouble(const std::string& keyRead, const std::string& valueRead,
                                         const std::string& key, double& out) {
    if (keyRead == key) out = ParseDoubleValueText(valueRead);
}

// The result of the parse is dropped, so an unreadable flag keeps its earlier value without
// notice.
void CNLSEParameter::ParseKeyValueBool(const std::string& keyRead, const std::string& valueRead,
                                       const std::string& key, bool& out) {
    if (keyRead == key) ParseBoolValueText(valueRead, out);
}

}  // namespace lumivo
