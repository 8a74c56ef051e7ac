/*
 * Keeps a registry-style key as a text file: Open picks a file and parses it into a list of values
 * in memory, Query and Set work on that list alone, and Flush formats the whole list and replaces
 * the file if something was set. Close calls Flush first and then resets the object; Open and the
 * destructor both go through Close, so pending changes get their write before a key is reused or
 * destroyed. FormatSettings and ParseSettings are a matched pair: what one writes the other must
 * accept, so change them together.
 */
#include "platform/settings/SettingsKey.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/LittleEndian.h"
#include "platform/files/Files.h"
#include "platform/files/UserFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

constexpr size_t kMaxFileBytes = 4u << 20;  // a larger file is taken as corrupt
constexpr const char* kFileSuffix = ".settings";

// Folds A to Z by hand, so the result doesn't depend on the locale and bytes above 127 must match
// exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char ca = static_cast<unsigned char>(a[i]);
    unsigned char cb = static_cast<unsigned char>(b[i]);
    if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca + 32);
    if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb + 32);
    if (ca != cb) return false;
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendHexByte(std::string& out, uint8_t byte) {
  static const char kDigits[] = "0123456789abcdef";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 15];
}

// Escaping all but printable ASCII keeps a name or text on one line whatever bytes it holds: a
// line feed becomes \x0a, so ParseSettings can't take it for the end of the line.
void AppendQuoted(std::string& out, const uint8_t* bytes, size_t count) {
  out += '"';
  for (size_t i = 0; i < count; ++i) {
    uint8_t c = bytes[i];
    if (c == '\\' || c == '"') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 32 || c > 126) {
      out += "\\x";
      AppendHexByte(out, c);
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

// Reads a quoted text at `pos` (which must be at the opening quote) and moves
// `pos` past the closing one. False on a missing quote or a bad escape.
bool ParseQuoted(std::string_view line, size_t& pos, std::string& out) {
  if (pos >= line.size() || line[pos] != '"') return false;
  ++pos;
  out.clear();
  while (pos < line.size()) {
    char c = line[pos++];
    if (c == '"') return true;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (pos >= line.size()) return false;
    char escaped = line[pos++];
    if (escaped == '\\' || escaped == '"') {
      out += escaped;
    } else if (escaped == 'x' && pos + 1 < line.size() && HexDigit(line[pos]) >= 0 &&
               HexDigit(line[pos + 1]) >= 0) {
      out += static_cast<char>(HexDigit(line[pos]) * 16 + HexDigit(line[pos + 1]));
      pos += 2;
    } else {
      return false;
    }
  }
  return false;
}

// Reads 1 to 8 hex digits as a number.
bool ParseHexNumber(std::string_view text, uint32_t& out) {
  // Eight digits are the most that fit in 32 bits, so the sum below can't overflow.
  if (text.empty() || text.size() > 8) return false;
  out = 0;
  for (char c : text) {
    int digit = HexDigit(c);
    if (digit < 0) return false;
    out = out * 16 + static_cast<uint32_t>(digit);
  }
  return true;
}

// Reads "aa,bb,cc" (or nothing) as bytes.
bool ParseHexBytes(std::string_view text, std::vector<uint8_t>& out) {
  out.clear();
  if (text.empty()) return true;
  size_t pos = 0;
  for (;;) {
    // A pair must follow the start and each comma, so a trailing comma, as in "41,", fails here.
    if (pos + 2 > text.size()) return false;
    int high = HexDigit(text[pos]);
    int low = HexDigit(text[pos + 1]);
    if (high < 0 || low < 0) return false;
    out.push_back(static_cast<uint8_t>(high * 16 + low));
    pos += 2;
    if (pos == text.size()) return true;
    if (text[pos] != ',') return false;
    ++pos;
  }
}

// Splits name and data at the '=' after the closing quote, then picks the type by the prefix of
// the data. A name may itself hold '=', since ParseQuoted has already passed it. On failure the
// value may be half filled, so the caller must drop it.
bool ParseValueLine(std::string_view line, SettingValue& value) {
  size_t pos = 0;
  if (!ParseQuoted(line, pos, value.mName)) return false;
  if (pos >= line.size() || line[pos] != '=') return false;
  std::string_view rest = line.substr(pos + 1);
  if (rest.substr(0, 6) == "dword:") {
    uint32_t number = 0;
    // The prefix and eight digits make 14 characters; shorter numbers are refused, which matches
    // the %08x in FormatSettings.
    if (rest.size() != 14 || !ParseHexNumber(rest.substr(6), number)) return false;
    value.mType = kSettingDword;
    value.mData.assign(4, 0);
    // Stored as little-endian bytes: 00000280 becomes 80 02 00 00.
    le::WriteU32(value.mData.data(), number);
    return true;
  }
  if (rest.substr(0, 4) == "hex:") {
    value.mType = kSettingBinary;
    return ParseHexBytes(rest.substr(4), value.mData);
  }
  if (rest.substr(0, 4) == "hex(") {
    size_t close = rest.find("):");
    if (close == std::string_view::npos || !ParseHexNumber(rest.substr(4, close - 4), value.mType)) {
      return false;
    }
    return ParseHexBytes(rest.substr(close + 2), value.mData);
  }
  std::string text;
  size_t textPos = 0;
  if (!ParseQuoted(rest, textPos, text) || textPos != rest.size()) return false;
  value.mType = kSettingText;
  value.mData.assign(text.begin(), text.end());
  // The quoted form leaves out the ending zero; it is put back here so that the data has the bytes
  // that were set.
  value.mData.push_back(0);
  return true;
}

// True for text that ends in its single zero; a lone zero counts too and is written as an empty
// pair of quotes. Text without the ending zero would gain one when read back from the quoted form,
// so FormatSettings writes it as hex(1): bytes instead.
bool IsTextValue(const SettingValue& value) {
  if (value.mType != kSettingText || value.mData.empty() || value.mData.back() != 0) return false;
  return memchr(value.mData.data(), 0, value.mData.size() - 1) == nullptr;
}

// "Oakhollow/Tumblewisp.settings" for "SOFTWARE\Oakhollow\Tumblewisp"; empty
// when the key names nothing.
std::string RelativeSettingsFile(std::string_view keyPath) {
  std::vector<std::string> components;
  size_t pos = 0;
  while (pos <= keyPath.size()) {
    size_t end = keyPath.find_first_of("\\/", pos);
    if (end == std::string_view::npos) end = keyPath.size();
    std::string_view component = keyPath.substr(pos, end - pos);
    pos = end + 1;
    if (component.empty()) continue;
    // SOFTWARE is dropped only when a separator follows it; a path that is just that word keeps it
    // and gives SOFTWARE.settings.
    if (components.empty() && EqualsNoCase(component, "SOFTWARE") && pos <= keyPath.size()) {
      continue;
    }
    std::string safe(component);
    // A component of dots would name the current or parent folder in the host path, so it becomes
    // an underscore.
    if (safe == "." || safe == "..") safe = "_";
    for (char& c : safe) {
      // A zero byte would cut the host path short once it is passed as a C string.
      if (c == '\0') c = '_';
    }
    components.push_back(safe);
  }
  std::string out;
  for (const std::string& component : components) {
    if (!out.empty()) out += '/';
    out += component;
  }
  return out.empty() ? out : out + kFileSuffix;
}

std::string UserConfigFolder() { return UserBaseFolder("XDG_CONFIG_HOME", ".config"); }

// Creates every missing folder above `filePath`.
bool MakeParentFolders(const std::string& filePath) {
  const size_t slash = filePath.rfind('/');
  return slash == 0 || slash == std::string::npos || MakeFolders(filePath.substr(0, slash));
}

// A regular file this user may read and replace (the folder must be
// writable for the rename).
bool IsReplaceableFile(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  std::string folder = path.substr(0, path.rfind('/'));
  if (folder.empty()) folder = "/";
  return access(path.c_str(), R_OK | W_OK) == 0 && access(folder.c_str(), W_OK) == 0;
}

}  // namespace

// ---------------------------------------------------------------------------

std::string FormatSettings(std::string_view keyPath, const std::vector<SettingValue>& values) {
  std::string out = "[";
  out += keyPath;
  out += "]\n";
  for (const SettingValue& value : values) {
    AppendQuoted(out, reinterpret_cast<const uint8_t*>(value.mName.data()), value.mName.size());
    out += '=';
    // A DWORD of any size but four bytes goes on to the hex(4): form, which keeps its bytes as
    // they are.
    if (value.mType == kSettingDword && value.mData.size() == 4) {
      char digits[16];
      const uint32_t number = le::ReadU32(value.mData.data());
      snprintf(digits, sizeof digits, "dword:%08x", number);
      out += digits;
    } else if (IsTextValue(value)) {
      AppendQuoted(out, value.mData.data(), value.mData.size() - 1);
    } else {
      if (value.mType == kSettingBinary) {
        out += "hex:";
      } else {
        char prefix[24];
        snprintf(prefix, sizeof prefix, "hex(%x):", value.mType);
        out += prefix;
      }
      for (size_t i = 0; i < value.mData.size(); ++i) {
        if (i > 0) out += ',';
        AppendHexByte(out, value.mData[i]);
      }
    }
    out += '\n';
  }
  return out;
}

bool ParseSettings(std::string_view text, std::vector<SettingValue>& out) {
  out.clear();
  bool sawHeader = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
      line.remove_suffix(1);
    }
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
      line.remove_prefix(1);
    }
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    // The first line that is neither blank nor a comment must be the header; the key path in it
    // isn't compared with anything.
    if (!sawHeader) {
      if (line.front() != '[' || line.back() != ']') return false;
      sawHeader = true;
      continue;
    }
    SettingValue value;
    if (!ParseValueLine(line, value)) {
      out.clear();
      return false;
    }
    bool replaced = false;
    for (SettingValue& existing : out) {
      // A repeated name replaces the earlier value but keeps its place and spelling, so names stay
      // unique in the list and Find can stop at its first match.
      if (EqualsNoCase(existing.mName, value.mName)) {
        existing.mType = value.mType;
        existing.mData = std::move(value.mData);
        replaced = true;
        break;
      }
    }
    if (!replaced) out.push_back(std::move(value));
  }
  return true;
}

