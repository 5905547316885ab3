#pragma once
// One layer of a circuit board: its geometry as a line array (records indexed from 0; record 0
// is the reset record, pen 8075) with a pad table beside it (pads 1 .. PadCount; slot 0 is an
// empty placeholder), its identity, kind, side and stack place, view and colour settings, and
// the operations that add to, transform, load, copy and clear it. Public pad members take
// 1-based indexes; out of range a getter gives 0 or "" and a setter does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "boardlib/enums/layers.h"
#include "boardlib/enums/model.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/gencam/gencam_tables.h"
#include "boardlib/geometry/line_array.h"
#include "boardlib/geometry/pad_entry.h"
#include "boardlib/geometry/pin_table.h"
#include "boardlib/layers/pad_place_cells.h"
#include "boardlib/rendering/render_state.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class DrawingSurface;
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class CircuitBoard;
class Drill;
class DrawingObjects;
class TextObjects;
class GCPolyGon;
class Gerber;
class EditGraphics;
class GCShapeBuilder;
class Layers;
class Part;
class Primitives;
struct ClosedShapeDesc;
struct PolyGonVertex;
struct GCPathRecord;
struct GCPlaneRecord;

// A macro record of the layer's XML element: stored, read back and transposed.
struct MacroRecord {
  int32_t Code = 0;
  bool Flag = false;
  int16_t Kind = 0;
  float Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0, Value5 = 0, Value6 = 0, Value7 = 0, Value8 = 0,
        Value9 = 0;
};

// A short found between two traces: its two points. The shorts list holds shorts 0 .. count - 1
// and one empty slot when there are none.
struct ShortRecord {
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// The last pad added under a pad stack number (PinPadLink is 0-based, by PadStackNumber).
struct PinPadLinkEntry {
  int32_t PinIndex = 0;
  int32_t LineIndex = 0;
  int32_t Spare = 0;
  int32_t PadIndex = 0;
};

// State of the pad stack compile while one pin's pads are placed on the layers: the current
// pin (table index) and pad stack number, the pin's attributes and the pin-added and pad-added
// flags that the placement reads and sets.
struct PadStackPinPlacement {
  int32_t PinIndex = 0;
  int32_t PadStackNumber = 0;
  bool Polarity = false;
  int32_t PinConnect = 0;
  bool PinAdded = false;
  bool PadAdded = false;
  // The part's last pin record is the pin's placeholder: the pin written here replaces it.
  bool ReplacePin = false;
};

// A drawn segment of the line array: the record it starts from (a move or the previous draw)
// and its draw record.
struct SegmentRecord {
  int32_t StartIndex = 0;
  int32_t EndIndex = 0;
};

// A polyline of the line array: the aperture in force when it began and the line indexes of
// its records (the move or first draw, its draws and the arc and mode records between them).
struct PolyLineRecord {
  int32_t ApertureCode = 0;
  std::vector<int32_t> Records;
};

// The highlight of one composite net on a layer: the line indexes to draw in the composite's
// colour (one slot holding 0 when empty), the list before the last change, and its state.
// The view flags a drawing pass is given (from the board's View).
struct LayerShowFlags {
  bool traces = true, pads = true, parts = true;
};

struct NetHighlight {
  int32_t NetID = 0;  // first net ID of the composite when the list was built; 0 after clearing
  std::vector<int32_t> List = std::vector<int32_t>(1);
  std::vector<int32_t> Previous = std::vector<int32_t>(1);
  bool Valid = false;      // built for the current composite
  bool HasTraces = false;  // holds at least one segment
  bool HasItems = false;   // holds at least one segment or flash of the composite's nets
  float Length = 0.0f;     // summed straight length of the composite's segments
};

// The layer's events; a slot nobody set costs nothing.
struct LayerEvents {
  std::function<void(float)> LoadProgress;
};

class Layer {
 public:
  Layer();
  ~Layer();
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  // ---- Identity ----
  const std::string& Name() const { return name_; }
  void SetName(std::string v) { name_ = std::move(v); }
  const std::string& Key() const { return key_; }
  int32_t ID() const { return id_; }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string v) { tag_ = std::move(v); }
  CircuitBoard* GetCircuitBoard() const { return board_; }
  void psSetLayerID(int16_t id) { id_ = id; }
  void psSetLayerKey(std::string key) { key_ = std::move(key); }
  void psSetLayerCircuitBoard(CircuitBoard* board) { board_ = board; }

  // ---- Kind, side and stack place ----
  qviLayerTypes LayerType() const { return layerType_; }
  void SetLayerType(qviLayerTypes type);
  qviSides Surface() const { return surface_; }
  void SetSurface(qviSides side);
  const std::string& StackOrder() const { return stackOrder_; }
  void SetStackOrder(std::string text);
  bool PosPolarity() const { return posPolarity_; }
  void SetPosPolarity(bool v) { posPolarity_ = v; }
  float Thickness() const { return thickness_; }
  void SetThickness(float v) { thickness_ = v; }
  const std::string& LayerSwap() const { return layerSwap_; }
  void SetLayerSwap(std::string v) { layerSwap_ = std::move(v); }

  // Numeric stack position from StackOrder ("Top" 1, "Mid" n gives n + 1, "Bottom" 1000, else
  // 0), worked out on the first request and then kept.
  int32_t pfGetLayerStackNumber();
  // True when the stack number lies between a and b, both included, in either order.
  bool pfLayerBetween(int32_t a, int32_t b);
  // True when the point lies in the extents grown by 0.01 on every side, edges included.
  bool pfPointInLayerExtents(float x, float y) const {
    return x >= minX_ - 0.01f && x <= maxX_ + 0.01f && y >= minY_ - 0.01f && y <= maxY_ + 0.01f;
  }
  // The view control's layer-select button of the layer (-1 for none).
  int32_t pfGetLayerButtonIndex() const { return layerButtonIndex_; }
  void psSetLayerButtonIndex(int32_t index) { layerButtonIndex_ = index; }
  // The stored colour, without the side effects of Color.
  int32_t pfGetLayerColor() const { return color_; }
  void psSetLayerColor(int32_t color) { color_ = color; }

