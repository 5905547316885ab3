/*
 * Checks that one library reset restores the start values of state spread over many modules, and
 * that a scripted event pump can cancel a loop at a chosen call. The reset tests change values,
 * call ResetLibraryState and read them back through the same accessors. The pump test goes through
 * the platform services instead, which have their own reset.
 */
#include "boardlib/core/library_state.h"

#include "boardlib/fixtures/cutout_drag.h"
#include "boardlib/geometry/pick_radius.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/model/model_state.h"
#include "boardlib/nets/nets_state.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/shapes/gcpolygon_draw_state.h"
#include "boardlib/views/view_state.h"
#include "platform/services.h"
#include "platform/ui/event_pump.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb::test {
namespace {

class LibraryStateTest : public LibraryTest {};

TEST_F(LibraryStateTest, ResetPutsStartValuesBack) {
  CurrentReadContext().SetVersion({5, 0, 0});
  State().pointLocale = false;
  State().cancelRequested = true;
  ResetLibraryState();
  EXPECT_EQ(CurrentReadContext().ListSeparator(), "|");
  EXPECT_TRUE(State().pointLocale);
  EXPECT_FALSE(State().cancelRequested);
}

// Each area keeps its values behind its own accessor; the library's reset reaches every one.
TEST_F(LibraryStateTest, ResetPutsEveryAreasValuesBack) {
  struct Area {
    const char* name;
    void (*change)();
    bool (*atStart)();
  };
  // The lambdas capture nothing, so they convert to plain function pointers. The layers row runs
  // the other way from the flags around it: Part starts true, so its change sets false.
  const Area areas[] = {
      {"views", [] { ViewsState().loading = true; }, [] { return !ViewsState().loading; }},
      {"rendering", [] { RenderingState().overlayPen = 1; }, [] { return RenderingState().overlayPen == 0; }},
      {"printing", [] { PrintingState().printPageOn = true; }, [] { return !PrintingState().printPageOn; }},
      {"model", [] { ModelRootState().compiling = true; }, [] { return !ModelRootState().compiling; }},
      {"layers", [] { LayersState().popUpFields.Part = false; },
       [] { return LayersState().popUpFields.Part; }},
      {"nets", [] { NetsState().visibilityChanged = true; }, [] { return !NetsState().visibilityChanged; }},
      {"polygon drag", [] { PolyGonDrag().active = true; }, [] { return !PolyGonDrag().active; }},
      {"cutout drag", [] { CutoutDrag().active = true; }, [] { return !CutoutDrag().active; }},
      {"pick radius", [] { SetPickRadius(0.1f); }, [] { return PickRadius() == kDefaultPickRadius; }},
  };
  for (const Area& a : areas) {
    a.change();
    // Proves the change took hold; without it, a change that did nothing would let the check after
    // the reset pass.
    EXPECT_FALSE(a.atStart()) << a.name;
    ResetLibraryState();
    EXPECT_TRUE(a.atStart()) << a.name;
  }
}

TEST_F(LibraryStateTest, ScriptedPumpCancelsAtTheChosenCall) {
  // The callback runs on the third DoEvents call.
  auto pump = std::make_shared<platform::ScriptedEventPump>(3, [] { State().cancelRequested = true; });
  platform::SetEventPump(pump);
  int items = 0;
  for (int i = 0; i < 10; ++i) {
    platform::DoEvents();
    // The flag is tested after the pump and before the count: calls 1 and 2 each count an item,
    // call 3 sets the flag and the loop ends with 2 items.
    if (State().cancelRequested) break;
    ++items;
  }
  EXPECT_EQ(items, 2);
  EXPECT_EQ(pump->Calls(), 3);
  // The local pointer keeps the scripted pump alive after the services let go of it, so its count
  // can still be read and must stay at 3.
  platform::ResetServices();
  platform::DoEvents();  // the null pump again
  EXPECT_EQ(pump->Calls(), 3);
}

}  // namespace
}  // namespace qsb::test
