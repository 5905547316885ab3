#pragma once
// The parts of a board: the keyed collection of Part objects, the board pin table that holds the
// pins of every part, the per-part flags by part ID and the display settings of parts and pins.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "boardlib/enums/shapes.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/geometry/pin_location_index.h"
#include "boardlib/geometry/pin_table.h"
#include "boardlib/parts/part.h"
#include "boardlib/util/name_index.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class TextReader;
class TextWriter;
struct FontSpec;
}  // namespace platform

namespace qsb {

class CircuitBoard;
class Layer;
struct GCStatement;

// Everything pfGetPinData copies out of one pin record.
struct PinData {
  std::string Name;
  int32_t Side = 0;
  float X = 0.0f, Y = 0.0f;
  int32_t NetID = 0;
  int32_t OriginalNetID = 0;
  int32_t PinID = 0;
  int32_t ShapeCode = 0;
  bool Polarity = false;
  int32_t BoundaryScanType = 0;
  int32_t PadStackID = 0;
  float PadOffsetX = 0.0f, PadOffsetY = 0.0f;
  std::string BoundaryScanCell;
};

class Parts {
 public:
  explicit Parts(CircuitBoard* owner = nullptr) : owner_(owner) {}
  ~Parts();
  Parts(const Parts&) = delete;
  Parts& operator=(const Parts&) = delete;

  // ---- Collection ----
  // Adds a part under its name. A width or height of 0 becomes 0.1; an ID of 0 takes the next
  // free one. A name that is taken gives the part stored under it. An ID that another part
  // already carries is not shared: the new part gets the next free ID instead.
  std::shared_ptr<Part> Add(const std::string& Name, qviSides Side = qviSides::qvNone, float X = 0.0f,
                            float Y = 0.0f, float Width = 0.0f, float Height = 0.0f, int32_t ID = 0);
  std::shared_ptr<Part> Item(int32_t position) const { return items_.Item(position); }
  std::shared_ptr<Part> Item(std::string_view key) const { return items_.Item(key); }
  int32_t Count() const { return items_.Count(); }
  // Blanks the part's pin records (indexes are not reused), takes it out of the collection and
  // clears Current when it was that part. Nothing else happens when no part is found.
  void Remove(int32_t position);
  void Remove(std::string_view key);
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string v) { tag_ = std::move(v); }

  // ---- Parts in one call (parts_gencam.cpp) ----
  // A part for a GenCAM component: "(X, Y, rotation, mirror)" becomes its placement; an existing
  // part of that name takes it. None when anything fails.
  std::shared_ptr<Part> Component(const std::string& RefDesig, const std::string& LayerSingleRef,
                                  const std::string& Place);
  // Copies a part of another board here at the centre and side, with its pins, body, nets, pads
  // and holes. Nothing is done when a part of that name is here already. False when the source
  // part has no board (any more) or this collection none.
  bool Paste(const std::shared_ptr<Part>& PasteFrom, float XCenter, float YCenter, qviSides Side);

  // The board's current part; only a part of this collection is taken.
  const std::shared_ptr<Part>& Current() const { return current_; }
  void SetCurrent(const std::shared_ptr<Part>& part);
  // The part with that ID, none when no part of the collection carries it (also after removes
  // and re-adds of that ID).
  std::shared_ptr<Part> LookUpID(int32_t PartID) const;
  // The part of that name (spaces around the argument ignored, case ignored); none when absent.
  std::shared_ptr<Part> LookUp(const std::string& PartName) const;
  // The ID of the part LookUp finds; 0 when none.
  int32_t pfGetPartIDByName(const std::string& name) const;

