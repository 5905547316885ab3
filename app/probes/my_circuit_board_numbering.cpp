// The per-board object: numbering steps, numbering commands, locks and the numbered marks.
//
// Three stores stay in step: the test point's number in its set, the board's numbered marks and
// the product-wide table of taken numbers. A typed number and a clear go through psGiveNumber,
// which marks the new number taken and frees the old one when no other test point of the set
// still carries it; the runs, the net, part and shift commands and a net's clear of its numbers
// go through psTakeNumber, which marks the new number taken and leaves the old number's mark
// alone. A number a test point
// carries is always marked taken, so the next free number is never one already given.
#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include "app/model/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/probes/place_probes.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

using platform::MsgBoxResult;
using platform::MsgBoxStyle;

// The longest leading decimal number of the text (0 for none), to the nearest 32-bit integer.
int32_t LeadingNumber(const std::string& text) {
  const double value = platform::LeadingNumber(text);
  // The test is written as a negated "in range" so that a NaN, which fails both comparisons,
  // raises the overflow too instead of reaching the cast.
  if (!(value >= static_cast<double>(INT32_MIN) && value <= static_cast<double>(INT32_MAX)))
    platform::Raise(platform::err::kOverflow, "PromptForNumber");
  // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
  return static_cast<int32_t>(platform::RoundHalfEven(value));
}

}  // namespace

// ---- The numbered marks and the locks ----

bool clsMyCircuitBoard::TPNumbered(int32_t TPID, int32_t Number, bool UnlockZero) const {
  // With UnlockZero a test point whose number is 0 counts as unnumbered even if it carries the
  // mark, so a run may number it again.
  if (Number == 0 && UnlockZero) return false;
  return mabvTPNumbered_.count(TPID) != 0;
}

// The marks are kept by TPID, not by position, so they still fit after the set is sorted.
void clsMyCircuitBoard::SetTPNumbered(int32_t TPID, bool value) {
  if (value)
    mabvTPNumbered_.insert(TPID);
  else
    mabvTPNumbered_.erase(TPID);
}

// A TPID that is not in the main set, or a lookup that throws, reads as not locked.
bool clsMyCircuitBoard::ProbeLocked(int32_t TPID) const {
  try {
    const int32_t index = GetTPIndex(movCBTestPoints.get(), TPID);
    return index > 0 && movCBTestPoints->TPLocked(index);
  } catch (...) {
    return false;
  }
}

void clsMyCircuitBoard::SetProbeLocked(int32_t TPID, bool value) {
  const int32_t index = GetTPIndex(movCBTestPoints.get(), TPID);
  if (index > 0) movCBTestPoints->SetTPLocked(index, value);
}

// Counts once how many test points carry each number, so that pfNumberUsedElsewhere can answer
// from a map instead of walking the set for each number released. While a scope is open, number
// changes in its set must go through psGiveNumber or psTakeNumber, or the counts go stale.
clsMyCircuitBoard::NumberUseScope::NumberUseScope(clsMyCircuitBoard& board, const qsb::Fixture& set)
    : board_(board) {
  if (board_.numberUseSet_) return;  // an outer scope counts already
  owner_ = true;
  board_.numberUseSet_ = &set;
  board_.numberUses_.clear();
  for (int32_t i = 1; i <= set.TPCount(); ++i) ++board_.numberUses_[set.TPNumber(i)];
}

// Only the scope that built the counts drops them. An inner scope, opened by a method called
// within a run, leaves them to the outer one.
clsMyCircuitBoard::NumberUseScope::~NumberUseScope() {
  if (!owner_) return;
  board_.numberUseSet_ = nullptr;
  board_.numberUses_.clear();
}

// Counts cover a single set, so a change in another set is ignored. An entry that reaches zero is
// removed.
void clsMyCircuitBoard::psForgetNumberUse(const qsb::Fixture& set, int32_t number) {
  if (&set != numberUseSet_) return;
  auto it = numberUses_.find(number);
  if (it != numberUses_.end() && --it->second <= 0) numberUses_.erase(it);
}

