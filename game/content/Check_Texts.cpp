#include "game/content/Content_Checker.hpp"

namespace content_check {

namespace {

bool has_non_ascii(const std::string& s) {
  for (unsigned char c : s)
    if (c > 0x7F) return true;
  return false;
}

// Every "text" of a Text component in a data file, with where it stands.
void shown_texts(const json& v, const std::string& where, std::vector<std::pair<std::string, std::string>>& out) {
  if (v.is_array()) {
    for (size_t i = 0; i < v.size(); ++i) shown_texts(v[i], where + "[" + std::to_string(i) + "]", out);
  } else if (v.is_object()) {
    if (v.contains("type") && v["type"] == "Text" && v.contains("text") && v["text"].is_string())
      out.emplace_back(v["text"].get<std::string>(), where + ".text");
    for (auto& [key, value] : v.items()) shown_texts(value, where.empty() ? key : where + "." + key, out);
  }
}

}  // namespace

// The shown texts in every language: one table per language (key -> text),
// the same keys in each, every text in the font, no text standing for two
// keys that another language tells apart, and every text the listed layouts
// show (when it is more than ASCII: numbers, key letters) in the tables, so
// a language switch reaches it.
void Checker::check_texts(const json& g) {
  if (g.is_null()) return;
  begin_group(g, "texts");
  std::string folder = str_or(g, "folder");
  std::vector<std::string> languages;
  for (auto& l : list(g, "languages"))
    if (l.is_string()) languages.push_back(l.get<std::string>());
  std::map<std::string, std::map<std::string, std::string>> tables;  // language -> key -> text
  for (const auto& lang : languages) {
    std::string rel = folder + "/" + lang + ".json";
    ++report_.checked;
    const json* t = data_json(rel, "the shown texts");
    if (!t) continue;
    if (!t->is_object()) {
      gap(shown(content_ / rel), "expected an object of key: text");
      continue;
    }
    for (auto& [key, text] : t->items()) {
      bool usable = text.is_string() && !text.get<std::string>().empty();
      if (!usable) gap(shown(content_ / rel), "key " + in_quotes(key) + " has no text");
      tables[lang][key] = usable ? text.get<std::string>() : std::string();
    }
  }
  std::set<std::string> keys;
  for (auto& [lang, table] : tables)
    for (auto& [key, text] : table) keys.insert(key);
  eng::FontGlyphs* f = font_file_.empty() ? nullptr : font(font_file_);
  for (const auto& lang : languages) {
    if (!tables.count(lang)) continue;
    auto& table = tables[lang];
    std::string file = shown(content_ / (folder + "/" + lang + ".json"));
    for (const auto& key : keys) {
      ++report_.checked;
      if (!table.count(key)) gap(file, "key " + in_quotes(key) + " missing (the other languages have it)");
    }
    for (auto& [key, text] : table) {
      if (!f) break;
      if (text.empty()) continue;
      std::string lacking = f->missing(text);
      if (!lacking.empty())
        gap(file, "text of " + in_quotes(key) + ": " + shown(root_file(font_file_)) + " has no glyph for " +
                      in_quotes(lacking));
    }
    // One text, two keys: the switch cannot tell which one it shows.
    std::map<std::string, std::string> first_key;
    for (auto& [key, text] : table) {
      if (text.empty()) continue;
      auto [it, fresh] = first_key.emplace(text, key);
      if (fresh) continue;
      for (const auto& other : languages) {
        if (other == lang || !tables.count(other)) continue;
        auto& o = tables[other];
        if (o.count(key) && o.count(it->second) && o[key] != o[it->second])
          gap(file, "text " + in_quotes(text) + " stands for " + in_quotes(it->second) + " and " +
                        in_quotes(key) + ", which differ in " + other);
      }
    }
  }
  std::set<std::string> known;
  for (auto& [lang, table] : tables)
    for (auto& [key, text] : table) known.insert(text);
  for (auto& item : list(g, "shown_in")) {
    if (!item.is_string()) continue;
    std::string rel = item.get<std::string>();
    const json* j = data_json(rel, "a layout the texts cover");
    if (!j) continue;
    std::vector<std::pair<std::string, std::string>> texts;
    shown_texts(*j, "", texts);
    for (auto& [text, where] : texts) {
      if (!has_non_ascii(text)) continue;
      ++report_.checked;
      if (!known.count(text))
        gap(shown(content_ / rel), "text " + in_quotes(text) + " at " + where + " is in no table of " +
                                       shown(content_ / folder) + " (it would not change language)");
    }
  }
  end_group();
}

}  // namespace content_check
