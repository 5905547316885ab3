// The compare's name match filters and pad checks.
#include <gtest/gtest.h>

#include "app/analysis/compare_pair_rows.h"
#include "app/analysis/compare_report_grids.h"
#include "app/analysis/compare_report_select.h"
#include "app/analysis/compare_state.h"
#include "app/analysis/part_pins_report.h"
#include "app/base/general_report.h"
#include "app/analysis/revision_actions.h"
#include "app/base/program_state.h"
#include "app/base/settings_subsystem.h"
#include "app/model/change_order.h"
#include "app/model/compare_part.h"
#include "app/model/compare_records.h"
#include "app/model/my_fixture.h"
#include "app/model/probe_net.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/text_file.h"
#include "platform/ui/command_table.h"
#include "platform/ui/fake_data_grid.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

MatchFilter Filter(bool enabled, std::vector<MatchDef> defs) {
  MatchFilter f;
  f.enabled = enabled;
  f.defs = std::move(defs);
  return f;
}

// A pin that lost its probes names them as the compare's probe list does: every probe of the
// net's main list, by number or, listed by name, by name.
TEST(CompareRecords, LostProbePinsNameTheProbesAsTheProbeList) {
  ResetProgramState();
  clsNet net;
  for (const auto& [number, name] : {std::pair{7, ""}, std::pair{9, "TP9"}}) {
    auto probe = std::make_shared<clsProbe>();
    probe->Number = number;
    probe->Name = name;
    net.AddCompareProbe(0, probe);
  }
  const struct {
    int32_t listMode;
    const char* entry;
  } cases[] = {{0, "1: 7, 9"}, {1, "1: 7, TP9"}};
  for (const auto& c : cases) {
    Program().tables.gnProbeListView = c.listMode;
    clsPart part;
    part.AddPinAffected("1", &net, 6);
    EXPECT_EQ(part.PinsAffected, c.entry) << c.listMode;
  }
  ResetProgramState();
}

TEST(CompareRecords, MatchFilterEqual) {
  ResetProgramState();
  std::vector<MatchDef> preset(1);
  gsResetMatchFilter3070(preset);
  ASSERT_EQ(preset.size(), 9u);
  const struct {
    MatchFilter filter;
    const char *a, *b;
    bool equal;
  } cases[] = {
      {Filter(false, {{"1", "2", "", ""}}), "r101", "R101", true},
      {Filter(false, {{"", "", "", "A"}}), "R101", "R101A", false},
      {Filter(true, preset), "C1.2", "C1_2", true},
      {Filter(true, preset), "C1_2", "C1.2", true},
      {Filter(true, preset), "C1.2", "C1-2", false},
      {Filter(true, {{"", "", "X", ""}}), "R1", "xr1", true},
      {Filter(true, {{"", "", "X", ""}}), "XR1", "R1", true},
      {Filter(true, {{"", "", "", "_A"}}), "R1_A", "R1", true},
      {Filter(true, {{"AB", "B", "", ""}, {"B", "C", "", ""}}), "AB", "C",
       true},  // later rules see earlier output
      {Filter(true, preset), "A*B\\C/D~E", "A_B_C_D_E", true},
      {Filter(true, preset), "N 1#2$3", "N_1_2_3", true},
      {Filter(true, {{"<Space>", "", "", ""}}), "NET 1", "NET1", true},
      {Filter(true, {{"1", "<Space>", "", ""}}), "R1", "R<Space>", true},  // Replace is literal
      {Filter(true, {{"r", "X", "", ""}}), "R1", "X1", false},             // substitution counts case
      {Filter(true, {{"R", "X", "", ""}}), "R1", "x1", true},              // the comparison does not
      {Filter(true, {{"<Period>", "_", "P", ""}}), "1.2", "P1_2", false},  // never both at once
  };
  for (const auto& c : cases) EXPECT_EQ(gfMatchFilterEqual(c.a, c.b, c.filter), c.equal) << c.a << " " << c.b;
}

