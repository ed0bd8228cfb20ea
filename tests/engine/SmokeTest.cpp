/*
 * Passes once the test program compiles, links and starts, checking no solver result.
 */
#include <gtest/gtest.h>
TEST(LibraryLinks, Builds) { SUCCEED(); }
