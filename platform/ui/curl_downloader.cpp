/*
 * Downloads an https address into a part file beside the target and renames it into place only
 * once the whole transfer has succeeded. DownloadToFile drives a curl multi handle on the calling
 * thread and, between short waits, runs the event pump and asks the caller's stop callback. During
 * each perform, curl hands body data to CurlWriteBody, which counts the bytes and leaves flags in
 * CurlBody; those flags later choose the error text.
 */
#include "platform/ui/curl_downloader.h"

#include <curl/curl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>

#include "platform/ui/event_pump.h"

namespace platform {
namespace {

// How long one wait for socket activity lasts before the event pump runs again.
constexpr int kCurlPollMs = 20;

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The body's temporary file: a name beside the target that no other transfer of this process
// uses, removed unless it was renamed onto the target.
class CurlPartFile {
 public:
  // For target "a.zip" in process 812 the first name is "a.zip.part812_1". It lies in the target's
  // directory, so the rename need not cross file systems.
  explicit CurlPartFile(const std::string& target) {
    static std::atomic<uint64_t> counter{0};
    path_ = target + ".part" + std::to_string(static_cast<long long>(getpid())) + "_" +
            std::to_string(static_cast<unsigned long long>(++counter));
    file_ = std::fopen(path_.c_str(), "wbx");  // never an existing file
  }
  CurlPartFile(const CurlPartFile&) = delete;
  CurlPartFile& operator=(const CurlPartFile&) = delete;
  ~CurlPartFile() {
    if (file_) std::fclose(file_);
    if (!kept_) {
      std::error_code ec;
      std::filesystem::remove(path_, ec);
    }
  }
  std::FILE* File() const { return file_; }
  const std::string& Path() const { return path_; }
  // Closes the file and renames it onto the target; false (the file goes) when either fails.
  bool MoveTo(const std::string& target, std::string& error) {
    // fclose writes out what is still buffered, so a full disk may show only here. The stream is
    // gone even on failure, so file_ is cleared at once and the destructor does not close it
    // again.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed) {
      error = "could not write " + path_;
      return false;
    }
    std::error_code ec;
    std::filesystem::rename(path_, target, ec);
    if (ec) {
      error = "could not rename the download to " + target + ": " + ec.message();
      return false;
    }
    kept_ = true;
    return true;
  }

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  bool kept_ = false;
};

// Shared by DownloadToFile and the write callback; received never passes maxBytes, so the room
// left is never negative.
struct CurlBody {
  std::FILE* file = nullptr;
  int64_t received = 0;
  int64_t maxBytes = 0;
  bool tooLarge = false;
  bool writeFailed = false;
};

size_t CurlWriteBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<CurlBody*>(user);
  const size_t bytes = size * count;
  // With maxBytes 1000 and 900 received, a block of 100 passes and one of 101 sets tooLarge. This
  // also stops a body whose length the server did not announce.
  if (static_cast<uint64_t>(bytes) > static_cast<uint64_t>(body->maxBytes - body->received)) {
    body->tooLarge = true;
    return 0;  // anything other than the byte count ends the transfer
  }
  if (bytes > 0 && std::fwrite(data, 1, bytes, body->file) != bytes) {
    body->writeFailed = true;
    return 0;
  }
  body->received += static_cast<int64_t>(bytes);
  return bytes;
}

struct CurlEasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct CurlMultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

}  // namespace

