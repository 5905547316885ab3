#pragma once
// The bead design object: the one object through which bead probes are designed for the current
// board. It holds the three bead definition tables (beads on traces, micro-vias and pads), the
// placement limits and net filters, the paste and mask settings with the solder paste transfer
// ratio tables, and the bead design file. Lengths are inches.
//
// Members are defined by area: the record, the tables, the transfer ratios and the design file
// in app/probes (bead_edit*.cpp).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/base/geometry_text.h"
#include "app/model/bead.h"
#include "app/model/transfer_ratio.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class ComboBox;
class DataGrid;
class DrawingSurface;
class ListView;
class GridRowBuffer;
class ProgressBar;
struct ListItem;
class TextWriter;
}  // namespace platform

namespace qsb {
class CircuitBoard;
class GCPolyGon;
class KeepOut;
class Layer;
class Quorvex;
class Net;
class Part;
}  // namespace qsb

namespace qx {

class clsBead;
class clsDataGrid;
class clsProbeSeries;
struct CommonDialog;

// One row of a bead definition table. A row applies to widths from MinWidth up to (not
// including) MaxWidth; the other members are used as the table's kind says.
struct BeadDefRow {
  float NominalWidth = 0;  // trace rows: the nominal width of the range
  float MinWidth = 0;
  float MaxWidth = 0;
  float BeadWidth = 0;    // trace rows: mask-defined bead width; 0 trace-defined
  float BeadLen = 0;      // trace rows: 0 follows from the aspect ratio
  float SMSize = 0;       // trace rows: > 0 fixed mask width, 0 BW + 2 x reg error, -1 BW + reg error;
                          // via and pad rows: solder mask diameter
  float AspectRatio = 0;  // trace rows: bead length over width
  float DrillLimit = 0;   // via rows: largest drill
  float FixedHeight = 0;  // trace rows: bead height; 0 or less calculated
  float PMSize = 0;       // via and pad rows: paste stencil diameter
  bool operator==(const BeadDefRow&) const = default;
};

using BeadDefTable = std::vector<BeadDefRow>;

// A bead of a side's bead lists: the bead pad's index on the side's trace layer and the key of its
// definition. The lists keep entry 0 empty.
// A finding of the bead mask separation analysis: the bead's pad, the pad or part (by ID) too
// near, the separation found (inches).
struct MaskSeparation {
  int32_t FromPad = 0;
  int32_t ToIndex = 0;
  float Separation = 0;
};

struct BeadListEntry {
  int32_t PadIndex = 0;
  std::string Text;
};

// A panel copy of the bead mask output: the offsets of the copy (its rotation is not applied).
// A panel copy: its offset and rotation. The mask pads are repeated at the offset as they are,
// turned with their bead only.
struct BeadPanel {
  float X = 0, Y = 0, Rotation = 0;
};

class clsBeadEdit {
 public:
  static constexpr const char* kDesign1 = "Hi-Density Interconnect - Max 2 Mil SM Reg Error";
  static constexpr const char* kDesign2 = "Max 3 Mil SM Reg Error";
  // Layer types of MaskThickness.
  static constexpr int32_t kTraceLayer = 0, kSolderMaskLayer = 5, kPasteMaskLayer = 6;

  // A new design: limits 1 and 1, built-in tables 1, 5 and 6, thicknesses 0.005 (paste stencil)
  // and 0.001 (solder mask, conductor), allowances the mask registration error, area ratio 0.25,
  // metal ratio 0.5, yield strength 5000 and the four transfer ratio tables.
  clsBeadEdit();

  // ---- Design identity ----
  const std::string& Description() const { return description_; }
  void SetDescription(const std::string& text) { description_ = text; }
  const std::string& Caption() const { return caption_; }
  // The caption comes only from the built-in designs and the design file.
  void SetCaption(const std::string& /*text*/) {}
  int32_t BeadDesignIndex() const { return beadDesignIndex_; }
  std::string AnalysisMacroFile;

  // ---- Limits and net choice ----
  int32_t MaxBeadsPerNet() const { return maxBeadsPerNet_; }
  // Stored only from 1 to 999; other values leave the old one.
  void SetMaxBeadsPerNet(int32_t value);
  int32_t MaxBeadsPerSegment() const { return maxBeadsPerSegment_; }
  void SetMaxBeadsPerSegment(int32_t value);
  // Beads on a side's trace layer: side 1 top, 2 bottom, 0 for any other.
  int32_t BeadsCount(int32_t side) const;
  int32_t PlaceOnNets = 0;  // 0 all nets, 1 the listed nets, 2 the current net
  int32_t CurrentNetID = 0;  // the net of PlaceOnNets 2
  bool Cancel = false;
  // Net filters of the list views. A binding clears the first three; ClockNetsOnly is kept.
  bool UnprobedNetsOnly = false, SingleSideNetsOnly = false, LimitedAccessNetsOnly = false, ClockNetsOnly = false;
  // A part given with at most one pin.
  static bool pfPartIsTP(const qsb::Part* part);

