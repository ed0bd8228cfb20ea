/*
 * Checks how a fibre's dispersion settings survive being written to disk and read back. The first
 * group of tests drives CTaylorDispersionSetup through a shared fixture: one save gives a binary
 * .dsp archive and an XML file beside it, and a load brings the numbers back into the set-up and
 * into the texts of the parameter set. The second group calls CDispersionModel directly and pins
 * the archive layout, the result codes of the XML reader and what a refused file leaves unchanged.
 * The last tests hand several readers paths that are no regular files, an oversized file and tags
 * with too many attributes.
 */
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "AttributeForms.h"
#include "CArchive.h"
#include "CCrossSection.h"
#include "CDispersionModel.h"
#include "CNLSEParameter.h"
#include "CTaylorDispersionSetup.h"
#include "CXmlArchive.h"
#include "CrossSectionFile.h"
#include "IoTestSupport.h"
#include "NonRegularFiles.h"
#include "NumberText.h"
#include "ParameterFileLoader.h"

namespace lumivo {
namespace {

using test::CBlockingGuard;
using test::CRecordingUi;
using test::CScratchFolder;
using test::ExpectEveryFormRead;
using test::MakeSparseFile;
using test::MakeSpecialPaths;
using test::ReadWholeFile;
using test::SpecialPath;
using test::WriteWholeFile;

// 2π times the speed of light in m/s. Divided by a wavelength in metres it gives the angular
// frequency in rad/s, so 1.06e-6 m gives about 1.777e15.
constexpr double kTwoPiC = 1883651567.3088531;

// The set-up does not stand alone: the second and third derivatives reach Save as texts 8 and 9 of
// the parameter set, while the first derivative and the fourth to fourteenth are numbers in the
// set-up itself. A test that changes one side must keep the other in step.
struct DispersionFileFixture : ::testing::Test {
    DispersionFileFixture() {
        // The set-up keeps a plain pointer. Members are destroyed in reverse order, so parameter
        // has to stay declared before setup to outlive it.
        setup.m_pParameter = &parameter;
        setup.m_dCenterWavelength = 1060.0;
        setup.ApplyPreset(1);
        // A quarter is exact in binary, so it can be compared with EXPECT_EQ and prints as 0.25
        // even with 17 digits.
        setup.m_dBeta1 = 0.25;
    }
    // The set-up as the user left it when saving.
    void Save(const std::string& name) {
        // A failing ASSERT inside a helper leaves only the helper. The calling test runs on and
        // will then fail on the files as well.
        ASSERT_TRUE(setup.Save(folder.File(name), parameter.GetExpression(8), parameter.GetExpression(9)));
    }
    CScratchFolder folder;
    // The messages pile up over a whole test, so the counts checked below are running totals and
    // not the number from the last call.
    CRecordingUi ui;
    CNLSEParameter parameter;
    CTaylorDispersionSetup setup;
};

// The archive a Taylor model gives, written out field by field.
std::string ExpectedArchive(const std::array<double, 15>& beta, double omega0, double low, double high) {
    // Builds the expected bytes from single writes and not through the model's own writer, so that
    // a change of field order or width there shows up as a difference.
    CMemoryStream bytes;
    CArchive archive(bytes, CArchive::store);
    // Three raw characters, with neither a length nor a closing zero. The offsets of the fields
    // that follow depend on this.
    archive.Write("DSP", 3);
    for (double b : beta) archive << b;
    archive << omega0 << low << high << int32_t{0};  // Taylor
    archive << 0.0 << 0.0 << 0.0 << int32_t{0};      // hole, pitch, the reserved double and int
    for (int i = 0; i < 12; ++i) archive << 0.0;     // ten reserved doubles and the last one twice more
    return bytes.Data();
}

TEST_F(DispersionFileFixture, SaveWritesTheArchiveAndTheXmlFileByteForByte) {
    Save("fibre");
    std::array<double, 15> beta{0.0, 0.25, 0.01640341019153872, 4.427598189728069e-5};
    // The set-up's array starts at the fourth derivative: m_dBeta[0] belongs to beta[4] and
    // m_dBeta[10] to beta[14].
    for (size_t k = 0; k < 11; ++k) beta[4 + k] = setup.m_dBeta[k];
    const std::string archive = ReadWholeFile(folder.File("fibre.dsp"));
    // 3 bytes of tag, 15 coefficients (120), three doubles (24), the type (4), three doubles (24),
    // an int (4) and twelve doubles (96) make 275.
    EXPECT_EQ(archive.size(), 275u);
    EXPECT_EQ(archive, ExpectedArchive(beta, kTwoPiC / 1.06e-6, 400.0, 2000.0));

    std::string xml =
        "<lumivo>\n"
        "    <dispersion type=\"Taylor\" use=\"true\">\n"
        "        <beta_coefficients>\n";
    // Seventeen significant digits are enough to bring a double back bit for bit. The price is a
    // longer text: 0.01640341019153872 appears as 0.016403410191538719.
    for (int k = 0; k < 15; ++k)
        xml += FormatC("            <beta derivative=\"%d\">%.17g</beta>\n", k, beta[k]);
    xml +=
        "        </beta_coefficients>\n"
        "    </dispersion>\n"
        "    <dispersion type=\"Sellmeier\" use=\"false\">\n"
        "        <sellmeier_coefficients>\n"
        "            <sellmeier_A>1</sellmeier_A>\n"
        "            <sellmeier_B1>0</sellmeier_B1>\n"
        "            <sellmeier_B2>0</sellmeier_B2>\n"
        "            <sellmeier_B3>0</sellmeier_B3>\n"
        "            <sellmeier_C1>0</sellmeier_C1>\n"
        "            <sellmeier_C2>0</sellmeier_C2>\n"
        "            <sellmeier_C3>0</sellmeier_C3>\n"
        "        </sellmeier_coefficients>\n"
        "    </dispersion>\n"
        "    <dispersion type=\"PCF\" use=\"false\"/>\n"
        "</lumivo>\n";
    EXPECT_EQ(ReadWholeFile(folder.File("fibre.disp-xml")), xml);
}

TEST_F(DispersionFileFixture, LoadRestoresWhatWasSaved) {
    Save("fibre.dsp");
    const CTaylorDispersionSetup saved = setup;
    // Another preset and another first derivative displace the saved state, so that the checks
    // below cannot pass on leftovers.
    setup.ApplyPreset(19);
    setup.m_dBeta1 = -3.0;
    std::string beta2Text, beta3Text;
    ASSERT_TRUE(setup.Load(folder.File("fibre.dsp"), beta2Text, beta3Text));
    // The archive holds the full double, but the text handed back has six significant digits:
    // 0.01640341019153872 becomes 0.0164034. Saving again from this text would store the rounded
    // number.
    EXPECT_EQ(beta2Text, "0.0164034");
    EXPECT_EQ(beta3Text, "4.4276e-05");
    EXPECT_EQ(parameter.GetExpression(8), beta2Text);
    EXPECT_EQ(parameter.GetExpression(9), beta3Text);
    EXPECT_DOUBLE_EQ(setup.m_dCenterWavelength, 1060.0);
    EXPECT_EQ(setup.m_dTrustFrom, 400.0);
    EXPECT_EQ(setup.m_dTrustTo, 2000.0);
    EXPECT_EQ(setup.m_dBeta1, 0.25);
    EXPECT_EQ(setup.m_dBeta, saved.m_dBeta);
    // D = -2πc·β2/λ², with λ in nm and β2 taken from the rounded text: -1883651567.3 · 0.0164034 /
    // 1123600 is about -27.5. The constant differs from kTwoPiC in its last digits, which the
    // tolerance of EXPECT_DOUBLE_EQ absorbs.
    EXPECT_DOUBLE_EQ(setup.m_dD, -1883651567.3088527 * 0.0164034 / (1060.0 * 1060.0));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DispersionFileFixture, TheTaylorRulesApplyOnSave) {
    struct Case {
        double centre, from, to;
        double omega0, low, high;
        bool coefficientsKept;
    };
    // In turn: no centre wavelength, which stores a zero frequency and clears the coefficients but
    // keeps the limits; a negative limit, raised to 0; and limits in the wrong order, which are
    // swapped.
    const Case cases[] = {
        {0.0, 400.0, 2000.0, 0.0, 400.0, 2000.0, false},
        {1060.0, -5.0, 20.0, kTwoPiC / 1.06e-6, 0.0, 20.0, true},
        {1060.0, 5500.0, 1000.0, kTwoPiC / 1.06e-6, 1000.0, 5500.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.centre + c.from);
        setup.m_dCenterWavelength = c.centre;
        setup.m_dTrustFrom = c.from;
        setup.m_dTrustTo = c.to;
        Save("rules");
        CDispersionModel model;
        ASSERT_EQ(model.ReadDspFile(folder.File("rules.dsp")), 0);
        EXPECT_EQ(model.omega_c, c.omega0);
        EXPECT_EQ(model.lambda_min, c.low);
        EXPECT_EQ(model.lambda_max, c.high);
        EXPECT_EQ(model.beta[0], 0.0);
        EXPECT_EQ(model.beta[1], c.coefficientsKept ? 0.25 : 0.0);
        EXPECT_EQ(model.beta[14], c.coefficientsKept ? setup.m_dBeta[10] : 0.0);

        std::string beta2Text, beta3Text;
        ASSERT_TRUE(setup.Load(folder.File("rules.dsp"), beta2Text, beta3Text));
        EXPECT_EQ(setup.m_dTrustFrom, c.low);
        EXPECT_EQ(setup.m_dTrustTo, c.high);
        // No centre frequency loads as no centre wavelength, never as an infinite one.
        EXPECT_DOUBLE_EQ(setup.m_dCenterWavelength, c.centre);
        // Loading the first case brought back cleared coefficients, so the preset is applied again
        // before the next case expects them to be kept.
        setup.ApplyPreset(1);
        setup.m_dBeta1 = 0.25;
    }
}

TEST_F(DispersionFileFixture, TheLeadingNumbersOfTheTextsAreSaved) {
    setup.m_dCenterWavelength = 1030.0;
    // Reading stops at the first character that cannot belong to the number: " -0.02*a" gives
    // -0.02 after the leading blank, and "x1" has no leading number and gives 0.
    ASSERT_TRUE(setup.Save(folder.File("texts"), " -0.02*a", "x1"));
    CDispersionModel model;
    ASSERT_EQ(model.ReadDspFile(folder.File("texts.dsp")), 0);
    EXPECT_EQ(model.beta[2], -0.02);
    EXPECT_EQ(model.beta[3], 0.0);
}

TEST_F(DispersionFileFixture, ChoosingTheXmlNameKeepsBothFiles) {
    Save("fibre.disp-xml");
    EXPECT_EQ(ReadWholeFile(folder.File("fibre.dsp")).substr(0, 3), "DSP");
    EXPECT_EQ(ReadWholeFile(folder.File("fibre.disp-xml")).substr(0, 8), "<lumivo>");
    setup.ApplyPreset(21);
    std::string beta2Text, beta3Text;
    ASSERT_TRUE(setup.Load(folder.File("fibre.disp-xml"), beta2Text, beta3Text));
    // The XML file has no element for the wavelength limits. They are stored in the archive of the
    // same stem, which is why loading by the XML name still needs both files.
    EXPECT_EQ(setup.m_dTrustFrom, 400.0);
    EXPECT_EQ(beta2Text, "0.0164034");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DispersionFileFixture, AFileThatIsNoArchiveGivesOnlyTheXmlCoefficients) {
    WriteWholeFile(folder.File("other.dsp"), "PK\x03\x04 not a dispersion archive, long enough to read from");
    WriteWholeFile(folder.File("other.disp-xml"),
                   "<lumivo><dispersion type=\"Taylor\" use=\"true\"><beta_coefficients>"
                   "<beta derivative=\"2\">-0.5</beta><beta derivative=\"5\">7e-9</beta>"
                   "</beta_coefficients></dispersion></lumivo>");
    setup.m_dBeta[0] = 1.5;
    std::string beta2Text = "keep", beta3Text = "keep";
    setup.Load(folder.File("other.dsp"), beta2Text, beta3Text);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "Not a valid dispersion file ...");
    EXPECT_EQ(setup.m_dCenterWavelength, 1060.0);
    EXPECT_EQ(setup.m_dTrustFrom, 400.0);
    EXPECT_EQ(setup.m_dTrustTo, 2000.0);
    // Of the coefficients, just those named in the XML are replaced. Derivatives 2 and 5 are
    // given; 3 and 4 are not, so beta3Text and m_dBeta[0] keep their values instead of turning
    // into 0.
    EXPECT_EQ(beta2Text, "-0.5");
    EXPECT_EQ(parameter.GetExpression(8), "-0.5");
    EXPECT_EQ(beta3Text, "keep");
    EXPECT_EQ(setup.m_dBeta[0], 1.5);
    // Derivative 5 lands at index 5 - 4 = 1.
    EXPECT_EQ(setup.m_dBeta[1], 7e-9);
    EXPECT_EQ(setup.m_dBeta1, 0.25);
}

TEST_F(DispersionFileFixture, FailedWritesAndReadsAreReportedAndKeepTheOldFiles) {
    Save("fibre");
    const std::string oldXml = ReadWholeFile(folder.File("fibre.disp-xml"));

    // The archive's name is taken by a folder: nothing is written.
    std::filesystem::create_directory(folder.File("blocked.dsp"));
    WriteWholeFile(folder.File("blocked.disp-xml"), oldXml);
    EXPECT_FALSE(setup.Save(folder.File("blocked"), "1", "2"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("blocked.dsp"), std::string::npos);
    // The archive is written first, and its failure ends the save before the XML file is touched.
    // The reverse order would leave a new XML file beside an old archive.
    EXPECT_EQ(ReadWholeFile(folder.File("blocked.disp-xml")), oldXml);

    // The XML file's name is taken by a folder: the archive is written, the failure reported.
    std::filesystem::create_directory(folder.File("half.disp-xml"));
    EXPECT_FALSE(setup.Save(folder.File("half"), "1", "2"));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_NE(ui.messages[1].find("half.disp-xml"), std::string::npos);

    // Neither file can be created in a folder that does not exist, yet the count rises by one,
    // because the save stops at the archive.
    EXPECT_FALSE(setup.Save(folder.File("missing/fibre"), "1", "2"));
    EXPECT_EQ(ui.messages.size(), 3u);

    // An archive cut short, or none at all: reported, nothing changes.
    WriteWholeFile(folder.File("short.dsp"), ReadWholeFile(folder.File("fibre.dsp")).substr(0, 200));
    std::string beta2Text = "keep", beta3Text = "keep";
    setup.m_dCenterWavelength = 777.0;
    // The cut at 200 of 275 bytes falls in the third reserved double, after the coefficients, the
    // centre and the limits. Those could have been read, so the unchanged 777 shows that a partly
    // read archive is not applied.
    EXPECT_FALSE(setup.Load(folder.File("short.dsp"), beta2Text, beta3Text));
    EXPECT_FALSE(setup.Load(folder.File("none.dsp"), beta2Text, beta3Text));
    EXPECT_EQ(ui.messages.size(), 5u);
    EXPECT_EQ(setup.m_dCenterWavelength, 777.0);
    EXPECT_EQ(beta2Text, "keep");
}

TEST_F(DispersionFileFixture, NumbersAreWrittenWithDotsInEveryLocale) {
    test::CDecimalCommaLocale comma;
    if (!comma.IsActive()) GTEST_SKIP() << "no decimal-comma locale on this machine";
    Save("fibre");
    const std::string xml = ReadWholeFile(folder.File("fibre.disp-xml"));
    EXPECT_NE(xml.find("<beta derivative=\"2\">0.016403410191538719</beta>"), std::string::npos);
    CDispersionModel model;
    // The comma locale is still in force here, so this covers reading as well as writing. A parser
    // that followed the locale would stop at the dot.
    ASSERT_EQ(model.ReadDispXml(folder.File("fibre.disp-xml")), 0);
    EXPECT_EQ(model.beta[3], 4.427598189728069e-5);
}

TEST(DispersionModelFiles, ArchiveRoundTripKeepsEveryField) {
    CScratchFolder folder;
    CDispersionModel model;
    model.type = CDispersionModel::kPhotonicCrystalFiber;
    // Subtracting a third gives values with no short decimal or binary form, so any loss of
    // precision on the way would break the exact comparison.
    for (int k = 0; k < 15; ++k) model.beta[k] = 0.5 * k - 1.0 / 3.0;
    model.omega_c = 1.7e15;
    model.lambda_min = 0.5;
    model.lambda_max = 7.25;
    model.SetPcfParameters(2.0, 5.0, 1, 2, 3, 4, 5, 6, 7);
    model.reserved_value = 9.5;
    model.reserved_flag = -4;
    for (int k = 0; k < 10; ++k) model.reserved_values[k] = k + 0.125;
    ASSERT_EQ(model.WriteDspFile(folder.File("all.dsp")), 0);

    CDispersionModel read;
    ASSERT_EQ(read.ReadDspFile(folder.File("all.dsp")), 0);
    EXPECT_EQ(read.type, model.type);
    EXPECT_EQ(read.beta, model.beta);
    EXPECT_EQ(read.omega_c, model.omega_c);
    EXPECT_EQ(read.lambda_min, model.lambda_min);
    EXPECT_EQ(read.lambda_max, model.lambda_max);
    EXPECT_EQ(read.air_hole_diameter, 2.0);
    EXPECT_EQ(read.pitch, 5.0);
    EXPECT_EQ(read.reserved_value, 9.5);
    EXPECT_EQ(read.reserved_flag, -4);
    EXPECT_EQ(read.reserved_values, model.reserved_values);
    // The Sellmeier glass is not part of the archive.
    EXPECT_EQ(read.sellmeier_a, 1.0);

    // The last of the three trailing copies wins.
    std::string bytes = ReadWholeFile(folder.File("all.dsp"));
    const double last = 42.0;
    // The ten reserved doubles start at byte 179, so the tenth is at 251 and its copies at 259 and
    // 267. Only the final eight bytes are changed here.
    std::memcpy(bytes.data() + 267, &last, sizeof last);
    WriteWholeFile(folder.File("all.dsp"), bytes);
    // The same object is read into again. It held 9.125 from the first read, and the first two
    // copies in the file still say so; 42 can come only from the last.
    ASSERT_EQ(read.ReadDspFile(folder.File("all.dsp")), 0);
    EXPECT_EQ(read.reserved_values[9], 42.0);
}

TEST(DispersionModelFiles, XmlReaderCodesAndSkippedCoefficients) {
    CScratchFolder folder;
    struct Case {
        std::string text;
        int result;
    };
    // The reader returns one int for two families of results, its own codes and those of tinyxml2,
    // with 0 for success.
    const Case cases[] = {
        {"<other><dispersion type=\"Taylor\" use=\"true\"/></other>", CDispersionModel::kXmlNotLumivo},
        {"<lumivo><something/></lumivo>", CDispersionModel::kXmlNoDispersion},
        {"<lumivo><dispersion type=\"Taylor\"/></lumivo>", CDispersionModel::kXmlNoTypeOrUse},
        {"<lumivo><dispersion use=\"true\"/></lumivo>", CDispersionModel::kXmlNoTypeOrUse},
        {"<lumivo><dispersion", tinyxml2::XML_ERROR_PARSING_ELEMENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteWholeFile(folder.File("x.disp-xml"), c.text);
        CDispersionModel model;
        model.beta[2] = 3.0;
        EXPECT_EQ(model.ReadDispXml(folder.File("x.disp-xml")), c.result);
        // A refused file must leave the model as it was; the 3 set beforehand would show a reset
        // or a partial read.
        EXPECT_EQ(model.beta[2], 3.0);
    }
    CDispersionModel model;
    EXPECT_EQ(model.ReadDispXml(folder.File("none.disp-xml")), tinyxml2::XML_ERROR_FILE_NOT_FOUND);

    WriteWholeFile(folder.File("x.disp-xml"),
                   "<lumivo><dispersion type=\"Taylor\" use=\"false\"><beta_coefficients>"
                   "<beta>1</beta><beta derivative=\"15\">2</beta><beta derivative=\"-1\">3</beta>"
                   "<beta derivative=\"4\"></beta><beta derivative=\"14\">-2.5e-30</beta>"
                   "</beta_coefficients></dispersion></lumivo>");
    model.type = CDispersionModel::kSellmeier;
    std::array<bool, 15> given{};
    // The second argument is optional and reports which derivatives the file supplied, which tells
    // a coefficient given as 0 from one left out. Here four entries are skipped: no derivative,
    // 15, -1 and an empty text. The valid range is 0 to 14.
    ASSERT_EQ(model.ReadDispXml(folder.File("x.disp-xml"), &given), 0);
    EXPECT_EQ(model.type, CDispersionModel::kSellmeier);  // "use" is false
    // The coefficient is read although "use" is false; that attribute decides about the type and
    // not about the numbers.
    EXPECT_EQ(model.beta[14], -2.5e-30);
    for (int k = 0; k < 14; ++k) {
        EXPECT_EQ(model.beta[k], 0.0) << k;
        EXPECT_FALSE(given[k]) << k;
    }
    EXPECT_TRUE(given[14]);
}

// Every reader of the parameter library on a FIFO, a folder and a device: refused, and at once; an
// XML dispersion file larger than any the program writes is refused unread.
TEST(ParameterLibraryFiles, ReadersRefuseWhatIsNoRegularFileAndOversizedXml) {
    CScratchFolder folder;
    struct Reader {
        const char* name;
        const char* extension;
        std::function<bool(const std::string&)> reads;
    };
    // LoadParameterFile is listed twice with the same body because the extension of the path
    // differs. Each call starts from a fresh object, so no reader sees what an earlier one left.
    const Reader readers[] = {
        {"ReadDispXml", "disp-xml",
         [](const std::string& p) { return CDispersionModel().ReadDispXml(p) == 0; }},
        {"ReadDspFile", "dsp", [](const std::string& p) { return CDispersionModel().ReadDspFile(p) == 0; }},
        {"LoadParameterFile .ppfx", "ppfx",
         [](const std::string& p) {
             CNLSEParameter set;
             return LoadParameterFile(p, &set, nullptr, false);
         }},
        {"LoadParameterFile .ppf", "ppf",
         [](const std::string& p) {
             CNLSEParameter set;
             return LoadParameterFile(p, &set, nullptr, false);
         }},
        {"LoadCrossSectionFile", "csf",
         [](const std::string& p) {
             CCrossSection crossSection;
             return LoadCrossSectionFile(p, crossSection);
         }},
    };
    int stem = 0;
    for (const Reader& reader : readers) {
        for (const SpecialPath& special :
             MakeSpecialPaths(folder.Path(), "m" + std::to_string(stem++), reader.extension)) {
            // Opening a FIFO for reading normally waits until someone opens it for writing. The
            // guard has to exist before the read starts, as a reader without a file type check
            // would hang here.
            CBlockingGuard guard(std::string(reader.name) + " of a " + special.kind);
            EXPECT_FALSE(reader.reads(special.path)) << reader.name << " accepted a " << special.kind;
        }
    }

    const std::string huge = folder.File("huge.disp-xml");
    // One byte over the bound is the smallest size that must be refused. A sparse file reaches it
    // without writing the data.
    ASSERT_TRUE(MakeSparseFile(huge, static_cast<off_t>(CXmlArchive::kMaxFileBytes + 1)));
    CDispersionModel model;
    model.beta[2] = 3.0;
    // The code is that of a failed open and not of a parse error, so the size is tested before the
    // parser gets the contents.
    EXPECT_EQ(model.ReadDispXml(huge), tinyxml2::XML_ERROR_FILE_COULD_NOT_BE_OPENED);
    EXPECT_EQ(model.beta[2], 3.0);
}

TEST(DispersionModelFiles, XmlTagsOfManyAttributesAreRefusedBeforeTheyAreParsed) {
    // More attributes on one tag than any file of the program carries (the parser's cost grows with
    // their square), wherever the parser reads them, are refused before the file is parsed.
    CScratchFolder folder;
    const std::string path = folder.File("fibre.disp-xml");
    CDispersionModel written;
    written.type = CDispersionModel::kTaylor;
    written.beta[2] = -2.5e-26;
    ASSERT_EQ(written.WriteDispXml(path), 0);
    // Puts the result code and the second derivative into one string, so a single comparison
    // covers both the refusal and the untouched model. Each call overwrites the file at path, so
    // the written text has to be fetched before the first call.
    const auto read = [&](const std::string& text) {
        WriteWholeFile(path, text);
        CDispersionModel model;
        const int code = model.ReadDispXml(path);
        return "code " + std::to_string(code) + ", beta2 " + FormatShortestDouble(model.beta[2]);
    };
    // The forms take a tag without attributes of its own, before the dispersion.
    std::string host = ReadWholeFile(path);
    const size_t root = host.find("<lumivo>");
    ASSERT_NE(root, std::string::npos);
    // The tag "<lumivo>" is 8 characters long, so the new element becomes the first child of the
    // root, ahead of the dispersion elements.
    host.insert(root + 8, "<x><y/></x>");
    // The extra element must be harmless by itself. Otherwise the refusals expected next could
    // come from it and not from the number of attributes.
    ASSERT_EQ(read(host), "code 0, beta2 " + FormatShortestDouble(-2.5e-26));
    // The expected text pairs the attribute error with the second derivative of a new model, so a
    // reader that reported the error after storing -2.5e-26 would fail too.
    ExpectEveryFormRead(host, 50'000,
                        "code " + std::to_string(tinyxml2::XML_ERROR_PARSING_ATTRIBUTE) + ", beta2 " +
                            FormatShortestDouble(CDispersionModel().beta[2]),
                        read);
}

}  // namespace
}  // namespace lumivo
