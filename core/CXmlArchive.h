#pragma once
// The typed record store behind every XML file of the program. Callers bind their own variables by
// address to named values inside keyed records; the same binding code then serves for writing (the
// current contents are formatted into the file) and for reading (each recognised value is converted
// straight into its variable). Every value carries one of twelve type names and is only read back
// into a variable bound with the same type.
//
// Writing: register, AppendToFile (repeatedly for an incremental file, clearing the bindings each
// time), CloseOutput. Reading: register, LoadFile, and when it returned 0, ReadRecords.
// The archive never owns a bound variable; each must outlive its binding.

#include <tinyxml2.h>

#include "CReplacingFileStream.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "CDataAxisTimeFrequency.h"
#include "CXmlRecordKey.h"
#include "RegularFile.h"

namespace lumivo {

class CDataArrayComplex;
class CMapBuffer;

// The length of the Base64 text of a field of this many samples.
constexpr uint64_t FieldTextBytes(uint64_t samples) { return (samples * 16 + 2) / 3 * 4; }

class CXmlArchive {
public:
    // The type ids are positions in kTypeNames; the names are what stands in the file.
    enum TypeId {
        typeField = 0,
        typeInt,
        typeDouble,
        typeBool,
        typeString,
        typeArray2D,
        typeRgb,
        typeLong,
        typeStringList,
        typeStringArray,
        typeBoolList,
        typeBoolArray,
        typeCount
    };
    static constexpr const char* kTypeNames[typeCount] = {
        "field", "int",  "double",      "bool",         "string",    "array2D",
        "rgb",   "long", "string_list", "string_array", "bool_list", "bool_array"};
    // Length of the fixed arrays bound with RegisterStringArray and RegisterBoolArray.
    static constexpr int kFixedArrayLength = 10;
    // Result of AppendToFile when the file cannot be opened or written (tinyxml2's file error code).
    static constexpr int kFileError = tinyxml2::XML_ERROR_FILE_READ_ERROR;

    CXmlArchive();
    ~CXmlArchive();
    CXmlArchive(const CXmlArchive&) = delete;
    CXmlArchive& operator=(const CXmlArchive&) = delete;

    // ---- Binding (the value text is formatted when the archive is written) ----
    void RegisterField(CDataArrayComplex* array, CXmlRecordKey key, std::string name);
    void RegisterInt(int32_t* value, CXmlRecordKey key, std::string name);
    void RegisterDouble(double* value, CXmlRecordKey key, std::string name);
    void RegisterBool(bool* value, CXmlRecordKey key, std::string name);
    void RegisterString(std::string* value, CXmlRecordKey key, std::string name);
    // dim1 and dim2 are the map's width and height.
    void RegisterArray2D(CMapBuffer* map, CXmlRecordKey key, std::string name);
    // A colour value, handled as an unsigned 32-bit number ("0x0000ff").
    void RegisterRgb(uint32_t* value, CXmlRecordKey key, std::string name);
    void RegisterLong(int32_t* value, CXmlRecordKey key, std::string name);
    void RegisterStringList(std::vector<std::string>* list, CXmlRecordKey key, std::string name);
    // first points to the first of kFixedArrayLength strings.
    void RegisterStringArray(std::string* first, CXmlRecordKey key, std::string name);
    void RegisterBoolList(std::vector<bool>* list, CXmlRecordKey key, std::string name);
    // first points to the first of kFixedArrayLength bools.
    void RegisterBoolArray(bool* first, CXmlRecordKey key, std::string name);
    // The sample count of a field as an "int" value. Reading it re-sizes the array (samples 0), so
    // that the count and the buffers always agree; a count the loaded file cannot back with samples
    // (negative, or more than its size could hold) is skipped.
    void RegisterFieldCount(CDataArrayComplex* array, CXmlRecordKey key, std::string name);

    // The common step of all register operations; bindingIndex is the position in the binding table.
    void AddVariable(std::string valueText, const CXmlRecordKey& key, std::string name, int bindingIndex,
                     int typeId, int dim1, int dim2);

    // ---- Writing ----
    // Opens the file on the first call for a path (root start tag), then writes every record bound so
    // far and flushes. With clear the records and the document are dropped afterwards, so that the
    // next call writes only later bindings. Returns 0, kFileError when the file cannot be opened or
    // written (records and bindings then stay), or tinyxml2's error code of a failed printing.
    // The file is written under a temporary name beside the target and replaces the target only at
    // CloseOutput, so an interrupted or failed write never destroys an existing file.
    int AppendToFile(const std::string& path, bool clear);
    // Writes the root end tag (unless a document was loaded), closes the file and puts it in place.
    // Returns false when the file could not be completed (the previous file then stays). The output
    // file name is empty and the loaded flag false afterwards.
    bool CloseOutput();
    const std::string& GetOutputFileName() const { return m_outputFileName; }
    // Bytes written to the open output so far (0 when none is open).
    uint64_t GetOutputBytes() const { return m_output.IsOpen() ? m_output.GetPosition() : 0; }
    // Cuts the open output back to its first bytes and clears a failed write (CReplacingFileStream::
    // RollBackTo), so that records written completely before a failure can still be closed as a
    // valid file. False when there is no output or it cannot be cut; the output is then dropped.
    bool RollBackOutput(uint64_t bytes);
    // Names the file the next AppendToFile with that path continues; an open output to another file
    // is closed first.
    void SetOutputFileName(const std::string& path);

