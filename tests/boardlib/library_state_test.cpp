#include "boardlib/core/library_state.h"

#include "library_fixture.h"
#include "platform/services.h"
#include "platform/ui/event_pump.h"

namespace qsb::test {
namespace {

class LibraryStateTest : public LibraryTest {};

TEST_F(LibraryStateTest, ResetPutsStartValuesBack) {
  CurrentReadContext().SetVersion({5, 0, 0});
  State().pointLocale = false;
  State().cancelRequested = true;
  ResetLibraryState();
  EXPECT_EQ(CurrentReadContext().ListSeparator(), "|");
  EXPECT_TRUE(State().pointLocale);
  EXPECT_FALSE(State().cancelRequested);
}

TEST_F(LibraryStateTest, ScriptedPumpCancelsAtTheChosenCall) {
  auto pump = std::make_shared<platform::ScriptedEventPump>(3, [] { State().cancelRequested = true; });
  platform::SetEventPump(pump);
  int items = 0;
  for (int i = 0; i < 10; ++i) {
    platform::DoEvents();
    if (State().cancelRequested) break;
    ++items;
  }
  EXPECT_EQ(items, 2);
  EXPECT_EQ(pump->Calls(), 3);
  platform::ResetServices();
  platform::DoEvents();  // the null pump again
  EXPECT_EQ(pump->Calls(), 3);
}

}  // namespace
}  // namespace qsb::test
