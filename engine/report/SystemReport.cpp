/*
 * Writes the report's elements from the App and SystemInfo into a caller's ReportText.
 * WriteSystemReport copies the display fields through ReadDisplay, so a bad graphics pointer costs
 * only the display values and the rest still gets written. Plain App members are read directly,
 * which means the App pointer itself must be null or valid. SystemReport runs the same writer on a
 * heap buffer and returns the text as a String.
 */
#include "engine/report/SystemReport.h"

#include "engine/app/App.h"
#include "engine/graphics/Graphics.h"
#include "engine/report/ReportText.h"
#include "engine/report/SystemInfo.h"
#include "platform/clock/Clock.h"
#include "platform/crash/CrashHandler.h"

#include <memory>

namespace {

// Only SystemReport uses this size; its text is cut at 16383 bytes.
constexpr size_t kReportBytes = 16384;
constexpr const char* kUnknown = "(unknown)";
constexpr const char* kNone = "(none)";

// What the report reads of the graphics object, copied out safely.
struct DisplayFacts {
  bool known = false;          // the graphics object could be read
  uint32_t fullScreenFormat = 0;
  uint32_t desktopFormat = 0;
  bool colorMode16 = true;
  bool safeMode = false;
};

template <typename T>
bool ReadField(const T* field, T* out) {
  return plat::SafeRead(out, field, sizeof(T));
}

DisplayFacts ReadDisplay(const App* app) {
  DisplayFacts facts;
  Graphics* graphics = app->mGraphics;
  if (graphics == nullptr) return facts;
  // The reads stop at the first failure, and known turns true only when all four succeed. Callers
  // must test it before using the other fields, which may be partly filled.
  facts.known = ReadField(&graphics->mFullScreenFormat, &facts.fullScreenFormat) &&
                ReadField(&graphics->mDesktopMode.format, &facts.desktopFormat) &&
                ReadField(&graphics->mColorMode, &facts.colorMode16) &&
                ReadField(&graphics->mSafeMode, &facts.safeMode);
  return facts;
}

const char* Bool(bool value) { return value ? "true" : "false"; }

void RunTime(App* app, ReportText& out) {
  // The App's own clock; its tick difference in whole seconds (none before
  // the App was given its platform).
  const uint32_t elapsedMs =
      app->GetPlatform() != nullptr ? app->GetClock().Ticks() - app->mStartTick : 0;
  // 3725999 ms gives 3725 s, which the divisions below split into 1 h, 2 min and 5 s: "01:02:05".
  const uint32_t seconds = elapsedMs / 1000;
  out.Open("RUNTIME");
  out.AppendNumber(seconds / 3600, 2);
  out.Append(":");
  out.AppendNumber(seconds / 60 % 60, 2);
  out.Append(":");
  out.AppendNumber(seconds % 60, 2);
  out.Close("RUNTIME");
}

}  // namespace

void WriteSystemReport(const App* constApp, const SystemInfo* info, ReportText& out) {
  if (constApp == nullptr) {
    out.Append("(null)");
    return;
  }
  // The clock is reached through a non-const accessor; nothing is changed.
  App* app = const_cast<App*>(constApp);
  out.UntrustedTag("PRODUCT", app->mTitle);
  out.UntrustedTag("VERSION", app->mVersion.Text());
  RunTime(app, out);
  out.Tag("FULLSCREEN", Bool(app->mFullscreen));

  const DisplayFacts display = ReadDisplay(app);
  // Tells an App without a graphics object, "(none)", from one whose object could not be read.
  const char* unknownDisplay = app->mGraphics == nullptr ? kNone : "(unreadable)";
  out.Tag("DXDISPLAY", !display.known ? unknownDisplay
                       : app->mFullscreen ? Graphics::FormatName(display.fullScreenFormat)
                                          : Graphics::FormatName(display.desktopFormat));
  out.Open("RESOLUTION");
  out.AppendSigned(app->mScreenWidth);
  out.Append(" x ");
  out.AppendSigned(app->mScreenHeight);
  out.Append(" : ");
  out.AppendValue(!display.known ? unknownDisplay : display.colorMode16 ? "16" : "32");
  out.Close("RESOLUTION");
  // An absent or unreadable graphics object gives "false" here, unlike the two display elements
  // above.
  out.Tag("SAFEMODE", Bool(display.known && display.safeMode));

  out.Tag("OS", info != nullptr ? info->OsVersion() : kUnknown);
  out.Tag("DDRAW", info != nullptr ? info->GlVendor() : kUnknown);
  out.Tag("D3D8", info != nullptr ? info->GlRenderer() : kUnknown);
  out.Tag("D3D9", info != nullptr ? info->GlVersion() : kUnknown);
  out.Open("DSOUND");
  out.Append("SDL ");
  out.AppendValue(info != nullptr ? info->ProductVersion("SDL2") : kUnknown);
  out.Append(", libvorbisidec ");
  out.AppendValue(info != nullptr ? info->ProductVersion("libvorbisidec") : kUnknown);
  out.Close("DSOUND");
  out.Open("DPLAY");
  out.Append("libopenmpt ");
  out.AppendValue(info != nullptr ? info->ProductVersion("libopenmpt") : kUnknown);
  out.Close("DPLAY");

  // A null text still gets its element, with "(none)" inside.
  out.UntrustedTag("CURRENTOBJECT", app->mCurrentObject);
  out.UntrustedTag("CURRENTOPERATION", app->mCurrentOperation);
  out.UntrustedTag("EXTENDED_INFO", app->mInitStep);
}

String SystemReport(const App* app) {
  // This allocates, so a fault handler must call WriteSystemReport with a buffer of its own
  // instead.
  auto buffer = std::make_unique<char[]>(kReportBytes);
  ReportText text(buffer.get(), kReportBytes);
  WriteSystemReport(app, SystemInfo::Current(), text);
  return String(text.Text());
}
