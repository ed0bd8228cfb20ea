#include "CXmlRecordFile.h"

#include <sys/stat.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "CXmlArchive.h"
#include "RegularFile.h"

namespace lumivo {

namespace {

constexpr size_t kBlockBytes = size_t{1} << 16;
// White space around the root element: the program writes none, an editor a line break. More is no
// file of the program, and going through it would take the time of reading it for nothing.
constexpr uint64_t kMaxGapBytes = uint64_t{1} << 20;

// A record's start tag: its name and a few numbers.
constexpr uint64_t kMaxStartTagBytes = 4096;
// The elements the program writes carry at most three attributes: a record its numbers, a value its
// type and sizes. The parser compares each attribute's name with those before it on its element, so
// an element of many costs the square of their number: one element may carry a few more than the
// program writes, and the elements inside a record this many on average.
constexpr int kMaxElementAttributes = 16;
constexpr uint64_t kMaxAverageAttributes = 4;

constexpr char kRootName[] = "lumivo";

// The parser ends a document with an error once its elements nest this deep (counting the document).
constexpr int kParserDepthLimit = 100;

// The classes of bytes the parser tells apart, by the same <cctype> calls it makes: blanks are the
// ASCII ones, and every byte from 0x80 on may begin a name.
bool IsBlank(int c) { return c >= 0 && c < 0x80 && std::isspace(c); }
bool IsNameStart(int c) { return c >= 0x80 || (c >= 0 && (std::isalpha(c) || c == ':' || c == '_')); }
bool IsNameChar(int c) { return IsNameStart(c) || (c >= 0 && (std::isdigit(c) || c == '.' || c == '-')); }

using Reading = CXmlRecordFile::Reading;

// Reads a file forwards in blocks, or a text in memory, within a budget of bytes for the part being
// read, and captures the bytes it moves over when asked to. The end of the budget looks like the end
// of the text, and so does a zero byte: the parser reads up to the first one.
//
// Markup is gone through exactly as tinyxml2 reads it (XMLDocument::Identify, XMLNode::ParseDeep and
// each node's ParseDeep): the node kinds it tells apart by their first bytes and where each ends,
// element tags with their blanks, names and quoted values, end tags with attributes of their own. So
// every tag the parser reads is counted here, wherever it stands and whatever stands before it, and
// this stops where the parser stops with an error.
class CByteScanner {
public:
    enum class Tag { kOpen, kEmpty, kEnd, kBroken, kManyAttributes };
    struct Counts {
        uint64_t nodes = 0;
        uint64_t attributes = 0;
        uint64_t endTagAttributes = 0;  // of those, on end tags
    };

    // Reads the file from offset start on.
    CByteScanner(int fd, uint64_t fileBytes, uint64_t start = 0)
        : m_fd(fd),
          m_fileBytes(fileBytes),
          m_block(kBlockBytes),
          m_data(m_block.data()),
          m_read(start),
          m_offset(start) {}
    // Reads text, up to its first zero byte.
    explicit CByteScanner(std::string_view text)
        : m_fd(-1), m_fileBytes(text.size()), m_data(text.data()), m_read(text.size()) {
        const void* zero = std::memchr(text.data(), 0, text.size());
        m_zero = zero != nullptr;
        m_end = zero ? static_cast<size_t>(static_cast<const char*>(zero) - text.data()) : text.size();
    }

    // Starts a part of at most budget bytes, captured into capture when that is given.
    void Begin(uint64_t budget, std::string* capture) {
        m_budget = budget;
        m_capture = capture;
    }
    uint64_t Offset() const { return m_offset; }
    // Whether the whole file was gone through (not merely the budget).
    bool AtFileEnd() { return m_at == m_end && !Fill() && !m_zero && m_read == m_fileBytes; }

