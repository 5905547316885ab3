#pragma once
// The printer selection dialog on Qt's QPrintDialog, and the browser opener on QDesktopServices.
#include <cstdint>

#include "platform/ui/print_dialog.h"
#include "platform/ui/web.h"

class QWidget;

namespace platform {

// Which of its choices the dialog keeps by the request's flags (the print dialog flags of the
// program's printer calls): no selection (4) and no page numbers (8) take those off.
struct PrintDialogChoices {
  bool selection = true;
  bool pageRange = true;
};
PrintDialogChoices PrintDialogChoicesFor(int32_t flags);

// Shows QPrintDialog preset with the printer of the request (the PDF printer is Qt's PDF
// output); the chosen system printer's name, or "PDF" for PDF output.
class QtPrintDialog final : public PrintDialogService {
 public:
  explicit QtPrintDialog(QWidget* owner = nullptr) : owner_(owner) {}
  PrintDialogAnswer ShowPrintDialog(const PrintDialogRequest& request) override;

 private:
  QWidget* owner_;
};

// Opens https addresses in the user's browser; every other address is refused (false).
class QtUrlOpener final : public UrlOpener {
 public:
  bool OpenUrl(const std::string& url) override;
};

}  // namespace platform