  // ---- The bound board ----
  qsb::CircuitBoard* CB() const { return cb_.get(); }
  // Binds the design to a board; null leaves it unbound. The previous board is let go and every
  // per-board list emptied first. A board without both outer conductor layers stays bound with
  // nothing read; one without a probe model with its layers only. Reads the outer layers, adds the
  // missing solder mask and paste stencil layers, counts and lists the beads, the nets' names,
  // probes, access and trace lengths. A step that fails leaves the design unbound: false, and
  // `error` says what failed. The progress goes to `progress` (ten steps) when given.
  bool SetCB(std::shared_ptr<qsb::CircuitBoard> board, platform::ProgressBar* progress = nullptr,
             std::string* error = nullptr);
  std::shared_ptr<qsb::Layer> TopTraceLayer, BottomTraceLayer;
  std::shared_ptr<qsb::Layer> TopPasteLayer, BottomPasteLayer;
  std::shared_ptr<qsb::Layer> TopSolderMaskLayer, BottomSolderMaskLayer;
  std::shared_ptr<qsb::Layer> TopLegendLayer, BottomLegendLayer;
  int32_t TopBeadsCount = 0, BottomBeadsCount = 0;
  int32_t LastBeadNumber = 0;
  // By net ID, for the nets that have an entry (index 0 of the side arrays is the top side).
  std::unordered_map<int32_t, std::string> NetName;
  std::unordered_map<int32_t, bool> NetProbed;
  std::array<std::unordered_map<int32_t, int32_t>, 2> NetBeadCount;
  std::array<std::unordered_map<int32_t, float>, 2> NetTraceLength;
  std::array<std::unordered_map<int32_t, bool>, 2> NetLimitedAccess;
  // Per side (index 0 top): all beads in pad name order, those marked new at the last scan, those
  // the design made ("METB"/"MSKB" in the pad type text) and the other trace beads.
  std::array<std::vector<BeadListEntry>, 2> SideBeads, PlacedBeads, QXDefinedBeads, CADBeads;
  // The layer of a type whose stack order holds the text (any case; every layer for type 8),
  // added when missing; a thickness of 0 becomes the design's for the type and side. Null and
  // an error without a board.
  std::shared_ptr<qsb::Layer> pfGetOrAddLayer(const std::string& name, const std::string& stackOrder,
                                              int32_t layerType, int32_t side);
  // Lays the paste and solder mask openings of every bead of the trace layer on the two bead mask
  // layers, and again at each panel offset (records 1 on) with `panelize`; the number of beads.
  int32_t AddBeadMaskPads(qsb::Layer* traceLayer, qsb::Layer* solderMaskLayer, qsb::Layer* pasteLayer,
                          qsb::Layer& beadSolderMaskLayer, qsb::Layer& beadPasteLayer, int32_t sizeType,
                          bool panelize);
  // The generated bead mask layers "TBPM", "BBPM", "TBSM", "BBSM" (top and bottom bead paste
  // mask, top and bottom bead solder mask); null until made.
  std::array<std::shared_ptr<qsb::Layer>, 4> BeadMaskLayers;
  static constexpr const char* kBeadMaskKeys[4] = {"TBPM", "BBPM", "TBSM", "BBSM"};
  // Removes the four layers from the bound board (failures ignored) and forgets them.
  void RemoveBeadMaskLayers();
  // Makes the four layers afresh and empty (a layer of such a key already on the board, say from
  // a saved project, is replaced); with `merge` each takes a copy of the board's own paste stencil
  // or solder mask layer of its side first. Then graphic, in its colour, shown on its side.
  void SetUpBeadMaskLayers(bool merge);
  // The set-up, then the openings of the top beads (TBSM, TBPM) and the bottom beads (BBSM, BBPM).
  void MakeMaskLayers(bool merge, int32_t sizeType, bool panelize);
  // Lays the paste and solder mask openings again, top side then bottom, for each installed
  // definition whose status is not 0. A side with such a definition but without its paste or
  // solder mask layer raises object-not-set naming the side (the top may be done by then).
  void FixPads();
  // Writes the bead mask layer of print index 0 "TBSM", 1 "TBPM", 2 "BBSM", 3 "BBPM" as a Gerber
  // file named in the save dialog: units 1 or 3 millimetres (format 4.3), else inches (3.4); the
  // packing style 1 absolute, 2 leading or 3 trailing zeros suppressed. "No Layer Selected!" when
  // the layer is not made; nothing on cancel. True when written.
  bool PrintMaskGerber(int32_t index, int32_t units, int32_t packingStyle, CommonDialog& commonDialog1);
  // Panel records: record 0 is all zero.
  std::vector<BeadPanel> Panels = std::vector<BeadPanel>(1);
  void AddPanel(float xOffset, float yOffset, float rotation) { Panels.push_back({xOffset, yOffset, rotation}); }
  void ClearPanel() { Panels.assign(1, BeadPanel{}); }
  // ---- Mask layers and bead pad records ----
  // Rows 0 top solder mask, 1 top paste, 2 bottom solder mask, 3 bottom paste, 4 top trace,
  // 5 bottom trace; null for any other row.
  std::shared_ptr<qsb::Layer> GetSelectedMaskLayer(int32_t index) const;
  void SelectMaskLayer(int32_t index);
  // The row follows only for rows 0 to 3 (the same layer object).
  void SetSelectedMaskLayer(std::shared_ptr<qsb::Layer> maskLayer);
  std::shared_ptr<qsb::Layer> SelectedMaskLayer;
  int32_t SelectedMaskLayerIndex = 0;
  // The mask layers grid: row caption and thickness (display units, 4 decimals); nothing unbound.
  void MaskLayers_UnboundReadData(platform::GridRowBuffer& rowBuf, const std::string& startLocation,
                                  bool readPriorRows);
  // The cut-down areas of a side's paste stencil: key, thickness, the parts inside.
  void CutDownAreas_UnboundReadData(int32_t side, platform::GridRowBuffer& rowBuf, const std::string& startLocation,
                                    bool readPriorRows);
  // The grid's selection: none, then the row of the chosen mask layer when one is chosen.
  void SetMaskLayerGridSelections(platform::DataGrid& dbGrid1) const;
  // The first polygon of the regions with a line at the point, and that line's number; null and 0
  // when none has.
  static std::shared_ptr<qsb::GCPolyGon> FindRegionLine(const platform::KeyedCollection<qsb::GCPolyGon>& regions,
                                                        float x, float y, int32_t& lineNumber);
  // "Top Paste Stencil", "Bottom Solder Mask", "Top Trace", ... "Undefined" for none.
  static std::string MaskLayerCaption(const qsb::Layer* layer);
  // "Metal" for a trace row without bead width, else "Mask".
  std::string BeadDefKindText(int32_t row) const;
  // Either outer trace layer holds a trace.
  bool LayersHaveTraces() const;
  // Bead width the smaller size, length the larger; a rotation of 0 becomes 90 when the length
  // does not run along X.
  static void OrientPadSize(float padWidth, float padHeight, float padRotation, float& beadWidth, float& beadLength,
                            float& rotation);
  // 4 pad bead (pad types 1 and 10), 3 via bead (7 and 9), for bead pads (8) 1 trace-defined or
  // 2 mask-defined by the "METB"/"MSKB" mark or the trace under the pad; 0 for other pads.
  // `width` gets the trace width (the "MSKB" width for a marked mask-defined bead).
  int32_t GetPadBeadType(qsb::Layer& traceLayer, int32_t padIndex, float& width, float defaultWidth) const;
  // The stencil or mask thickness at a point: the first cut-down area holding it (an area tagged
  // 0 or less ends the search), else the layer's own (the design's when 0 or no layer).
  float MaskThicknessAt(qsb::Layer* maskLayer, int32_t layerType, float x, float y);
  // "METB", "MSKB", "BDVK|" or "BDPK|", the sizes in 0.0001 in: width "X" length, "TW" trace width
  // (trace beads with a trace), "PM", "SM", "PMS" paste side, "SMW" mask width.
  static std::string MakeBeadKey(int32_t beadType, float width, float length, float pmThickness, float smThickness,
                                 float pmSide, float smWidth, float traceWidth);
  // The record of a bead pad, shared by every pad of the same key; `rotation` in degrees.
  std::shared_ptr<clsBead> GetPadBead(qsb::Layer& traceLayer, int32_t padIndex, qsb::Layer* solderMaskLayer,
                                      qsb::Layer* pasteLayer, float& rotation, float beadHeight);
  std::shared_ptr<clsBead> AddNewBead(const std::string& key, int32_t beadType, float width, float length,
                                      float pmThickness, float smThickness, float sizeKey, float rotation,
                                      float pmSide, float smWidth, float beadHeight);

