/*
 * Keeps the state behind the import wizard: it loads a source text, splits it into a grid by fixed
 * columns or by a delimiter, and chooses the list that the parts grid shows. Two sources, 0 and 1,
 * have their own text, board and flags, while mParsers is the working parser set of the selected
 * one and is copied to and from a slot per source. Changes to the text, parser or options clear
 * the parsed flags, and ShowView runs the extraction or matching a view still lacks. The grids do
 * not store rows but pull them from mDisplay and mSourceGrid through two row sources. The wizard
 * type has to be set early, because the views, default parsers and captions follow from it.
 */
#include "app/reports/bom_wizard.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/base/captions.h"
#include "app/base/file_helpers.h"
#include "app/base/file_prompts.h"
#include "app/base/install_folder.h"
#include "app/base/program_settings.h"
#include "app/base/saved_file.h"
#include "app/library/value_texts.h"
#include "boardlib/devices/device.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Grid row heights in pixels: one line, and the two lines of a combined row.
constexpr int32_t kBomRowHeight = 15, kBomTwoLineRowHeight = 30;
// A source larger than this is refused rather than read whole.
constexpr std::uintmax_t kBomMaxSourceBytes = 512u * 1024u * 1024u;

// Reads back the row number that BomFillBuffer wrote as a bookmark. An empty bookmark gives -1,
// meaning start at an end of the list, and a text that is no number gives -2.
int32_t BomRowOf(const std::string& bookmark) {
  if (bookmark.empty()) return -1;
  int64_t value = 0;
  for (const char c : bookmark) {
    // The size is tested before the next digit is added, which keeps the 64-bit value far from
    // overflow. For example, 21474836479 is accepted and cut to 2147483647 at the end, while one
    // digit more gives -2.
    if (c < '0' || c > '9' || value > 2147483647) return -2;
    value = value * 10 + (c - '0');
  }
  return static_cast<int32_t>(std::min<int64_t>(value, 2147483647));
}

// Fills a grid buffer from rows 0 .. count-1 the way the program's grids ask: forward from the
// row after the bookmark, or backwards from the one before it.
template <typename CellOf>
void BomFillBuffer(platform::GridRowBuffer& buffer, const std::string& start, bool backwards, int32_t count,
                   const CellOf& cellOf) {
  // With 10 rows and bookmark "4", a forward request starts at row 5 and a backward one at row 3,
  // continuing with 2 and 1. Without a bookmark they start at rows 0 and 9.
  const int32_t step = backwards ? -1 : 1;
  int32_t row = 0;
  const int32_t mark = BomRowOf(start);
  if (mark == -2) return;
  if (mark < 0)
    row = backwards ? count - 1 : 0;
  else
    row = mark + step;
  // Counts the rows really delivered. It stays below the number wanted when the list ends first,
  // and the grid is told this count and not the requested one.
  int32_t filled = 0;
  for (; filled < buffer.RowsWanted() && row >= 0 && row < count; ++filled, row += step) {
    for (int32_t c = 0; c < buffer.ColumnCount(); ++c)
      buffer.SetValue(filled, c, platform::GridCell::Text(cellOf(row, c)));
    buffer.SetBookmark(filled, std::to_string(row));
  }
  buffer.SetRowsFilled(filled);
}

// A parser file named by a setting: as it stands when absolute, else under the user's data
// folder, else under the install folder.
std::string BomResolveParserPath(const std::string& path) {
  if (path.empty()) return path;
  std::filesystem::path p(path);
  if (p.is_absolute()) return path;
  // A parser file in the user's data folder takes precedence over one of the same name in the
  // install folder. An empty file counts as absent.
  for (const std::string& root : {gfGetUserDataFolder(), gfGetInstallFolder()}) {
    if (root.empty()) continue;
    const std::string full = (std::filesystem::path(root) / p).string();
    if (gfFileExistsNotEmpty(full)) return full;
  }
  // With no match the relative path is returned as it came, and LoadParserFile then tests it
  // against the current directory.
  return path;
}

}  // namespace

// Serves mDisplay to the parts grid. It holds a plain reference to the wizard that owns it, and
// reads the list at each request, so a new view needs no copying here.
class BomWizard::PartsRowSource final : public platform::DataGridSource {
 public:
  explicit PartsRowSource(BomWizard& w) : w_(w) {}
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& start, bool backwards) override {
    BomFillBuffer(buffer, start, backwards, static_cast<int32_t>(w_.mDisplay.size()),
                  [this](int32_t r, int32_t c) {
                    // Grid columns count from 0 while the record's field numbers count from 1, so
                    // column 0 shows field 1.
                    return gfGetBOMFieldText(w_.mDisplay[static_cast<size_t>(r)], c + 1);
                  });
  }
  bool AllowRowResize() override { return false; }

 private:
  BomWizard& w_;
};

// Serves mSourceGrid to the source grid, again by reference to the owning wizard.
class BomWizard::SourceRowSource final : public platform::DataGridSource {
 public:
  explicit SourceRowSource(BomWizard& w) : w_(w) {}
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& start, bool backwards) override {
    BomFillBuffer(buffer, start, backwards, static_cast<int32_t>(w_.mSourceGrid.size()),
                  [this](int32_t r, int32_t c) {
                    const auto& row = w_.mSourceGrid[static_cast<size_t>(r)];
                    // A row with fewer cells than the grid has columns shows blanks instead of
                    // reading past its end.
                    return static_cast<size_t>(c) < row.size() ? row[static_cast<size_t>(c)] : std::string();
                  });
  }
  bool AllowRowResize() override { return false; }

 private:
  BomWizard& w_;
};

