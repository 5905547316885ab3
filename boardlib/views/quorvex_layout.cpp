// The control's layout (picture, scroll bars, status bar, layer column) and the layer buttons:
// filling them from the current board, colouring and marking them, and clicks on them.
#include <algorithm>
#include <memory>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_names.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/system.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/error.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {

// The layer buttons take this grey while the view is hidden, which outranks a layer's own colour.
constexpr int32_t kHiddenColor = 0xDFDFDF;
constexpr int32_t kNotShownColor = 0xF6F6F6;
constexpr int32_t kSampleColor = 0xDFDFDF;
// The drawings view's buttons: the drawing shown, a drawing not shown, the button of no board.
constexpr int32_t kDrawingShownColor = 0xFF0000;
constexpr int32_t kDrawingHiddenColor = 0xF6F6F6;
constexpr int32_t kNoDrawingsColor = 0xAFAFAF;
// A click paints the buttons it puts away in this darker grey; the next recolouring by drawing
// visibility turns them to kDrawingHiddenColor.
constexpr int32_t kDrawingClearedColor = 0xAFAFAF;

// The drawing of the board under the key a drawings button carries.
std::shared_ptr<Drawing> DrawingOfKey(CircuitBoard* board, const std::string& key) {
  // A cleared button carries an empty key, so it must match no drawing rather than be searched
  // for.
  if (!board || key.empty()) return nullptr;
  const auto drawings = board->Drawings();
  if (!drawings) return nullptr;
  for (const auto& drawing : *drawings)
    if (drawing && drawing->Key() == key) return drawing;
  return nullptr;
}

// Fills the column with the board's drawings in their order, one a button (as many as there are
// buttons); without a board the first button alone stands.
void FillDrawingButtons(platform::ControlLabel* buttons, platform::ControlLabel* descriptions, int32_t count,
                        platform::ControlLabel& reset, float width, float left, CircuitBoard* board) {
  // Every button is wiped before any is filled, so tags and captions left by the layer column or a
  // longer list of drawings cannot survive on unused rows.
  for (int32_t i = 0; i < count; ++i) {
    platform::ControlLabel& b = buttons[i];
    b.Visible = false;
    b.Caption.clear();
    b.Tag.clear();
    b.Width = width;
    b.Left = left;
    descriptions[i].Visible = false;
    descriptions[i].Caption.clear();
    descriptions[i].ForeColor = 0;
  }
  reset.Visible = false;
  if (!board) {
    buttons[0].Visible = true;
    buttons[0].BackColor = kNoDrawingsColor;
    return;
  }
  const auto drawings = board->Drawings();
  if (!drawings) return;
  // Counts filled buttons, not places in the list, so a null entry leaves no gap: A, null, B take
  // buttons 0 and 1.
  int32_t n = 0;
  for (const auto& drawing : *drawings) {
    if (n >= count) break;
    if (!drawing) continue;
    platform::ControlLabel& b = buttons[n++];
    b.Visible = true;
    b.Tag = drawing->Key();
    b.ToolTipText = drawing->Name().empty() ? drawing->Key() : drawing->Name();
    b.BackColor = drawing->Visible() ? kDrawingShownColor : kDrawingHiddenColor;
  }
}

// Colours every shown button by its drawing's visibility; a button whose drawing the board no
// longer holds keeps its colour until the column is filled again.
void ColorDrawingButtons(platform::ControlLabel* buttons, int32_t count, CircuitBoard* board) {
  for (int32_t i = 0; i < count; ++i) {
    platform::ControlLabel& b = buttons[i];
    if (!b.Visible) continue;
    const auto drawing = DrawingOfKey(board, b.Tag);
    if (!drawing) continue;
    b.BackColor = drawing->Visible() ? kDrawingShownColor : kDrawingHiddenColor;
  }
}

// Widths and heights for one column style: bw and bh are a button's width and row height, dw the
// description's width, sw the width of a "Surface" row, and pw the room the whole column takes
// from the picture.
struct ColumnMetrics {
  float bw = 0, bh = 0, pw = 0, dw = 0, sw = 0;
};

