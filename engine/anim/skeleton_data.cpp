/*
 * Turns skeleton JSON into SkeletonData and keeps the results in a cache by path, with optional
 * parsing on worker threads. SkeletonData::parse() runs a SkeletonLoader, which reads bones,
 * slots, skins and animations in that order, so names in a later section can be resolved to
 * indices stored by an earlier one. The finished data is handed out as a shared const object; Skin
 * and Timeline then answer look-ups by slot and name id or by time. SkeletonLibrary::get() takes a
 * result from the cache, from a pending prefetch or by parsing on the calling thread, and
 * remembers failures as null. The cache and the pending list have no lock, so calls into
 * SkeletonLibrary belong on one thread; the workers touch only their own job list.
 */
#include "engine/anim/skeleton_data.hpp"
#include "engine/io/content_files.hpp"
#include "engine/io/json_read.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/anim/shapes.hpp"
#include "engine/core/log.hpp"
#include "engine/io/files.hpp"

#include <atomic>
#include <future>

namespace eng {

// ------------------------------------------------------------------ skins

namespace {
// One counter serves all skins instead of one per skin, since separate counters would soon give
// two skins equal numbers. For example, skin A is made with 1, skin B with 2, and a change to A
// then moves it to 3.
uint64_t next_skin_version() {
  static std::atomic<uint64_t> next{1};  // 0 stands for "no skin"; skins are made on workers too
  return next++;
}
}  // namespace

Skin::Skin(std::string name) : name_(std::move(name)), version_(next_skin_version()) {}

// Replaces an entry for the same slot and name id. That drops this skin's share of the old
// attachment, so a raw pointer from an earlier find() may dangle; the new version number tells
// holders of cached look-ups to ask again.
void Skin::set_attachment(int slot, int name_id, std::shared_ptr<const Attachment> a) {
  entries_[key(slot, name_id)] = std::move(a);
  version_ = next_skin_version();
}

// The skin keeps ownership of what the returned pointer refers to. Null means no entry, or an
// entry that holds null. A name id of -1 becomes 0xFFFFFFFF in the low half of the key, an id the
// loader does not hand out, so "shows nothing" finds nothing among loaded entries.
const Attachment* Skin::find(int slot, int name_id) const {
  auto it = entries_.find(key(slot, name_id));
  return it == entries_.end() ? nullptr : it->second.get();
}

// Only the pointers are copied, so both skins share the attachments themselves. Later
// set_attachment() calls on `other` do not reach this skin.
void Skin::add_skin(const Skin& other) {
  for (auto& [k, a] : other.entries_) entries_[k] = a;
  version_ = next_skin_version();
}

// ------------------------------------------------------------------ timelines

int Timeline::key_at(float t) const {
  // upper_bound finds the first key later than t, and the key before it is the one in force. With
  // times {0, 1, 1, 2} and t = 1 it lands on index 3, giving 2: of keys at the same time, the last
  // wins. A t before the first key gives -1.
  auto it = std::upper_bound(times.begin(), times.end(), t);
  return static_cast<int>(it - times.begin()) - 1;
}

// Writes `channels` floats to out, so the caller must provide that much room. Needs at least one
// key and at least one channel; the loader refuses empty key lists, but attachment timelines have
// no channels and are read through key_at() and `names` instead.
void Timeline::evaluate(float t, float* out) const {
  int n = static_cast<int>(times.size());
  int k = key_at(t);
  if (k < 0) k = 0;
  // Values lie key after key: with 2 channels, key 3 starts at index 6.
  const float* a = &values[static_cast<size_t>(k) * channels];
  // These cases need no following key: the last key holds its value for all later times, a stepped
  // key holds until the next one, and t at or before the key's own time gives exactly its value.
  // The check against n - 1 also keeps b and times[k + 1] below inside the arrays.
  if (k >= n - 1 || curves[k].type == Curve::Type::Stepped || t <= times[k]) {
    for (int c = 0; c < channels; ++c) out[c] = a[c];
    return;
  }
  const float* b = a + channels;
  float span = times[k + 1] - times[k];
  // f is the eased share of the way to the next key. With keys 10 at time 0 and 20 at time 2, t =
  // 0.5 gives the curve 0.25; if it returns that unchanged, the result is 12.5. Angles are blended
  // as plain numbers with no wrap, so halfway from 350 to 10 is 180, not 0.
  float f = span > 0 ? curves[k].apply((t - times[k]) / span) : 1.0f;
  for (int c = 0; c < channels; ++c) out[c] = a[c] + (b[c] - a[c]) * f;
}

// ------------------------------------------------------------------ data

int SkeletonData::find_bone(const std::string& name) const {
  // The index grows along with bones_ during loading, so the loader can use this to ask for the
  // bones read so far.
  auto it = bone_index_.find(name);
  return it == bone_index_.end() ? -1 : it->second;
}

int SkeletonData::find_slot(const std::string& name) const {
  auto it = slot_index_.find(name);
  return it == slot_index_.end() ? -1 : it->second;
}

// The pointer leads into animations_, so it is good only as long as the SkeletonData is kept
// alive.
const Animation* SkeletonData::find_animation(const std::string& name) const {
  auto it = animation_index_.find(name);
  return it == animation_index_.end() ? nullptr : &animations_[it->second];
}

std::shared_ptr<const Skin> SkeletonData::find_skin(const std::string& name) const {
  for (auto& s : skins_)
    if (s->name() == name) return s;
  return nullptr;
}

// Only looks up and never adds a name, unlike the loader's name_id(). An id shows that the file
// mentions the name, not that some skin has an attachment for it.
int SkeletonData::attachment_name_id(const std::string& name) const {
  auto it = name_index_.find(name);
  return it == name_index_.end() ? -1 : it->second;
}

// ------------------------------------------------------------------ loading

using json = nlohmann::json;

namespace {

using namespace json_read;  // NOLINT: the loaders below read through these helpers

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a] with 0..1 channels.
Color parse_color(const json& v, const std::string& where) {
  // The loader relies on fail() not returning, here and below: the code after a check assumes that
  // the check held.
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    if (s.size() != 7 && s.size() != 9) fail(where, "colour must be #rrggbb or #rrggbbaa");
    if (s[0] != '#') fail(where, "colour must start with #");
    float ch[4] = {1, 1, 1, 1};
    // Takes two digits per channel, starting after the '#'. "#ff8000" gives 255, 128 and 0, so 1,
    // about 0.502 and 0; with only three pairs the loop never reaches ch[3], and alpha stays 1.
    for (size_t i = 1, c = 0; i + 1 < s.size(); i += 2, ++c) {
      int hi = hex_digit(s[i]), lo = hex_digit(s[i + 1]);
      if (hi < 0 || lo < 0) fail(where, "bad hex digit in colour \"" + s + "\"");
      ch[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {ch[0], ch[1], ch[2], ch[3]};
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
      ch[i] = to_float(v[i], failing(where, nullptr));
    }
    return {ch[0], ch[1], ch[2], ch[3]};
  }
  fail(where, "expected a colour (#rrggbb, #rrggbbaa or [r, g, b, a])");
}

// The fallback applies only when the key is absent. An explicit null goes to parse_color(), which
// refuses it as neither a string nor an array.
Color color_field(const json& o, const char* key, Color fallback, const std::string& where) {
  auto it = o.find(key);
  return it == o.end() ? fallback : parse_color(*it, where + "." + key);
}

Curve parse_curve(const json& o, const std::string& where) {
  auto it = o.find("curve");
  // A key without "curve" moves on linearly.
  if (it == o.end()) return Curve::linear();
  if (it->is_string()) {
    std::string s = it->get<std::string>();
    if (s == "linear") return Curve::linear();
    if (s == "stepped") return Curve::stepped();
    fail(where + ".curve", "expected \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
  }
  if (it->is_array() && it->size() == 4) {
    float c[4];
    for (size_t i = 0; i < 4; ++i) {
      c[i] = to_float((*it)[i], failing(where, "curve"));
    }
    // x is the time axis of the easing curve. Control points within [0, 1] keep it from running
    // backwards, so each moment has one value. The y values are not limited, so a curve may
    // overshoot its end values.
    if (c[0] < 0 || c[0] > 1 || c[2] < 0 || c[2] > 1)
      fail(where + ".curve", "control point x values must lie in [0, 1]");
    return Curve::bezier(c[0], c[1], c[2], c[3]);
  }
  fail(where + ".curve", "expected \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
}

// Moves, turns and scales mesh positions by an attachment's own offset.
void place(std::vector<Vec2>& points, float x, float y, float rotation, float sx, float sy) {
  float c = std::cos(rotation * kDeg2Rad), s = std::sin(rotation * kDeg2Rad);
  for (Vec2& p : points) {
    // The order is scale, rotate, then move; another order would give a different place. With
    // scale 2, rotation 90 and x = 10, the point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
    float px = p.x * sx, py = p.y * sy;
    p = {x + c * px - s * py, y + s * px + c * py};
  }
}

}  // namespace

// Fills the private members of one SkeletonData, as its friend, while parse() runs. Failures leave
// by exception, and parse() then drops the half-filled data, so no step has to undo its work.
class SkeletonLoader {
 public:
  SkeletonLoader(SkeletonData& d) : d_(d) {}

  void load(const json& root) {
    check_keys(root, "", {"format", "bones", "slots", "skins", "animations"});
    // The field may be left out; when present it must be exactly this string, so a number is
    // refused too.
    if (auto f = root.find("format"); f != root.end() && *f != "skeleton/1")
      fail("", "format", "unsupported format (this build reads \"skeleton/1\")");
    // The order matters: slots look up bones, skins look up slots, and animations look up both.
    load_bones(root);
    load_slots(root);
    load_skins(root);
    load_animations(root);
  }

 private:
  // Gives each distinct attachment name a small id, counted from 0 in order of first use, so that
  // attachment_names_[id] is the name again. "hat", "cap", "hat" yields 0, 1, 0. Slots, skins and
  // attachment keys all go through here, so equal names get equal ids wherever they appear.
  int name_id(const std::string& name) {
    auto [it, added] = d_.name_index_.emplace(name, static_cast<int>(d_.attachment_names_.size()));
    if (added) d_.attachment_names_.push_back(name);
    return it->second;
  }

  void load_bones(const json& root) {
    auto it = root.find("bones");
    // Bones are the one required section, with at least one entry; slots, skins and animations may
    // be left out.
    if (it == root.end() || !it->is_array() || it->empty()) fail("bones", "expected a list of bones");
    for (size_t i = 0; i < it->size(); ++i) {
      const json& b = (*it)[i];
      std::string where = "bones[" + std::to_string(i) + "]";
      check_keys(b, where, {"name", "parent", "x", "y", "rotation", "scale_x", "scale_y", "length"});
      BoneData bone;
      bone.name = text(b, "name", where, true);
      where = "bones." + bone.name;
      // A missing parent and an empty string both make a root, leaving bone.parent at -1.
      std::string parent = text(b, "parent", where, false);
      if (!parent.empty()) {
        // Only earlier bones are in the index at this point, and this bone is not yet among them.
        // A bone therefore cannot be its own parent, cycles cannot arise, and code walking bones_
        // from front to back meets each parent before its children.
        bone.parent = d_.find_bone(parent);
        if (bone.parent < 0) fail(where + ".parent", "no earlier bone named \"" + parent + "\"");
      }
      bone.x = number(b, "x", 0, where);
      bone.y = number(b, "y", 0, where);
      bone.rotation = number(b, "rotation", 0, where);
      bone.scale_x = number(b, "scale_x", 1, where);
      bone.scale_y = number(b, "scale_y", 1, where);
      bone.length = number(b, "length", 0, where);
      // The current size is the index the bone is about to take, so this must come before the
      // push_back. The name is also needed here before the bone is moved away.
      if (!d_.bone_index_.emplace(bone.name, static_cast<int>(d_.bones_.size())).second)
        fail(where, "two bones share this name");
      d_.bones_.push_back(std::move(bone));
    }
  }

  void load_slots(const json& root) {
    auto it = root.find("slots");
    if (it == root.end()) return;
    if (!it->is_array()) fail("slots", "expected a list of slots");
    for (size_t i = 0; i < it->size(); ++i) {
      const json& s = (*it)[i];
      std::string where = "slots[" + std::to_string(i) + "]";
      check_keys(s, where, {"name", "bone", "color", "attachment"});
      SlotData slot;
      slot.name = text(s, "name", where, true);
      where = "slots." + slot.name;
      std::string bone = text(s, "bone", where, true);
      slot.bone = d_.find_bone(bone);
      if (slot.bone < 0) fail(where + ".bone", "no bone named \"" + bone + "\"");
      slot.color = color_field(s, "color", Color{}, where);
      std::string att = text(s, "attachment", where, false);
      // The name only becomes an id here. Skins are read later, so whether an attachment of this
      // name exists for the slot is not checked.
      slot.attachment = att.empty() ? -1 : name_id(att);
      if (!d_.slot_index_.emplace(slot.name, static_cast<int>(d_.slots_.size())).second)
        fail(where, "two slots share this name");
      d_.slots_.push_back(std::move(slot));
    }
  }

  int slot_named(const std::string& name, const std::string& where) {
    int s = d_.find_slot(name);
    if (s < 0) fail(where, "no slot named \"" + name + "\"");
    return s;
  }

  void load_skins(const json& root) {
    auto it = root.find("skins");
    if (it == root.end()) return;
    if (!it->is_array()) fail("skins", "expected a list of skins");
    for (size_t i = 0; i < it->size(); ++i) {
      const json& s = (*it)[i];
      std::string where = "skins[" + std::to_string(i) + "]";
      check_keys(s, where, {"name", "attachments"});
      // The skin stays modifiable in this local pointer while it is filled; SkeletonData stores it
      // as const.
      auto skin = std::make_shared<Skin>(text(s, "name", where, true));
      where = "skins." + skin->name();
      // The current skin joins skins_ only at the end of the loop body, so this finds earlier
      // skins and not itself.
      if (d_.find_skin(skin->name())) fail(where, "two skins share this name");
      auto atts = s.find("attachments");
      if (atts != s.end()) {
        if (!atts->is_object()) fail(where + ".attachments", "expected slot names");
        // Within a skin, attachments are grouped by slot. The same attachment name under two slots
        // shares one name id but makes two separate attachments.
        for (auto& [slot_name, by_name] : atts->items()) {
          std::string sw = where + ".attachments." + slot_name;
          int slot = slot_named(slot_name, sw);
          if (!by_name.is_object()) fail(sw, "expected attachment names");
          for (auto& [att_name, def] : by_name.items())
            skin->set_attachment(slot, name_id(att_name), load_attachment(att_name, def, sw + "." + att_name));
        }
      }
      // Must run before the move below empties `skin`. Both members then share one object; with no
      // skin called "default", default_skin_ stays null.
      if (skin->name() == "default") d_.default_skin_ = skin;
      d_.skins_.push_back(std::move(skin));
    }
  }

  // Each type first checks its allowed keys, then reads the shared placement and colour, then
  // builds a mesh around its own origin. The common end applies the placement to the vertices, so
  // nothing that draws the attachment has to know about its offset, rotation or scale.
  std::shared_ptr<const Attachment> load_attachment(const std::string& name, const json& a,
                                                    const std::string& where) {
    auto out = std::make_shared<Attachment>();
    out->name = name;
    std::string type = text(a, "type", where, true);
    float x = 0, y = 0, rot = 0, sx = 1, sy = 1;
    auto common = [&] {
      x = number(a, "x", 0, where);
      y = number(a, "y", 0, where);
      rot = number(a, "rotation", 0, where);
      sx = number(a, "scale_x", 1, where);
      sy = number(a, "scale_y", 1, where);
      out->color = color_field(a, "color", Color{}, where);
    };
    ShapeMesh mesh;
    if (type == "region") {
      check_keys(a, where, {"type", "x", "y", "rotation", "scale_x", "scale_y", "color", "width",
                            "height", "texture", "uv"});
      common();
      out->kind = Attachment::Kind::Region;
      out->texture = text(a, "texture", where, true);
      // Halved because the quad is centred on the origin: width 64 and height 32 give corners at x
      // = -32 and 32, y = -16 and 16.
      float w = number(a, "width", 1, where) * 0.5f, h = number(a, "height", 1, where) * 0.5f;
      float uv[4] = {0, 0, 1, 1};
      if (auto u = a.find("uv"); u != a.end()) {
        if (!u->is_array() || u->size() != 4) fail(where + ".uv", "expected [u0, v0, u1, v1]");
        for (size_t i = 0; i < 4; ++i) uv[i] = to_float((*u)[i], failing(where, "uv"));
      }
      // Texture rows run downwards, world y upwards: the top edge takes v0.
      mesh.positions = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
      // Must follow the order of the positions above: bottom left, bottom right, top right, top
      // left. With the default uv of 0, 0, 1, 1, the bottom left corner gets (0, 1) and the top
      // left gets (0, 0).
      out->uvs = {{uv[0], uv[3]}, {uv[2], uv[3]}, {uv[2], uv[1]}, {uv[0], uv[1]}};
      // Two triangles that share the diagonal from corner 0 to corner 2.
      mesh.indices = {0, 1, 2, 0, 2, 3};
    } else if (type == "rect") {
      check_keys(a, where, {"type", "x", "y", "rotation", "scale_x", "scale_y", "color", "width",
                            "height", "radius", "segments"});
      common();
      mesh = rounded_rect_mesh(non_negative(a, "width", 1, where), non_negative(a, "height", 1, where),
                               non_negative(a, "radius", 0, where),
                               integer(a, "segments", 4, where, 1, kMaxShapeSegments));
    } else if (type == "ellipse") {
      check_keys(a, where, {"type", "x", "y", "rotation", "scale_x", "scale_y", "color", "width",
                            "height", "segments"});
      common();
      mesh = ellipse_mesh(non_negative(a, "width", 1, where), non_negative(a, "height", 1, where),
                          integer(a, "segments", 24, where, 3, kMaxShapeSegments));
    } else if (type == "polygon") {
      check_keys(a, where, {"type", "x", "y", "rotation", "scale_x", "scale_y", "color", "points"});
      common();
      auto p = a.find("points");
      if (p == a.end() || !p->is_array()) fail(where + ".points", "expected [[x, y], ...]");
      if (p->size() > kMaxPolygonPoints)
        fail(where + ".points", "more than " + std::to_string(kMaxPolygonPoints) + " points");
      std::vector<Vec2> outline;
      for (auto& pt : *p) {
        if (!pt.is_array() || pt.size() != 2) fail(where + ".points", "each point must be [x, y]");
        outline.push_back({to_float(pt[0], failing(where, "points")), to_float(pt[1], failing(where, "points"))});
      }
      if (!polygon_mesh(outline, mesh))
        fail(where + ".points", "the outline needs three or more points and must not cross itself");
    } else {
      fail(where + ".type", "expected region, rect, ellipse or polygon, not \"" + type + "\"");
    }
    place(mesh.positions, x, y, rot, sx, sy);
    // place() changes coordinates but not the number or order of points, so the index into the
    // positions still fits. Regions keep the default of -1.
    if (out->kind == Attachment::Kind::Shape) out->outline_first = static_cast<int>(mesh.outline_first);
    out->positions = std::move(mesh.positions);
    out->indices = std::move(mesh.indices);
    return out;
  }

  // Reads one timeline's keys; `values` turns a key object into its channels.
  template <class Values>
  Timeline keys(const json& list, Timeline::Kind kind, int target, int channels,
                const std::string& where, std::initializer_list<const char*> allowed, Values&& values) {
    // Refusing an empty list here means a stored timeline has at least one key, which evaluate()
    // depends on.
    if (!list.is_array() || list.empty()) fail(where, "expected a list of keys");
    Timeline tl;
    tl.kind = kind;
    tl.target = target;
    tl.channels = channels;
    for (size_t i = 0; i < list.size(); ++i) {
      const json& k = list[i];
      std::string kw = where + "[" + std::to_string(i) + "]";
      check_keys(k, kw, allowed);
      float t = number(k, "time", 0, kw);
      // Equal times are allowed and make a sudden jump: key_at() picks the later of the two. Times
      // that go back are refused, since the binary search in key_at() needs them ascending.
      if (t < 0 || (!tl.times.empty() && t < tl.times.back())) fail(kw + ".time", "keys must be in time order");
      tl.times.push_back(t);
      tl.curves.push_back(parse_curve(k, kw));
      // The callback must append exactly `channels` numbers to tl.values, or one entry to tl.names
      // for attachment keys; otherwise the values of later keys would be read from the wrong
      // place. times and curves get one entry per key here.
      values(k, kw, tl);
      duration_ = std::max(duration_, t);
    }
    return tl;
  }

  void load_animations(const json& root) {
    auto it = root.find("animations");
    if (it == root.end()) return;
    if (!it->is_object()) fail("animations", "expected animations by name");
    // nlohmann::json objects iterate in key order, so animations_ ends up sorted by name, not in
    // file order. Object keys are also unique, which is why the index insert below has no check
    // for duplicates.
    for (auto& [name, a] : it->items()) {
      std::string where = "animations." + name;
      check_keys(a, where, {"duration", "bones", "slots", "events"});
      Animation anim;
      anim.name = name;
      // Must be reset for each animation, or a short one would inherit the length of a longer one
      // read before it. The three loaders below raise it as they read.
      duration_ = 0;
      if (auto b = a.find("bones"); b != a.end()) load_bone_timelines(*b, anim, where + ".bones");
      if (auto s = a.find("slots"); s != a.end()) load_slot_timelines(*s, anim, where + ".slots");
      if (auto e = a.find("events"); e != a.end()) load_events(*e, anim, where + ".events");
      // A written duration takes precedence, even when it is shorter than the last key. Without
      // one, keys up to 1.5 and an event at 2 give a duration of 2.
      anim.duration = number(a, "duration", duration_, where);
      if (anim.duration < 0) fail(where + ".duration", "must not be negative");
      d_.animation_index_.emplace(name, static_cast<int>(d_.animations_.size()));
      d_.animations_.push_back(std::move(anim));
    }
  }

  void load_bone_timelines(const json& bones, Animation& anim, const std::string& where) {
    if (!bones.is_object()) fail(where, "expected bone names");
    for (auto& [bone_name, tls] : bones.items()) {
      std::string bw = where + "." + bone_name;
      int bone = d_.find_bone(bone_name);
      if (bone < 0) fail(bw, "no bone named \"" + bone_name + "\"");
      check_keys(tls, bw, {"rotate", "translate", "scale"});
      // Each property is optional, and one that is absent adds no timeline at all, rather than one
      // with default values.
      if (auto r = tls.find("rotate"); r != tls.end())
        anim.timelines.push_back(keys(*r, Timeline::Kind::Rotate, bone, 1, bw + ".rotate",
                                      {"time", "angle", "curve"},
                                      [](const json& k, const std::string& kw, Timeline& tl) {
                                        tl.values.push_back(number(k, "angle", 0, kw));
                                      }));
      if (auto t = tls.find("translate"); t != tls.end())
        anim.timelines.push_back(keys(*t, Timeline::Kind::Translate, bone, 2, bw + ".translate",
                                      {"time", "x", "y", "curve"},
                                      [](const json& k, const std::string& kw, Timeline& tl) {
                                        tl.values.push_back(number(k, "x", 0, kw));
                                        tl.values.push_back(number(k, "y", 0, kw));
                                      }));
      if (auto s = tls.find("scale"); s != tls.end())
        anim.timelines.push_back(keys(*s, Timeline::Kind::Scale, bone, 2, bw + ".scale",
                                      {"time", "x", "y", "curve"},
                                      [](const json& k, const std::string& kw, Timeline& tl) {
                                        // A missing scale counts as 1, which leaves the size
                                        // alone, whereas missing angles and offsets count as 0.
                                        tl.values.push_back(number(k, "x", 1, kw));
                                        tl.values.push_back(number(k, "y", 1, kw));
                                      }));
    }
  }

  void load_slot_timelines(const json& slots, Animation& anim, const std::string& where) {
    if (!slots.is_object()) fail(where, "expected slot names");
    for (auto& [slot_name, tls] : slots.items()) {
      std::string sw = where + "." + slot_name;
      int slot = slot_named(slot_name, sw);
      check_keys(tls, sw, {"attachment", "color"});
      if (auto c = tls.find("color"); c != tls.end())
        anim.timelines.push_back(keys(*c, Timeline::Kind::Color, slot, 4, sw + ".color",
                                      {"time", "color", "curve"},
                                      [](const json& k, const std::string& kw, Timeline& tl) {
                                        Color col = color_field(k, "color", Color{}, kw);
                                        // The order r, g, b, a fixes which channel is which in the
                                        // output of evaluate().
                                        tl.values.insert(tl.values.end(), {col.r, col.g, col.b, col.a});
                                      }));
      if (auto a = tls.find("attachment"); a != tls.end())
        anim.timelines.push_back(keys(*a, Timeline::Kind::Attachment, slot, 0, sw + ".attachment",
                                      {"time", "name"},
                                      [this](const json& k, const std::string& kw, Timeline& tl) {
                                        // `this` is captured because a key may introduce a name
                                        // that neither slots nor skins have used, and name_id()
                                        // then has to register it.
                                        auto n = k.find("name");
                                        // A missing name means the same as null: from this key on,
                                        // the slot shows nothing.
                                        if (n == k.end() || n->is_null()) tl.names.push_back(-1);
                                        else if (n->is_string()) tl.names.push_back(name_id(n->get<std::string>()));
                                        else fail(kw + ".name", "expected an attachment name or null");
                                      }));
    }
  }

  void load_events(const json& list, Animation& anim, const std::string& where) {
    if (!list.is_array()) fail(where, "expected a list of events");
    for (size_t i = 0; i < list.size(); ++i) {
      const json& e = list[i];
      std::string ew = where + "[" + std::to_string(i) + "]";
      check_keys(e, ew, {"time", "name", "int", "float", "string"});
      EventKey key;
      // Unlike timeline keys, where a missing time counts as 0, an event must state its time.
      auto t = e.find("time");
      if (t == e.end()) fail(ew, "time", "missing");
      key.time = to_double(*t, failing(ew, "time"));
      if (key.time < 0) fail(ew + ".time", "must not be negative");
      key.name = text(e, "name", ew, true);
      key.int_value = integer(e, "int", 0, ew);
      key.float_value = number(e, "float", 0, ew);
      key.string_value = text(e, "string", ew, false);
      // Events extend the animation as well, so one placed after the last key still falls within
      // the derived duration.
      duration_ = std::max(duration_, static_cast<float>(key.time));
      anim.events.push_back(std::move(key));
    }
    // Events may stand in any order in the file. The stable sort keeps the file order of events
    // that share a time, so they have a fixed sequence.
    std::stable_sort(anim.events.begin(), anim.events.end(),
                     [](const EventKey& a, const EventKey& b) { return a.time < b.time; });
  }

  SkeletonData& d_;
  float duration_ = 0;  // latest key or event of the animation being read
};

// Builds a new object on each call and does no caching. The only state that parses share in this
// code is the atomic skin version counter, so workers can parse different files at the same time.
std::shared_ptr<const SkeletonData> SkeletonData::parse(const std::string& text_in,
                                                        const std::string& source) {
  auto data = std::make_shared<SkeletonData>();
  data->source_ = source;
  try {
    SkeletonLoader(*data).load(json_read::parse(text_in, source));
  } catch (const DataError& e) {
    // The loader's messages name the place within the JSON; the file is added here, where it is
    // known.
    throw e.in_file(source);
  } catch (const json::exception& e) {
    // A value no check above covers still reports as bad data, never escapes raw.
    throw DataError(source, {}, {}, std::string("bad value: ") + e.what());
  }
  return data;
}

// ------------------------------------------------------------------ library

namespace {
// Maps a path to its data, with null for a file that failed. Being a local static, it is created
// on first use.
std::map<std::string, std::shared_ptr<const SkeletonData>>& skeleton_cache() {
  static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
  return cache;
}

// What a worker made of a file: the data, or the reason there is none.
struct Parsed {
  // Null marks a failure; `error` is then the text that get() logs.
  std::shared_ptr<const SkeletonData> data;
  std::string error;
};

// Runs on workers as well as on the thread that calls get(). It neither logs nor touches the
// cache, leaving both to get(). An exception escaping from here would end a worker's loop before
// it had set its promise.
Parsed parse_file(const std::string& path) {
  Parsed r;
  try {
    r.data = SkeletonData::parse(files::read_content(files::content_file(path)), path);
  } catch (const std::exception& e) {  // DataError, or what a worker must not throw
    r.error = e.what();
  }
  return r;
}

struct Prefetch {
  // Files handed to workers and not yet collected by get(), by path.
  std::map<std::string, std::shared_future<Parsed>> pending;
  std::vector<std::future<void>> workers;
  // At program exit, waits for running workers, so none is still parsing when the members are
  // destroyed.
  ~Prefetch() {
    for (auto& w : workers) w.wait();
  }
};

Prefetch& prefetched() {
  static Prefetch p;
  return p;
}

// The limit holds for one prefetch() call, not for the whole program: two calls in quick
// succession may have six workers running.
constexpr size_t kMaxWorkers = 3;
}  // namespace

std::shared_ptr<const SkeletonData> SkeletonLibrary::get(const std::string& path) {
  auto& cache = skeleton_cache();
  // A null entry counts as a hit too, so a broken file is neither read nor logged again until
  // clear().
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  Parsed r;
  auto& pending = prefetched().pending;
  if (auto it = pending.find(path); it != pending.end()) {
    // Blocks until the worker has set this file's result, which may include the wait for its turn
    // in the job list. The entry is then erased, as the cache answers from here on.
    r = it->second.get();
    pending.erase(it);
  } else {
    r = parse_file(path);
  }
  if (!r.data) Log::error(std::string("skeleton data not loaded: ") + r.error);
  cache.emplace(path, r.data);  // a failure is kept too, so it is reported once
  return r.data;
}

void SkeletonLibrary::prefetch(const std::vector<std::string>& paths) {
  using Job = std::pair<std::string, std::promise<Parsed>>;
  // Shared with the workers, which may still be running after this function has returned. The list
  // is completed before the first of them starts, since a growing vector would move the jobs they
  // are using.
  auto jobs = std::make_shared<std::vector<Job>>();
  Prefetch& p = prefetched();
  for (const std::string& path : paths) {
    // Skips files already loaded, failed or under way. As pending is filled inside the loop, a
    // path listed twice in one call is also queued only once.
    if (skeleton_cache().count(path) || p.pending.count(path)) continue;
    jobs->emplace_back(path, std::promise<Parsed>());
    p.pending[path] = jobs->back().second.get_future().share();
  }
  if (jobs->empty()) return;
  // The next job to take. Each atomic increment gives an index to exactly one worker, so each
  // promise is set once. With 5 files and 3 workers, the first three indices go out at once, and
  // whichever worker is done first takes index 3.
  auto next = std::make_shared<std::atomic<size_t>>(0);
  // The futures are stored because the destructor of a std::async future waits for its task;
  // dropping one here would make prefetch() block.
  for (size_t i = 0; i < std::min(kMaxWorkers, jobs->size()); ++i)
    p.workers.push_back(std::async(std::launch::async, [jobs, next] {
      for (size_t k; (k = (*next)++) < jobs->size();)
        (*jobs)[k].second.set_value(parse_file((*jobs)[k].first));
    }));
}

// Includes files that failed, but not files that were prefetched and not yet fetched with get().
std::vector<std::string> SkeletonLibrary::paths() {
  std::vector<std::string> out;
  for (const auto& [path, data] : skeleton_cache()) out.push_back(path);
  return out;
}

// Data already handed out stays valid through its shared pointers, but the next get() reads the
// file again and returns a different object. Prefetched results that were not collected are
// discarded, and their errors are not logged.
void SkeletonLibrary::clear() {
  Prefetch& p = prefetched();
  // Waiting comes first, so no worker from before the call is still reading files once clear()
  // returns.
  for (auto& w : p.workers) w.wait();
  p.workers.clear();
  p.pending.clear();
  skeleton_cache().clear();
}

}  // namespace eng
