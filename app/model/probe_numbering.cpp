#include "app/model/probe_numbering.h"

#include <string>

#include "boardlib/fixtures/fixture.h"
#include "platform/core/conversions.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/messages.h"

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

namespace qx {

bool gfPromptTestPointNumber(int32_t index, int32_t& number, qsb::Fixture& set) {
  if (index < 1 || index > set.TPCount()) return false;
  const std::string answer = platform::InputBox("Enter the new number!", "Edit Test Point",
                                                platform::FormatInt(set.TPNumber(index)));
  int32_t value = 0;
  if (answer.empty() || !platform::TryParseInt32(answer, value) || value < 0) return false;
  set.SetTPNumber(index, value);
  number = value;
  return true;
}

}  // namespace qx