  // ---- Views and colours ----
  bool ViewTop() const { return viewTop_; }
  void SetViewTop(bool v);
  bool ViewBottom() const { return viewBottom_; }
  void SetViewBottom(bool v);
  void ResetView();
  bool Visible(qviSides side) const;
  int32_t Color(qviSetColor setColor = qviSetColor::qvSCScreen) const;
  void SetColor(qviSetColor setColor, int32_t color);
  int32_t PadsFillColor() const { return padsFillColor_; }
  void SetPadsFillColor(int32_t color);
  int32_t PadsForeColor() const { return padsForeColor_; }
  void SetPadsForeColor(int32_t color);
  int32_t PadColor(int32_t index) const;
  void SetPadColor(int32_t index, int32_t color);
  void SetPadsColor(int32_t color);
  int32_t Pens(int32_t index) const;
  void SetPens(int32_t index, int32_t color);
  bool AllowDrawWidth() const { return allowDrawWidth_; }
  void SetAllowDrawWidth(bool v) { allowDrawWidth_ = v; }
  qviShortsDrawStyle ShortsDraw() const { return shortsDraw_; }
  void SetShortsDraw(qviShortsDrawStyle v) { shortsDraw_ = v; }
  qviDataSource DataSource();
  void SetDataSource(qviDataSource v);
  bool IsGerber() const { return isGerber_; }

  // ---- Extents (0 while they hold the no-extent values) ----
  float MinX() const { return minX_ == 1000000.0f ? 0.0f : minX_; }
  float MinY() const { return minY_ == 1000000.0f ? 0.0f : minY_; }
  float MaxX() const { return maxX_ == -1000000.0f ? 0.0f : maxX_; }
  float MaxY() const { return maxY_ == -1000000.0f ? 0.0f : maxY_; }
  // Recomputes the extents from the line array with the board's pad sizes.
  void psUpdateLayerExtents();

  // ---- Loading ----
  bool Loaded() const { return loaded_; }
  void SetLoaded(bool v);
  bool TracesEmbedded() const { return tracesEmbedded_; }
  void psSetTracesEmbedded(bool v) { tracesEmbedded_ = v; }
  // The line array was read from an external layer data file named in the layer's element.
  bool LoadedFromLayerPath() const { return loadedFromLayerPath_; }
  void SetLoadedFromLayerPath(bool v) { loadedFromLayerPath_ = v; }
  // The line array waits to be written back to its layer data file before it is released.
  bool pfGetSwapOutPending() const { return writeBackPending_; }
  void psSetSwapOutPending(bool v) { writeBackPending_ = v; }
  // Hides the layer on a side (1 top, 2 bottom, 3 both). Once it is shown on neither side, a
  // pending write-back runs and the graphics are released (Loaded becomes False). A failed
  // write-back raises platform::Error and releases nothing.
  void psUnloadLayerForSide(int32_t side);
  // Writes a pending line array to the layer data file beside the board file (the previous
  // file is replaced only by a complete new one) and rebuilds the index lists. Raises
  // platform::Error, with the line array and the pending flag kept, when it cannot write.
  void psWriteLayerDataFile();
  // Reads the layer's side file beside the board file; `place` moves and turns it onto the board.
  int32_t pfLoadLayerFile(bool place);
  // Reads a side file of layer-local aperture codes (shapes given by ShapeAdd).
  void LoadLayerArray(const std::string& filePath);
  void psRefreshAfterLoad(bool placeOnBoard);
  bool pfGetExcluded() const { return excluded_; }
  void psSetExcluded(bool v) { excluded_ = v; }

  // ---- Line array ----
  const LineArray& Lines() const { return lines_; }
  int32_t NextRecordIndex() const { return nextRecordIndex_; }
  int32_t LastApertureIndex() const { return lastApertureIndex_; }
  void GetLines(std::vector<float>& x, std::vector<float>& y, std::vector<int32_t>& pen) const;
  void GetArray(std::vector<float>& x, std::vector<float>& y, std::vector<int32_t>& pen,
                std::vector<int32_t>& netID) const;
  int32_t pfAddLineArrayRecord(float x, float y, int32_t pen, int32_t aperture, int32_t netID);
  int32_t pfAddLineSegment(float x1, float y1, float x2, float y2, int32_t aperture, int32_t netID);
  int32_t pfAddArc(float x1, float y1, float x2, float y2, float cx, float cy, int32_t direction,
                   int32_t aperture, int32_t netID);
  int32_t AddTrace(float startX, float startY, float endX, float endY, float width, int32_t netID);
  void psAddLine(float startX, float startY, float endX, float endY, float width, int32_t netID);
  // The number of drawn segments; a table not built yet is built from the line array first.
  int32_t TracesCount();
  // Rebuilds the segment table from the line array (one segment per draw record) and returns
  // the number of segments.
  int32_t pfBuildSegmentTable();
  const std::vector<SegmentRecord>& pfSegments() const { return segments_; }
  void ShapeAdd(int32_t code, qviShapesTypes shape, float width, float height, float rotation);
  void psTrimLineArray();
  // At the end of the board's compile: gives back the closest-pad cells, which answer only
  // while a compile runs (the next one files its own), and the spare room of the line array and
  // the pad table. What they hold stays, so later appends and look-ups go as before.
  void psReleaseCompileRoom();
  // Gives back the closest-pad cells of the running compile; the next look-up files them anew.
  void psReleasePadCells();
  // Room for `records` more records appended by psAppendLineArray (and their pad entries), taken
  // at once rather than by the tables' growth.
  void psReserveAppendRoom(size_t records);
  // The heap the closest-pad cells hold.
  size_t pfPadCellsBytes() const { return padPlaceCells_.HeldBytes(); }

  // ---- Pads ----
  int32_t pfAddPad(float x, float y, int32_t shapeCode, int32_t netID, int32_t pinIndex,
                   int32_t padStackNumber, int32_t access, const std::string& label, const std::string& name,
                   int32_t qvPadType, int32_t padStackID);
  void AddPad(qviShapesTypes shape, float x, float y, float width, float height, float radius, float rotation,
              int32_t netID, qviAccessType access);
  int32_t AddPad1(qviShapesTypes shape, float x, float y, float width, float height, float radius,
                  float rotation, int32_t netID, qviAccessType access, const std::string& padType);
  int32_t pfAddPadSorted(float x, float y, int32_t shapeCode, int32_t netID, int32_t pinIndex,
                         int32_t padStackNumber, int32_t access, const std::string& label);
  int16_t DeletePad(int32_t padIndex);
  void psHidePad(int32_t padIndex);
  void psClearPadPinName(int32_t padIndex);
  void psRebuildPadTable();
  int32_t PadsCount();
  float PadX(int32_t index) const;
  float PadY(int32_t index) const;
  int32_t PadNetID(int32_t index) const;
  void SetPadNetID(int32_t index, int32_t netID);
  int32_t PadShapeIndex(int32_t index) const;
  qviShapesTypes PadShape(int32_t index) const;
  float PadWidth(int32_t index) const;
  float PadHeight(int32_t index) const;
  float PadRotation(int32_t index) const;
  // The stored name; a pin pad without one takes part "-" pin from its label.
  std::string PadName(int32_t index);
  void SetPadName(int32_t index, std::string name);
  qviAccessType PadAccess(int32_t index);
  void SetPadAccess(int32_t index, qviAccessType access);
  int32_t PadStatus(int32_t index) const;
  void SetPadStatus(int32_t index, int32_t status);
  int32_t pfFindPadByLineIndex(int32_t lineIndex) const;
  std::string pfGetPadLabel(int32_t index) const;
  void psSetPadLabel(int32_t index, std::string label);
  const PadList& Pads() const { return pads_; }
  int32_t PadCount() const { return padCount_; }

