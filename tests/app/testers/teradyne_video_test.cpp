// The Teradyne nail list and circuit file of the shared GenCAD sample: parts and pins counted
// from the GenCAD text itself (shapes, components, signals); probes on every other net.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/testers/teradyne_report.h"
#include "boardlib/core/library_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/import_context.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

// The first quoted word of a line, or its second word.
std::string TvtName(const std::string& line) {
  const size_t q = line.find('"');
  if (q != std::string::npos) return line.substr(q + 1, line.find('"', q + 1) - q - 1);
  std::istringstream in(line);
  std::string word, name;
  in >> word >> name;
  return name;
}

// The GenCAD text's view: pins per component (the PIN lines of its shape) and the signal of
// each component pin.
struct TvtGenCad {
  std::map<std::string, size_t> shapePins;  // PIN lines of a shape (a pin of two pads counts twice)
  std::map<std::string, std::string> componentShape;
  std::map<std::pair<std::string, std::string>, std::string> signalOf;

  explicit TvtGenCad(const std::string& path) {
    std::ifstream in(path);
    std::string line, section, shape, component, signal;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind('$', 0) == 0) {
        section = line;
        continue;
      }
      if (section == "$SHAPES") {
        if (line.rfind("SHAPE ", 0) == 0) shape = TvtName(line);
        if (line.rfind("PIN ", 0) == 0) ++shapePins[shape];
      } else if (section == "$COMPONENTS") {
        if (line.rfind("COMPONENT ", 0) == 0) component = TvtName(line);
        if (line.rfind("SHAPE ", 0) == 0) componentShape[component] = TvtName(line);
      } else if (section == "$SIGNALS") {
        if (line.rfind("SIGNAL ", 0) == 0) signal = TvtName(line);
        if (line.rfind("NODE ", 0) == 0) {
          const size_t a = line.find('"'), b = line.find('"', a + 1), c = line.find('"', b + 1),
                       d = line.find('"', c + 1);
          signalOf[{line.substr(a + 1, b - a - 1), line.substr(c + 1, d - c - 1)}] = signal;
        }
      }
    }
  }
  size_t Pins(const std::string& component) const {
    auto s = componentShape.find(component);
    if (s == componentShape.end()) return 0;
    auto p = shapePins.find(s->second);
    return p == shapePins.end() ? 0 : p->second;
  }
};

class TeradyneVideoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qdr::ResetImportContext();
    qsb::ResetLibraryState();
    platform::ResetServices();
    platform::UseScriptedMessages();
  }
  void TearDown() override {
    qdr::ResetImportContext();
    qsb::ResetLibraryState();
    platform::ResetServices();
  }
};

TEST_F(TeradyneVideoTest, NailListAndCircuitFileOfTheSample) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const std::string source = std::string(quorvex::test::SharedDataDir()) + "/gencad/video.cad";
  const TvtGenCad text(source);
  quorvex::test::TempFolder copy("teradyne_video");
  auto imported = quorvex::test::ImportSharedGenCad("video.cad", copy.Path());
  ASSERT_TRUE(imported.read);
  auto board = imported.Board();
  ASSERT_TRUE(board);
  // Part types by reference prefix; a probe on every other net (by the net collection's order).
  const std::pair<char, const char*> prefixes[] = {{'R', "RES"},   {'C', "CAP"}, {'U', "LOGIC"},
                                                   {'D', "DIODE"}, {'Q', "NPN"}, {'L', "IND"}};
  for (const auto& part : *board->Parts()) {
    part->SetPartType("CONN");
    for (const auto& [letter, type] : prefixes)
      if (!part->Name().empty() && part->Name()[0] == letter) part->SetPartType(type);
  }
  auto set = board->Fixtures()->Add("MFK|", "MFK|");
  std::map<std::string, int32_t> probeOf;  // net name -> probe number
  int32_t index = 0, probes = 0;
  for (const auto& net : *board->Nets()) {
    if (index++ % 2) continue;
    ++probes;
    set->TPAddWithNet(1000 + probes, "P", 0.01f * static_cast<float>(probes), 0, qsb::qviSides::qvBottom,
                      0.03f, net->ID());
    probeOf[net->Name()] = 1000 + probes;
  }
  ASSERT_GT(probes, 20);

  TeradyneReportRequest request;
  request.kind = 2;
  TeradyneLines nil;
  ASSERT_TRUE(gfPrintTeradyneReport(*board, request, nil));
  // Records: a line not starting with a blank opens one; continuation lines add to it.
  std::vector<std::string> records;
  for (const std::string& line : nil.lines) {
    if (!line.empty() && line[0] == ' ')
      records.back() += line.substr(line.find_first_not_of(' '));
    else
      records.push_back(line);
  }
  size_t expectedRecords = 0, checkedNumbers = 0, nines = 0;
  for (const auto& [component, shape] : text.componentShape)
    if (text.Pins(component) >= 2) ++expectedRecords;
  EXPECT_EQ(records.size(), expectedRecords);
  for (const std::string& record : records) {
    std::vector<std::string> fields;
    std::stringstream in(record);
    for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
    const std::string name = fields.front();
    auto part = board->Parts()->LookUp(name);
    ASSERT_TRUE(part) << name;
    ASSERT_EQ(fields.size() - 1, text.Pins(name)) << name;
    for (int32_t i = 1; i <= part->PinCount(); ++i) {
      auto signal = text.signalOf.find({name, part->PinName(i)});
      int32_t expected = 9999;
      if (signal != text.signalOf.end()) {
        auto probe = probeOf.find(signal->second);
        if (probe != probeOf.end()) expected = probe->second;
      }
      EXPECT_EQ(fields[static_cast<size_t>(i)], std::to_string(expected)) << name << "." << part->PinName(i);
      ++checkedNumbers;
      nines += expected == 9999;
    }
  }
  EXPECT_GT(checkedNumbers, 100u);
  EXPECT_GT(nines, 0u);

  // The circuit file: one F line per probe, one circuit line (ended by ";") per part of two or
  // more pins.
  request.kind = 4;
  TeradyneLines ckt;
  ASSERT_TRUE(gfPrintTeradyneReport(*board, request, ckt));
  size_t fLines = 0, circuitLines = 0;
  bool inCircuit = false;
  int blanks = 0;
  for (const std::string& line : ckt.lines) {
    if (line == "%CIRCUIT;") {
      inCircuit = true;
      continue;
    }
    if (inCircuit && line.empty() && ++blanks == 2) inCircuit = false;
    if (inCircuit && blanks == 1 && !line.empty() && line.back() == ';') ++circuitLines;
    if (line.rfind("F", 0) == 0 && line.find(" = N") != std::string::npos) ++fLines;
  }
  EXPECT_EQ(fLines, static_cast<size_t>(probes));
  EXPECT_EQ(circuitLines, expectedRecords);
}

}  // namespace
}  // namespace qx::test
