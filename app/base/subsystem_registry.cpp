/*
 * Runs the program's subsystems as one ordered list, passing each request to them in the order
 * they were added. Closing has two rounds, first asking and then finishing, and the default
 * question covers a subsystem's own files.
 */
#include "app/base/subsystem_registry.h"

#include "app/base/saved_file.h"

namespace qx {

bool Subsystem::QueryClose() {
  for (SavedFile* file : Files())
    if (file && PromptSaveFile(*file) == kAnswerCancel) return false;
  return true;
}

// Removed one by one from the back, because the vector's own destructor promises no order.
SubsystemRegistry::~SubsystemRegistry() {
  while (!list_.empty()) list_.pop_back();
}

Subsystem& SubsystemRegistry::Add(std::unique_ptr<Subsystem> subsystem) {
  list_.push_back(std::move(subsystem));
  Subsystem& added = *list_.back();
  // Already listed at this point, so Find can return it during its own Attach.
  added.Attach(session_);
  return added;
}

std::vector<PaneSpec> SubsystemRegistry::Panes() const {
  std::vector<PaneSpec> panes;
  for (const auto& s : list_)
    for (PaneSpec& p : s->Panes()) panes.push_back(std::move(p));
  return panes;
}

void SubsystemRegistry::AddCommands(platform::CommandTable& table) const {
  for (const auto& s : list_) s->AddCommands(table);
}

void SubsystemRegistry::LoadSettings() const {
  for (const auto& s : list_) s->LoadSettings();
}

void SubsystemRegistry::SaveSettings() const {
  for (const auto& s : list_) s->SaveSettings();
}

bool SubsystemRegistry::QueryClose() const {
  for (const auto& s : list_)
    if (!s->QueryClose()) return false;
  // Starts only after the last agreement, so a late refusal leaves no subsystem half closed.
  for (const auto& s : list_) s->Closing();
  return true;
}

}  // namespace qx
