#pragma once
// Logic families of the current product: the built-in sets, clearing and filling the product's
// `Families`, and the "Set Net Family" items of the net popup menu.
#include <array>
#include <string>
#include <vector>

namespace qsb {
class Family;
}

namespace qx {

// One row of the Logic Families grid.
struct FamilyRow {
  std::string Name;
  float DriveHi = 0.0f;
  float DriveLo = 0.0f;
  float ReceiveHi = 0.0f;
  float ReceiveLo = 0.0f;
  float EdgeSpeed = 0.0f;
  std::string Load;
  bool operator==(const FamilyRow&) const = default;
};

// The dialog's seven built-in rows ("CMOS" .. "FLASH_1V8").
std::vector<FamilyRow> gfBuiltInFamilyRows();

void gsClearFamilies();
void gsSetFamilyValues(qsb::Family& family, const std::string& name, float driveHi, float driveLo, float receiveHi,
                       float receiveLo, float edgeSpeed);
// The current product's families become "CMOS", "TTL" and "ECL".
void gsSetDefaultFamilies();

// The popup menu's "Set Net Family" items: 0 "Clear Family", 1 separator, 2 "ALL", then one item
// per family of the current product (at most seven, items 3 to 9); the rest hidden.
struct NetFamilyMenuItem {
  std::string caption;
  bool visible = false;
};
using NetFamilyMenu = std::array<NetFamilyMenuItem, 10>;
// The table the popup window's "Set Net Family" rows are shown from.
NetFamilyMenu& NetFamilyMenuItems();
void gsFillNetFamilyMenu(NetFamilyMenu& menu);

}  // namespace qx
