#pragma once
// The rules by which the step panels, the template panel and the lower right area place their
// controls for a panel of inner width W and height H (twips). Each rule is a function of sizes
// returning the controls' places in the order the rule makes them; `gsLayoutPanel` applies a
// rule to the window model when the panel's size has changed since it last ran.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "translator/editor/twip_rect.h"

namespace ventrix {

class PanelPlaces {
 public:
  void Add(const std::string& name, const TwipRect& r) { places_.emplace_back(name, r); }
  // The place given last to the control; a zero rectangle when the rule does not place it.
  TwipRect At(const std::string& name) const;
  bool Has(const std::string& name) const;
  const std::vector<std::pair<std::string, TwipRect>>& All() const { return places_; }

 private:
  std::vector<std::pair<std::string, TwipRect>> places_;
};

PanelPlaces LayoutGridmere(int32_t W, int32_t H);
// `typeFrameShown`: the prompt type frame is in view (the step is being edited).
PanelPlaces LayoutPrompt(int32_t W, int32_t H, bool typeFrameShown);
PanelPlaces LayoutPrintReport(int32_t W, int32_t H);
PanelPlaces LayoutSaveToDB(int32_t W, int32_t H);
// `comboShown`: the job combo is in view (a run-job step).
PanelPlaces LayoutSelection(int32_t W, int32_t H, bool comboShown);
PanelPlaces LayoutJob(int32_t W, int32_t H);
PanelPlaces LayoutFileIncludesString(int32_t W, int32_t H);
PanelPlaces LayoutStepRules(int32_t W, int32_t H);
// The load panel's frames and check box, whatever the panel's size: the load step works out the
// tops of the append box and the drill frame from these when it shows itself.
PanelPlaces LoadPanelPlaces();
// The rule of a panel by its name; false for a panel that keeps its designed layout.
bool LayoutOfPanel(const std::string& panel, int32_t W, int32_t H, bool shownFlag, PanelPlaces& out);

// Runs the panel's rule on the window model when the panel's size differs from the size it
// last ran at; true when it ran.
bool gsLayoutPanel(const std::string& panel);

}  // namespace ventrix