bool IsOutline(const Layer& layer) { return layer.LayerType() == qviLayerTypes::qvLTOutline; }

}  // namespace

// Takes the control's new size, lays everything out again and marks the view as changed. A visible
// view also restarts tmrResize. Without a current System only the arranging is done.
void Quorvex::Resize(float width, float height) {
  controlWidth_ = width;
  controlHeight_ = height;
  suppress_ = true;
  if (width < 100) return;
  // The surface gets its new size first; its scale is then set to span the control's own width and
  // height.
  if (resizeControlSurface_ && height > 0) resizeControlSurface_(width, height);
  if (controlSurface_ && height > 0) controlSurface_->Scale(0, 0, width, height);
  psDrawSideIndicator(true);
  psArrangeControls();
  if (!qsb::System::Current()) {
    suppress_ = false;
    return;
  }
  if (!hideView_) {
    // psArrangeControls ends with suppress_ cleared, so it has to be raised again here. Stopping
    // the timer before starting it makes the wait begin anew with each resize.
    suppress_ = true;
    tmrResize.Stop();
    tmrResize.Start();
  }
  psSetViewScale(side_);
  viewChanged_ = true;
}

// Works out the whole layout from the stored settings: column widths, then the view rectangle,
// then the status bar, picture, buttons and scroll bars that depend on it. The setters below just
// change a setting and call this. With no width or height nothing moves.
void Quorvex::psArrangeControls() {
  if (controlWidth_ == 0 || controlHeight_ == 0) return;
  suppress_ = true;
  previewPlaced_ = false;  // the picture stands in the view rectangle again
  // Zero stands for a width not yet set and becomes 144, the same minimum that SetLayerButtonWidth
  // keeps.
  if (layerButtonWidth_ == 0) layerButtonWidth_ = 144;
  ColumnMetrics m;
  // The panel is 20 wider than its content. With abbreviations, a 384 description and a 252 button
  // make 636, the width of a "Surface" row, and the panel takes 656. The small style alone follows
  // layerButtonWidth_: 144 gives a panel of 164.
  switch (layerSelectView_) {
    case qviLayerSelectView::qvLSSmall:
      m = {layerButtonWidth_, layerButtonWidth_, layerButtonWidth_ + 20, 0, layerButtonWidth_};
      break;
    case qviLayerSelectView::qvLSLarge: m = {252, 252, 272, 0, 252}; break;
    case qviLayerSelectView::qvLSShowAbbreviation: m = {252, 252, 656, 384, 636}; break;
    default: m = {0, lblLayers[0].Height, 0, 0, 0}; break;
  }
  // A hidden column gives its room back to the picture; the button sizes stay, as the rows are
  // still placed below.
  if (!layerSelectVisible_) m.pw = 0;
  // Any alignment other than left is laid out as right.
  const bool right = layerSelectAlignment_ != qviLayerSelectAlignment::qvLSALeft;
  viewLeft_ = right ? 10 : m.pw + 10;
  viewTop_ = 10;
  if (scrollBarsVisible_) {
    // For a control 10000 wide, a scroll bar of 255 and small buttons of 144, the view gets 10000
    // - 255 - 40 - 164 = 9541.
    viewWidth_ = controlWidth_ - VScroll1.Width - 40 - m.pw;
    VScroll1.SetVisible(true);
    const float s = statusBarVisible_ ? lblXY.Height + 20 : 20;
    viewHeight_ = controlHeight_ - viewTop_ - HScroll1.Height - s;
    HScroll1.SetVisible(true);
  } else {
    viewWidth_ = controlWidth_ - m.pw - 40;
    VScroll1.SetVisible(false);
    const float s = statusBarVisible_ ? lblXY.Height + 20 : 0;
    viewHeight_ = controlHeight_ - viewTop_ - s - 20;
    HScroll1.SetVisible(false);
  }
  // Has to follow the view rectangle, because the labels on the left of the bar start at
  // viewLeft_.
  psArrangeStatusBar();
  // During a print preview the picture keeps the page's shape and place in the new rectangle.
  bool pagePlaced = false;
  if (PrintingState().printPreviewOn && viewWidth_ > 0 && viewHeight_ > 0) {
    // A failure to place the page is swallowed and leaves pagePlaced false, so the picture falls
    // back to filling the view rectangle.
    try {
      psPlacePreviewPage();
      pagePlaced = previewPlaced_;
    } catch (const std::exception&) {
    }
  }
  if (!pagePlaced && resizePicture_ && viewWidth_ > 0 && viewHeight_ > 0) resizePicture_(viewWidth_, viewHeight_);
  if (right) {
    // The column starts beyond the vertical scroll bar. In the example above that is 10 + 9541 +
    // 255 + 20 = 9826, so a button of 144 ends at 9970, inside the 10000.
    const float x0 = viewLeft_ + viewWidth_ + VScroll1.Width + 20;
    descriptionLeft_ = x0;
    if (layerSelectView_ == qviLayerSelectView::qvLSShowAbbreviation)
      layerColumnLeft_ = x0 + m.dw + 10;
    else if (layerSelectView_ == qviLayerSelectView::qvLSSmall || layerSelectView_ == qviLayerSelectView::qvLSLarge)
      layerColumnLeft_ = x0;
  } else {
    // Counted back from the view's left edge. Small buttons of 144 put the view at 174, so the
    // buttons start at 174 - 144 - 20 = 10.
    descriptionLeft_ = viewLeft_ - m.bw - m.dw - 10;
    layerColumnLeft_ = viewLeft_ - m.bw - 20;
  }
  for (int32_t i = 0; i < kLayerButtons; ++i) {
    platform::ControlLabel& b = lblLayers[i];
    // Rows still tagged "Surface" from the last fill begin at the description's edge and take the
    // width sw, so with abbreviations they span both description and button.
    if (b.Tag == "Surface") {
      b.Left = descriptionLeft_;
      b.Width = m.sw;
    } else {
      b.Left = layerColumnLeft_;
      b.Width = m.bw;
    }
    // Rows are stacked without gaps from 10 downwards: at a height of 144, row 3 starts at 442.
    // psFillLayerButtons later reads these tops to see which rows fit.
    b.Top = i * m.bh + 10;
    b.Height = m.bh;
    b.FontSize = lblLDesc[i].FontSize = 8;
    lblLDesc[i].Left = descriptionLeft_;
    lblLDesc[i].Top = i * m.bh + 10;
    lblLDesc[i].Width = m.dw;
    lblLDesc[i].Height = m.bh;
  }
  cmdResetLayers.FontSize = cmdLayerSelectView.FontSize = 8;
  if (layerSelectView_ == qviLayerSelectView::qvLSShowAbbreviation) {
    cmdResetLayers.Width = 636;
    cmdResetLayers.Left = descriptionLeft_;
  } else {
    cmdResetLayers.Width = m.bw;
    cmdResetLayers.Left = layerColumnLeft_;
  }
  cmdLayerSelectView.Left = cmdResetLayers.Left;
  cmdLayerSelectView.Top = cmdResetLayers.Top + cmdResetLayers.Height + 40;
  cmdLayerSelectView.Width = cmdResetLayers.Width;
  cmdLayerSelectView.Height = cmdResetLayers.Height;
  HScroll1.Left = viewLeft_;
  HScroll1.Top = viewTop_ + viewHeight_;
  HScroll1.Width = viewWidth_;
  VScroll1.Left = viewLeft_ + viewWidth_;
  VScroll1.Top = viewTop_ + 20;
  VScroll1.Height = viewHeight_ - 20;
  // The side box fills the corner where the two scroll bars meet: its top equals the top of
  // HScroll1, since the 20 taken from the vertical bar's start is also taken from its height.
  sideBoxLeft_ = VScroll1.Left;
  sideBoxTop_ = VScroll1.Top + VScroll1.Height;
  sideBoxWidth_ = VScroll1.Width;
  sideBoxHeight_ = HScroll1.Height;
  suppress_ = false;
  // Comes last, since filling depends on the row positions and the picture height set above.
  psRefreshLayerPanel();
}

