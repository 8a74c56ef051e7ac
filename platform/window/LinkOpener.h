#pragma once
// Opening a web link in the user's browser (xdg-open, started directly with
// the link as its one argument, never through a shell). With recording on
// (tests) links are only kept in a list and the result is the one set.

#include <string>
#include <vector>

namespace plat {

// Asks the desktop to open `link`; false when it could not be started (or
// the link is empty or looks like an option).
[[nodiscard]] bool OpenLink(const char* link);

void SetLinkRecording(bool on, bool result = true);
const std::vector<std::string>& RecordedLinks();
void ClearRecordedLinks();

}  // namespace plat
