#pragma once
// One layer of a circuit board: its geometry as a line array (records indexed from 0; record 0
// is the reset record, pen 8075) with a pad table beside it (pads 1 .. PadCount; slot 0 is an
// empty placeholder), its identity, kind, side and stack place, view and colour settings, and
// the operations that add to, transform, load, copy and clear it. Public pad members take
// 1-based indexes; out of range a getter gives 0 or "" and a setter does nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "boardlib/enums/layers.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/layers/line_array.h"
#include "boardlib/layers/pad_entry.h"

namespace qsb {

class CircuitBoard;

class Layer {
 public:
  Layer();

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
  int32_t TracesCount() const { return segmentCount_; }
  void ShapeAdd(int32_t code, qviShapesTypes shape, float width, float height, float rotation);
  void psTrimLineArray();

  // ---- Pads ----
  int32_t pfAddPad(float x, float y, int32_t shapeCode, int32_t netID, int32_t pinIndex, int32_t padStackNumber,
                   int32_t access, const std::string& label, const std::string& name, int32_t qvPadType,
                   int32_t padStackID);
  void AddPad(qviShapesTypes shape, float x, float y, float width, float height, float radius, float rotation,
              int32_t netID, qviAccessType access);
  int32_t AddPad1(qviShapesTypes shape, float x, float y, float width, float height, float radius, float rotation,
                  int32_t netID, qviAccessType access, const std::string& padType);
  int32_t pfAddPadSorted(float x, float y, int32_t shapeCode, int32_t netID, int32_t pinIndex,
                         int32_t padStackNumber, int32_t access, const std::string& label);
  int16_t DeletePad(int32_t padIndex);
  void psHidePad(int32_t padIndex);
  void psClearPadPinName(int16_t padIndex);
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
  std::string PadName(int32_t index) const;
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
  void Clear();
  void psResetLayer();

  bool pfPadSearchIndexValid() const { return padSearchIndexValid_; }

 private:
  void PlaceOnFreeSlot();
  void Grow(int32_t step);
  bool PadOk(int32_t index) const { return index >= 0 && index <= padCount_ && static_cast<size_t>(index) < pads_.size(); }
  const LineRecord* FlashOf(int32_t index) const;
  LineRecord* FlashOf(int32_t index);
  bool ShapeOf(int32_t index, struct BoardShapeParams& params) const;
  void BuildPadSearchIndex();
  void UpdateExtentsAfterChange();
  bool IsConductorOnOuterSide() const;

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
  bool excluded_ = false;
  std::vector<int32_t> pens_;
  float minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
  int32_t layerButtonIndex_ = -1;

  LineArray lines_;
  int32_t nextRecordIndex_ = 1;
  int32_t lastApertureIndex_ = 0;
  PadList pads_;
  int32_t padCount_ = 0;
  int32_t segmentCount_ = 0;
  int32_t shapeCodeOffset_ = 0;
  bool padSearchIndexValid_ = false;
  bool indexListsStale_ = true;

  // Shape caches of AddPad and AddPad1: the last shape, sizes and their code.
  struct ShapeCache {
    bool valid = false;
    qviShapesTypes shape{};
    float width = 0, height = 0, radius = 0, rotation = 0;
    int32_t code = 0;
  } addPadCache_, addPad1Cache_;
};

}  // namespace qsb
