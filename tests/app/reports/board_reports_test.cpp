// The board reports of the reports window: parts reports against golden files written from the
// report formats, and over video.cad.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <iostream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/base/today.h"
#include "app/reports/board_reports.h"
#include "boardlib/exports/ipc356_writer.h"
#include "app/reports/report_indexes.h"
#include "tests/app/reports/reports_fixture.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "tests/common/gencad_import.h"
#include "tests/common/ipc356_netlist.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using BoardReportsTest = ReportsTest;

// Reads a GenCAD sample into a product of the session's model; its only board.
std::shared_ptr<qsb::CircuitBoard> BrtReadGenCad(const std::string& name, const std::filesystem::path& folder) {
  auto product = CurrentSession().System().Products().Add(name);
  if (!qdr::test::RunGenCADImportOfCopy(std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / name,
                                        folder, product))
    return nullptr;
  return product->CircuitBoards().Item(1);
}

std::shared_ptr<qsb::CircuitBoard> BrtReadVideo(const std::filesystem::path& folder) {
  return BrtReadGenCad("video.cad", folder);
}

std::string BrtVideoBoardKey(const qsb::CircuitBoard& b) {
  return b.Container()->Key() + "CBReport|" + b.Key() + "|";
}

// Board "NB": nets GND, N1, a net of 30 characters, SPARE, the no-connect NCNET and SINGLE (one
// pin); R1 (selected) and U1 of 16 pins, ten of them on GND; test points 2 and 7 on the long
// net, 5 on GND, 9 on NCNET.
class NetsReportsTest : public ReportsTest {
 protected:
  static constexpr const char* kLongNet = "VERY_LONG_NET_NAME_OF_THIRTY_C";
  void SetUp() override {
    ReportsTest::SetUp();
    nb = product->CircuitBoards().Add("NB");
    nb->SetName("NB");
    nb->SetInstanceName("1");
    auto& nets = *nb->Nets();
    const int32_t gnd = nets.Add("GND")->ID(), n1 = nets.Add("N1")->ID(), lng = nets.Add(kLongNet)->ID();
    const int32_t spare = nets.Add("SPARE")->ID(), nc = nets.Add("NCNET")->ID(), single = nets.Add("SINGLE")->ID();
    nets.Item("NCNET")->SetNoConnect(true);
    auto pin = [](qsb::Part& part, const std::string& name, float x, float y, int32_t net) {
      part.PinAdd1(name, x, y, qsb::qviSides::qvTop, net, qsb::qviAccessType::qvATAccessible,
                   qsb::qviPinConnect::qviPMNone);
    };
    auto r1 = nb->Parts()->Add("R1", qsb::qviSides::qvTop, 1.05f, 1.0f, 0.2f, 0.1f);
    pin(*r1, "1", 1.0f, 1.0f, gnd);
    pin(*r1, "2", 1.1f, 1.0f, n1);
    r1->SetTag("|SLCTD");
    auto u1 = nb->Parts()->Add("U1", qsb::qviSides::qvTop, 2.0f, 2.0f, 0.5f, 0.5f);
    const int32_t nets16[] = {lng, lng, gnd, spare, nc, single, n1, spare};
    for (int i = 0; i < 16; ++i)
      pin(*u1, std::to_string(i + 1), 2.0f + 0.1f * static_cast<float>(i % 8), i < 8 ? 2.0f : 2.5f,
          i < 8 ? nets16[i] : gnd);
    nets.RecountNetPins();
    auto set = nb->Fixtures()->Add("MFK|", "MFK|");
    set->TPAddWithNet(7, "TP7", 2.1f, 2.0f, qsb::qviSides::qvTop, 0.05f, lng);
    set->TPAddWithNet(9, "TP9", 2.4f, 2.0f, qsb::qviSides::qvTop, 0.05f, nc);
    set->TPAddWithNet(5, "TP5", 1.0f, 1.0f, qsb::qviSides::qvTop, 0.05f, gnd);
    set->TPAddWithNet(2, "TP2", 2.0f, 2.0f, qsb::qviSides::qvBottom, 0.05f, lng);
    LoadForm();
    form.allBoards = false;
  }
  std::string NetsKey() const { return BoardKey(nb) + "Nets|"; }
  std::shared_ptr<qsb::CircuitBoard> nb;
};

TEST_F(NetsReportsTest, NetsReportsMatchTheirGoldenFiles) {
  EXPECT_EQ(Run(NetsKey() + "StandardNetList|AN|"), GoldenLines("nets_standard_all.txt"));
  EXPECT_EQ(Run(NetsKey() + "PinLocations|NWOP|"), GoldenLines("nets_pinlocations_nwop.txt"));
  EXPECT_TRUE(form.appendToolingEnabled);
  EXPECT_EQ(Run(NetsKey() + "Mentor|SortByProbeNumber|"), GoldenLines("nets_mentor_sorted.txt"));
  EXPECT_EQ(Run(NetsKey() + "StandardNetList|NOSP|"), GoldenLines("nets_standard_nosp.txt"));
  // Every kind offers every selection; the probe-number order only with a test-point set.
  const std::vector<std::string> selections{"All Nets", "Nets Without Probes", "Sorted By Probe Number",
                                            "Nets On Selected Parts"};
  for (const char* kind : {"StandardNetList|", "PinLocations|", "Mentor|"}) {
    std::vector<std::string> texts;
    for (const auto* child : form.tvReports.Find(NetsKey() + kind)->Children()) texts.push_back(child->Text());
    EXPECT_EQ(texts, selections) << kind;
  }
  EXPECT_EQ(form.tvReports.Find(BoardKey() + "Nets|PinLocations|")->Children().size(), 4u);
  // With no-connect nets included the no-connect net and the one-pin net are listed.
  form.includeNoConnect = true;
  const auto all = Run(NetsKey() + "StandardNetList|AN|");
  EXPECT_NE(std::find(all.begin(), all.end(), "! Total Nets, Including No Connect: 6"), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), "! Pin Count: 18"), all.end());
}

