#pragma once
// The units in which a product's input data is given: the units code, the user grid and the
// conversion factor to inches that follows from both, and the order of GenCAM mirror and rotation.
#include <cstdint>
#include <string>
#include <string_view>

#include "boardlib/enums/model.h"
#include "boardlib/enums/sides_units.h"

namespace qsb {

class Product;

class Header {
 public:
  // Prepares the load state for GenCAM input (load mode 2, cancel flag cleared, conversion
  // factor 1) and asks the views to stop their hover timers.
  Header();
  // Sets the file status qvFSNone.
  ~Header();
  Header(const Header&) = delete;
  Header& operator=(const Header&) = delete;

  // Units from the GenCAM units keyword and an optional user grid text (used when it is a number
  // other than 0, else 1); the product takes the same two values. Returns 0.
  int16_t Units(std::string_view Dimension, std::string_view GridValue = {});
  // The user grid rounded half to even.
  int16_t GridValue() const;
  // Values of 0 or less change nothing.
  void SetGridValue(int16_t value);
  qviUnits Unit() const { return unit_; }
  void SetUnit(qviUnits value);
  // Inches per unit for (Unit, UserGrid).
  float ConversionFactor() const;
  float UserGrid() const { return userGrid_; }
  // Values of 0 or less change nothing.
  void SetUserGrid(float value);
  // Shared by every header of the process.
  qviMirrorOrder MirrorOrder() const;
  void SetMirrorOrder(qviMirrorOrder value);

  void psSetHeaderProduct(Product* product) { product_ = product; }

 private:
  qviUnits unit_ = qviUnits::qvInches;
  float userGrid_ = 1.0f;
  Product* product_ = nullptr;
};

}  // namespace qsb
