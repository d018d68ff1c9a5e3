#pragma once
// Named byte arrays built into the executable (the program's own resources), looked up by name.
// The kit registers one built-in heightmap picture; an application may register its own.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A resource name the executable does not hold.
class EResNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace NVXResources {
// Name of the built-in 256 x 256 heightmap picture (PNG, rolling hills in the red channel).
inline constexpr const char* kDefaultHeightmap = "NVXDefaultHeightmap";
// Adds or replaces a resource. The bytes are copied.
void Register(const std::string& name, std::vector<uint8_t> bytes);
// The bytes of a resource (shared: they stay valid even if the resource is replaced later);
// EResNotFound when there is none of that name.
std::shared_ptr<const std::vector<uint8_t>> Find(const std::string& name);
// True when a resource of that name exists.
bool Contains(const std::string& name);
}  // namespace NVXResources