// Net, part and pin names that hold "|" read back whole from the model's net list, as the nets
// reports read their pins: the pin keeps its names, its place, its IDs and its side.
TEST_F(NetsReportsTest, NamesWithBarsKeepTheirFields) {
  const int32_t barred = nb->Nets()->Add("A|B")->ID();
  auto part = nb->Parts()->Add("R|7", qsb::qviSides::qvBottom, 3.0f, 3.0f, 0.1f, 0.1f);
  part->PinAdd1("P|1", 3.25f, 3.5f, qsb::qviSides::qvBottom, barred, qsb::qviAccessType::qvATAccessible,
                qsb::qviPinConnect::qviPMNone);
  nb->Nets()->RecountNetPins();
  int32_t longestNet = 0, longestPart = 0;
  const auto pins = gfBoardNetListPins(*nb, longestNet, longestPart);
  const auto found = std::find_if(pins.begin(), pins.end(), [&](const NetListPin& p) { return p.netID == barred; });
  ASSERT_NE(found, pins.end());
  EXPECT_EQ(found->netName, "A|B");
  EXPECT_EQ(found->partName, "R|7");
  EXPECT_EQ(found->pinName, "P|1");
  EXPECT_FLOAT_EQ(found->x, 3.25f);
  EXPECT_FLOAT_EQ(found->y, 3.5f);
  EXPECT_EQ(found->partID, part->ID());
  EXPECT_EQ(found->side, "Bottom");
  // The nets report prints the pin's line with the names whole and its place after them (the
  // one-pin net is listed with the no-connect nets).
  LoadForm();
  form.includeNoConnect = true;
  const auto lines = Run(NetsKey() + "PinLocations|AN|");
  const auto line = std::find_if(lines.begin(), lines.end(),
                                 [](const std::string& l) { return l.find("P|1") != std::string::npos; });
  ASSERT_NE(line, lines.end());
  EXPECT_NE(line->find("A|B"), std::string::npos) << *line;
  EXPECT_NE(line->find("R|7"), std::string::npos) << *line;
  EXPECT_NE(line->find("Bottom"), std::string::npos) << *line;
}

TEST_F(NetsReportsTest, SelectionsAreReadFromTheNodesOwnWords) {
  // A board keyed "CAN" (its node key holds "AN|") still reports the selection of the node.
  auto can = AddBoard("CANBOARD", "CAN");
  LoadForm();
  const auto lines = Run(BoardKey(can) + "Nets|StandardNetList|NWOP|");
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[3], "! NetList Report: Nets Without Probes");
  // A stray net ID far beyond the board's nets allocates nothing and reads as not probed.
  nb->Fixtures()->Item(1)->TPAddWithNet(11, "TP11", 5.0f, 5.0f, qsb::qviSides::qvTop, 0.05f, 8000000);
  const auto sorted = Run(NetsKey() + "StandardNetList|SortByProbeNumber|");
  EXPECT_NE(std::find(sorted.begin(), sorted.end(), "! Pin Count: 16"), sorted.end());
  EXPECT_FALSE(form.pfNetHasProbe(8000001));
  EXPECT_LE(form.probedNets.size(), 4u);
}

