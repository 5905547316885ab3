// The parts pass and the names pass of a board side.
#include <memory>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/packages/gc_package_draw.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/parts/parts_draw.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/rendering/parts_draw_helpers.h"
#include "boardlib/rendering/pens.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/rendering/render_target.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/font.h"
#include "platform/ui/surface.h"

namespace qsb {
namespace {

// Draws the parts of one board side in two separate passes, bodies in one and names in the other,
// on the screen or the printer. Both passes do nothing when the parts are hidden or the cancel
// flag is already set, and both handle window messages between parts on the screen, so that flag,
// held by reference, can change in mid-pass. Pen slot 0 of the rendering state is shared: it holds
// the values last chosen for the surface, so code that changes the surface's pen, fill or font
// here must keep the slot in step.
constexpr int32_t kWhite = 16777215;
constexpr float kDefaultNameSize = 7.8f;
constexpr float kSmallestPrintedTry = 3.2f;
constexpr int kPrintedTries = 51;

// A part on both sides belongs to whichever side is asked for, so the see-through pass, which
// takes the parts failing this test, never draws it a second time.
bool OnSide(const Part& part, qviSides side) {
  return part.Side() == side || part.Side() == qviSides::qvBoth;
}

platform::DrawMode ModeOf(int16_t mode) { return static_cast<platform::DrawMode>(mode); }

// Every tenth part on the screen: window messages run, then the surface gets back the pen the
// pass keeps in the pen cache.
bool RefreshAfterTenth(int32_t& count, int16_t& cancel, platform::DrawingSurface& surface, bool toScreen,
                       bool withFillStyle) {
  // When printing, the short circuit leaves the count alone and no messages run. On the screen,
  // parts 10, 20, 30 and so on get past this line.
  if (!toScreen || ++count % 10 != 0) return cancel == 0;
  platform::DoEvents();
  PenSlot& cache = RenderingState().penSlots[0];
  try {
    // An overlay pen overrides the cached mode, which is why the see-through pass can cache 7 even
    // while it draws with NotXorPen.
    surface.SetDrawMode(RenderingState().overlayPen != 0 ? platform::DrawMode::NotXorPen
                                                         : ModeOf(cache.drawMode));
    if (!State().fixedColorDraw) {
      surface.SetFillColor(cache.fillColor);
      surface.SetForeColor(cache.foreColor);
    }
    if (withFillStyle) surface.SetFillStyle(static_cast<platform::FillStyle>(cache.fillStyle));
    surface.SetDrawWidth(2);
    cache.drawWidth = 2;
  } catch (...) {
  }
  // Read again after the messages have run, since one of them may have set the flag; false ends
  // the caller's pass.
  return cancel == 0;
}

}  // namespace

void Parts::SetVisible(bool v) {
  visible_ = v;
  // Without an owner only the collection's own flag changes.
  if (owner_) owner_->InView()->SetDefaultShowParts(v);
}

void psDrawParts(Parts& parts, int16_t& cancel, platform::DrawingSurface& surface, bool toScreen,
                 qviSides side, const ViewWindow& window, int32_t backColor, const ShapeTables& tables,
                 bool highlightCurrent) {
  if (!parts.Visible() || cancel) return;
  int32_t outline = gfViewColor(kViewPartsOutline).Screen;
  if (gfPrintingParts(toScreen) || gfPrintPaletteParts(toScreen)) {
    outline = gfPaletteViewColor(kViewPartsOutline);
    if (!gfPrintPaletteParts(toScreen)) {
      platform::DrawingSurface& printer = gfDrawTarget(surface, false);
      try {
        printer.SetDrawMode(platform::DrawMode::CopyPen);
        printer.SetDrawWidth(1);
        printer.SetForeColor(outline);
      } catch (...) {
      }
    }
  }
  try {
    gsSetDrawPen(surface, outline, 0, 0, static_cast<int16_t>(platform::DrawMode::CopyPen), 2, 0);
  } catch (...) {
  }

  const bool zeroPins = parts.ShowZeroPinParts();
  const bool testJet = parts.DrawTestJet();
  const std::string& testerKey = parts.TesterKey();
  int32_t count = 0;
  for (const auto& part : parts) {
    if (!OnSide(*part, side)) continue;
    psDrawPart(*part, cancel, surface, toScreen, side, 2, window, true, tables, false, zeroPins, false,
               testJet, testerKey);
    if (cancel) return;
    if (!RefreshAfterTenth(count, cancel, surface, toScreen, false)) return;
  }

  // Drawn after the loop so that the current part lies over its neighbours.
  const auto& current = parts.Current();
  if (current && highlightCurrent && current->FillStyle() == qviFillStyle::qvFillSolid &&
      OnSide(*current, side))
    psDrawPart(*current, cancel, surface, toScreen, side, 2, window, true, tables, false, zeroPins, true,
               testJet, testerKey);
  if (!parts.ViewBothSides() || cancel) return;

  PenSlot& cache = RenderingState().penSlots[0];
  bool white = false;
  try {
    surface.SetFillStyle(platform::FillStyle::Transparent);
    cache.fillStyle = 1;
    // The pen colour shows unchanged in NotXor on white and in Xor on black. The numbers put in
    // the cache must match the DrawMode values, because the refresh after every tenth part casts
    // them back.
    if (backColor == kWhite) {
      surface.SetDrawMode(platform::DrawMode::NotXorPen);
      cache.drawMode = 10;
      surface.SetFillStyle(platform::FillStyle::Solid);
      cache.fillStyle = 0;
      // Set last, so it stays false if one of the surface calls above throws.
      white = true;
    } else {
      surface.SetDrawMode(RenderingState().overlayPen != 0 ? platform::DrawMode::NotXorPen
                                                           : platform::DrawMode::XorPen);
      cache.drawMode = 7;
      surface.SetFillStyle(platform::FillStyle::Transparent);
      cache.fillStyle = 1;
    }
    if (!State().fixedColorDraw) surface.SetForeColor(outline);
  } catch (...) {
  }
  // Starts the count of ten afresh for the second loop.
  count = 0;
  for (const auto& part : parts) {
    if (OnSide(*part, side)) continue;
    psDrawPart(*part, cancel, surface, toScreen, side, 2, window, white, tables, true, zeroPins, false,
               testJet, testerKey);
    if (cancel) return;
    if (!RefreshAfterTenth(count, cancel, surface, toScreen, true)) return;
  }
}

void psDrawPartNames(Parts& parts, int16_t& cancel, platform::DrawingSurface& surface, bool toScreen,
                     qviSides side, const ViewWindow& window) {
  if (!parts.Visible() || !parts.PrintNames() || cancel) return;
  if (!parts.Font()) {
    auto font = std::make_shared<platform::FontSpec>();
    font->name = surface.Font().name;
    font->size = kDefaultNameSize;
    parts.SetFont(font);
  }
  // A copy, so a font change made while messages run does not affect this pass; the font colour,
  // however, is read anew for each part.
  const platform::FontSpec font = *parts.Font();
  const bool cannotTurn = pfIsMSFont(font.name);
  float size = font.size;
  float textHeight = 0;
  PenSlot& cache = RenderingState().penSlots[0];
  platform::DrawingSurface& printer = gfDrawTarget(surface, false);
  try {
    if (toScreen) {
      if (gfPrintPaletteParts(true)) {
        size = font.size * PrintingState().previewFontScale;
        // Names too small to read in the preview are left out: 7.8 points at a scale of 0.25 gives
        // 1.95, and the pass ends before the surface is touched.
        if (size < 2) return;
      }
      if (!State().fixedColorDraw) surface.SetForeColor(parts.FontColor());
      cache.foreColor = parts.FontColor();
      platform::FontSpec f = surface.Font();
      f.size = size;
      f.name = font.name;
      surface.SetFont(f);
      cache.fontSize = size;
      // Measured only after the font is set, because the height depends on it.
      textHeight = static_cast<float>(surface.TextHeight("A"));
    } else {
      printer.SetDrawMode(platform::DrawMode::CopyPen);
      printer.SetForeColor(0);
      printer.SetFillStyle(platform::FillStyle::Transparent);
      platform::FontSpec f = printer.Font();
      f.name = font.name;
      f.size = font.size;
      printer.SetFont(f);
      textHeight = static_cast<float>(printer.TextHeight("A"));
    }
  } catch (...) {
  }

  const bool zeroPins = parts.ShowZeroPinParts();
  for (const auto& part : parts) {
    if (!OnSide(*part, side)) continue;
    try {
      // Drawing a name or running messages may have changed the slot, so size and colour are
      // compared for each part and set again only where they differ.
      if (cache.fontSize != size) {
        platform::FontSpec f = surface.Font();
        f.size = size;
        surface.SetFont(f);
        cache.fontSize = size;
      }
      if (cache.foreColor != parts.FontColor()) {
        if (!State().fixedColorDraw) surface.SetForeColor(parts.FontColor());
        cache.foreColor = parts.FontColor();
      }
    } catch (...) {
    }
    if (toScreen) {
      pfDrawPartName(*part, surface, true, font.name, size, font.bold, window, textHeight, zeroPins,
                     cannotTurn);
    } else {
      float s = font.size;
      // From 7.8 points the sizes run 7.3, 6.8 and on to 3.3, then 2.8, which is the last because
      // it is not above 3.2. The limit of 51 tries ends large fonts earlier: 40 points stops at
      // 15.
      for (int attempt = 0; attempt < kPrintedTries; ++attempt) {
        try {
          platform::FontSpec f = printer.Font();
          f.size = s;
          printer.SetFont(f);
          // The height must follow each new size, since the fit is judged with it.
          textHeight = static_cast<float>(printer.TextHeight("A"));
        } catch (...) {
        }
        if (pfDrawPartName(*part, surface, false, font.name, s, font.bold, window, textHeight, zeroPins,
                           cannotTurn))
          break;
        if (s <= kSmallestPrintedTry) break;
        s -= 0.5f;
      }
    }
    if (toScreen) platform::DoEvents();
    if (cancel) return;
  }
}

}  // namespace qsb
