/*
 * Checks the default values of a progress state, its use from two threads, and how an element's
 * failures reach the shared error text.
 */
#include <gtest/gtest.h>

#include <thread>

#include "CProgressState.h"
#include "CThreadInfoStruct.h"

namespace lumivo {
namespace {

TEST(ProgressState, FreshStateIsFinishedAndNotStopped) {
    const CProgressState state;
    EXPECT_TRUE(state.IsFinished());
    EXPECT_FALSE(state.IsStopRequested());
    EXPECT_EQ(state.GetPosition(), 0);
    EXPECT_EQ(state.GetMaximum(), 0);
    EXPECT_EQ(state.GetText3(), "");
}

TEST(ProgressState, StopRequestFromAnotherThreadIsSeen) {
    CProgressState state;
    std::thread ui([&] {
        state.SetStopRequest(true);
        state.SetText1("propagating ...");
    });
    // Joining first guarantees that both writes are done and visible to the reads below.
    ui.join();
    EXPECT_TRUE(state.IsStopRequested());
    EXPECT_EQ(state.GetText1(), "propagating ...");
}

TEST(ThreadInfo, OnlyTheFirstFailureBecomesTheErrorText) {
    // The text outlives this test in the shared state, so it is emptied before and after.
    GetProgressState().error_text.clear();
    CThreadInfoStruct context;
    EXPECT_FALSE(context.HasElementFailed());
    context.FailElement("first");
    // A later failure must not replace the text already stored.
    context.FailElement("second");
    EXPECT_TRUE(context.HasElementFailed());
    EXPECT_EQ(GetProgressState().error_text, "first");
    GetProgressState().error_text.clear();
}

}  // namespace
}  // namespace lumivo