    // The next byte, or -1 at the end.
    int Peek() {
        if (m_budget == 0 || (m_at == m_end && !Fill())) return -1;
        return static_cast<unsigned char>(m_data[m_at]);
    }
    int Get() {
        const int c = Peek();
        if (c >= 0) Take(1);
        return c;
    }
    bool Expect(std::string_view text) {
        for (const char c : text)
            if (Get() != static_cast<unsigned char>(c)) return false;
        return true;
    }
    void SkipBlanks() {
        while (IsBlank(Peek())) Take(1);
    }
    // Moves over text up to the next '<' (which stays); false at the end.
    bool SkipText() {
        for (;;) {
            if (Peek() < 0) return false;
            const char* from = m_data + m_at;
            const size_t available = Available();
            const auto* tag = static_cast<const char*>(std::memchr(from, '<', available));
            Take(tag ? static_cast<size_t>(tag - from) : available);
            if (tag) return true;
        }
    }
    // Moves past the next occurrence of end; false when the end of the text or budget comes first.
    // Goes from one occurrence of end's last character to the next, so a long comment or attribute
    // costs little more than reading it.
    bool SkipPast(std::string_view end) {
        // The last bytes moved over, for an end that spans two blocks.
        std::string recent;
        for (;;) {
            if (Peek() < 0) return false;
            const char* from = m_data + m_at;
            const size_t available = Available();
            const auto* hit = static_cast<const char*>(std::memchr(from, end.back(), available));
            const size_t run = hit ? static_cast<size_t>(hit - from) + 1 : available;
            const size_t kept = std::min(run, end.size());
            recent.append(from + run - kept, kept);
            if (recent.size() > end.size()) recent.erase(0, recent.size() - end.size());
            Take(run);
            if (hit && recent == end) return true;
        }
    }
    // A name as the parser reads one, kept in name (its first 64 bytes) when that is given; false
    // when no name begins here.
    bool Name(std::string* name = nullptr) {
        if (!IsNameStart(Peek())) return false;
        if (name) name->clear();
        do {
            if (name && name->size() < 64) name->push_back(static_cast<char>(Peek()));
            Take(1);
        } while (IsNameChar(Peek()));
        return true;
    }

    // After the '<' of an element's tag, as XMLElement::ParseDeep and ParseAttributes read it:
    // blanks, '/' for an end tag, its name, then attributes (a name, '=' and a quoted value, blanks
    // around the '=' and none needed between attributes) up to '>' or "/>". An end tag closed by
    // "/>" is an empty element to the parser. Its attributes are added to counts.
    Tag ElementTag(Counts& counts, std::string* name = nullptr) {
        SkipBlanks();
        const bool end = Peek() == '/';
        if (end) Take(1);
        if (!Name(name)) return Tag::kBroken;
        for (int own = 0;;) {
            SkipBlanks();
            const int c = Peek();
            if (IsNameStart(c)) {
                if (++own > kMaxElementAttributes) return Tag::kManyAttributes;
                ++counts.attributes;
                Name();
                SkipBlanks();
                if (Get() != '=') return Tag::kBroken;
                SkipBlanks();
                const int quote = Get();
                if (quote != '"' && quote != '\'') return Tag::kBroken;
                const char close = static_cast<char>(quote);
                if (!SkipPast(std::string_view(&close, 1))) return Tag::kBroken;
            } else if (c == '>') {
                Take(1);
                return end ? Tag::kEnd : Tag::kOpen;
            } else if (c == '/') {
                Take(1);
                return Get() == '>' ? Tag::kEmpty : Tag::kBroken;
            } else {
                return Tag::kBroken;
            }
        }
    }

