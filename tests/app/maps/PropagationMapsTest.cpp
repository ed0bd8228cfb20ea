/*
 * Checks the two stages behind the propagation maps: a file is read into four matrices, the real
 * and imaginary parts of the field and of its spectrum, and selected columns of these are then
 * turned into one intensity map per panel. WriteFrames puts known fields on disk, Store reads them
 * back, and Panel holds what one map needs. A panel copies the store's axis, so the store has to
 * be read before the panel is made. Most expected values are worked out again from the written
 * fields. The parameterised tests run once for each file form; the rest cover damaged headers,
 * scarce memory and the document's own build.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "CArchive.h"
#include "CDataArrayComplex.h"
#include "CLumivoDoc.h"
#include "CPlotRangeSelector.h"
#include "CPropagationFile.h"
#include "ChildProcess.h"
#include "DocumentTestSupport.h"
#include "IoTestSupport.h"
#include "NonRegularFiles.h"
#include "ParallelLoop.h"
#include "PhysicalConstants.h"
#include "PropagationMaps.h"
#include "RecordingUi.h"

using namespace lumivo;

namespace {

constexpr int kSamples = 8;

// Frame k: a field of n samples, every value distinct, on a 2 ps window at 1 µm.
CDataArrayComplex FrameField(int k, int n = kSamples) {
    CDataArrayComplex field(n);
    field.sample_axis.SetTimeWindow(n, 2e-12, kSpeedOfLight / 1e-6);
    field.sample_axis.SwitchToTime();
    // Sample 5 of frame 2, for example, is 3.5 + 1.25i. The real part gains 1 per frame and at
    // most 0.7 along a frame, so swapped frames or swapped indices cannot give the expected value
    // by chance.
    for (int i = 0; i < n; ++i) field.SetValue(i, 1.0 + k + 0.1 * i, 0.5 * k - 0.2 * i + 0.05 * i * i);
    return field;
}

CPropagationPosition FramePosition(int k) {
    CPropagationPosition position;
    // Multiples of 0.25 are exact in binary, which lets the tests compare distances without a
    // tolerance.
    position.accumulated_distance = 0.25 * k;
    position.iterator_within_element = 10 * k;
    return position;
}

// Writes frames fields at positions 0, 0.25, 0.5, ... m.
bool WriteFrames(const std::string& path, const std::vector<CDataArrayComplex>& fields) {
    CPropagationFile file;
    file.SetFileName(path);
    // The first field supplies the grid for the header, so the list must not be empty. A later
    // field may have another size, which one of the tests relies on.
    if (!file.OpenForWriting(false, fields[0], nullptr)) return false;
    for (size_t k = 0; k < fields.size(); ++k) {
        const CPropagationPosition position = FramePosition(static_cast<int>(k));
        if (!file.AppendFrame(false, &position, &fields[k], nullptr)) return false;
    }
    // The result of Close is passed on, so a file that could not be finished does not count as
    // written.
    return file.Close();
}

std::vector<CDataArrayComplex> Frames(int count) {
    std::vector<CDataArrayComplex> fields;
    for (int k = 0; k < count; ++k) fields.push_back(FrameField(k));
    return fields;
}

// The document's store of the maps.
struct Store {
    // Each call works on the same members, so a second Read meets what the first one left there.
    // The tests for a missing file and for the memory budget depend on this.
    void Read(const std::string& path, uint64_t budget = DefaultPropagationMapBudget()) {
        ReadPropagationFrames(path, axis, positions, matrices, budget);
    }
    CDataAxisTimeFrequency axis;
    std::vector<CPropagationPosition> positions;
    PropagationMatrices matrices;
};

// The maps are compared with this value exactly in most places, so it squares and adds the two
// parts directly instead of going through an amplitude.
double Intensity(const CDataArrayComplex& a, int i) {
    return a.GetReal(i) * a.GetReal(i) + a.GetImag(i) * a.GetImag(i);
}

// One map panel: its axis, selector and map.
struct Panel {
    // Mode 1 shows frequency, 2 wavelength and 3 the index. The axis is a copy, so switching it
    // leaves the store's axis and the other panels alone.
    explicit Panel(const CDataAxisTimeFrequency& storeAxis, int first, int last, int mode = 1)
        : axis(storeAxis) {
        selector.Reset(storeAxis.datapoints);
        selector.Select(first, last);
        if (mode == 2) axis.SwitchToWavelength();
        if (mode == 1) axis.SwitchToFrequency();
        if (mode == 3) axis.SwitchToIndex();
    }
    // The entry only points into this panel, so the panel has to stay in place until the fill has
    // returned.
    PropagationPanelEntry Entry() { return {&axis, &selector, &map}; }
    CDataAxisTimeFrequency axis;
    CPlotRangeSelector selector;
    CMapBuffer map;
};

// The parameter is the file extension, which Path appends; each test thus runs on both file forms
// without knowing which one it has.
class PropagationMapsTest : public ::testing::TestWithParam<const char*> {
protected:
    std::string Path(const std::string& name) const { return m_folder.File(name + GetParam()); }
    test::CScratchFolder m_folder;
    test::CRecordingUi m_ui;
};

}  // namespace

TEST_P(PropagationMapsTest, StoreHoldsEveryFrameAndItsSpectrum) {
    const std::vector<CDataArrayComplex> fields = Frames(3);
    ASSERT_TRUE(WriteFrames(Path("run"), fields));
    Store store;
    store.Read(Path("run"));

    ASSERT_EQ(store.positions.size(), 3u);
    EXPECT_EQ(store.positions[2].accumulated_distance, 0.5);
    EXPECT_EQ(store.positions[1].iterator_within_element, 10);
    EXPECT_EQ(store.axis.datapoints, kSamples);
    EXPECT_DOUBLE_EQ(store.axis.time_intervall, 2e-12);
    for (const CMapBuffer& matrix : store.matrices) {
        ASSERT_EQ(matrix.m_width, kSamples);
        ASSERT_EQ(matrix.m_height, 3);
    }
    for (int k = 0; k < 3; ++k) {
        // The transform works in place, so it runs on a copy and the written field stays available
        // for the comparisons in time.
        CDataArrayComplex spectrum = fields[static_cast<size_t>(k)];
        spectrum.TimeToFrequency(false);
        for (int i = 0; i < kSamples; ++i) {
            // Sample i of frame k at k + i·F.
            EXPECT_EQ(store.matrices[kFieldReal].m_data[k + i * 3], fields[k].GetReal(i));
            EXPECT_EQ(store.matrices[kFieldImag].m_data[k + i * 3], fields[k].GetImag(i));
            EXPECT_EQ(store.matrices[kSpectrumReal].At(i, k), spectrum.GetReal(i));
            EXPECT_EQ(store.matrices[kSpectrumImag].At(i, k), spectrum.GetImag(i));
        }
    }
    // One frame in ten shows progress; three frames show only the start.
    EXPECT_EQ(m_ui.status, std::vector<std::string>{"reading 0%"});
}

TEST_P(PropagationMapsTest, PanelsGetMapsOfTheirOwnSelections) {
    const std::vector<CDataArrayComplex> fields = Frames(3);
    ASSERT_TRUE(WriteFrames(Path("run"), fields));
    Store store;
    store.Read(Path("run"));

    Panel wide(store.axis, 0, 7), narrow(store.axis, 2, 4), reversed(store.axis, 5, 3),
        spectral(store.axis, 1, 6);
    // The first list is filled from the field matrices, the second from the spectrum matrices;
    // each panel brings its own selection.
    FillPropagationPanels(store.matrices, store.axis, {wide.Entry(), narrow.Entry(), reversed.Entry()},
                          {spectral.Entry()});

    ASSERT_EQ(wide.map.m_width, 8);
    ASSERT_EQ(narrow.map.m_width, 3);
    // A selection whose first index lies behind its last gives an empty map and does not disturb
    // the other panels of the same call.
    EXPECT_TRUE(reversed.map.IsEmpty());
    EXPECT_EQ(reversed.map.m_width + reversed.map.m_height, 0);
    ASSERT_EQ(spectral.map.m_width, 6);
    double lo = 1e300, hi = -1e300;
    for (int k = 0; k < 3; ++k) {
        CDataArrayComplex spectrum = fields[static_cast<size_t>(k)];
        spectrum.TimeToFrequency(false);
        // Columns count from the start of the selection: column 0 of the narrow map is sample 2 of
        // the field.
        for (int x = 0; x < 3; ++x) EXPECT_EQ(narrow.map.At(x, k), Intensity(fields[k], 2 + x));
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(wide.map.At(x, k), Intensity(fields[k], x));
            lo = std::min(lo, wide.map.At(x, k));
            hi = std::max(hi, wide.map.At(x, k));
        }
        for (int x = 0; x < 6; ++x) EXPECT_EQ(spectral.map.At(x, k), Intensity(spectrum, 1 + x));
    }
    EXPECT_EQ(wide.map.m_min, lo);
    EXPECT_EQ(wide.map.m_max, hi);
    // The progress text appears once for the call, not once for each of the four panels.
    EXPECT_EQ(std::count(m_ui.status.begin(), m_ui.status.end(), "2D map 0%"), 1);

    // Selections reaching outside the samples are cut at the data; wholly outside gives nothing.
    Panel overhanging(store.axis, 0, 7), outside(store.axis, 0, 7);
    // The selector is told of 20 samples so that it accepts 6 to 15. The data end at sample 7,
    // which leaves samples 6 and 7, a map two columns wide.
    overhanging.selector.Reset(20);
    overhanging.selector.Select(6, 15);
    outside.selector.Reset(20);
    outside.selector.Select(9, 15);
    FillPropagationPanels(store.matrices, store.axis, {overhanging.Entry(), outside.Entry()}, {});
    ASSERT_EQ(overhanging.map.m_width, 2);
    EXPECT_EQ(overhanging.map.At(1, 2), Intensity(fields[2], 7));
    EXPECT_TRUE(outside.map.IsEmpty());
}

TEST_P(PropagationMapsTest, WavelengthPanelsInterpolateAtEquidistantWavelengths) {
    const std::vector<CDataArrayComplex> fields = Frames(3);
    ASSERT_TRUE(WriteFrames(Path("run"), fields));
    Store store;
    store.Read(Path("run"));

    Panel lambda(store.axis, 0, 7, 2), frequency(store.axis, 0, 7, 1);
    FillPropagationPanels(store.matrices, store.axis, {}, {lambda.Entry(), frequency.Entry()});
    ASSERT_EQ(lambda.map.m_width, 8);
    ASSERT_EQ(lambda.map.m_height, 3);

    // By hand, for column 3 of frame 1: the panel's wavelength axis is linear from its first to its
    // last point; the grid is linear in frequency, f_i = f0 + (i − n/2)/(n·dt).
    const double dt = 2e-12 / 7.0;
    const double f0 = kSpeedOfLight / 1e-6;
    const auto f = [&](int i) { return f0 + (i - 4) / (8.0 * dt); };
    // Index 0 is the lowest frequency and so the longest wavelength; the axis runs downwards from
    // there to index 7, which lies 3 steps above the centre.
    const double first = kSpeedOfLight / f(0), last = kSpeedOfLight / (f0 + 3.0 / (8.0 * dt));
    const double wavelength = first + (last - first) * 3.0 / 7.0;
    // Inverts f: the result is about 2.98, so b is 2 and the column lies between samples 2 and 3,
    // close to 3.
    const double p = (kSpeedOfLight / wavelength - f(0)) * 8.0 * dt;  // fractional frequency index
    const int b = static_cast<int>(p);
    const double lb = kSpeedOfLight / f(b), lb1 = kSpeedOfLight / f(b + 1);
    const auto spectral = [&](int i) {
        const double re = store.matrices[kSpectrumReal].At(i, 1);
        const double im = store.matrices[kSpectrumImag].At(i, 1);
        return re * re + im * im;
    };
    // The weights are linear in wavelength, not in frequency: at lb the expression gives sample b,
    // at lb1 sample b + 1.
    const double expected =
        spectral(b + 1) + (spectral(b) - spectral(b + 1)) * (wavelength - lb1) / (lb - lb1);
    EXPECT_NEAR(lambda.map.At(3, 1), expected, 1e-12 * expected);
    // Not just a sample taken over.
    EXPECT_GT(std::fabs(lambda.map.At(3, 1) - spectral(b)), 1e-6 * expected);
    // A frequency axis matches the grid, so its columns are the samples themselves and no
    // tolerance is needed.
    EXPECT_EQ(frequency.map.At(3, 1), spectral(3));
}

TEST_P(PropagationMapsTest, AFileThatCannotBeOpenedEmptiesTheFieldMatricesOnly) {
    ASSERT_TRUE(WriteFrames(Path("run"), Frames(3)));
    Store store;
    store.Read(Path("run"));
    // The second read fails on a store that is already full. Only the two field matrices are
    // emptied; the spectrum and the three positions are still those of the first file.
    store.Read(Path("missing"));
    EXPECT_TRUE(store.matrices[kFieldReal].IsEmpty());
    EXPECT_TRUE(store.matrices[kFieldImag].IsEmpty());
    EXPECT_FALSE(store.matrices[kSpectrumReal].IsEmpty());
    EXPECT_EQ(store.positions.size(), 3u);

    Panel panel(store.axis, 0, 7);
    // The panel stands in both lists, and its map still ends up empty although the spectrum
    // matrices hold data. A failed read therefore cannot leave an old spectrum on show.
    FillPropagationPanels(store.matrices, store.axis, {panel.Entry()}, {panel.Entry()});
    EXPECT_TRUE(panel.map.IsEmpty());
    EXPECT_EQ(panel.map.m_max, 0.0);
}

TEST_P(PropagationMapsTest, ProgressEveryTenthFrameAndTheSameStoreOnAnyNumberOfThreads) {
    const std::vector<CDataArrayComplex> fields = Frames(21);
    ASSERT_TRUE(WriteFrames(Path("run"), fields));
    Store store;
    store.Read(Path("run"));
    // Progress is told at frames 0, 10 and 20 and measured against the last index: 10 / 20 is 50%
    // and 20 / 20 is 100%.
    EXPECT_EQ(m_ui.status, (std::vector<std::string>{"reading 0%", "reading 50%", "reading 100%"}));
    EXPECT_EQ(store.positions.size(), 21u);
    // 21 frames fill more than one block of frames: the last frame, and the first of the second block.
    for (int k : {15, 16, 20}) EXPECT_EQ(store.matrices[kFieldImag].At(5, k), fields[k].GetImag(5)) << k;

    // The thread count holds for the whole program, so it is remembered here and put back at the
    // end of the test.
    const int saved = GetParallelThreadCount();
    for (int threads : {1, 8}) {
        SetParallelThreadCount(threads);
        Store again;
        again.Read(Path("run"));
        // Compares the raw bytes of all four matrices, 21 · 8 doubles each, so the result has to
        // be the same to the last bit however the frames are shared out among threads.
        for (int m = 0; m < 4; ++m)
            EXPECT_EQ(std::memcmp(again.matrices[m].m_data, store.matrices[m].m_data,
                                  sizeof(double) * 21 * kSamples),
                      0)
                << threads;
    }
    SetParallelThreadCount(saved);
}

TEST_P(PropagationMapsTest, OverTheMemoryBudgetTheMatricesStayEmpty) {
    ASSERT_TRUE(WriteFrames(Path("run"), Frames(3)));
    Store store;
    // Four matrices of 8 × 3 doubles need 768 bytes.
    store.Read(Path("run"), 767);
    for (const CMapBuffer& matrix : store.matrices) EXPECT_TRUE(matrix.IsEmpty());
    EXPECT_EQ(store.positions.size(), 3u);
    ASSERT_EQ(m_ui.output.size(), 1u);
    EXPECT_NE(m_ui.output[0].find("stay empty"), std::string::npos) << m_ui.output[0];

    // A budget of exactly the bytes needed is enough, and the store that was refused before can be
    // filled by a new read.
    store.Read(Path("run"), 768);
    EXPECT_EQ(store.matrices[kSpectrumImag].m_width, kSamples);
}

// The name drops the leading dot of the extension, because GoogleTest allows only letters, digits
// and underscores there.
INSTANTIATE_TEST_SUITE_P(Forms, PropagationMapsTest, ::testing::Values(".bpfx", ".bpf"),
                         [](const auto& info) { return std::string(info.param).substr(1); });

TEST(PropagationMapsXmlTest, AFrameOfAnotherSizeLeavesAZeroColumn) {
    test::CScratchFolder folder;
    std::vector<CDataArrayComplex> fields = Frames(3);
    // Frame 1 gets 4 samples in a file whose header says 8. Its position is still kept and its
    // column stays zero in all four matrices, while frame 2 behind it lands in its own place.
    fields[1] = FrameField(1, 4);
    ASSERT_TRUE(WriteFrames(folder.File("run.bpfx"), fields));
    Store store;
    store.Read(folder.File("run.bpfx"));
    ASSERT_EQ(store.positions.size(), 3u);
    EXPECT_EQ(store.positions[1].iterator_within_element, 10);
    for (const CMapBuffer& matrix : store.matrices) {
        for (int i = 0; i < kSamples; ++i) {
            EXPECT_EQ(matrix.At(i, 1), 0.0) << i;
            EXPECT_NE(matrix.At(i, 2), 0.0) << i;
        }
    }
}

TEST(PropagationMapsXmlTest, AHeaderClaimingMoreFramesThanTheFileHoldsGivesTheFramesItHolds) {
    test::CScratchFolder folder;
    const std::string path = folder.File("run.bpfx");
    const std::vector<CDataArrayComplex> fields = Frames(3);
    ASSERT_TRUE(WriteFrames(path, fields));
    std::string text = test::ReadWholeFile(path);
    const std::string count = "<number_of_frames type=\"int\">3</number_of_frames>";
    const size_t at = text.find(count);
    ASSERT_NE(at, std::string::npos);
    // The header now claims 40 frames while three are stored. The positions and the matrix height
    // have to follow the three that were read, since the height also sets the distance between
    // samples in memory.
    text.replace(at, count.size(), "<number_of_frames type=\"int\">40</number_of_frames>");
    // Padding keeps the claim within what the file's size could hold.
    text.insert(text.find("<BPF_header_info>"), "<padding>" + std::string(20000, 'x') + "</padding>");
    test::WriteWholeFile(path, text);

    Store store;
    store.Read(path);
    ASSERT_EQ(store.positions.size(), 3u);
    EXPECT_EQ(store.positions[2].iterator_within_element, 20);
    EXPECT_EQ(store.matrices[kFieldReal].m_width, kSamples);
    EXPECT_EQ(store.matrices[kFieldReal].m_height, 3);
    EXPECT_EQ(store.matrices[kFieldReal].At(5, 2), fields[2].GetReal(5));
}

TEST(PropagationMapsLimitTest, MemoryThatRunsOutLeavesTheMapsEmptyInsteadOfEndingTheProgram) {
    if (!test::kAddressSpaceCanBeLimited) GTEST_SKIP() << "no address-space limit under a sanitizer";
    // One frame of the most samples a field may have, mostly a hole, with less address space left
    // than its field needs.
    test::CScratchFolder folder;
    const std::string path = folder.File("large.bpf");
    const int32_t n = kMaxFieldSamples;
    CDataAxisTimeFrequency axis;
    axis.SetTimeWindow(n, 2e-12, kSpeedOfLight / 1e-6);
    // The header: the two-field flag, the sample count and the axis of that many samples.
    std::string header(8, '\0');
    std::memcpy(&header[4], &n, 4);
    {
        CMemoryStream stream;
        CArchive ar(stream, CArchive::store);
        axis.Store(ar);
        header += stream.Data();
    }
    // The file is the header, one frame and a closing four-byte frame count. Only the two ends are
    // written; the hole between them reads as zeros and takes up hardly any disk space.
    const uint64_t length = header.size() + CPropagationFile::FrameBytes(n, false) + 4;
    ASSERT_TRUE(test::MakeSparseFile(path, static_cast<off_t>(length)));
    {
        // Opening for reading and writing keeps the length just set; opening for output alone
        // would cut the file to nothing.
        std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
        out << header;
        out.seekp(static_cast<std::streamoff>(length - 4));
        const int32_t frames = 1;
        out.write(reinterpret_cast<const char*>(&frames), 4);
        ASSERT_TRUE(out);
    }

    // The read runs in a child process, so the memory limit does not touch the other tests, and a
    // crash becomes a result that can be checked. The limit is what is mapped now plus 128 MiB.
    const test::ChildResult result = test::RunInChild(
        [&path] {
            test::CRecordingUi ui;
            Store store;
            store.Read(path);
            return !store.matrices[kFieldReal].IsEmpty();
        },
        test::MappedBytes() + (uint64_t{128} << 20));
    // A normal exit shows that running out of memory was handled; the false answer shows that the
    // field matrix stayed empty.
    EXPECT_TRUE(result.exited) << result.Describe();
    EXPECT_FALSE(result.readResult) << result.Describe();
}

TEST(DocumentPropagationMapsTest, BuildsThroughTheViewAndDoesNothingWithoutOne) {
    test::CScratchFolder folder;
    test::CRecordingUi ui;
    ASSERT_TRUE(WriteFrames(folder.File("run.bpf"), Frames(3)));

    CLumivoDoc alone;
    alone.last_bpf_filename_used = folder.File("run.bpf");
    // Without a view the call returns before reading, which the empty positions show, although the
    // file exists.
    EXPECT_FALSE(alone.BuildPropagationMaps(true, true, true));
    EXPECT_TRUE(alone.MapPositions.empty());

    lumivo::testing::CLinkedDocument linked;
    CLumivoDoc& doc = linked.document;
    lumivo::testing::CFakeView& view = linked.view;
    doc.last_bpf_filename_used = folder.File("run.bpf");
    // Slots 0 and 3 hold temporal maps, slot 1 a spectral map and slot 2 the plain field.
    doc.ViewSettings.content_id = {kContentTemporalPropagation, kContentSpectralPropagation, kContentField,
                                   kContentTemporalPropagation};
    doc.ViewSettings.number_of_views = 3;  // the fourth panel is not shown
    view.firstAxes[1].current_option = CDataAxisTimeFrequency::modeFrequency;
    // The old series in slot 0 and the old map in slot 2 are put there on purpose: the build has
    // to clear both, since slot 0 now shows a map and slot 2 none.
    view.temporalSeries[0].ResetToSize(5);
    ASSERT_TRUE(view.temporalMaps[2].Allocate(2, 2));

    EXPECT_TRUE(doc.BuildPropagationMaps(true, true, true));
    EXPECT_EQ(doc.MapPositions.size(), 3u);
    EXPECT_EQ(doc.PropagationMaps[kSpectrumImag].m_width, kSamples);
    // The ranges of both map panels (and of the hidden fourth slot) are reset to the file's samples.
    EXPECT_EQ(linked.log,
              (lumivo::testing::CallLog{"view.ResetTimeSelector(0,8)", "view.ResetSpectrumSelector(1,8)",
                                        "view.ResetTimeSelector(3,8)"}));
    EXPECT_EQ(view.temporalMaps[0].m_width, kSamples);
    EXPECT_EQ(view.temporalMaps[0].m_height, 3);
    EXPECT_EQ(view.spectralMaps[1].m_width, kSamples);
    EXPECT_TRUE(view.temporalMaps[2].IsEmpty());
    EXPECT_TRUE(view.temporalMaps[3].IsEmpty());  // not shown: no map
    EXPECT_EQ(view.temporalSeries[0].count, 0);

    // Reading alone leaves every map panel empty until the next build.
    EXPECT_TRUE(doc.BuildPropagationMaps(true, false, false));
    EXPECT_TRUE(view.temporalMaps[0].IsEmpty());
    // Without the first flag nothing is read and the matrices already in the document are used.
    // The answer is false, yet the spectral map has its full width, so false does not mean that no
    // map was built.
    EXPECT_FALSE(doc.BuildPropagationMaps(false, true, false));
    EXPECT_EQ(view.spectralMaps[1].m_width, kSamples);
}
