#pragma once
// The Qt form of the report format prompt: three options, "&OK" and "&Cancel"; Enter acts as OK
// and Esc as Cancel (FormatPrompt holds the logic). OK and Enter end the dialog as accepted,
// Cancel and Esc as rejected.
#include <QDialog>

#include "app/base/format_prompt.h"

namespace qx {

class FormatPromptDialog final : public QDialog {
 public:
  explicit FormatPromptDialog(QWidget* parent = nullptr);
  FormatPrompt& Logic() { return logic_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Take();  // the checked option into the logic
  void Close(bool confirmed);
  FormatPrompt logic_;
};

}  // namespace qx
