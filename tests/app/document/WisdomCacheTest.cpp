// FFTW's wisdom kept in the cache folder: written at exit, read at start, a bad file ignored.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "CDataArrayComplex.h"
#include "NonRegularFiles.h"
#include "RecordingUi.h"
#include "WisdomCache.h"

namespace lumivo {
namespace {

class WisdomCache : public testing::Test {
protected:
    void SetUp() override {
        m_folder = std::filesystem::temp_directory_path() /
                   ("lumivo-wisdom-" + std::to_string(::getpid()) + "-" +
                    testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        m_file = (m_folder / "lumivo" / "fftw-wisdom").string();
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path m_folder;
    std::string m_file;
};

TEST_F(WisdomCache, PathLiesUnderTheXdgCacheFolder) {
    const char* old = std::getenv("XDG_CACHE_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_CACHE_HOME", m_folder.c_str(), 1);
    EXPECT_EQ(WisdomFilePath(), m_file);
    setenv("XDG_CACHE_HOME", "relative/folder", 1);  // ignored, as the XDG rules say
    EXPECT_NE(WisdomFilePath().find("/.cache/lumivo/fftw-wisdom"), std::string::npos);
    if (old)
        setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
}

TEST_F(WisdomCache, SavedWisdomReadsBack) {
    CDataArrayComplex field(4096);  // a measured size, so there is wisdom to keep
    field.TimeToFrequency(false);
    ASSERT_TRUE(SaveWisdom(m_file, FftwWisdomIo()));
    std::ifstream file(m_file);
    std::string head;
    std::getline(file, head);
    EXPECT_EQ(head.rfind("(fftw-3.3", 0), 0u) << head;
    EXPECT_TRUE(LoadWisdom(m_file, FftwWisdomIo()));
    // No temporary is left beside the file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder / "lumivo"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(WisdomCache, MissingOrCorruptFileIsIgnoredAndAFailedExportKeepsTheOldFile) {
    EXPECT_FALSE(LoadWisdom(m_file, FftwWisdomIo()));
    std::filesystem::create_directories(m_folder / "lumivo");
    std::ofstream(m_file) << "(fftw-3.3.10 fftw_wisdom\n  (this is not wisdom";
    EXPECT_FALSE(LoadWisdom(m_file, FftwWisdomIo()));

    WisdomIo failing = FftwWisdomIo();
    failing.exportText = [] { return std::string(); };
    EXPECT_FALSE(SaveWisdom(m_file, failing));
    std::ifstream file(m_file);
    std::string kept((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "(fftw-3.3.10 fftw_wisdom\n  (this is not wisdom");
}

// A cache larger than any wisdom (here just over the bound, and 2 GiB, which took seconds and 2 GiB of
// memory to read whole) is ignored unread with one line in the message pane; the transforms and a
// good cache work as before.
TEST_F(WisdomCache, AnOversizedFileIsIgnoredUnreadWithALine) {
    test::CRecordingUi ui;
    CDataArrayComplex measured(4096);
    measured.TimeToFrequency(false);
    ASSERT_TRUE(SaveWisdom(m_file, FftwWisdomIo()));
    const std::string good = m_file + "-good";
    std::filesystem::rename(m_file, good);

    for (const uint64_t bytes : {kMaxWisdomBytes + 1, uint64_t{2} << 30}) {
        ASSERT_TRUE(test::MakeSparseFile(m_file, static_cast<off_t>(bytes)));
        ui.output.clear();
        {
            test::CBlockingGuard guard("reading a wisdom cache of " + std::to_string(bytes) + " bytes", 10);
            EXPECT_FALSE(LoadWisdom(m_file, FftwWisdomIo()));
        }
        EXPECT_EQ(ui.output, (std::vector<std::string>{"The FFT wisdom cache '" + m_file +
                                                       "' is larger than 4 MiB and was ignored."}));
    }

    // An impulse still transforms into a flat spectrum of 1/sqrt(n).
    CDataArrayComplex field(256);
    field.Clear();
    field.SetValue(0, 1.0, 0.0);
    field.TimeToFrequency(false);
    for (int k : {0, 17, 255}) {
        EXPECT_NEAR(field.GetReal(k), 1.0 / 16.0, 1e-15) << k;
        EXPECT_NEAR(field.GetImag(k), 0.0, 1e-15) << k;
    }
    ui.output.clear();
    EXPECT_TRUE(LoadWisdom(good, FftwWisdomIo()));
    EXPECT_TRUE(ui.output.empty());
}

}  // namespace
}  // namespace lumivo
