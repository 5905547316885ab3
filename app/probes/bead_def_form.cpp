// The bead definition window without its widgets.
#include "app/probes/bead_def_form.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "app/base/dft_spacing_table.h"
#include "app/base/file_prompts.h"
#include "app/base/input_prompts.h"
#include "app/base/install_folder.h"
#include "app/base/program_settings.h"
#include "app/base/units.h"
#include "app/model/bead_edit.h"
#include "boardlib/fileformat/file_helpers.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/command_table.h"
#include "platform/ui/messages.h"

namespace qx {
namespace {

using platform::MsgBoxResult;
using platform::MsgBoxStyle;

// The range of a typed cell in inches (plain for the aspect ratio); none: no range test.
struct BeadCellRange {
  // When false, BeforeColUpdate takes the text without a range test; min and max are then unused
  // zeros.
  bool checked;
  float min, max;
  bool plain;
};

// Columns are numbered in the order of GridCaptions. Grid 0 has limits for columns 0 to 5 only,
// since its later columns are not typed in. Any grid but 0 shares one range, 0.001 to 0.1, except
// column 4 of grid 1, which has none.
BeadCellRange BeadCellRangeOf(int32_t grid, int32_t column) {
  if (grid == 0) {
    switch (column) {
      case 0:
      case 1: return {true, 0.0025f, 0.2f, false};
      case 2: return {true, 0.0f, 0.02f, false};
      case 3: return {true, 0.0f, 0.05f, false};
      case 4: return {true, 1.0f, 10.0f, true};
      case 5: return {true, 0.003f, 0.01f, false};
      default: return {false, 0, 0, false};
    }
  }
  if (grid == 1 && column == 4) return {false, 0, 0, false};
  return {true, 0.001f, 0.1f, false};
}

// A pop-up of captions; the index chosen, -1 when dismissed.
int32_t BeadPopupChoice(const std::vector<std::string>& captions) {
  // Each row's key is its index as text, so the answer's key can be parsed straight back into an
  // index of captions.
  std::vector<platform::Command> rows;
  for (size_t i = 0; i < captions.size(); ++i) {
    platform::Command c;
    c.key = std::to_string(i);
    c.caption = captions[i];
    rows.push_back(c);
  }
  platform::PopupRequest request;
  request.rows = &rows;
  const platform::PopupAnswer answer = platform::Messages().PopupMenu(request);
  int32_t chosen = -1;
  if (answer.dismissed || !platform::TryParseInt32(answer.key, chosen)) return -1;
  return chosen;
}

// Tells a real, non-empty file from an empty path, a folder or a setting that is no path at all,
// such as the "Default1" that ResetMenu_Click stores. On an error file_size gives the largest
// possible value, which would pass the test for more than 0, so the closing check of ec is what
// turns that case into false.
bool BeadFileHasText(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > 0 &&
         !ec;
}

}  // namespace

// One grid's rows, served by the design's table members.
class frmBeadDef::GridRows final : public platform::DataGridSource {
 public:
  GridRows(frmBeadDef& form, int32_t grid) : form_(form), grid_(grid) {}
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& start, bool prior) override {
    // The design is looked up at each call, not kept, because the constructor makes these sources
    // before SetBeadsEdit has handed over a design. Until then the grid gets zero rows.
    clsBeadEdit* edit = form_.edit_;
    if (!edit) {
      buffer.SetRowsFilled(0);
      return;
    }
    if (grid_ == 0)
      edit->BeadDef_UnboundReadData(buffer, start, prior);
    else if (grid_ == 1)
      edit->ViaBeadDef_UnboundReadData(buffer, start, prior);
    else
      edit->PadBeadDef_UnboundReadData(buffer, start, prior);
  }

 private:
  // The form owns this object through grids_, so the reference lives as long as it is needed.
  frmBeadDef& form_;
  int32_t grid_;
};

frmBeadDef::frmBeadDef() {
  // One source per grid, in grid order; GridSource relies on exactly these three being there.
  for (int32_t g = 0; g < 3; ++g) grids_.push_back(std::make_unique<GridRows>(*this, g));
}