  static int32_t pfAccessFromLabel(const std::string& label, int32_t current, int32_t given);
  static qviPadType pfPadTypeFromLabel(const std::string& label);

  // ---- Pad search: the pad table, sorted by the X of the flash records, is the search index.
  // Point queries walk outwards from the bisection position of X in both directions, upwards
  // first, while the pads lie within the search reach in X. ----
  // Rebuilds PadList and TraceList from the line array; the pad search index becomes invalid.
  void psBuildPadTraceIndex();
  // Rebuilds what the pad queries need (index lists, the pad table when it is empty) and sorts
  // the pad table by X (a stable sort: pads of one X keep their order).
  // Inside the binding of pins to pads (psBindPinToPad), which hands no pad number out, pads
  // only appended since the last sort (a compile adding pads between pin look-ups) join an
  // X-ordered tail instead, while it is small, so that each look-up does not sort the table
  // anew. Every other query sorts the whole table first: a pad number it gives is the pad's
  // place in X order and holds until the layer changes.
  void psBuildPadSearchIndex();
  // Sorts the whole table now, the tail included.
  void psSortPadTable();
  // Before a pad is inserted in place: a valid index with a tail is sorted whole; an invalid one
  // will be sorted whole at the next look-up.
  void psMergePadTail();
  // The first pad, in walk order, whose shape contains the point; 0 for none. Fills the hit
  // record (an empty pad table leaves it as it was).
  int32_t FindPad(float x, float y);
  // While one lives, FindPad answers from cells of the pads' places as it does during a compile,
  // instead of walking every pad of the point's column: for a loop of look-ups over a whole board
  // that moves no pad meanwhile (the cells do not see a flash moved in place). Each scope files
  // the places anew, once its first few look-ups (which walk) are made.
  class PadLookUpBatch {
   public:
    explicit PadLookUpBatch(Layer& layer);
    ~PadLookUpBatch();
    PadLookUpBatch(const PadLookUpBatch&) = delete;
    PadLookUpBatch& operator=(const PadLookUpBatch&) = delete;

   private:
    Layer& layer_;
  };
  // The pad whose edge lies nearest the point when that separation is at most maxSep; else 0.
  int32_t FindClosestPad(float x, float y, float maxSep);
  // The pads whose centre lies within maxSep, in walk order, in padPointers 1 .. count (slot 0
  // holds 0); returns the count.
  int32_t FindClosestPads(float x, float y, float maxSep, std::vector<int32_t>& padPointers);
  // The largest (width times height) of the pads FindClosestPads finds; 0 for none.
  int32_t FindLargestPad(float x, float y, float searchRadius);
  // Separation of the point from the pad's edge (negative inside a circle, -1 inside a
  // rectangle); 0 for an index outside the table.
  float PadEdgeSep(int32_t index, float x, float y);
  float pfGetPadEdgeSeparation(float centreDistance, float x, float y, int32_t index);
  // Area of the pad's shape; 0 for an index outside the table or a code outside the tables.
  float PadArea(int32_t index);
  // The pads on a net (not removed), in pad order, in padsIndex 0 .. count - 1 (one slot
  // holding 0 when there are none); returns the count.
  int32_t PadsOnNet(int32_t netID, std::vector<int32_t>& padsIndex);
  // Every net's pads from one pass over the table: under each net ID the pads PadsOnNet gives
  // that net, in the same order (nets without pads have no entry).
  std::unordered_map<int32_t, std::vector<int32_t>> PadsByNet();
  // Steps through the flashed pads of a named net, one per call; False (and back to the start)
  // after the last one.
  bool LocateNet(const std::string& net, float& x, float& y);
  // True when any record of the line array carries the net.
  bool NetOnLayer(int32_t netID) const;
  // Removes all but the largest pad of every group of pads at one spot (within 0.001); returns
  // the number of removals counted per group member (0 on failure).
  int32_t DeleteMultiplePadsSameLocation();
  // Merges pairs of pads at one spot where one of them is a circle (a via on a component pad).
  void FixSameLocPads();
  // The pad a part pin at (x, y) stands on, 0 for none; `code` receives its shape code when the
  // pad's flash lies on the point.
  int32_t pfFindPinPad(float x, float y, int32_t& code);
  // Binds pin `index` of the pin table to the pad under it and passes nets along the connected
  // trace; `label` receives the pad's label.
  void psBindPinToPad(PinTable& pins, int32_t index, std::string& label);
  // The pin binding's step across a via or a hole: the pad FindPad finds at the point takes the
  // net. The pad number stays inside, so pads appended since the last sort may wait in the tail.
  void psSetNetOfPadAt(float x, float y, int32_t netID);
  // The highest numbers in the pads' names after "Pad", "BD" and "Via".
  void psGetPadLabelNumbers(int32_t& padNumber, int32_t& bdNumber, int32_t& viaNumber) const;
  // Recomputes the extents of a loaded layer and widens the stack's running extents by them;
  // also raises LargestPadSize.
  void psUpdateLayerExtents(float& stackMaxX, float& stackMinX, float& stackMaxY, float& stackMinY);
  float pfLargestPadSize() const { return largestPadSize_; }

  // ---- Transforms ----
  void psMoveLayer(float dx, float dy);
  void Move(float shiftX, float shiftY);
  void psSwapLayerXY(float a, float b);
  void psMirrorLayerTopToBottom(float sum, bool swapArcDirections);
  void psMirrorLayerLeftToRight(float sum, bool swapArcDirections);
  void Mirror(qviMirror dir);
  void SetRotate(qviRotateDirection dir);
  void psRotateLayerBy(int32_t angle, float cx, float cy);

  // ---- Copy and clear ----
  void Copy(Layer& toLayer) const;
  // Takes copies of a line array (records 0 ..) and a pad table (entries 0 .. PadCount, entry 0
  // the placeholder): NextRecordIndex and PadCount become their last indexes.
  void psCopyLayerArrays(std::span<const LineRecord> lines, std::span<const PadEntry> pads);
  void Clear();
  void psResetLayer();