// Board "IB": a 60-mil surface pin U7-12 of VCC, a through via with equal pads and one with
// unequal pads, a blind via, a through-hole pin on both sides with a 35-mil hole, a test pad
// turned by 45 degrees and a part named PAD3 whose pin keeps its reference; two long net names.
TEST_F(BoardReportsTest, IpcReportMatchesItsGoldenFileAndEndsWithItsEndRecord) {
  auto ib = product->CircuitBoards().Add("IB");
  ib->SetName("IB");
  ib->SetInstanceName("1");
  auto top = ib->Layers()->Add("TOP", qsb::qviLayerTypes::qvLTTrace, "Top");
  top->SetSurface(qsb::qviSides::qvTop);
  auto bottom = ib->Layers()->Add("BOTTOM", qsb::qviLayerTypes::qvLTTrace, "Bottom");
  bottom->SetSurface(qsb::qviSides::qvBottom);
  auto& nets = *ib->Nets();
  const int32_t vcc = nets.Add("VCC")->ID(), clock = nets.Add("CLOCK_SIGNAL_MAIN")->ID();
  const int32_t data = nets.Add("DATA_BUS_LINE_07")->ID();
  const auto circle = qsb::qviShapesTypes::qvSTCircle, rectangle = qsb::qviShapesTypes::qvSTRectangle;
  const auto access = qsb::qviAccessType::qvATAccessible;
  top->AddPad1(circle, 1.25f, -0.5f, 0.06f, 0.06f, 0.03f, 0, vcc, access, "SM Pin:U7-12");
  top->AddPad1(qsb::qviShapesTypes::qvSTOblong, 2.0f, 0.5f, 0.05f, 0.025f, 0.0125f, 45, vcc, access, "Pad:TP1");
  top->AddPad1(circle, 0.0f, 1.0f, 0.04f, 0.04f, 0.02f, 0, clock, access, "Via (20)");
  bottom->AddPad1(circle, 0.0f, 1.0f, 0.04f, 0.04f, 0.02f, 0, clock, access, "Via (20)");
  top->AddPad1(circle, 0.5f, 1.0f, 0.04f, 0.04f, 0.02f, 0, clock, access, "Via (20)");
  bottom->AddPad1(circle, 0.5f, 1.0f, 0.05f, 0.05f, 0.025f, 0, clock, access, "Via (20)");
  top->AddPad1(circle, 1.5f, 1.5f, 0.03f, 0.03f, 0.015f, 0, data, access, "Blind Via (12)");
  top->AddPad1(circle, 3.0f, 2.0f, 0.07f, 0.07f, 0.035f, 0, data, access, "TH Pin:J1-3,Drill (35)");
  bottom->AddPad1(circle, 3.0f, 2.0f, 0.07f, 0.07f, 0.035f, 0, data, access, "TH Pin:J1-3,Drill (35)");
  top->AddPad1(rectangle, 4.0f, 2.0f, 0.06f, 0.03f, 0, 180, data, access, "SM Pin:PAD3-1");
  auto holes = ib->DrillCollection()->Add("TH", "TH");
  holes->SetHoleType(qsb::qviGCHoleType::qvHTElectrical);
  holes->DrillAdd(3.0f, 2.0f, 0.035f, true);
  LoadForm();
  form.allBoards = false;
  const std::string key = BoardKey(ib) + "IPC|I356|";
  EXPECT_EQ(Run(key), GoldenLines("ipc356_board.txt"));
  const std::string file = (dir / "board.ipc").string();
  EXPECT_EQ(form.reportFileExtension, "ipc");
  ASSERT_EQ(form.PrintToFile(file), "");
  EXPECT_EQ(SplitFileLines(ShellTest::ReadFile(file)), GoldenLines("ipc356_board.txt"));
  // The board's export marks the same features mid-points in column 32: the vias.
  const std::string exported = (dir / "export.ipc").string();
  ASSERT_TRUE(qsb::gsWriteIPC356(*ib, exported));
  auto midPoints = [](const std::vector<std::string>& lines) {
    std::multiset<std::string> out;  // reference, pin, access and place of each flagged feature
    for (const std::string& line : lines)
      if (line.size() > 57 && line[0] == '3' && line[31] == 'M') out.insert(line.substr(20, 11) + line.substr(38, 19));
    return out;
  };
  const auto reported = midPoints(SplitFileLines(ShellTest::ReadFile(file)));
  EXPECT_EQ(reported.size(), 4u);
  EXPECT_EQ(reported, midPoints(SplitFileLines(ShellTest::ReadFile(exported))));
}

// Each pad of board "IW" on a net of its own, and the record the report writes for it: the pin
// cut to its 4 columns and a width past its 4 digits held at 9999 (the record's columns are fixed),
// the sign of the scaled value, the rotation, and a through via whose bottom pad the bottom layer
// finds at the via's point with the via's shape and width (a little off the point and taller) as
// one A00 record.
TEST_F(BoardReportsTest, IpcReportRecordsFollowThePadsValues) {
  auto iw = product->CircuitBoards().Add("IW");
  iw->SetName("IW");
  auto top = iw->Layers()->Add("TOP", qsb::qviLayerTypes::qvLTTrace, "Top");
  top->SetSurface(qsb::qviSides::qvTop);
  auto bottom = iw->Layers()->Add("BOTTOM", qsb::qviLayerTypes::qvLTTrace, "Bottom");
  bottom->SetSurface(qsb::qviSides::qvBottom);
  const auto circle = qsb::qviShapesTypes::qvSTCircle, rectangle = qsb::qviShapesTypes::qvSTRectangle;
  struct Case {
    const char* net;
    const char* description;
    qsb::qviShapesTypes shape;
    float x, y, width, height, drill, rotation;
    std::vector<std::string> records;
  };
  const std::string blanks(40, ' ');
  auto upTo = [&](std::string line, size_t column) { return line + blanks.substr(0, column - 1 - line.size()); };
  const Case cases[] = {
      {"N1", "TH Pin:J3-ABCDE,Drill (35)", circle, 2.0f, 1.0f, 0.07f, 0.07f, 0.035f, 0,
       {upTo(upTo(upTo(upTo("317N1", 21) + "J3", 27) + "-ABCD", 33) + "D0350PA00X+020000Y+010000X0700", 73) + "S0"}},
      {"N2", "TH Pin:J2-ABCDEF,Drill (35)", circle, 1.0f, 1.0f, 0.07f, 0.07f, 0.035f, 0,
       {upTo(upTo(upTo(upTo("317N2", 21) + "J2", 27) + "-ABCD", 33) + "D0350PA00X+010000Y+010000X0700", 73) + "S0"}},
      {"N3", "Pad:TP9", rectangle, 3.0f, 1.0f, 1.2f, 0.05f, 0, 0,
       {upTo(upTo("327N3", 39) + "A01X+030000Y+010000X9999Y0500", 73) + "S0"}},
      {"N4", "Pad:TP8", circle, 0.00004f, 2.0f, 0.05f, 0.05f, 0, 0,
       {upTo(upTo("327N4", 39) + "A01X-000000Y+020000X0500", 73) + "S0"}},
      {"N5", "Pad:TP7", rectangle, 4.0f, 1.0f, 0.05f, 0.025f, 0, 45,
       {upTo(upTo("327N5", 39) + "A01X+040000Y+010000X0500Y0250R045", 73) + "S0"}},
      {"N6", "Via (20)", rectangle, 5.0f, 5.0f, 0.04f, 0.04f, 0.02f, 0,
       {upTo(upTo(upTo("317N6", 21) + "VIA", 27) + "-NPINMD0200PA00X+050000Y+050000X0400Y0400", 73) + "S0"}},
  };
  const auto access = qsb::qviAccessType::qvATAccessible;
  for (const Case& c : cases) {
    const int32_t net = iw->Nets()->Add(c.net)->ID();
    top->AddPad1(c.shape, c.x, c.y, c.width, c.height, c.drill, c.rotation, net, access, c.description);
  }
  bottom->AddPad1(rectangle, 5.002f, 5.0f, 0.04f, 0.06f, 0.02f, 0, iw->Nets()->Item("N6")->ID(), access, "Via (20)");
  auto holes = iw->DrillCollection()->Add("TH", "TH");
  holes->SetHoleType(qsb::qviGCHoleType::qvHTElectrical);
  holes->DrillAdd(2.0f, 1.0f, 0.035f, true);
  holes->DrillAdd(1.0f, 1.0f, 0.035f, true);
  LoadForm();
  form.allBoards = false;
  const auto lines = Run(BoardKey(iw) + "IPC|I356|");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.net);
    std::vector<std::string> records;
    for (const std::string& line : lines)
      if (line.size() > 3 && line[0] == '3' && line.compare(3, std::string(c.net).size() + 1, std::string(c.net) + " ") == 0)
        records.push_back(line);
    EXPECT_EQ(records, c.records);
  }
  // The date line carries today's date when the window sets none, as the program's window does.
  form.page.dateText.clear();
  const auto dated = Run(BoardKey(iw) + "IPC|I356|");
  EXPECT_NE(std::find(dated.begin(), dated.end(), "C  Date Printed:" + gfTodayIsoDate()), dated.end());
}

