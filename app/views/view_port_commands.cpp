// The view port menu's commands for one board view.
#include "app/views/view_port_commands.h"

#include "app/base/model_lookups.h"
#include "app/base/plate_objects.h"
#include "app/testers/grid_design.h"
#include "app/model/tester_options.h"
#include "app/views/display_switches.h"
#include "app/views/test_head_overlays.h"
#include "app/views/main_views.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/error.h"
#include "platform/ui/messages.h"

namespace qx {

bool gfViewPortCommandBuilt(int32_t index) {
  switch (index) {
    case 0:
    case 1:
    case 4:
    case 5:
    case 6:
    case 8:
    case 12:
    case 13:
    case 14:
    case 15: return true;
    default: return false;
  }
}

void psViewPortCommand(MainViews& views, qsb::Quorvex& view, int32_t index) {
  try {
    switch (index) {
      case 0:
      case 1: {
        const qsb::qviSides side = index == 0 ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom;
        views.SetSideView(static_cast<int32_t>(side));
        view.SetSide(side);
        break;
      }
      case 4:
        // The whole current product, plates and all; the view-port toolbar's "Fit Circuit Board
        // In View" fits the board alone.
        if (auto product = views.CurrentProduct()) view.FitObjectInView(qsb::ViewObject(product.get()), 80);
        break;
      case 5: view.SetViewPortZoom(view.ViewPortZoom() * 1.25f); break;
      case 6: view.SetViewPortZoom(view.ViewPortZoom() * 0.75f); break;
      case 8: ClearAllHighlights(views); break;
      case 12:
      case 13:
      case 14:
      case 15:
        views.SetCircuitBoardView(index - 12);
        views.RedrawAll();
        break;
      default: break;
    }
  } catch (...) {
  }
}

void gsSetFixturePinsVisible(MainViews& views, const char* key, bool shown) {
  try {
    if (qsb::System* system = qsb::System::Current()) {
      const std::string_view which(key);
      if (which == "PPNS|") gsSetPersonalityPinsVisible(*system, shown);
      else if (which == "DNS|") gsSetDrilledPinsVisible(*system, shown);
      else if (which == "BPS|") gsSetBlockedPinsVisible(*system, shown);
    }
  } catch (...) {
  }
  views.RedrawViewPorts();
}

bool gfIsTesterGridButton(const std::string& key) {
  for (const char* k : {"Grid", "AlignPins", "Cards", "BRCs", "Modules", "PPins", "DPins", "BPins"})
    if (key == k) return true;
  return false;
}

bool ps3070ButtonClick(MainViews& views, const std::string& key, bool shown) {
  if (!gfIsTesterGridButton(key)) return false;
  try {
    qsb::Product* product = views.CurrentProduct().get();
    TestHeadOverlayHolders& held = gTestHeadOverlays();
    gsHideFixtureOverlays(product, held.personalityPins, held.drilledPins, held.blockedPins);
    const int32_t banks = TesterOptions().FixtureSize;
    if (key == "Grid") {
      if (const auto& grid = views.Quorvex1().Grid()) gsShow3070Grid(shown, *grid, product);
    } else if (key == "AlignPins") {
      gsShowAlignPins(shown, held.personalityPins.get(), product);
    } else if (key == "Cards") {
      gsShowCards(shown, banks, false, product);
    } else if (key == "BRCs") {
      gsShowBRCGrid(shown, banks, false, product);
    } else if (key == "Modules") {
      gsShowModules(shown, banks, product);
    } else {
      gsSetFixturePinsVisible(views, key == "PPins" ? "PPNS|" : key == "DPins" ? "DNS|" : "BPS|", shown);
      return true;  // that redrew
    }
  } catch (const platform::Error& e) {
    platform::MsgBox(e.Description());
  } catch (...) {
  }
  views.RedrawViewPorts();
  return true;
}

void SetGridView(MainViews& views, bool show) {
  const std::shared_ptr<qsb::GridView>& grid = views.Quorvex1().Grid();
  if (!grid) return;
  if (grid->View() == qsb::qviGridView::qvGVNone) grid->SetView(qsb::qviGridView::qvGVRuler);
  grid->SetVisible(show);
  views.Calls().SetMenuChecked("GridMenu", -1, show);
  views.Calls().SetToolbarButton(0, "ShowGrid", "", show ? 1 : 0, "");
}

}  // namespace qx