  bool pfPadSearchIndexValid() const { return padSearchIndexValid_ && padTailOrder_.empty(); }
  bool pfIndexListsStale() const { return indexListsStale_; }

  // ---- Index lists: PadList (aperture selects and flashes), TraceList (aperture selects and
  // every other record); line indexes in line order ----
  const std::vector<int32_t>& pfPadList() const { return padList_; }
  const std::vector<int32_t>& pfTraceList() const { return traceList_; }
  void psRebuildIndexLists();

  // ---- Prepared records, pad stacks, pins and nets ----
  // Appends records (0 .. upper bound; nothing when the upper bound is 0) with their per-record
  // accesses, names and pad stack numbers; top accesses above 7 are set to 0 in the caller's array.
  void psAppendLineArray(const LineArray& records, std::vector<int32_t>& topAccess,
                         std::vector<int32_t>& bottomAccess, const std::vector<std::string>& names,
                         const std::vector<int32_t>& padStackNumbers, int32_t padStackID,
                         const std::string& topLabel, const std::string& bottomLabel);
  // Places one pad of a pad stack at a pin (this layer is the stack's layer L).
  void psPlacePadStackPad(Layers& stack, Part& part, int32_t side, const std::string& pinName, float x,
                          float y, int32_t shapeCode, int32_t access, bool throughHole,
                          PadStackPinPlacement& placement, int32_t qvPadType, int32_t padStackID);
  void psAddPinPad(int32_t shapeCode, float x, float y, int32_t netID, int32_t access);
  const std::vector<PinPadLinkEntry>& pfPinPadLink() const { return pinPadLink_; }
  void psSetPinPadNet(int32_t padStackNumber, int32_t netID, int32_t pinIndex);
  void psApplyPinNets(const PinTable& pins);
  // Binds every pin of the side without a shape code to the pad under it (psBindPinToPad).
  void psBindSidePinsToPads(PinTable& pins, int32_t side);

  // ---- Polygons and shapes (nothing while Excluded) ----
  void psAddPolyGonToLayer(int32_t polyDef, const Primitives* primitives, int32_t lineWidthCode, float x,
                           float y, float rotation, int32_t mirror, int32_t netID);
  // A GenCAM path (plane): without a builder each polygon definition of its range is converted
  // with no placement; with one, the builder places its polylines (polygons) on this layer.
  // Plane errors are ignored.
  void psAddPolyLinesToLayer(const GCPathRecord& entry, const Primitives* primitives, int32_t widthCode,
                             int32_t netID);
  void psAddPolyGonsToLayer(const GCPlaneRecord& entry, const Primitives* primitives, int32_t widthCode,
                            int32_t netID);
  void psAddClosedShapeToLayer(const ClosedShapeDesc& shape, const Primitives* primitives,
                               int32_t apertureCode, float offsetX, float offsetY, float rotation,
                               int32_t mirror, int32_t netID, int32_t lineShapeCode);
  void psAddShapeArrayToLayer(const std::vector<GCShapeElement>& elements, float offsetX, float offsetY,
                              float rotation, int32_t mirror, int32_t netID);

  // ---- GenCAM primitive references, compiled with the board ----
  std::shared_ptr<GCShapeBuilder> ShapeBuilder();
  void PadPrimitiveRef(const std::string& primitiveRef, const std::string& position, int32_t netID = 0);
  void PadPrimitiveRef_Access(const std::string& primitiveRef, const std::string& position, int32_t netID = 0,
                              qviAccessType access = qviAccessType::qvATAccessible);
  void LinePrimitiveRef(const std::string& primitiveRef, const std::string& startAt,
                        const std::string& lineTo, int32_t netID = 0);
  void ArcPrimitiveRef(const std::string& primitiveRef, const std::string& startXY, const std::string& endXY,
                       const std::string& center, const std::string& dir, int32_t netID = 0);
  // The same references with their points as numbers (before the unit factor, which the compile
  // applies as it does to the numbers of the texts above): nothing formatted and read back.
  void LinePrimitiveRef(const std::string& primitiveRef, float startX, float startY, float endX, float endY,
                        int32_t netID = 0);
  void ArcPrimitiveRef(const std::string& primitiveRef, float startX, float startY, float endX, float endY,
                       float centerX, float centerY, const std::string& dir, int32_t netID = 0);
  const std::vector<std::string>& pfPendingPadRefs() const { return pendingPads_; }
  int32_t pfPendingPadCount() const { return pendingPadCount_; }
  // Turns the pending references and the built shapes into the layer's records and pads, once:
  // a later call adds nothing (the board's compile reaches every layer).
  void psCompilePrimitiveRefs(const Primitives* primitives);
  // The references given since the last compile, compiled now even when the layer was compiled
  // before: a host that fills the layer by reference file after file (the translation engine's
  // Gerber parse) compiles at the end of each.
  void psCompileNewPrimitiveRefs(const Primitives* primitives);

  // ---- More pad accessors ----
  qviPadType QVPadType(int32_t index);
  void SetQVPadType(int32_t index, qviPadType type);
  // The pad's kind label, worked out from the board around it on first request and then kept;
  // "" for an index outside the table or a removed pad.
  std::string PadType(int32_t index);
  // Empties the label so that the next PadType works it out again; access 1 and 5 become 0.
  void ClearPadType(int32_t index);
  // Removes every ", Masked" from the pad labels (for a side without a solder-mask layer).
  void psRemoveMaskedSuffix();
  // After a board compile: labels the pinned pads of an outer conductor layer, brings the labels
  // the pad stacks gave in line with the parts' technology and names the pads after their pins.
  void psClassifyCompiledPads();
  int32_t pfDrillPointIndex() const { return drillPointIndex_; }
  float PadCenter(int32_t index, qviAxes axis) const;
  float PadCenterOfMass(int32_t index, qviAxes axis) const;
  // The diameter of the hole inside the pad: the first drill table of the board, in collection
  // order, that reaches this layer and has a point inside the pad's shape; 0 when none.
  float PadDrillDiam(int32_t index) const;
  // The same search: the drill table holding the pad's hole (null when none) and its diameter.
  std::shared_ptr<Drill> pfGetPadDrill(int32_t index, float& diameter) const;
  int32_t pfGetPadPadStackID(int32_t index) const;
  void psSetPadPadStackNumber(int32_t index, int32_t number);
  int32_t pfGetPadStackLibraryID(int32_t index) const;

