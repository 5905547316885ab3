#pragma once
// The fixture area's process-wide values: the TestJet pre-amplifier store and the calls the
// fixture object makes into higher areas (set at start-up by their owners).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/reached_defaults.h"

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

// What the fixture object asks of higher areas, each set by its owner when the program's
// subsystems are made; the defaults do nothing but note that they were reached.
struct FixtureCalls {
  // The device library gives a pin-less device pins from a part that uses it.
  std::function<void(qsb::Device&)> addDevicePinsFromPart = [](qsb::Device&) {
    platform::NoteReachedDefault("FixtureCalls::addDevicePinsFromPart");
  };
  // The project tree adds the product's pin nodes under the fixture tree's first node.
  std::function<void(qsb::Product&)> addProductPinNodes = [](qsb::Product&) {
    platform::NoteReachedDefault("FixtureCalls::addProductPinNodes");
  };
  // The main window makes the part current, centring the view on it when asked (SetCurrentPart).
  std::function<void(const std::shared_ptr<qsb::Part>&, bool centre)> setCurrentPart =
      [](const std::shared_ptr<qsb::Part>&, bool) { platform::NoteReachedDefault("FixtureCalls::setCurrentPart"); };
  // The part test editor, while it is open, reloads its pre-amplifier list and reselects its
  // TestJet's pre-amp; unset while no editor is open (there is nothing to reload).
  std::function<void()> reloadPreAmpList;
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
  // The TestJet tests of each parts collection and side, gathered once while a placement run
  // lasts (TestJetSiteScope), in collection order.
  int testJetScopes = 0;
  std::map<std::pair<const qsb::Parts*, int32_t>, std::vector<TestJetSite>> testJetSites;
  FixtureAreaState();
};

// Made on first use; reset with the program's state.
FixtureAreaState& FixtureArea();

}  // namespace qx
