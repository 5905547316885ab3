// Component probe maps: the pin list, the settings file section, numbering a part, and the
// assignment dialog's commands.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/model/my_fixture.h"
#include "app/probes/component_dialog.h"
#include "app/probes/component_maps.h"
#include "app/base/session.h"
#include "app/base/settings_file.h"
#include "app/base/settings_subsystem.h"
#include "app/base/subsystem_registry.h"
#include "platform/core/text_file.h"
#include "platform/ui/fake_data_grid.h"
#include "tests/app/model/probe_model_fixture.h"
#include "tests/app/probes/probes_fixture.h"

namespace qx::test {
namespace {

// An empty string in the result stands for a blank entry that only fills a gap, so comparing the
// whole vector checks both the order and the holes.
std::vector<std::string> PinTexts(const clsComponent& map) {
  std::vector<std::string> pins;
  for (const auto& p : map.Pins()) pins.push_back(p.Pin);
  return pins;
}

// Positions count from 0 while the pin texts count from "1", so position 27 holds pin "28".
TEST(ComponentMap, PinCountEditAddAndDelete) {
  clsComponent map;
  EXPECT_EQ(map.PinCount(), 0);
  map.EditPin(0, "1", "", "");
  EXPECT_EQ(map.PinCount(), 1);
  // Position 27 lies far beyond the single entry, so the list grows to 28 with blank entries in
  // between. EditPin trims all three texts, unlike SetProbe further down.
  map.EditPin(27, "  28 ", " 5 ", " VCC ");
  EXPECT_EQ(map.PinCount(), 28);
  EXPECT_EQ(map.Pin(27), "28");
  EXPECT_EQ(map.Probe(27), "5");
  EXPECT_EQ(map.ProbeName(27), "VCC");
  EXPECT_EQ(map.Pin(5), "");
  map.EditPin(3, "", "9", "x");  // an empty pin changes nothing
  // The whole edit is dropped, so the probe "9" given with the empty pin is not stored either.
  EXPECT_EQ(map.Probe(3), "");
  // Reads outside the list: Pin fails, the others are empty.
  EXPECT_THROW(map.Pin(28), platform::Error);
  EXPECT_EQ(map.Probe(28), "");
  EXPECT_EQ(map.ProbeName(-1), "");
  // The untrimmed setters grow the list and keep the blanks.
  map.SetProbe(29, " 7");
  // The last position was 27. Setting position 29 therefore adds two entries, a blank one at 28
  // and the new one at 29.
  EXPECT_EQ(map.PinCount(), 30);
  EXPECT_EQ(map.Probe(29), " 7");

  // AddPin on five entries: insert, append at the last position, grow beyond it.
  clsComponent five;
  for (int i = 0; i < 5; ++i) five.EditPin(i, std::to_string(i + 1), "", "");
  // The new entry takes position 3 itself, and "4" and "5" each move up by one. AddPin trims its
  // texts as EditPin does.
  five.AddPin("X", " 3 ", "", 3);
  EXPECT_EQ(PinTexts(five), (std::vector<std::string>{"1", "2", "3", "X", "4", "5"}));
  EXPECT_EQ(five.Probe(3), "3");
  clsComponent append;
  for (int i = 0; i < 5; ++i) append.EditPin(i, std::to_string(i + 1), "", "");
  // Position 4 is the last of the five. Here the new entry goes after the one at that position,
  // not before it: "5" stays at 4 and "Y" lands at 5.
  append.AddPin("Y", "", "", 4);
  EXPECT_EQ(PinTexts(append), (std::vector<std::string>{"1", "2", "3", "4", "5", "Y"}));
  clsComponent grow;
  for (int i = 0; i < 5; ++i) grow.EditPin(i, std::to_string(i + 1), "", "");
  // Beyond the end the entry lands exactly at the position asked for. Positions 5 to 8 are filled
  // with blanks and the count becomes 10.
  grow.AddPin("Z", "", "", 9);
  EXPECT_EQ(grow.PinCount(), 10);
  EXPECT_EQ(PinTexts(grow), (std::vector<std::string>{"1", "2", "3", "4", "5", "", "", "", "", "Z"}));

  grow.DeletePin(0);
  EXPECT_EQ(grow.Pin(0), "2");
  grow.DeletePin(50);  // outside: nothing
  EXPECT_EQ(grow.PinCount(), 9);
  clsComponent one;
  one.EditPin(0, "1", "", "");
  // Deleting the last pin brings PinCount() to 0, yet Pins() still holds one entry. Code that
  // walks Pins() must not take its size for the number of pins.
  one.DeletePin(0);
  EXPECT_EQ(one.PinCount(), 0);
  EXPECT_EQ(one.Pins().size(), 1u);

  // No position, typed or read, sizes the list past the bound.
  EXPECT_THROW(map.SetPin(kMaxComponentPins, "x"), platform::Error);
  EXPECT_THROW(map.EditPin(1000000000, "x", "", ""), platform::Error);
  EXPECT_THROW(map.SetProbe(-1, "x"), platform::Error);
  // The refused calls must fail before the list grows, so the count is still the 30 left by
  // SetProbe above.
  EXPECT_EQ(map.PinCount(), 30);
}

// A new key is the largest key in use plus one, not the count plus one. After removing "3" and "4"
// three maps remain; counting would hand out 4 and then 5, which is still taken.
TEST(ComponentMaps, KeysFollowTheLargest) {
  colComponents maps;
  EXPECT_EQ(maps.MaxKey(), 0);
  maps.Add("a");
  maps.Add("b");
  maps.Add("c");
  maps.Add("d");
  maps.Add("e");
  maps.Remove("3");
  maps.Remove("4");
  EXPECT_EQ(maps.Add("f")->Key, "6");
}

class ComponentSection : public ProbesTest {
 protected:
  // On an empty collection the maps get the keys 1, 2 and 3. Only the middle one is of kind 3, so
  // writing kind 0 must skip over it and still reach "Empty".
  static void Fill(colComponents& maps) {
    auto a = maps.Add("28 Pin Flash Memory");
    a->EditPin(0, "1", "12", "A0");
    a->EditPin(1, "2", "", "");
    // Naming position 3 grows the list to four entries. The blank at position 2 has to be written
    // and read back too, or "CE" would slip down to position 2.
    a->SetProbeName(3, "CE");  // entry 2 stays empty
    auto other = maps.Add("Other kind");
    other->SetComponentMap(3);
    other->EditPin(0, "1", "4", "");
    maps.Add("Empty");
  }
};

TEST_F(ComponentSection, GoldenAndReadBack) {
  colComponents maps;
  platform::MemoryTextWriter empty;
  // The last argument chooses the kind of map to write. With no maps at all nothing is written,
  // not even the section's own start and end lines.
  maps.WriteXML(empty, "  ", 0);
  EXPECT_EQ(empty.Text(), "");

  Fill(maps);
  platform::MemoryTextWriter out;
  maps.WriteXML(out, "  ", 0);
  EXPECT_EQ(out.Text(), Golden("components_section.txt", out.Text()));

  colComponents back;
  // Reading replaces the contents of the collection. If this map survived, the count below would
  // be 3.
  back.Add("stale");
  auto lines = Lines(out.Text());
  // The extra lines on both sides show that ReadXML starts at the index it is given and stops at
  // its own end line instead of running on to the end of the input.
  lines.insert(lines.begin(), "<TarnwickSettings>");
  lines.push_back("<HoldDownDefs>");
  size_t index = 1;
  back.ReadXML(lines, index);
  // The index is left on the end line, not after it, so the caller has to step past that line
  // itself.
  EXPECT_EQ(lines[index], "</Components>");
  ASSERT_EQ(back.Count(), 2);  // the kind-3 map is not written
  // Keys are given out afresh on reading: "Empty" had key 3 when written and comes back with key
  // 2. A key therefore does not identify a map across a save and a load.
  EXPECT_EQ(back.Item(1)->Key, "1");
  EXPECT_EQ(back.Item(2)->Key, "2");
  const auto& a = *back.Item(1);
  EXPECT_EQ(a.Description(), "28 Pin Flash Memory");
  EXPECT_EQ(a.ComponentMap(), 0);
  ASSERT_EQ(a.Pins().size(), 4u);
  EXPECT_EQ(a.Probe(0), "12");
  EXPECT_EQ(a.ProbeName(0), "A0");
  EXPECT_EQ(a.Pin(2), "");
  EXPECT_EQ(a.ProbeName(3), "CE");
  EXPECT_EQ(back.Item(2)->PinCount(), 0);
  EXPECT_EQ(back.Item(2)->Pins().size(), 1u);

  // Written only with kind 3: the section holds just that map.
  platform::MemoryTextWriter kind3;
  maps.WriteXML(kind3, "  ", 3);
  colComponents only;
  auto l3 = Lines(kind3.Text());
  index = 0;
  only.ReadXML(l3, index);
  ASSERT_EQ(only.Count(), 1);
  EXPECT_EQ(only.Item(1)->ComponentMap(), 3);
}

// Every start line opens a map, even when its kind cannot be used, so four maps are expected. What
// was read before the bad kind is kept, here the description "Bad", and the rest of that map is
// skipped.
TEST_F(ComponentSection, DamagedKindEndsThatMapOnly) {
  const std::vector<std::string> lines = {"<Components>",
                                          "<Component>",
                                          "<COMPONENTMAP>0</COMPONENTMAP>",
                                          "<Description>Good</Description>",
                                          "</Component>",
                                          "<Component>",
                                          "<Description>Bad</Description>",
                                          "<COMPONENTMAP>99999</COMPONENTMAP>",
                                          "<PINS>",
                                          "<PIN>",
                                          "<Number>1</Number>",
                                          "</PIN>",
                                          "</PINS>",
                                          "</Component>",
                                          "<Component>",
                                          "<COMPONENTMAP>x</COMPONENTMAP>",
                                          "</Component>",
                                          "<Component>",
                                          "<Description>Last</Description>",
                                          "</Components>"};
  colComponents maps;
  size_t index = 0;
  maps.ReadXML(lines, index);
  EXPECT_EQ(index, lines.size() - 1);
  ASSERT_EQ(maps.Count(), 4);
  EXPECT_EQ(maps.Item(1)->Description(), "Good");
  EXPECT_EQ(maps.Item(2)->Description(), "Bad");
  EXPECT_EQ(maps.Item(2)->PinCount(), 0);  // its pins were passed over
  // A map missing its end line stops at the section's end.
  EXPECT_EQ(maps.Item(4)->Description(), "Last");
}

TEST_F(ComponentSection, TheSettingsFileCarriesTheMaps) {
  // gsWriteSettings takes the maps from the shared gComponents() collection and not from its data
  // argument, so that is the one to fill.
  Fill(gComponents());
  SettingsData data;
  platform::MemoryTextWriter file;
  gsWriteSettings(file, data);
  EXPECT_NE(
      file.Text().find("    <Components>\r\n      <Component>\r\n          <COMPONENTMAP>0</COMPONENTMAP>"),
      std::string::npos);
  // Emptied before loading, so that the two maps found afterwards can only come from the file.
  gComponents().Clear();
  const std::string path = WriteFileForTest("settings.tws", file.Text());
  SettingsData read;
  gsLoadXMLSettingsFile(path, read);
  ASSERT_EQ(gComponents().Count(), 2);
  EXPECT_EQ(gComponents().Item(1)->Probe(0), "12");
  // The section is taken up by the maps and must not be left among the kept sections as well.
  EXPECT_EQ(read.keptSections.count("Components"), 0u);
}

// A damaged map whose end lines are missing ends where the next map begins: the later maps and
// every later section of the settings file are still read.
TEST_F(ComponentSection, ADamagedMapWithoutItsEndLineLeavesTheLaterSectionsRead) {
  // The edits are applied in order, each to the result of the one before. As each replaces the
  // first occurrence, the damage falls on the first map in the file.
  struct Damage {
    const char* what;
    std::vector<std::pair<std::string, std::string>> edits;  // first occurrence replaced
    const char* firstDescription;
    int32_t firstPins;  // -1: not checked
  };
  // The writer puts the kind line ahead of the description. With a bad kind the description is
  // therefore passed over too, and the first case expects an empty one.
  const Damage cases[] = {
      {"bad kind, no end line",
       {{"<COMPONENTMAP>0</COMPONENTMAP>", "<COMPONENTMAP>x</COMPONENTMAP>"}, {"      </Component>\r\n", ""}},
       "",
       0},
      {"no pin list end, no end line",
       {{"        </PINS>\r\n", ""}, {"      </Component>\r\n", ""}},
       "28 Pin Flash Memory",
       4},
      {"no pin entry end, no end line",
       {{"          </PIN>\r\n", ""}, {"        </PINS>\r\n", ""}, {"      </Component>\r\n", ""}},
       "28 Pin Flash Memory",
       -1},  // the entries run together: how many is not the point
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    gComponents().Clear();
    Fill(gComponents());
    SettingsData data;
    data.maxShortSep = 0.25f;
    platform::MemoryTextWriter file;
    gsWriteSettings(file, data);
    std::string text = file.Text();
    for (const auto& [from, to] : c.edits) {
      const size_t at = text.find(from);
      // If the layout of the written file changes, the text to damage is no longer there. Stopping
      // here names that text; going on would make replace throw for a position out of range.
      ASSERT_NE(at, std::string::npos) << from;
      text.replace(at, from.size(), to);
    }
    gComponents().Clear();
    const std::string path = WriteFileForTest("damaged.tws", text);
    SettingsData read;
    gsLoadXMLSettingsFile(path, read);
    ASSERT_EQ(gComponents().Count(), 2);
    EXPECT_EQ(gComponents().Item(1)->Description(), c.firstDescription);
    if (c.firstPins >= 0) {
      EXPECT_EQ(gComponents().Item(1)->PinCount(), c.firstPins);
    }
    // The second map read is "Empty" because the kind 3 map between the two is not in the file.
    // Finding it shows that the damaged map did not swallow the start line after it.
    EXPECT_EQ(gComponents().Item(2)->Description(), "Empty");
    EXPECT_FLOAT_EQ(read.maxShortSep, 0.25f);  // a section written after the maps
  }
}

class ComponentNumbering : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    MakeBoard();
    b = Load();
    // The same fixture object that b uses, so numbers given through b can be read through set. The
    // points below are numbered 100 + 10 * x, that is 110, 130, 135 and 160.
    set = b->movCBTestPoints;
    // One test point on each of TOPNET (pin 1), BOTHNET (pin 3, two points) and ONEEACH (pin 6).
    for (auto [net, x] : {std::pair{0, 1.0f}, {2, 3.0f}, {2, 3.5f}, {5, 6.0f}})
      set->TPAddWithNet(100 + static_cast<int32_t>(x * 10), "TP" + std::to_string(net), x, 1,
                        qsb::qviSides::qvTop, 0.05f, nets[static_cast<size_t>(net)]->ID());
    // Cleared last, so that a set flag later on comes from the code under test and not from
    // building the board.
    Program().flags.gbDataChanged = false;
  }
  // Test points count from 1, and the first one on the net decides: on BOTHNET this is the point
  // at x = 3.0, never the one at 3.5. The result is -1 when the net has no point.
  int32_t NumberOnNet(size_t net) const {
    for (int32_t k = 1; k <= set->TPCount(); ++k)
      if (set->TPNetID(k) == nets[net]->ID()) return set->TPNumber(k);
    return -1;
  }
  std::shared_ptr<clsMyCircuitBoard> b;
  std::shared_ptr<qsb::Fixture> set;
};

