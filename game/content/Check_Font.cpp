/*
 * Checks that the shipped font exists and has a glyph for each required text, and stores its name
 * in font_file_, which check_texts reads later.
 */
#include "game/content/Content_Checker.hpp"

namespace content_check {

void Checker::check_font(const json& g) {
  if (g.is_null()) return;
  begin_group(g, "font");
  font_file_ = str_or(g, "file");
  ++report_.checked;
  if (!file_exists(font_file_))
    gap(shown(root_file(font_file_)), "file missing (the font the game ships)");
  eng::FontGlyphs* f = font(font_file_);
  for (auto& item : list(g, "texts")) {
    std::string text = str_or(item, "text");
    ++report_.checked;
    // With no usable font the texts are still counted as checked but bring no gaps of their own.
    if (!f) continue;
    std::string lacking = f->missing(text);
    if (!lacking.empty())
      gap(shown(root_file(font_file_)),
          "no glyph for " + in_quotes(lacking) + " of " + in_quotes(text) + needed(item));
  }
  check_data_texts_ = member(g, "data_texts").is_boolean() && member(g, "data_texts").get<bool>();
  end_group();
}

}  // namespace content_check