  // ---- Parts at a point ----
  // The narrowest visible part of that side (or any side for qvAny, or a part on both sides)
  // whose body holds the point, through the table of positions sorted by X.
  std::shared_ptr<Part> Find(float X, float Y, qviSides Side, float Allowance = 0.0f);
  // The first visible part with a closed body outline holding the point.
  std::shared_ptr<Part> FindPart(float X, float Y, qviSides Side, qviToleranceType PackageTolerance,
                                 float Allowance = 0.0f, float MaxPackageTolerance = 0.0f);
  // By a walk of the collection: the narrower of the first two parts whose body outline holds
  // the point (a first part without pins only when ShowZeroPinParts is set).
  std::shared_ptr<Part> FindBody(float X, float Y, qviSides Side, float Allowance = 0.0f);
  // Names of the visible parts within Radius of the point; element 0 stays when none is found.
  int32_t FindAll(float X, float Y, qviSides Side, float Radius, std::vector<std::string>& FoundPartName);
  // Fills the position table now.
  void psBuildPartsSearchTable();

  // ---- Display settings (stored; the drawing reads them) ----
  bool ViewBothSides() const { return viewBothSides_; }
  void SetViewBothSides(bool v) { viewBothSides_ = v; }
  bool Visible() const { return visible_; }
  // Also the default answer of the owning board's InView().ShowParts (parts_draw.cpp).
  void SetVisible(bool v);
  bool PrintNames() const { return printNames_; }
  void SetPrintNames(bool v) { printNames_ = v; }
  bool PrintPinsNames() const { return printPinsNames_; }
  void SetPrintPinsNames(bool v) { printPinsNames_ = v; }
  bool HighlightPolarityPin() const { return highlightPolarityPin_; }
  void SetHighlightPolarityPin(bool v) { highlightPolarityPin_ = v; }
  // The font of part and pin names; none until the drawing first needs one.
  const std::shared_ptr<platform::FontSpec>& Font() const { return font_; }
  // Ignores none; a size above 30 points becomes 30.
  void SetFont(std::shared_ptr<platform::FontSpec> font);
  int32_t FontColor() const { return fontColor_; }
  void SetFontColor(int32_t v) { fontColor_ = v; }
  bool ShowZeroPinParts() const { return showZeroPinParts_; }
  void SetShowZeroPinParts(bool v) { showZeroPinParts_ = v; }
  bool SortOnAdd() const { return sortOnAdd_; }
  void SetSortOnAdd(bool v) { sortOnAdd_ = v; }
  bool DrawTestJet() const { return drawTestJet_; }
  void SetDrawTestJet(bool v) { drawTestJet_ = v; }
  const std::string& TesterKey() const { return testerKey_; }
  void SetTesterKey(std::string v) { testerKey_ = std::move(v); }
  qviFillStyle PinsFillStyle() const { return pinsFillStyle_; }
  void SetPinsFillStyle(qviFillStyle v) { pinsFillStyle_ = v; }

  // Ties the pins not merged yet (shape code 0) to the pads under them on the outer trace layer
  // of their side: pad shape, offset and net (see boardlib/parts/parts_pads_nets.cpp).
  void MergePinsToLayer();

  // The name of the pin whose pad lies under the point (pins of that side or of both sides,
  // within 0.1 of the point in X and Y); FoundPart takes its part. "" and FoundPart unchanged
  // when none.
  std::string PinOverlapsPoint(float X, float Y, qviSides Side, std::shared_ptr<Part>& FoundPart);

  // ---- Owner, IDs and per-part flags ----
  CircuitBoard* pfOwner() const { return owner_; }
  // Called by the board when it lets this go: a holder keeps no pointer to a gone board.
  // Its parts then have no board either.
  void ClearOwner() {
    owner_ = nullptr;
    for (const auto& part : items_) part->psSetCircuitBoard(nullptr);
  }
  void psSetOwner(CircuitBoard* board) { owner_ = board; }
  int32_t pfMaxPartID() const { return maxPartID_; }
  bool pfPartsSearchTableValid() const { return searchTableValid_; }
  // Flags by part ID (kept sparse: IDs come from callers and files). An ID never set reads as
  // not visible and names not hidden.
  bool pfPartVisibleByID(int32_t partID) const;
  void psSetPartVisibleByID(int32_t partID, bool visible);
  bool pfPinNamesHiddenByID(int32_t partID) const;
  void psSetPinNamesHiddenByID(int32_t partID, bool hidden);