bool clsMyCircuitBoard::pfNumberUsedElsewhere(const qsb::Fixture& set, int32_t number,
                                              int32_t exceptIndex) const {
  if (&set == numberUseSet_) {
    auto it = numberUses_.find(number);
    int32_t uses = it == numberUses_.end() ? 0 : it->second;
    // The count includes the excepted test point itself, so its own use is taken off. If positions
    // 2 and 5 both carry 7, the count is 2; asking for position 2 leaves 1, and the answer is yes.
    if (exceptIndex >= 1 && exceptIndex <= set.TPCount() && set.TPNumber(exceptIndex) == number) --uses;
    return uses > 0;
  }
  // A set without counts is walked in full.
  for (int32_t i = 1; i <= set.TPCount(); ++i)
    if (i != exceptIndex && set.TPNumber(i) == number) return true;
  return false;
}

// The two empty answers differ: null means that no index exists for this set and the caller must
// search for itself, while an empty list means the net has no test points in it. The pointer is
// good only while RunNumberingStep's net pass lasts.
const std::vector<int32_t>* clsMyCircuitBoard::pfNetProbePositions(const qsb::Fixture& set,
                                                                   int32_t NetID) const {
  if (&set != netIndexSet_) return nullptr;
  static const std::vector<int32_t> kNone;
  auto it = netProbePositions_.find(NetID);
  return it == netProbePositions_.end() ? &kNone : &it->second;
}

// Must run before the new number is written, since it reads the old one from the set. Number 0
// stands for no number and is not released.
void clsMyCircuitBoard::psReleaseNumber(const qsb::Fixture& set, int32_t index) {
  const int32_t old = set.TPNumber(index);
  if (old != 0 && !pfNumberUsedElsewhere(set, old, index)) CurrentMyFixture().SetNumberTaken(old, false);
}

// If positions 1 and 2 both carry 5, giving position 1 the number 8 leaves 5 taken; giving
// position 2 the number 9 then frees it. Giving 0 clears the number.
void clsMyCircuitBoard::psGiveNumber(qsb::Fixture& set, int32_t index, int32_t number) {
  const int32_t old = set.TPNumber(index);
  // Nothing is released here, but the mark is set again in case the table did not have it.
  if (old == number) {
    if (number != 0) CurrentMyFixture().SetNumberTaken(number, true);
    return;
  }
  psReleaseNumber(set, index);
  set.SetTPNumber(index, number);
  // The counts follow the write: one use less of the old number and one more of the new. Number 0
  // is counted like the others.
  if (&set == numberUseSet_) {
    psForgetNumberUse(set, old);
    ++numberUses_[number];
  }
  if (number != 0) CurrentMyFixture().SetNumberTaken(number, true);
}

void clsMyCircuitBoard::psTakeNumber(qsb::Fixture& set, int32_t index, int32_t number) {
  const int32_t old = set.TPNumber(index);
  if (old != number) {
    set.SetTPNumber(index, number);
    // The old number keeps its taken mark, yet its count must still drop, or a later clear within
    // the same scope would believe another test point carries it.
    if (&set == numberUseSet_) {
      psForgetNumberUse(set, old);
      ++numberUses_[number];
    }
  }
  if (number != 0) CurrentMyFixture().SetNumberTaken(number, true);
}

namespace {

// The commands that work on the main set fail without one, and the failure goes to the caller.
void RequireMainSet(const qsb::Fixture* set, const char* where) {
  if (!set) platform::Raise(platform::err::kObjectNotSet, where);
}

// The number shifted by the offset; past the 32-bit range the shift fails with an overflow.
int32_t Shifted(int32_t number, int32_t offset, const char* where) {
  // The sum is made in 64 bits because a signed 32-bit overflow is undefined in C++. 2147483647
  // shifted by 1 becomes 2147483648 here and is caught by the range test.
  const int64_t shifted = static_cast<int64_t>(number) + offset;
  if (shifted > INT32_MAX || shifted < INT32_MIN) platform::Raise(platform::err::kOverflow, where);
  return static_cast<int32_t>(shifted);
}

}  // namespace

