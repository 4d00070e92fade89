#pragma once
// A textured or solid rectangle with an optional fill: horizontal and
// vertical bars, and a radial 360-degree sweep (cooldown overlays) drawn as a
// triangle fan from the centre.
#include <string>

#include "engine/scene/fields.hpp"
#include "engine/ui/graphic.hpp"

namespace eng {

enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };

}  // namespace eng

ENG_ENUM_NAMES(eng::FillMethod, {"None", eng::FillMethod::None},
               {"Horizontal", eng::FillMethod::Horizontal}, {"Vertical", eng::FillMethod::Vertical},
               {"Radial360", eng::FillMethod::Radial360});

namespace eng {

struct ImageFill {
  FillMethod method = FillMethod::None;
  float amount = 1;  // 0..1
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: where
  // the sweep starts: 0 bottom, 1 right, 2 top, 3 left.
  int origin = 0;
  bool clockwise = true;  // Radial360 only
};

// The triangles of an image over r (canvas space, y up) with uv over the whole
// texture (v = 0 at the texture's top). Empty when nothing is to be drawn.
void build_image_mesh(const Rect& r, const ImageFill& fill, Color color,
                      std::vector<Vertex>& vertices, std::vector<int>& indices);

class Image final : public Graphic {
  ENG_COMPONENT(Image)
 public:
  Image() : Graphic(true) {}

  std::string sprite;  // texture path; empty draws a solid colour
  FillMethod fill_method = FillMethod::None;
  float fill_amount = 1;
  int fill_origin = 0;
  bool fill_clockwise = true;

  void set_fill_amount(float f) { fill_amount = clamp01(f); }

  void visit_fields(FieldVisitor& v) override;
  void build(UiDrawContext& ctx, const UiNode& node) override;
};

}  // namespace eng
