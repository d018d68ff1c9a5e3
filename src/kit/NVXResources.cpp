/*
 * Keeps named byte arrays in one process-wide map behind a mutex; callers share ownership of
 * read-only arrays, so the lock covers map access but not reading the bytes.
 */
#include "kit/NVXResources.h"

#include <map>
#include <memory>
#include <mutex>
#include "kit/NVXDefaultHeightmap.h"

namespace NVXResources {
namespace {

struct Registry {
  std::mutex lock;
  std::map<std::string, std::shared_ptr<const std::vector<uint8_t>>> items;
};

// The registry, with the built-in heightmap added on first use (encoded once, on demand).
Registry& Instance() {
  // Local static initialization is thread-safe, so filling the map here needs no lock. The
  // registry is never deleted and stays usable during static destruction at exit.
  static Registry* r = [] {
    auto* reg = new Registry;
    reg->items[kDefaultHeightmap] = std::make_shared<const std::vector<uint8_t>>(NVXDefaultHeightmap::EncodePng());
    return reg;
  }();
  return *r;
}

}  // namespace

void Register(const std::string& name, std::vector<uint8_t> bytes) {
  Registry& r = Instance();
  std::lock_guard g(r.lock);
  // Instance() has already added the built-in picture, so registering under kDefaultHeightmap
  // replaces it.
  r.items[name] = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
}

std::shared_ptr<const std::vector<uint8_t>> Find(const std::string& name) {
  Registry& r = Instance();
  std::lock_guard g(r.lock);
  // Indexing with [] would insert a null entry that Contains then reports as present.
  auto it = r.items.find(name);
  if (it == r.items.end()) throw EResNotFound("Resource " + name + " not found");
  return it->second;
}

bool Contains(const std::string& name) {
  Registry& r = Instance();
  std::lock_guard g(r.lock);
  return r.items.count(name) != 0;
}

}  // namespace NVXResources
