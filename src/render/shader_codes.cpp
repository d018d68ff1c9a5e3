/*
 * Writes the enums' numbers as preprocessor lines, one per listed value, for the shaders to
 * compare their own defines with.
 */
#include "render/shader_codes.h"

namespace render {

std::string ShaderCodeDefines() {
  std::string s;
  // Takes the value as auto so that one helper serves all the enums; the number always comes from
  // the enum itself.
  auto name = [&s](const char* define, auto value) {
    s += "#define ";
    s += define;
    s += ' ';
    s += std::to_string(Code(value));
    s += '\n';
  };
  // A value added to an enum needs a line in this list before a shader can test for it by name.
  name("SHAPE_RECTANGLE", ShapeKind::Rectangle);
  name("SHAPE_ELLIPSE", ShapeKind::Ellipse);
  name("SHAPE_LINE", ShapeKind::Line);
  name("SHAPE_GLOW", ShapeKind::Glow);
  name("CORNER_ROUND", CornerKind::Round);
  name("CORNER_BEVEL", CornerKind::Bevel);
  name("CORNER_INNER_ROUND", CornerKind::InnerRound);
  name("CORNER_INNER_LINE", CornerKind::InnerLine);
  name("CORNER_SQUARE", CornerKind::Square);
  name("FILL_SOLID", FillKind::Solid);
  name("FILL_LINEAR", FillKind::Linear);
  name("FILL_RADIAL", FillKind::Radial);
  name("CAP_FLAT", LineCap::Flat);
  name("CAP_ROUND", LineCap::Round);
  name("QUAD_PICTURE", QuadMode::Picture);
  name("QUAD_GLYPHS", QuadMode::Glyphs);
  name("QUAD_PREMULTIPLIED", QuadMode::Premultiplied);
  name("QUAD_COPY", QuadMode::Copy);
  name("SCENE_LIT", SceneMode::Lit);
  name("SCENE_COLOR", SceneMode::Color);
  name("SCENE_TEXTURE", SceneMode::Texture);
  return s;
}

}  // namespace render
