// Readiness of the board set-up: net classes, power supplies, plate datum, outline, tooling holes
// and parts without a device, under the test plan presets.
#include <gtest/gtest.h>

#include <memory>

#include "app/testers/setup_completion.h"
#include "app/testers/tester_list.h"
#include "app/testers/tester_selection.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/power.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "tests/app/shell/one_board_fixture.h"

namespace qx::test {
namespace {

using NC = qsb::qviGCNetClass;

class SetupCompletionTest : public OneBoardTest {
 protected:
  void Plan(int preset) {
    auto& s = TesterTrack();
    gsResetJobCriteria(preset, s.gTesterList, s.gCBDefList, s.gProbesList);
    gsPublishTesterRules();
  }
};

TEST_F(SetupCompletionTest, NetClassesAndPowerSupplies) {
  auto signal = board->Nets()->Add("SIG");
  Plan(0);
  EXPECT_EQ(gfGetNetClassCompletion(board.get(), NC::qvNCFixed), 0);
  EXPECT_EQ(gfGetNetClassCompletion(board.get(), NC::qvNCGround), 0);
  EXPECT_EQ(gfGetNetClassCompletion(nullptr, NC::qvNCGround), 0);
  EXPECT_EQ(gfGetPowerSuppliesCompletion(*board), 0);
  Plan(2);
  EXPECT_EQ(gfGetNetClassCompletion(board.get(), NC::qvNCFixed), 1);
  Plan(1);
  EXPECT_EQ(gfGetPowerSuppliesCompletion(*board), 1);
  EXPECT_EQ(gfGetNetClassCompletion(board.get(), NC::qvNCGround), 0);

  auto vcc = board->Nets()->Add("VCC");
  vcc->PowerSupplyDef("VCC", "5", "2", "");  // no reference net yet; the net becomes fixed
  for (int preset : {0, 2, 3}) {
    Plan(preset);
    EXPECT_EQ(gfGetNetClassCompletion(board.get(), NC::qvNCFixed), 2) << preset;
  }
  Plan(0);
  EXPECT_EQ(gfGetPowerSupplyCompletion(vcc.get()), 0);
  EXPECT_EQ(gfGetPowerSuppliesCompletion(*board), 0);
  EXPECT_EQ(gfGetPowerSupplyCompletion(signal.get()), 1);  // a net without a supply
  Plan(1);
  EXPECT_EQ(gfGetPowerSupplyCompletion(vcc.get()), 1);
  EXPECT_EQ(gfGetPowerSuppliesCompletion(*board), 1);
  vcc->Power()->SetNetReference("GND");
  Plan(0);
  // Every value given: the net's supply is defined whatever its number (the number is checked on
  // the supply node's "I" child only).
  for (int32_t number : {0, 17, -3, 16}) {
    vcc->Power()->SetID(number);
    EXPECT_EQ(gfGetPowerSupplyCompletion(vcc.get()), 2) << number;
  }
  EXPECT_EQ(gfGetPowerSuppliesCompletion(*board), 2);
  vcc->Power()->SetCurrentLimit(0);
  EXPECT_EQ(gfGetPowerSuppliesCompletion(*board), 0);
}

TEST_F(SetupCompletionTest, PlateOutlineToolingAndDevices) {
  qsb::Plate plate;
  EXPECT_EQ(gfGetPlateCompletion(&plate), 0);
  plate.SetYDatum(1.5f);
  EXPECT_EQ(gfGetPlateCompletion(&plate), 2);
  EXPECT_EQ(gfGetPlateCompletion(nullptr), 0);

  Plan(3);  // the outline and the tooling holes do not depend on the plan
  EXPECT_EQ(gfGetBoardOutlineCompletion(*board), 0);
  auto polygon = board->Outline()->PolyGon("", "", "");
  ASSERT_TRUE(polygon);
  polygon->VertexAdd(0, qsb::qviPolyGonElementType::qvPGDStartAt, 0, 0);
  polygon->VertexAdd(0, qsb::qviPolyGonElementType::qvPGDLINETO, 1, 0);
  polygon->VertexAdd(0, qsb::qviPolyGonElementType::qvPGDLINETO, 1, 1);
  polygon->VertexAdd(0, qsb::qviPolyGonElementType::qvPGDLINETO, 0, 1);
  ASSERT_FALSE(polygon->Closed());
  EXPECT_EQ(gfGetBoardOutlineCompletion(*board), 0);
  polygon->VertexAdd(0, qsb::qviPolyGonElementType::qvPGDLINETO, 0, 0);
  ASSERT_TRUE(polygon->Closed());
  EXPECT_EQ(gfGetBoardOutlineCompletion(*board), 2);

  EXPECT_EQ(gfGetToolingHolesCompletion(*board), 0);
  auto electrical = board->DrillCollection()->Add("E");
  electrical->SetHoleType(qsb::qviGCHoleType::qvHTElectrical);
  electrical->DrillAdd(0, 0, 0.04f, true);
  EXPECT_EQ(gfGetToolingHolesCompletion(*board), 0);
  auto tooling = board->DrillCollection()->Add("T");
  tooling->SetHoleType(qsb::qviGCHoleType::qvHTTooling);
  tooling->DrillAdd(0, 0, 0.125f, false);
  tooling->DrillAdd(5, 0, 0.125f, false);
  EXPECT_EQ(gfGetToolingHolesCompletion(*board), 2);
  // The board's tooling drill is its last tooling table: the holes of an earlier one, which its
  // node does not list, do not count.
  auto later = board->DrillCollection()->Add("T2");
  later->SetHoleType(qsb::qviGCHoleType::qvHTTooling);
  EXPECT_EQ(gfGetToolingHolesCompletion(*board), 0);
  later->DrillAdd(1, 1, 0.125f, false);
  EXPECT_EQ(gfGetToolingHolesCompletion(*board), 2);

  auto r1 = board->Parts()->Add("R1");
  r1->SetDevice(std::make_shared<qsb::Device>("RES_1K"));
  Plan(0);
  EXPECT_EQ(gfGetPartsDeviceCompletion(*board), 2);
  board->Parts()->Add("R2");
  EXPECT_EQ(gfGetPartsDeviceCompletion(*board), 0);
  Plan(1);
  EXPECT_EQ(gfGetPartsDeviceCompletion(*board), 1);
}

}  // namespace
}  // namespace qx::test