    // ---- Reading ----
    // The largest XML file of one record set the program reads: no such file it writes holds more
    // than two fields of the most samples a field may have (a project with its second field), each
    // Base64-coded, and the rest of it is small against them; twice that leaves room. Larger files
    // are refused before a byte is read, since the whole file is parsed in memory. Propagation files
    // grow with their frames, whose number has no bound: they are read record by record
    // (CXmlRecordFile), each frame within what its header's sample counts need.
    static constexpr uint64_t kMaxFieldTextBytes = FieldTextBytes(kMaxFieldSamples);
    static constexpr uint64_t kMaxFileBytes = 4 * kMaxFieldTextBytes;

    // 0 on success; tinyxml2's XML_ERROR_FILE_NOT_FOUND when the file is missing,
    // XML_ERROR_FILE_COULD_NOT_BE_OPENED when it cannot be opened, is no regular file or is larger
    // than maxBytes (LastOpenError tells which), its error code when loading or parsing fails,
    // 5 when the root element is not "lumivo" (the document is then emptied). A file larger than
    // kMaxFileBytes is read only when it begins as the program writes it ("<lumivo>"); otherwise 5
    // before the rest is read. A file with a tag (start, end or empty-element) of more than 16
    // attributes gives XML_ERROR_PARSING_ATTRIBUTE before it is parsed
    // (CXmlRecordFile::AttributesWithinBound).
    int LoadFile(const std::string& path, uint64_t maxBytes = kMaxFileBytes);
    // The same for a document already in memory, as CXmlRecordFile::RecordsDocument gives it, and with
    // the same bound.
    int LoadDocumentText(std::string_view text);
    // The key a record element of a loaded or scanned document stands for: its name and its "index",
    // "sub_index" and "field" attributes.
    static CXmlRecordKey KeyOf(const tinyxml2::XMLElement& element);
    // The errno of the last LoadFile that could not open its file (EFBIG for a file too large), or 0.
    int LastOpenError() const { return m_openError; }
    bool IsLoaded() const { return m_loaded; }
    // Whether the loaded document holds a record with exactly this key.
    bool HasRecord(const CXmlRecordKey& key) const;
    // Converts the values of the loaded document into the bound variables; with clear the bindings are
    // dropped afterwards (the document stays for further groups). Never reports.
    void ReadRecords(bool clear);
    // After ReadRecords: whether the field got its samples from the file, that is a sample count the
    // file could back and then samples that decoded to exactly that count. Otherwise its samples are
    // zeros, or another file's.
    bool ReadWholeField(const CDataArrayComplex& array) const;

    // ---- Records ----
    // Drops all records and bindings; with clearDocument also empties the document.
    void Reset(bool clearDocument);
    // Formats the value text (and the dims of maps) of every bound variable again.
    void RefreshValues();
    // RefreshValues, then appends every record as an element to the document.
    void BuildDocument();
    // The value text of a variable of the given type id (empty for a null field or map).
    std::string FormatValue(const void* address, int typeId) const;

private:
    // Binding kinds beyond the twelve type ids, stored in the file under one of those types.
    enum { kindFieldCount = typeCount };

    struct Binding {
        void* address;
        int kind;
    };
    struct Variable {
        std::string name;
        std::string valueText;
        std::string typeName;
        std::string dim1Text;
        std::string dim2Text;
        int bindingIndex;
        int typeId;
    };
    struct Record {
        CXmlRecordKey key;
        std::vector<Variable> variables;
    };

    void Bind(void* address, int kind, int typeId, CXmlRecordKey key, std::string name, int dim1, int dim2);
    std::string FormatBinding(const Binding& binding) const;
    void ReadValue(const Binding& binding, std::string_view text, int dim1, int dim2);
    void ReadElement(const tinyxml2::XMLElement* element);
    void ReadFieldCount(CDataArrayComplex& array, std::string_view text);
    // What ReadRecords has read of a field so far (kCountRead, kSamplesRead).
    unsigned& FieldRead(const CDataArrayComplex& array);
    enum : unsigned { kCountRead = 1, kSamplesRead = 2 };
    void WriteRaw(std::string_view text);
    // Takes the document just parsed (with result error) from a text of bytes bytes: 0 when its root
    // is the program's, then indexed by record.
    int AdoptDocument(tinyxml2::XMLError error, uint64_t bytes);
    Record* FindRecord(const CXmlRecordKey& key);

    std::string m_outputFileName;
    bool m_loaded = false;
    CReplacingFileStream m_output;  // put in place of the target at CloseOutput
    bool m_writeFailed = false;
    uint64_t m_loadedBytes = 0;
    int m_openError = 0;  // size of the loaded file: bounds the counts read from it
    // The loaded document's record elements by their "index" attribute, in document order: a
    // propagation file is read one frame at a time, and walking every element for each frame would
    // make reading all frames quadratic. Valid from LoadFile until the document changes.
    std::unordered_map<int, std::vector<const tinyxml2::XMLElement*>> m_elementsByIndex;
    bool m_indexValid = false;
    tinyxml2::XMLDocument m_document;
    std::vector<Record> m_records;
    std::vector<Binding> m_bindings;
    std::vector<std::pair<const CDataArrayComplex*, unsigned>> m_fieldReads;  // of the last ReadRecords
};

}  // namespace lumivo
