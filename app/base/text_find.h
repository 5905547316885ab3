#pragma once
// Find and replace in a rich text box (frmRTBFind): the behaviour of the window, apart from its
// widgets. "Find &Next" searches from the position after the last match and wraps to the top on
// the click after "String not found!"; "Replace" replaces the current match keeping its font;
// "Replace All" replaces every match from the current one on and reports the count. After a
// replacement the search goes on after the replaced text, so a replacement that contains the
// search text is never found again and Replace All always ends.
#include <cstdint>
#include <string>

namespace qx {

// The character format that a replacement takes over from the text it replaces.
struct TextRunFormat {
  std::string fontName;
  double fontSize = 0;
  bool bold = false;
};

// A rich text box as the find window uses it. Positions count characters from 0.
class RichTextBox {
 public:
  virtual ~RichTextBox() = default;
  // Searches from `start` to the end; selects the match and returns its position, or -1.
  virtual int32_t Find(const std::string& text, int32_t start, bool wholeWord, bool matchCase) = 0;
  virtual std::string SelectedText() const = 0;
  virtual TextRunFormat SelectionFormat() const = 0;
  virtual void SetSelectionFormat(const TextRunFormat& format) = 0;
  // Puts the text in place of the selection and selects it; returns the position after it.
  virtual int32_t ReplaceSelection(const std::string& text) = 0;
  // False keeps the selection shown while another window has the focus.
  virtual void SetHideSelection(bool hide) = 0;
};

class TextFindDialog {
 public:
  static constexpr int32_t kKeyEnter = 13;

  void SetSearchBox(RichTextBox* box) { box_ = box; }
  RichTextBox* SearchBox() const { return box_; }

  void cmdFind_Click();
  // 0 "Replace", 1 "Replace All".
  void cmdReplace_Click(int32_t index);
  // A changed search text starts again at the top.
  void txtFind_Change() { start_ = 0; }
  void Form_KeyDown(int32_t keyCode);
  void Form_Unload() { box_ = nullptr; }

  // Where the next search starts; above 0 after a search that found and selected a match.
  int32_t StartPosition() const { return start_; }

  std::string txtFind;
  std::string txtReplace;
  int32_t chkWholeWord = 0;
  int32_t chkMatchCase = 0;

 private:
  bool pfFindNext(bool silent);
  void psReplaceSelection();
  RichTextBox* box_ = nullptr;
  int32_t start_ = 0;
};

}  // namespace qx
