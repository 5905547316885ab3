// The placement macro library: macros, their summaries, loading and saving, and the grid.
#include "app/probes/macro_library.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <set>

#include "app/probes/macro_password.h"
#include "app/probes/macro_template.h"
#include "app/probes/place_probes.h"
#include "app/base/code_names.h"
#include "app/base/file_helpers.h"
#include "app/base/install_folder.h"
#include "app/base/probe_types.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/units.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/settings.h"

namespace qx {

namespace {

// Keeps the placement macros in a keyed collection, loads and saves them as template files, and
// shows them in a grid. A macro's summaries are worked out by walking its series, groups and
// steps; WriteMacroGridRows turns them into five grid rows per macro, and gfMacroGridSpans later
// derives the merged cells from equal texts in those rows. Changed marks decide what Save writes,
// and they are cleared only by a finished write or a fresh content. The grid needs
// InitMacrosFlexGrid before it is filled, which MacroLibraryGrid sees to on first use.
std::string NoBlanks(std::string text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

// Every step of every group of the series that count for the side (4: every series).
template <typename F>
void ForEachStep(colProbeSeries& series, int32_t side, F&& f) {
  // Null series, groups and steps are passed over, so the callback gets a valid step each time.
  // Steps come in the order of the collections.
  for (const auto& s : series) {
    if (!s || (side != 4 && s->Side() != side) || !s->mvarcolGroups) continue;
    for (const auto& g : *s->mvarcolGroups) {
      if (!g || !g->HasSteps()) continue;
      for (const auto& step : g->PlaceProbes())
        if (step) f(*step);
    }
  }
}

void DeleteUserSetting(const std::string& key) {
  platform::Services().settings->DeleteSetting(Program().settingsApp, "Settings", key);
}

}  // namespace

// ---- clsMacro ----

std::shared_ptr<colProbeSeries>& clsMacro::ProbeSeriesPtr() {
  // Returned by reference to the stored pointer, so callers can share ownership of the series, as
  // TakeLoaded does.
  if (!series_) series_ = std::make_shared<colProbeSeries>();
  return series_;
}

std::string clsMacro::Description() {
  bool allNets = false, bscanTap = false, preferredOnly = false, accessibleSeen = false,
       preferredFirst = false;
  int32_t bscan = 0;
  for (const auto& s : ProbeSeries()) {
    if (!s || !s->mvarcolGroups) continue;
    for (const auto& g : *s->mvarcolGroups) {
      if (!g) continue;
      if (g->PlaceOnNets() == 3 || g->PlaceOnNets() == 4) allNets = true;
      if (g->NetClass() == 6) bscanTap = true;
      // A group's whole rule value 1, 2 or 3 joins the macro's value as bits: output only (1)
      // and interconnect only (2) together give both (3).
      if (g->NetScan() >= 1 && g->NetScan() <= 3) bscan |= g->NetScan();
      if (!g->HasSteps()) continue;
      for (const auto& step : g->PlaceProbes()) {
        if (!step || step->StepType == 1) continue;
        const bool preferred = step->PadAccessOK(3, false);
        const bool accessible = step->PadAccessOK(0, false);
        // A step counts as preferred only when it takes access 3 but not access 0. The order of
        // the steps matters: preferredFirst is set only if such a step comes before the first
        // accessible one.
        if (preferred && !accessible) {
          preferredOnly = true;
          if (!accessibleSeen) preferredFirst = true;
        } else if (accessible) {
          accessibleSeen = true;
        }
      }
    }
  }
  std::string& text = description_;
  text = allNets ? "Probe On all nets." : "Probe on Connected nets only.";
  // If an accessible step came first and a preferred-only step later, none of the three branches
  // applies and the text says nothing about pads. A macro without steps gets the first sentence.
  if (!preferredOnly)
    text += " Accessible (or better) pads only.";
  else if (!accessibleSeen)
    text += " Preferred pads only.";
  else if (preferredFirst)
    text += " Preferred pads first, then Accessible.";
  if (bscanTap) text += " Probe BSCAN Tap Port.";
  static const char* const kScan[] = {
      " Exclude Interconnect & Output Only BSCAN Pins.", " Probe Output Only BSCAN pins.",
      " Probe Interconnect Only BSCAN pins.", " Probe Interconnect and Output Only BSCAN pins."};
  // The value indexes the table directly: 0, when no group set a rule, picks the exclude sentence,
  // and 3 picks the combined one.
  text += kScan[bscan & 3];
  return text;
}

std::string clsMacro::Probes(int32_t side) {
  // Indexed by the probe type itself, 1 to 20, with slot 0 unused. Marking first and listing
  // afterwards names each type once and in ascending order, however many series share it.
  bool marked[21] = {};
  for (const auto& s : ProbeSeries()) {
    if (!s || (side != 4 && s->Side() != side)) continue;
    const int16_t code = s->ProbeSize();
    // Guards the array write below. While the grid is being filled the error is caught and the
    // cell stays empty.
    if (code > 20) platform::Raise(platform::err::kSubscriptOutOfRange, "probe type");
    if (code >= 1) marked[code] = true;  // no probe type chosen yet: nothing to list
  }
  std::string out;
  for (int16_t c = 1; c <= 20; ++c) {
    if (!marked[c]) continue;
    if (!out.empty()) out += ", ";
    out += NoBlanks(gfGetProbeTypeName(c));
  }
  return out.empty() ? "None" : out;
}

std::string clsMacro::Pads(int32_t side) {
  // Pad types 1 to 9 index the array directly. A type is listed once if at least one step of the
  // side includes it.
  bool marked[10] = {};
  ForEachStep(ProbeSeries(), side, [&](clsPlaceProbes& step) {
    for (int32_t k = 1; k <= 9; ++k)
      if (step.IncludePadType(k)) marked[k] = true;
  });
  std::string out;
  for (int32_t k = 1; k <= 9; ++k) {
    if (!marked[k]) continue;
    if (!out.empty()) out += ", ";
    out += NoBlanks(gfGetPadTypeName(k));
  }
  return out.empty() ? "None" : out;
}

std::string clsMacro::MinPad(int32_t padKind, int32_t side) {
  // The start value of 1000 inches doubles as the sign that no step of the side includes this pad
  // kind, so the result is then "None". Otherwise the smallest width is converted from inches to
  // display units.
  float smallest = 1000.0f;
  ForEachStep(ProbeSeries(), side, [&](clsPlaceProbes& step) {
    if (step.IncludePadType(padKind) && step.PadWidth(0) < smallest) smallest = step.PadWidth(0);
  });
  if (smallest == 1000.0f) return "None";
  return platform::FormatSingle(gfConvInchesToDisplayUnits(smallest, 4));
}

bool clsMacro::LoadTemplate(const std::string& path) {
  if (!gfFileExistsNotEmpty(path)) return false;
  // std::bad_alloc derives from std::exception, so its handler must stay ahead of the general one
  // or its own error number would be lost.
  try {
    // File, name and key are set before the reading, so a failed load leaves them changed. Callers
    // therefore load into a fresh macro and drop it on failure.
    file_ = path;
    name_ = gfGetFileTitleNoExt(path);
    Key = name_;
    std::vector<std::string> lines;
    if (const int err = gfReadFileLines(path, lines); err != 0) platform::Raise(err, "reading " + path);
    // A damaged template ends its reading quietly; the macro keeps what was read.
    gsParseMacroTemplate(ProbeSeriesPtr(), lines, true, description_, password_);
    if (!password_.empty()) locked_ = true;
    // A stored "False" keeps a macro out of LoadMacros. Loading it by another route, such as the
    // Open command, removes that entry, so the next library load takes the macro again.
    if (platform::EqualsNoCase(GetTarnwickSetting("LoadMacro:" + name_, ""), "False"))
      DeleteUserSetting("LoadMacro:" + name_);
    return true;
  } catch (const platform::Error& e) {
    platform::MsgBox("Error Loading Template: " + std::to_string(e.Number()));
  } catch (const std::bad_alloc&) {
    platform::MsgBox("Error Loading Template: " + std::to_string(platform::err::kOutOfMemory));
  } catch (const std::exception&) {
    platform::MsgBox("Error Loading Template: " + std::to_string(platform::err::kInvalidArgument));
  }
  return false;
}

bool clsMacro::Save(std::string* error) {
  try {
    // The target is file_ as it stands, so it has to be set beforehand; colMacros::Save does this
    // from the macro's name. A password is written only for a locked macro.
    platform::FileTextWriter file(file_);
    gsWriteMacroTemplateLines(file, series_.get(), locked_, locked_ ? VerifierForWrite() : std::string());
    file.Commit();
    // Reached only when Commit did not throw, so a failed write keeps the macro marked for the
    // next attempt.
    Changed = false;
    return true;
  } catch (const std::exception& e) {
    if (error) *error = file_ + ": " + e.what();
    return false;
  }
}

void clsMacro::Clear() {
  // A new collection replaces the old one instead of emptying it, so whoever still shares the old
  // series keeps it intact. Name, file, password and lock are left alone.
  series_ = std::make_shared<colProbeSeries>();
  Changed = false;
  description_.clear();
}

void clsMacro::SetPassword(const std::string& typed) {
  // The typed text itself is not kept, only the verifier made from it. The lock flag is separate
  // and is not touched here.
  password_ = typed.empty() ? std::string() : gfMakePasswordVerifier(typed);
  Changed = true;
}

std::string clsMacro::VerifierForWrite() {
  // The converted value is stored back, so a second call finds a verifier and does not convert it
  // again.
  if (!password_.empty() && !gfIsPasswordVerifier(password_)) password_ = gfMakePasswordVerifier(password_);
  return password_;
}

void clsMacro::TakeLoaded(clsMacro& loaded) {
  Clear();
  // The series is shared with the loaded macro, not copied; the loaded macro is meant to be
  // discarded afterwards.
  series_ = loaded.ProbeSeriesPtr();
  file_ = loaded.file_;
  name_ = loaded.name_;
  Key = loaded.Key;
  description_ = loaded.description_;
  if (!loaded.password_.empty()) {
    password_ = loaded.password_;
    locked_ = true;
  }
}

bool clsMacro::gfPasswordMatchesStored(const std::string& stored, const std::string& typed) {
  return gfPasswordMatches(stored, typed);
}

// ---- the grid ----

void MacroFlexGrid::SetRows(int32_t rows) {
  if (rows < 0) rows = 0;
  // Added rows take their width from cols, so cols has to be set first. Rows that remain keep
  // their contents and are then brought to the current width, and added rows get the default
  // height -1.
  cells.resize(static_cast<size_t>(rows), std::vector<MacroGridCell>(static_cast<size_t>(cols)));
  for (auto& row : cells) row.resize(static_cast<size_t>(cols));
  rowHeights.resize(static_cast<size_t>(rows), -1);
}

MacroGridCell& MacroFlexGrid::Cell(int32_t row, int32_t col) {
  if (row < 0 || row >= Rows() || col < 0 || col >= cols)
    platform::Raise(platform::err::kSubscriptOutOfRange, "grid cell");
  return cells[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

// ---- colMacros ----

std::shared_ptr<clsMacro> colMacros::Add(const std::string& name, const std::string& key) {
  auto macro = std::make_shared<clsMacro>();
  macro->Key = name;
  macro->SetName(name);
  // The macro's Key is the name, while the collection files it under the key argument. A key that
  // is already taken raises an error and the new macro is dropped.
  if (!items_.Add(macro, key)) platform::Raise(platform::err::kDuplicateKey, name);
  return macro;
}

void colMacros::InitMacrosFlexGrid(MacroFlexGrid& grid) const {
  static const char* const kHeaders[] = {"Macro",  "Description", "Lock",    "Side",
                                         "Probes", "Pads",        "Min Pad", "Min Via"};
  static const int32_t kWidths[] = {2000, 3000, 500, 600, 2000, 2000, 800, 800};
  // Must come before SetRows, which sizes the header row from it; with no columns, Cell(0, c)
  // below would raise an error.
  grid.cols = 8;
  grid.cells.clear();
  grid.rowHeights.clear();
  grid.SetRows(1);
  grid.mergeRestricted = true;
  grid.mergeCol.assign(8, true);
  grid.wordWrap = true;
  grid.colWidths.assign(std::begin(kWidths), std::end(kWidths));
  for (int32_t c = 0; c < 8; ++c) {
    MacroGridCell& cell = grid.Cell(0, c);
    cell.text = kHeaders[c];
    cell.alignment = 1;
    cell.foreColor = kMacroGridBlue;
  }
}

std::vector<std::string> colMacros::LoadMacros(const std::string& folder) {
  std::vector<std::string> messages;
  std::vector<std::string> names;
  gfGetFilesInDir(folder, names, "twt");
  for (const auto& fileName : names) {
    // The names are joined without a separator, so the folder has to end with one, as
    // gfMacroLibraryFolder provides.
    const std::string path = folder + fileName;
    if (!gfFileContainsText(path, "<TarnwickTemplate>", 10)) continue;
    const std::string name = gfGetFileTitleNoExt(fileName);
    if (platform::EqualsNoCase(GetTarnwickSetting("LoadMacro:" + name, ""), "False")) continue;
    // Checked before the template is parsed, so a duplicate costs no load. Its message is
    // collected and shown after the loop, once the remaining files are in.
    if (items_.Contains(name)) {
      messages.push_back("Macro " + name + " (" + path +
                         ") was not loaded: the library already holds a macro of that name.");
      continue;
    }
    auto macro = std::make_shared<clsMacro>();
    if (!macro->LoadTemplate(path)) continue;
    items_.Add(macro, macro->Name());
  }
  for (const auto& m : messages) platform::MsgBox(m, platform::MsgBoxStyle::OK, "Load Macro Library");
  return messages;
}

void colMacros::WriteMacroGridRows(MacroFlexGrid& grid, clsMacro& macro, int32_t& row) {
  // A summary that fails gives an empty text, so one faulty macro does not stop the rest of the
  // grid from being filled.
  auto safe = [](auto f) -> std::string {
    try {
      return f();
    } catch (const std::exception&) {
      return {};
    }
  };
  const std::string probes[2] = {safe([&] { return macro.Probes(1); }),
                                 safe([&] { return macro.Probes(2); })};
  const std::string pads[2] = {safe([&] { return macro.Pads(1); }), safe([&] { return macro.Pads(2); })};
  const std::string minPad[2] = {safe([&] { return macro.MinPad(1, 1); }),
                                 safe([&] { return macro.MinPad(1, 2); })};
  const std::string minVia[2] = {safe([&] { return macro.MinPad(2, 1); }),
                                 safe([&] { return macro.MinPad(2, 2); })};
  const std::string description = safe([&] { return macro.Description(); });
  auto set = [&](int32_t r, int32_t c, const std::string& text, int32_t fore = -1) {
    try {
      MacroGridCell& cell = grid.Cell(r, c);
      cell.text = text;
      cell.foreColor = fore;
      cell.backColor = -1;
      cell.alignment = c == 2 ? 1 : 0;
    } catch (const std::exception&) {
      // A cell outside the grid is passed over.
    }
  };
  // The row counter is raised before each write, so it enters as the row above the block and
  // leaves on the block's last row. Starting from 0, the first macro fills rows 1 to 5 and the
  // second 6 to 10. Each block has two rows for the top, two for the bottom and a low grey
  // separator; the repeated texts are what lets the cells merge.
  for (int32_t i = 0; i < 5; ++i) {
    ++row;
    grid.currentRow = row;
    if (i < 4) {
      const int32_t side = i < 2 ? 0 : 1;
      set(row, 0, macro.Name());
      set(row, 1, description);
      set(row, 2, macro.Locked() ? "Yes" : "No", macro.Locked() ? kMacroGridRed : 0);
      set(row, 3, side == 0 ? "Top" : "Bottom");
      set(row, 4, probes[side]);
      set(row, 5, pads[side]);
      set(row, 6, minPad[side]);
      set(row, 7, minVia[side]);
    } else {
      if (row >= 0 && row < grid.Rows()) grid.rowHeights[static_cast<size_t>(row)] = 100;
      for (int32_t c = 0; c < grid.cols; ++c) {
        set(row, c, "");
        // The grey has to follow the text, because set puts the background back to the default.
        try {
          grid.Cell(row, c).backColor = kMacroGridGrey;
        } catch (const std::exception&) {
        }
      }
    }
  }
}

void colMacros::FillFlexGrid(MacroFlexGrid& grid) {
  grid.visible = false;
  // Cutting down to the header first discards the old cells and row heights, so an earlier
  // separator height cannot remain. Three macros then need 5 * 3 + 1 = 16 rows.
  grid.SetRows(1);
  grid.SetRows(5 * Count() + 1);
  int32_t row = 0;
  for (const auto& macro : items_) WriteMacroGridRows(grid, *macro, row);
  grid.visible = true;
}

void colMacros::UpdateFlexGrid(MacroFlexGrid& grid, clsMacro& macro) {
  for (int32_t r = 1; r < grid.Rows(); ++r) {
    if (grid.Cell(r, 0).text == macro.Name()) {
      // One row back, since WriteMacroGridRows moves on before it writes. The rewrite also resets
      // the colours, so a highlight on this macro is gone until HighlightMacro runs again.
      int32_t row = r - 1;
      WriteMacroGridRows(grid, macro, row);
      return;
    }
  }
}

void colMacros::HighlightMacro(MacroFlexGrid& grid, std::string name, bool bMakeVisible) {
  // An unknown name leaves the current macro as it is. Only when there is none does the first
  // macro become current, and name, passed by value, is then replaced by that macro's name.
  if (auto macro = items_.Item(name)) current_ = macro;
  if (!current_) {
    current_ = items_.Item(1);
    if (!current_) return;
    name = current_->Name();
  }
  int32_t first = -1;
  for (int32_t r = 1; r < grid.Rows(); ++r) {
    MacroGridCell& head = grid.Cell(r, 0);
    if (head.text == name) {
      if (first < 0) first = r;
      head.foreColor = kMacroGridBlue;
      // The side is read back from the grid's own text in column 3, so this depends on the words
      // WriteMacroGridRows puts there. Separator rows have an empty first cell and keep their
      // grey.
      const int32_t back = grid.Cell(r, 3).text == "Top" ? kMacroTopBack : kMacroBottomBack;
      for (int32_t c = 1; c < grid.cols; ++c) grid.Cell(r, c).backColor = back;
    } else if (!head.text.empty()) {
      head.foreColor = -1;
      for (int32_t c = 1; c < grid.cols; ++c) grid.Cell(r, c).backColor = -1;
    }
  }
  // Scrolls only if the macro's first row is out of view. With topRow 1 and 20 visible rows, rows
  // 1 to 20 show, so the fifth macro, starting at row 21, moves the top there.
  if (bMakeVisible && first >= 0 && (first < grid.topRow || first >= grid.topRow + grid.visibleRows))
    grid.topRow = first;
}

bool colMacros::RenameMacro(clsMacro& macro, const std::string& name) {
  if (name.empty()) return false;
  int32_t position = 0;
  // The whole library is searched before anything changes. The macro itself is left out of the
  // name comparison, so changing only the letter case of its name is allowed.
  for (int32_t i = 1; i <= items_.Count(); ++i) {
    const auto item = items_.Item(i);
    if (item.get() == &macro) position = i;
    else if (item && platform::EqualsNoCase(item->Name(), name)) return false;
  }
  if (position == 0) return false;
  // This pointer keeps the macro alive between Remove and Add; without it the removal could
  // destroy the object that the macro parameter refers to.
  const std::shared_ptr<clsMacro> kept = items_.Item(position);
  items_.Remove(position);
  items_.Add(kept, name, position);
  kept->SetName(name);
  kept->Key = name;
  return true;
}

bool colMacros::Changed() const {
  for (const auto& macro : items_)
    if (macro->Changed) return true;
  return false;
}

std::vector<std::string> colMacros::Save() {
  std::vector<std::string> failures;
  const std::string folder = gfMacroLibraryFolder();
  for (const auto& macro : items_) {
    if (!macro->Changed) continue;
    // Without a folder each changed macro is reported and keeps its mark, so the caller learns of
    // all of them.
    if (folder.empty()) {
      failures.push_back(macro->Name() + ": there is no folder for the macro library");
      continue;
    }
    // The file always follows the macro's current name, so a macro opened from elsewhere or
    // renamed is written to the library folder under that name.
    macro->SetFile(folder + macro->Name() + ".twt");
    std::string error;
    if (!macro->Save(&error)) {
      failures.push_back(error);
      continue;
    }
    if (macro == current_) SaveTarnwickSetting("DefaultTemplateFile", macro->File());
  }
  return failures;
}

std::string gfMacroLibraryFolder() {
  namespace fs = std::filesystem;
  std::string folder = GetTarnwickSetting("DefaultPlaceProbesDir", "");
  if (folder.empty()) {
    const std::string data = gfGetUserDataFolder();
    if (data.empty()) return {};  // no place to keep a library
    folder = data + "/Templates";
    std::error_code ec;
    // Templates are copied only when the folder did not exist, so one the user deletes later is
    // not brought back. The error_code forms keep file system failures from throwing.
    if (!fs::exists(folder, ec)) {
      fs::create_directories(folder, ec);
      // The first start fills the folder with the installed templates.
      const std::string shipped = gfGetInstallFolder() + "/Templates";
      for (fs::directory_iterator it(shipped, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".twt")
          fs::copy_file(it->path(), fs::path(folder) / it->path().filename(), fs::copy_options::skip_existing,
                        ec);
    }
  } else {
    folder = gfWritablePath(folder);
  }
  // Callers append a file name directly, so a separator is added unless the path already ends in
  // either kind.
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

std::vector<MacroGridSpan> gfMacroGridSpans(const MacroFlexGrid& grid) {
  std::vector<MacroGridSpan> spans;
  const int32_t rows = grid.Rows();
  auto text = [&](int32_t r, int32_t c) -> const std::string* {
    const auto& row = grid.cells[static_cast<size_t>(r)];
    return c < static_cast<int32_t>(row.size()) ? &row[static_cast<size_t>(c)].text : nullptr;
  };
  // The first row of the merged run each cell of the column before belongs to.
  std::vector<int32_t> before(static_cast<size_t>(std::max(rows, 0)), 0), here(before.size(), 0);
  for (int32_t c = 0; c < grid.cols; ++c) {
    const bool mergeable = c < static_cast<int32_t>(grid.mergeCol.size()) && grid.mergeCol[static_cast<size_t>(c)];
    int32_t start = 1;
    for (int32_t r = 1; r < rows; ++r) {
      // The test r > start keeps row 1 from being compared with the header. With the merge
      // restricted, equal texts join only if the column before has both rows in one run: if top
      // and bottom both list "None" probes, rows 2 and 3 stay apart because the side column starts
      // a new run at row 3.
      const bool joins = mergeable && r > start && text(r, c) && text(r - 1, c) && *text(r, c) == *text(r - 1, c) &&
                         (c == 0 || !grid.mergeRestricted || before[static_cast<size_t>(r)] == before[static_cast<size_t>(r - 1)]);
      if (!joins) {
        if (r - start > 1) spans.push_back({start, c, r - start});
        start = r;
      }
      // Holds the first row of the run, after the restriction was applied, so limits from columns
      // further left carry over to the right. A column that does not merge gives each row its own
      // start and thereby blocks restricted merging after it.
      here[static_cast<size_t>(r)] = start;
    }
    // The loop closes a run only when the next one begins, so the last run of the column is added
    // here.
    if (rows - start > 1) spans.push_back({start, c, rows - start});
    before.swap(here);
  }
  return spans;
}

MacroFlexGrid& MacroLibraryGrid() {
  PlacementState& s = Placement();
  if (!s.grid) {
    // Only the header exists at this point; the macro rows come with FillFlexGrid.
    s.grid = std::make_shared<MacroFlexGrid>();
    s.macros->InitMacrosFlexGrid(*s.grid);
  }
  return *s.grid;
}

int32_t gfPromptSaveMacros() {
  colMacros& library = *Placement().macros;
  // 7 is the same value as the No answer, so a caller goes on without saving in both cases.
  if (!library.Changed()) return 7;
  const auto answer = platform::MsgBox("Save changes to the Quorvex Ruvavudez Macro(s)?",
                                       platform::MsgBoxStyle::YesNoCancel, "Save Macro Library");
  // A macro that could not be saved answers Cancel: the caller (the close above all) stops with
  // the changes kept rather than going on without them.
  if (answer == platform::MsgBoxResult::Yes && !gsSaveMacroLibrary())
    return static_cast<int32_t>(platform::MsgBoxResult::Cancel);
  return static_cast<int32_t>(answer);
}

bool gsSaveMacroLibrary() {
  const auto failed = Placement().macros->Save();
  for (const auto& f : failed)
    platform::MsgBox("The macro could not be saved and keeps its changes: " + f, platform::MsgBoxStyle::OK,
                     "Save Macro Library");
  return failed.empty();
}

}  // namespace qx
