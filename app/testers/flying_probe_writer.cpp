// The CA8 program of one side: header, isolation, short and continuity steps, parallel group
// tests, part steps and the nail list, or the untested parts report instead.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "app/base/today.h"
#include "app/base/code_names.h"
#include "app/base/eng_values.h"
#include "app/model/device_circuit_nodes.h"
#include "app/model/my_circuit_board.h"
#include "app/testers/flying_probe_program.h"
#include "app/testers/parallel_parts.h"
#include "app/testers/tester_part_value.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

// Wraps the date helper so that the two date lines, in Run and in UntestedParts, share one source.
// Both use it only while the program's dateText is empty.
std::string FpwToday() { return gfTodayIsoDate(); }

std::string FpwNumber(float value) { return platform::FormatSingle(value); }

// Rounds before the cast, because a plain cast to an integer would cut 12.6 down to 12 where this
// gives "13". ZenerStep prints its value and both tolerances this way.
std::string FpwWhole(float value) { return std::to_string(static_cast<long long>(platform::RoundHalfEven(value))); }

}  // namespace

float gfCA8PartValue(qsb::Part& part, float* plus, float* minus) { return gfTesterPartNumber(part, plus, minus); }

// Writes one output for one side of the board into the caller's CA8Lines. PrintCA8Report creates a
// fresh writer for each call, then uses either Run or UntestedParts. The constructor dereferences
// the program's board, so a board must be bound first. The step counters, tap counts and cancel
// flag live in the program and outlast the writer; only the mirror mode and the guard map belong
// to it.
class CA8Writer {
 public:
  CA8Writer(FlyingProbeProgram& p, CA8Lines& out) : p_(p), out_(out), board_(*p.board_) {}

  bool Run();
  void UntestedParts();

 private:
  // Line raises this flag when continueRun answers false. Nothing is thrown, so each loop and
  // section has to poll it to stop early.
  bool Cancelled() const { return p_.cancelRun_; }
  void Line(const std::string& text, int32_t itemData, int16_t kind, int32_t net1 = 0, int32_t net2 = 0,
            std::string note = {});
  int32_t PickNail(int32_t net, int32_t& speed) const;
  void CountTap(int32_t nail);
  std::string NailPairText(int32_t a, int32_t b);
  // Takes two probe speeds, not nails. The larger of the two is printed, so 2 and 3 give " @PS 3";
  // a zero on either side leaves the field out altogether.
  std::string SpeedText(int32_t a, int32_t b) const {
    return a != 0 && b != 0 ? " @PS " + std::to_string(std::max(a, b)) : std::string();
  }
  std::string GuardText(int32_t a, int32_t b);
  bool IncludePair(int32_t a, int32_t b);
  bool NetsProbedFrom(int32_t a, int32_t b, int32_t sideType) const;
  // With mirror mode 1 the X coordinate is reflected about the origin: an origin of 1000 turns
  // 1200 into 800. FormatY does the same for mode 2, so at most one axis is flipped in a run.
  std::string FormatX(float x) const {
    return gfCA8FormatCoord(bottomFlip_ == 1 ? 2 * p_.OriginX - x : x);
  }
  std::string FormatY(float y) const {
    return gfCA8FormatCoord(bottomFlip_ == 2 ? 2 * p_.OriginY - y : y);
  }
  void PrintOrigin();
  void PrintNails();
  // Isolation, shorts, continuity.
  void Isolation(const std::vector<CA8NetListEntry>& first, const std::vector<CA8NetListEntry>& second,
                 const char* prefix1, const char* prefix2, bool samelist);
  void NetShorts(int32_t a, int32_t& counter);
  void ShortStep(int32_t& counter, int32_t a, int32_t b);
  void WalkingOpens(int32_t net);
  void AllOpens(int32_t net);
  void OpenStep(int32_t net, int32_t nail1, int32_t nail2, int32_t speed1, int32_t speed2);
  // Parts.
  void ParallelParts();
  void PartTests();
  std::string CommentField(qsb::Part& part, const std::string& pin1, const std::string& pin2) const;
  // The page takes at most three characters after the "P": "12" gives "P12" and "1234" gives
  // "P123". An empty page prints "*", which keeps the field's place in the line.
  static std::string PageField(const qsb::Part& part) {
    return part.Page().empty() ? std::string("*") : "P" + part.Page().substr(0, 3);
  }
  std::string PartName(const qsb::Part& part) const {
    return gfCA8FormatPartName(part.Name(), p_.SuppressLeadingZeros);
  }
  static void DefaultTolerances(float& minus, float& plus, const std::string& typeName);
  bool PassiveStep(const std::string& name, qsb::Part& part, int32_t code, float value, int32_t net1, int32_t net2,
                   const std::string& pin1, const std::string& pin2, float plus, float minus,
                   const std::string& note);
  bool DiodePart(qsb::Part& part, int32_t anodePin, int32_t cathodePin);
  bool DiodeStep(qsb::Part& part, int32_t a, int32_t b, const std::string& note);
  bool ZenerStep(qsb::Part& part, const qsb::CircuitValue& value, int32_t a, int32_t b);
  void TransistorSteps(qsb::Part& part, const std::string& type, const std::string& emitter,
                       const std::string& base, const std::string& collector);
  void MultiPinPart(qsb::Part& part);
  void CircuitElements(qsb::Part& part);
  // The element is part of a parallel group whose own steps test it.
  bool ElementLeftToGroup(qsb::Part& part, const qsb::CircuitElement& element, int32_t net1, int32_t net2);
  void ElementStep(qsb::Part& part, int32_t valueType, float value, int32_t net1, int32_t net2,
                   const std::string& pin1, const std::string& pin2, float plus, float minus);
  void OpenPartStep(qsb::Part& part, const std::string& t1, const std::string& t2, int32_t a, int32_t b);
  // Goes from a pin name to the part's net through the pin index, which counts from 1. An empty
  // name or a failed lookup gives 0, which callers pass on as "no net".
  int32_t PinNet(qsb::Part& part, const std::string& pinName) {
    if (pinName.empty()) return 0;
    const int32_t pin = part.LookUpPin(pinName);
    return pin >= 1 ? part.PinNetID(pin) : 0;
  }

