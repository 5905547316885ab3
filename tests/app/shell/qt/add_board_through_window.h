#pragma once
// A board loaded as the user loads one: File > Circuit Boards > "Load Circuit Board", the row of
// the file-type list chosen in the add-board window, the file answered, OK pressed.
#include <QAction>
#include <QApplication>
#include <QObject>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/views/add_board_dialog.h"
#include "app/views/qt/add_board_window.h"
#include "platform/archive/archiver.h"
#include "platform/services.h"
#include "platform/ui/messages.h"

namespace qx::test {

// False when the window did not come or had no row starting with `row`. The file is queued for
// the file prompt; `more` queues the answers of the prompts that follow it. Another menu entry
// that opens the window may be named.
template <typename More>
bool LoadThroughAddBoardWindow(class qx::MainWindow& window, platform::ScriptedMessages& messages, const std::string& row,
                               const std::string& path, More more, const char* entryName = "mnuCircuitBoard(0)") {
  bool chosen = false;
  // The answer runs while the window is up; bound to this call's lifetime, a window that never
  // came cannot leave it queued against what is gone once the call returns.
  QObject call;
  QTimer::singleShot(0, &call, [&] {
    AddBoardWindow* dialog = nullptr;
    for (QWidget* w : window.findChildren<QWidget*>())
      if (auto* typed = dynamic_cast<AddBoardWindow*>(w); typed && typed->isVisible()) dialog = typed;
    if (!dialog) return;
    const auto found = dialog->FileTypes().findItems(QString::fromStdString(row), Qt::MatchStartsWith);
    if (found.size() != 1) {
      dialog->Cancel().click();
      return;
    }
    dialog->FileTypes().setCurrentItem(found.front());
    messages.QueueText(path);
    more();
    chosen = true;
    dialog->OK().click();
  });
  QAction* entry = window.MainBars().EntryAction(entryName);
  if (!entry) return false;
  entry->trigger();
  if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  return chosen;
}

inline bool LoadThroughAddBoardWindow(class qx::MainWindow& window, platform::ScriptedMessages& messages,
                                      const std::string& row, const std::string& path) {
  return LoadThroughAddBoardWindow(window, messages, row, path, [] {});
}

// A GenCAD board added to the current product the way a user adds one: File > Circuit Boards >
// "Load Circuit Board", the GenCAD row, the file, OK, the prompts that follow answered with their
// defaults. The reader writes its log beside the file it reads, so it reads a copy in a scratch
// folder of the process (the samples' folder may be read-only). False when no board was added
// (no file, the window did not come, the prompts are not scripted or the reader failed).
inline bool AddGenCADBoard(class qx::MainWindow& window, const std::filesystem::path& file) {
  auto messages = std::dynamic_pointer_cast<platform::ScriptedMessages>(platform::Services().messages);
  std::error_code ec;
  if (!messages || !std::filesystem::is_regular_file(file, ec)) return false;
  static platform::TemporaryFolder scratch("quorvex_added_boards");
  const std::filesystem::path copy = scratch.Path() / file.filename();
  if (!std::filesystem::equivalent(file, copy, ec))
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) return false;
  gbCBAdded() = false;
  return LoadThroughAddBoardWindow(window, *messages, "GenCAD", copy.string()) && gbCBAdded();
}

}  // namespace qx::test
