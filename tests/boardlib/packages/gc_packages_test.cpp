// The package model and the package collection: look-ups, adds, aliases, copies, the name sort,
// and a part fetching its package.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "platform/core/error.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class PackagesTest : public test::LibraryTest {};

std::vector<std::string> Aliases(const GCPackage& p) {
  std::vector<std::string> out;
  for (int32_t i = 1; i <= p.AliasCount(); ++i) out.push_back(p.Alias(i));
  return out;
}

std::vector<std::string> Names(const GCPackages& packages) {
  std::vector<std::string> out;
  for (const auto& p : packages) out.push_back(p->Name());
  return out;
}

GCPackagePin PinAt(float x, float y, int32_t code = 0) {
  GCPackagePin pin;
  pin.X = x;
  pin.Y = y;
  pin.TopCode = code;
  return pin;
}

TEST_F(PackagesTest, FreshPackageAndItsDerivedClass) {
  GCPackage p;
  EXPECT_EQ(p.PinCount(), 0);
  EXPECT_EQ(p.AliasCount(), 0);
  EXPECT_EQ(p.PackageType(), "");
  ASSERT_NE(p.BodyOutline(), nullptr);
  EXPECT_EQ(p.BodyOutline()->VertexCount(), 0);
  // An empty class is computed again on the next read: pins added later still classify.
  p.SetTechnology(qviPackageTechnology::qvPKGTThruHole);
  p.psAppendPin(PinAt(0, 0));
  p.psAppendPin(PinAt(0.1f, 0));
  EXPECT_EQ(p.PackageType(), "PTH Comp");
  // Setting the centroid keeps nothing: it always comes from the pins.
  p.SetCentroidX(5);
  EXPECT_FLOAT_EQ(p.CentroidX(), 0.05f);
  // Plain list members ignore indices outside the pins.
  p.SetPinName(3, "X");
  EXPECT_EQ(p.PinName(3), "");
  EXPECT_EQ(p.PinType(0), qviPinType::qvPTNotSet);
}

TEST_F(PackagesTest, AliasEdits) {
  struct Case {
    std::vector<std::string> start;
    int32_t index;
    std::string text;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {{"X"}, 2, "x", {"X"}},      // an equal alias (any case) does nothing
      {{"X"}, 1, "x", {"X"}},      // also as a replacement
      {{"X"}, 5, "", {"X", ""}},   // beyond the count: appended, even when empty
      {{"X", "Y"}, 1, "", {"Y"}},  // an empty text removes, the rest close up
      {{"X", "Y", "Z"}, 2, "W", {"X", "W", "Z"}},
  };
  for (const auto& c : cases) {
    GCPackage p;
    for (const auto& a : c.start) p.SetAlias(p.AliasCount() + 1, a);
    p.SetAlias(c.index, c.text);
    EXPECT_EQ(Aliases(p), c.expected) << c.index << " " << c.text;
  }
  GCPackage p;
  p.SetAlias(1, "A");
  p.SetAlias(2, "B");
  EXPECT_EQ(p.Alias(3), "");
  p.SetAliasCount(3);
  EXPECT_EQ(p.AliasCount(), 2);
  p.SetAliasCount(0);
  EXPECT_EQ(p.AliasCount(), 0);
}

TEST_F(PackagesTest, LookUpAddAndRemove) {
  GCPackages packages;
  auto qfp = packages.Add("QFP44", "QFP44");
  auto so = packages.Add("K2", "K2");
  so->SetName("Qfp48");
  EXPECT_EQ(packages.LookUp(" qfp44 "), qfp);  // trimmed, key without regard to case
  EXPECT_EQ(packages.LookUp("QFP48"), so);     // no key: the first package of that Name
  EXPECT_EQ(packages.LookUp("none"), nullptr);

  // Add with two keys: stored under the second, the Key stays the first, and a second call
  // answers the same package unchanged.
  auto a = packages.Add("A", "B");
  EXPECT_EQ(packages.Add("other", "B"), a);
  EXPECT_EQ(a->Key(), "A");
  EXPECT_EQ(packages.Item("b"), a);
  EXPECT_EQ(packages.Item("A"), nullptr);
  EXPECT_EQ(packages.Add("", ""), nullptr);
  EXPECT_EQ(packages.Count(), 3);

  // AddExisting: an empty Key becomes the Name; a held key adds nothing.
  auto loose = std::make_shared<GCPackage>();
  loose->SetName("SOT23");
  packages.AddExisting(loose);
  EXPECT_EQ(loose->Key(), "SOT23");
  auto twin = std::make_shared<GCPackage>();
  twin->SetKey("sot23");
  packages.AddExisting(twin);
  EXPECT_EQ(packages.Item("SOT23"), loose);

  // PackageDef: dimensions converted, the centroid kept nowhere.
  auto def = packages.PackageDef("DIP8", "DIP", "0.2", "0.01", "(1, 2)");
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->Name(), "DIP8");
  EXPECT_EQ(def->PackageType(), "DIP");
  EXPECT_FLOAT_EQ(def->PackageHeight(), 0.2f);
  EXPECT_FLOAT_EQ(def->PackageStandOff(), 0.01f);
  EXPECT_FLOAT_EQ(def->pfCentroidGC(qviAxes::qvXAxis), 0.0f);

  packages.Remove("DIP8");
  EXPECT_EQ(packages.Item("DIP8"), nullptr);
  EXPECT_THROW(packages.Remove("DIP8"), platform::Error);
  EXPECT_THROW(packages.Remove(99), platform::Error);
}

