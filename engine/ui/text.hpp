#pragma once
// A UTF-8 label placed in its rect by alignment, rasterised by the UI
// backend (SDL2_ttf in the renderer) at the window's pixel size, so it stays
// sharp at any window size.
#include <string>

#include "engine/scene/fields.hpp"
#include "engine/ui/graphic.hpp"

namespace eng {

// Where a text sits in its rect. (Not eng::TextAlign: that is the render
// module's alignment of lines against each other.)
enum class TextAnchor : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

}  // namespace eng

ENG_ENUM_NAMES(
    eng::TextAnchor, {"UpperLeft", eng::TextAnchor::UpperLeft},
    {"UpperCenter", eng::TextAnchor::UpperCenter}, {"UpperRight", eng::TextAnchor::UpperRight},
    {"MiddleLeft", eng::TextAnchor::MiddleLeft}, {"MiddleCenter", eng::TextAnchor::MiddleCenter},
    {"MiddleRight", eng::TextAnchor::MiddleRight}, {"LowerLeft", eng::TextAnchor::LowerLeft},
    {"LowerCenter", eng::TextAnchor::LowerCenter}, {"LowerRight", eng::TextAnchor::LowerRight});

namespace eng {

class Text final : public Graphic {
  ENG_COMPONENT(Text)
 public:
  // Labels take no pointers by default, so a label never hides the widget
  // beside it; a label on a button passes its press to the button anyway.
  Text() : Graphic(false) {}

  std::string text;
  std::string font;    // font path; empty: the backend's default (the CJK font)
  int font_size = 32;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = false;  // wrap lines at the rect's width
  // A rim around the glyphs, so the text reads over a busy picture; none
  // while its alpha is 0.
  Color outline{0, 0, 0, 0};
  float outline_width = 2;  // canvas units

  void visit_fields(FieldVisitor& v) override;
  void build(UiDrawContext& ctx, const UiNode& node) override;
};

}  // namespace eng