// ---- Numbering steps ----

int32_t clsMyCircuitBoard::psNumberOneInOrder(clsPlaceProbes& step, qsb::Fixture& set, int32_t i,
                                              bool Selected, int32_t Offset, bool unlockZero,
                                              int32_t& lastNet) {
  // Numbers one test point and returns 1, or returns 0 if it is left alone. The side, the
  // selection and the lock are tested before anything is changed.
  const int32_t side = static_cast<int32_t>(set.TPSide(i));
  if (!step.OKToNumberOnSide(side)) return 0;
  if (Selected && !set.TPSelected(i)) return 0;
  const int32_t number = set.TPNumber(i);
  // A locked test point is passed over, except that unlockZero lets one without a number through.
  if (set.TPLocked(i) && !(unlockZero && number == 0)) return 0;
  const int32_t tpid = set.TPID(i);
  // In shift mode a test point's number is its own plus Offset, so 12 with an offset of 100
  // becomes 112, and the step's counter is not asked.
  const bool shift = step.IncrementSelected() == 2 && Selected;
  if (!TPNumbered(tpid, number, unlockZero)) {
    const int32_t net = set.TPNetID(i);
    // The net start is set before the step is asked for a number. It is judged against the last
    // test point that got this far, so skipped ones in between do not count: nets 4, 4, 7 give
    // start, no start, start.
    step.mbvNetStart = net != lastNet;
    lastNet = net;
    const int32_t given = shift ? Shifted(number, Offset, "RunNumberingStep") : step.Number();
    psTakeNumber(set, i, given);
    if (step.SetName()) set.SetTPName(i, step.NamePrefix() + platform::FormatInt(given));
  } else if (shift && set.TPSelected(i)) {
    // Test points that are already numbered are shifted too; outside shift mode they keep their
    // number.
    psTakeNumber(set, i, Shifted(number, Offset, "RunNumberingStep"));
  } else {
    return 0;
  }
  SetTPNumbered(tpid, true);
  step.TPIDChanged(*this, tpid, &set);
  Program().flags.gbDataChanged = true;
  return 1;
}

int32_t clsMyCircuitBoard::RunNumberingStep(clsPlaceProbes& cNumberProbes, bool /*UpdateCounts*/,
                                            qsb::Fixture* Fxr, bool Selected, int32_t Offset,
                                            bool IncludeNC) {
  // Runs in one of two ways: through the set in its present order, or net by net, with each net
  // numbering its own test points. An optional pass over the ground and power nets comes before
  // either.
  int32_t count = 0;
  try {
    if (!Fxr) return 0;
    // Opened before the first number is given, so the ground and power pass and the main pass
    // share one set of counts.
    NumberUseScope uses(*this, *Fxr);
    clsPlaceProbes& step = cNumberProbes;
    const bool unlockZero = step.UnlockZero();
    step.FirstUsedNumber = step.LastUsedNumber = step.NumberCount = 0;
    if (step.NumberFrom() == 0) step.SetNumberFrom(0);
    if (step.NumberGroundPowerFirst()) psNumberGroundPowerFirst(step, *Fxr, Selected, Offset);

    // Set order is used when a sort order is chosen or only selected points are to be numbered;
    // otherwise the nets lead.
    if (step.NumberSortOrder() != 0 || step.NumberSelected()) {
      const int32_t n = Fxr->TPCount();
      if (n > 0) MainWindow().SetProgressMax(n);
      int32_t lastNet = 0;
      for (int32_t i = 1; i <= n; ++i) {
        MainWindow().SetProgressValue(i);
        count += psNumberOneInOrder(step, *Fxr, i, Selected, Offset, unlockZero, lastNet);
      }
    } else {
      auto nets = colNets();
      if (nets->Count() > 0) MainWindow().SetProgressMax(nets->Count());
      // Numbering reorders nothing: each net's positions are looked up once for the pass.
      qsb::Fixture* current = CB && CB->Fixtures() ? CB->Fixtures()->Current().get() : nullptr;
      // The destructor drops the index even when a net's numbering throws, so later sorts or moves
      // never meet stale positions.
      struct NetIndex {
        clsMyCircuitBoard& b;
        ~NetIndex() {
          b.netIndexSet_ = nullptr;
          b.netProbePositions_.clear();
        }
      } netIndex{*this};
      if (current) {
        // Positions are added in rising order, so each net's list keeps the order of the set. The
        // index describes the board's current set, and pfNetProbePositions returns null for a
        // different one.
        netProbePositions_.clear();
        for (int32_t i = 1; i <= current->TPCount(); ++i)
          netProbePositions_[current->TPNetID(i)].push_back(i);
        netIndexSet_ = current;
      }
      int32_t place = 0;
      for (const auto& net : *nets) {
        MainWindow().SetProgressValue(place++);
        // The progress has already advanced, so skipped no-connect nets still count towards it.
        if (net->NoConnect() && !IncludeNC) continue;
        count += net->Number(step);
      }
    }
    return count;
  } catch (const platform::Error&) {
    // A number past the 32-bit range never wraps: the run stops where it is, the numbers given
    // so far stay, and the failure goes back to the caller.
    throw;
  } catch (...) {
    return 0;
  }
}

