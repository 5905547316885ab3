/*
 * Prepares the probe label font for the system's fixtures, keeps the look of the view arrow and
 * supplies a shared scratch drawing object. The arrow look is held twice, in ViewHelpers() and in
 * the main views, and gsSetArrowSettings writes both when main views exist. The font helpers at
 * the end touch only their arguments.
 */
#include "app/views/view_fonts.h"

#include "app/base/main_window_services.h"
#include "app/base/probe_fonts.h"
#include "app/views/main_views.h"
#include "app/views/view_helper_state.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/conversions.h"

namespace qx {

namespace {
constexpr char kFontsGeneralDrawKey[] = "GeneralDraw";
}

void gsApplyProbesScreenFont(qsb::System& system) {
  platform::FontSpec font;
  font.name = gfPickFontName(false);
  font.size = 8.0f;
  gsLoadFontSetting(kProbesScreenFont, font, false);
  gsSetFixturesFont(system, font);
}

// The defaults are the member initialisers of ViewArrowSettings, so a change there changes this
// reset too.
void gsSetDefaultArrowSettings() { gsSetArrowSettings(ViewArrowSettings{}); }

void gsSetArrowSettings(const ViewArrowSettings& arrows) {
  ViewHelpers().arrows = arrows;
  // The board views keep arrow 1's look for their own pointing (view, grid and schematic arrows).
  if (MainViews* views = gfMainViews()) {
    views->gArrowColor = arrows.gArrow1Color;
    views->gArrowType = arrows.gArrow1Type;
    views->gArrowWidth = arrows.gArrow1Width;
  }
}

std::shared_ptr<qsb::DrawingObject> gfGetEmptyGeneralDraw(qsb::Quorvex* view) {
  if (!view) return nullptr;
  try {
    qsb::DrawingObjects& objects = view->System().DrawingObjects();
    // The object is shared by its key, so a second call wipes what an earlier caller drew.
    if (auto object = objects.Item(kFontsGeneralDrawKey)) {
      object->CutAllElements();
      return object;
    }
    return objects.Add(kFontsGeneralDrawKey);
  } catch (...) {
    // A failure reaches the caller as null, the same answer as for no view.
    return nullptr;
  }
}

std::string gfFontCaption(const platform::FontSpec* font) {
  if (!font) return {};
  return font->name + ", " + platform::FormatSingle(font->size);
}

void gsCopyFont(const platform::FontSpec* source, platform::FontSpec* target) {
  if (!source || !target) return;
  target->name = source->name;
  target->size = source->size;
  target->bold = source->bold;
  target->italic = source->italic;
}

}  // namespace qx
