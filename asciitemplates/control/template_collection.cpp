#include "asciitemplates/control/template_collection.h"

namespace rowlex {

colTemplates::Pointer colTemplates::Add(const std::string& sKey) {
  auto t = std::make_shared<clsTemplate>(*run_);
  t->Name = sKey;
  if (!items_.Add(t, sKey)) return nullptr;
  return t;
}

colTemplates::Pointer colTemplates::GetTemplate(const std::string& name) const {
  if (Pointer t = items_.Item(name)) return t;
  for (const Pointer& t : items_)
    if (t->Name == name) return t;
  return nullptr;
}

}  // namespace rowlex
