// The default pin map dialog: load, drop-down, choosing, OK and Cancel.
#include "app/base/pin_map_dialog.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

// Drives the pin map dialog through its event handlers and checks what reaches the settings. Each
// kind of part has a map, a vector with one function code per pin, and the dialog shows one list
// per pin whose choices come from that map. Choices stay in the dialog until OK, or Cancel
// answered with Yes, writes them back. The settings belong to the fixture, so a test can close one
// dialog and open another on the result.
class PinMapDialogTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    gsSetDefaultPinMaps(data.pinMaps);
  }
  static std::vector<std::string> Items(platform::ComboBox& list) {
    std::vector<std::string> items;
    for (int32_t i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
    return items;
  }
  static std::string Shown(platform::ComboBox& list) { return list.List(list.ListIndex()); }
  SettingsData data;
};

TEST_F(PinMapDialogTest, LoadShowsEachPinsFunction) {
  PinMapDialog dialog(data);
  dialog.Form_Load();
  using K = PinMapKind;
  EXPECT_EQ(Items(dialog.List(K::Diode, 0)), (std::vector<std::string>{"Anode", "Cathode"}));
  EXPECT_EQ(Shown(dialog.List(K::Diode, 0)), "Anode");
  EXPECT_EQ(Shown(dialog.List(K::Diode, 1)), "Cathode");
  // PCAP runs the other way round from the diode: its first pin is the cathode.
  EXPECT_EQ(Shown(dialog.List(K::PCAP, 0)), "Cathode");
  EXPECT_EQ(Shown(dialog.List(K::PCAP, 1)), "Anode");
  EXPECT_EQ(Shown(dialog.List(K::Transistor, 2)), "Collector");
  EXPECT_EQ(Shown(dialog.List(K::FET, 1)), "Gate");
  // Besides its text, each list entry carries the numeric function code, the kind of value the
  // maps store.
  EXPECT_EQ(dialog.List(K::FET, 0).ItemData(0), 25);
  EXPECT_FALSE(dialog.Changed());
}

TEST_F(PinMapDialogTest, OkSavesTheChoiceAndTheListsOfferTheMapsEntries) {
  using K = PinMapKind;
  {
    PinMapDialog dialog(data);
    dialog.Form_Load();
    dialog.DropDown(K::Diode, 0);
    dialog.Click(K::Diode, 0, 1);                              // Cathode
    EXPECT_EQ(data.pinMaps[0], (std::vector<int32_t>{4, 8}));  // not yet
    dialog.cmdOK_Click();
    EXPECT_FALSE(dialog.Loaded());
  }
  // Only the first pin changed, from 4 to 8, the code behind "Cathode"; the second was 8 already.
  EXPECT_EQ(data.pinMaps[0], (std::vector<int32_t>{8, 8}));
  EXPECT_TRUE(data.changed);
  // Reopened: each list offers the map's entries, "Cathode" twice and no "Anode".
  PinMapDialog again(data);
  again.Form_Load();
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(Items(again.List(K::Diode, i)), (std::vector<std::string>{"Cathode", "Cathode"}));
    // With two equal texts, the selection must go by pin position: a search for the first
    // "Cathode" would leave both lists at entry 0.
    EXPECT_EQ(again.List(K::Diode, i).ListIndex(), i);
  }
  // Saving the diode's map leaves the other kinds alone.
  EXPECT_EQ(Items(again.List(K::Zener, 0)), (std::vector<std::string>{"Anode", "Cathode"}));
}

TEST_F(PinMapDialogTest, CancelAsksOnlyAfterADropDown) {
  using K = PinMapKind;
  PinMapDialog quiet(data);
  quiet.Form_Load();
  // Nothing was dropped down, so Cancel closes without a question.
  quiet.cmdCancel_Click();
  EXPECT_TRUE(messages->Shown().empty());
  EXPECT_FALSE(quiet.Loaded());

  PinMapDialog dialog(data);
  dialog.Form_Load();
  dialog.DropDown(K::Zener, 1);
  dialog.Click(K::Zener, 1, 0);
  // The answer has to be queued before Cancel, because the question is asked inside that call.
  messages->QueueAnswer(MsgBoxResult::No);
  dialog.cmdCancel_Click();
  // Must stop the test on failure, since the next line reads the first message.
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Shown()[0].text, "Settings have changed! Save changes?");
  EXPECT_EQ(data.pinMaps[1], (std::vector<int32_t>{4, 8}));
  EXPECT_FALSE(data.changed);

  PinMapDialog yes(data);
  yes.Form_Load();
  yes.DropDown(K::Zener, 1);
  yes.Click(K::Zener, 1, 0);
  messages->QueueAnswer(MsgBoxResult::Yes);
  yes.cmdCancel_Click();
  // Yes saves just as OK does: the second pin takes entry 0, "Anode", and its code 4 replaces the
  // 8.
  EXPECT_EQ(data.pinMaps[1], (std::vector<int32_t>{4, 4}));
  EXPECT_TRUE(data.changed);
}

TEST_F(PinMapDialogTest, LongerAndShorterMapsFromASettingsFile) {
  using K = PinMapKind;
  data.pinMaps[0] = {4, 8, 13};  // three entries for a diode
  data.pinMaps[3] = {15};        // a transistor map of one pin
  PinMapDialog dialog(data);
  dialog.Form_Load();
  // The choices follow the map's length, not the part's pin count, so a diode list can offer
  // "Drain".
  EXPECT_EQ(Items(dialog.List(K::Diode, 1)), (std::vector<std::string>{"Anode", "Cathode", "Drain"}));
  EXPECT_EQ(dialog.List(K::Transistor, 1).ListIndex(), -1);  // no pin 2 in the map
  EXPECT_EQ(Items(dialog.List(K::Transistor, 2)), std::vector<std::string>{"Emitter"});
  dialog.Click(K::Transistor, 2, 0);  // choosing for a pin the map lacks pads it with 0
  dialog.cmdOK_Click();
  EXPECT_EQ(data.pinMaps[0], (std::vector<int32_t>{4, 8, 13}));  // extra entries stay
  // Pin 3 takes the only entry on offer, 15, and pin 2, never chosen, becomes the 0 between them.
  EXPECT_EQ(data.pinMaps[3], (std::vector<int32_t>{15, 0, 15}));
}

}  // namespace
}  // namespace qx::test