  // Marks each side where a net of the probe model has no ICT access pad.
  void FillLimitedAccessArrays();
  // The bead record of a bead pad and its rotation in degrees.
  std::shared_ptr<clsBead> MakeBeadForPad(qsb::Layer& traceLayer, int32_t padIndex, qsb::Layer* solderMaskLayer,
                                          qsb::Layer* pasteLayer, float& rotation);

  // ---- Bead definition tables ----
  BeadDefTable TraceBeadDefs, ViaBeadDefs, PadBeadDefs;
  BeadDefTable TraceBeadDefsBackup, ViaBeadDefsBackup, PadBeadDefsBackup;
  // Set by every definition edit, cleared by a whole design file load, a save and a restore;
  // one flag of the process, shared with the definition window.
  static bool& BeadDefsChanged();
  // 0 five trace rows; 1 ten trace rows (design 1, mask registration error 0.002); 2 eight
  // trace rows (design 2, 0.003); 5 one via row; 6 one pad row. Each sets the yield strength
  // back to 5000; other indexes change only that.
  void InitBeadsDef(int32_t index);
  // The first row with MinWidth <= value < MaxWidth; -1 when none.
  int32_t FindTraceBeadDef(float width) const;
  int32_t FindViaBeadDef(float diameter) const;
  int32_t FindPadBeadDef(float diameter) const;
  // The nearest a trace bead of the row keeps its centre to either end of its segment: the row's
  // bead width (else its largest trace width) x aspect ratio x "Bead From Corner (% of Length)";
  // 0 for a negative row.
  float BeadCornerDistance(int32_t row) const;
  // A trace bead of the row on a trace of the width: its width (the row's bead width, else the
  // trace's) and its length (that width x the row's aspect ratio).
  float BeadWidthFor(int32_t row, float traceWidth) const;
  float BeadLengthFor(int32_t row, float traceWidth) const;
  // A bead pad of the row on the trace at the point, along the segment (angle in radians): a fixed
  // bead width gives "Bead, MSKB" and the trace width in 0.0001 in, else "Bead, METB" as wide as
  // the trace; named BD and the next bead number. The pad's index; 0 for a negative row.
  int32_t AddTraceBeadPad(int32_t row, qsb::Layer& traceLayer, float x, float y, float width, float angle,
                          int32_t netID);
  // ---- Beads added one at a time ----
  // The via pad becomes a bead via (type 9) with its paste and solder mask pads, selected, its net
  // coloured: false (with `prompt` "Via width does not have a defined bead!") for a width without a
  // via row, false when the site is refused. `update` rescans the side and recounts.
  bool AddBeadToVia(qsb::Layer& layer, int32_t padIndex, int32_t netID, bool prompt, bool update);
  // A new trace bead (type 8) of the width's row at (x, y) along the segment (xs, ys)-(xe, ye), with
  // its mask pads, selected, its net coloured; false (with `prompt` "Trace width does not have a
  // defined bead!") for a width without a row or when no pad was added.
  bool AddBeadToTrace(qsb::Layer& layer, float x, float y, float traceWidth, int32_t netID, float xs, float ys,
                      float xe, float ye, bool prompt, bool update);
  // A bead on the trace under marker 1 of the view (title "Place Bead At Mark1") on the view's
  // side, within the rules check (asking where broken); then the lists given are refreshed and the
  // views redrawn. True when a bead was added.
  bool PlaceBeadAtMark1(qsb::Quorvex& view, platform::ListView* lsvBeadCounts, platform::ListView* lsvBeads);
  // ---- The placement run ----
  // Places beads on the side (1 top, 2 bottom; any other places none): on traces when the
  // "Traces" row is ticked, then on blind micro vias when the "uVia" row is; the definitions are
  // made afresh and both sides' bead lists rescanned. `beadsPlaced` and the rows count as it goes.
  // Answers the beads placed, also when an error or Cancel ends the run early; a run asked for
  // while one is going is refused (0).
  int32_t PlaceBeads(int32_t side, platform::ProgressBar* progress, platform::ListItem* beadsPlaced,
                     platform::ListItem* beadsOnTraces, platform::ListItem* beadsOnuVias,
                     platform::ListItem* beadsOnuPads, std::string* error = nullptr);
  bool PlacementRunning() const { return placing_; }
  // Told of each row whose count a run has just moved, so that the list holding the row shows the
  // new count at once; the bead page sets it for the length of its run.
  std::function<void(const platform::ListItem& row)> RunRowCounted;
  // Beads placed on each trace of a side's trace layer (by the trace's place in its polylines).
  std::array<std::vector<int32_t>, 2> TraceBeadCounts;
  // The bead of the row with the most clearance on the segment, searched from its middle out in
  // steps; none closer than the corner distance to an end. 1 when one was placed.
  int32_t PlaceBeadOnSegment(int32_t row, float x1, float y1, float x2, float y2, float width, qsb::Layer& layer,
                             int32_t netID, float step, int32_t side);
  // Index 0 the trace table, 1 the via table, any other the pad table.
  BeadDefTable& DefTable(int32_t index);
  // Appends a row of zeros; its row number.
  int32_t AddBeadDef(int32_t index);
  // Removes the rows named by the bookmarks (row numbers as text) after a Yes/No question; every
  // row removed leaves one of zeros; a one-row table is kept.
  void DeleteSelectedBeadDefRows(const std::vector<std::string>& bookmarks, int32_t index);
  // Removes one row after a Yes/No question (only from a table of more than one row).
  void DeleteBeadDef(int32_t row, int32_t index);
  void CopyBeadDefs();
  void RestoreBeadDefs();
  // The rows of the trace (9 columns), via (5) and pad (4) grids, bookmark the row number.
  void BeadDef_UnboundReadData(platform::GridRowBuffer& rowBuf, const std::string& startLocation,
                               bool readPriorRows);
  void ViaBeadDef_UnboundReadData(platform::GridRowBuffer& rowBuf, const std::string& startLocation,
                                  bool readPriorRows);
  void PadBeadDef_UnboundReadData(platform::GridRowBuffer& rowBuf, const std::string& startLocation,
                                  bool readPriorRows);
  // The text a grid shows in a cell (grid 0 trace, 1 via, 2 pad).
  std::string BeadDefCellText(int32_t gridIndex, int32_t row, int32_t column);
  // Stores an edited cell's text (lengths typed in the display units); a row outside the table
  // raises subscript-out-of-range. Always sets BeadDefsChanged.
  void BeadsDef_AfterColUpdate(int32_t gridIndex, int32_t colIndex, int32_t lRow, const std::string& gridText);
  // The spring force a trace row's bead bears, "4.7 oz".
  std::string MaxSpringDesc(int32_t beadPointer) const;

