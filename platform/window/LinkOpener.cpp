#include "platform/window/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace plat {
namespace {

bool gRecording = false;      // links are recorded, not opened
bool gRecordedResult = true;  // what OpenLink returns while recording
std::vector<std::string> gLinks;

}  // namespace

bool OpenLink(const char* link) {
  // A link that starts with '-' would be read as an option by the opener.
  if (link == nullptr || link[0] == '\0' || link[0] == '-') return false;
  if (gRecording) {
    gLinks.emplace_back(link);
    return gRecordedResult;
  }
  // Started in a child that exits at once, so the opener is not left as our
  // zombie and nothing waits for the browser.
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(link), nullptr};
    pid_t opener = 0;
    const int rc = posix_spawnp(&opener, "xdg-open", nullptr, nullptr, argv, environ);
    _exit(rc == 0 ? 0 : 1);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void SetLinkRecording(bool on, bool result) {
  gRecording = on;
  gRecordedResult = result;
}

const std::vector<std::string>& RecordedLinks() { return gLinks; }
void ClearRecordedLinks() { gLinks.clear(); }

}  // namespace plat
