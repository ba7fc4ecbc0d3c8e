#include "sim/virtual_ti92.h"

#include <algorithm>
#include <filesystem>

#include "sim/flash_store.h"
#include "sim/packet_bytes.h"
#include "sim/variable_file.h"

namespace sim {

namespace {

// The PC counts as listening after this many idle polls in a row; a queued
// send starts then, not while the PC is still resetting its port.
constexpr long kStartAfterIdlePolls = 8;
// A packet left half-sent for this many polls is dropped, as a calculator
// times out and gives up.
constexpr long kLinkTimeoutPolls = 2000;

constexpr uint16_t kResetKeys[] = {0x010B, 0x0108, 0x1108, 0x2071};

std::string FullName(const Variable& var) {
  return var.folder.empty() ? var.name : var.folder + "\\" + var.name;
}

std::vector<uint8_t> VarPacketOf(const Variable& var) {
  return VarPacket(static_cast<uint32_t>(var.contents.size()), var.type, FullName(var));
}

}  // namespace

const Variable* VirtualTi92::Find(const std::string& folder, const std::string& name) const {
  for (const Variable& var : memory_) {
    if (var.folder == folder && var.name == name) return &var;
  }
  return nullptr;
}

void VirtualTi92::RefuseNextVariables(int count, std::vector<uint8_t> reason) {
  refusals_ = count;
  refusalReason_ = std::move(reason);
}

void VirtualTi92::QueueSend(std::vector<Variable> vars) {
  Job job;
  job.vars.assign(vars.begin(), vars.end());
  jobs_.push_back(std::move(job));
}

void VirtualTi92::SendRaw(std::vector<uint8_t> bytes) {
  Job job;
  job.raw = std::move(bytes);
  job.isRaw = true;
  jobs_.push_back(std::move(job));
}

void VirtualTi92::SetIdleHandler(std::function<void()> handler, long afterPolls) {
  onIdle_ = std::move(handler);
  idleAfter_ = afterPolls;
}

void VirtualTi92::ByteFromPc(uint8_t byte) {
  NoteTraffic();
  partial_.push_back(byte);
  if (partial_.size() < 4) return;
  const uint8_t command = partial_[1];
  const size_t whole = PacketLength(command, partial_[2] | partial_[3] << 8);
  if (partial_.size() < whole) return;
  std::vector<uint8_t> packet;
  packet.swap(partial_);
  HandlePacket(packet);
}

uint8_t VirtualTi92::TakeByteForPc() {
  NoteTraffic();
  const uint8_t byte = out_.front();
  out_.pop_front();
  return byte;
}

void VirtualTi92::Poll(bool midByte) {
  ++pollsSinceTraffic_;
  if (!partial_.empty() && pollsSinceTraffic_ > kLinkTimeoutPolls) LinkTimedOut();
  if (midByte || !out_.empty() || !partial_.empty()) {
    idlePolls_ = 0;
    return;
  }
  ++idlePolls_;
  if (!jobs_.empty() && !jobs_.front().started) {
    if (idlePolls_ >= kStartAfterIdlePolls) StartJob();
    return;
  }
  if (onIdleTick_) onIdleTick_(idlePolls_);
  if (onIdle_ && idlePolls_ == idleAfter_) onIdle_();
}

void VirtualTi92::LinkTimedOut() {
  ++timeouts_;
  partial_.clear();
  out_.clear();
  script_.clear();
  if (step_ != SendStep::kIdle) FinishJob();
}

void VirtualTi92::Emit(const std::vector<uint8_t>& packet) {
  toPc_.push_back(packet);
  toPc_.back()[0] = ti92::FactsOf(model_).calculatorId;
  out_.insert(out_.end(), toPc_.back().begin(), toPc_.back().end());
}

void VirtualTi92::HandlePacket(const std::vector<uint8_t>& packet) {
  fromPc_.push_back(packet);
  if (silent_ || Ignores(packet)) return;
  if (!script_.empty()) {
    AdvanceScript();
  } else if (step_ != SendStep::kIdle) {
    ContinueSend(packet[1]);
  } else {
    ReactTo(packet);
  }
}

void VirtualTi92::ReactTo(const std::vector<uint8_t>& packet) {
  if (model_ != ti92::Model::kTi92 && ReactAsNewerModel(packet)) return;
  switch (packet[1]) {
    case ti92::kCmdRdy:
      Emit(MakePacket(ti92::kCmdAck, {}, busy_ ? 0x0100 : 0));
      break;
    case ti92::kCmdKey:
      ReceiveKey(static_cast<uint16_t>(packet[2] | packet[3] << 8));
      Emit(MakePacket(ti92::kCmdAck, {}));
      break;
    case ti92::kCmdVar:
      if (packet.size() > 8 && packet[8] == kBackupType) {
        ReceiveRestoreVar();
      } else {
        ReceiveVar(packet);
      }
      break;
    case ti92::kCmdData:
      if (restoring_) {
        ReceiveRestoreData(packet);
      } else {
        ReceiveData(packet);
      }
      break;
    case ti92::kCmdEot:
      if (restoring_) {
        FinishRestore();  // the PC awaits no answer to a restore's EOT
        break;
      }
      haveVar_ = false;
      Emit(MakePacket(ti92::kCmdAck, {}));
      break;
    case ti92::kCmdReq:
      AnswerRequest(packet);
      break;
    case ti92::kCmdScr:
      ScriptScreen();
      break;
    default:  // ACK, CTS and anything else need no answer
      break;
  }
}

void VirtualTi92::ReceiveVar(const std::vector<uint8_t>& packet) {
  const std::vector<uint8_t> data = DataOf(packet);
  Emit(MakePacket(ti92::kCmdAck, {}));
  if (refusals_ > 0) {
    --refusals_;
    haveVar_ = false;
    Emit(MakePacket(ti92::kCmdSkip, refusalReason_));
    return;
  }
  incoming_ = Variable{};
  if (data.size() >= 6) {
    const size_t nameEnd = std::min(data.size(), size_t{6} + data[5]);
    const std::string fullName(data.begin() + 6, data.begin() + nameEnd);
    incoming_.type = data[4];
    const size_t slash = fullName.rfind('\\');
    incoming_.name = slash == std::string::npos ? fullName : fullName.substr(slash + 1);
    incoming_.folder = slash == std::string::npos ? "" : fullName.substr(0, slash);
  }
  if (incoming_.folder.empty()) incoming_.folder = "main";
  haveVar_ = true;
  Emit(MakePacket(ti92::kCmdCts, {}));
}

void VirtualTi92::ReceiveData(const std::vector<uint8_t>& packet) {
  Emit(MakePacket(ti92::kCmdAck, {}));
  if (!haveVar_) return;  // refused, or no VAR came first
  haveVar_ = false;
  const std::vector<uint8_t> data = DataOf(packet);
  if (data.size() > 4) incoming_.contents.assign(data.begin() + 4, data.end());
  Store(incoming_);
}

void VirtualTi92::ReceiveKey(uint16_t key) {
  keys_.push_back(key);
  if (keys_.size() >= 4 && std::equal(std::begin(kResetKeys), std::end(kResetKeys), keys_.end() - 4)) {
    busy_ = false;
  }
}

void VirtualTi92::Store(const Variable& var) {
  Keep(var);
  if (onStored_) onStored_(var);
}

void VirtualTi92::Keep(const Variable& var) {
  auto same = std::find_if(memory_.begin(), memory_.end(), [&](const Variable& v) {
    return v.folder == var.folder && v.name == var.name;
  });
  if (same != memory_.end()) {
    *same = var;
  } else {
    memory_.push_back(var);
  }
}

void VirtualTi92::StartJob() {
  Job& job = jobs_.front();
  job.started = true;
  if (!job.isRaw) {
    SendNextVariable();
    return;
  }
  toPc_.push_back(job.raw);
  out_.insert(out_.end(), job.raw.begin(), job.raw.end());
  jobs_.pop_front();
}

void VirtualTi92::SendNextVariable() {
  Job& job = jobs_.front();
  repliesSeen_ = 0;
  if (job.vars.empty()) {
    Emit(MakePacket(ti92::kCmdEot, {}));
    step_ = SendStep::kAwaitEotAck;
    return;
  }
  Emit(VarPacketOf(job.vars.front()));
  step_ = SendStep::kAwaitVarReplies;
}

void VirtualTi92::ContinueSend(uint8_t command) {
  Job& job = jobs_.front();
  switch (step_) {
    case SendStep::kAwaitVarReplies:
      if (++repliesSeen_ < 2) return;  // the ACK; clear-to-send comes next
      Emit(MakePacket(ti92::kCmdAck, {}));
      if (command == ti92::kCmdCts) {
        Emit(DataPacket(job.vars.front().contents));
        step_ = SendStep::kAwaitDataAck;
        return;
      }
      job.vars.pop_front();  // the PC refused it
      SendNextVariable();
      return;
    case SendStep::kAwaitDataAck:
      job.vars.pop_front();
      SendNextVariable();
      return;
    case SendStep::kAwaitEotAck:
    case SendStep::kIdle:
      FinishJob();
      return;
  }
}

void VirtualTi92::FinishJob() {
  jobs_.pop_front();
  step_ = SendStep::kIdle;
}

void VirtualTi92::LoadFromDirectory(const std::string& dir) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    Variable var;
    ti92::FlashFile app;
    if (ReadVariableFile(path.string(), var)) {
      // A backup file there (memory.92B) is the memory image, no variable.
      if (var.type != kBackupType) Keep(var);
    } else if (model_ != ti92::Model::kTi92 && ReadFlashAppFile(path.string(), app)) {
      KeepApp(app);
    }
  }
}

void VirtualTi92::SaveToDirectory(const std::string& dir) const {
  for (const Variable& var : memory_) WriteVariableFile(dir, var, model_);
  for (const ti92::FlashFile& app : apps_) WriteFlashAppFile(dir, app, model_);
}

}  // namespace sim
