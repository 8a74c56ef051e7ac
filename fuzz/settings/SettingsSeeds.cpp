// Writes the seed corpus of the settings target: key files as the key
// writes them (every value type) and as a person might edit them
// (comments, CR LF, blanks, escapes, a repeated name).
//   fuzz_settings_seeds <corpus folder> [<sample-data folder>]
#include "fuzz/util/Seeds.h"
#include "platform/settings/SettingsKey.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (!fuzz::HasCorpusArgument(argc, argv)) return 2;
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "settings";
  std::vector<plat::SettingValue> values = {
      {"Screen Width", plat::kSettingDword, {0x80, 0x02, 0, 0}},
      {"Fullscreen", plat::kSettingBinary, {1}},
      {"LOGO1", plat::kSettingText, {'<', 'I', 'M', 'A', 'G', 'E', '>', 'x', '"', '\\', 0}},
      {"Other \x01\xff", 7, {0x41, 0, 0x42, 0, 0, 0}},
      {"Empty", plat::kSettingBinary, {}},
      {"Odd Dword", plat::kSettingDword, {1, 2}},
  };
  bool ok = fuzz::WriteSeed(folder, "written.settings",
                            plat::FormatSettings("SOFTWARE\\Oakhollow\\Tumblewisp", values));
  ok &= fuzz::WriteSeed(folder, "edited.settings",
                        std::string("; edited by hand\r\n"
                                    "\r\n"
                                    "  [SOFTWARE\\Oakhollow\\Tumblewisp]  \r\n"
                                    "# a comment\r\n"
                                    "\t\"Sound Volume\"=dword:0000004b\r\n"
                                    "\"sound volume\"=dword:00000050\r\n"
                                    "\"Name \\\"quoted\\\"\"=\"a\\x09b\\\\c\"\r\n"
                                    "\"Bytes\"=hex(0):\r\n"
                                    "\"Big\"=hex(ffffffff):ff,00\n"));
  ok &= fuzz::WriteSeed(folder, "header-only.settings", std::string("[x]"));
  return ok ? 0 : 1;
}
