#pragma once
// The App's handle on the program's settings key ("SOFTWARE\" followed by
// the App's key name). Every reader or writer of settings opens the key,
// reads or writes single values and closes it again; nothing is kept
// between uses, so a value written by one service is seen by the next open.
//
// Value conventions shared by every user:
//   flag      binary, 1 byte   read true only when the byte is 1; written 1 or 0
//   fraction  binary, 4 bytes  an IEEE single-precision float
//   number    DWORD, 4 bytes   whole numbers, key codes, choices
//   table     binary, as declared (e.g. 80 bytes of best times and medals)
//
// A read tells a missing value (the reader keeps its default) from a value
// that exists but cannot be read as asked, because it has another type or
// size (the reader takes its "failed" value, usually 0 or false). A key that
// could not be opened reads as empty and writes to it are dropped; the
// dropped writes and a Close that cannot write the file are logged with the
// reason, and the program goes on.

#include <cstdint>
#include <memory>
#include <string>

namespace plat {
class SettingsKey;
}

class RegistrySettings {
 public:
  enum class ReadResult {
    kOk,       // the value was read
    kMissing,  // no such value (or the key is not open)
    kFailed,   // the value exists with another type or size
  };

  RegistrySettings();
  RegistrySettings(const RegistrySettings&) = delete;
  RegistrySettings& operator=(const RegistrySettings&) = delete;
  virtual ~RegistrySettings();  // closes a key left open

  // The key path becomes "SOFTWARE\" followed by `name`.
  void SetKey(const char* name);
  // The key path; null before SetKey.
  const char* GetKeyPath() const;

  // Opens the key: an older installation's machine-wide key when it exists
  // and can be written (the debug line "Use Old Key!" then tells so), else
  // the user's key, created when missing.
  void Open();
  // Writes the changes made since Open and closes the key.
  void Close();
  bool IsOpen() const;
  // True when the open key is the machine-wide one.
  bool UsesOldKey() const;

  // True when the value exists, whatever its type and size.
  bool HasValue(const char* name) const;

  ReadResult ReadFlag(const char* name, bool& out) const;
  ReadResult ReadFraction(const char* name, float& out) const;
  ReadResult ReadDword(const char* name, uint32_t& out) const;
  // A binary value of exactly `size` bytes.
  ReadResult ReadTable(const char* name, void* out, uint32_t size) const;
  // Any value of any type that fits `capacity` bytes; `size` is its length.
  ReadResult ReadRaw(const char* name, void* out, uint32_t capacity, uint32_t& size) const;

  // The reader's rule in one call: a missing value gives `defaultValue`, one
  // that cannot be read gives `failedValue`.
  bool GetFlag(const char* name, bool defaultValue, bool failedValue = false) const;
  float GetFraction(const char* name, float defaultValue, float failedValue = 0.0f) const;
  uint32_t GetDword(const char* name, uint32_t defaultValue, uint32_t failedValue = 0) const;

  // Writes; false (and nothing changed, logged) when the key is not open.
  bool WriteFlag(const char* name, bool value);
  bool WriteFraction(const char* name, float value);
  bool WriteDword(const char* name, uint32_t value);
  bool WriteTable(const char* name, const void* data, uint32_t size);

 private:
  ReadResult ReadTyped(const char* name, uint32_t type, void* out, uint32_t size) const;
  bool Stored(const char* name, bool stored);

  std::unique_ptr<plat::SettingsKey> mKey;  // the open key, owned; never null
  std::unique_ptr<std::string> mKeyPath;    // "SOFTWARE\..."; null before SetKey
  bool mDropReported = false;               // a dropped write was logged since Open
};
