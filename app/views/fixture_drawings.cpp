/*
 * Loads DXF drawings into the current product and carries out the edits picked for a drawing or
 * one of its layers. A command that needs an answer from the user gets it before touching the
 * drawing or layer, so a cancelled prompt returns false with nothing changed. The functions know
 * nothing of the tree: they change the object, mark the session changed where the command calls
 * for it, and leave the redraw to the caller through the returned bool. The current product is
 * fetched anew for each use and never kept. The text sort stands apart from the drawings and works
 * through SortKey alone.
 */
#include "app/views/fixture_drawings.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "app/base/file_helpers.h"
#include "app/base/file_prompts.h"
#include "app/base/input_prompts.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/plate_lookups.h"
#include "app/views/click_record.h"
#include "app/base/drawing_load_notes.h"
#include "boardlib/drawings/drawing_layer.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/product.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// A non-owning pointer, null when no product is current; callers use it at once and do not store
// it.
qsb::Product* CurrentProduct() { return CurrentSession().CurrentProduct().get(); }

// `color` is written only when the user accepts, so the zero that callers start from is never
// applied.
bool ChooseColor(int32_t initial, int32_t& color) {
  const platform::ColorAnswer answer = platform::Messages().ChooseColor(initial);
  if (answer.cancelled) return false;
  color = answer.color;
  return true;
}

// The sort key of a text: its first two characters upper-cased; a single character sorts after
// the longer texts of its first character; empty texts last.
struct SortKey {
  int group = 0;  // 0 a text, 1 empty after trimming
  int first = 0, second = 0;
  // Compares group, then first, then second character. This has to stay a strict ordering, false
  // for equal keys, because std::stable_sort depends on it.
  bool operator<(const SortKey& o) const {
    if (group != o.group) return group < o.group;
    if (first != o.first) return first < o.first;
    return second < o.second;
  }
};

// Trims blanks only, not tabs. " ab " gives {0, 65, 66} and "a" gives {0, 65, 256}, so "a" follows
// "ab"; "abc" and "ABx" share one key.
SortKey KeyOf(const std::string& text) {
  const size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos) return {1, 0, 0};
  const size_t e = text.find_last_not_of(' ');
  const std::string t = text.substr(b, e - b + 1);
  // The cast matters: std::toupper is undefined for a negative value, which a plain char above 127
  // can be.
  auto up = [](char c) { return std::toupper(static_cast<unsigned char>(c)); };
  // A single character takes a second code above every character.
  return {0, up(t[0]), t.size() > 1 ? up(t[1]) : 256};
}

}  // namespace

// For example {"b", "   ", "a", "Ab"} becomes {"Ab", "a", "b", ""}: a text of blanks alone comes
// back empty, while the others keep their blanks and case.
void gsSortStringArray(std::vector<std::string>& texts) {
  std::vector<std::pair<SortKey, std::string>> keyed;
  keyed.reserve(texts.size());
  // std::move is only a cast here; KeyOf has read the text before emplace_back moves it, so the
  // order in which the arguments are evaluated does not matter.
  for (auto& t : texts) keyed.emplace_back(KeyOf(t), std::move(t));
  // Only the keys are compared. The pair's own operator< would go on to the full text and reorder
  // texts with equal keys.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i)
    texts[i] = keyed[i].first.group == 1 ? std::string() : std::move(keyed[i].second);
}

std::shared_ptr<qsb::Drawing> gfLoadDXFDrawing(CommonDialog& dialog) {
  std::string initial;
  const std::string path = gfPromptForCADFile(dialog, "Select the DXF drawing file", "", "dxf", true, initial, "", "");
  qsb::Product* product = CurrentProduct();
  if (path.empty() || !product) return nullptr;
  std::string name = gfGetFileTitleNoExt(path);
  // "Top Plate 2.dxf" is stored as "TopPlate2", so files whose titles differ only in blanks share
  // one drawing.
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  auto& drawings = product->Drawings();
  // Must be asked before Add, after which the key is found either way; the failure path needs to
  // know whether this call made the drawing.
  const bool existed = drawings->Item(std::string_view(name)) != nullptr;
  auto drawing = drawings->Add(name, name);
  MainWindow().SetWaitCursor(true);
  gsBeginDrawingLoad();
  try {
    drawing->Load(path, qsb::qviLoadLayerFormat::qvLLFDXF);
  } catch (const std::exception& e) {
    // The wait cursor goes before the message box opens, so the user does not answer it under an
    // hourglass.
    MainWindow().SetWaitCursor(false);
    if (!existed) drawings->Remove(std::string_view(name));
    platform::MsgBox("Could not load the drawing " + path + ": " + e.what(), platform::MsgBoxStyle::Exclamation,
                     "Load DXF Drawing");
    return nullptr;
  }
  MainWindow().SetWaitCursor(false);
  // Set again after Load, so the drawing ends up with the file's title whatever Load or an earlier
  // Rename left as its name.
  drawing->SetName(name);
  CurrentSession().MarkChanged();
  gsShowDrawingLoadNotes(path, "Load DXF Drawing");
  return drawing;
}