  // ---- Board pin table ----
  const PinTable& pfPinTable() const { return pinTable_; }
  // Hands the table out for writing: pins may move, so the pin place index is dropped.
  PinTable& pfPinTable() {
    PinsMoved();
    ++pinNamesStamp_;
    return pinTable_;
  }
  int32_t pfPinTableCount() const { return pinTableCount_; }
  // Changes whenever a pin record of the table may have taken another name, left the table or
  // been cleared (appends of new records leave it): the pin name indexes of the parts read
  // their lists again then.
  uint64_t pfPinNamesStamp() const { return pinNamesStamp_; }
  // Adds a pin and returns its index (0 on failure). A pin repeating the last record's part and
  // side at the same place (within 0.00001) overwrites that record, as does replaceLast.
  int32_t pfAddPinToTable(const std::string& pinName, float x, float y, int32_t side, bool polarity,
                          int32_t shapeCode, int32_t partID, const std::string& groupName,
                          const std::string& key, int32_t padIndex, int32_t pinConnect, int32_t access,
                          int32_t netID, bool replaceLast, int32_t padStackID);
  // Blanks every record of that part; returns how many.
  int32_t pfClearPartPins(int32_t partID);
  PinKeyIndex& pfPinKeyIndex1() { return keyIndex1_; }
  PinKeyIndex& pfPinKeyIndex2() { return keyIndex2_; }
  // The pin under that key: the renamed pins' index first, then the added pins' index; 0 none.
  int32_t pfLookUpPinKey(std::string_view group, std::string_view key) const;

  // ---- Pin records by table index (an index outside the table names no pin) ----
  std::string pfGetTablePinName(int32_t index) const;
  int32_t pfGetTablePinNetID(int32_t index) const;
  float pfGetTablePinX(int32_t index) const;
  void psSetTablePinX(int32_t index, float x);
  float pfGetTablePinY(int32_t index) const;
  void psSetTablePinY(int32_t index, float y);
  bool pfGetTablePinPolarity(int32_t index) const;
  void psSetTablePinPolarity(int32_t index, bool polarity);
  int32_t pfGetTablePinShapeCode(int32_t index) const;
  // TopAccess for a top pin, else BottomAccess.
  int32_t pfGetTablePinAccess(int32_t index) const;
  // Values above 7 become 0. A top pin takes it as TopAccess, any other pin as both; the pad
  // under the pin on the conductor layer of that side takes it too.
  void psSetTablePinAccess(int32_t index, int32_t access);
  // Find(X, Y, Side, 0) for a run of points while the holder changes no part, outline or side:
  // the same answers, taken from cells of the search table's entries instead of the X-ordered
  // walk through every part of the window.
  class PointFinder {
   public:
    PointFinder(Parts& parts, qviSides side);
    ~PointFinder();
    PointFinder(const PointFinder&) = delete;
    PointFinder& operator=(const PointFinder&) = delete;
    std::shared_ptr<Part> Find(float X, float Y);

