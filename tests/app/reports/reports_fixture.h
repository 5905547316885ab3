/*
 * SetUp builds one product with a board and a plate, and leaves the form unloaded, so that a test
 * can still add boards or drill tables before it calls LoadForm. Run then takes a node key, put
 * together from the key helpers and a report name, and returns the preview lines. Those are
 * compared with golden files or with files the form wrote, both split into lines without their
 * line endings. Form options stay as set from one Run to the next within a test.
 */
#pragma once
// A program with one product in the session's model: board "B1" with three test points of the
// main set (one on a pad), two nets without probes (one a no-connect), an electrical drill table
// and a tooling table; a plate with the five drill drawing objects and a "TRPK|" transfer set.
// The reports window logic over it, dated 2026-12-18.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/drill_defs.h"
#include "app/reports/reports_form.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/drawing_objects.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {

class ReportsTest : public ShellTest {
 protected:
  // The product has to exist before AddBoard and AddPlate, which both add to it. The drill
  // definitions are assigned as a whole, so changes an earlier test made to that list do not carry
  // over.
  void SetUp() override {
    ShellTest::SetUp();
    gsFillProbeTypeTable(ProbeTypeTable());
    product = CurrentSession().System().Products().Add("PROD");
    board = AddBoard("B1");
    AddPlate();
    // Definitions: 0.040 is tool 7, and 9 is the highest number.
    gDrillDefs().defs = {DrillDef{"Seven", 0.040f, 0, 0, 0, 0, 0, 0, 0, "", 7, "", 0},
                         DrillDef{"Nine", 0.100f, 0, 0, 0, 0, 0, 0, 0, "", 9, "", 0}};
  }
  // The form was loaded with the session's system, so it is unloaded before the base class takes
  // its own state down.
  void TearDown() override {
    form.Unload();
    ShellTest::TearDown();
  }

  // Each call builds the same content, so a second board doubles what an all-boards run lists. The
  // instance name shows in the report as "B1(1)". The board member stays as it is; SetUp alone
  // assigns it.
  std::shared_ptr<qsb::CircuitBoard> AddBoard(const std::string& name, const std::string& key = {}) {
    auto b = product->CircuitBoards().Add(name, key);
    b->SetName(name);
    b->SetInstanceName("1");
    auto& layers = *b->Layers();
    auto top = layers.Add("TOP", qsb::qviLayerTypes::qvLTTrace, "Top");
    top->SetSurface(qsb::qviSides::qvTop);
    auto bottom = layers.Add("BOTTOM", qsb::qviLayerTypes::qvLTTrace, "Bottom");
    bottom->SetSurface(qsb::qviSides::qvBottom);
    auto& nets = *b->Nets();
    // TP3 is on N1, TP2 on N2 and TP1 on GND, so the order by net is TP3, TP2, TP1, the reverse of
    // the order by number.
    const int32_t n1 = nets.Add("N1")->ID(), n2 = nets.Add("N2")->ID(), gnd = nets.Add("GND")->ID();
    nets.Add("SPARE")->SetNoConnect(false);
    nets.Add("NCNET")->SetNoConnect(true);
    // The pad, TP3 and the first electrical hole share the position (1.0, 1.0); move them
    // together.
    top->AddPad1(qsb::qviShapesTypes::qvSTRectangle, 1.0f, 1.0f, 0.06f, 0.05f, 0, 0, n1,
                 qsb::qviAccessType::qvATAccessible, "TH Pin:J1-2,Drill (35)");
    auto set = b->Fixtures()->Add("MFK|", "MFK|");
    // The points go in as 3, 1, 2, so a list that runs 1, 2, 3 proves that the report sorted them.
    const int32_t tp3 = set->TPAddWithNet(3, "TP3,A", 1.0f, 1.0f, qsb::qviSides::qvTop, 0.05f, n1);
    set->SetTPFamily(tp3, 1);
    set->SetTPPartNumber(tp3, "P-100");
    set->SetTPFamily(set->TPAddWithNet(1, "TP1", 2.25f, 0.5f, qsb::qviSides::qvBottom, 0.039f, gnd), 2);
    set->SetTPFamily(set->TPAddWithNet(2, "TP2", 0.5f, 2.0f, qsb::qviSides::qvTop, 0.05f, n2), 1);
    auto r1 = b->Parts()->Add("R1", qsb::qviSides::qvTop, 1.5f, 2.0f, 0.1f, 0.05f);
    r1->SetDescription("RES 10K 0603");
    r1->SetValue("10K");
    r1->SetTolerance("5%");
    r1->SetRating("0.1W");
    b->Parts()->Add("CONNECTOR_J1_LONG_NAME", qsb::qviSides::qvBoth, 3.0f, 1.0f, 0.5f, 0.25f)->SetDescription(
        "HEADER, 2 ROWS");
    b->Parts()->Add("U2", qsb::qviSides::qvBottom, 0.5f, 0.75f, 0.2f, 0.3f)->SetValue("LM358");
    auto electrical = b->DrillCollection()->Add("ELEC", "ELEC");
    electrical->SetHoleType(qsb::qviGCHoleType::qvHTElectrical);
    electrical->SetFromLayer("TOP");
    electrical->SetToLayer("BOTTOM");
    // 0.040 matches a drill definition and becomes T07; 0.035 has none and becomes T10, one above
    // the highest defined number, 9.
    electrical->DrillAdd(1.0f, 1.0f, 0.035f, true);
    electrical->DrillAdd(1.5f, 1.0f, 0.035f, true);
    electrical->DrillAdd(2.0f, 0.5f, 0.040f, true);
    auto tooling = b->DrillCollection()->Add("TOOL", "TOOL");
    tooling->SetHoleType(qsb::qviGCHoleType::qvHTTooling);
    tooling->DrillAdd(0.1f, 0.1f, 0.125f, false);
    tooling->DrillAdd(3.9f, 0.1f, 0.125f, false);
    return b;
  }

