/*
 * Merges package files from the library folders into a board's packages, writes packages back to
 * the library, and releases pad types around parts. The folder setting and the names from the last
 * merge live in one shared state. A merge first builds an index from file names and aliases to
 * files, then walks the parts, looks up each part's package name and loads a file only when its
 * pins line up with the part. Saves go to the writable folder, which the index lists ahead of the
 * library folder, so a saved package is found first next time. Pad release works apart from the
 * merge, on the pads found near a part or on the whole top layer.
 */
#include "app/library/package_library.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "app/base/busy_pointer.h"
#include "app/base/file_helpers.h"
#include "app/base/install_folder.h"
#include "app/base/line_xml.h"
#include "app/base/model_lookups.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qx {

using qsb::qviAxes;
using qsb::qviSides;

namespace {

// Stands between the file name and each alias in a match text. PkgLibSplitPieces steps over it
// with a fixed 3, so the two must change together.
constexpr char kPkgLibAliasSep[] = "<->";
// Pin centres of a package and a part agree within this (inches).
constexpr float kPkgLibPinFit = 0.0021f;

double PkgLibRound6(double v) { return std::round(v * 1e6) / 1e6; }

std::string PkgLibJoin(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  const char last = folder.back();
  return (last == '/' || last == '\\') ? folder + name : folder + "/" + name;
}

// Removes each occurrence, not just a trailing one: "A.xml.xml" becomes "A". The text to remove
// must not be empty, or the loop would never end.
void PkgLibRemoveAll(std::string& text, std::string_view what) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
    text.erase(at, what.size());
}

// "A<->B" gives "A" and "B"; a text without the separator gives itself as the one piece. The
// pieces are views into the match text, so that string has to outlive them.
std::vector<std::string_view> PkgLibSplitPieces(std::string_view match) {
  std::vector<std::string_view> pieces;
  for (size_t from = 0;;) {
    const size_t at = match.find(kPkgLibAliasSep, from);
    pieces.push_back(match.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return pieces;
    from = at + 3;
  }
}

// Plain beads are released either way; withBeads adds just the combined bead via and bead pad
// types.
bool PkgLibReleasable(qsb::qviPadType kind, bool withBeads) {
  using qsb::qviPadType;
  switch (kind) {
    case qviPadType::qvPTPad:
    case qviPadType::qvPTVia:
    case qviPadType::qvPTBlindVia:
    case qviPadType::qvPTBead: return true;
    case qviPadType::qvPTBeadVia:
    case qviPadType::qvPTBeadPad: return withBeads;
    default: return false;
  }
}

// Half diagonal of a square as large as the part's body or the least sizes given.
float PkgLibPartRadius(qsb::Part& part, float leastWidth, float leastLength) {
  // Without a body the least sizes alone decide. A body of 0.4 by 0.2 with no least sizes gives
  // 0.4 / 2 * 1.414, about 0.283, which reaches the corners of a 0.4 square whatever the part's
  // rotation.
  float w = 0.0f, l = 0.0f;
  if (auto body = part.BodyOutline()) {
    w = body->Metric(qsb::qviMetric::qvMEWidth, qviAxes::qvXAxis);
    l = body->Metric(qsb::qviMetric::qvMEWidth, qviAxes::qvYAxis);
  }
  return std::max({leastWidth, leastLength, w, l}) / 2.0f * 1.414213562373f;
}

// Find hands out a reference, so a miss needs an empty list that outlives the call.
const std::vector<int32_t> kPkgLibNoEntries;

}  // namespace

PackageLibraryState& PackageLibrary() {
  static PackageLibraryState state;
  return state;
}

// Overwrites both values held in memory. Any text other than "true", in whatever letter case,
// leaves merging off.
void ReadPackageLibrarySettings() {
  PackageLibraryState& st = PackageLibrary();
  st.libraryDir = GetTarnwickSetting("DefaultPackageDir", gfGetInstallFolder() + "/Packages");
  st.autoMerge = platform::EqualsNoCase(GetTarnwickSetting("AutoMergePackages", "False"), "True");
}

void SetAutoMergePackages(bool on) {
  PackageLibrary().autoMerge = on;
  SaveTarnwickSetting("AutoMergePackages", on ? "True" : "False");
}

// The reference is to the shared state, so it shows a new folder as soon as the settings are read
// again. A first use also reloads the auto-merge flag.
const std::string& PackageLibraryDir() {
  // Read on first use, when nothing set it before.
  if (PackageLibrary().libraryDir.empty()) ReadPackageLibrarySettings();
  return PackageLibrary().libraryDir;
}

