/*
 * Turns a table of built-in level sets into the families of the current session's product, and
 * lists that product's families in a menu of fixed size. Both read the product from the session
 * when called. Replacing the families does not refresh the menu here, so the caller must fill it
 * again afterwards.
 */
#include "app/testers/families.h"

#include <memory>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/tester_setup.h"
#include "boardlib/devices/family.h"
#include "boardlib/model/product.h"

namespace qx {

std::vector<FamilyRow> gfBuiltInFamilyRows() {
  return {{"CMOS", 4, 0.2f, 3.6f, 1.3f, 50, "NONE"},        {"TTL", 3.5f, 0.2f, 2, 0.6f, 100, "UP"},
          {"ECL", -0.5f, -2.7f, -1.2f, -1.5f, 150, "DOWN"}, {"FLASH_5V", 4, 0.2f, 2.4f, 0.5f, 50, "UP"},
          {"FLASH_3V3", 2.5f, 0.2f, 2, 0.3f, 100, "UP"},    {"FLASH_2V2", 2, 0.2f, 1.85f, 0.4f, 100, "UP"},
          {"FLASH_1V8", 1.7f, 0.2f, 1.25f, 0.25f, 100, "UP"}};
}

void gsClearFamilies() {
  auto product = CurrentSession().CurrentProduct();
  if (!product) return;
  // The collection counts from 1 and closes up after a removal, so taking item 1 until none is
  // left empties it.
  auto& families = product->Families();
  while (families.Count() >= 1) families.Remove(1);
}

// The name doubles as the key. The load is not set here, so a caller that has one sets it itself.
void gsSetFamilyValues(qsb::Family& family, const std::string& name, float driveHi, float driveLo, float receiveHi,
                       float receiveLo, float edgeSpeed) {
  family.SetName(name);
  family.SetKey(name);
  family.SetDriveHi(driveHi);
  family.SetDriveLo(driveLo);
  family.SetReceiveHi(receiveHi);
  family.SetReceiveLo(receiveLo);
  family.SetEdgeSpeed(edgeSpeed);
}

void gsSetDefaultFamilies() {
  auto product = CurrentSession().CurrentProduct();
  if (!product) return;
  gsClearFamilies();
  const std::vector<FamilyRow> rows = gfBuiltInFamilyRows();
  // Only the first three rows go in, so the order of the built-in table matters.
  for (size_t i = 0; i < 3; ++i) {
    auto family = std::make_shared<qsb::Family>();
    gsSetFamilyValues(*family, rows[i].Name, rows[i].DriveHi, rows[i].DriveLo, rows[i].ReceiveHi, rows[i].ReceiveLo,
                      rows[i].EdgeSpeed);
    product->Families().Add(family, rows[i].Name);
  }
}

NetFamilyMenu& NetFamilyMenuItems() {
  static NetFamilyMenu menu;
  return menu;
}

void gsFillNetFamilyMenu(NetFamilyMenu& menu) {
  menu[0] = NetFamilyMenuItem{"Clear Family", true};
  menu[1] = NetFamilyMenuItem{"-", true};
  menu[2] = NetFamilyMenuItem{"ALL", true};
  size_t next = 3;
  if (auto product = CurrentSession().CurrentProduct())
    for (const auto& family : product->Families()) {
      if (next >= menu.size()) break;
      menu[next++] = NetFamilyMenuItem{family->Name(), true};
    }
  // Unused items are hidden but keep their old captions, so readers must go by the flag.
  for (; next < menu.size(); ++next) menu[next].visible = false;
}

}  // namespace qx
