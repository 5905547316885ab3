// The state the 3070 readers share, started afresh for each import.
#include "boardlib/model/product.h"
#include "cadreader/core/import_context.h"
#include "cadreader/cv3070/cv3070_reader.h"
#include "platform/core/text_compare.h"

namespace qdr::cv3070 {

void Reset3070State(qsb::Product* product) {
  DRImportContext& c = ImportContext();
  c.overrideMode3070 = false;
  c.scale3070 = c.unitFactor3070 = c.scaleValue3070 = 1;
  c.keepoutPoints3070.assign(1, {0.0f, 0.0f});
  c.keepoutSide3070.clear();
  ClearPinGrids();
  c.heavyProbeForce3070 = c.lightProbeForce3070 = 0;
  // The set of boards' placement belongs to the import that read it: a rotation left by an earlier
  // read would turn every board of the next import.
  c.placementX3070 = c.placementY3070 = c.placementRotation3070 = 0;
  if (!product) return;
  // The probe forces of the option statements the product keeps; nothing else is applied here.
  const std::string type = c.fixtureType3070, size = c.fixtureSize3070;
  for (int32_t i = 1; i <= product->ParameterCount(); ++i) {
    const std::string statement = product->Parameters(i);
    if (platform::ContainsNoCase(statement, "Probe Force")) pfSetOption(statement);
  }
  c.fixtureType3070 = type;
  c.fixtureSize3070 = size;
}

}  // namespace qdr::cv3070