// Places the labels from right to left: units, position, offset, mark. The object label then gets
// what is left, so each step needs the Left of the one before.
void Quorvex::psArrangeStatusBar() {
  if (!statusBarVisible_) {
    for (auto* l : {&lblXY, &lblUnits, &lblOffset, &lblMark, &lblObject}) l->Visible = false;
    return;
  }
  lblXY.Visible = lblUnits.Visible = lblOffset.Visible = lblObject.Visible = true;
  lblMark.Visible = markers_.records[1].Set;  // shown only while Marker 1 is set
  lblXY.Top = lblUnits.Top = lblOffset.Top = lblMark.Top = controlHeight_ - lblXY.Height;
  lblUnits.Left = controlWidth_ - lblUnits.Width;
  lblXY.Left = lblUnits.Left - lblXY.Width - 20;
  lblOffset.Left = lblXY.Left - lblOffset.Width - 20;
  // In a narrow control the offset and mark labels are dropped, leaving the room to the object
  // label.
  if (lblOffset.Left <= 1000) {
    lblOffset.Visible = lblMark.Visible = false;
  } else if (lblMark.Visible) {
    // With the offset label at 5000 the mark starts at 1980, beyond 1200, so it gets its full 3000
    // and the object label stays. At 4000 it would start at 980, so the object label is hidden and
    // the mark stretches from viewLeft_ to 3980.
    if (lblOffset.Left - 3000 - 20 > 1200) {
      lblMark.Width = 3000;
      lblMark.Left = lblOffset.Left - 3000 - 20;
      lblObject.Visible = true;
    } else {
      lblObject.Visible = false;
      lblMark.Left = viewLeft_;
      lblMark.Width = lblOffset.Left - 20 - viewLeft_;
    }
  }
  if (lblObject.Visible) {
    lblObject.Left = viewLeft_;
    lblObject.Top = lblXY.Top;
    if (lblMark.Visible)
      lblObject.Width = lblMark.Left - viewLeft_ - 20;
    else if (lblOffset.Visible)
      lblObject.Width = lblOffset.Left - 20 - viewLeft_;
    else
      lblObject.Width = lblXY.Left - 20;
  }
}

