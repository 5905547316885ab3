/*
 * Collects the paths for a CAD reader that needs several files and runs the import. SetCADImport
 * and SetDataReader attach the reader and its event source first; typed or browsed paths then
 * gather in texts_, and cmdImport_Click hands them over, verifies them and runs the reader. While
 * the run is going, the root's events call back into ImportingFile, which recolours the rows. Rows
 * count from 0 here but files count from 1 in the reader, so each crossing adds or subtracts one.
 */
#include "app/views/multi_file_import.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "app/base/file_prompts.h"
#include "app/base/main_window_services.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/views/add_board_dialog.h"
#include "app/views/reader_run_boards.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "platform/core/text_compare.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// The pointer comes back on every path of the import.
struct WaitPointer {
  // Construction and destruction bracket the import, so the early return after a failed
  // verification restores the pointer too. The destructor swallows exceptions because one leaving
  // it would end the program.
  WaitPointer() { MainWindow().SetWaitCursor(true); }
  ~WaitPointer() {
    try {
      MainWindow().SetWaitCursor(false);
    } catch (...) {
    }
  }
};

}  // namespace

frmMultiFileImport::frmMultiFileImport() { colors_.fill(kBlack); }

// The root holds a callback that captures this object, so it has to be detached here. The root
// must therefore still exist when the dialog is destroyed, unless it was detached earlier.
frmMultiFileImport::~frmMultiFileImport() { SetDataReader(nullptr); }

void frmMultiFileImport::SetCADImport(qdr::CADReader* reader) {
  reader_ = reader;
  if (!reader) return;
  caption_ = "Load " + reader->CADType() + " Files";
  // A reader asking for more than kRows files is cut to the rows there are, which keeps the array
  // indexes in range.
  const int32_t files = std::min(reader->FilesRequired(), kRows);
  for (int32_t i = 1; i <= files; ++i) {
    labels_[static_cast<size_t>(i - 1)] = reader->FileDescription(i);
    visible_[static_cast<size_t>(i - 1)] = true;
  }
}

void frmMultiFileImport::SetDataReader(qdr::QuorvexDataReader* root) {
  // Only ImportingFile captures this dialog, so it is the one cleared on the root being left. The
  // Progress handler captures nothing and can stay behind.
  if (root_ && root_ != root) root_->Events().ImportingFile = nullptr;
  root_ = root;
  if (!root) return;
  root->Events().ImportingFile = [this](const std::string& path) { ImportingFile(path); };
  root->Events().Progress = [](int16_t percent) {
    try {
      MainWindow().SetProgressValue(percent);
    } catch (...) {
    }
  };
}

void frmMultiFileImport::SetText(int32_t row, const std::string& text) {
  if (row < 0 || row >= kRows) return;
  texts_[static_cast<size_t>(row)] = text;
  importEnabled_ = true;
}

void frmMultiFileImport::BrowseForFile(int32_t row) {
  if (!reader_ || row < 0 || row >= kRows || row >= reader_->FilesRequired()) return;
  const std::string title = "Select " + reader_->CADType() + " " + reader_->FileDescription(row + 1) + " File";
  std::string initial;
  const bool allegro = reader_->Key() == "ca";
  const std::string path = gfPromptForCADFile(dialog_, title, reader_->CADType(), reader_->FileExtension(row + 1),
                                              true, initial, allegro ? "txt" : "", {});
  if (path.empty()) return;
  texts_[static_cast<size_t>(row)] = path;
  const std::string folder = gfGetPathOnly(path);
  const std::string stem = gfGetFileTitleBeforeDot(path);
  Program().lastImportedCAD = path;
  const int32_t files = std::min(reader_->FilesRequired(), kRows);
  // Fills only rows still empty, so a path already entered is never replaced. With "x.b" chosen
  // and extension "p" for another row, "x.p" in the same folder is tried first, then that row's
  // fixed file title; the first candidate that exists and isn't empty wins.
  for (int32_t i = 0; i < files; ++i) {
    std::string& text = texts_[static_cast<size_t>(i)];
    if (i == row || !text.empty()) continue;
    const std::string ext = reader_->FileExtension(i + 1);
    const std::string fileTitle = reader_->FileTitle(i + 1);
    std::vector<std::string> tries;
    if (!ext.empty()) tries.push_back(folder + stem + "." + ext);
    if (!fileTitle.empty()) tries.push_back(folder + fileTitle);
    if (reader_->CADType() == "Corvane 3070" && fileTitle == "Fixture") tries.push_back(folder + "Fixture/Fixture");
    for (const std::string& candidate : tries)
      if (gfFileExistsNotEmpty(candidate)) {
        text = candidate;
        break;
      }
  }
  importEnabled_ = true;
}

bool frmMultiFileImport::cmdImport_Click() {
  if (!reader_) return false;
  // The check covers visible rows only and stops at the first gap, before any state changes, so
  // Import stays enabled for another attempt.
  for (int32_t i = 0; i < kRows; ++i)
    if (visible_[static_cast<size_t>(i)] && texts_[static_cast<size_t>(i)].empty() && reader_->FileRequired(i + 1)) {
      platform::MsgBox(reader_->FileDescription(i + 1) + " is a required file!");
      return false;
    }
  importEnabled_ = false;
  bool added = false;
  {
    WaitPointer wait;
    const int32_t files = std::min(reader_->FilesRequired(), kRows);
    for (int32_t j = 1; j <= files; ++j) reader_->SetFilePath(j, texts_[static_cast<size_t>(j - 1)]);
    if (!reader_->VerifyFiles()) {
      importEnabled_ = true;
      return false;
    }
    auto product = CurrentSession().CurrentProduct();
    // The board count before the run lets KeepBoardsOfRun tell the boards of this run from those
    // already in the product. Without a product it is 0.
    const int32_t before = product ? product->CircuitBoards().Count() : 0;
    try {
      added = reader_->Run();
    } catch (const std::exception& e) {
      platform::MsgBox("Error loading " + texts_[0] + "! " + e.what(), platform::MsgBoxStyle::Exclamation);
      added = false;
    }
    // Called after a failed run as well, with added false, and its answer replaces the reader's
    // own result.
    added = KeepBoardsOfRun(product.get(), before, added, *reader_, texts_[0]);
    gbCBAdded() = added;
    if (added) gsSaveFolderSetting(texts_[0], "DefaultFixtureDir");
  }
  MainWindow().ShowProgressBar({}, false);
  platform::DoEvents();
  // The dialog closes even when the run failed or added nothing. A true result means only that the
  // run was attempted; gbCBAdded() tells whether boards came in.
  closed_ = true;
  return true;
}

void frmMultiFileImport::ImportingFile(const std::string& path) {
  MainWindow().ShowProgressBar("Loading " + path, true);
  // The match is by exact text, so a row lights up only if the reader reports the path just as it
  // was handed over. Two rows with the same path both turn magenta.
  for (int32_t i = 0; i < kRows; ++i)
    colors_[static_cast<size_t>(i)] = texts_[static_cast<size_t>(i)] == path ? kMagenta : kBlack;
  if (rowsChanged) rowsChanged();
}

}  // namespace qx
