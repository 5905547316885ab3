#include "app/base/qt/button_pictures.h"

#include <QStyle>
#include <QToolButton>
#include <QVariant>

namespace qx {

QIcon gfButtonPicture(const QStyle& style, const std::string& image) {
  static const std::pair<const char*, QStyle::StandardPixmap> kPictures[] = {
      {"FileOpen2", QStyle::SP_DialogOpenButton},   {"FileOpen", QStyle::SP_DialogOpenButton},
      {"FileSave", QStyle::SP_DialogSaveButton},    {"Redraw", QStyle::SP_BrowserReload},
      {"Options", QStyle::SP_FileDialogDetailedView}, {"Version", QStyle::SP_FileDialogInfoView},
      {"ShowGrid", QStyle::SP_FileDialogListView},  {"Track", QStyle::SP_FileDialogContentsView},
      {"Part", QStyle::SP_FileIcon},                {"BOM", QStyle::SP_FileDialogStart},
      {"Maximize", QStyle::SP_TitleBarMaxButton},   {"Minimize", QStyle::SP_TitleBarNormalButton},
      {"Undo", QStyle::SP_ArrowBack}};
  static const std::pair<const char*, const char*> kThemed[] = {
      {"Printer", "document-print"}, {"#14", "zoom-in"},        {"#15", "zoom-out"},
      {"#6", "zoom-fit-best"},       {"#7", "zoom-original"},   {"FileOpen2", "document-open"},
      {"FileOpen", "document-open"}, {"FileSave", "document-save"}, {"Redraw", "view-refresh"},
      {"Binoculars", "edit-find"},   {"Undo", "edit-undo"}};
  QIcon fallback;
  for (const auto& [key, pixmap] : kPictures)
    if (image == key) fallback = style.standardIcon(pixmap);
  for (const auto& [key, name] : kThemed)
    if (image == key) return QIcon::fromTheme(QString::fromLatin1(name), fallback);
  return fallback;
}

void gsShowButtonImage(QToolButton& button, const std::string& image, const std::string& tooltip,
                       const std::string& key) {
  button.setProperty("imageKey", QString::fromStdString(image));
  button.setIcon(gfButtonPicture(*button.style(), image));
  const bool stateWord = image == "Maximize" || image == "Minimize";
  button.setText(QString::fromStdString(stateWord ? image : tooltip.empty() ? key : tooltip));
}

}  // namespace qx
