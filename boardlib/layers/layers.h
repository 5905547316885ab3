#pragma once
// The layer stack of a board. So far the stack keeps the lines of its "<Layers>" block as read
// and writes them back unchanged; the layers themselves are not built from them yet.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "boardlib/fileformat/xml_block_lines.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class CircuitBoard;
class Layer;

class Layers {
 public:
  explicit Layers(CircuitBoard* owner = nullptr) : owner_(owner) {}
  int32_t Count() const { return items_.Count(); }
  // Adds a layer under its key; the layer takes the key and the board. False when the key is
  // taken.
  bool pfAddLayer(std::shared_ptr<Layer> layer, const std::string& key);
  std::shared_ptr<Layer> Item(int32_t position) const { return items_.Item(position); }
  std::shared_ptr<Layer> Item(std::string_view key) const { return items_.Item(key); }
  CircuitBoard* pfOwner() const { return owner_; }
  // Called by the board when it lets the stack go: a holder keeps no pointer to a gone board.
  void ClearOwner();
  XmlBlockLines& pfBlock() { return block_; }
  const XmlBlockLines& pfBlock() const { return block_; }

 private:
  CircuitBoard* owner_;
  platform::KeyedCollection<Layer> items_;
  XmlBlockLines block_;
};

// Writes "<Layers>", each layer's element, "</Layers>"; nothing when there are no layers.
void psWriteLayersXML(const Layers& layers, platform::TextWriter& file, std::string_view indent,
                      const std::string& boardPath, bool embedTraces);
// Reads the block after its "<Layers>" line, up to "</Layers>".
void psReadLayersXML(Layers& layers, platform::TextReader& file, const std::string& boardPath);
// Rebuilds the stack in stack order.
void psSortLayersByStack(Layers& layers);
// Each layer takes its view colours from the shared layer-kind colour table.
void psApplyLayerKindColors(Layers& layers);
// The first layer of the outline type, or none.
std::shared_ptr<Layer> pfGetOutlineLayer(const Layers& layers);
// Releases every layer's arrays.
void psReleaseLayersContents(Layers& layers);

}  // namespace qsb