   private:
    struct Cells;
    Parts& parts_;
    qviSides side_;
    std::unique_ptr<Cells> cells_;
  };
  int32_t pfGetTablePinBoundaryScanType(int32_t index) const;
  void psSetTablePinBoundaryScanType(int32_t index, int32_t type);
  std::string pfGetTablePinBoundaryScanCell(int32_t index) const;
  void psSetTablePinBoundaryScanCell(int32_t index, std::string cell);
  std::string pfGetTablePinAlias(int32_t index) const;
  void psSetTablePinAlias(int32_t index, std::string alias);
  int32_t pfGetTablePinColor(int32_t index) const;
  void psSetTablePinColor(int32_t index, int32_t color);
  int32_t pfGetTablePinPadStackID(int32_t index) const;
  int32_t pfGetTablePinPadIndex(int32_t index) const;
  void psSetTablePinPadIndex(int32_t index, int32_t padIndex);
  // Copies the record into `data`; false, with `data` untouched, for an index outside the table.
  bool pfGetPinData(int32_t index, PinData& data) const;
  // Stores a non-empty name; side 1 or 2 (and then X and Y unless both are 0); a net above 0.
  void psSetTablePinData(int32_t index, const std::string& name, int32_t side, float x, float y,
                         int32_t netID);
  // The shape type of the pin's pad in the board's shape tables; 0 outside the table.
  int32_t pfGetTablePinPadShape(int32_t index) const;
  // The part that owns the pin; none outside the table.
  std::shared_ptr<Part> pfGetTablePinPart(int32_t index) const;
  // The net of the first pin whose OriginalNetID is that reference; 0 when none.
  int32_t pfGetPinNetIDByID(int32_t pinReference) const;
  // Centre of the box around the listed pins; (0, 0) when none is in the table.
  void pfGetPinsCentre(const std::vector<int32_t>& indexes, float& x, float& y) const;
  // Moves a pin whose shape code is below 50000 onto its pad's centre.
  void psApplyPinPadOffset(int32_t index);
  // Puts the pin under that key on the net (renamed pins first); unset accesses take the given
  // ones and a through-hole pin's pads on the conductor layers take the net. False when no pin
  // has the key.
  bool pfSetNetByPinKey(const std::string& group, const std::string& key, int32_t netID, int32_t topAccess,
                        int32_t bottomAccess);
  // The pads of the outer trace layers take the nets of the pins they carry.
  void psPassPinNetsToLayers();
  // Sizes every part from its pins; a board without any pin shows its pinless parts.
  void psBuildPartBodiesFromPins();
  void psBuildPartBodyFromPins(Part& part, bool resize);
  // Makes a part of every COMPONENT of the group (once per group name, without regard to case)
  // from the statements of the COMPONENTS section.
  void psCompileComponentGroup(const std::string& groupName, const std::vector<GCStatement>& lines);
  // Widens the four values by the parts (a centre of exactly 0 does not count) and their pins.
  void psGetPartsExtents(float& minX, float& minY, float& maxX, float& maxY);
  // The box of the pads of all pins (1000000 and -1000000 when there is none).
  void psGetPadsExtents(float& minX, float& minY, float& maxX, float& maxY);
  // Returns true when the group was compiled before; else records it and returns false.
  bool pfAddCompiledGroup(const std::string& name);
  // The name of the first listed pin of exactly that side whose pad holds the point; pinID,
  // netID (when not 0), originalNetID and position (1-based) are set for it.
  std::string pfGetPinAtPointInList(const std::vector<int32_t>& indexes, int32_t count, int32_t side, float x,
                                    float y, int32_t shapeType, float size1, float size2, float size3,
                                    int32_t& pinID, int32_t& netID, int32_t& originalNetID, int32_t& position,
                                    int32_t shapeCode);
  // Position (1-based) of the first listed pin of that side (or any side for qvAny) whose pad
  // holds the point; 0 when none.
  void psFindPinInList(const std::vector<int32_t>& indexes, int32_t count, int32_t side, float x, float y,
                       int32_t& position);
  // Marks every pin named "1", "A1", "A" or "A0" (any case) as a polarity pin.
  void psMarkPolarityPins();
  // Cuts the table to the records in use and drops both key indexes.
  void psTrimPinTable();
  void psBuildPinKeyHashes() {}  // the key indexes hash as they are filled