TEST(CompareRecords, FilterTableIsTheSettingsTableWithFiveFilters) {
  ResetProgramState();
  // Asked first, before anything made the program's subsystems: still the settings' own table.
  std::vector<MatchFilter>& table = MatchFilters();
  SettingsData* settings = ProgramSettingsData();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(&table, &settings->matchFilters);
  ASSERT_EQ(MatchFilters().size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(MatchFilters()[i].field, kMatchFilterFields[i]);
    EXPECT_FALSE(MatchFilters()[i].enabled);
    ASSERT_EQ(MatchFilters()[i].defs.size(), 1u);
    EXPECT_TRUE(MatchFilters()[i].defs[0].find.empty() && MatchFilters()[i].defs[0].suffix.empty());
  }
  // A table that lost filters or rules is completed, not shrunk further.
  std::vector<MatchFilter> shrunk{Filter(true, {})};
  shrunk[0].field = "Part Name";
  gsCompleteMatchFilters(shrunk);
  ASSERT_EQ(shrunk.size(), 5u);
  EXPECT_TRUE(shrunk[0].enabled);
  EXPECT_EQ(shrunk[0].defs.size(), 1u);
  EXPECT_EQ(shrunk[3].field, "Package");
  // What the settings hold (as a settings file read leaves them) is what the compare matches by.
  settings->matchFilters[1].enabled = true;
  settings->matchFilters[1].defs = {MatchDef{"-", "_", "", ""}};
  EXPECT_TRUE(gfMatchFilterEqual("VCC-3V3", "VCC_3V3", MatchFilters()[1]));
  ResetProgramState();
}

TEST(CompareRecords, PadChecksAndRecordPositions) {
  ResetProgramState();
  EXPECT_FALSE(gfPadShifted(0, 0, 0.003f, 0));
  EXPECT_TRUE(gfPadShifted(0, 0, 0.0031f, 0));
  EXPECT_TRUE(gfIsPadTooSmall(0.0199f, 0, 0.02f));
  EXPECT_FALSE(gfIsPadTooSmall(0.02f, 0, 0.02f));
  EXPECT_FALSE(gfIsPadTooSmall(0, -1, 0.02f));
  clsProbe r;
  r.SetPadSize(1, 0.05f);
  r.SetPadX(2, 1.0f);
  EXPECT_FALSE(r.PadShifted());  // no pad on the other board
  r.SetPadSize(2, 0.05f);
  EXPECT_TRUE(r.PadShifted());
  // A position other than 1 or 2: the pad's place and mask raise; the net, size, description
  // and status read as none and keep nothing written to them.
  EXPECT_THROW(r.SetPadX(3, 1.0f), std::out_of_range);
  auto net = std::make_shared<clsNet>();
  r.SetNet(1, net), r.SetPadDesc(1, "Round"), r.SetPadStatus(1, 4);
  for (int32_t position : {0, 3, -1}) {
    EXPECT_THROW(r.PadX(position), std::out_of_range) << position;
    EXPECT_THROW(r.SetPadY(position, 1), std::out_of_range) << position;
    EXPECT_THROW(r.Masked(position), std::out_of_range) << position;
    r.SetNet(position, net);
    r.SetPadSize(position, 0.2f);
    r.SetPadDesc(position, "Square");
    r.SetPadStatus(position, 9);
    EXPECT_EQ(r.Net(position), nullptr) << position;
    EXPECT_EQ(r.PadSize(position), 0.0f) << position;
    EXPECT_EQ(r.PadDesc(position), "") << position;
    EXPECT_EQ(r.PadStatus(position), 0) << position;
  }
  EXPECT_EQ(r.Net(1), net);
  EXPECT_EQ(r.Net(2), nullptr);
  EXPECT_EQ(r.PadSize(1), 0.05f);
  EXPECT_EQ(r.PadSize(2), 0.05f);
  EXPECT_EQ(r.PadDesc(1) + r.PadDesc(2), "Round");
  EXPECT_EQ(r.PadStatus(1) + r.PadStatus(2), 4);
  EXPECT_EQ(MatchFilters().size(), 5u);
  EXPECT_EQ(MatchFilters()[1].field, "Net Name");
  EXPECT_EQ(gfGetScanPinTypeName(9), "TRST");
  std::string text;
  gfAppendLine(text, "a");
  gfAppendLine(text, "b");
  EXPECT_EQ(text, "a\r\nb");
  ResetProgramState();
}

// ---- Part record ----

class PartRecord : public ProbeModelTest {};