    // Nodes as the parser reads them, from inside depth open elements (0: the document's level, where
    // the parser also ends at an end tag), until an end tag closes the element at depth endDepth + 1
    // or, at the document's level, the text ends. Counts the nodes other than text and end tags and the
    // attributes of all tags; more than maxNodes nodes, or than kMaxAverageAttributes attributes a node
    // on average, end the reading as too many.
    // At the document's level a declaration may only follow declarations: declarationsOnly tells
    // whether only declarations came before.
    Reading Nodes(int depth, int endDepth, uint64_t maxNodes, Counts& counts, bool declarationsOnly) {
        for (;;) {
            SkipBlanks();
            int c = Peek();
            if (c < 0) return depth == 0 ? Reading::kWhole : Reading::kParserStops;
            if (c != '<') {
                // Character data, up to the next '<'.
                if (!SkipText()) return Reading::kParserStops;
                declarationsOnly = false;
                continue;
            }
            Take(1);
            c = Peek();
            if (c == '?' || c == '!') {
                if (++counts.nodes > maxNodes) return Reading::kTooMany;
                Take(1);
                bool ended = false;
                if (c == '?') {
                    // The parser reads a declaration anywhere else, then stops.
                    ended = declarationsOnly && SkipPast("?>");
                } else {
                    ended = SkipBang();
                    declarationsOnly = false;
                }
                if (!ended) return Reading::kParserStops;
                continue;
            }
            const uint64_t before = counts.attributes;
            const Tag tag = ElementTag(counts);
            if (tag == Tag::kManyAttributes) return Reading::kManyAttributes;
            if (tag == Tag::kBroken) return Reading::kParserStops;
            if (counts.attributes / kMaxAverageAttributes > maxNodes) return Reading::kTooMany;
            if (tag == Tag::kEnd) {
                counts.endTagAttributes += counts.attributes - before;
                if (depth == 0 || --depth == endDepth) return Reading::kWhole;
                continue;
            }
            if (++counts.nodes > maxNodes) return Reading::kTooMany;
            declarationsOnly = false;
            if (tag == Tag::kOpen && (Peek() < 0 || ++depth + 1 >= kParserDepthLimit))
                return Reading::kParserStops;
        }
    }

    // A whole document as the parser reads it: blanks, a byte-order mark, then its nodes.
    Reading Document(Counts& counts) {
        SkipBlanks();
        // A part of the mark begins character data.
        const size_t matched = TakePrefix("\xEF\xBB\xBF");
        return Nodes(0, -1, UINT64_MAX, counts, matched == 0 || matched == 3);
    }

    // What stands before a record or the root end tag: blanks, comments and processing instructions.
    // Moves past them and the '<' of the tag that follows; the byte after that '<', or -1 when
    // something else stands there or the budget ends first.
    int Gap() {
        for (;;) {
            SkipBlanks();
            if (Get() != '<') return -1;
            const int c = Peek();
            if (c == '?') {
                if (!SkipPast("?>")) return -1;
            } else if (c == '!') {
                if (!Expect("!--") || !SkipPast("-->")) return -1;
            } else {
                return c;
            }
        }
    }
    // After the '<' of a record: its tag, then, unless it is empty, its content and end tag with at
    // most maxNodes nodes inside, read as the parser reads a record of a document of records.
    Reading Record(uint64_t maxNodes, Counts& counts) {
        std::string name;
        switch (ElementTag(counts, &name)) {
            case Tag::kEmpty:
                return Reading::kWhole;
            case Tag::kOpen:
                return Content(name, maxNodes, counts);
            case Tag::kManyAttributes:
                return Reading::kManyAttributes;
            default:
                return Reading::kParserStops;
        }
    }
    // After the start tag of the record named name: its content and end tag. Where the parser stops
    // inside the record, it reads nothing more of the document of the record's group: the record then
    // ends at the end tag the program writes for it, so that damage inside costs only the frame it is
    // part of, which fails to read.
    Reading Content(const std::string& name, uint64_t maxNodes, Counts& counts) {
        // In the document of its group a record stands inside the root element.
        const Reading reading = Nodes(2, 1, maxNodes, counts, false);
        if (reading != Reading::kParserStops) return reading;
        return SkipPast("</" + name + ">") ? Reading::kWhole : Reading::kParserStops;
    }

private:
    // After "<!": a comment, character data or, for anything else, a node the parser does not know,
    // which ends at the next '>'. The bytes that began to match "--" or "[CDATA[" hold no '>'.
    bool SkipBang() {
        if (Peek() == '-') {
            Take(1);
            if (Peek() == '-') {
                Take(1);
                return SkipPast("-->");
            }
        } else if (TakePrefix("[CDATA[") == 7) {
            return SkipPast("]]>");
        }
        return SkipPast(">");
    }
    // Moves over the longest beginning of text that stands here; its length.
    size_t TakePrefix(std::string_view text) {
        size_t matched = 0;
        while (matched < text.size() && Peek() == static_cast<unsigned char>(text[matched])) {
            Take(1);
            ++matched;
        }
        return matched;
    }
    size_t Available() const { return static_cast<size_t>(std::min<uint64_t>(m_end - m_at, m_budget)); }
    bool Fill() {
        m_at = 0;
        m_end = 0;
        if (m_fd < 0 || m_zero || m_read >= m_fileBytes) return false;
        const size_t want = static_cast<size_t>(std::min<uint64_t>(m_block.size(), m_fileBytes - m_read));
        ssize_t got = 0;
        do {
            got = ::pread(m_fd, m_block.data(), want, static_cast<off_t>(m_read));
        } while (got < 0 && errno == EINTR);
        if (got <= 0) return false;
        m_read += static_cast<uint64_t>(got);
        const void* zero = std::memchr(m_block.data(), 0, static_cast<size_t>(got));
        m_zero = zero != nullptr;
        m_end = zero ? static_cast<size_t>(static_cast<const char*>(zero) - m_block.data())
                     : static_cast<size_t>(got);
        return m_end > 0;
    }
    void Take(size_t count) {
        if (m_capture) m_capture->append(m_data + m_at, count);
        m_at += count;
        m_offset += count;
        m_budget -= count;
    }

