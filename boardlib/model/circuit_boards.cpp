/*
 * Keeps the boards of a product in a keyed collection, together with drawing objects and a
 * placement of their own. New and loaded boards pass through the same helpers, which find free
 * instance numbers, IDs and keys among the boards already held; a board is therefore numbered
 * before it is inserted. Turning and moving the collection changes each board and the drawing
 * objects, then has the product and the system refresh their extents. Reading takes the boards one
 * by one and sorts them at the closing tag; writing follows the collection's order.
 */
#include "boardlib/model/circuit_boards.h"

#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"

#include <algorithm>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/read_errors.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_board_xml.h"
#include "boardlib/model/gathered_extents.h"
#include "boardlib/model/model_signals.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/product.h"
#include "boardlib/model/system.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"

namespace qsb {

// Defaulted here, where the type held by `drawingObjects_` is complete and can be destroyed.
CircuitBoards::CircuitBoards() = default;
CircuitBoards::~CircuitBoards() = default;

// Creates the collection on first use. Methods that only want to look at existing objects test the
// field instead, so that they do not create an empty one.
qsb::DrawingObjects& CircuitBoards::DrawingObjects() {
  if (!drawingObjects_) {
    drawingObjects_ = std::make_unique<qsb::DrawingObjects>();
    drawingObjects_->psSetDrawingObjectsOwner(this);
  }
  return *drawingObjects_;
}

// ---- Numbers and keys ----

int32_t CircuitBoards::pfMaxBoardID() const {
  // An empty collection gives 0, which makes the first ID 1.
  int32_t maxID = 0;
  for (const auto& b : boards_) maxID = std::max(maxID, b->ID());
  return maxID;
}

// Gives the larger of the number of boards with this name and their highest instance. Three boards
// that all have instance 1 give 3, while instances 1 and 7 give 7, so the result plus one is
// always free.
int32_t CircuitBoards::pfHighestInstance(std::string_view name) const {
  int32_t count = 0, highest = 0;
  for (const auto& b : boards_) {
    if (!platform::EqualsNoCase(b->Name(), name)) continue;
    ++count;
    highest = std::max(highest, b->Instance());
  }
  return std::max(count, highest);
}

bool CircuitBoards::pfInstanceExists(std::string_view name, int32_t number) const {
  for (const auto& b : boards_)
    if (platform::EqualsNoCase(b->Name(), name) && b->Instance() == number) return true;
  return false;
}

bool CircuitBoards::pfIDExists(int32_t id) const {
  for (const auto& b : boards_)
    if (b->ID() == id) return true;
  return false;
}

// Tries the key itself, then the key with a number behind it: if "A" is taken, "A1" and "A2"
// follow. An overflow error is raised once 32767 numbers have been tried.
std::string CircuitBoards::pfUniqueKey(const std::string& key) const {
  if (!boards_.Contains(key)) return key;
  for (int32_t n = 1; n <= 32767; ++n) {
    std::string candidate = key + platform::FormatInt(n);
    if (!boards_.Contains(candidate)) return candidate;
  }
  platform::Raise(platform::err::kOverflow, "CircuitBoards");
}

// ---- Adding and removing ----

std::shared_ptr<CircuitBoard> CircuitBoards::Add(const std::string& Name, const std::string& sKey) {
  auto board = std::make_shared<CircuitBoard>();
  // Both numbers are worked out before the board is inserted, so it does not count itself.
  board->psSetInstance(pfHighestInstance(Name) + 1);
  board->psSetID(pfMaxBoardID() + 1);
  std::string key;
  // Without a given key the name and ID form one: board 3 named "Main" gets "Main(3)". A key that
  // is taken gets a number added instead of failing.
  if (sKey.empty())
    key = pfUniqueKey(Name + "(" + platform::FormatInt(board->ID()) + ")");
  else if (boards_.Contains(sKey))
    key = pfUniqueKey(sKey);
  else
    key = sKey;
  // The board holds the same key as the collection; psRemoveBoard depends on this to find it.
  board->psSetKey(key);
  board->SetName(Name);
  board->psSetContainer(container_);
  boards_.Add(board, key);
  ModelRootState().yieldWhileDrawing = true;
  gsAnnounceBoardAdded(*board);
  return board;
}

std::shared_ptr<CircuitBoard> CircuitBoards::AddInstance(const CircuitBoard& CB,
                                                         const std::string& InstanceName,
                                                         const std::string& sKey) {
  const std::string name = CB.Name();
  // Taken before a new board is added or an existing one renamed, so the board being set up does
  // not raise its own number.
  const int32_t highest = pfHighestInstance(name);
  // A board already stored under the key is used again and gets a new ID and instance number. Of
  // `CB` only the name is taken over.
  std::shared_ptr<CircuitBoard> board = sKey.empty() ? nullptr : boards_.Item(sKey);
  if (!board) {
    board = std::make_shared<CircuitBoard>();
    if (!boards_.Add(board, sKey)) return nullptr;
  }
  board->psSetID(pfMaxBoardID() + 1);
  board->psSetInstance(highest + 1);
  board->SetInstanceName(InstanceName);
  board->SetName(name);
  board->psSetKey(sKey);
  return board;
}

// Adds a new board on each call rather than looking one up; a repeated reference gets a numbered
// key. Errors are not passed on, so the caller has to test for null.
std::shared_ptr<CircuitBoard> CircuitBoards::Board(const std::string& BoardRef) {
  try {
    auto board = Add(BoardRef, BoardRef);
    if (board) board->SetTag("LoadingGenCAM");
    return board;
  } catch (...) {
    return nullptr;
  }
}

void CircuitBoards::Remove(int32_t position) {
  auto board = boards_.Item(position);
  if (!board) return;
  // The children are released while the board is still in the collection. The local pointer then
  // keeps the board alive until its removal has been announced.
  board->psReleaseBoardChildren();
  boards_.Remove(position);
  pfUpdateBoardsExtents();
  gsAnnounceBoardRemoved(*board);
}

void CircuitBoards::Remove(std::string_view key) { Remove(boards_.IndexOf(key)); }

// Finds the board by its key, not by its address. Unlike Remove, it neither releases the children
// nor refreshes the extents.
void CircuitBoards::psRemoveBoard(const CircuitBoard* board) {
  if (!board) return;
  const int32_t position = boards_.IndexOf(board->Key());
  if (!position) return;
  // Keep the board alive while its removal is announced.
  auto kept = boards_.Item(position);
  boards_.Remove(position);
  gsAnnounceBoardRemoved(*kept);
}

// Gives the key under which the board was stored, or an empty text on failure, as errors are
// swallowed. The board's own key may have been changed even then.
std::string CircuitBoards::pfAddWithUniqueKey(const std::shared_ptr<CircuitBoard>& board) {
  if (!board) return {};
  try {
    const std::string key = pfUniqueKey(board->Key());
    board->psSetKey(key);
    if (!boards_.Add(board, key)) return {};
    gsAnnounceBoardAdded(*board);
    return key;
  } catch (...) {
    return {};
  }
}

// ---- Finding ----

std::shared_ptr<CircuitBoard> CircuitBoards::pfFindBoardAt(qviSides side, float X, float Y,
                                                           const std::string& viewKey, bool testPointSearch) {
  // A board whose outline holds the point wins at once; otherwise the last board with a pad or
  // drill there (or, when asked, with the point among its test points), else the first board
  // whose area holds it.
  std::shared_ptr<CircuitBoard> candidate;
  for (const auto& board : boards_) {
    if (!board->Visible() || !board->InView()->Visible(viewKey)) continue;
    if (board->pfPointInBoardOutline(X, Y)) return board;
    bool padOrDrill = false;
    if (board->pfPointOnBoard(X, Y, side, padOrDrill)) {
      // A later pad or drill replaces the candidate, while a mere area hit only fills an empty
      // one. With an area on A, a pad on B and an area on C, the result is B.
      if (padOrDrill || !candidate) candidate = board;
      // Test points are searched only on boards that do not hold the point themselves.
      continue;
    }
    if (!testPointSearch) continue;
    for (const auto& set : *board->Fixtures()) {
      bool inside = false;
      set->psPointInTestPointBounds(X, Y, inside);
      if (inside) {
        // Replaces an earlier candidate, even one found by a pad. The break leaves only the loop
        // over the fixtures; later boards are still looked at.
        candidate = board;
        break;
      }
    }
  }
  return candidate;
}

std::shared_ptr<CircuitBoard> CircuitBoards::Find(float X, float Y, float /*Z*/, float /*Allowance*/) {
  return pfFindBoardAt(qviSides::qvAny, X, Y, {}, false);
}

std::shared_ptr<CircuitBoard> CircuitBoards::FindInView(float X, float Y, float /*Z*/,
                                                        const std::string& ViewKey) {
  return pfFindBoardAt(qviSides::qvAny, X, Y, ViewKey, false);
}

// ---- Placement ----

float CircuitBoards::Offset(int32_t Axis) const {
  // Axis 0 is another name for axis 3, here and in the other placement methods. An axis outside 0
  // to 3 reads as zero and is ignored when set.
  if (Axis == 0) Axis = 3;
  return (Axis >= 1 && Axis <= 3) ? offset_[Axis - 1] : 0.0f;
}

void CircuitBoards::SetOffset(float value, int32_t Axis) {
  if (Axis == 0) Axis = 3;
  if (Axis >= 1 && Axis <= 3) offset_[Axis - 1] = value;
}

int32_t CircuitBoards::Rotation(int32_t Axis) const {
  if (Axis == 0) Axis = 3;
  return (Axis >= 1 && Axis <= 3) ? rotation_[Axis - 1] : 0;
}

void CircuitBoards::SetRotation(int32_t value, int32_t Axis) {
  if (Axis == 0) Axis = 3;
  if (Axis == 1 || Axis == 2) {
    int32_t& stored = rotation_[Axis - 1];
    // Axes 1 and 2 take only 0 and 180; any other value is ignored. Going either way between the
    // two is the same half turn, so one mirror with a swap of sides serves both, and setting the
    // stored value again must not mirror twice.
    if ((value == 0 || value == 180) && value != stored) {
      stored = value;
      for (const auto& board : boards_) board->SetRotation(Axis, value);
      if (drawingObjects_) {
        if (Axis == 1)
          psMirrorDrawingObjectsTopToBottom(*drawingObjects_, 0.0f);
        else
          psMirrorDrawingObjectsLeftToRight(*drawingObjects_, 0.0f);
        psSwapDrawingObjectsSides(*drawingObjects_);
      }
    }
  } else if (Axis == 3) {
    psRotateZ(rotation_[2], value);
  }
  pfUpdateBoardsExtents();
  UpdateOwnerExtents();
}

void CircuitBoards::psRotateZ(int32_t oldValue, int32_t newValue) {
  // Negative quarter turns are brought into the range 0 to 270, the form the test below accepts.
  if (newValue == -90)
    newValue = 270;
  else if (newValue == -180)
    newValue = 180;
  else if (newValue == -270)
    newValue = 90;
  auto quarter = [](int32_t a) { return a == 0 || a == 90 || a == 180 || a == 270; };
  int32_t turns = 0;
  // Adding 4 keeps the remainder from being negative: from 270 to 90 gives -2, then 2 turns. With
  // an angle that is not a quarter turn `turns` stays 0, so only the stored value changes.
  if (quarter(oldValue) && quarter(newValue)) turns = (((newValue - oldValue) / 90) % 4 + 4) % 4;
  for (int32_t i = 0; i < turns; ++i)
    for (const auto& board : boards_) {
      board->psSwapBoardXY();
      board->psMirrorBoardLeftToRight(false);
    }
  if (drawingObjects_)
    for (int32_t i = 0; i < turns; ++i) {
      // Swapping the axes and then mirroring makes one quarter turn: (2, 1) becomes (1, 2) and
      // then (-1, 2).
      psSwapDrawingObjectsXY(*drawingObjects_, 0.0f, 0.0f);
      psMirrorDrawingObjectsLeftToRight(*drawingObjects_, 0.0f);
    }
  rotation_[2] = newValue;
  pfUpdateBoardsExtents();
}

void CircuitBoards::Move(float DeltaX, float DeltaY) {
  for (const auto& board : boards_) board->Move(DeltaX, DeltaY);
  if (drawingObjects_) drawingObjects_->Move(DeltaX, DeltaY);
  UpdateOwnerExtents();
}

// The product goes first, then the system, so that the wider extents are gathered after the
// narrower ones.
void CircuitBoards::UpdateOwnerExtents() {
  if (container_) container_->pfUpdateProductExtents();
  if (System* sys = System::Current()) sys->pfUpdateExtents();
}

// ---- Extents ----

bool CircuitBoards::pfUpdateBoardsExtents() {
  // Starts with the limits reversed, so the first board replaces them all. With no boards the
  // reversed box itself is handed to gfKeepGatheredExtents.
  float minX = 1000000.0f, minY = 1000000.0f, maxX = -1000000.0f, maxY = -1000000.0f;
  for (const auto& board : boards_) {
    // The outline is only looked at when the board has one: asking the board for its Outline
    // would give every board an empty outline shape, which changes its hit test and its file.
    float bMinX = 1000000.0f, bMinY = 1000000.0f, bMaxX = -1000000.0f, bMaxY = -1000000.0f;
    const auto& outline = board->pfOutlineShape();
    // Only a closed outline that yields extents is used; otherwise all four values are replaced by
    // the board's own limits.
    if (!(outline && outline->pfPolygonClosed() && outline->pfPolygonExtents(bMinX, bMinY, bMaxX, bMaxY))) {
      bMinX = board->MinX();
      bMinY = board->MinY();
      bMaxX = board->MaxX();
      bMaxY = board->MaxY();
    }
    minX = std::min(minX, bMinX);
    minY = std::min(minY, bMinY);
    maxX = std::max(maxX, bMaxX);
    maxY = std::max(maxY, bMaxY);
  }
  return gfKeepGatheredExtents(minX, minY, maxX, maxY, minX_, minY_, maxX_, maxY_);
}

void CircuitBoards::psWidenExtents(float& minX, float& minY, float& maxX, float& maxY) {
  pfUpdateBoardsExtents();
  if (maxX_ > maxX) maxX = maxX_;
  if (maxY_ > maxY) maxY = maxY_;
  // A minimum of exactly zero counts as not set yet: 0 with a gathered minimum of 5 becomes 5. The
  // maxima have no such rule.
  if (minX_ < minX || minX == 0.0f) minX = minX_;
  if (minY_ < minY || minY == 0.0f) minY = minY_;
}

// ---- Sorting ----

void CircuitBoards::psSortBoards() {
  if (boards_.Count() < 2) return;
  try {
    std::vector<std::string> texts;
    std::vector<std::string> keys;
    for (int32_t i = 1; i <= boards_.Count(); ++i) {
      const auto board = boards_.Item(i);
      texts.push_back(board->Name() + board->InstanceName());
      keys.push_back(boards_.KeyAt(i));
    }
    // `keys` is put in the order of the sorted texts and then sets the order of the new
    // collection.
    gsSortNamesAlphaNum(texts, keys);
    // Built aside and taken over only when complete, so a failure half way leaves the boards as
    // they were.
    platform::KeyedCollection<CircuitBoard> sorted;
    for (const auto& key : keys)
      if (!sorted.Add(boards_.Item(key), key)) return;
    if (sorted.Count() != boards_.Count()) return;
    boards_ = std::move(sorted);
  } catch (...) {
    // The order stays as it was.
  }
}

// ---- The element ----

void CircuitBoards::psWriteCircuitBoardsXML(platform::TextWriter& file, std::string_view indent,
                                            const std::string& filePath, bool wholeBoard, bool embedTraces,
                                            float /*baseX*/, float /*baseY*/, float /*baseZ*/) {
  gsWriteXMLTag(file, "CircuitBoards", true, indent);
  gsWriteXMLElementIfSet(file, "Name", name_, indent);
  gsWriteXMLSingleIfSet(file, "Thickness", thickness_, indent);
  gsWriteXMLElement(file, "Offset", gfFormatXYZ(offset_[0], offset_[1], offset_[2]), indent);
  if (xDatum_ != 0.0f || yDatum_ != 0.0f)
    gsWriteXMLElement(file, "DATUM", gfConvSngToXMLStr(xDatum_) + "|" + gfConvSngToXMLStr(yDatum_), indent);
  if (drawingObjects_ && drawingObjects_->Count() > 0)
    psWriteDrawingObjectsXML(*drawingObjects_, file, indent);
  // The last argument leaves the device and package blocks out of each board element.
  for (const auto& board : boards_)
    psWriteCircuitBoardXML(*board, file, indent, filePath, wholeBoard, embedTraces, false);
  gsWriteXMLTag(file, "CircuitBoards", false, indent);
}

// Reads one board and only then fits it in, so the checks for taken numbers and keys see just the
// boards loaded before it.
void CircuitBoards::ReadOneBoard(platform::TextReader& file, Product* product, float baseX, float baseY) {
  auto board = std::make_shared<CircuitBoard>();
  board->psSetContainer(container_);
  if (product) product->psRaiseLoadingCircuitBoard(*board);
  psReadCircuitBoardXML(*board, file, product, baseX, baseY, false);
  const std::string name = board->Name();
  int32_t value = 0;
  // A numeric instance name is kept if it is free. If "Main" 1 exists, a second "Main" 1 becomes
  // 2; a name that is not a number is replaced by the next free one.
  if (gfTryStrToLong(board->InstanceName(), value)) {
    if (pfInstanceExists(name, value))
      board->SetInstanceName(platform::FormatInt(pfHighestInstance(name) + 1));
    else
      board->SetInstanceName(platform::FormatInt(value));
  } else {
    board->SetInstanceName(platform::FormatInt(pfHighestInstance(name) + 1));
  }
  // Settled before the key, because a board without a key gets one made from its name and ID.
  if (board->ID() == 0 || pfIDExists(board->ID())) board->psSetID(pfMaxBoardID() + 1);
  std::string key = board->Key();
  if (key.empty()) key = name + "(" + platform::FormatInt(board->ID()) + ")";
  key = pfUniqueKey(key);
  board->psSetKey(key);
  boards_.Add(board, key);
}

void CircuitBoards::psReadCircuitBoardsXML(platform::TextReader& file, const std::string& firstLine,
                                           Product* product, float baseX, float baseY, float /*baseZ*/,
                                           const std::string& /*productPath*/) {
  // The caller has already read the first line, so it goes through the tests before another one is
  // fetched.
  std::string line(platform::TrimBlanks(firstLine));
  int64_t lineNumber = file.LineNumber();
  try {
    for (;;) {
      std::string name, key, tag, desc;
      if (platform::ContainsNoCase(line, "</CircuitBoards>")) {
        psSortBoards();
        return;
      } else if (platform::ContainsNoCase(line, "<CircuitBoardCount>")) {
        const std::string value = gfGetXMLValue(line, "<CircuitBoardCount>");
        const double count = platform::LeadingNumber(value);
        // The count gives each board its share of the progress: 4 boards get 25 each. The test for
        // a positive count also keeps the division from meeting zero.
        if (!value.empty() && count > 0)
          if (System* sys = System::Current()) sys->psSetBoardShare(static_cast<float>(100.0 / count));
      } else if (gfReadKeyNameTagDesc(line, name, key, tag, desc)) {
        // Key, tag and description lines are recognised here too, but only the name is kept.
        if (platform::ContainsNoCase(line, "<Name>")) name_ = name;
      } else if (platform::ContainsNoCase(line, "<Offset>")) {
        gsParseXYZ(gfGetXMLValue(line, "<Offset>"), offset_[0], offset_[1], offset_[2]);
      } else if (platform::ContainsNoCase(line, "<DATUM>")) {
        // 7 is the length of "<DATUM>". The value needs at least one bar, or an error is raised;
        // anything behind a second bar is cut off, so "1|2|3" gives 1 and 2.
        const std::string value = gfGetXMLValueAt(line, 7);
        const size_t bar = value.find('|');
        if (bar == std::string::npos) platform::Raise(platform::err::kSubscriptOutOfRange, "CircuitBoards");
        xDatum_ = gfConvXMLStrToSng(value.substr(0, bar));
        std::string rest = value.substr(bar + 1);
        if (const size_t next = rest.find('|'); next != std::string::npos) rest.resize(next);
        yDatum_ = gfConvXMLStrToSng(rest);
      } else if (platform::ContainsNoCase(line, "<DrawingObjects>")) {
        ModelRootState().currentDrawingObject.reset();
        psReadDrawingObjectsXML(DrawingObjects(), file);
      } else if (platform::ContainsNoCase(line, "<Thickness>")) {
        thickness_ = platform::LeadingSingle(gfGetXMLValueAt(line, 11));
      } else if (platform::ContainsNoCase(line, "<CircuitBoard>")) {
        ReadOneBoard(file, product, baseX, baseY);
      }
      std::string raw;
      // The end of the file ends the reading without an error, but also without the sort that the
      // closing tag brings.
      if (!file.ReadLine(raw)) return;
      line = std::string(platform::TrimBlanks(raw));
      lineNumber = file.LineNumber();
      platform::DoEvents();
      if (State().cancelRequested) return;
    }
  } catch (const platform::Error& e) {
    const int32_t number = e.Number();
    // A cancelled load ends the whole load: it goes on as its reader raised it.
    if (number == loaderr::kCancelLoad) throw;
    if (number >= 1001 && number <= 1999) {
      std::string message = gfGetResString(static_cast<int16_t>(number));
      // Only the part of the message before the colon is kept, and the collection and line are
      // added behind it.
      if (const size_t colon = message.find(':'); colon != std::string::npos) message.resize(colon);
      gsRaiseReadError(e, "CircuitBoards", message + ", CircuitBoards, Line: " + line, lineNumber, line);
    }
    gsRaiseReadError(e, "CircuitBoards", {}, lineNumber, line);
  }
}

}  // namespace qsb
