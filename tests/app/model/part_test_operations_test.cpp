// The part test kinds' and options' names, and the operations on a part's tests under the current
// tester: copy, removal (the sensor plate family together), the kinds present, the copy to the
// parts of one device across boards, and measured values.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/base/net_part_tests.h"
#include "app/base/session.h"
#include "app/model/part_test_operations.h"
#include "app/tree/part_test_nodes.h"
#include "app/views/tree_click_calls.h"
#include "app/views/tree_item_clicks.h"
#include "platform/ui/tree_view.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/devices/test_jet.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

constexpr const char* kTesterA = "KZ3070|";
constexpr const char* kTesterB = "TR|";

class PartTestOperations : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    MakeBoard();
    Program().tables.currentTesterKey = kTesterA;
  }
  // The test of the kind under the tester, made when missing.
  std::shared_ptr<qsb::PartTest> Test(qsb::Part& part, int32_t kind, const char* tester) {
    return gfGetOrAddPartTestByKey(&part, kind, tester, "", 0);
  }
  std::vector<std::string> Keys(qsb::Part& part) {
    std::vector<std::string> keys;
    for (int32_t i = 1; i <= part.Tests().Count(); ++i) keys.push_back(part.Tests().Item(i)->Key());
    return keys;
  }
  // U1 and U2 on the board and U3 on a second board share one device; U4 there has a device of
  // the same name, which is not the same device. The product is current.
  struct DeviceParts {
    std::shared_ptr<qsb::Part> u2, u3, u4;
  };
  DeviceParts AddPartsOfU1sDevice() {
    CurrentSession().SetCurrentProduct(product);
    auto device = std::make_shared<qsb::Device>("74HC00");
    auto lookalike = std::make_shared<qsb::Device>("74HC00");
    auto u2 = board->Parts()->Add("U2", qsb::qviSides::qvTop, 7, 7, 1, 1);
    auto other = product->CircuitBoards().Add("B2");
    auto u3 = other->Parts()->Add("U3", qsb::qviSides::qvTop, 1, 1, 1, 1);
    auto u4 = other->Parts()->Add("U4", qsb::qviSides::qvTop, 2, 2, 1, 1);
    for (const auto& p : {u1, u2, u3}) p->SetDevice(device);
    u4->SetDevice(lookalike);
    return {u2, u3, u4};
  }
  using Keys_ = std::vector<std::string>;
};

TEST_F(PartTestOperations, NamesOfKindsMethodsAndOptions) {
  struct Case {
    int32_t code;
    const char* kind;
  } kinds[] = {{0, "None"},        {1, "In Circuit"},     {2, "TestJet"},   {7, "Cover Extend"},
               {8, "Shorts"},      {11, "BSCAN 1149.6"},  {16, "BSCAN Loopback"}, {17, ""},
               {18, ""},           {40, "Functional"},    {50, "XRay"},     {100, "Optical"},
               {110, "Visual"},    {-1, ""},              {111, ""}};
  for (const auto& c : kinds) EXPECT_EQ(gfGetPartTestTypeName(c.code), c.kind) << c.code;
  EXPECT_EQ(gfGetTestJetMethodName(1), "Keep Out Method");
  EXPECT_EQ(gfGetTestJetMethodName(6), "Standard Spring Override");
  EXPECT_EQ(gfGetTestJetMethodName(7), "");
  EXPECT_EQ(gfGetAdjustOptionName(2), "Accurate");
  EXPECT_EQ(gfGetAdjustOptionName(3), "");
  EXPECT_EQ(gfGetUpstreamOptionName(0), "Off");
  EXPECT_EQ(gfGetUpstreamOptionName(2), "Override");
  EXPECT_EQ(gfGetUpstreamOptionName(-1), "");
  EXPECT_EQ(gfGetOnOffName(true), "On");
  EXPECT_EQ(gfGetOnOffName(false), "Off");
}

