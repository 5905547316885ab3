#pragma once
// A rich text box (a QTextEdit) as the find window and the document viewer use it.
#include "app/base/text_find.h"

class QPlainTextEdit;
class QTextEdit;

namespace qx {

class QtRichTextBox final : public RichTextBox {
 public:
  explicit QtRichTextBox(QTextEdit& edit) : edit_(edit) {}
  int32_t Find(const std::string& text, int32_t start, bool wholeWord, bool matchCase) override;
  std::string SelectedText() const override;
  TextRunFormat SelectionFormat() const override;
  void SetSelectionFormat(const TextRunFormat& format) override;
  int32_t ReplaceSelection(const std::string& text) override;
  void SetHideSelection(bool hide) override;
  QTextEdit& Edit() { return edit_; }

 private:
  QTextEdit& edit_;
};

// A plain text box searched the same way (the import wizard's source view).
class QtPlainTextBox final : public RichTextBox {
 public:
  explicit QtPlainTextBox(QPlainTextEdit& edit) : edit_(edit) {}
  int32_t Find(const std::string& text, int32_t start, bool wholeWord, bool matchCase) override;
  std::string SelectedText() const override;
  TextRunFormat SelectionFormat() const override;
  void SetSelectionFormat(const TextRunFormat& format) override;
  int32_t ReplaceSelection(const std::string& text) override;
  void SetHideSelection(bool hide) override;

 private:
  QPlainTextEdit& edit_;
};

}  // namespace qx
