// tumblewisp-datagen OUTPUT_DIR: writes the complete sample-data tree the game
// runs in.
#include "tools/gen/Generator.h"

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  gen::DataTree tree(argv[1]);
  return gen::RunAll(tree) ? 0 : 1;
}