  // ---- Bead definitions in use and the pad-stack grid ----
  // The bead definitions of the board's beads, by key.
  platform::KeyedCollection<clsBead> BeadDefs;
  // The definition whose placed beads the pad-stack grid lists, and the side listed (1 top,
  // 2 bottom, 3 or 4 both: the bottom beads first).
  std::shared_ptr<clsBead> PadStackBead;
  int32_t ListedSide = 1;
  // A ticked item (keyed by a definition's key) chooses that definition; a cleared one none. A
  // key not in BeadDefs leaves the choice.
  void BeadPadStackItemCheck(const platform::ListItem& lItem);
  // Rows of the placed beads of PadStackBead: pad name, size, pad type, X, Y, side, net.
  void PadStackBeads_UnboundReadData(platform::GridRowBuffer& rowBuf, const std::string& startLocation,
                                     bool readPriorRows);

  // ---- The current definition and the definitions installed on the board ----
  // The definition the bead panel shows (normally a member of BeadDefs).
  std::shared_ptr<clsBead> BeadDef;
  // Draw the current definition with the solder mask registration error applied.
  bool ShowRegistrationError = false;
  // Four columns ("Property", "Value", "Exp", "%") and the eleven property rows, afresh.
  static void InitBeadDefListView(platform::ListView& list);
  // Empties the Value column, drops the current definition and clears the picture.
  void ClearBeadDef(platform::ListView& lsvBead, platform::DrawingSurface& pbBead);
  // Draws the current definition and fills its rows; nothing without one.
  void RefreshBeadDef(platform::ListView& lvBead, platform::DrawingSurface& pbBead);
  // BeadDefs made again from the beads of both sides (names given afresh on request).
  void UpdateInstalledBeadDefs(bool refreshBeadNames);
  // Every definition's bead count back to 0.
  void ClearBeadDefCounts();
  // One report line per definition in use.
  void PrintBeadDefReport(platform::TextWriter& fn, const std::string& delim, const std::vector<int16_t>& cols);

  // ---- Design-wide values ----
  // Layer types 6 paste stencil, 5 solder mask, 0 traces; side 1 or 4 the top value, any other
  // the bottom one. Another layer type reads 0 and is not written.
  float MaskThickness(int32_t layerType, int32_t side) const;
  void SetMaskThickness(int32_t layerType, int32_t side, float value);
  // Index 0 or 1; another index raises subscript-out-of-range (writing above 1 is ignored).
  float SolderMaskAllowance(int32_t index) const;
  void SetSolderMaskAllowance(int32_t index, float value);
  // One value of the process (PSI), read by the spring force estimates.
  static float SolderYieldStrength();
  static void SetSolderYieldStrength(float value);
  float PasteMetalRatio = 0.5f;
  // Kept with the design; no estimate reads it.
  float DefaultAreaRatio = 0.25f;

