// Edge connector parts with scripted answers: pins put on the top or the bottom by name starts or
// by Odd and Even numbers, the through-hole question, a cancelled text, and the parts of a
// package found by name or alias.
#include "app/library/edge_connectors.h"

#include <gtest/gtest.h>

#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "tests/app/library/library_fixture.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;
using qsb::qviSides;

class EdgeConnectorTest : public LibraryTest {
 protected:
  std::shared_ptr<qsb::Part> MakePart(const std::string& name, std::initializer_list<const char*> pins,
                                      const std::string& package = "EDGE") {
    auto part = board->Parts()->Add(name, qviSides::qvTop, 1, 1, 1, 1);
    float x = 0;
    for (const char* pin : pins) part->PinAdd1(pin, x += 0.1f, 1, qviSides::qvTop, 0, {}, {});
    part->SetPackageRef(package);
    part->SetTechnology("SM");
    return part;
  }
  std::string Sides(qsb::Part& part) {
    std::string out;
    for (int32_t k = 1; k <= part.PinCount(); ++k)
      out += part.PinSide(k) == qviSides::qvTop ? 'T' : part.PinSide(k) == qviSides::qvBottom ? 'B' : '?';
    return out;
  }
};

TEST_F(EdgeConnectorTest, PinsSortedByTheTwoTexts) {
  struct Case {
    const char* top;
    const char* bottom;
    const char* want;  // sides of the pins A1 a12 AB3 B1 b2 C1 1 2 3 4 0 -1 X7
  };
  const Case cases[] = {
      {"A", "B", "TTTBBTTTTTTTT"},      // names; C1 and the numbers keep the top
      {"Odd", "Even", "TTTTTTTTTTTTT"},  // Odd on top decides; nothing goes to the bottom
      {"A", "Even", "TTTTTTTBTBTTT"},    // the even numbers go to the bottom, the top text is unused
      {"odd", "B", "TTTBBTTTTTTTT"},     // "odd" in lower case is a name start
      {"A", "AB", "TTTTTTTTTTTTT"},      // AB3 begins with both: the top rule first
  };
  for (const Case& c : cases) {
    auto part = MakePart(std::string("J") + c.top + c.bottom,
                         {"A1", "a12", "AB3", "B1", "b2", "C1", "1", "2", "3", "4", "0", "-1", "X7"});
    messages->QueueText(c.top);
    messages->QueueText(c.bottom);
    ASSERT_TRUE(gsSetPartAsEdgeConnector(board.get(), *part)) << c.top;
    EXPECT_EQ(Sides(*part), c.want) << c.top << "/" << c.bottom;
    EXPECT_EQ(part->Side(), qviSides::qvBoth);
    EXPECT_EQ(part->Package()->PackageType(), "Edge Connector");
  }
  // Bottom Odd: the odd numbers go down; a pin name that is no number matches neither rule.
  // A pin name is a number when it reads as a whole number: "5.0" and "+7" are odd, "6.0" even.
  auto numbered = MakePart("P1", {"1", "2", "3", "A5", "5.0", "+7", "6.0"});
  for (int32_t k = 1; k <= 7; ++k) numbered->SetPinSide(k, qviSides::qvTop);
  messages->QueueText("X");
  messages->QueueText("Odd");
  gsSetPartAsEdgeConnector(board.get(), *numbered);
  EXPECT_EQ(Sides(*numbered), "BTBTBBT");
}

TEST_F(EdgeConnectorTest, QuestionsCancelsAndThePartsOfAPackage) {
  auto th = MakePart("J1", {"A1", "B1"});
  th->SetTechnology("TH");
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_FALSE(gsSetPartAsEdgeConnector(board.get(), *th));
  EXPECT_EQ(messages->Last().text, "J1 is a Thru-Hole part. Continue?");
  EXPECT_EQ(th->Side(), qviSides::qvTop);
  // Yes, the top text, then the bottom text cancelled: nothing changes.
  messages->QueueAnswer(MsgBoxResult::Yes);
  messages->QueueText("A");
  messages->QueueCancel();
  EXPECT_FALSE(gsSetPartAsEdgeConnector(board.get(), *th));
  EXPECT_EQ(Sides(*th), "TT");
  EXPECT_EQ(th->Side(), qviSides::qvTop);

  // The package's parts by name or alias, not by a name of another case.
  auto package = product->Packages().Add("EDGE", "EDGE");
  package->SetName("EDGE");
  package->SetAliasCount(1);
  package->SetAlias(1, "CONN40");
  auto byName = MakePart("J2", {"A1", "B1"});
  auto byAlias = MakePart("J3", {"A1", "B1"}, "CONN40");
  auto otherCase = MakePart("J4", {"A1", "B1"}, "edge");
  EXPECT_TRUE(pfPackageNameMatches("CONN40", *package));
  EXPECT_FALSE(pfPackageNameMatches("edge", *package));
  messages->QueueAnswer(MsgBoxResult::No);  // J1, through-hole, is left
  for (int k = 0; k < 2; ++k) {             // J2 and J3 take their texts
    messages->QueueText("A");
    messages->QueueText("B");
  }
  psSetPackagePartsAsEdgeConnectors(board.get(), *package);
  EXPECT_EQ(messages->PendingAnswers(), 0u);
  EXPECT_EQ(Sides(*byName), "TB");
  EXPECT_EQ(Sides(*byAlias), "TB");
  EXPECT_EQ(Sides(*otherCase), "TT");
}

}  // namespace
}  // namespace qx::test
