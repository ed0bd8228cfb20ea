/*
 * Checks that CXmlArchive writes variables to XML records and reads them back, and that the Base64
 * functions under its binary values encode and decode as stored files need. A test binds variables
 * to a record key and a name, then either appends them to a file and closes it, or loads a
 * document and reads its records into them. Closing matters: the new text appears under its path
 * only then. WriteOne and ReadText wrap these two sequences, while tests about files, failures and
 * repeated use drive the archive themselves. Variables to be read usually start at a value the
 * document would not produce, so an untouched variable shows.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <bit>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "AttributeForms.h"
#include "Base64.h"
#include "CDataArrayComplex.h"
#include "CMapBuffer.h"
#include "CXmlArchive.h"
#include "ChildProcess.h"
#include "IoTestSupport.h"

using namespace lumivo;
using namespace lumivo::test;

namespace {

// AppendToFile returns this when the output cannot be written, and LoadFile when the root is
// wrong. Other load failures are only required to be nonzero.
constexpr int kFileError = 5;

// Every variable type once, filled with values that exercise the text forms.
struct AllTypes {
    // One complex sample is two doubles, 16 bytes, so its base64 is 24 characters ending in two
    // padding signs.
    CDataArrayComplex field{1};
    int32_t i = 0;
    double d = 0.0;
    bool b = false;
    std::string s;
    CMapBuffer map;
    uint32_t rgb = 0;
    int32_t l = 0;
    std::vector<std::string> stringList;
    std::string stringArray[10];
    std::vector<bool> boolList;
    bool boolArray[10] = {};

    void Fill() {
        field.SetValue(0, 1.5, 0.25);
        i = -42;
        d = 299792458.0;
        b = true;
        // The text holds two characters that must be escaped in XML, a quote that stays as it is
        // inside an element, and a two-byte UTF-8 letter that must pass through unchanged.
        s = "a<b & \"\xC3\xBC\"";
        map.Allocate(2, 3);
        // The values 1 to 6 differ from each other, so a swapped order would show, and they give
        // the map a known minimum and maximum.
        for (int k = 0; k < 6; ++k) map.m_data[k] = k + 1.0;
        rgb = 255;
        l = 123456789;
        stringList = {"x", "", "y z"};
        // Slot 1 stays empty between two filled ones, so the text needs a blank line there to keep
        // "three" in slot 2.
        stringArray[0] = "one";
        stringArray[2] = "three";
        boolList = {true, false};
        boolArray[0] = true;
        boolArray[9] = true;
    }

    // The archive gets addresses, so this object must stay alive and in place until the archive
    // has written or read. The order of the calls is the order of the elements in kAllTypesXml;
    // changing one means changing the other.
    void Register(CXmlArchive& archive, const CXmlRecordKey& key) {
        archive.RegisterField(&field, key, "f");
        archive.RegisterInt(&i, key, "i");
        archive.RegisterDouble(&d, key, "d");
        archive.RegisterBool(&b, key, "b");
        archive.RegisterString(&s, key, "s");
        archive.RegisterArray2D(&map, key, "m");
        archive.RegisterRgb(&rgb, key, "c");
        archive.RegisterLong(&l, key, "l");
        archive.RegisterStringList(&stringList, key, "sl");
        archive.RegisterStringArray(stringArray, key, "sa");
        archive.RegisterBoolList(&boolList, key, "bl");
        archive.RegisterBoolArray(boolArray, key, "ba");
    }
};

// Expected text of Fill's values under the key ("all", 2, -1, 7): the -1 leaves out sub_index.
// Each list item ends with a line break, so {"x", "", "y z"} becomes "x\n\ny z\n", and the fixed
// arrays write all ten slots along with their dim1.
const char kAllTypesXml[] =
    "<lumivo><all index=\"2\" field=\"7\">"
    "<f type=\"field\">AAAAAAAA+D8AAAAAAADQPw==</f>"
    "<i type=\"int\">-42</i>"
    "<d type=\"double\">2.99792458e+08</d>"
    "<b type=\"bool\">true</b>"
    "<s type=\"string\">a&lt;b &amp; \"\xC3\xBC\"</s>"
    "<m type=\"array2D\" dim1=\"2\" "
    "dim2=\"3\">AAAAAAAA8D8AAAAAAAAAQAAAAAAAAAhAAAAAAAAAEEAAAAAAAAAUQAAAAAAAABhA</m>"
    "<c type=\"rgb\">0x0000ff</c>"
    "<l type=\"long\">123456789</l>"
    "<sl type=\"string_list\">x\n\ny z\n</sl>"
    "<sa type=\"string_array\" dim1=\"10\">one\n\nthree\n\n\n\n\n\n\n\n</sa>"
    "<bl type=\"bool_list\">true\nfalse\n</bl>"
    "<ba type=\"bool_array\" "
    "dim1=\"10\">true\nfalse\nfalse\nfalse\nfalse\nfalse\nfalse\nfalse\nfalse\ntrue\n</ba>"
    "</all></lumivo>";

// Writes the value texts of one record to a file and returns the file's text.
std::string WriteOne(const CScratchFolder& folder, const std::function<void(CXmlArchive&)>& registerValues) {
    const std::string path = folder.File("one.xml");
    CXmlArchive archive;
    registerValues(archive);
    // A non-fatal check is needed here, since the fatal form returns without a value and does not
    // compile in a function that returns a string.
    EXPECT_EQ(archive.AppendToFile(path, true), 0);
    // Until the output is closed the path still holds its former content, or no file, so reading
    // it earlier would miss the new text.
    archive.CloseOutput();
    return ReadWholeFile(path);
}

// Loads a document text and reads it into the variables the callback binds.
void ReadText(const CScratchFolder& folder, const std::string& xml,
              const std::function<void(CXmlArchive&)>& registerValues) {
    const std::string path = folder.File("read.xml");
    WriteWholeFile(path, xml);
    CXmlArchive archive;
    registerValues(archive);
    // A failed fatal check leaves only this helper, not the calling test. The caller then goes on
    // with its variables as they were and reports further failures.
    ASSERT_EQ(archive.LoadFile(path), 0);
    archive.ReadRecords(true);
}

std::string Wrap(const std::string& records) { return "<lumivo>" + records + "</lumivo>"; }

// A new fixture object is made for each test, so file names such as "read.xml" cannot clash
// between tests. The base class supplies m_locale, under which a number conversion that follows
// the C locale would write a comma.
class XmlArchive : public DecimalCommaTest {
protected:
    CScratchFolder m_folder;
};

}  // namespace

// ---- Golden text of every type and its way back

TEST_F(XmlArchive, EveryValueTypeHasItsExactTextAndReadsBack) {
    // Formatting 1.5 with snprintf proves that the comma is really in force; without it the number
    // texts below would pass for the wrong reason. Where the locale is not active, the test still
    // runs and checks the texts alone.
    if (m_locale.IsActive()) {
        char native[8];
        std::snprintf(native, sizeof native, "%.1f", 1.5);
        ASSERT_STREQ(native, "1,5") << "the tests run under a decimal comma";
    }
    AllTypes written;
    written.Fill();
    const CXmlRecordKey key("all", 2, -1, 7);
    EXPECT_EQ(WriteOne(m_folder, [&](CXmlArchive& a) { written.Register(a, key); }), kAllTypesXml);

    AllTypes read;
    // Reading starts from the constant, not from the text just written, so a mistake made alike by
    // writer and reader cannot cancel itself out.
    ReadText(m_folder, kAllTypesXml, [&](CXmlArchive& a) { read.Register(a, key); });
    EXPECT_EQ(read.field.GetReal(0), 1.5);
    EXPECT_EQ(read.field.GetImag(0), 0.25);
    EXPECT_EQ(read.i, -42);
    EXPECT_EQ(read.d, 299792458.0);
    EXPECT_TRUE(read.b);
    EXPECT_EQ(read.s, written.s);
    // The dimensions are fatal checks because At(1, 2) below would reach outside a smaller map.
    ASSERT_EQ(read.map.m_width, 2);
    ASSERT_EQ(read.map.m_height, 3);
    // The second dimension runs fastest: At(1, 2) is element 1 * 3 + 2 = 5, which Fill set to 6.
    EXPECT_EQ(read.map.At(1, 2), 6.0);
    // The file stores no minimum or maximum, so reading has to work them out from the samples.
    EXPECT_EQ(read.map.m_min, 1.0);
    EXPECT_EQ(read.map.m_max, 6.0);
    EXPECT_EQ(read.rgb, 255u);
    EXPECT_EQ(read.l, 123456789);
    EXPECT_EQ(read.stringList, written.stringList);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(read.stringArray[k], written.stringArray[k]) << k;
    EXPECT_EQ(read.boolList, written.boolList);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(read.boolArray[k], written.boolArray[k]) << k;
}

TEST_F(XmlArchive, DoubleTextsAreShortestAndTheNaNKindsAreNamed) {
    struct Case {
        // Kept as bits because the NaN kinds differ in their sign, quiet bit and payload, and no
        // comparison of doubles can tell them apart.
        uint64_t bits;
        const char* text;
    };
    const auto bitsOf = [](double v) { return std::bit_cast<uint64_t>(v); };
    // Plain and exponent form change over between 100000 and 1000000 at the large end, and between
    // 0.0001 and 0.000015 at the small end. For a NaN, the highest mantissa bit decides between
    // quiet and signaling. Among the quiet negative ones, 0xFFF8000000000000 is "-nan(ind)", and a
    // single further payload bit makes it "-nan".
    const Case cases[] = {
        {bitsOf(100000.0), "100000"},
        {bitsOf(1000000.0), "1e+06"},
        {bitsOf(299792458.0), "2.99792458e+08"},
        {bitsOf(0.0001), "0.0001"},
        {bitsOf(0.000015), "1.5e-05"},
        {bitsOf(0.0), "0"},
        {bitsOf(-0.0), "-0"},
        {bitsOf(-2.5), "-2.5"},
        {bitsOf(std::numeric_limits<double>::infinity()), "inf"},
        {bitsOf(-std::numeric_limits<double>::infinity()), "-inf"},
        {0x7FF8000000000000ull, "nan"},
        {0xFFF8000000000000ull, "-nan(ind)"},  // the processor's default NaN
        {0x7FF8000000000001ull, "nan"},
        {0xFFF8000000000001ull, "-nan"},
        {0x7FF0000000000001ull, "nan(snan)"},
        {0xFFF4000000000000ull, "-nan(snan)"},
    };
    CXmlArchive archive;
    for (const Case& c : cases) {
        const double v = std::bit_cast<double>(c.bits);
        // FormatValue takes an address and a type tag, so the two must agree. The message gives
        // the bits in hexadecimal, since a printed NaN would not say which row failed.
        EXPECT_EQ(archive.FormatValue(&v, CXmlArchive::typeDouble), c.text) << std::hex << c.bits;
    }
}

TEST_F(XmlArchive, DoublesReadBackBitForBitAndSpecialTextsAsTheirValues) {
    // The values include the smallest subnormal (5e-324), the largest finite double, fractions
    // with no finite binary form, and negative zero. These are the ones a text with too few digits
    // or a lost sign would change.
    std::vector<double> values = {
        1.0 / 3.0, -2.0 / 3.0 * 1e-300, 6.02214076e23, 5e-324, 1.7976931348623157e308, 0.1, -0.0, 123456.789};
    std::vector<double> read(values.size(), 99.0);
    // The returned callback keeps a pointer to the vector and binds its elements by address, so
    // the vector must neither die nor be resized until the archive is done. The names v0, v1 and
    // so on tie an element to its position.
    const auto bind = [](std::vector<double>& target) {
        return [p = &target](CXmlArchive& a) {
            for (size_t k = 0; k < p->size(); ++k)
                a.RegisterDouble(&(*p)[k], CXmlRecordKey("d"), "v" + std::to_string(k));
        };
    };
    const std::string text = WriteOne(m_folder, bind(values));
    ReadText(m_folder, text, bind(read));
    // Comparing bits matters for -0.0, which == would accept as 0.0.
    for (size_t k = 0; k < values.size(); ++k)
        EXPECT_EQ(std::bit_cast<uint64_t>(read[k]), std::bit_cast<uint64_t>(values[k])) << values[k];

    std::vector<double> special(6, 0.0);
    // The fifth text shows how far the conversion goes: it skips the leading blank, takes the
    // hexadecimal 0x1p-2 as 1 * 2^-2 = 0.25 and ignores what follows.
    ReadText(m_folder,
             Wrap("<d><v0 type=\"double\">inf</v0><v1 type=\"double\">-inf</v1><v2 type=\"double\">nan</v2>"
                  "<v3 type=\"double\">-nan(ind)</v3><v4 type=\"double\"> 0x1p-2 rest</v4>"
                  "<v5 type=\"double\">garbage</v5></d>"),
             bind(special));
    EXPECT_EQ(special[0], std::numeric_limits<double>::infinity());
    EXPECT_EQ(special[1], -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(special[2]));
    EXPECT_TRUE(std::isnan(special[3]));
    EXPECT_EQ(special[4], 0.25);
    EXPECT_EQ(special[5], 0.0);
}

TEST_F(XmlArchive, IntegerColourAndBoolTextsConvertAsStoredFilesNeed) {
    struct IntCase {
        const char* text;
        int32_t value;
    };
    // Conversion skips leading blanks, takes a sign and stops at the first character that is no
    // digit, so " -12abc" gives -12. Text without digits gives 0, and a number beyond 32 bits is
    // held at the nearest limit instead of wrapping round.
    const IntCase ints[] = {
        {" -12abc", -12},         {"+7", 7}, {"abc", 0}, {"", 0}, {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN}};
    for (const IntCase& c : ints) {
        // Starting at 5 proves that "abc" and the empty text are converted to 0 and not skipped.
        int32_t i = 5;
        int32_t l = 5;
        ReadText(
            m_folder,
            Wrap(std::string("<r><i type=\"int\">") + c.text + "</i><l type=\"long\">" + c.text + "</l></r>"),
            [&](CXmlArchive& a) {
                a.RegisterInt(&i, CXmlRecordKey("r"), "i");
                a.RegisterLong(&l, CXmlRecordKey("r"), "l");
            });
        EXPECT_EQ(i, c.value) << c.text;
        EXPECT_EQ(l, c.value) << c.text;
    }

    struct RgbCase {
        uint32_t value;
        const char* text;
    };
    CXmlArchive archive;
    // Six hexadecimal digits are the least that is written, so 255 is padded to 0x0000ff. A value
    // that uses the top byte takes eight.
    for (const RgbCase& c : {RgbCase{0x123456, "0x123456"}, RgbCase{0xff000000u, "0xff000000"},
                             RgbCase{255, "0x0000ff"}, RgbCase{0, "0x000000"}}) {
        EXPECT_EQ(archive.FormatValue(&c.value, CXmlArchive::typeRgb), c.text);
        // The start value 1 is none of the cases, so even the colour 0 has to come from the file.
        uint32_t read = 1;
        ReadText(m_folder, Wrap(std::string("<r><c type=\"rgb\">") + c.text + "</c></r>"),
                 [&](CXmlArchive& a) { a.RegisterRgb(&read, CXmlRecordKey("r"), "c"); });
        EXPECT_EQ(read, c.value) << c.text;
    }
    // Without the 0x prefix the digits count as decimal: 65280 is 255 * 256, which is 0xff00.
    uint32_t decimal = 0;
    ReadText(m_folder, Wrap("<r><c type=\"rgb\">65280</c></r>"),
             [&](CXmlArchive& a) { a.RegisterRgb(&decimal, CXmlRecordKey("r"), "c"); });
    EXPECT_EQ(decimal, 0xff00u);

    // The start values are the opposite of the expected ones. Only the exact text "true" gives
    // true here; "True" and "1" both store false and do not leave the variable alone.
    bool flags[3] = {true, true, false};
    ReadText(m_folder,
             Wrap("<r><a type=\"bool\">True</a><b type=\"bool\">1</b><c type=\"bool\">true</c></r>"),
             [&](CXmlArchive& a) {
                 a.RegisterBool(&flags[0], CXmlRecordKey("r"), "a");
                 a.RegisterBool(&flags[1], CXmlRecordKey("r"), "b");
                 a.RegisterBool(&flags[2], CXmlRecordKey("r"), "c");
             });
    EXPECT_FALSE(flags[0]);
    EXPECT_FALSE(flags[1]);
    EXPECT_TRUE(flags[2]);
}

TEST_F(XmlArchive, StringsAndListsKeepTheirItemsAsTheXmlLayerAllows) {
    struct Texts {
        std::string blanks = "  lead";
        std::string onlySpace = " \n ";
        // Written as "\na\n". The letter keeps the text from being white space alone, so the
        // leading empty item survives.
        std::vector<std::string> emptyThenA = {"", "a"};
        // Written as "\n\n", which is nothing but white space. The XML layer drops it, and the two
        // items come back as an empty list.
        std::vector<std::string> allEmpty = {"", ""};
        // Blanks before a list item are lost on reading, unlike those of the plain string in
        // blanks.
        std::vector<std::string> indented = {"  x"};
        std::string array[10] = {"first", "", "third"};
        void Register(CXmlArchive& a) {
            const CXmlRecordKey key("s");
            a.RegisterString(&blanks, key, "blanks");
            a.RegisterString(&onlySpace, key, "only_space");
            a.RegisterStringList(&emptyThenA, key, "empty_then_a");
            a.RegisterStringList(&allEmpty, key, "all_empty");
            a.RegisterStringList(&indented, key, "indented");
            a.RegisterStringArray(array, key, "array");
        }
    };
    Texts written;
    const std::string text = WriteOne(m_folder, [&](CXmlArchive& a) { written.Register(a); });

    Texts read;
    // With "?" everywhere, an empty result can only come from reading. This shows that an element
    // whose text was dropped still clears its variable.
    read.blanks = read.onlySpace = "?";
    read.emptyThenA = read.allEmpty = read.indented = {"?"};
    for (std::string& s : read.array) s = "?";
    ReadText(m_folder, text, [&](CXmlArchive& a) { read.Register(a); });
    EXPECT_EQ(read.blanks, "  lead");
    EXPECT_EQ(read.onlySpace, "");  // white space alone is dropped by the XML layer
    EXPECT_EQ(read.emptyThenA, (std::vector<std::string>{"", "a"}));
    EXPECT_TRUE(read.allEmpty.empty());
    EXPECT_EQ(read.indented, (std::vector<std::string>{"x"}));
    EXPECT_EQ(read.array[0], "first");
    EXPECT_EQ(read.array[1], "");
    EXPECT_EQ(read.array[2], "third");
    for (int k = 3; k < 10; ++k) EXPECT_EQ(read.array[k], "");
}

TEST_F(XmlArchive, ListTextsAreCutIntoLinesAndFixedArraysNeedTheirDimension) {
    std::vector<std::string> list = {"old"};
    // Three true flags make both effects visible: " true " is accepted with its surrounding
    // blanks, and "yes" becomes false rather than keeping the old flag.
    std::vector<bool> flags = {true, true, true};
    std::string strings[10] = {"keep"};
    bool fixed[10] = {true};
    // The first line of its text is 60 characters long and must count as one false item. If it
    // were cut into pieces, the "true" after it would land in a later slot than 1.
    bool fixedLong[10] = {};
    ReadText(
        m_folder,
        Wrap("<r><sl type=\"string_list\">a\nb\ntail</sl><bl type=\"bool_list\"> true \nfalse\nyes\n</bl>"
             "<sa type=\"string_array\">x\n</sa><ba type=\"bool_array\">false\n</ba>"
             "<bb type=\"bool_array\" dim1=\"10\">" +
             std::string(12 * 5, 'x') + "\ntrue\n</bb></r>"),
        [&](CXmlArchive& a) {
            const CXmlRecordKey key("r");
            a.RegisterStringList(&list, key, "sl");
            a.RegisterBoolList(&flags, key, "bl");
            a.RegisterStringArray(strings, key, "sa");
            a.RegisterBoolArray(fixed, key, "ba");
            a.RegisterBoolArray(fixedLong, key, "bb");
        });
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));  // text after the last line break is no item
    EXPECT_EQ(flags, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(strings[0], "keep");  // no dim1: not read
    EXPECT_TRUE(fixed[0]);
    // Slot 0 was false before as well; it is the true in slot 1 that shows the long line used up
    // exactly one place.
    EXPECT_FALSE(fixedLong[0]);
    EXPECT_TRUE(fixedLong[1]);
}

// ---- Records, keys and types

TEST_F(XmlArchive, RecordsMatchOnNameAndAllThreeNumbers) {
    int32_t plain = 0, indexOnly = 0, wrongSub = 0, full = 0, notInteger = 0;
    ReadText(m_folder,
             Wrap("<r index=\"3\"><v type=\"int\">1</v></r>"
                  "<r index=\"3\" sub_index=\"4\"><v type=\"int\">2</v></r>"
                  "<r index=\"3\" sub_index=\"4\" field=\"5\"><v type=\"int\">3</v></r>"
                  "<r><v type=\"int\">4</v></r>"
                  "<r index=\"x\"><v type=\"int\">5</v></r>"),
             [&](CXmlArchive& a) {
                 // A number left out of the key must be missing from the record too. Index 3 alone
                 // matches the first record, but not the two that also carry a sub_index.
                 a.RegisterInt(&indexOnly, CXmlRecordKey("r", 3), "v");
                 // No record has sub_index 5, and a matching name and index are not enough, so
                 // this variable keeps its 0.
                 a.RegisterInt(&wrongSub, CXmlRecordKey("r", 3, 5), "v");
                 a.RegisterInt(&full, CXmlRecordKey("r", 3, 4, 5), "v");
                 a.RegisterInt(&plain, CXmlRecordKey("R"), "v");
                 a.RegisterInt(&notInteger, CXmlRecordKey("r"), "v");
             });
    EXPECT_EQ(indexOnly, 1);
    EXPECT_EQ(wrongSub, 0);
    EXPECT_EQ(full, 3);
    EXPECT_EQ(plain, 0);       // names compare with their case
    EXPECT_EQ(notInteger, 5);  // the later record of the same key wins; "x" counts as absent
}

TEST_F(XmlArchive, ValuesOfAnotherTypeOrUnknownTypeAreSkipped) {
    // Each start value differs from the number in the file. A value stored as double is not
    // converted for an int binding: count stays 7 and does not become 2.
    int32_t count = 7;
    double only = 1.0;
    int32_t untyped = 9;
    ReadText(m_folder,
             Wrap("<r><count type=\"double\">2.5</count><only type=\"dbl\">3</only><untyped>4</untyped>"
                  "<unknown type=\"int\">1</unknown></r>"),
             [&](CXmlArchive& a) {
                 a.RegisterInt(&count, CXmlRecordKey("r"), "count");
                 a.RegisterDouble(&only, CXmlRecordKey("r"), "only");
                 a.RegisterInt(&untyped, CXmlRecordKey("r"), "untyped");
             });
    EXPECT_EQ(count, 7);
    EXPECT_EQ(only, 1.0);
    EXPECT_EQ(untyped, 9);
}

TEST_F(XmlArchive, AVariableBoundTwiceIsWrittenTwiceAndReadIntoTheFirst) {
    int32_t a = 1, b = 2;
    const std::string text = WriteOne(m_folder, [&](CXmlArchive& ar) {
        ar.RegisterInt(&a, CXmlRecordKey("r"), "v");
        ar.RegisterInt(&b, CXmlRecordKey("r"), "v");
    });
    // Equal keys share one record element, so both values stand inside a single r, in the order
    // they were bound.
    EXPECT_EQ(text, "<lumivo><r><v type=\"int\">1</v><v type=\"int\">2</v></r></lumivo>");
    int32_t first = 0, second = 0;
    ReadText(m_folder, text, [&](CXmlArchive& ar) {
        ar.RegisterInt(&first, CXmlRecordKey("r"), "v");
        ar.RegisterInt(&second, CXmlRecordKey("r"), "v");
    });
    EXPECT_EQ(first, 2);  // both elements go to the first binding; the later one wins
    EXPECT_EQ(second, 0);
}

TEST_F(XmlArchive, ValuesAreTakenAtWritingTimeAndGroupsReadFromOneDocument) {
    int32_t v = 1;
    CXmlArchive archive;
    // Index 0 is a real number and is written as index="0"; only a negative number such as the -1
    // above has been seen to leave its attribute out.
    archive.RegisterInt(&v, CXmlRecordKey("g", 0), "v");
    v = 2;  // registered before the final value: the file holds the value at the time of writing
    const std::string path = m_folder.File("groups.xml");
    ASSERT_EQ(archive.AppendToFile(path, true), 0);
    // A successful append has used up the earlier binding: the second group holds just this one,
    // and g 0 is not written again with the new value.
    archive.RegisterInt(&v, CXmlRecordKey("g", 1), "v");
    v = 3;
    ASSERT_EQ(archive.AppendToFile(path, true), 0);
    archive.CloseOutput();
    EXPECT_EQ(
        ReadWholeFile(path),
        "<lumivo><g index=\"0\"><v type=\"int\">2</v></g><g index=\"1\"><v type=\"int\">3</v></g></lumivo>");

    CXmlArchive reader;
    int32_t r0 = 0, r1 = 0;
    reader.ReadRecords(true);  // nothing loaded: nothing happens
    ASSERT_EQ(reader.LoadFile(path), 0);
    // Binding after loading works as well, and the loaded document stays available, so a second
    // group can be bound and read without another LoadFile.
    reader.RegisterInt(&r0, CXmlRecordKey("g", 0), "v");
    reader.ReadRecords(true);
    reader.RegisterInt(&r1, CXmlRecordKey("g", 1), "v");
    reader.ReadRecords(true);
    EXPECT_EQ(r0, 2);
    EXPECT_EQ(r1, 3);
}

// ---- Files

TEST_F(XmlArchive, IncrementalFileIsRootGroupsAndEndTagAndRestartsAfterClose) {
    const std::string path = m_folder.File("inc.xml");
    int32_t a = 1, b = 2, c = 3;
    CXmlArchive archive;
    archive.RegisterInt(&a, CXmlRecordKey("first"), "a");
    ASSERT_EQ(archive.AppendToFile(path, true), 0);
    archive.RegisterInt(&b, CXmlRecordKey("second"), "b");
    ASSERT_EQ(archive.AppendToFile(path, true), 0);
    // The name is that of the final path while the output is open, and it becomes empty on
    // closing.
    EXPECT_EQ(archive.GetOutputFileName(), path);
    EXPECT_TRUE(archive.CloseOutput());
    EXPECT_EQ(archive.GetOutputFileName(), "");
    EXPECT_EQ(ReadWholeFile(path),
              "<lumivo><first><a type=\"int\">1</a></first><second><b type=\"int\">2</b></second></lumivo>");

    // After CloseOutput the same archive can start over. Appending to the same path then begins a
    // new document with its own root, and the first two groups are gone from the file.
    archive.RegisterInt(&c, CXmlRecordKey("third"), "c");
    ASSERT_EQ(archive.AppendToFile(path, true), 0);
    archive.CloseOutput();
    EXPECT_EQ(ReadWholeFile(path), "<lumivo><third><c type=\"int\">3</c></third></lumivo>");
    EXPECT_EQ(m_folder.Entries(), std::vector<std::string>{"inc.xml"});  // no temporary left behind
}

TEST_F(XmlArchive, AGoodFileStaysInPlaceUntilTheNewOneIsComplete) {
    const std::string path = m_folder.File("keep.xml");
    WriteWholeFile(path, "<lumivo><old/></lumivo>");
    int32_t v = 1;
    {
        CXmlArchive archive;
        archive.RegisterInt(&v, CXmlRecordKey("new"), "v");
        // Success here means that the group was accepted, not that the path has changed; the next
        // check still finds the old document.
        ASSERT_EQ(archive.AppendToFile(path, true), 0);
        EXPECT_EQ(ReadWholeFile(path), "<lumivo><old/></lumivo>");
    }  // destruction closes the output
    EXPECT_EQ(ReadWholeFile(path), "<lumivo><new><v type=\"int\">1</v></new></lumivo>");
    EXPECT_EQ(m_folder.Entries().size(), 1u);
}

TEST_F(XmlArchive, AWriteThatFailsLeavesThePreviousFileAsItWas) {
    const std::string path = m_folder.File("full.xml");
    const std::string previous = "<lumivo><old/></lumivo>";
    WriteWholeFile(path, previous);
    // 20,000 samples of 16 bytes are 320,000 bytes, or 426,668 base64 characters, well past the 64
    // KiB limit set below.
    CDataArrayComplex field(20000);
    field.Clear();

    // Files may not grow beyond 64 KiB for a moment: the disk is "full" for this write.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Exceeding the size limit raises SIGXFSZ, whose default action ends the process. With the
    // signal ignored, the write fails with an error that the archive can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Lowering just the soft limit leaves the hard one as it was, so the saved value can be set
    // again without special rights.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // Both results start at their success values, so the checks below pass only if the archive
    // reports the failure.
    int code = 0;
    bool closed = true;
    {
        CXmlArchive archive;
        archive.RegisterField(&field, CXmlRecordKey("r"), "f");
        code = archive.AppendToFile(path, true);
        // Closing has to report the failure too, although AppendToFile already has, because this
        // is the step that would otherwise replace the previous file.
        closed = archive.CloseOutput();
    }
    // The limit applies to the whole process, so it is lifted before the checks, whose failure
    // messages may themselves go to a file. The archive has been destroyed by then, so its cleanup
    // also ran under the limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(code, kFileError);
    EXPECT_FALSE(closed);
    EXPECT_EQ(ReadWholeFile(path), previous);
    EXPECT_EQ(m_folder.Entries(), std::vector<std::string>{"full.xml"});
}

TEST_F(XmlArchive, AppendingToAPathInAMissingFolderReturns5AndKeepsTheBindings) {
    int32_t v = 4;
    CXmlArchive archive;
    archive.RegisterInt(&v, CXmlRecordKey("r"), "v");
    EXPECT_EQ(archive.AppendToFile(m_folder.File("missing/x.xml"), true), kFileError);
    EXPECT_EQ(archive.AppendToFile(m_folder.Path(), true), kFileError);  // a folder is no file
    EXPECT_EQ(archive.AppendToFile("", true), kFileError);               // no name after a close
    const std::string path = m_folder.File("x.xml");
    // Nothing is bound again: the 4 reaches the file because the three refused appends kept the
    // binding.
    ASSERT_EQ(archive.AppendToFile(path, true), 0);
    archive.CloseOutput();
    EXPECT_EQ(ReadWholeFile(path), "<lumivo><r><v type=\"int\">4</v></r></lumivo>");
}

TEST_F(XmlArchive, LoadingRefusesWrongRootsAndBrokenFiles) {
    struct Case {
        const char* name;
        std::string text;
        // True asks for exactly kFileError; false accepts any nonzero code, since the parser
        // reports different errors for broken text.
        bool wrongRoot;
    };
    // The root element must be the first node, so a declaration or comment before it is refused
    // even though it is valid XML. The interrupted case contains a complete record with the value
    // 1, yet none of it may be used because the root is never closed.
    const Case cases[] = {
        {"other root", "<other><r/></other>", true},
        {"declaration first", "<?xml version=\"1.0\"?><lumivo/>", true},
        {"comment first", "<!-- c --><lumivo/>", true},
        {"interrupted", "<lumivo><r><v type=\"int\">1</v></r>", false},
        {"empty", "", false},
        {"garbage", "\x01\x02 not xml at all <<<", false},
        {"binary", std::string("\0\xff\xfe<lumivo>", 10), false},
    };
    for (const Case& c : cases) {
        const std::string path = m_folder.File("bad.xml");
        WriteWholeFile(path, c.text);
        CXmlArchive archive;
        int32_t v = 7;
        archive.RegisterInt(&v, CXmlRecordKey("r"), "v");
        const int code = archive.LoadFile(path);
        if (c.wrongRoot)
            EXPECT_EQ(code, kFileError) << c.name;
        else
            EXPECT_NE(code, 0) << c.name;
        EXPECT_FALSE(archive.IsLoaded()) << c.name;
        // Reading after a refused load must do nothing, so v keeps its 7. The interrupted document
        // would otherwise set it to 1.
        archive.ReadRecords(true);
        EXPECT_EQ(v, 7) << c.name;
    }
    CXmlArchive archive;
    EXPECT_NE(archive.LoadFile(m_folder.File("does-not-exist.xml")), 0);
    EXPECT_NE(archive.LoadFile(m_folder.Path()), 0);
}

TEST_F(XmlArchive, ATagOfManyAttributesIsRefusedBeforeItIsParsed) {
    // The parser compares each attribute's name with those before it on its tag, an end tag's too:
    // 50,000 on one (a file of 489 KB) took it 9.6 s in a release build. No tag the program writes
    // carries more than three; 16 are read. A whole file and a text in memory alike.
    const std::string path = m_folder.File("attributes.xml");
    // Both ways of loading, from a path and from a string, have to refuse such tags with the same
    // code.
    for (const bool file : {true, false}) {
        SCOPED_TRACE(file ? "a file" : "a text");
        const auto read = [&](const std::string& text) {
            CXmlArchive archive;
            int32_t v = 0;
            archive.RegisterInt(&v, CXmlRecordKey("r"), "v");
            if (file) WriteWholeFile(path, text);
            const int code = file ? archive.LoadFile(path) : archive.LoadDocumentText(text);
            archive.ReadRecords(true);
            // Code, loaded state and value are folded into one string, so a single comparison
            // covers them all.
            return "code " + std::to_string(code) + (archive.IsLoaded() ? ", loaded" : "") + ", v " +
                   std::to_string(v);
        };
        // The control: the same document without extra attributes loads and gives 7, so a refusal
        // below comes from the attributes and not from the text itself.
        ASSERT_EQ(read("<lumivo><r><v type=\"int\">7</v></r></lumivo>"), "code 0, loaded, v 7");
        ExpectEveryFormRead("<lumivo><r><v type=\"int\">7</v></r></lumivo>", 50'000,
                            "code " + std::to_string(tinyxml2::XML_ERROR_PARSING_ATTRIBUTE) + ", v 0", read);
    }
}

// ---- Raw values: fields and maps

TEST_F(XmlArchive, FieldDataMustBeExactlyTheBase64OfItsSamples) {
    // Four samples are 64 bytes; any other length, or a character that is no base64 digit, belongs to
    // no field of four samples: the samples are cleared rather than filled from part of it.
    const auto encoded = [](size_t bytes) {
        // The extra element keeps lengths that are no multiple of 8 within the vector: 79 bytes
        // need 79 / 8 + 1 = 10 doubles.
        std::vector<double> data(bytes / 8 + 1);
        for (size_t k = 0; k < data.size(); ++k) data[k] = k + 1.0;
        return Base64Encode(data.data(), bytes);
    };
    const std::string samples = encoded(64);
    std::string wrapped;
    // The 88 characters are cut into five indented lines, because white space between the digits
    // must not count as wrong data.
    for (size_t at = 0; at < samples.size(); at += 20) wrapped += "\n  " + samples.substr(at, 20);
    std::string oneStar = samples;
    oneStar[10] = '*';
    const struct {
        const char* name;
        std::string text;
        bool filled;
    } cases[] = {
        {"its 64 bytes", samples, true},
        {"its 64 bytes in indented lines", wrapped + "\n", true},
        {"1 byte more", encoded(65), false},
        {"8 bytes more", encoded(72), false},
        {"15 bytes more", encoded(79), false},
        {"16 bytes less", encoded(48), false},
        {"nothing", "", false},
        {"three characters more", samples + "AAA", false},
        {"four characters more", samples + "AAAA", false},
        {"characters outside base64", std::string(samples.size(), '!'), false},
        {"one character outside base64", oneStar, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDataArrayComplex field(4);
        // A start value of -9 is neither a sample nor 0, so a field that was left alone cannot
        // pass as filled or cleared.
        for (int k = 0; k < 4; ++k) field.SetValue(k, -9.0, -9.0);
        ReadText(m_folder, Wrap("<r><f type=\"field\">" + c.text + "</f></r>"),
                 [&](CXmlArchive& a) { a.RegisterField(&field, CXmlRecordKey("r"), "f"); });
        ASSERT_EQ(field.GetSize(), 4);
        for (int k = 0; k < 4; ++k) {
            // Real and imaginary parts alternate in the data, so sample 1 holds the third and
            // fourth numbers, 3 and 4. Refused data must give zeros in every sample, including
            // those that could have been decoded.
            EXPECT_EQ(field.GetReal(k), c.filled ? 2.0 * k + 1.0 : 0.0) << k;
            EXPECT_EQ(field.GetImag(k), c.filled ? 2.0 * k + 2.0 : 0.0) << k;
        }
    }
}

TEST_F(XmlArchive, MapsNeedDimensionsThatMatchTheDataAndSurviveHugeDimensions) {
    std::vector<double> values(12);
    // The values run from -3 upwards. Replacing 2 at index 5 and 8 at index 11 leaves 7, at index
    // 10, as the largest finite one.
    for (int k = 0; k < 12; ++k) values[k] = k - 3.0;
    values[5] = std::nan("");
    values[11] = std::numeric_limits<double>::infinity();
    const std::string text = Base64Encode(values.data(), 96);

    struct Case {
        std::string attributes;
        std::string text;
        int width;
        int height;
    };
    // A map is filled when dim1 * dim2 * 8 equals the decoded length, here 3 * 4 * 8 = 96. Other
    // products leave the map alone, while a matching product with sizes that are not positive
    // empties it. For the largest pair the element count fits 64 bits but the byte count does not,
    // so the comparison has to withstand overflow.
    const Case cases[] = {
        {"dim1=\"3\" dim2=\"4\"", text, 3, 4},
        {"dim1=\"4\" dim2=\"4\"", text, 9, 9},        // mismatch: unchanged
        {"dim1=\"65536\" dim2=\"65536\"", "", 9, 9},  // 2^32 overflows 32 bits to 0
        {"dim1=\"-3\" dim2=\"-4\"", text, 0, 0},      // product matches, sizes not positive
        {"dim1=\"2147483647\" dim2=\"2147483647\"", text, 9, 9},
        {"dim1=\"0\" dim2=\"0\"", "", 0, 0},
    };
    for (const Case& c : cases) {
        CMapBuffer map;
        // No case names 9 by 9, so these sizes afterwards mean that the map was left unchanged.
        map.Allocate(9, 9);
        ReadText(m_folder, Wrap("<r><m type=\"array2D\" " + c.attributes + ">" + c.text + "</m></r>"),
                 [&](CXmlArchive& a) { a.RegisterArray2D(&map, CXmlRecordKey("r"), "m"); });
        EXPECT_EQ(map.m_width, c.width) << c.attributes;
        EXPECT_EQ(map.m_height, c.height) << c.attributes;
        if (c.width == 3) {
            // Element 1 * 4 + 0 = 4 holds 4 - 3 = 1, which again shows the second dimension
            // running fastest.
            EXPECT_EQ(map.At(1, 0), 1.0);
            EXPECT_EQ(map.m_min, -3.0);
            EXPECT_EQ(map.m_max, 7.0);  // the NaN and the infinity count as 0
        }
        if (c.width == 0) {
            EXPECT_EQ(map.m_min, 0.0);
            EXPECT_EQ(map.m_max, 0.0);
        }
    }
}

TEST_F(XmlArchive, AMapResizedAfterBindingIsWrittenWithItsNewDimensions) {
    CMapBuffer map;
    map.Allocate(1, 1);
    map.m_data[0] = 1.0;
    CXmlArchive archive;
    // The binding keeps the map's address, not its size. The dimensions and samples written are
    // those of the later 2 by 1 map.
    archive.RegisterArray2D(&map, CXmlRecordKey("r"), "m");
    map.Allocate(2, 1);
    map.m_data[0] = 1.0;
    map.m_data[1] = 2.0;
    const std::string path = m_folder.File("map.xml");
    ASSERT_EQ(archive.AppendToFile(path, true), 0);
    archive.CloseOutput();
    CMapBuffer read;
    ReadText(m_folder, ReadWholeFile(path),
             [&](CXmlArchive& a) { a.RegisterArray2D(&read, CXmlRecordKey("r"), "m"); });
    // Fatal, because At(1, 0) does not exist in a map of width 1.
    ASSERT_EQ(read.m_width, 2);
    EXPECT_EQ(read.At(1, 0), 2.0);
}

// ---- Base64

TEST(Base64, EncodesTheStandardForm) {
    // The lengths 0 to 6 go through every padding case twice. The last row yields the two digits
    // that are neither letters nor numbers: the bits of FB FF split into 62, 63 and 60, which are
    // "+", "/" and "8".
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"},
                 {"\xfb\xff", "+/8="}};
    for (const auto& c : cases) EXPECT_EQ(Base64Encode(c.bytes, std::strlen(c.bytes)), c.text);
}

TEST(Base64, DecodesLenientlyLikeTheStoredFilesExpect) {
    // The bytes are returned as a string built from both iterators, so a zero byte inside the
    // result is kept and compared.
    const auto decode = [](const char* text) {
        const std::vector<uint8_t> bytes = Base64Decode(text);
        return std::string(bytes.begin(), bytes.end());
    };
    EXPECT_EQ(decode("Zm9vYmFy"), "foobar");
    EXPECT_EQ(decode("Zm9vYg=="), "foob");
    EXPECT_EQ(decode("Zm9vYmE="), "fooba");
    EXPECT_EQ(decode("-_8="), "\xfb\xff");  // URL-safe characters
    EXPECT_EQ(decode(".,8="), "\xfb\xff");  // and the older variants
    EXPECT_EQ(decode("Zg"), "");            // two characters or fewer: nothing
    EXPECT_EQ(decode("Z"), "");
    EXPECT_EQ(decode("Zm9vY"), "");                   // L mod 4 = 1: the tail lacks its characters
    EXPECT_EQ(decode("Zm9vYg"), "");                  // L mod 4 = 2 with a two-byte tail
    EXPECT_EQ(decode("Zg="), std::string("f\0", 2));  // L mod 4 = 3: a two-byte tail, '=' reads as 0
    EXPECT_EQ(decode("Zm9vYg="), std::string("foob\0", 5));
    // The digits 25, 38, 0 and 47 make 24 bits that split into 66, 60 and 2F in hexadecimal, which
    // is "f`/".
    EXPECT_EQ(decode("Zm=v"), "f`/");                   // not padded: '=' inside reads as 0
    EXPECT_EQ(decode("Zm 9v"), "");                     // blanks are not skipped: L = 5
    EXPECT_EQ(decode("Z!!v"), std::string("d\0/", 3));  // unknown characters read as 0
}

TEST(Base64, ExactDecodingTakesOnlyTheBase64OfTheBytesAsked) {
    // Unlike Base64Decode, the exact form accepts missing padding and skips white space, but
    // refuses wrong characters and any length other than the one asked. A string_view with its own
    // length is needed for the row with a zero byte inside.
    const struct {
        std::string_view text;
        size_t length;
        const char* bytes;  // null: refused
    } cases[] = {
        {"Zm9vYmFy", 6, "foobar"},
        {"Zm9vYg==", 4, "foob"},
        {"Zm9vYmE=", 5, "fooba"},
        {"Zm9vYg", 4, "foob"},               // the padding may be left out
        {"Zm9vYg=", 4, "foob"},              // or cut short
        {"-_8=", 2, "\xfb\xff"},             // URL-safe characters
        {".,8=", 2, "\xfb\xff"},             // and the older variants
        {" Zm9v\r\n\tYmFy\n", 6, "foobar"},  // XML white space anywhere
        {"Zm9vYg= =\n", 4, "foob"},
        {"", 0, ""},
        {" \n", 0, ""},
        {"Zm9vYmFy", 5, nullptr},  // more bytes than asked
        {"Zm9vYmFy", 7, nullptr},  // fewer
        {"Zm9vYg==", 3, nullptr},
        {"Zm9vYg==", 5, nullptr},
        {"Zm9vY", 4, nullptr},     // a last group of one digit
        {"Zm=vYmFy", 6, nullptr},  // padding inside
        {"Zm9vYg==Zg==", 5, nullptr},
        {"Zm9vYg===", 4, nullptr},  // more padding than the group has room for
        {"=", 0, nullptr},
        {"Zm9v!mFy", 6, nullptr},  // a character that is no digit
        {"Zm9vYmF\x80", 6, nullptr},
        {std::string_view("Zm9vYm\0y", 8), 6, nullptr},
        {"!!!!", 3, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)) + " as " + std::to_string(c.length) +
                     " bytes");
        std::string bytes(c.length, '?');
        const bool decoded = Base64DecodeExact(c.text, bytes.data(), c.length);
        EXPECT_EQ(decoded, c.bytes != nullptr);
        // The bytes are compared after success alone; the test demands nothing of the buffer when
        // decoding is refused.
        if (decoded && c.bytes) {
            EXPECT_EQ(bytes, std::string(c.bytes, c.length));
        }
    }
}

TEST(Base64, RandomBytesRoundTrip) {
    std::vector<uint8_t> bytes(1000);
    uint32_t state = 12345;
    // A fixed seed and unsigned arithmetic, which wraps at 2^32, give the same bytes on every run.
    // The top byte is taken because the low bits of such a generator repeat after a short period.
    for (uint8_t& b : bytes) b = static_cast<uint8_t>((state = state * 1103515245u + 12345u) >> 24);
    // The lengths leave remainders 0, 1 and 2 when divided by 3, so the unpadded form and both
    // padded ones are decoded, for short and long data.
    for (size_t length : {1u, 2u, 3u, 4u, 5u, 999u, 1000u}) {
        const std::vector<uint8_t> back = Base64Decode(Base64Encode(bytes.data(), length));
        EXPECT_EQ(back, std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(length)));
    }
}