// The same buttons serve both modes: layers in the normal view, drawings in any other. Going
// through CurrentCircuitBoard drops a released board before its content is read.
void Quorvex::psRefreshLayerPanel() {
  if (view_ == qviQuorvexViewMode::qvQXVNormal) {
    auto board = CurrentCircuitBoard();
    psFillLayerButtons(board ? board->Layers().get() : nullptr);
  } else {
    psFillDrawingButtons();
  }
}

void Quorvex::psFillDrawingButtons() {
  auto board = CurrentCircuitBoard();
  FillDrawingButtons(lblLayers, lblLDesc, kLayerButtons, cmdResetLayers, layerButtonWidth_, layerColumnLeft_,
                     board.get());
}

// Changes colours only and reads currentBoard_ directly, so unlike a fill it neither checks for a
// released board nor rebuilds the column.
void Quorvex::psColorDrawingButtons() {
  if (!layerSelectVisible_ || !currentBoard_) return;
  ColorDrawingButtons(lblLayers, kLayerButtons, currentBoard_.get());
}

// A layer counts as shown only by the flag of the side now viewed: one with ViewTop alone gets
// kNotShownColor while side_ is the bottom.
int32_t Quorvex::pfLayerButtonColor(const Layer& layer) const {
  if (hideView_) return kHiddenColor;
  const bool shown =
      (layer.ViewTop() && side_ == qviSides::qvTop) || (layer.ViewBottom() && side_ == qviSides::qvBottom);
  if (!shown) return kNotShownColor;
  return layer.Color(qviSetColor::qvSCScreen);
}

