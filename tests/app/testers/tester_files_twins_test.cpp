// The 3070 board file and the board_xy file of every GenCAD sample that has an IPC-D-356 twin
// (the same board exported by another CAD program), with one probe per net: the board file's
// CONNECTIONS are the twin's nets, every OTHER pin of the board_xy file sits on the twin's pad of
// that pin and every ALTERNATES place on a pad of the node's net within 0.01 mm, and every probe is
// either at a place of the file or named in the run's warnings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/testers/board_file_writer.h"
#include "app/testers/board_xy_writer.h"
#include "app/testers/tester_tables.h"
#include "boardlib/core/library_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/import_context.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "tests/common/gencad_import.h"
#include "tests/common/ipc356_netlist.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

constexpr double kPlace = 0.01 / 25.4;  // 0.01 mm in inches

// A designator as the board file's default names it: characters the tester does not take in a
// name become "_" (TA-101 is TA_101), on both sides of a comparison.
std::string TesterRef(std::string name) {
  for (char& c : name)
    if (std::string(" .*\\/~-#,[]").find(c) != std::string::npos) c = '_';
  return name;
}

std::string PinKey(const std::string& part, const std::string& pin) {
  return quorvex::test::IPC356PinKey(TesterRef(part), pin);
}

struct TwinPad {
  std::string net, key;  // key empty for a via or a hole
  double x = 0, y = 0;   // inches
};

// The pad records of the twin (317, 327, 367) with their places in inches.
std::vector<TwinPad> TwinPads(const std::string& path) {
  std::vector<TwinPad> pads;
  const std::string text = platform::ReadWholeFile(path);
  double unit = 0.0001;  // UNITS CUST 0 and 2: inches in tenths of a mil
  for (size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("P  UNITS CUST 1", 0) == 0) unit = 0.001 / 25.4;
    if (line.size() < 58 || (line.compare(0, 3, "317") && line.compare(0, 3, "327") && line.compare(0, 3, "367")))
      continue;
    const size_t x = line.find('X', 38), y = x == std::string::npos ? x : line.find('Y', x);
    if (x == std::string::npos || y == std::string::npos) continue;
    TwinPad pad;
    pad.net = std::string(platform::TrimBlanks(line.substr(3, 14)));
    const std::string ref(platform::TrimBlanks(line.substr(20, 6)));
    if (ref != "VIA" && !ref.empty() && line[26] == '-')
      pad.key = PinKey(ref, std::string(platform::TrimBlanks(line.substr(27, 4))));
    pad.x = std::atof(line.substr(x + 1, y - x - 1).c_str()) * unit;
    pad.y = std::atof(line.substr(y + 1, 7).c_str()) * unit;
    pads.push_back(pad);
  }
  return pads;
}

