// Placement steps, step lists, nets groups and probe series: their template elements (golden
// files and round trips), older forms, descriptions, keys, snapshots and copies; the placement
// rule names and the template settings.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/probes/place_probes.h"
#include "app/probes/placement_rules.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_settings.h"
#include "app/probes/placement_template_xml.h"
#include "app/probes/probe_rules.h"
#include "app/probes/probes_panel.h"
#include "app/base/file_helpers.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/model/tester_options.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/tree_view.h"

namespace qx::test {
namespace {

// Binary mode keeps the line ends of the golden file as they are, so the comparison with the
// written text is byte for byte. A file that can't be opened gives an empty string, which then
// shows as a mismatch and not as a read failure.
std::string Golden(const std::string& name) {
  std::ifstream in(std::string(QUORVEX_TEST_DATA) + "/app/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lines of a text as the template reader sees them.
std::vector<std::string> TemplateLines(const std::string& text) {
  // Each CR is dropped and each LF ends a line, so "a\r\nb" gives "a" and "b". The index checks in
  // the tests count on this split.
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  // A last line without an LF still counts, while a text that ends in an LF adds no empty line
  // after it. So lines.size() - 1 is the closing tag's line.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The series can't be const: writing also takes the snapshots of the series, its groups and its
// steps, and so clears their ParametersChanged marks.
std::string Written(clsProbeSeries& series) {
  platform::MemoryTextWriter w;
  psWriteProbeSeriesXML(series, w, "");
  return w.Text();
}

// The tests share program-wide state, so it is reset before and after each one. The probe type
// table is filled after the reset, because the type names and the check on a read ProbeSize depend
// on it.
class PlacementTemplate : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    gsFillProbeTypeTable(Program().tables.probeTypes);
  }
  void TearDown() override { ResetProgramState(); }

  // A series whose first group and steps keep their defaults; the second group and its steps
  // have every value changed.
  static void Fill(clsProbeSeries& series) {
    // One step of each kind, added in the order pad access, wiring, place probes. Their StepType
    // values are 2, 1 and 0, so a reader that mixed up the kinds or the order would be noticed.
    auto plain = series.Groups().Add();
    plain->SetProbeSeries(&series);
    plain->PlaceProbes().AddPadAccessStep(plain);
    plain->PlaceProbes().AddWiringStep(plain);
    plain->PlaceProbes().AddPlaceProbesStep(plain);

    // From here on the values differ from those of a new series, group or step. An element that
    // the writer or the reader dropped would fall back to its default and fail a check.
    series.SetSide(1);
    series.SetProbeSize(3);
    series.SetOKToResize(true);
    series.SetTearUpAndMove(false);
    series.SetLockProbes(true);
    series.SetDrilledAlternate(true);
    auto g = series.Groups().Add();
    g->SetProbeSeries(&series);
    g->SetPlaceOnNets(2);
    g->SetNet("VCC*");
    g->SetNetClass(3);
    g->SetProbesPerNetSelect(1);
    g->SetProbesPerNet(0, 2);
    g->SetProbesPerNet(1, 4);
    g->SetCountPerSide(true);
    g->SetPlaceOnPartTypes(7);
    g->SetPerNets(true);
    g->SetNetScan(7);
    g->SetPlaceOnCircuit("power");
    g->SetPartsLike("U*");
    auto p = g->PlaceProbes().AddPlaceProbesStep(g);
    // The commas only chain calls within one statement; they run from left to right like separate
    // statements.
    p->SetPlaceOnPads(false), p->SetPlaceOnVias(false), p->SetPlaceOnTHLegs(true), p->SetPlaceOnSMPins(true);
    p->SetPlaceOnTHPins(true), p->SetDrillOnly(true), p->SetPlaceOnFingers(true), p->SetPlaceOnBeads(true);
    p->SetPlaceOnBeadedVias(true), p->SetPlaceOnBeadedPads(true);
    p->SetPadSizeMatch(2), p->SetPadShape(5);
    // Index 0 is the lower and index 1 the upper bound of the size range, so all four values
    // differ to catch swapped bounds or a swapped width and height.
    p->SetPadWidth(0, 0.03f), p->SetPadWidth(1, 0.125f), p->SetPadHeight(0, 0.0375f),
        p->SetPadHeight(1, 0.25f);
    p->SetPadAnnulus(0.0075f), p->SetMaxDrill(0.04f), p->SetIgnoreDrill(true), p->SetIgnoreAnnulus(false);
    p->SetNudge(3), p->SetRelief(0.015f), p->SetReliefType(2), p->SetPadAccessSet(4);
    // The four switches are packed into one number, the first one lowest: true, false, true, true
    // gives 1 + 4 + 8 = 13, the value checked after reading back.
    p->SetAccessPermission(true, false, true, true), p->SetLockProbes(true);
    auto w = g->PlaceProbes().AddWiringStep(g);
    w->SetStartAt(100), w->SetSkipFrom(150), w->SetSkipTo(199), w->SetNumberFrom(2), w->SetNumberSortOrder(3);
    w->SetIncrementNetNumbers(false), w->SetIncSameNetProbes(true), w->SetNumberUnplaced(true);
    w->SetNumberSideOnly(true), w->SetUnlockZero(false), w->SetSetName(true), w->SetNamePrefix("TP");
  }
};

TEST_F(PlacementTemplate, SeriesGroupsAndStepsMatchTheGoldenFileAndReadBack) {
  // A number that nothing else here produces, so that any change to the last probe number by
  // writing or reading would show.
  Program().flags.glLastProbeNumber = 55;
  clsProbeSeries series;
  Fill(series);
  const std::string text = Written(series);
  EXPECT_EQ(text, Golden("placement_series.txt"));
  // Writing took the snapshots.
  EXPECT_FALSE(series.ParametersChanged);
  // Item 2 is the group whose setters Fill called, so a clear mark here can only come from the
  // snapshot that writing took.
  EXPECT_FALSE(series.Groups().Item(2)->ParametersChanged);
  EXPECT_FALSE(series.Groups().Item(2)->PlaceProbes().Item(1)->ParametersChanged);

  clsProbeSeries back;
  const auto lines = TemplateLines(text);
  // The reader takes the index by reference, starts at that line and leaves it on the closing line
  // of its element, from where a caller can go on.
  size_t index = 0;
  std::vector<std::string> problems;
  psReadProbeSeriesXML(back, lines, index, &problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(index, lines.size() - 1);
  // Writing the read series again compares every written element at once. It can't show a value
  // that neither the writer nor the reader handles, which is why the fields are also checked one
  // by one below.
  EXPECT_EQ(Written(back), text);
  // Reading leaves the last number alone.
  EXPECT_EQ(Program().flags.glLastProbeNumber, 55);

  EXPECT_EQ(back.Side(), 1);
  EXPECT_EQ(back.ProbeSize(), 3);
  EXPECT_TRUE(back.OKToResize() && back.LockProbes() && back.DrilledAlternate());
  EXPECT_FALSE(back.TearUpAndMove());
  ASSERT_EQ(back.Groups().Count(), 2);
  auto plain = back.Groups().Item(1);
  // The reader has to link each group to the series it reads into, as no text in the template
  // could carry that pointer.
  EXPECT_EQ(plain->ProbeSeries(), &back);
  ASSERT_EQ(plain->PlaceProbes().Count(), 3);
  // The pad-access step stays one; the kinds and keys come back in order.
  EXPECT_EQ(plain->PlaceProbes().Item(1)->StepType, 2);
  EXPECT_EQ(plain->PlaceProbes().Item(2)->StepType, 1);
  EXPECT_EQ(plain->PlaceProbes().Item(3)->StepType, 0);
  // A step's key is the key of its group, a colon and the step's own number, here the third step
  // of group 1.
  EXPECT_EQ(plain->PlaceProbes().Item(3)->Key, "1:3");
  EXPECT_EQ(plain->PlaceProbes().Item(1)->PadAccessSet(), 3);
  // Fill never sets these on the first group, so they are the starting values after a trip through
  // the text.
  EXPECT_EQ(plain->PlaceOnPartTypes(), 6);
  EXPECT_EQ(plain->NetScan(), 4);
  EXPECT_EQ(plain->PlaceOnCircuit(), "All");

  auto g = back.Groups().Item(2);
  EXPECT_EQ(g->PlaceOnNets(), 2);
  EXPECT_EQ(g->Net(), "VCC*");
  EXPECT_EQ(g->NetClass(), 3);
  EXPECT_EQ(g->ProbesPerNetSelect(), 1);
  EXPECT_EQ(g->ProbesPerNet(0), 2);
  EXPECT_EQ(g->ProbesPerNet(1), 4);
  EXPECT_TRUE(g->CountPerSide());
  EXPECT_EQ(g->PlaceOnPartTypes(), 7);
  EXPECT_TRUE(g->PerNets());
  EXPECT_EQ(g->NetScan(), 7);
  EXPECT_EQ(g->PlaceOnCircuit(), "power");
  EXPECT_EQ(g->PartsLike(), "U*");
  auto p = g->PlaceProbes().Item(1);
  EXPECT_EQ(p->StepType, 0);
  // Pads and vias are the two kinds that a step starts with switched on, so for them false is the
  // changed value; the others below start off.
  EXPECT_FALSE(p->PlaceOnPads() || p->PlaceOnVias());
  EXPECT_TRUE(p->PlaceOnTHLegs() && p->PlaceOnSMPins() && p->PlaceOnTHPins() && p->DrillOnly() &&
              p->PlaceOnFingers() && p->PlaceOnBeads() && p->PlaceOnBeadedVias() && p->PlaceOnBeadedPads());
  EXPECT_EQ(p->PadSizeMatch(), 2);
  EXPECT_EQ(p->PadShape(), 5);
  EXPECT_FLOAT_EQ(p->PadWidth(0), 0.03f);
  EXPECT_FLOAT_EQ(p->PadWidth(1), 0.125f);
  EXPECT_FLOAT_EQ(p->PadHeight(0), 0.0375f);
  EXPECT_FLOAT_EQ(p->PadHeight(1), 0.25f);
  EXPECT_FLOAT_EQ(p->PadAnnulus(), 0.0075f);
  EXPECT_FLOAT_EQ(p->MaxDrill(), 0.04f);
  EXPECT_TRUE(p->IgnoreDrill());
  EXPECT_FALSE(p->IgnoreAnnulus());
  EXPECT_EQ(p->Nudge(), 3);
  EXPECT_FLOAT_EQ(p->Relief(), 0.015f);
  EXPECT_EQ(p->ReliefType(), 2);
  EXPECT_EQ(p->PadAccessSet(), 4);
  // The packed form of the four access switches: 1 + 4 + 8, with the second switch's 2 missing.
  EXPECT_EQ(p->mlvAccessPermission, 13);
  EXPECT_TRUE(p->LockProbes());
  auto w = g->PlaceProbes().Item(2);
  EXPECT_EQ(w->StepType, 1);
  EXPECT_EQ(w->StartAt(), 100);
  EXPECT_EQ(w->SkipFrom(), 150);
  EXPECT_EQ(w->SkipTo(), 199);
  EXPECT_EQ(w->NumberFrom(), 2);
  EXPECT_EQ(w->NumberSortOrder(), 3);
  EXPECT_FALSE(w->IncrementNetNumbers());
  EXPECT_TRUE(w->IncSameNetProbes() && w->NumberUnplaced() && w->NumberSideOnly() && w->SetName());
  EXPECT_FALSE(w->UnlockZero());
  EXPECT_EQ(w->NamePrefix(), "TP");
  // Reading ends with a snapshot too, so a series fresh from a template does not count as changed.
  EXPECT_FALSE(w->ParametersChanged);
}

TEST_F(PlacementTemplate, OlderAndDamagedFormsOfTheElements) {
  // A group keeps only a plain pointer to its series, so each series has to outlive the group that
  // the helper returns. They are held through unique_ptr so that a growing vector does not move
  // them.
  std::vector<std::unique_ptr<clsProbeSeries>> kept;
  // Reads one group from a text and returns it with the line index at which the reader stopped.
  // Problems are collected only when the caller passes a list.
  auto read = [&kept](const std::string& body, std::vector<std::string>* problems = nullptr) {
    kept.push_back(std::make_unique<clsProbeSeries>());
    auto g = kept.back()->Groups().Add();
    g->SetProbeSeries(kept.back().get());
    auto lines = TemplateLines(body);
    size_t index = 0;
    psReadGroupXML(*g, lines, index, problems);
    return std::make_pair(g, index);
  };
  // Tags in any case; comma decimals; MaxDrillDiam 0 sets IgnoreDrill; the wrapper presets.
  auto [g, index] = read(
      "<Group>\n<placeonparttypes>8</placeonparttypes>\n<PLACESTEP>\n<padwidth>0,05</padwidth>\n"
      "<IgnoreDrill>False</IgnoreDrill>\n<MaxDrillDiam>0</MaxDrillDiam>\n</placestep>\n<WiringStep>\n"
      "<NumberFrom>LastUsed</NumberFrom>\n<NamePrefix>StartAt PadAccess</NamePrefix>\n</WiringStep>\n"
      "<WiringStep>\n<NumberFrom>Later</NumberFrom>\n</WiringStep>\n<WiringStep>\n<NumberFrom>None</"
      "NumberFrom>\n"
      "</WiringStep>\n</Group>\n<PlaceOnNets>5</PlaceOnNets>\n");
  EXPECT_EQ(index, 17u);
  // The 8 in the text is not kept: the group ends up with 6, which is also the value a new group
  // has.
  EXPECT_EQ(g->PlaceOnPartTypes(), 6);
  EXPECT_EQ(g->PlaceOnNets(), 1);  // after the end line: not read
  ASSERT_EQ(g->PlaceProbes().Count(), 4);
  auto p = g->PlaceProbes().Item(1);
  EXPECT_FLOAT_EQ(p->PadWidth(0), 0.05f);
  // The text says False first, but the MaxDrillDiam of 0 on the line after it switches the mark
  // on, so the later line wins.
  EXPECT_TRUE(p->IgnoreDrill());
  // No PlaceOn tag occurs in the text, so these values come from what the PLACESTEP wrapper sets
  // on a new step.
  EXPECT_TRUE(p->PlaceOnPads() && p->PlaceOnVias());
  EXPECT_FALSE(p->PlaceOnTHPins());
  auto w = g->PlaceProbes().Item(2);
  // NumberFrom is stored as a word here: LastUsed reads as 2 and None as 0, while a word with no
  // meaning of its own, such as Later, reads as 1.
  EXPECT_EQ(w->NumberFrom(), 2);
  // The prefix contains the names of two tags. The reader must go by the tag and not by words
  // found anywhere on the line, otherwise StartAt would not stay 1.
  EXPECT_EQ(w->NamePrefix(), "StartAt PadAccess");
  EXPECT_EQ(w->StartAt(), 1);
  EXPECT_EQ(g->PlaceProbes().Item(3)->NumberFrom(), 1);
  EXPECT_EQ(g->PlaceProbes().Item(4)->NumberFrom(), 0);

  // An end tag on a line with an element ends the step there.
  clsPlaceProbes step;
  // The second line holds both an element and the end tag, and a third line follows that must not
  // be reached.
  auto lines = TemplateLines("<PadShape>5</PadShape>\n<PadMatch>0</PadMatch></PLACESTEP>\n<PadMatch>2</PadMatch>\n");
  size_t at = 0;
  psReadStepXML(step, lines, at, "</PLACESTEP>");
  EXPECT_EQ(at, 1u);
  EXPECT_EQ(step.PadShape(), 5);
  // Neither the 0 on the end line nor the 2 after it is taken; the step keeps its starting value
  // of 1.
  EXPECT_EQ(step.PadSizeMatch(), 1);

  // A number outside its field's type, a length beyond the single range and a probe type outside
  // the probe type table do not convert: the reading ends there with the failure, and what was
  // read before stays while the field keeps its value.
  struct OutOfRange {
    // Selects which of the three readers gets the body.
    const char* where;  // "group", "step" or "series"
    const char* body;
    // The number that the thrown platform error must carry.
    int32_t error;
  };
  // Each body has a good line first and the bad one second. 70000, 32768 and -40000 lie outside
  // the 16-bit range of -32768 to 32767, 99999999999 is beyond 32 bits, and 1e39 and -3.5E38 pass
  // the largest single of about 3.4E38. The probe sizes 40 and -1 are valid numbers but no index
  // into the type table, hence the other error.
  const OutOfRange cases[] = {
      {"group", "<NetClass>3</NetClass>\n<PlaceOnNets>70000</PlaceOnNets>\n<Net>X</Net>\n", platform::err::kOverflow},
      {"group", "<NetClass>3</NetClass>\n<ProbesPerNet>99999999999</ProbesPerNet>\n", platform::err::kOverflow},
      {"group", "<NetClass>3</NetClass>\n<PerNets>-40000</PerNets>\n", platform::err::kOverflow},
      {"group", "<NetClass>3</NetClass>\n<PlaceOnPartTypes>32768</PlaceOnPartTypes>\n", platform::err::kOverflow},
      {"step", "<PadShape>7</PadShape>\n<PadShape>70000</PadShape>\n", platform::err::kOverflow},
      {"step", "<PadShape>7</PadShape>\n<StartAt>99999999999</StartAt>\n", platform::err::kOverflow},
      {"step", "<PadShape>7</PadShape>\n<PadWidth>1e39</PadWidth>\n", platform::err::kOverflow},
      {"step", "<PadShape>7</PadShape>\n<Relief>-3.5E38</Relief>\n", platform::err::kOverflow},
      {"series", "<Side>1</Side>\n<Side>70000</Side>\n", platform::err::kOverflow},
      {"series", "<Side>1</Side>\n<ProbeSize>40</ProbeSize>\n", platform::err::kSubscriptOutOfRange},
      {"series", "<Side>1</Side>\n<ProbeSize>-1</ProbeSize>\n", platform::err::kSubscriptOutOfRange},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // These two lines follow the bad one and would change OKToResize and the annulus if the reader
    // carried on, which the checks below would catch.
    const std::string text = std::string(c.body) + "<OKToResize>True</OKToResize>\n<Annulus>0.5</Annulus>\n";
    auto lines = TemplateLines(text);
    size_t at = 0;
    // Stays 0 when nothing is thrown, so a missing failure shows as a wrong number in the
    // comparison.
    int32_t number = 0;
    clsProbeSeries series;
    auto group = series.Groups().Add();
    group->SetProbeSeries(&series);
    clsPlaceProbes step;
    try {
      // Only one of the three conditions holds for a case. Each reader moves the same index, which
      // keeps its value when the exception leaves the call.
      if (std::string(c.where) == "group") psReadGroupXML(*group, lines, at);
      if (std::string(c.where) == "step") psReadStepXML(step, lines, at, "</PLACESTEP>");
      if (std::string(c.where) == "series") psReadProbeSeriesXML(series, lines, at);
    } catch (const platform::Error& e) {
      number = e.Number();
    }
    EXPECT_EQ(number, c.error);
    EXPECT_EQ(at, 1u);  // the reading stopped on the bad line
    if (std::string(c.where) == "group") {
      // The 3 was read from the good line. The other fields must have their starting values in
      // every group case, whichever of them the bad line named.
      EXPECT_EQ(group->NetClass(), 3);
      EXPECT_EQ(group->PlaceOnNets(), 1);
      EXPECT_EQ(group->Net(), "");
      EXPECT_EQ(group->ProbesPerNet(0), 1);
      EXPECT_EQ(group->PerNets(), false);
      EXPECT_EQ(group->PlaceOnPartTypes(), 6);
    } else if (std::string(c.where) == "step") {
      // In the first step case the tag occurs twice, 7 and then 70000; the failed conversion must
      // not disturb the 7 already stored.
      EXPECT_EQ(step.PadShape(), 7);
      EXPECT_EQ(step.StartAt(), 1);
      EXPECT_FLOAT_EQ(step.PadWidth(0), 0.025f);
      EXPECT_FLOAT_EQ(step.Relief(), 0.02f);
      // The Annulus of 0.5 after the bad line has not been read.
      EXPECT_FLOAT_EQ(step.PadAnnulus(), 0.005f);
    } else {
      EXPECT_EQ(series.Side(), 1);
      EXPECT_EQ(series.ProbeSize(), 1);
      EXPECT_FALSE(series.OKToResize());
    }
  }

  // A value that is no number stops the reading with a conversion error; what came before stays.
  clsPlaceProbes bad;
  // Unlike the cases above, the value is not a number at all. Only the exception type is checked
  // here, together with the state on both sides of the bad line.
  auto badLines = TemplateLines("<PadShape>7</PadShape>\n<PadMatch>wide</PadMatch>\n<Relief>0.5</Relief>\n");
  size_t bi = 0;
  EXPECT_THROW(psReadStepXML(bad, badLines, bi, "</PLACESTEP>"), platform::Error);
  EXPECT_EQ(bad.PadShape(), 7);
  EXPECT_FLOAT_EQ(bad.Relief(), 0.02f);
}

TEST_F(PlacementTemplate, Descriptions) {
  clsProbeSeries series;
  // A new series uses probe type 1 on the bottom side; the M stands while tear up and move is on.
  EXPECT_EQ(series.Description(), "Probe Series: " + gfGetProbeTypeName(1) + ", Bottom (M)");
  series.SetSide(3);
  series.SetOKToResize(true);
  series.SetTearUpAndMove(false);
  series.SetDrilledAlternate(true);
  // Side 3 has no name, which leaves an empty place between the comma and the bracket, hence the
  // two spaces. With tear up off and resizing on, the M gives way to an R, and the drilled
  // alternate switch changes the opening word.
  EXPECT_EQ(series.Description(), "Alternate: " + gfGetProbeTypeName(1) + ",  (R)");
  auto g = series.Groups().Add();
  g->SetProbeSeries(&series);
  g->SetNetClass(4);
  // The part text brings its own trailing space, so two spaces stand before the count. With part
  // types 0 that text is gone and a single space remains.
  EXPECT_EQ(g->Description(), "Group: Connected Nets, Gnd, Any Part  (1)");
  g->SetNetClass(0);
  g->SetPlaceOnNets(2);
  g->SetNet("VCC*");
  EXPECT_EQ(g->Description(), "Group: Net 'VCC*', Any Part  (1)");
  g->SetPlaceOnPartTypes(0);
  EXPECT_EQ(g->Description(), "Group: Net 'VCC*' (1)");
  g->SetProbesPerNet(0, 2);
  g->SetProbesPerNet(1, 4);
  g->SetPartsLike("R*");
  // The lower and upper probe counts differ now, so they show as a range and not as a single
  // number. The parts pattern appears although the part types are still 0.
  EXPECT_EQ(g->Description(), "Group: Net 'VCC*', Parts Like: R* (2-4)");
  EXPECT_EQ(g->PlaceOnWhat(), 2);
  EXPECT_EQ(g->ProbesPerNetDesc(), "1 Probe Per Net");

  auto access = g->PlaceProbes().AddPadAccessStep(g);
  access->SetPadSizeMatch(0);
  access->SetPlaceOnVias(false);
  // Size match 0 prints a single size after an equals sign; the next step keeps match 1 and prints
  // both bounds. Switching vias off removes Via from the list.
  EXPECT_EQ(access->Description(), "Set Access: PreferredAny = 0.025, Pad");
  auto place = g->PlaceProbes().AddPlaceProbesStep(g);
  place->SetLockProbes(true);
  EXPECT_EQ(place->Description(), "Pads: Any >= 0.025 <= 0.09, Pad, Via (L)");
  auto wiring = g->PlaceProbes().AddWiringStep(g);
  wiring->SetStartAt(7);
  // While no skip range is set, the text leaves that part out.
  EXPECT_EQ(wiring->Description(), "Number Start: 7");
  wiring->SetSkipFrom(10);
  wiring->SetSkipTo(20);
  EXPECT_EQ(wiring->Description(), "Number Start: 7, Skip 10 - 20");
  // This step takes pads and vias only; type 7 is accepted, 6 and 11 are not.
  EXPECT_TRUE(place->IncludePadType(7));
  EXPECT_FALSE(place->IncludePadType(6));
  EXPECT_FALSE(place->IncludePadType(11));
}

TEST_F(PlacementTemplate, KeysOfGroupsAndSteps) {
  colGroups groups;
  for (int i = 0; i < 7; ++i) groups.Add();
  // Leaves the keys 1, 2 and 7, so the count is 3 while the highest key is 7.
  for (const char* k : {"3", "4", "5", "6"}) groups.Remove(k);
  EXPECT_EQ(groups.MaxKey(), 7);
  // The next key comes from the highest key in use and not from the count, which would give 4.
  EXPECT_EQ(groups.Add()->Key, "8");  // after 1, 2 and 7
  // The argument names the group before which the new one is inserted. It does not become the key:
  // the new group is 9 but stands first.
  auto g3 = groups.Add("1");
  EXPECT_EQ(g3->Key, "9");
  // A number asks for the position and a string for the key, so Item(1) and Item("1") are now
  // different groups.
  EXPECT_EQ(groups.Item(1), g3);
  // The group's key is the part of the node path after NG; a path that stops at the series gives
  // no group.
  EXPECT_EQ(groups.GetGroupFromNode("PS|1|NG|9|"), g3);
  EXPECT_EQ(groups.GetGroupFromNode("PS|1|"), nullptr);

  auto group = groups.Item("2");
  // Changed before any step is added, because new steps take the group's key as the first part of
  // theirs.
  group->Key = "3";
  auto& steps = group->PlaceProbes();
  EXPECT_EQ(steps.AddPlaceProbesStep(group)->Key, "3:1");
  for (int i = 0; i < 4; ++i) steps.AddWiringStep(group);
  // The steps were 3:1 to 3:5; these two removals leave a gap between 3:2 and 3:5.
  steps.Remove("3:3");
  steps.Remove("3:4");
  EXPECT_EQ(steps.Add(group, {})->Key, "3:6");  // after 3:1, 3:2 and 3:5
  // Removing the step with the highest number frees that number, so the next step is 3:6 again.
  // Step numbers are not unique over the life of a group.
  steps.Remove("3:6");
  EXPECT_EQ(steps.Add(group, {})->Key, "3:6");
  // There is no step 3:9 to insert before. That is a failure, and so is adding a step without a
  // group.
  EXPECT_THROW(steps.Add(group, "3:9"), platform::Error);
  EXPECT_THROW(steps.Add(nullptr, {}), platform::Error);
  // 3:1, 3:2, 3:5 and 3:6; the two failed calls left nothing behind.
  EXPECT_EQ(steps.Count(), 4);
  EXPECT_EQ(group->GetPlaceProbesFromNode("PS|1|NG|3|NS|3:2|"), steps.Item("3:2"));
  // Looking up an unknown key gives null and does not throw, unlike inserting before one.
  EXPECT_EQ(steps.Item("3:7"), nullptr);
}

TEST_F(PlacementTemplate, SnapshotRestoreAndCopy) {
  clsProbeSeries series;
  auto g = series.Groups().Add();
  g->SetProbeSeries(&series);
  auto step = g->PlaceProbes().AddPlaceProbesStep(g);
  EXPECT_FALSE(step->ParametersChanged);
  step->SetPadShape(7);
  step->SetPadWidth(1, 0.2f);
  step->SetReliefType(3);  // not in the snapshot
  EXPECT_TRUE(step->ParametersChanged);
  // No SaveParameters call came before, so the step goes back to the values it was created with.
  step->RestoreParameters();
  EXPECT_FALSE(step->ParametersChanged);
  EXPECT_EQ(step->PadShape(), 0);
  EXPECT_FLOAT_EQ(step->PadWidth(1), 0.09f);
  EXPECT_EQ(step->ReliefType(), 3);
  // 40000 does not fit in 16 bits. The refused value must not mark the step as changed either,
  // which the last check of this block covers.
  EXPECT_THROW(step->SetPadShape(40000), platform::Error);
  step->SetIncSameNetProbes(true);  // marks nothing
  EXPECT_FALSE(step->ParametersChanged);

  g->SetProbesPerNet(1, 5);
  g->SetNet("X");
  g->SetPlaceOnCircuit("C1");
  // Moves the snapshot on, so the restore below returns to 5 and C1 and not to the values of a new
  // group.
  g->SaveParameters();
  g->SetProbesPerNet(1, 9);
  g->SetPlaceOnCircuit("C2");
  g->RestoreParameters();
  EXPECT_EQ(g->ProbesPerNet(1), 5);
  EXPECT_EQ(g->PlaceOnCircuit(), "C1");

  // This switch is part of the snapshot but does not raise the mark: the series still counts as
  // unchanged, yet the restore below switches it off again.
  series.SetDrilledAlternate(true);
  EXPECT_FALSE(series.ParametersChanged);
  series.SetProbeSize(4);
  EXPECT_TRUE(series.ParametersChanged);
  series.RestoreParameters();
  EXPECT_EQ(series.ProbeSize(), 1);
  EXPECT_FALSE(series.DrilledAlternate());

  // Copy: the series' switches and its groups with their steps.
  auto wiring = g->PlaceProbes().AddWiringStep(g);
  // A wiring step that numbers from nothing, so that the copy below has its effect on the last
  // probe number.
  wiring->SetNumberFrom(0);
  wiring->SetStartAt(30);
  Program().flags.glLastProbeNumber = 12;
  // Cleared after the SetStartAt call above, which itself marks the macro as changed, so that call
  // can't be what the later check sees.
  Program().flags.gbMacroChanged = false;
  step->SetPadShape(9);
  clsProbeSeries copy;
  // Set on the target alone. Copy would overwrite it with the source's value if it carried this
  // switch.
  copy.SetLockProbes(true);
  series.SetSide(1);
  series.Copy(copy);
  EXPECT_FALSE(copy.ParametersChanged);
  EXPECT_EQ(copy.Side(), 1);
  EXPECT_TRUE(copy.LockProbes());  // not carried
  ASSERT_EQ(copy.Groups().Count(), 1);
  auto cg = copy.Groups().Item(1);
  // The copied group must point at its new series, not at the one it was copied from.
  EXPECT_EQ(cg->ProbeSeries(), &copy);
  EXPECT_EQ(cg->ProbesPerNet(1), 5);
  EXPECT_EQ(cg->Net(), "X");
  // The circuit is in the group's snapshot but not in the copy, so a new field has to be
  // considered for both places.
  EXPECT_EQ(cg->PlaceOnCircuit(), "All");  // not carried
  EXPECT_FALSE(cg->ParametersChanged);
  ASSERT_EQ(cg->PlaceProbes().Count(), 2);
  // The current value is copied, not the last saved one; the copy then takes its own snapshot and
  // counts as unchanged.
  EXPECT_EQ(cg->PlaceProbes().Item(1)->PadShape(), 9);
  EXPECT_EQ(cg->PlaceProbes().Item(1)->Group(), cg);
  EXPECT_FALSE(cg->PlaceProbes().Item(1)->ParametersChanged);
  EXPECT_EQ(cg->PlaceProbes().Item(2)->StartAt(), 30);
  // Copying a wiring step that numbers from nothing resets the last number; StartAt marks the
  // macro changed.
  EXPECT_EQ(Program().flags.glLastProbeNumber, 0);
  EXPECT_TRUE(Program().flags.gbMacroChanged);

  // Clearing the series lets the steps go of their group.
  series.Clear();
  // The test still holds the step after its group has gone, so the step's link to the group has to
  // be cleared and not left dangling.
  EXPECT_EQ(step->Group(), nullptr);
}

TEST_F(PlacementTemplate, GroupRulesAliasesAndScanCoverage) {
  clsGroups group;
  EXPECT_EQ(group.NetScan(), 4);
  Program().flags.probeOptions[3] = true;
  // The option is read when a group is created, so a new group starts at 5.
  EXPECT_EQ(clsGroups().NetScan(), 5);
  // A group takes its side from its series, and this one has none.
  EXPECT_THROW(group.Side(), platform::Error);

  using qsb::qviCoverage;
  // The expected completion value for each of the three scan modes at one coverage.
  struct Row {
    qviCoverage coverage;
    int32_t scan4, scan5, scan2;
  };
  // Mode 4 gives 2 only for a net without coverage. Mode 5 also does so for partial, bidirectional
  // and output-only coverage, and mode 2 for all the listed kinds but input-only. The cast value 9
  // gives 0 in each mode.
  const Row rows[] = {{qviCoverage::qvCNone, 2, 2, 2},       {qviCoverage::qvCComplete, 0, 0, 2},
                      {qviCoverage::qvCPartial, 0, 2, 2},    {qviCoverage::qvCBiDir, 0, 2, 2},
                      {qviCoverage::qvCOutOnly, 0, 2, 2},    {qviCoverage::qvCInOnly, 0, 0, 0},
                      {static_cast<qviCoverage>(9), 0, 0, 0}};
  qsb::Net net;
  for (const Row& r : rows) {
    net.SetCoverage(r.coverage);
    const int32_t expected[] = {r.scan4, r.scan5, r.scan2};
    const int32_t scans[] = {4, 5, 2};
    for (int i = 0; i < 3; ++i) {
      group.SetNetScan(scans[i]);
      EXPECT_EQ(group.NetScanCompletion(&net), expected[i])
          << static_cast<int>(r.coverage) << " " << scans[i];
      // The two calls must agree: a net passes exactly when its completion is 2.
      EXPECT_EQ(group.NetBScanOK(&net), expected[i] == 2);
    }
  }
  EXPECT_EQ(group.NetScanCompletion(nullptr), 0);

  group.SetPerNets(true);
  // With PerNets the probe count applies per hundred nets, so one probe for 250 nets is 2.5.
  // Halves go to the even neighbour, which is why 2.5 goes down and 3.5 goes up.
  EXPECT_EQ(group.ProbesForNets(0, 250), 2);  // 2.5 rounds to 2
  EXPECT_EQ(group.ProbesForNets(0, 350), 4);  // 3.5 rounds to 4

  EXPECT_EQ(group.AliasCount(), 0);
  // An index past the end appends: the first call fills entry 0 and the second, with the same 5,
  // entry 1.
  group.SetAlias(5, "A");
  EXPECT_EQ(group.Alias(0), "A");
  group.SetAlias(5, "B");
  EXPECT_EQ(group.Alias(1), "B");
  // An empty text removes the entry and the later ones move up, so B becomes entry 0.
  group.SetAlias(0, "");
  EXPECT_EQ(group.Alias(0), "B");
  group.SetAlias(0, "");
  EXPECT_EQ(group.AliasCount(), 0);
  EXPECT_EQ(group.Alias(0), "");
  EXPECT_EQ(group.Alias(3), "");

  // Listed into a list box: the old items go, every entry comes in order, the empty first one too.
  std::vector<std::string> box = {"old"};
  group.ListAliases(box);
  // AliasCount is 0 at this point, yet the list still holds one empty entry. The first real alias
  // below takes its place, so no blank stays in front of VCC.
  EXPECT_EQ(box, std::vector<std::string>{""});
  group.SetAlias(1, "VCC");
  group.SetAlias(2, "VDD");
  group.ListAliases(box);
  EXPECT_EQ(box, (std::vector<std::string>{"VCC", "VDD"}));
}

// Clearing a series' groups first shows the current group's rules in the placement panel.
TEST_F(PlacementTemplate, ClearAllGroupsRefreshesTheGroupPanelFirst) {
  colGroups groups;
  auto first = groups.Add();
  groups.Add();
  first->SetNet("VCC*");
  first->SetPlaceOnNets(2);
  gCurrentGroup() = first;
  ProbesPanel& panel = gProbesPanel();
  // Emptied first, so the text found afterwards can only come from the refresh during the clear.
  panel.c.txtSelectedNet.text.clear();
  // The refresh has to come before the groups go, as it reads the rules from the current group.
  groups.ClearAllGroups();
  EXPECT_EQ(panel.c.txtSelectedNet.text, "VCC*");
  EXPECT_EQ(groups.Count(), 0);
  // The current group is program-wide and must not go on naming a group that has been removed.
  gCurrentGroup() = nullptr;
}

TEST_F(PlacementTemplate, RuleNamesAndTheSettingsElement) {
  EXPECT_EQ(gfGetRuleName(0), "None");
  EXPECT_EQ(gfGetRuleName(10), "Exceeds Net Probe Count");
  EXPECT_EQ(gfGetRuleName(19), "Outside Probeable Area");
  // Numbers without a name, negative ones included, give an empty string and no error.
  for (int32_t rule : {8, 12, 13, 14, 18, 20, 21, 22, 23, 24, -1}) EXPECT_EQ(gfGetRuleName(rule), "") << rule;

  platform::MemoryTextWriter w;
  // The second argument is the indent put before each line; the inner elements get two more
  // spaces.
  gsWriteTemplateSettings(w, " ");
  EXPECT_EQ(w.Text(),
            " <Settings>\r\n   <HeavyForce>8</HeavyForce>\r\n   <LightForce>4</LightForce>\r\n"
            "   <DensityThreshold>800</DensityThreshold>\r\n   <BeginLoForce>400</BeginLoForce>\r\n"
            "   <AutoNumber>False</AutoNumber>\r\n </Settings>\r\n");
  // Covers a comma decimal, a value that is no number, a tag that is not a setting, and an element
  // after the closing tag.
  auto lines = TemplateLines(
      "<Settings>\n<HeavyForce>9,5</HeavyForce>\n<DensityThreshold>x</DensityThreshold>\n"
      "<Nudge>4</Nudge>\n<AutoNumber>True</AutoNumber>\n</Settings>\n<LightForce>1</LightForce>\n");
  size_t index = 0;
  gsReadTemplateSettings(lines, index);
  EXPECT_EQ(index, 5u);
  EXPECT_FLOAT_EQ(TesterOptions().HeavyProbeForce, 9.5f);
  // Text that is no number reads as 0 here, while the step reader stops with an error on such a
  // value.
  EXPECT_FLOAT_EQ(TesterOptions().MechanicalDensityThreshold, 0.0f);
  // The LightForce of 1 stands after the closing tag and is not read, so the default of 4 remains.
  EXPECT_FLOAT_EQ(TesterOptions().LightProbeForce, 4.0f);
  EXPECT_TRUE(Program().flags.gbAutoNumber);
}

TEST_F(PlacementTemplate, TheSettingsElementHoldsTheTesterOptionsOfTheProduct) {
  // The forces and the density threshold a product's option lines give are the ones a template
  // saves; a template's threshold is the one the spring-force rule reads.
  qsb::Product product;
  // Product parameters count from 1, so ParameterCount() + 1 appends each line after the last.
  for (const char* line : {"Heavy Probe Force 9", "Light Probe Force 3", "Mechanical Density Threshold 700"})
    product.SetParameters(product.ParameterCount() + 1, line);
  gsLoadTesterOptions(product);
  platform::MemoryTextWriter w;
  gsWriteTemplateSettings(w, " ");
  // No option line names BeginLoForce, so it is written with its default of 400.
  EXPECT_EQ(w.Text(),
            " <Settings>\r\n   <HeavyForce>9</HeavyForce>\r\n   <LightForce>3</LightForce>\r\n"
            "   <DensityThreshold>700</DensityThreshold>\r\n   <BeginLoForce>400</BeginLoForce>\r\n"
            "   <AutoNumber>False</AutoNumber>\r\n </Settings>\r\n");
  float spring = 0, forceInArea = 0;
  // At a threshold of 700 this call finds nothing. The same arguments give 2 after the threshold
  // is read as 0, so only the template's value can explain the difference.
  EXPECT_EQ(gfCheckSpringForceDensity(nullptr, 0, 1, 0.05f, 0.05f, 0, 0, 1, 0, spring, forceInArea), 0);
  size_t index = 0;
  gsReadTemplateSettings(TemplateLines("<Settings>\n<DensityThreshold>0</DensityThreshold>\n</Settings>\n"), index);
  EXPECT_FLOAT_EQ(TesterOptions().MechanicalDensityThreshold, 0);
  EXPECT_EQ(gfCheckSpringForceDensity(nullptr, 0, 1, 0.05f, 0.05f, 0, 0, 1, 0, spring, forceInArea), 2);
}

TEST_F(PlacementTemplate, MacroTreeNodes) {
  clsProbeSeries series;
  series.SetKey("1");
  auto g1 = series.Groups().Add();
  auto g2 = series.Groups().Add();
  g1->SetProbeSeries(&series);
  g2->SetProbeSeries(&series);
  // Set before the steps are added, so that their keys are 3:1 and 3:2 and match the node keys
  // below.
  g2->Key = "3";
  auto access = g2->PlaceProbes().AddPadAccessStep(g2);
  auto wiring = g2->PlaceProbes().AddWiringStep(g2);
  g2->Expanded = true;
  // The current step and the current group are what the tree marks with a colour; all other nodes
  // must stay at 0.
  Program().currentPlaceStep = wiring;
  gCurrentGroup() = g2;
  platform::TreeView tree;
  series.List(tree, "");
  // Each level's key is its parent's key followed by a kind, a bar, its own key and a bar, so a
  // node key names the whole path.
  const std::string seriesKey = "PS|1|", groupKey = seriesKey + "NG|3|";
  ASSERT_TRUE(tree.Exists(seriesKey));
  // The series tag includes the series key, while group and step tags hold only the kind and a
  // bar.
  EXPECT_EQ(tree.Find(seriesKey)->Tag(), "PS|1");
  EXPECT_EQ(tree.Find(seriesKey)->Text(), series.Description());
  EXPECT_TRUE(tree.Find(seriesKey)->Expanded());
  EXPECT_EQ(tree.Find(seriesKey)->Color(), 0);  // no series is current
  EXPECT_EQ(tree.Find(seriesKey + "NG|1|")->Color(), 0);
  EXPECT_EQ(tree.Find(groupKey)->Tag(), "NG|");
  EXPECT_EQ(tree.Find(groupKey)->Text(), g2->Description());
  EXPECT_EQ(tree.Find(groupKey)->Color(), 0x8000);
  EXPECT_TRUE(tree.Find(groupKey)->Expanded());
  EXPECT_TRUE(tree.Find(seriesKey + "NG|1|")->Expanded());  // every group node opens
  EXPECT_EQ(g2->NodeKey, groupKey);
  // A pad access step is listed under PT and a wiring step under NS, so the kind is part of the
  // path needed to find it.
  const auto* step = tree.Find(groupKey + "PT|3:1|");
  ASSERT_TRUE(step);
  EXPECT_EQ(step->Tag(), "PT|");
  EXPECT_EQ(step->Text(), access->Description());
  EXPECT_EQ(step->Color(), 0);
  const auto* numbering = tree.Find(groupKey + "NS|3:2|");
  ASSERT_TRUE(numbering);
  EXPECT_EQ(numbering->Tag(), "NS|");
  EXPECT_EQ(numbering->Color(), 0x8000);
  // Building the tree also stores each node's key in its object, which lets code go from a step or
  // group back to its node.
  EXPECT_EQ(wiring->NodeKey, groupKey + "NS|3:2|");
}

}  // namespace
}  // namespace qx::test