std::string PackageLibrarySaveFolder() { return gfWritablePath(PackageLibraryDir()); }

// ---- Files and match texts ----

std::string gfGetPackageFileName(std::string_view packageName) {
  // A vertical bar is not allowed in Windows file names. The save and the merge both go through
  // this replacement, so a package named "A|B" is written as "A&pipe;B.xml" and looked up as
  // "A&pipe;B".
  std::string out;
  out.reserve(packageName.size());
  for (char c : packageName) {
    if (c == '|')
      out += "&pipe;";
    else
      out += c;
  }
  return out;
}

// Expects each alias on a line of its own and returns them joined by the separator. A file that
// can't be read gives an empty text, dropping any aliases gathered before the failure, so the
// caller treats it as having none.
std::string pfReadPackageFileAliases(const std::string& path) {
  std::string joined;
  try {
    platform::FileTextReader file(path);
    std::string raw;
    while (file.ReadLine(raw)) {
      const std::string_view line = platform::TrimBlanks(raw);
      // Stopping at the closing tag spares reading the rest of the file, which matters when a
      // whole folder is scanned.
      if (platform::ContainsNoCase(line, "</Aliases>")) break;
      if (!platform::ContainsNoCase(line, "<Alias>")) continue;
      if (!joined.empty()) joined += kPkgLibAliasSep;
      joined += gfXMLGetValue(line, "Alias");
    }
  } catch (const std::exception&) {
    return {};
  }
  return joined;
}

// Starts with one blank entry that the first file found takes over. A folder without package files
// therefore leaves a single blank name, which callers have to skip.
void gsListPackageFiles(const std::string& folder, std::vector<std::string>& files) {
  files.assign(1, std::string());
  psAddPackageFiles(files, folder);
}

void psAddPackageFiles(std::vector<std::string>& files, const std::string& folder) {
  std::vector<std::string> names;
  gfGetFilesInDir(folder, names, "");
  for (std::string& name : names) {
    if (!platform::ContainsNoCase(name, ".xml")) continue;
    // A blank last entry is a placeholder and is filled before the list grows, so adding a second
    // folder leaves no gap between the two.
    if (!files.empty() && files.back().empty())
      files.back() = std::move(name);
    else
      files.push_back(std::move(name));
  }
  if (files.empty()) files.emplace_back();
}

void psBuildPackageMatchList(const std::vector<std::string>& files, const std::string& folder,
                             std::vector<std::string>& matches) {
  // Stays parallel to the file list: a blank file name keeps a blank match text at the same index.
  matches.assign(files.size(), std::string());
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i].empty()) continue;
    std::string match = files[i];
    PkgLibRemoveAll(match, ".xml");
    const std::string aliases = pfReadPackageFileAliases(PkgLibJoin(folder, files[i]));
    if (!aliases.empty()) match += kPkgLibAliasSep + aliases;
    matches[i] = std::move(match);
  }
}

// Works in two passes: the first settles which files count, the second reads their aliases and
// records the entry indices under each piece. Indices stay right because entries are no longer
// added by then.
void PackageLibraryIndex::Build(const std::vector<std::string>& folders) {
  entries_.clear();
  byPiece_.clear();
  std::unordered_map<std::string, bool> listed;
  for (const std::string& folder : folders) {
    std::vector<std::string> files, matches;
    gsListPackageFiles(folder, files);
    for (const std::string& file : files) {
      // The emplace fails for a file name already listed, so the earlier folder wins and the same
      // name in a later folder is ignored, aliases included.
      if (file.empty() || !listed.emplace(file, true).second) continue;
      entries_.push_back({file, PkgLibJoin(folder, file), {}});
    }
  }
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    e.match = e.file;
    PkgLibRemoveAll(e.match, ".xml");
    const std::string aliases = pfReadPackageFileAliases(e.path);
    if (!aliases.empty()) e.match += kPkgLibAliasSep + aliases;
    // The key is copied out of the view, so the map does not depend on the match text. Files
    // sharing a name or alias all stay listed under it, in folder order.
    for (std::string_view piece : PkgLibSplitPieces(e.match))
      byPiece_[std::string(piece)].push_back(static_cast<int32_t>(i));
  }
}

