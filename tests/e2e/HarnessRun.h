#pragma once
// Runs tumblewisp-harness on a script in a private copy of the generated
// data tree and a private settings folder, and keeps what it printed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace e2e {

struct RunResult {
  int exitCode = -1;
  std::vector<std::string> dumps;  // the JSON lines, in order
  std::string output;              // all of standard output
  std::string errors;              // what went to standard error
};

class HarnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tw-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mRoot = pattern;
    mData = mRoot + "/data";
    ASSERT_EQ(Shell("cp -r '" TW_DATA_DIR "' '" + mData + "'"), 0);
  }
  void TearDown() override { (void)Shell("rm -rf '" + mRoot + "'"); }

  static int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  RunResult Run(const std::string& script, const std::string& extraOptions = "") {
    const std::string scriptFile = mRoot + "/script.txt";
    std::ofstream(scriptFile) << script;
    const std::string out = mRoot + "/out.txt", err = mRoot + "/err.txt";
    RunResult result;
    result.exitCode = Shell(std::string("'") + TW_HARNESS + "' --data '" + mData + "' --config '" +
                            mRoot + "/config' --script '" + scriptFile + "' " + extraOptions +
                            " > '" + out + "' 2> '" + err + "'");
    std::ifstream outStream(out);
    for (std::string line; std::getline(outStream, line);) {
      if (!line.empty() && line[0] == '{') result.dumps.push_back(line);
      result.output += line + "\n";
    }
    std::stringstream errText;
    errText << std::ifstream(err).rdbuf();
    result.errors = errText.str();
    return result;
  }

  std::string mRoot;  // the test's folder
  std::string mData;  // the copy of the data tree
};

// The fixture of the tests that run the game in this process (through
// harness::Harness): a private copy of the generated data tree in mRoot's
// "data", and the working folder the test began in entered again at the
// end, since the harness enters the data folder. `Base` is
// ::testing::Test, or a ::testing::TestWithParam for a table of cases.
template <typename Base = ::testing::Test>
class InProcessTest : public Base {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tw-e2e-game-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mRoot = pattern;
    ASSERT_EQ(std::system(("cp -r '" TW_DATA_DIR "' '" + mRoot + "/data'").c_str()), 0);
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    mCaller = cwd;
  }
  void TearDown() override {
    if (!mCaller.empty()) (void)chdir(mCaller.c_str());
    (void)std::system(("rm -rf '" + mRoot + "'").c_str());
  }

  std::string mRoot;    // the test's folder
  std::string mCaller;  // the working folder the test began in
};

// Whether the JSON line holds the fragment (the harness writes no blanks).
inline bool Has(const std::string& json, const std::string& fragment) {
  return json.find(fragment) != std::string::npos;
}

// The number after "name": in the JSON line; -1 when absent or null.
inline double NumberOf(const std::string& json, const std::string& name) {
  const std::string key = "\"" + name + "\":";
  const size_t at = json.find(key);
  if (at == std::string::npos) return -1.0;
  const char* start = json.c_str() + at + key.size();
  char* end = nullptr;
  const double value = std::strtod(start, &end);
  return end == start ? -1.0 : value;
}

}  // namespace e2e