TEST_F(PackagesTest, CopyTakesTheFootprintAndLeavesTheIdentity) {
  GCPackage from;
  from.SetKey("K");
  from.SetName("SO8");
  from.SetID(4);
  from.SetTag("T");
  from.SetPinOne("1");
  from.SetAlias(1, "SOIC8");
  from.SetPackageHeight(0.07f);
  from.SetPackageStandOff(0.01f);
  from.SetPinExit(qviPinExit::qvPEEdge);
  from.SetPkgPinType(qviPinType::qvPTGullWing);
  from.SetPackageType("GW 25 Mil");
  from.SetPitch(0.05f);
  from.SetTechnology(qviPackageTechnology::qvPKGTSurfaceMount);
  from.SetSolderProcess(qviSolderProcessType::qvSPWave);
  from.psAppendPin(PinAt(1, 2, 8193));
  from.pfShapeTables().Primitives1.push_back(Primitive1Entry{6, 0.02f, 0.06f, 0, "R"});
  from.BodyOutline()->VertexAdd(0, qviPolyGonElementType::qvPGDStartAt, 0, 0);
  from.BodyOutline()->VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, 1, 0);

  GCPackage to;
  to.SetKey("Mine");
  from.Copy(to);
  EXPECT_EQ(to.Key(), "Mine");
  EXPECT_EQ(to.Name(), "SO8");
  EXPECT_EQ(to.ID(), 0);
  EXPECT_EQ(to.Tag(), "");
  EXPECT_EQ(to.PinOne(), "");
  EXPECT_EQ(to.AliasCount(), 0);
  EXPECT_FLOAT_EQ(to.PackageHeight(), 0.07f);
  EXPECT_FLOAT_EQ(to.PackageStandOff(), 0.0f);
  EXPECT_EQ(to.pfStoredPinExit(), qviPinExit::qvPEEdge);
  EXPECT_EQ(to.pfStoredPkgPinType(), qviPinType::qvPTNotSet);
  EXPECT_EQ(to.pfStoredPackageType(), "GW 25 Mil");
  EXPECT_FLOAT_EQ(to.pfStoredPitch(), 0.05f);
  EXPECT_EQ(to.Technology(), qviPackageTechnology::qvPKGTSurfaceMount);
  EXPECT_EQ(to.pfStoredSolderProcess(), qviSolderProcessType::qvSPNotSet);
  ASSERT_EQ(to.PinCount(), 1);
  EXPECT_FLOAT_EQ(to.FootPrint(1, qviPadMetric::qvPMHeight, qviSides::qvTop), 0.06f);
  EXPECT_EQ(to.BodyOutline()->VertexCount(), 2);
}

// The sort keeps every package: two of one name (one per GenCAM group) and nameless ones, which
// go last; each package stays under its key.
TEST_F(PackagesTest, NameSortKeepsEveryPackage) {
  GCPackages packages;
  const std::pair<const char*, const char*> entries[] = {
      {"R10", "R10"}, {"G1.R2", "R2"}, {"NONAME", ""}, {"C1", "C1"}, {"G2.R2", "R2"}};
  for (const auto& [key, name] : entries) packages.Add(key, key)->SetName(name);
  packages.psSortPackagesByName();
  EXPECT_EQ(Names(packages), (std::vector<std::string>{"C1", "R2", "R2", "R10", ""}));
  ASSERT_EQ(packages.Count(), 5);
  EXPECT_EQ(packages.Item("G1.R2"), packages.Item(2));
  EXPECT_EQ(packages.Item("G2.R2"), packages.Item(3));
  EXPECT_EQ(packages.Item("NONAME")->Name(), "");
  // A package a host added under a second key is still found by that key.
  auto hosted = packages.Add("KEYA", "HOSTKEY");
  hosted->SetName("Z9");
  packages.psSortPackagesByName();
  EXPECT_EQ(packages.LookUp("HOSTKEY"), hosted);
  EXPECT_EQ(packages.Item(packages.Count() - 1), hosted);  // last of the named ones
  GCPackages empty;
  empty.psSortPackagesByName();
  EXPECT_EQ(empty.Count(), 0);
}

TEST_F(PackagesTest, PartFetchesItsPackageFromTheProductLibrary) {
  System& system = System::Ensure();
  auto product = system.Products().Add("P");
  auto board = product->CircuitBoards().Add("B");
  auto known = product->Packages().Add("SO8", "SO8");
  auto u1 = board->Parts()->Add("U1");
  u1->SetPackageRef("so8");
  EXPECT_EQ(u1->Package(), known);
  EXPECT_TRUE(known->pfGetUsedMark());
  // An unknown name adds an empty package of that name.
  auto u2 = board->Parts()->Add("U2");
  u2->SetPackageRef("QFN16");
  auto made = u2->Package();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Name(), "QFN16");
  EXPECT_EQ(product->Packages().Item("QFN16"), made);
  EXPECT_EQ(board->Parts()->Add("U3")->Package(), nullptr);  // no PackageRef
}

}  // namespace
}  // namespace qsb
