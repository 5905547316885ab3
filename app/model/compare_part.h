#pragma once
// The program's record of one model part of a board, which is also the revision compare's part
// record: its partners on the other board, its shift and footprint finding, the change codes the
// part lists record, the pins a list reports, its change order, and the design-for-test pin
// access counts.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class TextWriter;
}
namespace qsb {
class Part;
}

namespace qx {

class clsMyCircuitBoard;
class clsNet;
class clsChangeOrder;

class clsPart {
 public:
  clsPart();
  ~clsPart();
  clsPart(const clsPart&) = delete;
  clsPart& operator=(const clsPart&) = delete;

  // Centre shift against the name partner (partner minus own, inches); 0 when not moved.
  float DifX = 0, DifY = 0;
  // The part's ICT pad access, respectively probe access, has been counted; False makes the
  // next count count it again.
  bool HasCountedICTPadAccess = false;
  bool HasCountedProbeAccess = false;
  bool FootPrintMatch = false;
  // The pins the part list being built reports: a count, or pin entries (AddPinAffected).
  std::string PinsAffected;
  bool AddedToCollection = false;

  const std::shared_ptr<qsb::Part>& QXPart() const { return part_; }
  void SetQXPart(std::shared_ptr<qsb::Part> part) { part_ = std::move(part); }
  // The per-board object, a non-owning back reference.
  void SetMyCB(clsMyCircuitBoard* board) { myCB_ = board; }
  clsMyCircuitBoard* pfMyCB() const { return myCB_; }
  clsMyCircuitBoard* MyCB() const { return myCB_; }
  // The model part's reference; "" without a part.
  std::string Name() const;

  // Partners on the other board (the links do not keep the other board's records alive):
  // same name with matching pins, same name, same place and pins, the partner a list chose.
  std::shared_ptr<clsPart> MatchPart() const { return matchPart_.lock(); }
  void SetMatchPart(const std::shared_ptr<clsPart>& part) { matchPart_ = part; }
  std::shared_ptr<clsPart> MatchName() const { return matchName_.lock(); }
  void SetMatchName(const std::shared_ptr<clsPart>& part) { matchName_ = part; }
  std::shared_ptr<clsPart> MatchLocation() const { return matchLocation_.lock(); }
  void SetMatchLocation(const std::shared_ptr<clsPart>& part) { matchLocation_ = part; }
  std::shared_ptr<clsPart> ListPart() const { return listPart_.lock(); }
  void SetListPart(const std::shared_ptr<clsPart>& part) { listPart_ = part; }

  // The change order, made empty on first read.
  clsChangeOrder& ChangeOrder();
  bool HasChangeOrder() const { return changeOrder_ != nullptr; }
  // No pin-matched or no name partner, or a change code 1, 2, 6 or 7 recorded.
  bool RequiresAction() const;
  // "NA" without a required action, "None" without a change order (none is made), else the
  // change order's description.
  std::string ChangeOrderDesc() const;
  bool ActionComplete() const;

  // Change codes (1 value, 2 package, 4 location or side, 5 footprint, 6 lost probes,
  // 7 undersized pads, 9 a pin's net): index 0 appends a code not held yet (0 never), an index
  // 1..count replaces that code, another index does nothing.
  void SetPartMatch(int32_t index, int32_t code);
  bool HasChangeCode(int32_t code) const;
  const std::vector<int32_t>& ChangeCodes() const { return codes_; }

  // Empties the pin alias of every pin of the model part.
  void ClearPinAliases();
  // Forgets the compare results: partners, pins affected, footprint, pin aliases, shift and the
  // change codes (a new run starts without the findings of an earlier one).
  void ClearCompare();
  // Appends one pin entry to PinsAffected after ", ": code 9 "pin: net" ("pin: None" without a
  // net), code 6 "pin: probe labels" ("pin: None" without a net or labels), else the pin alone.
  void AddPinAffected(const std::string& pinName, const clsNet* net, int32_t checkCode);
  void ClearReferences();

  // The number of pins whose net has no probe (respectively no ICT access pad) on the side;
  // bIncludeNC counts the pins on no-connect nets too. The counts are kept per side until the
  // flag is set False.
  int32_t PinsMissingProbeAccess(bool bIncludeNC, int32_t side);
  int32_t PinsMissingICTAccess(bool bIncludeNC, int32_t side);
  bool ICTAccess() const { return ictAccess_; }
  void SetICTAccess(bool value) { ictAccess_ = value; }

  // One entry per pin joined by the separator: the pin name, and for a pin on a net of the board
  // ":" net "(" count ")" with the net's probes (bProbes) or ICT access pads on the side.
  std::string GetPinList(const std::string& separator, int32_t side, bool bProbes);
  // Writes one line per pin (index, name, X and Y in display units, side; for a pin on a net: the
  // net, whether it is probed, its ICT access pads, the pin's boundary-scan kind and the net's
  // pins, at most maxNetPins), under the heading and its underline when there is one. With the
  // separator "|" the fields go to the columns.
  void PrintPins(platform::TextWriter& file, const std::string& separator, const std::vector<int16_t>& columns,
                 const std::string& heading, int32_t maxNetPins);

 private:
  // The program's net record of the pin's net on the part's board; none for a pin on no net.
  clsNet* PinNet(int32_t pin) const;
  struct AccessCounts {
    int32_t side = -1;
    int32_t all = 0, connected = 0;
  };
  int32_t CountMissingAccess(bool probes, bool bIncludeNC, int32_t side, bool& counted, AccessCounts& cache);

  std::shared_ptr<qsb::Part> part_;
  clsMyCircuitBoard* myCB_ = nullptr;
  std::weak_ptr<clsPart> matchPart_, matchName_, matchLocation_, listPart_;
  std::vector<int32_t> codes_{0};
  std::unique_ptr<clsChangeOrder> changeOrder_;
  bool ictAccess_ = false;
  AccessCounts probeCounts_, ictCounts_;
};

}  // namespace qx
