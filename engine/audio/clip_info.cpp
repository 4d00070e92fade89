/*
 * Measures WAV and Ogg files by seeking to a few headers in the content stream. read_clip_info()
 * picks the parser by the first four bytes: read_wav() walks chunks until it meets the data, while
 * read_ogg() combines the codec header at the start with the sample position on the last page. A
 * parser fills the ClipInfo as it goes and reports trouble through fail(), in which case the
 * partly filled result is dropped.
 */
#include "engine/audio/clip_info.hpp"
#include "engine/io/content_stream.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <istream>
#include <vector>

namespace eng {
namespace {

// Assembles little-endian values byte by byte, so host byte order and alignment do not matter: 44
// AC 00 00 (hex) reads as 44100.
uint32_t u32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t u16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }
uint64_t u64(const unsigned char* p) { return uint64_t(u32(p)) | uint64_t(u32(p + 4)) << 32; }

// Returns false so that a parser can report and leave in one statement.
bool fail(std::string* error, const std::string& path, const std::string& why) {
  if (error) *error = path + ": " + why;
  return false;
}

// RIFF/WAVE: walk the chunks for "fmt ", "fact" (compressed formats) and "data".
bool read_wav(std::istream& in, uint64_t file_size, const std::string& path, ClipInfo& out,
              std::string* error) {
  unsigned char head[12];
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head + 8, "WAVE", 4) != 0)
    return fail(error, path, "not a WAVE file");
  uint32_t rate = 0, byte_rate = 0, fact_frames = 0;
  uint16_t format = 0, channels = 0, block_align = 0;
  bool have_fmt = false, have_fact = false;
  uint64_t pos = 12;
  // A whole chunk header must fit, which also keeps body within file_size, so the subtraction in
  // the data branch cannot wrap. As pos has 64 bits, a bogus size near 4 GiB just runs past the
  // end and stops the loop.
  while (pos + 8 <= file_size) {
    unsigned char ch[8];
    in.seekg(static_cast<std::streamoff>(pos));
    if (!in.read(reinterpret_cast<char*>(ch), 8)) break;
    uint64_t size = u32(ch + 4);
    uint64_t body = pos + 8;
    if (std::memcmp(ch, "fmt ", 4) == 0) {
      unsigned char f[16];
      // Only the 16 bytes common to the formats are read; any extension is skipped through the
      // chunk's size.
      if (size < 16 || !in.read(reinterpret_cast<char*>(f), 16))
        return fail(error, path, "broken fmt chunk");
      format = u16(f);
      channels = u16(f + 2);
      rate = u32(f + 4);
      byte_rate = u32(f + 8);
      block_align = u16(f + 12);
      have_fmt = true;
    } else if (std::memcmp(ch, "fact", 4) == 0 && size >= 4) {
      unsigned char f[4];
      if (in.read(reinterpret_cast<char*>(f), 4)) {
        fact_frames = u32(f);
        have_fact = true;
      }
    } else if (std::memcmp(ch, "data", 4) == 0) {
      // The walk ends at the data chunk, so fmt, and fact if it is to count, must come earlier.
      if (!have_fmt) return fail(error, path, "data chunk before the fmt chunk");
      // Rate and block size are divisors below.
      if (rate == 0 || channels == 0 || block_align == 0)
        return fail(error, path, "fmt chunk gives no sample rate or block size");
      // Streams written on the fly may claim more data than the file holds.
      uint64_t bytes = std::min(size, file_size - body);
      constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
      bool plain = format == kPcm || format == kFloat || format == kExtensible;
      // Uncompressed data is counted in whole frames: 176400 bytes in 4-byte blocks at 44100 Hz
      // last 1 s. Other formats use the frame count from fact, or without one the average byte
      // rate, giving 0 when that is missing too.
      if (plain || !have_fact) {
        out.length = plain ? double(bytes / block_align) / rate
                           : (byte_rate ? double(bytes) / byte_rate : 0);
      } else {
        out.length = double(fact_frames) / rate;
      }
      out.format = ClipInfo::Format::Wav;
      out.sample_rate = static_cast<int>(rate);
      out.channels = channels;
      return true;
    }
    // A chunk of 5 bytes is followed by one pad byte, so the next header lies 6 bytes after body.
    pos = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return fail(error, path, "no data chunk");
}

struct OggPage {
  uint64_t granule = 0;
  uint32_t serial = 0;
  size_t header_size = 0;  // 27 + segment table
};

// Parses a page header at p (n bytes available).
bool ogg_page(const unsigned char* p, size_t n, OggPage& page) {
  if (n < 27 || std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) return false;
  // Byte 26 counts the entries of the segment table, one byte each, and the packet data starts
  // right after that table.
  size_t segments = p[26];
  if (n < 27 + segments) return false;
  page.granule = u64(p + 6);
  page.serial = u32(p + 14);
  page.header_size = 27 + segments;
  return true;
}

