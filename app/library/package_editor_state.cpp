/*
 * Holds the package editor's state: which package is current, what was edited in it, and the rows
 * its grids show. SetCB takes a board, makes packages from the parts of all boards in its product
 * and shows the package of the board's current part. Each change of package passes through
 * ShowPackage, which first settles unsaved edits and then takes a backup copy for a later "No".
 * Edits touch only the package and raise change flags; CommitPackageEdits uses these flags to pass
 * the edits on to the parts. QueryClose asks about whatever is still unsaved.
 */
#include "app/library/package_editor_state.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "app/base/file_helpers.h"
#include "app/base/input_prompts.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/saved_file.h"
#include "app/base/session.h"
#include "app/base/units.h"
#include "app/library/edge_connectors.h"
#include "app/library/package_library.h"
#include "app/library/package_value_prompts.h"
#include "app/probes/keepout_files.h"
#include "app/probes/probe_keepout.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/views/package_viewer.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"

namespace qx {

using qsb::qviAxes;
using qsb::qviPadMetric;
using qsb::qviSides;

namespace {

constexpr float kPkgEdOutlineLimit = 10.0f;  // inches either side of the package origin

// A package without an outline counts as source 0 and so reads "Part", the same as source 1; a
// number outside 0 to 4 gives a blank cell.
std::string PkgEdSource(qsb::GCPackage& package) {
  const auto& body = package.pfBodyOutlineIfAny();
  const int32_t source = body ? body->DesignSource() : 0;
  switch (source) {
    case 0:
    case 1: return "Part";
    case 2: return "CAD";
    case 3: return "Library";
    case 4: return "Edit";
    default: return "";
  }
}

bool PkgEdIsMergeFailure(const std::string& name) {
  const auto& names = PackageLibrary().mismatchedNames;
  // The names start at the second element; the first slot is passed over, so the list must always
  // hold at least that one. The comparison heeds letter case.
  return std::find(names.begin() + 1, names.end(), name) != names.end();
}

std::string PkgEdVertexTypeName(qsb::qviPolyGonElementType type) {
  switch (type) {
    case qsb::qviPolyGonElementType::qvPGDStartAt: return "Start At";
    case qsb::qviPolyGonElementType::qvPGDLINETO: return "Line To";
    case qsb::qviPolyGonElementType::qvPGDCIRCARCTO: return "Circular Arc To";
    case qsb::qviPolyGonElementType::qvPGDENDLINE: return "End Line";
    default: return "";
  }
}

}  // namespace

// Lengths are held in inches; this turns one into the text shown in the window's units, with the
// given number of digits.
std::string PackageEditorState::ValueText(float inches, int digits) {
  return platform::FormatSingle(pfReadValue(inches, digits));
}

PackageEditorState::~PackageEditorState() {
  // The editor units live outside this object, so an editor that never set them must not reset
  // them for another one.
  if (ownUnits_) gsSetPackageEditorUnits(-1);
}

void PackageEditorState::RefreshDisplay(int32_t units) {
  gsSetPackageEditorUnits(units);
  ownUnits_ = true;  // before the viewer hears of it
  // The viewer is told only when its units really differ.
  if (viewer_ && static_cast<int32_t>(viewer_->Units()) != units) viewer_->SetUnits(static_cast<qsb::qviUnits>(units));
  if (viewer_) {
    // The viewer's grid: dots with the ruler, in the window's units.
    qsb::GridView& grid = viewer_->Grid();
    grid.SetDisplayUnits(static_cast<qsb::qviUnits>(units));
    grid.SetStyle(qsb::qviGridViewStyle::qvGVSDots);
    grid.SetView(qsb::qviGridView::qvGVRuler);
    grid.SetVisible(true);
  }
  if (displayRefreshed) displayRefreshed();
}

// ---- Entering the editor ----

void PackageEditorState::SetCB(qsb::CircuitBoard* board) {
  // A board outside a product has no package library to edit; the call then leaves the earlier
  // board and lists as they were.
  if (!board || !board->Container()) return;
  cb_ = board;
  qsb::Product& product = *board->Container();
  // Points into the product's own library and owns nothing, so the product has to outlive its use
  // here.
  packages_ = &product.Packages();
  if (showProgress) showProgress(true);
  {
    // The edited board's progress moves the window's bar while its packages are made; the
    // handler the board had before hears it too and is put back afterwards.
    auto& event = board->Events().MakePackagesProgress;
    // A copy, not a reference: the next statement overwrites the event, and the old handler is
    // still needed, both for passing progress on and for putting it back.
    const auto before = event;
    event = [this, before](float percent) {
      if (progressBar) progressBar(static_cast<int32_t>(percent), 100, true);
      if (before) before(percent);
    };
    // The destructor puts the old handler back however the block is left, also by an exception.
    // Otherwise the board would keep a handler that points to this object after the editor is
    // gone.
    struct Restore {
      std::function<void(float)>& event;
      std::function<void(float)> before;
      ~Restore() { event = before; }
    } restore{event, before};
    auto& boards = product.CircuitBoards();
    // Packages are made for each board of the product, since they share one library; only the
    // edited board's progress reaches the window's bar.
    for (int32_t b = 1; b <= boards.Count(); ++b)
      if (auto cb = boards.Item(b)) packages_->MakePackagesFromParts(cb.get());
  }
  // The removal comes before the two lists below are built: the source lists hold positions in the
  // library, and removing entries afterwards would shift them. The duplicate list would likewise
  // still name removed packages.
  DeletePackagesWithoutParts();
  FindDuplicatePinNames();
  ShowSourceCounts();
  if (showProgress) showProgress(false);
  // Opens on the package of the board's current part, if there is one. Suppression keeps the
  // freshly filled parts list from making another part current.
  auto parts = board->Parts();
  if (parts && parts->Current())
    if (auto package = parts->Current()->Package()) SetPackageView(package, true);
}

// Collects the package references of all parts in the product and returns the keys of the packages
// that neither by name nor by any alias occur among them. Needs a board with a container, as SetCB
// ensures before it calls.
std::vector<std::string> PackageEditorState::PackagesWithoutParts() const {
  // One pass over the product's parts, not one per package.
  std::set<std::string> used;
  auto& boards = cb_->Container()->CircuitBoards();
  for (int32_t b = 1; b <= boards.Count(); ++b) {
    auto cb = boards.Item(b);
    auto parts = cb ? cb->Parts() : nullptr;
    if (!parts) continue;
    for (int32_t k = 1; k <= parts->Count(); ++k)
      if (auto part = parts->Item(k)) used.insert(part->PackageRef());
  }
  std::vector<std::string> unused;
  for (const auto& p : *packages_) {
    if (!p || used.count(p->Name())) continue;
    bool byAlias = false;
    for (int32_t a = 1; a <= p->AliasCount() && !byAlias; ++a) byAlias = used.count(p->Alias(a)) > 0;
    // The package being shown is spared even if no part uses it, so it does not leave the library
    // while the editor works on it.
    if (!byAlias && !(current_ && current_->Key() == p->Key())) unused.push_back(p->Key());
  }
  return unused;
}

// Returns how many packages were removed; 0 also stands for a declined question.
int32_t PackageEditorState::DeletePackagesWithoutParts() {
  // Packages merged from the library or left after their parts were deleted belong to the
  // product: they leave it only when the user agrees.
  const std::vector<std::string> unused = PackagesWithoutParts();
  if (unused.empty()) return 0;
  const std::string question = unused.size() == 1
                                   ? "Remove the 1 package no part uses?"
                                   : "Remove the " + std::to_string(unused.size()) + " packages no part uses?";
  if (platform::MsgBox(question, platform::MsgBoxStyle::YesNo, "Package Editor") != platform::MsgBoxResult::Yes)
    return 0;
  // Keys stay valid while entries go, whereas positions would shift with each removal.
  for (const std::string& key : unused) packages_->Remove(key);
  return static_cast<int32_t>(unused.size());
}

// Lists the packages in which some pin name occurs twice. Names are compared exactly, so "a1" and
// "A1" differ, while two pins with empty names count as a duplicate.
void PackageEditorState::FindDuplicatePinNames() {
  duplicates_.clear();
  for (const auto& p : *packages_) {
    if (!p) continue;
    std::set<std::string> seen;
    for (int32_t i = 1; i <= p->PinCount(); ++i)
      if (!seen.insert(p->PinName(i)).second) {
        duplicates_.push_back(p->Name());
        // One repeated name is enough; leaving the loop here keeps a package from being listed
        // more than once.
        break;
      }
  }
}

// ---- The current package ----

bool PackageEditorState::PackageChanged() const {
  // Decides whether the user is asked before the package is left. It reads propertiesChanged_,
  // which survives a commit, so a package with a changed height, pitch or pin type still counts
  // after its edits were given to the parts.
  return aliasesChanged_ || pinsChanged_ || outlineChanged_ || keepoutChanged_ || propertiesChanged_;
}

void PackageEditorState::ClearChangeFlags() {
  aliasesChanged_ = pinsChanged_ = outlineChanged_ = keepoutChanged_ = propertiesChanged_ = false;
  propertiesSinceCommit_ = keepoutSinceCommit_ = false;
}

// Unlike PackageChanged, this reads the flags counted since the last commit: after a commit the
// property edit still counts as a change there, but there is nothing new to save here.
bool PackageEditorState::SaveChangesEnabled() const {
  return aliasesChanged_ || pinsChanged_ || outlineChanged_ || keepoutSinceCommit_ || propertiesSinceCommit_ ||
         saveOutlineEnabled_;
}

// Makes the present state the new baseline: a fresh copy is taken, and the package's changed mark
// and all flags are cleared. A caller that wants one of these marks to last has to set it again
// afterwards. Needs a current package.
void PackageEditorState::BackupPackage() {
  backup_ = std::make_unique<qsb::GCPackage>();
  current_->Copy(*backup_);
  // The aliases are carried over one by one beside Copy, because restoring the backup reads them
  // from it.
  for (int32_t a = 1; a <= current_->AliasCount(); ++a) backup_->SetAlias(a, current_->Alias(a));
  current_->SetChanged(false);
  ClearChangeFlags();
  saveOutlineEnabled_ = false;
}

// The way in for packages of the product. It is closed while the "Library" tab is shown, so a
// selection elsewhere cannot replace the library package on view there.
void PackageEditorState::SetPackageView(const std::shared_ptr<qsb::GCPackage>& package, bool suppress) {
  if (!package || tab_ == kTabLibrary) return;
  if (package == current_) return;  // the view only redraws it
  ShowPackage(package, suppress, true);
}

// The way in for a package read from the library. It works on any tab and selects no row, since
// the package need not be in the product's list.
void PackageEditorState::SetLibraryView(const std::shared_ptr<qsb::GCPackage>& package, bool suppress) {
  if (!package || package == current_) return;
  ShowPackage(package, suppress, false);
}

// The outgoing package is settled first, while current_ and backup_ still belong to it; only then
// does the new one take their place. Turning the order round would save or restore the wrong
// package.
void PackageEditorState::ShowPackage(const std::shared_ptr<qsb::GCPackage>& package, bool suppress,
                                     bool fromProduct) {
  currentVertex_ = 0;
  suppressParts_ = suppress;
  if (current_ && PackageChanged()) {
    if (platform::MsgBox("Save package changes?", platform::MsgBoxStyle::YesNo) ==
        platform::MsgBoxResult::Yes) {
      const auto& body = current_->pfBodyOutlineIfAny();
      // Source 3 means the outline came from the library, so a Yes writes the library file,
      // without the overwrite question; other packages are kept in the product and marked for the
      // save at the close.
      if (body && body->DesignSource() == 3)
        SavePackageToLibrary(false);
      else
        SavePackageChanges();
    } else if (backup_) {
      // The backup keeps the aliases as they were too.
      backup_->Copy(*current_);
      // Setting the count to 0 first drops aliases added since the backup: with two in the backup
      // and three now, writing two over them would leave the third in place.
      current_->SetAliasCount(0);
      for (int32_t a = 1; a <= backup_->AliasCount(); ++a) current_->SetAlias(a, backup_->Alias(a));
    }
  }
  current_ = package;
  // Must follow the assignment above, as it copies current_. It also clears the flags the previous
  // package left behind.
  BackupPackage();
  undoable_ = true;
  SelectAllVertices(true);
  // The tolerance outlines are drawn as the window draws them.
  if (const auto& body = current_->pfBodyOutlineIfAny())
    for (auto kind : {qsb::qviToleranceType::qvTTPackageDimension, qsb::qviToleranceType::qvTTPickAndPlace,
                      qsb::qviToleranceType::qvTTProbeKeepout})
      body->SetDrawTolerance(kind, highlightTolerance);
  // Only a package of the product has a row to select in the packages grid.
  if (fromProduct) SelectCurrentPackageRow();
  FillPartsArray(*package);
  SelectAllVertices(true);
}

void PackageEditorState::SelectAllVertices(bool select) {
  if (!current_) return;
  if (const auto& outline = current_->pfBodyOutlineIfAny())
    for (int32_t i = 1; i <= outline->VertexCount(); ++i) outline->SetVertexSelect(i, select);
}

// Moves the grid to the row of the current package on the "All" tab. If the chosen category does
// not list the package, the row stays where it is.
void PackageEditorState::SelectCurrentPackageRow() {
  if (tab_ != kTabAll || !packages_ || !current_) return;
  const auto& list = sources_.lists[category_];
  for (size_t row = 0; row < list.size(); ++row) {
    if (packages_->Item(list[row]) != current_) continue;
    // Noted before the grid moves, so that a later report of the same row is taken for a repeat
    // and does not open the package again.
    lastPackageIndex_ = list[row];
    if (movePackagesGrid) {
      // Only the row change this move causes is swallowed.
      suppressPackages_ = true;
      movePackagesGrid(static_cast<int32_t>(row));
      suppressPackages_ = false;
    }
    return;
  }
}

std::string PackageEditorState::Caption() const {
  return current_ ? "Package Editor: " + current_->Name() : "Package Editor";
}

std::string PackageEditorState::PinsCaption() const {
  return "Pins: " + std::to_string(current_ ? current_->PinCount() : 0);
}

// ---- Source counts ----

void PackageEditorState::ShowSourceCounts() {
  const auto& fails = PackageLibrary().mismatchedNames;
  // The first slot of the failure list is skipped here as well. The lists built hold positions in
  // the library, so this has to run again after packages were added, removed or refiled.
  sources_ = psBuildSourceIndex(packages_, std::vector<std::string>(fails.begin() + 1, fails.end()));
  sourceCounts_ = SourceCountsLine(sources_);
}

void PackageEditorState::SetCategory(int32_t category) {
  // There are six source lists, 0 to 5; anything else would index past them.
  if (category < 0 || category > 5) return;
  category_ = category;
  // Forgets the last pick, so the first row chosen in the new category is not mistaken for a
  // repeat.
  lastPackageIndex_ = 0;
}

// ---- Packages grid ----

int32_t PackageEditorState::PackageRowCount() const {
  if (!packages_) return 0;
  // Every tab other than "All" is counted by the duplicates list; PackageAtRow therefore rules out
  // the "Library" tab itself.
  return tab_ == kTabAll ? static_cast<int32_t>(sources_.lists[category_].size())
                         : static_cast<int32_t>(duplicates_.size());
}

std::shared_ptr<qsb::GCPackage> PackageEditorState::PackageAtRow(int32_t row) const {
  // On the "Library" tab the grid lists library files: no row is a package of the board.
  if (!packages_ || tab_ == kTabLibrary || row < 0 || row >= PackageRowCount()) return nullptr;
  // The "All" tab's rows hold library positions, the duplicates tab's rows hold names, so each
  // needs its own look-up.
  if (tab_ == kTabAll) return packages_->Item(sources_.lists[category_][static_cast<size_t>(row)]);
  return packages_->LookUp(duplicates_[static_cast<size_t>(row)]);
}

std::vector<std::string> PackageEditorState::PackageRow(int32_t row) const {
  auto p = PackageAtRow(row);
  if (!p) return {};
  std::string source = PkgEdSource(*p);
  // The note is added only on the "All" tab; elsewhere the source stands alone.
  if (tab_ == kTabAll && PkgEdIsMergeFailure(p->Name())) source += " FTM";
  return {p->Name(), source, std::to_string(p->PinCount())};
}

void PackageEditorState::PackagesRowChanged(int32_t row) {
  // Set while SelectCurrentPackageRow moves the grid itself; without this check the move would
  // come back here as if the user had picked the row.
  if (suppressPackages_) return;
  if (!packages_) return;
  pinTypeForOnePin = false;  // a package picked here: "Pin Type" acts on all its pins
  std::shared_ptr<qsb::GCPackage> package;
  if (tab_ == kTabAll) {
    if (row < 0 || row >= PackageRowCount()) return;
    const int32_t index = sources_.lists[category_][static_cast<size_t>(row)];
    // A grid may report the same row again; the position tells a repeat, and nothing is reopened.
    if (index == lastPackageIndex_) return;
    package = packages_->Item(index);
    // Recorded only when the package was found, so that a failed pick can be tried again.
    if (package) lastPackageIndex_ = index;
  } else {
    package = PackageAtRow(row);
  }
  if (package) SetPackageView(package, true);
}

// ---- Parts ----

bool PackageEditorState::PartUsesPackage(const std::string& packageRef, const qsb::GCPackage& package) const {
  // Matches exactly, with regard to case: the package's own name first, then its aliases.
  if (packageRef == package.Name()) return true;
  for (int32_t a = 1; a <= package.AliasCount(); ++a)
    if (packageRef == package.Alias(a)) return true;
  return false;
}

void PackageEditorState::FillPartsArray(const qsb::GCPackage& package) {
  if (!cb_) return;
  // Read from the board's parts at every switch: renamed packages and deleted parts show.
  parts_.clear();
  partsCount_ = 0;
  if (auto parts = cb_->Parts())
    for (int32_t k = 1; k <= parts->Count(); ++k) {
      auto part = parts->Item(k);
      if (!part || !PartUsesPackage(part->PackageRef(), package)) continue;
      // Copies of the values are kept, not the parts, so the rows stay readable even if a part is
      // deleted later; PartToMakeCurrent finds the part again by its name.
      parts_.push_back({part->Name(), part->Rotation(), static_cast<int32_t>(part->Side()), part->PartType()});
    }
  // Counted before the blank row is added: a package without parts has a count of 0 but one empty
  // row for the grid to show.
  partsCount_ = static_cast<int32_t>(parts_.size());
  if (parts_.empty()) parts_.emplace_back();
}

// ---- Pins ----

int32_t PackageEditorState::PinRowCount() const { return current_ ? current_->PinCount() : 0; }

// Rows count from 0 and pins from 1, so row 0 is pin 1. Position, size, rotation and drill are all
// read for the top side. The rotation is an angle and is therefore written without the conversion
// of lengths.
std::vector<std::string> PackageEditorState::PinRow(int32_t row) const {
  if (!current_ || row < 0 || row >= current_->PinCount()) return {};
  qsb::GCPackage& p = *current_;
  const int32_t pin = row + 1;
  return {p.PinName(pin),
          gfGetPinTypeName(static_cast<int32_t>(p.PinType(pin))),
          ValueText(p.FootPrint(pin, qviPadMetric::qvPMX, qviSides::qvTop), 5),
          ValueText(p.FootPrint(pin, qviPadMetric::qvPMY, qviSides::qvTop), 5),
          ValueText(p.FootPrint(pin, qviPadMetric::qvPMWidth, qviSides::qvTop), 5),
          ValueText(p.FootPrint(pin, qviPadMetric::qvPMHeight, qviSides::qvTop), 5),
          platform::FormatSingle(p.FootPrint(pin, qviPadMetric::qvPMRotation, qviSides::qvTop)),
          ValueText(p.FootPrint(pin, qviPadMetric::qvPMDrill, qviSides::qvTop), 5)};
}

// Changes the package only; pinsChanged_ makes the next commit carry the name to the parts.
void PackageEditorState::EditPinName(int32_t row, const std::string& text) {
  if (!current_ || row < 0 || row >= current_->PinCount()) return;
  current_->SetPinName(row + 1, text);
  current_->SetChanged(true);
  pinsChanged_ = true;
}

// ---- Outline ----

int32_t PackageEditorState::OutlineRowCount() const {
  if (!current_) return 0;
  const auto& body = current_->pfBodyOutlineIfAny();
  return body ? body->VertexCount() : 0;
}

std::vector<std::string> PackageEditorState::OutlineRow(int32_t row) const {
  if (row < 0 || row >= OutlineRowCount()) return {};
  // The row check above gives an empty list without a package or an outline, so both can be
  // dereferenced from here on.
  const qsb::Outline& body = *current_->pfBodyOutlineIfAny();
  const int32_t v = row + 1;
  std::vector<std::string> cells(kVertexColumns);
  cells[kVertexNo] = std::to_string(v);
  cells[kVertexType] = PkgEdVertexTypeName(body.VertexType(v));
  cells[kVertexX] = ValueText(body.VertexLoc(qviAxes::qvXAxis, v), 5);
  cells[kVertexY] = ValueText(body.VertexLoc(qviAxes::qvYAxis, v), 5);
  // Only an arc has a centre and a direction; for other vertices these three cells stay empty.
  if (body.VertexType(v) == qsb::qviPolyGonElementType::qvPGDCIRCARCTO) {
    cells[kVertexXC] = ValueText(body.ArcLoc(qsb::qviArcLoc::qvXArcCenter, v), 5);
    cells[kVertexYC] = ValueText(body.ArcLoc(qsb::qviArcLoc::qvYArcCenter, v), 5);
    cells[kVertexDir] = body.ArcDir(v) == qsb::qviRotateDirection::qvDCCLKW ? "CCW" : "CW";
  }
  return cells;
}

bool PackageEditorState::EditOutlineCell(int32_t row, int32_t column, const std::string& text,
                                         std::string& shown) {
  // When the cell cannot be edited, shown is left untouched; in the other two outcomes it receives
  // the text the cell should display.
  if (row < 0 || row >= OutlineRowCount() || !OutlineCellEditable(column)) return false;
  qsb::Outline& body = *current_->pfBodyOutlineIfAny();
  // Every column but X is taken as Y, which relies on OutlineCellEditable letting through only
  // these two.
  const qviAxes axis = column == kVertexX ? qviAxes::qvXAxis : qviAxes::qvYAxis;
  const int32_t v = row + 1;
  const auto number = gfReadPromptNumber(text);
  // A refused value leaves the outline, the flags and the current vertex alone, and the cell gets
  // its old coordinate back.
  if (!pfValidateRange(text, -kPkgEdOutlineLimit, kPkgEdOutlineLimit, true, false) || !number) {
    shown = ValueText(body.VertexLoc(axis, v), 0);
    return false;
  }
  currentVertex_ = v;
  body.SetVertexLoc(axis, v, pfWriteValue(*number, 0));
  OutlineEdited();
  MarkVertex(v);
  // Read back from the outline and not taken from the typed text, so the cell shows what was
  // really stored, in the window's units.
  shown = ValueText(body.VertexLoc(axis, v), 5);
  return true;
}

// ---- Properties ----

namespace {

// The order is that of the texts in PropertyCaptions, and the values serve as indexes into
// PropertyValues; a row added in one place has to be added at the same position in the others.
enum PkgEdPropertyRow {
  kPropType,
  kPropHeight,
  kPropProbeKO,
  kPropPitch,
  kPropTech,
  kPropSolder,
  kPropPinType,
  kPropPlaceTol,
  kPropPkgTol
};

// The value 0 stands for "not a tolerance row", and the callers test for it before they touch an
// outline.
qsb::qviToleranceType PkgEdToleranceOfRow(int32_t row) {
  switch (row) {
    case kPropProbeKO: return qsb::qviToleranceType::qvTTProbeKeepout;
    case kPropPlaceTol: return qsb::qviToleranceType::qvTTPickAndPlace;
    case kPropPkgTol: return qsb::qviToleranceType::qvTTPackageDimension;
    default: return static_cast<qsb::qviToleranceType>(0);
  }
}

}  // namespace

const std::vector<std::string>& PackageEditorState::PropertyCaptions() {
  static const std::vector<std::string> captions = {"Type",   "Height",   "Probe KO",  "Pitch",  "Technology",
                                                    "Solder", "Pin Type", "Place Tol", "Pkg Tol"};
  return captions;
}

// True for the five rows whose value is typed: height, pitch and the three tolerances. The others
// are chosen or only shown.
bool PackageEditorState::PropertyTyped(int32_t row) {
  return row == kPropHeight || row == kPropPitch ||
         PkgEdToleranceOfRow(row) != static_cast<qsb::qviToleranceType>(0);
}

// An empty name is given for typed rows as well as for "Technology", so ask PropertyTyped first to
// tell the two apart.
std::string PackageEditorState::PropertyMenu(int32_t row) {
  switch (row) {
    case kPropType: return "mnuPackageType";
    case kPropSolder: return "mnuSolder";
    case kPropPinType: return "mnuPinType";
    default: return "";
  }
}

std::vector<std::string> PackageEditorState::PropertyValues() const {
  // Sized by the captions and returned blank when there is no package, so the grid keeps its nine
  // rows.
  std::vector<std::string> values(PropertyCaptions().size());
  if (!current_) return values;
  qsb::GCPackage& p = *current_;
  const auto& body = p.BodyOutline();
  auto tolerance = [&](int32_t row) {
    // The X value stands for both axes, as EditProperty writes the same number to X and Y.
    return ValueText(body->Tolerance(qviAxes::qvXAxis, PkgEdToleranceOfRow(row)), 4);
  };
  values[kPropType] = p.PackageType();
  values[kPropHeight] = ValueText(p.PackageHeight(), 4);
  values[kPropProbeKO] = tolerance(kPropProbeKO);
  values[kPropPitch] = ValueText(p.Pitch(), 4);
  values[kPropTech] = p.Technology() == qsb::qviPackageTechnology::qvPKGTSurfaceMount ? "SM"
                      : p.Technology() == qsb::qviPackageTechnology::qvPKGTThruHole   ? "TH"
                                                                                      : "None";
  values[kPropSolder] = gfGetSolderProcessName(static_cast<int32_t>(p.SolderProcess()));
  values[kPropPinType] = gfGetPinTypeName(static_cast<int32_t>(p.PkgPinType()));
  values[kPropPlaceTol] = tolerance(kPropPlaceTol);
  values[kPropPkgTol] = tolerance(kPropPkgTol);
  return values;
}

bool PackageEditorState::EditProperty(int32_t row, const std::string& text) {
  if (!current_ || !PropertyTyped(row)) return false;
  // Heights up to 10 inches, the pitch and the tolerances up to 1 inch; the number is read once.
  const float limit = row == kPropHeight ? 10.0f : 1.0f;
  const auto number = gfReadPromptNumber(text);
  if (!pfValidateRange(text, 0.0f, limit, true, false) || !number) {
    current_->SetChanged(true);  // an edit was made, refused or not
    return false;
  }
  // The typed number is in the window's units; from here on it is in inches, as the package stores
  // it.
  const float inches = pfWriteValue(*number, 4);
  // Heights and pitches are properties; a tolerance, or a keepout taken from the height, is
  // given to the parts by the commit.
  if (row == kPropHeight) {
    current_->SetPackageHeight(inches);
    propertiesChanged_ = propertiesSinceCommit_ = true;
    // A band of the height keepout table gives the package its probe keepout.
    if (keepoutTable && keepoutTable->SetPkgKeepoutFromHeight(current_.get(), highlightTolerance))
      keepoutChanged_ = keepoutSinceCommit_ = true;
  } else if (row == kPropPitch) {
    current_->SetPitch(inches);
    propertiesChanged_ = propertiesSinceCommit_ = true;
  } else {
    const auto& body = current_->BodyOutline();
    body->SetTolerance(qviAxes::qvXAxis, PkgEdToleranceOfRow(row), inches);
    body->SetTolerance(qviAxes::qvYAxis, PkgEdToleranceOfRow(row), inches);
    body->SetDrawTolerance(PkgEdToleranceOfRow(row), true);  // drawn from now on
    keepoutChanged_ = keepoutSinceCommit_ = true;
  }
  // Reached only by accepted values, whichever of the three kinds of row was edited.
  saveOutlineEnabled_ = true;
  current_->SetChanged(true);
  return true;
}

// Switches only the drawing of one tolerance. The value stays, and the package is not marked as
// changed.
bool PackageEditorState::ToggleTolerance(int32_t row) {
  const auto type = PkgEdToleranceOfRow(row);
  if (!current_ || type == static_cast<qsb::qviToleranceType>(0)) return false;
  const auto& body = current_->BodyOutline();
  body->SetDrawTolerance(type, !body->DrawTolerance(type));
  return true;
}

// Gives 0, meaning no colour of its own, unless highlighting is on, the row is a tolerance and its
// outline is being drawn. The colour is the one the main view uses for the same tolerance, so row
// and drawing match.
int32_t PackageEditorState::ToleranceRowColor(int32_t row) const {
  const auto type = PkgEdToleranceOfRow(row);
  if (!current_ || !highlightTolerance || type == static_cast<qsb::qviToleranceType>(0)) return 0;
  const auto& body = current_->pfBodyOutlineIfAny();
  if (!body || !body->DrawTolerance(type)) return 0;
  const auto highlight = type == qsb::qviToleranceType::qvTTProbeKeepout   ? qsb::qviHighlightTypes::qvHLProbeKeepout
                         : type == qsb::qviToleranceType::qvTTPickAndPlace ? qsb::qviHighlightTypes::qvHLPickAndPlaceTolerance
                                                                            : qsb::qviHighlightTypes::qvHLPackageTolerance;
  return MainView().HighlightColors(highlight, qsb::qviSetColor::qvSCScreen);
}

// ---- Aliases ----

std::vector<std::string> PackageEditorState::AliasRows() const {
  std::vector<std::string> rows;
  if (current_)
    for (int32_t a = 1; a <= current_->AliasCount(); ++a) rows.push_back(current_->Alias(a));
  // A blank row always closes the list so that a new alias can be typed: two aliases give three
  // rows.
  rows.emplace_back();
  return rows;
}

void PackageEditorState::EditAlias(int32_t row, const std::string& text) {
  // The row equal to the alias count is let through, since it is the blank one: with two aliases,
  // a text typed in row 2 becomes alias 3.
  if (!current_ || row < 0 || row > current_->AliasCount()) return;
  if (row == current_->AliasCount() && text.empty()) return;  // the blank row stays blank
  current_->SetAlias(row + 1, text);
  current_->SetChanged(true);
  aliasesChanged_ = true;
  CurrentSession().SetProjectChanged(true);
}

// ---- Saving and closing ----

void PackageEditorState::SavePackageChanges() {
  if (!current_) return;
  current_->SetTag("Changed");
  CommitPackageEdits();
  // Has to come after the commit, whose BackupPackage clears this mark.
  current_->SetChanged(true);  // left for the save of edited packages at the close
}

void PackageEditorState::CommitPackageEdits() {
  // Only what was edited reaches the parts of the package: the outline (every board of the
  // product), the pin names (the edited board) and the tolerances (every board). A part keeps
  // its own outline and rotation while the package outline is not edited.
  if (outlineChanged_) ApplyOutlineToParts();
  // The pin names go to the edited board alone, unlike the outline and tolerances.
  if (pinsChanged_ && cb_ && cb_->Parts()) {
    auto parts = cb_->Parts();
    for (int32_t k = 1; k <= parts->Count(); ++k) {
      auto part = parts->Item(k);
      if (!pfPackageNameMatches(part->PackageRef(), *current_)) continue;
      // Stops at the smaller pin count: for a package of 8 pins and a part of 6, the first 6 names
      // are copied.
      for (int32_t i = 1; i <= current_->PinCount() && i <= part->PinCount(); ++i)
        part->SetPinName(i, current_->PinName(i));
    }
  }
  if (keepoutChanged_)
    if (qsb::Product* product = Product())
      for (int32_t b = 1; b <= product->CircuitBoards().Count(); ++b) {
        auto parts = product->CircuitBoards().Item(b)->Parts();
        for (int32_t k = 1; parts && k <= parts->Count(); ++k)
          if (pfPackageNameMatches(parts->Item(k)->PackageRef(), *current_))
            CopyTolerancesToPart(parts->Item(k).get(), current_.get(), true);
      }
  CurrentSession().SetProjectChanged(true);
  MainWindow().RedrawViewPorts();
  ShowSourceCounts();
  // The copy still serves a later "No" to the save question; Undo does nothing until the next
  // package is opened. The pin type, height and pitch mark stays: the package still counts as
  // changed when another is chosen or the window closes.
  const bool properties = propertiesChanged_;
  BackupPackage();
  propertiesChanged_ = properties;
  undoable_ = false;
}

// Writes the current package to its file in the library folder and then commits its edits. Without
// confirm, as on a change of package, an existing file is replaced without a question and success
// is not reported; failures are reported either way. On false the package keeps its edits and
// flags.
bool PackageEditorState::SavePackageToLibrary(bool confirm) {
  if (!current_) {
    platform::MsgBox("No Package Selected!", platform::MsgBoxStyle::OK);
    return false;
  }
  // The library folder made first; a folder that cannot be made is reported by gfCreateDir.
  const std::string folder = PackageLibrarySaveFolder();
  if (folder.empty()) return false;
  if (!gfDirExists(folder)) {
    std::error_code ec;
    // The folders above are made first and an error here is not reported on the spot: if they are
    // missing, making the last folder fails next.
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), ec);
    if (!gfCreateDir(folder)) return false;
  }
  const std::string path = folder + "/" + gfGetPackageFileName(current_->Name()) + ".xml";
  if (confirm && !gfConfirmOverwrite(path)) return false;
  // Any result but 0 is an error. Leaving here skips the commit, so the parts do not take edits
  // that never reached the library.
  if (const int32_t r = current_->Save(path); r != 0) {
    platform::MsgBox("Error " + std::to_string(r) + ": unable to save package " + current_->Name() + " in folder " +
                         folder + ".",
                     platform::MsgBoxStyle::OK);
    return false;
  }
  // Takes the package out of the later save of edited packages, as its file is now up to date.
  current_->SetTag("");
  // The saved package's edits reach the board's parts as "Save Package Changes" gives them; the
  // save cleared its edited mark and the commit leaves it so (the close does not offer it again).
  if (backup_) CommitPackageEdits();
  if (confirm)
    platform::MsgBox("Package " + current_->Name() + " saved in folder " + folder + ".",
                     platform::MsgBoxStyle::OK);
  return true;
}