// Clears all rows, then puts each layer on the row its own button index names. Index gaps become
// side separators in the large and abbreviation styles, and the reset and style buttons go below
// the lowest row used. Null layers give a sample column.
void Quorvex::psFillLayerButtons(Layers* layers) {
  suppress_ = true;
  // A board not drawn yet has no button rows: number them as the drawing would.
  if (layers && !layers->pfLayersSorted()) layers->psSortLayersByStack();
  // Finds the last row that leaves room for the reset button. With rows of 252, a picture height
  // of 3000 and a reset button of 300, row 10 at 2530 fits and row 11 at 2782 does not, so n is
  // 10. It stays -1 when none fits.
  int32_t n = -1;
  for (int32_t i = 0; i < kLayerButtons; ++i)
    if (lblLayers[i].Top < PictureHeightTwips() - cmdResetLayers.Height) n = i;
  for (int32_t i = 0; i < kLayerButtons; ++i) {
    platform::ControlLabel& b = lblLayers[i];
    b.Visible = false;
    b.Caption.clear();
    if (b.Tag == "Surface") {
      b.Width = layerButtonWidth_;
      b.Left = layerColumnLeft_;
    }
    b.Tag.clear();
    lblLDesc[i].Visible = false;
    lblLDesc[i].Caption.clear();
    lblLDesc[i].ForeColor = 0;
  }
  cmdResetLayers.Visible = cmdLayerSelectView.Visible = false;
  // Everything was hidden above, so leaving here shows an empty column; suppress_ must still be
  // cleared on this way out.
  if (!layerSelectVisible_ || layerSelectView_ == qviLayerSelectView::qvLSNone || n < 0) {
    suppress_ = false;
    return;
  }
  const bool large = layerSelectView_ == qviLayerSelectView::qvLSLarge;
  const bool abbreviations = layerSelectView_ == qviLayerSelectView::qvLSShowAbbreviation;
  // Turns a row into the heading of a board side. The large style keeps it within the button
  // column; otherwise it runs 636 from the description's left edge.
  auto separator = [&](int32_t row, qviSides surface) {
    if (row < 0 || row >= kLayerButtons) return;
    if (large)
      gsSetSideLabel(lblLayers[row], 2, lblLayers[0].Left, lblLayers[0].Width, static_cast<int32_t>(surface));
    else
      gsSetSideLabel(lblLayers[row], 3, lblLDesc[0].Left, 636, static_cast<int32_t>(surface));
  };
  int32_t highest = 0;
  if (!layers) {
    if (large) {
      separator(1, qviSides::qvTop);
      separator(4, qviSides::qvBottom);
    } else if (abbreviations) {
      const qviLayerTypes types[] = {qviLayerTypes::qvLTOutline, qviLayerTypes::qvLTLEGEND,
                                     qviLayerTypes::qvLTConductor, qviLayerTypes::qvLTConductor,
                                     qviLayerTypes::qvLTLEGEND};
      // Rows 1 and 4 are left out because the two separators below take them.
      const int32_t rows[] = {0, 2, 3, 5, 6};
      for (int32_t k = 0; k < 5; ++k) {
        // A scratch label receives the text so that just the caption reaches the description.
        platform::ControlLabel label;
        gsSetLayerTypeLabel(label, static_cast<int32_t>(types[k]));
        lblLDesc[rows[k]].Caption = label.Caption;
        lblLDesc[rows[k]].Visible = true;
      }
      separator(1, qviSides::qvTop);
      separator(4, qviSides::qvBottom);
    }
    // The sample has seven rows, 0 to 6, cut to those that fit.
    highest = std::min(n, 6);
    for (int32_t i = 0; i <= highest; ++i) {
      lblLayers[i].Visible = true;
      lblLayers[i].BackColor = kSampleColor;
    }
  } else {
    int32_t previous = 0;
    for (const auto& layer : *layers) {
      // Rows come from the layer, not from its place in the list. A layer with no row or one below
      // the last fitting row gets no button, and does not move previous or highest.
      const int32_t d = layer->pfGetLayerButtonIndex();
      if (d < 0 || d > n) continue;
      platform::ControlLabel& b = lblLayers[d];
      try {
        b.ToolTipText = IsOutline(*layer) ? layer->Name() + " Outline"
                                          : layer->Name() + ", " +
                                                gfGetSideLayerTypeLabel(static_cast<int32_t>(layer->Surface()),
                                                                        static_cast<int32_t>(layer->LayerType()));
      } catch (const platform::Error&) {
        // A type without a description keeps the tip the row had.
      }
      b.Tag.clear();
      b.Visible = true;
      b.BackColor = pfLayerButtonColor(*layer);
      // A jump in the index leaves a free row for the heading of the side that starts there.
      // Indexes 0, 2, 3, 5, 6 put headings on rows 1 and 4, each named after the layer below it.
      // This relies on the layers coming in rising row order.
      if (large && d - previous > 1) separator(d - 1, layer->Surface());
      if (abbreviations) {
        platform::ControlLabel label;
        gsSetLayerTypeLabel(label, static_cast<int32_t>(layer->LayerType()));
        lblLDesc[d].Caption = label.Caption;
        lblLDesc[d].ToolTipText = label.ToolTipText;
        lblLDesc[d].Visible = true;
        if (d - previous > 1) separator(d - 1, layer->Surface());
      }
      previous = d;
      highest = std::max(highest, d);
    }
  }
  cmdResetLayers.Top = lblLayers[highest].Top + lblLayers[highest].Height + 40;
  cmdLayerSelectView.Top = cmdResetLayers.Top + cmdResetLayers.Height + 40;
  cmdLayerSelectView.Left = cmdResetLayers.Left;
  cmdLayerSelectView.Width = cmdResetLayers.Width;
  cmdLayerSelectView.Height = cmdResetLayers.Height;
  if (layers) {
    // The captions shrink with the button: 636 shows "Rst", 252 shows "R", and 144 has no room for
    // text. The arrows point left when the next click would narrow the column.
    if (cmdResetLayers.Width > 290) {
      cmdResetLayers.Caption = "Rst";
      cmdLayerSelectView.Caption = abbreviations ? "<<" : ">>";
    } else if (cmdResetLayers.Width > 200) {
      cmdResetLayers.Caption = "R";
      cmdLayerSelectView.Caption = abbreviations ? "<" : ">";
    } else {
      cmdResetLayers.Caption.clear();
      cmdLayerSelectView.Caption.clear();
    }
  }
  cmdResetLayers.Visible = cmdLayerSelectView.Visible = true;
  suppress_ = false;
}