// An overflow gets its own text naming the highest number, 2147483647; other failures show their
// own description.
void gsReportNumberingFailure(const platform::Error& failure) {
  platform::MsgBox(failure.Number() == platform::err::kOverflow
                       ? "Probe numbers would pass " + platform::FormatInt(INT32_MAX) + ": numbering stopped."
                       : failure.Description(),
                   platform::MsgBoxStyle::OK, "Number Probes");
}

void clsMyCircuitBoard::psListGroundPowerTestPoints(const qsb::Fixture& set,
                                                    std::vector<int32_t>& positions) {
  // Fills the list with ground nets first, then power nets, grouped by net. The list is emptied
  // first, so without a board or nets the caller gets an empty one.
  positions.clear();
  struct Group {
    std::string name;
    std::vector<int32_t> positions;
  };
  std::vector<Group> ground, power;
  auto add = [](std::vector<Group>& groups, const std::string& name, int32_t position) {
    // Names that differ only in case share a group. The groups stay in the order in which they
    // were first met, which the sort below relies on.
    for (Group& g : groups)
      if (platform::EqualsNoCase(g.name, name)) {
        g.positions.push_back(position);
        return;
      }
    groups.push_back({name, {position}});
  };
  auto nets = CB ? CB->Nets() : nullptr;
  if (!nets) return;
  for (int32_t i = 1; i <= set.TPCount(); ++i) {
    auto net = nets->LookUpID(set.TPNetID(i));
    if (!net) continue;
    // Ground is tested first, so a net that is both ground and power is listed once, as ground.
    if (net->Class() == qsb::qviGCNetClass::qvNCGround)
      add(ground, net->Name(0), i);
    else if (net->Power())
      add(power, net->Name(0), i);
  }
  // Most positions first; equal counts with the group made last first.
  auto order = [](std::vector<Group>& groups) {
    // The reversal puts the latest group first and the stable sort keeps that order among equals.
    // Groups A, B and C with 2, 5 and 2 positions become C, B, A and then B, C, A.
    std::reverse(groups.begin(), groups.end());
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.positions.size() > b.positions.size(); });
  };
  order(ground);
  order(power);
  // All ground groups come before the power groups, however large the latter are.
  for (const auto* groups : {&ground, &power})
    for (const Group& g : *groups) positions.insert(positions.end(), g.positions.begin(), g.positions.end());
}