// Defined here and not in the header because the unique_ptr members need the full GridRows type,
// which only this file has.
frmBeadDef::~frmBeadDef() = default;

// The design is borrowed, not owned, and must outlive its use here. CopyBeadDefs has to run before
// the first edit, since it takes the state that RestoreBeadDefs brings back on Cancel. Clearing
// closed_ lets the same form object be shown again.
void frmBeadDef::SetBeadsEdit(clsBeadEdit& beadsEdit) {
  edit_ = &beadsEdit;
  closed_ = false;
  edit_->CopyBeadDefs();
  RefreshDisplay();
}

// Refreshes only the two texts kept in the form. The grid rows are not cached here; GridRows reads
// them from the design when asked.
void frmBeadDef::RefreshDisplay() {
  if (!edit_) return;
  description_ = edit_->Description();
  regErrorLabel_ = RegErrorCaption();
}

std::string frmBeadDef::RegErrorCaption() const {
  return "Solder Mask Registration Error: " +
         platform::FormatSingle(gfConvInchesToDisplayUnits(gfDFTSpacing(kDftMaskRegistration), 0));
}

// The position of a caption is the column number used by EditCell and BeadCellRangeOf: in grid 0,
// "Bead Width" is 2 and "Solder Mask Width" is 6. Any grid number but 0 and 1 gets the pad
// captions, as DefTable gives the pad table.
std::vector<std::string> frmBeadDef::GridCaptions(int32_t grid) {
  if (grid == 0)
    return {"Min Trace Width", "Max Trace Width",   "Bead Width",         "Bead Length",     "Aspect Ratio",
            "Bead Height",     "Solder Mask Width", "Calc Paste Stencil Side", "Max Spring Force"};
  if (grid == 1) return {"Min Diam", "Max Diam", "Max Drill", "SM Diam", "PM Diam"};
  return {"Min Diam", "Max Diam", "SM Diam", "PM Diam"};
}

platform::DataGridSource& frmBeadDef::GridSource(int32_t grid) {
  // A grid number outside 0 to 2 falls back to the trace grid, so at() does not throw.
  return *grids_.at(static_cast<size_t>(grid < 0 || grid > 2 ? 0 : grid));
}

void frmBeadDef::SelectTab(int32_t tab) {
  if (tab >= 0 && tab <= 2) tab_ = tab;
}

