#pragma once
// The report format prompt ("Report Format"): the user picks the layout of the program's text
// reports, remembered as the per-user setting "FormatPrompt". The window's logic; its Qt form is
// app/base/qt/format_prompt_dialog.
#include <array>
#include <cstdint>

namespace qx {

class FormatPrompt {
 public:
  static constexpr const char* kCaption = "Report Format";
  // The captions of the options optFormat(0 .. 2), spelt as the program has always shown them.
  static constexpr std::array<const char*, 3> kOptionCaptions = {"Column Delimitted", "Tab Delimitted",
                                                                 "Comma Delimitted"};

  // Selects the option of the program's format (an unset one, or one outside 1 to 3, as 1).
  void Form_Load();
  int32_t SelectedOption() const { return selected_; }  // -1 with none
  void SetSelectedOption(int32_t index) { selected_ = index >= 0 && index <= 2 ? index : -1; }
  // The selected option becomes the program's format and the setting "FormatPrompt".
  void StoreFormatChoice();
  void cmdOK_Click();
  void cmdCancel_Click();
  // 13 (Enter) as OK, 27 (Esc) as Cancel; other keys are ignored.
  void Form_KeyDown(int32_t keyCode);
  bool Unloaded() const { return unloaded_; }

 private:
  int32_t selected_ = -1;
  bool unloaded_ = false;
};

// The program's report format (1 column-, 2 tab-, 3 comma-delimited); 0 read as 1.
int32_t gfReportFormat();

}  // namespace qx