// The save folder goes first so that a package saved there hides the library file of the same
// name. When both are the same folder it is scanned once.
void PackageLibraryIndex::BuildForLibrary() {
  const std::string& dir = PackageLibraryDir();
  const std::string save = PackageLibrarySaveFolder();
  if (save == dir)
    Build({dir});
  else
    Build({save, dir});
}

// The match is exact, letter case included. The reference holds until the next Build.
const std::vector<int32_t>& PackageLibraryIndex::Find(const std::string& piece) const {
  auto it = byPiece_.find(piece);
  return it == byPiece_.end() ? kPkgLibNoEntries : it->second;
}

// ---- The merge ----

int32_t gfLoadPackagesFromLibrary(qsb::CircuitBoard& board, const PackageMergeProgress& progress) {
  // The hourglass from the start: listing the folder and reading every file's aliases is the
  // merge's first long step.
  const BusyPointerScope busy;
  PackageLibraryIndex index;
  index.BuildForLibrary();
  return gfLoadPackagesFromIndex(board, index, progress);
}

int32_t gfLoadPackagesFromIndex(qsb::CircuitBoard& board, const PackageLibraryIndex& index,
                                const PackageMergeProgress& progress) {
  const BusyPointerScope busy;  // the hourglass until the count is handed back
  PackageLibraryState& st = PackageLibrary();
  // Both name lists open with a blank entry, so real names start at index 1 and an empty result
  // still has size 1.
  st.loadedNames.assign(1, std::string());
  st.mismatchedNames.assign(1, std::string());
  int32_t loads = 0;
  if (board.Container())
    for (const auto& package : board.Container()->Packages())
      if (package) package->SetTag("");
  auto parts = board.Parts();
  if (!parts) return 0;
  const int32_t total = parts->Count();
  // A false answer from the progress callback cancels the merge. Here nothing has been loaded yet;
  // inside the loop, packages already loaded stay loaded and are counted.
  if (progress && !progress(0, total)) return 0;
  for (int32_t k = 1; k <= total; ++k) {
    auto part = parts->Item(k);
    if (part && !part->PackageRef().empty()) {
      auto package = part->Package();
      // Many parts can share one package. The tags let the first such part settle it, so the files
      // are not read again for the others; they are cleared at the start so an earlier merge
      // doesn't block this one.
      if (package && package->Tag() != "Loaded" && package->Tag() != "Checked") {
        const std::string name = gfGetPackageFileName(part->PackageRef());
        for (int32_t i : index.Find(name)) {
          const std::string& path = index.Entries()[static_cast<size_t>(i)].path;
          // The file is read into a scratch package first, so one that doesn't fit leaves the
          // board's package untouched.
          qsb::GCPackage scratch;
          if (scratch.Load(path) != 0) continue;
          // A different pin count passes over the file silently. Only files with the right count
          // whose pins don't line up are reported as mismatched.
          if (part->PinCount() != scratch.PinCount()) continue;
          // Taken before the load and set again after it, so the package keeps its key whatever
          // the file brings. The name is likewise set from the part, which matters when the file
          // was found through an alias.
          const std::string key = package->Key();
          if (!pfPackagePinsMatchPart(*part, scratch)) {
            st.mismatchedNames.push_back(part->PackageRef());
            continue;
          }
          if (package->Load(path) != 0) continue;
          package->SetTag("Loaded");
          package->SetName(part->PackageRef());
          package->SetKey(key);
          package->UpdatePartsOutlines(&board);
          ++loads;
          st.loadedNames.push_back(package->Name());
        }
        if (package->Tag() != "Loaded") package->SetTag("Checked");
      }
    }
    // The bar counts the parts done from 0: the last part leaves it one short of its maximum.
    if (progress && !progress(k - 1, total)) break;
  }
  return loads;
}

// Gives the turn from the second vector to the first about the point (x0, y0), in radians. A
// negative difference gets one full turn added: angles 0.5 and 1.0 give -0.5, returned as about
// 5.783.
float pfGetPinVectorRotation(float dx1, float dy1, float x0, float y0, float dx2, float dy2) {
  const double a1 = qsb::gfGetVectorAngle(static_cast<double>(dx1) - x0, static_cast<double>(dy1) - y0);
  const double a2 = qsb::gfGetVectorAngle(static_cast<double>(dx2) - x0, static_cast<double>(dy2) - y0);
  double a = a1 - a2;
  if (a < 0) a += 2 * std::numbers::pi;
  return static_cast<float>(a);
}