  // ---- Transfer ratios ----
  const std::vector<std::shared_ptr<clsTransferRatio>>& TransferRatios();
  // The table in use (key "1").
  std::shared_ptr<clsTransferRatio> TransferRatio;
  // The tables as "Technology, Finishing" with their key as item data; the first selected.
  void LoadTransferRatioCombo(platform::ComboBox& cmb);
  // The paste stencil aperture trace row BDIndex asks for (its PMSide of size type 1); a row
  // outside the table raises subscript-out-of-range.
  float CalculatePMSide(int32_t bdIndex);
  // A bead record from a definition (size type 1 what it asks for, 0 what is in use).
  std::shared_ptr<clsBead> MakeBead(int32_t beadType, float width, float length, float pmThickness,
                                    float smThickness, float sizeKey, float unused, float pmSide, float smWidth,
                                    float beadHeight);
  // Type 1: mask length = length, width = width + 2 x allowance; type 2: the bead's own size.
  void ApplySMRule(clsBead& bead) const;

  // ---- Bead analysis ----
  // Takes the analysis template of the path, or with an empty path the last one used (the
  // setting "BeadAnalysisFile"), as AnalysisMacroFile; true when a path is known. The template's
  // steps are read once the bead analysis exists.
  bool LoadAnalysisMacro(const std::string& path);
  // The steps of the loaded analysis template (null until one is read).
  std::shared_ptr<platform::KeyedCollection<clsProbeSeries>> AnalysisMacro;
  // Empties the list and sets up its seven columns and sixteen keyed rows, cells empty.
  static void InitBeadAnalysisListView(platform::ListView& list);
  // Runs the analysis template three times into temporary sets of the board (beads excluded,
  // beads up to the first run's probe count, beads free) and writes the rows of the list. The
  // temporary sets take keys the board does not use and are removed, and the engine switches and
  // the density threshold restored, on every path. False when it did not run (no board, No to the
  // no-beads question, Esc between runs); an error after the start raises once restored.
  bool RunAnalysis(platform::ListView& list, platform::ProgressBar& progress);
  // ---- Bead mask separation analysis ----
  // Empties the four rule lists of the side (1 top, 2 bottom, 3 both).
  void InitBeadSepArrays(int32_t side);
  // Checks every bead of the side (1 top, any other the bottom) by the four mask separation rules
  // (DFT spacing entries 8 to 11) and lists what breaks them, the side's lists made anew.
  void RunBeadSeparationAnalysis(int32_t side);
  // The findings of the rule (0 to 3; 0 for another rule) on the side (3 both, 1 top, else bottom).
  int32_t MaskSeparationCount(int32_t side, int32_t rule) const;
  // Finding `index` (1 to the count; 0 the empty slot) of the rule on the side (2 the bottom, else
  // the top); false, nothing handed back, for a rule or index out of range.
  bool GetMaskSeparationValues(int32_t rule, int32_t side, int32_t index, int32_t& fromPad, int32_t& toIndex,
                               float& separation) const;
  // The rules a bead site breaks (bit 1 mask opening to pads, 2 mask ends to trace corners of its
  // net, 4 paste opening to "Relief" pads, 8 paste opening to part bodies); a broken rule's record
  // is filled, the others keep theirs. Neighbours are `neighbours[1..count]`.
  int32_t pfCheckBeadSeparations(int32_t beadPad, int32_t side, qsb::Layer& layer, int32_t count,
                                 const std::vector<int32_t>& neighbours, float x, float y, float rotation,
                                 float smLength, float smWidth, float pasteSide, int32_t pasteShape, int32_t netID,
                                 std::array<MaskSeparation, 4>& results) const;
  // Each corner's edge distance from the pad, in order: false at the first below min - 0.0001
  // (its distance in `separation`); false without a layer.
  static bool pfCornersClearOfPad(qsb::Layer* layer, int32_t pad, const std::vector<PointF>& corners, float minimum,
                                  float& separation);
  // A part body found at a corner (allowance min) on the side: its ID and edge distance; false when
  // that distance is not above min.
  static bool pfCornersClearOfParts(qsb::CircuitBoard* board, const std::vector<PointF>& corners, int32_t side,
                                    float minimum, float& separation, int32_t& partID);
  // The bead's two ends (length along the angle in degrees about the centre): false at the first
  // end with a trace corner of the net within the radius (the distance to it in `distance`).
  static bool pfBeadEndsClearOfCorners(qsb::Layer* layer, float beadLength, float angle, float x, float y,
                                       float searchRadius, float& distance, int32_t netID);
  // The rules check of a bead at (x, y) on the trace segment (xs, ys)-(xe, ye) of width tw on the
  // side (1 top, else bottom): legend, pads, parts and trace corners, shown in the rules list when
  // given; with `prompt` each broken rule asks to go on. False without a board or on a No.
  bool SetBeadRules(platform::ListView* lvBeadRules, float x, float y, int32_t side, float tw, float xs, float ys,
                    float xe, float ye, bool prompt);

  // ---- The bead design file (".bdf") ----
  void SaveBeadDefinitionFile(platform::TextWriter& file) const;
  // Reads a whole file: true, with every value it names in force, when it reads up to its
  // closing root line. Otherwise false and nothing changes; `error` names the file and line, and
  // `brokenLine` tells a line that stopped the read (a value that is no number, a short row) from a
  // file that cannot be opened or ends before its closing root line.
  // Limits outside 1 to 999 keep the old value and add a warning.
  bool LoadBeadDefinitionFile(const std::string& fileName, std::string* error = nullptr,
                              std::vector<std::string>* warnings = nullptr, bool* brokenLine = nullptr);
  // The load a user asks for: a refused file gets "<path> is not a Bead Definition file!" (with the
  // line that stopped the read on a second line), a loaded one a message per limit it did not take.
  bool OpenBeadDefinitionFileTellingUser(const std::string& fileName);
  // The two built-in designs; selects "BeadDesignList" - 1.
  static void FillBeadDesignListCombo(platform::ComboBox& cmbBeadList);

