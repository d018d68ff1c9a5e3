/*
 * Rewrites a shader by plain text replacement, without parsing it.
 */
#include "render/shader_dialect.h"

namespace render {

std::string ToGlslEs300(const std::string& glsl330) {
  std::string text = glsl330;
  const std::string version = "#version 330 core";
  // Matched only at the very start, where the version line has to stand; other text keeps its
  // beginning.
  if (text.compare(0, version.size(), version) == 0)
    text.replace(0, version.size(),
                 "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;");
  const std::string qualifier = "noperspective ";
  // Erasing pulls the rest forward, so the search resumes at the same position.
  for (size_t at = text.find(qualifier); at != std::string::npos; at = text.find(qualifier, at))
    text.erase(at, qualifier.size());
  return text;
}

}  // namespace render