  // ---- Polylines (numbered from 1; entry 0 collects draws before the first move) ----
  void psBuildPolyLineTable();
  const std::vector<PolyLineRecord>& pfPolyLineTable() const { return polyLineTable_; }
  int32_t PolyLineCount();
  std::shared_ptr<GCPolyGon> PolyLine(int32_t index);
  std::shared_ptr<platform::KeyedCollection<GCPolyGon>> PolyLines(float minLength = 0.0f);
  void psFillPolyLine(int32_t index, GCPolyGon& polygon);

  // ---- Traces: lengths and searches. Outputs are written only on a hit; optional outputs may
  // be null. ----
  // Summed straight length of the net's draws (arcs by their chords).
  float TraceLength(int32_t netID);
  // Kept for the interface: finds nothing and writes nothing.
  bool FindTrace(float, float, float&, float&, float&, float&) const { return false; }
  // A trace passing within diameter / 2 of the point (besides its own half width).
  bool LineThruPoint(float x, float y, float diameter, float* traceWidth = nullptr, float* xs = nullptr,
                     float* ys = nullptr, float* xe = nullptr, float* ye = nullptr);
  // A trace crossing the segment (xs, ys) - (xe, ye).
  bool FindCrossingLine(float xs, float ys, float xe, float ye, float* traceWidth = nullptr,
                        float* xls = nullptr, float* yls = nullptr, float* xle = nullptr,
                        float* yle = nullptr);
  // A trace under the point, with the foot of the point on it.
  bool FindTraceIntersept(float x, float y, float& xIntercept, float& yIntercept, float& traceWidth,
                          int32_t& netID, float* xs = nullptr, float* ys = nullptr, float* xe = nullptr,
                          float* ye = nullptr);
  // A trace end within searchRadius: the start of a path whose start lies within the radius,
  // else the first draw end within it.
  bool FindTraceCorner(float x, float y, float searchRadius, float& xCorner, float& yCorner);
  bool FindTraceCornerOnNet(float x, float y, float searchRadius, float& xCorner, float& yCorner,
                            int32_t netID);
  int32_t FindTraceCornerNetID(float x, float y, float searchRadius);
  int32_t pfCountDrawRecords() const;
  // Clears the layer and draws the vertices into it as lines and arcs (aperture 8192, no net).
  void psLoadPolyGonOutline(const std::vector<PolyGonVertex>& vertices);

  // ---- Shorts between the two highlighted composite nets ----
  // The number of shorts: a separation strictly between 0.001 and 1 that differs from the
  // shared one becomes the setting (with the exclusion radius, else 5 times the separation)
  // and the shorts are searched; otherwise they are searched only when not yet computed.
  int32_t ShortsCount(float maxShortSeparation, float excludeMultipleInRadius = 0.0f);
  // The two points of short `index` (from 1); outside the list the outputs stay as they are.
  void ShortGet(int32_t index, float& x1, float& y1, float& x2, float& y2) const;
  bool pfSearchShorts();
  // The nearest point of composite net 2 (not of `net`) to the point; 1000000 when none lies
  // within the separation.
  float pfNearestOtherNetPoint(float x, float y, float& foundX, float& foundY, int32_t net) const;
  // The nearest point of composite net 2 beside an axis-parallel segment of composite 1.
  float pfNearestPointBesideSegment(float sx, float sy, float ex, float ey, float& net2X, float& net2Y,
                                    float& footX, float& footY, int32_t net) const;
  // Flags (by net ID) the nets of pads within the separation of the point, other than `net`.
  void psMarkNetsNearPoint(std::vector<bool>& flags, float x, float y, int32_t net);
  // Marks each short whose middle lies in the visible area (ShortsDraw standard only).
  void psDrawShorts(platform::DrawingSurface& surface, float minX, float minY, float maxX, float maxY);

  // ---- GenCAD output (the board's GenCAD writer calls these) ----
  // The generated name of a pad of that type at a point on a side (1 top, 2 bottom): for pads and
  // beads the name of a one-pin part standing there, else the type's prefix and the next count
  // (a pad's count skips the numbers that name a part).
  std::string pfGetGenCADPadName(qviPadType type, float x, float y, int32_t side, int32_t& counter) const;
  // Every draw as a "LINE" line (arcs by their chords).
  void psWriteGenCADLines(platform::TextWriter& file) const;

  // ---- Owned objects ----
  std::shared_ptr<qsb::DrawingObjects> DrawingObjects();
  bool pfHasDrawingObjects() const { return drawingObjects_ != nullptr; }
  std::shared_ptr<qsb::TextObjects> TextObjects();
  void SetTextObjects(std::shared_ptr<qsb::TextObjects> texts) { textObjects_ = std::move(texts); }
  // Creates the collection when missing and marks the layer loaded.
  std::shared_ptr<platform::KeyedCollection<GCPolyGon>> Regions();
  // The regions collection when the layer has one, else none. Neither creates it nor marks the
  // layer loaded: a layer released while hidden stays released, and its artwork is read back
  // from its side file when it is next shown or saved.
  std::shared_ptr<platform::KeyedCollection<GCPolyGon>> pfExistingRegions() const { return regions_; }
  std::shared_ptr<qsb::Gerber> Gerber();
  std::shared_ptr<EditGraphics> Edit();
  void SetEdit(std::shared_ptr<EditGraphics> editor);
  bool pfHasEditor() const { return editor_ != nullptr; }
  bool pfGraphicsEdited() const { return graphicsEdited_; }
  void psSetGraphicsEdited(bool v) { graphicsEdited_ = v; }
  // Set when an edit cuts records of the layer or restores them; the board's pfBoardChanged reads it.
  bool pfGetLayerChanged() const { return changed_; }
  void psSetLayerChanged(bool v) { changed_ = v; }
  // The editor's steps over the line array, with the lines and pads flags of its types
  // (selection lists hold line indexes).
  void psEditSelectInArea(std::vector<int32_t>& selection, bool linesFlag, bool padsFlag, float x1, float y1,
                          float x2, float y2) const;
  void psEditSelectOutsideArea(std::vector<int32_t>& selection, bool linesFlag, bool padsFlag, float x1,
                               float y1, float x2, float y2) const;
  // Near the point, with the board's shape sizes.
  void psEditSelectNear(std::vector<int32_t>& selection, bool linesFlag, bool padsFlag, float x, float y,
                        float distance) const;
  int32_t pfEditCountSelected(const std::vector<int32_t>& selection, bool linesFlag, bool padsFlag) const;
  // Cuts the selection (earlier cuts move one undo level further) and rebuilds the pad and
  // trace lists, the pad table, the pad search index and the board's extents.
  void psEditCutSelected(const std::vector<int32_t>& selection, bool linesFlag, bool padsFlag);
  // Cuts exactly the listed records as one undo step (the duplicate-pad cleanup) and rebuilds as
  // after a cut.
  void psEditCutSelected(const std::vector<int32_t>& records);
  // Restores the records of the last cut and rebuilds as after a cut.
  void psEditUndoCuts();
  // Cuts the flash records of the listed pads (indexes 0 .. PadCount) and rebuilds as after a
  // cut; clears GraphicsEdited.
  void psDeletePadsByIndex(const std::vector<int32_t>& padIndexes);
  void psReleaseLayerReferences();

