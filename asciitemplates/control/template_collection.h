#pragma once
// The templates a translator control knows: one ordered collection of templates, filed under
// their names (compared without regard to case), positions from 1. The controls of a process
// share one (control_state.h).
#include <cstdint>
#include <memory>
#include <string>

#include "asciitemplates/core/cls_template.h"
#include "platform/core/keyed_collection.h"

namespace rowlex {

class colTemplates {
 public:
  using Pointer = std::shared_ptr<clsTemplate>;

  explicit colTemplates(RunContext& run) : run_(&run) {}

  // A new empty template at the end, filed under the name (without key when it is empty);
  // null when the name is filed already.
  Pointer Add(const std::string& sKey);
  // By position (from 1) or by name; null when there is none.
  Pointer Item(int32_t position) const { return items_.Item(position); }
  Pointer Item(const std::string& key) const { return items_.Item(key); }
  int32_t Count() const { return items_.Count(); }
  bool Remove(int32_t position) { return items_.Remove(position); }
  bool Remove(const std::string& key) { return items_.Remove(key); }
  // Filed under the name (any case); else the first whose name equals it exactly; else null.
  Pointer GetTemplate(const std::string& name) const;
  void DeleteTemplates() { items_.Clear(); }
  // Files a template under its name before a position (at the end when out of range).
  bool Insert(const Pointer& t, int32_t before) { return items_.Add(t, t->Name, before); }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  RunContext* run_;
  platform::KeyedCollection<clsTemplate> items_;
};

}  // namespace rowlex
