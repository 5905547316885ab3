#pragma once
// The load step: Gerber layer files and drill files listed by a prompt step into the current
// board (load_step.cpp); the drill half (drill_parsers.cpp, drill_tables.cpp): the working
// tables a drill file is read into, the four drill parsers and the board's drill tables.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "translator/jobs/step_kind.h"

namespace qsb {
class CircuitBoard;
class Drill;
class Layer;
}  // namespace qsb

namespace ventrix {

class clsFormat;
class colLayers;

// One hole of the drill file being loaded: inches, and the tool number or hole-code letter.
struct DrillPoint {
  float X = 0;
  float Y = 0;
  int16_t Tool = 0;
};

class clsLoad : public StepKind {
 public:
  clsLoad();
  ~clsLoad() override;
  // 1 Gerber layers, 2 drill files.
  int16_t LoadType = 1;
  // Drill files go after the points a table holds without a question; each Gerber layer gets
  // it as its AppendLayer. Not stored in the step block.
  bool Append = false;
  std::string DrillType = "Excellon";
  // 1 absolute, 2 incremental coordinates (Gerber layers).
  int16_t DataStyle() const { return dataStyle_; }
  void SetDataStyle(int16_t style) { dataStyle_ = style; }
  // The layers runs of this step made; created empty on first use.
  colLayers& Layers();
  void SetLayers(std::shared_ptr<colLayers> layers) { layers_ = std::move(layers); }

  bool Load(const std::vector<std::string>& lines, size_t& pos, const std::string& description,
            int16_t& loadError) override;
  void Save(platform::TextWriter& out) override;
  void Show(clsStep& step) override;
  bool Run(clsStep& step) override;
  // The example lines of the drill type into the window's list `lstDrillType`.
  void FillDrillTypeExampleList();

  std::vector<DrillPoint> DrillPoints;
  // Diameter in inches by tool number; 0: the tool has no size yet.
  std::vector<float> DrillSizes{0.0f};
  // Result lines of the last parse (tools that had to be given a size).
  std::vector<std::string> ParseNotes;
  // The plating the last Excellon file states of itself: the whole file non-plated (its file
  // function, ";TYPE=NON_PLATED", or "NPTH" in its name when it states nothing), or single tools
  // by the attribute line before their definition.
  bool NonPlatedFile = false;
  std::set<int32_t> NonPlatedTools;
  // False when the file being loaded says the tool's holes are not plated.
  bool FileToolPlated(int32_t tool) const { return !NonPlatedFile && NonPlatedTools.count(tool) == 0; }

  // Empties the points and leaves one size entry (tool 0, no size).
  void ResetDrillWorkspace();

  // Each parser returns the number of drill points read. Excellon raises its errors
  // (unreadable file, tool or repeat count out of range, too many points); the other three
  // absorb them and return 0, keeping the points read before.
  int32_t ParseExcellon(const std::string& drillPath, bool append);
  int32_t ParseDrillHoleCodeStyle1(const std::string& drillPath);
  int32_t ParseDrillHoleCodeStyle2(const std::string& drillPath);
  int32_t ParsePadsDrillStyle(const std::string& drillPath);

  // Diameter in inches of a size text in the units of the format in force.
  float ConvDrillSize(const std::string& size) const;
  bool DrillSizeExists(int32_t tool) const;
  void SetDrillSize(int32_t tool, float size);
  // The example lines of the current drill type.
  std::vector<std::string> DrillTypeExampleLines() const;

  // Drill tables of the board: the first of that layer pair (either order) whose hole type
  // fits the plating; a table made or taken under the name.
  static std::shared_ptr<qsb::Drill> DrillFileExists(qsb::CircuitBoard& board, const std::string& fromLayer,
                                                     const std::string& toLayer, bool plated);
  static std::shared_ptr<qsb::Drill> AddDrill(qsb::CircuitBoard& board, const std::string& name,
                                              const std::string& fromLayer, const std::string& toLayer,
                                              bool plated);
  // 0 bad overwrite type, 1 cancelled, 2 points deleted, 3 append, 4 skip, 5 empty table.
  static int32_t DrillOverwriteWarning(qsb::Drill& drill, const std::string& prompt, int32_t overwriteType,
                                       std::vector<std::string>& recordsAffected);
  static int32_t DeleteAllDrill(qsb::Drill& drill);
  static std::shared_ptr<qsb::Layer> GetLayer(qsb::CircuitBoard* board, const std::string& stack,
                                              int32_t layerType);
  // Shifts the drill points onto the pads of the bottom (else top) conductor layer when an
  // offset fits; every pad and point takes part. The shift, when one fitted, with the number of
  // points that matched (8 at most: the search stops there).
  struct DrillFit {
    float dx = 0, dy = 0;
    int32_t matches = 0;
  };
  std::optional<DrillFit> AlignDrillPointsToPads(qsb::CircuitBoard& board);
  // The load's alignment: the points' own fit of 8 matches, remembered for the board; a file
  // that fits no pads (an NPTH file's holes lie on none), or only with its few points (which
  // pads meet by chance), takes the shift of the board's last file that fitted, as one CAD
  // program writes all drill files of a board in one frame.
  void AlignDrillPointsWithTheBoardsFiles(qsb::CircuitBoard& board);
  void OffsetDrillPoints(float dx, float dy);
  // Adds the points to the table with their tools' sizes; a tool without a size entry is a
  // subscript error. A hole is plated when the table is electrical and the file does not say
  // otherwise. A file tool whose number the table already gives another size or plating (a
  // second file appended) takes a number of its own, so the first file's holes keep theirs.
  void AddDrillPoints(qsb::Drill& drill, const std::vector<DrillPoint>& points) const;

  // Tool numbers above this are refused: the table is sized by them.
  static constexpr int32_t kMaxTool = 32767;
  // More points than this end a parse: repeat lines could otherwise multiply without end.
  static constexpr int32_t kMaxDrillPoints = 10000000;

 private:
  void RunLayers(clsStep& step, int32_t& line);
  void RunDrills(clsStep& step, int32_t& line);
  int16_t dataStyle_ = 1;
  std::shared_ptr<colLayers> layers_;
  void AddPoint(float x, float y, int32_t tool);
  // Gives every tool that points use but that has no size 0.01 in, with a note.
  void SizeUnsizedTools();
  // The format the parse converts with: a copy of the current number format, which an
  // Excellon header's units and zeros then govern for that file.
  void StartFormat();
  std::shared_ptr<clsFormat> format_;
};

}  // namespace ventrix