    const int m_fd;
    const uint64_t m_fileBytes;
    std::vector<char> m_block;
    const char* m_data;  // the block, or the text in memory
    size_t m_at = 0;
    size_t m_end = 0;
    uint64_t m_read = 0;    // bytes of the file read into blocks so far
    uint64_t m_offset = 0;  // of the next byte
    uint64_t m_budget = UINT64_MAX;
    bool m_zero = false;  // a zero byte ends what was read
    std::string* m_capture = nullptr;
};

// The root end tag, then nothing but blanks to the end of the file.
bool RootEnd(CByteScanner& scanner) {
    scanner.Begin(kMaxGapBytes, nullptr);
    std::string name;
    if (!scanner.Expect("/") || !scanner.Name(&name) || name != kRootName) return false;
    scanner.SkipBlanks();
    if (scanner.Get() != '>') return false;
    scanner.Begin(kMaxGapBytes, nullptr);
    scanner.SkipBlanks();
    return scanner.AtFileEnd();
}

}  // namespace

CXmlRecordFile::Reading CXmlRecordFile::ReadAsParser(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return Reading::kParserStops;
    CByteScanner scanner(fd, static_cast<uint64_t>(info.st_size));
    CByteScanner::Counts counts;
    return scanner.Document(counts);
}

CXmlRecordFile::Reading CXmlRecordFile::ReadAsParser(std::string_view text, uint64_t* startTagAttributes) {
    CByteScanner scanner(text);
    CByteScanner::Counts counts;
    const Reading reading = scanner.Document(counts);
    if (startTagAttributes) *startTagAttributes = counts.attributes - counts.endTagAttributes;
    return reading;
}

bool CXmlRecordFile::Open(const std::string& path) {
    Close();
    m_fd = OpenRegularFileDescriptor(path);
    if (m_fd < 0) return false;
    struct stat info {};
    if (::fstat(m_fd, &info) != 0 || HasHole(m_fd)) {
        Close();
        return false;
    }
    m_fileBytes = static_cast<uint64_t>(info.st_size);
    return true;
}

void CXmlRecordFile::Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_fileBytes = 0;
    std::vector<Group>().swap(m_groups);
    std::vector<Span>().swap(m_leftOut);
}