TEST_F(ComponentNumbering, NumbersTheFirstTestPointOnEachMappedPinsNet) {
  clsComponent map;
  map.EditPin(0, "1", "12", "");
  // Halves go to the even neighbour, so 13.5 becomes 14, while 12.5 below becomes 12.
  map.EditPin(1, "3", "13.5", "CLK");
  map.EditPin(2, "3", "77", "");           // a later entry for the same pin is not used
  map.EditPin(3, "5", "40", "");           // NOPADS: no test point on the net
  map.EditPin(4, "6", "12.5", "");         // halves to even: 12
  // The refusal is silent: the run goes on with the next entry and no message is shown.
  map.EditPin(5, "2", "99999999999", "");  // outside 32 bits: refused
  map.EditPin(6, "9", "50", "");           // no such pin on the part
  // Without the warning a number already in use is given again and nobody is asked, so the points
  // for pin 1 and pin 6 both end up as 12.
  bool warn = false;
  map.RunNumbering(*u1, *b, warn);
  EXPECT_EQ(NumberOnNet(0), 12);
  EXPECT_EQ(set->TPName(1), "TP0");  // an empty probe name leaves the name
  EXPECT_EQ(set->TPNumber(2), 14);
  EXPECT_EQ(set->TPName(2), "CLK");
  EXPECT_EQ(set->TPNumber(3), 135);  // the second point on the net keeps its number
  EXPECT_EQ(NumberOnNet(5), 12);
  // A new number must also reach the taken numbers of CurrentMyFixture() and the board's own
  // record, not just the test point.
  EXPECT_TRUE(CurrentMyFixture().NumberTaken(14));
  EXPECT_TRUE(b->TPNumbered(set->TPID(2), 14, false));
  EXPECT_TRUE(Program().flags.gbDataChanged);
  EXPECT_TRUE(messages->Shown().empty());
}

