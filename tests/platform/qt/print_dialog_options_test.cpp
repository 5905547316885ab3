// The printer dialog keeps or drops its choices by the flags the program presets: its print and
// print set-up flags take the selection and the page numbers off the dialog.
#include "platform/qt/qt_print_dialog.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(PrintDialogChoices, TheFlagsTakeTheSelectionAndPageNumbersOff) {
  struct Case {
    int32_t flags;
    bool selection, pageRange;
  };
  // 268 is the print dialog's flags, 262508 the print set-up's.
  const Case cases[] = {{0, true, true}, {4, false, true}, {8, true, false}, {268, false, false}, {262508, false, false}};
  for (const Case& c : cases) {
    const PrintDialogChoices shown = PrintDialogChoicesFor(c.flags);
    EXPECT_EQ(shown.selection, c.selection) << c.flags;
    EXPECT_EQ(shown.pageRange, c.pageRange) << c.flags;
  }
}

}  // namespace
}  // namespace platform
