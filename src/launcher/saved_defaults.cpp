/*
 * Scans the current folder for names made of a fixed prefix and a six-character suffix, renames a
 * single match to the defaults name, and turns each outcome into lines for the caller.
 */
#include "launcher/saved_defaults.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace orva {

namespace {

constexpr std::string_view kDefaults = "ORVA_DEF.DAT";
constexpr std::string_view kSaved = "ORVA_DEF.DAT.user.";
constexpr std::size_t kSuffix = 6;  // the run script's mktemp suffix

}  // namespace

std::vector<std::string> put_back_saved_defaults() {
  namespace fs = std::filesystem;
  std::vector<std::string> saved;
  std::error_code ec;
  // An error ends the loop just as the last entry does; names found before it still count.
  for (fs::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The length test makes 18 + 6 = 24 characters the only match.
    if (name.size() == kSaved.size() + kSuffix && name.starts_with(kSaved)) saved.push_back(name);
  }
  if (saved.empty()) return {};
  // Directory order is unspecified, so sorting keeps the message the same from run to run.
  std::sort(saved.begin(), saved.end());
  if (saved.size() > 1) {
    std::string names;
    for (const std::string& s : saved) names += (names.empty() ? "" : " ") + s;
    return {"Saved defaults files left by runs that did not end: " + names,
            "Put the right one back as " + std::string(kDefaults) + " by hand."};
  }
  fs::rename(saved.front(), std::string(kDefaults), ec);
  if (ec) {
    return {"The saved defaults file " + saved.front() + " could not be put back as " +
            std::string(kDefaults) + ": " + ec.message()};
  }
  return {std::string(kDefaults) + " put back from " + saved.front() +
          ", left by a run that did not end"};
}

}  // namespace orva