void gsCenterDrawingOnFixture(qsb::Drawing& drawing) {
  auto plate = gfGetProbePlate(CurrentProduct());
  if (!plate) return;
  // The extents are brought up to date first, since the centre below is worked out from them.
  plate->psUpdatePlateExtents();
  // Half the width plus the minimum: a plate from 2 to 10 has its centre at 6. A drawing from 1 to
  // 3 has its centre at 2 and so moves by 4.
  const float px = (plate->MaxX() - plate->MinX()) / 2 + plate->MinX();
  const float py = (plate->MaxY() - plate->MinY()) / 2 + plate->MinY();
  const float dx = (drawing.MaxX() - drawing.MinX()) / 2 + drawing.MinX();
  const float dy = (drawing.MaxY() - drawing.MinY()) / 2 + drawing.MinY();
  drawing.Move(px - dx, py - dy);
}

bool gfRunDrawingCommand(qsb::Drawing& drawing, DrawingCommand command, qsb::Quorvex* view) {
  using C = DrawingCommand;
  auto changed = [] { CurrentSession().MarkChanged(); };
  switch (command) {
    case C::Visible:
      drawing.SetVisible(!drawing.Visible());
      return true;
    case C::Remove: {
      if (platform::MsgBox("Remove drawing from the fixture?", platform::MsgBoxStyle::YesNo) !=
          platform::MsgBoxResult::Yes)
        return false;
      qsb::Product* product = CurrentProduct();
      if (!product) return false;
      // Removed by key, not by name, because Rename changes only the name. `drawing` is not used
      // after this line, as the product has let go of it.
      product->Drawings()->Remove(std::string_view(drawing.Key()));
      changed();
      return true;
    }
    case C::Resize: {
      const std::string reply =
          platform::InputBox("Enter the scale factor. (< 1 = smaller, > 1 = bigger)", "Resize Drawing", "");
      // The text is checked before it is converted; the limits keep out zero and negative factors,
      // which would collapse or flip the drawing.
      if (!gfCheckSngInRange(reply, 0.0001f, 10000.0f, false, true)) return false;
      drawing.Resize(platform::TextToSingle(reply));
      changed();
      return true;
    }
    case C::Rename: {
      const std::string reply = platform::InputBox("Enter the new name", "", drawing.Name());
      // An empty reply counts as a cancel, so a drawing cannot be renamed to nothing.
      if (reply.empty()) return false;
      drawing.SetName(reply);
      changed();
      return false;
    }
    case C::CenterOnFixture:
      gsCenterDrawingOnFixture(drawing);
      changed();
      return true;
    case C::Mark1ToMark2: {
      float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      qsb::qviSides side{};
      if (!gfGetBothMarkers(view, "Move Drawing", x1, y1, x2, y2, side)) return false;
      // Moves by the vector between the marks: from (1, 2) to (4, 6) the drawing shifts by (3, 4).
      drawing.Move(x2 - x1, y2 - y1);
      changed();
      return true;
    }
    case C::ShiftXY: {
      float dx = 0, dy = 0;
      if (!gfInputXYOffset(0, 0, dx, dy, "Shift Drawing By X,Y", 0, 1)) return false;
      drawing.Move(dx, dy);
      changed();
      return true;
    }
    case C::RotateCWOrigin:
    case C::RotateCCWOrigin:
      drawing.Rotate(command == C::RotateCWOrigin ? qsb::qviRotateDirection::qvDCLKW : qsb::qviRotateDirection::qvDCCLKW);
      changed();
      return true;
    case C::RotateCWMark1:
    case C::RotateCCWMark1: {
      float x = 0, y = 0;
      qsb::qviSides side{};
      // The view is tested first because it is dereferenced for gfGetMarker1.
      if (!view || !gfGetMarker1(*view, "Move Drawing", x, y, side)) return false;
      if (command == C::RotateCWMark1) {
        // Rotate turns about the origin, so the Move after it brings the mark back to its place. A
        // mark at (5, 2) turns clockwise to (2, -5), and the shift (5 - 2, 5 + 2) = (3, 7) returns
        // it to (5, 2).
        drawing.Rotate(qsb::qviRotateDirection::qvDCLKW);
        drawing.Move(x - y, x + y);
      } else {
        // Counter-clockwise the same mark goes to (-2, 5), and the shift (5 + 2, 2 - 5) = (7, -3)
        // returns it.
        drawing.Rotate(qsb::qviRotateDirection::qvDCCLKW);
        drawing.Move(x + y, y - x);
      }
      changed();
      return true;
    }
    case C::MirrorLeftToRight:
    case C::MirrorTopToBottom:
      drawing.Mirror(command == C::MirrorLeftToRight ? qsb::qviMirror::qvMLeftToRight : qsb::qviMirror::qvMTopToBottom);
      changed();
      return true;
    case C::SetColor: {
      int32_t color = 0;
      if (!ChooseColor(drawing.Color(), color)) return false;
      drawing.SetColor(qsb::qviSetColor::qvSCScreen, color);
      changed();
      return true;
    }
    case C::DrawFill:
      drawing.SetFillStyle(drawing.FillStyle() == qsb::qviFillStyle::qvFillSolid ? qsb::qviFillStyle::qvFillTransparent
                                                                                : qsb::qviFillStyle::qvFillSolid);
      changed();
      return true;
    case C::DrawText: {
      // The new state is taken from the drawing alone and then given to each layer, rather than
      // flipping each one, so layers that differed come into line with it.
      const bool shown = !drawing.TextObjects().Visible();
      drawing.TextObjects().SetVisible(shown);
      if (drawing.pfHasLayers())
        for (const auto& layer : drawing.Layers())
          if (layer) layer->TextObjects().SetVisible(shown);
      changed();
      return true;
    }
    case C::SideAny:
    case C::SideTop:
    case C::SideBottom:
      // The three commands share this choice, whose last branch takes whatever is neither Any nor
      // Top; another command added to these labels would set Bottom.
      drawing.SetSide(command == C::SideAny   ? qsb::qviSides::qvAny
                      : command == C::SideTop ? qsb::qviSides::qvTop
                                              : qsb::qviSides::qvBottom);
      changed();
      return false;
  }
  return false;
}

