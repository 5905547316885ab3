// The I1000 and TRI outputs on the shared GenCAD sample: part types by reference prefix and one
// probe per net placed by the test; the nails list, the part pins list, the TRI test data steps,
// the ICP lines and the nets report are checked against counts the test makes itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/analysis/revision_products.h"
#include "app/base/eng_values.h"
#include "app/model/my_fixture.h"
#include "app/testers/i1000_reports.h"
#include "app/testers/inspection_export.h"
#include "app/testers/tri_listings.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/part_types.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/import_context.h"
#include "tests/app/testers/testers_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using I1000TriVideoTest = TestersTest;

// The signals of the file that have at least one NODE line.
size_t ItvSignalsWithPins(const std::string& path) {
  std::ifstream in(path);
  std::set<std::string> withPins;
  std::string signal;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("SIGNAL ", 0) == 0) signal = line.substr(7);
    if (line.rfind("NODE ", 0) == 0 && !signal.empty()) withPins.insert(signal);
  }
  return withPins.size();
}

std::string ItvLastWord(const std::string& line) {
  const size_t end = line.find_last_not_of(' ');
  if (end == std::string::npos) return {};
  const size_t start = line.find_last_of(' ', end);
  return line.substr(start == std::string::npos ? 0 : start + 1,
                     end - (start == std::string::npos ? 0 : start + 1) + 1);
}

