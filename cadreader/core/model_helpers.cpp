#include "cadreader/core/model_helpers.h"

#include "boardlib/enums/layers.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "cadreader/core/import_context.h"
#include "platform/core/conversions.h"

namespace qdr {

std::shared_ptr<qsb::Layer> gfDRGetLayerFromSurfaceAndType(const qsb::Layers& layers, int32_t surface,
                                                          int32_t layerType) {
  for (int32_t i = 1; i <= layers.Count(); ++i) {
    auto layer = layers.Item(i);
    if (layer && static_cast<int32_t>(layer->Surface()) == surface &&
        static_cast<int32_t>(layer->LayerType()) == layerType)
      return layer;
  }
  return nullptr;
}

std::shared_ptr<qsb::Fixture> gfDRGetFixture(qsb::CircuitBoard& board, const std::string& key) {
  auto sets = board.Fixtures();
  if (key != "MFK|") return sets->Item(key);
  if (auto set = sets->Item(key)) return set;
  if (sets->Count() > 0) return sets->Item(1);
  return sets->Add(key, key);
}

std::shared_ptr<qsb::Plate> gfDRGetOrAddProbePlate(qsb::Product& product) {
  if (auto plate = product.Plates().Item("ProbePlate")) return plate;
  auto plate = std::make_shared<qsb::Plate>();
  plate->SetName("Probe");
  plate->SetKey("ProbePlate");
  plate->SetOffset(qsb::qviAxes::qvZAxis, 0.0f);
  plate->SetThickness(0.375f);
  plate->SetPlateType(qsb::qviPlateType::qvPLProbe);
  product.Plates().Add(plate, "ProbePlate");
  return plate;
}

namespace {
std::shared_ptr<qsb::Fixture> GetOrAddPlateSet(qsb::Plate* plate, const std::string& key) {
  if (!plate) return nullptr;
  if (auto set = plate->Fixtures().Item(key)) return set;
  auto set = std::make_shared<qsb::Fixture>();
  set->SetKey(key);
  plate->Fixtures().Add(set, key);
  return set;
}
}  // namespace

std::shared_ptr<qsb::Fixture> gfDRGetOrAddTransferFixture(qsb::Plate* plate) { return GetOrAddPlateSet(plate, "TRPK|"); }

std::shared_ptr<qsb::Fixture> gfDRGetOrAddDrilledTransferFixture(qsb::Plate* plate) {
  return GetOrAddPlateSet(plate, "DTF|");
}

void gsDRCopyFixture(const qsb::Fixture& source, qsb::Fixture& target) {
  const int32_t count = source.TPCount();
  for (int32_t i = 1; i <= count; ++i) {
    const int32_t n = target.TPAdd(source.TPNumber(i), source.TPName(i), source.TPX(i), source.TPY(i),
                                   source.TPSide(i), source.TPDiameter(i));
    target.SetTPWiring(n, source.TPWiring(i));
    target.SetTPFamily(n, source.TPFamily(i));
    target.SetTPShape(n, source.TPShape(i));
    target.SetTPSpring(n, source.TPSpring(i));
    target.SetTPColor(n, source.TPColor(i));
  }
}

void gsAddSetPadAccessToArray(const std::string& xText, const std::string& yText, int32_t side, int32_t access) {
  ImportContext().gPadAccessRequests.push_back(DRPadAccessRequest{xText, yText, side, access});
}

void gsSetPadAccessFromArrays(float scale, qsb::CircuitBoard& board) {
  const auto& requests = ImportContext().gPadAccessRequests;
  if (requests.size() < 2) return;
  auto layers = board.Layers();
  auto top = gfDRGetLayerFromSurfaceAndType(*layers, 1, 0);
  auto bottom = gfDRGetLayerFromSurfaceAndType(*layers, 2, 0);
  for (size_t i = 1; i < requests.size(); ++i) {
    const DRPadAccessRequest& r = requests[i];
    qsb::Layer* layer = r.Side == 1 ? top.get() : r.Side == 2 ? bottom.get() : nullptr;
    if (!layer) continue;
    const float x = scale * static_cast<float>(platform::LeadingNumber(r.XText));
    const float y = scale * static_cast<float>(platform::LeadingNumber(r.YText));
    const int32_t pad = layer->FindPad(x, y);
    if (pad > 0) layer->SetPadAccess(pad, static_cast<qsb::qviAccessType>(r.Access));
  }
}

// The three clean-ups wait for the part pins, nets and pad searches of the model.
void gsDRCheckForEdgeConnector(qsb::CircuitBoard& /*board*/) {}
void gsDRSetPinsWithoutNets(qsb::CircuitBoard& /*board*/) {}
void FixNotConnectedVias(qsb::CircuitBoard& /*board*/) {}

}  // namespace qdr
