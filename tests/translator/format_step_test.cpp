/*
 * Checks how a number format turns coordinate text into inches, how it is written to and read from
 * a job file block, and how a job uses it. The plain tests work on a free-standing format object.
 * The fixture tests run steps inside an engine: running or showing a format step puts its object
 * into the shared engine state as the current format, and a template step run afterwards scales
 * its fields by it. That shared state carries over from one step to the next, so the order of the
 * runs matters, and the tests that touch it reset it at their start and end.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <iostream>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"
#include "tests/common/shared_data.h"
#include "tests/common/comma_locale.h"
#include "tests/common/temp_folder.h"
#include "tests/translator/one_step_job_file.h"
#include "translator/editor/job_commands.h"
#include "translator/files/translation_file.h"
#include "translator/jobs/cls_step.h"
#include "translator/jobs/col_jobs.h"
#include "translator/jobs/engine_state.h"
#include "translator/jobs/run_control.h"
#include "translator/steps/format_step.h"
#include "translator/steps/prompt_step.h"
#include "translator/ventrix.h"

namespace ventrix {
namespace {

// Packing decides how digits become a value, and the result is then brought to inches. With format
// "24" and packing 2, "123" counts its decimals from the right: 0.0123. With packing 3 it is
// filled up on the right to 123000 and reads 12.3. Packing 1 multiplies the number by the scale
// factor: 12345 * 0.001 = 12.345.
TEST(FormatStep, ConvertToSingle) {
  struct Case {
    int32_t packing;
    const char* format;
    float scale;
    int32_t units;
    const char* text;
    bool ok;
    double inches;
  };
  // In the millimetre row, 12.3 is divided by 25.4 and gives 0.484252. "1234567" is longer than
  // the six digits of "24": nothing is filled up, the last four digits stay decimals and the extra
  // digit goes in front. Empty text and packing 4 succeed with 0, whereas letters under packing 1
  // or a format string that is no number fail.
  const Case cases[] = {
      {2, "24", 1, 0, "123", true, 0.0123},
      {3, "24", 1, 0, "123", true, 12.3},
      {3, "24", 1, 0, "-123", true, -12.3},
      {3, "24", 1, 0, "+123", true, 12.3},
      {3, "24", 1, 3, "123", true, 0.484252},
      {1, "24", 0.001f, 0, "12345", true, 12.345},
      {3, "24", 1, 0, "1234567", true, 123.4567},
      {2, "x4", 1, 0, "123", false, 0},
      {1, "24", 1, 2, "1000", true, 1},
      {1, "24", 1, 1, "2.54", true, 1},
      {4, "24", 1, 0, "123", true, 0},
      {1, "24", 1, 0, "", true, 0},
      {2, "24", 1, 0, "", true, 0},
      {1, "24", 1, 0, "abc", false, 0},
      {2, "24", 1, 0, "1.5", true, 1.5},  // a decimal point gives the value itself
      {3, "24", 1, 0, "1.5", true, 1.5},
      {1, "24", 1, 0, "1.5", true, 1.5},
      // Beyond a single: no number, never infinity.
      {1, "24", 1, 0, "1e39", false, 0},
      {3, "24", 1, 0, "5e42", false, 0},
      {2, "24", 1, 0, "-1e300", false, 0},
  };
  for (const Case& c : cases) {
    clsFormat f;
    f.PackingStyle = c.packing;
    f.FormatString = c.format;
    f.ScaleFactor = c.scale;
    f.SetUnits(c.units);
    // No case expects -1, so a failed conversion has to write the 0 itself to pass.
    float value = -1;
    EXPECT_EQ(f.ConvertToSingle(c.text, value), c.ok) << c.packing << " " << c.text;
    EXPECT_NEAR(value, c.inches, 1e-5) << c.packing << " " << c.text << " units " << c.units;
  }
  // A zero scale factor becomes 1 and stays so.
  clsFormat zero;
  // The text "2" comes back as 2 and not 0, so the factor is mended before it is used, and the
  // mended value is kept in the object.
  zero.ScaleFactor = 0;
  float value = 0;
  EXPECT_TRUE(zero.ConvertToSingle("2", value));
  EXPECT_EQ(value, 2.0f);
  EXPECT_EQ(zero.ScaleFactor, 1.0f);
  // Whatever the locale, "." is the decimal point.
  const quorvex::test::CommaLocale comma;
  // The locale checks below need a locale with a decimal comma; without one the test ends here as
  // passed, with just the note in its output.
  if (!comma.Ok()) {
    std::cout << "[  NOTE    ] no comma locale installed: the C locale only\n";
    return;
  }
  // A parser that followed the locale would stop at the point and return 1.
  EXPECT_TRUE(zero.ConvertToSingle("1.25", value));
  EXPECT_EQ(value, 1.25f);
  EXPECT_EQ(gfScaleFactorText(2.5f), "2.5");
}

TEST(FormatStep, NamesTextsAndFormatStrings) {
  // The two spellings of millimetres both count, and a name that is not a known unit, such as
  // "Feet" or the bare "Milli", falls back to 0, inches.
  const std::pair<const char*, int32_t> names[] = {{"Millimeters", 3}, {"MilliMeters", 3}, {"MilliInches", 2},
                                                   {"Centimeters", 1}, {"Inches", 0},      {"Feet", 0},
                                                   {"Milli", 0}};
  for (const auto& [name, units] : names) EXPECT_EQ(clsFormat::UnitsNumber(name), units) << name;
  for (int32_t u = 0; u < 4; ++u) EXPECT_EQ(clsFormat::UnitsNumber(clsFormat::UnitsName(u)), u);
  EXPECT_EQ(clsFormat::UnitsName(7), "");
  // The text keeps at most five decimals, drops the zero before the point and always keeps the
  // point: 1 is "1.", 0.123456 rounds to ".12346", and 0 leaves a lone ".".
  const std::pair<float, const char*> scales[] = {{1, "1."}, {0.001f, ".001"},      {25.4f, "25.4"},
                                                  {0, "."},  {0.123456f, ".12346"}, {-2.5f, "-2.5"}};
  for (const auto& [v, text] : scales) EXPECT_EQ(gfScaleFactorText(v), text) << v;
  clsFormat f;
  // A refused string must leave the earlier format in place, which the check for "24" after the
  // loop shows. 100 is taken and 101 is not.
  for (const char* refused : {"2.4", "0", "101", "x"}) EXPECT_FALSE(f.SetFormatString(refused)) << refused;
  EXPECT_EQ(f.FormatString, "24");
  for (const char* taken : {"100", "35"}) EXPECT_TRUE(f.SetFormatString(taken)) << taken;
  EXPECT_EQ(f.FormatString, "35");
  EXPECT_NEAR(f.ConvertAbsValToInches(25.4f), 25.4f, 1e-6);
  f.SetUnits(3);
  EXPECT_NEAR(f.ConvertAbsValToInches(25.4f), 1.0f, 1e-6);
  // A unit number outside 0 to 3 is stored without complaint, but converting with it gives 0
  // instead of the unconverted value.
  f.SetUnits(9);
  EXPECT_EQ(f.ConvertAbsValToInches(5), 0);
}

TEST(FormatStep, BlockRoundTrip) {
  // Packing 4 uses neither a format string nor a factor, so its block has no FS and SF lines.
  const std::pair<int32_t, const char*> blocks[] = {
      {1, "   Start Specific\r\n     Packing 1\r\n     FS 24\r\n     SF .001\r\n     Units MilliInches\r\n"},
      {4, "   Start Specific\r\n     Packing 4\r\n     Units MilliInches\r\n"},
  };
  for (const auto& [packing, text] : blocks) {
    clsFormat f;
    f.PackingStyle = packing;
    f.ScaleFactor = 0.001f;
    f.SetUnits(2);
    platform::MemoryTextWriter out;
    f.Save(out);
    EXPECT_EQ(out.Text(), text);
    std::vector<std::string> lines;
    // Save does not write the closing line, but Load needs it to find the end of the block, so it
    // is added here.
    std::string all = out.Text() + "End GetFormat\r\n";
    for (size_t at; (at = all.find("\r\n")) != std::string::npos; all.erase(0, at + 2))
      lines.push_back(all.substr(0, at));
    clsFormat back;
    // These differ from what was saved, so the test can tell a value that was read from one that
    // was left alone.
    back.FormatString = "35";
    back.ScaleFactor = 7;
    size_t pos = 1;
    int16_t error = 0;
    EXPECT_TRUE(back.Load(lines, pos, "GetFormat", error));
    EXPECT_EQ(back.PackingStyle, packing);
    EXPECT_EQ(back.Units(), 2);
    if (packing == 4) {
      EXPECT_EQ(back.FormatString, "35");  // no FS and SF lines: left as they were
      EXPECT_EQ(back.ScaleFactor, 7.0f);
    } else {
      EXPECT_EQ(back.FormatString, "24");
      EXPECT_FLOAT_EQ(back.ScaleFactor, 0.001f);
    }
  }
}

// A "Packing" or "SF" value that does not read as a number fails the job file's load, with the
// job's load error; a lone point (the block's text of a factor 0) reads back as 0.
TEST(FormatStep, BlockValuesThatAreNoNumbersFailTheJobFilesLoad) {
  ResetState();
  auto messages = platform::UseScriptedMessages();
  quorvex::test::TempFolder folder{"qvx_gf_load"};
  const std::filesystem::path path = folder.Path() / "format.gmj";
  struct Case {
    const char* packing;
    const char* factor;
    int16_t error;
  };
  // 3e9 is a number but exceeds the 32-bit limit of 2147483647, and 1e39 exceeds the largest
  // single of about 3.4e38, so both are overflows and not type mismatches.
  const Case cases[] = {
      {"Packing 2", "SF .001", 0},
      {"Packing abc", "SF 1.", platform::err::kTypeMismatch},
      {"Packing 3e9", "SF 1.", platform::err::kOverflow},
      {"Packing", "SF 1.", platform::err::kTypeMismatch},
      {"Packing 1", "SF x", platform::err::kTypeMismatch},
      {"Packing 1", "SF 1e39", platform::err::kOverflow},
      {"Packing 1", "SF .", 0},
  };
  for (const Case& c : cases) {
    // Starting from an empty state makes sure that the job "A" found below comes from this case's
    // file and not from the one before.
    ResetState();
    test::WriteOneStepJobFile(path, "GetFormat", "GF1", {c.packing, "FS 35", c.factor, "Units MilliInches"});
    gfLoadTranslationFile(path.string());
    std::shared_ptr<clsJob> job = State().gJobs->GetJobFromName("A");
    // A bad value does not remove the job: it is still listed and carries the error number.
    ASSERT_TRUE(job) << c.packing << " " << c.factor;
    EXPECT_EQ(job->JobError, c.error) << c.packing << " " << c.factor;
    if (c.error != 0) continue;
    auto& f = *static_cast<clsFormat*>(job->Steps().Item(std::string("GF1"))->GetClass());
    EXPECT_EQ(f.FormatString, "35");
    EXPECT_EQ(f.Units(), 2);
    // Loading keeps a factor of 0 as it is; it is the conversion that turns it into 1.
    EXPECT_EQ(f.ScaleFactor, c.factor == std::string("SF .") ? 0.0f : 0.001f) << c.factor;
  }
  ResetState();
}

class TemplateStep : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    engine_ = std::make_unique<Ventrix>();
    std::string key;
    job_ = State().gJobs->Add("A", key);
    job_->JobStep->ShowAtRun = false;
    std::string type = "RT", stepKey;
    step_ = job_->Steps().Add(type, job_.get(), 1, stepKey);
    step_->Name = "Pos";
    int32_t at = 1;
    job_->InsertLine(at, stepKey);
    State().gCurrentJob = job_;
    rowlex::Rowlex& r = gTranslator();
    auto t = r.AddNewTemplate("Pos", false);
    t->AddLine("(1)\"[#]\"", 1);
    t->AddLine("Ref[11] Val[25] Package[117] PosX[128] PosY[139] Rot[149] Side[EOL] Save", 1);
  }
  // The engine is released before the shared state is reset.
  void TearDown() override {
    engine_.reset();
    ResetState();
  }
  std::unique_ptr<Ventrix> engine_;
  std::shared_ptr<clsJob> job_;
  std::shared_ptr<clsStep> step_;
};

TEST_F(TemplateStep, RunsOverThePickAndPlaceFile) {
  QUORVEX_REQUIRE_SHARED_DATA("pnp");
  State().gSourceFile = quorvex::test::SharedDataDir() + "/pnp/video.pos";
  step_->Start(3);
  ASSERT_TRUE(step_->Run(3));
  EXPECT_EQ(step_->Result(0), "Ran Template: Pos, Results: 186, Translation Errors: 0");
  EXPECT_EQ(gTranslator().ResultsCount(), 186);
  // The progress bar has to be hidden again once the run is over.
  EXPECT_FALSE(State().window["pbStepProgress"].Visible);

  // A cancel confirmed by the user stops the template run: 30001.
  step_->Reset();
  step_->Start(3);
  State().cancelCode = 30001;
  EXPECT_FALSE(step_->Run(3));
  EXPECT_EQ(step_->RunError, 30001);
}

TEST_F(TemplateStep, FailuresBecomeRunErrors) {
  step_->Start(3);
  EXPECT_FALSE(step_->Run(3));  // no source file
  EXPECT_EQ(step_->RunError, 31010);
  EXPECT_EQ(gTranslator().SourceFileName(), "");
  // A template the control reports as failed still writes its result line.
  const std::string path = std::string(QUORVEX_TEST_DATA) + "/translator/sample.gmj";
  // The source file exists this time, so the failure can only come from the unknown template name.
  State().gSourceFile = path;
  step_->Name = "Nobody";
  step_->Start(3);
  EXPECT_FALSE(step_->Run(3));
  EXPECT_EQ(step_->RunError, 30000);
  // Compares the beginning of the line and leaves the result count open.
  EXPECT_EQ(step_->Result(0).rfind("Ran Template: Nobody, Results: ", 0), 0u);
  // A cancel during the run: the control's 31004 is the run control's 30001.
  step_->Name = "Pos";
  step_->Start(3);
  gTranslator().Events.NewSourceLine = [](bool& cancel) { cancel = true; };
  EXPECT_FALSE(step_->Run(3));
  EXPECT_EQ(step_->RunError, 30001);
}

// The current format's scale factor reaches the template's single fields as its plain text: a
// factor too small for the block's five decimals still scales.
TEST_F(TemplateStep, TheScaleFactorReachesTheSingleFieldsAsItsText) {
  quorvex::test::TempFolder folder{"qvx_rt_factor"};
  const std::string source = (folder.Path() / "values.txt").string();
  std::ofstream(source) << "1000000\r\n";
  rowlex::Rowlex& r = gTranslator();
  auto t = r.AddNewTemplate("Tiny", false);
  t->AddLine("Format: X(ExternalSingle)", 1);
  t->AddLine("X Save", 1);
  step_->Name = "Tiny";
  State().gSourceFile = source;
  std::string type = "GF", key;
  auto gf = job_->Steps().Add(type, job_.get(), 1, key);
  auto* format = static_cast<clsFormat*>(gf->GetClass());
  format->PackingStyle = 1;
  // With five decimals 0.000001 would become 0 and the result with it; passed on in full, it gives
  // 1000000 * 0.000001 = 1. The second factor gives 1000.
  for (const float factor : {0.000001f, 0.001f}) {
    format->ScaleFactor = factor;
    // The format step has to run before the template step, because its run makes the format
    // current.
    ASSERT_TRUE(gf->Run(3));
    step_->Start(3);
    ASSERT_TRUE(step_->Run(3)) << step_->RunError;
    // Still 1 on the second pass: a run's results replace those of the run before.
    ASSERT_EQ(r.ResultsCount(), 1);
    EXPECT_FLOAT_EQ(static_cast<float>(platform::LeadingNumber(r.Result(1, 1))), 1000000 * factor) << factor;
  }
}

TEST_F(TemplateStep, FormatStepRunMakesItCurrent) {
  std::string type = "GF", key;
  auto gf = job_->Steps().Add(type, job_.get(), 1, key);
  auto* format = static_cast<clsFormat*>(gf->GetClass());
  format->PackingStyle = 3;
  format->FormatString = "35";
  format->SetUnits(3);
  ASSERT_TRUE(gf->Run(3));
  // The same object is published, not a copy, so later changes to the step's format also change
  // the format in force.
  EXPECT_EQ(State().gCurrentFormat.get(), format);
  EXPECT_EQ(gf->Result(0), "Format, Packing: Suppress Trailing Zeros, Format: 35, Units: mm ");
  // The result line names what the packing uses: the format string for packing 3, the scale factor
  // for packing 1.
  format->PackingStyle = 1;
  format->ScaleFactor = 2.5f;
  gf->Run(3);
  EXPECT_EQ(gf->Result(0), "Format, Packing: Absolute, Scale Factor: 2.5, Units: mm ");
}

TEST_F(TemplateStep, FormatStepShownTakesTheDetectedFormat) {
  std::string type = "GF", key;
  auto gf = job_->Steps().Add(type, job_.get(), 1, key);
  int32_t at = 2;
  job_->InsertLine(at, key);
  auto* format = static_cast<clsFormat*>(gf->GetClass());
  WindowModel& w = State().window;
  // Nothing detected yet: the step's own format shows and the unit buttons stay as they are.
  w["optUnits(1)"].Value = 1;
  format->ScaleFactor = 0.001f;
  gsJobTreeNodeClick(key);
  EXPECT_EQ(w["txtFormat"].Text, "24");
  EXPECT_EQ(w["txtSF"].Text, "0.001");  // the factor as its plain text
  EXPECT_EQ(w["optUnits(1)"].Value, 1);
  EXPECT_EQ(format->PackingStyle, 1);

  // A millimetre Gerber outline of 5 by 4 inches, three decimals, leading zeros suppressed.
  quorvex::test::TempFolder folder{"qvx_gf_detect"};
  ASSERT_FALSE(folder.Path().empty());
  const std::string path = (folder.Path() / "mm.gbr").string();
  // The file has no format statement, so the format must be found from its coordinates: 127000
  // with three decimals is 127 mm, or 5 inches.
  std::ofstream(path, std::ios::binary)
      << "%ADD10C,0.01*%\r\nD10*\r\nX0Y0D02*\r\nX127000Y0D01*\r\nX127000Y101600D01*\r\n"
         "X0Y101600D01*\r\nX0Y0D01*\r\nM02*\r\n";
  // The layer prompt run over it finds the file's format.
  std::string promptType = "PF", promptKey;
  auto pf = job_->Steps().Add(promptType, job_.get(), 1, promptKey);
  auto* prompt = static_cast<clsPrompt*>(pf->GetClass());
  prompt->PromptType = 3;
  prompt->SetLayerPath(1, path);
  pf->Start(3);
  ASSERT_TRUE(pf->Run(3));
  // The same click as before, but now a detected format exists, and it overwrites the step's own
  // format as well as the window.
  gsJobTreeNodeClick(key);
  EXPECT_EQ(w["txtFormat"].Text, "33");
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(w["optUnits(" + std::to_string(i) + ")"].Value, i == 3 ? 1 : 0) << i;
    // The packing buttons count from 0 and the packing styles from 1, so style 2 is button 1.
    EXPECT_EQ(w["optPacking(" + std::to_string(i) + ")"].Value, i == 1 ? 1 : 0) << i;
  }
  EXPECT_TRUE(w["framFormat"].Enabled);
  // Packing 2 reads by the format string, so the scale factor's frame is switched off.
  EXPECT_FALSE(w["framSF"].Enabled);
  EXPECT_EQ(format->FormatString, "33");
  EXPECT_EQ(format->Units(), 3);
  EXPECT_EQ(format->PackingStyle, 2);
  // The shown step is the format in force: the file's numbers read as millimetres.
  ASSERT_EQ(State().gCurrentFormat.get(), format);
  float x = 0;
  ASSERT_TRUE(State().gCurrentFormat->ConvertToSingle("127000", x));
  EXPECT_NEAR(x, 5.0f, 1e-4f);
  ASSERT_TRUE(gf->Run(3));
  EXPECT_EQ(gf->Result(0), "Format, Packing: Suppress Leading Zeros, Format: 33, Units: mm ");
}

}  // namespace
}  // namespace ventrix
