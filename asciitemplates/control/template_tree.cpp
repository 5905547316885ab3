// The template tree: one head, the lines, an end and a separator node per listed template;
// clicks, label edits and expansion.
#include <array>

#include "asciitemplates/control/rowlex.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace rowlex {
namespace {

const std::string kSeparatorText(43, '_');

}  // namespace

int32_t Rowlex::NodeLineIndex(const std::string& key) {
  if (platform::ContainsNoCase(key, "StartTemplate")) return 0;
  if (platform::ContainsNoCase(key, "EndTemplate")) return -1;
  size_t colon = key.find(':');
  if (key.rfind("Sep", 0) == 0 || colon == std::string::npos) return -2;
  double v = platform::RoundHalfEven(platform::LeadingNumber(std::string_view(key).substr(colon + 1)));
  if (v > INT32_MAX || v < INT32_MIN) return -2;
  return static_cast<int32_t>(v);
}

bool Rowlex::ListTemplates() {
  if (!listingAllowed_) return false;
  tvTemplates_.Clear();
  std::array<int32_t, 21> table{};
  int32_t k = 0;
  for (const auto& t : templates_) {
    if (!(t->Name == currentName_ || viewTemplates_ == ViewTemplatesModes::ViewAll)) continue;
    const std::string& n = t->Name;
    const std::string head = "StartTemplate" + n;
    if (!tvTemplates_.Add({}, platform::TreeRelation::Last, {head, "Template " + n})) return false;
    for (int32_t i = 1; i <= t->LineCount(); ++i) {
      int32_t level = t->LineIndent(i);
      if (level < 0 || level > 20) return false;
      table[static_cast<size_t>(level)] = i;
      std::string parent = level < 2 ? head : n + ":" + std::to_string(table[static_cast<size_t>(level - 1)]);
      std::string key = n + ":" + std::to_string(i);
      if (!tvTemplates_.Exists(parent)) return false;
      if (!tvTemplates_.Add(parent, platform::TreeRelation::Child, {key, t->Line(i)})) return false;
      tvTemplates_.SetExpanded(key, true);
    }
    ++k;
    tvTemplates_.Add({}, platform::TreeRelation::Last, {"EndTemplate" + n, "End Template"});
    tvTemplates_.Add({}, platform::TreeRelation::Last, {"Sep" + std::to_string(k), kSeparatorText});
    tvTemplates_.SetExpanded(head, true);
  }
  return true;
}

void Rowlex::TreeNodeClick(const std::string& key) {
  const platform::TreeNode* node = tvTemplates_.Find(key);
  if (!node) return;
  tvTemplates_.Select(key);
  const std::string remembered = currentName_;
  int32_t index = NodeLineIndex(key);
  std::string_view trimmed = platform::TrimBlanks(key);
  std::string name;
  if (platform::StartsWithNoCase(trimmed, "StartTemplate")) {
    name = key.substr(13);
  } else if (platform::StartsWithNoCase(trimmed, "EndTemplate")) {
    name = key.substr(11);
  } else {
    const platform::TreeNode* up = node->Parent();
    while (up && !platform::ContainsNoCase(up->Key(), "StartTemplate")) up = up->Parent();
    if (!up) return;  // a separator has no head above it
    name = up->Key().substr(13);
  }
  currentName_ = name;
  if (Events.NodeClick) Events.NodeClick(currentName_, index);
  if (currentName_ != remembered && resultsShown_) ListResults(currentName_);
}

bool Rowlex::RenameTemplate(const std::string& label) {
  if (!platform::StartsWithNoCase(label, "Template")) return false;
  std::string newName(platform::TrimBlanks(std::string_view(label).substr(8)));
  colTemplates::Pointer t = templates_.Item(currentName_);
  if (!t || newName.empty()) return false;
  std::string probe = newName;
  if (TemplateExists(probe)) return false;
  int32_t position = 0, i = 0;
  for (const auto& each : templates_) {
    ++i;
    if (each == t) position = i;
  }
  templates_.Remove(position);
  t->Name = newName;
  templates_.Insert(t, position);  // filed again at its old place under its new name
  currentName_ = newName;
  return true;
}

bool Rowlex::TreeAfterLabelEdit(const std::string& nodeKey, const std::string& newLabel) {
  const std::string key = nodeKey;  // a copy: the node itself goes when a rename relists the tree
  const platform::TreeNode* node = tvTemplates_.Find(key);
  if (!node) return false;
  int32_t index = NodeLineIndex(key);
  if (index >= 1) {
    colTemplates::Pointer t = templates_.Item(currentName_);
    if (!t) return false;
    t->UpdateLine(newLabel, index);
    tvTemplates_.SetText(key, newLabel);
    return true;
  }
  if (index != 0 || !RenameTemplate(newLabel)) return false;
  // The nodes' keys carry the template's name: listed again, they carry the new one, so that the
  // next click on them makes current the name the template now bears.
  const std::string head = "StartTemplate" + currentName_;
  ListTemplates();
  tvTemplates_.SetText(head, newLabel);
  tvTemplates_.Select(head);
  return true;
}

void Rowlex::TreeExpand(const std::string& key) {
  const platform::TreeNode* node = tvTemplates_.Find(key);
  if (!node || !node->Children().empty()) return;
  // Two tests of their own: a line naming both a source and a destination gets all four
  // children. A key already in the tree adds nothing (Add gives null) and the rest go on.
  const std::string text = node->Text();
  if (platform::ContainsNoCase(text, "Source:")) {
    tvTemplates_.Add(key, platform::TreeRelation::Child, {"SrcASC", "ASCII File"});
    tvTemplates_.Add(key, platform::TreeRelation::Child, {"SrcPrompt", "Prompt For ASCII File"});
  }
  if (text.find("Destination:") != std::string::npos) {
    tvTemplates_.Add(key, platform::TreeRelation::Child, {"DestASC", "NRVL DataBase"});
    tvTemplates_.Add(key, platform::TreeRelation::Child, {"DestReport", "Report"});
  }
}

void Rowlex::TreeMouseDown(int16_t button, int16_t shift, float x, float y) {
  if (Events.MouseDownTreeView) Events.MouseDownTreeView(button, shift, x, y);
}

}  // namespace rowlex