  FlyingProbeProgram& p_;
  CA8Lines& out_;
  qsb::CircuitBoard& board_;
  // 0 leaves coordinates alone, 1 mirrors X and 2 mirrors Y. Run sets it before the first line;
  // the untested parts report doesn't go through Run and keeps 0.
  int16_t bottomFlip_ = 0;
  // Net ID to guard net ID, filled by Run from the program's guard rows and read by GuardText.
  std::unordered_map<int32_t, int32_t> guardByNet_;
};

// Returns true only for an output that ran to its end: side 0, a missing board or a cancel gives
// false. After a cancel the lines written so far stay in out. The counters and the cancel flag are
// reset before the first check, so even a refused call clears what the previous run left.
bool FlyingProbeProgram::PrintCA8Report(CA8Lines& out) {
  firstPartLine_ = 0;
  openSteps_ = 0;
  cancelRun_ = false;
  if (PrintSide == 0) return false;
  if (UntestedPartsReport) {
    out.Clear();
    if (!board_) return false;
    CA8Writer(*this, out).UntestedParts();
    return !cancelRun_;
  }
  if (!board_) return false;
  bool withShorts = IncludeShorts;
  // Short steps need the shorts search to have run. If it hasn't, the user is asked; a refusal, or
  // no askRunShorts callback, also switches IncludeShorts off in the program, because Run reads
  // that setting and not the local copy.
  if (withShorts && !ShortsFound) {
    if (askRunShorts && askRunShorts()) {
      psFindShorts();
      // Cleared again after the search, so that a cancel flag left set by it doesn't end the
      // printing at its first check.
      cancelRun_ = false;
    } else {
      IncludeShorts = withShorts = false;
    }
  }
  out.Clear();
  // Must come before Run, which takes the mirror axis from the plate datum and prints it as the
  // origin line.
  ReadPlateDatum();
  return CA8Writer(*this, out).Run();
}

// Writes the sections in a fixed order: header, isolation, shorts, continuity, parallel groups,
// single parts, nail list. The order matters for nail choice too, since the taps counted by
// earlier sections steer PickNail in later ones. The cancel flag is checked between sections, and
// progress climbs from 1 to 9.
bool CA8Writer::Run() {
  p_.shortSteps_ = p_.partSteps_ = p_.duplicates_ = 0;
  // Only the bottom side (2) is mirrored: flip choice 0 becomes mode 1 (X), choice 1 becomes mode
  // 2 (Y), and other choices print the coordinates as they are.
  bottomFlip_ = p_.PrintSide == 2 ? (p_.BottomFlipChoice == 0 ? 1 : p_.BottomFlipChoice == 1 ? 2 : 0) : 0;
  // The probe plate's datum is the mirror axis whenever the product has one.
  if (p_.HasPlateDatum) p_.OriginX = p_.PlateDatumX, p_.OriginY = p_.PlateDatumY;
  auto progress = [this](int32_t value) {
    if (p_.runProgress) p_.runProgress(value);
  };
  progress(1);
  // The maximum restarts together with the tap counts below; a value kept from the previous run
  // would be higher than what this run's nails reach.
  p_.maxTapCount_ = 0;
  // The table follows the test points: any change (moved, renumbered, other nets) rebuilds it.
  if (!p_.tablesBuilt_ || p_.TestPointSignature() != p_.lastSignature_)
    p_.psBuildTPsByNet();
  else
    std::fill(p_.tapCount_.begin(), p_.tapCount_.end(), 0);
  guardByNet_.clear();
  // Rows without a valid net or guard are ignored. When two rows name the same net, the later one
  // wins.
  for (const AutoGuardRow& row : p_.AutoGuardRows)
    if (row.netID > 0 && row.guardID > 0) guardByNet_[row.netID] = row.guardID;
  progress(2);
  const std::string sideText = p_.PrintSide == 2 ? " CA8 Format (Bottom Side)" : " CA8 Format (Top Side)";
  Line("@M " + board_.Name() + sideText, 0, kCA8Plain);
  if (!Cancelled()) Line("@M Date :" + (p_.dateText.empty() ? FpwToday() : p_.dateText), 0, kCA8Plain);
  if (!Cancelled()) PrintOrigin();
  if (!Cancelled()) Line("@CE", 0, kCA8Plain);
  if (!Cancelled()) Line("", 0, kCA8Plain);
  auto& nets = *board_.Nets();
  if (p_.IncludeShorts && !Cancelled()) {
    Isolation(p_.GroundNets, p_.GroundNets, "IG", "IG", true);
    progress(3);
    // The comma operator puts both the isolation block and its progress report under the one
    // check. The same form is used for the part tests further down.
    if (!Cancelled()) Isolation(p_.GroundNets, p_.PowerNets, "IG", "P", false), progress(4);
    if (!Cancelled()) Isolation(p_.PowerNets, p_.PowerNets, "IP", "P", true), progress(5);
    // One counter for the whole board, passed by reference, so the ISH numbers run on from net to
    // net instead of restarting at 1.
    int32_t counter = 0;
    for (const auto& net : nets) {
      if (Cancelled()) break;
      const auto* list = p_.ShortsOf(net->ID());
      if (list && !list->empty()) NetShorts(net->ID(), counter);
    }
  }
  if (!p_.IncludeShorts) progress(5);
  if (p_.IncludeOpens)
    for (const auto& net : nets) {
      if (Cancelled()) break;
      // Algorithm 1 links neighbouring nails of a net; other values test every pair of its nails
      // on this side, which gives many more steps on large nets.
      if (p_.OpensAlgorithm == 1)
        WalkingOpens(net->ID());
      else
        AllOpens(net->ID());
    }
  if (!Cancelled()) progress(6);
  if (p_.IncludeParts && !Cancelled()) {
    // Groups come first. PartTests then leaves out the two-pin parts that the model reports as
    // parallel, apart from diodes.
    ParallelParts();
    if (!Cancelled()) progress(7), PartTests();
    if (!Cancelled()) progress(8);
  } else if (!Cancelled()) {
    progress(8);
  }
  if (!Cancelled()) PrintNails();
  if (!Cancelled()) progress(9);
  return !Cancelled();
}

