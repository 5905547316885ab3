// The control's layout: the template tree, the splitter, the debugger panel, the results grid,
// the progress bar and the status bar, in twips.
#include <algorithm>

#include "asciitemplates/control/rowlex.h"

namespace rowlex {

void Rowlex::Resize() {
  RowlexLayout& l = layout_;
  ControlRect& handle = l.imgHorizSplitter;
  if (l.splitterMoved) {
    handle.Top = l.picHorizSplitter.Top;
  } else {
    l.picHorizSplitter.Top = handle.Top = static_cast<int32_t>(0.6 * l.Height);
  }
  l.tvTemplates.Top = l.tvTemplates.Left = 0;
  l.DBGrid1.Left = 0;
  l.sbProgress.Top = l.Height - l.sbProgress.Height;
  l.sbProgress.Width = l.Width;
  l.ProgressBar1.Left = l.resultsPanelWidth;
  l.ProgressBar1.Top = l.sbProgress.Top + 10;
  l.ProgressBar1.Width = l.errorsPanelWidth;
  l.ProgressBar1.Height = l.sbProgress.Height - 20;
  const int32_t status = l.sbProgress.Visible ? l.sbProgress.Height : 0;
  const bool debugger = run_.debugger.shown;
  if (resultsShown_) {
    if (viewTemplates_ == ViewTemplatesModes::ViewNone) {
      l.tvTemplates.Visible = false;
      l.DBGrid1.Top = 0;
      l.DBGrid1.Width = l.Width;
      if (debugger) {
        l.DBGrid1.Height = l.Height / 2;
        l.picDebug = ControlRect{0, l.DBGrid1.Bottom(), l.DBGrid1.Width, l.DBGrid1.Height - status, true};
      } else {
        l.DBGrid1.Height = l.Height;
        l.picDebug.Visible = false;
      }
    } else {
      l.tvTemplates.Width = l.Width;
      l.tvTemplates.Height = handle.Top;
      l.tvTemplates.Visible = true;
      l.DBGrid1.Top = handle.Bottom();
      l.DBGrid1.Width = l.Width;
      if (debugger) {
        l.picDebug.Left = 0;
        l.picDebug.Top = handle.Bottom();
        l.picDebug.Width = l.Width;
        l.picDebug.Visible = true;
        l.DBGrid1.Top = l.picDebug.Bottom();
        l.DBGrid1.Height = l.Height - handle.Top - handle.Height - l.picDebug.Height - status;
      } else {
        l.picDebug.Visible = false;
        l.DBGrid1.Height = l.Height - handle.Top - handle.Height - status;
      }
    }
    l.DBGrid1.Visible = true;
  } else {
    if (viewTemplates_ == ViewTemplatesModes::ViewNone) {
      l.tvTemplates.Visible = false;
    } else {
      l.tvTemplates = ControlRect{0, 0, l.Width, l.Height, true};
    }
    l.DBGrid1.Visible = false;
  }
  l.picHorizSplitter.Width = handle.Width = l.Width;
  l.picHorizSplitter.Left = handle.Left = 0;
}

void Rowlex::ShowProgressBar(bool visible) {
  layout_.ProgressBar1.Visible = visible;
  if (ProgressChanged) ProgressChanged();
}

void Rowlex::SetProgressPermille(int32_t value) {
  if (value == progressPermille_) return;
  progressPermille_ = value;
  if (ProgressChanged) ProgressChanged();
}

void Rowlex::SplitterMouseDown() {
  RowlexLayout& l = layout_;
  l.picHorizSplitter = ControlRect{l.imgHorizSplitter.Left, l.imgHorizSplitter.Top,
                                   l.imgHorizSplitter.Width - 20, l.imgHorizSplitter.Height / 2, true};
  l.splitterDragging = l.splitterMoved = true;
}

void Rowlex::SplitterMouseMove(int32_t y) {
  RowlexLayout& l = layout_;
  if (!l.splitterDragging) return;
  int32_t top = l.imgHorizSplitter.Top + y;
  top = std::min(std::max(top, 500), l.Height - 500);
  l.picHorizSplitter.Top = top;
}

void Rowlex::SplitterMouseUp() {
  Resize();
  layout_.picHorizSplitter.Visible = false;
  layout_.splitterDragging = false;
}

}  // namespace rowlex