TEST_F(PartRecord, ActionsCodesAndChangeOrder) {
  auto partner = std::make_shared<clsPart>();
  struct Case {
    bool matchPart, matchName;
    std::vector<int32_t> codes;
    bool action;
  };
  const Case cases[] = {
      {false, false, {}, true}, {false, true, {}, true},     {true, false, {}, true}, {true, true, {}, false},
      {true, true, {4}, false}, {true, true, {5, 9}, false}, {true, true, {1}, true}, {true, true, {2}, true},
      {true, true, {6}, true},  {true, true, {7}, true},
  };
  for (const Case& c : cases) {
    clsPart r;
    if (c.matchPart) r.SetMatchPart(partner);
    if (c.matchName) r.SetMatchName(partner);
    for (int32_t code : c.codes) r.SetPartMatch(0, code);
    EXPECT_EQ(r.RequiresAction(), c.action) << c.matchPart << c.matchName << c.codes.size();
  }

  clsPart r;
  r.SetMatchPart(partner);
  r.SetMatchName(partner);
  r.ChangeOrder().AddAction(1);
  EXPECT_EQ(r.ChangeOrderDesc(), "NA");  // no action required, whatever the change order holds
  clsPart open;
  EXPECT_EQ(open.ChangeOrderDesc(), "None");
  EXPECT_FALSE(open.HasChangeOrder());  // reading the text made none
  EXPECT_FALSE(open.ActionComplete());
  open.ChangeOrder();
  EXPECT_EQ(open.ChangeOrderDesc(), open.ChangeOrder().Description());
  open.ChangeOrder().AddAction(3);
  EXPECT_EQ(open.ChangeOrderDesc(), "Remove");
  EXPECT_TRUE(open.ActionComplete());

  // Change codes: each once, 0 never; index 0 appends, 1.. replaces, others ignored.
  clsPart codes;
  codes.SetPartMatch(0, 5);
  codes.SetPartMatch(0, 5);
  codes.SetPartMatch(0, 0);
  codes.SetPartMatch(7, 6);
  EXPECT_EQ(codes.ChangeCodes(), (std::vector<int32_t>{0, 5}));
  codes.SetPartMatch(1, 2);
  EXPECT_EQ(codes.ChangeCodes(), (std::vector<int32_t>{0, 2}));
  codes.SetMatchPart(partner);
  codes.SetMatchName(partner);
  EXPECT_TRUE(codes.RequiresAction());
  // A new run starts without the findings of the last one.
  codes.DifX = 0.5f;
  codes.PinsAffected = "3";
  codes.ClearCompare();
  EXPECT_EQ(codes.ChangeCodes(), (std::vector<int32_t>{0}));
  EXPECT_EQ(codes.MatchPart(), nullptr);
  EXPECT_EQ(codes.DifX, 0);
  EXPECT_TRUE(codes.PinsAffected.empty());
  codes.SetMatchPart(partner);
  codes.SetMatchName(partner);
  EXPECT_FALSE(codes.RequiresAction());
}

TEST_F(PartRecord, PinsAffectedEntries) {
  MakeBoard();
  auto b = Load();
  auto gnd = NetOf(b, 0);
  gnd->Name = "GND";
  clsPart r;
  r.AddPinAffected("7", nullptr, 9);
  EXPECT_EQ(r.PinsAffected, "7: None");
  r.AddPinAffected("8", gnd.get(), 9);
  r.AddPinAffected("9", gnd.get(), 7);
  EXPECT_EQ(r.PinsAffected, "7: None, 8: GND, 9");
  // Lost probes: the labels of the net's compared probes, "None" without any.
  r.PinsAffected.clear();
  r.AddPinAffected("1", gnd.get(), 6);
  auto probe = std::make_shared<clsProbe>();
  probe->Number = 42;
  gnd->AddCompareProbe(0, probe);
  r.AddPinAffected("2", gnd.get(), 6);
  EXPECT_EQ(r.PinsAffected, "1: None, 2: 42");
}

