#include "platform/core/signal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::Connection;
using platform::ScopedConnection;
using platform::Signal;

TEST(SignalTest, SlotsRunInConnectOrderAndStopAfterDisconnect) {
  Signal<int, const std::string&> changed;
  std::vector<std::string> seen;
  Connection a =
      changed.Connect([&](int n, const std::string& s) { seen.push_back("a" + std::to_string(n) + s); });
  {
    ScopedConnection b =
        changed.Connect([&](int n, const std::string& s) { seen.push_back("b" + std::to_string(n) + s); });
    changed.Emit(1, "x");
    EXPECT_EQ(changed.SlotCount(), 2u);
  }
  changed.Emit(2, "y");  // b went out of scope
  a.Disconnect();
  EXPECT_FALSE(a.Connected());
  changed.Emit(3, "z");
  EXPECT_EQ(seen, (std::vector<std::string>{"a1x", "b1x", "a2y"}));
  EXPECT_FALSE(changed.HasSlots());
}

TEST(SignalTest, DisconnectDuringEmissionSkipsTheLaterSlot) {
  Signal<> fired;
  std::vector<int> order;
  Connection second;
  fired.Connect([&] {
    order.push_back(1);
    second.Disconnect();                         // removes a slot not yet called
    fired.Connect([&] { order.push_back(3); });  // called from the next emission on
  });
  second = fired.Connect([&] { order.push_back(2); });
  fired.Emit();
  EXPECT_EQ(order, (std::vector<int>{1}));
  order.clear();
  fired.Emit();
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST(SignalTest, SlotMayDisconnectItselfAndConnectionOutlivesSignal) {
  Connection survivor;
  int calls = 0;
  {
    Signal<int> once;
    Connection self;
    self = once.Connect([&](int) {
      ++calls;
      self.Disconnect();
    });
    once.Emit(1);
    once.Emit(2);
    survivor = once.Connect([](int) {});
    EXPECT_TRUE(survivor.Connected());
  }
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(survivor.Connected());
  survivor.Disconnect();  // the signal is gone: nothing happens
}

TEST(SignalTest, CopiedOwnerDoesNotCopyListeners) {
  Signal<> original;
  int calls = 0;
  ScopedConnection c = original.Connect([&] { ++calls; });
  Signal<> copy = original;
  copy.Emit();
  EXPECT_EQ(calls, 0);
  original.Emit();
  EXPECT_EQ(calls, 1);
}

}  // namespace
