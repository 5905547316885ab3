// Finding parts by name, by ID and at a point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/products.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/find_part_cells.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/boardlib/views/view_fixture.h"

namespace qsb {
namespace {

class PartsSearchTest : public test::LibraryTest {
 protected:
  // A closed square body outline of half-size h around the part's centre.
  static void Square(Part& p, float h) {
    const float x = p.XCenter(), y = p.YCenter();
    p.BodyOutline()->psSetVertices(
        {{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}, {x - h, y - h}});
  }
  CircuitBoard board;
  Parts& parts = *board.Parts();
};

TEST_F(PartsSearchTest, EmptyCollectionFindsNothing) {
  std::vector<std::string> names{"x", "y"};
  EXPECT_FALSE(parts.Find(0, 0, qviSides::qvAny));
  EXPECT_FALSE(parts.FindPart(0, 0, qviSides::qvAny, qviToleranceType::qvTTNone));
  EXPECT_FALSE(parts.FindBody(0, 0, qviSides::qvAny));
  EXPECT_EQ(parts.FindAll(0, 0, qviSides::qvAny, 1, names), 0);
  EXPECT_EQ(names, std::vector<std::string>{""});
}

TEST_F(PartsSearchTest, PointSearchesTakeTheNarrowestOrFirstHitAndMissPartsAddedAfterTheFill) {
  auto wide = parts.Add("U1", qviSides::qvTop, 1, 1, 1.0f, 1.0f);
  auto narrow = parts.Add("R1", qviSides::qvTop, 1.1f, 1, 0.4f, 0.4f);
  parts.Add("R2", qviSides::qvBottom, 1.1f, 1, 0.2f, 0.2f);
  parts.Add("C9", qviSides::qvTop, 5, 5, 0.2f, 0.2f);
  EXPECT_EQ(parts.Find(1.1f, 1, qviSides::qvTop), narrow);
  EXPECT_EQ(parts.Find(0.7f, 1, qviSides::qvTop), wide);
  EXPECT_EQ(parts.Find(1.1f, 1, qviSides::qvBottom)->Name(), "R2");
  EXPECT_FALSE(parts.Find(3, 3, qviSides::qvAny));
  std::vector<std::string> names;
  EXPECT_EQ(parts.FindAll(1.1f, 1, qviSides::qvTop, 0, names), 2);
  EXPECT_EQ(names, (std::vector<std::string>{"U1", "R1"}));

  // Only parts with a closed body outline are found by FindPart.
  EXPECT_FALSE(parts.FindPart(1.1f, 1, qviSides::qvTop, qviToleranceType::qvTTNone));
  Square(*wide, 0.5f);
  EXPECT_EQ(parts.FindPart(1.1f, 1, qviSides::qvTop, qviToleranceType::qvTTNone), wide);
  EXPECT_EQ(parts.FindBody(1.1f, 1, qviSides::qvTop), wide);

  // Added after the table was filled: found by the walk at once, by Find only after a fill.
  auto late = parts.Add("L1", qviSides::qvTop, 8, 8, 0.2f, 0.2f);
  EXPECT_FALSE(parts.Find(8, 8, qviSides::qvTop));
  EXPECT_EQ(parts.FindAll(8, 8, qviSides::qvTop, 0, names), 1);
  parts.psBuildPartsSearchTable();
  EXPECT_EQ(parts.Find(8, 8, qviSides::qvTop), late);
  // A removed part's stale entry is passed over.
  parts.Remove("L1");
  EXPECT_FALSE(parts.Find(8, 8, qviSides::qvTop));
  // Hidden parts are not found.
  narrow->SetVisible(false);
  EXPECT_EQ(parts.Find(1.1f, 1, qviSides::qvTop), wide);
}

// A board of overlapping parts of few widths (equal widths on both sides of many points), on
// both sides and on one, some hidden, some without a closed body, one moved after the search table
// was filled: the finder answers every point of a grid as Find does, in the same run of calls.
TEST_F(PartsSearchTest, PointFinderGivesFindsAnswers) {
  auto fill = [](Parts& into) {
    uint32_t seed = 7;
    auto next = [&seed](uint32_t n) { return (seed = seed * 1103515245u + 12345u) / 65536u % n; };
    const qviSides sides[] = {qviSides::qvTop, qviSides::qvBottom, qviSides::qvBoth};
    for (int i = 0; i < 300; ++i) {
      const float x = static_cast<float>(next(40)) * 0.25f, y = static_cast<float>(next(40)) * 0.25f;
      const float w = 0.3f + 0.2f * static_cast<float>(next(4)), h = 0.3f + 0.2f * static_cast<float>(next(3));
      auto part = into.Add("U" + std::to_string(i), sides[next(3)], x, y, w, h);
      if (next(5) != 0) Square(*part, w / 2);  // the others keep an open outline
      if (next(17) == 0) part->SetVisible(false);
    }
    auto far = into.Add("FAR", qviSides::qvTop, 9000, 2000, 2, 2);
    Square(*far, 1);
  };
  CircuitBoard other;
  Parts& again = *other.Parts();
  fill(parts);
  fill(again);
  // The table is filled, then a part moves and a part changes side: Find works from the stale table.
  for (Parts* p : {&parts, &again}) {
    p->Find(0, 0, qviSides::qvAny);
    auto moved = p->Item("U5");
    moved->SetXCenter(moved->XCenter() + 1.3f);
    Square(*moved, moved->Width() / 2);
    p->Item("U9")->SetSide(qviSides::qvBottom);
  }
  for (qviSides side : {qviSides::qvTop, qviSides::qvBottom, qviSides::qvAny}) {
    SCOPED_TRACE(static_cast<int>(side));
    Parts::PointFinder finder(again, side);
    int hits = 0;
    for (int i = -2; i <= 44; ++i)
      for (int j = -2; j <= 44; ++j) {
        const float x = static_cast<float>(i) * 0.25f + 0.01f * static_cast<float>(j % 3),
                    y = static_cast<float>(j) * 0.25f + 0.07f * static_cast<float>(i % 2);
        auto expected = parts.Find(x, y, side, 0.0f);
        auto found = finder.Find(x, y);
        ASSERT_EQ(expected ? expected->Name() : "-", found ? found->Name() : "-") << x << "," << y;
        hits += expected != nullptr;
      }
    auto expected = parts.Find(9000, 2000, side, 0.0f);
    auto found = finder.Find(9000, 2000);
    EXPECT_EQ(expected ? expected->Name() : "-", found ? found->Name() : "-");
    EXPECT_GT(hits, 500);
  }
}

// The table is sorted by swapping the first smallest X into place, which moves equal X out of
// collection order: A, C, B (A and C at one X, B left of them) are held as B, C, A, so among
// equal widths the walk from X 0.9 meets C before A and before B.
TEST_F(PartsSearchTest, EqualXComeInTheSwappingSortsOrder) {
  parts.Add("A", qviSides::qvTop, 1, 0, 2, 2);
  auto c = parts.Add("C", qviSides::qvTop, 1, 0, 2, 2);
  parts.Add("B", qviSides::qvTop, 0, 0, 2, 2);
  EXPECT_EQ(parts.Find(0.9f, 0, qviSides::qvTop), c);
  for (const auto& part : parts) Square(*part, 1);
  parts.psBuildPartsSearchTable();
  EXPECT_EQ(parts.FindPart(0.9f, 0, qviSides::qvTop, qviToleranceType::qvTTNone), c);
  EXPECT_EQ(parts.Find(0.9f, 0, qviSides::qvTop), c);
}

TEST_F(PartsSearchTest, FindBodySkipsAPinlessFirstHitUnlessShown) {
  auto a = parts.Add("A1", qviSides::qvTop, 0, 0, 1, 1);
  auto b = parts.Add("B1", qviSides::qvTop, 0, 0, 2, 2);
  Square(*a, 0.5f);
  Square(*b, 1.0f);
  EXPECT_EQ(parts.FindBody(0, 0, qviSides::qvTop), a);  // narrower of the first two
  parts.SetShowZeroPinParts(false);
  EXPECT_EQ(parts.FindBody(0, 0, qviSides::qvTop),
            nullptr);  // A1 skipped, B1 the first taken but pinless too
  b->PinAdd1("1", 0, 0, qviSides::qvTop, 0, qviAccessType::qvATAccessible, {});
  EXPECT_EQ(parts.FindBody(0, 0, qviSides::qvTop), b);
}

TEST_F(PartsSearchTest, LookUpByNameAndIdSurviveRemovesAndReAdds) {
  auto r1 = parts.Add("R1", qviSides::qvTop, 0, 0, 0, 0, 5);
  parts.Add("C1", qviSides::qvTop, 0, 0, 0, 0, 9);
  EXPECT_EQ(parts.LookUp("  r1 "), r1);
  EXPECT_FALSE(parts.LookUp("R 1"));
  r1->SetName("Q7");  // the key stays R1; the new name is found after the miss above
  EXPECT_EQ(parts.LookUp("q7"), r1);
  EXPECT_FALSE(parts.LookUp("R1"));
  EXPECT_EQ(parts.pfGetPartIDByName("Q7"), 5);
  EXPECT_EQ(parts.pfGetPartIDByName("none"), 0);

  EXPECT_EQ(parts.LookUpID(9)->Name(), "C1");
  parts.Remove("C1");
  EXPECT_FALSE(parts.LookUpID(9));
  EXPECT_FALSE(parts.LookUp("c1"));
  auto again = parts.Add("C1", qviSides::qvTop, 0, 0, 0, 0, 9);
  EXPECT_EQ(parts.LookUpID(9), again);
  EXPECT_EQ(parts.LookUp("c1"), again);
  const int32_t next = parts.Add("C1")->ID() == 9 ? parts.Add("C2")->ID() : -1;
  EXPECT_EQ(next, 11);  // the refused add used up the ID it took (10)
  EXPECT_FALSE(parts.LookUpID(-1));
  EXPECT_FALSE(parts.LookUpID(1000));
  // A removed part's ID is not answered with a part added later under its key and a new ID.
  parts.Remove("R1");
  auto readded = parts.Add("R1");
  ASSERT_NE(readded->ID(), 5);
  EXPECT_FALSE(parts.LookUpID(5));
  EXPECT_EQ(parts.LookUpID(readded->ID()), readded);
}

TEST_F(PartsSearchTest, FindPartTestsThePackageToleranceZoneOfPartsWithAPackage) {
  Product product;
  board.psSetContainer(&product);
  auto package = product.Packages().Add("PK", "PK");
  package->BodyOutline()->SetTolerance(qviAxes::qvXAxis, qviToleranceType::qvTTPackageDimension, 0.2f);
  auto packaged = parts.Add("U1", qviSides::qvTop, 1, 1, 1.0f, 1.0f);
  packaged->SetPackageRef("PK");
  Square(*packaged, 0.5f);
  auto bare = parts.Add("U2", qviSides::qvTop, 5, 1, 1.0f, 1.0f);
  Square(*bare, 0.5f);
  const auto none = qviToleranceType::qvTTNone, dimension = qviToleranceType::qvTTPackageDimension;
  struct Case {
    float x;
    qviToleranceType tolerance;
    const char* found;  // "" for none
  } cases[] = {
      {1.4f, none, "U1"},       // inside the body outline
      {1.6f, none, ""},         // outside it: no zone without a tolerance type
      {1.6f, dimension, "U1"},  // inside the zone the package's tolerance grows
      {1.8f, dimension, ""},    // beyond the zone
      {5.6f, dimension, ""},    // a part without a package gets no zone
  };
  for (const Case& c : cases) {
    auto part = parts.FindPart(c.x, 1, qviSides::qvTop, c.tolerance, 0, 0.2f);
    EXPECT_EQ(part ? part->Name() : "", c.found) << c.x << " " << static_cast<int>(c.tolerance);
  }
  board.psSetContainer(nullptr);
}

// Two copies of a board of parts of mixed sizes, overlapping, turned by odd angles, on both sides,
// some hidden, some open or without a body, some with packages whose keepout tolerances the
// bodies hold already and some (turned a quarter) whose bodies still have to take them over.
// FindPart answers a few thousand points from the cells on one copy and by the walk on the
// other, after an add, a move and a delete too; the parts' tolerances, bodies and packages'
// marks come out the same, and the cells are made once per allowance until a part changes.
TEST_F(PartsSearchTest, FindPartCellsGiveTheWalksAnswers) {
  Product product, walkedProduct;
  CircuitBoard walked;
  Parts& other = *walked.Parts();
  board.psSetContainer(&product);
  walked.psSetContainer(&walkedProduct);
  const auto keepout = qviToleranceType::qvTTProbeKeepout;
  auto fill = [&](Parts& into, Product& library) {
    for (const char* name : {"PA", "PB", "PC"}) {
      auto package = library.Packages().Add(name, name);
      package->BodyOutline()->SetTolerance(qviAxes::qvXAxis, keepout, name[1] == 'A' ? 0.1f : 0.05f);
      package->BodyOutline()->SetTolerance(qviAxes::qvYAxis, keepout, 0.02f);
    }
    uint32_t seed = 11;
    auto next = [&seed](uint32_t n) { return (seed = seed * 1103515245u + 12345u) / 65536u % n; };
    const qviSides sides[] = {qviSides::qvTop, qviSides::qvBottom, qviSides::qvBoth};
    for (int i = 0; i < 400; ++i) {
      const float x = static_cast<float>(next(60)) * 0.2f, y = static_cast<float>(next(60)) * 0.2f;
      const float w = 0.2f + 0.15f * static_cast<float>(next(8)),
                  h = 0.2f + 0.1f * static_cast<float>(next(5));
      auto part = into.Add("U" + std::to_string(i), sides[next(3)], x, y, w, h);
      const uint32_t kind = next(10);
      if (kind == 0) continue;  // no body outline
      const double turn = 0.3 * static_cast<double>(next(7));
      std::vector<Outline::Vertex> corners;
      for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
          const float cx = sx * w / 2, cy = (sx > 0 ? -sy : sy) * h / 2;
          corners.push_back({x + static_cast<float>(cx * std::cos(turn) - cy * std::sin(turn)),
                             y + static_cast<float>(cx * std::sin(turn) + cy * std::cos(turn))});
        }
      if (kind != 1) corners.push_back(corners.front());  // kind 1 stays open
      part->BodyOutline()->psSetVertices(corners);
      if (kind == 4) part->SetPackageRef("PZ");  // not in the library: the walk's fetch adds it
      if (kind >= 5) {
        // Kind 8 takes the package no part fetched before (not marked used).
        part->SetPackageRef(kind == 8 ? "PC" : next(2) ? "PA" : "PB");
        auto package = library.Packages().Item(part->PackageRef());
        const float tx = package->BodyOutline()->Tolerance(qviAxes::qvXAxis, keepout);
        // Kind 9 is a quarter turn: the body holds the package's tolerances swapped.
        part->BodyOutline()->SetTolerance(qviAxes::qvXAxis, keepout, kind == 9 ? 0.02f : tx);
        part->BodyOutline()->SetTolerance(qviAxes::qvYAxis, keepout, kind == 9 ? tx : 0.02f);
        if (kind != 8) part->Package();  // fetched before: held and marked used
      }
      if (next(19) == 0) part->SetVisible(false);
    }
  };
  fill(parts, product);
  fill(other, walkedProduct);
  auto name = [](const std::shared_ptr<Part>& part) { return part ? part->Name() : std::string("-"); };
  // The bodies' keepout tolerances, taken over from the packages as the searches reach them.
  auto tolerances = [&](Parts& of) {
    std::vector<float> held;
    for (const auto& part : of)
      held.push_back(part->pfHasBodyOutline() ? part->BodyOutline()->Tolerance(qviAxes::qvXAxis, keepout)
                                              : -1.0f);
    return held;
  };
  auto compare = [&](const char* stage) {
    SCOPED_TRACE(stage);
    int hits = 0;
    for (int i = -3; i <= 64; ++i)
      for (int j = -3; j <= 64; ++j) {
        const float x = static_cast<float>(i) * 0.19f + 0.003f * static_cast<float>(j % 5),
                    y = static_cast<float>(j) * 0.19f + 0.011f * static_cast<float>(i % 3);
        const qviSides side = (i + j) % 3 == 0   ? qviSides::qvTop
                              : (i + j) % 3 == 1 ? qviSides::qvBottom
                                                 : qviSides::qvAny;
        const float allowance = (i % 4 == 0) ? 0.0f : (i % 4 == 1) ? 0.05f : 0.12f;
        const qviToleranceType tolerance = j % 2 ? keepout : qviToleranceType::qvTTNone;
        auto found = parts.FindPart(x, y, side, tolerance, allowance, 0.1f);
        gsUseFindPartCells(false);
        auto expected = other.FindPart(x, y, side, tolerance, allowance, 0.1f);
        gsUseFindPartCells(true);
        ASSERT_EQ(name(found), name(expected))
            << x << "," << y << " side " << static_cast<int>(side) << " allowance " << allowance << " zone "
            << static_cast<int>(tolerance);
        hits += found != nullptr;
        if (j % 8 == 0) { ASSERT_EQ(tolerances(parts), tolerances(other)) << x << "," << y; }
      }
    EXPECT_GT(hits, 1500);
    for (int i = 0; i < 400; ++i) {
      auto a = parts.Item("U" + std::to_string(i)), b = other.Item("U" + std::to_string(i));
      if (!a || !b) continue;
      ASSERT_EQ(a->pfHasBodyOutline(), b->pfHasBodyOutline()) << a->Name();
      if (a->pfHasBodyOutline()) {
        EXPECT_EQ(a->BodyOutline()->Tolerance(qviAxes::qvXAxis, keepout),
                  b->BodyOutline()->Tolerance(qviAxes::qvXAxis, keepout))
            << a->Name();
      }
    }
    for (const char* package : {"PA", "PB", "PC"})
      EXPECT_EQ(product.Packages().Item(package)->pfGetUsedMark(),
                walkedProduct.Packages().Item(package)->pfGetUsedMark());
    EXPECT_EQ(product.Packages().Count(), walkedProduct.Packages().Count());
  };
  compare("as made");
  const uint64_t built = gfFindPartCells(parts).Builds();
  EXPECT_GE(built, 6u);  // a set per allowance and zone asked, made again as bodies took tolerances
  compare("asked again");
  EXPECT_EQ(gfFindPartCells(parts).Builds(), built);  // kept while no outline changed