// Recolours in place without moving or showing rows, so it depends on the button indexes of the
// last fill. The buttons are disabled while the view is hidden.
void Quorvex::psColorLayerButtons(Layers* layers) {
  if (!layerSelectVisible_) return;
  if (!layers) {
    for (auto& b : lblLayers) b.BackColor = kNotShownColor;
  } else {
    for (const auto& layer : *layers) {
      const int32_t d = layer->pfGetLayerButtonIndex();
      if (d < 0 || d >= kLayerButtons) continue;
      lblLayers[d].BackColor = pfLayerButtonColor(*layer);
      lblLayers[d].Enabled = !hideView_;
    }
  }
  cmdResetLayers.Enabled = cmdLayerSelectView.Enabled = !hideView_;
}

// Marks the layers that hold items of the first highlight set; false when a paint request cut
// the marking short.
bool Quorvex::psMarkHighlightedLayers(Layers* layers, bool Clear) {
  // Nothing to mark counts as finished, so the caller sees no interruption.
  if (!layerSelectVisible_ || !layers) return true;
  const int32_t netColor = HighlightColors(qviHighlightTypes::qvHLNet1, qviSetColor::qvSCScreen);
  for (const auto& layer : *layers) {
    const int32_t d = layer->pfGetLayerButtonIndex();
    if (d < 0 || d >= kLayerButtons) continue;
    const bool marked = !Clear && layer->pfHasNet1Highlight();
    lblLayers[d].Caption = marked ? "~" : "";
    if (layerSelectView_ == qviLayerSelectView::qvLSShowAbbreviation)
      lblLDesc[d].ForeColor = marked ? netColor : 0;
    // Pending events run after each button, and one of them may set restart_. The marking then
    // stops, and the remaining rows keep their earlier marks until it is run again.
    platform::DoEvents();
    if (restart_) return false;
  }
  return true;
}