TEST_F(I1000TriVideoTest, ListingsOfTheSample) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  qdr::ResetImportContext();
  const std::string source = std::string(quorvex::test::SharedDataDir()) + "/gencad/video.cad";
  std::filesystem::create_directories(dir / "copy");
  auto imported = quorvex::test::ImportSharedGenCad("video.cad", (dir / "copy").string());
  ASSERT_TRUE(imported.read);
  auto board = imported.Board();
  ASSERT_TRUE(board);
  std::map<std::string, std::string> types = {{"R", "RES"}, {"C", "CAP"}, {"L", "IND"}, {"U", "LOGIC"}};
  for (const auto& part : *board->Parts()) {
    const std::string first = part->Name().substr(0, 1);
    part->SetPartType(types.count(first) ? types[first] : "CONN");
  }
  // One probe per net, numbered from 1000 in net order.
  auto set = board->Fixtures()->Add("MFK|", "MFK|");
  std::map<int32_t, int32_t> nailOfNet;
  int32_t number = 1000;
  for (const auto& net : *board->Nets()) {
    set->TPAddWithNet(++number, "P", 0, 0, qsb::qviSides::qvBottom, 0.03f, net->ID());
    nailOfNet[net->ID()] = number;
  }
  gfAddProductFixture(imported.product)->AddNewMyCBs();

  // I1000: one nails line per probe.
  I1000Lines nails;
  gsPrintI1000NailsReport(*board, nullptr, nails);
  size_t nailLines = 0;
  for (const std::string& line : nails.lines) nailLines += line.rfind("$", 0) == 0;
  EXPECT_EQ(nailLines, static_cast<size_t>(set->TPCount()));

  // I1000: one block per part with pins; each pin line ends in its net's probe.
  I1000Lines pins;
  gsPrintI1000PinsReport(*board, "2026-01-01", pins);
  size_t blocks = 0, partsWithPins = 0, pinLines = 0;
  for (const auto& part : *board->Parts()) partsWithPins += part->PinCount() > 0;
  std::shared_ptr<qsb::Part> current;
  int32_t pinIndex = 0;
  for (size_t i = 0; i < pins.lines.size(); ++i) {
    const std::string& line = pins.lines[i];
    if (line.rfind("Part ", 0) == 0 && pins.partIDs[i] > 0) {
      ++blocks;
      current = board->Parts()->LookUpID(pins.partIDs[i]);
      pinIndex = 0;
    } else if (current && !line.empty()) {
      ++pinIndex;
      ++pinLines;
      const int32_t net = current->PinNetID(pinIndex);
      EXPECT_EQ(ItvLastWord(line), net == 0 ? "0" : std::to_string(nailOfNet[net])) << line;
    }
  }
  EXPECT_EQ(blocks, partsWithPins);
  size_t allPins = 0;
  for (const auto& part : *board->Parts()) allPins += static_cast<size_t>(part->PinCount());
  EXPECT_EQ(pinLines, allPins);

  // TRI: the steps by the rules over types and pin counts; ICP lines for probed pins of U parts.
  size_t expectedSteps = 0, expectedICP = 0;
  // The DAT codes of the part types (a part with a device answers the type from its name).
  const std::map<std::string, std::string> codes = {
      {"CPCK", "C"}, {"CAP", "C"},    {"FABCAP", "C"}, {"TCAP", "C"}, {"PCAP", "C"},  {"RPCK", "R"},
      {"RES", "R"},  {"FABRES", "R"}, {"VRES", "R"},   {"CONN", "U"}, {"DIODE", "D"}, {"DPCK", "D"},
      {"LED", "D"},  {"LEDPCK", "D"}, {"ZENER", "Z"},  {"NPN", "Q"},  {"PNP", "Q"},   {"NFET", "Q"},
      {"PFET", "Q"}, {"NJFET", "Q"},  {"PJFET", "Q"},  {"XFMR", "L"}, {"IND", "L"},   {"VIND", "L"},
      {"JMP", "J"},  {"JUMPER", "J"}, {"FUSE", "J"}};
  for (const auto& part : *board->Parts()) {
    const int32_t pins = part->PinCount();
    const auto& device = part->Device();
    // The sample's devices carry no circuits: a multi-pin R, C or L part with a device is undefined.
    ASSERT_FALSE(device && device->Circuit() && device->Circuit()->Elements().Count() > 0) << part->Name();
    // A type without a code: the device's type, else the type of the part's name.
    std::string type = part->PartType();
    if (!codes.count(type) && device && codes.count(device->DeviceType())) type = device->DeviceType();
    if (!codes.count(type) && codes.count(qsb::gfGetPartTypeFromName(part->Name(), pins)))
      type = qsb::gfGetPartTypeFromName(part->Name(), pins);
    const auto known = codes.find(type);
    std::string code = known != codes.end() ? known->second : pins == 2 ? "R" : "U";
    if (device && ((pins >= 3 && (code == "R" || code == "C" || code == "L" || code == "D")) ||
                   (pins >= 4 && code == "Q")))
      code = "U";
    if (code == "U") {
      if (pins > 1)
        for (int32_t pin = 1; pin <= pins; ++pin) expectedICP += part->PinNetID(pin) != 0;
      continue;
    }
    // Two pins: one step (an R, C or L only with a value); three: two junction steps, named as an
    // NPN without a device.
    const auto measured = device ? device->MeasuredValue(1) : nullptr;
    const bool valued = (measured && measured->Value() != 0) || gfConvEngFormatToSng(part->Value()) != 0;
    if (pins == 2 && (valued || (code != "R" && code != "C" && code != "L"))) expectedSteps += 1;
    const std::string kind = device ? device->DeviceType() : "NPN";
    const bool junctions = kind == "NPN" || kind == "NFET" || kind == "PNP" || kind == "PFET";
    if ((pins == 3 || (pins == 4 && code == "Q")) && junctions) expectedSteps += 2;
  }
  TRIListings tri;
  tri.SetCB(board);
  TRILines dat, icp;
  ASSERT_TRUE(tri.psPrintDATListing("video", dat));
  size_t steps = 0;
  for (const std::string& line : dat.lines)
    steps += line.size() > 4 && line[3] != ' ' && line[0] != '!' && line.find_first_not_of(' ') < 4;
  EXPECT_EQ(steps, expectedSteps);
  EXPECT_GT(steps, 0u);  // the sample's R, C and L parts carry no values: only junction steps
  ASSERT_TRUE(tri.psPrintICPListing(icp));
  EXPECT_EQ(icp.lines.size(), expectedICP);
  EXPECT_GT(expectedICP, 100u);

  // NETS.ASC: each signal of the file that has pins.
  clsInspectionExport report;
  report.PrintNetsReport(board.get(), 0, kInspectionPreview);
  size_t netLines = 0;
  for (const std::string& line : report.PreviewLines()) netLines += line.rfind("#", 0) == 0;
  EXPECT_EQ(netLines, ItvSignalsWithPins(source));
}

}  // namespace
}  // namespace qx::test
