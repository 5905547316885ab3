/*
 * Each operation walks the line array in order and lets the pen code decide what X and Y mean: low
 * codes carry positions, arc codes an offset from the pen, and codes from 8192 select the aperture
 * used by the flashes that follow. Record order therefore matters, and several loops carry the pen
 * position or the aperture from one record to the next. The two extents functions share one
 * template and differ in where pad sizes are looked up. Saving works on a compacted copy and
 * loading on a local array, so the caller's data stays as it was when either fails.
 */
#include "boardlib/layers/line_transforms.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"

namespace qsb {

namespace {
// The start values are inverted, minimum above maximum, so the first coordinate seen replaces
// both. An array without positions leaves them this way, which a caller can recognise by min >
// max.
constexpr float kTransformStartMin = 1000000.0f;
constexpr float kTransformStartMax = -1000000.0f;

// The two tests are independent because the first value after an inverted start has to set both
// bounds: 5 turns 1000000 / -1000000 into 5 / 5. A NaN fails both comparisons and changes nothing.
void Widen(float v, float& lo, float& hi) {
  if (v > hi) hi = v;
  if (v < lo) lo = v;
}

int32_t SwappedArc(int32_t code) {
  switch (code) {
    case 8002: return 8003;
    case 8003: return 8002;
    case 8020: return 8030;
    case 8021: return 8031;
    case 8030: return 8021;
    case 8031: return 8021;
    default: return code;
  }
}

// kX selects the mirrored coordinate at compile time, so both directions share one loop. The
// bounds are restarted here and describe the mirrored positions; what the caller passed in is
// lost.
template <bool kX>
void Mirror(LineArray& lines, float& lo, float& hi, bool swapArcs) {
  lo = kTransformStartMin;
  hi = kTransformStartMax;
  for (LineRecord& r : lines) {
    float& v = kX ? r.X : r.Y;
    if (r.Pen <= 8000) {
      v = -v;
      Widen(v, lo, hi);
    } else if (pen::IsArc(r.Pen)) {
      // An arc record holds the centre relative to the pen, so its sign has to follow the mirror,
      // but it is no position and must not widen the bounds.
      v = -v;
      if (swapArcs) r.Pen = SwappedArc(r.Pen);
    }
  }
}

// Little-endian encoding of the 16-byte side file record.
void PutU32(unsigned char* p, uint32_t v) {
  // Shifting fixes the byte order in the file whatever the byte order of the machine.
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
  p[2] = static_cast<unsigned char>(v >> 16);
  p[3] = static_cast<unsigned char>(v >> 24);
}
uint32_t GetU32(const unsigned char* p) {
  // Each byte is widened to unsigned before the shift; as a signed int, a high byte of 128 or more
  // shifted by 24 would not fit.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
// Copying the bits keeps a float exactly as it was through save and load, and avoids reading it
// through a pointer of another type.
uint32_t FloatBits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}
float BitsFloat(uint32_t u) {
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}
}  // namespace

namespace {

// lookUp(code, params) returns true when it has a size for the code. The bounds are widened from
// the values passed in, not restarted, so calls for several arrays can be chained on the same
// variables.
template <typename LookUp>
void LineArrayExtents(const LookUp& lookUp, const LineArray& lines, float& maxX, float& minX, float& maxY,
                      float& minY, float& largestPad, bool skipLines) {
  float penX = 0.0f, penY = 0.0f;
  float padW = 0.0f, padH = 0.0f;
  int32_t lastCode = 0;
  // Draw ends at or beyond 10000 in size are left out, as is NaN, so a stray coordinate does not
  // blow up the extents. Flashes are not filtered this way.
  auto inRange = [](float v) { return v > -10000.0f && v < 10000.0f; };
  for (const LineRecord& r : lines) {
    const int32_t code = r.Pen;
    if (code == pen::kDraw) {
      if (skipLines) continue;
      // A draw with both ends at exactly 0 on an axis says nothing about that axis: from (0, 5) to
      // (0, 9) widens Y to 5..9 and leaves X alone. The ends are then range-checked separately, so
      // one stray end does not discard the other.
      if (!(r.X == 0.0f && penX == 0.0f)) {
        if (inRange(r.X)) Widen(r.X, minX, maxX);
        if (inRange(penX)) Widen(penX, minX, maxX);
      }
      if (!(r.Y == 0.0f && penY == 0.0f)) {
        if (inRange(r.Y)) Widen(r.Y, minY, maxY);
        if (inRange(penY)) Widen(penY, minY, maxY);
      }
      penX = r.X;
      penY = r.Y;
    } else if (code == pen::kMove) {
      // Leaving the pen position stale is harmless here, since with skipLines no draw reads it and
      // flashes use their own coordinates.
      if (skipLines) continue;
      penX = r.X;
      penY = r.Y;
    } else if (pen::IsFlash(code)) {
      // A flash at exactly (0, 0) does not count towards the extents.
      if (r.X == 0.0f && r.Y == 0.0f) continue;
      // The pad is centred on the flash: 4 by 2 at (10, 5) covers X 8..12 and Y 4..6. Before a
      // size has been found both are 0, and the flash counts as a point.
      if (r.X + padW / 2 > maxX) maxX = r.X + padW / 2;
      if (r.X - padW / 2 < minX) minX = r.X - padW / 2;
      if (r.Y + padH / 2 > maxY) maxY = r.Y + padH / 2;
      if (r.Y - padH / 2 < minY) minY = r.Y - padH / 2;
    } else if (code >= 8192 && code <= 262143) {
      // Repeated selects of one code skip the look-up.
      if (code != lastCode) {
        BoardShapeParams params;
        // The previous size goes in first, so a look-up that succeeds without setting a dimension
        // keeps the old one.
        params.Width = padW;
        params.Height = padH;
        try {
          if (lookUp(code, params)) {
            padW = params.Width;
            padH = params.Height;
          }
        } catch (...) {
          // a failing look-up keeps the previous pad size
        }
        // Remembered after a failure too, so a failing code is not tried again until another code
        // has been selected in between.
        lastCode = code;
      }
      // The select alone counts here, even when no flash follows it.
      if (padW > largestPad) largestPad = padW;
      if (padH > largestPad) largestPad = padH;
    }
  }
}

}  // namespace

void gsGetLineArrayExtents(CircuitBoard* board, const LineArray& lines, float& maxX, float& minX, float& maxY,
                           float& minY, float& largestPad, bool skipLines) {
  auto lookUp = [board](int32_t code, BoardShapeParams& params) {
    // Without a board no size is found, so the flashes widen the extents by their centres alone.
    if (!board) return false;
    board->pfGetBoardShapeParams(code, params);
    return true;
  };
  LineArrayExtents(lookUp, lines, maxX, minX, maxY, minY, largestPad, skipLines);
}

void gsGetLineArrayExtents(const ShapeTables& tables, const LineArray& lines, float& maxX, float& minX,
                           float& maxY, float& minY, float& largestPad, bool skipLines) {
  auto lookUp = [&tables](int32_t code, BoardShapeParams& params) {
    return gfGetTableShapeParams(tables, code, params);
  };
  LineArrayExtents(lookUp, lines, maxX, minX, maxY, minY, largestPad, skipLines);
}

void gsSwapLineArrayXY(LineArray& lines, float& minX, float& minY, float& maxX, float& maxY) {
  minX = minY = kTransformStartMin;
  maxX = maxY = kTransformStartMax;
  for (LineRecord& r : lines) {
    if (r.Pen < 8000) {
      std::swap(r.X, r.Y);
      Widen(r.X, minX, maxX);
      Widen(r.Y, minY, maxY);
    } else if (pen::IsArc(r.Pen) || r.Pen == 8100 || r.Pen == 8101) {
      // These records exchange their values with the rest but are kept out of the extents.
      std::swap(r.X, r.Y);
    }
  }
}

void gsMirrorLineArrayLeftToRight(LineArray& lines, float& minX, float& maxX, bool swapArcDirections) {
  Mirror<true>(lines, minX, maxX, swapArcDirections);
}

void gsMirrorLineArrayTopToBottom(LineArray& lines, float& minY, float& maxY, bool swapArcDirections) {
  Mirror<false>(lines, minY, maxY, swapArcDirections);
}

void gsMoveLineArray(LineArray& lines, float deltaX, float deltaY) {
  if (UpperBound(lines) < 1) return;
  int32_t aperture = 0;
  for (LineRecord& r : lines) {
    const int32_t code = r.Pen;
    // Arc offsets need no shift because they are relative to the pen: with the pen at X 2 and an
    // offset of 1, a move by 10 brings the centre from 3 to 13 through the pen alone.
    if (code > 8000) {
      if (code >= 8192) aperture = code;
      continue;
    }
    if (code <= 0) continue;
    // The aperture stays set once any select has been seen, so this holds back just the flashes
    // ahead of the first one.
    if (code == pen::kFlash && aperture == 0) continue;
    r.X += deltaX;
    r.Y += deltaY;
  }
}

void gsScaleLineArray(LineArray& lines, float factor, std::vector<Primitive1Entry>& primitives1,
                      std::vector<Primitive2Entry>& primitives2, std::vector<Primitive3Entry>& primitives3,
                      std::vector<bool>& done1, std::vector<bool>& done2, std::vector<bool>& done3) {
  // The entry of a code in a table with its done flag; false when either is missing.
  auto entry = [](int32_t index, auto& table, std::vector<bool>& done) {
    // Also false once the entry is done. Without that, a shape selected twice would be scaled
    // twice: a size of 10 with factor 2 would end at 40 instead of 20. Passing the same flags for
    // several arrays extends this to shapes they share.
    return index >= 0 && static_cast<size_t>(index) < table.size() &&
           static_cast<size_t>(index) < done.size() && !done[static_cast<size_t>(index)];
  };
  for (LineRecord& r : lines) {
    const int32_t code = r.Pen;
    // Arc offsets are lengths, so unlike in a move they change here. Coordinates have no done flag
    // and are multiplied on every call.
    if (code <= 8 || code == pen::kPointFlash || pen::IsArc(code)) {
      r.X *= factor;
      r.Y *= factor;
    } else if (code >= 8192 && code <= 49999) {
      // Each table is indexed from the first code of its range: 8195 is entry 3 here, 50012 is
      // entry 12 of the second table.
      const int32_t i = code - 8192;
      if (!entry(i, primitives1, done1)) continue;
      Primitive1Entry& e = primitives1[static_cast<size_t>(i)];
      e.D1 *= factor;
      e.D2 *= factor;
      done1[static_cast<size_t>(i)] = true;
    } else if (code >= 50000 && code <= 89999) {
      const int32_t i = code - 50000;
      if (!entry(i, primitives2, done2)) continue;
      Primitive2Entry& e = primitives2[static_cast<size_t>(i)];
      e.D1 *= factor;
      e.D2 *= factor;
      e.D3 *= factor;
      e.D4 *= factor;
      done2[static_cast<size_t>(i)] = true;
    } else if (code >= 90000 && code <= 129999) {
      const int32_t i = code - 90000;
      if (!entry(i, primitives3, done3)) continue;
      Primitive3Entry& e = primitives3[static_cast<size_t>(i)];
      for (float* d : {&e.D1, &e.D2, &e.D3, &e.D4, &e.D5, &e.D6}) *d *= factor;
      done3[static_cast<size_t>(i)] = true;
    }
  }
}

void gsOffsetApertureCodes(LineArray& lines, int32_t offset) {
  for (LineRecord& r : lines)
    if (r.Pen >= 8192 && r.Pen <= 8388607) r.Pen += offset;
}

std::string gfLineArrayFilePath(const std::string& boardPath, int16_t layerID) {
  return gfPathUpToLastDot(boardPath) + "vl" + platform::FormatInt(layerID);
}

std::string gfSaveLineArrayFile(CircuitBoard* board, const std::string& boardPath, int16_t layerID,
                                const LineArray& lines) {
  std::vector<int32_t> recordMap;
  return gfSaveLineArrayFile(board, boardPath, layerID, lines, recordMap);
}

std::string gfSaveLineArrayFile(CircuitBoard* board, const std::string& boardPath, int16_t layerID,
                                const LineArray& lines, std::vector<int32_t>& recordMap) {
  const std::string path = gfLineArrayFilePath(boardPath, layerID);

  // The copy without removed records; a draw after a removed draw starts with a move to the
  // removed draw's point.
  std::vector<int32_t> map(lines.size(), -1);
  LineArray copy;
  copy.reserve(lines.size());
  const LineRecord* removedDraw = nullptr;
  for (size_t i = 0; i < lines.size(); ++i) {
    const LineRecord& r = lines[i];
    if (r.Pen >= pen::kRemoved) {
      // The low 28 bits still hold the code the record had before removal. In a run of removed
      // draws the last one wins, being where the pen would have ended.
      if ((r.Pen & 0x0FFFFFFF) == pen::kDraw) removedDraw = &r;
      continue;
    }
    // Without this move the draw would start at an earlier point and bridge the gap. Move (0, 0),
    // removed draw (5, 0), draw (5, 5) is saved as move (0, 0), move (5, 0), draw (5, 5), with the
    // map 0, -1, 2.
    if (r.Pen == pen::kDraw && removedDraw) {
      copy.push_back(LineRecord{removedDraw->X, removedDraw->Y, pen::kMove, removedDraw->NetID, 0});
    }
    if (r.Pen == pen::kDraw || r.Pen == pen::kMove || r.Pen == pen::kFlash) removedDraw = nullptr;
    // Taken after the inserted move, so the index is that of the record itself; inserted moves
    // appear in no map entry.
    map[i] = static_cast<int32_t>(copy.size());
    copy.push_back(r);
  }
  // Converting the copy leaves the caller's coordinates alone. The map is already filled, so this
  // step has to keep the number and order of the records.
  gsLineArrayToStoredFrame(board, copy);

  // The new file is written beside the old one and replaces it only when complete.
  platform::FileTextWriter out(NativePath(path));
  // At most 65536 records, or 1 MiB, are held at a time. The size is a multiple of 16, so a record
  // never straddles two writes; an empty copy gives an empty buffer that the loop does not touch.
  std::vector<char> buffer(static_cast<size_t>(std::min<size_t>(copy.size(), 65536)) * 16);
  size_t filled = 0;
  for (const LineRecord& r : copy) {
    unsigned char* p = reinterpret_cast<unsigned char*>(buffer.data()) + filled;
    PutU32(p, FloatBits(r.X));
    PutU32(p + 4, FloatBits(r.Y));
    PutU32(p + 8, static_cast<uint32_t>(r.Pen));
    PutU32(p + 12, static_cast<uint32_t>(r.NetID));
    filled += 16;
    if (filled == buffer.size()) {
      out.Write(std::string_view(buffer.data(), filled));
      filled = 0;
    }
  }
  if (filled) out.Write(std::string_view(buffer.data(), filled));
  out.Commit();
  // Handed over after the commit, so an exception from writing leaves the caller's map untouched.
  recordMap = std::move(map);
  return path;
}

// The coordinates are returned as stored; no conversion out of the board's stored frame happens
// here.
bool gfLoadLineArrayFile(const std::string& path, LineArray& lines) {
  if (!gfFileExists(path)) return false;
  const std::string native = NativePath(path);
  std::error_code ec;
  const auto length = std::filesystem::file_size(native, ec);
  if (ec) return false;
  // A length of 40 bytes would be two and a half records and raises; a length of 0 passes this
  // test and returns false below.
  if (length % 16 != 0)
    platform::Raise(platform::err::kInputPastEndOfFile, "gfLoadLineArrayFile",
                    "Truncated layer file: " + path);
  const int64_t records = static_cast<int64_t>(length / 16);
  if (records == 0) return false;
  // Checked before the array is allocated, so a damaged file cannot demand an enormous block of
  // memory.
  if (records > kMaxSideFileRecords)
    platform::Raise(platform::err::kOutOfMemory, "gfLoadLineArrayFile", "Layer file too large: " + path);

  std::FILE* f = std::fopen(native.c_str(), "rb");
  if (!f) return false;
  LineArray work(static_cast<size_t>(records));
  std::vector<unsigned char> buffer(16 * 4096);
  int64_t read = 0;
  while (read < records) {
    // Reads go in blocks of 4096 records: 5000 records are read as 4096 and then 904.
    const size_t want = static_cast<size_t>(std::min<int64_t>(records - read, 4096)) * 16;
    if (std::fread(buffer.data(), 1, want, f) != want) {
      // The handle is closed by hand because Raise leaves the function and nothing else owns it.
      // This branch is reached when the file yields less than the length measured above.
      std::fclose(f);
      platform::Raise(platform::err::kInputPastEndOfFile, "gfLoadLineArrayFile",
                      "Truncated layer file: " + path);
    }
    for (size_t k = 0; k < want; k += 16) {
      LineRecord& r = work[static_cast<size_t>(read)];
      const unsigned char* p = buffer.data() + k;
      r.X = BitsFloat(GetU32(p));
      r.Y = BitsFloat(GetU32(p + 4));
      r.Pen = static_cast<int32_t>(GetU32(p + 8));
      r.NetID = static_cast<int32_t>(GetU32(p + 12));
      ++read;
    }
  }
  std::fclose(f);
  // A single record with pen code 0 is treated as an empty layer, and `lines` is left alone.
  if (work.size() == 1 && work[0].Pen == 0) return false;
  lines = std::move(work);
  return true;
}

}  // namespace qsb
