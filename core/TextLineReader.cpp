/*
 * Splits text files into lines and lines into tokens. CTextLineReader owns the stream from
 * construction to destruction.
 */
#include "TextLineReader.h"

#include "RegularFile.h"

namespace lumivo {

namespace {

// The result is always true, so that Next can return it directly as "a line was read".
bool Finish(std::string& line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

}  // namespace

std::vector<std::string_view> SplitDataTokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    constexpr std::string_view kDelimiters = ",\t ";
    size_t start = line.find_first_not_of(kDelimiters);
    while (start != std::string_view::npos) {
        const size_t end = line.find_first_of(kDelimiters, start);
        // A count of npos takes the rest of the line as the last token.
        tokens.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
        start = end == std::string_view::npos ? end : line.find_first_not_of(kDelimiters, end);
    }
    return tokens;
}

CTextLineReader::CTextLineReader(const std::string& path) : m_file(OpenRegularFile(path)) {}

CTextLineReader::~CTextLineReader() {
    if (m_file) std::fclose(m_file);
}

bool CTextLineReader::Next(std::string& line) {
    line.clear();
    // Needs an open stream, so IsOpen must be tested first; the unlocked read also means one
    // thread per reader.
    for (int c = getc_unlocked(m_file); c != EOF; c = getc_unlocked(m_file)) {
        if (c == '\n') return Finish(line);
        // Tested before appending: exactly kMaxLineBytes bytes followed by a line feed still pass,
        // a '\r' included in the count.
        if (line.size() == kMaxLineBytes) {
            m_tooLong = true;
            return false;
        }
        line.push_back(static_cast<char>(c));
    }
    // A last line without a line feed still counts.
    return !line.empty() && Finish(line);
}

void CTextLineReader::Rewind() { std::rewind(m_file); }

}  // namespace lumivo
