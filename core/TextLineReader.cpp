#include "TextLineReader.h"

namespace lumivo {

std::vector<std::string_view> SplitDataTokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    constexpr std::string_view kDelimiters = ",\t ";
    size_t start = line.find_first_not_of(kDelimiters);
    while (start != std::string_view::npos) {
        const size_t end = line.find_first_of(kDelimiters, start);
        tokens.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
        start = end == std::string_view::npos ? end : line.find_first_not_of(kDelimiters, end);
    }
    return tokens;
}

bool CTextLineReader::Next(std::string& line) {
    if (!std::getline(m_file, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

void CTextLineReader::Rewind() {
    m_file.clear();
    m_file.seekg(0);
}

}  // namespace lumivo
