#pragma once
// The fixture area's process-wide values: the TestJet pre-amplifier store and the calls the
// fixture object makes into higher areas (set at start-up; unset calls do nothing).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qsb {
class Device;
class Part;
class PartTest;
class Parts;
class Product;
}  // namespace qsb

namespace qx {

// One pre-amplifier definition: its name, the separation of its two mounting drills in X and
// Y and their diameter (inches); ProbeType 0 a TestJet, any other value a VTEP pre-amplifier.
struct PreAmpDef {
  std::string Name;
  float DrillSepW = 0.0f;
  float DrillSepH = 0.0f;
  float DrillDiam = 0.0f;
  int16_t ProbeType = 0;
  bool operator==(const PreAmpDef&) const = default;
};

// The pre-amplifier definitions in display and file order, the two default names, the default
// TestJet method and the drill diameter the settings section carries.
struct TestJetStore {
  std::vector<PreAmpDef> defs;
  std::string Default;
  std::string VTEPDefault;
  int32_t MethodDefault = 0;
  float DrillDiameter = 0.078f;
  bool operator==(const TestJetStore&) const = default;
};

// What the fixture object asks of the tree, the tester set-up, the device library and the part
// test editor.
struct FixtureCalls {
  std::function<void(qsb::Product&)> loadTesterOptions;
  std::function<void(qsb::Device&)> addDevicePinsFromPart;
  std::function<void(qsb::Product&)> addProductPinNodes;
  // The part test editor reloads its pre-amplifier list and reselects its TestJet's pre-amp.
  std::function<void()> reloadPreAmpList;
  // The main window makes the part current, centring the view on it when asked (SetCurrentPart).
  std::function<void(qsb::Part&, bool centre)> setCurrentPart;
  // The project tree views (tvProject): how many, and each one's visibility. Unset: the ten
  // views' flags below stand in.
  std::function<int()> treeViewCount;
  std::function<bool(int)> treeViewVisible;
  std::function<void(int, bool)> setTreeViewVisible;
  std::array<bool, 10> treeVisibleFlags{true, true, true, true, true, true, true, true, true, true};
};

// A TestJet test gathered for a placement run, with its plate's centre and the radius of its
// circumscribed circle (inches).
struct TestJetSite {
  std::shared_ptr<qsb::PartTest> test;
  double x = 0, y = 0, reach = 0;
};

struct FixtureAreaState {
  TestJetStore testJet;
  FixtureCalls calls;
  // Raised by the board-adding window after imports that leave pin-less parts to hide.
  bool importHidesPinlessParts = false;
  // Set by the board revision compare: failed clearances report the shortfall.
  bool compareReportShortfall = false;
  // The TestJet tests of each parts collection and side, gathered once while a placement run
  // lasts (TestJetSiteScope), in collection order.
  int testJetScopes = 0;
  std::map<std::pair<const qsb::Parts*, int32_t>, std::vector<TestJetSite>> testJetSites;
  FixtureAreaState();
};

// Made on first use; reset with the program's state.
FixtureAreaState& FixtureArea();

}  // namespace qx
