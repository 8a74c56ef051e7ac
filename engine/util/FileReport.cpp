/*
 * Logs a failed read, staying silent when the file is absent.
 */
#include "engine/util/FileReport.h"

#include "engine/report/DebugLog.h"
#include "platform/files/Files.h"

#include <string>

void LogUnreadableFile(const char* what, std::string_view gamePath) {
  if (!plat::FileExists(gamePath)) return;
  // A string_view need not end in a NUL, which %s requires.
  const std::string path(gamePath);
  DebugPrint("%s %s not read: %s", what, path.c_str(), plat::LastFileError().c_str());
}
