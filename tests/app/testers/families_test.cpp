// Logic families of the current product: the defaults of a new fixture and the net family menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/session.h"
#include "app/testers/families.h"
#include "boardlib/devices/family.h"
#include "boardlib/model/product.h"
#include "tests/app/shell/one_board_fixture.h"

namespace qx::test {
namespace {

class FamiliesTest : public OneBoardTest {
 protected:
  void SetUp() override {
    OneBoardTest::SetUp();
    // The family functions take no product argument and work on the session's current product, so
    // it must be set first.
    CurrentSession().SetCurrentProduct(product);
  }
  // Adds F1 to Fn, each keyed by its own name, so that the menu captions can be predicted from the
  // count.
  void AddFamilies(int count) {
    for (int i = 1; i <= count; ++i) {
      auto f = std::make_shared<qsb::Family>();
      gsSetFamilyValues(*f, "F" + std::to_string(i), 1, 0, 1, 0, 10);
      product->Families().Add(f, f->Name());
    }
  }
  // Captions of the visible items in menu order; hidden slots are skipped.
  static std::vector<std::string> Shown(const NetFamilyMenu& menu) {
    std::vector<std::string> out;
    for (const auto& item : menu)
      if (item.visible) out.push_back(item.caption);
    return out;
  }
};

TEST_F(FamiliesTest, DefaultsReplaceWhatTheProductHad) {
  // Two families beforehand make the count below meaningful: 3 means replaced, 5 would mean
  // appended.
  AddFamilies(2);
  gsSetDefaultFamilies();
  auto& families = product->Families();
  ASSERT_EQ(families.Count(), 3);
  const std::vector<FamilyRow> rows = gfBuiltInFamilyRows();
  // Item counts from 1 while the rows count from 0, hence the i - 1.
  for (int32_t i = 1; i <= 3; ++i) {
    auto f = families.Item(i);
    const FamilyRow& row = rows[static_cast<size_t>(i - 1)];
    EXPECT_EQ(f->Name(), row.Name);
    EXPECT_EQ(f->Key(), row.Name);
    EXPECT_EQ(families.Item(std::string_view(row.Name)), f);
    EXPECT_FLOAT_EQ(f->DriveHi(), row.DriveHi);
    EXPECT_FLOAT_EQ(f->DriveLo(), row.DriveLo);
    EXPECT_FLOAT_EQ(f->ReceiveHi(), row.ReceiveHi);
    EXPECT_FLOAT_EQ(f->ReceiveLo(), row.ReceiveLo);
    EXPECT_FLOAT_EQ(f->EdgeSpeed(), row.EdgeSpeed);
    EXPECT_EQ(f->Load(), "NONE");  // the defaults keep a new family's load
  }
  EXPECT_FLOAT_EQ(families.Item(std::string_view("ECL"))->DriveLo(), -2.7f);
  gsClearFamilies();
  EXPECT_EQ(families.Count(), 0);
}

TEST_F(FamiliesTest, NetFamilyMenuWithThreeAndWithEightFamilies) {
  NetFamilyMenu menu;
  // Three fixed entries and seven family slots make ten items, so F8 finds no place.
  AddFamilies(8);
  gsFillNetFamilyMenu(menu);
  EXPECT_EQ(Shown(menu), (std::vector<std::string>{"Clear Family", "-", "ALL", "F1", "F2", "F3", "F4", "F5", "F6",
                                                   "F7"}));
  gsClearFamilies();
  AddFamilies(3);
  // The same menu is filled again on purpose: slots 6 to 9 still hold F4 to F7 from the first fill
  // and have to be hidden.
  gsFillNetFamilyMenu(menu);
  EXPECT_EQ(Shown(menu), (std::vector<std::string>{"Clear Family", "-", "ALL", "F1", "F2", "F3"}));
  EXPECT_FALSE(menu[6].visible);
  EXPECT_FALSE(menu[9].visible);
}

}  // namespace
}  // namespace qx::test