void clsMyCircuitBoard::psNumberGroundPowerFirst(clsPlaceProbes& step, qsb::Fixture& set, bool Selected,
                                                 int32_t Offset) {
  const bool unlockZero = step.UnlockZero();
  const bool incrementNetNumbers = step.IncrementNetNumbers();
  const int16_t sortOrder = step.NumberSortOrder();
  // The step's options come back as they were, its changed marks with them.
  struct Restore {
    // Restoring in a destructor also covers an overflow raised in mid-run. The two changed flags
    // are put back after the setters, so any mark the setters leave on them is undone.
    clsPlaceProbes& step;
    bool increment;
    int16_t sort;
    bool changed;
    bool macroChanged;
    ~Restore() {
      step.SetIncrementNetNumbers(increment);
      step.SetNumberSortOrder(sort);
      step.ParametersChanged = changed;
      Program().flags.gbMacroChanged = macroChanged;
    }
  } restore{step, incrementNetNumbers, sortOrder, step.ParametersChanged, Program().flags.gbMacroChanged};
  // Changed only after restore has captured the old values; the other way round, the temporary
  // ones would be restored.
  step.SetNumberSortOrder(0);
  step.SetIncrementNetNumbers(true);
  std::vector<int32_t> positions;
  psListGroundPowerTestPoints(set, positions);
  // The positions come grouped by net, so comparing with the previous net is enough to find where
  // each net starts.
  int32_t lastNet = 0;
  for (int32_t i : positions) psNumberOneInOrder(step, set, i, Selected, Offset, unlockZero, lastNet);
}

int32_t clsMyCircuitBoard::PadProbeNumber(int32_t PadIndex, int32_t Side, std::string& ProbeSeries) const {
  // A pad without a test point gives the series "None" and 0. If the pad's TPID is not in the main
  // set, the result is 0 too, but ProbeSeries keeps the caller's text.
  const int32_t tpid = PadTPID(PadIndex, Side);
  if (tpid < 1) {
    ProbeSeries = "None";
    return 0;
  }
  const int32_t index = GetTPIndex(movCBTestPoints.get(), tpid);
  if (index < 1) return 0;
  ProbeSeries = gfGetProbeTypeName(movCBTestPoints->TPFamily(index));
  return movCBTestPoints->TPNumber(index);
}

// ---- Numbering commands ----

void clsMyCircuitBoard::NumberProbe(int32_t TPIndex) {
  if (!movCBTestPoints || TPIndex < 1 || TPIndex > movCBTestPoints->TPCount()) return;
  qsb::Fixture& set = *movCBTestPoints;
  // Released before the search, so the point's own old number is among the free ones again, unless
  // another test point still carries it.
  psReleaseNumber(set, TPIndex);
  const int32_t number = CurrentMyFixture().NextFreeNumber(1);
  set.SetTPNumber(TPIndex, number);
  CurrentMyFixture().SetNumberTaken(number, true);
  SetTPNumbered(set.TPID(TPIndex), true);
  int32_t& last = Program().flags.glLastProbeNumber;
  // The last number only rises here; a lower number filling a gap leaves it alone.
  if (number > last) last = number;
  if (set.TPNetID(TPIndex) > 0)
    if (auto net = GetNetFromNetID(set.TPNetID(TPIndex))) net->SetNumbered(true);
  Program().flags.gbDataChanged = true;
}