// Gives empty text without a design and also when the design throws for the cell, so an input box
// can still open, with nothing proposed.
std::string frmBeadDef::CellText(int32_t grid, int32_t row, int32_t column) const {
  try {
    return edit_ ? edit_->BeadDefCellText(grid, row, column) : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

// The row is checked against the table itself before anything is asked. Trace columns 2 and 6 go
// through menus because their stored values include codes as well as widths; other editable cells
// pass BeforeColUpdate and then AfterColUpdate.
bool frmBeadDef::EditCell(int32_t grid, int32_t row, int32_t column) {
  if (!edit_ || row < 0 || static_cast<size_t>(row) >= edit_->DefTable(grid).size()) return false;
  if (grid == 0 && column == 2) {
    const int32_t item = BeadPopupChoice({"Trace Defined", "Mask Defined"});
    if (item < 0) return false;
    mnuBeadType_Click(item, row);
    return true;
  }
  if (grid == 0 && column == 6) {
    const int32_t item = BeadPopupChoice({"Bead Width + 2 * SM Reg Err", "Bead Width + SM Reg Err", "Fixed"});
    if (item < 0) return false;
    mnuSMWidth_Click(item, row);
    return true;
  }
  // The last two trace columns take no input, so they are turned away before an input box opens.
  if (grid == 0 && column >= 7) return false;
  const std::string text = platform::InputBox(GridCaptions(grid).at(static_cast<size_t>(column)), kCaption,
                                              CellText(grid, row, column));
  // Empty text counts as no edit and leaves the cell alone, without running the range check.
  if (text.empty() || !BeforeColUpdate(grid, column, text)) return false;
  AfterColUpdate(grid, column, row, text);
  return true;
}

// For example, an aspect ratio of 12 lies outside 1 to 10 and gives false. Trace columns from 6 on
// are refused whatever the text is; mnuSMWidth_Click stores column 6 by calling AfterColUpdate
// directly.
bool frmBeadDef::BeforeColUpdate(int32_t grid, int32_t column, const std::string& text) const {
  const BeadCellRange range = BeadCellRangeOf(grid, column);
  if (grid == 0 && column >= 6) return false;
  if (!range.checked) return true;
  return gfCheckSngInRange(text, range.min, range.max, true, range.plain);
}

// Does no checking of its own, so a caller must have tested the text first.
void frmBeadDef::AfterColUpdate(int32_t grid, int32_t column, int32_t row, const std::string& text) {
  if (edit_) edit_->BeadsDef_AfterColUpdate(grid, column, row, text);
}

// Acts only while the trace tab is selected, as the row belongs to the trace grid. A bead width of
// 0 is the mark for a trace defined bead: CalculatePMSide then takes the width from the row's
// trace range instead.
void frmBeadDef::mnuBeadType_Click(int32_t item, int32_t row) {
  if (!edit_ || tab_ != 0) return;
  if (item == 0) {
    AfterColUpdate(0, 2, row, "0");
  } else if (item == 1) {
    const std::string answer =
        platform::InputBox("Enter the mask defined bead width.", "Set Bead Type", CellText(0, row, 2));
    // The same limits as BeadCellRangeOf gives for this column, repeated here because this path
    // does not go through BeforeColUpdate.
    if (gfCheckSngInRange(answer, 0.0f, 0.02f, true, false)) AfterColUpdate(0, 2, row, answer);
  }
}

// The codes stored are those MakeBead reads in SMSize: 0 adds the allowance twice, -1 adds it
// once, and another value is the width itself. With a bead width of 0.006 and an allowance of
// 0.002, that makes 0.010 and 0.008.
void frmBeadDef::mnuSMWidth_Click(int32_t item, int32_t row) {
  if (!edit_ || tab_ != 0) return;
  if (item == 0) {
    AfterColUpdate(0, 6, row, "0");
  } else if (item == 1) {
    AfterColUpdate(0, 6, row, "-1");
  } else if (item == 2) {
    std::string shown = CellText(0, row, 6);
    double number = 0;
    // A cell that shows words instead of a number would be a useless proposal for a width, so the
    // box then opens empty.
    if (!platform::TryParseDouble(shown, number)) shown.clear();
    const std::string answer = platform::InputBox("Enter the solder mask width.", "Set Solder Mask Width", shown);
    if (gfCheckSngInRange(answer, 0.0f, 0.02f, true, false)) AfterColUpdate(0, 6, row, answer);
  }
}

// Works without a design, because the error lives in the program's spacing table and not in the
// bead tables.
void frmBeadDef::mnuEditRegError_Click() {
  const std::string shown =
      platform::FormatSingle(gfConvInchesToDisplayUnits(gfDFTSpacing(kDftMaskRegistration), 0));
  const std::string answer =
      platform::InputBox("Enter the new solder mask registration error.", "Edit Registration Error", shown);
  if (!gfCheckSngInRange(answer, 0.001f, 0.005f, true, false)) return;
  std::string text = answer;
  // A decimal comma becomes a point before the number is read, so "2,5" is read as "2.5".
  std::replace(text.begin(), text.end(), ',', '.');
  // The typed value is in display units while the spacing table holds inches, so it is converted
  // before it is stored.
  const float inches = gfConvDisplayUnitsToInches(platform::LeadingSingle(text), 5);
  gsSetDFTSpacing(kDftMaskRegistration, inches);
  regErrorLabel_ = RegErrorCaption();
  // BeadDefsChanged returns a reference to one flag shared by all designs; setting it makes OK,
  // Cancel and the close box treat the tables as edited.
  clsBeadEdit::BeadDefsChanged() = true;
}

void frmBeadDef::txtDescription_LostFocus(const std::string& text) {
  if (!edit_) return;
  edit_->SetDescription(text);
  description_ = text;
  clsBeadEdit::BeadDefsChanged() = true;
}

void frmBeadDef::ShowDesignCaption() {
  // The callback is optional, and calling an empty std::function would throw.
  if (edit_ && showDesignCaption) showDesignCaption(edit_->Caption());
}

// Commands act on the grid of the selected tab. Only "Add" gives a row; each other key, known or
// not, ends in -1.
int32_t frmBeadDef::tbBeads_ButtonClick(const std::string& key, const std::vector<std::string>& selected) {
  if (!edit_) return -1;
  if (key == "Load") {
    // The toolbar loads at once; the File menu's open asks about unsaved edits first.
    OpenBeadDefFile();
    ShowDesignCaption();
  } else if (key == "Save") {
    // The empty path makes SaveBeadDefFile ask for a file name even when a file is remembered.
    SaveBeadDefFile({});
    ShowDesignCaption();
  } else if (key == "Add") {
    return edit_->AddBeadDef(tab_);
  } else if (key == "Delete") {
    if (selected.empty()) {
      platform::MsgBox("No Rows Selected!");
    } else {
      edit_->DeleteSelectedBeadDefRows(selected, tab_);
    }
  }
  return -1;
}

void frmBeadDef::ResetMenu_Click(const std::string& key) {
  if (!edit_) return;
  // One row per menu key: the question to confirm, the number InitBeadsDef takes, and the text to
  // remember as the bead file, or null to leave that setting alone.
  struct Reset {
    const char* key;
    const char* question;
    int32_t variant;
    const char* remembered;
  };
  static const Reset kResets[] = {
      {"RBD2M", "This will reset the Trace bead definition table, optimized for 2 Mil reg error. Continue?", 1,
       "Default1"},
      {"RBD3M", "This will reset the Trace bead definition table, optimized for 3 mil reg error. Continue?", 2,
       "Default2"},
      {"RBVD", "This will reset the uVia bead definition table. Continue?", 5, nullptr},
      {"RBPD", "This will reset the uPad bead definition table. Continue?", 6, nullptr},
  };
  for (const Reset& r : kResets) {
    if (key != r.key) continue;
    if (platform::MsgBox(r.question, MsgBoxStyle::YesNo) == MsgBoxResult::Yes) {
      edit_->InitBeadsDef(r.variant);
      // The name stored is no file path, so a later save that finds no such file asks where to
      // write instead of writing over the file used before the reset.
      if (r.remembered) SaveTarnwickSetting("DefaultBeadFile", r.remembered);
      // Needed after the trace resets, which change the description and the registration error
      // along with the table.
      RefreshDisplay();
    }
    ShowDesignCaption();
  }
}

bool frmBeadDef::OpenAfterAsking() {
  if (clsBeadEdit::BeadDefsChanged()) {
    const MsgBoxResult answer =
        platform::MsgBox("The bead definition tables have changed!, Save Changes?", MsgBoxStyle::YesNoCancel);
    if (answer == MsgBoxResult::Cancel) return false;
    // Only a save that was not made stops the open; one that failed has said why.
    if (answer == MsgBoxResult::Yes && SaveBeadDefFile({}) == 2) return false;
  }
  return OpenBeadDefFile();
}

void frmBeadDef::mnuFile_Click(int32_t index) {
  if (!edit_) return;
  if (index == 0)
    OpenAfterAsking();
  else if (index == 1)
    SaveBeadDefFile({});
  ShowDesignCaption();
}

bool frmBeadDef::OpenBeadDefFile() {
  if (!edit_) return false;
  std::string title;
  const std::string path =
      gfShowFileDialog(dialog_, "Open Beads Definition File", "bdf", title, "", std::string(), false, false);
  if (path.empty()) return false;
  if (!edit_->OpenBeadDefinitionFileTellingUser(path)) return false;
  // Remembered only after a successful read, so a cancelled dialog or an unreadable file leaves
  // the previous setting in place.
  SaveTarnwickSetting("DefaultBeadFile", path);
  RefreshDisplay();
  return true;
}

// An existing, non-empty path is written without a question; any other path leads to the dialog.
// The result decides what callers do: cmdOK_Click closes only on 1, while QueryUnload and
// OpenAfterAsking stop only on 2.
int32_t frmBeadDef::SaveBeadDefFile(const std::string& path) {
  if (!edit_) return 2;
  // Any error on the way (the dialog, the folders, remembering the file) gives 0 and says why.
  try {
    std::string target = path;
    if (!BeadFileHasText(path)) {
      const std::string remembered = GetTarnwickSetting("DefaultBeadFile", "");
      std::string folder, name;
      if (BeadFileHasText(remembered)) {
        const std::filesystem::path p(remembered);
        folder = p.parent_path().string();
        name = p.filename().string();
        // Cuts at the first dot, so "board.v2.bdf" is proposed as "board". A name without a dot is
        // kept whole, because substr then runs to the end.
        name = name.substr(0, name.find('.'));
      } else {
        // The design's own files go to the user's copy of the templates folder.
        folder = gfWritablePath(gfGetInstallFolder() + "/Templates");
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
      }
      target = gfPromptSaveFileName(dialog_, "Save Beads Definition File", "bdf", folder, name);
      // The overwrite question is about the writable path, as that is the file really written
      // below. Leaving here has changed nothing yet.
      if (target.empty() || !gfConfirmOverwrite(gfWritablePath(target))) return 2;
    }
    if (const std::string writable = gfWritablePath(target); writable != target) {
      // A file of the install folder goes to the user's copy of it, whose folder may be new.
      std::error_code ec;
      std::filesystem::create_directories(std::filesystem::path(writable).parent_path(), ec);
      target = writable;
    }
    // A file that does not open is reported by the open itself ("Error opening file: " and why).
    std::unique_ptr<platform::FileTextWriter> file;
    if (!qsb::gfOpenOutputFile(target, file) || !file) return 2;
    // Handles platform errors here, where the target is known and can be named in the message;
    // another kind of exception goes on to the outer handlers.
    try {
      edit_->SaveBeadDefinitionFile(*file);
      file->Commit();
    } catch (const platform::Error& e) {
      platform::MsgBox("Error saving file: " + target + " " + e.Description());
      return 0;
    }
    // Done only after Commit, so a failed write leaves the tables marked as changed and the old
    // file remembered.
    clsBeadEdit::BeadDefsChanged() = false;
    SaveTarnwickSetting("DefaultBeadFile", target);
    return 1;
  } catch (const platform::Error& e) {
    platform::MsgBox("Error saving file: " + e.Description());
  } catch (const std::exception& e) {
    platform::MsgBox(std::string("Error saving file: ") + e.what());
  }
  return 0;
}

// Without changes the window closes at once. With changes, a cancelled or failed save leaves it
// open and the flag set.
void frmBeadDef::cmdOK_Click() {
  if (clsBeadEdit::BeadDefsChanged() && SaveBeadDefFile(GetTarnwickSetting("DefaultBeadFile", "")) != 1) return;
  closed_ = true;
}

// A refusal returns before anything is touched. RestoreBeadDefs brings back the tables copied in
// SetBeadsEdit, and the flag is cleared so that QueryUnload does not ask again.
void frmBeadDef::cmdCancel_Click() {
  if (clsBeadEdit::BeadDefsChanged()) {
    if (platform::MsgBox("This will discard changes to the bead definition tables! Continue?", MsgBoxStyle::YesNo) !=
        MsgBoxResult::Yes)
      return;
    if (edit_) edit_->RestoreBeadDefs();
    clsBeadEdit::BeadDefsChanged() = false;
  }
  closed_ = true;
}

bool frmBeadDef::QueryUnload() {
  // After OK or Cancel closed_ is already set, so the close that follows passes without a second
  // question.
  if (closed_ || !clsBeadEdit::BeadDefsChanged()) {
    closed_ = true;
    return true;
  }
  const MsgBoxResult answer =
      platform::MsgBox("The Bead Definition Tables have changed! Save Changes?", MsgBoxStyle::YesNoCancel);
  if (answer == MsgBoxResult::Cancel) return false;
  if (answer == MsgBoxResult::Yes) {
    // A save cancelled or whose file could not be made keeps the window open; one that failed
    // while writing has said so, and the window closes with the edits kept in the design.
    if (SaveBeadDefFile(GetTarnwickSetting("DefaultBeadFile", "")) == 2) return false;
  } else {
    clsBeadEdit::BeadDefsChanged() = false;
  }
  closed_ = true;
  return true;
}

}  // namespace qx