// The question comes before anything is stored. Answering No ends the whole run, so pin 3 keeps
// 130 although its number 20 is free, and the name "NEW" is not set either.
TEST_F(ComponentNumbering, NoAtTheFirstTakenNumberChangesNothing) {
  CurrentMyFixture().SetNumberTaken(12, true);
  clsComponent map;
  map.EditPin(0, "1", "12", "NEW");
  map.EditPin(1, "3", "20", "");
  messages->QueueAnswer(platform::MsgBoxResult::No);
  bool warn = true;
  map.RunNumbering(*u1, *b, warn);
  EXPECT_EQ(messages->Last().text, "Probe Number 12 is already in use! Continue?");
  EXPECT_EQ(messages->Last().title, "Number Part");
  EXPECT_EQ(NumberOnNet(0), 110);
  EXPECT_EQ(set->TPName(1), "TP0");
  EXPECT_EQ(NumberOnNet(2), 130);
  EXPECT_FALSE(Program().flags.gbDataChanged);
}

class ComponentDialog : public ComponentNumbering {
 protected:
  void SetUp() override {
    ComponentNumbering::SetUp();
    ProgramSubsystems();
    CurrentMyFixture().SetMyCBs(&boards);
    grid.SetVisibleRows(5);
    form.SetGrid(&grid);
  }
  // CurrentMyFixture() is reached through a free function and not owned by the test, so its
  // pointer to boards is taken back before the base class tears down.
  void TearDown() override {
    CurrentMyFixture().SetMyCBs(nullptr);
    ComponentNumbering::TearDown();
  }
  bool SettingsChanged() const { return ProgramSettingsData()->changed; }
  // Declared before form, and so destroyed after it, because form is given a pointer to the grid.
  // Column numbers in the tests follow this order: 0 pin, 1 probe number, 2 probe name.
  platform::FakeDataGrid grid{{"Pin", "Probe Number", "Probe Name"}};
  frmComponent form;
};

