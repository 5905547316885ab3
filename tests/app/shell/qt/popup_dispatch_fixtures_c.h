#pragma once
// What the pop-up dispatch test's file loads of the board menu and the "Circuit Design" rows of
// the place-on-part menu need: small GenRad fixture files, an Excellon drill file and a drill size
// report, the translation engine's file prompt answered as the user answers it, the Circuit
// Designer editing a test circuit, and the state those rows change read back as text.
#include <QAction>
#include <QApplication>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/fixture_lookups.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/testers/circuit_edit.h"
#include "app/testers/qt/circuit_design_window.h"
#include "app/views/board_load_commands.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/model/circuit_board.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "tests/common/forwarding_messages.h"
#include "translator/jobs/cls_job.h"
#include "translator/jobs/cls_step.h"
#include "translator/jobs/engine_state.h"
#include "translator/jobs/run_control.h"
#include "translator/steps/prompt_step.h"

namespace qx::test {

// The files the board menu's loads read, written into the folder: "fixture.TOP" and
// "fixture.BOT", GenRad generic fixture files (the top file has two targets of 100 mil probes,
// one of 75 mil and a wired probe P7 on the first; the bottom file one target of 50 mil),
// "main.drl", an Excellon
// main drill of three holes with two tools, and "sizes.drr", a drill report giving both tools
// other sizes in mils.
inline void WriteBoardLoadFiles(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  auto write = [&](const char* name, const char* text) { std::ofstream(folder / name, std::ios::binary) << text; };
  write("fixture.TOP",
        "GenRad Generic FIXTURE report\n"
        "Drill Information\n"
        "Target Centers 100 mil\n"
        "X1000Y1000\n"
        "X2000Y1500\n"
        "Target Centers 75 mil\n"
        "X3000Y2000\n"
        "Wiring Information\n"
        "Probe X Y Wire Receptor\n"
        "P7 1000 1000 W1 R12\n");
  write("fixture.BOT",
        "GenRad Generic FIXTURE report\n"
        "Drill Information\n"
        "Target Centers 50 mil\n"
        "X2500Y500\n");
  write("main.drl",
        "M48\n"
        "INCH,TZ\n"
        "T1C0.035\n"
        "T2C0.040\n"
        "%\n"
        "T1\n"
        "X1.000Y1.000\n"
        "X2.000Y1.000\n"
        "T2\n"
        "X3.000Y2.000\n"
        "M30\n");
  write("sizes.drr",
        "Tool         Hole Size          Hole Count\n"
        "T1        20mil (0.508mm)         2\n"
        "T2        52mil (1.3208mm)        1\n");
}

// The user at the GenRad load's file prompt, while it lives: the prompt, whose filter names the
// side's extension, is answered with that side's file of the folder; every prompt then goes to the
// test's scripted messages, which record it (and answer the others as scripted).
class GenRadFileAnswers final : public quorvex::test::ForwardingMessages {
 public:
  GenRadFileAnswers(std::shared_ptr<platform::ScriptedMessages> scripted, std::filesystem::path folder)
      : ForwardingMessages(scripted), scripted_(std::move(scripted)), folder_(std::move(folder)) {}
  // Installed as the process's message service until the returned guard goes.
  static std::shared_ptr<void> Install(const std::shared_ptr<platform::ScriptedMessages>& scripted,
                                       const std::filesystem::path& folder) {
    auto previous = platform::Services().messages;
    platform::Services().messages = std::make_shared<GenRadFileAnswers>(scripted, folder);
    return std::shared_ptr<void>(nullptr, [previous](void*) { platform::Services().messages = previous; });
  }

  platform::FileAnswer OpenFile(const platform::FilePrompt& prompt) override {
    if (prompt.title == "Load GenRad Generic Fixture File")
      for (const char* side : {"TOP", "BOT"})
        if (prompt.filter.find(std::string("*.") + side) != std::string::npos)
          scripted_->QueueText((folder_ / (std::string("fixture.") + side)).string());
    return scripted_->OpenFile(prompt);
  }

