// The I1000 part helpers: classification and testability, resistor kinds, value texts, probe
// numbers of a net, grid locations and coordinate texts, as tables of cases.
#include <gtest/gtest.h>

#include <functional>

#include "app/testers/i1000_parts.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "tests/app/testers/testers_fixture.h"

namespace qx::test {
namespace {

using I1000PartsTest = TestersTest;
using IptF = qsb::qviPinFunction;

TEST_F(I1000PartsTest, ClassificationAndResistorKinds) {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("B");
  int n = 0;
  auto part = [&](const std::string& type, int pins) {
    auto p = board->Parts()->Add("P" + std::to_string(++n), qsb::qviSides::qvTop, 1, 1);
    p->SetPartType(type);
    for (int i = 1; i <= pins; ++i)
      p->PinAdd1(std::to_string(i), 1 + 0.1f * static_cast<float>(i), 1, qsb::qviSides::qvTop, i,
                 qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMNone);
    return p;
  };
  auto device = [](std::vector<IptF> functions, bool circuit, int elements) {
    auto d = std::make_shared<qsb::Device>();
    for (size_t i = 0; i < functions.size(); ++i) d->PinAdd(std::to_string(i + 1), functions[i]);
    if (circuit) {
      auto c = std::make_shared<qsb::Circuit>();
      for (int e = 0; e < elements; ++e) c->Element("R" + std::to_string(e + 1), "RES", "1000,Ohm,1,1");
      d->SetCircuit(c);
    }
    return d;
  };
  struct Case {
    const char* what;
    std::shared_ptr<qsb::Part> part;
    const char* prefix;
    const char* resistorKind;
  };
  // A part with a device takes its type from the device.
  auto withDevice = [](std::shared_ptr<qsb::Part> p, std::shared_ptr<qsb::Device> d) {
    d->SetDeviceType(p->PartType());
    p->SetDevice(d);
    return p;
  };
  auto hidden = part("RES", 2);
  hidden->SetVisible(false);
  const Case cases[] = {
      {"two-pin resistor", part("RES", 2), "R", "R"},
      {"three-pin resistor without circuit", withDevice(part("RES", 3), device({}, false, 0)), "U", ""},
      {"three-pin resistor without device", part("RES", 3), "R", ""},
      {"resistor pack 8P4R", withDevice(part("RPCK", 8), device({}, true, 4)), "R", "8P4R"},
      {"diode with anode and cathode", withDevice(part("DIODE", 2), device({IptF::qvPFAnode, IptF::qvPFCathode}, false, 0)),
       "D", "R"},
      {"diode without them", withDevice(part("DIODE", 2), device({IptF::qvPFNone, IptF::qvPFNone}, false, 0)), "U", "R"},
      {"four-pin PNP without device", part("PNP", 4), "Q", ""},
      {"four-pin PNP with an empty circuit", withDevice(part("PNP", 4), device({}, true, 0)), "U", "4P0R"},
      {"hidden", hidden, "NL", "R"},
      {"fuse", part("FUSE", 2), "OTHER", "R"},
      {"jumper", part("JUMPER", 2), "JP", "R"},
      {"connector", part("CONN", 5), "U", ""},
      {"transformer", part("XFMR", 2), "L", "R"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gfI1000PartType(*c.part), c.prefix) << c.what;
    EXPECT_EQ(gfI1000ResistorType(*c.part), c.resistorKind) << c.what;
  }
}

TEST_F(I1000PartsTest, ValueTexts) {
  using V = qsb::qviValueType;
  struct Case {
    float value;
    V type;
    float pTol, nTol;
    const char *nominal, *plus, *minus;
  };
  const Case cases[] = {
      {4700, V::qvVTOhm, 5, 5, "4.7ko", "5%", "5%"},      {2.2e6f, V::qvVTOhm, 1, 2, "2.2Mo", "1%", "2%"},
      {100, V::qvVTOhm, 0.5f, 0.5f, "100o", "0.5%", "0.5%"}, {1e-7f, V::qvVTFarad, 10, 20, "100nF", "10%", "20%"},
      {4.7e-12f, V::qvVTFarad, 5, 5, "5pF", "5%", "5%"},   {1e-3f, V::qvVTFarad, 5, 5, "1mF", "5%", "5%"},
      {4.7e-5f, V::qvVTFarad, 20, 20, "47uF", "20%", "20%"}, {5e-7f, V::qvVTHenry, 10, 10, "500nH", "10%", "10%"},
      {2e-3f, V::qvVTHenry, 10, 10, "2mH", "10%", "10%"},  {3.3f, V::qvVTVolt, 5, 5, "3.3V", "5%", "5%"},
      {0, V::qvVTOnOff, 0, 0, "JP1", "F", "F"},            {25, V::qvVTOpenClose, 0, 0, "JP3", "F", "F"},
      {45, V::qvVTOnOff, 0, 0, "JP4", "F", "F"},           {7, V::qvVTAmp, 5, 5, "0", "0", "0"},
      // A zero that is no zero-ohm part is no value (a device given a part code as its value).
      {0, V::qvVTOhm, 5, 5, "0", "0", "0"},                {0, V::qvVTFarad, 0, 0, "0", "0", "0"},
  };
  for (const Case& c : cases) {
    qsb::CircuitValue value;
    value.SetValue(c.value);
    value.SetValueType(c.type);
    value.SetpTol(c.pTol);
    value.SetnTol(c.nTol);
    const I1000ValueTexts t = gfI1000ValueTexts(&value);
    EXPECT_EQ(t.nominal, c.nominal) << c.value;
    EXPECT_EQ(t.plus, c.plus) << c.value;
    EXPECT_EQ(t.minus, c.minus) << c.value;
  }
  EXPECT_EQ(gfI1000ValueTexts(nullptr).nominal, "0");
  qsb::CircuitValue jumper;
  jumper.SetValueType(V::qvVTOhm);
  jumper.SetAllowZeroValue(true);
  EXPECT_EQ(gfI1000ValueTexts(&jumper).nominal, "0o") << "a zero-ohm part keeps its zero";
}

TEST_F(I1000PartsTest, NailsGridAndCoordinates) {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("B");
  auto set = board->Fixtures()->Add("MFK|", "MFK|");
  set->TPAddWithNet(12, "A", 1, 1, qsb::qviSides::qvTop, 0.05f, 5);
  set->TPAddWithNet(12, "B", 2, 1, qsb::qviSides::qvTop, 0.05f, 5);
  set->TPAddWithNet(15, "C", 3, 1, qsb::qviSides::qvTop, 0.05f, 5);
  EXPECT_EQ(gfI1000NetNails(5, set.get(), true, ","), "12");
  EXPECT_EQ(gfI1000NetNails(5, set.get(), false, ","), "12,15");
  EXPECT_EQ(gfI1000NetNails(6, set.get(), false, ","), "0");
  EXPECT_EQ(gfI1000NetNails(0, set.get(), false, ","), "0");
  EXPECT_EQ(gfI1000GridLocation(nullptr, 1, 2), "@");
  EXPECT_EQ(gfI1000Round5Text(1.234567f), "1.23457");
  EXPECT_EQ(gfI1000Round5Text(2.0f), "2");
  EXPECT_EQ(gfI1000Round5Text(-0.5f), "-0.5");
}

}  // namespace
}  // namespace qx::test
