/*
 * Shows the part test window first, then hands it the part and kind; without main views it does
 * nothing.
 */
#include "app/views/part_test_form_calls.h"

#include "app/views/main_views.h"
#include "app/views/tool_window_followers.h"

namespace qx {

void gsShowPartTestForm(int32_t kind, qsb::Part* part) {
  MainViews* views = gfMainViews();
  if (!views) return;
  views->Calls().ShowForm("frmPartTests");
  views->Followers().Follow("frmPartTests", [&](ToolWindowFollower& f) { f.SetPartTest(part, kind); });
}

}  // namespace qx
