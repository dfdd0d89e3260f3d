#pragma once
// Test fixture: one headless Application per test binary (software renderer, null audio,
// fixed 1/60 s frames, seeded generators), with the world, clocks and input reset per test.
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace testsupport {

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs `n` frames of the real loop.
    void frames(int n = 1);
    // Runs frames until `seconds` of unscaled time have passed.
    void runFor(float seconds);
};

// Starts the shared headless application once; later calls do nothing.
void ensureHeadlessApp();
// Resets engine state between tests (objects, scenes, tweens, input, clocks, seeds).
void resetEngine();

}  // namespace testsupport
