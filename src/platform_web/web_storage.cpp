/*
 * Turns the storage state left in Module.tavrinStorage into a reason to show: "ready" gives "",
 * and an unset state reads as "unavailable: not mounted", of which "not mounted" is returned.
 */
#include "platform_web/web_storage.h"

#include <emscripten.h>
#include <cstdlib>

EM_JS(char*, tavrin_storage_state, (), {
  const state = String(Module.tavrinStorage || "unavailable: not mounted");
  const size = lengthBytesUTF8(state) + 1;
  const out = _malloc(size);
  stringToUTF8(state, out, size);
  return out;
});

namespace platform_web {

std::string StorageProblem() {
  char* state = tavrin_storage_state();
  std::string s(state);
  std::free(state);
  if (s == "ready") return {};
  constexpr std::string_view prefix = "unavailable: ";
  return s.starts_with(prefix) ? s.substr(prefix.size()) : s;
}

}  // namespace platform_web