// The single way a line enters the output. It appends one entry each to lines, itemData and notes,
// so the three stay aligned by index. The itemData is the part ID for part steps, the nail index
// for nail rows, -1 for shorts and -2 for continuity steps.
void CA8Writer::Line(const std::string& text, int32_t itemData, int16_t kind, int32_t net1, int32_t net2,
                     std::string note) {
  // The net names go into the note, not into the program text. Lines that don't concern two nets
  // pass 0 and get no suffix.
  if (net1 != 0 && net2 != 0) note += " Nets: " + p_.NetName(net1) + ", " + p_.NetName(net2);
  out_.lines.push_back(text);
  out_.itemData.push_back(itemData);
  out_.notes.push_back(std::move(note));
  // The first part line is the preview's (a line the list still takes); a file or printer run
  // leaves it cleared, so "Go To Parts" never picks a row of an older preview.
  if (kind == kCA8PartStep && p_.firstPartLine_ == 0 && out_.target == CA8Lines::kPreview &&
      out_.lines.size() <= kCA8PreviewLimit)
    p_.firstPartLine_ = static_cast<int32_t>(out_.lines.size()) - 1;
  // Isolation, short and continuity lines all carry kCA8NetStep, so this counter covers the three
  // together. The ISH and IOP numbers have counters of their own.
  if (kind == kCA8NetStep) ++p_.shortSteps_;
  if (kind == kCA8PartStep) ++p_.partSteps_;
  // Asked after the line is stored, so the line at which the user cancels is still part of the
  // output.
  if (p_.continueRun && !p_.continueRun()) p_.cancelRun_ = true;
}

// Spreads the wear: the first nail of the net on the printed side with no taps is taken at once,
// otherwise the one with the fewest. Taps of 2, 1, 1 pick the second nail, as a tie keeps the
// earlier one. Returns 0 with speed 0 when the side has no usable nail. It doesn't count the tap
// itself; the caller does that once the step is certain.
int32_t CA8Writer::PickNail(int32_t net, int32_t& speed) const {
  speed = 0;
  const CA8NetNails* nails = p_.NetNails(net);
  if (!nails) return 0;
  // Only counts below this start value can be chosen.
  int32_t best = 1000, found = 0, foundPad = 0;
  for (const CA8NailEntry& e : nails->tps) {
    if (e.side != p_.PrintSide) continue;
    const int32_t taps = p_.TapCount(e.tpIndex);
    if (taps == 0) {
      found = e.tpIndex, foundPad = e.padType;
      break;
    }
    if (taps < best) best = taps, found = e.tpIndex, foundPad = e.padType;
  }
  // The speed follows from the pad type of the nail finally chosen, which is why foundPad is
  // updated along with found.
  if (found) speed = p_.ProbeSpeedFromPadType(foundPad);
  return found;
}

// Nails are numbered from 1 and index the tap table directly; numbers outside the table are
// ignored. The running maximum is kept here so that it needn't be searched for afterwards.
void CA8Writer::CountTap(int32_t nail) {
  if (nail < 1 || static_cast<size_t>(nail) >= p_.tapCount_.size()) return;
  const int32_t taps = ++p_.tapCount_[static_cast<size_t>(nail)];
  p_.maxTapCount_ = std::max(p_.maxTapCount_, taps);
}

// Chooses both nails, counts their taps and returns the text with a leading space, or an empty
// string when no step is possible. A non-empty result has already changed the tap counts, so
// callers must settle every reason to drop the step before calling this.
std::string CA8Writer::NailPairText(int32_t a, int32_t b) {
  int32_t sa = 0, sb = 0;
  const int32_t na = PickNail(a, sa);
  if (na == 0) return {};
  const int32_t nb = PickNail(b, sb);
  // Two ends on the same net pick the same nail, since no tap is counted between the two picks.
  // That is how a part with both pins on one net ends up without a step.
  if (nb == 0 || nb == na) return {};
  std::string text = " " + p_.NailRef(na) + " " + p_.NailRef(nb) + SpeedText(sa, sb);
  CountTap(na);
  CountTap(nb);
  return text;
}

// Looks for a guard net on either end of the pair and prints the position of its nail instead of a
// nail reference. When both ends have a usable guard, the one of b replaces the one of a. The
// guard's tap isn't counted.
std::string CA8Writer::GuardText(int32_t a, int32_t b) {
  std::string result;
  for (const auto& [net, other] : {std::pair{a, b}, std::pair{b, a}}) {
    const auto it = guardByNet_.find(net);
    // A guard net that is the other end of the pair is already being probed as a measuring point,
    // so it is passed over.
    if (it == guardByNet_.end() || it->second < 1 || it->second == other) continue;
    int32_t speed = 0;
    const int32_t nail = PickNail(it->second, speed);
    if (nail == 0) continue;
    // PickNail returns the program's nail index, while coordinates are read by the test point
    // set's own index.
    const int32_t s = p_.SetIndex(nail);
    result = " @G " + FormatX(p_.set_->TPX(s)) + " " + FormatY(p_.set_->TPY(s));
  }
  return result;
}

