// The package editor's value prompts with scripted answers: ranges in inches and millimetres,
// values without a range, width and height made positive, X,Y pairs, one number reading with
// "." or ",", and the unit suffix of captions.
#include "app/library/package_value_prompts.h"

#include <gtest/gtest.h>

#include "app/base/program_state.h"
#include "tests/app/library/library_fixture.h"

namespace qx::test {
namespace {

class PackageValuePromptsTest : public LibraryTest {};

TEST_F(PackageValuePromptsTest, RangesPromptsAndCaptions) {
  Program().tables.gDisplayUnits = 0;
  EXPECT_TRUE(pfValidateRange("10", 0, 10, true, false));
  EXPECT_FALSE(pfValidateRange("10.001", 0, 10, true, false));
  EXPECT_EQ(messages->Last().text, "Enter a value from 0 to 10!");
  EXPECT_FALSE(pfValidateRange("abc", 0, 10, true, false));
  EXPECT_EQ(messages->Last().text, "'abc' is not a valid value!");
  Program().tables.gDisplayUnits = 3;  // millimetres
  EXPECT_FALSE(pfValidateRange("255", 0, 10, true, false));
  EXPECT_EQ(messages->Last().text, "Enter a value from 0 to 254!");
  EXPECT_TRUE(pfValidateRange("2,5", 0, 10, true, false));  // a comma is a decimal point too

  // One value: the prompt names the units; without a range -3 is taken; with one 0 is refused.
  float value = 7;
  messages->QueueText("25.4");
  ASSERT_TRUE(pfPromptForSingleValue(1, value, "Enter the outline width", 0.001f, 5));
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_EQ(messages->Last().text, "Enter the outline width in Millimeters");
  EXPECT_EQ(messages->Last().title, "Set Value");
  EXPECT_EQ(messages->Last().defaultText, "25.4");
  Program().tables.gDisplayUnits = 0;
  messages->QueueText("-3");
  ASSERT_TRUE(pfPromptForSingleValue(1, value, "", 0, 0));
  EXPECT_FLOAT_EQ(value, -3);
  EXPECT_EQ(messages->Last().text, "Enter the Value in Inches");
  messages->QueueText("0");
  EXPECT_FALSE(pfPromptForSingleValue(1, value, "", 0.001f, 5));
  messages->QueueText("x1");
  EXPECT_FALSE(pfPromptForSingleValue(1, value, "", 0, 0));
  EXPECT_EQ(messages->Last().text, "Invalid Value: x1");
  EXPECT_FLOAT_EQ(value, -3);

  // Width and height made positive; X,Y keep their signs; an invalid first answer asks no more.
  float w = 0, h = 0;
  messages->QueueText("-2");
  messages->QueueText("3");
  ASSERT_TRUE(pfPromptForWidthHeight(1, 1, w, h));
  EXPECT_FLOAT_EQ(w, 2);
  EXPECT_FLOAT_EQ(h, 3);
  messages->QueueText("-2");
  messages->QueueText("3");
  ASSERT_TRUE(pfPromptForXYOffset(0, 0, w, h, "Move Vertex"));
  EXPECT_FLOAT_EQ(w, -2);
  EXPECT_EQ(messages->Last().title, "Move Vertex");
  messages->ClearShown();
  messages->QueueText("zz");
  EXPECT_FALSE(pfPromptForXYLocation(0, 0, w, h, ""));
  ASSERT_EQ(messages->Shown().size(), 2u);
  EXPECT_EQ(messages->Shown()[0].title, "Set X,Y Location");
  EXPECT_EQ(messages->Last().text, "Invalid Value: zz");
  messages->QueueCancel();
  EXPECT_FALSE(pfPromptForWidthHeight(1, 1, w, h));

  // One unit per caption.
  Program().tables.gDisplayUnits = 4;
  EXPECT_EQ(pfAddUnitsToCaption("Height (mm)"), "Height (um)");
  EXPECT_EQ(pfAddUnitsToCaption(pfAddUnitsToCaption("Height (mm)")), "Height (um)");
}

}  // namespace
}  // namespace qx::test