bool CXmlRecordFile::ReadAt(uint64_t offset, char* to, uint64_t bytes) const {
    while (bytes > 0) {
        const ssize_t got = ::pread(m_fd, to, static_cast<size_t>(bytes), static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        to += got;
        offset += static_cast<uint64_t>(got);
        bytes -= static_cast<uint64_t>(got);
    }
    return true;
}

bool CXmlRecordFile::ReadTail(uint64_t maxBytes, std::string& tail) {
    const uint64_t bytes = std::min(maxBytes, m_fileBytes);
    tail.assign(static_cast<size_t>(bytes), '\0');
    return m_fd >= 0 && ReadAt(m_fileBytes - bytes, tail.data(), bytes) &&
           tail.find('\0') == std::string::npos;
}

bool CXmlRecordFile::Scan(const Limits& limits, IRecordRules& rules) {
    m_groups.clear();
    m_leftOut.clear();
    if (m_fd < 0) return false;
    CByteScanner scanner(m_fd, m_fileBytes);

    // As tinyxml2 reads a document: an optional byte-order mark and blanks, then the root element.
    scanner.Begin(kMaxGapBytes, nullptr);
    if (scanner.Peek() == 0xEF && !scanner.Expect("\xEF\xBB\xBF")) return false;
    scanner.SkipBlanks();
    if (scanner.Get() != '<' || IsBlank(scanner.Peek())) return false;
    CByteScanner::Counts counts;
    std::string name;
    const CByteScanner::Tag open = scanner.ElementTag(counts, &name);
    if (name != kRootName || (open != CByteScanner::Tag::kOpen && open != CByteScanner::Tag::kEmpty))
        return false;
    if (open == CByteScanner::Tag::kEmpty) {
        scanner.Begin(kMaxGapBytes, nullptr);
        scanner.SkipBlanks();
        return scanner.AtFileEnd();
    }

    uint64_t records = 0;
    uint64_t leftOutOfGroup = 0;  // bytes of the last group's records left out of its document
    // What may still lie between records: before the first group, and from the first record of a
    // group on (up to the first record of the next). A frame padded with comments would otherwise
    // take the time of reading it for nothing, however small each comment is.
    uint64_t gapLeft = limits.maxGapBytes;
    uint64_t gapOfGroup = 0;  // between the records of the last group
    std::string text;
    tinyxml2::XMLDocument startTag;
    for (;;) {
        const uint64_t gapStart = scanner.Offset();
        // The budget also takes the '<' of the tag after the gap and the byte after it.
        scanner.Begin(gapLeft + 2, nullptr);
        const int c = scanner.Gap();
        const uint64_t offset = scanner.Offset() - 1;
        const uint64_t gap = offset - gapStart;
        if (c < 0 || gap > gapLeft) return false;
        gapLeft -= gap;
        if (c == '/') return RootEnd(scanner);
        if (IsBlank(c)) return false;

        // The start tag is read as an empty element of its own: it gives the record's name and
        // keying attributes, from which the rules tell what the record may be. The rest of the record
        // is only gone through; it is parsed when its group is read.
        text.assign("<");
        scanner.Begin(kMaxStartTagBytes, &text);
        counts = {};
        const CByteScanner::Tag tag = scanner.ElementTag(counts, &name);
        if (tag != CByteScanner::Tag::kOpen && tag != CByteScanner::Tag::kEmpty) return false;
        const bool withContent = tag == CByteScanner::Tag::kOpen;
        if (withContent) text.insert(text.size() - 1, "/");
        if (startTag.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS || !startTag.RootElement())
            return false;
        const CXmlRecordKey key = CXmlArchive::KeyOf(*startTag.RootElement());
        const RecordRule rule = rules.Rule(key);
        if (rule.kind == RecordRule::kEnd) return true;
        if (rule.kind == RecordRule::kRefuse || ++records > limits.maxRecords) return false;
        const uint64_t tagBytes = scanner.Offset() - offset;
        if (tagBytes > rule.maxBytes) return false;
        scanner.Begin(rule.maxBytes - tagBytes, nullptr);
        if (withContent && scanner.Content(name, rule.maxElements, counts) != Reading::kWhole) return false;
        if (rule.kind == RecordRule::kSkip) continue;

        const uint64_t bytes = scanner.Offset() - offset;
        const RecordRule::Kind kept = rules.Kept(key, bytes);
        if (kept == RecordRule::kRefuse) return false;
        if (m_groups.empty() || m_groups.back().index != key.index) {
            // A group is read back as one stretch of the file: its records follow one another.
            if (!m_groups.empty() && key.index < m_groups.back().index) return false;
            m_groups.push_back(Group{key.index, false, offset, 0});
            leftOutOfGroup = 0;
            gapLeft = limits.maxGapBytes;
            gapOfGroup = 0;
        } else {
            gapOfGroup = limits.maxGapBytes - gapLeft;
        }
        Group& group = m_groups.back();
        // Anything between its records, records beside the groups too, is left out when it is read.
        group.gaps = group.gaps || offset != group.offset + group.bytes;
        group.bytes = offset + bytes - group.offset;
        if (kept == RecordRule::kSkip) {
            m_leftOut.push_back(Span{offset, bytes});
            leftOutOfGroup += bytes;
        }
        if (group.bytes - leftOutOfGroup - gapOfGroup > limits.maxGroupBytes) return false;
    }
}

const CXmlRecordFile::Group* CXmlRecordFile::FindGroup(int index) const {
    const auto found = std::lower_bound(m_groups.begin(), m_groups.end(), index,
                                        [](const Group& group, int i) { return group.index < i; });
    return found != m_groups.end() && found->index == index ? &*found : nullptr;
}

bool CXmlRecordFile::RecordsDocument(int index, std::string& text, bool& leftOut) {
    leftOut = false;
    const Group* group = FindGroup(index);
    if (!group || m_fd < 0) return false;
    text.assign("<lumivo>");
    auto span = std::lower_bound(m_leftOut.begin(), m_leftOut.end(), group->offset,
                                 [](const Span& s, uint64_t offset) { return s.offset < offset; });
    if (group->gaps ? !CopyRecords(*group, span, text, leftOut) : !CopyStretch(*group, span, text, leftOut))
        return false;
    text.append("</lumivo>");
    return true;
}

bool CXmlRecordFile::CopyStretch(const Group& group, std::vector<Span>::const_iterator span,
                                 std::string& text, bool& leftOut) const {
    const uint64_t end = group.offset + group.bytes;
    uint64_t at = group.offset;
    const auto append = [&](uint64_t to) {
        const size_t size = text.size();
        text.resize(size + static_cast<size_t>(to - at));
        return ReadAt(at, text.data() + size, to - at);
    };
    for (; span != m_leftOut.end() && span->offset < end; ++span) {
        if (!append(span->offset)) return false;
        at = span->offset + span->bytes;
        leftOut = true;
    }
    return append(end);
}

bool CXmlRecordFile::CopyRecords(const Group& group, std::vector<Span>::const_iterator span,
                                 std::string& text, bool& leftOut) const {
    // The scan found the stretch well formed and within its limits: it is gone through again, and
    // only its records are copied.
    const uint64_t end = group.offset + group.bytes;
    CByteScanner scanner(m_fd, m_fileBytes, group.offset);
    while (scanner.Offset() < end) {
        scanner.Begin(end - scanner.Offset(), nullptr);
        if (scanner.Gap() < 0) return false;
        const uint64_t offset = scanner.Offset() - 1;
        const bool copied = span == m_leftOut.end() || span->offset != offset;
        if (copied) {
            text.push_back('<');
        } else {
            ++span;
            leftOut = true;
        }
        scanner.Begin(end - scanner.Offset(), copied ? &text : nullptr);
        CByteScanner::Counts counts;
        if (scanner.Record(UINT64_MAX, counts) != Reading::kWhole) return false;
    }
    return scanner.Offset() == end;
}

}  // namespace lumivo