  // ---- Services by name or position ----
  // 1-based position in the list of the first pin whose name matches the pattern; 0 when none.
  int32_t pfFindPinInPart(const std::vector<int32_t>& indexes, int32_t count, std::string_view pattern) const;
  void psResetPinColors(const std::vector<int32_t>& indexes, int32_t count);
  // The part owning the pin whose pad centre lies within 0.0001 of the point (pins of that side
  // or of both sides); pinName and pinIndex are set for it.
  std::shared_ptr<Part> pfGetPartByPinLocation(float x, float y, int32_t side, std::string& pinName,
                                               int32_t& pinIndex) const;
  // Counts the pins of every net into the shared pin count table.
  void psFillNetPinCountTable() const;
  // "Part.Pin" of every pin on the net, comma-separated; built on first use and then kept.
  std::string pfGetNetPinList(int32_t netID);
  // A pin as the walk of the parts and their pins meets it: its part and its pin table index.
  struct NetPin {
    std::shared_ptr<Part> part;
    int32_t table = 0;
  };
  // The pins whose net is netID, in the order of the parts and of each part's pins (the walk of
  // every pin, which a look-up per placed probe cannot afford). Built for every net in one pass
  // on first use; kept until a pin is added, moved, renamed or put on another net, or the parts
  // or a part's pins are put in another order.
  const std::vector<NetPin>& pfNetPins(int32_t netID);
  void psRenamePin(int32_t index, const std::string& newName, const std::string& partName,
                   const std::string& groupName);

  // ---- Steps owned by other areas ----
  // Puts the part's pin list in pin order: kept when the names run 1, 2, 3 ...; by value when
  // all are whole numbers; else in the natural name order (A2 before A10). The first pin becomes
  // the polarity pin when none is one.
  void psSortPartPins(Part& part);
  // Rebuilds the collection in name order (prefix before the first digit, then the number:
  // R2 before R10); clears the board's out-of-order mark.
  void psSortParts();
  // The part names, filled on the first call and then kept; in collection order while SortOnAdd
  // is set, else in the natural name order. Empty without parts.
  void GetSorted(std::vector<std::string>& SortedNames);
  // The part whose name matches the pattern, searched by halving a collection in natural name
  // order; none when no part in the final window matches.
  std::shared_ptr<Part> pfFindPartByNameSorted(const std::string& Name) const;
  // Passes a pin's net on to the pad under it (and through a hole to the other side).
  void psPropagatePinNet(int32_t index);
  // Moves the part's pins and pads to the conductor layer of its new side (psMovePinsToSide).
  void psMovePartPinsToSide(Part& part, qviSides side);

  // ---- Pins on pads and nets (parts_pads_nets.cpp, parts_side_move.cpp) ----
  // Appends a net to a highlight list (reusing a last 0) and, for a net number, the pin
  // references of the pins moved onto it from other nets.
  void psAddNetWithMerged(int32_t netID, std::vector<int32_t>& netList);
  void psAddMergedNets(int32_t netID, std::vector<int32_t>& netList);
  // Whether the last merged-nets scan found no pin moved onto its net from another net.
  bool pfMergedNetsEmpty() const { return mergedNetsEmpty_; }
  // Whether the listed pins carry the nets (entries below 1 count as matched): MatchCount of
  // them, or for MatchCount 0 the last one.
  bool pfPartOnNets(const std::vector<int32_t>& netIDs, int32_t matchCount,
                    const std::vector<int32_t>& pinIndexes, int32_t pinCount) const;
  // The listed pins go to the target side (1 or 2): their pads leave the source conductor layer
  // (surface pads are hidden) and are found or added on the destination layer.
  void psMovePinsToSide(const std::vector<int32_t>& pinIndexes, int32_t pinCount, qviSides side);
  // As psMovePinsToSide, but each moved pin is placed before the next one leaves.
  void psMovePinsToSideOnePass(const std::vector<int32_t>& pinIndexes, int32_t pinCount, qviSides side);
  // Adds no layer; a through-hole pin among the moved ones keeps every pad where it is.
  void psMovePinsToSideKeepHoles(const std::vector<int32_t>& pinIndexes, int32_t pinCount, qviSides side);