// Ogg: the first page's first packet names the codec and its rate; the
// last page's granule position is the stream's length in samples.
bool read_ogg(std::istream& in, uint64_t file_size, const std::string& path, ClipInfo& out,
              std::string* error) {
  // A page header takes at most 27 + 255 = 282 bytes, so 4096 leave ample room for the codec
  // header behind it.
  std::vector<unsigned char> head(static_cast<size_t>(std::min<uint64_t>(file_size, 4096)));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size())))
    return fail(error, path, "cannot read the first Ogg page");
  OggPage first;
  if (!ogg_page(head.data(), head.size(), first)) return fail(error, path, "broken Ogg page");
  const unsigned char* pk = head.data() + first.header_size;
  size_t pk_len = head.size() - first.header_size;
  double rate = 0;
  uint64_t skip = 0;
  // The length checks cover the reads below, the furthest of which is the four-byte rate at offset
  // 12.
  if (pk_len >= 16 && pk[0] == 1 && std::memcmp(pk + 1, "vorbis", 6) == 0) {
    out.format = ClipInfo::Format::OggVorbis;
    out.channels = pk[11];
    out.sample_rate = static_cast<int>(u32(pk + 12));
    rate = out.sample_rate;
  } else if (pk_len >= 19 && std::memcmp(pk, "OpusHead", 8) == 0) {
    out.format = ClipInfo::Format::OggOpus;
    out.channels = pk[9];
    // Opus pre-skip: samples the decoder discards at the start, though granule positions include
    // them.
    skip = u16(pk + 10);
    out.sample_rate = static_cast<int>(u32(pk + 12));
    rate = 48000;  // Opus counts granules at 48 kHz whatever the input rate
  } else {
    return fail(error, path, "an Ogg stream that is neither Vorbis nor Opus");
  }
  if (rate <= 0 || out.channels == 0) return fail(error, path, "Ogg header gives no rate");

  // A page is at most 65307 bytes, so the last one lies in the file's tail.
  uint64_t tail_size = std::min<uint64_t>(file_size, 65536 + 65307);
  std::vector<unsigned char> tail(static_cast<size_t>(tail_size));
  in.seekg(static_cast<std::streamoff>(file_size - tail_size));
  if (!in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size())))
    return fail(error, path, "cannot read the end of the Ogg stream");
  // Scans backwards so that the first match is the last page. The start is one past the last
  // offset where 27 bytes fit, because i-- runs before the body: a 100-byte tail tries 73 down to
  // 0, and one under 27 bytes tries nothing. The serial check passes over pages of other streams
  // in the same file.
  for (size_t i = tail.size() >= 27 ? tail.size() - 27 + 1 : 0; i-- > 0;) {
    OggPage page;
    // Granule -1 marks a page on which no packet ends; look further back.
    if (!ogg_page(tail.data() + i, tail.size() - i, page) || page.serial != first.serial ||
        page.granule == ~uint64_t(0))
      continue;
    // Granule 48312 with a skip of 312 gives 48000 / 48000 = 1 s. The comparison keeps the
    // unsigned subtraction from wrapping on a stream shorter than its skip.
    out.length = page.granule > skip ? double(page.granule - skip) / rate : 0;
    return true;
  }
  return fail(error, path, "no final Ogg page");
}

}  // namespace

std::optional<ClipInfo> read_clip_info(const std::string& path, std::string* error) {
  files::RWopsPtr rw;
  // open_content() reports failure by throwing; callers here get nullopt and a message instead.
  try {
    rw = files::open_content(path);
  } catch (const std::exception&) {
    fail(error, path, "cannot be opened");
    return std::nullopt;
  }
  // The stream reads through rw, which is declared earlier and so is destroyed after it.
  files::RWopsStreamBuf buf(rw.get());
  std::istream in(&buf);
  in.seekg(0, std::ios::end);
  auto size = static_cast<uint64_t>(in.tellg());
  char magic[4] = {};
  in.seekg(0);
  if (size < 12 || !in.read(magic, 4)) {
    fail(error, path, "too short for a sound file");
    return std::nullopt;
  }
  ClipInfo info;
  bool ok = false;
  if (std::memcmp(magic, "RIFF", 4) == 0)
    ok = read_wav(in, size, path, info, error);
  else if (std::memcmp(magic, "OggS", 4) == 0)
    ok = read_ogg(in, size, path, info, error);
  else
    fail(error, path, "not a WAV or Ogg file");
  if (!ok) return std::nullopt;
  return info;
}

}  // namespace eng
