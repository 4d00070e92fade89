/*
 * Compares the audio requirements of one JSON group with two data files and records what is
 * lacking as gaps. The first half looks up categories and their sounds in the audio table, the
 * second looks up sound groups and music in the groups file, and a half is skipped when its file
 * yields no data. A requirement that is examined adds one to report_.checked whether it passes or
 * not. The null test comes before begin_group because end_group is reached solely at the bottom.
 */
#include "game/content/Content_Checker.hpp"

namespace content_check {

void Checker::check_audio(const json& g) {
  if (g.is_null()) return;
  begin_group(g, "audio");
  std::string table_rel = str_or(g, "table");
  const json* table = data_json(table_rel, "the audio table");
  std::string table_file = shown(table_rel);
  std::map<std::string, int> values;  // category name -> enum value
  // A category without an integer value gets -1, so lists that give their type as a number from 0
  // up cannot match it.
  for (auto& c : list(g, "categories"))
    values[str_or(c, "name")] =
        member(c, "value").is_number_integer() ? member(c, "value").get<int>() : -1;
  auto is_type = [&](const json& l, const std::string& type) {
    const json& t = member(l, "Type");
    if (t.is_string()) return t.get<std::string>() == type;
    // The count test guards the lookup: indexing an unknown name would insert it with value 0 and
    // match lists of type 0.
    return t.is_number_integer() && values.count(type) && t.get<int>() == values[type];
  };
  if (table) {
    for (auto& c : list(g, "categories")) {
      std::string type = str_or(c, "name");
      int n = 0;
      for (auto& l : list(*table, "Audio_item_Tabl")) n += is_type(l, type) ? 1 : 0;
      ++report_.checked;
      if (n == 0) gap(table_file, "no list of type " + in_quotes(type) + needed(c));
      if (n > 1)
        gap(table_file, std::to_string(n) + " lists of type " + in_quotes(type) +
                            "; only the first is ever read");
    }
    for (auto& item : list(g, "sounds")) {
      std::string type = str_or(item, "type"), name = str_or(item, "name");
      ++report_.checked;
      // The search stops at the first list of the type, so a sound found solely in a second list
      // of that type is still reported as missing.
      const json* first = nullptr;
      for (auto& l : list(*table, "Audio_item_Tabl"))
        if (is_type(l, type)) {
          first = &l;
          break;
        }
      if (!first) continue;  // reported with the categories
      const json* found = nullptr;
      for (auto& s : list(*first, "Auido_item_list"))
        if (str_or(s, "Audio_name") == name) {
          found = &s;
          break;
        }
      if (!found)
        gap(table_file,
            "sound " + in_quotes(name) + " missing from the " + type + " list" + needed(item));
      else if (str_or(*found, "Auido_clip").empty())
        gap(table_file, "sound " + in_quotes(name) + " has no clip" + needed(item));
    }
  }
  std::string groups_rel = str_or(g, "groups_file");
  // An empty path means no groups file was required, and the second half is skipped without a load
  // attempt.
  const json* groups =
      groups_rel.empty() ? nullptr : data_json(groups_rel, "the sound groups and the music");
  std::string groups_file = shown(groups_rel);
  if (groups) {
    for (auto& item : list(g, "groups")) {
      std::string owner = str_or(item, "owner"), name = str_or(item, "name");
      ++report_.checked;
      const json* entry = nullptr;
      const char* list_key = "audio_data_list";
      // An owner such as "Audio_Play/Door" is looked up as "Door" inside the "Audio_Play" object,
      // the prefix being 11 characters long. Such entries keep their groups under a different key
      // from other owners.
      if (owner.rfind("Audio_Play/", 0) == 0) {
        const json& e = member(member(*groups, "Audio_Play"), owner.substr(11).c_str());
        if (e.is_object()) entry = &e;
        list_key = "audio_list";
      } else {
        const json& e = member(*groups, owner.c_str());
        if (e.is_object()) entry = &e;
      }
      if (!entry) {
        gap(groups_file,
            "group " + in_quotes(name) + " missing: no entry for " + owner + needed(item));
        continue;
      }
      const json* found = nullptr;
      for (auto& d : list(*entry, list_key))
        if (str_or(d, "audio_name") == name) {
          found = &d;
          break;
        }
      if (!found) {
        gap(groups_file, "group " + in_quotes(name) + " of " + owner + " missing" + needed(item));
        continue;
      }
      const json& clips = list(*found, "audio_list");
      if (clips.empty())
        gap(groups_file,
            "group " + in_quotes(name) + " of " + owner + " is empty" + needed(item));
      // A gap is added per bad clip, so a group with two empty clips is reported twice.
      for (auto& clip : clips)
        if (!clip.is_string() || clip.get<std::string>().empty())
          gap(groups_file,
              "group " + in_quotes(name) + " of " + owner + " has an empty clip" + needed(item));
    }
    for (auto& item : list(g, "music")) {
      std::string name = str_or(item, "name");
      ++report_.checked;
      // A missing entry and an empty string both read as empty here, so either one is a gap.
      if (str_or(member(*groups, "music"), name.c_str()).empty())
        gap(groups_file, "music " + in_quotes(name) + " missing" + needed(item));
    }
  }
  end_group();
}

}  // namespace content_check
