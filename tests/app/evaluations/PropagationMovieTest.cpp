// The film of a propagation file, read back from the AVI it writes: pictures per frame, the held last
// picture, skipped empty frames, the options' presets and limits, and the case of another sample count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CLumivoDoc.h"
#include "DocumentTestSupport.h"
#include "EvaluationTestSupport.h"
#include "PropagationFileCommands.h"
#include "PropagationMovie.h"

using namespace lumivo;
using namespace lumivo::test;
using lumivo::testing::CLinkedDocument;

namespace {

class PropagationMovieTest : public ::testing::Test {
protected:
    PropagationMovieTest() { doc.CurrentData.FirstField = LevelField(16, [](int) { return 1.0; }); }

    // Frames of 16 samples; those listed in `zero` carry no energy.
    std::string Write(int frames, const std::vector<int>& zero = {}, int n = 16, const std::string& name = "film.bpf") {
        std::vector<CDataArrayComplex> fields;
        for (int k = 0; k < frames; ++k) {
            const bool dark = std::find(zero.begin(), zero.end(), k) != zero.end();
            fields.push_back(LevelField(n, [k, dark](int) { return dark ? 0.0 : 1.0 + k; }));
        }
        const std::string path = folder.File(name);
        EXPECT_TRUE(WritePropagationFile(path, fields));
        return path;
    }

    // Runs the command on the file with the options the test sets; the AVI read back.
    CParsedAvi Film(const std::string& path, std::function<void(CAVIOptionsSettings&)> options) {
        host.editAvi = std::move(options);
        ui.paths = {path};
        OnCreateMovie(doc);
        return ParseAvi(path + ".avi");
    }

    CScratchFolder folder;
    CEvaluationUi ui;
    CFakeEvaluationHost host;
    CLinkedDocument linked;
    CLumivoDoc& doc = linked.document;
};

TEST_F(PropagationMovieTest, FramesThenTheLastPictureHeldForTheEndDelay) {
    const std::string path = Write(25);
    struct Case {
        int forceStop, forced, fps;
        double delay;
        int drawn, repeated;
    } cases[] = {
        {0, 1, 10, 4.0, 25, 41},   // 25 + 41 = 66 pictures
        {1, 5, 10, 4.0, 5, 41},    // forced to stop after 5 frames
        {1, 99, 25, 0.0, 25, 1},   // a forced count beyond the file's frames takes all of them
        {0, 1, 10, -1.0, 25, 0},   // a negative delay holds nothing
    };
    for (const Case& c : cases) {
        const CParsedAvi avi = Film(path, [&c](CAVIOptionsSettings& o) {
            o.force_stop = c.forceStop;
            o.forced_frames = c.forced;
            o.frames_per_second = c.fps;
            o.end_delay_s = c.delay;
        });
        ASSERT_TRUE(avi.ok);
        EXPECT_EQ(avi.rate, static_cast<uint32_t>(10 * c.fps));
        EXPECT_EQ(avi.Pictures().size(), static_cast<size_t>(c.drawn + c.repeated)) << c.forced << " " << c.delay;
        EXPECT_EQ(host.movie.drawn, c.drawn);
        EXPECT_EQ(avi.length, static_cast<uint32_t>(10 * (c.drawn + c.repeated - 1) + 1));
    }
    // The presets: the file's frames, its path, the field's window in ps cut to three decimals.
    EXPECT_EQ(host.shownAvi.frames, 25);
    EXPECT_EQ(host.shownAvi.file_name, path);
    EXPECT_DOUBLE_EQ(host.shownAvi.window_start_from_ps, -8.0);
    EXPECT_DOUBLE_EQ(host.shownAvi.window_end_to_ps, 7.0);
    // One undo step per film returns to the field before it.
    EXPECT_DOUBLE_EQ(doc.CurrentData.FirstField.GetIntensity(0) * 1e12, 25.0);
    ASSERT_EQ(doc.UndoStack.size(), 4u);
    for (int film = 0; film < 4; ++film) doc.OnUndo();
    EXPECT_DOUBLE_EQ(doc.CurrentData.FirstField.GetIntensity(0) * 1e12, 1.0);
}

TEST_F(PropagationMovieTest, FramesWithoutEnergyAreLeftOut) {
    const CParsedAvi avi = Film(Write(6, {0, 3}), [](CAVIOptionsSettings& o) { o.end_delay_s = 0.0; });
    EXPECT_EQ(host.movie.drawn, 4);
    EXPECT_EQ(avi.Pictures(), (std::vector<std::string>{"picture 1", "picture 2", "picture 3", "picture 4",
                                                        "picture 4"}));
    // All frames dark: no picture, so nothing to hold and no movie file.
    const std::string dark = Write(3, {0, 1, 2}, 16, "dark.bpf");
    EXPECT_FALSE(Film(dark, [](CAVIOptionsSettings&) {}).ok);
    EXPECT_EQ(host.movie.repeated, 0);
}

TEST_F(PropagationMovieTest, AnotherSampleCountGivesTheMessageAndNoPicture) {
    const CParsedAvi avi = Film(Write(3, {}, 32), [](CAVIOptionsSettings&) {});
    EXPECT_FALSE(avi.ok);
    EXPECT_EQ(host.movie.drawn, 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].substr(0, 37), "Current dataarray has different size.");
    EXPECT_TRUE(doc.UndoStack.empty());
}

TEST_F(PropagationMovieTest, NoFilmWithoutRateOrFrames) {
    EXPECT_EQ(MovieFrameCount(CAVIOptionsSettings(), 0), 0);
    CAVIOptionsSettings forced;
    forced.force_stop = 1;
    forced.forced_frames = 1;
    EXPECT_EQ(MovieFrameCount(forced, 0), 0);
    forced.forced_frames = -3;
    EXPECT_EQ(MovieFrameCount(forced, 10), 1);
    CAVIOptionsSettings still;
    still.frames_per_second = 0;
    EXPECT_FALSE(Film(Write(3), [](CAVIOptionsSettings& o) { o.frames_per_second = 0; }).ok);
    EXPECT_EQ(MovieEndPictures(still), 1);
    // Cancel in the options writes nothing and asks for no movie.
    host.confirm = false;
    Film(Write(3), [](CAVIOptionsSettings&) {});
    EXPECT_EQ(host.moviePaths.size(), 1u);
}

}  // namespace