TEST_F(PartTestOperations, CopyRemoveAndKindsUnderTheCurrentTester) {
  qsb::Part& part = *u1;
  // A test copied into the part keeps its settings under the current tester's key.
  qsb::PartTest model;
  model.SetToleranceMultiplier(9);
  model.SetRemoteSensing(false);
  auto copied = gfCopyPartTestToPart(&part, &model, 1);
  ASSERT_TRUE(copied);
  EXPECT_EQ(copied->Key(), std::string(kTesterA) + "1");
  EXPECT_FLOAT_EQ(copied->ToleranceMultiplier(), 9);
  EXPECT_FALSE(copied->RemoteSensing());
  model.SetToleranceMultiplier(3);
  EXPECT_EQ(gfCopyPartTestToPart(&part, &model, 1), copied);  // the same test, updated
  EXPECT_FLOAT_EQ(copied->ToleranceMultiplier(), 3);
  EXPECT_FALSE(gfCopyPartTestToPart(nullptr, &model, 1));

  // Sensor plates of both testers; the kinds present are the current tester's only.
  for (int32_t kind : {2, 6, 7}) Test(part, kind, kTesterA);
  Test(part, 6, kTesterB);
  Test(part, 3, kTesterB);
  EXPECT_EQ(gfGetPartTest(&part, std::string(kTesterA) + "6")->TestJet().ProbeType(),
            qsb::qviTestJetProbeType::qvTJPTVTEP);
  std::array<bool, 8> kinds{};
  gsGetPartTestTypes(&part, kinds);
  EXPECT_EQ(kinds, (std::array<bool, 8>{false, true, true, false, false, false, true, true}));
  Program().tables.currentTesterKey = "OTHER|";
  gsGetPartTestTypes(&part, kinds);
  EXPECT_EQ(kinds, (std::array<bool, 8>{}));
  Program().tables.currentTesterKey = kTesterA;

  // Removing kind 7 takes that test only; kind 2 the rest of the current tester's sensor plates.
  EXPECT_TRUE(gfRemovePartTestOfType(&part, 7));
  EXPECT_FALSE(gfRemovePartTestOfType(&part, 7));
  EXPECT_TRUE(gfRemovePartTestOfType(&part, 2));
  EXPECT_EQ(Keys(part), (Keys_{std::string(kTesterA) + "1", std::string(kTesterB) + "6", std::string(kTesterB) + "3"}));
  EXPECT_FALSE(gfRemovePartTestOfType(&part, 4));
  EXPECT_FALSE(gfRemovePartTestOfType(nullptr, 1));
  // An empty text removes every tester's sensor plates.
  Test(part, 2, kTesterA);
  EXPECT_TRUE(gfRemoveTestJetTests(&part, ""));
  EXPECT_EQ(Keys(part), (Keys_{std::string(kTesterA) + "1", std::string(kTesterB) + "3"}));
  EXPECT_FALSE(gfRemoveTestJetTests(&part, ""));
  EXPECT_TRUE(gfRemovePartTestOfType(&part, 1));
  EXPECT_EQ(Keys(part), Keys_{std::string(kTesterB) + "3"});
}

TEST_F(PartTestOperations, TestsCopiedToThePartsOfTheSameDeviceAcrossBoards) {
  const auto [u2, u3, u4] = AddPartsOfU1sDevice();
  // The source has in-circuit tests of both testers; the later one wins.
  Test(*u1, 1, kTesterA)->SetToleranceMultiplier(2);
  Test(*u1, 1, kTesterB)->SetToleranceMultiplier(7);
  Test(*u1, 5, kTesterA);
  u1->SetNoTest(true);
  u1->SetTestable(false);
  EXPECT_EQ(gfCopyTestsToDeviceParts(u1.get(), u1->Tests()), 2);
  for (const auto& p : {u2, u3}) {
    SCOPED_TRACE(p->Name());
    EXPECT_EQ(Keys(*p), (Keys_{std::string(kTesterA) + "1", std::string(kTesterA) + "5"}));
    EXPECT_FLOAT_EQ(gfGetPartTest(p.get(), std::string(kTesterA) + "1")->ToleranceMultiplier(), 7);
    EXPECT_TRUE(p->NoTest());
    EXPECT_FALSE(p->Testable());
  }
  EXPECT_TRUE(Keys(*u4).empty());
  EXPECT_EQ(Keys(*u1).size(), 3u);
  u2->SetDevice(nullptr);
  EXPECT_EQ(gfCopyTestsToDeviceParts(u2.get(), u2->Tests()), 0);
  EXPECT_EQ(gfCopyTestsToDeviceParts(nullptr, u1->Tests()), 0);
}