TEST_F(ComponentDialog, AddingAMapListsItAndMarksTheSettingsChanged) {
  form.Form_Load();
  EXPECT_FALSE(form.NumberPartEnabled());
  // Answers are queued before the command runs, since the prompt is answered while the click is
  // being handled.
  messages->QueueText("16 Pin Flash Memory");
  form.mnuAdd_Click(frmComponent::Add16);
  EXPECT_EQ(messages->Last().text, "Enter the package description.");
  EXPECT_EQ(messages->Last().title, "Component Probe Assignment");
  EXPECT_EQ(messages->Last().defaultText, "16 Pin Flash Memory");
  ASSERT_EQ(gComponents().Count(), 1);
  auto map = gComponents().Item(1);
  EXPECT_EQ(map->PinCount(), 16);
  EXPECT_EQ(map->Pin(15), "16");
  EXPECT_EQ(form.CurrentMap(), map);
  EXPECT_EQ(form.cmbComponents().List(form.cmbComponents().ListIndex()), "16 Pin Flash Memory");
  EXPECT_TRUE(SettingsChanged());
  // The grid shows the entries as rows keyed by position.
  grid.Refresh();
  platform::GridRowBuffer rows(5, 3);
  // Reading starts with the row after the bookmark. Bookmark "3" means position 3, so the first
  // row returned is position 4, which holds pin "5".
  form.UnboundReadData(rows, "3", false);
  ASSERT_EQ(rows.RowsFilled(), 5);
  EXPECT_EQ(rows.Value(0, 0).Shown(), "5");
  EXPECT_EQ(rows.Bookmark(0), "4");
  // With no bookmark a backward read starts at the end of the list, position 15 of the 16 entries.
  form.UnboundReadData(rows, "", true);
  EXPECT_EQ(rows.Bookmark(0), "15");
}

