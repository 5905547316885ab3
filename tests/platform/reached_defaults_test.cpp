/*
 * Checks that noted names are kept once each and in sorted order, also when threads note them
 * together; the list is shared by the whole process, so each test clears it before and after.
 */
#include "platform/core/reached_defaults.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

TEST(ReachedDefaultsTest, NamesAreKeptOnceSortedUntilCleared) {
  platform::ClearReachedDefaults();
  platform::NoteReachedDefault("Keys::Paste");
  platform::NoteReachedDefault("Buttons::Show");
  platform::NoteReachedDefault("Keys::Paste");
  EXPECT_EQ(platform::ReachedDefaults(), (std::vector<std::string>{"Buttons::Show", "Keys::Paste"}));
  platform::ClearReachedDefaults();
  EXPECT_TRUE(platform::ReachedDefaults().empty());
}

TEST(ReachedDefaultsTest, NotesFromSeveralThreadsAreAllKept) {
  platform::ClearReachedDefaults();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      // 800 calls with four different names must leave four entries.
      for (int i = 0; i < 200; ++i) platform::NoteReachedDefault(("T" + std::to_string(t)).c_str());
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(platform::ReachedDefaults(), (std::vector<std::string>{"T0", "T1", "T2", "T3"}));
  platform::ClearReachedDefaults();
}

}  // namespace
