// The value tests of the TRI listing, the Teradyne IPL and the Spectrum IPL on the shared GenCAD
// samples, read back from the written lines. Each resistor, capacitor and inductor gets the value
// of the file's own "Value:" text in a device of its own (the device VALUE path, whose unit
// guess knows no "100R" or "1M"); the test reads those texts itself. A part whose text is a value
// is tested at it, in its kind's unit and with a tolerance above 0; a part whose text is no value
// gets no value test and is listed. The same board without any values lists every such part.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "app/analysis/revision_products.h"
#include "app/model/my_fixture.h"
#include "app/testers/teradyne_report.h"
#include "app/testers/tri_listings.h"
#include "boardlib/devices/device.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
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

using TesterValuesSamplesTest = TestersTest;

// A value text read by this test: a number with an optional multiplier and unit ("100R",
// "4,7K", "10kR", "4.7uF", "1M", "2.2uH", "1000n"), or a letter-and-digit code ("4K7", "R47").
// False for anything else; `known` is false for texts this reader does not decide ("470ns",
// "5/30pF"), true for values and for texts that hold no number at all.
bool TvsRead(const std::string& text, double& value, bool& known) {
  static const std::regex plain(R"(^\s*([0-9]*[.,]?[0-9]+)\s*([pnumkKMG]|\xC2\xB5)?\s*(Ohm|R|F|H)?\s*$)");
  static const std::regex code(R"(^([0-9]*)([RKkMu])([0-9]+)$)");
  auto factor = [](const std::string& m) {
    if (m == "p") return 1e-12;
    if (m == "n") return 1e-9;
    if (m == "u" || m == "\xC2\xB5") return 1e-6;
    if (m == "m") return 1e-3;
    if (m == "k" || m == "K") return 1e3;
    if (m == "M") return 1e6;
    if (m == "G") return 1e9;
    return 1.0;
  };
  std::smatch m;
  known = true;
  if (std::regex_match(text, m, plain)) {
    std::string number = m[1].str();
    for (char& c : number)
      if (c == ',') c = '.';
    value = std::stod(number) * factor(m[2].str());
    return value != 0;
  }
  if (std::regex_match(text, m, code)) {
    const std::string letter = m[2].str();
    value = std::stod((m[1].str().empty() ? "0" : m[1].str()) + "." + m[3].str()) *
            (letter == "R" ? 1.0 : factor(letter));
    return value != 0;
  }
  known = text.find_first_of("0123456789") == std::string::npos;
  return false;
}

// The "Value:" text of each component's SHEET line.
std::map<std::string, std::string> TvsValueTexts(const std::string& path) {
  std::map<std::string, std::string> out;
  std::ifstream in(path);
  static const std::regex sheet(R"re(^SHEET "RefDes: ([^,]*), Value: (.*)"\s*$)re");
  std::smatch m;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (std::regex_match(line, m, sheet)) out[m[1].str()] = m[2].str();
  }
  return out;
}

struct TvsWritten {
  std::map<std::string, std::string> values;      // part -> written value text
  std::map<std::string, std::string> tolerances;  // part -> written plus tolerance
  std::set<std::string> listed;                   // parts listed without a value
};

std::vector<std::string> TvsFields(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  for (std::string f; std::getline(in, f, ',');) out.push_back(f);
  return out;
}

TvsWritten TvsReadIPL(const std::vector<std::string>& lines) {
  TvsWritten w;
  static const std::regex comment(R"(^/\*[RCL],([^,]*),[^:]*: No Value Defined\*/$)");
  std::smatch m;
  for (const std::string& line : lines) {
    if (std::regex_match(line, m, comment)) {
      w.listed.insert(m[1].str());
      continue;
    }
    const auto f = TvsFields(line);
    if (f.size() < 5 || (f[0] != "R" && f[0] != "C" && f[0] != "L")) continue;
    w.values[f[1]] = f[3];
    w.tolerances[f[1]] = f[4].substr(0, f[4].find('%'));
  }
  return w;
}

TvsWritten TvsReadSpectrum(const std::vector<std::string>& lines) {
  TvsWritten w;
  static const std::regex opening(R"(^(RES|CAP|IND)\s+ID\s+= (.*),$)");
  static const std::regex field(R"(^\s+(VALUE|VALUEL|TOL)\s+= ([^,]*),?$)");
  static const std::regex comment(R"(^!  (RES|CAP|IND) (.*): No Value Defined$)");
  std::smatch m;
  std::string part;
  for (const std::string& line : lines) {
    if (std::regex_match(line, m, comment)) {
      w.listed.insert(m[2].str());
    } else if (std::regex_match(line, m, opening)) {
      part = m[2].str();
    } else if (!part.empty() && std::regex_match(line, m, field)) {
      (m[1].str() == "TOL" ? w.tolerances : w.values)[part] = m[2].str();
    } else if (line.empty()) {
      part.clear();
    }
  }
  return w;
}

// Step lines of the test data listing: the name at column 6, BOM-V at column 39, +Lm% at column
// 47 of the second line; the undefined listing names a part at the start of its line.
TvsWritten TvsReadTRI(const std::vector<std::string>& dat, const std::vector<std::string>& undefined) {
  TvsWritten w;
  auto word = [](const std::string& line, size_t at) {
    if (line.size() <= at) return std::string();
    return line.substr(at, line.find(' ', at) - at);
  };
  for (size_t i = 0; i + 1 < dat.size(); ++i) {
    const std::string& line = dat[i];
    if (line.size() < 96 || line[0] == '!' || line[3] == ' ') continue;
    const std::string code = word(line, 95);
    if (code != "R" && code != "C" && code != "L") continue;
    std::string name = word(line, 5);
    if (name.size() > 3 && name.compare(name.size() - 3, 3, "/np") == 0) name.resize(name.size() - 3);
    w.values[name] = word(line, 38);
    w.tolerances[name] = word(dat[i + 1], 46);
  }
  for (const std::string& line : undefined)
    if (line.find("No Value Defined") != std::string::npos) w.listed.insert(word(line, 0));
  return w;
}

