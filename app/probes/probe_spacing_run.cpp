// The probe spacing analyzer's spacing run over one board: the analysis (analyse = true) and the
// spacing fix by resizing (analyse = false).
#include <memory>

#include "app/base/captions.h"
#include "app/base/fixture_lookups.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/probe_types.h"
#include "app/base/tree_helpers.h"
#include "app/model/cb_nodes.h"
#include "app/model/compare_records.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/model/part_types.h"
#include "app/probes/placement_checks.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_resize.h"
#include "app/probes/probe_resize_lines.h"
#include "app/probes/probe_resize_window.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "platform/core/conversions.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// Only the yes or no answer is passed on; the distance and the part found are dropped.
bool PartTooNear(qsb::CircuitBoard& board, const qsb::Fixture& set, int32_t k, int16_t type,
                 const std::string& padText, bool report) {
  float distance = 0;
  std::shared_ptr<qsb::Part> part;
  return gfCheckPartSeparation(&board, set.TPX(k), set.TPY(k), static_cast<int32_t>(set.TPSide(k)), type,
                               distance, padText, part, report);
}

// A probe of the type at k's place collides with no probe but k itself.
bool FitsAlone(const qsb::Fixture& set, int32_t k, int16_t type) {
  std::vector<int32_t> list;
  const int32_t r = gfCheckTestPointCollision(&set, type, set.TPX(k), set.TPY(k),
                                              static_cast<int32_t>(set.TPSide(k)), list, false);
  // The probe at k is itself in the set, so the check is expected to find it: for k = 7 the list
  // {7} fits, while {7, 9} does not. A zero answer counts as not fitting.
  return r != 0 && list.size() == 1 && list[0] == k;
}

}  // namespace

// Tries the allowed types in their given order and stops at the first that works, so that order
// decides the outcome. The probe at k is resized first and its partners only if that was not
// enough. When no type works, nothing has been resized and the answer is false.
bool ProbeResizeWindow::pfResolveCollision(clsMyCircuitBoard& my, qsb::Fixture& set, qsb::Layer* layer, int32_t k,
                                           const std::vector<int16_t>& allowed,
                                           const std::vector<int32_t>& colliding, int32_t side) {
  for (int16_t t : allowed) {
    // A resize to "None" is never applied: no type ticked resolves nothing.
    if (t == 0) continue;
    // Types larger than the present one are passed over. One of equal size is still tried, which
    // lets k keep its size while the partners change.
    if (gfGetProbeTypeSize(t) > gfGetProbeTypeSize(set.TPFamily(k))) continue;
    std::vector<int16_t> newTypes;
    // The partners' new types are worked out before anything is resized, so a type without a
    // workable plan is left with the set untouched.
    if (!gfFindResizeFromFamilies(&set, t, allowed, colliding, set.TPX(k), set.TPY(k), newTypes)) continue;
    gfResizeTestPoint(my, &set, layer, k, t, "");
    // With k at its new type the spacing may already be right; the planned partner types are then
    // dropped.
    if (!gfProbeSpacingOK(&set, t, colliding, set.TPX(k), set.TPY(k)))
      gfResizeTestPoints(my, colliding, newTypes, side);
    return true;
  }
  return false;
}

bool ProbeResizeWindow::pfResolvePartSpacing(clsMyCircuitBoard& my, qsb::CircuitBoard& board, qsb::Fixture& set,
                                             qsb::Layer* layer, int32_t k, const std::vector<int16_t>& allowed) {
  // The first allowed type that clears the parts, a larger one too.
  for (int16_t t : allowed) {
    if (t == 0) continue;
    // Only the distance to parts is tested here. Unlike pfResolveCollision, there is no size limit
    // and no other probe is touched.
    if (PartTooNear(board, set, k, t, "", false)) continue;
    gfResizeTestPoint(my, &set, layer, k, t, "");
    return true;
  }
  return false;
}

