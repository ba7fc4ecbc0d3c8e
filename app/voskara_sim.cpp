// voskara-sim: the program with every link port wired to one virtual
// calculator (a TI-92 unless --model says) whose memory is a directory, so
// that every function can be tried without a calculator.
//
//   voskara-sim [--calc DIR] [--trace FILE] [--model M] [option]   (options in any order)
//   voskara-sim [--calc DIR] [--trace FILE] [--model M] --serve LINK
//   voskara-sim [--calc DIR] [--model M] [PORT] [voskara's options] COMMAND ...
//
// M (92, 92p, v200, 89 or 89t; default 92) is the model the calculator
// answers as: its machine id, VER answer, lists, screen, files and Flash
// applications (DIR/*.89K and the like, kept when the PC sends one). A
// --model after the port switch or command is the command's own.
// DIR (default ./virtual-ti92) holds the calculator's variables as TI-92
// variable files: what the program sends is saved there. When the program
// is receiving and the calculator has been idle for half a second, it sends
// every variable file of DIR/outbox in name order, then EOT. Every cable,
// the USB cable (-u) too, ends at this calculator. With --trace,
// every packet is logged to FILE as one timestamped line, as by voskara. DIR/screen.pbm, when
// there, is the calculator's screen, and DIR/memory.92B its memory for
// backups; a restore writes it. With --serve, the calculator runs alone as a
// Graph Link calculator on a new pseudo-terminal whose path LINK links to,
// for any link program, until the process is stopped; it sends its outbox
// to a PC that reads once the link has been quiet for half a second.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/leading_options.h"
#include "app/program_main.h"
#include "cli/command_line.h"
#include "devices/pseudo_terminal.h"
#include "platform/terminal_guard.h"
#include "sim/calculator_directory.h"
#include "sim/flash_store.h"
#include "sim/outbox.h"
#include "sim/simulated_ports.h"
#include "sim/simulated_usb_cable.h"
#include "sim/variable_file.h"
#include "sim/virtual_ti92.h"
#include "ti92/link_commands.h"
#include "tilink/link.h"

namespace fs = std::filesystem;

namespace {

std::atomic<bool> stopServing{false};  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): set by a signal handler

void StopServing(int) { stopServing = true; }

// Over the pseudo-terminal the calculator cannot see the PC poll, so its
// user's send (the outbox) goes after any quiet half second. What the PC
// leaves unread for a moment it was not waiting for: the bytes are taken
// back and the send given up, as a calculator gives up on a PC that does
// not answer, and offered again a while later, so that a PC that starts a
// receive gets it within about two seconds.
constexpr auto kUnheardFor = std::chrono::milliseconds(50);
constexpr auto kOfferAgainAfter = std::chrono::milliseconds(1500);

class UnheardSends {
 public:
  UnheardSends(sim::VirtualTi92& calc, platform::PseudoTerminal& pty) : calc_(calc), pty_(pty) {}
  void Tick() {
    const auto now = std::chrono::steady_clock::now();
    const size_t unread = pty_.UnreadBySlave();
    if (unread == 0 || unread != unread_ || !calc_.sending()) {
      unread_ = unread;
      since_ = now;
      return;
    }
    if (now - since_ < kUnheardFor) return;
    pty_.DropUnreadBySlave();
    calc_.LinkTimedOut();
    unread_ = 0;
    offerAgain_ = now + kOfferAgainAfter;
  }
  bool MayOffer() const { return std::chrono::steady_clock::now() >= offerAgain_; }

 private:
  sim::VirtualTi92& calc_;
  platform::PseudoTerminal& pty_;
  size_t unread_ = 0;
  std::chrono::steady_clock::time_point since_;
  std::chrono::steady_clock::time_point offerAgain_;
};

// With --fault checksums: the calculator's DATA packets reach the PC with
// their checksum spoilt, for trying how a program meets damaged data.
class ChecksumSpoiler {
 public:
  explicit ChecksumSpoiler(bool on) : on_(on) {}
  void Pass(std::vector<uint8_t>& bytes) {
    for (uint8_t& byte : bytes) {
      if (!on_) return;
      if (left_ > 0) {
        if (--left_ == 0 && data_) byte = static_cast<uint8_t>(~byte);
        continue;
      }
      header_.push_back(byte);
      if (header_.size() < 4) continue;
      // The header: machine, command, 16-bit length; then data and checksum.
      data_ = header_[1] == ti92::kCmdData;
      left_ = ti92::CarriesData(header_[1]) ? size_t{header_[2]} + size_t{header_[3]} * 256 + 2 : 0;
      header_.clear();
    }
  }

