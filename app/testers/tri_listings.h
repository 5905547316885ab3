#pragma once
// The TRI TR-8001 listings of a board, without widgets: the test data listing ("dat": one
// two-line step per two-terminal measurement, numbered across the codes R, L, C, J, D, Q, Z), the
// ICN listing of connectors and ICs, the ICP listing of their probed pins and the listing of
// undefined analogue packages. All read the board's main test-point set ("MFK|") through a map of
// net ID to nail and change nothing in the board. A field whose column the line has passed is left
// out and named in the run's warnings.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/testers/i1000_reports.h"

namespace qsb {
class CircuitBoard;
class CircuitValue;
class GridView;
class Part;
}  // namespace qsb

namespace qx {

using TRILines = I1000Lines;

// The DAT code of the part's type; a type without a code takes its device's type or the type its
// name gives (D3 "D"), else "R" or "U" by pin count.
std::string pfDATTypeCode(qsb::Part& part);
// False (with the comment) for a multi-pin R, C, L or D part, or a Q part of 4 pins or more, whose
// device has no circuit elements.
bool pfIsPackageDefined(qsb::Part& part, const std::string& code, std::string& comment);
// The code the listings use: "U" for an undefined package.
std::string pfDATPartType(qsb::Part& part);
// Value text, upper and lower limit of a device value ("0" each without one).
void psGetValueText(const qsb::CircuitValue* value, std::string& text, std::string& upper,
                    std::string& lower);

struct TRIReportKind {
  const char* caption;
  const char* extension;
};
// The tabs in order: DAT, ICN, ICP, Format, Pins, Nails, Parts, Nets, Undefined.
const std::vector<TRIReportKind>& gfTRIReportKinds();
// True for the five column reports, whose files are named after their tab.
bool gfIsTRIColumnReport(const std::string& caption);

struct TRINetEntry {
  int32_t netID = 0;
  std::string name;
};

class TRIListings {
 public:
  // The codes in listing order; "CONN" and "U" are not in the test data listing.
  static const std::vector<std::string>& CodeList();

  // Binds the board: the net-to-nail map of the main set (the last test point of a net wins) and
  // the power and ground nets.
  void SetCB(const std::shared_ptr<qsb::CircuitBoard>& board);
  const std::shared_ptr<qsb::CircuitBoard>& Board() const { return board_; }
  void SetGridView(const qsb::GridView* grid) { grid_ = grid; }
  void SetPowerGroundNets(std::vector<TRINetEntry> power, std::vector<TRINetEntry> ground) {
    power_ = std::move(power), ground_ = std::move(ground);
  }

  // 0 for net 0 or a net without a test point.
  int32_t Nail(int32_t netID) const;
  // "@" without a grid or with an empty label.
  std::string pfPartGridLocation(float x, float y) const;
  // The step's two lines joined by "|".
  std::string pfBuildStepRecord(const std::string& name, const std::string& code,
                                const qsb::CircuitValue* value, int32_t highNet, int32_t lowNet, int32_t step,
                                float x, float y, std::vector<std::string>* warnings = nullptr) const;

  // Each false when stopped through `step`; the lines so far stay in out.
  bool psPrintDATListing(const std::string& name, TRILines& out);
  bool PrintDATComponentData(const std::string& code, int32_t& counter, TRILines& out);
  bool psPrintICNListing(TRILines& out);
  bool psPrintICPListing(TRILines& out);
  // Lists the multi-pin R, C, L and D packages without a circuit ("No Internal Circuit Defined"),
  // and the R, C and L parts that lose a step for want of a value ("No Value Defined"): two-pin
  // parts and packs with such an element.
  bool psPrintUndefinedPackages(const std::string& name, TRILines& out);

  // Called after each part that moves the progress (in the test data listing a two-terminal or an
  // element part, not a transistor); false stops the listing.
  std::function<bool()> step;
  // The time of day in the headers; "" means now, in the system's time form.
  std::string timeText;

 private:
  bool Step() const { return !step || step(); }
  std::string Time() const;
  void PrintStep(const std::string& record, int32_t partID, TRILines& out) const;
  void TwoTerminalStep(qsb::Part& part, const std::string& code, int32_t& counter, TRILines& out) const;
  void TransistorSteps(qsb::Part& part, const std::string& kind, const std::string& b, const std::string& c,
                       const std::string& e, int32_t& counter, TRILines& out) const;
  void ElementSteps(qsb::Part& part, const std::string& code, int32_t& counter, TRILines& out) const;
  int32_t HighestPinOn(qsb::Part& part, const std::vector<TRINetEntry>& nets) const;

  std::shared_ptr<qsb::CircuitBoard> board_;
  const qsb::GridView* grid_ = nullptr;
  std::unordered_map<int32_t, int32_t> nails_;
  std::vector<TRINetEntry> power_, ground_;
};

}  // namespace qx
