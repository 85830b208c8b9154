// The main of every test binary: each test reads back only the log lines it caused, and the
// capture that holds them lives no longer than the test.
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class CapturePerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        capture_ = std::make_unique<eng::log::Capture>();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { capture_.reset(); }
    std::unique_ptr<eng::log::Capture> capture_;
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CapturePerTest);
    return RUN_ALL_TESTS();
}
