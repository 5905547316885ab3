#include "cadreader/gencad/gencad_names.h"

#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"

namespace qdr::gencad {

namespace {
std::string KeyOf(std::string_view name) { return platform::AsciiUpper(platform::TrimBlanks(name)); }
}  // namespace

BoardNames& ReadNames() {
  static BoardNames names;
  return names;
}

void BoardNames::Reset() {
  partsIndexed_ = nullptr;
  netsIndexed_ = nullptr;
  parts_.clear();
  nets_.clear();
}

void BoardNames::IndexParts(qsb::Parts& parts) {
  if (partsIndexed_ == &parts) return;
  parts_.clear();
  partsIndexed_ = &parts;
  for (const auto& part : parts) parts_.emplace(KeyOf(part->Name()), part);  // the first of a name wins
}

void BoardNames::IndexNets(qsb::Nets& nets) {
  if (netsIndexed_ == &nets) return;
  nets_.clear();
  netsIndexed_ = &nets;
  for (const auto& net : nets) {
    nets_.emplace(platform::AsciiUpper(net->Name()), net);
    for (int32_t i = 1; i <= net->NetAliasesCount(); ++i)
      nets_.emplace(platform::AsciiUpper(net->NetAlias(i)), net);
  }
}

std::shared_ptr<qsb::Part> BoardNames::LookUpPart(qsb::Parts& parts, const std::string& name) {
  IndexParts(parts);
  auto it = parts_.find(KeyOf(name));
  return it == parts_.end() ? nullptr : it->second;
}

std::shared_ptr<qsb::Net> BoardNames::LookUpNet(qsb::Nets& nets, const std::string& name) {
  if (auto keyed = nets.Item(name); keyed && platform::EqualsNoCase(keyed->Name(), name)) return keyed;
  IndexNets(nets);
  auto it = nets_.find(platform::AsciiUpper(name));
  return it == nets_.end() ? nullptr : it->second;
}

void BoardNames::AddedPart(qsb::Parts& parts, const std::shared_ptr<qsb::Part>& part) {
  if (!part) return;
  IndexParts(parts);
  parts_.emplace(KeyOf(part->Name()), part);
}

void BoardNames::AddedNet(qsb::Nets& nets, const std::shared_ptr<qsb::Net>& net) {
  if (!net) return;
  IndexNets(nets);
  nets_.emplace(platform::AsciiUpper(net->Name()), net);
}

}  // namespace qdr::gencad
