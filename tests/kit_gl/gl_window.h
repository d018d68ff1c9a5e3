#pragma once
// A hidden SDL window with a current GL 3.3 core context for the kit's rendering tests, made on
// first use and kept for the whole run.
#include <string>

namespace kitgl {
// "" when a context is current, else why there is none (no display, no GL 3.3...).
const std::string& GLUnavailableReason();
}  // namespace kitgl
