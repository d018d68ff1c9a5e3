/*
 * Checks the rewriting of desktop GLSL into GLSL ES 3.00: one small shader compared in full, then
 * the renderer's own sources by substring.
 */
#include <gtest/gtest.h>
#include "render/shader_dialect.h"
#include "render/shader_sources.h"

using render::ToGlslEs300;

TEST(ShaderDialect, VersionLineAndPrecisionFirst) {
  // ES 3.00 has no noperspective qualifier, so it is dropped while the rest of the declaration
  // stays.
  const std::string es = ToGlslEs300("#version 330 core\nnoperspective out vec2 vUV;\nvoid main() {}\n");
  EXPECT_EQ(es,
            "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
            "out vec2 vUV;\nvoid main() {}\n");
}

// Every program of the renderer comes out as ES: its version line, and nothing ES lacks.
TEST(ShaderDialect, EveryRendererProgram) {
  for (const char* src : {render::shaders::kCanvasVertex, render::shaders::kShapeFragment,
                          render::shaders::kColorVertex, render::shaders::kColorFragment,
                          render::shaders::kQuadFragment, render::shaders::kSceneVertex,
                          render::shaders::kSceneFragment}) {
    const std::string es = ToGlslEs300(src);
    // ES wants the version line first, and rfind from position 0 can match only there.
    EXPECT_EQ(es.rfind("#version 300 es\n", 0), 0u) << src;
    EXPECT_EQ(es.find("noperspective"), std::string::npos) << src;
    EXPECT_EQ(es.find("core"), std::string::npos) << src;
  }
}
