/*
 * Follows each required identity from its row in the head table to the texture that the row names,
 * and reports the first broken link. A table or manifest that cannot be loaded only turns off the
 * tests that need it.
 */
#include "game/content/Content_Checker.hpp"

namespace content_check {

void Checker::check_heads(const json& g) {
  if (g.is_null()) return;
  begin_group(g, "head icons");
  std::string table_rel = str_or(g, "table"), manifest_rel = str_or(g, "manifest");
  const json* table = data_json(table_rel, "the HUD's head icons");
  const json* manifest = data_json(manifest_rel, "the texture list");
  std::set<std::string> textures;
  if (manifest)
    for (auto& t : list(*manifest, "textures")) textures.insert(str_or(t, "name"));
  std::string why = str_or(g, "needed_by");
  std::string because = why.empty() ? "" : " (needed by " + why + ")";
  for (auto& id : list(g, "identities")) {
    std::string name = str_or(id, "name");
    ++report_.checked;
    if (!table) continue;
    const json* found = nullptr;
    for (auto& h : list(*table, "head_List"))
      if (str_or(h, "name") == name) {
        // The first row with the name decides; later duplicates are not looked at.
        found = &h;
        break;
      }
    if (!found) {
      gap(shown(table_rel), "no head for " + in_quotes(name) + because);
      continue;
    }
    const json& v = member(*found, "value");
    // The value is compared only if the requirement gives an integer. The row must then hold an
    // integer too, so 3.0 does not pass for 3.
    if (member(id, "value").is_number_integer() &&
        (!v.is_number_integer() || v != member(id, "value")))
      gap(shown(table_rel), "the head of " + in_quotes(name) + " has value " + v.dump() + "; " +
                                in_quotes(name) + " is " + member(id, "value").dump());
    std::string icon = str_or(*found, "head_icon");
    if (manifest && !textures.count(icon))
      gap(shown(manifest_rel),
          "texture " + in_quotes(icon) + " missing (the head of " + in_quotes(name) + ")");
  }
  end_group();
}

}  // namespace content_check
