// The routes file (nets, pins with their pad stacks, vias, board holes, test access) and the
// schematic reference file (schematic pages of the parts).
#include <memory>
#include <string>

#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/allegro/allegro_frame.h"
#include "cadreader/allegro/allegro_reader.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/model_helpers.h"
#include "platform/core/text_compare.h"

namespace qdr::allegro {

using platform::EqualsNoCase;

// Any other text, an empty one included, gives plain access with no side.
std::string pfTestPointAccess(std::string_view testPoint) {
  if (EqualsNoCase(testPoint, "TOP")) return "PREFERRED,TOP";
  if (EqualsNoCase(testPoint, "BOTTOM")) return "PREFERRED,BOTTOM";
  return "ACCESSIBLE";
}

bool IsSpecialDesignator(std::string_view refDes, bool withMountingHoles) {
  return EqualsNoCase(refDes, "REF*") || EqualsNoCase(refDes, "O*") ||
         (withMountingHoles && EqualsNoCase(refDes, "MH*"));
}

void psEnsureTestPointSet(qsb::CircuitBoard& board) {
  auto sets = board.Fixtures();
  // A set is added only while the board has none, so a second call changes nothing.
  if (!sets || sets->Count() != 0) return;
  if (auto set = sets->Add("ICT", "ICT")) set->SetName("ICT");
}

// For "X(SHEET 12A)" the last word is "12A" and the result "12". A last word that does not begin
// with a digit, as in "(PAGE3)", gives an empty text, which pfAddPage then ignores.
std::string pfSchematicPage(std::string_view path) {
  const size_t open = path.find('(');
  if (open == std::string_view::npos) return {};
  // The closing parenthesis that belongs to the opening one: a ")" before the "(" names no page.
  const size_t close = path.find(')', open + 1);
  if (close == std::string_view::npos) return {};
  // The last word as split at blanks: a blank before the ")" leaves it empty.
  std::string_view inner = path.substr(open + 1, close - open - 1);
  const size_t blank = inner.find_last_of(' ');
  if (blank != std::string_view::npos) inner = inner.substr(blank + 1);
  size_t digits = 0;
  while (digits < inner.size() && inner[digits] >= '0' && inner[digits] <= '9') ++digits;
  return std::string(inner.substr(0, digits));
}

std::string pfAddPage(const std::string& pages, const std::string& page) {
  if (page.empty()) return pages;  // a path without a page number adds no entry
  if (pages.empty()) return page;
  if (EqualsNoCase(pages, page)) return pages;
  size_t start = 0;
  // Compares whole entries: adding "2" to "1,12" gives "1,12,2", where a plain text search would
  // have found the "2" inside "12". After the last entry start is one past the size, which ends
  // the loop.
  while (start <= pages.size()) {
    size_t comma = pages.find(',', start);
    if (comma == std::string::npos) comma = pages.size();
    if (EqualsNoCase(std::string_view(pages).substr(start, comma - start), page)) return pages;
    start = comma + 1;
  }
  return pages + "," + page;
}

namespace {

// The order must match kRouteNames entry for entry, since each value serves as index into that
// array; kRouteColumns gives the count.
enum RouteColumn {
  kRouteNetName,
  kRouteClass,
  kRouteRefDes,
  kPinNumber,
  kPinX,
  kPinY,
  kPinRotation,
  kPadStackName,
  kRouteViaX,
  kRouteViaY,
  kViaRotation,
  kTestPoint,
  kRouteSymRotate,
  kRouteSymMirror,
  kNetProbeNumber,
  kRouteColumns
};
const char* const kRouteNames[] = {"NET_NAME",   "CLASS",      "REFDES",          "PIN_NUMBER",
                                   "PIN_X",      "PIN_Y",      "PIN_ROTATION",    "PAD_STACK_NAME",
                                   "VIA_X",      "VIA_Y",      "VIA_ROTATION",    "TEST_POINT",
                                   "SYM_ROTATE", "SYM_MIRROR", "NET_PROBE_NUMBER"};

// Turns the rows of the routes table into nets, pins, vias and holes. The current net and part are
// carried from row to row, so runs of rows with the same name need no new lookup.
class RoutesTable {
 public:
  explicit RoutesTable(std::shared_ptr<qsb::CircuitBoard> board)
      : board_(std::move(board)), columns_(kRouteNames, kRouteColumns) {}
  ColumnTable& Columns() { return columns_; }

  void Row(const Fields& f) {
    if (!board_) return;
    // Comes before the class is looked at, because Pin and Via work on the net chosen here.
    SelectNet(columns_.Field(f, kRouteNetName));
    const std::string_view kind = columns_.Field(f, kRouteClass);
    if (EqualsNoCase(kind, "PIN"))
      Pin(f);
    else if (EqualsNoCase(kind, "VIA CLASS"))
      Via(f);
  }

 private:
  // An empty name selects the net "$NONE$", which gathers whatever is unconnected. Via tests for
  // that same name, so the two must stay in step.
  void SelectNet(std::string_view name) {
    if (!name.empty()) {
      if (EqualsNoCase(name, netName_)) return;
      netName_ = std::string(name);
      net_ = names_.Net(netName_);
      netID_ = net_ ? net_->ID() : 0;
      return;
    }
    if (netName_ == "$NONE$") return;
    netName_ = "$NONE$";
    net_ = names_.Net(netName_);
    netID_ = net_ ? net_->ID() : 0;
    // Published in the import context so that the net of unconnected items can be recognised by
    // its ID outside this table.
    ImportContext().glvCADNoConnectNetID = netID_;
  }

