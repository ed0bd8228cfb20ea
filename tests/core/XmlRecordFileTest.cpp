#include <fcntl.h>
#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <random>
#include <string>

#include "CXmlArchive.h"
#include "CXmlRecordFile.h"
#include "IoTestSupport.h"
#include "NonRegularFiles.h"

using namespace lumivo;
using namespace lumivo::test;

namespace {

using RecordRule = CXmlRecordFile::RecordRule;

// Notes the records with an index under it, goes through the others; a record named "bad" is
// refused, one named "end" ends the scan and one named "apart" is left out of its group's document.
class CTestRules : public CXmlRecordFile::IRecordRules {
public:
    CTestRules(uint64_t maxBytes, uint64_t maxElements) : m_maxBytes(maxBytes), m_maxElements(maxElements) {}
    RecordRule Rule(const CXmlRecordKey& key) override {
        if (key.name == "bad") return {};
        if (key.name == "end") return {RecordRule::kEnd};
        return {key.index >= 0 ? RecordRule::kKeep : RecordRule::kSkip, m_maxBytes, m_maxElements};
    }
    RecordRule::Kind Kept(const CXmlRecordKey& key, uint64_t) override {
        return key.name == "apart" ? RecordRule::kSkip : RecordRule::kKeep;
    }

private:
    uint64_t m_maxBytes;
    uint64_t m_maxElements;
};

struct ScanCase {
    const char* name;
    std::string text;
    bool scans;
};

// Writes each case's text, scans it with rules and limits and checks the result.
template <class Check>
void ScanEach(const std::vector<ScanCase>& cases, const CXmlRecordFile::Limits& limits, CTestRules rules,
              Check check) {
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        CScratchFolder folder;
        WriteWholeFile(folder.File("records.xml"), c.text);
        CXmlRecordFile file;
        ASSERT_TRUE(file.Open(folder.File("records.xml")));
        CTestRules fresh = rules;
        EXPECT_EQ(file.Scan(limits, fresh), c.scans);
        if (c.scans) check(file);
    }
}

TEST(XmlRecordFile, LimitsOfRecordsAndOfTheGroupReadBackTogether) {
    const std::string a = "<a index=\"0\">" + std::string(40, 'x') + "</a>";  // 57 bytes
    const std::string b = "<b index=\"0\" field=\"1\"><v>1</v></b>";
    const std::string other = "<c>" + std::string(40, 'x') + "</c>";
    const std::string next = "<a index=\"1\"><v/></a>";
    const std::vector<ScanCase> cases = {
        {"within the limits", "<lumivo>" + a + "<!-- between -->" + b + other + next + "</lumivo>", true},
        {"a group larger than allowed", "<lumivo>" + a + a + a + "</lumivo>", false},
        {"a record larger than allowed, not noted", "<lumivo><c>" + std::string(70, 'x') + "</c></lumivo>",
         false},
        {"more records than allowed", "<lumivo>" + a + b + other + next + other + "</lumivo>", false},
        {"more elements in a record than allowed", "<lumivo><c><v/><v/><v/><v/></c></lumivo>", false},
        {"a record the rules refuse", "<lumivo>" + a + "<bad/></lumivo>", false},
        {"a group again after another", "<lumivo>" + next + a + "</lumivo>", false},
    };
    ScanEach(cases, {120, 4, 100}, CTestRules(64, 3), [&](CXmlRecordFile& file) {
        EXPECT_TRUE(file.HasGroup(1));
        EXPECT_FALSE(file.HasGroup(2));
        std::string document;
        bool leftOut = true;
        ASSERT_TRUE(file.RecordsDocument(0, document, leftOut));
        EXPECT_FALSE(leftOut);
        // What lies between the records of a group stays out.
        EXPECT_EQ(document, "<lumivo>" + a + b + "</lumivo>");
        CXmlArchive archive;
        EXPECT_EQ(archive.LoadDocumentText(document), 0);
        EXPECT_TRUE(archive.HasRecord(CXmlRecordKey("b", 0, -1, 1)));
        EXPECT_FALSE(file.RecordsDocument(2, document, leftOut));
    });
}

