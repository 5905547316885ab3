// The Teradyne programmer's shared pieces: component types and analog defaults, value texts,
// the shorts list, the net-to-test-point table, pin labels, parallel groups, progress bounds,
// the shorts threshold, and the nail list records.
#include <gtest/gtest.h>

#include <functional>

#include "app/testers/teradyne_frame.h"
#include "app/testers/teradyne_nil.h"
#include "app/testers/teradyne_types.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace qx::test {
namespace {

using TdtF = qsb::qviPinFunction;

// Pin i + 1 takes the i-th function, and the functions decide what component some types become. A
// value of 0 is still added as a value; only withValue = false leaves the device without one.
std::shared_ptr<qsb::Device> TdtDevice(const std::string& type, std::vector<TdtF> pins, float value = 0,
                                       qsb::qviValueType unit = qsb::qviValueType::qvVTOhm,
                                       bool withValue = true) {
  auto device = std::make_shared<qsb::Device>();
  device->SetDeviceType(type);
  for (size_t i = 0; i < pins.size(); ++i) device->PinAdd(std::to_string(i + 1), pins[i]);
  if (withValue) device->ValueAdd(value, unit, 5, 5);
  return device;
}

TEST(TeradyneTest, ComponentTypesAndAnalogDefaults) {
  struct Case {
    const char* type;
    std::vector<TdtF> pins;
    float value;
    const char* component;
    bool analog;
    const char* tolerance;
  };
  // Both lists have two pins, but only the second says which is anode and which cathode. PCAP
  // shows the difference: CP with the functions, UK2 without them, though it stays analog at 20%
  // either way.
  const std::vector<TdtF> two(2, TdtF::qvPFNone);
  const std::vector<TdtF> diode{TdtF::qvPFAnode, TdtF::qvPFCathode};
  // The rows pair up around the decisions. SWITCH at 10 is NC and at 10.5 NO, so 10 itself belongs
  // to the lower side. RPCK and LOGIC append their pin count (ICA16, DIC14). The NPN without pin
  // functions falls back to UK3 but is still analog, while the NFET has a type of its own and is
  // not.
  const Case cases[] = {
      {"RES", two, 100, "R", true, "10%"},
      {"VR", two, 5, "RV", true, "10%"},
      {"RPCK", std::vector<TdtF>(16, TdtF::qvPFNone), 0, "ICA16", false, ""},
      {"LOGIC", std::vector<TdtF>(14, TdtF::qvPFNone), 0, "DIC14", false, ""},
      {"PCAP", diode, 1e-6f, "CP", true, "20%"},
      {"PCAP", two, 1e-6f, "UK2", true, "20%"},
      {"TCAP", diode, 1e-6f, "CP1", true, "20%"},
      {"VCAP", two, 1e-9f, "UK2", true, "20%"},
      {"DIODE", diode, 0.7f, "CR", true, "30%"},
      {"ZENER", two, 5.1f, "UK2", true, "10%"},
      {"NFET", {TdtF::qvPFDrain, TdtF::qvPFGate, TdtF::qvPFSource}, 0, "NJFET", false, ""},
      {"PNP", {TdtF::qvPFBase, TdtF::qvPFEmitter, TdtF::qvPFCollector}, 0, "QP", true, ""},
      {"NPN", std::vector<TdtF>(3, TdtF::qvPFNone), 0, "UK3", true, ""},
      {"SWITCH", two, 10, "NC", true, ""},
      {"SWITCH", two, 10.5f, "NO", true, ""},
      {"JUMPER", two, 1000, "OJ", true, ""},
      {"FUSE", two, 1, "F", true, "5%"},
      {"IND", two, 1e-6f, "L", true, "20%"},
      {"XTAL", two, 1e6f, "UK2", false, ""},
  };
  for (const Case& k : cases) {
    auto device = TdtDevice(k.type, k.pins, k.value);
    EXPECT_EQ(gfTeradyneComponentTypeFromDevice(device.get()), k.component) << k.type;
    // Declared inside the loop, so a text left over from the case before cannot satisfy the
    // checks.
    std::string value, tolerance;
    EXPECT_EQ(gfPartIsTeradyneAnalog(device.get(), value, tolerance), k.analog) << k.type;
    EXPECT_EQ(tolerance, k.tolerance) << k.type;
    EXPECT_FALSE(value.empty()) << k.type;  // set for every device with a value
  }
  // No device gives an empty type instead of a failure.
  EXPECT_EQ(gfTeradyneComponentTypeFromDevice(nullptr), "");
}

TEST(TeradyneTest, ValueTexts) {
  struct Case {
    float value;
    qsb::qviValueType unit;
    const char* text;
  };
  // 1000 ohms stays in full while 1500 turns into 1.5K, so K starts above 1000. The letter M needs
  // the unit to be read: 1M is 1e6 ohms, but 4.7M is 4.7e-3 henry.
  const Case cases[] = {
      {1000, qsb::qviValueType::qvVTOhm, "1000"},    {1500, qsb::qviValueType::qvVTOhm, "1.5K"},
      {1e6f, qsb::qviValueType::qvVTOhm, "1M"},      {0.5f, qsb::qviValueType::qvVTOhm, "0.5"},
      {1e-7f, qsb::qviValueType::qvVTFarad, "100N"}, {4.7e-3f, qsb::qviValueType::qvVTHenry, "4.7M"},
      {12, qsb::qviValueType::qvVTVolt, "12"}};
  for (const Case& k : cases) {
    qsb::CircuitValue value;
    value.SetValue(k.value);
    value.SetValueType(k.unit);
    EXPECT_EQ(pfGetCKTValueText(&value), k.text) << k.value;
  }
  EXPECT_EQ(pfGetCKTValueText(nullptr), "");
}

TEST(TeradyneTest, DevicePinLabels) {
  // For a PCAP the anode is labelled N and the cathode P, unlike the A and C that the same
  // functions get on the transistor below.
  auto pcap = TdtDevice("PCAP", {TdtF::qvPFAnode, TdtF::qvPFCathode});
  EXPECT_EQ(gfGetDevicePinLabel(*pcap, 1), "N");
  EXPECT_EQ(gfGetDevicePinLabel(*pcap, 2), "P");
  auto q = TdtDevice(
      "NPN", {TdtF::qvPFBase, TdtF::qvPFCollector, TdtF::qvPFEmitter, TdtF::qvPFAnode, TdtF::qvPFCathode,
              TdtF::qvPFDrain, TdtF::qvPFGate, TdtF::qvPFSource, TdtF::qvPFNone});
  // One label per pin in order; pins count from 1 and this array from 0. C stands for both
  // collector and cathode, and the ninth pin, which has no function, is labelled with its number.
  const char* labels[] = {"B", "C", "E", "A", "C", "D", "G", "S", "9"};
  for (int32_t i = 1; i <= 9; ++i) EXPECT_EQ(gfGetDevicePinLabel(*q, i), labels[i - 1]) << i;
}

// A board with nets N1..N6 and a main test-point set.
struct TdtBoard {
  // The members are initialised in the order they are declared, and the board comes from the
  // product and the set from the board, so these three must not be reordered.
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board = product->CircuitBoards().Add("T");
  std::shared_ptr<qsb::Fixture> set = board->Fixtures()->Add("MFK|", "MFK|");
  // The leading 0 shifts the list so that ids[1] is the ID of net N1.
  std::vector<int32_t> ids{0};
  TdtBoard() {
    for (int i = 1; i <= 6; ++i) ids.push_back(board->Nets()->Add("N" + std::to_string(i))->ID());
  }
  // Takes a net ID and not a name, so a test can also give an ID that belongs to no net of the
  // board.
  void Probe(int32_t number, int32_t net) {
    set->TPAddWithNet(number, "P" + std::to_string(number), 0.1f * static_cast<float>(number), 1,
                      qsb::qviSides::qvBottom, 0.05f, net);
  }
  // One pin per entry of nets, named from "1"; an entry of 0 is a pin without a net. The part gets
  // no type and no device.
  std::shared_ptr<qsb::Part> Part(const std::string& name, const std::vector<int32_t>& nets) {
    auto part = board->Parts()->Add(name, qsb::qviSides::qvTop, 1, 1);
    for (size_t i = 0; i < nets.size(); ++i)
      part->PinAdd1(std::to_string(i + 1), 1, 1 + 0.1f * static_cast<float>(i), qsb::qviSides::qvTop, nets[i],
                    qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMNone);
    return part;
  }
};

TEST(TeradyneTest, ShortsList) {
  struct Case {
    std::vector<int32_t> numbers;
    const char* text;
  };
  // The list is sorted, repeats are dropped and neighbours are joined, with a comma ahead of the
  // first entry. In the first row 9,1,2,3,5,7,8,8 sorts to 1,2,3,5,7,8,9 and reads ",1-3,5,7-9".
  // Two neighbours are enough for a range, as ",1-2" shows.
  const Case cases[] = {{{9, 1, 2, 3, 5, 7, 8, 8}, ",1-3,5,7-9"},
                        {{5}, ",5"},
                        {{1, 2}, ",1-2"},
                        {{2, 4, 6}, ",2,4,6"},
                        {{3, 3, 4}, ",3-4"},
                        {{}, ""}};
  for (const Case& k : cases) {
    // A new board per case, since test points add up in the set.
    TdtBoard b;
    for (int32_t n : k.numbers) b.Probe(n, b.ids[1]);
    EXPECT_EQ(gfGetIPLShortsList(b.set.get()), k.text);
    // The set keeps its order.
    for (size_t i = 0; i < k.numbers.size(); ++i)
      EXPECT_EQ(b.set->TPNumber(static_cast<int32_t>(i + 1)), k.numbers[i]);
  }
  // No set gives an empty list, the same as a set without test points.
  EXPECT_EQ(gfGetIPLShortsList(nullptr), "");
}

TEST(TeradyneTest, NetToTestPointTableAndNailRecords) {
  TdtBoard b;
  b.Probe(101, b.ids[1]);
  b.Probe(102, b.ids[2]);
  b.Probe(103, b.ids[2]);  // the later test point of N2
  b.Probe(104, 40);        // a net ID past the board's nets
  NetTestPointTable table;
  gsFillNetIDTPPointers(b.set.get(), table);
  // Checked before the lookups below because [] on a map adds missing keys and would change the
  // size. The three entries are N1, N2 and the foreign ID 40; for the same reason N3 is looked up
  // with count.
  EXPECT_EQ(table.size(), 3u);
  EXPECT_EQ(table[b.ids[1]], 1);
  // The table holds places in the set, counted from 1, and not test point numbers. N2 has places 2
  // and 3 and the later one wins, so R17 below prints 103 and not 102.
  EXPECT_EQ(table[b.ids[2]], 3);
  EXPECT_EQ(table[40], 4);
  EXPECT_EQ(table.count(b.ids[3]), 0u);

  auto r17 = b.Part("R17", {b.ids[1], b.ids[2]});
  EXPECT_EQ(gfTeradyneNILPartLines(*r17, table, b.set.get()), std::vector<std::string>{"R17,101,103"});
  auto q = b.Part("Q1", {b.ids[1], 0, b.ids[3]});  // no net, an unprobed net
  EXPECT_EQ(gfTeradyneNILPartLines(*q, table, b.set.get()), std::vector<std::string>{"Q1,101,9999,9999"});
  // A long record breaks after the first comma at or past character 80.
  auto u12 = b.Part("U12", std::vector<int32_t>(40, b.ids[1]));
  const auto lines = gfTeradyneNILPartLines(*u12, table, b.set.get());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(
      lines[0], "U12" + [] {
        std::string s;
        for (int i = 0; i < 19; ++i) s += ",101";
        return s + ",";
      }());
  EXPECT_EQ(lines[1].substr(0, 7), "    101");
  EXPECT_EQ(lines[1].back(), ',');
  EXPECT_EQ(lines[2], "    101");
  std::string joined = lines[0];
  // Cuts off the indent, which is as wide as "U12,". Joined again, the record must have 40 commas,
  // one after the name and 39 between the numbers, so no number is lost or doubled at a break.
  for (size_t i = 1; i < lines.size(); ++i) joined += lines[i].substr(4);
  EXPECT_EQ(std::count(joined.begin(), joined.end(), ','), 40);
  // A name of 80 characters or more: the first line is the name and its comma.
  auto longName = b.Part(std::string(85, 'L'), {b.ids[1], b.ids[2]});
  const auto named = gfTeradyneNILPartLines(*longName, table, b.set.get());
  ASSERT_EQ(named.size(), 2u);
  EXPECT_EQ(named[0], std::string(85, 'L') + ",");
  EXPECT_EQ(named[1], std::string(86, ' ') + "101,103");
}

TEST(TeradyneTest, ParallelGroupsAreListedAndMarked) {
  TdtBoard b;
  for (const char* name : {"R1", "R2", "R3"}) b.Part(name, {b.ids[4], b.ids[5]});
  // Part name to the mark for its message line. The function fills it in place of the parts' tags,
  // so the board stays unchanged.
  std::map<std::string, std::string> marks;
  EXPECT_EQ(gfParallelGroupLines(*b.board, {"R1", "R2", "R3"}, "N4 to N5", marks),
            (std::vector<std::string>{"R1,R2,R3", "***/"}));
  // The first name of the group is the part that gets tested, so its mark lacks NOTEST; the others
  // carry it.
  EXPECT_EQ(marks["R1"], "In Parallel: N4 to N5'");
  EXPECT_EQ(marks["R3"], "In Parallel: N4 to N5', NOTEST");
  EXPECT_TRUE(b.board->Parts()->Item("R1")->Tag().empty());  // the board is not marked
  // A missing first name: every listed part is a NOTEST one.
  marks.clear();
  // The tested place belongs to the first name given, not to the first part found: with GONE
  // missing, R2 does not move up.
  EXPECT_EQ(gfParallelGroupLines(*b.board, {"GONE", "R2"}, "N4 to N5", marks),
            (std::vector<std::string>{"R2", "***/"}));
  EXPECT_EQ(marks["R2"], "In Parallel: N4 to N5', NOTEST");
  EXPECT_EQ(marks.count("GONE"), 0u);
  // Past 76 characters the list goes on in a new line after a trailing comma.
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i) {
    names.push_back("RESISTOR" + std::to_string(i));
    // The parts have to exist on the board, since names that are not found are left out of the
    // list.
    b.Part(names.back(), {b.ids[4], b.ids[5]});
  }
  const auto lines = gfParallelGroupLines(*b.board, names, "N4 to N5", marks);
  ASSERT_EQ(lines.size(), 3u);
  // Seven of these names with their commas take 70 characters and eight take 80, so the line
  // breaks only after the name that carries it past 76.
  EXPECT_GT(lines[0].size(), 76u);
  EXPECT_EQ(lines[0].back(), ',');
  EXPECT_EQ(lines[2], "***/");
}