// Starts from the defaults of BomTypeControls and sets only what differs for the type, so an
// unknown type gets the plain defaults. The caption stays empty for the BOM type, which
// SetWizardType takes as leave the caption alone.
BomTypeControls gfBomTypeControls(int32_t type) {
  BomTypeControls c;
  switch (type) {
    case kBomWizardBom:
    case kBomWizardCompare:
      c.noStuff = true;
      c.sourceView = type == kBomWizardCompare;
      c.showVersions = type == kBomWizardBom;
      c.versions = type == kBomWizardBom;
      if (type == kBomWizardCompare) c.caption = "BOM Compare";
      break;
    case kBomWizardProbes:
    case kBomWizardBoundaryScan:
    case kBomWizardPickAndPlace: {
      const bool probes = type == kBomWizardProbes, scan = type == kBomWizardBoundaryScan,
                 place = type == kBomWizardPickAndPlace;
      c.setSideMenu = probes || place;
      c.mirror = place;
      c.units = probes || place;
      c.listParts = false;
      c.viewList = c.partsGrid = c.partsMenus = c.scanMenus = c.merge = false;
      c.autoNumber = probes;
      c.caption = probes ? "Tarnwick" : scan ? "Boundary Scan Wizard" : "Pick And Place Wizard";
      c.printItem0 = place ? "Parts Grid" : "Probes Grid";
      break;
    }
    default: break;
  }
  return c;
}

// Keeps the splitter between its top limit and the bottom margin. With a window of 600, a top
// limit of 100 and a margin of 80, position 50 becomes 100, 300 stays, and 590 becomes 520.
int32_t gfBomSplitterTop(int32_t p, int32_t windowHeight, int32_t minTop, int32_t bottomMargin) {
  if (p < minTop) return minTop;
  if (p <= windowHeight - bottomMargin) return p;
  return windowHeight - bottomMargin;
}

BomWizard::BomWizard()
    : partsRows_(std::make_unique<PartsRowSource>(*this)),
      sourceRows_(std::make_unique<SourceRowSource>(*this)) {
  ruler_ = gfBomRulerPattern();
  ResetActionChoices();
  ResetScanFunctions();
  searchText_ = GetTarnwickSetting("BOMFileSearch", "");
  msGridPrintDelim = GetTarnwickSetting("GridPrintDelim", "|");
  mbSuppressZeros = true;
  // A parser set must exist from the start, since SelectColumns reads mParsers[0] without a check.
  // Both source slots begin as copies of the same blank set.
  mParsers = gfNewBomParsers(0, pfGetDelimiter());
  mParsersSource1 = mParsersSource2 = mParsers;
  FillViewList();
  miView = 1;
  ShowView(1);
  SetSourceView(0, 0);
}

// Defined here because the unique_ptr members can only destroy the row sources where those classes
// are complete.
BomWizard::~BomWizard() = default;

platform::DataGridSource& BomWizard::PartsRows() { return *partsRows_; }
platform::DataGridSource& BomWizard::SourceRows() { return *sourceRows_; }

// ---- Type and boards ----

void BomWizard::SetWizardType(int32_t type) {
  // Stored before anything else, because the view list, the default parser keys and the caption
  // are all chosen by it.
  mlWizardType = type;
  if (const BomTypeControls controls = gfBomTypeControls(type); !controls.caption.empty())
    caption_ = controls.caption;
  if (type == kBomWizardBom || type == kBomWizardCompare) {
    const std::string scanFile = GetTarnwickSetting("ScanFile", "");
    // No setting, a missing or empty file and an unreadable one are treated alike: the name and
    // status text are cleared, and the scan functions in use stay.
    if (scanFile.empty() || !gfFileExistsNotEmpty(scanFile) || !LoadScanFile(scanFile)) {
      status_["Scan"].clear();
      msScanFile.clear();
    }
    mbSuppressZeros = platform::EqualsNoCase(GetTarnwickSetting("SuppressZeros", "True"), "True");
  }
  // The probe and placement types start with "Auto Number Probes" off.
  if (type == kBomWizardProbes || type == kBomWizardPickAndPlace) autoNumber_ = false;
  FillViewList();
  LoadDefaultParsers();
  // Unlike SetSourceView, this call does not rebuild the caption.
  RefreshSourceState(miSourceView, miSource);
}

void BomWizard::SetCircuitBoard(int32_t source, std::shared_ptr<qsb::CircuitBoard> board) {
  // The index is checked before anything is stored, so a wrong source throws and leaves both
  // boards as they were.
  if (source != 0 && source != 1) throw std::out_of_range("circuit board source " + std::to_string(source));
  mCB[Src(source)] = std::move(board);
  // The probe, boundary-scan and placement types only keep the board.
  if ((mlWizardType != kBomWizardBom && mlWizardType != kBomWizardCompare) || !mCB[Src(source)]) return;
  LoadBoardParts(source);
  miView = 0;
  ShowView(0);
  // Only the caption follows the board: the source view, its grid (with the cells shifted by
  // hand) and the field chosen on it stay as they are.
  caption_ = Caption();
  // The version choices come from board 0, whichever source was just set.
  FillVersionChoices(mCB[0]);
}

const std::shared_ptr<qsb::CircuitBoard>& BomWizard::CircuitBoard(int32_t source) const {
  if (source != 0 && source != 1) throw std::out_of_range("circuit board source " + std::to_string(source));
  return mCB[Src(source)];
}

