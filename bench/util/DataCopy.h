#pragma once
// A copy of the generated data tree in a private folder under /tmp, made
// once for the whole benchmark run and removed at exit, with the folder the
// run started in: the harness enters the data folder, so each start returns
// to the caller's folder first.

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace bench {

class DataCopy {
 public:
  // `prefix` names the folder ("/tmp/<prefix>-XXXXXX") so leftovers are traceable.
  explicit DataCopy(const char* prefix) {
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return;
    mRoot = pattern;
    mData = mRoot + "/data";
    if (std::system(("cp -r '" TW_DATA_DIR "' '" + mData + "'").c_str()) != 0) mData.clear();
    char cwd[4096];
    if (getcwd(cwd, sizeof(cwd)) != nullptr) mCaller = cwd;
  }
  ~DataCopy() {
    if (!mRoot.empty()) (void)std::system(("rm -rf '" + mRoot + "'").c_str());
  }
  DataCopy(const DataCopy&) = delete;
  DataCopy& operator=(const DataCopy&) = delete;

  void Return() const {
    if (!mCaller.empty()) (void)chdir(mCaller.c_str());
  }
  // The private folder; empty when it could not be made.
  const std::string& Root() const { return mRoot; }
  // The copy of the data tree; empty when it could not be made.
  const std::string& Data() const { return mData; }

 private:
  std::string mRoot;
  std::string mData;
  std::string mCaller;
};

}  // namespace bench