TEST(TeradyneTest, ProgressBoundsAndShortsThreshold) {
  // The maximum is kept between 1 and 32766, so an empty job still has a usable range.
  EXPECT_EQ(gfProgressMaximum(0), 1);
  EXPECT_EQ(gfProgressMaximum(500), 500);
  EXPECT_EQ(gfProgressMaximum(40000), 32766);
  int32_t shown = 0;
  // The last shown value is fed back into each call. However far the counter runs, the result
  // stays one below the maximum: 32765 after 40000 steps.
  for (int32_t counter = 1; counter <= 40000; ++counter) shown = gfProgressValue(counter, 32766, shown);
  EXPECT_EQ(shown, 32765);
  float ohms = 0;
  // ASSERT, because the checks below need the value read here.
  ASSERT_TRUE(gfReadShortsThreshold("150.6", ohms));
  EXPECT_FLOAT_EQ(ohms, 150.6f);
  EXPECT_EQ(gfShortsThresholdCaption(ohms), "Net To Net Resistance Threshold: 151");
  EXPECT_EQ(gfShortsThresholdSetting(ohms), "151");
  // A half must give 100 here, so rounding that takes halves up to 101 would fail.
  EXPECT_EQ(gfShortsThresholdSetting(100.5f), "100");
  // Zero, text and negative numbers are refused, and the caller's value must survive all three: it
  // is still 7 at the end.
  float kept = 7;
  EXPECT_FALSE(gfReadShortsThreshold("0", kept));
  EXPECT_FALSE(gfReadShortsThreshold("ohms", kept));
  EXPECT_FALSE(gfReadShortsThreshold("-5", kept));
  EXPECT_FLOAT_EQ(kept, 7);
}

}  // namespace
}  // namespace qx::test
