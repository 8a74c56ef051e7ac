#include "platform/window/LinkOpener.h"

#include "platform/window/Dialogs.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace plat {

bool OpenLink(const char* link) {
  // A link that starts with '-' would be read as an option by the opener.
  if (link == nullptr || link[0] == '\0' || link[0] == '-') return false;
  Dialogs* dialogs = DialogsInUse();
  return dialogs != nullptr && dialogs->OpenLink(link);
}

const std::vector<std::string>& RecordedLinks() {
  static const std::vector<std::string> kNone;
  const DialogRecorder* recorder = DialogRecorderInUse();
  return recorder != nullptr ? recorder->mLinks : kNone;
}

void ClearRecordedLinks() {
  if (DialogRecorder* recorder = DialogRecorderInUse()) recorder->mLinks.clear();
}

bool DesktopDialogs::OpenLink(const char* link) {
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

}  // namespace plat