  // ---- Colours, counts and pad extents (parts_display.cpp) ----
  // Every part takes its type's fill colour; no pin keeps a highlight colour.
  void ResetPartColors();
  // Parts of the side (or any for qvAny) whose type matches the pattern (any for "") and with
  // that many pins (any for 0); hidden parts count too.
  int32_t CountGroup(qviSides Side, const std::string& PartType, int32_t PinCount);
  // Min, max, length or width of the pads of all parts, computed on the first call and kept.
  float PadsExtent(qviMetric Extent, qviAxes Axis);

  // ---- Board-wide transforms and lists (parts_transforms.cpp) ----
  void psMoveAllParts(float dX, float dY);
  void psMirrorAllTopToBottom(float value);
  void psMirrorAllLeftToRight(float value);
  void psSwapPartSides();
  // A quarter, half or three-quarter turn about the board's centre, by the board's Z rotation.
  void psRotateAllParts(CircuitBoard& board);
  // Centres, sizes and pins multiplied by the factor.
  void psScaleAllParts(float factor);
  // Reflects every part and pin across the 45-degree line through (cx, cy).
  void psMirrorPinsDiagonal(float cx, float cy);
  int32_t GetPartsMaxMins(qviSides Side, std::vector<int32_t>& PartID, std::vector<float>& MinX,
                          std::vector<float>& MinY, std::vector<float>& MaxX, std::vector<float>& MaxY,
                          std::vector<int32_t>& PColor, std::vector<int32_t>& PFillcolor,
                          std::vector<bool>& PVisible, std::vector<qviFillStyle>& PFillStyle,
                          std::vector<float>& Rotation);
  void GetOutlines(qviSides Side, std::vector<float>& X, std::vector<float>& Y, std::vector<int32_t>& Pen,
                   std::vector<int32_t>& NetID);

  // The board's first trace layer of that side (1 top, 2 bottom), none without one.
  std::shared_ptr<Layer> TraceLayerFor(int32_t side) const { return TraceLayer(side); }

  // Empties the pin table and the per-part flags before a file's parts are read.
  void psResetForRead();
  // Takes a part read from a file: gives it an ID and key when it has none and files it.
  // False when its key is taken.
  bool pfAddReadPart(const std::shared_ptr<Part>& part);
  // Cuts the pin table after a read; the next added pin takes the index after `nextIndex`.
  void psFinishRead(int32_t nextIndex);

  // A part of the collection took another name: the nets' kept pin lists give its old one.
  void psNotePartRenamed() { NetPinListsChanged(); }

 private:
  bool InTable(int32_t index) const { return index >= 0 && static_cast<size_t>(index) < pinTable_.size(); }
  const PinRecord* Record(int32_t index) const {
    return InTable(index) ? &pinTable_[size_t(index)] : nullptr;
  }
  PinRecord* Record(int32_t index) { return InTable(index) ? &pinTable_[size_t(index)] : nullptr; }
  std::shared_ptr<Layer> TraceLayer(int32_t side) const;
  void RemoveAt(int32_t position);
  bool PadHolds(const PinRecord& pin, float qx, float qy, bool queryFirst);

  struct IdEntry {
    std::weak_ptr<Part> part;  // the part of the collection carrying the ID, none after Remove
    bool visible = false;
    bool pinNamesHidden = false;
  };

