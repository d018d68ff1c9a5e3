#pragma once
// The renderer's programs are written once, in GLSL 3.30 core; OpenGL ES 3.0 (WebGL2) takes them
// rewritten as GLSL ES 3.00.
#include <string>

namespace render {

// The same program in GLSL ES 3.00: the ES version line with high precision for floats, integers
// and samplers, and no `noperspective` qualifier (ES has none; the 2D programs draw with w = 1,
// where perspective-correct interpolation gives the same values).
std::string ToGlslEs300(const std::string& glsl330);

}  // namespace render
