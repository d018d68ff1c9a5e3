/*
 * Keeps one opener and one list of requested links for the whole process in function-local
 * statics, built at first use, so Open works even while other globals are still being constructed.
 */
#include "game/uURL.h"

namespace {
tUrlOpen::Opener& InstalledOpener() {
  static tUrlOpen::Opener opener;
  return opener;
}
std::vector<std::string>& RequestedLinks() {
  static std::vector<std::string> links;
  return links;
}
}  // namespace

bool tUrlOpen::Open(const std::string& url) {
  RequestedLinks().push_back(url);
  const Opener& opener = InstalledOpener();
  return !opener || opener(url);
}

void tUrlOpen::SetOpener(Opener opener) { InstalledOpener() = std::move(opener); }

const std::vector<std::string>& tUrlOpen::Requested() { return RequestedLinks(); }

void tUrlOpen::ClearRequested() { RequestedLinks().clear(); }