TEST_F(ComponentDialog, OtherTakesABoundedPinCount) {
  form.Form_Load();
  // A count of 0, no number, an empty description, a billion: no map.
  for (const auto& [desc, count] :
       std::vector<std::pair<std::string, std::string>>{{"X", "0"}, {"X", "many"}, {"X", "1000000000"}}) {
    // Queued in the order of the prompts, the description first and then the pin count.
    messages->QueueText(desc);
    messages->QueueText(count);
    form.mnuAdd_Click(frmComponent::AddOther);
  }
  messages->QueueText("");
  form.mnuAdd_Click(frmComponent::AddOther);
  messages->QueueText("");
  form.mnuAdd_Click(frmComponent::Add24);
  EXPECT_EQ(gComponents().Count(), 0);
  EXPECT_EQ(form.cmbComponents().ListCount(), 0);
  int refusals = 0;
  for (const auto& shown : messages->Shown())
    if (shown.kind == platform::PromptKind::MsgBox &&
        shown.text == "The pin count must lie between 1 and 100000!")
      ++refusals;
  // Of all the commands refused above just one shows the range message; the others add no map
  // without showing it.
  EXPECT_EQ(refusals, 1);

  messages->QueueText("28 Pin Flash Memory");
  // A fractional count is accepted and made whole: 28.4 gives 28 entries.
  messages->QueueText("28.4");
  form.mnuAdd_Click(frmComponent::AddOther);
  ASSERT_EQ(gComponents().Count(), 1);
  EXPECT_EQ(gComponents().Item(1)->PinCount(), 28);
}