// Fills the part list of one source from its board, along with an untouched copy. The board must
// not be null; SetCircuitBoard tests that before the call.
void BomWizard::LoadBoardParts(int32_t source) {
  const size_t s = Src(source);
  PartsList& target = mCBParts[s];
  PartsList& copy = mCBPartsOriginal[s];
  target.Items.clear();
  copy.Items.clear();
  auto parts = mCB[s]->Parts();
  const int32_t n = parts ? parts->Count() : 0;
  target.Items.reserve(static_cast<size_t>(n));
  // The board's collection counts from 1. Missing entries are skipped, so the list can be shorter
  // than the count shown in the status text.
  for (int32_t i = 1; i <= n; ++i) {
    auto part = parts->Item(i);
    if (!part) continue;
    PartRecord r;
    r.Part = part->Name();
    r.PartID = part->ID();
    r.PartType = part->PartType();
    r.Value = part->Value();
    // The value as loaded is kept beside the one that can be edited.
    r.OriginalValue = r.Value;
    r.Tol = part->Tolerance();
    const auto& device = part->Device();
    // The device's first measured value supplies the tolerance only when the part has none of its
    // own.
    if (r.Tol.empty() && device && device->ValueCount() > 0)
      r.Tol = gfGetToleranceText(device->DeviceType(), device->MeasuredValue(1).get());
    r.Rating = part->Rating();
    r.Desc = part->Description();
    if (device) {
      r.Device = device->PartName();
      r.MfgPartNumber = device->EnterprisePartID(1);
    }
    r.Package = part->PackageRef();
    r.PinCount = part->PinCount();
    target.Items.push_back(std::move(r));
  }
  // Copied once the list is complete, so both start out equal and later changes to one leave the
  // other alone.
  copy.Items = target.Items;
  status_["PartsCount"] = "Parts: " + std::to_string(n);
}

std::string BomWizard::Caption() const {
  auto board = [this](size_t s) { return gfGetCircuitBoardCaption(mCB[s].get(), false); };
  const std::string title0 = gfGetTitleFromPath(msSourceFile[0]);
  // The compare caption names just the pieces that are present. With only a first source and a
  // second board it reads "Compare Wizard - Source 1: ... CB2: ...", while the BOM and
  // boundary-scan captions always end with the source file part.
  switch (mlWizardType) {
    case kBomWizardBom: {
      std::string text = "BOM Wizard - ";
      if (mCB[0]) text += "CB: " + board(0);
      return text + " Source File: " + title0;
    }
    case kBomWizardCompare: {
      std::string text;
      if (!msSourceFile[0].empty()) text += "Source 1: " + title0;
      if (mCB[0]) text += " CB1: " + board(0);
      if (!msSourceFile[1].empty()) text += " Source 2: " + gfGetTitleFromPath(msSourceFile[1]);
      if (mCB[1]) text += " CB2: " + board(1);
      return "Compare Wizard - " + text;
    }
    case kBomWizardBoundaryScan: {
      std::string text = "Boundary Scan Wizard - ";
      if (mCB[0]) text += "CB: " + board(0);
      return text + " Source File: " + title0;
    }
    default: return "Tarnwick: " + title0;
  }
}

// ---- Views ----

void BomWizard::FillViewList() {
  // The second value of each pair is the view number that ShowView switches on, not a position in
  // the list. A new entry therefore needs a matching case there. The assignment replaces the old
  // list, so the function can be called again after a change of type.
  views_ = {{"Circuit Board Parts", 0}, {"Extracted BOM Items", 1}, {"Combined CB Parts, BOM Items", 19},
            {"Search For String", 41},  {"CB Parts Not In BOM", 2}, {"BOM Parts Not In CB", 3}};
  if (mlWizardType != kBomWizardBom) {
    views_.insert(views_.end(), {{"CB To BOM Value Changes", 6},
                                 {"Combined BOMs, Matching Parts", 7},
                                 {"Combined CBs, Matching Parts", 8},
                                 {"BOM 1 Parts Not In BOM 2", 9},
                                 {"BOM 2 Parts Not In BOM 1", 10},
                                 {"CB 1 Parts Not In CB 2", 11},
                                 {"CB 2 Parts Not In CB 1", 12},
                                 {"BOM To BOM Value Changes", 13},
                                 {"Merged BOM Part Numbers", 21},
                                 {"Merged BOM Part Numbers No Group Match", 22},
                                 {"BOM1 To BOM2 Part Numbers No Match", 23},
                                 {"BOM2 To BOM1 Part Numbers No Match", 24}});
  } else {
    views_.insert(
        views_.end(),
        {{"BOM Matches To CB Parts", 4}, {"Duplicate BOM Parts", 5}, {"CB To BOM Value Changes", 6}});
  }
}

