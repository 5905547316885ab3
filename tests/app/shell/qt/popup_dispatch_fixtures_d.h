#pragma once
// The fixtures of the pop-up dispatch test's macro edit, file and run rows and of the part menu's
// boundary-scan, cutout and TestJet rows: standing answers for the prompts a chosen row asks (a
// name, a file to open or save), a macro of two nets groups and the files of another, parts with
// scan pins and a scan description of them, a TestJet, and the state those rows change, read
// back as text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "app/probes/macro_template.h"
#include "app/probes/nets_group.h"
#include "app/probes/nets_group_file.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_state.h"
#include "app/probes/probe_series.h"
#include "app/probes/step_list.h"
#include "app/probes/testjet_preamps.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/devices/test_jet.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/enums/tests.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "tests/app/shell/qt/popup_dispatch_fixtures_a.h"
#include "tests/common/forwarding_messages.h"

namespace qx::test {

// Installed, the process's prompts go to the scripted messages, but an input box whose prompt
// text, or a file prompt (open or save) whose title, is named here and that finds no answer
// queued takes the standing one. So a row that asks is answered although the test queued only
// the pop-up's path, and a dismissed pop-up leaves nothing queued for the next run.
class StandingAnswers final : public quorvex::test::ForwardingMessages {
 public:
  struct Answers {
    std::map<std::string, std::string> inputs = {};     // by prompt text
    std::map<std::string, std::string> openFiles = {};  // by title
    std::map<std::string, std::string> saveFiles = {};  // by title
  };
  StandingAnswers(std::shared_ptr<platform::ScriptedMessages> scripted, Answers answers)
      : ForwardingMessages(scripted), scripted_(std::move(scripted)), answers_(std::move(answers)) {}
  // Puts the scripted messages back when it goes.
  struct Guard {
    std::shared_ptr<platform::MessageService> before;
    ~Guard() { platform::Services().messages = before; }
  };
  [[nodiscard]] static std::unique_ptr<Guard> Install(std::shared_ptr<platform::ScriptedMessages> scripted,
                                                      Answers answers) {
    auto guard = std::make_unique<Guard>();
    guard->before = platform::Services().messages;
    platform::Services().messages =
        std::make_shared<StandingAnswers>(std::move(scripted), std::move(answers));
    return guard;
  }

  std::string InputBox(std::string_view prompt, std::string_view title,
                       std::string_view defaultText) override {
    Stand(answers_.inputs, prompt);
    return scripted_->InputBox(prompt, title, defaultText);
  }
  platform::FileAnswer OpenFile(const platform::FilePrompt& prompt) override {
    Stand(answers_.openFiles, prompt.title);
    return scripted_->OpenFile(prompt);
  }
  platform::FileAnswer SaveFile(const platform::FilePrompt& prompt) override {
    Stand(answers_.saveFiles, prompt.title);
    return scripted_->SaveFile(prompt);
  }

