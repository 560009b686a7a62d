// The command line: any words parse to options or end with exit code 0 (help) or 2, never
// a crash; the words are the input split at NUL bytes.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "fuzz/support/FuzzWorld.h"

using fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words{"roe-roller"};
  std::string word;
  for (size_t i = 0; i < size && words.size() < 64; ++i) {
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(data[i]);
    }
  }
  words.push_back(word);
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  // CLI11 prints help and errors; keep the fuzzer's output readable.
  std::FILE* out = std::freopen("/dev/null", "w", stdout);
  (void)out;
  app::Options options;
  const int code = app::ParseOptions(static_cast<int>(words.size()), argv.data(), options);
  Require(code == -1 || code == 0 || code == 2, "the command line ends with 0 or 2, or parses");
  if (code == -1) {
    Require(options.frames != 0, "--frames is positive when given");
    Require(options.screenshot.empty() || options.screenshot.find('\0') == std::string::npos, "a plain screenshot path");
  }
  return 0;
}