// True when both nets can be reached from the given side. Side type 3 satisfies either side, and a
// net without nails counts as type 0 and fails.
bool CA8Writer::NetsProbedFrom(int32_t a, int32_t b, int32_t sideType) const {
  for (int32_t net : {a, b}) {
    const CA8NetNails* nails = p_.NetNails(net);
    const int32_t type = nails ? nails->sideType : 0;
    if (type != sideType && type != 3) return false;
  }
  return true;
}

// Leaves out a pair on the no-duplicates side when the other side can test it. With that side set
// to 2 and printing side 2, nets of side types 1 and 3 are dropped, while 2 and 3 stay. Each drop
// is counted, so call it just once per candidate step.
bool CA8Writer::IncludePair(int32_t a, int32_t b) {
  if (p_.NoDuplicatesSide != 0 && p_.PrintSide == p_.NoDuplicatesSide &&
      NetsProbedFrom(a, b, p_.PrintSide == 1 ? 2 : 1)) {
    ++p_.duplicates_;
    return false;
  }
  return true;
}

// Writes the datum without FormatX or FormatY. Run makes the datum the mirror axis, and a point on
// the axis maps to itself (2 * 500 - 500 = 500), so the result is the same on either side. A datum
// of exactly 0, 0 prints nothing.
void CA8Writer::PrintOrigin() {
  if (!p_.DatumAsOrigin || !p_.HasPlateDatum || (p_.PlateDatumX == 0 && p_.PlateDatumY == 0)) return;
  Line("@O " + gfCA8FormatCoord(p_.PlateDatumX) + " " + gfCA8FormatCoord(p_.PlateDatumY), 0, kCA8Plain);
}

// Lists the nails of the printed side between "@N" and "@CE". Their coordinates go through the
// same mirroring as the guard positions, so the two agree.
void CA8Writer::PrintNails() {
  Line("@N", 0, kCA8Plain);
  for (int32_t i = 1; i <= p_.TPCount() && !Cancelled(); ++i) {
    const int32_t s = p_.SetIndex(i);
    if (static_cast<int32_t>(p_.set_->TPSide(s)) != p_.PrintSide) continue;
    // The printed number is either the test point's own number or its running index. A test point
    // numbered 0 is left out in the first mode. The row's itemData is the index in both modes.
    const int32_t number = p_.ListNailsBy == 1 ? p_.set_->TPNumber(s) : i;
    if (number == 0) continue;
    Line(gfCA8FormatNailNumber(number) + ": " + FormatX(p_.set_->TPX(s)) + ", " + FormatY(p_.set_->TPY(s)) + " " +
             p_.NetName(p_.set_->TPNetID(s)),
         i, kCA8Plain);
  }
  if (!Cancelled()) Line("@CE", 0, kCA8Plain);
}

// ---- isolation, shorts and continuity ----

void CA8Writer::Isolation(const std::vector<CA8NetListEntry>& first, const std::vector<CA8NetListEntry>& second,
                          const char* prefix1, const char* prefix2, bool sameList) {
  // Pairs the two lists. With one list against itself the inner loop starts after the current net,
  // so three nets give 1-2, 1-3 and 2-3 and no pair is repeated in reverse.
  for (size_t i = 0; i < first.size(); ++i) {
    if (first[i].netID <= 0) continue;
    // The power-to-power loop stops before its next first net when cancelled.
    if (sameList && std::string(prefix1) == "IP" && Cancelled()) return;
    for (size_t j = sameList ? i + 1 : 0; j < second.size(); ++j) {
      // The same net may stand in both lists; it can't be isolated from itself.
      if (second[j].netID <= 0 || second[j].netID == first[i].netID) continue;
      const std::string nails = NailPairText(first[i].netID, second[j].netID);
      if (nails.empty()) continue;
      // The label is built from list positions, not net IDs: first and third ground nets give
      // "IG1IG3", first ground and third power net "IG1P3". Skipped entries keep their position,
      // so gaps in the numbers are normal.
      Line(std::string(prefix1) + std::to_string(i + 1) + prefix2 + std::to_string(j + 1) + " P-Auto " +
               first[i].name + "-" + second[j].name + " * R " + nails + " @K OP",
           0, kCA8NetStep, first[i].netID, second[j].netID);
    }
  }
}

void CA8Writer::NetShorts(int32_t a, int32_t& counter) {
  const auto* list = p_.ShortsOf(a);
  if (!list) return;
  for (int32_t b : *list) {
    // The duplicate rule runs before ShortStep, so a pair left to the other side is counted as a
    // duplicate even if ShortStep would have dropped it.
    if (IncludePair(a, b)) ShortStep(counter, a, b);
    if (Cancelled()) return;
  }
}

// Writes the step for one pair of nets, unless it is excluded as low impedance or either net has
// no nail on this side.
void CA8Writer::ShortStep(int32_t& counter, int32_t a, int32_t b) {
  if (p_.ExcludeLowImpShorts && p_.my_ && p_.my_->NetsAreLoImpedance(a, b)) return;
  const CA8NetNails* na = p_.NetNails(a);
  const CA8NetNails* nb = p_.NetNails(b);
  if (!na || na->tps.empty() || !nb || nb->tps.empty()) return;
  int32_t sa = 0, sb = 0;
  const int32_t x = PickNail(a, sa);
  if (x == 0) return;
  const int32_t y = PickNail(b, sb);
  if (y == 0) return;
  // Raised only once both nails are known, so pairs dropped above leave no gap in the ISH numbers.
  ++counter;
  Line("ISH" + std::to_string(counter) + " P-Auto " + std::to_string(a) + "-" + std::to_string(b) + " * R " +
           p_.NailRef(x) + " " + p_.NailRef(y) + " @K OP" + SpeedText(sa, sb),
       -1, kCA8NetStep, a, b);
  CountTap(x);
  CountTap(y);
}