bool CurlDownloader::DownloadToFile(const std::string& url, const std::string& path,
                                    const DownloadLimits& limits, std::string& error) {
  error.clear();
  if (!IsHttpsUrl(url)) {
    error = "not an https address";
    return false;
  }
  // curl reads a time-out of 0 as no limit, so it is refused here. A maxBytes of 0 is accepted and
  // lets only an empty body through, because CurlWriteBody does the counting.
  if (limits.timeoutMs <= 0 || limits.maxBytes < 0) {
    error = "no time-out or size limit for the download";
    return false;
  }
  InitCurlOnce();
  CurlPartFile part(path);
  if (!part.File()) {
    error = "could not create " + part.Path();
    return false;
  }
  std::unique_ptr<CURL, CurlEasyDeleter> easy(curl_easy_init());
  std::unique_ptr<CURLM, CurlMultiDeleter> multi(curl_multi_init());
  if (!easy || !multi) {
    error = "could not start the transfer";
    return false;
  }
  CurlBody body{part.File(), 0, limits.maxBytes, false, false};
  char curlError[CURL_ERROR_SIZE] = {};
  CURL* e = easy.get();
  // The first refused option skips those after it, and the transfer is then not started.
  bool set = curl_easy_setopt(e, CURLOPT_URL, url.c_str()) == CURLE_OK;
  set = set && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK;
  // Holds redirects to https too, since the check on url covers only the first address.
  set = set && curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https") == CURLE_OK;
  set = set && curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
  set = set && curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L) == CURLE_OK;
  set = set && curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
  set = set && curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
  if (!caFile_.empty()) set = set && curl_easy_setopt(e, CURLOPT_CAINFO, caFile_.c_str()) == CURLE_OK;
  set = set && curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeoutMs)) == CURLE_OK;
  set = set &&
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes)) == CURLE_OK;
  // Turns HTTP answers of 400 and above into errors; otherwise the server's error page would be
  // saved as the download.
  set = set && curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L) == CURLE_OK;
  set = set && curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
  // The loop-back host is never reached through a proxy.
  set = set && curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1") == CURLE_OK;
  set = set && curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlWriteBody) == CURLE_OK;
  set = set && curl_easy_setopt(e, CURLOPT_WRITEDATA, &body) == CURLE_OK;
  set = set && curl_easy_setopt(e, CURLOPT_ERRORBUFFER, curlError) == CURLE_OK;
  if (!set) {
    error = "the transfer's options were refused";
    return false;
  }
  if (curl_multi_add_handle(multi.get(), e) != CURLM_OK) {
    error = "could not start the transfer";
    return false;
  }
  // curl's own time-out ends the transfer; the deadline here is the backstop should it not.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limits.timeoutMs) +
                        std::chrono::milliseconds(200);
  CURLcode result = CURLE_OK;
  // True once result holds the outcome; leaving the loop with it false means a multi call failed
  // and error is already set.
  bool ended = false;
  while (!ended) {
    int running = 0;
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
      error = "the transfer failed";
      break;
    }
    int queued = 0;
    // Read before the wait, so a transfer that has just finished is not held up by another poll.
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued))
      if (message->msg == CURLMSG_DONE && message->easy_handle == e) {
        result = message->data.result;
        ended = true;
      }
    if (ended) break;
    if (std::chrono::steady_clock::now() > deadline) {
      result = CURLE_OPERATION_TIMEDOUT;
      ended = true;
      break;
    }
    // Returns early on socket activity, so the pump and the stop callback wait at most about 20 ms
    // here.
    if (curl_multi_poll(multi.get(), nullptr, 0, kCurlPollMs, nullptr) != CURLM_OK) {
      error = "the transfer failed";
      break;
    }
    DoEvents();
    if (limits.stop && limits.stop()) {
      // A stop by the caller is reported as a time-out, like the passed deadline.
      result = CURLE_OPERATION_TIMEDOUT;
      ended = true;
    }
  }
  // The easy handle must leave the multi handle before either is cleaned up.
  curl_multi_remove_handle(multi.get(), e);
  if (!ended) return false;
  // The flags are looked at before result, because a callback that returns 0 gives curl's general
  // write error, which does not tell a body over the limit from a failed write.
  if (body.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    error =
        "the download is larger than " + std::to_string(static_cast<long long>(limits.maxBytes)) + " bytes";
    return false;
  }
  if (body.writeFailed) {
    error = "could not write " + part.Path();
    return false;
  }
  if (result != CURLE_OK) {
    // curl's own text is the more exact one, but it may be empty, as when the loop set result
    // itself.
    error = curlError[0] ? std::string(curlError) : std::string(curl_easy_strerror(result));
    return false;
  }
  return part.MoveTo(path, error);
}

}  // namespace platform