  // Serves pin rows that belong to no part. The hole goes on the board itself with rotation "0",
  // and a row without a pad stack adds nothing.
  void Hole(const Fields& f) {
    const std::string_view padStack = columns_.Field(f, kPadStackName);
    if (padStack.empty()) return;
    board_->HoleRef("", padStack,
                    gfDRBuildPositionString(columns_.Field(f, kPinX), columns_.Field(f, kPinY), "0"));
  }

  void Pin(const Fields& f) {
    const std::string_view refDes = columns_.Field(f, kRouteRefDes);
    if (refDes.empty() || EqualsNoCase(refDes, "O*")) {
      Hole(f);
      return;
    }
    // These designators give neither a pin nor a hole.
    if (EqualsNoCase(refDes, "REF*") || EqualsNoCase(refDes, "MH*")) return;
    // A part that was not obtained is asked for again on the next row, even under the same
    // designator.
    if (!EqualsNoCase(refDes, partName_) || !part_) {
      partName_ = std::string(refDes);
      part_ = names_.Part(partName_);
    }
    const std::string pin(columns_.Field(f, kPinNumber));
    if (pin.empty()) return;
    // Read ahead of CompPin, so a line too short for this field adds nothing to the net. A line
    // that ends later, before the pad stack or position, still leaves its pin on the net.
    const std::string access = pfTestPointAccess(columns_.Field(f, kTestPoint));
    if (net_) net_->CompPin(partName_, pin, "(0,0)", access);
    // The rotation column is optional. Unnamed, it has index 0 and would deliver the record kind
    // "S" as the rotation, hence the test.
    const std::string_view rotation = columns_.Named(kPinRotation) ? columns_.Field(f, kPinRotation) : "";
    if (part_)
      part_->PadStackRef(
          std::string(columns_.Field(f, kPadStackName)), pin,
          gfDRBuildPositionString(columns_.Field(f, kPinX), columns_.Field(f, kPinY), rotation), netID_);
  }

  void Via(const Fields& f) {
    const std::string_view testPoint = columns_.Field(f, kTestPoint);
    // An unconnected via matters only as a test point; with no test point text it is dropped.
    if (netName_ == "$NONE$" && testPoint.empty()) return;
    const std::string_view rotation = columns_.Named(kViaRotation) ? columns_.Field(f, kViaRotation) : "";
    if (net_)
      net_->Via("", std::string(columns_.Field(f, kPadStackName)), "(0,0)", pfTestPointAccess(testPoint),
                gfDRBuildPositionString(columns_.Field(f, kRouteViaX), columns_.Field(f, kRouteViaY), rotation));
  }

  std::shared_ptr<qsb::CircuitBoard> board_;
  ColumnTable columns_;
  BoardNames names_;
  std::string netName_, partName_;
  std::shared_ptr<qsb::Net> net_;
  // Goes with every pad stack reference; 0 when there is no net.
  int32_t netID_ = 0;
  std::shared_ptr<qsb::Part> part_;
};

enum SchematicColumn { kSchRefDes, kFuncLogicalPath, kSchematicColumns };
const char* const kSchematicNames[] = {"REFDES", "FUNC_LOGICAL_PATH"};

}  // namespace

}  // namespace qdr::allegro

namespace qdr {

// The lines come from the import context's reader, not from the file number. Without a board the
// file is still read to its end and the result still tells whether the table was there, but the
// rows add nothing.
bool LoadAllegroRoutesFile(int16_t /*fileNumber*/, const std::string& filePath) {
  using namespace allegro;
  auto reader = ImportContext().gFileReader;
  if (!reader) return false;
  auto board = CurrentBoard();
  if (board) psEnsureTestPointSet(*board);
  RoutesTable table(board);
  const bool found =
      ReadTableFile(*reader, table.Columns(), {kPinNumber, kRouteViaX}, [&](const Fields& f) { table.Row(f); });
  if (!found) psWarnNoTable("Routes", filePath);
  return found;
}

bool LoadAllegroSchematicRefFile(int16_t /*fileNumber*/, const std::string& filePath) {
  using namespace allegro;
  auto reader = ImportContext().gFileReader;
  if (!reader) return false;
  auto board = CurrentBoard();
  ColumnTable columns(kSchematicNames, kSchematicColumns);
  std::string current;
  std::shared_ptr<qsb::Part> part;
  auto row = [&](const Fields& f) {
    const std::string_view refDes = columns.Field(f, kSchRefDes);
    // A row with an empty designator belongs to the part of the row before, so its page is added
    // there too.
    if (!refDes.empty() && !platform::EqualsNoCase(refDes, current)) {
      current = std::string(refDes);
      part = board ? board->Parts()->LookUp(current) : nullptr;
    }
    // Rows of a designator the board does not hold are passed over.
    if (!part) return;
    const std::string_view path = columns.Field(f, kFuncLogicalPath);
    if (path.empty()) return;
    // Pages gather over the rows: a part with page "3" that meets a path ending in "(4)" gets
    // "3,4", and meeting "(3)" again changes nothing.
    part->SetPage(pfAddPage(part->Page(), pfSchematicPage(path)));
  };
  const bool found = ReadTableFile(*reader, columns, {kFuncLogicalPath}, row);
  if (!found) psWarnNoTable("Schematic Ref", filePath);
  return found;
}

}  // namespace qdr
