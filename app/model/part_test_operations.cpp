#include "app/model/part_test_operations.h"

#include <vector>

#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/keyed_collection.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

bool IsSensorPlateKind(int32_t type) { return type == 2 || type == 6 || type == 7; }

}  // namespace

std::string gfGetPartTestTypeName(int32_t type) {
  static const char* const kLow[] = {"None",         "In Circuit",    "TestJet",       "Library",
                                     "Boundary Scan", "Connect Check", "VTEP",          "Cover Extend",
                                     "Shorts",        "Drive Thru",    "Polarity",      "BSCAN 1149.6",
                                     "Silicon Nails", "Flash ISP",     "PLD ISP",       "Flash 70",
                                     "BSCAN Loopback"};
  if (type >= 0 && type <= 16) return kLow[type];
  switch (type) {
    case 40: return "Functional";
    case 50: return "XRay";
    case 100: return "Optical";
    case 110: return "Visual";
    default: return {};
  }
}

std::string gfGetTestJetMethodName(int32_t method) {
  static const char* const kNames[] = {"None",           "Keep Out Method",       "Auto Selection",
                                       "Foam Override",  "Spring Override",       "Small Spring Override",
                                       "Standard Spring Override"};
  return method >= 0 && method <= 6 ? kNames[method] : std::string();
}

std::string gfGetAdjustOptionName(int32_t option) {
  static const char* const kNames[] = {"None", "Fast", "Accurate"};
  return option >= 0 && option <= 2 ? kNames[option] : std::string();
}

std::string gfGetUpstreamOptionName(int32_t value) {
  static const char* const kNames[] = {"Off", "Global", "Override"};
  return value >= 0 && value <= 2 ? kNames[value] : std::string();
}

std::string gfGetOnOffName(bool flag) { return flag ? "On" : "Off"; }

std::shared_ptr<qsb::PartTest> gfCopyPartTestToPart(qsb::Part* part, const qsb::PartTest* test, int32_t type) {
  if (!part || !test) return nullptr;
  const std::string& testerKey = Program().tables.currentTesterKey;
  auto target = gfGetPartTest(part, testerKey + std::to_string(type));
  if (!target) target = gfGetOrAddPartTestByKey(part, type, testerKey, "", 0);
  if (!target) return nullptr;
  if (target.get() != test) {
    test->Copy(*target);
    // The copy keeps the kind its key names.
    target->SetTestType(static_cast<qsb::qviPartTestType>(type));
  }
  return target;
}

bool gfRemoveTestJetTests(qsb::Part* part, const std::string& text) {
  if (!part) return false;
  auto& tests = part->Tests();
  bool removed = false;
  for (bool again = true; again;) {
    again = false;
    for (int32_t i = 1; i <= tests.Count(); ++i) {
      auto test = tests.Item(i);
      if (!test || !IsSensorPlateKind(static_cast<int32_t>(test->TestType()))) continue;
      if (!text.empty() && !platform::ContainsNoCase(test->Key(), text)) continue;
      tests.Remove(i);
      removed = again = true;
      break;
    }
  }
  return removed;
}

bool gfRemovePartTestOfType(qsb::Part* part, int32_t type) {
  if (!part) return false;
  const std::string& testerKey = Program().tables.currentTesterKey;
  if (type == 2) return gfRemoveTestJetTests(part, testerKey);
  const std::string key = testerKey + std::to_string(type);
  if (!gfGetPartTest(part, key)) return false;
  part->Tests().Remove(key);
  return true;
}

int32_t gfForEachPartOfSameDevice(const qsb::Part& part, const std::function<void(qsb::Part&)>& visit) {
  const auto& device = part.Device();
  auto product = CurrentSession().CurrentProduct();
  if (!device || !product) return 0;
  int32_t count = 0;
  auto& boards = product->CircuitBoards();
  for (int32_t b = 1; b <= boards.Count(); ++b) {
    auto board = boards.Item(b);
    auto parts = board ? board->Parts() : nullptr;
    for (int32_t p = 1; parts && p <= parts->Count(); ++p) {
      auto other = parts->Item(p);
      if (!other || other.get() == &part || other->Device() != device) continue;
      visit(*other);
      ++count;
    }
  }
  return count;
}

int32_t gfCopyTestsToDeviceParts(qsb::Part* part, platform::KeyedCollection<qsb::PartTest>& tests) {
  if (!part) return 0;
  // The given collection is the part's own: its tests are taken before any other part changes.
  std::vector<std::shared_ptr<qsb::PartTest>> copied;
  for (int32_t i = 1; i <= tests.Count(); ++i)
    if (auto t = tests.Item(i)) copied.push_back(t);
  return gfForEachPartOfSameDevice(*part, [&](qsb::Part& other) {
    for (const auto& t : copied) gfCopyPartTestToPart(&other, t.get(), static_cast<int32_t>(t->TestType()));
    other.SetNoTest(part->NoTest());
    other.SetTestable(part->Testable());
  });
}

void gsGetPartTestTypes(qsb::Part* part, std::array<bool, 8>& types) {
  types.fill(false);
  if (!part) return;
  const std::string& testerKey = Program().tables.currentTesterKey;
  auto& tests = part->Tests();
  for (int32_t i = 1; i <= tests.Count(); ++i) {
    auto test = tests.Item(i);
    if (!test || !platform::ContainsNoCase(test->Key(), testerKey)) continue;
    const int32_t type = static_cast<int32_t>(test->TestType());
    if (type >= 1 && type <= 7) types[static_cast<size_t>(type)] = true;
  }
}

std::shared_ptr<qsb::CircuitValue> gfGetOrAddPartTestValue(qsb::PartTest& test, const std::string& key) {
  auto& values = test.Values();
  if (auto found = values.Item(std::string_view(key))) return found;
  auto value = std::make_shared<qsb::CircuitValue>();
  value->SetKey(key);
  values.Add(value, key);
  return value;
}

}  // namespace qx
