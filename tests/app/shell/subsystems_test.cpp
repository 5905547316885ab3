// Subsystems plug into the shell: one registry line brings a subsystem's pane, command, settings,
// close prompt and model watchers; the close asks the subsystems in registry order.
#include <QAction>
#include <functional>
#include <set>
#include <QLabel>
#include <QMenuBar>
#include <QTabWidget>

#include "app/analysis/compare_catalogue.h"
#include "app/analysis/compare_state.h"
#include "app/analysis/testability_report.h"
#include "app/model/dft_pads.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/net_display.h"
#include "app/model/part_types.h"
#include "app/probes/part_separation.h"
#include "app/shell/close_chain.h"
#include "app/testers/device_defaults.h"
#include "app/testers/tester_selection.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/reached_defaults.h"
#include "app/base/program_settings.h"
#include "app/shell/qt/main_window.h"
#include "app/shell/qt/pane_widgets.h"
#include "app/base/session.h"
#include "app/base/subsystem_registry.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "tests/app/sample/sample_subsystem.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;
using SubsystemsTest = ShellTest;

TEST_F(SubsystemsTest, ASubsystemJoinsWithOneRegistryLine) {
  SaveTarnwickSetting("SampleSetting", "stored");
  SampleSubsystem& sample = ProgramSubsystems().Add<SampleSubsystem>();  // the one line
  const std::string project = (dir / "two.qxs").string();
  {
    qsb::System& system = CurrentSession().System();
    system.Products().Add("Panel")->CircuitBoards().Add("B1");
    system.Save(project, true);
    system.Clear();
  }
  MainForm w;
  w.show();
  // Its pane stands beside the current-item pane (as tabs), a placeholder until it has a window.
  auto* pane = w.findChild<QWidget*>("picSample");
  ASSERT_NE(pane, nullptr);
  EXPECT_FALSE(pane->isEnabled());
  auto* tabs = w.findChild<QTabWidget*>("tabCurrent");
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->widget(0)->objectName(), "picCurrent");
  EXPECT_EQ(tabs->tabText(1), "Sample pane");
  EXPECT_NE(w.findChild<QWidget*>("picExplorer"), nullptr);
  // Its command dispatches to it; its setting was read when the window loaded.
  EXPECT_TRUE(w.Commands().Dispatch("mnuSampleRun"));
  EXPECT_EQ(sample.Runs(), 1);
  // The command is on the menu bar too, and choosing it there dispatches the same.
  QAction* item = nullptr;
  for (QAction* a : w.menuBar()->actions())
    if (a->text() == "&Run Sample") item = a;
  ASSERT_NE(item, nullptr);
  item->trigger();
  EXPECT_EQ(sample.Runs(), 2);
  EXPECT_EQ(sample.Setting(), "stored");
  // Its watchers follow the model.
  ASSERT_TRUE(w.LoadQuorvexXMLFile(project));
  ASSERT_GE(sample.Seen().size(), 2u);
  EXPECT_EQ(sample.Seen()[sample.Seen().size() - 2], "model");
  EXPECT_EQ(sample.Seen().back(), "board B1");
  // Its file is asked about last, after the files of the subsystems before it.
  sample.Notes().changed = true;
  sample.Notes().path = (dir / "notes.txt").string();
  sample.Notes().text = "notes";
  CurrentSession().SetProjectChanged(true);
  messages->QueueAnswer(MsgBoxResult::No);
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_TRUE(w.close());
  ASSERT_EQ(messages->Shown().size(), 2u);
  EXPECT_EQ(messages->Shown()[0].title, "New File");
  EXPECT_EQ(messages->Shown()[1].text, "Save the sample notes?");
  EXPECT_EQ(ReadFile(sample.Notes().path), "notes");
  EXPECT_EQ(GetTarnwickSetting("SampleSetting", ""), "saved");
}

