#include "CXmlRecordFile.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "CXmlArchive.h"

namespace lumivo {

namespace {

constexpr size_t kBlockBytes = size_t{1} << 16;
// White space and comments around and between records: the program writes none, an editor a few
// bytes of indentation. More is no file of the program, and going through it would take the time of
// reading it for nothing.
constexpr uint64_t kMaxGapBytes = uint64_t{1} << 20;

// A record's start tag: its name and a few numbers.
constexpr uint64_t kMaxStartTagBytes = 4096;

constexpr char kRootName[] = "lumivo";

bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Reads a file forwards in blocks, within a budget of bytes for the part being read, and captures
// the bytes it moves over when asked to. The end of the budget looks like the end of the file.
class CByteScanner {
public:
    explicit CByteScanner(CFileStream& file) : m_file(file), m_block(kBlockBytes) {}

    // Starts a part of at most budget bytes, captured into capture when that is given.
    void Begin(uint64_t budget, std::string* capture) {
        m_budget = budget;
        m_capture = capture;
    }
    uint64_t Offset() const { return m_offset; }
    // Whether the whole file was gone through (not merely the budget).
    bool AtFileEnd() { return m_at == m_end && !Fill(); }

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
    // Moves over text up to the next '<' (which stays); false at the end or at a zero byte, which no
    // XML text holds.
    bool SkipText() {
        for (;;) {
            if (Peek() < 0) return false;
            const char* from = m_block.data() + m_at;
            const size_t available = static_cast<size_t>(std::min<uint64_t>(m_end - m_at, m_budget));
            const auto* tag = static_cast<const char*>(std::memchr(from, '<', available));
            const size_t run = tag ? static_cast<size_t>(tag - from) : available;
            if (std::memchr(from, '\0', run)) return false;
            Take(run);
            if (tag) return true;
        }
    }
    // Moves past the next occurrence of end; false when the end of the file or budget comes first.
    bool SkipPast(std::string_view end) {
        std::string last;
        while (last.size() < end.size() || std::string_view(last).substr(last.size() - end.size()) != end) {
            const int c = Get();
            if (c < 0) return false;
            last.push_back(static_cast<char>(c));
            if (last.size() > 2 * end.size()) last.erase(0, last.size() - end.size());
        }
        return true;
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
    // After the name of a start tag: its attributes and end. 1 for an element with content, 0 for an
    // empty one ("/>"), -1 for a broken tag.
    int StartTagRest() {
        for (;;) {
            const int c = Get();
            if (c < 0 || c == '<' || c == 0) return -1;
            if (c == '"' || c == '\'') {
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
    // After an element's start tag: its content and end tag.
    bool Content() {
        for (int depth = 1; depth > 0;) {
            if (!SkipText()) return false;
            Take(1);  // '<'
            const int c = Peek();
            if (c == '/' || c == '?' || c == '!') {
                int change = 0;
                if (!SkipMarkup(change)) return false;
                depth += change;
            } else {
                if (Name().empty()) return false;
                const int child = StartTagRest();
                if (child < 0) return false;
                depth += child;
            }
        }
        return true;
    }

private:
    bool Fill() {
        m_at = 0;
        m_end = m_file.Read(m_block.data(), m_block.size());
        return m_end > 0;
    }
    void Take(size_t count) {
        if (m_capture) m_capture->append(m_block.data() + m_at, count);
        m_at += count;
        m_offset += count;
        m_budget -= count;
    }

    CFileStream& m_file;
    std::vector<char> m_block;
    size_t m_at = 0;
    size_t m_end = 0;
    uint64_t m_offset = 0;
    uint64_t m_budget = 0;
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

bool CXmlRecordFile::Open(const std::string& path) {
    Close();
    if (!m_file.Open(path, CFileStream::Mode::Read)) return false;
    m_fileBytes = m_file.GetLength();
    return true;
}

void CXmlRecordFile::Close() {
    m_file.Close();
    m_fileBytes = 0;
    m_kept.clear();
}

bool CXmlRecordFile::ReadTail(uint64_t maxBytes, std::string& tail) {
    const uint64_t bytes = std::min(maxBytes, m_fileBytes);
    tail.assign(static_cast<size_t>(bytes), '\0');
    return m_file.SeekTo(m_fileBytes - bytes) && m_file.Read(tail.data(), tail.size()) == tail.size();
}

bool CXmlRecordFile::Scan(const Limits& limits, const std::function<bool(const CXmlRecordKey&)>& keep) {
    m_kept.clear();
    if (!m_file.SeekTo(0)) return false;
    CByteScanner scanner(m_file);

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
    uint64_t kept = 0;
    std::string text;
    tinyxml2::XMLDocument startTag;
    for (;;) {
        scanner.Begin(kMaxGapBytes, nullptr);
        scanner.SkipBlanks();
        const uint64_t offset = scanner.Offset();
        if (scanner.Get() != '<') return false;
        const int c = scanner.Peek();
        if (c == '/') return RootEnd(scanner);
        if (c == '!') {
            // Only comments stand between records.
            if (!scanner.Expect("!--") || !scanner.SkipPast("-->")) return false;
            continue;
        }
        if (c < 0 || c == '?' || IsBlank(c)) return false;

        // The start tag is read as an empty element of its own: it gives the record's name and
        // keying attributes. The rest of the record is only gone through; it is parsed when read.
        text.assign("<");
        scanner.Begin(kMaxStartTagBytes, &text);
        if (scanner.Name().empty()) return false;
        const int withContent = scanner.StartTagRest();
        if (withContent < 0) return false;
        scanner.Begin(limits.maxGroupBytes - std::min<uint64_t>(limits.maxGroupBytes, text.size()), nullptr);
        if ((withContent == 1 && !scanner.Content()) || ++records > limits.maxRecords) return false;
        const uint64_t bytes = scanner.Offset() - offset;
        if (withContent == 1) text.insert(text.size() - 1, "/");
        if (startTag.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS || !startTag.RootElement())
            return false;
        CXmlRecordKey key = CXmlArchive::KeyOf(*startTag.RootElement());
        if (!keep(key)) continue;
        if (++kept > limits.maxKeptRecords) return false;
        Group& group = m_kept[key.index];
        group.bytes += bytes;
        if (group.bytes > limits.maxGroupBytes) return false;
        group.places.push_back(Place{std::move(key), offset, bytes});
    }
}

bool CXmlRecordFile::HasRecord(const CXmlRecordKey& key) const {
    const auto found = m_kept.find(key.index);
    if (found == m_kept.end()) return false;
    const std::vector<Place>& places = found->second.places;
    return std::any_of(places.begin(), places.end(), [&key](const Place& place) { return place.key == key; });
}

bool CXmlRecordFile::RecordsDocument(int index, std::string& text) {
    text.assign("<lumivo>");
    const auto found = m_kept.find(index);
    if (found != m_kept.end()) {
        for (const Place& place : found->second.places) {
            const size_t at = text.size();
            text.resize(at + static_cast<size_t>(place.bytes));
            if (!m_file.SeekTo(place.offset) || m_file.Read(text.data() + at, place.bytes) != place.bytes)
                return false;
        }
    }
    text.append("</lumivo>");
    return true;
}

}  // namespace lumivo
