#pragma once
// The board_xy file of the 3070 and I5000 testers (the physical description of one board): units,
// outline, tooling, keep-outs, one NODE block per net with the places a probe may touch it, the
// connector pins (OTHER) and the devices with a side or a TestJet sensor area. Coordinates are
// relative to the chosen report origin and scaled to the file's units; numbers always use ".".
// Lines go to a ReportOutput like the board file's; preview records hold board coordinates.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/testers/board_file_writer.h"
#include "app/testers/test_programmer_options.h"
#include "app/testers/tester_fields.h"
#include "app/testers/tester_tables.h"

namespace qsb {
class CircuitBoard;
class Drill;
class Fixture;
class Layer;
class Net;
class Part;
class PartTest;
}  // namespace qsb

namespace qx {

// A number of the board_xy file: inches times the units' scale, in the units' pattern ("0" when
// it rounds to zero; tenths of a mil whole, inches and centimetres to 4 decimals, millimetres to
// 3; no leading zero, trailing zeros dropped, the point always written by the fractional
// patterns; halves to even). An unknown unit code gives "".
std::string gfFormatXYNumber(float inches, int32_t units);

// The progress bar a print moves (the window's): `show` prepares it for a count and returns its
// maximum, `value` and `setValue` read and set its value, `hide` takes it away. Unset hooks show
// nothing.
struct BoardXYProgress {
  std::function<int32_t(int32_t count)> show;
  std::function<int32_t()> value;
  std::function<void(int32_t value)> setValue;
  std::function<void()> hide;
};

struct BoardXYSettings {
  bool isI5000 = false;
  // The units' scale the window shows (its units menu); 0: the scale of the options' units. The
  // units lines of the header follow it.
  float scale = 0;
  BoardXYProgress progress;
  std::string dateText;     // empty: today, in the board file's form
  int32_t originIndex = 0;  // entry of the tables' OriginTable
  std::string testerKey;  // whose TestJet and net tests are read; empty: by isI5000
};

struct OtherEntry {
  std::string Text;
  std::string PartName;
  std::string PinName;
  float X = 0, Y = 0;  // board inches (the preview's place)
  int32_t Side = 0;    // 1 top, 2 bottom, 3 both
};

class BoardXYWriter {
 public:
  BoardXYWriter(TesterTables& tables, const TestProgrammerOptions& options, const BoardXYSettings& settings,
                ReportOutput& out);

  // The whole file; nothing without a board.
  void PrintBoardXYReport();
  // The selected origin and its text ("Origin: " name "  (" x ", " y ")"); "" for no entry.
  std::string GetOrigin(float& x0, float& y0) const;
  std::string pfFormatXYNumber(float inches) const { return gfFormatXYNumber(inches, o_.BoardXYUnits); }
  // Origin-relative inches as "x," ending in column 13 and y ending in column 23.
  std::string pfFormatXY(float x, float y, bool stagger) const;
  // Messages of connector entries left out because they name no device (a line ".1" that no
  // reader can give a part).
  const std::vector<std::string>& Warnings() const { return warnings_; }
  // Raises the print's progress counter by one and shows it while it is within the bar's maximum.
  void IncrementProgress();

 private:
  void PrintLine(const std::string& text, int32_t kind = 0, const std::string& name = {}, float x = 0,
                 float y = 0, int32_t side = 0);
  void psPrintBoardXYHeader();
  void psPrintBoardXYBody();
  bool pfPrintOutlinePolyGon();
  bool pfPrintOutlineLayer(qsb::Layer* layer);
  void psPrintOutlineMaxMin();
  void psPrintTooling(qsb::Drill* drill);
  void psPrintKeepouts(qsb::Layer* layer, int32_t side);
  void psPrintNodeLine(qsb::Net& net, const qsb::Fixture* mainSet);
  void psPrintOther();
  void psPrintDevices();
  void psPrintTestJetBox(qsb::PartTest& test);
  bool pfListDeviceInBoardXY(qsb::Part& part) const;
  bool pfMatchingPadAt(float x, float y, qsb::Layer* layer) const;
  std::string pfFormatOthersLine(float x, float y, qsb::Layer* layer, const std::string& sideWord,
                                 const std::string& devicePin, const std::string& access) const;

  // Where each pad of a net goes.
  void psListPad(qsb::Net& net, int32_t index, int32_t side);
  void psListViaPad(qsb::Net& net, int32_t index, int32_t side);
  void psAddAlternateLine(const std::string& netName, int32_t side, int32_t index, const std::string& access,
                          bool extra);
  void psAddOtherEntry(bool skip, int32_t side, float x, float y, std::string name, std::string pin,
                       const std::string& access);
  bool pfPadSelected(const std::string& access, bool probed) const;
  static bool pfIsExtra(const std::string& access);
  static std::string pfWithoutExtra(const std::string& access);
  static bool pfSplitPadName(const std::string& name, std::string& partName, std::string& pinName);
  qsb::Layer* LayerOf(int32_t side) const { return t_.LayerOf(side); }
  qsb::Layer* OppositeOf(int32_t side) const { return t_.LayerOf(side == 1 ? 2 : 1); }

  struct BufferedLine {
    std::string text;
    std::string name;
    float x = 0, y = 0;
    int32_t side = 0;
  };

  TesterTables& t_;
  const TestProgrammerOptions& o_;
  const BoardXYSettings s_;
  ReportOutput& out_;
  std::optional<TesterFields> fields_;
  std::optional<ReportOutput> scratch_;
  std::optional<BoardFileWriter> padRules_;  // the board file's pad-as-device and via rules
  std::string testerKey_;
  float x0_ = 0, y0_ = 0;
  std::vector<BufferedLine> alternates_, extras_;
  std::vector<OtherEntry> others_;
  std::vector<std::string> warnings_;
  bool nodeSectionSet_ = false;
  int32_t progressCount_ = 0, progressMaximum_ = 0;
};

}  // namespace qx