bool clsMyCircuitBoard::PromptForNumber(int32_t TPIndex, int32_t& llvNumber, qsb::Fixture* Fxr,
                                        int32_t NewNumber, bool NoPrompt) {
  try {
    qsb::Fixture* set = Fxr ? Fxr : movCBTestPoints.get();
    if (!set || TPIndex < 1 || TPIndex > set->TPCount()) return false;
    const int32_t current = set->TPNumber(TPIndex);
    // Without a prompt, NewNumber takes the same path as a typed answer. The question about a
    // number already in use can therefore still appear.
    const std::string answer = NoPrompt ? platform::FormatInt(NewNumber)
                                        : platform::InputBox("Enter the new number!", "Edit Test Point",
                                                             platform::FormatInt(current));
    // An empty answer, such as a cancelled box, ends the edit before llvNumber is touched. Once an
    // answer has been parsed, llvNumber holds it even if the user then says No.
    if (answer.empty()) return false;
    llvNumber = LeadingNumber(answer);
    if (CurrentMyFixture().NumberTaken(llvNumber) &&
        platform::MsgBox("Number " + platform::FormatInt(llvNumber) + " is already used.  Continue?",
                         MsgBoxStyle::YesNo, "Edit Number") == MsgBoxResult::No)
      return false;
    psGiveNumber(*set, TPIndex, llvNumber);
    SetTPNumbered(set->TPID(TPIndex), true);
    if (set->TPNetID(TPIndex) > 0)
      if (auto net = GetNetFromNetID(set->TPNetID(TPIndex))) net->SetNumbered(true);
    MainWindow().RedrawViewPorts();  // both views show the new number
    Program().flags.gbDataChanged = true;
    // Read after psGiveNumber, since that call may have freed the old highest number as well as
    // taken a new one.
    Program().flags.glLastProbeNumber = CurrentMyFixture().LastNumberTaken();
    return true;
  } catch (...) {
    return false;
  }
}

int32_t clsMyCircuitBoard::NumberProbesOnNet(clsNet& lMyNet, bool Increment) {
  try {
    if (!movCBTestPoints) return 0;
    qsb::Fixture& set = *movCBTestPoints;
    std::vector<int32_t> probes;
    // Probes on both sides are gathered. The first one's number is the default answer below, so a
    // net without probes has to leave here.
    if (set.NetProbes(lMyNet.NetID, qsb::qviSides::qvAny, probes) <= 0 || probes.empty() || probes[0] < 1)
      return 0;
    const std::string answer =
        Increment ? platform::InputBox("Enter the start number!", "Number Probes On Net Sequentially",
                                       platform::FormatInt(set.TPNumber(probes[0])))
                  : platform::InputBox("Enter the new number!", "Number Probes On Net",
                                       platform::FormatInt(set.TPNumber(probes[0])));
    if (answer.empty()) return 0;
    int32_t number = LeadingNumber(answer);
    if (CurrentMyFixture().NumberTaken(number) &&
        platform::MsgBox("The number " + platform::FormatInt(number) + " is already used.  Continue?",
                         MsgBoxStyle::YesNo, "Edit Number") == MsgBoxResult::No)
      return 0;
    // Checked before the first number is given, so a run that cannot fit changes nothing. Starting
    // at 2147483646, three probes would need 2147483648; the raise ends in the handler below and
    // the result is 0.
    if (Increment && static_cast<int64_t>(number) + static_cast<int64_t>(probes.size()) - 1 > INT32_MAX)
      platform::Raise(platform::err::kOverflow, "NumberProbesOnNet");
    int32_t count = 0;
    for (int32_t i : probes) {
      psTakeNumber(set, i, number);
      SetTPNumbered(set.TPID(i), true);
      ++count;
      // No step after the last probe: a run that ends exactly at 2147483647 would otherwise
      // overflow on an increment nobody needs.
      if (Increment && count < static_cast<int32_t>(probes.size())) ++number;
    }
    Program().flags.gbDataChanged = true;
    lMyNet.SetNumbered(true);
    return count;
  } catch (...) {
    return 0;
  }
}