 private:
  std::shared_ptr<platform::ScriptedMessages> scripted_;
  std::filesystem::path folder_;
};

// The main test-point set of the board: each probe's place (in thousandths), side, family, name
// and number.
inline std::string FixtureProbes(qsb::CircuitBoard& board) {
  auto set = gfGetFixture(&board, "MFK|");
  if (!set) return "no probes";
  auto mils = [](float v) { return std::to_string(static_cast<int>(v * 1000.0f + (v < 0 ? -0.5f : 0.5f))); };
  std::string out = "probes";
  for (int32_t i = 1; i <= set->TPCount(); ++i)
    out += " " + mils(set->TPX(i)) + "," + mils(set->TPY(i)) + "s" + std::to_string(static_cast<int>(set->TPSide(i))) +
           "f" + std::to_string(set->TPFamily(i)) + ":" + set->TPName(i) + "#" + std::to_string(set->TPNumber(i));
  return out;
}

// The board's drill tables: name, hole count and the tools' diameters in thousandths.
inline std::string DrillTables(qsb::CircuitBoard& board) {
  std::string out = "drills";
  for (const auto& drill : *board.DrillCollection()) {
    out += " " + drill->Name() + "#" + std::to_string(drill->DrillCount());
    for (int32_t tool = 1; tool <= drill->ToolCount(); ++tool)
      out += " T" + std::to_string(tool) + "=" + std::to_string(static_cast<int>(drill->ToolDiam(tool) * 1000.0f + 0.5f));
  }
  return out;
}

// A drill job that the board menu started waits at its file prompt: the user browses to the
// file the prompt asks for (the Excellon file for a drill prompt, the report for a template
// source) and presses Next until the job ends. Nothing when no job waits; a job that does not
// end is released (its rows then show no load).
inline void AnswerDrillJobPrompt(platform::ScriptedMessages& messages, const std::filesystem::path& folder) {
  if (!gfMenuVentrix()) return;
  ventrix::VentrixState& st = ventrix::State();
  auto step = st.gCurrentJob ? st.gCurrentJob->CurrentStep : nullptr;
  auto* prompt = step ? dynamic_cast<ventrix::clsPrompt*>(step->GetClass()) : nullptr;
  if (prompt) {
    st.gGridCellRow = 0;
    messages.QueueText((folder / (prompt->PromptType == 4 ? "main.drl" : "sizes.drr")).string());
    prompt->SelectFiles(false);
  }
  for (int i = 0; i < 8 && gfMenuVentrix(); ++i) ventrix::gsRunButtonNext();
  if (gfMenuVentrix()) gsReleaseMenuVentrix();
}

// The Circuit Designer opened from the main window's Tools menu on the current board, with a new
// empty circuit of the name and the parts added through its "Add Part": the test circuit being
// edited, which the part pop-ups' "Circuit Design" rows act on.
inline void StartCircuitDesign(class MainWindow& window, platform::ScriptedMessages& messages,
                               const std::string& name, const std::vector<std::string>& parts) {
  QAction* entry = window.MainBars().EntryAction("mnuBoardTools(9)");
  if (!entry) return;
  entry->trigger();
  CircuitDesignWindow* designer = nullptr;
  for (QWidget* w : window.findChildren<QWidget*>())
    if (auto* typed = dynamic_cast<CircuitDesignWindow*>(w); typed && typed->isVisible()) designer = typed;
  if (!designer) return;
  messages.QueueText(name);
  if (QAction* empty = designer->MenuAction("mnuAddCircuit", 0)) empty->trigger();
  for (const std::string& part : parts) {
    messages.QueueText(part);
    if (QAction* add = designer->MenuAction("mnuParts", 0)) add->trigger();
  }
}

// The name and elements (part key and included pins) of the test circuit being edited; read once
// after a run: the designer closes and the edit ends with it.
inline std::string TakeEditedCircuit(class MainWindow& window) {
  std::string out = "circuit";
  if (const auto& edit = gCircuitEdit(); edit && edit->Circuit()) {
    out += " " + edit->Circuit()->Name();
    for (const auto& element : edit->Circuit()->Elements())
      out += " " + element->Key() + "/" + std::to_string(element->IncludedPinsCount());
  }
  for (QWidget* w : window.findChildren<QWidget*>())
    if (auto* designer = dynamic_cast<CircuitDesignWindow*>(w)) designer->close();
  QApplication::processEvents();
  gCircuitEdit().reset();
  return out;
}

}  // namespace qx::test
