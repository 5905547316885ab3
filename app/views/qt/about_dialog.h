#pragma once
// The control library's about box as a Qt dialog, laid out from the box's form (twips at 15
// per pixel); installing it makes the board views show it.
#include <memory>

#include <QDialog>

namespace qsb {
class frmAbout;
}

namespace qx {

std::unique_ptr<QDialog> BuildAboutDialog(qsb::frmAbout& box, QWidget* owner = nullptr);
// Makes the library show its about box as this dialog, modally.
void InstallAboutBoxPresenter();

}  // namespace qx
