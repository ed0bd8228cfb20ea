#pragma once
// An XML file of the program that is too large to be read whole (a propagation file grows with its
// frames) read record by record. One pass over the file checks its structure as the program writes
// it (the root element holding records, that is elements keyed by a name and numbering attributes),
// holding no more than a start tag at a time, and notes where the records the caller wants lie; a
// group of them is read back later as a small document of its own (CXmlArchive::LoadDocumentText),
// and only then are they parsed.
//
// Use: Open, optionally ReadTail (a header written last), Scan, then RecordsDocument per group.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "CArchive.h"
#include "CXmlRecordKey.h"

namespace lumivo {

class CXmlRecordFile {
public:
    struct Limits {
        // The noted records of one index together, each record alone: they are read back as one
        // document.
        uint64_t maxGroupBytes = 0;
        uint64_t maxRecords = 0;      // records in the whole file
        uint64_t maxKeptRecords = 0;  // records whose place is noted
    };

    // Opens the regular file at path for reading; false when it cannot be opened.
    bool Open(const std::string& path);
    void Close();
    uint64_t FileBytes() const { return m_fileBytes; }

    // The last bytes of the file, at most maxBytes; false when they cannot be read.
    bool ReadTail(uint64_t maxBytes, std::string& tail);

    // Goes through the whole file. True when it is the root element "lumivo" (white space and comments
    // around and between its records), every record's tags are balanced, no record nor group of noted
    // records is larger than the limits allow and there are no more records than they allow; keep
    // tells, from a record's key, which records' places to note (within maxKeptRecords). Takes time in
    // proportion to the file's size and little memory.
    bool Scan(const Limits& limits, const std::function<bool(const CXmlRecordKey&)>& keep);

    // Whether a record with exactly this key was noted.
    bool HasRecord(const CXmlRecordKey& key) const;
    // The noted records with this index, in file order, as the text of a document of the program
    // (root start tag, records, root end tag); false when they cannot be read again.
    bool RecordsDocument(int index, std::string& text);

private:
    struct Place {
        CXmlRecordKey key;
        uint64_t offset;
        uint64_t bytes;
    };

    struct Group {
        std::vector<Place> places;
        uint64_t bytes = 0;
    };

    CFileStream m_file;
    uint64_t m_fileBytes = 0;
    std::unordered_map<int, Group> m_kept;
};

}  // namespace lumivo
