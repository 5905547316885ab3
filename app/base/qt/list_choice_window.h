#pragma once
// The modal list with OK and Cancel behind QtMessages::ChooseFromList (the ODB++ step chooser
// "Select Circuit Board To Load"): a fixed tool window centred on the screen, the caller's items
// in a list box, OK taking the selected item and Cancel or the close box answering cancelled.
#include <QDialog>
#include <string>
#include <vector>

#include "platform/ui/messages.h"

class QListWidget;
class QPushButton;

namespace qx {

class ListChoiceWindow final : public QDialog {
 public:
  // `noSelection`: the message OK shows when nothing is selected (the window stays open);
  // empty, OK with nothing selected answers an empty item.
  ListChoiceWindow(const std::string& title, const std::vector<std::string>& items, std::string noSelection,
                   QWidget* parent = nullptr);

  // Shows the window modally (with the normal arrow pointer while it is up) and answers.
  platform::ListAnswer Choose();

  QListWidget& List() const { return *list_; }
  QPushButton& OK() const { return *ok_; }
  QPushButton& Cancel() const { return *cancel_; }

 private:
  void OKClicked();

  QListWidget* list_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  std::string noSelection_;
  platform::ListAnswer answer_;
};

}  // namespace qx
