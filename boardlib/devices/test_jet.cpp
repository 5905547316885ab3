/*
 * Keeps, draws, transforms and stores the site of a sensor plate on the model. Everything hangs on
 * the stored centre: the plate's corners are worked out from it, and the two holes are offsets
 * from it, so moving the centre carries them along. The public centre getters answer through the
 * model-wide coordinate mode, while drawing, copying and writing use the stored fields directly.
 * The XML reader and writer share one line per field group, and the reader leaves a field alone
 * when its line is absent.
 */
#include "boardlib/devices/test_jet.h"

#include <cmath>
#include <exception>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/element_reading.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/model/model_state.h"
#include "boardlib/rendering/pens.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/rendering/render_target.h"
#include "boardlib/rendering/sensor_symbols.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/surface.h"

namespace qsb {

using element_reading::NextLine;
using element_reading::TextAt;
using element_reading::ValueAt;

void TestJet::SetPreAmp(const std::string& value) {
  preAmp_ = value;
  if (value.empty()) {
    drillX_[0] = drillX_[1] = drillY_[0] = drillY_[1] = 0.0f;
    drillDiam_ = 0.0f;
  }
}

void TestJet::Copy(TestJet& to) const {
  to.SetKey(key_);
  to.SetTag(tag_);
  // Goes through the setter, so an empty pre-amplifier also clears the holes and diameter of the
  // target.
  to.SetPreAmp(preAmp_);
  to.SetWidth(width_);
  to.SetHeight(height_);
  to.SetXCenter(xCenter_);
  to.SetYCenter(yCenter_);
  to.SetRotation(rotation_);
  to.SetMethod(method_);
}

// In datum mode this hides the stored centre without changing it, so code that must keep or move
// the real position has to use the field.
float TestJet::XCenter() const {
  return ModelRootState().xyTransForm == qviXYTransForm::qvXYTFFromDatum ? 0.0f : xCenter_;
}
float TestJet::YCenter() const {
  return ModelRootState().xyTransForm == qviXYTransForm::qvXYTFFromDatum ? 0.0f : yCenter_;
}

// Holes are numbered from 1 for callers but stored from 0: hole 2 on the X axis is drillX_[1].
float TestJet::Drill(int16_t index, qviAxes axis) const {
  if (index < 1 || index > 2) return 0.0f;
  if (axis == qviAxes::qvXAxis) return drillX_[index - 1];
  if (axis == qviAxes::qvYAxis) return drillY_[index - 1];
  return 0.0f;
}

void TestJet::SetDrill(int16_t index, qviAxes axis, float value) {
  if (index < 1 || index > 2) return;
  if (axis == qviAxes::qvXAxis)
    drillX_[index - 1] = value;
  else if (axis == qviAxes::qvYAxis)
    drillY_[index - 1] = value;
}

void TestJet::psDrawTestJet(platform::DrawingSurface& surface, bool onScreen, int32_t color,
                            int32_t fillColor) const {
  constexpr int32_t kRed = 255, kBlack = 0, kWhite = 16777215;
  constexpr int32_t kBlackAndWhite = 1, kColour = 2;  // the printer palettes
  int32_t outline = selected_ ? kRed : color;
  const int32_t palette = PrintingState().printerPalette;
  // Print preview and page display count as a page even though the drawing goes to the screen.
  const bool page = !onScreen || PrintingState().printPageOn || PrintingState().printPreviewOn;
  // Printing, the picture box stands in for the page: pen, fill and holes go to the printer.
  platform::DrawingSurface& target = gfDrawTarget(surface, onScreen);
  if (page || palette != kColour) {
    // This comes after the selection colour was chosen, so with this palette a selected plate is
    // black too, not red.
    if (palette == kBlackAndWhite) {
      outline = kBlack;
      fillColor = kWhite;
    }
    if (!onScreen) target.SetFillColor(fillColor);
  }
  gsSetDrawPen(target, outline, 1, fillColor, 13, 2, 0);
  if (!onScreen) target.SetFillStyle(platform::FillStyle::Transparent);
  // The plate turned about its centre, drawn by the form of its probe type.
  const auto angle = static_cast<float>(static_cast<double>(rotation_) * kDegToRadD);
  // These are the corners before turning; the box helpers receive the angle separately. A centre
  // of (10, 5) with width 4 and height 2 gives (8, 4) to (12, 6). The helpers are handed the
  // original surface and onScreen, not the target chosen above.
  const float x1 = xCenter_ - width_ / 2.0f, y1 = yCenter_ - height_ / 2.0f;
  const float x2 = xCenter_ + width_ / 2.0f, y2 = yCenter_ + height_ / 2.0f;
  if (probeType_ == qviTestJetProbeType::qvTJPTVTEP)
    gsDrawVtepBox(surface, onScreen, x1, y1, x2, y2, angle);
  else if (probeType_ == qviTestJetProbeType::qvTJPTCoverExtend)
    gsDrawCoverExtendBox(surface, onScreen, x1, y1, x2, y2, angle);
  else
    gsDrawRotatedBox(surface, onScreen, x1, y1, x2, y2, angle);
  // A first hole at offset (0, 0) counts as no holes, and then neither circle is drawn.
  if (drillDiam_ > 0.0f && (drillX_[0] != 0.0f || drillY_[0] != 0.0f)) {
    target.SetDrawWidth(1);
    for (int hole = 0; hole < 2; ++hole)
      target.Circle(xCenter_ + drillX_[hole], yCenter_ + drillY_[hole], drillDiam_ / 2.0f);
  }
}

// Exchanges the centre's coordinates and adds the given offsets, then exchanges width and height.
// With x 10 and y 20, a centre of (2, 5) becomes (15, 22). The old X must be saved first, because
// xCenter_ is overwritten before yCenter_ is worked out from it.
void TestJet::psSwapTestJetXY(float x, float y) {
  const float oldX = xCenter_;
  xCenter_ = x + yCenter_;
  yCenter_ = y + oldX;
  std::swap(width_, height_);
}

void TestJet::psWriteTestJetXML(platform::TextWriter& file, std::string_view indent) const {
  const auto n = [](float v) { return gfConvSngToXMLStr(v); };
  gsWriteXMLTag(file, "TestJet", true, indent);
  gsWriteXMLElement(file, "Key", gfEscapeXMLText(key_), indent);
  gsWriteXMLElement(file, "Name", gfEscapeXMLText(name_), indent);
  gsWriteXMLElementIfSet(file, "Tag", gfEscapeXMLText(tag_), indent);
  gsWriteXMLElementIfSet(file, "PreAmp", gfEscapeXMLText(preAmp_), indent);
  // Method and probe type are left out at their none values, which are also the defaults of a new
  // object, so a missing line reads back the same.
  if (method_ != qviTestJetMethod::qvTJNone)
    gsWriteXMLElement(file, "Method", platform::FormatInt(static_cast<int32_t>(method_)), indent);
  if (probeType_ != qviTestJetProbeType::qvTJPTNone)
    gsWriteXMLElement(file, "ProbeType", platform::FormatInt(static_cast<int32_t>(probeType_)), indent);
  // Written from the fields, not the getters: in datum mode XCenter() and YCenter() return 0 and
  // the position would be lost. The order of centre X, centre Y, width, height is what the reader
  // relies on.
  gsWriteXMLElement(file, "Loc", n(xCenter_) + "|" + n(yCenter_) + "|" + n(width_) + "|" + n(height_),
                    indent);
  gsWriteXMLElement(
      file, "Drill",
      n(drillX_[0]) + "|" + n(drillY_[0]) + "|" + n(drillX_[1]) + "|" + n(drillY_[1]) + "|" + n(drillDiam_),
      indent);
  // The rotation rides on a line of its own, written only when the plate is turned, so that
  // sites without rotation keep their element as it always was.
  gsWriteXMLSingleIfSet(file, "Rotation", rotation_, indent);
  gsWriteXMLTag(file, "TestJet", false, indent);
}

void TestJet::psReadTestJetXML(platform::TextReader& file) {
  std::string line;
  std::string desc;
  for (;;) {
    // Reading a line and interpreting it fail differently: no further line ends the element here,
    // while a bad value below only skips that line.
    try {
      line = NextLine(file);
    } catch (const std::exception&) {
      return;
    }
    try {
      // The empty branch is intended: the helper has already stored the value when it returns
      // true. The description lands in a local and is dropped.
      if (gfReadKeyNameTagDesc(line, name_, key_, tag_, desc)) {
      } else if (platform::ContainsNoCase(line, "<Method>")) {
        int32_t v = 0;
        if (platform::TryParseInt32(ValueAt(line, 8), v)) method_ = static_cast<qviTestJetMethod>(v);
      } else if (platform::ContainsNoCase(line, "<ProbeType>")) {
        int32_t v = 0;
        if (platform::TryParseInt32(ValueAt(line, 11), v)) probeType_ = static_cast<qviTestJetProbeType>(v);
      } else if (line.find("<PreAmp>") != std::string::npos) {
        // Stored without SetPreAmp, so an empty value does not wipe holes that were already read.
        preAmp_ = TextAt(line, 8);
      } else if (platform::ContainsNoCase(line, "<Loc>")) {
        const std::string value = ValueAt(line, 5);
        const auto f = gfSplitFields(value, CurrentReadContext().ListSeparator());
        float* targets[] = {&xCenter_, &yCenter_, &width_, &height_};
        // Fields are matched by position. A short list sets only the leading ones, so three fields
        // change the centre and width but leave the height; extra fields are ignored.
        for (size_t i = 0; i < f.size() && i < 4; ++i) *targets[i] = gfConvXMLStrToSng(f[i]);
      } else if (platform::ContainsNoCase(line, "<Drill>")) {
        const std::string value = ValueAt(line, 7);
        const auto f = gfSplitFields(value, CurrentReadContext().ListSeparator());
        float* targets[] = {&drillX_[0], &drillY_[0], &drillX_[1], &drillY_[1], &drillDiam_};
        for (size_t i = 0; i < f.size() && i < 5; ++i) *targets[i] = gfConvXMLStrToSng(f[i]);
      } else if (platform::ContainsNoCase(line, "<Rotation>")) {
        rotation_ = gfConvXMLStrToSng(ValueAt(line, 10));
      }
    } catch (const std::exception&) {
      // A line that does not read leaves its field as it was.
    }
    // Tested after the fields, so a closing tag on the same line as a value does not cost that
    // value.
    if (platform::ContainsNoCase(line, "</TestJet>")) return;
  }
}

}  // namespace qsb