  // ---- Net status, counts and the bead and net lists ----
  // Program-wide switches of the bead panel: no-connect and boundary-scanned nets counted.
  static bool& IncludeNoConnectNetsSwitch();
  static bool& IncludeScannedNetsSwitch();
  // The "All Nets" count: nets neither no-connect nor scanned, no-connect nets with "INCN", fully
  // scanned nets with "ISN" (whatever PlaceOnNets says).
  int32_t CountIncludedNets() const;
  // The nets placement may use with PlaceOnNets 0: not no-connect unless the switch is on, no
  // boundary-scan coverage unless its switch is on.
  bool pfNetIncludedBySwitches(const qsb::Net& net) const;
  // ---- Net admission of a placement ----
  // By PlaceOnNets: 0 the switches' nets, 1 the listed nets, 2 the current net; false for none.
  bool pfIncludeNet(const qsb::Net* net) const;
  // No access pad on the side (1, 2; any other both sides).
  bool NetLacksAccess(int32_t netID, int32_t side) const;
  // The net's beads of both sides: none takes one in any pass; more only below MaxBeadsPerNet,
  // the second from pass 6, the third from pass 7, ...
  bool NetMayTakeBead(int32_t side, int32_t netID, int32_t pass) const;
  // One more bead of the net on the side (an ID out of range counts as net 0).
  void IncrementNetCount(int32_t side, int32_t netID);
  // ---- Bead rules of a position ----
  // Half the largest bead tip (DFT spacing entry 0), respectively through-hole leg tip (entry 1),
  // plus the fixture registration error (entry 4).
  static float BeadTipClearance();
  static float LegTipClearance();
  // The least spacing from a pad of the type text: test pads and beads entry 6, TH legs and
  // unknown types the leg clearance, other pads the bead tip clearance (and why, in `explain`).
  static float pfGetMinPadSpacing(const std::string& padType, int32_t netID, int32_t padNetID, float beadLength,
                                  std::string& explain);
  // A bead at the point against the first `count` of the pads found near it: TH legs by edge
  // distance over the leg clearance, beads and bead vias by centre distance over entry 14,
  // probeable pads by centre distance over entry 6, others by edge distance over the bead tip
  // clearance. False at the first pad too near (it becomes the nearest pad and its distance the
  // separation); otherwise the smallest separation and its pad (0.1 without pads).
  static bool pfPadClearanceOK(float x, float y, qsb::Layer& layer, float& minSeparation, int32_t& nearestPad,
                               const std::vector<int32_t>& pads, int32_t count);
  // The bead's mask (its length plus 1.5 registration errors each way, along the angle in
  // radians) crosses a legend line, or a legend line passes within (registration error + bead
  // width) / 2 of its centre; false without a legend layer.
  static bool pfBeadHitsLegend(qsb::Layer* legendLayer, float x, float y, float angle, float beadLength,
                               float beadWidth, float registrationError);
  // The bead size of a trace row on a trace of the width: 0 for a negative row (the width also
  // for a row past the table; the length raises out-of-range there).
  float pfTraceBeadWidth(int32_t row, float traceWidth) const;
  float pfTraceBeadLength(int32_t row, float traceWidth) const;
  // A via at the point may become a bead: no part body of the layer's side within entry 13, and
  // any pin it overlaps belongs to a one-pin part.
  static bool pfViaBeadSiteOK(qsb::Layer& layer, float x, float y);
  // The access pad rules call the pad probeable.
  static bool PadCountsAsProbeable(qsb::Layer& layer, int32_t pad);
  // Pad types 8 to 10; the text does not count.
  static bool pfIsBeadPad(const std::string& padType, int32_t padTypeCode);
  // The rules list's columns ("Type", "Value") and rows "X Loc", "Y Loc", "Spacing From Pad",
  // "Spacing From Part" (the list is not emptied first).
  static void InitBeadRulesListView(platform::ListView& listView);
  // Row n takes value n - 1 in its second column, when there is one, and colour n - 1.
  static void UpdateBeadRulesListView(platform::ListView& listView, const std::vector<std::string>& values,
                                      const std::vector<int32_t>& colors);
  // ---- Trace passes ----
  // The smallest length of the polylines; 1000000 for none.
  static float ShortestTraceLength(platform::KeyedCollection<qsb::GCPolyGon>& polyLines);
  // Whether a pass walks the trace. A trace walked to its end without a bead (done) waits for a
  // finer step than its best; one with beads takes a further bead below MaxBeadsPerSegment from
  // pass 7 on; one without: passes 1 to 3 serve nets without access on either side, short (up to
  // twice the shortest trace), medium (up to five times) and long traces, passes 4 and 5 the other
  // nets' short and medium traces, pass 6 on every trace, each only with a step finer than its
  // best so far.
  bool TraceEligibleInPass(qsb::GCPolyGon& polyLine, int32_t pass, float shortest, int32_t beadsOnTrace,
                           float& bestStep, float step, bool& done, int32_t& lastVertex) const;
  // NetProbed afresh: the nets probed on any side in the board's current test-point set.
  void LoadNetProbedArray();
  // The board's nets the net filter admits; with a grid, emptied first, one row per net: name,
  // top and bottom trace length, beads.
  int32_t CountNetsWithBeads(const std::string& beadFilter, const std::string& probeFilter,
                             const std::string& accessFilter, const std::string& lengthCompare,
                             clsDataGrid* grid = nullptr);
  // Beads of side 1, 2 or 4 (both) that have (countUnprobed false) or lack a probe of the main
  // test-point set at their centre; a side without its trace layer counts 0. With selectBeads
  // each counted bead is selected.
  int32_t CountProbedBeads(int32_t side, bool selectBeads, bool countUnprobed);
  // The prefix and the first number from 1 that names no keepout of the board.
  static std::string pfGetFreeKeepoutKey(qsb::CircuitBoard* board, const std::string& prefix);
  // A bead keep-out (type 2, red, shown, selected) on the side, keyed keyRoot and the first free
  // number: shape 2 the closed rectangle of the two corners, any other the open line between them
  // (the start of a polygon drawn on). Null without a board.
  std::shared_ptr<qsb::KeepOut> AddBeadKeepout(qsb::CircuitBoard* board, int32_t side, float xs, float ys, float xe,
                                               float ye, const std::string& keyRoot, int32_t shape);
  // Bead filter "All"/"With"/"Without", probe filter "With"/"Without"/other, access "Yes" (no
  // access on either side) or other, trace comparison "<" / ">=" against 0.01 in or none.
  bool pfNetMatchesListFilter(const qsb::Net* net, const std::string& beadFilter, const std::string& probeFilter,
                              const std::string& accessFilter, const std::string& lengthCompare) const;
  // The fields of a count row's tag: the bead, probe and access filters and the trace comparison
  // (the fourth field of four, else "").
  static std::vector<std::string> pfSplitRowTag(const std::string& tag);
  // The list view's columns and the nine net rows or the eight bead-count rows.
  void InitBeadsOnNetsListView(platform::ListView& listView) const;
  void InitBeadsCountListView(platform::ListView& listView) const;
  // Counts and percentages ("." decimals) of the rows present; nothing unbound.
  void RefreshBeadCountsListView(platform::ListView& lsvBeadCounts);
  // Beads (pad types 8 to 10) on a side's trace layer (1 top, any other the bottom), counted now.
  int32_t CountBeadsOnSide(int32_t side) const;
  // The rows of the beads grid: entry r + 1 of the listed beads on row r (bookmark r).
  void BeadsOnSide_UnboundReadData(platform::GridRowBuffer& rowBuf, const std::string& startLocation,
                                   bool readPriorRows);
  // The bead of grid row curRow - 1: its position and side; nothing changes without one.
  void BeadsOnSideGridSelectChange(int32_t curRow, float& x, float& y, int32_t& side) const;
  // The beads grid: the list of the last checked bead-count row ("TopBeads", "BottomCADBeads", ...).
  std::string ListedBeadsKey;
  std::string ListedBeadsCaption;
  int32_t ListedBeadsSide = 1;
  std::vector<BeadListEntry> ListedBeads = std::vector<BeadListEntry>(1);
  static constexpr int32_t kBeadNetColor = 0x00AC00;  // RGB(0, 172, 0) as red in the low byte
  static constexpr int32_t kBeadAlertColor = 0x0000FF;  // RGB(255, 0, 0)
  // ---- Net lists, beads on a net, the net bead report ----
  // The nets of the last trace-length list, by net ID.
  std::unordered_map<int32_t, bool> ListedNets;
  // The beads of the chosen net: name|pad type|X|Y|side; entry 0 first.
  std::vector<std::string> BeadsOnNetRows;
  // Entry index of BeadsOnNetRows; "" past its end.
  std::string BeadOnNet(int32_t index) const;
  // The filtered nets as grid rows (name, both sides' trace length in display units, beads),
  // coloured green or red by the filter, the others black; they become ListedNets.
  void RefreshNetTraceLenDataGrid(clsDataGrid& netTraceLength, const std::string& withBeads,
                                  const std::string& withProbes, const std::string& limitedAccess,
                                  const std::string& compareLength);
  // The report body of the filtered nets: header, underline, one line per net. A field whose
  // column the line has passed follows after one blank.
  void PrintNetBeadReport(platform::TextWriter& out, const std::string& withBeads, const std::string& withProbes,
                          const std::string& limitedAccess, const std::string& compareLength) const;
  // The bead rows of the net (none: emptied).
  void BuildBeadsOnNetArray(const qsb::Net* net);
  void RefreshBeadsOnNetDataGrid(clsDataGrid& beadsGrid, const qsb::Net* net) const;
  // The probe model reloads the nets' pads and its probe arrays.
  void ResetNetPadsLoaded(int32_t side);
  // Recounts the beads of both trace layers per net and side.
  void UpdateBeadCounts();
  // A row of the counts list checked or unchecked (null: none). Lists a bead-count row's beads
  // (1: the beads grid is to be shown) or a net row's nets in the trace-length rows (2: the
  // trace-length grid); 0 when neither is shown.
  int32_t BeadsOnNetsItemCheck(const platform::ListItem* item, clsDataGrid& netTraceLengths,
                               clsDataGrid* beadsOnNet = nullptr);
  // The bead nets report of the checked net rows of the list (every net row with printAll) into
  // the report window: a section per row with its text, count and net table. Rows of all nets,
  // unprobed nets and nets with surface traces, and the bead-count rows, are left out. False
  // without a board. The report is built in memory: no file is written.
  bool PrintSelectedNetsItem(const platform::ListView& lsvBeadCounts, bool printAll);
  // The date of the report heads (the local date as month/day/year unless set).
  std::function<std::string()> ReportDate;
  // ---- Placement targets, installed beads, spacing and beads-on-net grids ----
  // "Traces" ticked, "Blind uVias" and "uPads" unticked and grey.
  void InitPlaceBeadsListView(platform::ListView& listView) const;
  // The columns and the one item "None".
  void InitInstalledBeadsListView(platform::ListView& listView) const;
  // One item per definition of BeadDefs: key, type, size, beads of both sides, status; red for
  // a definition whose status is not 0, else blue.
  void RefreshInstalledBeadsListView(platform::ListView& listView) const;
  // The DFT spacing values: name and value (display units, 4 decimals; "Corner" values as stored).
  void BeadSpacing_UnboundReadData(platform::GridRowBuffer& rowBuf, const std::string& startLocation,
                                   bool readPriorRows) const;
  // The rows of BeadsOnNetRows: name, pad type, X and Y (display units, 4 decimals), side.
  void BeadsOnNet_UnboundReadData(platform::GridRowBuffer& rowBuf, const std::string& startLocation,
                                  bool readPriorRows) const;
  // The bead keep-outs of the side (4 every side): key and the names of the board's parts on the
  // keep-out's side inside its outline; nothing unbound.
  void BeadKeepouts_UnboundReadData(int32_t side, platform::GridRowBuffer& rowBuf, const std::string& startLocation,
                                    bool readPriorRows) const;
  // ---- Bead reports ----
  // The bead table's header: column form (format) at columns 1, 10, 20, ... 135, else joined by
  // the delimiter.
  static std::string pfBeadReportHeader(bool format, const std::string& delim);
  // One bead's row from its definition: name, type, width, length, X, Y, side, trace width, paste
  // side, paste thickness, net. Lengths in display units (4 decimals, "."); in the column form a
  // field whose column the line has passed follows after one blank; comma rows quote a field
  // holding "," or a quote. No row at all for a pad index below 1.
  std::optional<std::string> BeadReportRow(const clsBead& def, qsb::Layer& traceLayer, int32_t padIndex, bool format,
                            const std::string& delim, int32_t side) const;
  // The beads report of both sides and the report of the listed beads, into the report window;
  // "No Circuit Board Selected!" without a board. Built in memory: no file is written.
  bool PrintBeadsReport(bool format, const std::string& unitsDesc, const std::string& delim);
  bool PrintListedBeadsReport(bool format, const std::string& unitsDesc, const std::string& delim);
  // The beads of one definition into a report the caller writes: column form unless the
  // delimiter is a tab or ","; a blank line, then for each side holding such beads its heading
  // with the count, the table header (and dashes in column form) and one row per bead.
  void PrintDFTBeadsOfDefTypeReport(platform::TextWriter& fn, const std::string& delim, const clsBead& beadDef) const;
  // ---- Bead selection ----
  // The bead at the point: a bead pad (type 8, looked up for 0) on the trace and solder mask
  // layers of the side, every kind on its paste stencil layer (within 0.001 in).
  void SelectBeadAtXY(int32_t side, float x, float y, int32_t padType);
  // Selected pads of a side's trace layer; 0 without it.
  int32_t SelectedBeadCount(int32_t side) const;
  // Clears the pad selections of the trace, solder mask and paste stencil layers of both sides.
  void ClearSelectedBeads();
  void SelectBeadsOnSide(int32_t side);
  void SelectListedBeads();
  // Cuts the selected pads of each side's trace, paste and solder mask layers; bead vias left
  // without an opening become blind vias again; the nets reload their pads.
  void CutSelectedBeads();
  // Bead vias without a solder mask or paste pad at their centre (0.001 in) become blind vias.
  static void psRevertUnmaskedViaBeads(qsb::Layer* traceLayer, qsb::Layer* solderMaskLayer, qsb::Layer* pasteLayer);
  // The delete commands: 0 "DSB" selected beads, 1 "DBOTL" all top beads, 2 "DBOBL" all bottom
  // beads, 3 "DUPB" un-probed beads. Asks with the count; after Yes cuts, recounts, rescans and
  // refreshes the lists and grids given. True when the user said Yes.
  bool RunEditBeadsMenu(int32_t index, clsDataGrid& netTraceLengths, platform::DataGrid* traceLenDataGrid,
                        platform::DataGrid* beadsOnSideDataGrid, platform::ListView* beadCounts);
  // The grid row of the listed bead at the point becomes the only selected row.
  void SetGridSelectionToBeadAtXY(platform::DataGrid& grid, int32_t side, float x, float y) const;
  // The row of the last listed bead becomes the selected and current row.
  void ShowLastBeadInGrid(platform::DataGrid& db) const;
  // Reserved: changes nothing.
  void NudgeBead(int32_t /*nudgeDir*/) {}