TEST_F(PartTestOperations, MeasuredValuesMadeOnceUnderTheirKey) {
  auto test = Test(*u1, 1, kTesterA);
  auto zener = gfGetOrAddPartTestValue(*test, "ZV|");
  ASSERT_TRUE(zener);
  EXPECT_EQ(zener->Key(), "ZV|");
  EXPECT_EQ(gfGetOrAddPartTestValue(*test, "ZV|"), zener);
  EXPECT_NE(gfGetOrAddPartTestValue(*test, "DI|"), zener);
  EXPECT_EQ(test->Values().Count(), 2);
}

// The part tests window as the tree's clicks reach it.
class PartTestClickCalls : public TreeClickCalls {
 public:
  void ShowPartTestForm(int32_t test, qsb::Part* part) override {
    log.push_back("editor " + std::to_string(test) + " " + (part ? part->Name() : "-"));
  }
  bool FormVisible(const std::string& form) override { return editorOpen && form == "frmPartTests"; }
  void SetPartTestEditorPart(qsb::Part& part, int32_t kind) override {
    log.push_back("show " + part.Name() + " " + std::to_string(kind));
  }
  std::vector<std::string> log;
  bool editorOpen = false;
};

TEST_F(PartTestOperations, TestNodesTheirOptionsGroupsAndMenus) {
  auto b = Load();
  auto calls = std::make_shared<PartTestClickCalls>();
  SetTreeClickCalls(calls);
  auto library = Test(*u1, 3, kTesterA);
  library->SetLibrary("ttl00");
  library->SetUpstreamDisable(true);
  library->SetSafeguard(true);
  Test(*u1, 1, kTesterA);
  Test(*u1, 1, kTesterB);  // one node per kind
  Test(*u1, 6, kTesterA);  // VTEP: no node under "Tests"
  Test(*u1, 5, kTesterB);
  platform::TreeView tree;
  const std::string partKey = "TSTK|CB|" + board->Key() + "|PART|" + std::to_string(u1->ID()) + "|";
  tree.Add("", platform::TreeRelation::Child, {.key = partKey, .text = "U1", .tag = "PART|"});
  const auto* tests = tree.Add(partKey, platform::TreeRelation::Child, {.key = partKey + "PTS|", .text = "Tests", .tag = "PTS|"});
  gsExpandPartTestsNode(tree, *tests, u1.get());
  std::vector<std::string> texts;
  for (const auto* c : tree.Find(partKey + "PTS|")->Children()) texts.push_back(c->Text());
  EXPECT_EQ(texts, (Keys_{"Library: ttl00", "In-Circuit", "Connect Check"}));
  struct Case {
    const char* tag;
    Keys_ options;
  } cases[] = {
      {"LB|", {"Message: ", "Upstream Disable: On", "Upstream Condition: Off", "Safeguard: On", "Back Trace: Off"}},
      {"INC|", {"Message: ", "Remote Sensing: On", "Adjust Option: Accurate"}},
      {"CC|", {"None"}},  // the connect check is the other tester's: no current test
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    const auto& node = *tree.Find(partKey + "PTS|" + c.tag);
    auto test = gfGetPartTest(u1.get(), std::string(kTesterA) + std::to_string(gfGetPartTestNodeKind(c.tag)));
    gsExpandPartTestNode(tree, node, test.get());
    Keys_ options;
    for (const auto* o : tree.Find(node.Key())->Children()) options.push_back(o->Text());
    EXPECT_EQ(options, c.options);
  }
  // The groups list a part once, whatever the tester; VTEP parts under VTEP.
  const std::string groups = "TSTK|CB|" + board->Key() + "|PSTS|";
  const auto* group = tree.Add("", platform::TreeRelation::Child, {.key = groups + "PSIC|", .text = "In-Circuit", .tag = "PSIC|"});
  gsExpandPartsWithTestNode(*b, tree, *group, gfGetPartGroupNodeKind("PSIC|"));
  EXPECT_EQ(tree.Find(groups + "PSIC|")->Children().size(), 1u);
  const auto* vtep = tree.Add("", platform::TreeRelation::Child, {.key = groups + "PVT|", .text = "VTEP", .tag = "PVT|"});
  gsExpandPartsWithTestNode(*b, tree, *vtep, gfGetPartGroupNodeKind("PVT|"));
  EXPECT_EQ(tree.Find(groups + "PVT|")->Children()[0]->Text(), "U1");
  const auto* scan = tree.Add("", platform::TreeRelation::Child, {.key = groups + "PSBS|", .text = "BS", .tag = "PSBS|"});
  gsExpandPartsWithTestNode(*b, tree, *scan, gfGetPartGroupNodeKind("PSBS|"));
  EXPECT_EQ(tree.Find(groups + "PSBS|")->Children()[0]->Text(), "None");

  // Menus: "Part Test" opens the editor on the chosen kind; "Edit Part Test" edits or cuts.
  const auto* pe = tree.Add(partKey, platform::TreeRelation::Child, {.key = partKey + "PE|", .text = "Edit", .tag = "PE|"});
  messages->QueuePopup({"Library"});
  gsNodeClickPartTests(tree, *pe, 2, u1.get());
  EXPECT_EQ(calls->log, Keys_{"editor 3 U1"});
  gsNodeClickPartTests(tree, *pe, 1, u1.get());
  calls->log.clear();
  const auto& inc = *tree.Find(partKey + "PTS|INC|");
  messages->QueuePopup({"Edit Test"});
  gsNodeClickPartTest(tree, inc, 2, u1.get(), 1);
  gsNodeClickPartTest(tree, inc, 1, u1.get(), 1);  // the editor is not open
  calls->editorOpen = true;
  gsNodeClickPartTest(tree, inc, 1, u1.get(), 1);
  EXPECT_EQ(calls->log, (Keys_{"editor 1 U1", "show U1 1"}));
  messages->QueuePopup({"Cut Test"});
  messages->QueueAnswer(platform::MsgBoxResult::No);
  gsNodeClickPartTest(tree, inc, 2, u1.get(), 1);
  EXPECT_EQ(messages->Last().text, "Cut the test from the part?");
  EXPECT_TRUE(gfGetPartTest(u1.get(), std::string(kTesterA) + "1"));
  messages->QueuePopup({"Cut Test"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  gsNodeClickPartTest(tree, inc, 2, u1.get(), 1);
  EXPECT_FALSE(gfGetPartTest(u1.get(), std::string(kTesterA) + "1"));
  EXPECT_TRUE(gfGetPartTest(u1.get(), std::string(kTesterB) + "1"));
  EXPECT_TRUE(tree.Exists(inc.Key()));  // the node stays until "Tests" is expanded again
  // With the test gone, a left click shows nothing.
  calls->log.clear();
  gsNodeClickPartTest(tree, *tree.Find(partKey + "PTS|INC|"), 1, u1.get(), 1);
  EXPECT_TRUE(calls->log.empty());
  SetTreeClickCalls(nullptr);
}

TEST_F(PartTestOperations, CopyTestOfTheNodeMenuReachesThePartsOfTheSameDeviceOnly) {
  const auto [u2, u3, u4] = AddPartsOfU1sDevice();
  Test(*u1, 3, kTesterA)->SetLibrary("ttl00");
  Test(*u1, 1, kTesterA);  // a test of another kind stays on the part
  Test(*u1, 3, kTesterB);  // so does the other tester's
  platform::TreeView tree;
  const auto* node =
      tree.Add("", platform::TreeRelation::Child, {.key = "PART|U1|PTS|LB|", .text = "Library", .tag = "LB|"});
  messages->QueuePopup({"Copy Test"});
  gsNodeClickPartTest(tree, *node, 2, u1.get(), 3);
  EXPECT_EQ(messages->Last().text, "Copied the test to 2 parts on device 74HC00.");
  for (const auto& p : {u2, u3}) {
    SCOPED_TRACE(p->Name());
    EXPECT_EQ(Keys(*p), Keys_{std::string(kTesterA) + "3"});
    EXPECT_EQ(gfGetPartTest(p.get(), std::string(kTesterA) + "3")->Library(), "ttl00");
  }
  EXPECT_TRUE(Keys(*u4).empty());
  EXPECT_EQ(Keys(*u1).size(), 3u);
  // Without a device the part says so and nothing is copied.
  u2->Tests().Remove(std::string(kTesterA) + "3");
  u1->SetDevice(nullptr);
  messages->QueuePopup({"Copy Test"});
  gsNodeClickPartTest(tree, *node, 2, u1.get(), 3);
  EXPECT_EQ(messages->Last().text, "The part has no device.");
  EXPECT_TRUE(Keys(*u2).empty());
}

}  // namespace
}  // namespace qx::test
