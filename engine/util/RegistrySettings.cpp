/*
 * Reads and writes small typed values by name through one settings key. SetKey only records the
 * path; Open acts on it, and Close reports a failed save. Fixed-size reads go through ReadTyped,
 * which tells a missing value from one of the wrong type or size, and the Get functions turn those
 * two cases into separate fallback values. Writes go through Stored, which logs the first failure
 * after each Open.
 */
#include "engine/util/RegistrySettings.h"

#include <cstring>

#include "engine/report/DebugLog.h"
#include "platform/base/LittleEndian.h"
#include "platform/files/Files.h"
#include "platform/settings/SettingsKey.h"

RegistrySettings::RegistrySettings() : mKey(std::make_unique<plat::SettingsKey>()) {}

// Goes through Close so that a failed save at the end of the object's life is still logged.
RegistrySettings::~RegistrySettings() { Close(); }

void RegistrySettings::SetKey(const char* name) {
  // A key that is already open is not touched until the next Open. The string is replaced, so a
  // pointer obtained earlier from GetKeyPath is no longer valid.
  mKeyPath = std::make_unique<std::string>("SOFTWARE\\");
  *mKeyPath += name != nullptr ? name : "";
}

const char* RegistrySettings::GetKeyPath() const {
  return mKeyPath ? mKeyPath->c_str() : nullptr;
}

// ---------------------------------------------------------------------------

void RegistrySettings::Open() {
  mDropReported = false;
  if (!mKeyPath) {
    // Without a path there is nothing to open, and closing keeps a previously opened key from
    // staying in use.
    mKey->Close();
    return;
  }
  // A failed open is not logged here; the first write that cannot be stored reports it.
  if (mKey->Open(*mKeyPath) && mKey->Location() == plat::SettingsKey::Where::kMachine) {
    DebugPrint("Use Old Key!");
  }
}

void RegistrySettings::Close() {
  if (!mKey->Close()) DebugPrint("Settings not saved: %s", plat::LastFileError().c_str());
}

// A value that could not be stored (the key is not open: its file could not
// be read or made) is logged, once per Open so that a service writing a
// dozen values logs one line; the program goes on with them unsaved.
bool RegistrySettings::Stored(const char* name, bool stored) {
  if (!stored && !mDropReported) {
    DebugPrint("Setting \"%s\" not saved: the settings are not open", name ? name : "");
    mDropReported = true;
  }
  return stored;
}

bool RegistrySettings::IsOpen() const { return mKey->IsOpen(); }

bool RegistrySettings::UsesOldKey() const {
  return mKey->Location() == plat::SettingsKey::Where::kMachine;
}

bool RegistrySettings::HasValue(const char* name) const {
  // Queried with growing buffers and last for the size alone, so a value of
  // any size counts.
  uint8_t buffer[8];
  for (uint32_t capacity : {1u, 4u, 8u}) {
    // Set afresh on each pass because Query takes the size by pointer and may change it.
    uint32_t size = capacity;
    if (mKey->Query(name, nullptr, buffer, &size)) return true;
  }
  uint32_t size = 0;
  return mKey->Query(name, nullptr, nullptr, &size);
}

// ---------------------------------------------------------------------------

RegistrySettings::ReadResult RegistrySettings::ReadTyped(const char* name, uint32_t type,
                                                         void* out, uint32_t size) const {
  uint32_t storedType = 0;
  uint32_t storedSize = 0;
  if (!mKey->Query(name, &storedType, nullptr, &storedSize)) return ReadResult::kMissing;
  // Type and size must both match exactly, and out is not written when they differ: a table stored
  // with 12 bytes and read with 16 gives kFailed, not a partial copy.
  if (storedType != type || storedSize != size) return ReadResult::kFailed;
  uint32_t got = size;
  return mKey->Query(name, nullptr, out, &got) ? ReadResult::kOk : ReadResult::kFailed;
}

