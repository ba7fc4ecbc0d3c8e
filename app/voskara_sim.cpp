// voskara-sim: the program with every link port wired to one virtual TI-92
// whose memory is a directory, so that every function can be tried without
// a calculator.
//
//   voskara-sim [--calc DIR] [--trace FILE] [option]
//
// DIR (default ./virtual-ti92) holds the calculator's variables as TI-92
// variable files: what the program sends is saved there. When the program
// is receiving and the calculator has been idle for half a second, it sends
// every variable file of DIR/outbox in name order, then EOT. With --trace,
// every packet is logged to FILE as one readable line.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/program_main.h"
#include "sim/outbox.h"
#include "sim/simulated_ports.h"
#include "sim/variable_file.h"
#include "sim/virtual_ti92.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::string dir = "./virtual-ti92";
  std::string tracePath;
  std::vector<char*> args = {argv[0]};
  int next = 1;
  for (; next < argc; next += 2) {
    const std::string option = argv[next];
    if (option != "--calc" && option != "--trace") break;
    if (next + 1 >= argc) {
      std::cerr << "usage: voskara-sim [--calc DIR] [--trace FILE] [option]\n";
      return 1;
    }
    (option == "--calc" ? dir : tracePath) = argv[next + 1];
  }
  for (; next < argc; ++next) args.push_back(argv[next]);
  args.push_back(nullptr);

  std::error_code error;
  fs::create_directories(fs::path(dir) / "outbox", error);
  if (error) {
    std::cerr << "voskara-sim: " << dir << ": " << error.message() << '\n';
    return 1;
  }
  sim::VirtualTi92 calc;
  calc.LoadFromDirectory(dir);
  calc.SetOnStored([dir](const sim::Variable& var) { sim::WriteVariableFile(dir, var); });
  sim::SendOutboxWhenIdle(calc, (fs::path(dir) / "outbox").string());
  std::ofstream trace;
  if (!tracePath.empty()) {
    trace.open(tracePath, std::ios::app);
    if (!trace) {
      std::cerr << "voskara-sim: cannot write " << tracePath << '\n';
      return 1;
    }
    calc.SetTrace([&trace](const std::string& line) { trace << line << std::endl; });
  }
  sim::SimulatedPorts ports(calc);
  ports.SetFollowPc(true);
  return app::RunProgramMain(static_cast<int>(args.size() - 1), args.data(),
                             [&ports] { ports.RouteAll(); });
}
