#include "boardlib/model/product_header.h"

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/model/product.h"
#include "boardlib/util/value_conversions.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qsb {

qviUnits gfGetGCUnits(std::string_view keyword) {
  std::string k = platform::AsciiUpper(platform::TrimBlanks(keyword));
  if (k == "CENTIMETER" || k == "CM") return qviUnits::qvCentimeters;
  if (k == "THOU" || k == "MIL") return qviUnits::qvMilliInches;
  if (k == "MM") return qviUnits::qvMilliMeters;
  if (k == "MICRON") return qviUnits::qvMicroMeter;
  return qviUnits::qvInches;
}

const char* gfUnitsLogName(qviUnits unit) {
  switch (unit) {
    case qviUnits::qvInches: return "Inches";
    case qviUnits::qvCentimeters: return "Centimeters";
    case qviUnits::qvMilliInches: return "Milli-Inches";
    case qviUnits::qvMilliMeters: return "Millimeters";
    case qviUnits::qvMicroMeter: return "Micrometers";
    case qviUnits::qv10Thousanths: return "10Thousanths";
    default: break;  // the user units have no log name
  }
  return "";
}

Header::Header() {
  gsCheckLocaleDecimal();
  State().loadMode = 2;
  State().cancelRequested = false;
  State().gencamUnitFactor = 1.0f;
  State().model.stopHoverTimers = true;
}

Header::~Header() { State().fileStatus = qviFileStatus::qvFSNone; }

int16_t Header::Units(std::string_view Dimension, std::string_view GridValue) {
  unit_ = gfGetGCUnits(Dimension);
  double grid = 0;
  userGrid_ = (!GridValue.empty() && platform::TryParseDouble(GridValue, grid) && grid != 0)
                  ? static_cast<float>(grid)
                  : 1.0f;
  if (product_) product_->psSetGCUnits(unit_, userGrid_);
  if (State().logEnabled) {
    gsWriteLog(std::string("Units: ") + gfUnitsLogName(unit_));
    gsWriteLog("GridVal: " + platform::FormatSingle(userGrid_));
    gsWriteLog("CF:" + platform::FormatSingle(ConversionFactor()));
  }
  return 0;
}

int16_t Header::GridValue() const { return platform::ToInt16(userGrid_); }

void Header::SetGridValue(int16_t value) {
  if (value > 0) SetUserGrid(static_cast<float>(value));
}

void Header::SetUnit(qviUnits value) {
  unit_ = value;
  if (product_) product_->psSetProductUnits(unit_);
  if (State().logEnabled) gsWriteLog(std::string("Units: ") + gfUnitsLogName(unit_));
}

float Header::ConversionFactor() const { return gfUnitToInchFactor(unit_, userGrid_); }

void Header::SetUserGrid(float value) {
  if (!(value > 0)) return;
  userGrid_ = value;
  if (product_) product_->psSetProductUserGrid(userGrid_);
  if (State().logEnabled) gsWriteLog("GridVal: " + platform::FormatSingle(userGrid_));
}

qviMirrorOrder Header::MirrorOrder() const {
  return State().model.mirrorAfterRotation ? qviMirrorOrder::qvMOAfterRotation : qviMirrorOrder::qvMOBeforeRotation;
}

void Header::SetMirrorOrder(qviMirrorOrder value) {
  State().model.mirrorAfterRotation = value == qviMirrorOrder::qvMOAfterRotation;
}

}  // namespace qsb