// Brings both sets of pins into one frame: the part's are taken relative to its centroid, the
// package's are mirrored if needed and rotated onto them. The rotation comes from the pins
// themselves, then each pin is checked against it.
bool pfPackagePinsMatchPart(qsb::Part& part, qsb::GCPackage& package) {
  const int32_t n = part.PinCount();
  if (n != package.PinCount()) return false;
  if (n == 0) return true;
  const float cx = part.Centroid(qviAxes::qvXAxis), cy = part.Centroid(qviAxes::qvYAxis);
  // Pins are numbered from 1, so the arrays have one extra slot and index 0 stays unused.
  std::vector<double> px(static_cast<size_t>(n) + 1), py(px.size()), kx(px.size()), ky(px.size());
  for (int32_t i = 1; i <= n; ++i) {
    const std::string pinName = package.PinName(i);
    int32_t pin = i;
    // Pins are paired by name, so a part that lists the same pins in another order can still
    // match. The lookup runs just when the names at the same number differ, and a name the part
    // lacks ends the match.
    if (pinName != part.PinName(i)) {
      pin = part.LookUpPin(pinName);
      if (pin < 1) return false;
    }
    px[i] = PkgLibRound6(static_cast<double>(part.PinX(pin)) - cx);
    py[i] = PkgLibRound6(static_cast<double>(part.PinY(pin)) - cy);
    kx[i] = package.FootPrint(i, qsb::qviPadMetric::qvPMXCenter, qviSides::qvAny);
    ky[i] = package.FootPrint(i, qsb::qviPadMetric::qvPMYCenter, qviSides::qvAny);
    // Mirrored in X for a part on the bottom. This has to come before the angle is worked out,
    // since no rotation can stand in for a mirror image.
    if (part.Side() == qviSides::qvBottom) kx[i] = -kx[i];
  }
  double a = 0;
  // The direction from pin 1 to pin 2 fixes the angle for all pins. A single pin has no direction,
  // so the part's own rotation is used, turned from degrees into radians.
  if (n > 1)
    a = pfGetPinVectorRotation(static_cast<float>(px[2] - px[1]), static_cast<float>(py[2] - py[1]), 0, 0,
                               static_cast<float>(kx[2] - kx[1]), static_cast<float>(ky[2] - ky[1]));
  else
    a = part.Rotation() * 0.017453292519944444;
  for (int32_t i = 1; i <= n; ++i) {
    if (a != 0) {
      float rx = 0, ry = 0;
      qsb::gsRotatePointAbout(static_cast<float>(kx[i]), static_cast<float>(ky[i]), a, rx, ry, 0, 0);
      kx[i] = PkgLibRound6(rx);
      ky[i] = PkgLibRound6(ry);
    }
    // The limit applies to each axis on its own: a pin off by 0.002 in both X and Y passes, though
    // it lies about 0.0028 away. One pin beyond it rejects the package.
    if (static_cast<float>(std::fabs(kx[i] - px[i])) > kPkgLibPinFit ||
        static_cast<float>(std::fabs(ky[i] - py[i])) > kPkgLibPinFit)
      return false;
  }
  return true;
}

int32_t gfApplyPackagesToParts(qsb::Product& product, const qsb::GCPackage& package) {
  gfApplyPackagesToParts(product, std::unordered_set<std::string>{package.Name()});
  return 0;
}

// The number returned counts the parts whose package name is in the set, not the pads released. An
// empty set returns before any board is visited.
int32_t gfApplyPackagesToParts(qsb::Product& product, const std::unordered_set<std::string>& packageNames) {
  int32_t released = 0;
  if (packageNames.empty()) return 0;
  auto& boards = product.CircuitBoards();
  for (int32_t b = 1; b <= boards.Count(); ++b) {
    auto board = boards.Item(b);
    if (!board) continue;
    auto parts = board->Parts();
    if (!parts) continue;
    for (int32_t k = 1; k <= parts->Count(); ++k) {
      auto part = parts->Item(k);
      if (part && packageNames.contains(part->PackageRef())) {
        gfClearPadTypesInPartArea(*part, 0, 0);
        ++released;
      }
    }
  }
  return released;
}

// ---- Pad release ----

