#include "app/model/probe_numbering.h"

#include "platform/ui/combo_box.h"

namespace qx {

void gsFillNumberingOrderCombo(platform::ComboBox& box) {
  static const char* const kOrders[] = {
      "Left-Right, Top-Bottom", "Left-Right, Bottom-Top", "Right-Left, Top-Bottom", "Right-Left, Bottom-Top",
      "Top-Bottom, Left-Right", "Top-Bottom, Right-Left", "Bottom-Top, Left-Right", "Bottom-Top, Right-Left"};
  box.Clear();
  for (const char* order : kOrders) box.AddItem(order);
  box.SetListIndex(0);
}

}  // namespace qx
