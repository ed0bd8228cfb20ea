// The matrix export of a propagation file: which frames become rows, which grid points become cells,
// the exact text, the message, and what the document's command does around it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CLumivoDoc.h"
#include "CommonUtilities.h"
#include "EvaluationTestSupport.h"
#include "PropagationFileCommands.h"
#include "PropagationMatrixExport.h"

using namespace lumivo;
using namespace lumivo::test;

namespace {

// Splits at every separator and keeps empty pieces between two separators, so "\r\n\r\n" gives two
// empty rows. Text after the last separator counts only if there is some, so "a\r\nb\r\n" gives
// two parts and not three.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    if (start < text.size()) parts.push_back(text.substr(start));
    return parts;
}

class PropagationMatrixExportTest : public ::testing::Test {
protected:
    // Ten frames of 8 samples; frame k has the flat intensity k + 1.
    std::string TenFrames() {
        std::vector<CDataArrayComplex> frames;
        for (int k = 0; k < 10; ++k) frames.push_back(LevelField(8, [k](int) { return k + 1.0; }));
        const std::string path = folder.File("ten.bpf");
        EXPECT_TRUE(WritePropagationFile(path, frames));
        return path;
    }

    static CMatrixProperties Pulse(int dimx, int dimy) {
        CMatrixProperties p;
        p.axis_kind = CMatrixProperties::kPulse;
        p.time_from_ps = -100.0;
        p.time_to_ps = 100.0;
        p.dimx = dimx;
        p.dimy = dimy;
        return p;
    }

    // The file is opened afresh on each call, and false means either that it could not be opened
    // or that the export refused the properties. p is not const because the export writes back
    // into it, so a test that needs the same input twice has to copy it first.
    bool Build(const std::string& path, CMatrixProperties& p, CMatrixExport& out) {
        CPropagationFile file;
        file.SetFileName(path);
        return file.OpenForReading() && BuildPropagationMatrix(file, p, out);
    }

    CScratchFolder folder;
};

// The frame step is the whole-number quotient of frames and dimy: 10 / 4 = 2 takes frames 0, 2, 4,
// 6 and 8, which makes five rows although four were asked for. A dimy of 20 still steps by one
// frame, and a dimy of 0 leaves frame 0 alone.
TEST_F(PropagationMatrixExportTest, RowsAreEverySthFrameOfAtMostOnePerFrame) {
    const std::string path = TenFrames();
    struct Case {
        int dimy;
        std::vector<std::string> firstCells;  // the intensity, k + 1, of the frames written
    } cases[] = {{4, {"1", "3", "5", "7", "9"}},
                 {0, {"1"}},
                 {20, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}}};
    for (const Case& c : cases) {
        CMatrixProperties p = Pulse(3, c.dimy);
        CMatrixExport out;
        ASSERT_TRUE(Build(path, p, out));
        std::vector<std::string> firstCells;
        // A row without cells splits into nothing, so at(0) would throw and fail the test instead
        // of reading past the end.
        for (const std::string& row : Split(out.text, "\r\n")) firstCells.push_back(Split(row, "\t").at(0));
        EXPECT_EQ(firstCells, c.firstCells) << "dimy " << c.dimy;
        EXPECT_EQ(out.rows, static_cast<int>(c.firstCells.size()));
        // Frame 9 lies at 0.9 m. The distance is the same in all three cases, even where the last
        // row written comes from frame 8 or frame 0.
        EXPECT_DOUBLE_EQ(out.distance, 0.9);  // the last frame read
    }
    CMatrixProperties p = Pulse(3, 4);
    CMatrixExport out;
    Build(path, p, out);
    // The message gives the rows written, 5, and not the dimy of 4 that was asked for.
    EXPECT_NE(MatrixExportMessage(p, out).find("cols = 3 rows = 5\n"), std::string::npos);
}