std::string UserSettingsPath(std::string_view keyPath) {
  std::string folder = UserConfigFolder();
  std::string file = RelativeSettingsFile(keyPath);
  if (folder.empty() || file.empty()) return {};
  return folder + "/" + file;
}

std::string MachineSettingsPath(std::string_view keyPath) {
  std::string file = RelativeSettingsFile(keyPath);
  if (file.empty()) return {};
  const char* dirs = getenv("XDG_CONFIG_DIRS");
  std::string_view list = (dirs != nullptr && dirs[0] != '\0') ? dirs : "/etc/xdg";
  std::string first;
  size_t pos = 0;
  while (pos <= list.size()) {
    size_t end = list.find(':', pos);
    if (end == std::string_view::npos) end = list.size();
    std::string_view folder = list.substr(pos, end - pos);
    pos = end + 1;
    if (folder.empty() || folder[0] != '/') continue;  // relative entries are ignored
    std::string candidate = std::string(folder) + "/" + file;
    struct stat info;
    // The first folder that holds the file wins, even if IsReplaceableFile then turns it down in
    // Open; later folders are not tried.
    if (stat(candidate.c_str(), &info) == 0) return candidate;
    if (first.empty()) first = candidate;
  }
  // With no file found, this is the path in the first absolute folder, or empty if the list had
  // none.
  return first;
}

