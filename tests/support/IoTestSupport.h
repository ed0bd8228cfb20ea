#pragma once
// Helpers for the tests of file and clipboard input and output: a scratch folder, whole-file reads
// and writes, a decimal-comma locale for a test's lifetime and a user interface that records what
// reaches the clipboard and the message boxes.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RecordingUi.h"
#include "UiServices.h"

namespace lumivo::test {

// A fresh folder under the system's temporary folder, removed with everything in it afterwards.
class CScratchFolder {
public:
    CScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumivo-io-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~CScratchFolder() {
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    std::string File(const std::string& name) const { return m_path + "/" + name; }
    const std::string& Path() const { return m_path; }
    // Names of the entries of the folder.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    std::string m_path;
};

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Switches the process to a locale with a decimal comma for the lifetime of the object, when the
// machine has one; numbers in files must not notice.
class CDecimalCommaLocale {
public:
    CDecimalCommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
            if (std::setlocale(LC_ALL, name)) {
                m_active = true;
                return;
            }
        }
    }
    ~CDecimalCommaLocale() {
        if (m_active) std::setlocale(LC_ALL, "C");
    }
    CDecimalCommaLocale(const CDecimalCommaLocale&) = delete;
    CDecimalCommaLocale& operator=(const CDecimalCommaLocale&) = delete;
    bool IsActive() const { return m_active; }

private:
    bool m_active = false;
};

// Every test of a fixture derived from this runs under the decimal-comma locale.
class DecimalCommaTest : public ::testing::Test {
protected:
    CDecimalCommaLocale m_locale;
};

}  // namespace lumivo::test
