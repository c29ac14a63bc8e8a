// Linked into the game's test programs: before every test, the process-wide
// state is put back as a fresh launch has it, so no fixture resets it by hand
// and no test sees what the one before it left.
#include <gtest/gtest.h>

#include "tests/support/ProcessState.h"

namespace tarnwick::test {
namespace {

class ProcessStateReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& /*test*/) override { ResetProcessState(); }
};

// gtest owns its listeners.
const bool kRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateReset);
    return true;
}();

}  // namespace
}  // namespace tarnwick::test
