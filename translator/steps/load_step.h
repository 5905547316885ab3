#pragma once
// The load step: Gerber layer files and drill files into the current board. This unit holds
// the drill half: the working tables a drill file is read into and the four drill parsers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "translator/jobs/step_kind.h"

namespace ventrix {

class clsFormat;

// One hole of the drill file being loaded: inches, and the tool number or hole-code letter.
struct DrillPoint {
  float X = 0;
  float Y = 0;
  int16_t Tool = 0;
};

class clsLoad : public StepKind {
 public:
  std::string DrillType = "Excellon";
  std::vector<DrillPoint> DrillPoints;
  // Diameter in inches by tool number; 0: the tool has no size yet.
  std::vector<float> DrillSizes{0.0f};
  // Result lines of the last parse (tools that had to be given a size).
  std::vector<std::string> ParseNotes;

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

  // Tool numbers above this are refused: the table is sized by them.
  static constexpr int32_t kMaxTool = 32767;
  // More points than this end a parse: repeat lines could otherwise multiply without end.
  static constexpr int32_t kMaxDrillPoints = 10000000;

 private:
  void AddPoint(float x, float y, int32_t tool);
  // Gives every tool that points use but that has no size 0.01 in, with a note.
  void SizeUnsizedTools();
  // The format the parse converts with: a copy of the current number format, which an
  // Excellon header's units and zeros then govern for that file.
  void StartFormat();
  std::shared_ptr<clsFormat> format_;
};

}  // namespace ventrix