TEST_F(PropagationMatrixExportTest, ExactTextWithTabsAndWithCommas) {
    const std::string path = folder.File("small.bpfx");
    // The last argument scales the level: the first frame is 2.5, 5, 7.5, 10 and the second 2,
    // 1.5, 1, 0.5. Two columns over the whole window take samples 0 and 3, hence 2.5 and 10, then
    // 2 and 0.5.
    ASSERT_TRUE(WritePropagationFile(path, {LevelField(4, [](int i) { return 1.0 + i; }, 2.5),
                                            LevelField(4, [](int i) { return 4.0 - i; }, 0.5)}));
    CMatrixProperties p = Pulse(2, 2);
    CMatrixExport out;
    ASSERT_TRUE(Build(path, p, out));
    // The first and the last sample of each frame, as intensity per second (the level).
    EXPECT_EQ(out.text, "2.5\t10\r\n2\t0.5\r\n");
    p.comma_separator = 1;
    ASSERT_TRUE(Build(path, p, out));
    EXPECT_EQ(out.text, "2.5, 10\r\n2, 0.5\r\n");
    // The asked range of -100 to 100 ps is cut to the grid: four samples 1 ps apart with time zero
    // at index 2 run from -2 to 1 ps. The distance is that of the second frame.
    EXPECT_EQ(MatrixExportMessage(p, out), "cols = 2 rows = 2\n from -2 ps to 1 ps\n distance: 0.1 m");

    // With the intensity off and the phase on, the cells hold the phase, which is 0 throughout
    // these two fields.
    p.copy_intensity = 0;
    p.copy_phase = 1;
    ASSERT_TRUE(Build(path, p, out));
    EXPECT_EQ(out.text, "0, 0\r\n0, 0\r\n");
}

TEST_F(PropagationMatrixExportTest, AWavelengthRangeWiderThanTheGridWritesOnlyItsCells) {
    const std::string path = folder.File("pulse.bpf");
    ASSERT_TRUE(WritePropagationFile(path, {test::Pulse(64), test::Pulse(64, 2e-3)}));
    // The grid spans 1 THz, about 998 to 1002 nm: of 500 .. 1500 nm in 11 steps only 1000 nm lies on it.
    CMatrixProperties p;
    p.wavelength_from_nm = 1500.0;
    p.wavelength_to_nm = 500.0;
    // Eleven columns over 1000 nm are 100 nm apart, so 1000 nm is the sixth of them. The other ten
    // fall off the grid and are dropped rather than written as zeros.
    p.dimx = 11;
    p.dimy = 2;
    CMatrixExport out;
    ASSERT_TRUE(Build(path, p, out));
    EXPECT_EQ(out.cols, 1);
    EXPECT_DOUBLE_EQ(out.first_value, 1000.0);
    // The range is stored back in ascending order.
    EXPECT_EQ(p.wavelength_from_nm, 500.0);
    EXPECT_EQ(Split(out.text, "\r\n").size(), 2u);
    // The first 42 characters end just before the distance. With a single cell the first and the
    // last value of the range are the same.
    EXPECT_EQ(MatrixExportMessage(p, out).substr(0, 42), "cols = 1 rows = 2\n from 1000 nm to 1000 nm");

    // A range of no wavelengths at all writes no cell and asks the grid for no index.
    p.wavelength_from_nm = -5.0;
    p.wavelength_to_nm = 0.0;
    ASSERT_TRUE(Build(path, p, out));
    EXPECT_EQ(out.cols, 0);
    // The export still succeeds, and each of the two frames writes its line end, so the row
    // structure stays without any cell.
    EXPECT_EQ(out.text, "\r\n\r\n");
}

