/*
 * Keeps a bounded queue of voice events: each backend call becomes one record, and count() scans
 * what is left of them.
 */
#include "engine/audio/null_backend.hpp"

#include "engine/audio/audio_clip.hpp"

namespace eng {

const char* to_string(AudioOp op) {
  switch (op) {
    case AudioOp::Play:
      return "play";
    case AudioOp::Stop:
      return "stop";
    case AudioOp::End:
      return "end";
    case AudioOp::Pause:
      return "pause";
    case AudioOp::Resume:
      return "resume";
    case AudioOp::Volume:
      return "volume";
  }
  return "?";
}

void NullBackend::record(AudioOp op, const VoiceInfo& v) {
  // Dropping the oldest record before adding keeps the size at or below kMaxRecords; dropped_
  // tells how many are gone.
  if (records_.size() >= kMaxRecords) {
    records_.pop_front();
    ++dropped_;
  }
  records_.push_back(
      {op, v.id, std::string(v.source), v.clip->name(), v.now, v.volume, v.one_shot});
}

size_t NullBackend::count(AudioOp op, std::string_view clip) const {
  size_t n = 0;
  // An empty clip name matches every clip.
  for (const auto& r : records_) n += r.op == op && (clip.empty() || r.clip == clip);
  return n;
}

}  // namespace eng
