/*
 * Tests the animations, skins, bones, keys and animator states that the requirements ask for, and
 * records a gap for what is missing or mistimed. check_fighters opens one group per fighter kind
 * and check_animator one per animator; both load the asset, look up the listed items by name and
 * pass the events of each animation or state to check_keys. An animator names its controller file
 * directly or through a template, whose object tree template_controller searches. When the
 * skeleton or controller does not load, the items under it are skipped, so one bad file does not
 * bring a gap for every name.
 */
#include "game/content/Content_Checker.hpp"

namespace content_check {

// Every key with the wanted name must meet the bounds, not just the first, so two keys of one name
// can give two gaps. "before" and "after" are fractions of the duration. With a duration of 2
// seconds and "before" 0.5 the limit is 1 second: a key at 0.9 passes, a key at 1.0 is reported.
void Checker::check_keys(const std::string& file, const std::string& what,
                  const std::vector<eng::EventKey>& events, double duration, const json& item) {
  for (auto& ev : list(item, "events")) {
    std::string name = str_or(ev, "name");
    ++report_.checked;
    bool found = false;
    for (auto& e : events) {
      if (e.name != name) continue;
      found = true;
      std::string why = str_or(ev, "why");
      std::string because = why.empty() ? "" : ": " + why;
      const json& before = member(ev, "before");
      const json& after = member(ev, "after");
      if (before.is_number() && !(e.time < before.get<double>() * duration))
        gap(file, what + ": key " + in_quotes(name) + " at " + seconds(e.time) +
                      " is not before " + percent(before.get<double>()) + " of its " +
                      seconds(duration) + because);
      // Unlike "before", this limit is itself allowed: with "after" 0.25 of 2 seconds, a key at
      // 0.5 passes and one at 0.4 is reported.
      if (after.is_number() && e.time < after.get<double>() * duration)
        gap(file, what + ": key " + in_quotes(name) + " at " + seconds(e.time) + " is before " +
                      percent(after.get<double>()) + " of its " + seconds(duration) + because);
      bool at_end = member(ev, "at_end").is_boolean() && member(ev, "at_end").get<bool>();
      // Times are floating point, so a key within a millisecond of the end counts as being at the
      // end.
      if (at_end && std::fabs(e.time - duration) > 1e-3)
        gap(file, what + ": key " + in_quotes(name) + " at " + seconds(e.time) +
                      " is not at the end (" + seconds(duration) + ")" + because);
      // A key whose text argument names an animation the handler plays on a skeleton.
      if (const std::string* rel = str(ev, "string_is_animation_of")) {
        // Without the skeleton there is nothing to look the animation up in, so the test is
        // skipped.
        const eng::SkeletonData* sk = skeleton(*rel, "a key's argument names its animations");
        if (sk && !sk->find_animation(e.string_value))
          gap(file, what + ": key " + in_quotes(name) + " at " + seconds(e.time) + " plays " +
                        in_quotes(e.string_value) + ", which " + shown(*rel) + " does not have");
      }
    }
    if (!found) gap(file, what + " has no key " + in_quotes(name) + needed(item));
  }
}

void Checker::check_fighters(const json& g) {
  if (g.is_null()) return;
  // Zero switches the shared minimum off, since the test below runs only for a positive value.
  double min_len = member(g, "min_animation_seconds").is_number()
                       ? member(g, "min_animation_seconds").get<double>()
                       : 0;
  std::string min_why = str_or(g, "min_animation_reason");
  for (auto& kind : list(g, "kinds")) {
    std::string label = "fighter " + str_or(kind, "kind");
    begin_group(kind, label);
    std::string rel = str_or(kind, "skeleton");
    std::string why = "the skeleton of the " + str_or(kind, "kind") + " kind";
    const eng::SkeletonData* sk = skeleton(rel, why.c_str());
    ++report_.checked;
    std::string file = shown(rel);
    if (sk) {
      for (auto& item : list(kind, "animations")) {
        std::string name = str_or(item, "name");
        ++report_.checked;
        const eng::Animation* a = sk->find_animation(name);
        if (!a) {
          gap(file, "animation " + in_quotes(name) + " missing" + needed(item));
          continue;
        }
        std::string what = "animation " + in_quotes(name);
        // The shared minimum is exclusive while min_seconds below is inclusive: at a limit of 0.5,
        // a duration of exactly 0.5 fails here and passes there.
        if (min_len > 0 && !(a->duration > min_len))
          gap(file, what + " lasts " + seconds(a->duration) + "; it must last more than " +
                        seconds(min_len) + (min_why.empty() ? "" : " (" + min_why + ")"));
        if (member(item, "min_seconds").is_number()) {
          double m = member(item, "min_seconds").get<double>();
          if (a->duration < m)
            gap(file,
                what + " lasts " + seconds(a->duration) + "; it must last at least " +
                    seconds(m) + " (" +
                    str_or(item, "min_seconds_why", "needed by " + str_or(item, "needed_by")) +
                    ")");
        }
        if (const std::string* other = str(item, "same_length_as")) {
          const eng::Animation* b = sk->find_animation(*other);
          // If the other animation does not exist, nothing is compared or reported here; it needs
          // its own entry in the list to be reported as missing.
          if (b && std::fabs(a->duration - b->duration) > 1e-4)
            gap(file,
                what + " lasts " + seconds(a->duration) + ", " + in_quotes(*other) + " " +
                    seconds(b->duration) + "; they must be equally long (" +
                    str_or(item, "same_length_why", "needed by " + str_or(item, "needed_by")) +
                    ")");
        }
        check_keys(file, what, a->events, a->duration, item);
      }
      for (auto& item : list(kind, "skins")) {
        std::string name = str_or(item, "name");
        ++report_.checked;
        if (!sk->find_skin(name))
          gap(file, "skin " + in_quotes(name) + " missing" + needed(item));
      }
      for (auto& item : list(kind, "bones")) {
        std::string name = str_or(item, "name");
        ++report_.checked;
        // The lookup gives an index, so 0 is a real bone and only a negative result means that
        // there is none.
        if (sk->find_bone(name) < 0)
          gap(file, "bone " + in_quotes(name) + " missing" + needed(item));
      }
    }
    end_group();
  }
}

// Searches breadth first, so an Animator nearer the root object wins over a deeper one, and among
// the components of one object the first wins.
std::string Checker::template_controller(const std::string& rel, const std::string& who) {
  const json* t = data_json(rel, who.c_str());
  if (!t) return {};
  // The queue points into the parsed document, which the json_ cache keeps alive, so no part of
  // the tree is copied.
  std::vector<const json*> todo{&member(*t, "object")};
  while (!todo.empty()) {
    const json* o = todo.front();
    todo.erase(todo.begin());
    for (auto& c : list(*o, "components"))
      if (str_or(c, "type") == "Animator") return str_or(c, "controller");
    for (auto& ch : list(*o, "children")) todo.push_back(&ch);
  }
  gap(shown(rel), "no Animator with a controller (" + who + " plays its states through one)");
  return {};
}

void Checker::check_animator(const json& g) {
  std::string who = str_or(g, "who", "an animator");
  begin_group(g, "animator of " + who);
  std::string rel =
      str(g, "template") ? template_controller(str_or(g, "template"), who) : str_or(g, "file");
  ++report_.checked;
  // An empty name skips the load, because template_controller gives one back after it has reported
  // its own gap.
  const eng::AnimatorController* c =
      rel.empty() ? nullptr : controller(rel, ("the animator controller of " + who).c_str());
  if (c) {
    std::string file = shown(rel);
    for (auto& item : list(g, "states")) {
      std::string name = str_or(item, "name");
      ++report_.checked;
      const eng::AnimatorState* s = c->find(name);
      if (!s) {
        gap(file, "state " + in_quotes(name) + " missing" + needed(item));
        continue;
      }
      std::string what = "state " + in_quotes(name);
      const json& loop = member(item, "loop");
      std::string why = str_or(item, "loop_why");
      std::string because = why.empty() ? "" : " (" + why + ")";
      // A requirement without a boolean "loop" accepts a state that loops as well as one that
      // plays once.
      if (loop.is_boolean() && loop.get<bool>() != s->loop)
        gap(file, what + (s->loop ? " loops; it must play once" : " plays once; it must loop") +
                      because);
      if (!(s->length > 0)) gap(file, what + " has no length" + needed(item));
      check_keys(file, what, s->events, s->length, item);
    }
  }
  end_group();
}

}  // namespace content_check
