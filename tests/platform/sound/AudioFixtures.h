#pragma once
// Helpers of the audio tests: a manual-mode output whose mix is read from
// memory, a scratch folder for fixture files, and simple measures of a mix.

#include "platform/sound/AudioOutput.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace audiotest {

// Renders `frames` stereo frames of the output mixer.
inline std::vector<int16_t> Render(int32_t frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
  plat::OutputMixer().Fill(out.data(), frames);
  return out;
}

// Sum of squares of a stretch of samples, scaled to full scale 1.0.
inline double Energy(const std::vector<int16_t>& mix) {
  double sum = 0.0;
  for (int16_t s : mix) sum += (s / 32768.0) * (s / 32768.0);
  return sum;
}

// A fresh folder under the system's temporary folder, removed at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tw-audio-XXXXXX").string();
    mPath = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!mPath.empty()) std::filesystem::remove_all(mPath, ec);
  }
  const std::string& Path() const { return mPath; }
  std::string File(const std::string& name) const { return mPath + "/" + name; }

 private:
  std::string mPath;  // host path; empty when it could not be made
};

}  // namespace audiotest
