#pragma once
// One drill table of a board: its tools and drill points, the span of layers its holes reach,
// the kind of its holes, its element in the board file and the search for the point at a place.
//
// Numbering: `Points` and `Tools` are 0-based tables. Public point numbers are 1-based (point n is
// position n - 1); tool numbers are positions in `Tools` (position 0 is never a tool).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/enums/drills.h"
#include "boardlib/enums/geometry.h"
#include "boardlib/enums/layers.h"
#include "boardlib/geometry/shape_tables.h"

namespace platform {
class DrawingSurface;
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class CircuitBoard;
class EditGraphics;

// Net IDs from this value on mark a point cut by an edit (the removal level sits above the net).
inline constexpr int32_t kDrillCutNet = 0x0FFFFFFF;
// Highest tool number a drill element may name: numbers from 8192 on are shape codes, so a tool
// line beyond it is damaged, and the table is never sized by it.
inline constexpr int32_t kMaxDrillToolNumber = 8191;

// One hole. A Tool of 0 marks a free record; a NetID of 0x0FFFFFFF or above marks a cut point.
struct DrillPointRecord {
  float X = 0.0f;
  float Y = 0.0f;
  int32_t NetID = 0;
  int32_t Tool = 0;
};

struct DrillToolRecord {
  float Diameter = 0.0f;
  bool Plated = false;
  int32_t Code = 0;
  int32_t Barrel = 0;
  int32_t Color = 0;
};

class Drill {
 public:
  Drill();
  // Unbinds its editor, which may outlive it.
  ~Drill();

  // The drill's graphic editor, made and bound to the drill on first use. Setting another editor
  // or none drops the points cut meanwhile and unbinds the old one from the drill.
  std::shared_ptr<EditGraphics> Edit();
  void SetEdit(std::shared_ptr<EditGraphics> editor);
  EditGraphics* pfEditor() const { return editor_.get(); }