TEST(XmlRecordFile, RulesEndTheScanOrLeaveRecordsOut) {
    const std::string a = "<a index=\"0\"><v>1</v></a>";
    const std::string apart = "<apart index=\"0\"><v>2</v></apart>";
    const std::string b = "<b index=\"0\"><v>3</v></b>";
    // Nothing after the end is gone through, however broken it is.
    const std::vector<ScanCase> cases = {
        {"left out, then ended", "<lumivo>" + a + apart + b + "<end index=\"5\"/><<<broken", true}};
    ScanEach(cases, {100, 10, 100}, CTestRules(64, 3), [&](CXmlRecordFile& file) {
        std::string document;
        bool leftOut = false;
        ASSERT_TRUE(file.RecordsDocument(0, document, leftOut));
        EXPECT_TRUE(leftOut);
        EXPECT_EQ(document, "<lumivo>" + a + b + "</lumivo>");
    });
}

TEST(XmlRecordFile, MarkupInsideRecordsEndsWhereTheRecordEnds) {
    // Quotes, comments and character data may hold '>' and '<', and a node the parser does not know
    // ends at its first '>', an end tag's too. The file is read in blocks of 64 KiB: the comment's end
    // is split between the first two.
    const std::string start = "<lumivo>\n  ";
    const std::string opening = "<a index=\"0\" note='x > y'><!-- <b> - > ";
    const std::string filler(65535 - start.size() - opening.size(), ' ');
    const std::string record = opening + filler + "--><v><![CDATA[ </a> ]] ]]></v><!x </a><e/></a>";
    CScratchFolder folder;
    WriteWholeFile(folder.File("records.xml"), start + record + "\n  <c/>\n</lumivo>\n");
    CXmlRecordFile file;
    ASSERT_TRUE(file.Open(folder.File("records.xml")));
    CTestRules rules(1 << 20, 10);
    ASSERT_TRUE(file.Scan({1 << 20, 10, 100}, rules));
    std::string document;
    bool leftOut = false;
    ASSERT_TRUE(file.RecordsDocument(0, document, leftOut));
    EXPECT_EQ(document, "<lumivo>" + record + "</lumivo>");
    EXPECT_EQ(CXmlArchive().LoadDocumentText(document), 0);

    // Where the parser stops inside a record, the record ends at its end tag as the program writes it:
    // the parser reads nothing after that point, so it does not matter what stands there. The group
    // of such a record does not load; a record without that end tag is refused.
    std::string many;
    for (int k = 0; k < 50'000; ++k) many += " a" + std::to_string(k) + "=''";
    const std::vector<ScanCase> cases = {
        {"a declaration in a record", "<lumivo><a index=\"0\"><?pi?></a></lumivo>", true},
        {"a broken tag in a record", "<lumivo><a index=\"0\"><v x></v></a></lumivo>", true},
        {"a tag of many attributes after a broken one",
         "<lumivo><a index=\"0\"><v x><w" + many + "/></v></a></lumivo>", true},
        {"a record cut short", "<lumivo><a index=\"0\"><v>", false},
        {"a broken record without its end tag", "<lumivo><a index=\"0\"><v x></v></b></lumivo>", false},
    };
    ScanEach(cases, {1 << 20, 10, 100}, CTestRules(1 << 20, 10), [](CXmlRecordFile& file) {
        std::string document;
        bool leftOut = false;
        ASSERT_TRUE(file.RecordsDocument(0, document, leftOut));
        EXPECT_NE(CXmlArchive().LoadDocumentText(document), 0);
    });
}

TEST(XmlRecordFile, WhatLiesBetweenRecordsStaysOutWithinOneAllowancePerGroup) {
    // Blanks, comments and processing instructions between records: 100 bytes for each group with
    // what follows it, and 100 before the first.
    const std::string a0 = "<a index=\"0\"><v>1</v></a>";
    const std::string b0 = "<b index=\"0\"><v>2</v></b>";
    const std::string a1 = "<a index=\"1\"><v>3</v></a>";
    const std::string b1 = "<b index=\"1\"><v>4</v></b>";
    const std::string comment40 = "<!--" + std::string(33, '-') + "-->";  // 40 bytes
    const std::string comments60 = "<!---->" + std::string("\n  <?pi x?>\n ") + comment40;
    ASSERT_EQ(comments60.size(), 60u);
    const std::vector<ScanCase> cases = {
        {"60 bytes between the records of each group",
         "<lumivo>" + comments60 + a0 + comments60 + b0 + a1 + comments60 + b1 + "</lumivo>", true},
        {"120 bytes between the records of one group, 60 each",
         "<lumivo>" + a0 + comments60 + b0 + comments60 + a1 + b1 + "</lumivo>", false},
        {"120 bytes before the first group", "<lumivo>" + comments60 + comments60 + a0 + b0 + "</lumivo>",
         false},
        {"many empty comments",
         "<lumivo>" + a0 +
             [] {
                 std::string many;
                 for (int k = 0; k < 20; ++k) many += "<!---->";
                 return many;
             }() +
             b0 + "</lumivo>",
         false},
        // The parser makes a node of each comment inside a record as of each element.
        {"comments inside a record count as its elements",
         "<lumivo><a index=\"0\"><v>1</v><!----><!x><!----></a></lumivo>", false},
        {"character data that is no comment", "<lumivo>" + a0 + "<![CDATA[x]]>" + b0 + "</lumivo>", false},
    };
    ScanEach(cases, {100, 10, 100}, CTestRules(64, 3), [&](CXmlRecordFile& file) {
        std::string document;
        bool leftOut = true;
        ASSERT_TRUE(file.RecordsDocument(0, document, leftOut));
        EXPECT_FALSE(leftOut);
        EXPECT_EQ(document, "<lumivo>" + a0 + b0 + "</lumivo>");
        ASSERT_TRUE(file.RecordsDocument(1, document, leftOut));
        EXPECT_EQ(document, "<lumivo>" + a1 + b1 + "</lumivo>");
    });

    // Attributes make nodes as well: four for each element a record may hold.
    const auto attributes = [](int count) {
        std::string tag = "<lumivo><a index=\"0\"><v";
        for (int k = 0; k < count; ++k) tag += " a" + std::to_string(k) + "=''";
        return tag + "/></a></lumivo>";
    };
    const std::vector<ScanCase> attributeCases = {
        {"12 attributes in a record of 3 elements", attributes(12), true},
        {"16 attributes in a record of 3 elements", attributes(16), false}};
    ScanEach(attributeCases, {1000, 10, 100}, CTestRules(1000, 3), [](CXmlRecordFile&) {});
    // And at most 16 on one element, wherever it stands: the parser compares each attribute's name
    // with those before it on its element.
    const auto many = [](int count) {
        std::string list;
        for (int k = 0; k < count; ++k) list += " a" + std::to_string(k) + "=''";
        return list;
    };
    const std::vector<ScanCase> elementCases = {
        {"16 attributes on an element in a record",
         "<lumivo><a index=\"0\"><v" + many(16) + "/></a></lumivo>", true},
        {"17 attributes on an element in a record",
         "<lumivo><a index=\"0\"><v" + many(17) + "/></a></lumivo>", false},
        {"17 attributes on a record", "<lumivo><a index=\"0\"" + many(16) + "><v/></a></lumivo>", false},
        {"17 attributes on the root", "<lumivo" + many(17) + "><a index=\"0\"><v/></a></lumivo>", false},
    };
    ScanEach(elementCases, {1000, 10, 100}, CTestRules(1000, 100), [](CXmlRecordFile&) {});

    // Records left out among the gaps, and a record beside the groups, which comes with its group.
    const std::string apart = "<apart index=\"0\"><v>5</v></apart>";
    const std::vector<ScanCase> mixed = {
        {"left out between gaps", "<lumivo>" + a0 + "\n" + apart + "<!---->" + "<c/>" + b0 + "\n</lumivo>",
         true}};
    ScanEach(mixed, {100, 10, 100}, CTestRules(64, 3), [&](CXmlRecordFile& file) {
        std::string document;
        bool leftOut = false;
        ASSERT_TRUE(file.RecordsDocument(0, document, leftOut));
        EXPECT_TRUE(leftOut);
        EXPECT_EQ(document, "<lumivo>" + a0 + "<c/>" + b0 + "</lumivo>");
    });
}

TEST(XmlRecordFile, AZeroByteOrAHoleAnywhereRefusesTheFile) {
    // XML holds no zero byte: a file with one is no file of the program, wherever the byte stands.
    const std::string zero(1, '\0');
    const std::vector<ScanCase> cases = {
        {"in a comment of a noted record", "<lumivo><a index=\"0\"><!--" + zero + "--></a></lumivo>", false},
        {"in character data", "<lumivo><a index=\"0\"><v><![CDATA[" + zero + "]]></v></a></lumivo>", false},
        {"in an attribute", "<lumivo><a index=\"0\" note=\"" + zero + "\"/></lumivo>", false},
        {"in a record gone through", "<lumivo><c><!--" + zero + "--></c></lumivo>", false},
        {"between records", "<lumivo><!--" + zero + "--></lumivo>", false},
        {"after the root end tag", "<lumivo></lumivo>\n" + zero, false},
    };
    ScanEach(cases, {1000, 10, 1000}, CTestRules(1000, 10), [](CXmlRecordFile&) {});

    // A hole reads as zeros: the file is refused when it is opened, before anything is read.
    CScratchFolder folder;
    const std::string path = folder.File("holes.xml");
    ASSERT_TRUE(MakeSparseFile(path, 1 << 30));
    WriteWholeFile(path + ".plain", "<lumivo></lumivo>");
    CXmlRecordFile file;
    ASSERT_TRUE(file.Open(path + ".plain"));
    std::string tail;
    EXPECT_TRUE(file.ReadTail(100, tail));
    // Some file systems keep no holes; the zeros then refuse the file as soon as they are read.
    if (file.Open(path)) {
        CTestRules rules(1000, 10);
        EXPECT_FALSE(file.Scan({1000, 10, 1000}, rules));
        EXPECT_FALSE(file.ReadTail(100, tail));
    }
}

// ---- Markup as the parser reads it

// A random document: nested elements with attributes on start and end tags, blanks where the parser
// allows them, comments, character data, declarations, nodes the parser does not know and text;
// then up to three random edits that put a piece of markup in or take a few bytes out.
class CMarkupMaker {
public:
    explicit CMarkupMaker(unsigned seed) : m_random(seed) {}

    std::string Document() {
        std::string text;
        if (Chance(10)) text += "\xEF\xBB\xBF";
        if (Chance(10)) text += Blanks();
        for (int nodes = Below(4); nodes > 0; --nodes)
            text += Pick({"<?xml version=\"1.0\"?>", "<?xml version=\"1.0\"?>", "<!-- c -->", "text", "<!x>",
                          "\xEF\xBB", "\n"});
        text += Blanks() + Element(0) + Blanks();
        if (Chance(10)) text += Pick({"<b/>", "</c a='1'>", "<?x?>", "tail", "<a>"});
        for (int edits = Below(4); edits > 0; --edits) {
            const size_t at = Below(static_cast<int>(text.size()) + 1);
            if (Chance(50))
                text.insert(at, Pick(kPieces));
            else
                text.erase(at, Below(5) + 1);
        }
        return text;
    }

private:
    static constexpr const char* kPieces[] = {
        "<",          "</",  "< ", "<!",       "<!-",  "<!--",         "-->",   "<![CDATA[",
        "<![CDATA",   "]]>", "<?", "?>",       ">",    "/>",           "/",     " ",
        "\n",         "a",   "b1", "\xC3\xA9", "=",    "\"",           "'",     "x='1'",
        " y = \"2\"", "-",   "[",  "<a>",      "</a>", "<b/>",         "<?x?>", "<!x>",
        "&amp;",      "9",   ".",  ":",        "\t",   "\xEF\xBB\xBF",
    };

    bool Chance(int percent) { return Below(100) < percent; }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    template <size_t N>
    std::string Pick(const char* const (&pieces)[N]) {
        return pieces[Below(N)];
    }
    std::string Pick(std::initializer_list<const char*> pieces) {
        return *(pieces.begin() + Below(pieces.size()));
    }
    std::string Blanks() { return Pick({"", " ", "\n", "\t ", "\r\n"}); }
    std::string Name() { return Pick({"a", "b", "c1", "_d", ":e", "f.g-h", "\xC3\xA9"}); }
    std::string Attributes(int most) {
        std::string text;
        for (int count = Below(most + 1); count > 0; --count)
            text += Pick({" ", "\n", ""}) + Name() + std::to_string(count) + Pick({"=", " = ", "\n="}) +
                    Pick({"'1'", "\"2\"", "''", "'>'", "\"<a>\""});
        return text;
    }
    std::string Element(int depth) {
        const std::string name = Name();
        std::string text = "<" + Pick({"", "", " "}) + name + Attributes(3) + Blanks();
        if (depth > 4 || Chance(30)) return text + "/>";
        text += ">";
        for (int children = Below(4); children > 0; --children) {
            switch (Below(9)) {
                case 0:
                    text += "<!--" + Pick({"", " x ", "-", "<a>"}) + "-->";
                    break;
                case 1:
                    text += "<![CDATA[" + Pick({"", "]]", "<b>", "]>"}) + "]]>";
                    break;
                case 2:
                    text += Pick({"<!x>", "<!DOCTYPE a [<!ENTITY e \">\">]>", "<!-x>", "<![x>"});
                    break;
                case 5:
                    text += Pick({"<!-x>", "<!-->", "<![CDATA>", "<![CDATA[>]]>"});
                    break;
                case 3:
                    text += Pick({"text", " t ", "&lt;", "a=''"});
                    break;
                case 4:
                    text += Pick({"<?pi?>", "</e/>", "</e a='1' />"});
                    break;
                default:
                    text += Element(depth + 1);
            }
        }
        return text + "<" + Pick({"", "", " "}) + "/" + name + Attributes(2) + Blanks() + ">";
    }

    std::mt19937 m_random;
};

// The attributes of every element of a parsed document.
uint64_t AttributesOf(const tinyxml2::XMLNode& node) {
    uint64_t count = 0;
    if (const tinyxml2::XMLElement* element = node.ToElement())
        for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a; a = a->Next()) ++count;
    for (const tinyxml2::XMLNode* child = node.FirstChild(); child; child = child->NextSibling())
        count += AttributesOf(*child);
    return count;
}

