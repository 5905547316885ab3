// The board file's parts element: an optional tag and one part element per part. Reading
// rebuilds the board pin table from the pins of the parts read.
#include <limits>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/element_reading.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"

namespace qsb {

const std::string& gfFileListSeparator() { return CurrentReadContext().ListSeparator(); }

void Parts::psResetForRead() {
  PinsMoved();
  ++pinNamesStamp_;
  pinTable_ = PinTable(1);  // grows as pins are read
  pinTableCount_ = 0;
  keyIndex1_.Clear();
  keyIndex2_.Clear();
  NetPinListsChanged();  // the kept pin lists are built again on their next use
  for (auto& [id, entry] : byID_) entry.visible = entry.pinNamesHidden = false;
}

bool Parts::pfAddReadPart(const std::shared_ptr<Part>& part) {
  // An ID another part of the file already carries would make the two parts share pins and
  // flags: the later part takes a fresh ID, and so do the pin records it read.
  if (auto it = byID_.find(part->ID()); part->ID() != 0 && it != byID_.end() && !it->second.part.expired()) {
    if (maxPartID_ == std::numeric_limits<int32_t>::max()) return false;
    part->psSetPartID(++maxPartID_);
  }
  if (part->ID() != 0) {
    if (part->ID() > maxPartID_) maxPartID_ = part->ID();
  } else {
    if (maxPartID_ == std::numeric_limits<int32_t>::max()) return false;
    part->psSetPartID(++maxPartID_);
  }
  // Pins read before the part had its final ID carry that ID now.
  for (int32_t i = 0; i < part->PinCount(); ++i)
    if (PinRecord* r = Record(part->pfPinIndexes()[static_cast<size_t>(i)])) r->PartID = part->ID();
  if (part->Key().empty()) part->psSetPartKey(platform::FormatInt(part->ID()));
  if (!items_.Add(part, part->Key())) return false;
  nameIndex_.Invalidate();
  part->psSetOwner(this);
  part->psSetCircuitBoard(owner_);
  IdEntry& entry = byID_[part->ID()];
  entry.part = part;
  // The part's own Visible, read from the file: a part saved hidden draws its pins hidden.
  entry.visible = part->Visible();
  return true;
}

void Parts::psFinishRead(int32_t nextIndex) {
  PinsMoved();
  ++pinNamesStamp_;
  pinTable_.resize(static_cast<size_t>(nextIndex));
  pinTableCount_ = nextIndex;
}

void psWritePartsXML(const Parts& parts, platform::TextWriter& file, std::string_view indent) {
  if (parts.Count() == 0) return;
  gsWriteXMLTag(file, "Parts", true, indent);
  gsWriteXMLElementIfSet(file, "Tag", parts.Tag(), indent);
  for (const auto& part : parts) part->psWritePartXML(file, indent);
  gsWriteXMLTag(file, "Parts", false, indent);
}

void psReadPartsXML(Parts& parts, platform::TextReader& file, int16_t versionMajor, int16_t versionMinor,
                    int16_t versionRevision) {
  Product* product = parts.pfOwner() ? parts.pfOwner()->Container() : nullptr;
  parts.psResetForRead();
  int32_t nextIndex = 1;
  std::string line;
  try {
    for (;;) {
      line = element_reading::NextLine(file);
      if (platform::EqualsNoCase(line, "</Parts>")) break;
      if (platform::EqualsNoCase(line, "<Part>")) {
        auto part = std::make_shared<Part>();
        part->psSetCircuitBoard(parts.pfOwner());
        part->psSetOwner(&parts);
        part->psReadPartXML(product, file, nextIndex, versionMajor, versionMinor, versionRevision);
        if (!parts.pfAddReadPart(part)) {
          part->psSetOwner(nullptr);
          part->psSetCircuitBoard(nullptr);
          platform::Raise(platform::err::kDuplicateKey, "Parts");
        }
      } else if (platform::ContainsNoCase(line, "<Tag>")) {
        parts.SetTag(gfGetXMLValueAt(line, 5));
      }
      platform::DoEvents();
      // A cancelled read still leaves the pin table counted, so no later pin overwrites one read.
      if (State().cancelRequested) break;
    }
  } catch (const std::exception&) {
    parts.psFinishRead(nextIndex);
    throw platform::Error(loaderr::kErrorParsingXml, "Parts",
                          gfGetResString(loaderr::kErrorParsingXml) + ", Parts, Line: " + line);
  }
  parts.psFinishRead(nextIndex);
}

}  // namespace qsb