// The list shows only maps of kind 0, so an index in it is not a position in the collection.
// "Second" is entry 1 of the list but the third map in gComponents().
TEST_F(ComponentDialog, AnEntryNamesItsMapWhateverMapsOfOtherKindsStandBefore) {
  auto hidden = gComponents().Add("Kind 2");
  hidden->SetComponentMap(2);
  auto first = gComponents().Add("First");
  auto second = gComponents().Add("Second");
  second->EditPin(0, "1", "", "");
  form.Form_Load();
  ASSERT_EQ(form.cmbComponents().ListCount(), 2);
  EXPECT_EQ(form.CurrentMap(), first);
  form.cmbComponents_Click(1);
  EXPECT_EQ(form.CurrentMap(), second);
  EXPECT_FALSE(form.NumberPartEnabled());  // no current board yet
  CurrentSession().SetCurrentBoard(board);
  form.cmbComponents_Click(1);
  EXPECT_TRUE(form.NumberPartEnabled());

  // A grid edit goes to the chosen map's entry at the grid's place.
  grid.Refresh();
  ASSERT_TRUE(grid.SetRow(0));
  grid.SetColumnText(1, "44");
  // The handler takes the new text from the grid's current row, so the row has to be chosen and
  // the text set before this call.
  form.DBGrid1_AfterColUpdate(1);
  EXPECT_EQ(second->Probe(0), "44");
  EXPECT_EQ(first->Probe(0), "");
  EXPECT_EQ(hidden->Probe(0), "");

  messages->QueueText("Renamed");
  form.mnuRename_Click();
  EXPECT_EQ(second->Description(), "Renamed");
  EXPECT_EQ(form.CurrentMap(), first);  // the list is loaded again
  // Chosen again because renaming left "First" as the current map, and the delete command would
  // otherwise ask about that one.
  form.cmbComponents_Click(1);
  messages->QueueAnswer(platform::MsgBoxResult::No);
  form.mnuDelete_Click();
  EXPECT_EQ(messages->Last().text, "Delete the component definition Renamed?");
  EXPECT_EQ(gComponents().Count(), 3);
  form.cmbComponents_Click(1);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  form.mnuDelete_Click();
  EXPECT_EQ(gComponents().Count(), 2);
  // The test's own pointer keeps the removed map alive, so its key can still be used to show that
  // the collection no longer finds it.
  EXPECT_FALSE(gComponents().Item(second->Key));
  EXPECT_TRUE(gComponents().Item(hidden->Key));
  form.cmdCancel_Click();
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(first->Description(), "First");
}