TEST_F(PartRecord, MissingAccessIsCountedPerSide) {
  MakeBoard();
  auto b = Load();
  // U1's pins: TOPNET (top pad), BOTNET (bottom), BOTHNET (both), NCTOP (top, no-connect),
  // NOPADS (none, no-connect), ONEEACH (both). No probes anywhere.
  auto record = b->Parts().Item(std::to_string(u1->ID()));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->PinsMissingICTAccess(true, 1), 2);
  EXPECT_EQ(record->PinsMissingICTAccess(true, 2), 3);  // the bottom counted, not the top's cache
  EXPECT_EQ(record->PinsMissingICTAccess(false, 2), 1);
  EXPECT_EQ(record->PinsMissingICTAccess(false, 1), 1);
  EXPECT_TRUE(record->HasCountedICTPadAccess);
  u1->SetPinNetID(1, nets[1]->ID());                    // pin 1 leaves TOPNET for BOTNET
  EXPECT_EQ(record->PinsMissingICTAccess(true, 1), 2);  // cached until the flag is cleared
  record->HasCountedICTPadAccess = false;
  EXPECT_EQ(record->PinsMissingICTAccess(true, 1), 3);
  EXPECT_EQ(record->PinsMissingProbeAccess(true, 1), 6);
  EXPECT_EQ(record->PinsMissingProbeAccess(false, 2), 4);
}

TEST_F(PartRecord, PinListAndPrintedPins) {
  MakeBoard();
  auto u2 = board->Parts()->Add("U2", qsb::qviSides::qvTop, 8.0f, 8.0f, 1.0f, 1.0f);
  u2->PinAdd1("A", 8, 8, qsb::qviSides::qvTop, 0, {}, {});
  auto b = Load();
  auto record = b->Parts().Item(std::to_string(u1->ID()));
  ASSERT_NE(record, nullptr);
  // ICT access pads on the top: TOPNET one, BOTHNET two, NCTOP and ONEEACH one, none for the rest.
  EXPECT_EQ(record->GetPinList(", ", 1, false),
            "1:TOPNET(1), 2:BOTNET(0), 3:BOTHNET(2), 4:NCTOP(1), 5:NOPADS(0), 6:ONEEACH(1)");
  EXPECT_EQ(record->GetPinList(";", 2, true), "1:TOPNET(0);2:BOTNET(0);3:BOTHNET(0);4:NCTOP(0);5:NOPADS(0);6:ONEEACH(0)");
  auto lone = b->Parts().Item(std::to_string(u2->ID()));
  ASSERT_NE(lone, nullptr);
  EXPECT_EQ(lone->GetPinList(",", 1, false), "A");  // a pin on no net is its name alone

  struct Lines : platform::TextWriter {
    std::string text;
    void Write(std::string_view t) override { text += t; }
  };
  Lines plain;
  record->PrintPins(plain, ",", {}, "U1 pins", 10);
  std::vector<std::string> got;
  for (size_t start = 0, end; start < plain.text.size(); start = end + 1) {
    end = plain.text.find('\n', start);
    if (end == std::string::npos) end = plain.text.size();
    std::string line = plain.text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    got.push_back(line);
  }
  ASSERT_GE(got.size(), 8u);
  EXPECT_EQ(got[0], "U1 pins");
  EXPECT_EQ(got[1], "-------");
  EXPECT_EQ(got[2].rfind("1,1,1,1,Top,TOPNET,", 0), 0u) << got[2];
  EXPECT_EQ(got[3].rfind("2,2,2,1,Bottom,BOTNET,", 0), 0u) << got[3];
  // Column form: each field starts at its column.
  Lines columns;
  lone->PrintPins(columns, "|", {1, 6, 12, 20, 28}, "", 10);  // columns count from 1
  EXPECT_EQ(columns.text.substr(0, columns.text.find_first_of("\r\n")), "1    A     8       8       Top");
}

