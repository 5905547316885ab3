// A part's own drawing: its body for one side and its name inside the body.
#include <cmath>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/test_jet.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/geometry/line_array.h"
#include "boardlib/geometry/view_enums.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_state.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/parts/parts_draw.h"
#include "boardlib/rendering/draw_primitives.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/rendering/line_array_renderer.h"
#include "boardlib/rendering/parts_draw_helpers.h"
#include "boardlib/rendering/pens.h"
#include "boardlib/rendering/print_primitives.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/print_text.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/rendering/render_target.h"
#include "boardlib/rendering/rotated_text.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/shapes/outline_draw.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/surface.h"

namespace qsb {
namespace {

constexpr int32_t kShadowOutline = 14671839;  // hex DFDFDF
constexpr int32_t kHiddenOutline = 9408399;   // hex 8F8F8F
constexpr int32_t kBodyLineColor = 11513775;  // hex AFAFAF
constexpr int32_t kTestJetColor = 16711935;
constexpr int32_t kTestJetFill = 16744703;

// A window bound widened by a tenth of its own magnitude, at single precision.
float WidenMax(float v) { return v > 0 ? v * 1.1f : v * 0.9f; }
// The factor depends on the sign so that the bound moves outwards: a minimum of 10 becomes 9 and
// one of -10 becomes -11. WidenMax does the reverse, turning 10 into 11 and -10 into -9. A bound
// of 0 stays 0.
float WidenMin(float v) { return v > 0 ? v * 0.9f : v * 1.1f; }

// Zero gives 0, so a text without extent causes no shift where pfDrawPartName uses the sign.
float SignOf(double v) { return v < 0 ? -1.0f : v > 0 ? 1.0f : 0.0f; }

}  // namespace

void psDrawPart(Part& part, int16_t& cancel, platform::DrawingSurface& surface, bool toScreen, qviSides side,
                int16_t penWidth, const ViewWindow& window, bool whiteBackground, const ShapeTables& tables,
                bool otherSide, bool showZeroPinParts, bool currentPart, bool testJet,
                const std::string& testerKey) {
  // The work runs in stages: leave early if nothing is to be seen, choose outline colour O, fill
  // colour F and fill style S, let the print palette replace them, set the pen, draw the body,
  // then the test jet. Later choices override earlier ones, so the order decides which colour
  // wins.
  const auto hiddenMode = static_cast<qviHiddenPartsView>(RenderingState().hiddenPartsView);
  const bool visible = part.Visible();
  if (part.PinCount() == 0 && !showZeroPinParts) return;
  if (!visible && hiddenMode == qviHiddenPartsView::qvHPVNotVisible) return;

  const float x = part.XCenter(), y = part.YCenter(), w = part.Width(), h = part.Height();
  const float minX = x - w / 2, maxX = x + w / 2, minY = y - h / 2, maxY = y + h / 2;
  // The part's box must overlap the widened window on both axes. The whole test is negated, so a
  // coordinate that is not a number fails it and the part is skipped.
  if (!(minX < WidenMax(window.maxX) && WidenMin(window.minX) < maxX && minY < WidenMax(window.maxY) &&
        WidenMin(window.minY) < maxY))
    return;

  // S is 0 for a solid fill and 1 for none. SF is set only in the print block and tells the
  // printed rectangle whether to fill.
  int32_t O = 0, F = 0, S = 0;
  bool SF = false;
  if (!otherSide) {
    if (visible) {
      F = part.FillColor(qviSetColor::qvSCScreen);
      S = static_cast<int32_t>(part.FillStyle());
    } else if (hiddenMode == qviHiddenPartsView::qvHPVShadow) {
      F = gfViewColor(kViewHiddenShadow).Screen;
      O = kShadowOutline;
      S = 0;
    } else {
      // A hidden part outside shadow mode is shown as an outline with no fill.
      S = 1;
      O = kHiddenOutline;
    }
  } else if (part.Side() == side) {
    // Even in a pass for the other side, a part lying on the requested side keeps its own fill.
    F = part.FillColor(qviSetColor::qvSCScreen);
    S = static_cast<int32_t>(part.FillStyle());
  } else if (whiteBackground) {
    // On a white background the fill tells which side the part is on; on any other background it
    // is left unfilled.
    F = gfViewColor(part.Side() == qviSides::qvTop ? kViewOtherSideTop : kViewOtherSideBottom).Screen;
    S = 0;
  } else {
    S = 1;
  }
  // The current part changes fill but not outline, whatever was chosen above. A print palette can
  // still replace this fill below.
  if (currentPart) {
    F = gfViewColor(kViewCurrentPartFill).Screen;
    S = 0;
  }

  const bool printColours = gfPrintingParts(toScreen) || gfPrintPaletteParts(toScreen);
  try {
    if (printColours) {
      if (visible) {
        SF = part.FillStyle() == qviFillStyle::qvFillSolid;
        switch (static_cast<qviPrinterPalette>(PrintingState().printerPalette)) {
          case qviPrinterPalette::qvBlackAndWhite:
            // Black and white draws a bare black outline, so the fill colour no longer matters.
            SF = false;
            S = 1;
            O = 0;
            break;
          // The colour palette sets only the outline and keeps the fill chosen earlier, while the
          // default palette replaces both.
          case qviPrinterPalette::qvColor: O = part.Color(); break;
          default:
            F = part.FillColor(qviSetColor::qvSCPrinterGreyScale);
            O = kHiddenOutline;
            break;
        }
      } else if (hiddenMode == qviHiddenPartsView::qvHPVShadow) {
        F = gfViewColor(kViewHiddenShadow).Printer;
        O = kShadowOutline;
        SF = true;
      } else {
        S = 1;
        O = kShadowOutline;
        SF = false;
      }
      const auto style = SF ? platform::FillStyle::Solid : platform::FillStyle::Transparent;
      if (!toScreen) {
        platform::DrawingSurface& printer = gfDrawTarget(surface, false);
        printer.SetForeColor(O);
        printer.SetFillColor(F);
        printer.SetFillStyle(style);
      } else {
        // With fixed colours the surface keeps the colours it has, but the fill style is still
        // applied.
        if (!State().fixedColorDraw) {
          surface.SetForeColor(O);
          surface.SetFillColor(F);
        }
        surface.SetFillStyle(style);
      }
    }
    // This comes after the palette block, so S at 0 makes the surface solid even if that block had
    // just set it transparent, as for a current part whose own style is not solid.
    if (S == 0) surface.SetFillStyle(platform::FillStyle::Solid);
  } catch (...) {
  }

  // The pen draws in the part's colour; a hidden part keeps the outline colour of its mode, and
  // a drawing as it will print the palette's outline colour.
  const int32_t penColour = printColours || (!visible && O != 0) ? O : part.Color();
  // Parts seen through the board keep the pen mode their pass chose (not-XOR or XOR).
  const auto drawMode = otherSide ? static_cast<int16_t>(surface.DrawMode()) : int16_t{13};
  auto setPen = [&] {
    try {
      // A failure while setting the pen is swallowed, as with the other drawing steps here, so one
      // bad call doesn't end the drawing of the remaining parts.
      gsSetDrawPenIfChanged(surface, penColour, S, F, drawMode, penWidth, 0);
    } catch (...) {
    }
  };
  setPen();

  auto drawBox = [&] {
    try {
      if (toScreen)
        surface.Box(minX, minY, maxX, maxY, false);
      else
        gsPrintRectangle(minX, minY, maxX, maxY, SF, part.Rotation(), O, F, true);
    } catch (...) {
    }
  };

  // The box is built straight along the axes from width and height, so it suits only a part at a
  // right angle. A body outline with vertices comes before it, and a turned part without one is
  // drawn from its outline lines.
  const bool rightAngle = gfIsRightAngle(part.Rotation());
  if (part.pfHasBodyOutline() && part.BodyOutline()->VertexCount() > 0) {
    const auto outline = part.BodyOutline();
    if (outline->Closed())
      psDrawOutline(*outline, cancel, surface, toScreen, false, false, surface.BackColor(), false,
                    part.Color(), S, F);
    else if (rightAngle)
      drawBox();
    // Drawing the outline may leave another pen on the surface, so the part's pen is set again.
    setPen();
  } else if (rightAngle) {
    drawBox();
  } else {
    LineArrayStyle style;
    style.minX = window.minX;
    style.minY = window.minY;
    style.maxX = window.maxX;
    style.maxY = window.maxY;
    style.lineColor = kBodyLineColor;
    style.fillColor = F;
    style.flashColor = O;
    style.flashFillColor = F;
    // The array drawing takes a bool, while the caller's flag is a number. The flag is copied in
    // here and raised afterwards if drawing was stopped, but it is not lowered.
    bool stop = cancel != 0;
    if (toScreen) ModelRootState().yieldWhileDrawing = false;
    try {
      gsDrawLineArray(stop, surface, toScreen, part.pfOutlineLines(), {}, tables, style);
    } catch (...) {
    }
    if (stop && !cancel) cancel = 1;
    if (toScreen) platform::DoEvents();
  }

  // Drawn last so that it lies on top of the body.
  if (testJet) psDrawPartTestJet(part, surface, toScreen, kTestJetColor, kTestJetFill, testerKey);
}

bool pfDrawPartName(Part& part, platform::DrawingSurface& surface, bool toScreen, const std::string& fontName,
                    float fontSize, bool bold, const ViewWindow& window, float textHeight,
                    bool showZeroPinParts, bool fontCannotTurn) {
  const auto hiddenMode = static_cast<qviHiddenPartsView>(RenderingState().hiddenPartsView);
  if (!part.Visible() && hiddenMode == qviHiddenPartsView::qvHPVNotVisible) return false;
  if (part.PinCount() == 0 && !showZeroPinParts) return false;
  const float x = part.XCenter(), y = part.YCenter();
  const float width = part.Width();
  const float minX = x - width / 2, maxX = x + width / 2;
  const float minY = y - part.Height() / 2, maxY = y + part.Height() / 2;
  // Unlike the body, the name is tested against the window as given, without the added tenth.
  if (!(minX < window.maxX && maxX > window.minX && minY < window.maxY && maxY > window.minY)) return false;

  Parts* parts = part.pfOwner();
  // This factor decides when a name leaves too little room for pin names. In a part 1.0 wide with
  // a name 0.6 wide, two pins give 0.6 * 1.75 = 1.05 and the pin names go; with more pins, 0.78
  // lets them stay.
  const float k = part.PinCount() == 2 ? 1.75f : 1.3f;
  auto hidePins = [&](bool hidden) {
    if (parts) parts->psSetPinNamesHiddenByID(part.ID(), hidden);
  };
  // Each call that gets this far starts by setting the pin names afresh: hidden for one pin or
  // none, shown otherwise. The fitting steps below may then hide them, so the flag follows the
  // current text size.
  hidePins(part.PinCount() <= 1);

  platform::DrawingSurface& target = gfDrawTarget(surface, toScreen);
  const std::string& name = part.Name();
  float w = 0;
  try {
    // The name is measured on the surface it will be written to, since the printer and the screen
    // can give different widths.
    w = static_cast<float>(target.TextWidth(name));
  } catch (...) {
    return false;
  }
  const float TH = textHeight;
  // A part without a height is made square, and keeps that height from now on.
  if (part.Height() == 0) part.SetHeight(width);
  const float height = part.Height();
  if (width == 0) return false;

  bool drawn = false;
  auto writeLevel = [&] {
    // Half the text size is taken off the part's centre to find the corner where writing begins.
    // The result turns true only once the output call has returned without throwing.
    const float tx = x - w / 2, ty = y - TH / 2;
    try {
      if (toScreen) {
        surface.SetCurrentX(tx);
        surface.SetCurrentY(ty);
        surface.Print(name, false);
      } else {
        gsPrintText(tx, ty, name);
      }
      drawn = true;
    } catch (...) {
    }
  };
  if (width >= height) {
    // A level name needs 30 percent to spare across and 10 percent in height. A name too wide is
    // not written and hides the pin names too; one that is only too tall is merely left out.
    if (std::fabs(w * 1.3f) < width) {
      if (std::fabs(TH * 1.1f) < height) {
        writeLevel();
        // Only a two-pin part can get here with a true test: for others the factor is 1.3, and the
        // check above has already shown that product to be below the width.
        if (std::fabs(w * k) > width) hidePins(true);
      }
    } else {
      hidePins(true);
    }
  } else if (std::fabs(w * 1.3f) < width) {
    if (std::fabs(TH * 1.1f) < height) writeLevel();
  } else if (!fontCannotTurn && std::fabs(TH * 1.1f) < width) {
    if (std::fabs(w * 1.43f) < height) {
      // The turned text starts half its height to one side of the centre and 1.2 times half its
      // length along y. With w 0.5 and TH 0.1 at (1, 1) that is (0.95, 1.3). The signs follow
      // those of the measured extents, so the shift reverses on an axis that runs the other way.
      const float tx = x - std::fabs(TH / 2) * SignOf(w);
      const float ty = y + 1.2f * std::fabs(w / 2) * SignOf(TH);
      try {
        if (toScreen)
          gsDrawRotatedText(surface, fontName, fontSize, bold, name, 90, tx, ty);
        else
          gsPrintRotatedText(static_cast<float>(target.ScaleLeft()), static_cast<float>(target.ScaleTop()),
                             name, 90, fontSize, tx, ty);
        drawn = true;
      } catch (...) {
      }
    }
    // The turned name is weighed against the height, with a further 1.4. At height 1.0 and w 0.5,
    // two pins give 1.225 and hide the pin names, while more pins give 0.91 and keep them. This is
    // tested even when the name was too long to write.
    if (std::fabs(w * k) * 1.4f > height) hidePins(true);
  }
  return drawn;
}

void psDrawPartTestJet(Part& part, platform::DrawingSurface& surface, bool toScreen, int32_t color,
                       int32_t fillColor, const std::string& testerKey) {
  try {
    // A part with no site for this tester key draws nothing.
    if (TestJet* site = part.pfGetTestJetSite(testerKey))
      site->psDrawTestJet(surface, toScreen, color, fillColor);
  } catch (...) {
  }
}

bool pfGetViewVisible(const Part& part, const std::string& viewKey) {
  CircuitBoard* board = part.CircuitBoard();
  // A part without a board has no view settings to ask, so it counts as visible.
  return board ? board->InView()->Visible(viewKey) : true;
}

}  // namespace qsb
