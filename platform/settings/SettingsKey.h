#pragma once
// The program's registry key, kept as a text file of typed values. The key
// "SOFTWARE\Oakhollow\Tumblewisp" is the file "Oakhollow/Tumblewisp.settings"
// below a config folder (a leading "SOFTWARE" component is dropped):
//
// - the machine-wide folder, the first entry of $XDG_CONFIG_DIRS (default
//   /etc/xdg) that holds the file, is used when the file there exists and
//   may be rewritten by this user (an older installation's key);
// - otherwise the user's folder, $XDG_CONFIG_HOME or else ~/.config, where
//   the file is created on the first open.
//
// The file is read once when the key is opened, and written back (to a
// temporary file, then renamed) when it is closed after a change. A file
// that cannot be parsed opens as an empty key, so every reader keeps its
// defaults; the next write keeps the unreadable file aside as
// "<name>.settings.bad" and replaces it with a valid one. A file that exists
// but cannot be read leaves the key unusable: nothing is read or written.
//
// Value names match without regard to ASCII case, as registry names do. The
// file format, one value per line after the "[key path]" line:
//   "Screen Width"=dword:00000280        a DWORD (type 4)
//   "Fullscreen"=hex:01                  binary bytes (type 3)
//   "LOGO1"="<IMAGE>x.png</IMAGE>"       a text with its zero (type 1)
//   "Other"=hex(7):41,00                 bytes of any other type number
// Names and texts escape '\' and '"' with a backslash and any other byte
// outside 32..126 as \xHH. Blank lines and lines starting with ';' or '#'
// are ignored.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Value type numbers, the registry's.
constexpr uint32_t kSettingText = 1;
constexpr uint32_t kSettingBinary = 3;
constexpr uint32_t kSettingDword = 4;

struct SettingValue {
  std::string mName;           // as first stored; matched without regard to case
  uint32_t mType = 0;          // kSetting* or any other type number
  std::vector<uint8_t> mData;  // the value's bytes
};

// The text form of a key's values, and back. Parsing fails (false, `out`
// empty) on any line that is not a value, a comment or blank, and on a
// missing "[...]" first line.
std::string FormatSettings(std::string_view keyPath, const std::vector<SettingValue>& values);
[[nodiscard]] bool ParseSettings(std::string_view text, std::vector<SettingValue>& out);

// The settings file of a key under the user's config folder and under the
// machine-wide one; empty when there is no such folder.
std::string UserSettingsPath(std::string_view keyPath);
std::string MachineSettingsPath(std::string_view keyPath);

class SettingsKey {
 public:
  enum class Where {
    kClosed,   // not open, or the open failed
    kMachine,  // the machine-wide file
    kUser,     // the user's file
  };

  SettingsKey() = default;
  SettingsKey(const SettingsKey&) = delete;
  SettingsKey& operator=(const SettingsKey&) = delete;
  ~SettingsKey();  // closes (and so writes) an open key

  // Opens the key (see above). False when it could neither be opened nor
  // created; every query and set then fails.
  [[nodiscard]] bool Open(std::string_view keyPath);
  // Writes pending changes and closes. Safe to call when closed. False when
  // the changes could not be written (LastFileError tells why); the file
  // then stays as it was.
  bool Close();
  Where Location() const { return mWhere; }
  bool IsOpen() const { return mWhere != Where::kClosed; }

  // A registry query: with `buffer` null, only the type and size are given.
  // Otherwise `*size` is the buffer's capacity on entry; when the value is
  // larger the query fails with `*size` set to the value's size, else the
  // bytes are copied and `*size` is their count. `type` may be null. False
  // when the key is not open or holds no such value.
  [[nodiscard]] bool Query(std::string_view name, uint32_t* type, void* buffer,
                           uint32_t* size) const;
  // Creates or replaces a value. False when the key is not open.
  [[nodiscard]] bool Set(std::string_view name, uint32_t type, const void* data, uint32_t size);
  // Writes the values now (Close does it too). False when the write failed;
  // the file on disk is then as it was.
  [[nodiscard]] bool Flush();

 private:
  const SettingValue* Find(std::string_view name) const;

  Where mWhere = Where::kClosed;     // which file is open
  std::string mKeyPath;              // the key path, for the file's first line
  std::string mFilePath;             // host path of the open file
  std::vector<SettingValue> mValues; // the key's values, in file order
  bool mDirty = false;               // values changed since the last write
  bool mCorrupt = false;             // the file on disk could not be parsed
};

}  // namespace plat
