// The rows of a recent-file pop-up: captions, pinned files first, names with their times.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "CFileListStore.h"
#include "FileListRows.h"

namespace lumivo {
namespace {

std::vector<std::string> Texts(const std::vector<FileListRow>& rows) {
    std::vector<std::string> texts;
    for (const FileListRow& row : rows) texts.push_back(row.text);
    return texts;
}

// Stands in for the file system's time, so the expected rows are fixed and the paths need not
// exist.
std::string FixedTime(const std::string& path) { return "T(" + path + ")"; }

TEST(FileListRows, CaptionsAndFilesInStoreOrderWithPinnedFilesFirst) {
    CFileListStore store;
    EXPECT_EQ(Texts(BuildFileListRows(store, FixedTime)), std::vector<std::string>{"Recent Files:"});

    for (const char* path : {"/data/c.plot-xml", "/data/B.plot-xml", "/data/a.b.plot-xml"})
        store.AddFile(path);
    // Only the last extension is dropped, so a.b.plot-xml is shown as a.b. A tab separates the
    // name from the time.
    EXPECT_EQ(Texts(BuildFileListRows(store, FixedTime)),
              (std::vector<std::string>{"Recent Files:", "a.b\t| T(/data/a.b.plot-xml)",
                                        "B\t| T(/data/B.plot-xml)", "c\t| T(/data/c.plot-xml)"}));

    // Entry 2 is c, as the listing above shows. A row's position is the index in the store, not in
    // the pop-up, and captions have -1.
    store.pin_status[2] = true;
    const std::vector<FileListRow> rows = BuildFileListRows(store, FixedTime);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].text, "Pinned Files:");
    EXPECT_EQ(rows[0].position, -1);
    EXPECT_EQ(rows[1].position, 2);
    EXPECT_EQ(rows[1].description, "/data/c.plot-xml");
    EXPECT_TRUE(rows[1].pinned);
    EXPECT_EQ(rows[2].text, "Recent Files:");
    EXPECT_EQ(rows[3].position, 0);
    EXPECT_EQ(rows[4].position, 1);

    store.pin_status[2] = false;
    EXPECT_EQ(BuildFileListRows(store, FixedTime)[3].position, 2);

    // Pins shorter than the names (a file not yet repaired) list only the files with a pin.
    store.pin_status.pop_back();
    // Two pins remain for three names, so the result is one caption and two files.
    EXPECT_EQ(BuildFileListRows(store, FixedTime).size(), 3u);
}

TEST(FileListRows, TimeTextIsTheLocalWriteTimeOrTheFileSystemsError) {
    namespace fs = std::filesystem;
    const fs::path path =
        fs::temp_directory_path() / ("lumivo-rows-" + std::to_string(::getpid()) + ".view-xml");
    // The temporary stream is closed at the end of this statement, before the write time is set; a
    // later flush would change that time again.
    std::ofstream(path) << "x";
    const std::time_t when = 1700000000;  // Tue Nov 14 2023, 22:13:20 UTC
    // The file clock may count from another epoch than the system clock, hence the conversion.
    fs::last_write_time(path,
                        std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(when)));
    // ctime uses the local time zone, so the expected text fits wherever the test runs.
    std::string expected = std::ctime(&when);
    expected.pop_back();  // ctime's line feed
    EXPECT_EQ(FileTimeText(path.string()), expected);
    fs::remove(path);
    EXPECT_NE(FileTimeText(path.string()).find("No such file"), std::string::npos);
}

}  // namespace
}  // namespace lumivo