// The reports window's IPC-D-356A report and the board's IPC-D-356A export of the same board give
// every pad both write the same access and solder mask codes: RoyalBlue54L-Feather as read (eight
// copper layers) and video.cad with eight more inner layers (twelve, so a bottom pad is A12).
TEST_F(BoardReportsTest, IpcReportAndExportGiveEveryPadTheSameCodes) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  for (const auto& [sample, added, bottomAccess] :
       {std::tuple<const char*, int, const char*>{"RoyalBlue54L-Feather.cad", 0, "A08"}, {"video.cad", 8, "A12"}}) {
    SCOPED_TRACE(sample);
    auto board = BrtReadGenCad(sample, dir);
    ASSERT_NE(board, nullptr);
    for (int i = 1; i <= added; ++i)
      board->Layers()
          ->Add("ADDED" + std::to_string(i), qsb::qviLayerTypes::qvLTTrace, "Inner " + std::to_string(10 + i))
          ->SetSurface(qsb::qviSides::qvInternal);
    LoadForm();
    form.allBoards = false;
    Run(board->Container()->Key() + "CBReport|" + board->Key() + "|IPC|I356|");
    const std::string reportFile = (dir / "report.ipc").string(), exportFile = (dir / "export.ipc").string();
    ASSERT_EQ(form.PrintToFile(reportFile), "");
    ASSERT_TRUE(qsb::gsWriteIPC356(*board, exportFile));
    // Each feature by reference, pin and place -> its access and mask codes, sorted.
    using Key = std::tuple<std::string, std::string, long, long>;
    auto codes = [](const std::string& file) {
      std::map<Key, std::vector<std::string>> out;
      for (const auto& r : quorvex::test::ReadIPC356Records(file).records)
        out[{r.reference, r.pin, r.x, r.y}].push_back(r.access + " " + r.mask);
      for (auto& [key, list] : out) std::sort(list.begin(), list.end());
      return out;
    };
    const auto report = codes(reportFile), exported = codes(exportFile);
    int same = 0, differ = 0, bottom = 0;
    std::map<std::string, int> masks;
    for (const auto& [key, list] : report) {
      const auto found = exported.find(key);
      if (found == exported.end()) continue;
      if (list == found->second) {
        ++same;
      } else if (++differ <= 5) {
        ADD_FAILURE() << std::get<0>(key) << "-" << std::get<1>(key) << " at " << std::get<2>(key) << ", "
                      << std::get<3>(key) << ": report " << list.front() << ", export " << found->second.front();
      }
      for (const std::string& c : list) {
        bottom += c.rfind(bottomAccess, 0) == 0;
        ++masks[c.substr(4)];
      }
    }
    std::cout << sample << ": the report's and the export's codes agree on " << same << " of " << same + differ
                << " features both write (report " << report.size() << ", export " << exported.size() << "); "
                << bottom << " bottom features " << bottomAccess << "; masks";
    for (const auto& [mask, count] : masks) std::cout << " " << mask << " " << count;
    std::cout << "\n";
    EXPECT_EQ(differ, 0);
    EXPECT_GT(bottom, 0);
    // Nearly every feature of the export is in the report too.
    EXPECT_GE(same * 10, static_cast<int>(exported.size()) * 9);
  }
}

