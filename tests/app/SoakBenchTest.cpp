#include "app/SoakBench.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

// The benchmark times the field, so whatever it logs while the field runs is a fault in the field.
TEST(SoakBench, TheFieldRunsWithoutLoggingALine) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(app::runSoakBench({.blocks = 100, .frames = 600, .seed = 7}), 0);
    const std::string report = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(report.rfind("SOAK K=100 F=600 ", 0), 0u) << report;
    EXPECT_EQ(eng::log::captured(), std::vector<std::string>{});
}

} // namespace
