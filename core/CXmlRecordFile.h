#pragma once
// An XML file of the program that is too large to be read whole (a propagation file grows with its
// frames) read record by record. One pass over the file checks its structure as the program writes
// it (the root element holding records, that is elements keyed by a name and numbering attributes),
// holding no more than a start tag at a time, and notes where the groups of records the caller wants
// lie (the records of one index, written one after another); a group is read back later as a small
// document of its own (CXmlArchive::LoadDocumentText), and only then are its records parsed. What
// lies between records (blanks, comments, processing instructions) is gone through within one
// allowance per group and never reaches the parser.
//
// What each record may be is the caller's to say, from its key, before the record is gone through:
// so a record, a group and the whole pass cost no more than the caller allows, however the file
// claims otherwise. XML holds no zero byte: a file with one, or with a hole (a range the file system
// keeps no data for, which reads as zeros), is no such file and is refused as soon as it shows.
//
// Use: Open, optionally ReadTail (a header written last), Scan, then RecordsDocument per group.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "CXmlRecordKey.h"

namespace lumivo {

class CXmlRecordFile {
public:
    // What the scan does with a record, told by the caller from the record's key.
    struct RecordRule {
        enum Kind {
            kRefuse,  // no record of the file: the scan fails at once
            kSkip,    // gone through, not noted
            kKeep,    // gone through and noted with the group of its index
            kEnd,     // the records of interest end before this one: the scan ends here, successfully
        };
        Kind kind = kRefuse;
        uint64_t maxBytes = 0;     // a larger record fails the scan
        uint64_t maxElements = 0;  // elements inside it, at any depth; more fail the scan
    };

    // Asked about every record in file order.
    class IRecordRules {
    public:
        virtual ~IRecordRules() = default;
        // Before the record is gone through.
        virtual RecordRule Rule(const CXmlRecordKey& key) = 0;
        // After a kept record was gone through, with its size in bytes. kKeep notes it whole, kSkip
        // notes its group but leaves the record out of the group's document, kRefuse fails the scan.
        virtual RecordRule::Kind Kept(const CXmlRecordKey& key, uint64_t bytes) = 0;
    };

    struct Limits {
        uint64_t maxGroupBytes = 0;  // the records of one group
        uint64_t maxRecords = 0;     // records in the whole file
        // What lies between records, together: before the first group, and from the first record
        // of each group up to the first of the next.
        uint64_t maxGapBytes = 0;
    };

    CXmlRecordFile() = default;
    ~CXmlRecordFile() { Close(); }
    CXmlRecordFile(const CXmlRecordFile&) = delete;
    CXmlRecordFile& operator=(const CXmlRecordFile&) = delete;

    // How the parser (tinyxml2) goes through a document, its markup gone through exactly as it reads
    // it: kWhole when it reads to the end, or to an end tag at the document's level, where it stops
    // reading without an error; kParserStops where it stops with an error; kManyAttributes at a tag
    // of any kind with more than 16 attributes, before the parser would read them: it compares each
    // attribute's name with those before it on its tag, so one tag of many costs it the square of
    // their number. (An end tag whose name differs from its start tag's, or an attribute given twice,
    // also stop the parser; this goes on past them.) kTooMany: a record holds more than its rule
    // allows (Scan only). Goes through the text once, a file in blocks without moving the
    // descriptor's offset, up to the first zero byte as the parser does. Every reader that parses a
    // document asks first.
    enum class Reading { kWhole, kParserStops, kManyAttributes, kTooMany };
    static Reading ReadAsParser(int fd);
    // The same for a text in memory; with startTagAttributes, the number of attributes on the tags
    // other than end tags that were gone through.
    static Reading ReadAsParser(std::string_view text, uint64_t* startTagAttributes = nullptr);
    static bool AttributesWithinBound(int fd) { return ReadAsParser(fd) != Reading::kManyAttributes; }
    static bool AttributesWithinBound(std::string_view text) {
        return ReadAsParser(text) != Reading::kManyAttributes;
    }

    // Opens the regular file at path for reading; false when it cannot be opened or has a hole.
    bool Open(const std::string& path);
    void Close();
    uint64_t FileBytes() const { return m_fileBytes; }

    // The last bytes of the file, at most maxBytes; false when they cannot be read or hold a zero byte.
    bool ReadTail(uint64_t maxBytes, std::string& tail);

    // Goes through the file from its start. True when it is the root element "lumivo" (white space
    // around it; white space, comments and processing instructions between its records, within the
    // limits) whose records, up to the end or to one the rules end the scan at, are all balanced,
    // within the limits and accepted by the rules; the groups of the kept records must follow one
    // another with rising indexes. A record is gone through as the parser reads it in its group's
    // document: no tag, the root's included, carries more than 16 attributes, and the tags of a record
    // 4 on average over its nodes; where the parser stops inside a record, the record ends at its end
    // tag as the program writes it (the group then fails to load). Takes time in proportion to the
    // bytes gone through and memory in proportion to the groups noted; stops at the first zero byte.
    bool Scan(const Limits& limits, IRecordRules& rules);

    // Whether a group of this index was noted.
    bool HasGroup(int index) const { return FindGroup(index) != nullptr; }
    // The records of the group of this index, in file order, as the text of a document of the program
    // (root start tag, records, root end tag): nothing that lay between them, and without the records
    // the rules left out; leftOut tells whether there were any. False when there is no such group or
    // it cannot be read again.
    bool RecordsDocument(int index, std::string& text, bool& leftOut);

private:
    struct Group {
        int index;
        bool gaps;        // something lies between its records: they are copied one by one
        uint64_t offset;  // of its first record
        uint64_t bytes;   // to the end of its last record
    };
    // A record left out of its group's document.
    struct Span {
        uint64_t offset;
        uint64_t bytes;
    };

    const Group* FindGroup(int index) const;
    // Appends the group's records to text: the stretch as it is, or record by record.
    bool CopyStretch(const Group& group, std::vector<Span>::const_iterator span, std::string& text,
                     bool& leftOut) const;
    bool CopyRecords(const Group& group, std::vector<Span>::const_iterator span, std::string& text,
                     bool& leftOut) const;
    bool ReadAt(uint64_t offset, char* to, uint64_t bytes) const;

    int m_fd = -1;
    uint64_t m_fileBytes = 0;
    std::vector<Group> m_groups;  // rising indexes, in file order
    std::vector<Span> m_leftOut;  // in file order
};

}  // namespace lumivo
