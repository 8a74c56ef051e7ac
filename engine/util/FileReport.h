#pragma once
// Reporting of the game's file reads that fail for a reason other than the
// file's absence. Most readers treat a missing file as a normal case (an
// optional texture folder, a first start without a vertex cache); a file
// that is there and still cannot be opened or read (no permission, a
// folder of that name, an I/O error) is logged with its name and the
// system's reason.

#include <string_view>

// After a failed read of `gamePath`: logs "<what> <path> not read: <reason>"
// when the file exists. `what` names the kind of file ("Texture").
void LogUnreadableFile(const char* what, std::string_view gamePath);