  CircuitBoard* owner_;
  platform::KeyedCollection<Part> items_;
  // Names to parts, for LookUp's non-key names and misses.
  mutable NameIndex<Part> nameIndex_;
  std::string tag_;
  std::shared_ptr<Part> current_;
  int32_t maxPartID_ = 0;
  std::unordered_map<int32_t, IdEntry> byID_;
  bool searchTableValid_ = false;
  struct PartSearchEntry {
    float XCenter = 0.0f, YCenter = 0.0f, Width = 0.0f;
    int32_t Side = 0;
    int32_t PartID = 0;
  };
  std::vector<PartSearchEntry> searchTable_ = std::vector<PartSearchEntry>(1);
  float maxPartWidth_ = 0.0f;
  bool pfFillPartsSearchTable();
  uint64_t searchFills_ = 0;  // tables filled, for the finders built over one
  // Where the walk of a point search starts: a table entry at X, else the first one beyond it.
  int32_t SearchStart(float X) const;
  bool SearchTableEmpty() const { return searchTable_.size() == 1 && searchTable_[0].PartID == 0; }
  template <typename Search>
  std::shared_ptr<Part> SearchChecked(qviSides Side, Search search);
  std::shared_ptr<Part> pfSearchPartAt(float X, float Y, qviSides Side, float Allowance, bool firstHit,
                                       float window);

  PinTable pinTable_ = PinTable(1);
  int32_t pinTableCount_ = 0;
  // Each collection's stamps start in a range of their own, so that an index kept for one
  // collection never takes another's stamp for its own.
  static uint64_t FirstPinNamesStamp();
  uint64_t pinNamesStamp_ = FirstPinNamesStamp();
  // Pin places by cell for pfGetPartByPinLocation. Built on the look-ups that follow each other
  // with no pin moved in between (a run of look-ups while pads are labelled); each writer of a
  // pin's place, side or pad offset calls PinsMoved.
  void PinsMoved() {
    pinLocationsValid_ = false;
    pinLookUpsSinceMove_ = 0;
    netPinsBuilt_ = false;
  }
  // Drops the kept pin lists of the nets: every change of a pin's net or name, or of the parts
  // that own pins, calls it.
  void NetPinListsChanged() {
    netPinLists_.clear();
    netPinListsBuilt_ = false;
    netPinsBuilt_ = false;
  }
  int32_t FirstPinAt(float x, float y, int32_t side, float tolerance) const;
  mutable PinLocationIndex pinLocations_;
  mutable bool pinLocationsValid_ = false;
  mutable int32_t pinLookUpsSinceMove_ = 0;
  PinKeyIndex keyIndex1_, keyIndex2_;
  std::vector<std::string> compiledGroups_ = std::vector<std::string>(1);
  std::unordered_map<int32_t, std::string> netPinLists_;
  bool netPinListsBuilt_ = false;
  std::unordered_map<int32_t, std::vector<NetPin>> netPins_;
  bool netPinsBuilt_ = false;
  std::vector<std::string> sortedNames_;
  bool sortedNamesFilled_ = false;

  bool mergedNetsEmpty_ = false;
  float padsMinX_ = 0.0f, padsMaxX_ = 0.0f, padsMinY_ = 0.0f, padsMaxY_ = 0.0f;
  // Whether a part takes part in the side lists (GetPartsMaxMins, GetOutlines).
  bool ListsPart(const Part& part, qviSides side) const;

  bool viewBothSides_ = false;
  bool visible_ = true;
  bool printNames_ = true;
  bool printPinsNames_ = true;
  bool highlightPolarityPin_ = true;
  std::shared_ptr<platform::FontSpec> font_;
  int32_t fontColor_ = 0;
  bool showZeroPinParts_ = true;
  bool sortOnAdd_ = true;
  bool drawTestJet_ = true;
  std::string testerKey_;
  qviFillStyle pinsFillStyle_ = qviFillStyle::qvFillSolid;
};

// The list separator of the file being read ("," for files of version 6.0 and older, "|" later).
const std::string& gfFileListSeparator();

void psWritePartsXML(const Parts& parts, platform::TextWriter& file, std::string_view indent);
// Reads the block after its "<Parts>" line, up to "</Parts>".
void psReadPartsXML(Parts& parts, platform::TextReader& file, int16_t versionMajor, int16_t versionMinor,
                    int16_t versionRevision);
// Orders the parts by name.
void psSortParts(Parts& parts);
// Marks every pin named "1", "A1", "A" or "A0" as a first pin.
void psMarkFirstPins(Parts& parts);

}  // namespace qsb