// Links each nail to its successor in the net's table, then the first to the last. Four nails on
// the printed side give 1-2, 2-3, 3-4 and 1-4. A nail of the other side breaks both of its links:
// with sides 1, 2, 1 and side 1 printed, only the closing first-last step remains.
void CA8Writer::WalkingOpens(int32_t net) {
  const CA8NetNails* nails = p_.NetNails(net);
  if (!nails || nails->tps.size() < 2) return;
  const auto& t = nails->tps;
  auto speed = [this](const CA8NailEntry& e) { return p_.ProbeSpeedFromPadType(e.padType); };
  for (size_t k = 0; k + 1 < t.size(); ++k)
    if (t[k].side == p_.PrintSide && t[k + 1].side == p_.PrintSide)
      OpenStep(net, t[k].tpIndex, t[k + 1].tpIndex, speed(t[k]), speed(t[k + 1]));
  if (t.front().side == p_.PrintSide && t.back().side == p_.PrintSide)
    OpenStep(net, t.front().tpIndex, t.back().tpIndex, speed(t.front()), speed(t.back()));
}

// Tests each pair of the net's nails on this side once, so n nails give n(n-1)/2 steps: 4 nails
// give 6, and 20 give 190.
void CA8Writer::AllOpens(int32_t net) {
  const CA8NetNails* nails = p_.NetNails(net);
  if (!nails || nails->tps.size() < 2) return;
  const auto& t = nails->tps;
  for (size_t k = 0; k + 1 < t.size(); ++k) {
    if (t[k].side != p_.PrintSide) continue;
    for (size_t m = k + 1; m < t.size(); ++m)
      if (t[m].side == p_.PrintSide)
        OpenStep(net, t[k].tpIndex, t[m].tpIndex, p_.ProbeSpeedFromPadType(t[k].padType),
                 p_.ProbeSpeedFromPadType(t[m].padType));
  }
}

// The nails are given by the caller, not chosen by PickNail, but their taps still count and so
// influence the part steps that come later. The net is passed to Line twice so that the note gets
// its net names.
void CA8Writer::OpenStep(int32_t net, int32_t nail1, int32_t nail2, int32_t speed1, int32_t speed2) {
  ++p_.openSteps_;
  Line("IOP" + std::to_string(p_.openSteps_) + " 1O " + std::to_string(net) + " * R " + p_.NailRef(nail1) + " " +
           p_.NailRef(nail2) + " @K SH" + SpeedText(speed1, speed2),
       -2, kCA8NetStep, net, net);
  CountTap(nail1);
  CountTap(nail2);
}

// ---- parts ----

void CA8Writer::DefaultTolerances(float& minus, float& plus, const std::string& typeName) {
  // Fills in only the tolerances that are still 0. With plus 5, minus 0 and defaults of 10 and 10
  // the result is plus 5, minus 10. Mind the order: this method takes minus first, while the
  // lookup fills plus first.
  const auto& lookUp = gCA8DeviceCalls().defaultTolerances;
  float p = 0, n = 0;
  if (!lookUp || !lookUp(typeName, p, n)) return;
  if (minus == 0) minus = n;
  if (plus == 0) plus = p;
}

std::string CA8Writer::CommentField(qsb::Part& part, const std::string& pin1, const std::string& pin2) const {
  std::string text;
  const auto& device = part.Device();
  // The device's part name replaces the type and pins only when the option is on and the name
  // isn't empty.
  if (p_.UsePartNumberInComment && device && !device->PartName().empty()) {
    text = device->PartName();
  } else {
    text = part.PartType();
    if (!pin1.empty()) text += "_Pins:" + pin1 + "-" + pin2;
  }
  // The field holds 14 characters, and the pins are what gets cut: "RESISTOR_Pins:1-2" becomes
  // "RESISTOR_Pins:".
  if (text.size() > 14) text.resize(14);
  return text;
}

// Writes a resistor, capacitor or inductor step and returns false when the nets can't both be
// probed. The name comes separately from the part because group steps print it with a "*". Code 1
// is a resistor, 2 a capacitor, and anything else an inductor; callers pass 4.
bool CA8Writer::PassiveStep(const std::string& name, qsb::Part& part, int32_t code, float value, int32_t net1,
                            int32_t net2, const std::string& pin1, const std::string& pin2, float plus, float minus,
                            const std::string& note) {
  const char* unit = code == 1 ? "O" : code == 2 ? "F" : "H";
  const char* element = code == 1 ? " R" : code == 2 ? " C" : " L";
  DefaultTolerances(minus, plus, code == 1 ? "Resistor" : code == 2 ? "Capacitor" : "Inductor");
  const std::string nails = NailPairText(net1, net2);
  if (nails.empty()) return false;
  Line(name + " " + gfConvSngToEngFormat(value) + unit + " " + CommentField(part, pin1, pin2) + " " + PageField(part) +
           element + nails + GuardText(net1, net2) + " @T " + FpwNumber(plus) + " " + FpwNumber(minus),
       part.ID(), kCA8PartStep, net1, net2, note);
  return true;
}

// The tolerances come from the defaults table alone and stay 0 without that lookup. Net a supplies
// the first nail printed, b the second, so the order of the arguments sets the polarity in the
// program.
bool CA8Writer::DiodeStep(qsb::Part& part, int32_t a, int32_t b, const std::string& note) {
  // The diode entry is the default values table's second entry (position 1).
  float plus = 0, minus = 0;
  if (const auto& at = gCA8DeviceCalls().defaultTolerancesAt) at(1, plus, minus);
  const std::string nails = NailPairText(a, b);
  if (nails.empty()) return false;
  Line(PartName(part) + " *" + " " + CommentField(part, "", "") + " " + PageField(part) + " D" + nails +
           GuardText(a, b) + " @T " + FpwNumber(plus) + " " + FpwNumber(minus),
       part.ID(), kCA8PartStep, a, b, note);
  return true;
}

