#pragma once
// tUrlOpen: opens a link in the user's default browser through a pluggable opener.
// The windowed application installs an opener (SDL's URL opener); headless none is installed and
// nothing opens. Every link asked for is recorded, in order, so a run can report what it asked for.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The five pages of the credits panel, kept in one place.
namespace links {
inline constexpr std::string_view kDevelopmentTool = "https://www.libsdl.org/";
inline constexpr std::string_view kVideoChannel = "https://www.youtube.com/";
inline constexpr std::string_view kCodeProfile = "https://github.com/";
inline constexpr std::string_view kWebSite = "https://itch.io/";
inline constexpr std::string_view kGameJam = "https://itch.io/jams";
}  // namespace links

class tUrlOpen {
 public:
  // Opens the link with the installed opener; false when it could not.
  using Opener = std::function<bool(const std::string& url)>;
  // Asks for `url` to be opened: records it, then hands it to the opener if one is installed.
  // False only when the installed opener could not open it (with none installed nothing opens,
  // and nothing failed).
  static bool Open(const std::string& url);
  // Installs the opener (an empty function removes it).
  static void SetOpener(Opener opener);
  // Every link asked for so far, in order.
  static const std::vector<std::string>& Requested();
  // Forgets the recorded links (tests).
  static void ClearRequested();
};
