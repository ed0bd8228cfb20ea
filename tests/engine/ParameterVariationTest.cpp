/*
 * Checks the settings record of a parameter variation from definition to display: storing it as
 * XML, reading the older binary result file, computing axis values, evaluating result expressions,
 * and turning results into copied text, line charts and a surface. Tests that need results first
 * set the expressions, then let a helper allocate the arrays, fill and mark the points and build
 * the parser grids, because those grids take their texts and value addresses from the record at
 * that moment. Charts are built into a model and a surface that the caller owns. Binary files are
 * composed byte by byte in memory, so that they can be shortened or given impossible counts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "CArchive.h"
#include "CParameterVariationSettings.h"
#include "CXmlArchive.h"
#include "CommonUtilities.h"
#include "NumberText.h"
#include "ParameterVariationChart.h"
#include "ParameterVariationPvf.h"

using namespace lumivo;
namespace fs = std::filesystem;

namespace {

// The process id keeps test programs running at the same time apart, and the name keeps the tests
// within one program apart. Nothing removes the file automatically; a test that gets to its end
// does so itself.
fs::path TempFile(const std::string& name) {
    return fs::temp_directory_path() / ("lumivo-pv-" + std::to_string(::getpid()) + "-" + name);
}

std::string ReadText(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Returns void because the ASSERT macros need that. A failed assertion leaves just this helper,
// and the calling test goes on. The archive calls that return a number report success as 0, while
// CloseOutput reports it as true.
void Write(CParameterVariationSettings& s, const fs::path& path) {
    CXmlArchive archive;
    s.RegisterXml(archive);
    ASSERT_EQ(archive.AppendToFile(path.string(), true), 0);
    ASSERT_TRUE(archive.CloseOutput());
}

// The members are registered before loading, so the archive knows where its records go. A file
// that cannot be loaded ends the read before ReadRecords runs.
bool Read(CParameterVariationSettings& s, const fs::path& path) {
    CXmlArchive archive;
    s.RegisterXml(archive);
    if (archive.LoadFile(path.string()) != 0) return false;
    archive.ReadRecords(true);
    return true;
}

// A record with results for nx by ny points, every point done, M7 = value(ix, iy) and the display
// expressions "x" and "y" over grid values x = ix + 1 and y = (iy + 1) / 2.
void FillResults(CParameterVariationSettings& s, int nx, int ny, double (*value)(int, int)) {
    // The arrays must have their size before a cell is written, and the parser grids are built
    // last. Expressions such as str_result therefore have to be set before this helper is called;
    // stored values may still be changed afterwards. M8 is ten times M7, so a list of both gives
    // two distinguishable numbers.
    s.AllocateResults(nx, ny);
    for (int ix = 0; ix < nx; ++ix) {
        for (int iy = 0; iy < ny; ++iy) {
            s.GridX.At(ix, iy) = ix + 1;
            s.GridY.At(ix, iy) = (iy + 1) / 2.0;
            s.MeasuredEnd.data[ix][iy][7] = value(ix, iy);
            s.MeasuredEnd.data[ix][iy][8] = 10.0 * value(ix, iy);
            s.SetPointDone(ix, iy, 1);
        }
    }
    s.BuildParserGrids(nx, ny);
}

// The tenths come from the column and the whole number from the row, so every point of these small
// grids has its own value: (0, 0) gives 0.1, (1, 0) gives 0.2 and (2, 1) gives 0.3 + 1 = 1.3.
double Tenth(int ix, int iy) { return 0.1 * (ix + 1) + iy; }

}  // namespace

TEST(ParameterVariationSettings, FreshRecordWritesItsDefaultsInTheGroupOrder) {
    const fs::path path = TempFile("defaults.pv-xml");
    CParameterVariationSettings fresh;
    Write(fresh, path);
    const std::string text = ReadText(path);
    // The groups stand in the binding's order, whatever the order of the members.
    const size_t general = text.find("General");
    const size_t first = text.find("axis-1st");
    const size_t second = text.find("axis-2nd");
    const size_t appearance = text.find("appearance");
    ASSERT_NE(general, std::string::npos);
    EXPECT_LT(general, first);
    EXPECT_LT(first, second);
    EXPECT_LT(second, appearance);

    // Each member checked below is first set to something other than the expected default, so a
    // match shows that the value was really read from the file and not left over from
    // construction.
    CParameterVariationSettings read;
    read.datapoints1 = 7;
    read.datapoints2 = 3;
    read.SelectionToVary1 = read.SelectionToVary2 = 1;
    read.SelectionToMeasure = 0;
    read.str_result = "M1";
    read.bSeries = 0;
    read.bMultiElementVariation = true;
    ASSERT_TRUE(Read(read, path));
    EXPECT_EQ(read.datapoints1, 0);
    EXPECT_EQ(read.datapoints2, 10);
    EXPECT_EQ(read.SelectionToVary1, 59);
    EXPECT_EQ(read.SelectionToVary2, 59);
    EXPECT_EQ(read.SelectionToMeasure, 5);
    EXPECT_EQ(read.str_result, "M7");
    EXPECT_EQ(read.bSeries, 1);
    EXPECT_FALSE(read.bMultiElementVariation);
    fs::remove(path);
}

TEST(ParameterVariationSettings, ReadingChangesOnlyKeyedMembers) {
    const fs::path path = TempFile("keyed.pv-xml");
    CParameterVariationSettings stored;
    stored.datapoints1 = 4;
    stored.start1 = 0.5;
    stored.bIsElementXChecked[3] = true;
    stored.display_y = "y*2";
    // The title and the base file name are set on the writing side too. If either were read back,
    // it would replace the reader's own text and the checks below would notice.
    stored.XAxisTitle = "stored title";
    stored.BaseFileName = "/stored/base.pv-xml";
    Write(stored, path);

    CParameterVariationSettings s;
    s.XAxisTitle = "length";
    s.YAxisTitle = "energy";
    s.ElementNames1[2] = "Element 2 - amp.ppfx";
    s.ElementAvailable1[2] = true;
    s.bUseBaseFile = 1;
    s.BaseFileName = "/mine/base.pv-xml";
    // The results exist before the read, which must neither resize nor clear them. The value
    // checked at the end is Tenth(1, 0) = 0.1 * 2 + 0 = 0.2.
    FillResults(s, 2, 1, Tenth);
    ASSERT_TRUE(Read(s, path));
    EXPECT_EQ(s.datapoints1, 4);
    EXPECT_EQ(s.start1, 0.5);
    EXPECT_TRUE(s.bIsElementXChecked[3]);
    EXPECT_EQ(s.display_y, "y*2");
    EXPECT_EQ(s.XAxisTitle, "length");
    EXPECT_EQ(s.YAxisTitle, "energy");
    EXPECT_EQ(s.ElementNames1[2], "Element 2 - amp.ppfx");
    EXPECT_TRUE(s.ElementAvailable1[2]);
    EXPECT_EQ(s.bUseBaseFile, 1);
    EXPECT_EQ(s.BaseFileName, "/mine/base.pv-xml");
    EXPECT_EQ(s.GetResultColumns(), 2);
    EXPECT_DOUBLE_EQ(s.MeasuredEnd.data[1][0][7], 0.2);
    fs::remove(path);
}

TEST(ParameterVariationSettings, AFileWithoutTheSecondAxisKeepsIt) {
    const fs::path path = TempFile("no-second.pv-xml");
    CParameterVariationSettings stored;
    stored.datapoints1 = 6;
    stored.datapoints2 = 99;
    Write(stored, path);
    std::string text = ReadText(path);
    // [\s\S] also matches line breaks, which a plain dot does not, so the group is removed even
    // when it spans several lines. The lazy *? stops at the first closing tag. The assertion that
    // follows makes sure that the group is really gone, since the test would otherwise prove
    // nothing.
    text = std::regex_replace(text, std::regex("<axis-2nd[\\s\\S]*?</axis-2nd>"), "");
    ASSERT_EQ(text.find("axis-2nd"), std::string::npos);
    // The temporary stream is destroyed at the end of this statement, so the shortened text is
    // flushed and the file closed before Read opens it.
    std::ofstream(path) << text;

    CParameterVariationSettings s;
    s.datapoints2 = 3;
    s.start2 = 1.5;
    s.str_y = "2*y";
    s.bIsElementYChecked[1] = true;
    // The first axis must come from the file (6) while the second keeps the 3 points set here and
    // does not take the 99 that stood in the removed group.
    ASSERT_TRUE(Read(s, path));
    EXPECT_EQ(s.datapoints1, 6);
    EXPECT_EQ(s.datapoints2, 3);
    EXPECT_EQ(s.start2, 1.5);
    EXPECT_EQ(s.str_y, "2*y");
    EXPECT_TRUE(s.bIsElementYChecked[1]);
    fs::remove(path);
}

TEST(ParameterVariationSettings, GridValues) {
    struct Case {
        int i, n;
        double start, end;
        bool log;
        double value;
    };
    // The middle of three points from 1 to 100 is 1 * 100^(1/2) = 10 on a logarithmic axis, and
    // from 0 to 10 it is 5 on a linear one. A single point gives the start value, where a step of
    // (end - start) / (n - 1) would divide by zero. A start at or below zero, or a falling range,
    // falls back to linear steps: -4 + 104 / 2 = 48 and 100 - 99 / 2 = 50.5. The constant part of
    // the tolerance serves the expected value 0.
    for (const Case c :
         {Case{0, 3, 1, 100, true, 1}, Case{1, 3, 1, 100, true, 10}, Case{2, 3, 1, 100, true, 100},
          Case{1, 3, 0, 10, false, 5}, Case{2, 5, -1, 1, false, 0}, Case{0, 1, 7, 9, false, 7},
          Case{0, 1, 7, 9, true, 7},
          // A logarithmic axis that cannot be one steps linearly.
          Case{1, 3, 0, 100, true, 50}, Case{1, 3, -4, 100, true, 48}, Case{1, 3, 100, 1, true, 50.5}})
        EXPECT_NEAR(VariationGridValue(c.i, c.n, c.start, c.end, c.log), c.value,
                    1e-12 * std::fabs(c.value) + 1e-15)
            << c.i << "/" << c.n << " " << c.start << ".." << c.end << (c.log ? " log" : "");
}

TEST(ParameterVariationSettings, ResultListSplitsAtCommas) {
    CParameterVariationSettings s;
    struct Case {
        const char* text;
        std::vector<double> values;
    };
    // At the single point M7 is 0.1 and M8 is 1.0, so M8+1 gives 2.0. An empty piece between
    // commas adds no value, whereas a piece with an unknown name keeps its place in the list and
    // counts as 0.
    for (const Case& c :
         {Case{"M7,,M8", {0.1, 1.0}}, Case{",M7", {0.1}}, Case{"", {}}, Case{"M7, M8", {0.1, 1.0}},
          Case{"M7,M8+1", {0.1, 2.0}}, Case{"M7,unknown", {0.1, 0.0}}}) {
        // Has to come before FillResults, which rebuilds the parsers from this text.
        s.str_result = c.text;
        FillResults(s, 1, 1, Tenth);
        const std::vector<double> values = s.EvaluateResultList(0, 0);
        ASSERT_EQ(values.size(), c.values.size()) << c.text;
        for (size_t k = 0; k < values.size(); ++k) EXPECT_NEAR(values[k], c.values[k], 1e-12) << c.text;
        // The parser keeps the whole text afterwards.
        EXPECT_EQ(s.ResultParsers.GetExpressionText(0, 0), c.text);
    }
    // Outside the grid, and without grids, there is no list.
    EXPECT_TRUE(s.EvaluateResultList(1, 0).empty());
    s.AllocateResults(0, 0);
    EXPECT_TRUE(s.EvaluateResultList(0, 0).empty());
}

TEST(ParameterVariationSettings, GridsBindEveryPointsValuesByAddress) {
    CParameterVariationSettings s;
    // The six summands get the values 1, 2, 4, 8, 20 and 200 below, so the total of 235 comes out
    // only if every name reaches its own storage; a missing or doubled one changes the sum.
    s.str_result = "M7_0 + P3 + Px3 + Py111 + p1 + p2";
    s.display_x = "Px";
    s.display_y = "Py";
    s.AllocateResults(2, 2);
    s.ParameterValues1 = {10.0, 20.0};
    s.ParameterValues2 = {100.0, 200.0};
    s.BuildParserGrids(2, 2);
    EXPECT_EQ(s.parser_results_dim, 2);
    // Connects p1 and p2 of this one point with the entries of its column and row, here 20 and
    // 200.
    s.BindParameterValues(1, 1);
    // Values stored after the grids were built are what an evaluation reads.
    s.MeasuredStart.data[1][1][7] = 1.0;
    // P3 is read from index 96 of the end values, so the P names share an array with the M names,
    // further along.
    s.MeasuredEnd.data[1][1][96] = 2.0;
    s.ParameterPx.data[1][1][3] = 4.0;
    s.ParameterPy.data[1][1][111] = 8.0;
    s.GridPx.At(1, 1) = 3.5;
    s.GridPy.At(1, 1) = 4.5;
    EXPECT_DOUBLE_EQ(s.ResultParsers.Evaluate(1, 1), 1 + 2 + 4 + 8 + 20 + 200);
    EXPECT_DOUBLE_EQ(s.DisplayXParsers.Evaluate(1, 1), 3.5);
    EXPECT_DOUBLE_EQ(s.DisplayYParsers.Evaluate(1, 1), 4.5);
    // Point (0, 1) has had no values stored and no parameter values bound, so its sum is 0.
    // Anything else would mean that it reads the storage of another point.
    EXPECT_DOUBLE_EQ(s.ResultParsers.Evaluate(0, 1), 0.0);

    // Sizes a file brought in are never used: the grids keep what they were built with, and a grid
    // larger than the results is not built at all.
    s.parser_results_dim = 50;
    EXPECT_EQ(s.ResultParsers.GetColumnCount(), 2);
    s.BuildParserGrids(3, 2);
    // The refused build also drops the 2 by 2 grids from before, so a lookup gives null even at a
    // point that the results do contain.
    EXPECT_TRUE(s.ResultParsers.IsEmpty());
    EXPECT_EQ(s.ResultParsers.Get(0, 0), nullptr);
}

TEST(ParameterVariationText, CopyAscii) {
    CParameterVariationSettings s;
    FillResults(s, 3, 1, [](int ix, int) { return ix == 0 ? 0.5 : 0.25; });
    s.SetPointDone(2, 0, 0);
    // The third point is not done, so its line is left out altogether. In one dimension a line
    // holds x and the result, separated by a tab.
    EXPECT_EQ(BuildResultText(s), "1\t0.5\n2\t0.25\n");

    // Two dimensions: a table with "-" where the run did not come.
    FillResults(s, 2, 2, Tenth);
    s.SetPointDone(1, 1, 0);
    // Changed after the parsers were built; the copied text still shows it, because evaluation
    // reads the stored value at that time. It also covers a number written with an exponent.
    s.MeasuredEnd.data[0][0][7] = 1.5e-05;
    // The header line ends with a tab and the rows do not. Each row starts with its y value,
    // followed by the results along x.
    EXPECT_EQ(BuildResultText(s), "x/y\t1\t2\t\n0.5\t1.5e-05\t0.2\n1\t1.1\t-\n");

    // Before any run there is nothing to copy.
    CParameterVariationSettings empty;
    EXPECT_EQ(BuildResultText(empty), "");
}

TEST(ParameterVariationChart, AdditionalValues) {
    // Commas, blanks, tabs and line breaks all separate, and several in a row count as one. Text
    // that is no number becomes 0 and still takes a place, which matters because the values are
    // later used in pairs. 2e3x counts with its leading number, 2000, and inf becomes 0.
    EXPECT_EQ(ParseAdditionalValues("1,2, 3\t4\n\n5"), (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(ParseAdditionalValues(" ,abc,2e3x"), (std::vector<double>{0, 2000}));
    EXPECT_EQ(ParseAdditionalValues("inf 1"), (std::vector<double>{0, 1}));
    EXPECT_TRUE(ParseAdditionalValues(" , ").empty());
}

TEST(ParameterVariationChart, LinesOfATwoDimensionalVariation) {
    CParameterVariationSettings s;
    s.b2DVariation = 1;
    s.Axis2.unit_str = "W";
    // Read as x, y pairs: the points (1, 2) and (3, 4), which appear as a fourth series without a
    // line.
    s.strAdditionalValues = "1,2,3,4";
    FillResults(s, 2, 3, Tenth);
    // Takes the second point from the third row, so that row is left with one point while the
    // others have two.
    s.SetPointDone(1, 2, 0);
    CChartModel model;
    ParameterVariationSurface surface;
    BuildResultChart(s, model, surface);

    ASSERT_EQ(model.GetSeriesCount(), 4);
    // The three rows are spread evenly over the colour scale, at 0, 1/2 and 1. Colours hold blue
    // in the high byte and red in the low one.
    const uint32_t colours[] = {JetColor(0.0), JetColor(0.5), JetColor(1.0)};
    EXPECT_EQ(colours[0], 0x7F0000u);  // blue 127
    EXPECT_EQ(colours[2], 0x00007Fu);  // red 127
    for (int r = 0; r < 3; ++r) {
        const ChartSeries& row = model.GetSeries(r);
        EXPECT_EQ(row.lineColour, colours[r]);
        EXPECT_EQ(row.name, FormatC("%g W", (r + 1) / 2.0));
        EXPECT_EQ(row.x.size(), r == 2 ? 1u : 2u);
        EXPECT_NEAR(row.y[0], Tenth(0, r), 1e-12);
    }
    EXPECT_EQ(model.GetLegendPlace(), ChartLegendPlace::kRight);
    const ChartSeries& values = model.GetSeries(3);
    EXPECT_EQ(values.name, "values");
    EXPECT_EQ(values.curve, ChartCurve::kNoLine);
    EXPECT_EQ(values.x, (std::vector<double>{1, 3}));
    EXPECT_EQ(values.y, (std::vector<double>{2, 4}));
    // The extra points widen the x range.
    EXPECT_EQ(model.Axis(ChartAxisId::kX).fixedRange, (ChartRange{1, 3}));
    EXPECT_FALSE(surface.shown);

    // An odd count draws no extra points; neither series nor surface leaves the chart empty.
    s.strAdditionalValues = "1,2,3";
    // Builds into the same model again. A count of 3 instead of 7 shows that a build replaces the
    // earlier series and does not add to them.
    BuildResultChart(s, model, surface);
    EXPECT_EQ(model.GetSeriesCount(), 3);
    s.bSeries = 0;
    BuildResultChart(s, model, surface);
    EXPECT_EQ(model.GetSeriesCount(), 0);
    EXPECT_FALSE(surface.shown);
}

TEST(ParameterVariationChart, OneDimensionIsBlackLinesWithoutLegend) {
    CParameterVariationSettings s;
    s.str_result = "M7,M8";
    s.bSurface = 1;                         // one row is always drawn as lines
    // With x = 2 this is 0 / 0.
    s.display_x = "x * (x - 2) / (x - 2)";  // not a number at the second point: drawn at 0
    s.Axis1.title = "fibre length";
    s.Axis1.unit_str = "m";
    FillResults(s, 3, 1, Tenth);
    CChartModel model;
    ParameterVariationSurface surface;
    BuildResultChart(s, model, surface);
    ASSERT_EQ(model.GetSeriesCount(), 2);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(model.GetSeries(k).lineColour, 0x000000u);
        // Both series share the x values, and the undefined second one stands at 0 without its
        // point being dropped.
        EXPECT_EQ(model.GetSeries(k).x, (std::vector<double>{1, 0, 3}));
    }
    // The second series is M8, at the third point 10 * 0.3 = 3.
    EXPECT_NEAR(model.GetSeries(1).y[2], 3.0, 1e-12);
    EXPECT_EQ(model.GetLegendPlace(), ChartLegendPlace::kNone);
    // The lower end is 0 and not 1, because the point drawn at 0 counts towards the range.
    EXPECT_EQ(model.Axis(ChartAxisId::kX).fixedRange, (ChartRange{0, 3}));
    EXPECT_EQ(model.Axis(ChartAxisId::kX).title, "fibre length (m)");
    EXPECT_EQ(model.Axis(ChartAxisId::kLeftY).title, "result");
    EXPECT_FALSE(surface.shown);
}

TEST(ParameterVariationChart, BeforeAnyRunOnlyTheAxesAreSet) {
    for (const int twoD : {0, 1}) {
        CParameterVariationSettings s;
        s.b2DVariation = twoD;
        s.bSurface = 1;
        s.auto_y = 0;
        s.YAxisTitle = "energy";
        // A complete pair that would make an extra point, yet without results no series is drawn,
        // not even this one.
        s.strAdditionalValues = "1,2";
        // Sizes from a definition file do not make grids.
        s.parser_results_dim = s.parser_display_x_dim = 30;
        CChartModel model;
        ParameterVariationSurface surface;
        const ParameterVariationControls controls = BuildResultChart(s, model, surface);
        EXPECT_EQ(model.GetSeriesCount(), 0);
        // There are no points to take a range from, so the x axis stays automatic.
        EXPECT_TRUE(model.Axis(ChartAxisId::kX).automatic);
        EXPECT_EQ(model.Axis(ChartAxisId::kLeftY).title, "energy");
        EXPECT_FALSE(controls.multiElement);
        EXPECT_FALSE(controls.baseFile);
    }
}

TEST(ParameterVariationChart, SurfaceOfTwelveLevels) {
    CParameterVariationSettings s;
    s.b2DVariation = 1;
    s.bSeries = 0;
    s.bSurface = 1;
    FillResults(s, 3, 2, Tenth);
    // Leaves out the point with the largest value, 1.3. The surface then has five cells, and its
    // maximum is the 1.2 of point (1, 1).
    s.SetPointDone(2, 1, 0);
    CChartModel model;
    ParameterVariationSurface surface;
    BuildResultChart(s, model, surface);
    EXPECT_EQ(model.GetSeriesCount(), 0);
    ASSERT_TRUE(surface.shown);
    ASSERT_EQ(surface.cells.size(), 5u);
    EXPECT_NEAR(surface.minValue, 0.1, 1e-12);
    EXPECT_NEAR(surface.maxValue, 1.2, 1e-12);
    EXPECT_EQ(surface.Level(0.1), 0);
    // The maximum lies on the upper edge of the last level and must be counted in it, not one past
    // the end.
    EXPECT_EQ(surface.Level(1.2), kSurfaceLevelCount - 1);
    // Twelve levels between 0.1 and 1.2 are about 0.092 wide, and (0.7 - 0.1) / 0.092 is about
    // 6.5, hence level 6.
    EXPECT_EQ(surface.Level(0.7), 6);

    // The frame holds every cell whole, and the cells tile its plot area: neighbours meet halfway.
    CChartModel frameModel;
    surface.FrameModel(frameModel);
    const ChartRange xRange = frameModel.Axis(ChartAxisId::kX).fixedRange;
    const ChartRange zRange = frameModel.Axis(ChartAxisId::kLeftY).fixedRange;
    // The grid values run from 1 to 3 in steps of 1 and, on the other axis, from 0.5 to 1 in steps
    // of 0.5. Half a step is added at both ends so that the outer cells are not cut.
    EXPECT_EQ(xRange, (ChartRange{0.5, 3.5}));
    EXPECT_EQ(zRange, (ChartRange{0.25, 1.25}));
    ChartFrame frame;
    frame.plot = {100, 50, 400, 250};
    frame.axes[0].scale = ChartScale(xRange, false, 100, 400);
    // The device limits are given as 250 to 50, because device rows count downwards while the axis
    // grows upwards.
    frame.axes[1].scale = ChartScale(zRange, false, 250, 50);
    const std::vector<DeviceRect> rects = surface.CellRects(frame);
    ASSERT_EQ(rects.size(), 5u);
    // The plot is 300 wide for three columns and 200 high for two rows, so a cell measures 100 by
    // 100. This one covers x from 0.5 to 1.5, that is 100 to 200, and y from 0.25 to 0.75, that is
    // 250 up to 150.
    EXPECT_EQ(rects[0], (DeviceRect{100, 150, 200, 250}));  // (0, 0) in the lower left corner
    // Index 4 is (1, 1) because the cells are listed row by row with x running fastest: three
    // cells of the first row, then (0, 1) and (1, 1).
    EXPECT_EQ(rects[4], (DeviceRect{200, 50, 300, 150}));   // (1, 1)
}

namespace {

// The older result file as its writer laid it out (a count beyond 64 flags is written with 64 flags, a
// file cut short).
std::string PvfBytes(const char* tag, int twoD, int flags1, int points1, int flags2 = 0, int points2 = 0) {
    CMemoryStream stream;
    CArchive ar(stream, CArchive::store);
    ar.WriteString(tag);
    ar.WriteInt32(twoD);
    ar.WriteInt32(3);
    ar.WriteInt32(flags1);
    // Flags alternate from 1, so a reader that is off by one place shows up. The limit of 64 lets
    // a test claim two billion flags without writing them, and a negative count writes none.
    for (int i = 0; i < flags1 && i < 64; ++i) ar.WriteByte(i % 2 == 0 ? 1 : 0);
    ar.WriteDouble(0.5);
    ar.WriteDouble(2.5);
    ar.WriteInt32(points1);
    ar.WriteInt32(1);
    if (twoD != 0) {
        ar.WriteInt32(90);
        ar.WriteInt32(flags2);
        // Unlike the first axis, all flags here are 1 and their number is not limited, so callers
        // pass small counts.
        for (int i = 0; i < flags2; ++i) ar.WriteByte(1);
        ar.WriteDouble(1e-3);
        ar.WriteDouble(2e-3);
        ar.WriteInt32(points2);
        ar.WriteInt32(0);
    }
    // The force flag closes the file. The tests that shorten a file count their bytes back from
    // here.
    ar.WriteInt32(1);
    return stream.Data();
}

bool ReadPvf(const std::string& bytes, CParameterVariationSettings& s) {
    CMemoryStream stream(bytes);
    CArchive ar(stream, CArchive::load);
    return ReadParameterVariationPvf(ar, s);
}

}  // namespace

TEST(ParameterVariationPvf, ReadsTheDefinition) {
    CParameterVariationSettings s;
    // Three flags for the first axis are written as 1, 0, 1 and two for the second as 1, 1, so the
    // third element of the second axis stays unchecked.
    ASSERT_TRUE(ReadPvf(PvfBytes(kPvfVersionTag, 1, 3, 5, 2, 4), s));
    EXPECT_EQ(s.b2DVariation, 1);
    EXPECT_EQ(s.SelectionToVary1, 3);
    EXPECT_EQ(s.start1, 0.5);
    EXPECT_EQ(s.end1, 2.5);
    EXPECT_EQ(s.datapoints1, 5);
    EXPECT_EQ(s.bLogSteps1, 1);
    EXPECT_TRUE(s.bIsElementXChecked[0]);
    EXPECT_FALSE(s.bIsElementXChecked[1]);
    EXPECT_TRUE(s.bIsElementXChecked[2]);
    EXPECT_EQ(s.SelectionToVary2, 90);
    EXPECT_TRUE(s.bIsElementYChecked[1]);
    EXPECT_FALSE(s.bIsElementYChecked[2]);
    EXPECT_EQ(s.datapoints2, 4);
    EXPECT_EQ(s.end2, 2e-3);
    EXPECT_EQ(s.bForceCreatePulse, 1);
}

TEST(ParameterVariationPvf, TwelveFlagsAreReadWholeAndDamagedFilesFail) {
    CParameterVariationSettings s;
    // Flags past the tenth are consumed, so every later field is read from its own place.
    ASSERT_TRUE(ReadPvf(PvfBytes(kPvfVersionTag, 0, 12, 7), s));
    EXPECT_EQ(s.start1, 0.5);
    EXPECT_EQ(s.datapoints1, 7);
    EXPECT_EQ(s.bForceCreatePulse, 1);
    // Index 8 is even and was written as 1, index 9 is odd and was written as 0; both come from
    // within the twelve flags.
    EXPECT_TRUE(s.bIsElementXChecked[8]);
    EXPECT_FALSE(s.bIsElementXChecked[9]);

    CParameterVariationSettings other;
    // The tag has to match exactly, including its version number and its capital letters.
    EXPECT_FALSE(ReadPvf(PvfBytes("PVF.0002", 0, 1, 3), other));
    EXPECT_FALSE(ReadPvf(PvfBytes("pvf.0001", 0, 1, 3), other));
    EXPECT_FALSE(ReadPvf(PvfBytes(kPvfVersionTag, 0, -1, 3), other));
    // The count promises far more flags than the 64 bytes that follow it.
    EXPECT_FALSE(ReadPvf(PvfBytes(kPvfVersionTag, 0, 2000000000, 3), other));
    EXPECT_FALSE(ReadPvf(PvfBytes(kPvfVersionTag, 0, 1, -3), other));
    EXPECT_FALSE(ReadPvf(PvfBytes(kPvfVersionTag, 1, 1, 3, 1, -2), other));
    const std::string whole = PvfBytes(kPvfVersionTag, 0, 1, 3);
    // Leaves half of the closing four-byte flag, which has to count as a failure and not as a
    // value.
    EXPECT_FALSE(ReadPvf(whole.substr(0, whole.size() - 2), other));
    EXPECT_FALSE(ReadParameterVariationPvfFile("/no/such/file.pvf", other));
}

// A reload that fails keeps the whole definition: parameter, range, points and log flag alike.
TEST(ParameterVariationPvf, AFailedReadLeavesTheDefinitionUnchanged) {
    // The parameters, ranges, point counts, log flags and force flag differ from everything
    // PvfBytes writes for them, so even a single field taken over before the failure is noticed.
    const auto fill = [](CParameterVariationSettings& s) {
        s.b2DVariation = 1;
        s.SelectionToVary1 = 7;
        s.start1 = -1.0;
        s.end1 = -2.0;
        s.datapoints1 = 11;
        s.bLogSteps1 = 0;
        s.bIsElementXChecked.fill(false);
        s.SelectionToVary2 = 8;
        s.start2 = -3.0;
        s.end2 = -4.0;
        s.datapoints2 = 12;
        s.bLogSteps2 = 1;
        s.bIsElementYChecked.fill(true);
        s.bForceCreatePulse = 0;
    };
    // The closing integers take four bytes each. Cutting 4 removes the force flag; cutting 12
    // removes the points, the log flag and the force flag of the one-dimensional file. In the
    // two-dimensional file the same 12 bytes belong to the second axis and the force flag, so the
    // first axis has been read completely when the failure occurs.
    const std::string whole1D = PvfBytes(kPvfVersionTag, 0, 2, 5);
    const std::string whole2D = PvfBytes(kPvfVersionTag, 1, 2, 5, 3, 4);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"wrong tag", PvfBytes("PVF.0002", 0, 2, 5)},
        {"negative points", PvfBytes(kPvfVersionTag, 0, 2, -5)},
        {"negative points of the second axis", PvfBytes(kPvfVersionTag, 1, 2, 5, 3, -4)},
        {"no force flag", whole1D.substr(0, whole1D.size() - 4)},
        {"cut in the second axis", whole2D.substr(0, whole2D.size() - 12)},
        {"cut after the first range", whole1D.substr(0, whole1D.size() - 12)},
    };
    for (const auto& c : cases) {
        CParameterVariationSettings s;
        fill(s);
        ASSERT_FALSE(ReadPvf(c.bytes, s)) << c.name;
        // Filled by the same function as the record under test, so the comparisons need no second
        // list of numbers that would have to be kept in step.
        CParameterVariationSettings expected;
        fill(expected);
        EXPECT_EQ(s.b2DVariation, expected.b2DVariation) << c.name;
        EXPECT_EQ(s.SelectionToVary1, expected.SelectionToVary1) << c.name;
        EXPECT_EQ(s.start1, expected.start1) << c.name;
        EXPECT_EQ(s.end1, expected.end1) << c.name;
        EXPECT_EQ(s.datapoints1, expected.datapoints1) << c.name;
        EXPECT_EQ(s.bLogSteps1, expected.bLogSteps1) << c.name;
        EXPECT_EQ(s.bIsElementXChecked, expected.bIsElementXChecked) << c.name;
        EXPECT_EQ(s.SelectionToVary2, expected.SelectionToVary2) << c.name;
        EXPECT_EQ(s.start2, expected.start2) << c.name;
        EXPECT_EQ(s.end2, expected.end2) << c.name;
        EXPECT_EQ(s.datapoints2, expected.datapoints2) << c.name;
        EXPECT_EQ(s.bLogSteps2, expected.bLogSteps2) << c.name;
        EXPECT_EQ(s.bIsElementYChecked, expected.bIsElementYChecked) << c.name;
        EXPECT_EQ(s.bForceCreatePulse, expected.bForceCreatePulse) << c.name;
    }

    // The whole file still replaces every member it carries.
    CParameterVariationSettings s;
    // Starts from the values that the failed reads had to preserve, so the checks below show them
    // being replaced, for instance the second log flag going from 1 to 0.
    fill(s);
    ASSERT_TRUE(ReadPvf(whole2D, s));
    EXPECT_EQ(s.SelectionToVary1, 3);
    EXPECT_EQ(s.datapoints1, 5);
    EXPECT_EQ(s.bLogSteps1, 1);
    EXPECT_EQ(s.datapoints2, 4);
    EXPECT_EQ(s.bLogSteps2, 0);
    EXPECT_EQ(s.end2, 2e-3);
    EXPECT_TRUE(s.bIsElementXChecked[0]);
    EXPECT_FALSE(s.bIsElementXChecked[1]);
    EXPECT_EQ(s.bForceCreatePulse, 1);
}