void BomWizard::ShowView(int32_t view) {
  // Remembered so that SelectSource can show the same view again for the other source.
  miView = view;
  mDisplay.clear();
  const size_t s = Src(miSource);
  const PartsList* list = nullptr;
  gridRowHeight_ = kBomRowHeight;
  // The value changes are those of the current extraction: a source not yet run is run first.
  if (view == 6 && (mlWizardType == kBomWizardBom || mlWizardType == kBomWizardCompare)) EnsureParsed();
  // The lists of the pairs are made by a comparing pass when no pass has made them yet.
  if ((view == 2 || view == 4 || view == 6) && mCB[s] &&
      (mlWizardType == kBomWizardBom || mlWizardType == kBomWizardCompare)) {
    // The Built flag is tested and not the number of rows, so a list that was made and came out
    // empty is not made again.
    const PartsList& pairs = view == 2 ? mCBNotInBOM[s] : view == 4 ? mBOMMatches[s] : mCBValueChanges[s];
    if (!pairs.Built) MatchBOMToParts(miSource, false);
  }
  // Has to run before the switch, because the rows are copied out of the chosen list at the end of
  // this method.
  BuildViewList(view);
  switch (view) {
    case 0: list = &mCBParts[s]; break;
    case 1: list = &mBOMItems[s]; break;
    case 2: list = &mCBNotInBOM[s]; break;
    case 3: list = &mBOMNotInCB[s]; break;
    case 4:
      list = &mBOMMatches[s];
      gridRowHeight_ = kBomTwoLineRowHeight;
      break;
    case 5: list = &mDuplicateBOM[s]; break;
    case 6:
      list = &mCBValueChanges[s];
      gridRowHeight_ = kBomTwoLineRowHeight;
      break;
    case 7:
      list = &mCombinedBOMs;
      gridRowHeight_ = kBomTwoLineRowHeight;
      break;
    case 8:
      list = &mCombinedCBs;
      gridRowHeight_ = kBomTwoLineRowHeight;
      break;
    case 9: list = &mBOMNotInOtherBOM[0]; break;
    case 10: list = &mBOMNotInOtherBOM[1]; break;
    case 11: list = &mCBNotInOtherCB[0]; break;
    case 12: list = &mCBNotInOtherCB[1]; break;
    case 13:
      list = &mBOMValueChanges;
      gridRowHeight_ = kBomTwoLineRowHeight;
      break;
    case 19:
      list = &mCombined[s];
      gridRowHeight_ = kBomTwoLineRowHeight;
      break;
    case 41:
      // The compare's searches ran in BuildViewList (a stopped one is not begun again here).
      if (!mbSearched[s] && mlWizardType != kBomWizardCompare) RunSearch(miSource);
      list = mlWizardType == kBomWizardCompare ? &mCombinedSearch : &mSearchItems[s];
      if (mlWizardType == kBomWizardCompare) gridRowHeight_ = kBomTwoLineRowHeight;
      break;
    default: break;
  }
  // Only the board parts and the extracted items can be edited, and only extracted items can be
  // deleted. Views above 5 leave both settings as they were.
  if (view >= 0 && view <= 5) {
    gridEdit_ = view <= 1;
    gridDelete_ = view == 1;
  }
  // The grid gets its own copy of the rows. A later change to the list is not visible until the
  // view is shown again.
  if (list) mDisplay = list->Items;
}

void BomWizard::ShowStatusCounts() {
  // The counts belong to the selected source. Without a board the text with the number of parts is
  // left as it was, while the other counts are written every time.
  const size_t s = Src(miSource);
  status_["LinesCount"] = "Source Lines: " + std::to_string(mlSourceLines[s]);
  if (mCB[s]) {
    auto parts = mCB[s]->Parts();
    status_["PartsCount"] = "Parts: " + std::to_string(parts ? parts->Count() : 0);
  }
  status_["BOMEntries"] = "BOM Items: " + std::to_string(mBOMItems[s].Count());
  status_["MergedCount"] = "Match: " + std::to_string(mBOMMatches[s].Count());
  status_["NoMatchCount"] = "No Match: " + std::to_string(mCBNotInBOM[s].Count());
}

// ---- Sources ----

void BomWizard::SelectSource(int32_t source) {
  if (source != 0 && source != 1) return;
  if (source != miSource) {
    // The working parsers must go back to the slot of the old source before miSource changes. In
    // the other order they would overwrite the set of the source being selected.
    SlotOf(miSource) = mParsers;
    miSource = source;
    mParsers = SlotOf(source);
    // A slot that lacks either the column parser or the delimiter parser is replaced by a new set,
    // as later code indexes both.
    if (mParsers.size() < 2) mParsers = gfNewBomParsers(mlSourceGridCols, pfGetDelimiter());
  }
  // Called after the switch, because the status counts and the caption read the state of the
  // selected source. In delimiter mode it also rebuilds the grid with the new parsers.
  SetSourceView(miParseMode, miSource);
  ShowView(miView);
}

bool BomWizard::LoadAndShowSource(const std::string& path) {
  if (path.empty()) return false;
  // A file that cannot be read leaves the text as it was; the source still counts as merged.
  const bool loaded = LoadSourcePreview(path, miSource);
  // The new text puts the view's caret at its start: that selection change draws the ruler and
  // takes the column selection of the previous file away.
  if (loaded) SetRulerSelection(0, 0);
  const size_t s = Src(miSource);
  // LoadSourcePreview has just cleared this flag, so it must be set after that call.
  // RefreshSourceState enables merging only while it is false.
  mbMerged[s] = true;
  mbGroupsBuilt[s] = mbParsed[s] = mbSearched[s] = false;
  SetSourceView(miSourceView, miSource);
  saveSourceEnabled_ = false;
  return loaded;
}

bool BomWizard::LoadSourcePreview(const std::string& path, int32_t source) {
  const size_t s = Src(source);
  mbMerged[s] = false;
  // The error code form of file_size reports a missing file as a plain false instead of throwing.
  // An empty file is refused in the same way.
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size == 0) return false;
  if (size > kBomMaxSourceBytes) {
    platform::MsgBox("The file " + path + " is too large to load.", platform::MsgBoxStyle::Exclamation);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string text(static_cast<size_t>(size), '\0');
  // The text is read into a local string first, so a failed read leaves the previous text and file
  // name in place.
  if (!in.read(text.data(), static_cast<std::streamsize>(size))) return false;
  // Lines are held with a line feed alone, which keeps carriage returns out of cells and column
  // positions. SaveSourceFile puts them back.
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  text_[s] = std::move(text);
  std::vector<std::string> lines;
  std::vector<int32_t> lengths;
  GetRTFLines(text_[s], lines, lengths);
  mlSourceLines[s] = static_cast<int32_t>(lines.size());
  msSourceFile[s] = path;
  status_["LinesCount"] = "Source Lines: " + std::to_string(mlSourceLines[s]);
  runEnabled_ = true;
  return true;
}