// The part pins report: head lines, captions with the limit, rows at the stops with the net's pin
// list at column 101, a pin without a net in five fields, the viewer's settings.
TEST_F(PartRecord, PartPinsReportInTheViewer) {
  MakeBoard();
  auto u2 = board->Parts()->Add("U2", qsb::qviSides::qvTop, 8.0f, 8.0f, 1.0f, 1.0f);
  u2->PinAdd1("A", 8, 8, qsb::qviSides::qvTop, 0, {}, {});
  auto b = Load();
  CurrentMyFixture().SetMyCBs(&boards);  // where the report finds the part's record
  std::string extension;
  const std::string all = gfPartPinsReportText(u1.get(), "|", 0, extension);
  EXPECT_EQ(extension, "txt");
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = all.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(all.substr(start, end - start));
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0].rfind("Quorvex U1 Pins Report, ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("Circuit Board: ", 0), 0u);
  EXPECT_EQ(lines[3], "Format: Column Delimitted");
  EXPECT_EQ(lines[4], "");
  ASSERT_EQ(lines.size(), 7u + 6u);  // six pins
  EXPECT_EQ(lines[5].find("Interconnected Pins: All"), 100u);
  EXPECT_EQ(lines[6], std::string(lines[5].size(), '-'));
  EXPECT_EQ(lines[7].rfind("1   1         1         1         Top       TOPNET", 0), 0u) << lines[7];
  EXPECT_EQ(lines[7].find("U1-1"), 100u);  // the pin list begins at column 101
  std::string ext;
  const std::string limited = gfPartPinsReportText(u1.get(), "\t", 20, ext);
  EXPECT_EQ(ext, "prn");
  EXPECT_NE(limited.find("\tInterconnected Pins: Limit 20"), std::string::npos);
  EXPECT_EQ(gfPartPinsReportText(nullptr, "|", 0, ext), "");
  psPrintPartPinsReport(u2.get(), ",", 0);
  GeneralReportWindow& viewer = frmGeneralPrint();
  EXPECT_EQ(viewer.Caption(), "Pins Report");
  EXPECT_EQ(viewer.FileExtension(), "csv");
  EXPECT_EQ(viewer.ReportTitle(), "U2_Pins");
  EXPECT_EQ(viewer.SaveFilePrompt(), "Save Part Pins Report");
  EXPECT_NE(viewer.TextBox().Text().find("\r\n1,A,8,8,Top\r\n"), std::string::npos);  // no net: five fields
  // Without its board's record the report says what it left out.
  CurrentMyFixture().SetMyCBs(nullptr);
  const std::string partial = gfPartPinsReportText(u1.get(), "|", 0, ext);
  EXPECT_NE(partial.find("Report incomplete, left out: the pins"), std::string::npos);
}

// ---- Probe record ----

std::shared_ptr<clsProbe> PadRecord(float size2, float dx, const std::string& desc2, bool net2 = true,
                                    const std::shared_ptr<clsNet>& net = nullptr) {
  auto r = std::make_shared<clsProbe>();
  r->SetPadSize(1, 0.05f);
  r->SetPadSize(2, size2);
  r->SetPadX(2, dx);
  r->SetPadDesc(2, desc2);
  if (net2) r->SetNet(2, net);
  return r;
}

TEST_F(PartRecord, ProbeMatchTypesAndPadChecks) {
  MakeBoard();
  auto b = Load();
  auto net = NetOf(b, 0);
  // Pad match type: the first rule that applies.
  const struct {
    float size2, dx;
    const char* desc;
    int32_t type;
  } types[] = {
      {0, 0.5f, "", 3},                 // no pad: missing, never shifted
      {0.05f, 0.01f, "Pad MASKED", 6},  // masked before shifted
      {0.05f, 0.01f, "", 7},
      {0.024f, 0, "", 5},  // exactly the minimum pad size is undersized
      {0.0241f, 0, "", 1},
  };
  for (const auto& t : types) {
    auto r = PadRecord(t.size2, t.dx, t.desc);
    EXPECT_EQ(r->PadMatchType(), t.type) << t.size2 << " " << t.desc;
    EXPECT_EQ(r->RequiresAction(), t.type != 1);
  }

  // Pad checks 0..8 on a matching, a missing, a shifted, a masked, an undersized pad and one
  // without a net on board 2; the filter "SMD" (the descriptions hold "SMD" or "TH").
  auto match = PadRecord(0.05f, 0, "SMD Pad", true, net);
  auto missing = PadRecord(0, 0, "", true, net);
  auto shifted = PadRecord(0.05f, 0.01f, "SMD Pad", true, net);
  auto masked = PadRecord(0.05f, 0, "TH Masked", true, net);
  auto small = PadRecord(0.02f, 0, "SMD Pad", true, net);
  auto nonet = PadRecord(0.05f, 0, "TH", false);
  const std::shared_ptr<clsProbe> records[] = {match, missing, shifted, masked, small, nonet};
  const struct {
    int32_t code;
    const char* filter;
    const char* included;  // per record: 1 listed
    const char* desc;      // the text written for each record ('-' unchanged)
  } checks[] = {
      {0, "", "111111", "------"},    {0, "SMD", "101010", "------"}, {1, "", "100011", "M---MM"},
      {2, "", "011000", "-IS---"},    {3, "", "010000", "-P----"},    {4, "", "001100", "--UU--"},
      {5, "smd", "000010", "----T-"}, {6, "SMD", "000000", "---K--"},  // masked, but the filter fails:
                                                                       // written, not listed
      {6, "TH,", "000100", "---K--"}, {7, "", "001000", "--H---"},    {8, "", "000001", "-----N"},
      {9, "", "000000", "------"},
  };
  const std::map<char, std::string> texts{
      {'M', "Match"},         {'I', "Missing"},     {'S', "Shifted"},
      {'P', "Missing Probe"}, {'U', "Unreliable"},  {'T', "Pad Too Small"},
      {'K', "Pad Masked"},    {'H', "Pad Shifted"}, {'N', "Unprobed"}};
  for (const auto& c : checks) {
    for (size_t i = 0; i < 6; ++i) {
      std::string desc = "-";
      const bool listed = records[i]->IncludeProbePad(c.code, 0.024f, desc, c.filter);
      EXPECT_EQ(listed, c.included[i] == '1') << "check " << c.code << " " << c.filter << " record " << i;
      EXPECT_EQ(desc, c.desc[i] == '-' ? "-" : texts.at(c.desc[i])) << "check " << c.code << " record " << i;
    }
  }
  // A filter ending in "," takes every pad with a text.
  std::string desc;
  EXPECT_TRUE(nonet->IncludeProbePad(0, 0.024f, desc, "XYZ,"));
  EXPECT_FALSE(PadRecord(0.05f, 0, "")->IncludeProbePad(0, 0.024f, desc, "XYZ,"));
}

