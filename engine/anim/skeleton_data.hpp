#pragma once
// Skeleton data: what a skeleton file holds, parsed once and shared by every
// skeleton made from it (docs/skeleton-format.md describes the file). Bones
// come parents first, slots in draw order (back to front). Attachments are
// tessellated to triangles at load, in the space of their slot's bone.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/io/data_error.hpp"
#include "engine/anim/curve.hpp"
#include "engine/core/math.hpp"
#include "engine/render/draw_item.hpp"

namespace eng {

struct BoneData {
  std::string name;
  int parent = -1;  // index in SkeletonData::bones, always before this bone; -1 for a root
  float x = 0, y = 0;            // position in the parent bone's space
  float rotation = 0;            // degrees, counter-clockwise
  float scale_x = 1, scale_y = 1;
  float length = 0;  // reach along the bone's x axis; for tools and followers of the tip
};

struct SlotData {
  std::string name;
  int bone = 0;
  Color color;
  int attachment = -1;  // setup attachment, as a name id; -1 shows nothing
};

// A drawable piece: a texture region or a vector shape, already triangles.
struct Attachment {
  enum class Kind : uint8_t { Region, Shape };
  std::string name;
  Kind kind = Kind::Shape;
  std::string texture;      // regions: texture path relative to the content folder
  Color color;              // multiplied with the slot's colour
  std::vector<Vec2> positions;  // in the bone's space
  std::vector<Vec2> uvs;        // regions only, one per position
  std::vector<int> indices;     // triangles
  // Shapes: positions[outline_first..] are their outline in order, enclosing
  // exactly what the triangles cover (one colour, so it can be filled as one
  // polygon). -1: no outline (regions).
  int outline_first = -1;
  // The renderer's id for `texture`, looked up on first draw (see texture_lookup.hpp).
  mutable TextureId texture_id = 0;
  mutable uint32_t texture_generation = 0;  // lookup generation the id belongs to
};

// Attachments by (slot, attachment name). A skeleton looks a slot's
// attachment up in its skin first, then in the data's "default" skin.
class Skin {
 public:
  explicit Skin(std::string name);
  const std::string& name() const { return name_; }
  void set_attachment(int slot, int name_id, std::shared_ptr<const Attachment> a);
  const Attachment* find(int slot, int name_id) const;
  // Copies every entry of `other`; entries for the same slot and name are replaced.
  void add_skin(const Skin& other);
  size_t size() const { return entries_.size(); }
  // Unique to this skin and its current contents (no two skins ever share one),
  // so a skeleton's cached look-ups can tell when they are stale.
  uint64_t version() const { return version_; }

 private:
  static uint64_t key(int slot, int name_id) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(slot)) << 32) | static_cast<uint32_t>(name_id);
  }
  std::string name_;
  std::map<uint64_t, std::shared_ptr<const Attachment>> entries_;
  uint64_t version_;
};

// Keyed values of one bone or slot property over an animation.
struct Timeline {
  enum class Kind : uint8_t { Rotate, Translate, Scale, Color, Attachment };
  Kind kind = Kind::Rotate;
  int target = 0;    // bone index (rotate, translate, scale) or slot index
  int channels = 1;  // values per key: 1 rotate, 2 translate/scale, 4 colour, 0 attachment
  std::vector<float> times;   // ascending
  std::vector<float> values;  // channels per key
  std::vector<Curve> curves;  // per key: how the value moves on to the next key
  std::vector<int> names;     // attachment keys: name id per key (-1 hides)

  // The last key at or before t; -1 before the first key.
  int key_at(float t) const;
  // Curve timelines: the value at t (before the first key: the first key's value).
  void evaluate(float t, float* out) const;
};

struct EventKey {
  double time = 0;
  std::string name;
  int int_value = 0;
  float float_value = 0;
  std::string string_value;
};

struct Animation {
  std::string name;
  float duration = 0;
  std::vector<Timeline> timelines;
  std::vector<EventKey> events;  // ascending time
};

class SkeletonData {
 public:
  // Parses a skeleton file's text; throws DataError when it is bad. `source`
  // is what messages name (the file's path).
  static std::shared_ptr<const SkeletonData> parse(const std::string& text,
                                                   const std::string& source);

  const std::string& source() const { return source_; }
  const std::vector<BoneData>& bones() const { return bones_; }
  const std::vector<SlotData>& slots() const { return slots_; }
  const std::vector<Animation>& animations() const { return animations_; }
  const std::vector<std::shared_ptr<const Skin>>& skins() const { return skins_; }
  const std::vector<std::string>& attachment_names() const { return attachment_names_; }

  int find_bone(const std::string& name) const;
  int find_slot(const std::string& name) const;
  const Animation* find_animation(const std::string& name) const;
  std::shared_ptr<const Skin> find_skin(const std::string& name) const;
  const Skin* default_skin() const { return default_skin_.get(); }
  // Name id of an attachment name used anywhere in the file; -1 when unknown.
  int attachment_name_id(const std::string& name) const;

 private:
  friend class SkeletonLoader;
  std::string source_;
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<Animation> animations_;
  std::vector<std::shared_ptr<const Skin>> skins_;
  std::shared_ptr<const Skin> default_skin_;
  std::vector<std::string> attachment_names_;
  // Look-ups only; never iterated, so their order does not matter.
  std::unordered_map<std::string, int> bone_index_, slot_index_, animation_index_, name_index_;
};

// Skeleton files by path relative to the content folder (files::data_path()),
// parsed on first use and kept for the rest of the run. A file that fails to
// load logs one Error and stays null.
class SkeletonLibrary {
 public:
  static std::shared_ptr<const SkeletonData> get(const std::string& path);
  // Starts parsing these files on worker threads, so a get() that comes later
  // only waits for what is left; errors are still logged by get(), once.
  static void prefetch(const std::vector<std::string>& paths);
  // The paths asked for so far (loaded or failed), in name order.
  static std::vector<std::string> paths();
  static void clear();
};

}  // namespace eng