TEST_F(BoardReportsTest, VideoIpcReportReadsBackAndGroupsPinsAsKiCad) {
  QUORVEX_REQUIRE_SHARED_DATA("ipc356");
  auto video = BrtReadVideo(dir);
  ASSERT_NE(video, nullptr);
  LoadForm();
  form.allBoards = false;
  Run(BrtVideoBoardKey(*video) + "IPC|I356|");
  const std::string file = (dir / "video.ipc").string();
  ASSERT_EQ(form.PrintToFile(file), "");
  // The pins grouped by net here and in KiCad's netlist of the same board (names aside), over
  // the pins both list (KiCad also lists the edge connector's fingers).
  const auto ours = quorvex::test::ReadIPC356Netlist(file);
  const auto kicad = quorvex::test::ReadIPC356Netlist(
      (std::filesystem::path(quorvex::test::SharedDataDir()) / "ipc356" / "video.d356").string());
  ASSERT_GT(ours.nets.size(), 100u);
  std::set<std::string> ourPins, theirPins;
  for (const auto& [net, pins] : ours.nets) ourPins.insert(pins.begin(), pins.end());
  for (const auto& [net, pins] : kicad.nets) theirPins.insert(pins.begin(), pins.end());
  auto groups = [&](const quorvex::test::IPC356Netlist& netlist) {
    std::set<std::set<std::string>> out;
    for (const auto& [net, pins] : netlist.nets) {
      std::set<std::string> common;
      for (const auto& pin : pins)
        if (ourPins.count(pin) && theirPins.count(pin)) common.insert(pin);
      if (common.size() > 1) out.insert(common);
    }
    return out;
  };
  EXPECT_GT(groups(ours).size(), 100u);
  EXPECT_EQ(groups(ours), groups(kicad));
  // The program's reader reads it back: every net by its record name and every part's pins.
  qdr::QuorvexDataReader root;
  auto back = std::make_shared<qsb::Product>();
  root.SetProduct(back);
  auto reader = root.CADReaders().Item("ipc356a");
  ASSERT_NE(reader, nullptr);
  reader->SetFilePath(1, file);
  ASSERT_TRUE(reader->Run());
  auto read = back->CircuitBoards().Item(1);
  ASSERT_NE(read, nullptr);
  for (const auto& [net, pins] : ours.nets) EXPECT_NE(read->Nets()->LookUp(net), nullptr) << net;
  EXPECT_EQ(read->Parts()->Count(), static_cast<int32_t>(ours.parts.size()));
  for (const auto& [reference, pins] : ours.parts) {
    auto part = read->Parts()->Item(std::string_view(reference));
    ASSERT_NE(part, nullptr) << reference;
    EXPECT_EQ(part->PinCount(), static_cast<int32_t>(pins.size())) << reference;
  }
}

TEST_F(BoardReportsTest, PartsReportsMatchTheirGoldenFiles) {
  LoadForm();
  EXPECT_EQ(Run(BoardKey() + "Parts|PartsDescriptions|"), GoldenLines("parts_descriptions.txt"));
  EXPECT_EQ(Run(BoardKey() + "Parts|PartsLocations|"), GoldenLines("parts_locations.txt"));
  EXPECT_EQ(form.currentReportNode, BoardKey() + "Parts|PartsLocations|");
  // Without the header only the part lines, and no status title.
  form.includeTitle = false;
  EXPECT_EQ(Run(BoardKey() + "Parts|PartsLocations|").size(), 3u);
  EXPECT_EQ(form.page.statusReport, "");
  // The location report follows the origin in the centre only.
  form.includeTitle = true;
  form.page.psSetOriginEntry(1, "Datum (1, 1)", 1.0f, 1.0f);
  form.page.originIndex = 1;
  const auto shifted = Run(BoardKey() + "Parts|PartsLocations|");
  EXPECT_EQ(shifted.back().substr(0, 4), "  U2");
  EXPECT_NE(shifted.back().find("-.5            -.25           .2             .3"), std::string::npos);
}

TEST_F(BoardReportsTest, VideoAllNetsCountsTheNodesOfTheFile) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  auto video = BrtReadVideo(dir);
  ASSERT_NE(video, nullptr);
  // The NODE lines of the file's $SIGNALS section, each pin once (the file repeats 13 of them).
  std::ifstream in(std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad");
  std::string line, signal;
  std::set<std::string> pins;
  int32_t nodeLines = 0;
  bool inSignals = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("$SIGNALS", 0) == 0) inSignals = true;
    if (line.rfind("$ENDSIGNALS", 0) == 0) inSignals = false;
    if (inSignals && line.rfind("SIGNAL ", 0) == 0) signal = line;
    if (inSignals && line.rfind("NODE ", 0) == 0) {
      ++nodeLines;
      pins.insert(signal + "|" + line);
    }
  }
  ASSERT_GT(nodeLines, static_cast<int32_t>(pins.size()));
  const size_t nodes = pins.size();
  LoadForm();
  form.includeNoConnect = true;
  const auto lines = Run(BrtVideoBoardKey(*video) + "Nets|StandardNetList|AN|");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "! Pin Count: " + std::to_string(nodes)), lines.end())
      << lines[4] << " " << lines[5] << " nodes " << nodes;
}

