#pragma once

#include <QWidget>
#include <memory>

#include "app/shell/qt/main_window.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {

// A shell test with the main window shown at a working size, for tests that open tool windows
// from its menus and toolbars.
class ShownMainWindowTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    OpenMainWindow();
  }
  void TearDown() override {
    window.reset();
    ShellTest::TearDown();
  }
  void OpenMainWindow() {
    window = std::make_unique<MainForm>();
    window->resize(1000, 700);
    window->show();
  }
  // The last visible child window of type W. Window classes without a meta-object of their own
  // are told apart by their C++ type, so the look-up casts rather than asking Qt for the type.
  template <typename W>
  W* ShownWindow() const {
    W* found = nullptr;
    for (QWidget* w : window->findChildren<QWidget*>())
      if (auto* typed = dynamic_cast<W*>(w); typed && typed->isVisible()) found = typed;
    return found;
  }
  std::unique_ptr<MainForm> window;
};

}  // namespace qx::test
