/*
 * Reads test probes from a file into the main test-point set of the current board. Each file
 * import owns a ProbeImport; Start has to succeed before its other methods run, because it
 * supplies the board, reader and set they use. The loaders then prompt for a path, read it and,
 * except for the wire run, align the set and refresh the counts. The wizard item bypasses all this
 * and goes through a hook.
 */
#include "app/views/board_probe_imports.h"

#include <memory>
#include <string>

#include "app/base/file_helpers.h"
#include "app/base/file_prompts.h"
#include "app/base/fixture_lookups.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/views/popup_menus.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/probes_reader.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

constexpr char kAlignFailed[] =
    "Could not align probes to the circuit board! Use 'Edit/Probes/Move' to align.";

CommonDialog& ImportDialog() {
  static CommonDialog dialog;
  return dialog;
}

// One import: the reader root, made for it and released at its end, whose progress moves the
// main window's bar.
struct ProbeImport {
  std::shared_ptr<qsb::CircuitBoard> board;
  std::unique_ptr<qdr::QuorvexDataReader> root;
  // Members are destroyed in reverse order, so this reference to the reader is dropped before the
  // root that handed it out.
  std::shared_ptr<qdr::ProbesReader> reader;
  std::shared_ptr<qsb::Fixture> set;

  // False (nothing to do) without a board, a reader of the key or a main test-point set.
  bool Start(const char* key) {
    // Filled step by step, so a false result can leave the earlier members set. Callers return at
    // once and the object releases them.
    board = CurrentSession().CurrentBoard();
    if (!board) return false;
    root = std::make_unique<qdr::QuorvexDataReader>();
    // The handler captures nothing, so it does not depend on this object's lifetime.
    root->Events().Progress = [](int16_t percent) { MainWindow().SetProgressValue(percent); };
    reader = root->ProbesReaders().Item(std::string(key));
    if (!reader) return false;
    set = gfGetFixture(board.get(), "MFK|");
    return set != nullptr;
  }
  void Read(const std::string& path, bool waitCursor) {
    // Path and target set have to be in place before Run, which takes no arguments.
    reader->SetFilePath(1, path);
    reader->SetFixture(set);
    if (waitCursor) MainWindow().SetWaitCursor(true);
    reader->Run();
    if (waitCursor) MainWindow().SetWaitCursor(false);
  }
  void Align() const {
    // A failed alignment is just reported; the probes that were read are not taken out again.
    if (!set->AlignTestPoints()) platform::MsgBox(kAlignFailed, platform::MsgBoxStyle::OK);
  }
  // The board's probe counts in the probes tree and the counts list.
  void UpdateCounts() const {
    // Without a probe model for the board the tree update is skipped, but the list is still
    // refreshed.
    if (auto myCB = gfGetMyCB(board.get())) myCB->UpdateProbeCounts(MainWindow().ProbesTree(), true);
    MainWindow().ListCBProbeCounts();
  }
};

void Load3070Fixture() {
  ProbeImport import;
  // Start comes before the file prompt, so the user is not asked for a file that could not be
  // loaded.
  if (!import.Start("3070Fixture")) return;
  std::string title;
  const std::string path = gfShowFileDialog(ImportDialog(), "", "", title, "fixture", "", false, false);
  if (path.empty()) return;
  if (auto product = CurrentSession().CurrentProduct()) import.root->SetProduct(product);
  MainWindow().ShowProgressBar("Loading " + path, true);
  import.Read(path, true);
  MainWindow().ShowProgressBar("", false);
  // Tests the whole set, not what this file added: a set that already held probes is aligned even
  // if the file brought none.
  if (import.set->TPCount() > 0) import.Align();
  import.UpdateCounts();
}

void LoadWireRun() {
  ProbeImport import;
  if (!import.Start("CSWireRun")) return;
  const std::string path = gfGetFileNameByKind(ImportDialog(), "CSWireRun", true, "");
  if (path.empty()) return;
  MainWindow().ShowProgressBar("Loading " + path, true);
  import.Read(path, false);
  MainWindow().ShowProgressBar("", false);
  // Names and wires only: the set keeps its probes, so neither alignment nor counts follow.
}

}  // namespace

std::function<void(qsb::CircuitBoard*)>& ProbeImportWizardHook() {
  static std::function<void(qsb::CircuitBoard*)> hook;
  return hook;
}

void gsLoadBoardProbes(int16_t index) {
  switch (index) {
    case 0:
      // With no hook set the item does nothing. Without a current board the hook receives null.
      if (ProbeImportWizardHook()) ProbeImportWizardHook()(CurrentSession().CurrentBoard().get());
      break;
    case 1: Load3070Fixture(); break;
    case 2: LoadWireRun(); break;
    default: break;
  }
}

void gsLoadGenRadFixture(int16_t index) {
  // Everything other than 0 is treated as BOT below, so other indexes must be turned away here.
  if (index != 0 && index != 1) return;
  ProbeImport import;
  if (!import.Start(index == 0 ? "GenRadTOP" : "GenRadBOT")) return;
  std::string title;
  const std::string path = gfShowFileDialog(ImportDialog(), "Load GenRad Generic Fixture File",
                                            index == 0 ? "TOP" : "BOT", title, "", "", false, false);
  if (path.empty()) return;
  import.Read(path, true);
  const int32_t added = import.reader->Added();
  platform::MsgBox("Added " + std::to_string(added) + " probes to the fixture!", platform::MsgBoxStyle::OK);
  // With 0 added probes the message still appears and the counts are still refreshed; just the
  // alignment is left out.
  if (added > 0) import.Align();
  import.UpdateCounts();
}

void gsInstallBoardProbeImports() {
  frmMenu& menu = MenuForm();
  menu.SetClickHandler("mnuLoadProbes", [](int16_t index) { gsLoadBoardProbes(index); });
  menu.SetClickHandler("mnuLoadGenRadFixture", [](int16_t index) { gsLoadGenRadFixture(index); });
}

}  // namespace qx
