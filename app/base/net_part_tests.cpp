/*
 * Finds, creates and edits the test records attached to nets and parts, and counts nets, parts and
 * tests for captions. A net's record is looked up by the current tester's key from the program
 * state, a part's by a tester key followed by the test type number. Plain lookups return null when
 * there is no record, while the get-or-add functions create one, key it and put it in the
 * collection, where the next lookup finds it. The net counts share one walk that takes the
 * condition as a callable. The rest recolours nets, retypes pads and turns codes into display
 * names.
 */
#include "app/base/net_part_tests.h"

#include <cmath>
#include "app/base/fixture_lookups.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"

#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/devices/test_jet.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"

namespace qx {
namespace {

// The condition runs once for each net and may have side effects; gfCountNoConnectNets uses this
// to raise a second counter in the same walk.
template <typename Test>
int32_t CountNets(qsb::CircuitBoard* board, Test test) {
  if (!board) return 0;
  int32_t count = 0;
  for (const auto& net : *board->Nets())
    if (test(*net)) ++count;
  return count;
}

}  // namespace

namespace {

// The net's test of the current tester; with no tester key, the net's unkeyed test.
std::shared_ptr<qsb::NetTest> CurrentNetTest(qsb::Net* net) {
  return gfGetNetTest(net, Program().tables.currentTesterKey);
}

}  // namespace

std::shared_ptr<qsb::NetTest> gfGetOrAddNetTest(qsb::Net* net) {
  if (!net) return nullptr;
  const std::string& key = Program().tables.currentTesterKey;
  auto test = CurrentNetTest(net);  // an unkeyed test is found, never added twice
  if (!test) {
    test = std::make_shared<qsb::NetTest>();
    // The record carries the same key that it is filed under in the net's collection.
    test->SetKey(key);
    net->Tests().Add(test, key);
  }
  return test;
}

int32_t gfGetNetMinProbeCount(qsb::Net* net) {
  // Reading the minimum does not create a record; a net without one needs 0 probes.
  const auto test = CurrentNetTest(net);
  return test ? test->MinProbeCount() : 0;
}

std::string gfToggleNetTestFlag(qsb::Net* net, int16_t flag, bool state) {
  // The record is fetched before the flag is looked at, so even an unknown flag number can add an
  // empty test to the net.
  const auto test = gfGetOrAddNetTest(net);
  if (!test) return "";
  // The caller passes the present state and the opposite is stored. With flag 1 and state false,
  // SetNoProbe(true) runs and "No Probe" comes back, read from the record itself.
  const bool value = !state;
  switch (flag) {
    case 1: test->SetNoProbe(value); return test->NoProbe() ? "No Probe" : "Probe";
    case 2: test->SetNoAccess(value); return test->NoAccess() ? "No Access" : "Accessible";
    case 3: test->SetNoManual(value); return test->NoManual() ? "No Manual" : "Manual";
    case 4: test->SetCritical(value); return test->Critical() ? "Critical" : "Non-Critical";
    case 5: test->SetDualStage(value); return test->DualStage() ? "Dual Stage" : "Single Stage";
    default: return "";
  }
}

std::string gfGetNetProbesCaption(qsb::Net* net) {
  if (!net) return "";
  const int32_t placed = net->IsProbed(qsb::qviSides::qvAny);
  const int32_t minimum = gfGetNetMinProbeCount(net);
  // A minimum of 0 or 1 is left out of the caption. One probe placed out of three gives "Probes (1
  // of 3)", while a minimum of 1 gives "Probes (1)".
  if (minimum < 2) return "Probes (" + std::to_string(placed) + ")";
  return "Probes (" + std::to_string(placed) + " of " + std::to_string(minimum) + ")";
}

int32_t gfCountNoConnectNets(qsb::CircuitBoard* board, int32_t& trueNoConnects) {
  return CountNets(board, [&](qsb::Net& net) {
    if (!net.NoConnect()) return false;
    // The caller's counter is raised but not reset, so it must be set to 0 before the call.
    if (net.Class() == qsb::qviGCNetClass::qvNCInternalNoConnect) ++trueNoConnects;
    return true;
  });
}

int32_t gfCountNoConnectNetsOnSide(qsb::CircuitBoard& board, int32_t side, int32_t probeCondition,
                                   bool& internalOnly) {
  const auto sides = static_cast<qsb::qviSides>(side);
  return CountNets(&board, [&](qsb::Net& net) {
    if (!net.NoConnect()) return false;
    // Sides 3 and 4 skip the side test and let nets through wherever they are.
    if (!(side == 4 || side == 3 || net.OnSide(sides, false))) return false;
    if (internalOnly && net.Class() != qsb::qviGCNetClass::qvNCInternalNoConnect) return false;
    // 0 ignores probing, -1 keeps nets without a probe on the given side, and a positive number is
    // a minimum: 2 keeps nets with two or three probes and drops those with one.
    if (probeCondition == 0) return true;
    const int32_t probed = net.IsProbed(sides);
    return probeCondition == -1 ? probed == 0 : probed >= probeCondition;
  });
}

int32_t gfCountBScanNets(qsb::CircuitBoard* board) {
  return CountNets(board, [](qsb::Net& net) { return net.Coverage() != qsb::qviCoverage::qvCNone; });
}

int32_t gfCountHiddenOnlyNets(qsb::CircuitBoard* board) {
  return CountNets(
      board, [](qsb::Net& net) { return net.Status(qsb::qviNetStatusType::qvNSConnectsToHiddenPartsOnly); });
}

int32_t gfCountProbedNets(qsb::CircuitBoard* board) {
  return CountNets(board, [](qsb::Net& net) { return net.IsProbed(qsb::qviSides::qvAny) > 0; });
}

int32_t gfCountSelectedParts(qsb::CircuitBoard& board) {
  int32_t count = 0;
  // Uses the same tag mark as gfIsSelectedPartOnNet.
  for (const auto& part : *board.Parts())
    if (platform::ContainsNoCase(part->Tag(), "|SLCTD")) ++count;
  return count;
}

int32_t gfCountPartTestsOfType(qsb::CircuitBoard& board, int32_t testType) {
  int32_t count = 0;
  for (const auto& part : *board.Parts())
    for (const auto& test : part->Tests())
      if (static_cast<int32_t>(test->TestType()) == testType) ++count;
  return count;
}

std::string gfGetNetCountsCaption(bool includeNC, bool includeBS, bool includeHidden,
                                  qsb::CircuitBoard* board) {
  // The counter demands this variable, but the caption does not show it. Without a board all three
  // counts are 0.
  int32_t trueNoConnects = 0;
  return std::string(includeNC ? "Inc NC: " : "Exc NC: ") +
         std::to_string(gfCountNoConnectNets(board, trueNoConnects)) + ", " +
         (includeBS ? "Inc BS: " : "Exc BS: ") + std::to_string(gfCountBScanNets(board)) + ", " +
         (includeHidden ? "Inc Hidden: " : "Exc Hidden: ") + std::to_string(gfCountHiddenOnlyNets(board));
}

void gsColorNetsOfClass(qsb::Product& product, int32_t netClass, int32_t color) {
  for (const auto& board : product.CircuitBoards())
    for (const auto& net : *board->Nets())
      net->SetColor(static_cast<int32_t>(net->Class()) == netClass ? color : 0);
}

std::shared_ptr<qsb::PartTest> gfGetPartTest(qsb::Part* part, const std::string& key) {
  if (!part) return nullptr;
  // A standard exception from the lookup is taken as "no such test", which lets
  // gfGetOrAddPartTestByKey go on and create one.
  try {
    return part->Tests().Item(std::string_view(key));
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::shared_ptr<qsb::PartTest> gfGetOrAddPartTest(qsb::Part* part, int32_t testType) {
  return gfGetOrAddPartTestByKey(part, testType, Program().tables.currentTesterKey, "", 0);
}

std::shared_ptr<qsb::PartTest> gfGetOrAddPartTestByKey(qsb::Part* part, int32_t testType,
                                                       const std::string& testerKey,
                                                       const std::string& preAmp, int32_t method) {
  if (!part) return nullptr;
  // Tester key "A" and type 6 give "A6", so a part can hold one test per tester and type.
  const std::string key = testerKey + std::to_string(testType);
  // A test already there is returned unchanged; the pre-amp and method passed in apply to a new
  // test only.
  if (auto found = gfGetPartTest(part, key)) return found;
  auto test = std::make_shared<qsb::PartTest>();
  test->SetTestType(static_cast<qsb::qviPartTestType>(testType));
  test->SetKey(key);
  // Runs for types 2, 6 and 7 only; other types get a record without these settings. The steps run
  // in order, so when one throws, those after it are not carried out.
  auto finish = [&](qsb::qviTestJetProbeType probeType) {
    gsCopyPartGeometryToTestJet(part, *test);
    auto& jet = test->TestJet();
    if (testType == 2) jet.SetMethod(static_cast<qsb::qviTestJetMethod>(method));
    jet.SetPreAmp(preAmp);
    jet.SetProbeType(probeType);
  };
  try {
    if (testType == 2)
      finish(qsb::qviTestJetProbeType::qvTJPTTestJet);
    else if (testType == 6)
      finish(qsb::qviTestJetProbeType::qvTJPTVTEP);
    else if (testType == 7)
      finish(qsb::qviTestJetProbeType::qvTJPTCoverExtend);
  } catch (const std::exception&) {
    // a failing step is skipped; the test is still added
  }
  part->Tests().Add(test, key);
  return test;
}

std::shared_ptr<qsb::PartTest> gfFindTestJetTest(qsb::Part* part, const std::string& text) {
  if (!part) return nullptr;
  try {
    for (const auto& test : part->Tests()) {
      const auto type = static_cast<int32_t>(test->TestType());
      // These are the types that gfGetOrAddPartTestByKey gives a probe type. The text may stand
      // anywhere in the key, so "A" finds "A6", and the first match in the part's order wins.
      if ((type == 2 || type == 6 || type == 7) && platform::ContainsNoCase(test->Key(), text)) return test;
    }
  } catch (const std::exception&) {
  }
  return nullptr;
}

void gsCopyPartGeometryToTestJet(qsb::Part* part, qsb::PartTest& test) {
  // A part without a positive width has no usable geometry, and the test keeps what it had.
  if (!part || !(part->Width() > 0)) return;
  auto& jet = test.TestJet();
  jet.SetWidth(part->Width());
  jet.SetHeight(part->Height());
  jet.SetXCenter(part->XCenter());
  jet.SetYCenter(part->YCenter());
  jet.SetRotation(part->Rotation());
  // The angle is brought into 0 to 360 for the comparison only; the stored rotation stays as
  // given. At -90 the remainder is -90, plus 360 is 270, so a part 2 wide and 1 high gives a width
  // of 1 and a height of 2. Only exact quarter turns swap the sides: 89.9 does not.
  float turn = std::fmod(part->Rotation(), 360.0f);
  if (turn < 0) turn += 360.0f;
  if (turn == 90.0f || turn == 270.0f) {
    jet.SetWidth(part->Height());
    jet.SetHeight(part->Width());
  }
}

bool gfIsBScanLogicPart(qsb::Part& part) {
  // At least 16 pins are needed, and the part type must match in letter case.
  if (part.PinCount() <= 15 || part.PartType() != "LOGIC") return false;
  bool seen[4] = {false, false, false, false};
  for (int32_t pin = 1; pin <= part.PinCount(); ++pin) {
    const auto type = static_cast<int32_t>(part.PinBoundaryScanType(pin));
    // Types 5 to 8 map to slots 0 to 3, so type 7 marks slot 2. The part passes only when all four
    // occur on its pins, however often.
    if (type >= 5 && type <= 8) seen[type - 5] = true;
  }
  return seen[0] && seen[1] && seen[2] && seen[3];
}

void gsRetypePadsForDeviceType(const std::string& partName, const std::string& deviceType) {
  const bool conn = deviceType == "CONN";
  if (!conn && deviceType != "TESTPOINT") return;
  const auto product = CurrentSession().CurrentProduct();
  if (!product) return;
  using qsb::qviPadType;
  for (const auto& board : product->CircuitBoards()) {
    const auto top = gfFindLayer(board.get(), "Top", 0);
    const auto bottom = gfFindLayer(board.get(), "Bottom", 0);
    for (const auto& part : *board->Parts()) {
      if (!part->Device() || part->Device()->PartName() != partName) continue;
      if (part->PinCount() != 1) continue;  // only single-pin parts; the others are left as they are
      const float x = part->PinX(1), y = part->PinY(1);
      // Returns true only when a pad was found at the pin's position, accepted and changed. The
      // callers below rely on this: the opposite layer is touched only after the first one
      // succeeded. A missing layer counts as a failure.
      auto retype = [&](qsb::Layer* layer, bool (*accept)(qviPadType), qviPadType to) {
        if (!layer) return false;
        const int32_t pad = layer->FindPad(x, y);
        if (pad <= 0 || !accept(layer->QVPadType(pad))) return false;
        layer->SetQVPadType(pad, to);
        layer->ClearPadType(pad);
        return true;
      };
      auto any = [](qviPadType) { return true; };
      if (conn) {
        // A part that is not on the top is treated as a bottom part. For one on the top, a via
        // there becomes qvPTTHPin, and then the pad at the same position on the bottom becomes
        // qvPTLeg, whatever it was.
        qsb::Layer* own = part->Side() == qsb::qviSides::qvTop ? top.get() : bottom.get();
        qsb::Layer* other = own == top.get() ? bottom.get() : top.get();
        if (retype(
                own, [](qviPadType t) { return t == qviPadType::qvPTVia; }, qviPadType::qvPTTHPin))
          retype(other, any, qviPadType::qvPTLeg);
      } else {
        // The top layer decides here, whichever side the part is on; if its pad is neither of the
        // two accepted types, the bottom stays unchanged.
        if (retype(
                top.get(),
                [](qviPadType t) { return t == qviPadType::qvPTLeg || t == qviPadType::qvPTTHPin; },
                qviPadType::qvPTVia))
          retype(bottom.get(), any, qviPadType::qvPTVia);
      }
    }
  }
}

bool gfDevicesHaveType(qsb::Devices& devices, const std::string& text) {
  for (const auto& device : devices)
    if (platform::ContainsNoCase(device->DeviceType(), text)) return true;
  return false;
}

std::string gfGetAccessTypeName(int32_t accessType) {
  // The position in the table is the code, so 2 gives "No Probe". A new name belongs at the end,
  // and the limit of 8 below must grow with it.
  static constexpr const char* kNames[] = {"Accessible", "No Access",  "No Probe", "Preferred",
                                           "Mandatory",  "Unreliable", "Critical", "Extra"};
  return accessType >= 0 && accessType < 8 ? kNames[accessType] : "";
}

std::string gfGetBScanTypeName(int32_t coverage, int32_t netClass) {
  // The net class is tested before the coverage: classes 3 and 4 give "None" even with coverage 2.
  // Class 6 matters only at coverage 0, and an unknown coverage gives an empty text, not "None".
  if (netClass == 3 || netClass == 4) return "None";
  switch (coverage) {
    case 0: return netClass == 6 ? "TAP Port" : "None";
    case 1:
    case 5: return "Out Only";
    case 2: return "Interconnect";
    case 3: return "Bidir";
    case 4: return "In Only";
    default: return "";
  }
}

}  // namespace qx
