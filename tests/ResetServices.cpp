// Linked into every test program: after each test the process-wide services (device,
// network, HTTP, files, settings, analytics, memory, ad fill) are put back to their
// defaults, so a fake or a switched-off ad network set by one test never reaches the next.
#include <gtest/gtest.h>

#include "platform/services/Services.h"

namespace town {
namespace {

class ResetServicesAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { Services::Reset(); }
};

// Registered before main() runs; gtest owns the listener from then on.
[[maybe_unused]] const bool kRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetServicesAfterEachTest);
    return true;
}();

}  // namespace
}  // namespace town
