// The parts and nets of the import board by name, for one reading.
#include <memory>
#include <string>
#include <unordered_map>

#include "boardlib/enums/sides_units.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/allegro/allegro_frame.h"
#include "platform/core/text_compare.h"

namespace qdr::allegro {

struct BoardNames::Index {
  bool partsRead = false, netsRead = false;
  std::unordered_map<std::string, std::shared_ptr<qsb::Part>> parts;
  std::unordered_map<std::string, std::shared_ptr<qsb::Net>> nets;
};

BoardNames::BoardNames() : board_(CurrentBoard()), index_(std::make_unique<Index>()) {}
BoardNames::~BoardNames() = default;

namespace {
// Names are matched as the collections' look-ups match them: any case, blanks kept.
std::string KeyOf(const std::string& name) { return platform::AsciiUpper(name); }
}  // namespace

std::shared_ptr<qsb::Part> BoardNames::Part(const std::string& name) {
  if (!board_) return nullptr;
  auto parts = board_->Parts();
  if (!index_->partsRead) {
    index_->partsRead = true;
    for (const auto& part : *parts) index_->parts.emplace(KeyOf(part->Name()), part);
  }
  const std::string key = KeyOf(name);
  if (auto it = index_->parts.find(key); it != index_->parts.end()) return it->second;
  auto part = parts->Add(name, qsb::qviSides::qvNone);
  if (part) index_->parts.emplace(key, part);
  return part;
}

std::shared_ptr<qsb::Net> BoardNames::Net(const std::string& name) {
  if (!board_) return nullptr;
  auto nets = board_->Nets();
  if (!index_->netsRead) {
    index_->netsRead = true;
    // The first net in collection order with the name or an alias, as the collection's look-up.
    for (const auto& net : *nets) {
      index_->nets.emplace(KeyOf(net->Name()), net);
      for (int32_t i = 1; i <= net->NetAliasesCount(); ++i)
        index_->nets.emplace(KeyOf(net->NetAlias(i)), net);
    }
  }
  const std::string key = KeyOf(name);
  if (auto it = index_->nets.find(key); it != index_->nets.end()) return it->second;
  auto net = nets->Route(name, "SIGNAL");
  if (net) index_->nets.emplace(key, net);
  return net;
}

}  // namespace qdr::allegro