TEST_F(BoardReportsTest, OutlineReportMatchesItsGoldenFile) {
  auto outline = board->Layers()->Add("OUTLINE", qsb::qviLayerTypes::qvLTOutline, "");
  // One closed polyline that repeats its corner (3, 2.5): the repeat is listed once.
  outline->pfAddLineArrayRecord(1.0f, 1.0f, 2, 10, 0);
  for (const auto& [x, y] : {std::pair{3.0f, 1.0f}, std::pair{3.0f, 2.5f}, std::pair{3.0f, 2.5f},
                             std::pair{1.0f, 2.5f}, std::pair{1.0f, 1.0f}})
    outline->pfAddLineArrayRecord(x, y, 1, 10, 0);
  auto bare = AddBoard("B9");
  LoadForm();
  form.allBoards = false;
  EXPECT_EQ(Run(BoardKey() + "|Outline|Standard"), GoldenLines("outline_standard.txt"));
  EXPECT_TRUE(form.appendToolingEnabled);
  // Without an outline layer (and without the header) the report is empty.
  form.includeTitle = false;
  EXPECT_TRUE(Run(BoardKey(bare) + "|Outline|Standard").empty());
  // An outline layer of fewer than four line records gives its extents rectangle.
  auto flat = bare->Layers()->Add("OUTLINE", qsb::qviLayerTypes::qvLTOutline, "");
  flat->AddPad1(qsb::qviShapesTypes::qvSTCircle, 2.0f, 2.0f, 1.0f, 1.0f, 0.5f, 0, 0, qsb::qviAccessType::qvATAccessible,
                "Pad");
  flat->psUpdateLayerExtents();
  EXPECT_EQ(Run(BoardKey(bare) + "|Outline|Standard"),
            (std::vector<std::string>{"", "         X         Y", "         -----------------",
                                      "         1.5,      2.5", "         2.5,      2.5", "         2.5,      1.5",
                                      "         1.5,      1.5", "         1.5,      2.5"}));
}

// The point lines give plain decimals at any size (never an exponent form), and a board that has
// an outline polygon but one to three records on its outline layer is reported by the layer's
// extents; only a layer without records reads the polygon.
TEST_F(BoardReportsTest, OutlineReportWritesPlainDecimalsAndReadsThePolygonOnlyForAnEmptyLayer) {
  auto outline = board->Layers()->Add("OUTLINE", qsb::qviLayerTypes::qvLTOutline, "");
  outline->pfAddLineArrayRecord(0.00005f, 1.0f, 2, 10, 0);
  for (const auto& [x, y] : {std::pair{3.0f, 1.0f}, std::pair{3.0f, 0.00012f}, std::pair{0.00005f, 0.00012f},
                             std::pair{0.00005f, 1.0f}})
    outline->pfAddLineArrayRecord(x, y, 1, 10, 0);
  auto framed = AddBoard("B8");
  auto polygon = framed->Outline("", "", "")->PolyGon("", "", "");
  polygon->StartAt(0.0f, 0.0f);
  polygon->LineTo(10.0f, 0.0f);
  polygon->LineTo(10.0f, 8.0f);
  polygon->LineTo(0.0f, 8.0f);
  polygon->LineTo(0.0f, 0.0f);
  ASSERT_NE(framed->pfOutlinePolygon(), nullptr);
  auto layer = framed->Layers()->Add("OUTLINE", qsb::qviLayerTypes::qvLTOutline, "");
  LoadForm();
  form.allBoards = false;
  form.includeTitle = false;
  form.page.decimals = 5;
  EXPECT_EQ(Run(BoardKey() + "|Outline|Standard"),
            (std::vector<std::string>{"", "         X         Y", "         -----------------",
                                      "         0.00005,  1", "         0.00005,  0.00012", "         3,        0.00012",
                                      "         3,        1", "         0.00005,  1"}));
  // No records on the layer: the board's outline polygon, from its first corner.
  auto lines = Run(BoardKey(framed) + "|Outline|Standard");
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[3], "         0,        0");
  // One record (a flash): the layer's own extents, not the polygon.
  layer->AddPad1(qsb::qviShapesTypes::qvSTCircle, 2.0f, 2.0f, 1.0f, 1.0f, 0.5f, 0, 0, qsb::qviAccessType::qvATAccessible,
                 "Pad");
  layer->psUpdateLayerExtents();
  EXPECT_EQ(Run(BoardKey(framed) + "|Outline|Standard"),
            (std::vector<std::string>{"", "         X         Y", "         -----------------",
                                      "         1.5,      2.5", "         2.5,      2.5", "         2.5,      1.5",
                                      "         1.5,      1.5", "         1.5,      2.5"}));
}

TEST_F(BoardReportsTest, VideoOutlineListsTheBoardOutlineInRunningOrder) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  auto video = BrtReadVideo(dir);
  ASSERT_NE(video, nullptr);
  auto polygon = video->pfOutlinePolygon();
  ASSERT_NE(polygon, nullptr);
  // The corners the board's outline figure draws to; the last closes it at its start.
  std::vector<std::pair<double, double>> corners;
  for (const auto& v : polygon->Vertices())
    if (v.VertexType == qsb::qviPolyGonElementType::qvPGDLINETO) corners.emplace_back(v.EndX, v.EndY);
  ASSERT_GE(corners.size(), 4u);
  LoadForm();
  form.includeTitle = false;
  const auto lines = Run(BrtVideoBoardKey(*video) + "|Outline|Standard");
  ASSERT_GE(lines.size(), 3u);
  std::vector<std::pair<double, double>> points;
  for (size_t i = 3; i < lines.size(); ++i) points.emplace_back(std::stod(lines[i].substr(9)), std::stod(lines[i].substr(19)));
  ASSERT_EQ(points.size(), corners.size() + 1);
  EXPECT_EQ(points.front(), points.back());
  // Every corner once, neighbours in the figure neighbours in the report (either direction).
  for (const auto& c : corners)
    EXPECT_EQ(std::count_if(points.begin(), points.end() - 1,
                            [&](const auto& p) { return std::fabs(p.first - c.first) < 1e-3 && std::fabs(p.second - c.second) < 1e-3; }),
              1);
}