// Unlike DiodeStep, this takes its tolerances from the zener's own value and rounds them to whole
// numbers.
bool CA8Writer::ZenerStep(qsb::Part& part, const qsb::CircuitValue& value, int32_t a, int32_t b) {
  const std::string valueText = FpwWhole(value.Value());
  std::string comment = CommentField(part, "", "");
  // The dash needs a character too, hence the strict comparison: 10 characters plus "12" grow to
  // 13, but 12 plus "12" would need 15, so the value is left off.
  if (comment.size() + valueText.size() < 14) comment += "-" + valueText;
  const std::string nails = NailPairText(a, b);
  if (nails.empty()) return false;
  Line(PartName(part) + " *" + " " + comment + " " + PageField(part) + " D" + nails + GuardText(a, b) + " @T " +
           FpwWhole(value.pTol()) + " " + FpwWhole(value.nTol()),
       part.ID(), kCA8PartStep, a, b);
  return true;
}

// Goes from device pin numbers to pin names and from there to the part's nets. Without a device or
// with an unnamed pin it returns false and writes nothing.
bool CA8Writer::DiodePart(qsb::Part& part, int32_t anodePin, int32_t cathodePin) {
  const auto& device = part.Device();
  if (!device) return false;
  const std::string anodeName = device->PinName(anodePin);
  if (anodeName.empty()) return false;
  const std::string cathodeName = device->PinName(cathodePin);
  if (cathodeName.empty()) return false;
  const int32_t anode = PinNet(part, anodeName), cathode = PinNet(part, cathodeName);
  if (!platform::EqualsNoCase(device->DeviceType(), "ZENER")) return DiodeStep(part, cathode, anode, {});
  const auto value = device->MeasuredValue(1);
  return value ? ZenerStep(part, *value, cathode, anode) : false;  // a zener without a value: no step
}

// A step without value or tolerances, used for unpopulated parts and for the collector-emitter
// path of transistors. t1 and t2 are just the words printed after the name.
void CA8Writer::OpenPartStep(qsb::Part& part, const std::string& t1, const std::string& t2, int32_t a, int32_t b) {
  const std::string nails = NailPairText(a, b);
  if (nails.empty()) return;
  Line(PartName(part) + " " + t1 + " " + t2 + " * R " + nails + GuardText(a, b) + " @K OP", part.ID(), kCA8PartStep,
       a, b);
}

// Tests a transistor as two junctions and one open path. The polarity of the type decides whether
// the base comes first or second in the junction steps; types other than these four get no step.
// Each step stands alone, so one without nails doesn't hold back the others.
void CA8Writer::TransistorSteps(qsb::Part& part, const std::string& type, const std::string& emitter,
                                const std::string& base, const std::string& collector) {
  const int32_t e = PinNet(part, emitter), b = PinNet(part, base), c = PinNet(part, collector);
  if (platform::EqualsNoCase(type, "NPN") || platform::EqualsNoCase(type, "NFET")) {
    DiodeStep(part, b, e, {});
    DiodeStep(part, b, c, {});
  } else if (platform::EqualsNoCase(type, "PNP") || platform::EqualsNoCase(type, "PFET")) {
    DiodeStep(part, e, b, {});
    DiodeStep(part, c, b, {});
  } else {
    return;
  }
  OpenPartStep(part, "c-e", type, c, e);
}

// The counterpart of PassiveStep for an element inside a device. Here an inductor has value type
// 3, not 4; both end in the last branch. The comment field uses the part type even when part
// numbers are asked for, and the page is printed as "*".
void CA8Writer::ElementStep(qsb::Part& part, int32_t valueType, float value, int32_t net1, int32_t net2,
                            const std::string& pin1, const std::string& pin2, float plus, float minus) {
  const char* unit = valueType == 1 ? "O" : valueType == 2 ? "F" : "H";
  const char* code = valueType == 1 ? " R" : valueType == 2 ? " C" : " L";
  DefaultTolerances(minus, plus, valueType == 1 ? "Resistor" : valueType == 2 ? "Capacitor" : "Inductor");
  std::string comment = part.PartType();
  if (!pin1.empty()) comment += "_Pins:" + pin1 + "-" + pin2;
  if (comment.size() > 14) comment.resize(14);
  const std::string nails = NailPairText(net1, net2);
  if (nails.empty()) return;
  // The pin names go into the note in full, because the comment field may have lost them at 14
  // characters.
  Line(PartName(part) + " " + gfConvSngToEngFormat(value) + unit + " " + comment + " *" + code + nails +
           GuardText(net1, net2) + " @T " + FpwNumber(plus) + " " + FpwNumber(minus),
       part.ID(), kCA8PartStep, net1, net2, "Pins: " + pin1 + "-" + pin2);
}

// Nets of 0 skip the group size check. CircuitElements uses this for elements that don't have
// exactly two pins and so have no single net pair.
bool CA8Writer::ElementLeftToGroup(qsb::Part& part, const qsb::CircuitElement& element, int32_t net1, int32_t net2) {
  if (!p_.my_ || !p_.my_->PartInternalElementIsParallel(part.ID(), element.Key())) return false;
  // The group steps test only groups of two or more parts: an element alone on its net pair
  // stays with its part, or nobody would test it.
  if (net1 != 0 && net2 != 0)
    if (auto group = p_.my_->GetParallelParts(net1, net2); group && group->PartsCount() < 2) return false;
  return true;
}