 private:
  void InitTransferRatios();
  void ReleaseBoard();
  void psResetBoardArrays();
  int32_t pfCountLayerBeads(qsb::Layer* layer, int32_t side);
  int32_t psScanSideBeads(qsb::Layer* layer, int32_t side, bool refreshNames);
  void psSumNetTraceLengths(qsb::Layer* layer, int32_t side);
  void SetDesign(int32_t index, const char* name, float registrationError);

  std::string description_;
  std::string caption_;
  int32_t beadDesignIndex_ = 0;
  int32_t maxBeadsPerNet_ = 1;
  int32_t maxBeadsPerSegment_ = 1;
  std::shared_ptr<qsb::CircuitBoard> cb_;
  std::array<float, 6> maskThickness_{};  // paste top, bottom, mask top, bottom, trace top, bottom
  std::array<float, 2> solderMaskAllowance_{};
  std::vector<std::shared_ptr<clsTransferRatio>> transferRatios_;
  // Per side (top, bottom) and rule (0 to 3); entry 0 of each list is the empty slot.
  std::array<std::array<std::vector<MaskSeparation>, 4>, 2> maskSeparations_;
  bool placing_ = false;
  // While a binding reads the beads, each mask layer's cut-down areas in layer order with their
  // extents (none for an area with arcs: always tested), so that a bead's look-up skips the areas
  // far from it. Built on first use, dropped when the binding ends.
  struct CutDownBox {
    const qsb::GCPolyGon* area = nullptr;
    bool boxed = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  bool cutDownBoxesOn_ = false;
  std::unordered_map<const qsb::Layer*, std::vector<CutDownBox>> cutDownBoxes_;
  const std::vector<CutDownBox>& CutDownBoxes(qsb::Layer& maskLayer);
  int32_t PlaceBeadsOnMicroVias(qsb::Layer& layer, int32_t side, int32_t passes, platform::ProgressBar* progress,
                                platform::ListItem* placedRow, platform::ListItem* kindRow);
  int32_t PlaceBeadsOnTraces(qsb::Layer& layer, int32_t side, int32_t passes, platform::ProgressBar* progress,
                             platform::ListItem* placedRow, platform::ListItem* kindRow);

 public:
  // The object's end lets its board go as ReleaseBoard does: the trace layers' selections cleared,
  // every board reference released.
  ~clsBeadEdit();
};

}  // namespace qx