TEST(CompareRecords, PartSeparationFilterAndActionKeys) {
  clsProbe clear, outside, inside, nearPin;
  outside.PartSep = "U1";
  outside.PartSepDesc = "Near U1";
  inside.PartSep = "U2";
  inside.PartSepDesc = "inside U2";
  nearPin.PPinSep = 0.02f;
  const struct {
    const clsProbe* probe;
    const char* passes;  // clearance codes 0..6
  } cases[] = {{&clear, "1100100"}, {&nearPin, "1100110"}, {&outside, "1010100"}, {&inside, "1001000"}};
  for (const auto& c : cases)
    for (int32_t code = 0; code <= 6; ++code)
      EXPECT_EQ(gfProbePassesPartSepFilter(*c.probe, code), c.passes[code] == '1') << c.passes << " " << code;

  const struct {
    const char* key;
    int32_t action;
  } keys[] = {{"None", 0}, {"ignore", 1}, {"Move", 2}, {"REMOVE", 3}, {"A2", 2}, {"Rename", -1}, {"", -1}};
  for (const auto& k : keys) EXPECT_EQ(gfProbeActionFromMenuKey(k.key), k.action) << k.key;
}

TEST(CompareRecords, PinStartPointsNearAProbe) {
  ResetProgramState();
  qsb::DrawingObject pins;
  float distance = -1;
  EXPECT_FALSE(gfIsNearDrawingObjectStart(nullptr, 0, 0, distance));
  EXPECT_FALSE(gfIsNearDrawingObjectStart(&pins, 0, 0, distance));
  pins.ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 3, 0, 3, 0, 0.05f);
  pins.ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 0, 0.5f, 0, 0.5f, 0.05f);
  EXPECT_FALSE(gfIsNearDrawingObjectStart(&pins, 0, 0, distance));  // limit 0.1 when none is set
  EXPECT_FLOAT_EQ(distance, 0.5f);                                  // the last element measured
  Program().tables.rules.limits.gMinPersonalityPinSep = 0.6f;
  EXPECT_TRUE(gfIsNearDrawingObjectStart(&pins, 0, 0, distance));
  EXPECT_FLOAT_EQ(distance, 0.5f);
  EXPECT_TRUE(gfIsNearDrawingObjectStart(&pins, 2.7f, 0, distance));
  EXPECT_NEAR(distance, 0.3f, 1e-6);  // the first element near enough ends the search
  ResetProgramState();
}