TEST_F(BoardReportsTest, VideoPartsReport) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  auto video = BrtReadVideo(dir);
  ASSERT_NE(video, nullptr);
  LoadForm();
  const auto lines = Run(BrtVideoBoardKey(*video) + "Parts|PartsDescriptions|");
  const auto records = std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.empty() || l[0] != '!'; });
  // One line per part (less the empty line before the header).
  EXPECT_EQ(records - 1, 189);
  EXPECT_EQ(video->Parts()->Count(), 189);
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

using TesterReportsTest = ReportsTest;

// Board "KB": a via with equal pads (net VEQ), one whose top pad is 0.01 wider (VNE), a via only
// on the bottom (VBOT), and on net SIG a surface pin U1-3, a through-hole leg, a masked test pad.
TEST_F(TesterReportsTest, KzTraceReportMatchesItsGoldenFile) {
  auto kb = product->CircuitBoards().Add("KB");
  kb->SetName("KB");
  kb->SetInstanceName("1");
  auto top = kb->Layers()->Add("TOP", qsb::qviLayerTypes::qvLTTrace, "Top");
  auto bottom = kb->Layers()->Add("BOTTOM", qsb::qviLayerTypes::qvLTTrace, "Bottom");
  auto& nets = *kb->Nets();
  auto net = [&](const char* name) {
    auto n = nets.Add(name);
    n->SetNoConnect(false);
    return n->ID();
  };
  const int32_t veq = net("VEQ"), vne = net("VNE"), vbot = net("VBOT"), sig = net("SIG");
  const auto circle = qsb::qviShapesTypes::qvSTCircle, rectangle = qsb::qviShapesTypes::qvSTRectangle;
  const auto access = qsb::qviAccessType::qvATAccessible;
  top->AddPad1(circle, 1.0f, 1.0f, 0.04f, 0.04f, 0.02f, 0, veq, access, "Via (20)");
  bottom->AddPad1(circle, 1.0f, 1.0f, 0.04f, 0.04f, 0.02f, 0, veq, access, "Via (20)");
  top->AddPad1(circle, 2.0f, 1.0f, 0.05f, 0.05f, 0.025f, 0, vne, access, "Via (20)");
  bottom->AddPad1(circle, 2.0f, 1.0f, 0.04f, 0.04f, 0.02f, 0, vne, access, "Via (20)");
  bottom->AddPad1(circle, 3.0f, 0.25f, 0.04f, 0.04f, 0.02f, 0, vbot, access, "Via (20)");
  top->AddPad1(rectangle, 0.5f, 2.0f, 0.06f, 0.03f, 0, 0, sig, access, "SM Pin:U1-3,");
  top->AddPad1(circle, 0.75f, 2.0f, 0.06f, 0.06f, 0.03f, 0, sig, access, "TH Leg:J2-1");
  bottom->AddPad1(circle, 0.75f, 2.0f, 0.06f, 0.06f, 0.03f, 0, sig, access, "TH Leg:J2-1");
  top->AddPad1(rectangle, 1.5f, 2.5f, 0.05f, 0.05f, 0, 0, sig, access, "Pad Masked");
  LoadForm();
  form.allBoards = false;
  const std::string testers = BoardKey(kb) + "Testers|";
  // The group node writes nothing and leaves Append Tooling off; the pad stack node enables it.
  form.page.preview = {"kept"};
  form.SelectPrintReport(testers + "KZ3070|", ReportPage::kPreview);
  EXPECT_EQ(form.page.preview, std::vector<std::string>{"kept"});
  EXPECT_FALSE(form.appendToolingEnabled);
  EXPECT_EQ(Run(testers + "KZ3070|KZPadStack|"), GoldenLines("kz_trace.txt"));
  EXPECT_TRUE(form.appendToolingEnabled);
  EXPECT_EQ(form.currentReportNode, testers + "KZ3070|KZPadStack|");
}