// ---------------------------------------------------------------------------

SettingsKey::~SettingsKey() { Close(); }

// mWhere is set last, after a load or a creation has succeeded, so a return of false leaves the
// key closed.
bool SettingsKey::Open(std::string_view keyPath) {
  Close();
  mKeyPath = keyPath;
  // Returns false only when the file can't be read. A damaged or oversized file still counts as
  // loaded, with no values and mCorrupt set, so that Flush knows to move it aside before writing.
  auto load = [this](const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadHostFile(path, bytes)) {
      fprintf(stderr, "settings: %s; settings are neither read nor written\n",
              LastFileError().c_str());
      return false;
    }
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (bytes.size() > kMaxFileBytes || !ParseSettings(text, mValues)) {
      fprintf(stderr, "settings: %s is damaged; every setting keeps its default\n", path.c_str());
      mValues.clear();
      mCorrupt = true;
    }
    mFilePath = path;
    return true;
  };

  std::string machinePath = MachineSettingsPath(keyPath);
  if (!machinePath.empty() && IsReplaceableFile(machinePath) && load(machinePath)) {
    mWhere = Where::kMachine;
    return true;
  }
  std::string userPath = UserSettingsPath(keyPath);
  if (userPath.empty()) return false;
  struct stat info;
  if (stat(userPath.c_str(), &info) == 0) {
    if (!load(userPath)) return false;
  } else {
    // A new file is written at once with just its header line, so a folder that can't be written
    // shows up at opening rather than at the first save.
    std::string text = FormatSettings(mKeyPath, {});
    if (!MakeParentFolders(userPath) ||
        !WriteHostFileAtomic(userPath, text.data(), text.size())) {
      fprintf(stderr, "settings: %s; settings are neither read nor written\n",
              LastFileError().c_str());
      return false;
    }
    mFilePath = userPath;
  }
  mWhere = Where::kUser;
  return true;
}

