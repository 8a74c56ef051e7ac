/*
 * Fills fixed text buffers at construction and hands out pointers into them, so later readers need
 * no allocation. Global builds the instance on first use and records it in gCurrent; Current only
 * reads that pointer. NoteGraphicsDriver replaces the three driver texts later, and only together.
 */
#include "engine/report/SystemInfo.h"

#include "platform/crash/SystemProbe.h"

#include <cstdio>
#include <cstring>

namespace {

const SystemInfo* gCurrent = nullptr;  // the global instance once built; not owned

constexpr const char* kUnknown = "(unknown)";
constexpr const char* kNotFound = "(not found)";

void Keep(char (&buffer)[SystemInfo::kTextBytes], const std::string& text) {
  // Cuts a text longer than 255 bytes and terminates it either way.
  std::snprintf(buffer, sizeof(buffer), "%s", text.c_str());
}

}  // namespace

SystemInfo::SystemInfo() {
  Keep(mOsVersion, plat::OsDescription());
  Keep(mSdl, plat::LibraryVersion("SDL2"));
  Keep(mOpenMpt, plat::LibraryVersion("libopenmpt"));
  Keep(mVorbisIdec, plat::LibraryVersion("libvorbisidec"));
  Keep(mGlVendor, kUnknown);
  Keep(mGlRenderer, kUnknown);
  Keep(mGlVersion, kUnknown);
}

SystemInfo::~SystemInfo() {
  // Only the registered instance clears the pointer, so destroying another SystemInfo leaves
  // Current unchanged.
  if (gCurrent == this) gCurrent = nullptr;
}

SystemInfo& SystemInfo::Global() {
  static SystemInfo info;
  gCurrent = &info;
  return info;
}

const SystemInfo* SystemInfo::Current() { return gCurrent; }

const char* SystemInfo::ProductVersion(const char* library) const {
  if (library == nullptr) return kNotFound;
  if (std::strcmp(library, "SDL2") == 0) return mSdl;
  if (std::strcmp(library, "libopenmpt") == 0) return mOpenMpt;
  if (std::strcmp(library, "libvorbisidec") == 0) return mVorbisIdec;
  return kNotFound;
}

void SystemInfo::NoteGraphicsDriver() {
  plat::GlStrings strings;
  if (!plat::CurrentGlStrings(&strings)) return;
  Keep(mGlVendor, strings.vendor);
  Keep(mGlRenderer, strings.renderer);
  Keep(mGlVersion, strings.version);
}
