#pragma once
// A fresh bead design per test: program state and the spare DFT spacing rules reset, prompts
// scripted, display units inches.
#include <gtest/gtest.h>

#include <memory>

#include "app/base/dft_spacing_table.h"
#include "app/base/program_state.h"
#include "app/base/rule_tables.h"
#include "app/model/bead_edit.h"
#include "platform/services.h"
#include "platform/ui/messages.h"

namespace qx::test {

class BeadDesignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetServices();
    ResetProgramState();
    gsResetDFTSpacingTable(DFTSpacingTable());
    messages = platform::UseScriptedMessages();
    clsBeadEdit::BeadDefsChanged() = false;
    edit = std::make_unique<clsBeadEdit>();
  }
  void TearDown() override {
    gsResetDFTSpacingTable(DFTSpacingTable());
    ResetProgramState();
  }
  std::shared_ptr<platform::ScriptedMessages> messages;
  std::unique_ptr<clsBeadEdit> edit;
};

}  // namespace qx::test