void clsMyCircuitBoard::NumberProbesOnPart(qsb::CircuitBoard& lCB, qsb::Part& lPart,
                                           clsPlaceProbes& cPlaceProbes, bool SortByPinOrder,
                                           int32_t ViewSide) {
  // Finds the test points under the part's pins, then numbers those not yet numbered from the
  // step's counter. The set is left sorted by number, so positions held by a caller no longer fit
  // afterwards.
  try {
    if (!movCBTestPoints) return;
    qsb::Fixture& set = *movCBTestPoints;
    NumberUseScope uses(*this, set);
    if (!SortByPinOrder) {
      const int32_t sort = cPlaceProbes.NumberSortOrder();
      // The cast is made only for values from 0 to 10; with another value the set keeps its
      // present order.
      if (sort >= 0 && sort <= 10) set.SetSort(static_cast<qsb::qviSortTestPoints>(sort));
    }
    // Per pin, the first test point inside the pin's pad on the side.
    auto layer = gfGetSideLayer(&lCB, ViewSide);
    std::vector<int32_t> positions;
    for (int32_t pin = 1; pin <= lPart.PinCount(); ++pin) {
      int32_t found = 0;
      const int32_t pad = layer ? layer->FindPad(lPart.PinX(pin), lPart.PinY(pin)) : 0;
      if (pad >= 1) {
        const float x = layer->PadX(pad), y = layer->PadY(pad);
        const float w = layer->PadWidth(pad) / 2, h = layer->PadHeight(pad) / 2;
        // The test is a box of half the pad's size around its centre: a pad at X 1.0 with width
        // 0.06 accepts a test point at 1.02 but not at 1.04.
        for (int32_t i = 1; i <= set.TPCount() && found == 0; ++i)
          if (static_cast<int32_t>(set.TPSide(i)) == ViewSide && std::fabs(set.TPX(i) - x) <= w &&
              std::fabs(set.TPY(i) - y) <= h)
            found = i;
      }
      positions.push_back(found);
    }
    // Without pin order, the numbers follow the set. Pins that found positions 9, 0 and 4 give 9,
    // 4 in pin order and 4, 9 here; the 0 means nothing was found and is dropped below.
    if (!SortByPinOrder) std::sort(positions.begin(), positions.end());
    // The positions name test points of the order taken above; the TPIDs stay when it changes.
    std::vector<int32_t> tpids;
    for (int32_t i : positions)
      if (i > 0) tpids.push_back(set.TPID(i));
    for (int32_t tpid : tpids) {
      const int32_t i = GetTPIndex(&set, tpid);
      // The position is looked up afresh for each TPID. A test point found through two pins is
      // listed twice, but once it has a number other than 0 its mark stops a second one.
      if (i < 1 || TPNumbered(tpid, set.TPNumber(i), cPlaceProbes.UnlockZero())) continue;
      psTakeNumber(set, i, cPlaceProbes.Number());
      SetTPNumbered(tpid, true);
      cPlaceProbes.TPIDChanged(*this, tpid, &set);
    }
    set.SetSort(qsb::qviSortTestPoints::qvSortTPByNumber);
    Program().flags.gbDataChanged = true;
  } catch (...) {
  }
}

void clsMyCircuitBoard::SetNumbersOnSelectedTestPoints(bool SetToZero, int32_t Increment) {
  RequireMainSet(movCBTestPoints.get(), "SetNumbersOnSelectedTestPoints");
  qsb::Fixture& set = *movCBTestPoints;
  // The flag is set whichever way the walk ends: the numbers shifted before a failure stay.
  struct Changed {
    ~Changed() { Program().flags.gbDataChanged = true; }
  } changed;
  for (int32_t i = 1; i <= set.TPCount(); ++i) {
    if (!set.TPSelected(i)) continue;
    if (SetToZero) {
      set.SetTPNumber(i, 0);
      SetTPNumbered(set.TPID(i), false);
    } else {
      // Increment may be negative. Each number is shifted on its own, so gaps between the selected
      // numbers stay as they were.
      psTakeNumber(set, i, Shifted(set.TPNumber(i), Increment, "SetNumbersOnSelectedTestPoints"));
    }
  }
}

bool clsMyCircuitBoard::ClearProbeNumber(int32_t Index) {
  if (!movCBTestPoints || Index < 1 || Index > movCBTestPoints->TPCount()) return false;
  qsb::Fixture& set = *movCBTestPoints;
  // A locked test point keeps its number. True means that the clear went through, even if the
  // number was already 0, so the callers' counts include such points.
  if (ProbeLocked(set.TPID(Index))) return false;
  psGiveNumber(set, Index, 0);
  SetTPNumbered(set.TPID(Index), false);
  return true;
}

