// The program's entry. The global objects are built here in their order
// and destroyed in the reverse order when main returns (function-local
// statics end in the reverse order of their construction, so the game,
// built last, goes first): the debug log, the system information, the crash
// reporter, the random generator seeded from the tick count, the angle
// tables, and the GameApp. Before all of them the desktop platform is built
// and handed to the game.

#include "engine/graphics/Graphics.h"
#include "engine/report/CrashReporter.h"
#include "engine/report/DebugLog.h"
#include "engine/report/SystemInfo.h"
#include "engine/util/AngleMath.h"
#include "engine/util/Random.h"
#include "game/app/GameApp.h"
#include "platform/backend/Platform.h"

#include <cstring>
#include <string>

namespace {

// The command line as one text: the arguments joined by blanks.
std::string JoinArguments(int argc, char** argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    text += argv[i];
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  // After a crash the program is started again to show the crash window.
  if (argc == 3 && std::strcmp(argv[1], CrashReporter::kReportArgument) == 0) {
    plat::Platform desktop(plat::PlatformKind::Desktop);
    return CrashReporter::Global().RunReportProcess(argv[2], desktop.GetClock());
  }
  static plat::Platform platform(plat::PlatformKind::Desktop);
  // The printf formatter and the shared Format buffer have static storage
  // and need no building.
  static DebugLog log;
  SystemInfo::Global();
  CrashReporter::Global().EnableCrashWindow("/proc/self/exe");
  Random::Global();
  AngleMath::Global();
  static GameApp game;
  game.UsePlatform(platform);

  const std::string commandLine = JoinArguments(argc, argv);
  game.Initialize(nullptr, commandLine.c_str());
  // Without a render device nothing can be shown: the box has told why.
  if (game.mGraphics == nullptr || game.mGraphics->mFailed) return 1;
  SystemInfo::Global().NoteGraphicsDriver();  // the driver is known once the device exists
  game.Run();
  game.mQuit = true;
  game.SaveSettings();
  return 0;
}
