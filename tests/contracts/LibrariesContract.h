#pragma once
// What every Libraries does, run against the described libraries natively
// and the system's loader under Wine, so the fake cannot drift from what it
// stands for. `Subject` holds `libraries`, names with Existing() a library
// that exports DllCanUnloadNow and with Missing() a path where none is.
// Instantiate with INSTANTIATE_TYPED_TEST_SUITE_P(Name, LibrariesContract, Subject).

#include <gtest/gtest.h>

#include "common/platform/Libraries.h"

namespace tallyra::contracts {

template <class Subject>
class LibrariesContract : public ::testing::Test {
 protected:
  Subject subject;
};
TYPED_TEST_SUITE_P(LibrariesContract);

TYPED_TEST_P(LibrariesContract, AMissingLibraryGivesTheSystemsErrorAndItsText) {
  LibraryLoad load = this->subject.libraries.Load(this->subject.Missing());
  EXPECT_EQ(load.library, nullptr);
  EXPECT_EQ(load.error, 126u);  // ERROR_MOD_NOT_FOUND
  EXPECT_FALSE(load.systemMessage.empty());
}

TYPED_TEST_P(LibrariesContract, ALoadedLibraryAnswersOnlyTheExportsItHas) {
  LibraryLoad load = this->subject.libraries.Load(this->subject.Existing());
  ASSERT_NE(load.library, nullptr);
  EXPECT_EQ(load.error, 0u);
  EXPECT_TRUE(load.library->CallStatusExport("DllCanUnloadNow").has_value());
  EXPECT_EQ(load.library->CallStatusExport("NoSuchExport"), std::nullopt);
  int argument = 0;
  EXPECT_FALSE(load.library->CallWithPointer("NoSuchExport", &argument));
}

REGISTER_TYPED_TEST_SUITE_P(LibrariesContract, AMissingLibraryGivesTheSystemsErrorAndItsText,
                            ALoadedLibraryAnswersOnlyTheExportsItHas);

}  // namespace tallyra::contracts