int32_t gfClearPadTypesInPartArea(qsb::Part& part, float leastWidth, float leastLength) {
  qsb::CircuitBoard* board = part.CircuitBoard();
  if (!board) return 0;
  // A part that is on neither the top nor the bottom alone gets no layer, and nothing is released.
  std::shared_ptr<qsb::Layer> layer;
  if (part.Side() == qviSides::qvTop)
    layer = gfGetTopLayer(board);
  else if (part.Side() == qviSides::qvBottom)
    layer = gfGetBottomLayer(board);
  if (!layer) return 0;
  // The area is a circle about the centroid and pads are not tested for ownership, so a
  // neighbour's pads inside it are released as well. gfClearPartPadTypes makes that test.
  const float r = PkgLibPartRadius(part, leastWidth, leastLength);
  std::vector<int32_t> found;
  const int32_t n =
      layer->FindClosestPads(part.Centroid(qviAxes::qvXAxis), part.Centroid(qviAxes::qvYAxis), r, found);
  int32_t released = 0;
  // Hits are read from index 1, and the second test keeps the loop inside the list whatever count
  // came back.
  for (int32_t i = 1; i <= n && i < static_cast<int32_t>(found.size()); ++i) {
    const int32_t pad = found[static_cast<size_t>(i)];
    if (!PkgLibReleasable(layer->QVPadType(pad), false)) continue;
    layer->ClearPadType(pad);
    layer->SetPadStatus(pad, 0);
    ++released;
  }
  return released;
}

int32_t gfClearPartPadTypes(qsb::Part& part) {
  qsb::CircuitBoard* board = part.CircuitBoard();
  if (!board) return 0;
  const float r = PkgLibPartRadius(part, 0, 0);
  const qviSides partSide = part.Side();
  int32_t released = 0;
  // Both outer layers are searched, since a part's pads may show on the side opposite to it.
  for (qviSides layerSide : {qviSides::qvTop, qviSides::qvBottom}) {
    auto layer = layerSide == qviSides::qvTop ? gfGetTopLayer(board) : gfGetBottomLayer(board);
    if (!layer) continue;
    std::vector<int32_t> found;
    const int32_t n =
        layer->FindClosestPads(part.Centroid(qviAxes::qvXAxis), part.Centroid(qviAxes::qvYAxis), r, found);
    for (int32_t i = 1; i <= n && i < static_cast<int32_t>(found.size()); ++i) {
      const int32_t pad = found[static_cast<size_t>(i)];
      if (!PkgLibReleasable(layer->QVPadType(pad), true)) continue;
      qviSides askSide;
      // Chooses the side on which to look for the owner. A top part is looked up on the top even
      // for a bottom-layer pad, while a part on both sides is looked up on the pad's own layer.
      // Other sides are skipped.
      if (partSide == layerSide || partSide == qviSides::qvBoth)
        askSide = layerSide;
      else if ((partSide == qviSides::qvBottom && layerSide == qviSides::qvTop) ||
               (partSide == qviSides::qvTop && layerSide == qviSides::qvBottom))
        askSide = partSide;
      else
        continue;
      auto parts = board->Parts();
      if (!parts) continue;
      auto at = parts->Find(layer->PadX(pad), layer->PadY(pad), askSide, 0.0f);
      // The pad is released only when the part found at its position is this very object, so pads
      // of neighbours within the radius are left alone. Unlike the area release, this leaves the
      // pad status as it is.
      if (at.get() != &part) continue;
      layer->ClearPadType(pad);
      ++released;
    }
  }
  return released;
}

// Covers the whole top layer with no regard to parts; bead vias and bead pads keep their types.
void gsClearTopLayerPadTypes(qsb::CircuitBoard& board) {
  auto layer = gfGetTopLayer(&board);
  if (!layer) return;
  const int32_t n = layer->PadsCount();
  for (int32_t pad = 1; pad <= n; ++pad) {
    if (!PkgLibReleasable(layer->QVPadType(pad), false)) continue;
    layer->ClearPadType(pad);
    layer->SetPadStatus(pad, 0);
  }
}

// ---- Saves ----

namespace {

// Writes the packages the picker hands out, in its order; the number written.
int32_t PkgLibSavePackages(const std::vector<qsb::GCPackage*>& taken, bool overwrite, std::string* failure) {
  const std::string folder = PackageLibrarySaveFolder();
  if (folder.empty()) return 0;
  if (!gfDirExists(folder)) {
    // The parent folders are made first, with errors collected rather than thrown; whether the
    // folder itself can then be created decides if the save goes on.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), ec);
    if (!gfCreateDir(folder)) return 0;
  }
  const BusyPointerScope busy;  // the hourglass while the files are written
  int32_t written = 0;
  for (qsb::GCPackage* package : taken) {
    const std::string path = PkgLibJoin(folder, gfGetPackageFileName(package->Name()) + ".xml");
    // The new file replaces the old one only once it is complete.
    if (!overwrite && gfFileExistsNotEmpty(path)) continue;
    if (const int16_t error = package->Save(path); error != 0) {
      // The failure goes to the caller; the packages after it are not written.
      if (failure) *failure = "Could not write " + path + ": " + platform::StandardErrorDescription(error);
      return written;
    }
    package->SetTag("");
    ++written;
  }
  return written;
}

}  // namespace

