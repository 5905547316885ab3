#pragma once
// A GenCAD pad description record the library publishes for its clients (the writer does not
// use it): the pad's name, drill, size, shape, list of angles and offset.
#include <cstdint>
#include <string>
#include <vector>

#include "boardlib/enums/layers.h"
#include "boardlib/enums/model.h"

namespace qsb {

class Pad {
 public:
  const std::string& Key() const { return key_; }
  void SetKey(std::string key) { key_ = std::move(key); }
  float Drill() const { return drill_; }
  void SetDrill(float drill) { drill_ = drill; }
  // The diameter of a circular pad.
  float Width() const { return width_; }
  void SetWidth(float width) { width_ = width; }
  float Height() const { return height_; }
  void SetHeight(float height) { height_ = height; }
  qviShapesTypes Shape() const { return shape_; }
  void SetShape(qviShapesTypes shape) { shape_ = shape; }

  // The angles, numbered from 1; an index above the count reads 0.
  float Angle(int32_t index) const;
  // An angle of 0 is ignored; an index from 1 to the count replaces that angle, any other index
  // appends the value as the new last angle.
  void SetAngle(int32_t index, float angle);
  int32_t AngleCount() const { return static_cast<int32_t>(angles_.size()); }

  // The offset along X or Y; any other axis reads 0 and ignores a write.
  float Offset(qviAxes axis) const;
  void SetOffset(qviAxes axis, float offset);

 private:
  std::string key_;
  float drill_ = 0.0f;
  float width_ = 0.0f;
  float height_ = 0.0f;
  qviShapesTypes shape_ = qviShapesTypes::qvSTNoShape;
  std::vector<float> angles_;
  float offsetX_ = 0.0f;
  float offsetY_ = 0.0f;
};

}  // namespace qsb
