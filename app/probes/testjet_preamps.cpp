#include "app/probes/testjet_preamps.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "app/probes/probe_library_state.h"
#include "app/probes/probe_resize.h"
#include "app/base/line_xml.h"
#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/settings_file.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/devices/test_jet.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qx {

namespace {

constexpr double kPreAmpDegreesToRadians = 0.017453292519944444;

// The settings file hands its "TestJetDefs" section to the store (indent of two spaces).
const bool kTestJetSectionRegistered = [] {
  SettingsSectionOwners()["TestJetDefs"] = {
      [](platform::TextWriter& file) { gsWriteTestJetDefs(file, "  "); },
      [](const std::vector<std::string>& lines, size_t& index) { gsReadTestJetDefs(lines, index); }};
  return true;
}();

std::string TrimmedPreAmpLine(const std::string& line) {
  const size_t first = line.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t\r\n") - first + 1);
}

// The line is the element whose start tag begins it (any letter case).
bool StartsWithTag(const std::string& trimmed, std::string_view tag) {
  return trimmed.size() >= tag.size() &&
         platform::EqualsNoCase(std::string_view(trimmed).substr(0, tag.size()), tag);
}

std::string PointDecimal(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

float LeadingSingle(const std::string& value) { return platform::LeadingSingle(PointDecimal(value)); }

std::string SingleText(float value) { return platform::FormatSingle(value); }

}  // namespace

FixtureAreaState::FixtureAreaState() {
  testJet.defs = {{"Standard TestJet", 0.294f, 0.214f, 0.1f, 0}, {"Standard VTEP", 0.294f, 0.214f, 0.1f, 1}};
}

TestJetStore& gTestJetStore() { return FixtureArea().testJet; }

void gsSetTestJetDefaults() {
  TestJetStore& store = gTestJetStore();
  store.DrillDiameter = 0.078f;
  store.defs = {{"Standard TestJet", 0.294f, 0.214f, 0.1f, 0}, {"Standard VTEP", 0.294f, 0.214f, 0.1f, 1}};
}

void gsWriteTestJetDefs(platform::TextWriter& file, const std::string& indent) {
  const TestJetStore& store = gTestJetStore();
  const std::string inner = indent + "  ";
  gsXMLWriteTag(file, "TestJetDefs", true, indent);
  gsXMLWriteElement(file, "Default", store.Default, inner);
  gsXMLWriteElement(file, "VTEPDefault", store.VTEPDefault, inner);
  gsXMLWriteElement(file, "MethodDefault", platform::FormatInt(store.MethodDefault), inner);
  gsXMLWriteElement(file, "DrillDiameter", SingleText(store.DrillDiameter), indent);
  for (const PreAmpDef& def : store.defs) {
    if (def.Name.empty()) continue;
    gsXMLWriteTag(file, "TJDef", true, inner);
    gsXMLWriteElement(file, "DrillSepH", SingleText(def.DrillSepH), inner);
    gsXMLWriteElement(file, "DrillSepW", SingleText(def.DrillSepW), inner);
    gsXMLWriteElement(file, "DrillDiam", SingleText(def.DrillDiam), inner);
    gsXMLWriteElement(file, "ProbeType", platform::FormatInt(def.ProbeType), inner);
    gsXMLWriteElement(file, "Name", def.Name, inner);
    gsXMLWriteTag(file, "TJDef", false, inner);
  }
  gsXMLWriteTag(file, "TestJetDefs", false, indent);
}

void gsReadTestJetDefs(const std::vector<std::string>& lines, size_t& index) {
  TestJetStore& store = gTestJetStore();
  size_t n = 0;  // the position the next TJDef fills
  size_t i = index + 1;
  for (; i < lines.size(); ++i) {
    const std::string line = TrimmedPreAmpLine(lines[i]);
    if (StartsWithTag(line, "</TestJetDefs>")) break;
    if (StartsWithTag(line, "<Default>")) {
      store.Default = gfXMLGetValue(line, "Default");
    } else if (StartsWithTag(line, "<VTEPDefault>")) {
      store.VTEPDefault = gfXMLGetValue(line, "VTEPDefault");
    } else if (StartsWithTag(line, "<MethodDefault>")) {
      int32_t method = 0;
      if (platform::TryParseInt32(PointDecimal(gfXMLGetValue(line, "MethodDefault")), method))
        store.MethodDefault = method;
    } else if (StartsWithTag(line, "<DrillDiameter>")) {
      store.DrillDiameter = LeadingSingle(gfXMLGetValue(line, "DrillDiameter"));
    } else if (StartsWithTag(line, "<TJDef>")) {
      store.defs.resize(n + 1);
      PreAmpDef& def = store.defs[n];
      for (++i; i < lines.size(); ++i) {
        const std::string field = TrimmedPreAmpLine(lines[i]);
        if (StartsWithTag(field, "</TJDef>") || StartsWithTag(field, "</TestJetDefs>")) break;
        if (StartsWithTag(field, "<DrillSepH>")) {
          def.DrillSepH = LeadingSingle(gfXMLGetValue(field, "DrillSepH"));
        } else if (StartsWithTag(field, "<DrillSepW>")) {
          def.DrillSepW = LeadingSingle(gfXMLGetValue(field, "DrillSepW"));
        } else if (StartsWithTag(field, "<DrillDiam>")) {
          def.DrillDiam = LeadingSingle(gfXMLGetValue(field, "DrillDiam"));
        } else if (StartsWithTag(field, "<ProbeType>")) {
          const double type =
              std::nearbyint(platform::LeadingNumber(PointDecimal(gfXMLGetValue(field, "ProbeType"))));
          if (type >= INT16_MIN && type <= INT16_MAX) def.ProbeType = static_cast<int16_t>(type);
        } else if (StartsWithTag(field, "<Name>")) {
          def.Name = gfXMLGetValue(field, "Name");
        }
      }
      // A definition without a name is overwritten by the next one; the last one stays.
      if (!def.Name.empty()) ++n;
      if (i < lines.size() && StartsWithTag(TrimmedPreAmpLine(lines[i]), "</TestJetDefs>")) break;
    }
  }
  index = i < lines.size() ? i : (lines.empty() ? 0 : lines.size() - 1);
}

PreAmpDef gfGetTestJetDef(const std::string& name) {
  for (const PreAmpDef& def : gTestJetStore().defs)
    if (def.Name == name) return def;
  return {};
}

void gsGetTestJetDrillPoints(const PreAmpDef& def, float centerX, float centerY, int32_t order,
                             double rotation, float& x1, float& y1, float& x2, float& y2) {
  const float halfW = def.DrillSepW / 2.0f;
  const float halfH = def.DrillSepH / 2.0f;
  x1 = order == 1 ? centerX + halfW : centerX - halfW;
  x2 = order == 1 ? centerX - halfW : centerX + halfW;
  y1 = centerY + halfH;
  y2 = centerY - halfH;
  if (rotation == 0.0) return;
  float rx = 0, ry = 0;
  qsb::gsRotatePointAbout(x1, y1, rotation, rx, ry, centerX, centerY);
  x1 = rx;
  y1 = ry;
  qsb::gsRotatePointAbout(x2, y2, rotation, rx, ry, centerX, centerY);
  x2 = rx;
  y2 = ry;
}

qsb::TestJet* gfGetPartTestJet(qsb::Part* part) {
  auto test = gfGetPartTest(part, Program().tables.currentTesterKey + "2");
  return test ? &test->TestJet() : nullptr;
}

namespace {

// The distance from (x, y) to the TestJet's plate, turned by its rotation: 0 inside or on it.
double DistanceToTestJetPlate(const qsb::TestJet& jet, float x, float y) {
  double dx = static_cast<double>(x) - jet.XCenter();
  double dy = static_cast<double>(y) - jet.YCenter();
  if (jet.Rotation() != 0.0f) {
    // Into the plate's own axes: turn the point back by the plate's rotation.
    const double a = -static_cast<double>(jet.Rotation()) * kPreAmpDegreesToRadians;
    const double c = std::cos(a), s = std::sin(a);
    const double rx = dx * c - dy * s;
    dy = dx * s + dy * c;
    dx = rx;
  }
  const double outX = std::max(0.0, std::fabs(dx) - jet.Width() / 2.0);
  const double outY = std::max(0.0, std::fabs(dy) - jet.Height() / 2.0);
  return std::hypot(outX, outY);
}

}  // namespace

TestJetSiteScope::TestJetSiteScope() { ++FixtureArea().testJetScopes; }

TestJetSiteScope::~TestJetSiteScope() {
  FixtureAreaState& area = FixtureArea();
  if (--area.testJetScopes <= 0) {
    area.testJetScopes = 0;
    area.testJetSites.clear();
  }
}

namespace {

// The part's TestJet test under the key when the part is on the side; none.
std::shared_ptr<qsb::PartTest> SideTestJetTest(qsb::Part& part, int32_t side, const std::string& key) {
  if (static_cast<int32_t>(part.Side()) != side || part.Tests().Count() == 0) return nullptr;
  auto test = part.Tests().Item(std::string_view(key));
  return test && test->pfHasTestJet() ? test : nullptr;
}

// The measured distance to the plate; true when it is below the minimum.
bool MeasureTestJet(qsb::PartTest& test, float x, float y, float minimum, float& distance, double& found) {
  const double d = DistanceToTestJetPlate(test.TestJet(), x, y);
  distance = static_cast<float>(d);
  if (d >= minimum) return false;
  found = d;
  return true;
}

// The first gathered TestJet closer than the minimum, in part order; the distance to the last
// one examined goes to `distance`. A plate whose circumscribed circle lies the minimum away is
// passed over unmeasured, but the last one is always measured.
bool FirstSiteTooClose(const std::vector<TestJetSite>& sites, float x, float y, float minimum,
                       float& distance, double& found) {
  const size_t count = sites.size();
  for (size_t i = 0; i < count; ++i) {
    const TestJetSite& site = sites[i];
    if (i + 1 < count) {
      const double dx = x - site.x, dy = y - site.y, reach = site.reach + minimum;
      if (dx * dx + dy * dy >= reach * reach) continue;
    }
    if (MeasureTestJet(*site.test, x, y, minimum, distance, found)) return true;
  }
  return false;
}

TestJetSite GatheredSite(std::shared_ptr<qsb::PartTest> test) {
  const qsb::TestJet& jet = test->TestJet();
  TestJetSite site{nullptr, jet.XCenter(), jet.YCenter(),
                   0.5 * std::hypot(static_cast<double>(jet.Width()), static_cast<double>(jet.Height()))};
  site.test = std::move(test);
  return site;
}

// The text of a pad that passes the rule: the same for every pad of a run, so it is made again
// only for another minimum or display unit.
const std::string& FarEnoughText(float minimum) {
  struct Made {
    uint32_t minimum = 0;
    int32_t units = 0;
    std::string text;
  };
  thread_local Made made;
  const uint32_t bits = std::bit_cast<uint32_t>(minimum);
  const int32_t units = Program().tables.gDisplayUnits;
  if (made.text.empty() || made.minimum != bits || made.units != units)
    made = {bits, units, "> " + gfFormatDistance(minimum)};
  return made.text;
}

}  // namespace

bool gfTooCloseToTestJet(qsb::Parts* parts, int32_t side, float x, float y, float minimum, float& distance,
                         bool report) {
  FixtureAreaState& area = FixtureArea();
  PadRuleStates& rules = ProbeLib().padRules;
  rules.TestJet = 2;
  bool tooClose = false;
  double d = 0;
  if (parts) {
    const std::string key = Program().tables.currentTesterKey + "2";
    if (area.testJetScopes > 0) {
      auto [it, made] = area.testJetSites.try_emplace({parts, side});
      if (made)
        for (const auto& part : *parts)
          if (part)
            if (auto test = SideTestJetTest(*part, side, key))
              it->second.push_back(GatheredSite(std::move(test)));
      tooClose = FirstSiteTooClose(it->second, x, y, minimum, distance, d);
    } else {
      for (const auto& part : *parts) {
        auto test = part ? SideTestJetTest(*part, side, key) : nullptr;
        if (test && (tooClose = MeasureTestJet(*test, x, y, minimum, distance, d))) break;
      }
    }
  }
  if (tooClose) {
    if (ProbeLib().ReportViolationAmount) distance = static_cast<float>(minimum - d);
    rules.TestJet = 0;
    if (report) rules.TestJetText = gfFormatDistance(distance);
    return true;
  }
  rules.TestJetText = FarEnoughText(minimum);
  return false;
}

int32_t gfDeleteAllTestJets() {
  auto product = CurrentSession().CurrentProduct();
  if (!product) return 0;
  for (const auto& plate : product->Plates()) {
    if (!plate || !plate->pfHasDrawingObjects()) continue;
    if (auto object = plate->DrawingObjects().Item(std::string_view("TJP|"))) object->CutAllElements();
  }
  const std::string& testerKey = Program().tables.currentTesterKey;
  int32_t count = 0;
  for (const auto& board : product->CircuitBoards()) {
    auto parts = board ? board->Parts() : nullptr;
    if (!parts) continue;
    for (const auto& part : *parts) {
      if (!part || part->Tests().Count() == 0) continue;
      bool removed = false;
      for (int32_t t = part->Tests().Count(); t >= 1; --t) {
        auto test = part->Tests().Item(t);
        if (!test) continue;
        const auto type = test->TestType();
        const bool jetKind = type == qsb::qviPartTestType::qvPTTTestJet ||
                             type == qsb::qviPartTestType::qvPTTVTep ||
                             type == qsb::qviPartTestType::qvPTTCoverExtend;
        if (jetKind && (testerKey.empty() || platform::ContainsNoCase(test->Key(), testerKey))) {
          part->Tests().Remove(t);
          removed = true;
        }
      }
      if (removed) ++count;
    }
  }
  CurrentSession().SetProjectChanged(true);
  return count;
}

}  // namespace qx
