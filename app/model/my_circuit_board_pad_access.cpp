// The per-board object: pad access, live on the layers and saved per side.
#include <algorithm>

#include "app/model/my_circuit_board.h"
#include "app/base/code_tables.h"
#include "app/base/model_lookups.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace qx {

std::shared_ptr<qsb::Layer> clsMyCircuitBoard::HeldLayer(int32_t side) {
  auto& held = side == 1 ? movTopLayer_ : movBottomLayer_;
  if (!held) held = gfGetSideLayer(CB.get(), side);
  return held;
}

void clsMyCircuitBoard::SetPadAccess(int32_t Side, int32_t PadIndex, int32_t PadAccess, bool UpdateSaved) {
  try {
    if (PadAccess == -1 || (Side != 1 && Side != 2)) return;
    if (auto layer = HeldLayer(Side)) {
      layer->SetPadAccess(PadIndex, static_cast<qsb::qviAccessType>(PadAccess));
      layer->SetPadColor(PadIndex, PadAccess == 0 ? 0 : gfGetPadAccessColor(PadAccess));
    }
    if (!UpdateSaved || PadIndex < 0) return;
    SavedAccess& saved = Side == 1 ? malvSavedPadAccessTop_ : malvSavedPadAccessBottom_;
    auto layer = HeldLayer(Side);
    const int32_t dense =
        std::max(layer ? layer->PadsCount() : 0, static_cast<int32_t>(saved.dense.size()) - 1);
    if (PadIndex <= dense) {
      if (PadIndex >= static_cast<int32_t>(saved.dense.size()))
        saved.dense.resize(static_cast<size_t>(PadIndex) + 1, 0);
      saved.dense[static_cast<size_t>(PadIndex)] = PadAccess;
    } else {
      saved.beyond[PadIndex] = PadAccess;
    }
  } catch (...) {
  }
}

void clsMyCircuitBoard::SetPadAccessAll(int32_t NewAccess) {
  try {
    for (int32_t side : {1, 2})
      if (auto layer = HeldLayer(side))
        for (int32_t i = 1; i <= layer->PadsCount(); ++i)
          layer->SetPadAccess(i, static_cast<qsb::qviAccessType>(NewAccess));
  } catch (...) {
  }
}

std::optional<int32_t> clsMyCircuitBoard::GetSavedPadAccess(int32_t Side, int32_t PadIndex) const {
  if ((Side != 1 && Side != 2) || PadIndex < 0) return std::nullopt;
  const SavedAccess& saved = Side == 1 ? malvSavedPadAccessTop_ : malvSavedPadAccessBottom_;
  if (PadIndex < static_cast<int32_t>(saved.dense.size())) return saved.dense[static_cast<size_t>(PadIndex)];
  auto it = saved.beyond.find(PadIndex);
  if (it == saved.beyond.end()) return std::nullopt;
  return it->second;
}

void clsMyCircuitBoard::ReSetPadAccess(int32_t Side, int32_t PadIndex) {
  try {
    if (Side != 1 && Side != 2) return;
    auto layer = HeldLayer(Side);
    const auto saved = GetSavedPadAccess(Side, PadIndex);
    if (layer && saved) layer->SetPadAccess(PadIndex, static_cast<qsb::qviAccessType>(*saved));
  } catch (...) {
  }
}

void clsMyCircuitBoard::UndoPadAccess(int32_t Side, const std::vector<int32_t>& ModPads) {
  try {
    const int32_t side = Side == 1 ? 1 : 2;
    const auto& layer = side == 1 ? movTopLayer_ : movBottomLayer_;
    if (!layer) return;
    for (int32_t pad : ModPads) {
      if (pad <= 0) continue;
      if (const auto saved = GetSavedPadAccess(side, pad))
        layer->SetPadAccess(pad, static_cast<qsb::qviAccessType>(*saved));
    }
  } catch (...) {
  }
}

void clsMyCircuitBoard::SetViaAccess(qsb::CircuitBoard* lCB, qsb::Layer* Lyr, int32_t Side) {
  try {
    if (!lCB || !Lyr) return;
    for (int32_t i = 1; i <= Lyr->PadsCount(); ++i) {
      const qsb::qviPadType kind = Lyr->QVPadType(i);
      if (kind != qsb::qviPadType::qvPTVia && kind != qsb::qviPadType::qvPTBlindVia) continue;
      if (Lyr->PadAccess(i) != qsb::qviAccessType::qvATAccessible) continue;
      auto part = lCB->Parts()->Find(Lyr->PadX(i), Lyr->PadY(i), static_cast<qsb::qviSides>(Side), 0.0f);
      if (part && part->PinCount() > 1) Lyr->SetPadAccess(i, qsb::qviAccessType::qvATNoAccess);
    }
  } catch (...) {
  }
}

void clsMyCircuitBoard::ResetPadType() {
  try {
    for (int32_t side : {1, 2})
      if (auto layer = gfGetSideLayer(CB.get(), side))
        for (int32_t i = 1; i <= layer->PadsCount(); ++i) layer->ClearPadType(i);
  } catch (...) {
  }
}

}  // namespace qx