// Works through the main set twice: pass 1 finds, and in a fix run tries to cure, collisions and
// part spacing; pass 2 looks for places that take a larger probe. Findings gather as child nodes
// in the analyzer tree and as text in lines, and the summaries at the end count the nodes. Pass 2
// must follow pass 1 because it judges the sizes pass 1 left behind.
void ProbeResizeWindow::RunCollision(qsb::CircuitBoard& board, bool analyse) {
  const std::string sep = FieldSeparator();
  const bool upsize = chkUpsize;
  // This can be null. A fix run then resizes nothing, and each probe with a collision or part
  // spacing problem is listed as unresolved.
  std::shared_ptr<clsMyCircuitBoard> my = gfGetMyCB(&board);
  const std::shared_ptr<qsb::Layer> top = gfGetSideLayer(&board, 1);
  const std::shared_ptr<qsb::Layer> bottom = gfGetSideLayer(&board, 2);
  // Without a main set both loops are skipped, but the nodes and summaries are still made, with
  // counts of zero.
  const std::shared_ptr<qsb::Fixture> set = gfGetFixture(&board, "MFK|");
  const std::string caption = gfGetCircuitBoardCaption(&board, false);

  const platform::TreeNode* boardNode = gfAddCBNode(analyze_, nullptr, &board);
  if (!boardNode) return;
  const std::string boardKey = boardNode->Key();
  analyze_.SetText(boardKey, caption + " Invalid Probe Separation");

  // The resize nodes of a fix run.
  std::string downKey, upKey;
  // These keys stay empty in an analysis, and also when the resize tree gives no board node.
  std::array<std::string, 4> sizeKeys;
  if (!analyse) {
    if (my) my->InitResizeArray();
    const platform::TreeNode* resizeBoard = gfAddCBNode(resize_, nullptr, &board);
    if (resizeBoard) {
      const std::string key = resizeBoard->Key();
      resize_.SetText(key, caption + " Probes Resized");
      downKey = key + "PRDW|";
      resize_.Add(key, platform::TreeRelation::Child, {.key = downKey, .text = "Probes Downsized", .tag = "PRDW|"});
      static const char* kSizes[] = {"75", "50", "39", "25"};
      for (size_t i = 0; i < 4; ++i) {
        // Each size node's key extends its parent's, so under a board key K the 75 mil node is K +
        // "PRDW|PRDW|75|".
        sizeKeys[i] = downKey + "PRDW|" + kSizes[i] + "|";
        resize_.Add(downKey, platform::TreeRelation::Child,
                    {.key = sizeKeys[i], .text = std::string(kSizes[i]) + " Mil", .tag = "PRDW|"});
      }
      upKey = key + "PRUP|";
      resize_.Add(key, platform::TreeRelation::Child, {.key = upKey, .text = "Probes Upsized", .tag = "PRUP|"});
    }
  }
  // Both arrays, and catKeys built from them, are indexed by Category, so their order has to match
  // that enum. The fourth text is empty because the summary writes the undersized pads caption
  // later.
  static const char* kTags[] = {"PSP|", "PRP|", "PBSU|", "PTSK|"};
  static const char* kTexts[] = {"Probe Spacing", "Part Spacing", "Undersized Probes", ""};
  std::array<std::string, 4> catKeys;
  for (size_t i = 0; i < 4; ++i) {
    catKeys[i] = boardKey + kTags[i];
    analyze_.Add(boardKey, platform::TreeRelation::Child, {.key = catKeys[i], .text = kTexts[i], .tag = kTags[i]});
  }
  const std::vector<int16_t> allowed = AllowedTypes();

  // This board's lines; each category's block is headed by this board alone.
  std::array<std::string, 4> lines;
  const int32_t count = set ? set->TPCount() : 0;
  // Each test point is visited once per pass, so 50 test points make 100 steps.
  ShowProgress(true, count > 0 ? 2 * count : 0);
  if (analyse) lines[kProbeSpacing] += kAnalyzerLineEnd + std::string("Circuit Board ") + caption + " Invalid Probe Separation" + kAnalyzerLineEnd;
  counts_[0] = platform::FormatInt(count);
  Changed();

  auto category = [&](Category c) { return analyze_.Find(catKeys[c]); };
  // Pass 1: probe to probe, probe to part, pad size.
  for (int32_t k = 1; set && k <= count; ++k) {
    const int32_t side = static_cast<int32_t>(set->TPSide(k));
    // Any side other than 1 is looked up on the bottom layer.
    qsb::Layer* layer = side == 1 ? top.get() : bottom.get();
    const std::string net = gfGetProbeNetName(*set, k);
    std::vector<int32_t> list;
    const int32_t hit =
        gfCheckTestPointCollision(set.get(), set->TPFamily(k), set->TPX(k), set->TPY(k), side, list, false);
    // The list may name k itself, which is no collision. For k = 4, {4} is clear, while {4, 6} and
    // {6} both collide.
    const bool collides = hit != 0 && (list.size() > 1 || list[0] != k);
    // From here on the list holds the partners only, as the resolver and the report text need it.
    psRemoveIndexFromList(list, k);
    if (collides) {
      // An analysis reports every collision together with its partners; a fix run reports just
      // those it could not resolve.
      if (analyse) {
        pfAddProbeResultNode(analyze_, *category(kProbeSpacing), *set, k, net);
        lines[kProbeSpacing] += pfGetProbeReportLine(*set, k, net, sep) + sep + "collides with " + sep +
                                pfGetCollisionPartnerText(*set, k, list, sep) + kAnalyzerLineEnd;
      } else if (!my || !pfResolveCollision(*my, *set, layer, k, allowed, list, side)) {
        pfAddProbeResultNode(analyze_, *category(kProbeSpacing), *set, k, net);
        lines[kProbeSpacing] += pfGetProbeReportLine(*set, k, net, sep) + kAnalyzerLineEnd;
      }
    }
    int32_t pad = 0;
    const std::string padText = pfGetPadTypeAt(layer, set->TPX(k), set->TPY(k), pad);
    // The family is read afresh, so a probe resized for a collision a moment ago is tested against
    // the parts at its new size.
    if (PartTooNear(board, *set, k, set->TPFamily(k), padText, true)) {
      if (analyse) {
        lines[kPartSpacing] +=
            pfGetProbeReportLine(*set, k, net, sep) + sep + ProbeLib().padRules.PartSepText + kAnalyzerLineEnd;
        pfAddProbeResultNode(analyze_, *category(kPartSpacing), *set, k, net);
      } else if (!my || !pfResolvePartSpacing(*my, board, *set, layer, k, allowed)) {
        pfAddProbeResultNode(analyze_, *category(kPartSpacing), *set, k, net);
      }
    }
    // Pad size is a matter for the analysis alone, since resizing a probe does not change the pad.
    // A pad index of 0 means there is nothing to measure.
    if (analyse && pad > 0 && layer) {
      const float w = layer->PadWidth(pad), h = layer->PadHeight(pad);
      if (gfIsPadTooSmall(w, h, gMinPadSize())) {
        lines[kUndersizedPads] += pfGetProbeReportLine(*set, k, net, sep) + sep + "Pad: " + padText + " (" +
                                  gfFormatRounded(w, 3) + " X " + gfFormatRounded(h, 3) + ")" + kAnalyzerLineEnd;
        pfAddProbeResultNode(analyze_, *category(kUndersizedPads), *set, k, net);
      }
    }
    Step(k);
  }

  // Pass 2: probes whose place takes a larger type.
  static const int16_t kCandidates[] = {1, 2, 3};
  // Family 1 is skipped, and the others are offered families 1, 2 and 3 in that order. The first
  // that is larger, collides with no other probe and clears the parts is taken. Sizes are compared
  // through gfGetProbeTypeSize, not by family number. Upsizing takes effect at once, so later
  // probes are checked against the enlarged ones.
  for (int32_t k = 1; set && k <= count; ++k) {
    if (set->TPFamily(k) > 1) {
      const int32_t side = static_cast<int32_t>(set->TPSide(k));
      qsb::Layer* layer = side == 1 ? top.get() : bottom.get();
      int32_t pad = 0;
      const std::string padText = pfGetPadTypeAt(layer, set->TPX(k), set->TPY(k), pad);
      for (int16_t c : kCandidates) {
        if (!(gfGetProbeTypeSize(set->TPFamily(k)) < gfGetProbeTypeSize(c))) continue;
        if (!FitsAlone(*set, k, c)) continue;
        if (PartTooNear(board, *set, k, c, padText, false)) continue;
        if (!analyse && upsize) {
          if (my) gfResizeTestPoint(*my, set.get(), layer, k, c, padText);
        } else {
          // The candidate is compared with the original size, not the present one. A probe that
          // began as large as the candidate and was shrunk in pass 1 is therefore not listed as
          // undersized.
          const int16_t original = my ? my->OriginalProbeSize(k) : set->TPFamily(k);
          if (gfGetProbeTypeSize(original) < gfGetProbeTypeSize(c)) {
            lines[kUndersizedProbes] += pfGetProbeReportLine(*set, k, gfGetProbeNetName(*set, k), sep) + kAnalyzerLineEnd;
            pfAddProbeResultNode(analyze_, *category(kUndersizedProbes), *set, k, "");
          }
        }
        // One candidate settles the probe, even when the comparison above lists nothing.
        break;
      }
    }
    // The second pass carries on where the first ended: with 50 test points, the first one here is
    // step 51. If the maximum is below that step, the bar stays where it is.
    Step(progressMax_ >= k + count ? k + count : progressValue_);
  }

  // The resize nodes and texts of a fix run.
  if (!analyse && my && set && resize_.Exists(downKey)) {
    // Runs parallel to sizeKeys and kSizes: type 2 fills the 75 mil node, 3 the 50, 4 the 39 and 5
    // the 25.
    static const int16_t kTypes[] = {2, 3, 4, 5};
    for (size_t i = 0; i < 4; ++i)
      my->ExpandResizedProbes(resize_, resize_.Find(sizeKeys[i]), set.get(), kTypes[i], 1, resizeTexts_[i],
                              delimiter_);
    // The argument 2 asks for upsized probes, where the calls above pass 1 for downsized ones.
    my->ExpandResizedProbes(resize_, resize_.Find(upKey), set.get(), 0, 2, resizeTexts_[kUpsized], delimiter_);
    resize_.SetText(downKey, "Probes Downsized: " + platform::FormatInt(my->ResizedCount(0, 1)));
    const std::string up = "Probes Upsized: " + platform::FormatInt(my->ResizedCount(0, 2));
    resize_.SetText(upKey, up);
    // The count goes in front of the probe lines, so this has to come after ExpandResizedProbes
    // has filled the text.
    resizeTexts_[kUpsized] = up + kAnalyzerLineEnd + resizeTexts_[kUpsized];
    static const char* kSizes[] = {"75", "50", "39", "25"};
    for (size_t i = 0; i < 4; ++i) {
      const platform::TreeNode* node = resize_.Find(sizeKeys[i]);
      const auto children = static_cast<int32_t>(node ? node->Children().size() : 0);
      resizeTexts_[i] = "Probes Downsized To " + std::string(kSizes[i]) + "Mil: " + platform::FormatInt(children) +
                        kAnalyzerLineEnd + resizeTexts_[i];
      resize_.SetText(sizeKeys[i], std::string(kSizes[i]) + " Mil: " + platform::FormatInt(children));
      // The placeholder is added after counting; added earlier, it would turn an empty node's
      // count of 0 into 1.
      if (children == 0) gsAddPlaceholderNode(resize_, node, "");
    }
  }

  // Summaries: this board's block of each category, its own lines under its heading, goes in
  // front of the earlier boards' blocks.
  const std::string heading = "Circuit Board: " + caption + kAnalyzerLineEnd;
  // The count comes from the category's child nodes, taken before a placeholder can join them. A
  // label of -1 means the category has no count field. After boards A and B have run, the text
  // holds B's block and then A's.
  auto summary = [&](Category c, const std::string& text, int32_t label) {
    const platform::TreeNode* node = category(c);
    const auto n = static_cast<int32_t>(node ? node->Children().size() : 0);
    const std::string line = text + platform::FormatInt(n);
    analyze_.SetText(catKeys[c], line);
    if (label >= 0) counts_[static_cast<size_t>(label)] = platform::FormatInt(n);
    texts_[c] = heading + line + kAnalyzerLineEnd + kAnalyzerLineEnd + lines[c] + texts_[c];
    if (n == 0) gsAddPlaceholderNode(analyze_, node, "");
  };
  summary(kPartSpacing, "Part Spacing: ", 2);
  summary(kProbeSpacing, "Probe Spacing: ", 1);
  summary(kUndersizedProbes, "Undersized Probes: ", 3);
  summary(kUndersizedPads, "Undersized Pads, Min Size: " + platform::FormatSingle(gMinPadSize()) + ": ", -1);

  // Comes after both passes so that the main window's tree gets the counts left by any resizing.
  if (my) my->UpdateProbeCounts(MainWindow().ProbesTree(), true);
  ShowProgress(false, progressMax_);
}

}  // namespace qx