  void AddPlate() {
    plate = std::make_shared<qsb::Plate>();
    plate->SetKey("PL1|");
    plate->SetName("Probe");
    product->Plates().Add(plate, "PL1|");
    auto transfer = std::make_shared<qsb::Fixture>();
    transfer->SetKey("TRPK|1");
    transfer->SetTPFamily(transfer->TPAdd(5, "T5", 0.25f, 0.75f, qsb::qviSides::qvTop, 0.05f), 0);
    transfer->SetTPFamily(transfer->TPAdd(4, "T4", 1.25f, 0.5f, qsb::qviSides::qvBottom, 0.05f), 0);
    plate->Fixtures().Add(transfer, "TRPK|1");
    auto& objects = plate->DrawingObjects();
    const qsb::qviDrawingShapes circle = qsb::qviDrawingShapes::qvDSCircle;
    auto drill = objects.Add("MNDK|");
    drill->SetName("Plate Drill");
    // 0.0175 and 0.02 are half of the board's hole sizes 0.035 and 0.040. These three circles give
    // the plate's program three holes and two tools.
    drill->ElementAdd(circle, 0.5f, 0.5f, 0, 0, 0.0175f);
    drill->ElementAdd(circle, 1.0f, 0.5f, 0, 0, 0.0175f);
    drill->ElementAdd(circle, 1.0f, 1.5f, 0, 0, 0.02f);
    // This circle must stay out of the drill program: the tests expect neither a hole at (2.0,
    // 2.0) nor a third tool.
    drill->ElementAdd(circle, 2.0f, 2.0f, 0, 0, 0.3f, qsb::qviFillStyle::qvFillSolid, 0, 0, 0, false, 0, -5);
    objects.Add("PPRK|")->ElementAdd(circle, 0.3f, 0.3f, 0, 0, 0.05f);
    auto jets = objects.Add("TJP|");
    jets->ElementAdd(qsb::qviDrawingShapes::qvDSRectangle, 1.0f, 1.0f, 1.5f, 1.25f, 0,
                     qsb::qviFillStyle::qvFillSolid, 0, 0, 0, false, 0, 1, "U7");
    // Keep this object at one element: a test cuts element 1 to get an empty drill object.
    objects.Add("PGPK|")->ElementAdd(circle, 0.1f, 3.0f, 0, 0, 0.0625f);
    objects.Add("TODK|")->ElementAdd(circle, 0.2f, 0.2f, 0, 0, 0.0625f);
  }

  std::shared_ptr<qsb::Fixture> MainSet() const { return board->Fixtures()->Item(std::string_view("MFK|")); }

  // The report lines of a node run into the preview.
  std::vector<std::string> Run(const std::string& key) {
    // A failed run is reported but does not stop the test, and the lines returned are then
    // whatever the preview holds. The result is a copy, so a later run leaves it unchanged.
    // PrintToFile afterwards writes the same node.
    EXPECT_TRUE(form.RunIntoPreview(key)) << key;
    return form.page.preview;
  }
  void LoadForm() {
    // A fixed date keeps the report text equal to the golden files on any day.
    form.page.dateText = "2026-12-18";
    form.Load(CurrentSession().System());
  }
  // Node keys of the fixture's board and plate.
  std::string BoardKey(const std::shared_ptr<qsb::CircuitBoard>& b = nullptr) const {
    return product->Key() + "CBReport|" + (b ? b : board)->Key() + "|";
  }
  std::string SetKey(const std::shared_ptr<qsb::CircuitBoard>& b = nullptr) const { return BoardKey(b) + "POS|MFK|"; }
  std::string PlateKey() const { return product->Key() + "PRReport|Plates|PL1|PltReport|"; }
  // The key ends in the table's ID, not its key, with no "|" after it: for ID 1, adding "NCDrill|"
  // gives "Drill|1NCDrill|". The table must exist on the board member, as the result of Item is
  // used unchecked.
  std::string DrillFileKey(const std::string& drillKey) const {
    return BoardKey() + "Drill|" + std::to_string(board->DrillCollection()->Item(std::string_view(drillKey))->ID());
  }

  static std::vector<std::string> GoldenLines(const std::string& name) {
    std::ifstream in(std::string(QUORVEX_TEST_DATA) + "/app/reports/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
      // Binary mode keeps the carriage return, so it is dropped here and files with either line
      // ending compare equal.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  // A newline at the end of the text adds no empty last line, so a written file can equal the
  // preview line for line.
  static std::vector<std::string> SplitFileLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }

  frmReports form;
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Plate> plate;
};

}  // namespace qx::test
