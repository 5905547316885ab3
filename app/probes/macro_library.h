#pragma once
// The placement macro library: `clsMacro`, one macro (its probe series, file, name, lock,
// changed flag and the summaries the grid shows), and `colMacros`, the macros of the library
// folder with the current macro, their loading and saving and the eight-column grid; the save
// question of the library and the macro-changed mark.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/probes/macro_password.h"
#include "app/probes/placement_state.h"
#include "platform/core/keyed_collection.h"

namespace qx {

class clsMacro {
 public:
  bool Changed = false;
  std::string Key;

  // The series, made empty on first read.
  colProbeSeries& ProbeSeries() { return *ProbeSeriesPtr(); }
  std::shared_ptr<colProbeSeries>& ProbeSeriesPtr();
  const std::string& Name() const { return name_; }
  void SetName(const std::string& v) { name_ = v; }
  const std::string& File() const { return file_; }
  void SetFile(const std::string& v) { file_ = v; }
  // The summary of the macro's rules, built anew from them each time and kept as the stored
  // description.
  std::string Description();
  // The description last built, or the one a file carried until the first build; Clear empties it.
  const std::string& StoredDescription() const { return description_; }
  // False silently for a missing or empty file. A damaged template loads with what was read
  // before the damage; a file that cannot be read shows "Error Loading Template: " with the
  // error's number and gives false.
  bool LoadTemplate(const std::string& path);
  std::string MinPad(int32_t padKind, int32_t side);
  std::string Probes(int32_t side);
  std::string Pads(int32_t side);
  // Writes the macro to File through a safe writer; true and Changed cleared when written. A
  // failure keeps the old file and Changed and is handed back in `error` when given.
  bool Save(std::string* error = nullptr);
  // New empty series, Changed cleared, stored description emptied.
  void Clear();
  bool Locked() const { return locked_; }
  void SetLocked(bool v) { locked_ = v, Changed = true; }
  // The verifier, or an earlier file's password in clear; empty when not locked.
  const std::string& Password() const { return password_; }
  // Takes the password as typed: empty clears it, any other becomes a new verifier.
  void SetPassword(const std::string& typed);
  bool PasswordMatches(const std::string& typed) const { return gfPasswordMatchesStored(password_, typed); }
  // The verifier to write; a clear password is turned into one first (and kept).
  std::string VerifierForWrite();
  // Takes what a fresh macro loaded (series, file, name, description; its lock when it has a
  // password), as a Clear followed by LoadTemplate would.
  void TakeLoaded(clsMacro& loaded);

 private:
  static bool gfPasswordMatchesStored(const std::string& stored, const std::string& typed);
  std::shared_ptr<colProbeSeries> series_;
  std::string name_, file_, description_, password_;
  bool locked_ = false;
};

// The library grid: cells with their text, colours and alignment, row heights, merge settings
// and scroll position, as the main window's grid control shows them.
struct MacroGridCell {
  std::string text;
  int32_t foreColor = -1;  // -1 the default
  int32_t backColor = -1;
  int32_t alignment = 0;  // 0 left centre, 1 centre centre
};
struct MacroFlexGrid {
  int32_t cols = 0;
  std::vector<std::vector<MacroGridCell>> cells;  // [row][col]
  std::vector<int32_t> rowHeights;                // twips, -1 the default
  std::vector<int32_t> colWidths;
  std::vector<bool> mergeCol;
  bool mergeRestricted = false;
  bool wordWrap = false;
  bool visible = true;
  int32_t currentRow = 0;
  int32_t topRow = 1;
  int32_t visibleRows = 20;
  int32_t Rows() const { return static_cast<int32_t>(cells.size()); }
  void SetRows(int32_t rows);
  MacroGridCell& Cell(int32_t row, int32_t col);
};

// A run of merged cells of one column: `rows` cells from (row, col) down.
struct MacroGridSpan {
  int32_t row = 0, col = 0, rows = 0;
};
// The merged cells of the grid's rows below the header: in a mergeable column, neighbouring
// cells with the same text merge downwards; with the merge restricted, a column after the first
// merges only where the column before it merged too (so each macro shows its name, description
// and lock once and its side once per side). Runs of one cell are left out.
std::vector<MacroGridSpan> gfMacroGridSpans(const MacroFlexGrid& grid);

inline constexpr int32_t kMacroGridGrey = 223 | (223 << 8) | (223 << 16);
inline constexpr int32_t kMacroGridBlue = 255 << 16;
inline constexpr int32_t kMacroGridRed = 255;
inline constexpr int32_t kMacroTopBack = 174 | (217 << 8) | (255 << 16);
inline constexpr int32_t kMacroBottomBack = 223 | (255 << 8) | (225 << 16);

class colMacros {
 public:
  using Iterator = platform::KeyedCollection<clsMacro>::Iterator;
  // A new macro named name, under key (without one when empty).
  std::shared_ptr<clsMacro> Add(const std::string& name, const std::string& key);
  std::shared_ptr<clsMacro> Item(int32_t position) const { return items_.Item(position); }
  std::shared_ptr<clsMacro> Item(const std::string& key) const { return items_.Item(key); }
  int32_t Count() const { return items_.Count(); }
  void Remove(int32_t position) { items_.Remove(position); }
  void Remove(const std::string& key) { items_.Remove(key); }
  Iterator begin() const { return items_.begin(); }
  Iterator end() const { return items_.end(); }

  void InitMacrosFlexGrid(MacroFlexGrid& grid) const;
  // Adds the folder's templates (files ending in "twt" with "<TarnwickTemplate>" in their first
  // 11 lines, not excluded by "LoadMacro:<name>"). A name already in the library (any letter
  // case) is skipped with a message; the loading goes on. Returns the messages.
  std::vector<std::string> LoadMacros(const std::string& folder);
  void FillFlexGrid(MacroFlexGrid& grid);
  void UpdateFlexGrid(MacroFlexGrid& grid, clsMacro& macro);
  void HighlightMacro(MacroFlexGrid& grid, std::string name, bool bMakeVisible);
  const std::shared_ptr<clsMacro>& CurrentMacro() const { return current_; }
  void SetCurrentMacro(std::shared_ptr<clsMacro> macro) { current_ = std::move(macro); }
  bool Changed() const;
  // Renames the macro, which keeps its place in the library: its name and key become the name.
  // False (nothing changed) for an empty name or one another macro has (any letter case).
  bool RenameMacro(clsMacro& macro, const std::string& name);
  // Saves every changed macro into the library folder; the messages of macros that failed.
  std::vector<std::string> Save();

 private:
  void WriteMacroGridRows(MacroFlexGrid& grid, clsMacro& macro, int32_t& row);
  platform::KeyedCollection<clsMacro> items_;
  std::shared_ptr<clsMacro> current_;
};

// The library folder: "DefaultPlaceProbesDir", else the user's data folder's "Templates",
// filled from the installed templates the first time it is made. Ends with "/"; empty when
// there is no user data folder.
std::string gfMacroLibraryFolder();
// The library grid the main window shows (made on first use).
MacroFlexGrid& MacroLibraryGrid();
// 7 without asking when nothing changed; else asks, saves on Yes, returns 6, 7 or 2 (also 2 when
// a macro could not be saved).
int32_t gfPromptSaveMacros();
// Saves the changed macros of the library; each macro that could not be saved is said so and
// keeps its changes. False when one could not be saved.
bool gsSaveMacroLibrary();

}  // namespace qx