// Takes the highlight marks off: just the "~" captions are cleared, so other texts stay, and the
// descriptions go back to black. "Surface" rows keep black text whatever colour is passed.
void Quorvex::psSetLayerButtonHighlightColor(int32_t color) {
  for (int32_t i = 0; i < kLayerButtons; ++i) {
    platform::ControlLabel& b = lblLayers[i];
    if (b.Tag != "Surface") {
      if (b.Caption == "~") b.Caption.clear();
      b.ForeColor = color;
    } else {
      b.ForeColor = 0;
    }
    lblLDesc[i].ForeColor = 0;
  }
}

// A board the model has released is dropped here, and the panel shows no board.
std::shared_ptr<CircuitBoard> Quorvex::CurrentCircuitBoard() {
  if (currentBoard_ && currentBoard_->pfReleased()) {
    // The board must be let go before the refresh, because psRefreshLayerPanel calls this method
    // again; with the pointer already empty that inner call returns at once instead of recursing.
    currentBoard_.reset();
    psRefreshLayerPanel();
    layerButtonsPending_ = false;
  }
  return currentBoard_;
}

void Quorvex::SetCurrentCircuitBoard(std::shared_ptr<CircuitBoard> board) {
  currentBoard_ = std::move(board);
  // The column is filled here: a refill asked for earlier is done.
  if (!currentBoard_) {
    psRefreshLayerPanel();
    layerButtonsPending_ = false;
    return;
  }
  if (view_ == qviQuorvexViewMode::qvQXVNormal) {
    // Filling clears the captions, so the highlight marks have to be set after it.
    psFillLayerButtons(currentBoard_->Layers().get());
    psMarkHighlightedLayers(currentBoard_->Layers().get(), false);
    layerButtonsPending_ = false;
  } else if (view_ == qviQuorvexViewMode::qvQXVDrawings) {
    psRefreshLayerPanel();
    psColorDrawingButtons();
    drawingButtonsPending_ = false;
  }
}

// Gives null for an index out of range, a "Surface" row or no board. The pointer carries no
// ownership; the layer belongs to the board.
Layer* Quorvex::LayerOfButton(int32_t index) {
  if (!currentBoard_ || index < 0 || index >= kLayerButtons || lblLayers[index].Tag == "Surface")
    return nullptr;
  return currentBoard_->pfGetLayerByButtonIndex(index).get();
}