TEST_F(PropagationMatrixExportTest, TwoFieldsExportAsTheirSum) {
    const CDataArrayComplex a = test::Pulse(32, 1e-3, 2.0);
    const CDataArrayComplex b = test::Pulse(32, 5e-4, -1.0);
    CDataArrayComplex sum = a;
    // The sum is formed on the complex samples, so its intensity includes the interference of a
    // and b. Adding two separate intensities would give another text.
    sum.Add(b);
    const std::vector<CDataArrayComplex> firsts{a, a}, seconds{b, b};
    ASSERT_TRUE(WritePropagationFile(folder.File("two.bpfx"), firsts, &seconds));
    ASSERT_TRUE(WritePropagationFile(folder.File("sum.bpfx"), {sum, sum}));
    // All three ranges are filled in below, so whichever axis kind is chosen finds a range that
    // lies on the grid.
    for (int kind : {0, 1, 2}) {
        CMatrixProperties p;
        p.axis_kind = kind;
        p.wavelength_from_nm = 998.8;
        p.wavelength_to_nm = 1001.2;
        p.frequency_from_THz = 299.4;
        p.frequency_to_THz = 300.2;
        p.time_from_ps = -10.0;
        p.time_to_ps = 10.0;
        p.dimx = 16;
        p.dimy = 2;
        // Copied before the first Build, since that call may change p, and both exports have to
        // start from the same properties.
        CMatrixProperties q = p;
        CMatrixExport two, one;
        ASSERT_TRUE(Build(folder.File("two.bpfx"), p, two));
        ASSERT_TRUE(Build(folder.File("sum.bpfx"), q, one));
        EXPECT_EQ(two.text, one.text) << "kind " << kind;
        // Two empty texts would be equal as well; this makes sure that cells were compared.
        EXPECT_GT(two.cols, 0);
    }
}

// The limit concerns the columns asked for in dimx, not the cells that are written: the wavelength
// test asks for 11, gets one, and succeeds.
TEST_F(PropagationMatrixExportTest, FewerThanTwoColumnsAreRefused) {
    const std::string path = TenFrames();
    CMatrixProperties p = Pulse(1, 10);
    CMatrixExport out;
    EXPECT_FALSE(Build(path, p, out));
    EXPECT_TRUE(out.text.empty());
}

TEST_F(PropagationMatrixExportTest, TheCommandAsksPresetsCopiesAndReports) {
    const std::string path = TenFrames();
    CEvaluationUi ui;
    CFakeEvaluationHost host;
    CLumivoDoc doc;
    doc.CurrentData.FirstField = LevelField(8, [](int) { return 1.0; });
    host.editMatrix = [](CMatrixProperties& p) {
        p.axis_kind = CMatrixProperties::kPulse;
        p.dimx = 2;
        p.dimy = 2;
    };
    // The choice outlasts the call, so it is put back to true right after the command.
    SetDecimalPointChoice(false);
    ui.paths = {path};
    OnExportMatrixFromFile(doc);
    SetDecimalPointChoice(true);
    EXPECT_EQ(doc.LastEvaluationFile, path);
    // The fake host keeps the properties as the command presets them, before editMatrix changes
    // them: one row for each of the ten frames, and eight samples 1 ps apart from -4 to 3 ps.
    EXPECT_EQ(host.shownMatrix.dimy, 10);
    EXPECT_DOUBLE_EQ(host.shownMatrix.time_from_ps, -4.0);
    EXPECT_DOUBLE_EQ(host.shownMatrix.time_to_ps, 3.0);
    EXPECT_GT(host.shownMatrix.wavelength_to_nm, host.shownMatrix.wavelength_from_nm);
    ASSERT_EQ(ui.clipboard.size(), 1u);
    // Two rows of ten frames give a step of 5, so frames 0 and 5 are written with their flat
    // intensities 1 and 6 in both columns.
    EXPECT_EQ(ui.clipboard[0], "1\t1\r\n6\t6\r\n");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].substr(0, 18), "cols = 2 rows = 2\n");

    // A file that cannot be read: the message and nothing on the clipboard; Cancel: nothing at all.
    ui.paths = {folder.File("none.bpfx")};
    OnExportMatrixFromFile(doc);
    EXPECT_EQ(ui.messages.back(), "Could not read file.");
    host.confirm = false;
    ui.paths = {path};
    OnExportMatrixFromFile(doc);
    EXPECT_EQ(ui.clipboard.size(), 1u);
    // The second message is the one about the unreadable file; the cancelled command added none.
    EXPECT_EQ(ui.messages.size(), 2u);
}

}  // namespace