  // ---- Macro records (element 0 holds no record) and shorts ----
  std::vector<MacroRecord>& Macros() { return macros_; }
  std::vector<ShortRecord>& pfShorts() { return shorts_; }
  // The number of shorts the last complete search found, without searching again.
  int32_t pfGetShortsFound() const { return shortsCount_; }
  bool pfShortsComputed() const { return shortsComputed_; }

  // ---- Highlight of the two composite nets (k = 1 or 2) ----
  bool pfNet1HighlightBuilt() const { return highlight_[0].Valid; }
  bool pfNet2HighlightBuilt() const { return highlight_[1].Valid; }
  bool pfNet1HighlightHasTraces() const { return highlight_[0].HasTraces; }
  bool pfNet2HighlightHasTraces() const { return highlight_[1].HasTraces; }
  // Whether composite 1's list holds any of its nets' segments or flashes (its layer is marked).
  bool pfHasNet1Highlight() const { return highlight_[0].HasItems; }
  float pfGetHighlightLength1() const { return highlight_[0].Length; }
  float pfGetHighlightLength2() const { return highlight_[1].Length; }
  // The state of composite k; k outside 1 and 2 raises a subscript error.
  const NetHighlight& pfNetHighlight(int32_t k) const;
  // Builds composite k's list from the line array for the nets (the first becomes its NetID).
  void psHighlightNetOnLayer(int32_t k, const std::vector<int32_t>& netIDs, bool padsOnly);
  // Fills `list` with the records of the nets and returns the number of segments and flashes.
  int32_t pfBuildNetHighlightList(int32_t k, std::vector<int32_t>& list, const std::vector<int32_t>& netIDs,
                                  bool padsOnly);
  void psClearNetHighlight(int32_t k);

  // ---- Drawing (layer_draw.cpp) ----
  // One drawing pass: 0 artwork, 1 pads, 2 and 3 the highlight of composite net 1 or 2 (the
  // records of the previous highlight in the layer's colours while RenderingState().highlightRestore
  // is set), 4 marked records (none), 5 the editor's selection. A highlight colour of 0 takes the
  // view colour. Failures end the pass quietly.
  void psDrawLayer(bool& cancel, int32_t mode, platform::DrawingSurface& surface, bool toScreen,
                   const ViewWindow& window, const LayerShowFlags& show, int32_t backColor,
                   int32_t highlightColor);
  // The filled regions, each through the polygon drawing in a transparent pen of width 2.
  void psDrawLayerRegions(bool& cancel, platform::DrawingSurface& surface, bool toScreen,
                          const ViewWindow& window, int32_t options);

  // ---- Snapping and output ----
  // A snap search at (x, y) over the line array with the layer's type and the two highlighted
  // nets; fills the hit record.
  bool pfLayerSnapAtPoint(bool skipLines, float x, float y, bool netFilter, bool skipPads, bool skipSegments);
  // Hands the line array with the board's shape tables and the layer's name to the Gerber
  // writer; False (nothing written) without the Gerber object or the board.
  bool psWriteLayerGerber(qsb::Gerber* gerber, platform::TextWriter& out) const;
  // The moves and draws of the line array as polygon vertices (slot 0 the placeholder): a move
  // starts a path (StartAt), a draw continues it (LineTo); other records are skipped.
  void pfLineArrayToVertices(std::vector<PolyGonVertex>& vertices) const;

  // ---- The layer's element of the board file ----
  // Writes the element (nothing when the file options leave this kind of layer out). The
  // artwork goes inline when embedTraces is set or the layer is the outline, else to the side
  // file named from savePath, and a "LayerPath" line names it.
  void psWriteLayerXML(platform::TextWriter& file, std::string_view indent, const std::string& savePath,
                       bool embedTraces);
  // Reads the element after its "<Layer>" line up to "</Layer>" (or stops after "<Type>" for a
  // kind the file options leave out, or at a cancel). `board` takes the legacy "<Shapes>"
  // entries. Raises 1006 (side file) or 1007 (anything else) with source "Layer".
  void psReadLayerXML(platform::TextReader& file, const std::string& boardPath, CircuitBoard* board);

  // ---- Loading from a plotter file; the GenCAM layer definition ----
  void Load(const std::string& fileName, qviLoadLayerFormat format);
  // Fields: name, side word, layer type word. `counter` is the stack's inner-layer counter.
  void psApplyGenCAMLayerDef(const std::vector<std::string>& fields, int32_t& counter);

  // ---- Events ----
  LayerEvents& Events() { return events_; }
  void psRaiseLoadProgress(float percentDone) {
    if (events_.LoadProgress) events_.LoadProgress(percentDone);
  }