// Takes text edited in the view. The old extraction no longer fits it, so the source counts as not
// parsed and saving and running become possible.
void BomWizard::SetSourceText(int32_t source, std::string text) {
  const size_t s = Src(source);
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  text_[s] = std::move(text);
  saveSourceEnabled_ = true;
  ClearParsed(source);
  runEnabled_ = true;
}

bool BomWizard::SaveSourceFile(const std::string& path) {
  if (path.empty()) return false;
  SavedFile file;
  const std::string& text = text_[Src(miSource)];
  // Leaves room for the carriage returns added below, one for every sixteen characters, so typical
  // texts need no second allocation.
  file.text.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\n') file.text += '\r';
    file.text += c;
  }
  // Ends the last line if it is open: "a\nb" is written as "a\r\nb\r\n". An empty text stays
  // empty.
  if (!file.text.empty() && file.text.back() != '\n') file.text += "\r\n";
  if (!WriteSavedFile(file, path)) return false;
  saveSourceEnabled_ = false;
  return true;
}

// Drops only the flags, not the extracted lists, which stay until a new run replaces them.
void BomWizard::ClearParsed(int32_t source) {
  mbParsed[Src(source)] = false;
  mbSearched[Src(source)] = false;
}

// ---- Text view, ruler and source grid ----

void BomWizard::SetSourceView(int32_t mode, int32_t source) {
  RefreshSourceState(mode, source);
  caption_ = Caption();
}

void BomWizard::RefreshSourceState(int32_t mode, int32_t source) {
  // The selected field is an index that may mean another field after the view or source changes,
  // so it is dropped first.
  miSourceSelCol = miSourceSelCol2 = -1;
  const size_t s = Src(source);
  // The grid is rebuilt here only in delimiter mode. Callers that change the column parser must
  // call SetSourceGridView themselves.
  if (mode != 0) SetSourceGridView(source);
  if (!mCB[s]) {
    mergeEnabled_ = saveEnabled_ = false;
  } else {
    mergeEnabled_ = !mbMerged[s];
    saveEnabled_ = !mbSaved[s];
  }
  ShowStatusCounts();
  miSourceView = mode;
}

bool BomWizard::SetRulerSelection(int32_t selStart, int32_t selLength) {
  return SelectColumns(text_[Src(miSource)], selStart, selLength);
}

bool BomWizard::SetRulerColumnsSelection(int32_t selStart, int32_t selLength) {
  // The copy keeps the text passed as a view valid while SelectColumns assigns a new ruler_.
  const std::string ruler = ruler_;
  return SelectColumns(ruler, selStart, selLength);
}

bool BomWizard::SelectColumns(std::string_view text, int32_t selStart, int32_t selLength) {
  int32_t start = 0, end = 0;
  // A selection that gives no columns returns here, before the ruler or the selected field is
  // touched.
  if (!gfBomSelectionColumns(text, selStart, selLength, start, end)) return false;
  ruler_ = gfBomRulerSelectionText(start, end);
  miRulerSelStart = start;
  miRulerSelEnd = end;
  miSourceSelCol = -1;
  const auto& fields = mParsers[0].Fields;
  auto fieldAt = [&fields](int32_t column) {
    for (size_t i = 0; i < fields.size(); ++i)
      if (fields[i].StartCol <= column && column <= fields[i].EndCol) return static_cast<int32_t>(i);
    return -1;
  };
  const int32_t a = fieldAt(start), b = fieldAt(end);
  // A field counts as selected only when both ends lie in the same one. With fields at columns 1
  // to 10 and 12 to 20, selecting 3 to 8 picks the first, while 8 to 14 picks none.
  if (a >= 0 && a == b) miSourceSelCol = a;
  return true;
}

// The indexes are the positions in the delimiter choice. "Columns" is a marker for fixed columns
// and never separates anything; SetSourceGridView tests for it by name.
std::string BomWizard::pfGetDelimiter() const {
  switch (delimiterIndex_) {
    case 0: return "Columns";
    case 1: return "\t";
    case 2: return ",";
    case 3: return " ";
    case 4: return delimiterText_;
    default: return {};
  }
}

void BomWizard::SetDelimiterIndex(int32_t index) {
  // An index outside the choices is moved to the nearest valid one. Index 0 means fixed columns
  // and gives parse mode 0, every other index gives mode 1.
  delimiterIndex_ = std::clamp(index, 0, static_cast<int32_t>(kBomDelimiterKinds.size()) - 1);
  miParseMode = delimiterIndex_ == 0 ? 0 : 1;
  ClearParsed(miSource);
  // Needed for fixed columns, as SetSourceView does not build the grid in mode 0.
  SetSourceGridView(miSource);
  SetSourceView(miParseMode, miSource);
}

void BomWizard::SetDelimiterText(const std::string& text) {
  // The text is kept even while another delimiter is chosen, and takes effect once index 4 is
  // selected.
  delimiterText_ = text;
  if (delimiterIndex_ != 4) return;
  if (mParsers.size() > 1) mParsers[1].ItemSep = text;
  ClearParsed(miSource);
  SetSourceGridView(miSource);
}

