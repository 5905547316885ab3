#pragma once
// The site of a capacitive sensor plate of a part's TestJet or VTEP test: a rectangle centred over
// the part with its size and rotation, the probe kind, the placement method, a pre-amplifier and
// two mounting holes given relative to the plate centre.
#include <string>
#include <string_view>

#include "boardlib/enums/model.h"
#include "boardlib/enums/tests.h"

namespace platform {
class DrawingSurface;
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class TestJet {
 public:
  const std::string& Tag() const { return tag_; }
  void SetTag(const std::string& value) { tag_ = value; }
  const std::string& Key() const { return key_; }
  void SetKey(const std::string& value) { key_ = value; }
  const std::string& PreAmp() const { return preAmp_; }
  // An empty pre-amplifier also clears the holes and their diameter.
  void SetPreAmp(const std::string& value);
  qviTestJetMethod Method() const { return method_; }
  void SetMethod(qviTestJetMethod value) { method_ = value; }
  void Copy(TestJet& toTestJet) const;
  float Width() const { return width_; }
  void SetWidth(float value) { width_ = value; }
  float Height() const { return height_; }
  void SetHeight(float value) { height_ = value; }
  // The centre as the model-wide coordinate mode reads it (0 from the datum).
  float XCenter() const;
  void SetXCenter(float value) { xCenter_ = value; }
  float YCenter() const;
  void SetYCenter(float value) { yCenter_ = value; }
  float Rotation() const { return rotation_; }
  void SetRotation(float value) { rotation_ = value; }
  bool Selected() const { return selected_; }
  void SetSelected(bool value) { selected_ = value; }
  qviTestJetProbeType ProbeType() const { return probeType_; }
  void SetProbeType(qviTestJetProbeType value) { probeType_ = value; }
  // Hole 1 or 2, X or Y axis; anything else reads 0 and is ignored.
  float Drill(int16_t index, qviAxes axis) const;
  void SetDrill(int16_t index, qviAxes axis, float value);
  float DrillDiam() const { return drillDiam_; }
  void SetDrillDiam(float value) {
    if (value > 0.0f) drillDiam_ = value;
  }

  void psWriteTestJetXML(platform::TextWriter& file, std::string_view indent) const;
  void psReadTestJetXML(platform::TextReader& file);
  // Draws the plate (red when selected; black on white on a black-and-white print) and, when it
  // has holes, its two mounting holes.
  void psDrawTestJet(platform::DrawingSurface& surface, bool onScreen, int32_t color,
                     int32_t fillColor) const;
  void psMirrorTestJetTopToBottom(float y) { yCenter_ = y - yCenter_; }
  void psMirrorTestJetLeftToRight(float x) { xCenter_ = x - xCenter_; }
  void psSwapTestJetXY(float x, float y);

 private:
  std::string key_;
  std::string name_;
  std::string tag_;
  std::string preAmp_;
  float width_ = 0.0f, height_ = 0.0f;
  float xCenter_ = 0.0f, yCenter_ = 0.0f;
  float rotation_ = 0.0f;
  bool selected_ = false;
  qviTestJetProbeType probeType_ = qviTestJetProbeType::qvTJPTNone;
  qviTestJetMethod method_ = qviTestJetMethod::qvTJNone;
  float drillX_[2] = {0.0f, 0.0f};
  float drillY_[2] = {0.0f, 0.0f};
  float drillDiam_ = 0.0f;
};

}  // namespace qsb
