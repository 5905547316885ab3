// The windows the main window's menus and toolbars open, as the main window itself registers
// them with its command host: an entry whose window the window does not register says it is not
// available in this version.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_menus.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

class MainWindowFormsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    window = std::make_unique<MainForm>();
  }
  void TearDown() override {
    window.reset();
    ShellTest::TearDown();
  }
  // The entries of the main window's command model that say "not available": toolbar buttons,
  // their menu items and the menu bar's entries, by key.
  std::vector<std::string> MissingEntries() {
    MainCommands& commands = window->MainMenuCommands();
    std::vector<std::string> missing;
    for (int16_t index : {kMainToolbar, kViewPortToolbar1, kViewPortToolbar2}) {
      for (const ToolbarButton& b : commands.ToolbarAt(index).buttons) {
        if (b.key.empty()) continue;
        if (b.tooltip.find(kNotAvailable) != std::string::npos) missing.push_back(b.key);
        for (const ButtonMenuItem& item : b.menu)
          if (!item.IsSeparator() && !item.enabled) missing.push_back(b.key + " > " + item.key);
      }
    }
    std::function<void(const std::vector<MenuEntry>&)> walk = [&](const std::vector<MenuEntry>& entries) {
      for (const MenuEntry& e : entries) {
        walk(e.items);
        if (e.tooltip == kNotAvailable) missing.push_back(e.Key());
      }
    };
    walk(commands.Menus());
    return missing;
  }
  std::unique_ptr<MainForm> window;
};

// No entry of the main toolbar, its button menus or the menu bar says it is not available in
// this version, but the ones still left (each with its reason): every window an entry opens is
// one the main window registers with its host.
TEST_F(MainWindowFormsTest, NoEntryIsMissingFromThisVersion) {
  const std::vector<std::string> known = {
      "mnuViewPort(3)",  // view port commands not built yet (gfViewPortCommandBuilt)
      "mnuViewPort(10)",
      "mnuKit(0)",      // hidden at design time, no command
      "mnuLookUp(4)",   // "Find Probes On Net": the window has no command for it
      "mnuTesters(0)",  // no tester chosen: there is no tester program writer to open
  };
  // The Testers menu asks again for its print entry each time it opens.
  Program().tables.currentTesterKey.clear();
  window->MainMenuCommands().MenuClick("Testers");
  EXPECT_EQ(MissingEntries(), known);
}

// Testers > "Print" opens the program writer of the chosen tester: the main window registers the
// writer window of every tester that has one.
TEST_F(MainWindowFormsTest, EveryTestersWriterIsAWindowOfTheMainWindow) {
  for (const char* key : {"KZ3070|", "I5000|", "I1000|", "C5DX|", "VAXI|", "DUDA|", "VAOI|", "TKYA|",
                          "CRT6500|", "TZ1800|", "T2286|", "T2287|", "T128LX|", "YTAOI|", "TRI|"}) {
    SCOPED_TRACE(key);
    Program().tables.currentTesterKey = key;
    window->MainMenuCommands().MenuClick("Testers");
    const MenuEntry* print = gfFindMenuEntry(window->MainMenuCommands().Menus(), "mnuTesters", 0);
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(print->enabled);
    EXPECT_NE(print->tooltip, kNotAvailable);
  }
}

}  // namespace
}  // namespace qx::test