void BomWizard::SetGridParserFields(ParserRecord& parser) {
  // Fields are added but never removed, so those set for columns that a narrower file lacks are
  // still there for the next wide one. A highest column of 4 needs five fields.
  if (static_cast<int32_t>(parser.Fields.size()) < mlSourceGridCols + 1)
    parser.Fields.resize(static_cast<size_t>(mlSourceGridCols + 1));
  parser.ParserType = 1;
  parser.ItemSep = pfGetDelimiter();
  // Field i is tied to grid column i, which is why SelectSourceGridColumn can return the column
  // itself in delimiter mode.
  for (int32_t i = 0; i <= mlSourceGridCols; ++i)
    parser.Fields[static_cast<size_t>(i)].GridCol = static_cast<int16_t>(i);
}

// Rebuilds the source grid, its widths and its titles from the text, using the parser of the
// current delimiter. In delimiter mode the parser is also fitted to the number of columns found.
void BomWizard::SetSourceGridView(int32_t source) {
  const std::string delimiter = pfGetDelimiter();
  const std::string& text = text_[Src(source)];
  mSourceGrid.clear();
  if (!platform::EqualsNoCase(delimiter, "Columns")) {
    std::vector<std::string> lines;
    if (!delimiter.empty() && delimiter[0] == '\t') {
      std::vector<int32_t> lengths;
      GetRTFLines(text, lines, lengths);
    } else {
      lines = GetExpandedRTFLines(text);
    }
    mlSourceGridCols = 0;
    gridWidths_.assign(1, 0);
    gridTitles_.assign(1, std::string());
    mSourceGrid.reserve(lines.size());
    std::vector<std::string> cells;
    for (std::string& line : lines) {
      const std::string_view trimmed = platform::TrimBlanks(line);
      std::string_view view = trimmed;
      // Declared outside the branch because the view may point into it until the line has been
      // split.
      std::string noFeeds;
      if (trimmed.find('\n') != std::string_view::npos) {
        noFeeds.assign(trimmed);
        noFeeds.erase(std::remove(noFeeds.begin(), noFeeds.end(), '\n'), noFeeds.end());
        view = noFeeds;
      }
      // Blank lines produce no row, so a grid row number can be lower than the line number in the
      // text.
      if (view.empty()) continue;
      psSplitDelimitedLine(view, cells, delimiter);
      // This is the highest column index, not a count: a line of three cells gives 2. The widths
      // and titles are enlarged before the loop below indexes them.
      const int32_t highest = static_cast<int32_t>(cells.size()) - 1;
      if (highest > mlSourceGridCols) {
        mlSourceGridCols = highest;
        gridWidths_.resize(static_cast<size_t>(highest + 1), 0);
        gridTitles_.resize(static_cast<size_t>(highest + 1));
      }
      for (size_t c = 0; c < cells.size(); ++c)
        gridWidths_[c] = std::max(gridWidths_[c], static_cast<int32_t>(cells[c].size()));
      mSourceGrid.push_back(cells);
    }
    // Every row is padded to the widest one: a wrong file split at blanks could ask for billions
    // of cells, so a grid above the limit is refused (the text stays as it is).
    const size_t cellCount = mSourceGrid.size() * static_cast<size_t>(mlSourceGridCols + 1);
    if (cellCount > kBomSourceGridCellLimit) {
      platform::MsgBox("The source is too large for the grid: " + std::to_string(mSourceGrid.size()) +
                           " rows of up to " + std::to_string(mlSourceGridCols + 1) + " cells.",
                       platform::MsgBoxStyle::OK);
      // A refused grid is left as an empty one with a single column, so the steps after it still
      // find one width, one title and one field.
      mSourceGrid.clear();
      mlSourceGridCols = 0;
      gridWidths_.assign(1, 0);
      gridTitles_.assign(1, std::string());
    }
    for (auto& row : mSourceGrid) row.resize(static_cast<size_t>(mlSourceGridCols + 1));
    if (mParsers.size() < 2) mParsers = gfNewBomParsers(mlSourceGridCols, delimiter);
    // Must come before the titles are read, since it makes sure that a field exists for every
    // column.
    SetGridParserFields(mParsers[1]);
    for (int32_t i = 0; i <= mlSourceGridCols; ++i) {
      const std::string caption = FieldCaption(mParsers[1].Fields[static_cast<size_t>(i)]);
      gridTitles_[static_cast<size_t>(i)] = caption;
    }
  } else {
    BomGridCells cells;
    // Fixed columns use the first parser, which returns the cells, widths and titles together.
    psSplitSourceByColumns(
        mParsers[0], GetExpandedRTFLines(text), [this](const ParserField& f) { return FieldCaption(f); },
        cells);
    mSourceGrid = std::move(cells.rows);
    mlSourceGridCols = cells.highest;
    gridWidths_ = std::move(cells.widths);
    gridTitles_ = std::move(cells.headers);
  }
}

int32_t BomWizard::SelectSourceGridColumn(int32_t column) {
  miSourceSelCol2 = column;
  miSourceSelCol = -1;
  if (miParseMode != 0) {
    miSourceSelCol = column;
    return miSourceSelCol;
  }
  const auto& fields = mParsers[0].Fields;
  // With fixed columns the field order need not match the grid, so the field is searched by its
  // grid column. Fields without a start column are ignored, and -1 means that no field belongs to
  // the column.
  for (size_t i = 0; i < fields.size(); ++i)
    if (fields[i].StartCol >= 1 && fields[i].GridCol == column) {
      miSourceSelCol = static_cast<int32_t>(i);
      break;
    }
  return miSourceSelCol;
}

double gfBomGridWidthFactor(const std::string& fontName) {
  static constexpr std::pair<const char*, double> kFactors[] = {
      {"Fixedsys", 140}, {"Courier New", 95}, {"Courier", 107.28}, {"MS Sans Serif", 92}};
  for (const auto& [name, factor] : kFactors)
    if (platform::EqualsNoCase(fontName, name)) return factor;
  // An unlisted font gives 0, so SourceGridWidths falls back to its minimum width for every column
  // that holds text.
  return 0;
}