// Walks through the elements of a device's circuit. Two-pin elements become R, C, L or diode steps
// and three-pin elements transistor steps; other pin counts give nothing.
void CA8Writer::CircuitElements(qsb::Part& part) {
  const auto& device = part.Device();
  if (!device || !device->Circuit()) return;
  qsb::Circuit& circuit = *device->Circuit();
  int32_t anode = 0, cathode = 0;  // kept from one diode element to the next within the part
  for (const auto& element : circuit.Elements()) {
    if (Cancelled()) return;
    auto& pins = element->Pins();
    if (pins.Count() != 2 && ElementLeftToGroup(part, *element, 0, 0)) continue;
    if (pins.Count() == 2) {
      // The element's pins are nodes inside the circuit. They are turned into device pin names
      // here, and an element with an end that has no such name can't be probed and is skipped.
      const std::string p1 = gfGetExtNodeName(element->Name(), pins.Item(1)->Name(), circuit);
      const std::string p2 = gfGetExtNodeName(element->Name(), pins.Item(2)->Name(), circuit);
      if (p1.empty() || p2.empty()) continue;
      const int32_t n1 = PinNet(part, p1), n2 = PinNet(part, p2);
      if (ElementLeftToGroup(part, *element, n1, n2)) continue;
      // Value(1) of an element without values would add an empty one to the device's circuit:
      // only a value the element has is read. The no-duplicates rule comes first, so that it
      // counts a left-out pair also for an element without a value, which gets no step.
      const auto value = element->ValueCount() >= 1 ? element->Value(1) : nullptr;
      if (!IncludePair(n1, n2) || !value) continue;
      float v = value->Value();
      // An element value of 0 falls back on the part's own value text, read as an engineering
      // number.
      if (v == 0) v = gfConvEngFormatToSng(part.Value());
      const int32_t type = static_cast<int32_t>(value->ValueType());
      if (type >= 1 && type <= 3) {
        // The value text may not give a usable number, and an infinite or undefined value must not
        // reach the program.
        if (!std::isfinite(v)) continue;
        ElementStep(part, type, v, n1, n2, p1, p2, value->pTol(), value->nTol());
      } else if (platform::EqualsNoCase(element->ElementType(), "DIODE")) {
        // The anode and cathode nets carry over from the part's earlier diode elements.
        const int32_t f1 = static_cast<int32_t>(pins.Item(1)->PinFunction());
        const int32_t f2 = static_cast<int32_t>(pins.Item(2)->PinFunction());
        // Pin function 4 marks the anode and 8 the cathode. If the first diode sets anode net 5
        // and cathode net 6, and the next has 8 on its first pin at net 7 with no 4 on the second,
        // the step uses cathode 7 with the kept anode 5.
        if (f1 == 4) {
          anode = n1;
          if (f2 == 8) cathode = n2;
        } else if (f1 == 8) {
          cathode = n1;
          if (f2 == 4) anode = n2;
        }
        DiodeStep(part, cathode, anode, "Pins: " + p1 + "-" + p2);
      }
    } else if (pins.Count() == 3) {
      int32_t e = 0, b = 0, c = 0;
      const auto& find = gCA8DeviceCalls().elementTransistorPins;
      // The lookup gives positions within the element; ext turns them into device pin names, from
      // which TransistorSteps finds the nets.
      if (!find || !find(*element, e, b, c)) continue;
      auto ext = [&](int32_t i) { return gfGetExtNodeName(element->Name(), pins.Item(i)->Name(), circuit); };
      TransistorSteps(part, device->DeviceType(), ext(e), ext(b), ext(c));
    }
  }
}

// The fallback for parts that couldn't be treated as one diode or transistor. The device's type
// decides, or the part's type if that is empty, and only these five categories are broken down
// into elements.
void CA8Writer::MultiPinPart(qsb::Part& part) {
  std::string type = part.Device() ? part.Device()->DeviceType() : std::string();
  if (type.empty()) type = part.PartType();
  const std::string category = gfCA8PartTypeCategory(type);
  if (category == "Capacitor" || category == "Resistor" || category == "Inductor" || category == "Diode" ||
      category == "Transistor")
    CircuitElements(part);
}

// Goes through the parts in board order and chooses the step by pin count, category and whether
// the part is populated. Invisible parts are the unpopulated ones: they get an open step, and only
// with IncludeNonPop. Parts with fewer than two pins fall through every branch.
void CA8Writer::PartTests() {
  const CA8DeviceCalls& calls = gCA8DeviceCalls();
  for (const auto& partPtr : *board_.Parts()) {
    if (Cancelled()) return;
    qsb::Part& part = *partPtr;
    const std::string category = pfPartTypeCategory(part);
    const auto& device = part.Device();
    if (part.PinCount() == 2) {
      if (!part.Visible() && !p_.IncludeNonPop) continue;
      const int32_t a = part.PinNetID(1), b = part.PinNetID(2);
      // Parallel parts are left to the group steps. Diodes are the exception, since ParallelParts
      // writes only R, C and L steps and would not test them.
      if (category != "Diode" && p_.my_ && p_.my_->PartIsParallel(part.ID())) continue;
      if (!IncludePair(a, b)) continue;
      if (!part.Visible()) {
        OpenPartStep(part, "Open", "Non-Pop", a, b);
      } else if (category == "Resistor" || category == "Capacitor" || category == "Inductor") {
        float plus = 0, minus = 0;
        const float value = gfCA8PartValue(part, &plus, &minus);
        if (value == 0) continue;  // no value: left to the untested parts report
        // These codes select the unit and letter in PassiveStep, where 4 stands for the inductor.
        const int32_t code = category == "Resistor" ? 1 : category == "Capacitor" ? 2 : 4;
        PassiveStep(PartName(part), part, code, value, a, b, "", "", plus, minus, {});
      } else if (category == "Diode" && device && calls.nextDiodePins) {
        int32_t start = 1, anode = 0, cathode = 0;
        // The lookup is called once, so a part of this kind gets a step for the first diode it
        // reports. In the branch for more than two pins, a failed lookup hands the part to
        // MultiPinPart instead.
        if (calls.nextDiodePins(*device, start, anode, cathode)) DiodePart(part, anode, cathode);
      }
    } else if (part.PinCount() > 2 && part.Visible()) {
      if (!device) continue;
      if (category == "Diode") {
        int32_t start = 1, anode = 0, cathode = 0;
        if (calls.nextDiodePins && calls.nextDiodePins(*device, start, anode, cathode))
          DiodePart(part, anode, cathode);
        else
          MultiPinPart(part);
      } else if (category == "Transistor") {
        int32_t e = 0, b = 0, c = 0;
        if (calls.deviceTransistorPins && calls.deviceTransistorPins(device.get(), e, b, c))
          TransistorSteps(part, device->DeviceType(), device->PinName(e), device->PinName(b), device->PinName(c));
        else
          MultiPinPart(part);
      } else {
        MultiPinPart(part);
      }
    } else if (part.PinCount() > 2 && p_.IncludeNonPop) {
      // An unpopulated part with more than two pins is represented by one open step, between its
      // first two pins.
      OpenPartStep(part, "Open", "Non-Pop", part.PinNetID(1), part.PinNetID(2));
    }
  }
}

