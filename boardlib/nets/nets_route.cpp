// The ROUTES section of a board: the ROUTE statements of the board's group read into its nets.
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/nets.h"
#include "platform/core/text_compare.h"
#include "platform/ui/event_pump.h"

namespace qsb {

bool Nets::pfRouteGroupRead(const std::string& groupName) {
  for (const std::string& g : readRouteGroups_)
    if (platform::EqualsNoCase(g, groupName)) return true;
  // The list starts with one empty string, so back() is valid; the first group name replaces it
  // and later ones are appended.
  if (readRouteGroups_.back().empty())
    readRouteGroups_.back() = groupName;
  else
    readRouteGroups_.push_back(groupName);
  return false;
}

void Nets::psReadGCRoutes(const std::string& groupName, const std::vector<GCStatement>& statements) {
  // The group is recorded before any statement is read, so a cancelled read still counts as read
  // and a second call does nothing.
  if (pfRouteGroupRead(groupName)) return;
  State().gencam.currentGroup = groupName;
  const int32_t upper = static_cast<int32_t>(statements.size()) - 1;
  // Spaces the progress steps at roughly a tenth of the statements: 101 statements give upper 100
  // and step 10, so the block below runs on every 11th pass of the loop.
  const int32_t step = upper < 11 ? 1 : upper / 10;
  bool inGroup = false;
  int32_t counter = 0;
  for (int32_t i = 0; i <= upper; ++i) {
    const GCStatement& s = statements[static_cast<size_t>(i)];
    if (s.Code == 'G' && platform::EqualsNoCase(s.Keyword, "GROUP")) {
      // The next GROUP statement ends the wanted group, so nothing after it is read.
      if (inGroup) return;
      inGroup = platform::EqualsNoCase(s.Params, groupName);
    } else if (s.Code == 'R' && platform::EqualsNoCase(s.Keyword, "ROUTE")) {
      if (inGroup) {
        const std::vector<std::string> f = gfSplitGCParams(s.Params);
        // A name already held returns its existing net, so the route is read into that net.
        auto net = Add(f.empty() ? std::string() : f[0]);
        if (!net) {
          gsAddParseError("Routes", s.Keyword, s.Params, loaderr::kDuplicateReference);
        } else {
          try {
            net->psSetRouteHeader(groupName, s.Params);
          } catch (const std::exception&) {
            gsAddParseError("Routes", s.Keyword, s.Params, loaderr::kGenCamParsing);
          }
          // Steps past the ROUTE statement itself, so the net starts reading at the one after it,
          // even when the header failed.
          ++i;
          net->pfReadRoute(statements, i);
        }
      }
    } else if (inGroup) {
      gsAddParseError("Routes", s.Keyword, s.Params, loaderr::kInvalidKeyword);
    }
    if (++counter > step) {
      platform::DoEvents();
      // Tested right after the pending events have run, since they may set it; nets read so far
      // stay.
      if (State().cancelRequested) return;
      if (owner_) owner_->psAddLoadProgress(2.0f);
      counter = 0;
    }
  }
  GrowTables(TableUpper());
}

std::shared_ptr<Net> Nets::Route(const std::string& NetName, const std::string& NetClass) {
  auto net = Add(NetName);
  if (!net) return nullptr;
  // Builds the same "name|class" text a ROUTE statement carries, such as "N1|CLOCK", with no group
  // name.
  net->psSetRouteHeader("", NetName + "|" + NetClass);
  return net;
}

}  // namespace qsb
