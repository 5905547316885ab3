// Timers on the fake clock, scroll bars, the host property store and the headless desktop.
#include <gtest/gtest.h>

#include "platform/core/error.h"
#include "platform/services.h"
#include "platform/ui/desktop.h"
#include "platform/ui/property_store.h"
#include "tests/common/comma_locale.h"
#include "platform/ui/recording_surface.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/timer.h"

namespace platform {
namespace {

TEST(TimerTest, TicksFollowTheFakeClock) {
  Timer a(100), b(250);
  std::vector<std::string> ticks;
  a.Tick = [&] { ticks.push_back("a"); };
  b.Tick = [&] {
    ticks.push_back("b");
    a.Stop();  // a tick may stop another timer
  };
  a.Start();
  b.Start();
  Clock().Advance(99);
  EXPECT_TRUE(ticks.empty());
  Clock().Advance(301);  // a at 100, 200; b at 250 stops a
  EXPECT_EQ(ticks, (std::vector<std::string>{"a", "a", "b"}));
  b.Stop();
  b.Start();  // restarting counts from now
  Clock().Advance(249);
  EXPECT_EQ(ticks.size(), 3u);
}

TEST(ScrollBarTest, ReversedRangesAndRefusedValues) {
  ScrollBar bar;
  int changes = 0;
  bar.Change = [&] { ++changes; };
  bar.SetMin(10000);
  bar.SetMax(0);
  bar.SetValue(10000);
  EXPECT_EQ(changes, 1);
  bar.SetValue(10000);  // the same value raises nothing
  EXPECT_EQ(changes, 1);
  for (int32_t bad : {-1, 10001}) {
    try {
      bar.SetValue(bad);
      FAIL() << bad;
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), err::kInvalidPropertyValue);
    }
  }
  EXPECT_EQ(bar.Value(), 10000);
  bar.SetMin(500);  // the value moves into the new range
  EXPECT_EQ(bar.Value(), 500);
  EXPECT_THROW(bar.SetSmallChange(0), Error);
}

TEST(PropertyStoreTest, DefaultsAreNotKeptAndBadValuesReadAsDefaults) {
  PropertyStore store;
  store.Write("A", PropertyValue{int32_t{5}}, PropertyValue{int32_t{5}});
  store.Write("B", PropertyValue{std::string("x")}, std::nullopt);
  EXPECT_FALSE(store.Has("A"));
  EXPECT_EQ(store.ReadLong("A", 7), 7);
  EXPECT_EQ(store.ReadLong("B", 7), 7);  // not a number
  EXPECT_EQ(store.ReadString("B", "d"), "x");
  store.Put("C", std::string("12.5"));
  EXPECT_FLOAT_EQ(store.ReadSingle("C", 0), 12.5f);
  {
    const quorvex::test::CommaLocale comma;  // "." whatever the locale
    EXPECT_FLOAT_EQ(store.ReadSingle("C", 0), 12.5f) << comma.Name();
  }
  store.Put("D", std::string("1e99"));
  EXPECT_FLOAT_EQ(store.ReadSingle("D", 3), 3);  // too large for a Single
  store.Put("E", std::string("True"));
  EXPECT_TRUE(store.ReadBool("E", false));
  EXPECT_FALSE(store.ReadString("Missing").has_value());
}

TEST(DesktopTest, ScreenWidthBeepAndClipboard) {
  ResetServices();
  SetDesktop(nullptr);
  Desktop& d = CurrentDesktop();
  EXPECT_DOUBLE_EQ(d.ScreenWidthTwips(), 15360);
  const int64_t beeps = d.Beeps();
  d.Beep();
  EXPECT_EQ(d.Beeps(), beeps + 1);
  EXPECT_EQ(d.ClipboardPixels(), nullptr);
}

}  // namespace
}  // namespace platform