int32_t clsMyCircuitBoard::ClearAllTestPointNumbers() {
  if (!movCBTestPoints) return 0;
  // Each clear asks whether the old number is still in use. Counting once saves a walk through the
  // whole set for each test point.
  NumberUseScope uses(*this, *movCBTestPoints);
  int32_t count = 0;
  for (int32_t i = 1; i <= movCBTestPoints->TPCount(); ++i)
    if (ClearProbeNumber(i)) ++count;
  if (movNets_)
    for (const auto& net : *movNets_) net->SetNumbered(false);
  // Taken after the clears, so it reflects the numbers that locked test points have kept.
  Program().flags.glLastProbeNumber = CurrentMyFixture().LastNumberTaken();
  Program().flags.gbDataChanged = true;
  return count;
}

int32_t clsMyCircuitBoard::ClearTestPointNumbers(int32_t ClearFrom, int32_t ClearTo) {
  RequireMainSet(movCBTestPoints.get(), "ClearTestPointNumbers");
  NumberUseScope uses(*this, *movCBTestPoints);
  int32_t count = 0;
  for (int32_t i = 1; i <= movCBTestPoints->TPCount(); ++i) {
    const int32_t n = movCBTestPoints->TPNumber(i);
    // Both ends belong to the range: 10 to 12 clears 10, 11 and 12. Locked test points within it
    // are kept and not counted.
    if (n >= ClearFrom && n <= ClearTo && ClearProbeNumber(i)) ++count;
  }
  Program().flags.gbDataChanged = true;
  return count;
}

int32_t clsMyCircuitBoard::ClearSelectedTestPointNumbers() {
  RequireMainSet(movCBTestPoints.get(), "ClearSelectedTestPointNumbers");
  NumberUseScope uses(*this, *movCBTestPoints);
  int32_t count = 0;
  // The selection is tested first, so an unselected test point is not touched; a selected but
  // locked one is refused by ClearProbeNumber.
  for (int32_t i = 1; i <= movCBTestPoints->TPCount(); ++i)
    if (movCBTestPoints->TPSelected(i) && ClearProbeNumber(i)) ++count;
  Program().flags.glLastProbeNumber = CurrentMyFixture().LastNumberTaken();
  Program().flags.gbDataChanged = true;
  return count;
}

int32_t clsMyCircuitBoard::ClearLockedProbeNumbers() {
  if (!movCBTestPoints) return 0;
  NumberUseScope uses(*this, *movCBTestPoints);
  qsb::Fixture& set = *movCBTestPoints;
  int32_t count = 0;
  for (int32_t i = 1; i <= set.TPCount(); ++i) {
    if (!set.TPLocked(i)) continue;
    // Calls psGiveNumber directly, because ClearProbeNumber refuses locked test points. The lock
    // itself stays on.
    psGiveNumber(set, i, 0);
    SetTPNumbered(set.TPID(i), false);
    ++count;
  }
  if (count) Program().flags.gbDataChanged = true;
  return count;
}

// Takes the numbered mark off test points whose number is 0, so a run can number them without
// UnlockZero. The lock flag is a separate thing and is not changed.
void clsMyCircuitBoard::Unlock0NumberedProbes() {
  RequireMainSet(movCBTestPoints.get(), "Unlock0NumberedProbes");
  for (int32_t i = 1; i <= movCBTestPoints->TPCount(); ++i)
    if (movCBTestPoints->TPNumber(i) == 0) SetTPNumbered(movCBTestPoints->TPID(i), false);
  Program().flags.gbDataChanged = true;
}

// Takes off the locks alone; numbers and numbered marks stay, so a later run still treats these
// test points as numbered.
void clsMyCircuitBoard::ClearAllLockedProbes() {
  if (!movCBTestPoints) return;
  for (int32_t i = 1; i <= movCBTestPoints->TPCount(); ++i) movCBTestPoints->SetTPLocked(i, false);
}

}  // namespace qx