TEST(CompareRecords, ProbeActionsLiveInTheTestPointAndListFilters) {
  auto set = std::make_shared<qsb::Fixture>();
  set->TPAdd(1, "TP1", 0, 0, qsb::qviSides::qvTop, 0.05f);
  set->TPAdd(2, "TP2", 1, 0, qsb::qviSides::qvTop, 0.05f);
  clsProbe p;
  p.Fixture = set;
  p.Index = 2;
  p.SetPadSize(2, 0);  // missing: an action is required
  EXPECT_TRUE(p.IncludeInList(0));
  EXPECT_TRUE(p.IncludeInList(1));
  EXPECT_FALSE(p.IncludeInList(2));  // no change order: not complete
  EXPECT_FALSE(p.IncludeInList(3));
  EXPECT_EQ(p.ChangeOrderDesc(), "None");
  p.AddAction(2);
  p.ChangeOrder().psSetActionNote(0, "to pad; B, left 5%");
  p.SetTPChangeOrderDef();
  EXPECT_FALSE(set->TPChangeOrder(2).empty());
  EXPECT_TRUE(set->TPChangeOrder(1).empty());
  EXPECT_TRUE(p.IncludeInList(2));
  EXPECT_FALSE(p.IncludeInList(1));

  clsProbe again;
  again.Fixture = set;
  again.Index = 2;
  again.GetTPChangeOrderDef();
  ASSERT_TRUE(again.HasChangeOrder());
  EXPECT_EQ(again.ChangeOrder().Description(), "Move");
  EXPECT_EQ(again.ChangeOrder().Note(0), "");  // notes are not part of the stored text
  again.AddAction(0);  // drops the change order, also in the test point
  EXPECT_TRUE(set->TPChangeOrder(2).empty());
  again.GetTPChangeOrderDef();
  EXPECT_FALSE(again.HasChangeOrder());
}

TEST(CompareRecords, HighlightingColoursEachSetOfItsOwn) {
  auto setA = std::make_shared<qsb::Fixture>(), setB = std::make_shared<qsb::Fixture>();
  for (auto* set : {setA.get(), setB.get()})
    for (int32_t i = 1; i <= 3; ++i) {
      set->TPAdd(i, "T", static_cast<float>(i), 0, qsb::qviSides::qvTop, 0.05f);
      set->SetTPColor(i, 77);
    }
  auto a = std::make_shared<clsProbe>(), b = std::make_shared<clsProbe>();
  a->Fixture = setA, a->Index = 2;
  b->Fixture = setB, b->Index = 3;
  gsColorCompareProbes({a, b}, 0);
  EXPECT_EQ(setA->TPColor(2), 255);
  EXPECT_EQ(setB->TPColor(3), 255);
  EXPECT_NE(setA->TPColor(1), 77);  // cleared
  EXPECT_NE(setB->TPColor(1), 77);
  EXPECT_NE(setA->TPColor(3), 255);
}

TEST_F(PartRecord, RevisionCommandsOnTheGridsCurrentProbeAndPart) {
  platform::CommandTable table;
  CompareSubsystem().AddCommands(table);
  for (const char* key :
       {"Action", "Action|None", "Action|Remove", "RevActionNote|AddNote", "HighlightProbes"})
    ASSERT_NE(table.Find(key), nullptr) << key;
  EXPECT_FALSE(table.Find("Action")->visible);
  EXPECT_EQ(table.Find("Action|Move")->parent, "Action");

  std::vector<std::pair<int32_t, std::string>> shown;
  const auto installed = CompareGridRowHook();
  CompareGridRowHook() = [&](int32_t column, const std::string& text) { shown.emplace_back(column, text); };
  gsResetCompareState();
  auto set = std::make_shared<qsb::Fixture>();
  set->TPAdd(1, "TP1", 0, 0, qsb::qviSides::qvTop, 0.05f);
  auto probe = std::make_shared<clsProbe>();
  probe->Fixture = set;
  probe->Index = 1;  // no pad on board 2: an action is required
  gCompareState().CurrentProbe = probe;
  gCompareState().GridListsProbes = true;
  const struct {
    const char* item;
    const char* desc;
  } actions[] = {{"Remove", "Remove"}, {"None", "None"}, {"Ignore", "Ignore"}, {"Move", "Ignore\r\nMove"}};
  for (const auto& a : actions) {
    EXPECT_TRUE(table.Dispatch(std::string("Action|") + a.item));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), std::make_pair(8, std::string(a.desc))) << a.item;
  }
  messages->QueueText("check the pad");
  EXPECT_TRUE(table.Dispatch("RevActionNote|AddNote"));
  EXPECT_EQ(messages->Last().text, "Enter the probe note");
  clsProbe stored;  // the actions are in the test point at once
  stored.Fixture = set;
  stored.Index = 1;
  stored.GetTPChangeOrderDef();
  EXPECT_EQ(stored.ChangeOrder().Note(0), "");  // the stored text holds no notes
  EXPECT_EQ(probe->ChangeOrder().Note(0), "check the pad");
  EXPECT_TRUE(table.Dispatch("RevActionNote|RemoveNote"));
  EXPECT_EQ(probe->ChangeOrder().Note(0), "");
  stored.GetTPChangeOrderDef();
  EXPECT_EQ(stored.ChangeOrder().Description(), "Ignore\r\nMove");

  // A part row.
  gCompareState().GridListsProbes = false;
  auto part = std::make_shared<clsPart>();
  gCompareState().CurrentPart = part;
  EXPECT_TRUE(table.Dispatch("Action|Remove"));
  EXPECT_EQ(shown.back(), std::make_pair(9, std::string("Remove")));
  EXPECT_TRUE(table.Dispatch("Action|None"));
  EXPECT_TRUE(part->ChangeOrder().Actions().empty());
  EXPECT_FALSE(part->ActionComplete());

  // Highlighting the listed probes.
  gCompareState().ListedProbes = {probe};
  set->SetTPColor(1, 77);
  EXPECT_TRUE(table.Dispatch("HighlightProbes"));
  EXPECT_EQ(set->TPColor(1), 255);
  CompareGridRowHook() = installed;
  gsResetCompareState();
}

