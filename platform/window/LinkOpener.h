#pragma once
// Opening a web link in the user's browser (xdg-open, started directly with
// the link as its one argument, never through a shell), through the dialogs
// in use (Dialogs.h); the headless and recording platforms only keep the
// links, answering with the recorder's mLinkResult.

#include <string>
#include <vector>

namespace plat {

// Asks the desktop to open `link`; false when it could not be started (or
// the link is empty or looks like an option).
[[nodiscard]] bool OpenLink(const char* link);
// The links of the recorder in use; empty when the dialogs do not record.
const std::vector<std::string>& RecordedLinks();
void ClearRecordedLinks();

}  // namespace plat
