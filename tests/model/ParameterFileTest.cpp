/*
 * Checks how parameter sets are saved to and loaded from their archive form (".ppf") and their XML
 * form (".ppfx"), from the order of the keys down to the bytes. Some tests save a set and load it
 * back. Others write a hand-made list of strings, a tag followed by keys and values, so that the
 * loader meets tags, keys and cut ends that a normal save does not give. Targets get telltale
 * values before a load, because what a load clears, keeps or patches shows only against them. The
 * last test lowers the file size limit of the process to make a write fail halfway.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <climits>
#include <csignal>
#include <set>

#include "FakeEvaluator.h"
#include "NumberText.h"
#include "ParameterArchive.h"
#include "ParameterFileLoader.h"
#include "ParameterFileTestSupport.h"

namespace lumivo {
namespace {

using test::ArchiveBytes;
using test::ArchiveStrings;
using test::ReadWholeFile;
using test::SnapshotSettings;
using test::WriteWholeFile;

// GoogleTest builds a new fixture object for each test, so recorded messages and the list of files
// in the folder start afresh; the checks on Entries() count on that.
class ParameterFile : public test::DecimalCommaTest {
protected:
    // The strings go out as given, with no check that they start with a tag or form pairs, so an
    // empty list gives an empty file. Calls that leave out the name share "set.ppf".
    std::string WriteArchive(const std::vector<std::string>& strings, const std::string& name = "set.ppf") {
        const std::string path = m_folder.File(name);
        WriteWholeFile(path, ArchiveBytes(strings));
        return path;
    }

    test::CScratchFolder m_folder;
    test::CRecordingUi m_ui;
};

// The little-endian UTF-16 bytes of an ASCII text behind its wide-string marker and short length.
std::string WideString(const std::string& ascii) {
    // Three marker bytes and one length byte come first, then two bytes per character: "FALSE"
    // takes 4 + 2 * 5 = 14 bytes and an empty text takes 4. The single length byte limits this
    // helper to short texts.
    std::string bytes = {'\xFF', '\xFE', '\xFF', static_cast<char>(ascii.size())};
    for (char c : ascii) bytes += {c, '\0'};
    return bytes;
}

TEST_F(ParameterFile, TheFileOrderHoldsEveryTypedSettingAndTheKeySetsOfTheTags) {
    CNLSEParameter set;
    std::vector<std::string> keys;
    std::set<const void*> members;
    int currentOnly = 0;
    VisitFileSettings(set, [&](const std::string& key, const auto& member, bool readByOlderTags) {
        keys.push_back(key);
        // Addresses tell the members apart even where two of them hold equal values, and a member
        // visited twice counts once.
        members.insert(&member);
        currentOnly += readByOlderTags ? 0 : 1;
    });
    // 266 visits but 264 different keys means that two visits repeat a key.
    // NLSE_COMPLEX_MUL_TEMP_HELPER is one of them, at index 233 and again at 239. The positions
    // checked below pin the file order, so a setting added or moved in front of them shifts them.
    ASSERT_EQ(keys.size(), 266u);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 264u);  // 174 typed + 90 peaks
    EXPECT_EQ(members.size(), 264u) << "every key has a member of its own";
    EXPECT_EQ(currentOnly, 15);
    EXPECT_EQ(keys[120], "NLSE_FIBER_MCCUMBER_FOR_EM_CS");
    // The peak keys start at index 121, six for each of 15 peaks: peak 1 starts at 121 + 6 = 127,
    // and the last key of peak 14 is at 121 + 14 * 6 + 5 = 210.
    EXPECT_EQ(keys[121], "NLSE_FIBER_ABS_CS_0");
    EXPECT_EQ(keys[127], "NLSE_FIBER_ABS_CS_1");
    EXPECT_EQ(keys[210], "NLSE_FIBER_EM_FWHM_14");
    EXPECT_EQ(keys[211], "NLSE_FIBER_N_YB");
    EXPECT_EQ(keys[216], "NLSE_FIBER_TEMPERATURE");
    EXPECT_EQ(keys[239], "NLSE_COMPLEX_MUL_TEMP_HELPER");
    EXPECT_EQ(keys[265], "NLSE_NOLM_PV_THROUGH_E5");

    // Every typed member of the set travels in the files.
    const std::set<std::string> stored(keys.begin(), keys.end());
// #key turns the member's name into text, so a setting that is in the list but not visited for the
// files fails here under its own name.
#define LUMIVO_TEST_STORED(type, key, initial, reset) EXPECT_TRUE(stored.count(#key)) << #key;
    LUMIVO_NLSE_ALL_SETTINGS(LUMIVO_TEST_STORED)
#undef LUMIVO_TEST_STORED
}

TEST_F(ParameterFile, ANewSetIsWrittenAsTagAndPairsInTheirByteForm) {
    const CNLSEParameter set;
    CMemoryStream stream;
    CArchive archive(stream, CArchive::store);
    WriteParameterArchive(archive, set);
    const std::string& bytes = stream.Data();

    // Golden bytes: the tag, then the first pair (an empty text) and the start of the second.
    const std::string head = WideString("LV6.0003") + WideString("LATEST_FILENAME") + WideString("") +
                             WideString("NLSE_RE_WRITE_BACKWARD_FIELD_TO_FILE") + WideString("FALSE");
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(bytes.substr(0, head.size()), head);

    const std::vector<std::string> strings = ArchiveStrings(bytes);
    // The 378 pairs are 266 typed settings followed by 112 rows. Row 0 (FREE_A) is therefore pair
    // 267, and row 88 (PP_REPRATE) is pair 267 + 88 = 355.
    ASSERT_EQ(strings.size(), 1u + 2u * 378u);
    size_t expectedLength = 0;
    for (const std::string& s : strings) expectedLength += 4 + 2 * s.size();  // all ASCII, short
    // An exact total rules out padding between the strings and extra bytes after the last one.
    EXPECT_EQ(bytes.size(), expectedLength);

    // Pair n (counted from 1) is strings[2n - 1], strings[2n].
    const struct {
        int pair;
        const char* key;
        const char* value;
    } cases[] = {
        {3, "NLSE_NUMBER_OF_FRAMES_TO_WRITE", "100"},
        {4, "ID_ADDITIONAL_ABSORBING_WINDOW", "TRUE"},
        {39, "NLSE_SATURATION_ENERGY", "23.561"},
        {92, "NLSE_RE_CONVERGENCY", "1e-07"},
        {103, "NLSE_SELLMEIER_B1", "0.696166"},
        {122, "NLSE_FIBER_ABS_CS_0", "180"},
        {211, "NLSE_FIBER_EM_FWHM_14", "0"},
        {212, "NLSE_FIBER_N_YB", "3.82822e+25"},
        {217, "NLSE_FIBER_TEMPERATURE", "300"},
        {234, "NLSE_COMPLEX_MUL_TEMP_HELPER", "0"},
        {240, "NLSE_COMPLEX_MUL_TEMP_HELPER", "0"},
        {241, "NLSE_COMPLEX_MUL_SPEC_HELPER", "0"},
        {267, "FREE_A", "0.0"},
        {355, "PP_REPRATE", "100000000.0"},
        {378, "SAM_TAU1", "0.2"},
    };
    // With the tag at index 0, pair 3 has its key at 5 and its value at 6. Pair numbers are one
    // higher than the indices in the key order test: pair 122 is keys[121] there.
    for (const auto& c : cases) {
        EXPECT_EQ(strings[2 * c.pair - 1], c.key) << "pair " << c.pair;
        EXPECT_EQ(strings[2 * c.pair], c.value) << "pair " << c.pair;
    }
}

TEST_F(ParameterFile, ANonDefaultSetComesBackThroughBothForms) {
    CNLSEParameter source;
    test::MakeNonDefault(source);
    test::FakeEvaluator parser;

    const struct {
        const char* name;
        // Rounding to six significant digits is off by at most half a unit of the sixth, 0.000005
        // on 1.00000, hence the relative 5e-6. With 0.0 the doubles must match exactly.
        double tolerance;  // ".ppf" keeps six significant digits, the XML form every bit
    } forms[] = {{"set.ppf", 5e-6}, {"set.ppfx", 0.0}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        const std::string path = m_folder.File(form.name);
        ASSERT_TRUE(SaveParameterFile(path, source));

        CNLSEParameter read;
        ASSERT_TRUE(LoadParameterFile(path, &read, &parser, false));
        EXPECT_EQ(read.parser, &parser);
        test::ExpectSameSettings(SnapshotSettings(read), SnapshotSettings(source), form.tolerance);
        // Rows are compared as texts, without tolerance in either form: a formula has to come back
        // as it was written, not as the number it evaluates to.
        for (int i = 0; i < CNLSEParameter::kParameterCount; ++i)
            EXPECT_EQ(read.expression[i], source.expression[i]) << "row " << i;
    }
    EXPECT_TRUE(m_ui.messages.empty());
}

TEST_F(ParameterFile, OlderTagsSkipTheKeysTheyNeverHeldAndPatchTheirRows) {
    // The first three keys are held by current files only.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"NLSE_LLE", "TRUE"},
        {"NLSE_NOLM_PV_THROUGH_E1", "TRUE"},
        {"LATEST_FILENAME", "out.bpfx"},
        {"NLSE_SPM", "FALSE"},
        {"NLSE_TPA", "5e-12"},
        {"PP_WAVELENGTH_ARRAY_CENTER", "800"},
        {"PP_WAVELENGTH", "1550"},
    };
    const struct {
        const char* tag;
        bool currentKeys;
        // The file gives NLSE_TPA as "5e-12" under each tag, yet row 6 must end as "0.0" under the
        // two older ones.
        const char* tpa;
        // Only "LV6.0001" replaces the file's own 800 in row 86 with PP_WAVELENGTH, 1550. That
        // pair stands later in the file than the centre, so a patch made on reading the centre
        // would come too early.
        const char* arrayCentre;
        bool forceRepRateAfter;  // the flag was on before the read
    } cases[] = {
        {"LV6.0003", true, "5e-12", "800", false},
        {"LV6.0002", false, "0.0", "800", true},
        {"LV6.0001", false, "0.0", "1550", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        std::vector<std::string> strings = {c.tag};
        for (const auto& [key, value] : pairs) strings.insert(strings.end(), {key, value});
        CNLSEParameter set;
        // No pair names this flag. The current tag still turns it off, while the older tags leave
        // it as it was; starting from true makes the two outcomes distinct.
        set.NLSE_FORCE_REPRATE_TO_PBC = true;
        set.NLSE_LLE = false;
        ASSERT_TRUE(LoadParameterFile(WriteArchive(strings), &set, nullptr, false));

        EXPECT_EQ(set.NLSE_LLE, c.currentKeys);
        EXPECT_EQ(set.NLSE_NOLM_PV_THROUGH_E1, c.currentKeys);
        EXPECT_EQ(set.LATEST_FILENAME, c.currentKeys ? "out.bpfx" : "");
        EXPECT_FALSE(set.NLSE_SPM);
        EXPECT_EQ(set.GetExpression(6), c.tpa);
        EXPECT_EQ(set.GetExpression(86), c.arrayCentre);
        EXPECT_EQ(set.GetExpression(93), "1550");
        EXPECT_EQ(set.NLSE_FORCE_REPRATE_TO_PBC, c.forceRepRateAfter);
    }
}

TEST_F(ParameterFile, ValueTextsConvertLikeTheStoredFilesNeed) {
    const struct {
        const char* text;
        // The integer drops its fraction toward zero ("-3.7" gives -3), stops at the first
        // character that does not fit ("1,5" gives 1) and is held at INT_MAX when the number is
        // too large ("9e99").
        int asInt;
        double asDouble;
        int asBool;  // -1: the flag keeps its value
    } cases[] = {
        {"12.9", 12, 12.9, -1},      {"-3.7", -3, -3.7, -1}, {"abc", 0, 0.0, -1}, {"2.5xyz", 2, 2.5, -1},
        {"  1e3", 1000, 1000.0, -1}, {"1,5", 1, 1.0, -1},    {"TRUE", 0, 0.0, 1}, {"FALSE", 0, 0.0, 0},
        {"true", 0, 0.0, -1},        {"1", 1, 1.0, -1},      {"", 0, 0.0, -1},    {"9e99", INT_MAX, 9e99, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // 77 is not an expected result of any case, so the 0 for "abc" shows that an unreadable
        // number overwrites the old value instead of leaving it.
        int i = 77;
        double d = 77.0;
        // Opposite starting values tell a kept flag from a written one: "true" in small letters
        // leaves b true and b2 false, while "FALSE" makes both false.
        bool b = true, b2 = false;
        std::string s = "old";
        CNLSEParameter::ParseKeyValueInt("K", c.text, "K", i);
        CNLSEParameter::ParseKeyValueDouble("K", c.text, "K", d);
        CNLSEParameter::ParseKeyValueBool("K", c.text, "K", b);
        CNLSEParameter::ParseKeyValueBool("K", c.text, "K", b2);
        CNLSEParameter::ParseKeyValueString("K", c.text, "K", s);
        EXPECT_EQ(i, c.asInt);
        EXPECT_EQ(d, c.asDouble);
        EXPECT_EQ(b, c.asBool == -1 ? true : c.asBool == 1);
        EXPECT_EQ(b2, c.asBool == -1 ? false : c.asBool == 1);
        EXPECT_EQ(s, c.text);
    }
    // Keys match exactly, letter case included.
    double d = 1.0;
    // One key differs in letter case, the other by a trailing blank; d keeps its 1.0 only if
    // neither matches.
    CNLSEParameter::ParseKeyValueDouble("nlse_beta1", "5", "NLSE_BETA1", d);
    CNLSEParameter::ParseKeyValueDouble("NLSE_BETA1 ", "5", "NLSE_BETA1", d);
    EXPECT_EQ(d, 1.0);
}

TEST_F(ParameterFile, PairsBeyondLongTextsAndUnknownKeysAreRead) {
    // 300 characters are more than the 255 that one length byte can express, so this text needs a
    // longer length field than the short ones.
    const std::string longText(300, '1');
    CNLSEParameter set;
    // The unknown "nlse_beta1" and the empty key must be dropped together with their values.
    // Dropping the key alone would shift the pairing of the strings after it.
    ASSERT_TRUE(LoadParameterFile(WriteArchive({"LV6.0003", "FREE_A", longText, "nlse_beta1", "5", "", "7",
                                                "NLSE_BETA1", "2.5", "NLSE_GAIN_SHAPE", "-3.7"}),
                                  &set, nullptr, false));
    EXPECT_EQ(set.GetExpression(0), longText);
    EXPECT_EQ(set.NLSE_BETA1, 2.5);
    EXPECT_EQ(set.NLSE_GAIN_SHAPE, -3);
}

TEST_F(ParameterFile, RefusedAndUnknownTagsLeaveTheSetAndReportFalse) {
    const struct {
        const char* tag;  // null: an empty file
        // The LV5 and LV4 tags are refused with a message to the user; a higher number, small
        // letters or a missing tag fail silently.
        bool message;
    } cases[] = {{"LV5.0005", true},  {"LV5.0003", true},  {"LV5.0002", true}, {"LV4.0001", true},
                 {"LV6.0004", false}, {"lv6.0003", false}, {nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag ? c.tag : "empty file");
        // The recorder lasts for the whole test, so a message left from the case before would be
        // counted again.
        m_ui.messages.clear();
        const std::string path =
            c.tag ? WriteArchive({c.tag, "NLSE_BETA1", "2.5", "NLSE_BETA2", "0.5"}) : WriteArchive({});

        CNLSEParameter set;
        // With non-default content, a load that reset the set before it had checked the tag would
        // be noticed.
        test::MakeNonDefault(set);
        set.nolm_element[2] = std::make_unique<CNLSEParameter>();
        // A copy takes neither parser nor sub-elements, so it serves here only for comparing
        // settings and row texts.
        const CNLSEParameter before(set);
        test::FakeEvaluator parser;
        set.parser = &parser;

        EXPECT_FALSE(LoadParameterFile(path, &set, &parser, true));
        test::ExpectSameSettings(SnapshotSettings(set), SnapshotSettings(before), 0.0);
        EXPECT_EQ(set.expression, before.expression);
        // A refused load still detaches the parser and drops the sub-elements, even though the
        // same parser was passed in. A caller that goes on using the set has to attach its parser
        // again.
        EXPECT_EQ(set.parser, nullptr);
        EXPECT_EQ(set.nolm_element[2], nullptr);
        EXPECT_EQ(m_ui.messages, c.message ? std::vector<std::string>{kParameterArchiveTooOldMessage}
                                           : std::vector<std::string>{});
    }
}

TEST_F(ParameterFile, AFileCutShortKeepsWholePairsOnlyAndACutTagLoadsNothing) {
    // The tag takes 4 + 2 * 8 = 20 bytes and the last value, "2.5", takes 4 + 2 * 3 = 10. Cutting
    // 10 bytes thus removes exactly that value, and keeping 10 bytes leaves half of the tag.
    const std::string whole =
        ArchiveBytes({"LV6.0003", "NLSE_NUMBER_OF_FRAMES_TO_WRITE", "7", "NLSE_BETA1", "2.5"});
    const struct {
        size_t cut;  // bytes removed from the end
        bool loaded;
        int frames;
        double beta1;
    } cases[] = {
        {0, true, 7, 2.5},
        {2, true, 7, 0.0},   // inside the last value: the key is not given the value before it
        {10, true, 7, 0.0},  // the value missing entirely
        {whole.size() - 10, false, 55, 1.5},  // inside the tag
        {whole.size() - 1, false, 55, 1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cut);
        const std::string path = m_folder.File("cut.ppf");
        WriteWholeFile(path, whole.substr(0, whole.size() - c.cut));
        CNLSEParameter set;
        // Neither 55 nor 1.5 occurs in the file. After a whole tag the incomplete NLSE_BETA1 ends
        // at 0.0, so the old 1.5 is cleared as well; after a cut tag both old values must survive.
        set.NLSE_NUMBER_OF_FRAMES_TO_WRITE = 55;
        set.NLSE_BETA1 = 1.5;
        EXPECT_EQ(LoadParameterFile(path, &set, nullptr, false), c.loaded);
        EXPECT_EQ(set.NLSE_NUMBER_OF_FRAMES_TO_WRITE, c.frames);
        EXPECT_EQ(set.NLSE_BETA1, c.beta1);
    }
}

TEST_F(ParameterFile, MissingFilesAndFilesOfTheWrongFormFail) {
    test::FakeEvaluator parser;
    CNLSEParameter set;
    set.parser = &parser;
    set.nolm_element[0] = std::make_unique<CNLSEParameter>();
    set.SetExpression(3, "4.5");

    // Missing: nothing is touched, the parser stays.
    EXPECT_FALSE(LoadParameterFile(m_folder.File("missing.ppf"), &set, nullptr, false));
    EXPECT_EQ(set.parser, &parser);
    EXPECT_NE(set.nolm_element[0], nullptr);

    // An archive file named in capitals is read as XML, fails, and the set comes back without its
    // parser and sub-elements.
    CNLSEParameter other;
    // A value different from the 4.5 in the target shows whether anything of the file got in.
    other.SetExpression(3, "9.0");
    const std::string path = m_folder.File("upper.PPF");
    // The archive writer is called directly, so the content has the archive form although the name
    // does not end in ".ppf".
    ASSERT_TRUE(WriteParameterArchiveFile(path, other));
    EXPECT_FALSE(LoadParameterFile(path, &set, &parser, false));
    EXPECT_EQ(set.GetExpression(3), "4.5");
    EXPECT_EQ(set.parser, nullptr);
    EXPECT_EQ(set.nolm_element[0], nullptr);

    // A directory is no file.
    EXPECT_FALSE(LoadParameterFile(m_folder.Path(), &set, nullptr, false));
}

TEST_F(ParameterFile, KeepingPulseCreationHoldsTheTargetsSettingsAndRows84To97) {
    CNLSEParameter file;
    file.NLSE_PULSE_CREATE_TYPE = 5;
    file.NLSE_PULSE_CREATE_TIME_INTERVALL = 20.0;
    file.NLSE_PULSE_CREATE_FROM_FILENAME = "from-file.dat";
    file.NLSE_PULSE_CREATE_PHASE_DIFFUSION = true;
    file.SetExpression(87, "0.2");  // PP_DURATION
    file.SetExpression(97, "0.5");  // PP_REL_MAG
    file.SetExpression(3, "7.0");
    file.NLSE_TYPE_OF_PROPAGATION = 4;

    for (const char* name : {"keep.ppf", "keep.ppfx"}) {
        const std::string path = m_folder.File(name);
        ASSERT_TRUE(SaveParameterFile(path, file));
        for (bool keep : {true, false}) {
            SCOPED_TRACE(std::string(name) + (keep ? " kept" : " taken"));
            CNLSEParameter target;
            target.NLSE_PULSE_CREATE_TYPE = 2;
            target.NLSE_PULSE_CREATE_FROM_FILENAME = "mine.dat";
            target.NLSE_FORCE_REPRATE_TO_PBC = true;
            target.SetExpression(87, "0.5");
            // Taken after the target's own changes and before the load, so it holds what the pulse
            // settings must still be when they are kept.
            const CNLSEParameter before(target);

            ASSERT_TRUE(LoadParameterFile(path, &target, nullptr, keep));
            const CNLSEParameter& pulse = keep ? before : file;
            EXPECT_EQ(target.NLSE_PULSE_CREATE_TYPE, pulse.NLSE_PULSE_CREATE_TYPE);
            EXPECT_EQ(target.NLSE_PULSE_CREATE_TIME_INTERVALL, pulse.NLSE_PULSE_CREATE_TIME_INTERVALL);
            EXPECT_EQ(target.NLSE_PULSE_CREATE_FROM_FILENAME, pulse.NLSE_PULSE_CREATE_FROM_FILENAME);
            EXPECT_EQ(target.NLSE_PULSE_CREATE_PHASE_DIFFUSION, pulse.NLSE_PULSE_CREATE_PHASE_DIFFUSION);
            EXPECT_EQ(target.NLSE_FORCE_REPRATE_TO_PBC, pulse.NLSE_FORCE_REPRATE_TO_PBC);
            // Row 87, for example, must read "0.5" when kept and "0.2" when taken from the file.
            for (int row = 84; row <= 97; ++row) {
                // Repetition rate, energy and power follow the rate rules (below).
                if (row >= 88 && row <= 90) continue;
                EXPECT_EQ(target.GetExpression(row), pulse.GetExpression(row)) << "row " << row;
            }
            // With the flag kept on, the repetition rate follows the kept interval.
            EXPECT_EQ(target.GetExpression(88), keep ? "6.25e+10" : "100000000.0");
            // Compared as a number, so that the spelling of the text does not matter.
            EXPECT_EQ(ParseDoubleC(target.GetExpression(89)), 1e-9);
            // Row 3 and the type of propagation lie outside the pulse settings, so they come from
            // the file in both runs.
            EXPECT_EQ(target.GetExpression(3), "7.0");
            EXPECT_EQ(target.NLSE_TYPE_OF_PROPAGATION, 4);
        }
    }
}

// Lets a file grow to limit bytes at most while it lives; writes beyond fail instead of raising
// the signal.
class FileSizeLimit {
public:
    // By default SIGXFSZ ends the process, so it is ignored before the limit goes down. A write
    // beyond the limit then returns an error that the code under test can handle.
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_previous;
        // Only the soft limit is lowered. An unprivileged process cannot raise a hard limit again,
        // so the destructor could not restore it.
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // The limit is lifted before the old signal action returns; the other way round, a write in
    // between could still raise the signal with its old effect.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_previous{};
    sighandler_t m_previousHandler;
};

TEST_F(ParameterFile, AFailedWriteLeavesTheGoodFileInPlace) {
    const std::string path = m_folder.File("good.ppf");
    CNLSEParameter good;
    good.SetExpression(3, "3.5");
    ASSERT_TRUE(WriteParameterArchiveFile(path, good));
    const std::string goodBytes = ReadWholeFile(path);

    CNLSEParameter changed;
    changed.SetExpression(3, "8.5");
    {
        // The 757 strings of a set take at least 4 bytes each, 3028 in total, so 2000 bytes stop
        // the write partway. The limit holds for the whole process, and the inner scope ends it
        // before the later writes.
        FileSizeLimit limit(2000);
        EXPECT_FALSE(WriteParameterArchiveFile(path, changed));
    }
    // A writer that emptied the target first would fail this check; one that left its partial
    // output beside the target would fail the next.
    EXPECT_EQ(ReadWholeFile(path), goodBytes);
    EXPECT_EQ(m_folder.Entries(), std::vector<std::string>{"good.ppf"}) << "no temporary is left";

    EXPECT_FALSE(WriteParameterArchiveFile(m_folder.File("missing/folder.ppf"), changed));

    // The same set and path succeed once the limit is gone, so the limit caused the failure, and
    // an existing file can be replaced.
    ASSERT_TRUE(WriteParameterArchiveFile(path, changed));
    CNLSEParameter read;
    ASSERT_TRUE(LoadParameterFile(path, &read, nullptr, false));
    EXPECT_EQ(read.GetExpression(3), "8.5");
    EXPECT_EQ(m_folder.Entries(), std::vector<std::string>{"good.ppf"});
}

}  // namespace
}  // namespace lumivo