 private:
  void PlaceOnFreeSlot();
  void Grow(int32_t step);
  // Appends a record the line adder wrote to the trace list, unless it is listed already.
  void ListTraceRecord(int32_t index);
  bool PadOk(int32_t index) const {
    return index >= 0 && index <= padCount_ && static_cast<size_t>(index) < pads_.size();
  }
  const LineRecord* FlashOf(int32_t index) const {
    if (!PadOk(index)) return nullptr;
    const int32_t li = pads_[static_cast<size_t>(index)].LineIndex;
    if (li < 0 || li > UpperBound(lines_)) return nullptr;
    return &lines_[static_cast<size_t>(li)];
  }
  LineRecord* FlashOf(int32_t index) {
    return const_cast<LineRecord*>(static_cast<const Layer*>(this)->FlashOf(index));
  }
  bool ShapeOf(int32_t index, struct BoardShapeParams& params) const;
  void BuildPadSearchIndex() { psBuildPadSearchIndex(); }
  // Walks the pads from the bisection position of x, upwards and downwards in turn, while they
  // lie within `reach` of x; `visit` returns true to stop. With `liveOnly` only pads whose flash
  // is still a flash are visited and tested against the reach.
  template <class Visit>
  void WalkPadWindow(float x, float reach, bool liveOnly, Visit&& visit);
  // The table's order: X; pads of one X keep the order they stand in (the sort is stable) and
  // pads appended since come after them. Key of the pad at a table position.
  struct PadOrder {
    float x;
    int32_t at;
    bool operator<(const PadOrder& o) const { return x != o.x ? x < o.x : at < o.at; }
  };
  PadOrder PadOrderAt(int32_t index) const;
  PadOrder OrderOfEntry(const PadEntry& e, int32_t at) const;
  bool IsLivePad(int32_t index) const;
  // Gives a net to the trace records connected to the pad at (px, py) and to the pads at their
  // ends; vias pass it on to the trace layer of the other side.
  void PropagateNetFromPad(float px, float py, int32_t net);
  // Takes a line array read from a file or a plotter program in place of the current one: the
  // pad table, segments and polylines of the old records go with them, so that they are rebuilt
  // from the new records.
  void ReplaceLineArray(LineArray&& lines);
  // Writes the pending line array like psWriteLayerDataFile and gives the index each record
  // has in the file written (-1 for a record left out).
  void WriteLayerDataFile(std::vector<int32_t>& recordMap);
  // Points every pad of the table at its flash record in the file written with `recordMap`;
  // pads whose flash was left out leave the table.
  void RemapPadsToWrittenRecords(const std::vector<int32_t>& recordMap);
  // After the layer's own side file was read: takes back the pad table kept through the
  // release when it fits the records read (each entry at its own flash record), adding an
  // entry for any flash without one; otherwise the table is rebuilt from the records.
  void RestoreKeptPadTable(PadList&& kept, int32_t keptCount);
  // X of a pad's flash record, 0 when its line index lies outside the line array.
  float FlashXOf(const PadEntry& pad) const {
    return pad.LineIndex >= 0 && pad.LineIndex <= UpperBound(lines_) ? lines_[static_cast<size_t>(pad.LineIndex)].X
                                                                     : 0.0f;
  }
  // Recomputes the board's extents (after an edit or a transform).
  void UpdateExtentsAfterChange();
  void ReadLayerPath(const std::string& storedPath, const std::string& boardPath);
  void ReadMacrosXML(platform::TextReader& file);
  void ReadShapesXML(platform::TextReader& file, CircuitBoard* board);
  // Recomputes the extents of the process-wide system, when there is one.
  static void UpdateSystemExtents();
  bool IsConductorOnOuterSide() const;
  void DropPolyLines() { polyLines_.reset(); }
  // A line or arc reference waiting for the compile: its text, or its numbers.
  struct PendingShapeRef {
    std::string text;       // "primitive|start|end|..."; unused by a numeric entry
    std::string primitive;  // numeric entries only
    float points[6] = {};   // start, end, centre (x, y) before the unit factor
    int32_t netID = 0;
    int32_t direction = 0;  // arcs: 1 counter-clockwise
    bool numeric = false;
  };
  static void AppendPending(std::vector<std::string>& list, int32_t& count, std::string line);
  static void AppendPending(std::vector<PendingShapeRef>& list, int32_t& count, PendingShapeRef ref);
  void RebuildAfterEdit();
  // Raises the earlier cuts one level and cuts the listed records (one undo step), then rebuilds.
  void CutRecords(const std::vector<int32_t>& records);
  void ClearShorts();
  void EmptyHighlightLists();
  void AddDefinitionRange(int32_t firstDef, int32_t lastDef, const Primitives* primitives, int32_t widthCode,
                          int32_t netID);

  std::string name_, key_, tag_;
  int16_t id_ = 0;
  CircuitBoard* board_ = nullptr;
  qviLayerTypes layerType_ = qviLayerTypes::qvLTTrace;
  qviSides surface_ = qviSides::qvNone;
  std::string stackOrder_;
  bool posPolarity_ = true;
  float thickness_ = 0.0f;
  std::string layerSwap_;
  int32_t color_ = 0;
  int32_t padsFillColor_ = 0, padsForeColor_ = 0;
  bool viewTop_ = false, viewBottom_ = false;
  bool allowDrawWidth_ = true;
  qviShortsDrawStyle shortsDraw_ = qviShortsDrawStyle::qvSDNone;
  qviDataSource dataSource_ = qviDataSource::qvDSCAD;
  bool isGerber_ = false;
  bool loaded_ = false;
  bool tracesEmbedded_ = false;
  bool loadedFromLayerPath_ = false;
  bool writeBackPending_ = false;
  // Hidden on both sides with graphics that no side file could give back: they were kept.
  bool keptWhileUnloaded_ = false;
  std::string sideFilePath_;  // the side file last read or written for the layer
  // Pad details of flashes removed by the editor's cuts, by line index, for an undo.
  std::unordered_map<int32_t, PadEntry> cutPadDetails_;
  bool excluded_ = false;
  std::vector<int32_t> pens_;
  float minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
  int32_t layerButtonIndex_ = -1;
  int32_t stackNumber_ = 0;
  bool stackNumberKnown_ = false;

