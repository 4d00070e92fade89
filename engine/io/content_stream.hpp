#pragma once
// Every read of a content file (data and assets) goes through SDL's file
// abstraction, so the same code reads from a folder on a desktop and from
// the APK's assets on a phone, where there is no file system path at all.
//
// `open_content` is the one door: it opens a content file as an SDL_RWops,
// refusing what is missing, a folder, not a regular file or too large. A
// test (or a packaged build) can put another opener behind the door.
#include <SDL_rwops.h>

#include <functional>
#include <memory>
#include <streambuf>
#include <string>

namespace eng::files {

struct RWopsClose {
  void operator()(SDL_RWops* rw) const {
    if (rw) SDL_RWclose(rw);
  }
};
using RWopsPtr = std::unique_ptr<SDL_RWops, RWopsClose>;

// Opens a content file; throws DataError naming the file when it cannot.
RWopsPtr open_content(const std::string& path);
// True when there is something by that name to open (for optional files;
// on a desktop a folder counts, and reading it then says what is wrong).
bool content_exists(const std::string& path);

// What opens content files. The default checks the file on the file system
// (on a phone it asks SDL, which reads the APK's assets) and opens it with
// SDL_RWFromFile. An opener returns null, with a reason, when it cannot.
using ContentOpener = std::function<RWopsPtr(const std::string& path, std::string& why)>;
void set_content_opener(ContentOpener opener);  // an empty one restores the default
RWopsPtr open_content_default(const std::string& path, std::string& why);

// A read-only, seekable std::streambuf over an SDL_RWops (for readers written
// against std::istream).
class RWopsStreamBuf : public std::streambuf {
 public:
  explicit RWopsStreamBuf(SDL_RWops* rw) : rw_(rw) {}

 protected:
  int_type underflow() override;
  pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override;
  pos_type seekpos(pos_type pos, std::ios_base::openmode mode) override;

 private:
  SDL_RWops* rw_;
  char buf_[4096];
};

}  // namespace eng::files
