/*
 * Moves values between bound C++ variables and typed XML text, with one binding table serving both
 * directions. Bind stores an address in m_bindings and files a Variable, which refers to it by
 * position, under a keyed Record. Writing runs from AppendToFile through BuildDocument and
 * RefreshValues to FormatBinding; reading runs from LoadFile or LoadDocumentText through
 * AdoptDocument, then from ReadRecords through ReadElement to ReadValue. When writing, the root
 * tags are raw text around the printed records, so several appends form one root element. The
 * index used for reading points into m_document and must not be followed once that document
 * changes.
 */
#include "CXmlArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Base64.h"
#include "CDataArrayComplex.h"
#include "CMapBuffer.h"
#include "CXmlRecordFile.h"
#include "NumberText.h"
#include "RegularFile.h"

namespace lumivo {

// Samples and map cells are encoded from raw memory and decoded back into it, with no byte
// swapping on either path.
static_assert(std::endian::native == std::endian::little,
              "field and map values are stored as little-endian doubles");

namespace {

// The name is compared with the parsed root, while the start tag below is written as raw bytes.
// Both have to agree with the end tag in CloseOutput, or a written file is refused on loading.
constexpr char kRootName[] = "lumivo";
constexpr char kRootStartTag[] = "<lumivo>";

// "%g" style with the shortest round-trip digits; the NaN variants keep the texts stored files use
// for the processor's default NaN and for signalling NaNs, and -0 stays "-0" so that a file gives
// back every double bit for bit.
std::string FormatDoubleText(double value) {
    // Both zeros compare equal to 0.0, so only the sign bit tells them apart.
    if (value == 0.0 && std::signbit(value)) return "-0";
    if (!std::isnan(value)) return FormatShortestDouble(value);
    // The text follows from the sign (bit 63), the quiet bit (bit 51) and the 51 bits below it.
    // 0xFFF8000000000000 is negative, quiet and without payload and gives "-nan(ind)";
    // 0x7FF8000000000000 gives "nan"; 0x7FF0000000000001 has no quiet bit and gives "nan(snan)".
    const auto bits = std::bit_cast<uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const bool quiet = (bits & (uint64_t{1} << 51)) != 0;
    const bool payload = (bits & ((uint64_t{1} << 51) - 1)) != 0;
    const char* body = !quiet ? "nan(snan)" : (negative && !payload) ? "nan(ind)" : "nan";
    return std::string(negative ? "-" : "") + body;
}

// Leading white space, an optional sign and decimal digits; the rest is ignored. No digits give 0,
// values beyond the 32-bit range the nearest bound.
int32_t ParseInt32(std::string_view text) {
    const long long v = ParseIntegerC(text);
    // 3000000000 becomes 2147483647 here, where a bare cast would turn it negative.
    return static_cast<int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

// An integer attribute; -1 when it is absent or does not start with a number.
int IntAttribute(const tinyxml2::XMLElement* element, const char* name) {
    const char* text = element->Attribute(name);
    if (!text) return -1;
    size_t used = 0;
    const long long v = ParseIntegerC(text, &used);
    // This separates a text without a number, which gives -1, from a real "0".
    if (used == 0) return -1;
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// Text starting with "0x" is read as hexadecimal up to the first other character; anything else
// goes through the signed decimal path. "0x0000ff" and "255" both give 255, and "-1" gives
// 0xffffffff.
uint32_t ParseRgb(std::string_view text) {
    if (text.substr(0, 2) != "0x") return static_cast<uint32_t>(ParseInt32(text));
    uint64_t v = 0;
    for (char c : text.substr(2)) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        // Limiting v at each digit keeps the product far below the 64-bit range however long the
        // text is; "0x1ffffffff" ends as 0xffffffff.
        v = std::min<uint64_t>(v * 16 + static_cast<uint64_t>(digit), UINT32_MAX);
    }
    return static_cast<uint32_t>(v);
}

// The lines of a list value: cut at each '\n'; text after the last one is not a line.
std::vector<std::string_view> SplitLines(std::string_view text) {
    // The views point into the caller's text, which must outlive them. "a\n\nb" gives "a" and an
    // empty line; "b" is dropped because no line end follows it.
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Only spaces are removed, not tabs; a line of nothing but spaces becomes empty.
std::string_view TrimLeadingBlanks(std::string_view s) {
    const size_t first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

// White space at both ends is ignored, so "  true\r" counts as true; "True", "1" and an empty line
// are false.
bool IsTrueLine(std::string_view s) {
    constexpr const char* kSpace = " \t\r\n\v\f";
    const size_t first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return false;
    const size_t last = s.find_last_not_of(kSpace);
    return s.substr(first, last - first + 1) == "true";
}

const char* BoolText(bool b) { return b ? "true" : "false"; }

// The minimum and maximum kept with a map that was read; NaN and infinite values count as 0.
void SetMapExtremes(CMapBuffer& map) {
    // Without data both extremes are set to 0, so that none from earlier contents remain.
    if (!map.m_data) {
        map.m_min = 0.0;
        map.m_max = 0.0;
        return;
    }
    const auto finiteOrZero = [](double v) { return std::isfinite(v) ? v : 0.0; };
    const size_t count = static_cast<size_t>(map.m_width) * static_cast<size_t>(map.m_height);
    double lowest = 1e100;
    double highest = finiteOrZero(map.m_data[0]);
    for (size_t i = 0; i < count; ++i) {
        const double v = finiteOrZero(map.m_data[i]);
        if (v < lowest) lowest = v;
        if (v > highest) highest = v;
    }
    map.m_min = lowest;
    map.m_max = highest;
}

}  // namespace

// ---- Construction

CXmlArchive::CXmlArchive() : m_document(true, tinyxml2::PRESERVE_WHITESPACE) { Reset(false); }

// An output still open is completed and put in place here too. The result is lost, so a caller who
// must know whether the file was saved calls CloseOutput itself.
CXmlArchive::~CXmlArchive() { CloseOutput(); }

// ---- Binding

void CXmlArchive::Bind(void* address, int kind, int typeId, CXmlRecordKey key, std::string name, int dim1,
                       int dim2) {
    // A variable keeps the position and not a pointer, because the vector may move its elements as
    // it grows. Positions stay right as Reset empties bindings and records together.
    m_bindings.push_back(Binding{address, kind});
    const int bindingIndex = static_cast<int>(m_bindings.size()) - 1;
    // No text yet: BuildDocument formats every value from its variable before it writes, so a text
    // made here would be thrown away, and a field's base64 made when binding for reading is never used.
    AddVariable(std::string(), key, std::move(name), bindingIndex, typeId, dim1, dim2);
}

// The two -1 stand for "no dimension", and BuildDocument then leaves the dim attributes out.
void CXmlArchive::RegisterField(CDataArrayComplex* array, CXmlRecordKey key, std::string name) {
    Bind(array, typeField, typeField, std::move(key), std::move(name), -1, -1);
}

void CXmlArchive::RegisterInt(int32_t* value, CXmlRecordKey key, std::string name) {
    Bind(value, typeInt, typeInt, std::move(key), std::move(name), -1, -1);
}

void CXmlArchive::RegisterDouble(double* value, CXmlRecordKey key, std::string name) {
    Bind(value, typeDouble, typeDouble, std::move(key), std::move(name), -1, -1);
}

void CXmlArchive::RegisterBool(bool* value, CXmlRecordKey key, std::string name) {
    Bind(value, typeBool, typeBool, std::move(key), std::move(name), -1, -1);
}

void CXmlArchive::RegisterString(std::string* value, CXmlRecordKey key, std::string name) {
    Bind(value, typeString, typeString, std::move(key), std::move(name), -1, -1);
}

// These dims are provisional, since RefreshValues takes them from the map again before writing. A
// null map keeps -1 for both and is written without dims and with empty text.
void CXmlArchive::RegisterArray2D(CMapBuffer* map, CXmlRecordKey key, std::string name) {
    const int width = map ? map->m_width : -1;
    const int height = map ? map->m_height : -1;
    Bind(map, typeArray2D, typeArray2D, std::move(key), std::move(name), width, height);
}

void CXmlArchive::RegisterRgb(uint32_t* value, CXmlRecordKey key, std::string name) {
    Bind(value, typeRgb, typeRgb, std::move(key), std::move(name), -1, -1);
}

// The conversion is the same as for RegisterInt; only the stored type name differs. ReadElement
// compares that name, so a value stored as "int" is not read into a variable bound here.
void CXmlArchive::RegisterLong(int32_t* value, CXmlRecordKey key, std::string name) {
    Bind(value, typeLong, typeLong, std::move(key), std::move(name), -1, -1);
}

void CXmlArchive::RegisterStringList(std::vector<std::string>* list, CXmlRecordKey key, std::string name) {
    Bind(list, typeStringList, typeStringList, std::move(key), std::move(name), -1, -1);
}

// The length goes into the file as dim1, and ReadValue leaves the array alone when dim1 is missing
// or below 1.
void CXmlArchive::RegisterStringArray(std::string* first, CXmlRecordKey key, std::string name) {
    Bind(first, typeStringArray, typeStringArray, std::move(key), std::move(name), kFixedArrayLength, -1);
}

void CXmlArchive::RegisterBoolList(std::vector<bool>* list, CXmlRecordKey key, std::string name) {
    Bind(list, typeBoolList, typeBoolList, std::move(key), std::move(name), -1, -1);
}

// The pointer must address all ten flags, because writing and reading both step through the full
// length.
void CXmlArchive::RegisterBoolArray(bool* first, CXmlRecordKey key, std::string name) {
    Bind(first, typeBoolArray, typeBoolArray, std::move(key), std::move(name), kFixedArrayLength, -1);
}

// The kind differs from the type id: the file shows a plain "int", while reading still reaches
// ReadFieldCount. Register the count before the field's samples. Values are read in file order,
// which is registration order, and the samples are checked against the count the array has at that
// moment.
void CXmlArchive::RegisterFieldCount(CDataArrayComplex* array, CXmlRecordKey key, std::string name) {
    Bind(array, kindFieldCount, typeInt, std::move(key), std::move(name), -1, -1);
}

// The pointer goes into m_records and holds only until the next record is added.
CXmlArchive::Record* CXmlArchive::FindRecord(const CXmlRecordKey& key) {
    for (Record& record : m_records) {
        if (record.key == key) return &record;
    }
    return nullptr;
}

// Variables with equal keys share one record, and so one element, even when other keys were
// registered in between. Names should be unique within a record, because reading gives a value to
// the first variable of that name.
void CXmlArchive::AddVariable(std::string valueText, const CXmlRecordKey& key, std::string name,
                              int bindingIndex, int typeId, int dim1, int dim2) {
    Record* record = FindRecord(key);
    if (!record) {
        m_records.push_back(Record{key, {}});
        record = &m_records.back();
    }
    // An id outside the table gets an empty type name, which ReadElement can never match.
    const char* typeName = typeId >= 0 && typeId < typeCount ? kTypeNames[typeId] : "";
    record->variables.push_back(Variable{std::move(name), std::move(valueText), typeName,
                                         std::to_string(dim1), std::to_string(dim2), bindingIndex, typeId});
}

// ---- Value texts

std::string CXmlArchive::FormatValue(const void* address, int typeId) const {
    // The id alone decides the casts below, so the address must really point to that type.
    if (!address) return std::string();
    switch (typeId) {
        case typeField: {
            const auto& array = *static_cast<const CDataArrayComplex*>(address);
            if (array.n <= 0 || !array.samples) return std::string();
            // A sample is two doubles, 16 bytes: three samples are 48 bytes and give 64
            // characters.
            return Base64Encode(array.samples, static_cast<size_t>(array.n) * 2 * sizeof(double));
        }
        case typeInt:
        case typeLong:
            return std::to_string(*static_cast<const int32_t*>(address));
        case typeDouble:
            return FormatDoubleText(*static_cast<const double*>(address));
        case typeBool:
            return BoolText(*static_cast<const bool*>(address));
        case typeString:
            return *static_cast<const std::string*>(address);
        case typeArray2D: {
            const auto& map = *static_cast<const CMapBuffer*>(address);
            if (!map.m_data || map.m_width <= 0 || map.m_height <= 0) return std::string();
            // Both factors are widened before the product, so large dims do not overflow an int.
            const size_t count = static_cast<size_t>(map.m_width) * static_cast<size_t>(map.m_height);
            return Base64Encode(map.m_data, count * sizeof(double));
        }
        case typeRgb:
            // Six digits are the minimum, not a limit: 255 gives "0x0000ff" and 0xff000000 keeps
            // all eight digits.
            return FormatC("0x%06x", static_cast<unsigned>(*static_cast<const uint32_t*>(address)));
        case typeStringList: {
            std::string text;
            // The last string gets a line end too, since SplitLines drops text without one. {"a",
            // "b"} becomes "a\nb\n", and an empty list becomes empty text. A string that itself
            // holds a line end comes back as several entries.
            for (const std::string& s : *static_cast<const std::vector<std::string>*>(address))
                text += s + '\n';
            return text;
        }
        case typeStringArray: {
            std::string text;
            const auto* strings = static_cast<const std::string*>(address);
            // Empty strings are written as empty lines, so each string keeps its position when
            // read back.
            for (int i = 0; i < kFixedArrayLength; ++i) text += strings[i] + '\n';
            return text;
        }
        case typeBoolList: {
            std::string text;
            for (bool b : *static_cast<const std::vector<bool>*>(address))
                text += std::string(BoolText(b)) + '\n';
            return text;
        }
        case typeBoolArray: {
            std::string text;
            const auto* flags = static_cast<const bool*>(address);
            for (int i = 0; i < kFixedArrayLength; ++i) text += std::string(BoolText(flags[i])) + '\n';
            return text;
        }
        default:
            return std::string();
    }
}

std::string CXmlArchive::FormatBinding(const Binding& binding) const {
    // This kind lies outside the type ids, and FormatValue would give empty text for it, so it is
    // handled first.
    if (binding.kind == kindFieldCount) {
        if (!binding.address) return std::string();
        return std::to_string(static_cast<const CDataArrayComplex*>(binding.address)->n);
    }
    return FormatValue(binding.address, binding.kind);
}

void CXmlArchive::RefreshValues() {
    for (Record& record : m_records) {
        for (Variable& variable : record.variables) {
            // The position is used unchecked: whoever calls AddVariable directly must pass one
            // that exists in m_bindings.
            const Binding& binding = m_bindings[static_cast<size_t>(variable.bindingIndex)];
            variable.valueText = FormatBinding(binding);
            // A map re-sized after it was bound would otherwise carry dims that its data contradict,
            // and the value could not be read back.
            if (binding.kind == typeArray2D && binding.address) {
                const auto* map = static_cast<const CMapBuffer*>(binding.address);
                variable.dim1Text = std::to_string(map->m_width);
                variable.dim2Text = std::to_string(map->m_height);
            }
        }
    }
}

void CXmlArchive::BuildDocument() {
    // The index lists only what the last load found, so it no longer describes the document once
    // elements are added. HasRecord then answers false and ReadRecords walks all elements.
    m_indexValid = false;
    RefreshValues();
    for (const Record& record : m_records) {
        tinyxml2::XMLElement* element = m_document.NewElement(record.key.name.c_str());
        // Records are added at the top level, behind whatever the document already holds. The root
        // tags around them come from WriteRaw, not from this document.
        m_document.InsertEndChild(element);
        // A key part of -1 is left out, and IntAttribute gives -1 for a missing attribute, so the
        // key reads back equal.
        if (record.key.index >= 0) element->SetAttribute("index", record.key.index);
        if (record.key.sub_index >= 0) element->SetAttribute("sub_index", record.key.sub_index);
        if (record.key.field >= 0) element->SetAttribute("field", record.key.field);
        for (const Variable& variable : record.variables) {
            tinyxml2::XMLElement* child = m_document.NewElement(variable.name.c_str());
            element->InsertEndChild(child);
            child->SetAttribute("type", variable.typeName.c_str());
            if (variable.dim1Text != "-1") child->SetAttribute("dim1", variable.dim1Text.c_str());
            if (variable.dim2Text != "-1") child->SetAttribute("dim2", variable.dim2Text.c_str());
            child->SetText(variable.valueText.c_str());
        }
    }
}

void CXmlArchive::Reset(bool clearDocument) {
    if (clearDocument) {
        m_document.Clear();
        // Clearing frees the elements that m_elementsByIndex points to. Its entries stay until the
        // next load and must not be used while this flag is false.
        m_indexValid = false;
    }
    m_records.clear();
    m_bindings.clear();
}

// ---- Writing

void CXmlArchive::WriteRaw(std::string_view text) {
    // The output must be open. A failure is only noted in m_writeFailed, and the calling operation
    // decides what becomes of the file.
    std::FILE* stream = m_output.Handle();
    if (std::fwrite(text.data(), 1, text.size(), stream) != text.size()) m_writeFailed = true;
}

int CXmlArchive::AppendToFile(const std::string& path, bool clear) {
    // Moving to another path first completes the file written so far, with its end tag, and puts
    // it in place.
    if (path != m_outputFileName) CloseOutput();
    if (!m_output.IsOpen()) {
        // A failed open keeps the records and bindings, and the next call for this path tries to
        // open it again.
        if (!m_output.Open(path)) return kFileError;
        m_writeFailed = false;
        m_outputFileName = path;
        WriteRaw(kRootStartTag);
        if (std::fflush(m_output.Handle()) != 0) m_writeFailed = true;
    }
    BuildDocument();
    const tinyxml2::XMLError printed = m_document.SaveFile(m_output.Handle(), true);
    if (printed != tinyxml2::XML_SUCCESS) return printed;
    // The printing result tells about the document; errors of the stream are picked up here.
    if (std::fflush(m_output.Handle()) != 0 || std::ferror(m_output.Handle())) m_writeFailed = true;
    // The flag stays set, so further appends to this output also fail until RollBackOutput cuts
    // the file back or CloseOutput discards it.
    if (m_writeFailed) return kFileError;
    // The document must be emptied along with the records, or the next append would print these
    // elements a second time.
    if (clear) Reset(true);
    return 0;
}

bool CXmlArchive::CloseOutput() {
    // With no output open this reports success and only clears the name and the loaded flag.
    bool ok = true;
    if (m_output.IsOpen()) {
        if (!m_loaded) WriteRaw("</lumivo>");
        // Tested after the end tag is written, so a failure in those last bytes also discards the
        // new file instead of replacing the old one.
        if (m_writeFailed) {
            m_output.Discard();
            ok = false;
        } else {
            ok = m_output.Commit();
        }
        m_writeFailed = false;
    }
    m_outputFileName.clear();
    m_loaded = false;
    return ok;
}

bool CXmlArchive::RollBackOutput(uint64_t bytes) {
    // The byte count should be a GetOutputBytes value taken between complete appends; a cut inside
    // a record would leave the end tag in the middle of an element.
    if (!m_output.IsOpen()) return false;
    if (!m_output.RollBackTo(bytes)) {
        // With the name gone, the next append goes through the opening step and starts with a
        // fresh root tag.
        m_outputFileName.clear();
        m_writeFailed = false;
        return false;
    }
    m_writeFailed = false;
    return true;
}

void CXmlArchive::SetOutputFileName(const std::string& path) {
    // Naming the same path again leaves the open output untouched. A new name opens nothing yet;
    // AppendToFile does that.
    if (m_output.IsOpen() && path != m_outputFileName) CloseOutput();
    m_outputFileName = path;
}

// ---- Reading

int CXmlArchive::LoadFile(const std::string& path, uint64_t maxBytes) {
    // Everything known of the former document is dropped before the file is touched, so after a
    // failure no record counts as loaded.
    m_loaded = false;
    m_loadedBytes = 0;
    m_indexValid = false;
    m_elementsByIndex.clear();
    // Only a regular file no larger than the program writes is read: the whole file is parsed in
    // memory, and a FIFO would block the open.
    m_openError = 0;
    std::FILE* file = OpenRegularFile(path, false, maxBytes);
    if (!file) {
        // Saved at once, because later calls may change errno.
        m_openError = errno;
        m_document.Clear();
        return m_openError == ENOENT ? tinyxml2::XML_ERROR_FILE_NOT_FOUND
                                     : tinyxml2::XML_ERROR_FILE_COULD_NOT_BE_OPENED;
    }
    // The size later bounds the sample counts in ReadFieldCount. If it cannot be found it stays 0,
    // and only very small counts pass.
    if (fseeko(file, 0, SEEK_END) == 0) {
        const off_t length = ftello(file);
        if (length > 0) m_loadedBytes = static_cast<uint64_t>(length);
    }
    std::rewind(file);
    // Reached only when the caller allowed more than the default size.
    if (m_loadedBytes > kMaxFileBytes) {
        // Only a file the program wrote can be this large: it begins with the root start tag.
        char start[sizeof kRootStartTag - 1] = {};
        const bool written = std::fread(start, 1, sizeof start, file) == sizeof start &&
                             std::memcmp(start, kRootStartTag, sizeof start) == 0;
        std::rewind(file);
        if (!written) {
            std::fclose(file);
            m_loadedBytes = 0;
            m_document.Clear();
            return tinyxml2::XML_ERROR_FILE_READ_ERROR;
        }
    }
    // Like the refusal above, this one closes the file, sets the size back to 0 and empties the
    // document, so nothing of an earlier load stays behind.
    if (!CXmlRecordFile::AttributesWithinBound(fileno(file))) {
        std::fclose(file);
        m_loadedBytes = 0;
        m_document.Clear();
        return tinyxml2::XML_ERROR_PARSING_ATTRIBUTE;
    }
    const tinyxml2::XMLError error = m_document.LoadFile(file);
    std::fclose(file);
    return AdoptDocument(error, m_loadedBytes);
}

int CXmlArchive::LoadDocumentText(std::string_view text) {
    m_loaded = false;
    m_indexValid = false;
    m_elementsByIndex.clear();
    m_openError = 0;
    if (!CXmlRecordFile::AttributesWithinBound(text)) {
        m_document.Clear();
        return tinyxml2::XML_ERROR_PARSING_ATTRIBUTE;
    }
    // The length is passed along, so the view needs no terminating zero. The sample counts are
    // then bounded by the size of this text, not by that of a file it was taken from.
    return AdoptDocument(m_document.Parse(text.data(), text.size()), text.size());
}

int CXmlArchive::AdoptDocument(tinyxml2::XMLError error, uint64_t bytes) {
    m_loadedBytes = bytes;
    // Both callers have already set m_loaded to false, so a failed parse leaves the archive
    // unloaded.
    if (error != tinyxml2::XML_SUCCESS) return error;

    // The root has to be the very first node; a declaration or comment in front of it makes the
    // load fail.
    const tinyxml2::XMLNode* first = m_document.FirstChild();
    const tinyxml2::XMLElement* root = first ? first->ToElement() : nullptr;
    if (!root || std::strcmp(root->Name(), kRootName) != 0) {
        m_document.Clear();
        return tinyxml2::XML_ERROR_FILE_READ_ERROR;
    }
    m_loaded = true;
    // An element without a numeric index is filed under -1, the same value KeyOf gives it.
    for (const tinyxml2::XMLElement* element = root->FirstChildElement(); element;
         element = element->NextSiblingElement())
        m_elementsByIndex[IntAttribute(element, "index")].push_back(element);
    m_indexValid = true;
    return 0;
}

CXmlRecordKey CXmlArchive::KeyOf(const tinyxml2::XMLElement& element) {
    return CXmlRecordKey(element.Name(), IntAttribute(&element, "index"), IntAttribute(&element, "sub_index"),
                         IntAttribute(&element, "field"));
}

bool CXmlArchive::HasRecord(const CXmlRecordKey& key) const {
    // Without a valid index the answer is false even if the document holds such an element.
    if (!m_loaded || !m_indexValid) return false;
    const auto found = m_elementsByIndex.find(key.index);
    if (found == m_elementsByIndex.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(), [&key](const tinyxml2::XMLElement* e) {
        // The index part of the key was matched by the lookup, which leaves the name and the other
        // two numbers.
        return key.name == e->Name() && IntAttribute(e, "sub_index") == key.sub_index &&
               IntAttribute(e, "field") == key.field;
    });
}

void CXmlArchive::ReadRecords(bool clear) {
    // Cleared before the early returns, so that ReadWholeField never answers from an earlier call.
    m_fieldReads.clear();
    if (!m_loaded) return;
    const tinyxml2::XMLElement* root = m_document.RootElement();
    if (!root) return;
    if (m_indexValid) {
        // Only the elements of the registered indices, merged back into document order so that a
        // value given twice is read in the same order as by a full walk.
        std::vector<int> indices;
        // Each index is taken once, or its elements would be read again for every record that
        // shares it.
        for (const Record& record : m_records)
            if (std::find(indices.begin(), indices.end(), record.key.index) == indices.end())
                indices.push_back(record.key.index);
        std::vector<const tinyxml2::XMLElement*> elements;
        for (const int index : indices) {
            const auto found = m_elementsByIndex.find(index);
            if (found != m_elementsByIndex.end())
                elements.insert(elements.end(), found->second.begin(), found->second.end());
        }
        // The list of a single index is already in document order, which saves the walk over all
        // elements. With two, say elements at positions 4 and 9 under one index and 0 under the
        // other, sorting gives 0, 4, 9.
        if (indices.size() > 1) {
            std::unordered_map<const tinyxml2::XMLElement*, size_t> position;
            size_t k = 0;
            for (const tinyxml2::XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
                position[e] = k++;
            std::sort(elements.begin(), elements.end(),
                      [&](const auto* a, const auto* b) { return position[a] < position[b]; });
        }
        for (const tinyxml2::XMLElement* element : elements) ReadElement(element);
    } else {
        for (const tinyxml2::XMLElement* element = root->FirstChildElement(); element;
             element = element->NextSiblingElement())
            ReadElement(element);
    }
    // m_fieldReads survives this, so ReadWholeField can still be asked after the bindings are
    // gone.
    if (clear) Reset(false);
}

unsigned& CXmlArchive::FieldRead(const CDataArrayComplex& array) {
    // Fields are told apart by address. A new one starts at 0, and the returned reference holds
    // only until another entry is added.
    for (auto& [field, read] : m_fieldReads)
        if (field == &array) return read;
    return m_fieldReads.emplace_back(&array, 0u).second;
}

bool CXmlArchive::ReadWholeField(const CDataArrayComplex& array) const {
    // Both bits are needed: samples may also fit a count the array had before the file was read. A
    // field the file never mentioned has no entry and gives false.
    for (const auto& [field, read] : m_fieldReads)
        if (field == &array) return read == (kCountRead | kSamplesRead);
    return false;
}

void CXmlArchive::ReadElement(const tinyxml2::XMLElement* element) {
    const char* elementName = element->Name();
    const int index = IntAttribute(element, "index");
    // A cheap test of index and name passes over foreign elements before KeyOf builds a full key;
    // FindRecord then compares the remaining parts.
    const bool wanted = std::any_of(m_records.begin(), m_records.end(), [&](const Record& r) {
        return r.key.index == index && r.key.name == elementName;
    });
    if (!wanted) return;
    const Record* record = FindRecord(KeyOf(*element));
    if (!record) return;
    for (const tinyxml2::XMLElement* value = element->FirstChildElement(); value;
         value = value->NextSiblingElement()) {
        const char* type = value->Attribute("type");
        // A value with no type, an unknown type or a type other than the bound one is skipped, and
        // its variable keeps its contents.
        if (!type) continue;
        const auto* known = std::find_if(std::begin(kTypeNames), std::end(kTypeNames),
                                         [type](const char* name) { return std::strcmp(name, type) == 0; });
        if (known == std::end(kTypeNames)) continue;
        const char* name = value->Name();
        const auto variable = std::find_if(record->variables.begin(), record->variables.end(),
                                           [name](const Variable& v) { return v.name == name; });
        if (variable == record->variables.end() || variable->typeName != type) continue;
        const char* text = value->GetText();
        // A value without text is read as empty: strings and lists become empty and integers 0. A
        // value missing from the element changes nothing.
        ReadValue(m_bindings[static_cast<size_t>(variable->bindingIndex)], text ? text : "",
                  IntAttribute(value, "dim1"), IntAttribute(value, "dim2"));
    }
}

void CXmlArchive::ReadFieldCount(CDataArrayComplex& array, std::string_view text) {
    // Every sample needs 16 bytes, that is 64/3 characters of base64, somewhere in the file.
    const int32_t count = std::max(ParseInt32(text), 0);
    unsigned& read = FieldRead(array);
    // 64 characters carry 48 bytes, that is three samples, and the added 3 makes up for the
    // rounded division. A text of 1000 bytes allows 15 * 3 + 3 = 48; a count of 49 is refused
    // before any allocation and the array keeps its size. A negative count was taken as 0 above.
    if (static_cast<uint64_t>(count) > m_loadedBytes / 64 * 3 + 3) {
        read = 0;
        return;
    }
    // An unchanged count keeps the samples and their bit, so repeating it after the samples does
    // no harm.
    if (count == array.n) {
        read |= kCountRead;
        return;
    }
    // A new size clears the samples.
    read = kCountRead;
    // The plain assignment above also withdraws samples read for the old size; the field counts as
    // whole only when fitting samples follow.
    array.SetSize(count);
    if (array.samples) std::memset(array.samples, 0, static_cast<size_t>(array.n) * 2 * sizeof(double));
}

void CXmlArchive::ReadValue(const Binding& binding, std::string_view text, int dim1, int dim2) {
    // A variable may be bound with a null address; its value in the file is then ignored.
    if (!binding.address) return;
    switch (binding.kind) {
        case typeField: {
            auto& array = *static_cast<CDataArrayComplex*>(binding.address);
            const int n = array.n;
            // At an unchanged count SetSize keeps the buffers and transform plans, which every frame
            // of a propagation file would otherwise rebuild; the samples are overwritten below.
            array.SetSize(n);
            // With n = 3 this is 48 bytes, so the text must decode to exactly 48. An empty field
            // with n = 0 fits an empty text.
            const size_t size = array.samples ? static_cast<size_t>(n) * 2 * sizeof(double) : 0;
            // Only a text of exactly the samples' bytes is taken: a few bytes more, or characters that
            // are no base64, are no field of this count that was written whole.
            const bool fits = (array.samples || n == 0) && Base64DecodeExact(text, array.samples, size);
            unsigned& read = FieldRead(array);
            // A later value that does not fit also takes back the success of an earlier one.
            read = fits ? read | kSamplesRead : read & ~kSamplesRead;
            // Data of another length belong to another array: the samples are cleared rather than
            // left as whatever the buffer held or part of the text.
            if (!fits && array.samples) std::memset(array.samples, 0, size);
            break;
        }
        case kindFieldCount:
            ReadFieldCount(*static_cast<CDataArrayComplex*>(binding.address), text);
            break;
        case typeInt:
        case typeLong:
            *static_cast<int32_t*>(binding.address) = ParseInt32(text);
            break;
        case typeRgb:
            *static_cast<uint32_t*>(binding.address) = ParseRgb(text);
            break;
        case typeDouble:
            *static_cast<double*>(binding.address) = ParseDoubleC(text);
            break;
        // The comparison is exact here, with no trimming as in the list types.
        case typeBool:
            *static_cast<bool*>(binding.address) = text == "true";
            break;
        case typeString:
            *static_cast<std::string*>(binding.address) = std::string(text);
            break;
        case typeArray2D: {
            auto& map = *static_cast<CMapBuffer*>(binding.address);
            const std::vector<uint8_t> bytes = Base64Decode(text);
            // 64-bit product: a 32-bit one can overflow into a small number and over-read the data.
            const int64_t count = int64_t{dim1} * int64_t{dim2};
            // A 4 by 3 map needs 12 doubles, 96 bytes. When dims and data disagree, the map keeps
            // its former contents and extremes.
            if (count != static_cast<int64_t>(bytes.size() / 8)) break;
            // From here the old contents are gone: with dims that are not positive, or after a
            // failed allocation, nothing is copied.
            map.Free();
            if (dim1 > 0 && dim2 > 0 && map.Allocate(dim1, dim2))
                std::memcpy(map.m_data, bytes.data(), static_cast<size_t>(count) * sizeof(double));
            SetMapExtremes(map);
            break;
        }
        case typeStringList: {
            auto& list = *static_cast<std::vector<std::string>*>(binding.address);
            // The stored lines replace the list and are not appended to it.
            list.clear();
            for (std::string_view line : SplitLines(text)) list.emplace_back(TrimLeadingBlanks(line));
            break;
        }
        case typeStringArray: {
            if (dim1 < 1) break;
            auto* strings = static_cast<std::string*>(binding.address);
            // All ten are cleared first, so a shorter text leaves the rest empty; lines beyond the
            // tenth are ignored.
            for (int i = 0; i < kFixedArrayLength; ++i) strings[i].clear();
            const std::vector<std::string_view> lines = SplitLines(text);
            for (size_t i = 0; i < lines.size() && i < kFixedArrayLength; ++i)
                strings[i] = std::string(TrimLeadingBlanks(lines[i]));
            break;
        }
        case typeBoolList: {
            auto& list = *static_cast<std::vector<bool>*>(binding.address);
            list.clear();
            // Each line gives one entry, and anything but "true" counts as false, so the length
            // always matches the number of lines.
            for (std::string_view line : SplitLines(text)) list.push_back(IsTrueLine(line));
            break;
        }
        case typeBoolArray: {
            if (dim1 < 1) break;
            auto* flags = static_cast<bool*>(binding.address);
            // "true\nfalse\ntrue\n" sets flags 0 and 2; this fill leaves 3 to 9 false instead of
            // at their former values.
            std::fill(flags, flags + kFixedArrayLength, false);
            const std::vector<std::string_view> lines = SplitLines(text);
            for (size_t i = 0; i < lines.size() && i < kFixedArrayLength; ++i)
                flags[i] = IsTrueLine(lines[i]);
            break;
        }
        default:
            break;
    }
}

}  // namespace lumivo
