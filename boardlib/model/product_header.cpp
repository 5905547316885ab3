#include "boardlib/model/product_header.h"

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/gencam/gencam_words.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/model/model_signals.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/product.h"
#include "boardlib/util/value_conversions.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qsb {

Header::Header() {
  gsCheckLocaleDecimal();
  State().loadMode = 2;
  State().cancelRequested = false;
  State().gencamUnitFactor = 1.0f;
  gsInitGCWorkspace();
  gsAnnounceModelChange(ModelChange::Compile);
}

Header::~Header() { State().fileStatus = qviFileStatus::qvFSNone; }

int16_t Header::Units(std::string_view Dimension, std::string_view GridValue) {
  unit_ = gfGetGCUnits(Dimension);
  // A grid beyond the float range is no number: the grid of 1, as for a text that is none.
  float grid = 0;
  userGrid_ = (!GridValue.empty() && platform::TryParseSingle(GridValue, grid) && grid != 0) ? grid : 1.0f;
  if (product_) product_->psSetGCUnits(unit_, userGrid_);
  if (State().logEnabled) {
    gsWriteLog(std::string("Units: ") + gfGetUnitsName(unit_));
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
  if (State().logEnabled) gsWriteLog(std::string("Units: ") + gfGetUnitsName(unit_));
}

float Header::ConversionFactor() const { return gfUnitToInchFactor(unit_, userGrid_); }

void Header::SetUserGrid(float value) {
  if (!(value > 0)) return;
  userGrid_ = value;
  if (product_) product_->psSetProductUserGrid(userGrid_);
  if (State().logEnabled) gsWriteLog("GridVal: " + platform::FormatSingle(userGrid_));
}

qviMirrorOrder Header::MirrorOrder() const {
  return ModelRootState().mirrorAfterRotation ? qviMirrorOrder::qvMOAfterRotation
                                              : qviMirrorOrder::qvMOBeforeRotation;
}

void Header::SetMirrorOrder(qviMirrorOrder value) {
  ModelRootState().mirrorAfterRotation = value == qviMirrorOrder::qvMOAfterRotation;
}

}  // namespace qsb
