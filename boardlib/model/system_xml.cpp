// The system element of the system file and the note element in it.
#include "boardlib/model/system_xml.h"

#include <memory>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/core/library_strings.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/file_end_note.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"

namespace qsb {

// The element code, a friend of the note and of the system.
struct NoteXml {
  static void Read(Note& note, platform::TextReader& file);
};

struct SystemXml {
  static void Read(System& s, platform::TextReader& file, float baseX, float baseY, float baseZ);
};

void NoteXml::Read(Note& note, platform::TextReader& file) {
  std::string line;
  try {
    while (file.ReadLine(line)) {
      if (platform::ContainsNoCase(line, "<Name>")) {
        note.name_ = gfGetXMLValue(platform::TrimBlanks(line), "<Name>");
      } else if (platform::ContainsNoCase(line, "<Text>")) {
        if (platform::ContainsNoCase(line, "</Text>")) {
          note.text_ = gfGetXMLValue(line, "<Text>");
        } else {
          // Built in place: a file that ends inside the text leaves the note with the lines read.
          note.text_ = line;
          size_t at = platform::FindNoCase(note.text_, "<Text>");
          note.text_.erase(at, 6);
          std::string next;
          while (!platform::ContainsNoCase(next, "</Text>")) {
            next = file.LineInput();
            note.text_ += '\r';
            note.text_ += next;
          }
          for (size_t p; (p = platform::FindNoCase(note.text_, "</Text>")) != std::string::npos;)
            note.text_.erase(p, 7);
        }
      } else if (platform::ContainsNoCase(line, "<DateCreated>")) {
        double date = 0;
        if (!gfParseNoteDate(gfGetXMLValue(platform::TrimBlanks(line), "<DateCreated>"), date)) return;
        note.dateCreated_ = date;
      }
      if (platform::ContainsNoCase(line, "</Note>")) break;
    }
  } catch (const platform::Error&) {
    // The note keeps what it read.
  }
}

void psWriteNoteXML(const Note& note, platform::TextWriter& file, std::string_view indent) {
  gsWriteXMLTag(file, "Note", true, indent);
  gsWriteXMLElementIfSet(file, "Name", note.Name(), indent);
  gsWriteXMLElement(file, "DateCreated", gfFormatNoteDate(note.DateCreated()), indent);
  gsWriteXMLElementIfSet(file, "Text", note.Text(), indent);
  gsWriteXMLTag(file, "Note", false, indent);
}

void SystemXml::Read(System& s, platform::TextReader& file, float baseX, float baseY, float baseZ) {
  s.boardShare_ = 100;
  gfTakeFileEndNote();  // nothing noted before this file counts
  std::string raw;
  while (file.ReadLine(raw)) {
    std::string line(platform::TrimBlanks(raw));
    if (platform::ContainsNoCase(line, "<QuorvexVersion>")) {
      gsParseXMLVersion(gfGetXMLValue(line, "<QuorvexVersion>"), s.fileVersion_);
    } else if (platform::ContainsNoCase(line, "<Note>")) {
      auto note = std::make_shared<Note>();
      psReadNoteXML(*note, file);
      s.notes_.Add(note);
    } else if (platform::ContainsNoCase(line, "<Products>")) {
      s.Products().psReadProductsXML(file, line, baseX, baseY, baseZ, s.loadFilePath_, "</Products>");
    } else if (platform::ContainsNoCase(line, "<Product>")) {
      s.Products().psReadProductsXML(file, line, baseX, baseY, baseZ, s.loadFilePath_, "</Product>");
    } else if (platform::ContainsNoCase(line, "<CircuitBoardCount>")) {
      int32_t count = platform::TextToInt32(gfGetXMLValue(line, "<CircuitBoardCount>"));
      if (count > 0) s.boardShare_ = 100.0f / static_cast<float>(count);
    } else if (platform::ContainsNoCase(line, "<Tag>")) {
      s.tag_ = gfGetXMLValue(line, "<Tag>");
    } else if (platform::ContainsNoCase(line, "<DrawingObjects>")) {
      psReadDrawingObjectsXML(s.DrawingObjects(), file);
      if (baseX != 0 || baseY != 0) psMoveDrawingObjects(s.DrawingObjects(), baseX, baseY);
    } else if (platform::ContainsNoCase(line, "<CircuitBoard>")) {
      s.Products().psReadProductsXML(file, line, baseX, baseY, baseZ, s.loadFilePath_, "</CircuitBoard>");
    }
    platform::DoEvents();
    if (State().cancelRequested) return;
  }
  // A file cut short inside its products would read as a project without them: refused.
  if (const auto cut = gfTakeFileEndNote()) {
    platform::Error error(loaderr::kErrorParsingXml, "System",
                          LibraryStrings().Get(loaderr::kErrorParsingXml) + ", the file ends before " +
                              cut->endTag + ": it is cut short, Line: " + platform::FormatInt(cut->lastLine));
    error.SetLineIfUnknown(cut->lastLine, {});
    throw error;
  }
  s.pfUpdateExtents();
}

void psReadNoteXML(Note& note, platform::TextReader& file) { NoteXml::Read(note, file); }

void psReadSystemXML(System& system, platform::TextReader& file, float baseX, float baseY, float baseZ) {
  SystemXml::Read(system, file, baseX, baseY, baseZ);
}

}  // namespace qsb
