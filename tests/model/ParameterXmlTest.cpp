/*
 * Checks the XML form of a parameter set, from the layout of a saved file to reading it back. A
 * set registers its variables with a CXmlArchive under a record number, and the archive then
 * writes them or fills them from a loaded file. SaveParameterFile and LoadParameterFile handle a
 * single record without a number, while frames use numbered records. Reading merges into the set
 * it is given, so the tests preset values to see which survive.
 */
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include "CXmlArchive.h"
#include "ParameterArchive.h"
#include "ParameterFileLoader.h"
#include "ParameterFileTestSupport.h"

namespace lumivo {
namespace {

using test::ReadWholeFile;
using test::WriteWholeFile;

class ParameterXml : public test::DecimalCommaTest {
protected:
    // Built anew with the fixture object that gtest creates for each test, and gone with it.
    test::CScratchFolder m_folder;
};

TEST_F(ParameterXml, ANewSetIsOneRecordOf378VariablesInTheArchiveFilesOrder) {
    const std::string path = m_folder.File("new.ppfx");
    ASSERT_TRUE(SaveParameterFile(path, CNLSEParameter()));

    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.LoadFile(path.c_str()), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* root = document.RootElement();
    ASSERT_STREQ(root->Name(), "lumivo");
    const tinyxml2::XMLElement* record = root->FirstChildElement();
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->Name(), "NLSEParameter");
    // A set saved on its own carries no index attribute and has no sibling record; the numbered
    // form belongs to frames.
    EXPECT_EQ(record->FirstAttribute(), nullptr);
    EXPECT_EQ(record->NextSiblingElement(), nullptr);

    std::vector<const tinyxml2::XMLElement*> children;
    for (auto* child = record->FirstChildElement(); child; child = child->NextSiblingElement())
        children.push_back(child);
    // Fatal on purpose: the loops below index children by position, up to children[377].
    ASSERT_EQ(children.size(), 378u);

    // The same keys in the same order as the archive form.
    CMemoryStream stream;
    CArchive archive(stream, CArchive::store);
    WriteParameterArchive(archive, CNLSEParameter());
    const std::vector<std::string> strings = test::ArchiveStrings(stream.Data());
    // Keys stand at the odd places of the archive's string list: child 0 is compared with string
    // 1, child 1 with string 3 and child 377 with string 755. Reordering the variables in only one
    // of the two forms fails here.
    for (size_t i = 0; i < children.size(); ++i) EXPECT_EQ(children[i]->Name(), strings[1 + 2 * i]) << i;

    const struct {
        size_t position;  // counted from 1
        const char* type;
        const char* text;  // null: empty
    } cases[] = {
        {1, "string", nullptr},
        {2, "bool", "false"},
        {3, "int", "100"},
        {5, "double", "0"},
        {103, "double", "0.6961663"},
        {122, "double", "180"},
        {212, "double", "3.8282195531077376e+25"},
        {240, "string", "0"},
        {267, "string", "0.0"},
        {378, "string", "0.2"},
    };
    for (const auto& c : cases) {
        const tinyxml2::XMLElement* child = children[c.position - 1];
        EXPECT_STREQ(child->Attribute("type"), c.type) << c.position;
        // tinyxml2 returns null from GetText for an element without text, so an empty string
        // cannot be compared as "" and needs its own branch.
        if (c.text)
            EXPECT_STREQ(child->GetText(), c.text) << c.position;
        else
            EXPECT_EQ(child->GetText(), nullptr) << c.position;
    }
}

TEST_F(ParameterXml, RecordsOfAFrameAreReadFromTheirOwnNumbersOnly) {
    const std::string path = m_folder.File("frames.bpfx");
    CNLSEParameter frames[2];
    // The two sets differ in each value read back below, so a value taken from the wrong record
    // shows up.
    frames[0].NLSE_BETA1 = 1.25;
    frames[1].NLSE_BETA1 = -7.5;
    frames[1].SetExpression(8, "0.03");
    ASSERT_TRUE(frames[1].pump_power_forward.Allocate(2, 3));
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 3; ++y) frames[1].pump_power_forward.At(x, y) = 0.5 * x + y;
    {
        CXmlArchive archive;
        for (int k = 0; k < 2; ++k) {
            // Frame k is written under number k + 2, giving indices 2 and 3. The offset keeps a
            // record's number apart from its position in the file.
            frames[k].RegisterXml(archive, k + 2, -1);
            frames[k].RegisterResultArraysXml(archive, k + 2, -1);
        }
        ASSERT_EQ(archive.AppendToFile(path, true), 0);
        ASSERT_TRUE(archive.CloseOutput());
    }
    const std::string text = ReadWholeFile(path);
    EXPECT_NE(text.find("<NLSEParameter index=\"3\">"), std::string::npos);
    EXPECT_NE(text.find("<RE_result_arrays index=\"3\">"), std::string::npos);