  for (Parts* p : {&parts, &other}) {
    auto late = p->Add("LATE", qviSides::qvTop, 3, 3, 1.5f, 1.5f);
    Square(*late, 0.75f);
    p->psBuildPartsSearchTable();
  }
  compare("after an add");
  for (Parts* p : {&parts, &other}) {
    // Moved without a new fill of the table: the walk reads the stale table and the moved body.
    auto moved = p->Item("U7");
    moved->BodyOutline()->Move(1.1f, -0.4f);
  }
  compare("after a move");
  for (Parts* p : {&parts, &other}) p->Remove("U12");
  compare("after a delete");
  board.psSetContainer(nullptr);
  walked.psSetContainer(nullptr);
}

class CurrentPartViewTest : public test::ViewTest {};

// Making a part current repaints the views of its board, which draw its highlight; a part of
// another board is not taken and repaints nothing.
TEST_F(CurrentPartViewTest, MakingAPartCurrentRepaintsTheBoardsViews) {
  auto board = System::Ensure().Products().Add("P")->CircuitBoards().Add("B");
  view->Resize(6996, 7836);
  view->SetCurrentCircuitBoard(board);
  auto u1 = board->Parts()->Add("U1", qviSides::qvTop, 1, 1);
  CircuitBoard other;
  auto stranger = other.Parts()->Add("U1");
  view->Redraw();
  ASSERT_FALSE(view->pfModelChanged());

  board->Parts()->SetCurrent(u1);
  EXPECT_EQ(board->Parts()->Current(), u1);
  EXPECT_TRUE(view->pfModelChanged());
  view->Redraw();

  board->Parts()->SetCurrent(stranger);
  EXPECT_EQ(board->Parts()->Current(), u1);
  EXPECT_FALSE(view->pfModelChanged());
}

}  // namespace
}  // namespace qsb