int32_t gfSaveAllPackagesToLibrary(qsb::GCPackages& packages, bool overwrite, std::string* failure) {
  std::vector<qsb::GCPackage*> taken;
  for (const auto& p : packages)
    if (p) taken.push_back(p.get());
  return PkgLibSavePackages(taken, overwrite, failure);
}

int32_t gfSaveSelectedPackagesToLibrary(qsb::GCPackages& packages, const std::vector<int32_t>& bookmarks,
                                        bool overwrite, std::string* failure) {
  std::vector<qsb::GCPackage*> taken;
  // Bookmarks count from 0 and the package list from 1, so bookmark 0 picks item 1. Bookmarks that
  // yield no package are dropped.
  for (int32_t b : bookmarks)
    if (auto p = packages.Item(b + 1)) taken.push_back(p.get());
  return PkgLibSavePackages(taken, overwrite, failure);
}

// Picks packages by the "Changed" tag. A successful write clears the tag, so the next call passes
// over that package; one skipped because its file exists keeps the tag and is offered again.
int32_t gfSaveEditedPackagesToLibrary(qsb::GCPackages& packages, bool overwrite, std::string* failure) {
  std::vector<qsb::GCPackage*> taken;
  for (const auto& p : packages)
    if (p && p->Tag() == "Changed") taken.push_back(p.get());
  return PkgLibSavePackages(taken, overwrite, failure);
}

// Goes by the changed flag, which is separate from the "Changed" tag that the save of edited
// packages looks at.
int32_t gfCountChangedPackages(const qsb::GCPackages* packages) {
  if (!packages) return 0;
  int32_t n = 0;
  for (const auto& p : *packages)
    if (p && p->Changed()) ++n;
  return n;
}

// Resets the flag alone; tags stay, so the choice made by gfSaveEditedPackagesToLibrary is
// unaffected.
void gsClearPackagesChanged(qsb::GCPackages* packages) {
  if (!packages) return;
  for (const auto& p : *packages)
    if (p) p->SetChanged(false);
}

// ---- Word lists and tolerance ----

std::string gfGetPinTypeName(int32_t code) {
  // The code is the index into this list, so order matters: 5 gives "Gullwing". A new name also
  // needs the bound of 14 raised; codes outside it give an empty text.
  static const char* const kNames[] = {"None",         "TH_Round", "TH_Ribbon", "TH_V",  "Termination",
                                       "Gullwing",     "Buttlead", "JLead",     "SLead", "Wraparound",
                                       "Castellation", "Ball",     "Column",    "Land"};
  return code >= 0 && code < 14 ? kNames[code] : "";
}

std::string gfGetPackageTypeName(int32_t code) {
  // These codes start at 1, unlike the pin types and solder processes: 3 gives "BGA" and 0 gives
  // an empty text.
  static const char* const kNames[] = {
      "Leaded", "JLead", "BGA", "CSP",          "Column Grid", "1206",           "0805", "0603",
      "0402",   "0201",  "SMT", "Res/Cap Pack", "PTH",         "Edge Connector", "Other"};
  return code >= 1 && code <= 15 ? kNames[code - 1] : "";
}

std::string gfGetSolderProcessName(int32_t code) {
  static const char* const kNames[] = {"None", "Wave", "Reflow", "PressFit"};
  return code >= 0 && code < 4 ? kNames[code] : "";
}

// Looks at the total tolerance along X only. Packages without a body are passed over, and with
// none left the result is 0.
float gfGetMaxPackageTolerance(const qsb::GCPackages& packages) {
  float largest = 0.0f;
  for (const auto& p : packages) {
    if (!p) continue;
    if (const auto& body = p->BodyOutline())
      largest = std::max(largest, body->Tolerance(qviAxes::qvXAxis, qsb::qviToleranceType::qvTTTotal));
  }
  // Program state records just that the figure is known; the figure itself goes to the caller, who
  // has to keep it.
  Program().maxPackageToleranceKnown = true;
  return largest;
}

}  // namespace qx