 private:
  bool on_;
  std::vector<uint8_t> header_;
  size_t left_ = 0;
  bool data_ = false;
};

struct Served {
  std::string link;
  std::string outbox;
  bool spoilChecksums = false;
};

// The calculator alone on a pseudo-terminal, until SIGINT or SIGTERM.
int Serve(sim::VirtualTi92& calc, tilink::PacketTrace& trace, const Served& served) {
  const std::string& link = served.link;
  const char* model = ti92::FactsOf(calc.model()).name;
  platform::PseudoTerminal pty;
  if (pty.fd() < 0 || pty.error() != 0) {
    std::cerr << "voskara-sim: no pseudo-terminal: " << std::strerror(pty.error()) << '\n';
    return 1;
  }
  if (const int error = platform::PlaceSymlink(pty.slavePath(), link)) {
    std::cerr << "voskara-sim: " << link << ": " << std::strerror(error) << '\n';
    return 1;
  }
  // Any other fatal signal still removes a variable file half written.
  platform::GuardFatalSignals();
  std::signal(SIGINT, StopServing);
  std::signal(SIGTERM, StopServing);
  std::cout << "voskara-sim: a " << model << " on " << link << " (" << pty.slavePath() << "); Ctrl+C stops it" << std::endl;
  // No link layer of ours runs here: the trace is fed from the pump.
  UnheardSends unheard(calc, pty);
  ChecksumSpoiler spoiler(served.spoilChecksums);
  sim::SendOutboxWhenIdle(calc, served.outbox, std::chrono::steady_clock::now, [&unheard] { return unheard.MayOffer(); });
  const platform::BytePump pump{
      [&calc, &trace](uint8_t byte) {
        trace.Sent(&byte, 1);
        calc.ByteFromPc(byte);
      },
      [&calc, &trace, &spoiler] {
        std::vector<uint8_t> out;
        while (calc.HasByteForPc()) out.push_back(calc.TakeByteForPc());
        spoiler.Pass(out);
        trace.Received(out.data(), out.size());
        return out;
      },
      [&calc, &unheard] {
        calc.Poll(false);
        unheard.Tick();
      }};
  const int error = platform::PumpBytes(pty.fd(), pump, stopServing);
  fs::remove(link);
  if (error != 0) std::cerr << "voskara-sim: " << pty.slavePath() << ": " << std::strerror(error) << '\n';
  return error == 0 ? 0 : 1;
}

// What voskara-sim --help adds after the command line's options.
constexpr char kOwnTitle[] = "The virtual calculator (its options first, before PORT and COMMAND)";
constexpr cli::OptionUsage kOwnOptions[] = {
    {"--calc", "DIR", "its variables, as variable files (default ./virtual-ti92)"},
    {"--model", "M", "it is a 92 (the default), 92p, v200, 89 or 89t (after PORT or COMMAND: the --model above)"},
    {"--fault", "F", "silent (it answers nothing) or full (it refuses every variable sent)"},
};

constexpr char kUsage[] =
    "usage: voskara-sim [--calc DIR] [--trace FILE] [--model M] [--fault F]\n"
    "                   [--serve LINK | option | COMMAND ...]\n";

void PrintOptions() {
  std::cout << kUsage
            << "  --calc DIR   : the virtual calculator's variables (default ./virtual-ti92);\n"
            << "                 DIR/outbox holds the variables it sends when you receive\n"
            << "  --trace FILE : every packet, one line each, added to FILE\n"
            << "  --model M    : the calculator is a 92 (the default), 92p, v200, 89 or 89t;\n"
            << "                 after a command's port switch, the command's own --model\n"
            << "  --serve LINK : the calculator alone on a new pseudo-terminal linked as LINK\n"
            << "  --fault F    : silent (it answers nothing), full (it refuses every variable\n"
            << "                 sent: out of memory), or with --serve checksums (its DATA\n"
            << "                 packets arrive with a wrong checksum)\n"
            << "  option       : as for voskara, below; COMMAND as voskara --help lists them\n";
}