// Asks in three steps: the current package, the edited packages, the keepout table. Cancel at any
// step returns false and the window stays open, but what an earlier step saved or discarded is not
// taken back.
bool PackageEditorState::QueryClose() {
  if (backup_ && current_ && PackageChanged()) {
    const auto answer = platform::MsgBox("Save current package changes?", platform::MsgBoxStyle::YesNoCancel);
    if (answer == platform::MsgBoxResult::Cancel) return false;
    if (answer == platform::MsgBoxResult::Yes) {
      SavePackageChanges();
    } else {
      // No discards the edits, as a package switch does.
      backup_->Copy(*current_);
      // As on a change of package, the count goes to 0 first so that aliases added since the
      // backup do not remain.
      current_->SetAliasCount(0);
      for (int32_t a = 1; a <= backup_->AliasCount(); ++a) current_->SetAlias(a, backup_->Alias(a));
    }
    // The question is settled, so the copy and the flags go; if a later step is cancelled, the
    // next close does not ask about the same edits again.
    backup_.reset();
    ClearChangeFlags();
  }
  // Comes after the first step on purpose: a Yes there marks the current package as changed, and
  // it is then counted and offered here too.
  if (gfCountChangedPackages(packages_) > 0) {
    const auto answer =
        platform::MsgBox("Save edited packages to the package library?", platform::MsgBoxStyle::YesNoCancel);
    if (answer == platform::MsgBoxResult::Cancel) return false;
    if (answer == platform::MsgBoxResult::Yes) {
      // A package that could not be written keeps the window open with its edits.
      std::string failure;
      // The reason for a failed write comes back as text; an empty text means that nothing failed.
      gfSaveEditedPackagesToLibrary(*packages_, overwriteLibrary, &failure);
      if (!failure.empty()) {
        platform::MsgBox(failure);
        return false;
      }
    } else
      gsClearPackagesChanged(packages_);
  }
  // Last the height keepout table edited on the "Keepout" tab or by the menus.
  if (keepoutTable && keepoutTable->Changed() &&
      gfSavePackageHeightKeepouts(keepoutDialog, *keepoutTable, true) == kAnswerCancel)
    return false;
  return true;
}

}  // namespace qx
