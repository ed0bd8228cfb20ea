#include <gtest/gtest.h>

#include <string>

#include "CXmlArchive.h"
#include "CXmlRecordFile.h"
#include "IoTestSupport.h"

using namespace lumivo;
using namespace lumivo::test;

namespace {

// Records of index 0 are noted, all others only gone through.
bool KeepIndexZero(const CXmlRecordKey& key) { return key.index == 0; }

TEST(XmlRecordFile, LimitsOfRecordsAndOfTheGroupReadBackTogether) {
    const std::string a = "<a index=\"0\">" + std::string(40, 'x') + "</a>";  // 57 bytes
    const std::string b = "<b index=\"0\" field=\"1\"><v>1</v></b>";
    const std::string other = "<c index=\"1\">" + std::string(40, 'x') + "</c>";
    const struct {
        const char* name;
        std::string text;
        CXmlRecordFile::Limits limits;
        bool scans;
    } cases[] = {
        {"within the limits", "<lumivo>" + a + b + other + "</lumivo>", {100, 3, 2}, true},
        {"a group larger than allowed", "<lumivo>" + a + a + "</lumivo>", {100, 3, 2}, false},
        {"a record larger than allowed, not noted", "<lumivo>" + other + "</lumivo>", {50, 3, 2}, false},
        {"more records than allowed", "<lumivo>" + a + b + other + "</lumivo>", {100, 2, 2}, false},
        {"more noted records than allowed", "<lumivo>" + a + b + "</lumivo>", {100, 3, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CScratchFolder folder;
        WriteWholeFile(folder.File("records.xml"), c.text);
        CXmlRecordFile file;
        ASSERT_TRUE(file.Open(folder.File("records.xml")));
        EXPECT_EQ(file.Scan(c.limits, KeepIndexZero), c.scans);
        if (!c.scans) continue;
        EXPECT_TRUE(file.HasRecord(CXmlRecordKey("b", 0, -1, 1)));
        EXPECT_FALSE(file.HasRecord(CXmlRecordKey("c", 1)));
        std::string document;
        ASSERT_TRUE(file.RecordsDocument(0, document));
        EXPECT_EQ(document, "<lumivo>" + a + b + "</lumivo>");
        CXmlArchive archive;
        EXPECT_EQ(archive.LoadDocumentText(document), 0);
        EXPECT_TRUE(archive.HasRecord(CXmlRecordKey("b", 0, -1, 1)));
    }
}

TEST(XmlRecordFile, MarkupInsideRecordsEndsWhereTheRecordEnds) {
    // Quotes, comments, character data and processing instructions may hold '>' and '<'.
    const std::string record =
        "<a index=\"0\" note='x > y'><!-- <b> --><v><![CDATA[ </a> ]]></v><?pi </a> ?><e/></a>";
    CScratchFolder folder;
    WriteWholeFile(folder.File("records.xml"), "<lumivo>\n  " + record + "\n  <c/>\n</lumivo>\n");
    CXmlRecordFile file;
    ASSERT_TRUE(file.Open(folder.File("records.xml")));
    ASSERT_TRUE(file.Scan({1000, 10, 10}, KeepIndexZero));
    std::string document;
    ASSERT_TRUE(file.RecordsDocument(0, document));
    EXPECT_EQ(document, "<lumivo>" + record + "</lumivo>");
}

}  // namespace
