#include "app/program_main.h"

int main(int argc, char** argv) {
  // The cable's ports: no backend is routed yet, so every port behaves as
  // one with nothing attached.
  return app::RunProgramMain(argc, argv, nullptr);
}