std::vector<int32_t> BomWizard::SourceGridWidths(const std::string& fontName) const {
  // Twips per character by the grid's font; twips to pixels at the program's 15 twips per pixel.
  const double factor = gfBomGridWidthFactor(fontName);
  std::vector<int32_t> out;
  for (int32_t i = 0; i <= mlSourceGridCols; ++i) {
    const int32_t chars =
        static_cast<size_t>(i) < gridWidths_.size() ? gridWidths_[static_cast<size_t>(i)] : 0;
    double twips = 1000;
    // In Courier New, 10 characters make 950 twips or 63 pixels. Two characters make 190, which is
    // raised to 400 or 27 pixels. A column without text keeps 1000 twips, or 67 pixels.
    if (chars > 0) twips = std::clamp(factor * chars, 400.0, 10000.0);
    out.push_back(static_cast<int32_t>(std::lround(twips / 15.0)));
  }
  return out;
}

// ---- Parsers ----

bool BomWizard::SaveParsers(const std::string& path) {
  // Collects the working parsers with the delimiter choice and the separators of the selected
  // source, so that LoadParsers can restore them together.
  BomParserSet set;
  set.selectedDelim = delimiterIndex_;
  set.partSep = msPartDelim[Src(miSource)];
  set.seriesSep = msSeriesDelim[Src(miSource)];
  set.delimiterText = delimiterText_;
  set.parsers = mParsers;
  SavedFile file;
  file.text = gfBomParserFileText(set);
  // After a failed write the parser still counts as changed, so the question to save it will come
  // again.
  if (!WriteSavedFile(file, path)) return false;
  mbParserChanged = false;
  return true;
}

void BomWizard::LoadParsers(const std::string& path, int32_t source) {
  std::vector<std::string> lines;
  gfReadFileLines(path, lines);
  mlSourceGridCols = 0;
  BomParserSet set;
  // The set starts with the present choices, so anything the file does not mention keeps its
  // current value.
  set.selectedDelim = delimiterIndex_;
  set.partSep = msPartDelim[Src(source)];
  set.seriesSep = msSeriesDelim[Src(source)];
  set.delimiterText = delimiterText_;
  set.parsers = gfNewBomParsers(0, pfGetDelimiter());
  gfReadBomParserLines(lines, mlWizardType, set);
  // Both the column parser and the delimiter parser are indexed later, even if the file describes
  // fewer.
  if (set.parsers.size() < 2) set.parsers.resize(2);
  mParsers = std::move(set.parsers);
  msPartDelim[Src(source)] = set.partSep;
  msSeriesDelim[Src(source)] = set.seriesSep;
  delimiterText_ = set.delimiterText;
  // The number comes from a file, so it is limited to the existing choices before it is used.
  miSelectedDelim = std::clamp(set.selectedDelim, 0, static_cast<int32_t>(kBomDelimiterKinds.size()) - 1);
  mbParserChanged = false;
  ClearParsed(miSource);
  // Has to be set before the grid is built, because pfGetDelimiter reads it there.
  delimiterIndex_ = miSelectedDelim;
  miParseMode = delimiterIndex_ == 0 ? 0 : 1;
  SetSourceGridView(miSource);
  SetSourceView(miParseMode, miSource);
}

void BomWizard::NewParser() {
  mParsers = gfNewBomParsers(mlSourceGridCols, pfGetDelimiter());
  mbParserChanged = false;
  // The slot of the source follows at once, so switching away and back does not bring the old
  // parsers back.
  SlotOf(miSource) = mParsers;
  ClearParsed(miSource);
  SetSourceGridView(miSource);
  SetSourceView(miParseMode, miSource);
}

int32_t BomWizard::QueryToSaveParser() {
  // A result of 0 means there was nothing to save, and the callers stop on 2. Any other answer
  // lets them go on, so No gives up the changes.
  if (!mbParserChanged) return 0;
  const auto answer =
      platform::MsgBox("The parser has changed!  Save Now?",
                       platform::MsgBoxStyle::YesNoCancel | platform::MsgBoxStyle::Question, "Save Parser");
  if (answer == platform::MsgBoxResult::Yes) {
    CommonDialog dialog;
    const std::string path = gfGetFileNameByKind(dialog, "BOMParser", false, "");
    // A cancelled dialog saves nothing and the answer stays Yes; a write that failed (and said so)
    // keeps the changed parser and stops the caller.
    if (!path.empty() && !SaveParsers(path)) return 2;
  }
  return static_cast<int32_t>(answer);
}

void BomWizard::MenuNewParser() {
  if (QueryToSaveParser() == 2) return;
  ClearParsed(miSource);
  NewParser();
}

void BomWizard::MenuOpenParser() {
  if (QueryToSaveParser() == 2) return;
  CommonDialog dialog;
  const std::string path = gfGetFileNameByKind(dialog, "BOMParser", true, "");
  if (path.empty()) return;
  ClearParsed(miSource);
  LoadParsers(path, miSource);
  // LoadParsers fills only the working set, so the slot of the selected source is updated here.
  SlotOf(miSource) = mParsers;
  SaveDefaultParserFile(path);
}

void BomWizard::MenuSaveParser() {
  CommonDialog dialog;
  const std::string path = gfGetFileNameByKind(dialog, "BOMParser", false, "");
  if (path.empty()) return;
  // The file becomes the default only after it was written, and under the path that gfWritablePath
  // returns for it.
  if (SaveParsers(path)) SaveDefaultParserFile(gfWritablePath(path));
}

