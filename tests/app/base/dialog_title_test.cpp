#include "app/base/dialog_title.h"

#include <gtest/gtest.h>

#include "app/base/program_state.h"

namespace qx {
namespace {

TEST(DialogTitleTest, EveryDialogNamesTheProgramOnce) {
  const std::string program = kProgramTitle;
  struct Case {
    std::string title, expected;
  };
  const Case cases[] = {
      {"", program},
      {"Write File", "Write File - " + program},
      {program, program},
      {"Quorvex Settings", "Quorvex Settings"},
      {"Load XML", "Load XML - " + program},
  };
  for (const Case& c : cases) EXPECT_EQ(gfDialogTitle(c.title), c.expected) << c.title;
}

}  // namespace
}  // namespace qx
