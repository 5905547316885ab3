#pragma once
// The program's subsystems in one ordered list. Adding a subsystem attaches it to the session;
// the shell gathers panes, commands and settings from the list and runs the close chain over it in
// its order.
#include <memory>
#include <utility>
#include <vector>

#include "app/base/subsystem.h"

namespace qx {

class SubsystemRegistry {
 public:
  explicit SubsystemRegistry(Session& session) : session_(session) {}
  SubsystemRegistry(const SubsystemRegistry&) = delete;
  SubsystemRegistry& operator=(const SubsystemRegistry&) = delete;
  // The subsystems go in the reverse of their order.
  ~SubsystemRegistry();

  // Appends a subsystem and attaches it to the session.
  Subsystem& Add(std::unique_ptr<Subsystem> subsystem);
  template <typename T, typename... Args>
  T& Add(Args&&... args) {
    return static_cast<T&>(Add(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  // The first subsystem of a type; null when there is none.
  template <typename T>
  T* Find() const {
    for (const auto& s : list_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Subsystem>>& Subsystems() const { return list_; }
  Session& TheSession() const { return session_; }

  std::vector<PaneSpec> Panes() const;
  void AddCommands(platform::CommandTable& table) const;
  void LoadSettings() const;
  void SaveSettings() const;
  // The close chain: asks each subsystem in order and stops at the first refusal (false, the
  // program keeps running); when all agree, lets each write what it writes without asking.
  bool QueryClose() const;

 private:
  Session& session_;
  std::vector<std::unique_ptr<Subsystem>> list_;
};

}  // namespace qx
