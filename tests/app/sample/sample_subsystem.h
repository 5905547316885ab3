#pragma once
// A subsystem that exists only for the tests: everything a subsystem can bring (a pane, a command,
// a setting, a file the close asks about, model watchers), in one folder. It joins the program
// with one registry line.
#include <string>
#include <vector>

#include "app/base/saved_file.h"
#include "app/base/subsystem.h"
#include "platform/core/signal.h"

namespace qx::test {

class SampleSubsystem final : public Subsystem {
 public:
  SampleSubsystem();
  std::string Name() const override { return "Sample"; }
  void Attach(Session& session) override;
  std::vector<PaneSpec> Panes() const override { return {{"picSample", "Sample pane", PanePlace::Current}}; }
  void AddCommands(platform::CommandTable& table) override;
  void LoadSettings() override;
  void SaveSettings() override;
  std::vector<SavedFile*> Files() override { return {&notes_}; }

  SavedFile& Notes() { return notes_; }
  // What the watchers saw: "model" for each model change, "board <name>" for each current board.
  const std::vector<std::string>& Seen() const { return seen_; }
  int Runs() const { return runs_; }
  const std::string& Setting() const { return setting_; }

 private:
  SavedFile notes_;
  std::vector<std::string> seen_;
  int runs_ = 0;
  std::string setting_;
  platform::ConnectionList watchers_;
};

}  // namespace qx::test
