#pragma once
// A window's controls placed in twips, the unit their layouts are given in: 15 twips to a pixel.
// FormTwips turns a size in pixels into twips; FormTwipsRect places a rectangle given in twips.
#include <QRect>

namespace qx {

inline constexpr int kFormTwipsPerPixel = 15;

inline int FormTwips(int pixels) { return pixels * kFormTwipsPerPixel; }

inline QRect FormTwipsRect(int left, int top, int width, int height) {
  return QRect(left / kFormTwipsPerPixel, top / kFormTwipsPerPixel, width / kFormTwipsPerPixel,
               height / kFormTwipsPerPixel);
}

}  // namespace qx