// Board "TB": parts of five types, one with a comma in its description and one with a quote;
// net A with test points 3 and 8 (8 the later one), net B without any.
TEST_F(TesterReportsTest, TestronicsIplMatchesItsGoldenFile) {
  auto tb = product->CircuitBoards().Add("TB");
  tb->SetName("TB");
  tb->SetInstanceName("1");
  auto& nets = *tb->Nets();
  const int32_t a = nets.Add("A")->ID(), b = nets.Add("B")->ID();
  auto part = [&](const char* name, const char* type, const char* value, const char* description) {
    auto p = tb->Parts()->Add(name, qsb::qviSides::qvTop, 1.0f, 1.0f, 0.1f, 0.1f);
    p->SetPartType(type);
    p->SetValue(value);
    p->SetDescription(description);
    return p;
  };
  auto pin = [](qsb::Part& p, const char* name, float x, float y, int32_t netID) {
    p.PinAdd1(name, x, y, qsb::qviSides::qvTop, netID, qsb::qviAccessType::qvATAccessible,
              qsb::qviPinConnect::qviPMNone);
  };
  auto r1 = part("R1", "RES", "10K", "RESISTOR");
  pin(*r1, "1", 1.5f, 2.0f, a);
  pin(*r1, "2", 1.75f, 2.0f, b);
  part("RP1", "RPCK", "4K7", "");
  auto q1 = part("Q1", "NPN", "", "");
  pin(*q1, "B", 0.25f, 0.5f, a);
  pin(*q1, "E", 0.25f, 0.75f, 0);
  part("C1", "cap", "10uF", "CAP, 16V");
  part("U1", "LOGIC", "", "2\" HEADER");
  auto set = tb->Fixtures()->Add("MFK|", "MFK|");
  set->TPAddWithNet(3, "TP3", 1.5f, 2.0f, qsb::qviSides::qvTop, 0.05f, a);
  set->TPAddWithNet(8, "TP8", 0.25f, 0.5f, qsb::qviSides::qvTop, 0.05f, a);
  LoadForm();
  form.allBoards = false;
  EXPECT_EQ(Run(BoardKey(tb) + "Testers|Testronics|TestronicsIPL|"), GoldenLines("testronics_ipl.txt"));
  const std::pair<const char*, const char*> classes[] = {
      {"ResPack", "RP"},  {"ResCapPack", "RC"}, {"RES", "R"},         {"capacitor", "C"}, {"Jumper", "E"},
      {"CONN", "J"},      {"Inductor", "L"},    {"Open", "O"},        {"Transistor NPN", "q"},
      {"Switch", "S"},    {"Transformer", "T"}, {"LOGIC", "U"},       {"PNP", "q"},       {"XFMR", "T"}};
  for (const auto& [type, code] : classes) EXPECT_EQ(pfGetTestronicsPartType(type), code) << type;
}

TEST_F(TesterReportsTest, CheckSumNodesRunTheNetlistAndTheTestPointReport) {
  auto bare = AddBoard("B2");
  bare->Fixtures()->Remove(1);
  LoadForm();
  form.allBoards = false;
  const std::string testers = BoardKey() + "Testers|";
  std::vector<std::string> texts;
  for (const auto* child : form.tvReports.Find(testers)->Children()) texts.push_back(child->Text());
  EXPECT_EQ(texts, (std::vector<std::string>{"KZ3070", "CheckSum", "Testronics"}));
  const std::string check = testers + "CheckSum|";
  const auto netlist = Run(check + "CheckSumNets|");
  EXPECT_EQ(form.currentReportNode, check + "CheckSumNets|");
  EXPECT_EQ(netlist, Run(BoardKey() + "Nets|Mentor|SortByProbeNumber|"));
  const auto points = Run(check + "StandardTestPoints|BothSides|");
  EXPECT_EQ(form.currentReportNode, check + "StandardTestPoints|BothSides|");
  EXPECT_EQ(points, GoldenLines("tp_standard_both_plain.txt"));
  // A board without test-point sets: only the placeholder under CheckSum.
  const auto* bareCheck = form.tvReports.Find(BoardKey(bare) + "Testers|CheckSum|");
  ASSERT_NE(bareCheck, nullptr);
  ASSERT_EQ(bareCheck->Children().size(), 1u);
  EXPECT_EQ(bareCheck->Children()[0]->Key(), BoardKey(bare) + "Testers|CheckSum|None");
  EXPECT_EQ(bareCheck->Children()[0]->Text(), "None");
}

// The model's net list texts become pins field by field; an empty text an empty pin; the longest
// names are those of the texts.
TEST(NetListPinsTest, ParsesTheModelsNetListTexts) {
  const std::vector<std::string> texts = {"GND|CONNECTOR_J1|2|1.5|-0.25|3|12|Bottom|0|",
                                          "", "N1|R1|A|2|0.5|1|4|None|2|C1"};
  std::vector<NetListPin> pins;
  int32_t longestNet = 99, longestPart = 99;
  psParseNetListPins(texts, pins, longestNet, longestPart);
  ASSERT_EQ(pins.size(), 3u);
  const struct {
    const char *net, *part, *pin, *side;
    float x, y;
    int32_t netID, partID;
  } expected[] = {{"GND", "CONNECTOR_J1", "2", "Bottom", 1.5f, -0.25f, 3, 12},
                  {"", "", "", "", 0, 0, 0, 0},
                  {"N1", "R1", "A", "None", 2.0f, 0.5f, 1, 4}};
  for (size_t i = 0; i < pins.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pins[i].netName, expected[i].net);
    EXPECT_EQ(pins[i].partName, expected[i].part);
    EXPECT_EQ(pins[i].pinName, expected[i].pin);
    EXPECT_EQ(pins[i].side, expected[i].side);
    EXPECT_FLOAT_EQ(pins[i].x, expected[i].x);
    EXPECT_FLOAT_EQ(pins[i].y, expected[i].y);
    EXPECT_EQ(pins[i].netID, expected[i].netID);
    EXPECT_EQ(pins[i].partID, expected[i].partID);
  }
  EXPECT_EQ(longestNet, 3);
  EXPECT_EQ(longestPart, 12);
}

}  // namespace
}  // namespace qx::test
