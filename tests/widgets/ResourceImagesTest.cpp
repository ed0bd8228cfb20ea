// The pictures compiled into the program decode, and scale with their aspect kept.
#include <gtest/gtest.h>

#include "ResourceImages.h"
#include "Resources.h"

namespace lumivo {
namespace {

TEST(ResourceImages, EmbeddedPictureDecodesAndScales) {
    EXPECT_FALSE(FindResource("lumivo-icon.png").empty());
    EXPECT_TRUE(FindResource("no-such-picture.png").empty());
    EXPECT_FALSE(LoadResourceImage("no-such-picture.png").IsOk());

    const wxImage icon = LoadResourceImage("lumivo-icon.png");
    ASSERT_TRUE(icon.IsOk());
    EXPECT_EQ(icon.GetWidth(), 32);
    EXPECT_EQ(icon.GetHeight(), 32);

    const wxBitmap scaled = LoadResourceBitmap("lumivo-icon.png", 64);
    ASSERT_TRUE(scaled.IsOk());
    EXPECT_EQ(scaled.GetWidth(), 64);
    EXPECT_EQ(scaled.GetHeight(), 64);
}

}  // namespace
}  // namespace lumivo