void Quorvex::LayerButtonMouseUp(int32_t index, int32_t button) {
  // Drops a released board first, so the direct uses of currentBoard_ below do not meet one.
  if (!CurrentCircuitBoard()) return;
  Layer* layer = LayerOfButton(index);
  if (button == 1 && view_ == qviQuorvexViewMode::qvQXVNormal && layer) {
    // Toggles the layer for the viewed side only. The button is recoloured from the layer's new
    // state before the repaint: a layer shown on top turns to kNotShownColor when clicked there.
    const bool shown = side_ == qviSides::qvTop ? layer->ViewTop() : layer->ViewBottom();
    gsSetLayerView(layer, static_cast<int32_t>(side_), !shown);
    lblLayers[index].BackColor = pfLayerButtonColor(*layer);
    viewChanged_ = true;
    psPaintView(true);
  }
  std::shared_ptr<Drawing> shown;
  if (view_ == qviQuorvexViewMode::qvQXVDrawings && button == 1 && index >= 0 && index < kLayerButtons) {
    // The drawings view shows one drawing: the clicked button's; the others are put away.
    for (int32_t i = 0; i < kLayerButtons; ++i) {
      platform::ControlLabel& b = lblLayers[i];
      if (!b.Visible) continue;
      const auto drawing = DrawingOfKey(currentBoard_.get(), b.Tag);
      // This is a choice, not a toggle: clicking the drawing already shown leaves it shown. If the
      // board no longer holds the button's key, shown stays null and the event below reports no
      // drawing.
      if (i == index) {
        if (drawing) drawing->SetVisible(true);
        shown = drawing;
        b.BackColor = kDrawingShownColor;
      } else {
        if (drawing) drawing->SetVisible(false);
        b.BackColor = kDrawingClearedColor;
      }
    }
    viewChanged_ = true;
    psPaintView(true);
    // In the drawings view button 1 raises the layer event first and then the drawing event; other
    // buttons raise just the latter.
    if (events_.MouseUpOnLayerSelect) events_.MouseUpOnLayerSelect(button, layer);
  }
  if (view_ == qviQuorvexViewMode::qvQXVDrawings) {
    if (events_.MouseUpOnDrawingSelect) events_.MouseUpOnDrawingSelect(button, shown.get());
  } else if (events_.MouseUpOnLayerSelect) {
    events_.MouseUpOnLayerSelect(button, layer);
  }
}

void Quorvex::LayerTypeMouseDown(int32_t index, int32_t button) {
  if (!CurrentCircuitBoard()) return;
  // Raised for any mouse button, with a null layer when the row has none.
  if (events_.MouseDownOnLayerType) events_.MouseDownOnLayerType(button, LayerOfButton(index));
}

// Steps small, large, abbreviations and back to small. A column switched off by another value
// stays as it is.
void Quorvex::LayerSelectViewMouseUp() {
  switch (layerSelectView_) {
    case qviLayerSelectView::qvLSSmall: SetLayerSelectView(qviLayerSelectView::qvLSLarge); break;
    case qviLayerSelectView::qvLSLarge: SetLayerSelectView(qviLayerSelectView::qvLSShowAbbreviation); break;
    case qviLayerSelectView::qvLSShowAbbreviation: SetLayerSelectView(qviLayerSelectView::qvLSSmall); break;
    default: break;
  }
}

void Quorvex::ResetLayersClick() {
  if (!CurrentCircuitBoard()) return;
  // A board without layers skips the reset, but the view is still painted.
  if (auto layers = currentBoard_->Layers()) layers->ResetViews();
  psPaintView(true);
}

// ---------------------------------------------------------------- layout members

void Quorvex::SetStatusBarVisible(bool v) {
  statusBarVisible_ = v;
  psArrangeControls();
}

void Quorvex::SetScrollBarsVisible(bool v) {
  scrollBarsVisible_ = v;
  psArrangeControls();
  Notify("ScrollBarsVisible");
}

void Quorvex::SetLayerSelectVisible(bool v) {
  layerSelectVisible_ = v;
  // psArrangeControls refreshes the panel too, but returns early while the control has no size;
  // this call covers that case.
  psRefreshLayerPanel();
  psArrangeControls();
}

void Quorvex::SetLayerSelectView(qviLayerSelectView v) {
  layerSelectView_ = v;
  psArrangeControls();
  // Sent after the arranging, when the new layout is already in place.
  Notify("LayerSelectView");
}

void Quorvex::SetLayerSelectAlignment(qviLayerSelectAlignment v) {
  layerSelectAlignment_ = v;
  psArrangeControls();
  Notify("LayerSelectAlignment");
}

void Quorvex::SetLayerButtonWidth(float v) {
  // A width outside 0 to 2000 is ignored without a notification, while a small one is raised: 100
  // becomes 144, and 2500 changes nothing.
  if (v < 0 || v > 2000) return;
  layerButtonWidth_ = std::max(v, 144.0f);
  psArrangeControls();
  Notify("LayerButtonWidth");
}

}  // namespace qsb
