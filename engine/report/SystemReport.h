#pragma once
// The crash report's system report: one element after the other, nothing
// between them, in this order:
//   PRODUCT           the App's title
//   VERSION           the App's version text
//   RUNTIME           time since the App was built, "hh:mm:ss" (hours unbounded)
//   FULLSCREEN        "true" or "false"
//   DXDISPLAY         the name of the display format in use (the full-screen
//                     format in full screen, the desktop's when windowed)
//   RESOLUTION        "<width> x <height> : <16 or 32>" (the colour mode)
//   SAFEMODE          "true" or "false"
//   OS                the operating system (SystemInfo::OsVersion)
//   DDRAW, D3D8, D3D9 the OpenGL driver: vendor, renderer and version
//   DSOUND            the sound libraries: "SDL <v>, libvorbisidec <v>"
//   DPLAY             the music library: "libopenmpt <v>"
//   CURRENTOBJECT     the App's current-object text
//   CURRENTOPERATION  the App's current-operation text
//   EXTENDED_INFO     the App's last start-up step
// The element names are the ones the bug-report server has always read;
// the display and library elements carry this system's counterparts.
// Values are XML-escaped. Without an App the report is "(null)"; without a
// graphics object the display fields read "(none)".
//
// WriteSystemReport is async-signal-safe (the crash handler calls it): it
// reads the App's plain fields directly and every pointer it follows
// through plat::SafeRead, so a stale pointer gives "(unreadable)" instead of
// a second fault.

#include "engine/util/String.h"

#include <cstddef>

class App;
class ReportText;
class SystemInfo;

// Appends the report of `app` (null: "(null)") to `out`, with the machine's
// texts from `info` (null: "(unknown)").
void WriteSystemReport(const App* app, const SystemInfo* info, ReportText& out);

// The report as a String, with the global SystemInfo when it has been built.
String SystemReport(const App* app);
