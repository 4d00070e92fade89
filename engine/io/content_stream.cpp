/*
 * Opens content files through a replaceable opener and adapts the resulting SDL_RWops to
 * std::streambuf. open_content() turns an opener's null result and reason into a DataError and
 * applies the size limit, whichever opener is set. RWopsStreamBuf borrows its handle, so the
 * owning RWopsPtr must outlive it.
 */
#include "engine/io/content_stream.hpp"

#include <filesystem>
#include <system_error>

#include "engine/io/content_files.hpp"
#include "engine/io/data_error.hpp"

namespace eng::files {

namespace fs = std::filesystem;

namespace {

// A local static is built on first use, so an opener can be set even during another file's static
// initialization.
ContentOpener& opener() {
  static ContentOpener o;
  return o;
}

}  // namespace

RWopsPtr open_content_default(const std::string& path, std::string& why) {
#if !defined(__ANDROID__)
  // On a desktop the content is a folder: say exactly what is wrong with it.
  std::error_code ec;
  fs::file_status st = fs::status(path, ec);
  if (ec || !fs::exists(st)) {
    why = "cannot be read: no such file";
    return nullptr;
  }
  if (fs::is_directory(st)) {
    why = "is a folder, not a file";
    return nullptr;
  }
  if (!fs::is_regular_file(st)) {
    why = "is not a regular file";
    return nullptr;
  }
#endif
  RWopsPtr rw(SDL_RWFromFile(path.c_str(), "rb"));
  if (!rw) why = std::string("cannot be read: ") + SDL_GetError();
  return rw;
}

void set_content_opener(ContentOpener o) { opener() = std::move(o); }

RWopsPtr open_content(const std::string& path) {
  std::string why;
  // An empty std::function tests false, which is how setting an empty opener restores the default.
  RWopsPtr rw = opener() ? opener()(path, why) : open_content_default(path, why);
  if (!rw) throw DataError(path, {}, {}, why.empty() ? "cannot be read" : why);
  // SDL gives a negative size when it does not know one; that passes here, and read_content()
  // counts the bytes itself.
  Sint64 size = SDL_RWsize(rw.get());
  if (size > static_cast<Sint64>(kMaxContentFileBytes))
    throw DataError(path, {}, {}, "is too large for a content file");
  return rw;
}

bool content_exists(const std::string& path) {
  std::string why;
  // The probe really opens the file; the temporary RWopsPtr closes it again straight away.
  if (opener()) return static_cast<bool>(opener()(path, why));
#if !defined(__ANDROID__)
  // Something by that name, even a folder: reading it then says what is wrong.
  std::error_code ec;
  return fs::exists(path, ec);
#else
  return static_cast<bool>(open_content_default(path, why));
#endif
}

RWopsStreamBuf::int_type RWopsStreamBuf::underflow() {
  // Refills only once the buffer is used up; reading earlier would overwrite characters not yet
  // consumed.
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  size_t n = SDL_RWread(rw_, buf_, 1, sizeof buf_);
  if (n == 0) return traits_type::eof();
  setg(buf_, buf_, buf_ + n);
  return traits_type::to_int_type(*gptr());
}

RWopsStreamBuf::pos_type RWopsStreamBuf::seekoff(off_type off, std::ios_base::seekdir dir,
                                                 std::ios_base::openmode) {
  int whence = dir == std::ios_base::beg ? RW_SEEK_SET : dir == std::ios_base::end ? RW_SEEK_END
                                                                                  : RW_SEEK_CUR;
  // What is buffered but not yet read lies ahead of the stream's position.
  if (dir == std::ios_base::cur) off -= static_cast<off_type>(egptr() - gptr());
  // With 4096 bytes buffered and 100 of them consumed, a current-relative offset of 0 becomes
  // -3996, so the seek lands on 100, where the reader stands.
  Sint64 at = SDL_RWseek(rw_, off, whence);
  // Emptying the buffer forces the next read through underflow(), which fetches from the new
  // position.
  setg(buf_, buf_, buf_);
  return at < 0 ? pos_type(off_type(-1)) : pos_type(at);
}

RWopsStreamBuf::pos_type RWopsStreamBuf::seekpos(pos_type pos, std::ios_base::openmode mode) {
  return seekoff(off_type(pos), std::ios_base::beg, mode);
}

}  // namespace eng::files