TEST_F(TesterValuesSamplesTest, ValueTestsOfTheSamplesAgreeWithTheirValueTexts) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  int compared = 0, unvaluedParts = 0;
  for (const char* file :
       {"RoyalBlue54L-Feather.cad", "kit-dev-coldfire-xilinx_5213.cad", "tinytapeout-demo.cad", "video.cad"}) {
    for (const bool withValues : {true, false}) {
      SCOPED_TRACE(std::string(file) + (withValues ? " with values" : " without values"));
      qdr::ResetImportContext();
      const std::filesystem::path copy = dir / (std::string(file) + (withValues ? ".v" : ".n"));
      std::filesystem::create_directories(copy);
      auto imported = quorvex::test::ImportSharedGenCad(file, copy);
      ASSERT_TRUE(imported.read);
      auto board = imported.Board();
      ASSERT_TRUE(board);
      const auto texts = TvsValueTexts(std::string(quorvex::test::SharedDataDir()) + "/gencad/" + file);
      // The two-pin R, C and L parts and what each should be tested at (0: no value).
      // Parts named R, C or L and a number; the types are set once the per-board objects are
      // made (they type untyped parts from their names).
      std::map<std::string, std::pair<char, double>> expected;
      auto set = board->Fixtures()->Add("MFK|", "MFK|");
      int32_t number = 1000;
      for (const auto& net : *board->Nets())
        set->TPAddWithNet(++number, "P", 0, 0, qsb::qviSides::qvBottom, 0.03f, net->ID());
      gfAddProductFixture(imported.product)->AddNewMyCBs();
      static const std::regex reference("^[RCL][0-9]+$");
      for (const auto& part : *board->Parts()) {
        const char kind = part->Name().empty() ? ' ' : part->Name()[0];
        const bool rcl = std::regex_match(part->Name(), reference);
        const char* type = !rcl ? "CONN" : kind == 'R' ? "RES" : kind == 'C' ? "CAP" : "IND";
        part->SetPartType(type);
        // (A type the program's type table lacks reads as OTHER: such a part is no R, C or L here.)
        if (!rcl || part->PinCount() != 2 || part->PartType() != type) continue;
        auto device = std::make_shared<qsb::Device>("TV_" + part->Name());
        device->SetDeviceType(part->PartType());
        device->PinAdd("1", qsb::qviPinFunction::qvPFNone);
        device->PinAdd("2", qsb::qviPinFunction::qvPFNone);
        const auto text = texts.find(part->Name());
        double value = 0;
        bool known = true;
        if (withValues && text != texts.end()) {
          device->Value(text->second, "");
          TvsRead(text->second, value, known);
        }
        part->SetDevice(device);
        if (known) expected[part->Name()] = {kind, value};
      }

      TRIListings tri;
      tri.SetCB(board);
      TRILines dat, undefined;
      ASSERT_TRUE(tri.psPrintDATListing("sample", dat));
      ASSERT_TRUE(tri.psPrintUndefinedPackages("sample", undefined));
      TeradyneReportRequest request;
      request.kind = 3;
      TeradyneLines ipl, spectrum;
      ASSERT_TRUE(gfPrintTeradyneReport(*board, request, ipl));
      request.kind = 1;
      ASSERT_TRUE(gfPrintTeradyneReport(*board, request, spectrum));
      const std::pair<const char*, TvsWritten> outputs[] = {{"TRI", TvsReadTRI(dat.lines, undefined.lines)},
                                                            {"IPL", TvsReadIPL(ipl.lines)},
                                                            {"Spectrum", TvsReadSpectrum(spectrum.lines)}};
      for (const auto& [writer, written] : outputs) {
        SCOPED_TRACE(writer);
        int agree = 0, listed = 0;
        for (const auto& [name, want] : expected) {
          const auto [kind, value] = want;
          const auto got = written.values.find(name);
          if (value == 0) {
            EXPECT_EQ(got, written.values.end()) << name << " is tested at " << got->second;
            EXPECT_TRUE(written.listed.count(name)) << name << " is not listed";
            listed += written.listed.count(name) > 0;
            continue;
          }
          if (got == written.values.end()) {
            ADD_FAILURE() << name << " has no value test";
            continue;
          }
          double read = 0;
          bool known = true;
          EXPECT_TRUE(TvsRead(got->second, read, known)) << name << " " << got->second;
          EXPECT_NEAR(read, value, value * 1e-3) << name << " written " << got->second;
          const std::string& unit = got->second;
          if (kind == 'C') { EXPECT_NE(unit.find('F'), std::string::npos) << name << " " << unit; }
          if (kind == 'L') { EXPECT_NE(unit.find('H'), std::string::npos) << name << " " << unit; }
          const auto tolerance = written.tolerances.find(name);
          EXPECT_TRUE(tolerance != written.tolerances.end() && std::atof(tolerance->second.c_str()) > 0.0)
              << name << " has no tolerance above 0";
          agree += std::fabs(read - value) <= value * 1e-3;
        }
        std::cout << file << (withValues ? " with values, " : " without values, ") << writer << ": " << agree
                  << " value tests agree with the file's texts, " << listed << " parts without a value listed\n";
      }
      for (const auto& [name, want] : expected) {
        compared += want.second != 0;
        unvaluedParts += want.second == 0;
      }
    }
  }
  EXPECT_GT(compared, 200);
  EXPECT_GT(unvaluedParts, 200);
}

}  // namespace
}  // namespace qx::test
