// The probe tip list of a test head on the plate and the probe part numbers report of the
// product, against golden files; the tree offers both nodes.
#include "tests/app/reports/reports_fixture.h"

namespace qx::test {
namespace {

class ProbeReportsTest : public ReportsTest {
 protected:
  // A test head with four tips: two listed kinds of tag, an element without ID and one without
  // tag.
  std::shared_ptr<qsb::DrawingObject> AddTestHead() {
    auto head = plate->DrawingObjects().Add("THD|");
    const auto circle = qsb::qviDrawingShapes::qvDSCircle;
    const auto solid = qsb::qviFillStyle::qvFillSolid;
    head->ElementAdd(circle, 1.5f, 0.5f, 0, 0, 0.02f, solid, 0, 0, 0, false, 0, 1, "TP|7|PS|2|PT|6");
    head->ElementAdd(circle, 0.25f, 2.0f, 0, 0, 0.02f, solid, 0, 0, 0, false, 0, 2, "X|PS1|PT5|");
    head->ElementAdd(circle, 3.0f, 3.0f, 0, 0, 0.02f, solid, 0, 0, 0, false, 0, -1, "|PS|1|PT|6");
    head->ElementAdd(circle, 3.0f, 3.0f, 0, 0, 0.02f, solid, 0, 0, 0, false, 0, 3, "");
    return head;
  }
};

TEST_F(ProbeReportsTest, ProbeTipListOfATestHead) {
  AddTestHead();
  LoadForm();
  const std::string key = PlateKey() + "THD|StandardTestHead";
  ASSERT_NE(form.tvReports.Find(key), nullptr);
  EXPECT_EQ(form.tvReports.Find(key)->Text(), "Probe Tip List");
  // Drill objects without probe tags get no such node.
  EXPECT_EQ(form.tvReports.Find(PlateKey() + "MNDK|StandardTestHead"), nullptr);
  EXPECT_EQ(Run(key), GoldenLines("probe_tip_list.txt"));

  // No listable element: the title and "No Records To Print", nothing to a file.
  auto empty = plate->DrawingObjects().Add("EMPTY|");
  empty->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 1, 1, 0, 0, 0.02f, qsb::qviFillStyle::qvFillSolid, 0,
                    0, 0, false, 0, -1, "|PS|1|PT|6");
  form.page.preview.clear();
  form.psPrintProbeTipList(*empty, 1, ReportPage::kPreview);
  EXPECT_EQ(form.page.preview, (std::vector<std::string>{"EMPTY| Probe Tip List", "No Records To Print"}));
}

// A tip whose probe code lies outside the probe type table, or that has no probe tag, ends the
// list with a failure that the run reports.
TEST_F(ProbeReportsTest, ProbeTipListFailsOnABadTip) {
  auto head = AddTestHead();
  for (const char* tag : {"|PS|40|PT|2", "|PS|-1|PT|2", "|PT|2"}) {
    SCOPED_TRACE(tag);
    head->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 0.75f, 0.75f, 0, 0, 0.02f, qsb::qviFillStyle::qvFillSolid,
                     0, 0, 0, false, 0, 4, tag);
    LoadForm();
    EXPECT_FALSE(form.RunIntoPreview(PlateKey() + "THD|StandardTestHead"));
    EXPECT_NE(form.page.statusReport.find("Report failed: Element 5 of THD|"), std::string::npos)
        << form.page.statusReport;
    head->ElementCut(5);
  }
}

TEST_F(ProbeReportsTest, PartNumbersCountedOverTheBoardsOfTheProduct) {
  // Board 1: P1 on 3 points (family 2 first), two points without part number (the first before
  // any other part number). Board 2: P1 on 2 more points, Q9 on one.
  auto set1 = MainSet();
  board->Fixtures()->SetCurrent(set1);
  set1->SetTPPartNumber(1, "");
  set1->SetTPPartNumber(2, "P1");
  set1->SetTPPartNumber(3, "P1");
  set1->SetTPFamily(2, 2);
  set1->SetTPFamily(set1->TPAdd(9, "TP9", 1, 1, qsb::qviSides::qvTop, 0.05f), 3);
  set1->SetTPPartNumber(4, "P1");
  auto second = AddBoard("B2");
  auto set2 = second->Fixtures()->Item(std::string_view("MFK|"));
  second->Fixtures()->SetCurrent(set2);
  set2->SetTPPartNumber(1, "P1");
  set2->SetTPPartNumber(2, "Q9");
  set2->SetTPPartNumber(3, "P1");
  LoadForm();
  const std::string key = product->Key() + "PRReport|ProbePartNums|";
  ASSERT_NE(form.tvReports.Find(key), nullptr);
  EXPECT_EQ(form.tvReports.Find(key)->Text(), "Standard Probes List");
  EXPECT_EQ(Run(key), GoldenLines("probe_part_numbers.txt"));
}

// Each product's "Standard Probes List" counts that product's boards: a product without boards
// lists header lines only and the count 0, though another product's boards have probes.
TEST_F(ProbeReportsTest, PartNumbersListOfAProductWithoutBoards) {
  board->Fixtures()->SetCurrent(MainSet());
  auto empty = CurrentSession().System().Products().Add("EMPTY");
  LoadForm();
  const auto full = Run(product->Key() + "PRReport|ProbePartNums|");
  EXPECT_EQ(form.page.statusCount, "Count: 2");
  const auto lines = Run(empty->Key() + "PRReport|ProbePartNums|");
  EXPECT_EQ(lines, std::vector<std::string>(full.begin(), full.begin() + 6));
  EXPECT_EQ(lines.back().rfind("!---", 0), 0u);
  EXPECT_EQ(form.page.statusReport, "Standard Probe Part Numbers Report");
  EXPECT_EQ(form.page.statusCount, "Count: 0");
}

}  // namespace
}  // namespace qx::test
