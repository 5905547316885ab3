#pragma once
// The test circuits of a board, keyed by circuit key and tied to the board.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "boardlib/devices/circuit.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class CircuitBoard;

class CircuitsCollection {
 public:
  // The circuit held under Key, else a new one with Name and Key tied to the board.
  std::shared_ptr<Circuit> Add(const std::string& Name, const std::string& Key);
  std::shared_ptr<Circuit> Item(int32_t position) const { return items_.Item(position); }
  std::shared_ptr<Circuit> Item(std::string_view key) const { return items_.Item(key); }
  int32_t Count() const { return items_.Count(); }
  // A missing item is ignored.
  void Remove(int32_t position) { items_.Remove(position); }
  void Remove(std::string_view key) { items_.Remove(key); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  qsb::CircuitBoard* CircuitBoard() const { return owner_; }
  qsb::CircuitBoard* pfOwner() const { return owner_; }
  // A board that lets the collection go leaves no circuit pointing at it.
  void psSetOwner(qsb::CircuitBoard* owner) {
    owner_ = owner;
    if (!owner)
      for (const auto& circuit : items_) circuit->SetCircuitBoard(nullptr);
  }
  platform::KeyedCollection<Circuit>& pfItems() { return items_; }

 private:
  qsb::CircuitBoard* owner_ = nullptr;
  platform::KeyedCollection<Circuit> items_;
};

// Writes "<Circuits>" and each circuit; nothing for an empty collection.
void psWriteCircuitsXML(const CircuitsCollection& circuits, platform::TextWriter& file,
                        std::string_view indent);
// Reads the block after its "<Circuits>" line, up to "</Circuits>"; failures go to the caller.
void psReadCircuitsXML(CircuitsCollection& circuits, platform::TextReader& file);
void psSetCircuitsOwner(CircuitsCollection& circuits, qsb::CircuitBoard* board);

}  // namespace qsb
