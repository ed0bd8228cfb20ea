// The Motion-JPEG AVI container, read back as a player reads it: stream header, format, pictures at
// every tenth sample with indexed empty samples between, frames of another size skipped, failures that
// end the film without losing what was written, and a file that replaces an older one only when complete.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AviParsing.h"
#include "CAviWriter.h"
#include "IoTestSupport.h"

using namespace lumivo;
using lumivo::test::ParseAvi;

namespace {

bool Add(CAviWriter& writer, const std::string& picture, int width = 64, int height = 48, int rate = 100) {
    return writer.AddFrame(picture.data(), picture.size(), width, height, rate);
}

class AviWriterTest : public ::testing::Test {
protected:
    test::CScratchFolder folder;
    const std::string path = folder.File("film.avi");
};

TEST_F(AviWriterTest, PicturesSitAtEveryTenthSampleOfAnIndexedMotionJpegStream) {
    {
        CAviWriter writer(path, -1, -1);
        for (const char* picture : {"first", "second!", "third"}) EXPECT_TRUE(Add(writer, picture));
        EXPECT_EQ(writer.GetFrameCount(), 3);
    }
    const test::CParsedAvi avi = ParseAvi(path);
    ASSERT_TRUE(avi.ok);
    EXPECT_EQ(avi.type, "vids");
    EXPECT_EQ(avi.handler, "MJPG");
    EXPECT_EQ(avi.compression, "MJPG");
    EXPECT_EQ(avi.scale, 1u);
    EXPECT_EQ(avi.rate, 100u);
    EXPECT_EQ(avi.microseconds, 10000u);
    EXPECT_EQ(avi.width, 64);
    EXPECT_EQ(avi.height, 48);
    EXPECT_EQ(avi.imageSize, 64u * 3 * 48);
    EXPECT_EQ(avi.suggested, avi.imageSize);
    // Pictures at samples 0, 10 and 20; the nine samples between are empty and indexed.
    EXPECT_EQ(avi.length, 21u);
    EXPECT_EQ(avi.totalFrames, 21u);
    ASSERT_EQ(avi.samples.size(), 21u);
    for (size_t s = 0; s < avi.samples.size(); ++s) {
        const bool picture = s % 10 == 0;
        EXPECT_EQ(avi.samples[s].flags, picture ? 0x10u : 0u) << s;
        EXPECT_EQ(avi.samples[s].data.empty(), !picture) << s;
    }
    EXPECT_EQ(avi.Pictures(), (std::vector<std::string>{"first", "second!", "third"}));
}

TEST_F(AviWriterTest, ImageSizePadsRowsToWholeWords) {
    EXPECT_EQ(CAviWriter::ImageSize(641, 10), 1924u * 10);
    EXPECT_EQ(CAviWriter::ImageSize(640, 1), 1920u);
    CAviWriter writer(path, 641, 3);
    EXPECT_TRUE(Add(writer, "p", 641, 3));
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(ParseAvi(path).imageSize, 1924u * 3);
}

TEST_F(AviWriterTest, APictureOfAnotherSizeIsSkippedAndTheNextFollowsDirectly) {
    {
        CAviWriter writer(path, 64, 48);
        EXPECT_TRUE(Add(writer, "a"));
        EXPECT_FALSE(Add(writer, "narrow", 63, 48));
        EXPECT_TRUE(writer.IsOK());
        EXPECT_TRUE(Add(writer, "b"));
        // A given size holds from the first picture on.
        CAviWriter sized(folder.File("sized.avi"), 32, 32);
        EXPECT_FALSE(Add(sized, "c", 64, 48));
        EXPECT_TRUE(Add(sized, "c", 32, 32));
    }
    const test::CParsedAvi avi = ParseAvi(path);
    EXPECT_EQ(avi.Pictures(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(avi.length, 11u);
}

TEST_F(AviWriterTest, FailuresEndTheFilmAndKeepWhatWasWritten) {
    // A folder that does not exist: nothing can be created.
    CAviWriter nowhere(folder.File("missing/film.avi"), -1, -1);
    EXPECT_FALSE(Add(nowhere, "a"));
    EXPECT_FALSE(nowhere.IsOK());
    EXPECT_FALSE(Add(nowhere, "a"));
    EXPECT_FALSE(nowhere.Close());
    EXPECT_FALSE(std::filesystem::exists(folder.File("missing")));

    // The size limit of the RIFF sizes, made small: the picture that would pass it ends the film.
    {
        CAviWriter writer(path, -1, -1);
        writer.SetSizeLimit(600);
        EXPECT_TRUE(Add(writer, std::string(100, 'x')));
        EXPECT_FALSE(Add(writer, std::string(200, 'y')));
        EXPECT_FALSE(writer.IsOK());
        EXPECT_FALSE(Add(writer, "z"));
        EXPECT_TRUE(writer.Close());
    }
    const test::CParsedAvi avi = ParseAvi(path);
    ASSERT_TRUE(avi.ok);
    EXPECT_EQ(avi.Pictures(), std::vector<std::string>{std::string(100, 'x')});

    CAviWriter noRate(folder.File("rate.avi"), -1, -1);
    EXPECT_FALSE(Add(noRate, "a", 64, 48, 0));
    EXPECT_FALSE(noRate.IsOK());
}

TEST_F(AviWriterTest, AnOlderFileStaysUntilTheNewOneIsComplete) {
    test::WriteWholeFile(path, "older film");
    {
        CAviWriter writer(path, -1, -1);
        EXPECT_TRUE(Add(writer, "a"));
        EXPECT_EQ(test::ReadWholeFile(path), "older film");
    }
    EXPECT_TRUE(ParseAvi(path).ok);
    // A film without a picture leaves the file as it is.
    { CAviWriter empty(path, -1, -1); }
    EXPECT_TRUE(ParseAvi(path).ok);
}

}  // namespace
