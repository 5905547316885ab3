// The aperture primitives of the engine's layer parse that the product's library cannot hold as
// a shape of its own: a macro aperture (every primitive kind with exposure and rotation), a
// polygon aperture and an aperture with a hole. Their primitive "<layer ID>:<D code>" answers the
// board shape the shared reader made, so a flash that refers to it by name shows it whole.
#include <memory>
#include <string_view>

#include "boardlib/gencam/primitives.h"
#include "boardlib/model/product.h"
#include "platform/core/conversions.h"
#include "translator/gerber/cls_layer.h"
#include "translator/jobs/engine_state.h"

namespace ventrix {

void clsLayer::UseBoardShape(int32_t layerID, int32_t dCode, int32_t shapeCode) {
  const auto& product = State().gProduct;
  if (!product || shapeCode == 0) return;
  qsb::Primitives& primitives = product->Primitives();
  const std::string name = platform::FormatInt(layerID) + ":" + platform::FormatInt(dCode);
  if (primitives.pfPrimitiveExists(name)) primitives.Remove(std::string_view(name));
  primitives.Add(std::make_shared<qsb::Primitive>(name, shapeCode, 0));
}

}  // namespace ventrix