// The board's place of a twin place: a shift and a turn of the Y axis found from the pins both
// name (the median of the differences).
struct TwinFrame {
  double dx = 0, dy = 0, ySign = 1;
  std::pair<double, double> ToTwin(double x, double y) const { return {x + dx, ySign * y + dy}; }
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

TwinFrame FrameOf(qsb::CircuitBoard& board, const std::map<std::string, TwinPad>& byKey) {
  TwinFrame best;
  size_t bestHits = 0;
  for (double sign : {1.0, -1.0}) {
    std::vector<double> dx, dy;
    std::vector<std::pair<std::pair<double, double>, const TwinPad*>> pairs;
    for (const auto& part : *board.Parts())
      for (int32_t i = 1; i <= part->PinCount(); ++i) {
        const auto found = byKey.find(PinKey(part->Name(), part->PinName(i)));
        if (found == byKey.end()) continue;
        dx.push_back(found->second.x - part->PinX(i));
        dy.push_back(found->second.y - sign * part->PinY(i));
        pairs.push_back({{part->PinX(i), part->PinY(i)}, &found->second});
      }
    TwinFrame frame{Median(dx), Median(dy), sign};
    size_t hits = 0;
    for (const auto& [place, pad] : pairs) {
      const auto [x, y] = frame.ToTwin(place.first, place.second);
      hits += std::fabs(x - pad->x) < kPlace && std::fabs(y - pad->y) < kPlace;
    }
    if (hits > bestHits) bestHits = hits, best = frame;
  }
  return best;
}

std::string Unquoted(std::string name) {
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
  return name;
}

// "PART.PIN" of a node line as the twin's key.
std::string NodeKey(const std::string& node) {
  const size_t dot = node.rfind('.');
  if (dot == std::string::npos) return {};
  return PinKey(Unquoted(node.substr(0, dot)), node.substr(dot + 1));
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  for (char c : line + " ") {
    if (c == ' ' || c == ',' || c == ';') {
      if (!word.empty()) words.push_back(word), word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

class TesterFilesTwinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qdr::ResetImportContext();
    qsb::ResetLibraryState();
  }
  void TearDown() override {
    qdr::ResetImportContext();
    qsb::ResetLibraryState();
  }
};

// One probe per net at its first pad of the top layer, else of the bottom layer.
void PlaceOneProbePerNet(qsb::CircuitBoard& board) {
  auto set = board.Fixtures()->Add("MFK|", "MFK|");
  std::shared_ptr<qsb::Layer> sides[3];
  for (const auto& layer : *board.Layers()) {
    if (static_cast<int32_t>(layer->LayerType()) != 0) continue;
    const std::string stack = layer->StackOrder();
    if (!sides[1] && stack.find("Top") != std::string::npos) sides[1] = layer;
    if (!sides[2] && stack.find("Bottom") != std::string::npos) sides[2] = layer;
  }
  std::map<int32_t, std::pair<int32_t, int32_t>> firstPad;  // net -> side, pad
  for (int32_t side : {2, 1}) {
    if (!sides[side]) continue;
    for (int32_t p = sides[side]->PadCount(); p >= 1; --p)
      if (sides[side]->PadNetID(p) > 0) firstPad[sides[side]->PadNetID(p)] = {side, p};
  }
  int32_t number = 0;
  for (const auto& net : *board.Nets()) {
    const auto found = firstPad.find(net->ID());
    if (found == firstPad.end()) continue;
    const auto [side, pad] = found->second;
    ++number;
    set->TPAddWithNet(number, "P" + std::to_string(number), sides[side]->PadX(pad), sides[side]->PadY(pad),
                      side == 1 ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom, 0.03f, net->ID());
  }
}

TEST_F(TesterFilesTwinsTest, BoardFileAndBoardXYAgreeWithTheTwins) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const std::filesystem::path data(quorvex::test::SharedDataDir());
  size_t boards = 0, nets = 0;
  for (const auto& entry : std::filesystem::directory_iterator(data / "gencad")) {
    if (entry.path().extension() != ".cad") continue;
    const auto twin = data / "ipc356" / (entry.path().stem().string() + ".d356");
    if (!std::filesystem::exists(twin)) continue;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    qdr::ResetImportContext();
    quorvex::test::TempFolder copy("twins");
    auto imported = quorvex::test::ImportSharedGenCad(name, copy.Path());
    ASSERT_TRUE(imported.read);
    auto board = imported.Board();
    ASSERT_TRUE(board);
    ++boards;
    PlaceOneProbePerNet(*board);
    const std::vector<TwinPad> twinPads = TwinPads(twin.string());
    // The twin's fixed columns cut designators to 6 and pin names to 4 characters: a key that
    // names two pins of the board or two pads of the twin (BDM_PORT101 and BDM_PORT102, the eleven
    // pads "1" of one part) says nothing and is left out of every comparison.
    std::map<std::string, int32_t> boardUses, twinUses;
    for (const auto& part : *board->Parts())
      for (int32_t i = 1; i <= part->PinCount(); ++i)
        ++boardUses[PinKey(part->Name(), part->PinName(i))];
    for (const TwinPad& pad : twinPads)
      if (!pad.key.empty()) ++twinUses[pad.key];
    std::set<std::string> ambiguous;
    for (const auto& [key, uses] : boardUses)
      if (uses > 1 || twinUses[key] > 1) ambiguous.insert(key);
    for (const auto& [key, uses] : twinUses)
      if (uses > 1) ambiguous.insert(key);
    std::map<std::string, TwinPad> byKey;
    for (const TwinPad& pad : twinPads)
      if (!pad.key.empty() && !ambiguous.count(pad.key)) byKey.emplace(pad.key, pad);
    std::set<std::string> twinKeys;
    std::map<std::string, std::set<std::string>> twinNetPins;  // the twin's nets, by its (cut) names
    for (const TwinPad& pad : twinPads) {
      if (pad.key.empty() || ambiguous.count(pad.key)) continue;
      twinKeys.insert(pad.key);
      if (!pad.net.empty() && pad.net != "N/C") twinNetPins[pad.net].insert(pad.key);
    }

    TestProgrammerOptions options;
    // The twin names pins by the board's own names, as "None (Keep Same Name)" writes them; the
    // default pin format writes indices and class letters.
    options.PinFormat = 0;
    TesterTables tables;
    tables.SetCB(board, options);

    // The board file: its CONNECTIONS as sets of the twin's pin keys.
    BoardFileSettings fileSettings;
    fileSettings.headerFromFile = false;
    ReportOutput file;
    BoardFileWriter(tables, options, fileSettings, file).PrintBoardReport();
    std::set<std::set<std::string>> written;
    {
      std::set<std::string> net;
      bool in = false;
      for (const std::string& line : file.lines) {
        if (line == " CONNECTIONS") in = true;
        if (!in) continue;
        const bool node = line.rfind("    ", 0) == 0;
        if (!node || line == "END") {
          std::set<std::string> known;
          for (const std::string& k : net)
            if (twinKeys.count(k)) known.insert(k);
          if (known.size() >= 2) written.insert(known);
          net.clear();
          if (line == "END" || line == "  NC") in = false;
          continue;
        }
        std::string text = line.substr(4);
        if (!text.empty() && text.back() == ';') text.pop_back();
        net.insert(NodeKey(text));
      }
    }
    std::set<std::set<std::string>> twinNets;
    for (const auto& [netName, pins] : twinNetPins) {
      std::set<std::string> known;
      for (const std::string& key : pins)
        if (twinKeys.count(key)) known.insert(key);
      if (known.size() >= 2) twinNets.insert(known);
    }
    size_t missing = 0, extra = 0;
    for (const auto& net : twinNets)
      if (!written.count(net)) ++missing, ADD_FAILURE() << "twin net of " << *net.begin() << " not in the board file";
    for (const auto& net : written)
      if (!twinNets.count(net)) ++extra, ADD_FAILURE() << "board file net of " << *net.begin() << " not in the twin";
    nets += twinNets.size();

    // The board_xy file: OTHER pins on their twin pads, ALTERNATES on pads of the node's net.
    BoardXYSettings xySettings;
    ReportOutput xy;
    BoardXYWriter writer(tables, options, xySettings, xy);
    writer.PrintBoardXYReport();
    const TwinFrame frame = FrameOf(*board, byKey);
    const double scale = 10000;  // the default units: tenths of a mil
    auto near = [&](double x, double y, const std::string& net, const std::string& key) {
      const auto [tx, ty] = frame.ToTwin(x, y);
      for (const TwinPad& pad : twinPads) {
        if (!key.empty() ? pad.key != key : pad.net != net) continue;
        if (std::fabs(pad.x - tx) < kPlace && std::fabs(pad.y - ty) < kPlace) return true;
      }
      return false;
    };
    // The twin's name of each board net, from the pins both have.
    std::map<std::string, std::string> twinNetOf;
    for (const auto& part : *board->Parts())
      for (int32_t i = 1; i <= part->PinCount(); ++i) {
        const auto found = byKey.find(PinKey(part->Name(), part->PinName(i)));
        auto net = board->Nets()->LookUpID(part->PinNetID(i));
        if (found != byKey.end() && net) twinNetOf.emplace(net->Name(), found->second.net);
      }
    std::vector<std::pair<double, double>> places;
    std::string node;
    bool other = false;
    size_t checkedOther = 0, checkedAlternates = 0, offPad = 0;
    for (size_t li = 0; li < xy.lines.size(); ++li) {
      const std::string& line = xy.lines[li];
      const auto words = Words(line);
      if (words.size() >= 2 && words[0] == "NODE") {
        const int32_t item = xy.itemData[li];
        const auto found = item > 0 ? twinNetOf.find(xy.items[static_cast<size_t>(item)].ItemName) : twinNetOf.end();
        node = found == twinNetOf.end() ? std::string() : found->second;  // a net the twin has no pin of: unchecked
        other = false;
      }
      if (words.size() == 1 && words[0] == "OTHER") other = true, node.clear();
      if (words.size() == 1 && words[0] == "DEVICES") other = false, node.clear();
      if (words.size() < 2 || line.find(',') == std::string::npos || line.back() != ';') continue;
      char* end = nullptr;
      const double x = std::strtod(words[0].c_str(), &end) / scale;
      if (*end) continue;
      const double y = std::strtod(words[1].c_str(), &end) / scale;
      if (*end) continue;
      places.push_back({x, y});
      if (other && words.size() >= 3) {
        const std::string key = NodeKey(words[2]);
        if (!byKey.count(key)) continue;  // a pad the twin names otherwise (a via, a hole)
        ++checkedOther;
        if (!near(x, y, {}, key)) ++offPad, ADD_FAILURE() << "OTHER " << words[2] << " off its twin pad";
      } else if (!node.empty()) {
        ++checkedAlternates;
        if (!near(x, y, node, {}))
          ++offPad, ADD_FAILURE() << "ALTERNATE of " << node << " at " << words[0] << ", " << words[1]
                                  << " off the twin pads of its net";
      }
    }
    // Every probe stands at a place of the file or is named in the warnings.
    auto set = board->Fixtures()->pfFindFixture("MFK|");
    ASSERT_TRUE(set);
    std::set<std::string> warned;
    for (const std::string& w : writer.Warnings())
      if (w.rfind("Probe ", 0) == 0) warned.insert(w.substr(6, w.find(' ', 6) - 6));
    size_t unlisted = 0;
    for (int32_t i = 1; i <= set->TPCount(); ++i) {
      const bool placed = std::any_of(places.begin(), places.end(), [&](const auto& p) {
        return std::fabs(p.first - set->TPX(i)) < 0.00015 && std::fabs(p.second - set->TPY(i)) < 0.00025;
      });
      if (placed) continue;
      ++unlisted;
      EXPECT_TRUE(warned.count(set->TPName(i))) << "probe " << set->TPName(i) << " neither listed nor warned";
    }
    std::cout << name << ": " << twinNets.size() << " twin nets, " << missing << " missing, " << extra
              << " extra; board_xy " << checkedOther << " OTHER pins and " << checkedAlternates
              << " alternates checked, " << offPad << " off their pads; " << set->TPCount() << " probes, "
              << unlisted << " not listed (" << warned.size() << " warned)\n";
  }
  EXPECT_GT(boards, 5u);
  EXPECT_GT(nets, 100u);
}

}  // namespace
}  // namespace qx::test