// With only the program's subsystems made (no revision panel yet), choosing a probe or part row
// and then an action writes the action into that row of the grid of its kind, and tells the
// panel which kind's report entry to recount.
TEST_F(PartRecord, AnActionOnTheChosenRowIsWrittenIntoThatGridsCurrentRow) {
  ProgramSubsystems();
  ASSERT_TRUE(CompareGridRowHook());
  platform::FakeDataGrid probeGrid(std::vector<std::string>(12)), partGrid(std::vector<std::string>(12));
  CompareGridLookup() = [&](int32_t family) -> platform::DataGrid* {
    return family == 0 ? &probeGrid : family == 1 ? &partGrid : nullptr;
  };
  std::vector<int32_t> recounted;
  CompareReportView().RowWritten = [&](int32_t type) { recounted.push_back(type); };
  platform::CommandTable table;
  CompareSubsystem().AddCommands(table);

  gsResetCompareState();
  CompareReportSelection& sel = gCompareReport();
  sel.Probes.Clear();
  sel.Parts.clear();
  auto set = std::make_shared<qsb::Fixture>();
  set->TPAdd(1, "TP1", 0, 0, qsb::qviSides::qvTop, 0.05f);
  auto probe = std::make_shared<clsProbe>();
  probe->Fixture = set;
  probe->Index = 1;
  sel.Probes.Add(probe, "P1");
  auto part = std::make_shared<clsPart>();
  sel.Parts.push_back(part);

  struct Case {
    bool probeRow;
    const char* command;
    platform::FakeDataGrid* written;
    platform::FakeDataGrid* untouched;
    int32_t column;
    const char* text;
  };
  const Case cases[] = {
      {true, "Action|Remove", &probeGrid, &partGrid, 8, "Remove"},
      {true, "Action|Ignore", &probeGrid, &partGrid, 8, "Ignore"},
      {false, "Action|Move", &partGrid, &probeGrid, 9, "Move"},
      {false, "Action|Remove", &partGrid, &probeGrid, 9, "Remove"},
  };
  for (const Case& c : cases) {
    for (platform::FakeDataGrid* grid : {&probeGrid, &partGrid})
      for (auto& column : grid->Columns()) column.text.clear();
    recounted.clear();
    if (c.probeRow)
      gsSelectCompareProbeRow(0);
    else
      gsSelectComparePartRow(0);
    EXPECT_TRUE(table.Dispatch(c.command)) << c.command;
    EXPECT_NE(c.written->ColumnText(c.column).find(c.text), std::string::npos)
        << c.command << ": " << c.written->ColumnText(c.column);
    for (int32_t column = 0; column < c.untouched->ColumnCount(); ++column)
      EXPECT_EQ(c.untouched->ColumnText(column), "") << c.command << " wrote into the other grid";
    EXPECT_EQ(recounted, std::vector<int32_t>{c.probeRow ? 0 : 1}) << c.command;
  }
  CompareGridLookup() = nullptr;
  CompareReportView().RowWritten = nullptr;
  sel.Probes.Clear();
  sel.Parts.clear();
  gsResetCompareState();
}

}  // namespace
}  // namespace qx::test
