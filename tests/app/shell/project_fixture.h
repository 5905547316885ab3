#pragma once
// The project files' tests: a fresh program (ShellTest) with a main window that records what the
// project operations ask of it.
#include <memory>
#include <string>
#include <vector>

#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {

class FakeMainWindow : public MainWindowServices {
 public:
  void ShowProgressBar(const std::string& text, bool show) override {
    MainWindowServices::ShowProgressBar(text, show);
    log.push_back((show ? "show " : "hide ") + text);
  }
  void SetProjectTitle(const std::string& path) override { title = path; }
  void SetHideViews(bool hide) override { log.push_back(hide ? "hide views" : "show views"); }
  void ClearHideViewsState() override { log.push_back("views state cleared"); }
  void ResetProjectControls() override { log.push_back("controls reset"); }
  void SetPlatesView(bool show) override { log.push_back(show ? "plates view" : "no plates view"); }
  void SetCursorMode(int32_t mode) override { cursorMode = mode; }
  void ShowNoteText(const std::string& text) override { note = text; }
  // The active view and the board drawing mode are the window's own, as the board views keep them.
  qsb::Quorvex* ActiveBoardView() override { return activeView; }
  void SetActiveBoardView(qsb::Quorvex* view) override {
    if (view) activeView = view;
  }
  int32_t CircuitBoardView() const override { return circuitBoardView; }
  void SetCircuitBoardView(int32_t mode) override { circuitBoardView = mode; }
  std::vector<std::string> log;
  qsb::Quorvex* activeView = nullptr;
  int32_t circuitBoardView = 0;
  std::string title = "unset";
  std::string note;
  int32_t cursorMode = 0;
};

class ProjectTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    window = std::make_shared<FakeMainWindow>();
    Program().mainWindow = window;
  }
  std::shared_ptr<FakeMainWindow> window;
};

}  // namespace qx::test
