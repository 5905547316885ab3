// Writing a BSDL file onto board parts: pin scan types, merging, the '0' character rule, the TAP
// functions of the device, the boundary-scan test, clearing, and the load and clear commands with
// scripted prompts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/general_report.h"
#include "app/base/program_state.h"
#include "app/testers/bs_part.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "tests/app/testers/testers_fixture.h"

namespace qx::test {
namespace {

using BST = qsb::qviBoundaryScanType;
using Texts = std::vector<std::string>;

// The pins of the sample's SOIC16 package; the first four written with a "0" as boards name them.
const char* const kScanPins[] = {"A01", "A02", "A03", "A04", "B1", "B2", "B3", "B4",
                                 "C1",  "C2",  "C3",  "C4",  "D1", "D2", "D3", "D4"};

// U1, U2 and U3 share one device, so the commands for all parts of a device act on three parts,
// while R1 has no device. Each test starts with no scan types and no part tests on them. Prompts
// are scripted in `messages`, and the answers must be queued before the command that uses them
// runs.
class BsPartTest : public TestersTest {
 protected:
  void SetUp() override {
    TestersTest::SetUp();
    // The boundary-scan test is looked up below as "T14", which starts with this key. The "T04"
    // test of the clearing test stands for another tester, so changing the key here breaks both
    // lookups.
    Program().tables.currentTesterKey = "T1";
    product = std::make_shared<qsb::Product>();
    board = product->CircuitBoards().Add("B");
    device = product->Devices().Add("SCAN16");
    // The device pins start without a function, so a TAP function found on one later was put there
    // by writing the BSDL file.
    for (const char* pin : kScanPins) device->PinAdd(pin, qsb::qviPinFunction::qvPFNone);
    u1 = Part("U1", 16, device);
    u2 = Part("U2", 16, device);
    u3 = Part("U3", 12, device);  // without the DATA pins
    r1 = Part("R1", 2, nullptr);
  }
  // With a device the pins take their names from kScanPins, so `pins` must not exceed 16. Without
  // one they are named "1", "2" and so on.
  std::shared_ptr<qsb::Part> Part(const std::string& name, int pins, std::shared_ptr<qsb::Device> dev) {
    auto p = board->Parts()->Add(name, qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
    for (int i = 0; i < pins; ++i)
      p->PinAdd1(dev ? kScanPins[i] : std::to_string(i + 1), static_cast<float>(i), 0, qsb::qviSides::qvTop, 0, {}, {});
    if (dev) p->SetDevice(dev);
    return p;
  }
  static std::string Sample() { return std::string(QUORVEX_TEST_DATA) + "/testers/bsdl/scan16.bsd"; }
  static BST Type(qsb::Part& p, const std::string& pin) { return p.PinBoundaryScanType(p.LookUpPin(pin)); }
  // Pin indexes start at 1, so element 0 of the result is pin 1. For parts with the device the
  // order is that of kScanPins.
  static std::vector<BST> Types(qsb::Part& p) {
    std::vector<BST> out;
    for (int32_t i = 1; i <= p.PinCount(); ++i) out.push_back(p.PinBoundaryScanType(i));
    return out;
  }
  // Each call uses a new clsBSPart, so counts never carry over from one command to the next. What
  // one run leaves for the following one is on the parts and their device.
  bool Run(const std::string& key, qsb::Part* part) {
    clsBSPart bsdl;
    return bsdl.RunLoadBSDLMenu(key, part, dialog, board.get());
  }
  // Only message boxes are kept; other prompts, such as the one for the file name, are dropped.
  // The list grows until ClearShown is called, so a test clears it before it checks the exact
  // messages of a further command.
  Texts Shown() const {
    Texts out;
    for (const auto& p : messages->Shown())
      if (p.kind == platform::PromptKind::MsgBox) out.push_back(p.text);
    return out;
  }
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Device> device;
  std::shared_ptr<qsb::Part> u1, u2, u3, r1;
  CommonDialog dialog;
};

// Without merging the port's type is taken and no change is reported, even where InOut becomes In.
// With merging the result depends on which side is which: In under an Out port becomes Out, but
// Out under an In port stays Out. InOut is kept over Out, and Buffer and None give way.
TEST(BsPortMerge, MergeTable) {
  struct Case {
    bool merge;
    BST existing, port, want;
    bool changed;
  } const cases[] = {
      {false, BST::qvBSTInOut, BST::qvBSTIn, BST::qvBSTIn, false},
      {true, BST::qvBSTIn, BST::qvBSTIn, BST::qvBSTIn, false},
      {true, BST::qvBSTInOut, BST::qvBSTOut, BST::qvBSTInOut, false},
      {true, BST::qvBSTIn, BST::qvBSTInOut, BST::qvBSTInOut, true},
      {true, BST::qvBSTIn, BST::qvBSTOut, BST::qvBSTOut, true},
      {true, BST::qvBSTOut, BST::qvBSTIn, BST::qvBSTOut, false},
      {true, BST::qvBSTBuffer, BST::qvBSTIn, BST::qvBSTIn, true},
      {true, BST::qvBSTIn, BST::qvBSTBuffer, BST::qvBSTIn, false},
      {true, BST::qvBSTNone, BST::qvBSTLinkage, BST::qvBSTLinkage, true},
      {true, BST::qvBSTIn, BST::qvBSTTCK, BST::qvBSTTCK, true},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Starts as the opposite of the expected value, so a path through pfMergeScanType that leaves
    // the flag unset fails the check.
    bool changed = !cases[i].changed;
    EXPECT_EQ(clsBSPort::pfMergeScanType(cases[i].merge, cases[i].existing, cases[i].port, changed), cases[i].want) << i;
    EXPECT_EQ(changed, cases[i].changed) << i;
  }
}

TEST_F(BsPartTest, AddToPartWritesTypesAliasesTapFunctionsAndTheTest) {
  clsBSPart bsdl;
  ASSERT_TRUE(bsdl.Load(Sample()));
  bsdl.AddToPart(*u1, false);
  EXPECT_EQ(Types(*u1), (std::vector<BST>{BST::qvBSTTDI, BST::qvBSTTMS, BST::qvBSTTCK, BST::qvBSTTDO, BST::qvBSTIn,
                                          BST::qvBSTInOut, BST::qvBSTInOut, BST::qvBSTInOut, BST::qvBSTInOut,
                                          BST::qvBSTBuffer, BST::qvBSTLinkage, BST::qvBSTRST, BST::qvBSTOut,
                                          BST::qvBSTOut, BST::qvBSTOut, BST::qvBSTOut}));
  EXPECT_EQ(bsdl.PinMatchCount(), 16);
  // Nothing is counted as changed because the file was written without merging.
  EXPECT_EQ(bsdl.TypeChangeCount(), 0);
  // Only A01 to A04 need the '0' rule to meet the file's A1 to A4; the other twelve names match as
  // they are.
  ASSERT_EQ(bsdl.PinAliasCount(), 4);
  // An alias holds the file's pin name first and the board's second. Indexes start at 1, and one
  // past the last alias gives an empty text.
  EXPECT_EQ(bsdl.PinAlias(1), "A1|A01");
  EXPECT_EQ(bsdl.PinAlias(5), "");
  // The TAP functions go onto the pins of the shared device, not of the part. An ordinary In pin
  // such as B1 keeps no function.
  EXPECT_EQ(device->PinFunction(device->LookUpPin("A03")), qsb::qviPinFunction::qvPFTCK);
  EXPECT_EQ(device->PinFunction(device->LookUpPin("C4")), qsb::qviPinFunction::qvPFTRST);
  EXPECT_EQ(device->PinFunction(device->LookUpPin("B1")), qsb::qviPinFunction::qvPFNone);
  auto test = u1->Tests().Item(std::string_view("T14"));
  ASSERT_TRUE(test);
  EXPECT_EQ(test->TestType(), qsb::qviPartTestType::qvPTTBoundaryScan);
  // Written onto a second part the counts are totals; a pin name of four characters gets no alias.
  bsdl.AddToPart(*u3, false);
  EXPECT_EQ(bsdl.PinMatchCount(), 16 + 12);
  EXPECT_EQ(bsdl.PinAliasCount(), 8);
  EXPECT_EQ(Type(*u3, "C4"), BST::qvBSTRST);
  u3->SetPinName(u3->LookUpPin("C4"), "C004");
  // A new object is needed because the counts of `bsdl` already hold two parts. U3 has twelve pins
  // and the renamed one no longer matches, which leaves 11.
  clsBSPart again;
  ASSERT_TRUE(again.Load(Sample()));
  again.AddToPart(*u3, false);
  EXPECT_EQ(again.PinMatchCount(), 11);
}

TEST_F(BsPartTest, LoadCommandAsksToMergeAndReportsCounts) {
  messages->QueueText(Sample());
  // This is the only answer queued: U1 has no scan types yet, so the merge question does not come
  // up.
  messages->QueueAnswer(platform::MsgBoxResult::No);  // view matches?
  EXPECT_TRUE(Run("LBSF", u1.get()));
  EXPECT_EQ(Shown(), (Texts{"Loaded all 16 Boundary Scan pins to 1 part(s). 4 pin name '0' character matches were "
                            "made.  View matches?"}));
  EXPECT_EQ(messages->Shown().front().title, "Open BSDL Part file");
  EXPECT_EQ(Type(*u1, "D4"), BST::qvBSTOut);
  // U2 has the same device but stays untouched, since "LBSF" writes to the selected part alone.
  EXPECT_EQ(Type(*u2, "D4"), BST::qvBSTNone);

  // Loading again asks to merge: No leaves the part as it is.
  messages->ClearShown();
  // Set to Out while the file says In for B1, so that the merge further down has a conflict to
  // settle.
  u1->SetPinBoundaryScanType(u1->LookUpPin("B1"), BST::qvBSTOut);
  messages->QueueText(Sample());
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_FALSE(Run("LBSF", u1.get()));
  EXPECT_EQ(Shown(), (Texts{"The part has a BSDL file already loaded.  Merge File?", "Delete the existing file before loading."}));
  // Yes merges: the Out pin stays Out under an In port, so nothing changed.
  messages->ClearShown();
  messages->QueueText(Sample());
  // The answers are used in the order of the questions: first the merge, then the view of the
  // matches.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);  // view matches: the report
  EXPECT_TRUE(Run("LBSF", u1.get()));
  EXPECT_EQ(Type(*u1, "B1"), BST::qvBSTOut);
  const std::string report = frmGeneralPrint().ReportText();
  EXPECT_NE(report.find("BSDL File: scan16, Part: U1"), std::string::npos);
  EXPECT_NE(report.find("Character Match Count: 4"), std::string::npos);
  // The report puts the board's pin name first, the reverse of the order in PinAlias.
  EXPECT_NE(report.find("Pin\tBSDL Pin\r\n------------------\r\nA01\tA1\r\nA02\tA2\r\n"), std::string::npos) << report;

  // The same device: U2 and U3, but U3 matches fewer pins than the file holds only when selected.
  messages->ClearShown();
  // No merge answer is queued although U1 already has scan types: only the selected part, U2,
  // decides whether to ask. The 12 character matches are 4 on each of three parts, and "all 16"
  // holds for U2, though U3 has only 12 pins.
  messages->QueueText(Sample());
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_TRUE(Run("LBSFTAPN", u2.get()));
  EXPECT_EQ(Shown().back(), "Loaded all 16 Boundary Scan pins to 3 part(s). 12 pin name '0' character matches were "
                            "made.  View matches?");
  EXPECT_EQ(Type(*u3, "A01"), BST::qvBSTTDI);
  messages->ClearShown();
  messages->QueueText(Sample());
  messages->QueueAnswer(platform::MsgBoxResult::Yes);  // merge
  // With U3 selected only 12 of the 16 pins match, so the command stays with that one part. U2's
  // B1 is emptied to show that it is not written again, and U3's Buffer becomes In under the
  // merge, which is the one changed pin.
  u2->SetPinBoundaryScanType(u2->LookUpPin("B1"), BST::qvBSTNone);
  u3->SetPinBoundaryScanType(u3->LookUpPin("B1"), BST::qvBSTBuffer);
  EXPECT_TRUE(Run("LBSFTAPN", u3.get()));
  EXPECT_EQ(Shown(), (Texts{"The part has a BSDL file already loaded.  Merge File?",
                            "Loaded 16 Boundary Scan pins to 1 part.  Matched 12 pins to the part.",
                            "Merged and changed type on 1 pins."}));
  EXPECT_EQ(Type(*u3, "B1"), BST::qvBSTIn);
  EXPECT_EQ(Type(*u2, "B1"), BST::qvBSTNone);  // other parts not loaded
}

TEST_F(BsPartTest, CommandRefusalsWriteNothing) {
  EXPECT_FALSE(Run("LBSF", nullptr));
  EXPECT_EQ(Shown(), (Texts{"No part selected!"}));
  clsBSPart noBoard;
  EXPECT_FALSE(noBoard.RunLoadBSDLMenu("LBSF", u1.get(), dialog, nullptr));
  EXPECT_FALSE(Run("XYZ", u1.get()));
  // Cancelled dialog, a file without PHYSICAL_PIN_MAP, a file with errors (listed in the report).
  messages->ClearShown();
  // Cancelling gives no message: the check after the next run finds only the text about the plain
  // file.
  messages->QueueCancel();
  EXPECT_FALSE(Run("LBSF", u1.get()));
  const std::string notBsdl = WriteFile("plain.bsd", "entity X is end X;\n");
  messages->QueueText(notBsdl);
  EXPECT_FALSE(Run("LBSF", u1.get()));
  EXPECT_EQ(Shown(), (Texts{notBsdl + " is not a BSDL file!"}));
  std::string text = ReadFile(Sample());
  // The 7 is the length of "OE_N:C2". The pin map then names a port OEN that the port clause does
  // not declare.
  text.replace(text.find("OE_N:C2"), 7, "OEN:C2");
  const std::string broken = WriteFile("broken.bsd", text);
  messages->ClearShown();
  messages->QueueText(broken);
  // Run would discard its object, and ReportShown has to be asked of the one that ran the command.
  clsBSPart bsdl;
  EXPECT_FALSE(bsdl.RunLoadBSDLMenu("LBSF", u1.get(), dialog, board.get()));
  EXPECT_TRUE(bsdl.ReportShown());
  EXPECT_EQ(Shown(), (Texts{broken + " could not be loaded: 1 problem(s) are listed."}));
  EXPECT_NE(frmGeneralPrint().ReportText().find("Line 29: error: the pin map names the undeclared port OEN"),
            std::string::npos);
  // Checked after all the refused runs, so none of them may have written a type or added a test
  // before giving up.
  EXPECT_EQ(Types(*u1), std::vector<BST>(16, BST::qvBSTNone));
  EXPECT_EQ(u1->Tests().Count(), 0);
}

TEST_F(BsPartTest, ClearingRemovesTheCurrentTestersTestAndAllTypes) {
  clsBSPart bsdl;
  ASSERT_TRUE(bsdl.Load(Sample()));
  for (auto* p : {u1.get(), u2.get(), u3.get()}) bsdl.AddToPart(*p, false);
  // Put at position 1, ahead of "T14", so that removing simply the first boundary-scan test would
  // take the wrong one.
  auto other = std::make_shared<qsb::PartTest>();  // another tester's scan test, listed first
  other->SetTestType(qsb::qviPartTestType::qvPTTBoundaryScan);
  other->SetKey("T04");
  u1->Tests().Add(other, "T04", 1);
  // Answering No returns false and leaves the types in place.
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_FALSE(Run("DBS", u1.get()));
  EXPECT_EQ(Type(*u1, "D1"), BST::qvBSTOut);
  messages->ClearShown();
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(Run("DBS", u1.get()));
  EXPECT_EQ(Shown(), (Texts{"This will remove all scan settings from the part(s) pins.  Continue?",
                            "Cleared the scan settings from 1 parts."}));
  EXPECT_EQ(Types(*u1), std::vector<BST>(16, BST::qvBSTNone));
  EXPECT_TRUE(u1->Tests().Item(std::string_view("T04")));
  EXPECT_FALSE(u1->Tests().Item(std::string_view("T14")));
  EXPECT_EQ(Type(*u2, "D1"), BST::qvBSTOut);
  // The next load is not asked to merge; a part with only TAP types neither.
  EXPECT_FALSE(clsBSPart::pfPartHasScanTypes(*u1));
  // TCK alone does not count as a scan type here, so such a part is loaded without the merge
  // question.
  u1->SetPinBoundaryScanType(1, BST::qvBSTTCK);
  EXPECT_FALSE(clsBSPart::pfPartHasScanTypes(*u1));
  // All parts of the device.
  messages->ClearShown();
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  // The count is of parts handled, not of parts that had something to clear: U1 is included
  // although its scan test is already gone.
  EXPECT_TRUE(Run("DBSACPN", u2.get()));
  EXPECT_EQ(Shown().back(), "Cleared the scan settings from 3 parts.");
  EXPECT_EQ(Type(*u3, "D1"), BST::qvBSTNone);
  // The test left on U1 is "T04", which also survives clearing by device.
  EXPECT_EQ(u1->Tests().Count(), 1);
  // A part without a device clears alone.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(Run("DBSACPN", r1.get()));
  EXPECT_EQ(Shown().back(), "Cleared the scan settings from 1 parts.");
}

}  // namespace
}  // namespace qx::test