bool SettingsKey::Close() {
  bool written = true;
  // Flush must run before the resets below, as it needs mWhere, mFilePath and the values. When it
  // fails, the pending changes are dropped with the rest.
  if (mWhere != Where::kClosed && !Flush()) {
    fprintf(stderr, "settings: %s\n", LastFileError().c_str());
    written = false;
  }
  mWhere = Where::kClosed;
  mValues.clear();
  mFilePath.clear();
  mDirty = false;
  mCorrupt = false;
  return written;
}

const SettingValue* SettingsKey::Find(std::string_view name) const {
  for (const SettingValue& value : mValues) {
    if (EqualsNoCase(value.mName, name)) return &value;
  }
  return nullptr;
}

// The type is given as soon as the value is found, even when the buffer turns out too small. A
// DWORD asked for with a two-byte buffer fails with *size set to 4, so the caller can retry with
// enough room.
bool SettingsKey::Query(std::string_view name, uint32_t* type, void* buffer,
                        uint32_t* size) const {
  if (mWhere == Where::kClosed) return false;
  const SettingValue* value = Find(name);
  if (value == nullptr) return false;
  if (type != nullptr) *type = value->mType;
  uint32_t valueSize = static_cast<uint32_t>(value->mData.size());
  if (buffer == nullptr) {
    if (size != nullptr) *size = valueSize;
    return true;
  }
  if (size == nullptr) return false;
  if (*size < valueSize) {
    *size = valueSize;
    return false;
  }
  // An empty vector may give a null pointer, which memcpy must not get.
  if (valueSize > 0) memcpy(buffer, value->mData.data(), valueSize);
  *size = valueSize;
  return true;
}

bool SettingsKey::Set(std::string_view name, uint32_t type, const void* data, uint32_t size) {
  if (mWhere == Where::kClosed || (data == nullptr && size > 0)) return false;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  SettingValue* value = const_cast<SettingValue*>(Find(name));
  if (value == nullptr) {
    mValues.push_back(SettingValue{std::string(name), type, {}});
    // Find gave null, so the new element is taken; growing the list can move the values, which
    // ends pointers from earlier Find calls.
    value = &mValues.back();
  }
  value->mType = type;
  value->mData.assign(bytes, bytes + size);
  mDirty = true;
  return true;
}

bool SettingsKey::Flush() {
  if (mWhere == Where::kClosed) return false;
  if (!mDirty) return true;
  // The move comes before the write, or the new file would replace the damaged one. mCorrupt is
  // cleared once the move succeeds, so if the write then fails, a later Flush goes straight to
  // writing and leaves the .bad file alone.
  if (mCorrupt) {
    // Keep the damaged file for whoever wants to look at it.
    std::string aside = mFilePath + ".bad";
    if (rename(mFilePath.c_str(), aside.c_str()) == 0) mCorrupt = false;
  }
  std::string text = FormatSettings(mKeyPath, mValues);
  if (!WriteHostFileAtomic(mFilePath, text.data(), text.size())) return false;
  // Cleared only after a successful write, so a failed Flush can be called again.
  mDirty = false;
  return true;
}

}  // namespace plat