// A subsystem that records what the close asks of it.
class Recorder final : public Subsystem {
 public:
  Recorder(std::string name, bool agrees, std::vector<std::string>& log)
      : name_(std::move(name)), agrees_(agrees), log_(log) {}
  std::string Name() const override { return name_; }
  bool QueryClose() override {
    log_.push_back("ask " + name_);
    return agrees_;
  }
  void Closing() override { log_.push_back("close " + name_); }

 private:
  std::string name_;
  bool agrees_;
  std::vector<std::string>& log_;
};

TEST_F(SubsystemsTest, TheCloseAsksInRegistryOrderAndARefusalStopsIt) {
  struct Case {
    bool bAgrees;
    std::vector<std::string> want;
    bool cancelled;
  };
  for (const Case& c : {Case{true, {"ask A", "ask B", "ask C", "close A", "close B", "close C"}, false},
                        Case{false, {"ask A", "ask B"}, true}}) {
    std::vector<std::string> log;
    SubsystemRegistry registry(CurrentSession());
    registry.Add<Recorder>("A", true, log);
    registry.Add<Recorder>("B", c.bAgrees, log);
    registry.Add<Recorder>("C", true, log);
    EXPECT_EQ(RunCloseChain(registry), c.cancelled);
    EXPECT_EQ(log, c.want);
  }
}

// The owners' calls are installed when the program's subsystems are made, before any window
// opens: each slot is set, and using it reaches no do-nothing default.
TEST_F(SubsystemsTest, TheProgramsSubsystemsInstallTheirOwnersCalls) {
  ProgramSubsystems();  // the program's real list
  struct Slot {
    const char* name;
    std::function<bool()> installed;
  };
  const Slot slots[] = {
      {"gDeviceDefaultsHook", [] { return static_cast<bool>(gDeviceDefaultsHook()); }},
      {"PadPartKeepoutsHook", [] { return static_cast<bool>(PadPartKeepoutsHook()); }},
      {"PartTypeTableHook", [] { return static_cast<bool>(PartTypeTableHook()); }},
      {"MaxPackageToleranceHook", [] { return static_cast<bool>(MaxPackageToleranceHook()); }},
      {"clsNetDisplay::ShowPadRules", [] { return static_cast<bool>(clsNetDisplay::ShowPadRules()); }},
      {"TesterPlotDefaultsHook", [] { return static_cast<bool>(TesterPlotDefaultsHook()); }},
      {"CompareGridRowHook", [] { return static_cast<bool>(CompareGridRowHook()); }},
      {"CompareGridWidthsHook", [] { return static_cast<bool>(CompareGridWidthsHook()); }},
  };
  // None is left to a window that opens later.
  const std::set<std::string> known = {};
  for (const Slot& slot : slots) {
    if (known.count(slot.name))
      EXPECT_FALSE(slot.installed()) << slot.name << " is installed now: take it off the known list";
    else
      EXPECT_TRUE(slot.installed()) << slot.name;
  }
  // The calls behind the slots answer from their owners.
  platform::ClearReachedDefaults();
  EXPECT_TRUE(gfDeviceDefaultEntry("Capacitor").has_value());
  EXPECT_TRUE(gfIsKnownPartType("NPN"));
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("B");
  board->Parts()->Add("R1", qsb::qviSides::qvTop, 1, 1)->SetPartType("RES");
  colMyCircuitBoards boards;
  auto my = boards.Add(board->Key());
  my->InitializeCB(board, "MFK|");
  TestabilityReport report;
  report.SetMyCB(my);
  // The main window's own pointer is no owner's call: headless it stays a default.
  std::vector<std::string> reached;
  for (const std::string& name : platform::ReachedDefaults())
    if (name != "MainWindowServices::SetWaitCursor") reached.push_back(name);
  EXPECT_TRUE(reached.empty()) << reached.front();
  platform::ClearReachedDefaults();
}

}  // namespace
}  // namespace qx::test