  const std::string& Key() const { return key_; }
  void psSetDrillKey(std::string key) { key_ = std::move(key); }
  int32_t ID() const { return id_; }
  void psSetDrillID(int32_t id) { id_ = static_cast<int16_t>(id); }
  CircuitBoard* GetCircuitBoard() const { return board_; }
  void psSetDrillBoard(CircuitBoard* board) { board_ = board; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& FromLayer() const { return fromLayer_; }
  // A layer name containing "Mid" (any case) makes the drill an internal via.
  void SetFromLayer(std::string layer);
  const std::string& ToLayer() const { return toLayer_; }
  void SetToLayer(std::string layer);
  qviDrillView View() const { return view_; }
  void SetView(qviDrillView view) { view_ = view; }
  int32_t ShowTool() const { return showTool_; }
  void SetShowTool(int32_t tool) { showTool_ = tool; }
  qviGCHoleType HoleType() const { return holeType_; }
  // Mechanical and electrical holes take the drill-point colour, tooling holes their own.
  void SetHoleType(qviGCHoleType type);
  int32_t pfGetDrillSpan() const { return spanKind_; }
  // 1 through-board, 2 internal via (each with its view colour); other values are ignored.
  void psSetDrillSpan(int32_t kind);
  void psSetDrillSpanColor();

  // ---- Colours (BGR). The screen colour is one for every palette argument; the grey-scale
  // and colour-print ones come from the view colours when the drill is made. ----
  int32_t Color(qviSetColor setColor) const;
  void SetColor(qviSetColor setColor, int32_t color);
  int32_t pfGreyColor() const { return greyColor_; }
  int32_t pfPrintColor() const { return printColor_; }
  // The colour of a tool's points; 0 means the drill's colour.
  int32_t ToolColor(int32_t toolID) const;
  void SetToolColor(int32_t toolID, int32_t color);

  // ---- Drawing: the points inside the window (edges included) as circles or filled boxes of
  // their tool's shape, in the drill's or the tool's colour (on a print, the palette's). ----
  void psDrawDrill(bool& cancel, platform::DrawingSurface& surface, bool toScreen,
                   const std::vector<Primitive1Entry>& primitives1,
                   const std::vector<Primitive2Entry>& primitives2, float minX, float minY, float maxX,
                   float maxY, int32_t monoColor, int32_t netFilter);
  // The listed points (1-based numbers) in one colour, on the screen only.
  void psDrawSelectedDrillPoints(bool& cancel, platform::DrawingSurface& surface, bool toScreen,
                                 int32_t fillColor, const std::vector<int32_t>& selection,
                                 const std::vector<Primitive1Entry>& primitives1,
                                 const std::vector<Primitive2Entry>& primitives2, float minX, float minY,
                                 float maxX, float maxY);
  // "All", or the stack-order names of the layers reached, joined by "|".
  const std::string& pfGetDrillLayerSet() const { return layerSet_; }
  void psSetDrillLayerSet(std::string layerSet);

  // Adds one point (net 0); tools are found or made by diameter, or given by number. A tool
  // number below 0 raises an error and adds nothing.
  bool DrillAdd(float x, float y, float diameter, bool plated, int32_t tool = 0);
  int32_t pfAddDrillPoint(float x, float y, float diameter, bool plated, int32_t netID, int32_t tool);
  int32_t DrillCount() const { return drillCount_; }
  int32_t ToolCount() const { return static_cast<int32_t>(tools_.size()) - 1; }
  // Diameter of point `index`'s tool; 0 for an invalid index or a tool not in the table.
  float DrillDiameter(int32_t index) const;
  float ToolDiam(int32_t toolID) const;
  // Ignores an invalid tool and a diameter of 0 or below; a tool of a PRIMITIVES1 shape code
  // also resizes that shape, so every pad and tool sharing it follows.
  void SetToolDiam(int32_t toolID, float diameter);
  void SetToolPlated(int32_t toolID, bool plated) {
    if (ValidTool(toolID)) tools_[size_t(toolID)].Plated = plated;
  }

  // Adds one point by tool code (a tool number below 8192, else a shape code), making the tool
  // when no tool has that code; the table grows by 100 spare records, trimmed by
  // psFillToolDiameters.
  void psAddDrillPointByCode(float x, float y, int32_t code, int32_t barrel, int32_t netID);
  // Trims the spare records and gives shape-coded tools of diameter 0 the size of their shape.
  void psFillToolDiameters(const std::vector<Primitive1Entry>& primitives1,
                           const std::vector<Primitive2Entry>& primitives2);
  // Net-less points of a through-board drill take the net of the top trace layer's pad there.
  void psAssignDrillNets();
  bool NetsAssigned() const { return netsAssigned_; }

  // Transforms of the whole table.
  void Move(float dx, float dy);
  void SetMirror(qviMirror mirror);
  void SetRotate(qviRotateDirection direction);
  void psShiftDrillPoints(float dx, float dy);
  void psMirrorDrillX(float a);
  void psMirrorDrillY(float a);
  void psSwapDrillXY(float a, float b);
  void psRotateDrillAbout(int32_t angle, float cx, float cy);
  void psScaleDrill(double f);
  // Recomputes the extents (a zero coordinate counts as unset) and widens the given box.
  void psGetDrillExtents(float& maxX, float& minX, float& maxY, float& minY);
  float pfGetDrillMinX() const { return minX_; }
  float pfGetDrillMinY() const { return minY_; }
  float pfGetDrillMaxX() const { return maxX_; }
  float pfGetDrillMaxY() const { return maxY_; }
  const std::vector<DrillPointRecord>& Points() const { return points_; }
  const std::vector<DrillToolRecord>& Tools() const { return tools_; }
  // Point getters answer 0 (False) for an index outside 1 .. number of records; setters ignore it.
  float DrillX(int32_t index) const;
  void SetDrillX(int32_t index, float x);
  float DrillY(int32_t index) const;
  void SetDrillY(int32_t index, float y);
  int32_t DrillNetID(int32_t index) const;
  void SetDrillNetID(int32_t index, int32_t netID);
  bool DrillPlated(int32_t index) const;
  bool ToolPlated(int32_t toolID) const;
  // Records whose tool is toolID, cut points and a free record included.
  int32_t ToolIDCount(int32_t toolID) const;
  // Removes point `index`; -1 removes every point and tool.
  void DrillDelete(int32_t index);
  void psClearDrillPoints();
  bool pfDrillHasPoints() const { return hasPoints_; }
  bool pfGetDrillModified() const { return modified_; }
  // Cleared once the table is as its file has it (after a load or a save).
  void psClearDrillModified() { modified_ = false; }
  bool Sorted() const { return sorted_; }

  // Edits: raise the removal level of the listed points (1-based), lower it on every cut point,
  // and drop the cut points for good.
  void psCutDrillPoints(const std::vector<int32_t>& numbers);
  void psUndoDrillCuts();
  void psPurgeCutDrillPoints();

  // The point whose hole covers (x, y), 1-based; 0 when none. A find fills the found-drill record.
  int32_t FindDrillPoint(float x, float y);
  int32_t pfFindDrillPointLinear(float x, float y);

  // The drill element of the board file. Reading starts after the "<Drill>" line; a damaged line
  // raises error 1008 and keeps what was read before it.
  void psWriteDrillXML(platform::TextWriter& file, std::string_view indent);
  void psReadDrillXML(platform::TextReader& file);

  // True when the drill's layer set is "All" or empty, or names the layer's stack order or key.
  bool pfDrillReachesLayer(const std::string& stackOrder, const std::string& key) const;
  // True when the drill reaches a trace, power or ground layer shown from that side (1 top view,
  // 2 bottom view), or the board has no layers.
  bool pfDrillOnSide(int32_t side) const;

  // Sorts the points by X, ascending (a Shell sort: points of equal X may change order).
  void psSortDrillPoints();
  // The hole inside a pad of that shape (shape type, width, height, rotation in radians, shape
  // code) at (padX, padY), by the board's point-in-pad test. On a find: slot is the point's
  // position (0-based), plated its tool's plating, and the found-drill record is filled.
  bool pfFindDrillInPad(float padX, float padY, int32_t& slot, bool& plated, int32_t shape, float width,
                        float height, float rotation, int32_t code);

 private:
  bool ValidIndex(int32_t index) const { return index >= 1 && static_cast<size_t>(index) <= points_.size(); }
  bool ValidTool(int32_t tool) const { return tool >= 0 && tool <= ToolCount(); }
  // Half the tool's diameter (0.02 for a tool beyond the table) and its plating.
  float ToolRadius(int32_t tool, bool& plated) const;
  void FillFound(const DrillPointRecord& r, float radius, bool plated);
  void psUpdateDrillLayerSet();

  std::string key_;
  std::string name_;
  std::string fromLayer_, toLayer_;
  qviDrillView view_ = qviDrillView::qvDrillViewAll;
  int32_t showTool_ = 0;
  float searchRadius_ = 0.0f;
  bool netsAssigned_ = false;
  float minX_ = 0.0f, minY_ = 0.0f, maxX_ = 0.0f, maxY_ = 0.0f;
  void RecomputeExtents();
  struct PointMark;  // the shape a tool's points are drawn with (drill_draw.cpp)
  PointMark MarkOfTool(int32_t tool, const PointMark& previous,
                       const std::vector<Primitive1Entry>& primitives1,
                       const std::vector<Primitive2Entry>& primitives2);
  int16_t id_ = 1;
  CircuitBoard* board_ = nullptr;
  qviGCHoleType holeType_ = qviGCHoleType::qvHTNone;
  int32_t spanKind_ = 1;
  int32_t color_ = 0, greyColor_ = 0, printColor_ = 0;  // set from the view colours when made
  std::string layerSet_ = "All";
  std::vector<std::string> stackOrderList_{std::string()};
  std::vector<DrillPointRecord> points_{DrillPointRecord{}};
  std::vector<DrillToolRecord> tools_{DrillToolRecord{}};
  int32_t drillCount_ = 0;
  bool sorted_ = false;
  bool hasPoints_ = false;
  bool modified_ = false;
  std::shared_ptr<EditGraphics> editor_;
};

}  // namespace qsb
