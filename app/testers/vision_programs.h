#pragma once
// The optical inspection programs of the vision programmer window: the window state the writers
// read (VisionOptions), the part filter of the optical files, and the CR Technology RTI 6500 CAD
// exchange file and the YesTech CAD file of one side of a board. Lines go to a sink with the
// part's ID as tag (0 for header lines). Numbers are written with "." in any locale; writing
// changes nothing in the board.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qsb {
class CircuitBoard;
class Layer;
class Part;
class Product;
}  // namespace qsb

namespace qx {

struct VisionOptions {
  int32_t TesterIndex = 0;  // 0 RTI 6500, 1 YesTech, 2 Corvane PLX, 3 Vitrox AOI
  int32_t OutputUnits = 0;  // 0 inches, 2 mils, 3 millimetres, 4 micrometres
  int32_t BoardSide = 1;    // 1 top, 2 bottom
  std::string VersionName;
  bool IncludeSinglePin = false;
  bool IncludeBeads = false;
  bool PrintAll = true;
  bool AddTextToPN = true;
  std::string NoPopText = "DNP";
  bool InPanel = false;
  int32_t ReportType = 0;
  int32_t FiducialSource = 1;
  bool FiducialAvailable = false;
  float PlateDatumX = 0, PlateDatumY = 0;
  int32_t FiducialCount = 0;
  // Version, RecipeName, ScaleFactor, InvertXPos, InvertYPos, BoardRotation, PNLib,
  // IsSharedPNLib, PkgLib, PkgNameMap.
  std::array<std::string, 10> YesTechHeader;
};

// Header keys in the order of the Header menu, with the index into YesTechHeader.
enum : int32_t {
  kYesTechVersion = 0,
  kYesTechRecipeName,
  kYesTechScaleFactor,
  kYesTechInvertXPos,
  kYesTechInvertYPos,
  kYesTechBoardRotation,
  kYesTechPNLib,
  kYesTechIsSharedPNLib,
  kYesTechPkgLib,
  kYesTechPkgNameMap
};

// The units codes the optical window offers; any other stored code means inches.
int32_t gfVisionUnitsCode(int32_t stored);

class clsVisionPrograms {
 public:
  VisionOptions options;
  // Receives every line with its part ID (0 for header lines).
  std::function<void(const std::string& line, int32_t partID)> printLine;
  // Called before a preview run starts (the writers empty the list).
  std::function<void()> clearPreview;
  // A note for the preview list whatever the run's target ("No Circuit Board Loaded").
  std::function<void(const std::string& line)> notePreview;
  std::string dateText;  // "" now
  // The run's warnings: RTI 6500 fields cut to their fixed columns ("R123456789: Ref.ID cut to
  // R12345678"). Emptied as each run starts; the window names them after a file or printer run.
  std::vector<std::string> warnings;

  // Same side, then pick-and-place boards or parts of two or more pins; parts of one pin only
  // when connectors or single-pin parts are taken; never a part not installed in the version.
  bool pfIsPartIncluded(qsb::Part& part, int32_t side) const;

  void psPrintRTI6500(qsb::CircuitBoard* board, bool preview);
  void psPrintYesTech(qsb::CircuitBoard* board, bool preview);
  // The nine stored header values (all but ScaleFactor) and the board's name as RecipeName.
  void psLoadYesTechHeader(const qsb::CircuitBoard* board);
  // Stores a header value; every key but RecipeName is saved in its setting too.
  void psSetYesTechHeader(int32_t key, const std::string& value);
  static const char* YesTechHeaderKey(int32_t key);

  // The PLX file (SJ or SP by ReportType) of the current board or of every board of the panel.
  void psPrintPLX(qsb::Product* product, qsb::CircuitBoard* current, bool preview);
  std::string pfFormatPLXValue(float inches, bool mirror) const;
  static std::string pfFormatMicrons4(float inches);
  static std::string pfGetPasteFill(qsb::Layer& paste, int32_t pad);
  // The cut-down region's thickness at the point, else the layer's (for a layer of thickness 0,
  // the answer given at the thickness prompt).
  float pfGetPasteThickness(qsb::Layer& paste, float x, float y) const;
  // One SP pad line; columns 1 to 8 (right ends).
  std::string pfGetPasteLine(qsb::Layer& paste, int32_t pad, const std::string& name, const int32_t* columns,
                             bool mirrorX, bool mirrorY) const;
  static int32_t pfGetMaxSMNameLen(qsb::CircuitBoard& board);
  static int32_t pfGetMaxDevicePNLen(qsb::CircuitBoard& board);

  // Six 1-based columns: P/N, XPos, YPos, Rtn, Pkg, Extension.
  std::array<int32_t, 6> psGetYesTechColumns(qsb::CircuitBoard& board, int32_t side) const;
  std::string pfGetYesTechPN(qsb::Part& part) const;
  static std::string pfFormatMils(float inches);
  std::string pfFormatYesTechValue(float inches) const;

 private:
  void Emit(const std::string& line, int32_t partID) {
    if (printLine) printLine(line, partID);
  }
  void Note(const std::string& line) {
    if (notePreview) notePreview(line);
  }
  std::string PartNameWithNoPop(qsb::Part& part, bool blanksToUnderscores) const;
  void PlxSection(qsb::Product* product, qsb::CircuitBoard* board, bool preview, bool inPanel,
                  bool withHeader, bool withEnd);
  void PlxHeader(qsb::Product* product, bool preview, bool inPanel);
  void PlxFiducials(qsb::Product* product, qsb::CircuitBoard& board, const int32_t* columns);
  void PlxPoint(std::string& line, float x, float y, const int32_t* columns) const;
  // The thickness prompt's answers for paste layers of thickness 0: kept with the writer (the
  // window's life), never written into the board, so the prompt is asked once per layer.
  float PasteLayerThickness(qsb::Layer& paste) const;
  std::vector<std::pair<std::weak_ptr<qsb::Layer>, float>> pasteThicknessAnswers_;
};

}  // namespace qx