RegistrySettings::ReadResult RegistrySettings::ReadFlag(const char* name, bool& out) const {
  uint8_t byte = 0;
  ReadResult result = ReadTyped(name, plat::kSettingBinary, &byte, 1);
  // Only the byte 1 means true; 0, 2 and 255 all read as false. The caller's variable changes only
  // on kOk, which GetFlag relies on for its default.
  if (result == ReadResult::kOk) out = byte == 1;
  return result;
}

RegistrySettings::ReadResult RegistrySettings::ReadFraction(const char* name, float& out) const {
  uint8_t bytes[4] = {};
  ReadResult result = ReadTyped(name, plat::kSettingBinary, bytes, 4);
  // Decoded from little-endian bytes, so the stored form does not depend on the machine. The
  // number is not checked against any range.
  if (result == ReadResult::kOk) out = le::ReadF32(bytes);
  return result;
}

RegistrySettings::ReadResult RegistrySettings::ReadDword(const char* name, uint32_t& out) const {
  uint8_t bytes[4] = {};
  ReadResult result = ReadTyped(name, plat::kSettingDword, bytes, 4);
  if (result == ReadResult::kOk) out = le::ReadU32(bytes);
  return result;
}

RegistrySettings::ReadResult RegistrySettings::ReadTable(const char* name, void* out,
                                                         uint32_t size) const {
  return ReadTyped(name, plat::kSettingBinary, out, size);
}

// Accepts a value of any type. For a missing value size keeps what the caller had in it; after a
// failed read it is 0.
RegistrySettings::ReadResult RegistrySettings::ReadRaw(const char* name, void* out,
                                                       uint32_t capacity, uint32_t& size) const {
  uint32_t storedSize = 0;
  if (!mKey->Query(name, nullptr, nullptr, &storedSize)) return ReadResult::kMissing;
  // Query needs the room available on entry, so size starts as the capacity of out.
  size = capacity;
  if (!mKey->Query(name, nullptr, out, &size)) {
    size = 0;
    return ReadResult::kFailed;
  }
  return ReadResult::kOk;
}

bool RegistrySettings::GetFlag(const char* name, bool defaultValue, bool failedValue) const {
  bool value = defaultValue;
  ReadResult result = ReadFlag(name, value);
  // A missing value leaves the default in place. With defaultValue true and failedValue false, a
  // missing flag gives true, while one stored with four bytes gives false.
  return result == ReadResult::kFailed ? failedValue : value;
}

float RegistrySettings::GetFraction(const char* name, float defaultValue,
                                    float failedValue) const {
  float value = defaultValue;
  ReadResult result = ReadFraction(name, value);
  return result == ReadResult::kFailed ? failedValue : value;
}

uint32_t RegistrySettings::GetDword(const char* name, uint32_t defaultValue,
                                    uint32_t failedValue) const {
  uint32_t value = defaultValue;
  ReadResult result = ReadDword(name, value);
  return result == ReadResult::kFailed ? failedValue : value;
}

// ---------------------------------------------------------------------------

bool RegistrySettings::WriteFlag(const char* name, bool value) {
  // Stored as exactly one byte, 0 or 1, the size and type ReadFlag demands.
  uint8_t byte = value ? 1 : 0;
  return Stored(name, mKey->Set(name, plat::kSettingBinary, &byte, 1));
}

bool RegistrySettings::WriteFraction(const char* name, float value) {
  uint8_t bytes[4];
  le::WriteF32(bytes, value);
  return Stored(name, mKey->Set(name, plat::kSettingBinary, bytes, 4));
}

bool RegistrySettings::WriteDword(const char* name, uint32_t value) {
  uint8_t bytes[4];
  le::WriteU32(bytes, value);
  // Uses the dword type, unlike the four bytes of WriteFraction, so reading one kind as the other
  // gives kFailed.
  return Stored(name, mKey->Set(name, plat::kSettingDword, bytes, 4));
}

bool RegistrySettings::WriteTable(const char* name, const void* data, uint32_t size) {
  // ReadTable must later ask for this same size, so changing a table's layout size makes values
  // stored earlier read as kFailed.
  return Stored(name, mKey->Set(name, plat::kSettingBinary, data, size));
}
