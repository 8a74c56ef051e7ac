// The program's entry. The global objects are built here in their order and
// destroyed in the reverse order when main returns: function-local statics
// end in the reverse order of their construction, so the App, built last,
// is destroyed first.

#include "engine/app/App.h"
#include "engine/graphics/Graphics.h"
#include "engine/util/AngleMath.h"
#include "engine/util/Random.h"

#include <cstdio>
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
  // The shared Format buffer has static storage and needs no building.
  Random::Global();     // seeded from the tick count
  AngleMath::Global();
  static App app;

  app.mTitle = "Tumblewisp";
  std::snprintf(app.mKeyName, sizeof(app.mKeyName), "Oakhollow\\%s", app.mTitle);
  app.mFullscreen = false;

  const std::string commandLine = JoinArguments(argc, argv);
  app.Initialize(nullptr, commandLine.c_str());
  // Without a render device nothing can be shown: the box has told why.
  if (app.mGraphics == nullptr || app.mGraphics->mFailed) return 1;
  app.ShowSplash();
  app.Run();
  app.mQuit = true;
  app.SaveSettings();
  return 0;
}