TEST(XmlRecordFile, GoesThroughMarkupAsTheParserReadsIt) {
    // Where the parser reads a document whole, so does this, with the same attributes; where this
    // finds that the parser stops with an error, it does. (The parser may stop where this goes on, at a
    // name that differs from its start tag's or an attribute given twice: nothing is left unread.)
    using Reading = CXmlRecordFile::Reading;
    CScratchFolder folder;
    CMarkupMaker maker(20261218);
    int whole = 0;
    int stops = 0;
    for (int k = 0; k < 10'000; ++k) {
        const std::string text = maker.Document();
        uint64_t attributes = 0;
        const Reading reading = CXmlRecordFile::ReadAsParser(text, &attributes);
        tinyxml2::XMLDocument document;
        const bool parsed = document.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS;
        if (parsed) {
            ++whole;
            EXPECT_EQ(reading, Reading::kWhole) << text;
            EXPECT_EQ(attributes, AttributesOf(document)) << text;
        }
        if (reading == Reading::kParserStops) {
            ++stops;
            EXPECT_FALSE(parsed) << text;
        }
        // From a file, in blocks: the text straddles the end of the first block.
        if (k % 20 == 0) {
            const std::string padded = "<!--" + std::string(65536 - k % 97, 'x') + "-->" + text;
            WriteWholeFile(folder.File("markup.xml"), padded);
            const int fd = ::open(folder.File("markup.xml").c_str(), O_RDONLY);
            ASSERT_GE(fd, 0);
            EXPECT_EQ(CXmlRecordFile::ReadAsParser(fd), CXmlRecordFile::ReadAsParser(padded)) << text;
            ::close(fd);
        }
    }
    // The documents try both ways.
    EXPECT_GT(whole, 1000);
    EXPECT_GT(stops, 1000);

    // The parser's limit of nesting: 98 elements in one another read, 99 do not.
    for (const int depth : {98, 99}) {
        std::string text;
        for (int k = 0; k < depth; ++k) text += "<a>";
        for (int k = 0; k < depth; ++k) text += "</a>";
        tinyxml2::XMLDocument document;
        EXPECT_EQ(document.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS, depth == 98);
        EXPECT_EQ(CXmlRecordFile::ReadAsParser(text), depth == 98 ? Reading::kWhole : Reading::kParserStops);
    }
}

}  // namespace
