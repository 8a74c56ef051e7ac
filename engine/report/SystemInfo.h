#pragma once
// SystemInfo: what the crash report says about the machine, gathered ahead
// of time and kept in fixed buffers, because the report is written from a
// signal handler that may not read files or allocate. One global instance,
// built with the program's other global objects before the App
// (SystemInfo::Global()).
//
// The system text and the library versions are read when it is built; the
// OpenGL driver's strings once a context exists (NoteGraphicsDriver, called
// after the graphics device is made); until then they read "(unknown)".

#include <cstddef>

class SystemInfo {
 public:
  static constexpr size_t kTextBytes = 256;  // each text's buffer, zero included

  SystemInfo();
  SystemInfo(const SystemInfo&) = delete;
  SystemInfo& operator=(const SystemInfo&) = delete;
  virtual ~SystemInfo();

  // The one global instance.
  static SystemInfo& Global();
  // The global instance when it has been built, else null (never builds it).
  static const SystemInfo* Current();

  // The operating system: kernel and distribution.
  const char* OsVersion() const { return mOsVersion; }
  // The version of a library the program runs on, by name: "SDL2",
  // "libopenmpt", "libvorbisidec"; "(not found)" for any other.
  const char* ProductVersion(const char* library) const;

  // Takes the vendor, renderer and version of the OpenGL context current on
  // this thread; keeps the old ones when there is none.
  void NoteGraphicsDriver();
  const char* GlVendor() const { return mGlVendor; }
  const char* GlRenderer() const { return mGlRenderer; }
  const char* GlVersion() const { return mGlVersion; }

 private:
  char mOsVersion[kTextBytes];   // "Linux <release> <machine> - <distribution>"
  char mSdl[kTextBytes];         // library versions, "(not found)" when unknown
  char mOpenMpt[kTextBytes];
  char mVorbisIdec[kTextBytes];
  char mGlVendor[kTextBytes];    // the driver's strings; "(unknown)" before NoteGraphicsDriver
  char mGlRenderer[kTextBytes];
  char mGlVersion[kTextBytes];
};
