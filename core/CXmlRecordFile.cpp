#include "CXmlRecordFile.h"

#include <sys/stat.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <algorithm>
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

bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Reads a file forwards in blocks, within a budget of bytes for the part being read, and captures
// the bytes it moves over when asked to. The end of the budget looks like the end of the file, and
// so does a block that holds a zero byte: no XML text has one, so the file is not gone through further.
class CByteScanner {
public:
    // Reads from offset start on.
    CByteScanner(int fd, uint64_t fileBytes, uint64_t start = 0)
        : m_fd(fd), m_fileBytes(fileBytes), m_block(kBlockBytes), m_read(start), m_offset(start) {}

    // Starts a part of at most budget bytes, captured into capture when that is given.
    void Begin(uint64_t budget, std::string* capture) {
        m_budget = budget;
        m_capture = capture;
    }
    uint64_t Offset() const { return m_offset; }
    // Whether a start tag was refused for carrying more than kMaxElementAttributes attributes.
    bool ManyAttributes() const { return m_manyAttributes; }
    // Whether the whole file was gone through (not merely the budget).
    bool AtFileEnd() { return m_at == m_end && !Fill() && !m_zero && m_read == m_fileBytes; }

    // The next byte, or -1 at the end.
    int Peek() {
        if (m_budget == 0 || (m_at == m_end && !Fill())) return -1;
        return static_cast<unsigned char>(m_block[m_at]);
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
            const char* from = m_block.data() + m_at;
            const size_t available = Available();
            const auto* tag = static_cast<const char*>(std::memchr(from, '<', available));
            Take(tag ? static_cast<size_t>(tag - from) : available);
            if (tag) return true;
        }
    }
    // Moves past the next occurrence of end; false when the end of the file or budget comes first.
    // Goes from one occurrence of end's last character to the next, so a long comment or attribute
    // costs little more than reading it.
    bool SkipPast(std::string_view end) {
        // The last bytes moved over, for an end that spans two blocks.
        std::string recent;
        for (;;) {
            if (Peek() < 0) return false;
            const char* from = m_block.data() + m_at;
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
    // A name up to a blank, '>' or '/'.
    std::string Name() {
        std::string name;
        for (int c = Peek(); c >= 0 && !IsBlank(c) && c != '>' && c != '/' && c != '<'; c = Peek()) {
            name.push_back(static_cast<char>(c));
            Take(1);
            if (name.size() > 1024) break;
        }
        return name;
    }
    // After the name of a start tag: its attributes, counted into attributes when given, and end. 1
    // for an element with content, 0 for an empty one ("/>"), -1 for a broken tag or one of more
    // than kMaxElementAttributes attributes.
    int StartTagRest(uint64_t* attributes = nullptr) {
        for (int own = 0;;) {
            const int c = Get();
            if (c < 0 || c == '<') return -1;
            if (c == '"' || c == '\'') {
                if (++own > kMaxElementAttributes) {
                    m_manyAttributes = true;
                    return -1;
                }
                if (attributes) ++*attributes;
                if (!SkipPast(std::string(1, static_cast<char>(c)))) return -1;
            } else if (c == '/') {
                return Get() == '>' ? 0 : -1;
            } else if (c == '>') {
                return 1;
            }
        }
    }
    // After a '<' that begins markup other than a start tag, with the next byte given: moves past
    // it. The depth of elements changes by what it returns (-1 for an end tag); false when broken.
    bool SkipMarkup(int& depthChange) {
        depthChange = 0;
        const int c = Peek();
        if (c == '/') {
            depthChange = -1;
            return SkipPast(">");
        }
        if (c == '?') return SkipPast("?>");
        Take(1);  // '!'
        if (Peek() == '-') return Expect("--") && SkipPast("-->");
        if (Peek() == '[') return Expect("[CDATA[") && SkipPast("]]>");
        return SkipPast(">");
    }
    // After an element's start tag: its content, of at most maxElements elements, and end tag.
    // Comments, processing instructions and character data count as elements, and the elements may
    // have kMaxAverageAttributes attributes each on average: the parser makes a node of each, and a
    // node takes many times the bytes of an empty comment or attribute.
    bool Content(uint64_t maxElements) {
        uint64_t elements = 0;
        uint64_t attributes = 0;
        for (int depth = 1; depth > 0;) {
            if (!SkipText()) return false;
            Take(1);  // '<'
            const int c = Peek();
            if (c == '/' || c == '?' || c == '!') {
                if (c != '/' && ++elements > maxElements) return false;
                int change = 0;
                if (!SkipMarkup(change)) return false;
                depth += change;
            } else {
                if (Name().empty() || ++elements > maxElements) return false;
                const int child = StartTagRest(&attributes);
                if (child < 0 || attributes / kMaxAverageAttributes > maxElements) return false;
                depth += child;
            }
        }
        return true;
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
    // After the '<' of a record: its name, attributes, content and end tag, with at most maxElements
    // elements inside.
    bool Record(uint64_t maxElements) {
        if (Name().empty()) return false;
        const int withContent = StartTagRest();
        return withContent == 0 || (withContent == 1 && Content(maxElements));
    }

private:
    size_t Available() const { return static_cast<size_t>(std::min<uint64_t>(m_end - m_at, m_budget)); }
    bool Fill() {
        m_at = 0;
        m_end = 0;
        if (m_zero || m_read >= m_fileBytes) return false;
        const size_t want = static_cast<size_t>(std::min<uint64_t>(m_block.size(), m_fileBytes - m_read));
        ssize_t got = 0;
        do {
            got = ::pread(m_fd, m_block.data(), want, static_cast<off_t>(m_read));
        } while (got < 0 && errno == EINTR);
        if (got <= 0) return false;
        if (std::memchr(m_block.data(), 0, static_cast<size_t>(got))) {
            m_zero = true;
            return false;
        }
        m_end = static_cast<size_t>(got);
        m_read += m_end;
        return true;
    }
    void Take(size_t count) {
        if (m_capture) m_capture->append(m_block.data() + m_at, count);
        m_at += count;
        m_offset += count;
        m_budget -= count;
    }

    const int m_fd;
    const uint64_t m_fileBytes;
    std::vector<char> m_block;
    size_t m_at = 0;
    size_t m_end = 0;
    uint64_t m_read = 0;    // bytes of the file read into blocks so far
    uint64_t m_offset = 0;  // of the next byte
    uint64_t m_budget = 0;
    bool m_zero = false;
    bool m_manyAttributes = false;
    std::string* m_capture = nullptr;
};

// The root end tag, then nothing but blanks to the end of the file.
bool RootEnd(CByteScanner& scanner) {
    scanner.Begin(kMaxGapBytes, nullptr);
    if (!scanner.Expect("/") || scanner.Name() != kRootName) return false;
    scanner.SkipBlanks();
    if (scanner.Get() != '>') return false;
    scanner.Begin(kMaxGapBytes, nullptr);
    scanner.SkipBlanks();
    return scanner.AtFileEnd();
}

}  // namespace

bool CXmlRecordFile::AttributesWithinBound(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return true;
    const auto bytes = static_cast<uint64_t>(info.st_size);
    CByteScanner scanner(fd, bytes);
    scanner.Begin(bytes, nullptr);
    // Markup by markup. Whatever this cannot make out ends the pass: the parser says what is wrong
    // with it, and stops there.
    while (scanner.SkipText()) {
        scanner.Get();  // '<'
        const int c = scanner.Peek();
        if (c == '/' || c == '?' || c == '!') {
            int change = 0;
            if (!scanner.SkipMarkup(change)) return true;
        } else if (!scanner.Name().empty() && scanner.StartTagRest() < 0) {
            return !scanner.ManyAttributes();
        }
    }
    return true;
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
    if (scanner.Get() != '<' || scanner.Name() != kRootName) return false;
    const int open = scanner.StartTagRest();
    if (open < 0) return false;
    if (open == 0) {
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
        if (scanner.Name().empty()) return false;
        const int withContent = scanner.StartTagRest();
        if (withContent < 0) return false;
        if (withContent == 1) text.insert(text.size() - 1, "/");
        if (startTag.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS || !startTag.RootElement())
            return false;
        const CXmlRecordKey key = CXmlArchive::KeyOf(*startTag.RootElement());
        const RecordRule rule = rules.Rule(key);
        if (rule.kind == RecordRule::kEnd) return true;
        if (rule.kind == RecordRule::kRefuse || ++records > limits.maxRecords) return false;
        const uint64_t tagBytes = scanner.Offset() - offset;
        if (tagBytes > rule.maxBytes) return false;
        scanner.Begin(rule.maxBytes - tagBytes, nullptr);
        if (withContent == 1 && !scanner.Content(rule.maxElements)) return false;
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
        if (!scanner.Record(UINT64_MAX)) return false;
    }
    return scanner.Offset() == end;
}

}  // namespace lumivo
