#pragma once
// 8-bit text files as the system's own formats use them: lines are written with CR LF; lines
// are read up to CR LF, a lone CR or a lone LF. Disk and in-memory forms share one interface so
// that readers and writers are tested without touching the disk.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/line_end.h"

namespace platform {

class TextWriter {
 public:
  virtual ~TextWriter() = default;
  // Writes text as it stands.
  virtual void Write(std::string_view text) = 0;
  // Writes text and CR LF.
  void WriteLine(std::string_view line) {
    Write(line);
    Write("\r\n");
  }
  // An empty buffer of this writer's own, for a writer of lines to build a line in before
  // writing it; reused from line to line, so that building lines allocates nothing.
  std::string& LineBuffer() {
    lineBuffer_.clear();
    return lineBuffer_;
  }

 private:
  std::string lineBuffer_;
};

class MemoryTextWriter final : public TextWriter {
 public:
  void Write(std::string_view text) override { text_.append(text); }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// Writes a file safely: the text goes to a new file beside the target, and only Commit()
// replaces the target with it. A writer destroyed without Commit() removes its new file and
// leaves the target as it was. Write failures raise platform::Error (disk full, device I/O),
// from the Write that passes the text on to the file or from Commit(): the writer collects
// text in blocks of its own, so that writing a short line costs no call into the C library.
class FileTextWriter final : public TextWriter {
 public:
  // Raises path-not-found or permission-denied when the new file cannot be created.
  explicit FileTextWriter(std::string path);
  ~FileTextWriter() override;
  FileTextWriter(const FileTextWriter&) = delete;
  FileTextWriter& operator=(const FileTextWriter&) = delete;

  void Write(std::string_view text) override;
  // Flushes, closes and moves the new file over the target.
  void Commit();
  const std::string& Path() const { return path_; }

 private:
  static constexpr size_t kBlock = 1 << 18;
  void Flush();

  std::string path_;
  std::string tempPath_;
  std::FILE* file_ = nullptr;
  bool committed_ = false;
  std::string pending_;  // text not yet passed on to the file
};

// Writes a file in place, for a log: opening replaces what the path held, and every write
// reaches the file at once, so the lines written so far stay at the path whatever stops the
// program before Close(). Write failures raise platform::Error as FileTextWriter's do.
class LogTextWriter final : public TextWriter {
 public:
  // Raises path-not-found or permission-denied when the file cannot be opened for output.
  explicit LogTextWriter(std::string path);
  ~LogTextWriter() override;
  LogTextWriter(const LogTextWriter&) = delete;
  LogTextWriter& operator=(const LogTextWriter&) = delete;

  void Write(std::string_view text) override;
  // Closes the file; raises when the last of the text could not be written.
  void Close();
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
};

class TextReader {
 public:
  virtual ~TextReader() = default;
  // Reads the next line without its line end; false (and an empty line) at end of file.
  bool ReadLine(std::string& line);
  // As ReadLine, but the line is a view into the reader's own storage instead of a copy: it
  // stays valid until the reader is next used (a read that finds the end of the data leaves it
  // valid). Inline for a line whose end lies within the buffer, which nearly every line does.
  bool ReadLineView(std::string_view& line) {
    if (pos_ < size_ && TakeBufferedLine(line)) return true;
    return ReadLineViewAtBufferEnd(line);
  }
  // As ReadLine, but reading past the end raises "Input past end of file".
  std::string LineInput();
  // True when no character is left.
  bool AtEnd();
  // Number of lines read so far.
  int64_t LineNumber() const { return lineNumber_; }

 protected:
  // Supplies up to `capacity` further bytes; 0 at the end of the data.
  virtual size_t Fill(char* buffer, size_t capacity) = 0;

 private:
  bool Ensure();  // at least one byte buffered, unless at the end
  // Hands out the next buffered line as a view when its end (CR LF whole) lies within the buffer;
  // a CR last in the buffer may be followed by an LF in the next fill.
  bool TakeBufferedLine(std::string_view& line) {
    const char* start = buffer_.data() + pos_;
    const char* end = buffer_.data() + size_;
    const char* p = FindLineEnd(start, end);
    if (p == end || (*p != '\n' && p + 1 == end)) return false;
    pos_ += static_cast<size_t>(p - start) + 1;
    if (*p == '\r' && buffer_[pos_] == '\n') ++pos_;
    ++lineNumber_;
    line = std::string_view(start, static_cast<size_t>(p - start));
    return true;
  }
  // ReadLineView for a line that is not whole in the buffer (or at the end of the data).
  bool ReadLineViewAtBufferEnd(std::string_view& line);
  std::vector<char> buffer_ = std::vector<char>(1 << 16);
  std::string spill_;  // a viewed line that did not end within the buffer
  size_t pos_ = 0, size_ = 0;
  bool eof_ = false;
  int64_t lineNumber_ = 0;
};

class MemoryTextReader final : public TextReader {
 public:
  explicit MemoryTextReader(std::string text) : text_(std::move(text)) {}

 protected:
  size_t Fill(char* buffer, size_t capacity) override;

 private:
  std::string text_;
  size_t offset_ = 0;
};

class FileTextReader final : public TextReader {
 public:
  // Raises "File not found" when the file does not exist or cannot be opened for reading.
  explicit FileTextReader(const std::string& path);
  ~FileTextReader() override;
  FileTextReader(const FileTextReader&) = delete;
  FileTextReader& operator=(const FileTextReader&) = delete;

 protected:
  size_t Fill(char* buffer, size_t capacity) override;

 private:
  std::FILE* file_ = nullptr;
};

// Convenience: whole-file helpers built on the classes above.
bool FileExists(const std::string& path);
std::string ReadWholeFile(const std::string& path);                   // raises "File not found"
void WriteWholeFile(const std::string& path, std::string_view text);  // written safely

}  // namespace platform