bool gfRunDrawingLayerCommand(qsb::DrawingLayer& layer, DrawingLayerCommand command) {
  using C = DrawingLayerCommand;
  switch (command) {
    case C::Visible:
      layer.SetVisible(!layer.Visible());
      return true;
    case C::SetColor: {
      int32_t color = 0;
      if (!ChooseColor(layer.Color(), color)) return false;
      layer.SetColor(qsb::qviSetColor::qvSCScreen, color);
      return true;
    }
    case C::DrawFill:
      // Any style other than solid turns solid, so a layer with a third style does not get it back
      // on the second toggle.
      layer.SetFillStyle(layer.FillStyle() == qsb::qviFillStyle::qvFillSolid ? qsb::qviFillStyle::qvFillTransparent
                                                                            : qsb::qviFillStyle::qvFillSolid);
      return true;
    case C::Rename: {
      const std::string reply = platform::InputBox("Enter the new name.", "Rename Drawing Layer", layer.Name());
      if (reply.empty()) return false;
      layer.SetName(reply);
      CurrentSession().MarkChanged();
      // False although the name changed: the caller renews the node's text itself.
      return false;
    }
    case C::SideAny:
    case C::SideTop:
    case C::SideBottom:
      layer.SetSide(command == C::SideAny   ? qsb::qviSides::qvAny
                    : command == C::SideTop ? qsb::qviSides::qvTop
                                            : qsb::qviSides::qvBottom);
      CurrentSession().MarkChanged();
      return false;
  }
  return false;
}

// Sets the layers only; the drawing's own Visible flag stays as it was.
void gsShowAllDrawingLayers(qsb::Drawing& drawing, bool show) {
  if (!drawing.pfHasLayers()) return;
  for (const auto& layer : drawing.Layers())
    if (layer) layer->SetVisible(show);
}

}  // namespace qx
