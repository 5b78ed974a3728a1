// The suite's main: GoogleTest's own, but where every test it was asked to
// run was skipped, it exits 77, which ctest reports as skipped, as it does
// for every other test that cannot run.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  int failed = RUN_ALL_TESTS();
  const testing::UnitTest& run = *testing::UnitTest::GetInstance();
  bool all_skipped =
      run.test_to_run_count() > 0 && run.skipped_test_count() == run.test_to_run_count();
  return failed == 0 && all_skipped ? 77 : failed;
}
