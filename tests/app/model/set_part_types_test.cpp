// Set-part-type rules on a hand-made board and the SetPartTypes section of the settings file,
// written by hand, read and written again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/model/set_part_types.h"
#include "boardlib/devices/device.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_file.h"
#include "tests/app/shell/one_board_fixture.h"

namespace qx::test {
namespace {

class SetPartTypesTest : public OneBoardTest {
 protected:
  void SetUp() override {
    OneBoardTest::SetUp();
    gsSetDefaultPartTypeRules();
  }
  void TearDown() override {
    gsSetDefaultPartTypeRules();
    OneBoardTest::TearDown();
  }
  std::shared_ptr<qsb::Part> AddPart(const std::string& name, const std::string& type, int pins) {
    auto part = board->Parts()->Add(name, qsb::qviSides::qvTop);
    for (int i = 1; i <= pins; ++i)
      part->PinAdd1(std::to_string(i), static_cast<float>(i), 0, qsb::qviSides::qvTop, 0, {}, {});
    part->SetPartType(type);
    return part;
  }
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
      size_t end = text.find("\r\n", at);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(at, end - at);
      const size_t first = line.find_first_not_of(' ');
      out.push_back(first == std::string::npos ? std::string() : line.substr(first));
      at = end + 2;
    }
    return out;
  }
  static std::string Written() {
    platform::MemoryTextWriter out;
    gsWriteSetPartTypes(out, "  ");
    return out.Text();
  }
};

TEST_F(SetPartTypesTest, BuiltInRulesOnAHandMadeBoard) {
  auto u12 = AddPart("U12", "OTHER", 14);
  auto u13 = AddPart("U13", "RES", 14);
  auto r5 = AddPart("r5", "OTHER", 2);
  auto r7 = AddPart("R7", "OTHER", 3);
  auto c3 = AddPart("C3", "OTHER", 2);
  auto device = std::make_shared<qsb::Device>("CDEV");
  device->SetDeviceType("OTHER");
  c3->SetDevice(device);
  gsRunAllSetPartTypeRules(*board);
  EXPECT_EQ(u12->PartType(), "LOGIC");
  EXPECT_EQ(u13->PartType(), "RES");  // not "OTHER": kept
  EXPECT_EQ(r5->PartType(), "RES");   // the name is upper-cased
  EXPECT_EQ(r7->PartType(), "VRES");  // rule 2 (two pins) leaves it
  EXPECT_EQ(c3->PartType(), "CAP");
  EXPECT_EQ(device->DeviceType(), "CAP");

  EXPECT_EQ(gfRunSetPartTypeRule(board.get(), "U#*", "CAP", 0, false, true), 2);  // set-all retypes U13
  EXPECT_EQ(u13->PartType(), "CAP");
  EXPECT_EQ(gfRunSetPartTypeRule(board.get(), "r#*", "RES", 0, false, true), 0);  // lower-case pattern
  // Hide without retyping: a matching part of another type is hidden, not counted.
  EXPECT_EQ(gfRunSetPartTypeRule(board.get(), "C#*", "RES", 0, true, false), 0);
  EXPECT_FALSE(c3->Visible());
  EXPECT_EQ(c3->PartType(), "CAP");
  EXPECT_EQ(gfRunSetPartTypeRule(nullptr, "*", "RES", 0, false, true), 0);
}

TEST_F(SetPartTypesTest, SectionReadAndWrittenAgain) {
  const std::string byHand =
      "    <SetPartTypes>\r\n"
      "      <SetPartType>\r\n"
      "        <PartLike>Q#*</PartLike>\r\n"
      "        <PinCount>3</PinCount>\r\n"
      "        <SetTo>NPN</SetTo>\r\n"
      "        <Hide>False</Hide>\r\n"
      "      </SetPartType>\r\n"
      "      <SetPartType>\r\n"
      "        <PartLike>MH*</PartLike>\r\n"
      "        <PinCount>0</PinCount>\r\n"
      "        <SetTo>OTHER</SetTo>\r\n"
      "        <Hide>True</Hide>\r\n"
      "      </SetPartType>\r\n"
      "    </SetPartTypes>\r\n";
  const std::vector<std::string> lines = Lines(byHand);
  size_t index = 0;
  gsReadSetPartTypes(lines, index);
  EXPECT_EQ(index, lines.size() - 1);  // on the end line
  ASSERT_EQ(SetPartTypeRules().size(), 2u);  // the built-in four replaced
  EXPECT_EQ(SetPartTypeRules()[1], (SetPartTypeRule{"MH*", 0, "OTHER", true}));
  EXPECT_EQ(Written(), byHand);

  // No rule block: the rules stay.
  const std::vector<std::string> empty = {"<SetPartTypes>", "</SetPartTypes>"};
  index = 0;
  gsReadSetPartTypes(empty, index);
  EXPECT_EQ(index, 1u);
  EXPECT_EQ(SetPartTypeRules().size(), 2u);
}

TEST_F(SetPartTypesTest, UnreadableHideReadsFalseAndTheRestIsRead) {
  const std::vector<std::string> lines = {"<SetPartTypes>", "<SetPartType>", "<PartLike>A*</PartLike>",
                                          "<PinCount>2.6</PinCount>", "<SetTo>RES</SetTo>", "<Hide>maybe</Hide>",
                                          "</SetPartType>", "<SetPartType>", "<PartLike>B*</PartLike>",
                                          "<Hide>True</Hide>", "</SetPartType>", "</SetPartTypes>"};
  size_t index = 0;
  gsReadSetPartTypes(lines, index);
  ASSERT_EQ(SetPartTypeRules().size(), 2u);
  EXPECT_EQ(SetPartTypeRules()[0], (SetPartTypeRule{"A*", 3, "RES", false}));
  // The second block lacks PinCount and SetTo: they keep the built-in rule 1's.
  EXPECT_EQ(SetPartTypeRules()[1], (SetPartTypeRule{"B*", 3, "VRES", true}));
}

}  // namespace
}  // namespace qx::test
