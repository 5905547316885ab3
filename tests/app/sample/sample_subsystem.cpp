/*
 * Connects model and board signals, a menu command and a stored setting to plain members, so that
 * a test can read back what arrived. The lambdas given to the session and the command table hold
 * this, so the object must be alive whenever they are called.
 */
#include "tests/app/sample/sample_subsystem.h"

#include "app/base/program_settings.h"
#include "app/base/session.h"
#include "boardlib/model/circuit_board.h"
#include "platform/ui/command_table.h"

namespace qx::test {

SampleSubsystem::SampleSubsystem() {
  notes_.question = "Save the sample notes?";
  notes_.title = "Sample";
  notes_.kind = "Sample notes";
}

void SampleSubsystem::Attach(Session& session) {
  watchers_.Add(session.ModelChanged.Connect([this] { seen_.push_back("model"); }));
  watchers_.Add(session.BoardChanged.Connect([this](const std::shared_ptr<qsb::CircuitBoard>& board) {
    // A null board is accepted and recorded as "board none".
    seen_.push_back("board " + (board ? board->Name() : std::string("none")));
  }));
}

void SampleSubsystem::AddCommands(platform::CommandTable& table) {
  platform::Command run;
  run.key = "mnuSampleRun";
  run.caption = "&Run Sample";
  table.Add(run);
  table.SetHandler(run.key, [this](const std::string&) { ++runs_; });
}

void SampleSubsystem::LoadSettings() { setting_ = GetTarnwickSetting("SampleSetting", "none"); }
void SampleSubsystem::SaveSettings() { SaveTarnwickSetting("SampleSetting", "saved"); }

}  // namespace qx::test