// Why --fault F cannot be had, or empty. The checksums are spoilt on the
// way out of the pseudo-terminal, so only a served calculator has them.
std::string FaultRefusal(const std::string& fault, bool serving) {
  if (fault.empty() || fault == "silent" || fault == "full" || (fault == "checksums" && serving)) return "";
  if (fault == "checksums") return "--fault checksums: only with --serve";
  return "--fault " + fault + ": not silent, full or checksums";
}

// What --fault asks the calculator to get wrong.
void SetFault(sim::VirtualTi92& calc, const std::string& fault) {
  if (fault == "silent") calc.SetSilent(true);
  if (fault == "full") calc.RefuseNextVariables(std::numeric_limits<int>::max());
}

void SetUpCalculator(sim::VirtualTi92& calc, const std::string& dir, ti92::Model model) {
  calc.SetModel(model);
  calc.LoadFromDirectory(dir);
  calc.SetOnStored([dir, &calc](const sim::Variable& var) { sim::WriteVariableFile(dir, var, calc.model()); });
  calc.SetOnFlashStored([dir, &calc](const ti92::FlashFile& app) { sim::WriteFlashAppFile(dir, app, calc.model()); });
  sim::AttachCalculatorDirectory(calc, dir);
}

}  // namespace

int main(int argc, char** argv) {
  // The run's link (cable drivers, packet trace), from before the trace starts.
  tilink::Link link;
  app::LeadingOptions options;
  if (!app::TakeSimulatorOptions(argc, argv, options)) {
    std::cerr << kUsage;
    return 1;
  }
  const cli::ProgramName name{"voskara-sim", "[--calc DIR] [--fault F] [--model M]", kOwnTitle, kOwnOptions};
  if (options.restCount() > 1 && std::strcmp(options.rest[1], "-?") == 0) {
    // The usage creates nothing: no calculator directory, no trace.
    PrintOptions();
    return app::RunProgramMain(link, options.restCount(), options.rest.data(), {}, name);
  }
  const std::vector<std::string> words(options.rest.begin() + 1, options.rest.end() - 1);
  if (cli::IsCommandLine(words) && !cli::NeedsLink(words)) {
    // Help, a usage error or a conversion: no calculator either.
    return app::RunProgramMain(link, options.restCount(), options.rest.data(), {}, name);
  }
  const std::optional<ti92::Model> model =
      options.values.count("--model") ? ti92::ModelOfOption(options.values["--model"]) : ti92::Model::kTi92;
  if (!model) {
    std::cerr << "voskara-sim: --model " << options.values["--model"] << ": not 92, 92p, v200, 89 or 89t\n" << kUsage;
    return 1;
  }
  const std::string fault = options.values["--fault"];
  if (const std::string refusal = FaultRefusal(fault, options.values.count("--serve") > 0); !refusal.empty()) {
    std::cerr << "voskara-sim: " << refusal << '\n' << kUsage;
    return 1;
  }
  // Absolute: the program's own directory changes must not move it.
  std::error_code error;
  const std::string dir =
      fs::absolute(options.values.count("--calc") ? options.values["--calc"] : "virtual-ti92", error).string();
  if (!error) fs::create_directories(fs::path(dir) / "outbox", error);
  if (error) {
    std::cerr << "voskara-sim: " << dir << ": " << error.message() << '\n';
    return 1;
  }
  if (options.values.count("--trace") &&
      !app::StartPacketTrace(link.trace(), options.values["--trace"], "voskara-sim")) {
    return 1;
  }
  sim::VirtualTi92 calc;
  SetUpCalculator(calc, dir, *model);
  SetFault(calc, fault);
  const std::string outbox = (fs::path(dir) / "outbox").string();
  if (options.values.count("--serve")) {
    return Serve(calc, link.trace(), {options.values["--serve"], outbox, fault == "checksums"});
  }
  sim::SendOutboxWhenIdle(calc, outbox);
  sim::SimulatedPorts ports(calc);
  ports.SetFollowPc(true);
  // The USB cable (port 10) ends at the same calculator.
  link.SetUsbOpener([&calc](platform::DeviceProblem&) {
    return std::make_unique<sim::SimulatedUsbCable>(calc);
  });
  // Every port ends at the calculator, whatever device a command names.
  return app::RunProgramMain(link, options.restCount(), options.rest.data(),
                             [&ports](const std::string&) { ports.RouteAll(); }, name);
}