// Writes up to three steps for each group, one each for its combined resistance, capacitance and
// inductance. Needs the circuit model and does nothing without it.
void CA8Writer::ParallelParts() {
  if (!p_.my_) return;
  // Groups to test: the tree's "Parallel Parts Tests" node loses its placeholder.
  if (p_.my_->ParallelPartsCount() > 0 && p_.removeParallelPartsPlaceholder) p_.removeParallelPartsPlaceholder();
  for (const auto& group : p_.my_->ParallelPartsCollection()) {
    // A group of one is no group: ElementLeftToGroup applies the same limit of two, and the two
    // checks must stay in step or an element would be tested twice or not at all.
    if (!group || group->PartsCount() < 2) continue;
    const int32_t a = group->NetID(1), b = group->NetID(2);
    if (!IncludePair(a, b)) continue;
    std::string rText, lText, cText, names, rParts, cParts, iParts;
    try {
      gfDescribeParallelParts(board_, *group, rText, lText, cText, names, rParts, cParts, iParts, true);
    } catch (...) {
      // A group whose description or impedance can't be worked out is skipped, and the run goes on
      // with the next one.
      continue;
    }
    float r = 0, c = 0, l = 0;
    std::string rn, ln, cn;
    try {
      group->Impedance(r, c, l, rn, ln, cn, true);
    } catch (...) {
      continue;
    }
    std::string all;
    for (int32_t i = 1; i <= group->PartsCount(); ++i)
      if (auto part = group->Part(i)) all += (all.empty() ? "" : ", ") + part->Name();
    const std::string comment = "Parallel Parts: " + all;
    const struct {
      const std::string& name;
      int32_t code;
      float value;
    } kinds[] = {{rn, 1, r}, {cn, 2, c}, {ln, 4, l}};
    for (const auto& kind : kinds) {
      // A kind without a named part or with a value of 0 isn't present in the group and gets no
      // step.
      if (kind.name.empty() || kind.value == 0) continue;
      auto part = board_.Parts()->LookUp(kind.name);
      if (!part) continue;
      // The named part lends the line its name, ID and page, while the value is the whole group's;
      // the "*" marks that. The fixed tolerances of 30 aren't 0, so the defaults don't replace
      // them. Each kind picks its nails afresh, so several steps may spread over several nails.
      PassiveStep(part->Name() + "*", *part, kind.code, kind.value, a, b, "", "", 30, 30, comment);
    }
    // A cancel ends the section after the whole group (its R, C and L steps).
    if (Cancelled()) return;
  }
}

// ---- untested parts ----

void CA8Writer::UntestedParts() {
  if (p_.showProgress) p_.showProgress(true, "Printing Report", static_cast<int32_t>(board_.Parts()->Count()));
  Line(board_.Name() + " Untested Parts Report", 0, kCA8Plain);
  Line("", 0, kCA8Plain);
  // The total is known only at the end, so the line's place is remembered and its text replaced
  // then. An index is kept because a reference would not survive the vector growing.
  const size_t countLine = out_.lines.size();
  out_.previewOnlyLine = static_cast<int32_t>(countLine);
  Line("Count:", 0, kCA8Plain);
  Line("Date :" + (p_.dateText.empty() ? FpwToday() : p_.dateText), 0, kCA8Plain);
  PrintOrigin();
  Line("", 0, kCA8Plain);
  int32_t count = 0, i = 0;
  for (const auto& partPtr : *board_.Parts()) {
    qsb::Part& part = *partPtr;
    if (part.PinCount() > 1) {
      const std::string reason = p_.pfUntestableReason(part);
      const bool missing = p_.pfHasMissingOrOppositeProbes(part);
      if (missing || !reason.empty()) {
        Line("  " + part.Name() + " (" + gfGetSideName(static_cast<int32_t>(part.Side())) + ")", part.ID(),
             kCA8ReportLine);
        if (missing) Line("     Missing or opposite side probes", 0, kCA8ReportLine);
        if (!reason.empty()) Line("     " + reason, 0, kCA8ReportLine);
        // Raised once per part, even when both reasons are printed.
        ++count;
      }
    }
    if (p_.progressValue) p_.progressValue(i);
    ++i;
    if (Cancelled()) break;
  }
  // A cancelled report keeps "Count:" without a number.
  if (!Cancelled()) out_.lines[countLine] = "Count: " + std::to_string(count);
  // Reached after a cancel as well, because the loop breaks instead of returning; otherwise the
  // progress display would stay open.
  if (p_.showProgress) p_.showProgress(false, std::string(), 0);
}

}  // namespace qx