 private:
  void Stand(const std::map<std::string, std::string>& answers, std::string_view key) {
    if (const auto it = answers.find(std::string(key));
        it != answers.end() && scripted_->PendingAnswers() == 0)
      scripted_->QueueText(it->second);
  }
  std::shared_ptr<platform::ScriptedMessages> scripted_;
  Answers answers_;
};

// A place-probes step of the group taking any pad, as MakeCurrentStep makes its step.
inline std::shared_ptr<clsPlaceProbes> AddAnyPadStep(const std::shared_ptr<clsGroups>& group, int32_t kind) {
  auto step = group->PlaceProbes().AddPlaceProbesStep(group);
  step->SetPlaceOnPads(true), step->SetPlaceOnVias(true), step->SetPlaceOnTHLegs(true);
  step->SetPlaceOnSMPins(true), step->SetPlaceOnTHPins(true), step->SetPadSizeMatch(0);
  step->SetReliefType(4), step->SetIgnoreDrill(true);
  step->StepType = kind;
  return step;
}

// The macro dropped, then one probe series on the side with two nets groups: the first on the
// nets named "N1" with one place-probes step, the second on "N2" with a place-probes step and a
// pad access step. The series, the second group and its pad access step are current: the series
// runs place on N1 and N2, the group on N2 alone, the step sets pad access and places nothing.
inline void MakeTwoGroupMacro(int32_t side) {
  gsClearCurrentMacro();
  auto series = gfAddProbeSeries(gActiveSeries());
  series->SetSide(side);
  series->SetTearUpAndMove(false);
  auto first = gfAddGroupToSeries(*series);
  first->SetPlaceOnNets(2), first->SetNet("N1");
  AddAnyPadStep(first, 0);
  auto second = gfAddGroupToSeries(*series);
  second->SetPlaceOnNets(2), second->SetNet("N2");
  AddAnyPadStep(second, 0);
  auto access = AddAnyPadStep(second, 2);
  gCurrentSeries() = series;
  gCurrentGroup() = second;
  gCurrentStep() = access;
}

// The files the macro menu opens, written into the folder from a macro of one series with one
// group on the nets named "N3" holding one numbering step: that macro as "Opened.twt" and its
// group as "n3.ppg". The macro is dropped again.
inline void WriteOpenedMacroFiles(const std::filesystem::path& folder) {
  gsClearCurrentMacro();
  auto series = gfAddProbeSeries(gActiveSeries());
  series->SetSide(2);
  auto group = gfAddGroupToSeries(*series);
  group->SetPlaceOnNets(2), group->SetNet("N3");
  AddAnyPadStep(group, 1);
  std::string error;
  EXPECT_TRUE(gsWriteMacroTemplate((folder / "Opened.twt").string()));
  EXPECT_TRUE(gfWriteNetsGroupFile(*group, (folder / "n3.ppg").string(), error)) << error;
  gsClearCurrentMacro();
}

// The macro: each series ("*" current), its groups by the nets they take with the kinds of
// their steps ("N2:0,2@2": a place-probes and a pad access step, the second current), the
// macro's name, and which clipboards hold other objects than the given ones.
inline std::string MacroTreeState(const void* seriesClip, const void* groupClip, const void* stepClip) {
  std::string out = "macro " + Placement().macroName;
  auto& all = gActiveSeries();
  for (int32_t i = 1; all && i <= all->Count(); ++i) {
    auto series = all->Item(i);
    out += series == gCurrentSeries() ? " *[" : " [";
    auto& groups = series->Groups();
    for (int32_t g = 1; g <= groups.Count(); ++g) {
      auto group = groups.Item(g);
      out += (group == gCurrentGroup() ? " *" : " ") + group->Net() + ":";
      auto& steps = group->PlaceProbes();
      for (int32_t k = 1; k <= steps.Count(); ++k) {
        out += (k > 1 ? "," : "") + std::to_string(steps.Item(k)->StepType);
        if (steps.Item(k) == gCurrentStep()) out += "@" + std::to_string(k);
      }
    }
    out += " ]";
  }
  const PlacementState& s = Placement();
  if (s.copiedSeries.get() != seriesClip) out += " series copied";
  if (s.copiedGroup.get() != groupClip) out += " group copied";
  if (s.copiedStep.get() != stepClip) out += " step copied";
  return out;
}

// The scan pins of the parts: five pins "1" to "5" on nets S1 to S5 of the board for each part
// named, all of one device (the boundary-scan rows for "all parts with the same part number"
// take every part of the part's device).
inline void AddScanPins(qsb::CircuitBoard& board, const std::shared_ptr<qsb::Device>& device,
                        std::initializer_list<const char*> parts) {
  std::vector<std::shared_ptr<qsb::Net>> nets;
  for (int i = 1; i <= 5; ++i) {
    const std::string name = "S" + std::to_string(i);
    auto net = board.Nets()->LookUp(name);
    nets.push_back(net ? net : board.Nets()->Add(name));
  }
  for (const char* name : parts) {
    auto part = board.Parts()->Item(std::string_view(name));
    if (!part) continue;
    part->SetDevice(device);
    for (int i = 1; i <= 5; ++i)
      part->PinAdd1(std::to_string(i), part->XCenter() + 0.1f * static_cast<float>(i - 3), part->YCenter(),
                    part->Side(), nets[static_cast<size_t>(i - 1)]->ID(), {}, {});
  }
  board.Nets()->RecountNetPins();
}

// The scan type codes of the part's pins, pin by pin.
inline std::string ScanTypes(qsb::Part& part) {
  std::string out = part.Name() + " scan";
  for (int32_t i = 1; i <= part.PinCount(); ++i)
    out += " " + std::to_string(static_cast<int32_t>(part.PinBoundaryScanType(i)));
  return out;
}

// The scan types of the description below set on the part's pins with the part's boundary-scan
// test, as a load leaves them.
inline void SetScanTypes(qsb::Part& part) {
  using BST = qsb::qviBoundaryScanType;
  const BST types[] = {BST::qvBSTTDI, BST::qvBSTTMS, BST::qvBSTTCK, BST::qvBSTTDO, BST::qvBSTInOut};
  for (int32_t i = 1; i <= part.PinCount() && i <= 5; ++i) part.SetPinBoundaryScanType(i, types[i - 1]);
  gfGetOrAddPartTest(&part, static_cast<int32_t>(qsb::qviPartTestType::qvPTTBoundaryScan));
}

// A TestJet test of the current tester on the part with the standard pre-amp, its sensor plate
// at the part's centre (the TestJet definitions set to their defaults first).
inline void GiveStandardTestJet(qsb::Part& part) {
  gsSetTestJetDefaults();
  auto test = gfGetOrAddPartTestByKey(&part, 2, Program().tables.currentTesterKey, "Standard TestJet", 0);
  ASSERT_TRUE(test);
  test->TestJet().SetPreAmp("Standard TestJet");
  test->TestJet().SetXCenter(part.XCenter());
  test->TestJet().SetYCenter(part.YCenter());
}

// A BSDL description (IEEE 1149.1) of a five-pin part: the four TAP pins 1 to 4 and the
// bidirectional pin 5, written into the folder; its path.
inline std::string WriteFivePinScanDescription(const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / "tap5.bsd";
  std::ofstream out(path);
  out << "-- Five pins: the test access port and one bidirectional cell.\n"
         "entity QX_TAP5 is\n"
         "  generic (PHYSICAL_PIN_MAP : string := \"DIP5\");\n"
         "  port (TDI, TMS, TCK : in bit;\n"
         "        TDO : out bit;\n"
         "        IO1 : inout bit);\n"
         "  use STD_1149_1_2001.all;\n"
         "  attribute COMPONENT_CONFORMANCE of QX_TAP5 : entity is \"STD_1149_1_2001\";\n"
         "  attribute PIN_MAP of QX_TAP5 : entity is PHYSICAL_PIN_MAP;\n"
         "  constant DIP5 : PIN_MAP_STRING := \"TDI:1, TMS:2, TCK:3, TDO:4, \" &\n"
         "                                    \"IO1:5\";\n"
         "  attribute TAP_SCAN_IN of TDI : signal is true;\n"
         "  attribute TAP_SCAN_MODE of TMS : signal is true;\n"
         "  attribute TAP_SCAN_CLOCK of TCK : signal is (10.0e6, BOTH);\n"
         "  attribute TAP_SCAN_OUT of TDO : signal is true;\n"
         "  attribute INSTRUCTION_LENGTH of QX_TAP5 : entity is 2;\n"
         "  attribute INSTRUCTION_OPCODE of QX_TAP5 : entity is \"EXTEST (00), SAMPLE (01), BYPASS (11)\";\n"
         "  attribute INSTRUCTION_CAPTURE of QX_TAP5 : entity is \"01\";\n"
         "  attribute BOUNDARY_LENGTH of QX_TAP5 : entity is 3;\n"
         "  attribute BOUNDARY_REGISTER of QX_TAP5 : entity is\n"
         "    \"0 (BC_1, IO1, input, X), \" &\n"
         "    \"1 (BC_1, IO1, output3, X, 2, 0, Z), \" &\n"
         "    \"2 (BC_1, *, control, 0)\";\n"
         "end QX_TAP5;\n";
  return path.string();
}

}  // namespace qx::test