    CNLSEParameter read;
    CXmlArchive archive;
    // Registering binds the members of this set to record 3, and ReadRecords later writes through
    // those bindings. The set must therefore stay in place until the records are read.
    read.RegisterXml(archive, 3, -1);
    read.RegisterResultArraysXml(archive, 3, -1);
    ASSERT_EQ(archive.LoadFile(path), 0);
    archive.ReadRecords(true);
    EXPECT_EQ(read.NLSE_BETA1, -7.5);
    EXPECT_EQ(read.GetExpression(8), "0.03");
    ASSERT_EQ(read.pump_power_forward.m_width, 2);
    ASSERT_EQ(read.pump_power_forward.m_height, 3);
    // Written by the loop above as 0.5 x 1 + 2 = 2.5. The backward matrix was never allocated in
    // the written set, so its width stays 0.
    EXPECT_EQ(read.pump_power_forward.At(1, 2), 2.5);
    EXPECT_EQ(read.pump_power_backward.m_width, 0);
}

TEST_F(ParameterXml, ReadingMergesOnlyVariablesOfTheBoundType) {
    const std::string path = m_folder.File("partial.ppfx");
    // The first variable is an int in the set but marked double here, so it is skipped and keeps
    // 0. Row 8 is bound as a string because its expression is stored, not its number. NLSE_LLE is
    // absent and must keep the true set below.
    WriteWholeFile(path,
                   "<lumivo><NLSEParameter>"
                   "<NLSE_TYPE_OF_PROPAGATION type=\"double\">4</NLSE_TYPE_OF_PROPAGATION>"
                   "<NLSE_BETA2 type=\"string\">0.03</NLSE_BETA2>"
                   "<NLSE_FIBER_ABS_CS_14 type=\"double\">5.5</NLSE_FIBER_ABS_CS_14>"
                   "<NLSE_FIBER_ABS_CS_15 type=\"double\">6.5</NLSE_FIBER_ABS_CS_15>"
                   "<NLSE_FIBER_TEMPERATURE type=\"double\">77</NLSE_FIBER_TEMPERATURE>"
                   "</NLSEParameter></lumivo>");
    CNLSEParameter set;
    set.NLSE_LLE = true;
    // This call also fills the cache of row 8 from the default expression. Without it, the later
    // check could not show that loading replaces the text and leaves the cached number alone.
    ASSERT_EQ(set.GetValue(8), 0.025);
    ASSERT_TRUE(LoadParameterFile(path, &set, nullptr, false));
    EXPECT_EQ(set.NLSE_TYPE_OF_PROPAGATION, 0);
    EXPECT_TRUE(set.NLSE_LLE);
    EXPECT_EQ(set.GetExpression(8), "0.03");
    EXPECT_EQ(set.value[8], 0.025) << "the cache waits for the next evaluation";
    EXPECT_EQ(set.cross_section.abs_height[14], 5.5);
    EXPECT_EQ(set.NLSE_FIBER_TEMPERATURE, 77.0);
}

// Covers a foreign root element, a record that is never closed and an empty file. A failed load
// puts the row expressions back as they were, but does not bring nested sets back.
TEST_F(ParameterXml, AFileOfAnotherRootOrABrokenFileFailsAndRestoresTheSet) {
    const char* const texts[] = {"<other><NLSEParameter/></other>", "<lumivo><NLSEParameter>", ""};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const std::string path = m_folder.File("bad.ppfx");
        WriteWholeFile(path, text);
        CNLSEParameter set;
        set.SetExpression(3, "4.5");
        // The slot owns this set; after the failed load it is empty, so callers must not keep a
        // raw pointer to it.
        set.nolm_element[4] = std::make_unique<CNLSEParameter>();
        EXPECT_FALSE(LoadParameterFile(path, &set, nullptr, false));
        EXPECT_EQ(set.GetExpression(3), "4.5");
        EXPECT_EQ(set.nolm_element[4], nullptr);
    }
}

}  // namespace
}  // namespace lumivo
