#include "app/analysis/dft_panel.h"

#include <algorithm>

#include "app/analysis/dft_analysis.h"
#include "app/base/list_view_helpers.h"

namespace qx {

namespace {

constexpr double kDftPanelMargin = 40;
constexpr double kDftBeadPictureMax = 2000;

DftRect DftPanelRect(double left, double top, double width, double height) {
  DftRect r{left, top, width, height, width >= 0 && height >= 0};
  return r;
}

}  // namespace

const std::vector<DftTab>& DftPanelTabs() {
  static const std::vector<DftTab> tabs = {
      {"Nets Access", "Coverage"}, {"Parts Access", "Parts"}, {"ICT Access Pads", "Pads"},
      {"Pad Spacing", "Spacing"},  {"Probes", "Probes"},      {"Beads", "Beads"},
      {"Boundary Scan", "Scan"},   {"Critical Nets", "Critical"}};
  return tabs;
}

const char* DftPageTag(int32_t page) {
  static const char* const tags[kDftPageCount] = {"Probes", "Spacing", "Pads",  "Beads",
                                                  "Scan",   "Coverage", "Parts"};
  return page >= 0 && page < kDftPageCount ? tags[page] : "";
}

const std::vector<std::string>& DftGridColumns(int32_t grid) {
  static const std::vector<std::vector<std::string>> columns = {
      {"Num", "Name", "Series", "X", "Y", "Side", "Pad", "Net", "Pad Status"},
      {"Name", "Size", "Type", "X", "Y", "Side", "Spacing", "Net"},
      {"Net", "Name", "Size", "Relief", "Type", "Status", "X", "Y", "Side", "Access", "Probe", "Nail"},
      {"Name", "Size", "Type", "X", "Y", "Side", "Net"},
      {"Net", "Top Pads", "Btm Pads", "BScan", "Class", "Pins", "Pin List"},
      {"Part", "Side", "Device", "Pin Count", "No Access", "% Cover", "Pins"},
      {"Net", "Connect", "Boundary Scan Pins"}};
  static const std::vector<std::string> none;
  return grid >= 0 && grid < kDftGridCount ? columns[static_cast<size_t>(grid)] : none;
}

const std::vector<std::string>& DftComboItems(int32_t combo) {
  static const std::vector<std::string> filter = {"All Pad Stacks", "Paste Mask Size Error",
                                                  "Solder Mask Registration Error", "Solder Mask Size Error"};
  static const std::vector<std::string> spacing = {"Pad To Pad Spacing", "Pad To Part Spacing",
                                                   "Bead Mask Spacing"};
  return combo == 0 ? filter : spacing;
}

int32_t DftPadStackFilterMask(int32_t listIndex) {
  switch (listIndex) {
    case 0: return -1;
    case 1: return 32;
    case 2: return 8;
    case 3: return 4;
    default: return 0;
  }
}

DftPageLayout LayoutDftPage(int32_t page, const DftLayoutInput& in) {
  const double m = kDftPanelMargin;
  DftPageLayout out;
  double top = m;
  double height = in.height - 2 * m;
  if (page == 2 || page == 5 || page == 6) {
    out.toolbar = DftPanelRect(0, 0, in.width, in.toolbarHeight);
    top = in.toolbarHeight + 60;
    height = in.height - top - m;
  }
  const bool beads = page == 3;
  const double w = beads ? in.width / 2 - 1.5 * m : in.width / 3 - 1.5 * m;
  const double rightLeft = 2 * m + w;
  if (page == 1 || beads) {
    out.combo = DftPanelRect(m, top, w, in.comboHeight);
    out.list = DftPanelRect(m, top + in.comboHeight, w, height - in.comboHeight);
  } else {
    out.list = DftPanelRect(m, top, w, height);
  }
  if (page == 5) out.list2 = out.list;
  if (!beads) {
    out.grid = DftPanelRect(rightLeft, top, 2 * w, height);
    return out;
  }
  out.subTabs = DftPanelRect(rightLeft, top, w, height);
  const double cl = rightLeft + in.subClientLeft;
  const double ct = top + in.subClientTop;
  const double cw = w - in.subClientLeft - in.subClientRightGap;
  const double ch = height - in.subClientTop - in.subClientBottomGap;
  const double side = ch < kDftBeadPictureMax ? ch : kDftBeadPictureMax;
  out.padStackList = DftPanelRect(cl, ct, cw - side - 4 * m, ch);
  const double listWidth = out.padStackList.set ? out.padStackList.width : 0;
  out.beadPicture = DftPanelRect(cl + listWidth + m, ct, side, side);
  out.grid = DftPanelRect(cl, ct, cw, ch);
  return out;
}

DftPanel::DftPanel() {
  listVisible_.fill(true);
  listVisible_[8] = false;
  psShowDFTPage();
}

void DftPanel::Changed() {
  if (hooks_.changed) hooks_.changed();
}

void DftPanel::psInitDFTAnalysis() {
  if (!analysis_) analysis_ = std::make_shared<clsDFTAnalysis>();
  clsDFTAnalysis& a = *analysis_;
  a.InitProbesListView(List(0));
  a.InitPadSpacingListView(List(1));
  a.InitTestPadsListView(List(2));
  clsDFTAnalysis::InitBeadPadStackListView(List(3));
  clsDFTAnalysis::InitBeadPasteMaskListView(List(4));
  clsDFTAnalysis::InitPadStackListItems(List(4));
  List(5).SetColumns({{"Type"}, {"Count"}, {"%"}});
  List(5).Clear();
  for (const auto& [key, text] : std::vector<std::pair<const char*, const char*>>{
           {"Connected", "Interconnect (Testable) BScan Nets"},
           {"Partial", "Nets With BScan Pins"},
           {"WOScanPins", "Nets Without BScan Pins"},
           {"ProbedWOScanPins", "Probed Nets W/O BScan Pins"},
           {"UnProbedWOScanPins", "Un-Probed Nets W/O BScan Pins"}}) {
    platform::ListItem item;
    item.key = key;
    item.text = text;
    List(5).Add(std::move(item));
  }
  if (netsAccessMode_ == 1)
    a.InitProbesCoverageListView(List(6));
  else
    a.InitTestPadCoverageListView(List(6));
  a.InitPartsCoverageListView(List(7));
  a.InitCriticalNetsListView(List(8));
  for (auto& list : lists_) list.SetCheckBoxes(true);
  comboIndex_ = {0, 0};
  psShowDFTPage();
}

void DftPanel::psShowDFTPage() {
  for (int32_t i = 0; i < kDftPageCount; ++i) pageVisible_[static_cast<size_t>(i)] = selectedKey_ == DftPageTag(i);
  if (selectedKey_ == "Critical") pageVisible_[5] = true;
  Changed();
}

void DftPanel::TabClick(const std::string& key) {
  selectedKey_ = key;
  findEnabled_ = key == "Pads";
  psShowDFTPage();
  if (key == "Coverage" || key == "Critical") {
    listVisible_[6] = key == "Coverage";
    listVisible_[8] = key == "Critical";
  } else if (key == "Spacing") {
    if (analysis_ && !analysis_->PadSepRun && hooks_.runPadSpacing) hooks_.runPadSpacing();
  } else if (key == "Beads") {
    if (hooks_.setUpBeadPanel) hooks_.setUpBeadPanel();
    if (analysis_) {
      analysis_->ListBeadPadStacks(hooks_.beadEdit ? hooks_.beadEdit() : nullptr, List(3), -1);
      gsClearListViewSubItems(&List(4));
      if (hooks_.clearBeadPicture) hooks_.clearBeadPicture();
      if (hooks_.refreshGrid) hooks_.refreshGrid(3);
    }
  } else if (key == "Probes") {
    if (hooks_.runProbeSeparation) hooks_.runProbeSeparation();
  }
  Changed();
}

void DftPanel::SubTabClick(const std::string& key) {
  if (!analysis_) return;
  subTabKey_ = key;
  if (key == "Beads") {
    beadsGridVisible_ = true;
    if (hooks_.refreshGrid) hooks_.refreshGrid(3);
  } else if (key == "PadStack") {
    clsDFTAnalysis::InitPadStackListItems(List(4));
    beadsGridVisible_ = false;
  }
  Changed();
}

void DftPanel::SetComboIndex(int32_t combo, int32_t index) {
  if (combo < 0 || combo > 1) return;
  comboIndex_[static_cast<size_t>(combo)] = index;
}

void DftPanel::psListBeadPadStacks() {
  const int32_t index = comboIndex_[0];
  if (index < 0 || index > 3 || !analysis_) return;
  analysis_->ListBeadPadStacks(hooks_.beadEdit ? hooks_.beadEdit() : nullptr, List(3),
                               DftPadStackFilterMask(index));
}

void DftPanel::ComboClick(int32_t combo, int32_t index) {
  SetComboIndex(combo, index);
  if (combo == 0) {
    psListBeadPadStacks();
  } else if (combo == 1 && index >= 0) {
    if (analysis_) {
      analysis_->SetPadSepType(static_cast<int16_t>(index));
      if (hooks_.refreshPadSpacingList) hooks_.refreshPadSpacingList();
    }
  }
  if (hooks_.focusBoardView) hooks_.focusBoardView();
}

}  // namespace qx