TEST_F(ComponentDialog, NumberPartAsksAboutThePinCount) {
  CurrentSession().SetCurrentBoard(board);
  auto map = gComponents().Add("16 Pin");
  for (int i = 0; i < 16; ++i) map->EditPin(i, std::to_string(i + 1), "", "");
  map->SetProbe(0, "7");
  form.Form_Load();
  form.cmbComponents_Click(0);
  // The checks come in order: first that a part is selected, then that the pin counts agree. Only
  // after both are the points numbered, so neither of the first two runs changes a number.
  form.cmdRun_Click();
  EXPECT_EQ(messages->Last().text, "No current part selected!");
  board->Parts()->SetCurrent(u1);
  messages->QueueAnswer(platform::MsgBoxResult::No);
  form.cmdRun_Click();
  EXPECT_EQ(messages->Last().text, "U1 pin count does not match selected package! Continue?");
  EXPECT_EQ(NumberOnNet(0), 110);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  form.cmdRun_Click();
  EXPECT_EQ(NumberOnNet(0), 7);
  EXPECT_EQ(NumberOnNet(2), 130);  // mapped but without a probe number
  EXPECT_EQ(window->log.back(), "default");
}

TEST_F(ComponentDialog, AddingAGridRowInsertsAnEntry) {
  auto map = gComponents().Add("Five");
  for (int i = 0; i < 5; ++i) map->EditPin(i, std::to_string(i + 1), "", "");
  form.Form_Load();
  grid.Refresh();
  // The current grid row gives the place for the new entry. With row 2 current, "2A" goes in at
  // position 2 and "3" moves up to position 3.
  ASSERT_TRUE(grid.SetRow(2));
  platform::GridRowBuffer row(1, 3);
  row.SetValue(0, 0, platform::GridCell::Text("2A"));
  row.SetValue(0, 1, platform::GridCell::Text("9"));
  std::string bookmark;
  form.DBGrid1_UnboundAddData(row, bookmark);
  EXPECT_EQ(PinTexts(*map), (std::vector<std::string>{"1", "2", "2A", "3", "4", "5"}));
  EXPECT_EQ(map->Probe(2), "9");
}

}  // namespace
}  // namespace qx::test