  LineArray lines_;
  int32_t nextRecordIndex_ = 1;
  int32_t lastApertureIndex_ = 0;
  PadList pads_;
  int32_t padCount_ = 0;
  std::vector<SegmentRecord> segments_;  // segments 0 .. size() - 1
  int32_t shapeCodeOffset_ = 0;
  bool padSearchIndexValid_ = false;
  // Pads 1 .. padSortedCount_ are in X order; the pads after them, appended since, are the tail,
  // listed by X in padTailOrder_. padTailAllowed_ says nothing but appends happened since the
  // index was last valid.
  int32_t padSortedCount_ = 0;
  bool padTailAllowed_ = false;
  std::vector<int32_t> padTailOrder_;
  // Above 0 while the pin binding looks pads up: only then may the search use the tail.
  int32_t padTailLookUps_ = 0;
  struct PadTailLookUps {
    explicit PadTailLookUps(Layer& layer) : layer_(layer) { ++layer_.padTailLookUps_; }
    ~PadTailLookUps() { --layer_.padTailLookUps_; }
    PadTailLookUps(const PadTailLookUps&) = delete;
    PadTailLookUps& operator=(const PadTailLookUps&) = delete;
    Layer& layer_;
  };
  // The table may be searched as it stands: sorted whole, or with a tail inside the binding.
  bool PadSearchReady() const { return padSearchIndexValid_ && (padTailOrder_.empty() || padTailLookUps_ > 0); }
  void InvalidatePadSearch() {
    padSearchIndexValid_ = false;
    padTailAllowed_ = false;
    ++padTableStamp_;
  }
  // Pads by place for the pin look-ups of a compile (pad_place_cells.h); padTableStamp_ changes
  // whenever pads of the table are reordered, inserted or removed.
  PadPlaceCells padPlaceCells_;
  uint64_t padTableStamp_ = 0;
  std::vector<int32_t> nearPads_;
  // FindClosestPads from the cells during a compile, in the walk's order: false when the walk
  // must answer (no compile, or pads qualify on both sides of x).
  bool ClosestPadsFromCells(float x, float y, float maxSep, std::vector<int32_t>& padPointers);
  // The pad FindPad's walk would find first, from the cells during a compile, with the shape it
  // was tested with: false when the walk must answer (no compile, many or odd pad shapes, odd
  // flashes, or a flash two pads name).
  struct PadShapeTest {
    qviShapesTypes type = qviShapesTypes::qvSTNoShape;
    float width = 0.015f, height = 0.015f, rotation = 0.0f;
  };
  bool PadFromCells(float x, float y, int32_t& found, PadShapeTest& shape);
  // The walk's test of a shape: the board's parameters, a zero height taken as the width and a
  // quarter turn swapping the two.
  PadShapeTest PadShapeTestOf(int32_t code) const;
  // The reach the pad cells file a shape code by: twice the sides of its test.
  PadPlaceCells::ShapeReach PadReachOf(int32_t code) const;
  // The shape tests of the cells' codes (PadPlaceCells::Codes), by the codes' order, as of the
  // last look-up from the cells; a batch keeps them, with how much further than filed the
  // shapes of each level reach, for its serial.
  std::vector<PadShapeTest> padShapeTests_;
  PadPlaceCells::LevelReaches padBatchGrown_{};
  int32_t padBatchReachSerial_ = 0;
  // Where a walk from an X starts: the first pad not left of it in the sorted part and in the
  // tail (one search answers every pad of a look-up).
  struct PadWalkStart {
    int32_t sorted = 0, tail = 0;
  };
  PadWalkStart WalkStartAt(float x) const;
  // Where the walk from that start meets the pad: twice the steps on its side, plus one downwards.
  int64_t PadVisitKey(const PadWalkStart& start, int32_t pad) const;
  std::vector<std::pair<int64_t, int32_t>> nearPadKeys_;
  // Whether every pad of the table has a live flash, during a compile: pads appended since the
  // last answer are read once; a new table stamp or a cut in place (padCuts_, raised wherever a
  // pad's flash is cut without a new table) reads the whole table again.
  bool EveryPadLive();
  int32_t padLiveUpTo_ = 0, padLiveSerial_ = -1;
  uint64_t padLiveStamp_ = 0, padCuts_ = 0, padLiveCuts_ = 0;
  bool padSomeRemoved_ = false;
  // Pads 1 .. padShapesUpTo_ read for PadFromCells, kept through appends of one compile;
  // padShapesOdd_ when a pad has no shape code or a flash that is no finite place.
  int32_t padShapesUpTo_ = 0;
  int32_t padShapesSerial_ = -1;
  // Open PadLookUpBatch scopes, and the count of those begun (their cells' serial).
  int32_t padBatchDepth_ = 0, padBatchesBegun_ = 0;
  // The pads the open batch's whole walks have visited so far (those of look-ups that the first
  // steps did not answer): its cells are filed once these reach the pads the table holds, so that
  // a batch of a handful of look-ups, or of look-ups that the first steps answer, files no cells.
  int32_t padBatchWalked_ = 0;
  // Whether the open batch's cells have answered a look-up: from then on they answer first.
  bool padBatchCellsAnswer_ = false;
  uint64_t padShapesStamp_ = 0;
  bool padShapesOdd_ = false;
  // The shape codes of the pads read so far for PadFromCells in this serial, sorted, up to one
  // more than the cells take: like the codes the cells meet, they only grow until the serial
  // changes, so a table of too many shapes is left to the walk before any pad is filed.
  std::vector<int32_t> padShapesCodes_;
  // Marks pads appended at the end: a valid index may take them into its tail.
  void MarkPadsAppended() {
    padTailAllowed_ = padSearchIndexValid_ || padTailAllowed_;
    padSearchIndexValid_ = false;
  }
  bool psExtendPadTail();
  // While a board compiles, records are only added after the last one: the records 1 ..
  // traceFreeUpTo_, read once and found to hold no trace end, need not be read again by the
  // net passing of the same compile (traceFreeSerial_).
  int32_t traceFreeUpTo_ = 0, traceFreeSerial_ = -1;
  bool indexListsStale_ = true;
  float largestPadSize_ = 0.0f;  // bounds the X window of the point searches; never lowered
  int32_t locateNetID_ = 0, locateCursor_ = 0;

  // Shape caches of AddPad and AddPad1: the last shape, sizes and their code.
  struct ShapeCache {
    bool valid = false;
    qviShapesTypes shape{};
    float width = 0, height = 0, radius = 0, rotation = 0;
    int32_t code = 0;
  } addPadCache_, addPad1Cache_;
  bool refsCompiled_ = false;
  int32_t drillPointIndex_ = 0;  // drill point found by the last unpinned-pad label
  friend struct PadLabeller;     // the kind labels of outer conductor pads (pad_types.cpp)

  std::vector<PinPadLinkEntry> pinPadLink_;
  std::vector<int32_t> padList_, traceList_;
  std::vector<PolyLineRecord> polyLineTable_;  // polylines 1 .. size() - 1
  std::shared_ptr<platform::KeyedCollection<GCPolyGon>> polyLines_;
  std::vector<std::string> pendingPads_;
  std::vector<PendingShapeRef> pendingLines_, pendingArcs_;
  int32_t pendingPadCount_ = 0, pendingLineCount_ = 0, pendingArcCount_ = 0;
  std::vector<MacroRecord> macros_;
  std::vector<ShortRecord> shorts_;
  int32_t shortsCount_ = 0;
  bool shortsComputed_ = false;
  NetHighlight highlight_[2];
  int32_t drawnCompositeNet_[2] = {0, 0};  // the net of each composite when its highlight was drawn

  std::shared_ptr<qsb::DrawingObjects> drawingObjects_;
  std::shared_ptr<qsb::TextObjects> textObjects_;
  std::shared_ptr<platform::KeyedCollection<GCPolyGon>> regions_;
  std::shared_ptr<qsb::Gerber> gerber_;
  std::shared_ptr<EditGraphics> editor_;
  std::shared_ptr<GCShapeBuilder> shapeBuilder_;
  bool graphicsEdited_ = false;
  bool changed_ = false;
  LayerEvents events_;
};

}  // namespace qsb
