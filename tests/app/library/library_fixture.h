#pragma once
// A fresh program with one product "P" (one board "Main") made current, scripted prompts and the
// device library tables at their start-up values.
#include <gtest/gtest.h>

#include <memory>

#include "app/base/session.h"
#include "app/library/device_library_state.h"
#include "platform/ui/messages.h"
#include "tests/app/shell/one_board_fixture.h"

namespace qx::test {

class LibraryTest : public OneBoardTest {
 protected:
  void SetUp() override {
    OneBoardTest::SetUp();
    messages = platform::UseScriptedMessages();
    CurrentSession().SetCurrentProduct(product);
    DeviceLib();
  }
  std::shared_ptr<platform::ScriptedMessages> messages;
};

}  // namespace qx::test
