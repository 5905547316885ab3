// Probes a net needs and the readiness of nets, pins and parts on a small hand-made board, under
// the test plan's probing and set-up criteria.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "app/model/tester_rules.h"
#include "app/probes/completion.h"
#include "app/testers/tester_list.h"
#include "app/testers/tester_selection.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/devices/power.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/one_board_fixture.h"

namespace qx::test {
namespace {

using qsb::qviSides;

class NetCompletionTest : public OneBoardTest {
 protected:
  void SetUp() override {
    OneBoardTest::SetUp();
    TesterEntry tester;
    tester.TesterName = "T";
    tester.TesterKey = "TK|";
    tester.ProbePermAmp = 500;
    tester.ProbesPerSignalNets = 100;
    tester.IncludePowerReturn = true;
    tester.Jobs.push_back({});
    TesterTrack().gTesters = {tester};
    Plan(0);
    Program().window.designViewMode = 1;
    probes = board->Fixtures()->Add("MFK|", "MFK|");
    board->Fixtures()->SetCurrent(probes);
  }
  void Plan(int preset) {
    JobEntry& plan = TesterTrack().gTesters[0].Jobs[0];
    gsResetJobCriteria(preset, plan.TesterList, plan.CBDefList, plan.ProbesList);
    gsSelectTesterAndJob(0, 0);
  }
  void SetProbing(size_t index, bool on) {
    TesterTrack().gProbesList[index] = on;
    gsPublishTesterRules();
  }
  void SetSetup(size_t index, bool on) {
    TesterTrack().gTesterList[index] = on;
    gsPublishTesterRules();
  }
  std::shared_ptr<qsb::Net> AddNet(const std::string& name, qviSides side) {
    auto net = board->Nets()->Add(name, ++lastID);
    net->psSetSide(side);
    return net;
  }
  void Probe(const qsb::Net& net, qviSides side, int count = 1) {
    for (int i = 0; i < count; ++i) {
      ++lastProbe;
      probes->TPAddWithNet(lastProbe, "P" + std::to_string(lastProbe), lastProbe, 0, side, 0.035f, net.ID());
    }
  }
  std::pair<int32_t, std::string> Status(qsb::Net& net) {
    std::string text;
    const int32_t s = gfGetNetProbeCompletion(&net, text);
    return {s, text};
  }
  std::shared_ptr<qsb::Fixture> probes;
  int32_t lastID = 0;
  int32_t lastProbe = 0;
};

TEST_F(NetCompletionTest, SidesTestsAndExcusedNets) {
  auto both = AddNet("BOTH", qviSides::qvBoth);
  Probe(*both, qviSides::qvBottom);
  EXPECT_EQ(Status(*both), std::make_pair(2, std::string("1")));
  SetProbing(1, true);  // "Probe Both Sides Each Net"
  EXPECT_EQ(Status(*both), std::make_pair(0, std::string("1")));
  Probe(*both, qviSides::qvTop);
  EXPECT_EQ(Status(*both), std::make_pair(2, std::string("2")));

  // A net on both sides with only a top probe: top probing allowed counts any side, else the
  // bottom alone.
  auto topProbed = AddNet("TOPPROBED", qviSides::qvBoth);
  Probe(*topProbed, qviSides::qvTop);
  Plan(0);
  EXPECT_EQ(Status(*topProbed).first, 2);
  SetProbing(2, false);
  EXPECT_EQ(Status(*topProbed).first, 0);

  auto top = AddNet("TOPONLY", qviSides::qvTop);
  EXPECT_EQ(Status(*top).first, 1);
  SetProbing(2, true);
  EXPECT_EQ(Status(*top).first, 0);
  auto bottom = AddNet("BOTTOMONLY", qviSides::qvBottom);
  Probe(*bottom, qviSides::qvTop);  // counted on any side
  EXPECT_EQ(Status(*bottom).first, 2);
  auto internal = AddNet("INNER", qviSides::qvInternal);
  Probe(*internal, qviSides::qvTop);
  EXPECT_EQ(Status(*internal), std::make_pair(0, std::string("0")));

  Program().tables.currentTesterKey = "TK|";
  auto tested = AddNet("TESTED", qviSides::qvBottom);
  Probe(*tested, qviSides::qvBottom, 3);
  auto test = gfGetOrAddNetTest(tested.get());
  ASSERT_TRUE(test);
  test->SetMinProbeCount(4);
  EXPECT_EQ(Status(*tested), std::make_pair(0, std::string("3 of 4")));
  test->SetNoProbe(true);
  EXPECT_EQ(Status(*tested).first, 1);

  // The excuses in their order, each only while the plan leaves that kind of net out.
  Plan(0);
  auto nc = AddNet("NC", qviSides::qvBottom);
  nc->SetNoConnect(true);
  EXPECT_EQ(Status(*nc).first, 0);  // the in-circuit plan includes no-connect nets
  SetProbing(0, false);
  EXPECT_EQ(Status(*nc).first, 1);
  SetProbing(0, true);  // nets without pins count as no-connect too
  auto scanned = AddNet("BSCAN", qviSides::qvBottom);
  scanned->SetCoverage(qsb::qviCoverage::qvCComplete);
  EXPECT_EQ(Status(*scanned).first, 1);
  SetProbing(3, true);
  EXPECT_EQ(Status(*scanned).first, 0);
  auto hidden = AddNet("HIDDEN", qviSides::qvBottom);
  hidden->SetStatus(qsb::qviNetStatusType::qvNSConnectsToHiddenPartsOnly, true);
  EXPECT_EQ(Status(*hidden).first, 1);
  SetProbing(4, true);
  EXPECT_EQ(Status(*hidden).first, 0);

  // Outside the probe placement design view an incomplete net shows as don't care.
  EXPECT_EQ(gfGetNetCompletionStatus(hidden.get()), 0);
  Program().window.designViewMode = 2;
  EXPECT_EQ(gfGetNetCompletionStatus(hidden.get()), 1);
  EXPECT_EQ(gfGetNetCompletionStatus(nullptr), 2);
}

TEST_F(NetCompletionTest, CurrentLimitGroundAndPowerReturn) {
  auto vcc = AddNet("VCC", qviSides::qvBottom);
  vcc->PowerSupplyDef("VCC", "5", "2.2", "GND");
  EXPECT_EQ(gfGetProbesForCurrentLimit(vcc.get()), 5);
  vcc->Power()->SetCurrentLimit(1.5f);
  EXPECT_EQ(gfGetProbesForCurrentLimit(vcc.get()), 3);
  Probe(*vcc, qviSides::qvBottom, 2);
  EXPECT_EQ(Status(*vcc), std::make_pair(0, std::string("2 of 3")));
  vcc->Power()->SetCurrentLimit(0.75f);
  EXPECT_EQ(gfGetProbesForCurrentLimit(vcc.get()), 2);
  vcc->Power()->SetCurrentLimit(1.5f);
  SetSetup(1, false);  // "Define Power Supplies" off: the default one probe
  EXPECT_EQ(gfGetProbesForCurrentLimit(vcc.get()), 0);
  EXPECT_EQ(Status(*vcc), std::make_pair(2, std::string("2")));
  SetSetup(1, true);

  auto gnd = AddNet("GND", qviSides::qvBottom);
  gnd->SetClass(qsb::qviGCNetClass::qvNCGround);
  while (board->Nets()->Count() < 101) AddNet("N" + std::to_string(lastID + 1), qviSides::qvBottom);
  // 101 nets at 100 per probe give 2, plus the 3 probes of the 1.5 A supply returning to GND.
  EXPECT_EQ(gfGetPowerReturnProbeCount(gnd.get()), 3);
  EXPECT_EQ(gfGetGroundNetProbeCount(gnd.get()), 5);
  {
    ReadinessWalkScope walk;
    EXPECT_EQ(gfGetGroundNetProbeCount(gnd.get()), 5);
  }
  TesterTrack().gTesters[0].IncludePowerReturn = false;
  gsPublishTesterRules();
  EXPECT_EQ(gfGetGroundNetProbeCount(gnd.get()), 2);
  Probe(*gnd, qviSides::qvBottom, 2);
  EXPECT_EQ(Status(*gnd), std::make_pair(2, std::string("2 of 2")));
  SetSetup(2, false);  // "Identify Ground Nets" off
  EXPECT_EQ(gfGetGroundNetProbeCount(gnd.get()), 0);
  EXPECT_EQ(gfGetGroundNetProbeCount(vcc.get()), 0);
}

TEST_F(NetCompletionTest, SideRuleUnderEachPlanFlag) {
  struct Case {
    int32_t netSide, groupSide;
    bool topAllowed;
    int32_t expected;
  };
  const Case cases[] = {{3, 1, false, 2}, {3, 2, true, 2}, {1, 2, true, 2}, {1, 2, false, 1},
                        {2, 2, false, 2}, {2, 1, true, 0}, {0, 0, true, 2}, {5, 2, true, 0}};
  for (const Case& c : cases) {
    SetProbing(2, c.topAllowed);
    EXPECT_EQ(gfGetSideCompletion(c.netSide, c.groupSide), c.expected)
        << c.netSide << " " << c.groupSide << " " << c.topAllowed;
  }
}

TEST_F(NetCompletionTest, PinsPartsByTreeAndHiddenParts) {
  auto a = AddNet("A", qviSides::qvBottom);
  auto b = AddNet("B", qviSides::qvBottom);
  auto nc = AddNet("NC", qviSides::qvBottom);
  nc->SetNoConnect(true);
  Probe(*a, qviSides::qvBottom);
  auto& nets = *board->Nets();
  EXPECT_EQ(gfGetPinNetCompletionStatus(nets, a->ID()), 2);
  EXPECT_EQ(gfGetPinNetCompletionStatus(nets, b->ID()), 0);
  EXPECT_EQ(gfGetPinNetCompletionStatus(nets, nc->ID()), 0);
  EXPECT_EQ(gfGetPinNetCompletionStatus(nets, 999), 1);
  SetProbing(0, false);
  EXPECT_EQ(gfGetPinNetCompletionStatus(nets, nc->ID()), 1);
  SetProbing(0, true);

  auto r1 = board->Parts()->Add("R1");
  r1->PinAdd1("1", 0, 0, qviSides::qvBottom, a->ID(), qsb::qviAccessType::qvATAccessible,
              qsb::qviPinConnect::qviPMThruHole);
  r1->PinAdd1("2", 1, 0, qviSides::qvBottom, b->ID(), qsb::qviAccessType::qvATAccessible,
              qsb::qviPinConnect::qviPMThruHole);
  platform::TreeView tree;
  const auto node = [&](const std::string& key) {
    return tree.Add("", platform::TreeRelation::Last, {.key = key, .text = "R1", .tag = "PART|"});
  };
  const auto* pb = node("CB|Main|PB|PART|R1|");
  const auto* tstr = node("TSTR|PART|R1|");
  const auto* brddef = node("BRDDEF|PART|R1|");
  const auto* plain = node("X|PART|R1|");
  EXPECT_EQ(gfGetPartCompletionStatus(pb, *r1), 0);  // pin 2's net has no probe
  EXPECT_EQ(gfGetPartCompletionStatus(tstr, *r1), 1);
  EXPECT_EQ(gfGetPartCompletionStatus(brddef, *r1), 0);  // no device, every part must have one
  EXPECT_EQ(gfGetPartCompletionStatus(plain, *r1), 1);
  EXPECT_EQ(gfGetPartCompletionStatus(nullptr, *r1), 1);
  r1->SetDevice(std::make_shared<qsb::Device>("RES_1K"));
  EXPECT_EQ(gfGetPartCompletionStatus(brddef, *r1), 2);

  Probe(*b, qviSides::qvBottom);
  EXPECT_EQ(gfGetPartCompletionStatus(pb, *r1), 2);
  EXPECT_EQ(gfGetPartCompletionStatus(tstr, *r1), 0);  // probed, but no test
  r1->SetNoTest(true);
  EXPECT_EQ(gfGetPartCompletionStatus(tstr, *r1), 1);
  r1->SetNoTest(false);
  r1->SetTestable(false);
  EXPECT_EQ(gfGetPartTestCompletion(r1.get()), 1);
  EXPECT_EQ(gfGetPartTestCompletion(nullptr), 0);

  // A hidden part: its 0 becomes 1, and nets reaching only hidden parts are marked.
  probes->TPDelete(probes->TPCount());
  r1->SetTestable(true);
  r1->SetVisible(false);
  EXPECT_EQ(gfGetPartCompletionStatus(pb, *r1), 1);
  auto r2 = board->Parts()->Add("R2");
  r2->PinAdd1("1", 2, 0, qviSides::qvBottom, a->ID(), qsb::qviAccessType::qvATAccessible,
              qsb::qviPinConnect::qviPMThruHole);
  gsMarkNetsOnHiddenPartsOnly(*board);
  EXPECT_TRUE(b->Status(qsb::qviNetStatusType::qvNSConnectsToHiddenPartsOnly));
  EXPECT_FALSE(a->Status(qsb::qviNetStatusType::qvNSConnectsToHiddenPartsOnly));
}

using HiddenPartNets = OneBoardTest;

// Nets reaching hidden parts only, marked with one look-up per pin net ID, against a look-up per
// pin: sparse net IDs, pins on no net or on an ID no net has, as made and after parts are hidden
// and shown, pins moved, nets added (one with an ID pins named before) and renamed.
TEST_F(HiddenPartNets, OneLookUpPerNetIDMarksWhatALookUpPerPinMarks) {
  auto& nets = *board->Nets();
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < 40; ++i) {
    ids.push_back(3 * i + 1 + (i % 4 == 0 ? 500 : 0));
    nets.Add("N" + std::to_string(i), ids.back());
  }
  const int32_t unknown[] = {0, 2, 9999, 260};
  std::vector<std::shared_ptr<qsb::Part>> parts;
  uint32_t seed = 7;
  const auto next = [&](uint32_t n) { return (seed = seed * 1103515245u + 12345u) / 65536u % n; };
  for (int32_t p = 0; p < 30; ++p) {
    auto part = board->Parts()->Add("R" + std::to_string(p + 1));
    const uint32_t pins = 1 + next(6);
    for (uint32_t pin = 0; pin < pins; ++pin) {
      const int32_t id = next(5) == 0 ? unknown[next(4)] : ids[next(static_cast<uint32_t>(ids.size()))];
      part->PinAdd1(std::to_string(pin + 1), static_cast<float>(p), static_cast<float>(pin), qviSides::qvTop, id,
                    qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMThruHole);
    }
    part->SetVisible(p % 3 != 0);
    parts.push_back(part);
  }
  const auto marks = [&] {
    std::vector<bool> out;
    for (const auto& net : nets) out.push_back(net->Status(qsb::qviNetStatusType::qvNSConnectsToHiddenPartsOnly));
    return out;
  };
  const auto lookUpPerPin = [&] {
    for (const auto& net : nets) net->SetStatus(qsb::qviNetStatusType::qvNSConnectsToHiddenPartsOnly, true);
    for (const auto& part : *board->Parts()) {
      if (!part->Visible()) continue;
      for (int32_t pin = 1; pin <= part->PinCount(); ++pin)
        if (auto net = nets.LookUpID(part->PinNetID(pin)))
          net->SetStatus(qsb::qviNetStatusType::qvNSConnectsToHiddenPartsOnly, false);
    }
  };
  const auto expectSame = [&](const char* stage) {
    lookUpPerPin();
    const auto expected = marks();
    // The marks start from the opposite of the expected ones: every mark is written again.
    for (const auto& net : nets)
      net->SetStatus(qsb::qviNetStatusType::qvNSConnectsToHiddenPartsOnly,
                     !net->Status(qsb::qviNetStatusType::qvNSConnectsToHiddenPartsOnly));
    gsMarkNetsOnHiddenPartsOnly(*board);
    EXPECT_EQ(marks(), expected) << stage;
    const auto marked = std::count(expected.begin(), expected.end(), true);
    EXPECT_GT(marked, 0) << stage;
    EXPECT_LT(marked, static_cast<std::ptrdiff_t>(expected.size())) << stage;
  };
  expectSame("as made");
  for (size_t p = 0; p < parts.size(); p += 4) parts[p]->SetVisible(!parts[p]->Visible());
  expectSame("after hiding and showing parts");
  for (size_t p = 1; p < parts.size(); p += 3) parts[p]->SetPinNetID(1, p % 2 ? 9999 : ids[p % ids.size()]);
  expectSame("after moving pins");
  nets.Add("LATE", 9999);
  nets.Add("LATER", 100000);
  parts[2]->SetPinNetID(1, 100000);
  expectSame("after adding nets");
  nets.Item(3)->SetName("RENAMED");
  expectSame("after a rename");
}

// A net added after the name cache was built, with an ID below its end and pins asking for it
// around a pin beyond its end: marked as a look-up per pin marks (twin boards, the same edits; one
// marked each way).
TEST_F(HiddenPartNets, ALookUpThatRebuildsTheNameCacheDropsTheAnswersBeforeIt) {
  auto twin = product->CircuitBoards().Add("Twin");
  ASSERT_TRUE(twin);
  const auto hidden = qsb::qviNetStatusType::qvNSConnectsToHiddenPartsOnly;
  const auto marks = [&](qsb::CircuitBoard& b) {
    std::vector<std::pair<std::string, bool>> out;
    for (const auto& net : *b.Nets()) out.emplace_back(net->Name(), net->Status(hidden));
    return out;
  };
  for (auto* b : {board.get(), twin.get()}) {
    auto& nets = *b->Nets();
    for (int32_t id : {1, 2, 4, 5, 6}) nets.Add("N" + std::to_string(id), id);
    ASSERT_TRUE(nets.LookUpID(1));  // the cache built: IDs up to 6
    nets.Add("LATE3", 3);           // the cache rebuilt for it on the next look-up
    auto part = b->Parts()->Add("U1");
    int32_t pin = 0;
    for (int32_t id : {3, 5, 99, 3}) {
      ++pin;
      part->PinAdd1(std::to_string(pin), 0.0f, static_cast<float>(pin), qviSides::qvTop, id,
                    qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMThruHole);
    }
  }
  // The look-up per pin on the first board.
  auto& nets = *board->Nets();
  for (const auto& net : nets) net->SetStatus(hidden, true);
  for (const auto& part : *board->Parts())
    for (int32_t pin = 1; pin <= part->PinCount(); ++pin)
      if (auto net = nets.LookUpID(part->PinNetID(pin))) net->SetStatus(hidden, false);
  gsMarkNetsOnHiddenPartsOnly(*twin);
  EXPECT_EQ(marks(*twin), marks(*board));
  EXPECT_FALSE(twin->Nets()->LookUpID(3)->Status(hidden));  // found by every look-up
  EXPECT_TRUE(twin->Nets()->LookUpID(1)->Status(hidden));
}

}  // namespace
}  // namespace qx::test
