#pragma once
// A fresh folder under /tmp that a test runs in: the constructor creates it
// and makes it the working folder, the destructor returns to the previous
// working folder and removes it with everything in it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

class TempWorkingFolder {
 public:
  // `prefix` names the folder ("/tmp/<prefix>-XXXXXX") so leftovers are traceable.
  explicit TempWorkingFolder(const char* prefix) {
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "cannot create a temporary folder";
      return;
    }
    mRoot = pattern;
    mPrevious = std::filesystem::current_path();
    EXPECT_EQ(chdir(mRoot.c_str()), 0);
  }
  ~TempWorkingFolder() {
    if (mRoot.empty()) return;
    EXPECT_EQ(chdir(mPrevious.c_str()), 0);
    std::error_code ec;
    std::filesystem::remove_all(mRoot, ec);
  }
  TempWorkingFolder(const TempWorkingFolder&) = delete;
  TempWorkingFolder& operator=(const TempWorkingFolder&) = delete;

  const std::string& Root() const { return mRoot; }

 private:
  std::string mRoot;                // the folder; empty when it could not be made
  std::filesystem::path mPrevious;  // the working folder to return to
};
