#pragma once
// A UTF-8 label placed in its rect by alignment, rasterised by the UI
// backend (SDL2_ttf in the renderer) at the window's pixel size, so it stays
// sharp at any window size.
#include <string>

#include "engine/scene/fields.hpp"
#include "engine/ui/graphic.hpp"

namespace eng {

enum class TextAlign : uint8_t {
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
    eng::TextAlign, {"UpperLeft", eng::TextAlign::UpperLeft},
    {"UpperCenter", eng::TextAlign::UpperCenter}, {"UpperRight", eng::TextAlign::UpperRight},
    {"MiddleLeft", eng::TextAlign::MiddleLeft}, {"MiddleCenter", eng::TextAlign::MiddleCenter},
    {"MiddleRight", eng::TextAlign::MiddleRight}, {"LowerLeft", eng::TextAlign::LowerLeft},
    {"LowerCenter", eng::TextAlign::LowerCenter}, {"LowerRight", eng::TextAlign::LowerRight});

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
  TextAlign alignment = TextAlign::UpperLeft;
  bool wrap = false;  // wrap lines at the rect's width

  void visit_fields(FieldVisitor& v) override;
  void build(UiDrawContext& ctx, const UiNode& node) override;
};

}  // namespace eng
