// A product's GenCAM compile: the file is cut into its twenty sections, the library sections go
// to the product's library objects at once, and after the whole file the devices are built, the
// boards read and compiled, and the panels place their board instances.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/device_section_record.h"
#include "boardlib/devices/devices.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/xml_element_lines.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/gencam/artwork.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_sections.h"
#include "boardlib/gencam/gencam_shape_lists.h"
#include "boardlib/gencam/gencam_words.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/pattern.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/model_signals.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/product.h"
#include "boardlib/model/product_header.h"
#include "boardlib/model/system.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_package_gencam.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/util/name_tables.h"
#include "boardlib/util/value_conversions.h"
#include "platform/core/checked_integer.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"

namespace qsb {

namespace {

// String-table number of the first section name. The others follow without gaps, so section n has
// its name at 11000 + n and kPadStacks (5) at 11005.
constexpr int16_t kFirstSectionName = 11000;
// The enum below names only sections 0 to 16. Numbers 17 to 19 are still recognised as sections,
// so their statements are read up to the end marker and then dropped.
constexpr int32_t kSectionCount = 20;

// The sections by their number (the order of the section names in the string table).
enum Section : int32_t {
  kHeader = 0,
  kAdministration,
  kPrimitives,
  kArtWorks,
  kLayers,
  kPadStacks,
  kPatterns,
  kPackages,
  kFamilies,
  kDevices,
  kMechanicals,
  kComponents,
  kRoutes,
  kPower,
  kTestConnects,
  kBoards,
  kPanels,
};

// The header name tables in the workspace.
enum NameTable : size_t { kBoardNames = 0, kPanelNames = 1, kAssemblyNames = 2, kFixtureNames = 3 };
// A name-table entry keeps at most this many values.
constexpr size_t kNameEntryValues = 4;

// The statement lists of one file read that live until the boards and panels are done.
struct SectionLists {
  // These sections refer to one another, so psReadGCSections keeps them until the whole file has
  // been read. Sections without a list here share one scratch vector that is emptied after each
  // section.
  std::vector<GCStatement> general, devices, components, routes, power, boards, panels;
};

// Adds to the percentage the system already shows, so the calls accumulate. Without a current
// System nothing is reported.
void ReportLoadProgressStep(float amount) {
  if (System* system = System::Current()) system->psRaiseLoadProgress(system->pfLoadPercent() + amount);
}

// Appends without looking for an earlier entry of the same name. A statement with six values keeps
// its first four, and one with two keeps both.
void AddNameEntry(GCHeaderList& table, const std::vector<std::string>& values) {
  GCHeaderRecord entry(values.begin(),
                       values.begin() + static_cast<ptrdiff_t>(std::min(values.size(), kNameEntryValues)));
  table.push_back(std::move(entry));
}

std::vector<DeviceSectionRecord> AsDeviceRecords(const std::vector<GCStatement>& statements) {
  std::vector<DeviceSectionRecord> records;
  records.reserve(statements.size());
  for (const auto& s : statements) records.push_back(DeviceSectionRecord{s.Keyword, s.Params, s.Code});
  return records;
}

// A point index of a statement: a whole number naming a stored point (0, no point, included).
// Anything else is reported for the object and gives false.
bool CheckedPointIndex(const std::string& text, std::string_view object, const GCStatement& statement,
                       int32_t& index) {
  // The index is zeroed first, so a caller sees 0 after an empty text as well as after a failure.
  // Only the return value tells the two apart.
  index = 0;
  if (text.empty()) return true;
  // The upper bound is inclusive: with a point counter of 12, "12" is accepted, while "13" and
  // "-1" are reported as parse errors.
  if (gfParseGCPointIndex(text, index) && index >= 0 && index <= State().gencam.PointCounter()) return true;
  gsAddParseError(object, statement.Keyword, statement.Params, loaderr::kGenCamParsing);
  index = 0;
  return false;
}

}  // namespace

// ---------------------------------------------------------------- the file

bool Product::pfCompileGCFile(const std::string& filePath) {
  // Wraps one load in its set-up and clean-up. The GenCAM workspace and the hole list exist only
  // for this call, so everything the product keeps must be built inside psReadGCSections. A
  // cancelled load still returns true; false means that an exception ended the read.
  LibraryState& st = State();
  try {
    gsCheckLocaleDecimal();
    st.loadMode = 2;
    st.fileStatus = qviFileStatus::qvFSWorking;
    st.cancelRequested = false;
    ClearLoadErrors(qviFileErrorClass::qvFECAll);
    gsAnnounceModelChange(ModelChange::Compile);
    gsInitGCWorkspace();
    ModelRootState().holes.clear();
    // The list holds plain board pointers. Emptying it keeps a placement in this file from being
    // matched against boards of an earlier compile.
    gcPlacedBoards_.clear();
    psReadGCSections(filePath);
  } catch (const std::exception& e) {
    const auto* error = dynamic_cast<const platform::Error*>(&e);
    // A platform error brings its own description and number. Other standard exceptions give their
    // what() text and are filed under the out-of-memory number.
    gsAddFileError(std::string(error ? error->Description() : e.what()) + ": " + filePath,
                   error ? error->Number() : platform::err::kOutOfMemory);
    // The same three clean-up steps run here and after a normal end, so a step added to one path
    // belongs in the other too.
    gsClearGCWorkspace();
    ModelRootState().holes.clear();
    psDropProductGCLibrary(st.cancelRequested);
    return false;
  }
  gsClearGCWorkspace();
  ModelRootState().holes.clear();
  psDropProductGCLibrary(st.cancelRequested);
  return true;
}

void Product::psReadGCSections(const std::string& filePath) {
  LibraryState& st = State();
  // Back to 1 before the header is read, so a factor left by an earlier load does not scale a file
  // that sets none.
  st.gencamUnitFactor = 1.0f;
  gsCheckLocaleDecimal();
  SectionLists lists;

  // The start and end markers of a section share one index, so the position found in starts also
  // picks the end marker and the case in the switches below.
  std::array<std::string, kSectionCount> starts, ends;
  for (int32_t n = 0; n < kSectionCount; ++n) {
    const std::string name = gfGetResString(static_cast<int16_t>(kFirstSectionName + n));
    starts[static_cast<size_t>(n)] = "$" + name;
    ends[static_cast<size_t>(n)] = "$END" + name;
  }

  // A missing or unreadable file raises the platform's file error here.
  platform::FileTextReader reader(NativePath(filePath));
  psDropProductGCLibrary(true);
  System* system = System::Current();
  if (system) system->psRaiseLoadProgress(5);

  GCInputFile file(reader);
  std::string line;
  std::vector<GCStatement> statements;
  bool cancelled = false;
  while (!cancelled && file.ReadLine(line)) {
    // A section opens only when the whole line equals its marker. Text between sections and
    // unknown "$" lines are passed over.
    if (line.empty() || line[0] != '$') continue;
    const auto at = std::find(starts.begin(), starts.end(), line);
    if (at == starts.end()) continue;
    const int32_t n = static_cast<int32_t>(at - starts.begin());
    // Sections that can be handled at once go to the scratch vector. The cases below redirect
    // those that must wait for the rest of the file.
    std::vector<GCStatement>* target = &statements;
    switch (n) {
      case kDevices: target = &lists.devices; break;
      case kComponents: target = &lists.components; break;
      case kRoutes: target = &lists.routes; break;
      case kPower: target = &lists.power; break;
      case kBoards: target = &lists.boards; break;
      case kPanels: target = &lists.panels; break;
      default: break;
    }
    // Every recognised section is read to its end marker, even one that nothing uses, so its
    // contents are not searched for start markers.
    const int32_t count = gfReadGCSection(file, *target, ends[static_cast<size_t>(n)]);
    if (count > 0) {
      switch (n) {
        case kHeader: psReadGCHeader(statements); break;
        case kPrimitives: Primitives().psReadPrimitivesSection(statements); break;
        case kArtWorks: ArtWorks().ReadArtWorksSection(statements); break;
        case kPadStacks: PadStacks().psReadPadStacksSection(statements); break;
        case kPatterns: Patterns().ReadPatternsSection(statements); break;
        case kPackages: psReadGCPackagesSection(Packages(), statements); break;
        case kLayers:
          // The layer stack reads the list from index 1 (slot 0 stays empty).
          statements.insert(statements.begin(), GCStatement{});
          st.gencam.layerStatements = std::move(statements);
          break;
        default: break;
      }
    }
    // For the layers the vector has just been moved from, and clear() brings it back to a known
    // empty state before the next section uses it.
    statements.clear();
    ReportLoadProgressStep(2);
    cancelled = CancelRequestedAfterEvents();
  }

  // From here on the work needs the complete file: boards draw on routes, components and power,
  // and panels refer to boards by name. A cancelled read skips all of it.
  if (!cancelled) {
    ReportLoadProgressStep(5);
    auto& points = st.gencam.points;
    points.shrink_to_fit();
    // Splits 60 percent of the progress over the board statements, not over the boards. A list of
    // 31 statements gives 60 / 30 = 2 each; with two or fewer the share stays 60, which also
    // avoids a division by zero.
    const int32_t highestBoard = static_cast<int32_t>(lists.boards.size()) - 1;
    if (system) system->psSetBoardShare(highestBoard < 1 ? 60.0f : 60.0f / static_cast<float>(highestBoard));

    if (!lists.devices.empty()) {
      psReadGCDevicesSection(Devices(), AsDeviceRecords(lists.devices));
      lists.devices.clear();
    }

    if (!CancelRequestedAfterEvents()) {
      ReportLoadProgressStep(5);
      psCompileGCBoards(lists.boards, lists.routes, lists.components, lists.power);
      if (!CancelRequestedAfterEvents()) {
        // The boards are compiled before the panels are read. An instance that a panel adds later
        // misses this pass and is compiled in pfBuildGCPanel.
        psCompileProduct(2);
        // pfBuildGCPanel moves i to the last statement of its panel. With PANEL at 0 and the next
        // one at 6 it returns with i at 5, and the loop's own step lands on 6.
        for (int32_t i = 0; i < static_cast<int32_t>(lists.panels.size()) && !st.cancelRequested; ++i) {
          const GCStatement& s = lists.panels[static_cast<size_t>(i)];
          if (s.Keyword != "PANEL") continue;
          std::string third;
          // The product takes the panel's name from the header table. With several panels each one
          // overwrites the name before it.
          SetName(gfLookUpGCHeaderEntry(st.gencam.headerLists[kPanelNames], s.Params, third));
          pfBuildGCPanel(lists.panels, i, lists.boards, lists.routes, lists.components, lists.power);
        }
      }
    }
  }
  ReportLoadProgressStep(5);
  // Leaves just the empty slot 0, so the list still fits readers that start at index 1. This runs
  // after a cancelled load too.
  st.gencam.layerStatements.assign(1, GCStatement{});
}

void Product::psReadGCHeader(const std::vector<GCStatement>& statements) {
  // Sorts the header statements by their one-letter code. Two keywords share 'A', so that case
  // also compares the keyword.
  auto& tables = State().gencam.headerLists;
  for (const GCStatement& s : statements) {
    const std::vector<std::string> values = gfSplitGCParams(s.Params);
    switch (s.Code) {
      case 'A':
        // Only the exact word RADIANS switches radians on; other text means degrees.
        // pfBuildGCPanel relies on this flag when it turns placed boards.
        if (s.Keyword == "ANGLEUNITS")
          State().gencam.angleRadians = s.Params == "RADIANS";
        else if (s.Keyword == "ASSEMBLY")
          AddNameEntry(tables[kAssemblyNames], values);
        break;
      case 'B': AddNameEntry(tables[kBoardNames], values); break;
      case 'F': AddNameEntry(tables[kFixtureNames], values); break;
      case 'P': AddNameEntry(tables[kPanelNames], values); break;
      case 'U': psSetGCUnitsFromParams(values); break;
      default: break;
    }
  }
}

void Product::psSetGCUnitsFromParams(const std::vector<std::string>& values) {
  const qviUnits unit = gfGetGCUnits(values.empty() ? std::string_view() : std::string_view(values[0]));
  // The factor stays 1 when the second value is absent, empty or converts to zero. A value of
  // "0.5" gives 0.5.
  float factor = 1.0f;
  if (values.size() > 1 && !values[1].empty()) {
    const float f = gfConvGCStrToSng(values[1]);
    if (f != 0.0f) factor = f;
  }
  psSetGCUnits(unit, factor);
}

// ---------------------------------------------------------------- boards

void Product::psCompileGCBoards(const std::vector<GCStatement>& boards,
                                const std::vector<GCStatement>& routes,
                                const std::vector<GCStatement>& components,
                                const std::vector<GCStatement>& power) {
  // Walks the board statements with one index that the board and assembly readers also advance.
  // Statements that are neither BOARD nor ASSEMBLY are stepped over.
  LibraryState& st = State();
  for (int32_t i = 0; i < static_cast<int32_t>(boards.size()); ++i) {
    const GCStatement& s = boards[static_cast<size_t>(i)];
    if (s.Keyword == "BOARD") {
      std::string number;
      const std::string name = gfLookUpGCHeaderEntry(st.gencam.headerLists[kBoardNames], s.Params, number);
      // The key is made from the statement's own parameter and the name from the header table, so
      // a board's name and key can differ.
      const std::string key = CircuitBoards().pfUniqueKey(s.Params);
      auto board = CircuitBoards().Add(name, key);
      if (board) {
        board->psSetContainer(this);
        board->SetNumber(number);
        // Raised once the container and number are set but before the contents are read, so a
        // handler sees an identified board that is still unfilled.
        psRaiseLoadingCircuitBoard(*board);
        // Steps past the BOARD statement, so the board's reader starts at the first statement of
        // its contents.
        ++i;
        board->psReadGenCAMBoard(boards, i, Primitives(), routes, components, power);
      }
    } else if (s.Keyword == "ASSEMBLY") {
      const std::vector<std::string> values = gfSplitGCParams(s.Params);
      // An assembly needs exactly two values. Otherwise its USING statements stay unread here and
      // the loop steps over them.
      if (values.size() == 2) psCompileGCAssembly(values[0], values[1], boards, i, routes, components, power);
    }
    if (CancelRequestedAfterEvents()) break;
  }
}

void Product::psCompileGCAssembly(const std::string& /*assemblyRef*/, const std::string& boardRef,
                                  const std::vector<GCStatement>& boards, int32_t& index,
                                  const std::vector<GCStatement>& routes,
                                  const std::vector<GCStatement>& components,
                                  const std::vector<GCStatement>& power) {
  auto board = CircuitBoards().Item(std::string_view(boardRef));
  // USING statements are consumed even when the board was not found. With ASSEMBLY at 4 and USING
  // at 5 and 6, index ends at 6 and the caller's loop goes on at 7.
  while (index + 1 < static_cast<int32_t>(boards.size()) &&
         boards[static_cast<size_t>(index + 1)].Keyword == "USING") {
    ++index;
    if (board) {
      // The group is set first because psLoadGenCAMUsing is not given its name; it gets only the
      // statement lists.
      board->SetUsing(boards[static_cast<size_t>(index)].Params);
      board->psLoadGenCAMUsing(routes, components, power);
    }
  }
}

void Product::psCompileProduct(int32_t mode) {
  // Compiles package artwork first, then the boards, and gathers the extents last, when the
  // geometry is in place. A cancel ends only the board loop; extents and sorting still follow.
  psAddCompileProgress(0, true);
  if (System* system = System::Current()) system->psRaiseCompileProgress(0);
  if (packages_)
    for (const auto& package : *packages_) package->psCompilePackageArtworks(this, &Primitives(), ArtWorks());
  if (boards_) {
    // Works on a copy of the shared pointers because the cancel check lets events run. A handler
    // that changes the collection can then neither break this loop nor free a board still to be
    // compiled.
    std::vector<std::shared_ptr<CircuitBoard>> boards;
    for (const auto& item : *boards_) boards.push_back(item);
    for (const auto& board : boards) {
      board->psCompileGenCAMBoard(*this, mode);
      if (CancelRequestedAfterEvents()) break;
    }
  }
  pfUpdateProductExtents();
  // The package library is listed and saved in name order.
  if (packages_) packages_->psSortPackagesByName();
}

void Product::psAddCompileProgress(float share, bool reset) {
  if (reset) compileProgress_ = 0;
  // At 100 further shares are ignored until a reset.
  if (compileProgress_ >= 100.0f) return;
  const int32_t boards = pfBoardCount();
  if (boards < 1) return;
  // Each call counts for one board's part: with four boards a share of 50 adds 12.5. Without
  // boards the method has already returned and raised nothing, which is why psCompileProduct
  // raises the zero itself.
  compileProgress_ = std::min(100.0f, compileProgress_ + share / static_cast<float>(boards));
  if (System* system = System::Current()) system->psRaiseCompileProgress(compileProgress_);
}

void Product::Compile() {
  // Compiles what the product already holds, without reading a file. The workspace is cleared only
  // after psCompileProduct has finished, and the compiling flag stays set until the log is closed.
  LibraryState& st = State();
  ModelRootState().compiling = true;
  ++ModelRootState().compileSerial;
  gsCheckLocaleDecimal();
  psCompileProduct(2);
  gsClearGCWorkspace();
  psDropProductGCLibrary(false);
  Header().SetUnit(qviUnits::qvInches);
  st.fileStatus = qviFileStatus::qvFSDone;
  if (st.logFile) gsCloseLog();
  ModelRootState().compiling = false;
}

// ---------------------------------------------------------------- panels

bool Product::pfBuildGCPanel(const std::vector<GCStatement>& panels, int32_t& index,
                             const std::vector<GCStatement>& boards, const std::vector<GCStatement>& routes,
                             const std::vector<GCStatement>& components,
                             const std::vector<GCStatement>& power) {
  // Handles the statements of one panel: board placements, outline and holes. On return index
  // stands on the last statement used, never on the next PANEL.
  Primitives().psResetPrimitiveCodes();
  // Starts with one entry, so an added instance goes through the loading loop once even if no
  // USING came first. The first USING fills that entry and later ones append; a placement sees
  // only those above it.
  std::vector<std::string> usingList(1);
  bool firstUsing = true;
  const int32_t last = static_cast<int32_t>(panels.size()) - 1;
  while (index < last) {
    // Looks one statement ahead and advances only after the PANEL test, which leaves the next
    // panel for the caller.
    const GCStatement& s = panels[static_cast<size_t>(index + 1)];
    if (s.Keyword == "PANEL") break;
    ++index;
    switch (s.Code) {
      case 'U':
        if (firstUsing)
          usingList[0] = s.Params;
        else
          usingList.push_back(s.Params);
        firstUsing = false;
        break;
      case 'P':
        if (s.Keyword == "PLACEMENT") {
          const std::vector<std::string> f = gfSplitGCParams(s.Params);
          const std::string instanceName = f.size() > 0 ? f[0] : std::string();
          const std::string boardRef = f.size() > 1 ? f[1] : std::string();
          auto board = CircuitBoards().Item(std::string_view(boardRef));
          // An unknown board costs only this placement: the break leaves the switch, and the panel
          // goes on with its next statement.
          if (!board) {
            gsAddCompileError("Product", boardRef, s.Keyword, loaderr::kReferenceNotFound);
            break;
          }
          int32_t point = 0;
          if (!CheckedPointIndex(f.size() > 2 ? f[2] : std::string(), "Product", s, point)) break;
          auto placed = board;
          // A board no placement has named yet answers its instance number as its name.
          const std::string current = board->InstanceName();
          // The pointer list is needed beside the name test. A board with instance number 1 that
          // was placed under the name "1" would otherwise look as if no placement had named it.
          const bool named =
              std::find(gcPlacedBoards_.begin(), gcPlacedBoards_.end(), board.get()) != gcPlacedBoards_.end() ||
              (!current.empty() && current != platform::FormatInt(board->Instance()));
          if (named) {
            // A placement that repeats the board's current instance name adds nothing; it turns
            // and moves the same board again.
            if (board->InstanceName() != instanceName) {
              // The key joins the board's key and the instance name: "MAIN" placed as "B2" gives
              // "MAIN.B2".
              placed = CircuitBoards().AddInstance(*board, instanceName, board->Key() + "." + instanceName);
              if (!placed) break;
              placed->psSetContainer(this);
              psRaiseLoadingCircuitBoard(*placed);
              // The new instance is filled from the statements of the board it repeats, found by
              // comparing the BOARD parameter with the placement's reference. The USING groups
              // follow, and then the compile.
              for (int32_t b = 0; b < static_cast<int32_t>(boards.size()); ++b) {
                if (boards[static_cast<size_t>(b)].Keyword != "BOARD" ||
                    boards[static_cast<size_t>(b)].Params != boardRef)
                  continue;
                int32_t at = b + 1;
                placed->psReadGenCAMBoard(boards, at, Primitives(), routes, components, power);
                break;
              }
              for (const std::string& group : usingList) {
                placed->SetUsing(group);
                placed->psLoadGenCAMUsing(routes, components, power);
              }
              placed->psCompileGenCAMBoard(*this, 2);
            }
          } else {
            // The first placement uses the board itself rather than a copy. Recording it makes a
            // later placement under another name add an instance.
            board->SetInstanceName(instanceName);
            gcPlacedBoards_.push_back(board.get());
          }
          const GCPoint p = State().gencam.Point(point);
          if (f.size() > 3) {
            const float rotation = gfConvGCStrToSng(f[3]);
            // The board's turn is kept in whole degrees; a file in radians is turned into degrees
            // first (rounded: a quarter turn written as 1.5707963 is 90, not 89).
            // A turn beyond 32 bits of degrees is a parse error; the board keeps its turn.
            int32_t degrees = 0;
            const bool whole = State().gencam.angleRadians
                                   ? platform::TryRoundToInteger(rotation * 180.0 / kPiD, degrees)
                                   : platform::TryNarrowToInteger(rotation, degrees);
            if (!whole)
              gsAddParseError("Product", s.Keyword, s.Params, loaderr::kGenCamParsing);
            else if (rotation > 0)
              placed->psSetZRotation(degrees);
          }
          // Point 0 means that no point was given, so the board stays where it is.
          if (point > 0) placed->Move(p.X, p.Y);
        }
        break;
      case 'O': pfAddGCPanelOutline(panels, index); break;
      case 'H': pfAddGCPanelHole(s.Params); break;
      default: break;
    }
    if (CancelRequestedAfterEvents()) break;
  }
  return true;
}

bool Product::pfAddGCPanelOutline(const std::vector<GCStatement>& panels, int32_t& index) {
  // The outline's shape is expected in the statement after this one. Index moves onto it only when
  // it parses; after a failure the panel loop meets that statement on its own.
  const int32_t next = index + 1;
  std::shared_ptr<GCClosedShape> shape;
  if (next < static_cast<int32_t>(panels.size()) &&
      gfParseGCClosedShape(panels[static_cast<size_t>(next)].Keyword, panels, next, shape) && shape) {
    index = next;
    int32_t lastAperture = 0;
    // New records go behind those already in the outline: with five held, the first is written at
    // index 5. A second outline statement therefore extends the first.
    int32_t nextRecord = static_cast<int32_t>(outline_.size());
    // The panel's outline takes the line description its shape names (no default line), unmoved.
    shape->psAddToLineArray(this, outline_, &Primitives(), false, 0, 0, 0, 0, 0, lastAperture, nextRecord);
    // Trims the array to the records written, but keeps at least one.
    outline_.resize(static_cast<size_t>(std::max(1, nextRecord)));
    return true;
  }
  const GCStatement& s = panels[static_cast<size_t>(index)];
  gsAddParseError("Product", s.Keyword, s.Params, loaderr::kGenCamParsing);
  return true;
}

bool Product::pfAddGCPanelHole(const std::string& params) {
  // Reads pad stack, point and rotation in that order; missing fields keep the entry's defaults. A
  // point outside the stored range drops the whole hole, not just its position.
  const std::vector<std::string> f = gfSplitGCParams(params);
  GCHoleEntry entry;
  entry.PadStack = f.empty() ? std::string() : f[0];
  if (f.size() > 1) {
    int32_t point = 0;
    if (!gfParseGCPointIndex(f[1], point) || point < 0 || point > State().gencam.PointCounter()) {
      gsAddParseError("Product", "HOLE", params, loaderr::kGenCamParsing);
      return true;
    }
    entry.Point = point;
  }
  if (f.size() > 2) entry.Rotation = gfConvGCStrToSng(f[2]);
  // Holes collect in the shared model state, which pfCompileGCFile empties before and after a
  // load.
  ModelRootState().holes.push_back(std::move(entry));
  return true;
}

}  // namespace qsb