void BomWizard::SaveDefaultParserFile(const std::string& path) {
  const std::string key = gfBomDefaultParserKey(mlWizardType, miSource);
  // A type without a key of its own remembers no default file.
  if (!key.empty()) SaveTarnwickSetting(key, path);
}

void BomWizard::LoadParserFile(const std::string& path, int32_t source) {
  const std::string full = BomResolveParserPath(path);
  if (!full.empty() && gfFileExistsNotEmpty(full)) {
    LoadParsers(full, source);
  } else {
    // Without a usable file the wizard gets a new set, not the parsers left from before.
    mParsers = gfNewBomParsers(mlSourceGridCols, pfGetDelimiter());
  }
}

void BomWizard::LoadDefaultParsers() {
  auto load = [this](int32_t source) {
    const std::string key = gfBomDefaultParserKey(mlWizardType, source);
    LoadParserFile(GetTarnwickSetting(key, ""), source);
    // Each load passes through mParsers, so the result must be copied to its slot before the next
    // source is loaded.
    SlotOf(source) = mParsers;
  };
  switch (mlWizardType) {
    case kBomWizardBom:
    case kBomWizardProbes:
    case kBomWizardBoundaryScan: load(0); break;
    case kBomWizardCompare:
      load(0);
      load(1);
      // After the second load mParsers holds the set of source 1, so the set of source 0 is put
      // back as the working one.
      mParsers = mParsersSource1;
      break;
    default: break;
  }
}

void BomWizard::SetCorellisBScanParse(int32_t parseFileType, const std::string& path) {
  miParseMode = 1;
  miSource = 0;
  // Index 2 is the comma. The choice is made before the preset parsers are assigned, because it
  // rebuilds the grid and would write into the parser set.
  SetDelimiterIndex(2);
  mParsers = gfBoundaryScanPresetParsers();
  if (parseFileType != 1) {
    // For the other file types the preset keeps its columns but loses their meaning, so no column
    // is assigned to a field.
    for (ParserField& f : mParsers[1].Fields) f.FieldCode = 0;
  }
  SetSourceGridView(0);
  // The extraction runs only when the file was loaded; otherwise it would work on the earlier
  // text.
  if (LoadAndShowSource(path)) RunParse(0);
}

// ---- Scan function ----

void BomWizard::ResetScanFunctions() {
  mScanFunctions = gfBuiltInScanFunctions();
  mbScanFileChanged = false;
}

bool BomWizard::LoadScanFile(const std::string& path) {
  std::vector<std::string> lines;
  if (!gfFileExistsNotEmpty(path) || gfReadFileLines(path, lines) != 0) return false;
  // The file is read into a separate object, so one that cannot be understood leaves the present
  // functions in use.
  ScanFunctions scan;
  if (!gfReadScanFileLines(lines, scan)) return false;
  mScanFunctions = std::move(scan);
  msScanFile = path;
  // Remembered so that SetWizardType can load the same file the next time.
  SaveTarnwickSetting("ScanFile", path);
  status_["Scan"] = gfGetFileTitleNoExt(path);
  return true;
}

int32_t BomWizard::SaveScanFile(bool ask) {
  // The result is 0 for saved, 2 for cancelled or not written, and 7 for No. With nothing changed,
  // or without ask, the file dialog opens directly.
  if (ask && mbScanFileChanged) {
    const auto answer =
        platform::MsgBox("The Scan Function has changed. Save Changes?",
                         platform::MsgBoxStyle::YesNoCancel | platform::MsgBoxStyle::Question);
    if (answer == platform::MsgBoxResult::Cancel) return 2;
    if (answer == platform::MsgBoxResult::No) return 7;
  }
  CommonDialog dialog;
  const std::string path =
      gfPromptSaveFileName(dialog, "Save Scan Function File", "sff", gfGetInstallFolder() + "/Settings", "");
  if (path.empty() || !gfConfirmOverwrite(path)) return 2;
  SavedFile file;
  file.text = gfScanFileText(mScanFunctions);
  if (!WriteSavedFile(file, path)) return 2;
  mbScanFileChanged = false;
  // The name and setting are taken from file.path after the write, not from the path that was
  // chosen.
  msScanFile = file.path;
  SaveTarnwickSetting("ScanFile", file.path);
  return 0;
}

void BomWizard::ResetScanCommand() {
  // Only 2 stops the reset. After No the changed functions are discarded, and after a successful
  // save they are replaced as well.
  if (mbScanFileChanged && SaveScanFile(true) == 2) return;
  ResetScanFunctions();
  msScanFile.clear();
  // An empty setting makes SetWizardType skip the scan file, so the built-in functions remain in
  // use.
  SaveTarnwickSetting("ScanFile", "");
  status_["Scan"].clear();
}

// ---- Options ----

void BomWizard::SetSuppressZeros(bool on) {
  mbSuppressZeros = on;
  // The option affects how both sources are extracted, so neither keeps its parsed state.
  ClearParsed(0);
  ClearParsed(1);
  // Written as the words that SetWizardType compares when it reads the setting back.
  SaveTarnwickSetting("SuppressZeros", on ? "True" : "False");
  runEnabled_ = true;
}

void BomWizard::ToggleNonZeroLengthOnly() {
  // Unlike the zero option, this one is not written to the settings and lasts only as long as the
  // wizard.
  nonZeroLengthOnly_ = !nonZeroLengthOnly_;
  ClearParsed(0);
  ClearParsed(1);
  runEnabled_ = true;
}

}  // namespace qx
