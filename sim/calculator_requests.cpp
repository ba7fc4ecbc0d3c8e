// The virtual calculator's answers to what the PC asks for by itself: a
// backup, the variable list, a variable by name, the screen; and how it takes
// a backup the PC puts back.
#include <algorithm>

#include "sim/packet_bytes.h"
#include "ti92/little_endian.h"
#include "sim/virtual_ti92.h"

namespace sim {

namespace {

constexpr uint8_t kListType = 0x19;
constexpr uint8_t kFolderType = 0x1F;
constexpr size_t kBackupBlock = 1024;
constexpr char kBackupName[] = "main\\backup";
constexpr char kDefaultRom[] = "1.11";

// A memory image for a calculator nobody gave one: fixed bytes.
std::vector<uint8_t> DefaultMemory() {
  std::vector<uint8_t> memory(5000);
  for (size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<uint8_t>(i * 7 + 3);
  return memory;
}

// One list entry: name in 8 bytes, type, attribute, size in 4 bytes.
std::vector<uint8_t> ListEntry(const std::string& name, uint8_t type, uint32_t size) {
  std::vector<uint8_t> entry(4, 0);  // the zeros every DATA starts with
  std::string field = name.substr(0, 8);
  field.resize(8, '\0');
  entry.insert(entry.end(), field.begin(), field.end());
  entry.push_back(type);
  entry.push_back(0);
  ti92::AppendLittleEndian(entry, size, 4);
  return entry;
}

std::string RequestedName(const std::vector<uint8_t>& data) {
  if (data.size() < 6) return "";
  const size_t end = std::min(data.size(), size_t{6} + data[5]);
  return std::string(data.begin() + 6, data.begin() + end);
}

}  // namespace

void VirtualTi92::SetBackupImage(std::string romVersion, std::vector<uint8_t> memory) {
  romVersion_ = std::move(romVersion);
  backupImage_ = std::move(memory);
}

void VirtualTi92::AnswerRequest(const std::vector<uint8_t>& packet) {
  const std::vector<uint8_t> data = DataOf(packet);
  const uint8_t type = data.size() > 4 ? data[4] : 0;
  const std::string name = RequestedName(data);
  if (type == kBackupType && name == kBackupName) {
    ScriptBackup();
  } else if (type == kListType) {
    ScriptVariableList();
  } else {
    ScriptVariable(name);
  }
  RunScript();
}

// Each block: VAR → ACK, CTS → ACK, DATA → ACK; then EOT → ACK.
void VirtualTi92::ScriptBackup() {
  if (romVersion_.empty()) SetBackupImage(kDefaultRom, DefaultMemory());
  script_.push_back({MakePacket(ti92::kCmdAck, {}), 0});
  if (!damagedBackup_.empty()) {
    for (const DamagedBlock& block : damagedBackup_) {
      std::vector<uint8_t> data = DataPacket(block.data);
      if (block.badChecksum) data.back() = static_cast<uint8_t>(data.back() ^ 0xFF);
      script_.push_back({VarPacket(block.announced, kBackupType, romVersion_), 2});
      script_.push_back({MakePacket(ti92::kCmdAck, {}), 0});
      script_.push_back({data, 1});
    }
    script_.push_back({MakePacket(ti92::kCmdEot, {}), 1});
    return;
  }
  for (size_t at = 0; at < backupImage_.size(); at += kBackupBlock) {
    const size_t length = std::min(kBackupBlock, backupImage_.size() - at);
    const std::vector<uint8_t> block(backupImage_.begin() + at, backupImage_.begin() + at + length);
    script_.push_back({VarPacket(static_cast<uint32_t>(length), kBackupType, romVersion_), 2});
    script_.push_back({MakePacket(ti92::kCmdAck, {}), 0});
    script_.push_back({DataPacket(block), 1});
  }
  script_.push_back({MakePacket(ti92::kCmdEot, {}), 1});
}

// A folder entry, then that folder's variables, one entry a DATA, each
// followed by CNT while more come, EOT after the last.
void VirtualTi92::ScriptVariableList() {
  std::vector<std::vector<uint8_t>> entries;
  std::vector<std::string> folders;
  for (const Variable& var : memory_) {
    if (std::find(folders.begin(), folders.end(), var.folder) == folders.end()) folders.push_back(var.folder);
  }
  for (const std::string& folder : folders) {
    entries.push_back(ListEntry(folder, kFolderType, 0));
    for (const Variable& var : memory_) {
      if (var.folder == folder) entries.push_back(ListEntry(var.name, var.type, static_cast<uint32_t>(var.contents.size())));
    }
  }
  script_.push_back({MakePacket(ti92::kCmdAck, {}), 0});
  script_.push_back({VarPacket(0, kListType, ""), 2});
  for (size_t i = 0; i < entries.size(); ++i) {
    script_.push_back({MakePacket(ti92::kCmdAck, {}), 0});
    script_.push_back({MakePacket(ti92::kCmdData, entries[i]), 1});
    script_.push_back({MakePacket(i + 1 < entries.size() ? ti92::kCmdCnt : ti92::kCmdEot, {}), i + 1 < entries.size() ? 2 : 1});
  }
  if (entries.empty()) script_.push_back({MakePacket(ti92::kCmdEot, {}), 1});
}

void VirtualTi92::ScriptVariable(const std::string& fullName) {
  const size_t slash = fullName.rfind('\\');
  const std::string folder = slash == std::string::npos ? "main" : fullName.substr(0, slash);
  const Variable* var = Find(folder, slash == std::string::npos ? fullName : fullName.substr(slash + 1));
  if (var == nullptr) {
    script_.push_back({MakePacket(ti92::kCmdAck, {}, 0x0100), 0});  // no such variable
    return;
  }
  script_.push_back({MakePacket(ti92::kCmdAck, {}), 0});
  // A TI-92 names the variable alone here, whatever folder was asked for.
  const uint32_t size = announcedSize_ != 0 ? announcedSize_ : static_cast<uint32_t>(var->contents.size());
  script_.push_back({VarPacket(size, var->type, var->name), 2});
  script_.push_back({MakePacket(ti92::kCmdAck, {}), 0});
  script_.push_back({Answered(DataPacket(var->contents)), 1});
  script_.push_back({MakePacket(ti92::kCmdEot, {}), 1});
}

std::vector<uint8_t> VirtualTi92::Answered(std::vector<uint8_t> data) const {
  if (damagedAnswers_) data.back() = static_cast<uint8_t>(data.back() ^ 0xFF);
  return data;
}

void VirtualTi92::ScriptScreen() {
  std::optional<std::vector<uint8_t>> shown = screenSource_ ? screenSource_() : std::nullopt;
  std::vector<uint8_t> pixels = shown ? std::move(*shown) : screen_;
  pixels.resize(kScreenBytes);
  script_.push_back({MakePacket(ti92::kCmdAck, {}), 0});
  script_.push_back({Answered(MakePacket(ti92::kCmdData, pixels)), 1});
  RunScript();
}

void VirtualTi92::RunScript() {
  while (!script_.empty()) {
    ScriptStep& step = script_.front();
    if (!step.packet.empty()) {
      Emit(step.packet);
      step.packet.clear();
    }
    if (step.awaitPackets > 0) return;
    script_.pop_front();
  }
}

void VirtualTi92::AdvanceScript() {
  if (--script_.front().awaitPackets > 0) return;
  script_.pop_front();
  RunScript();
}

// The first VAR announces the whole backup; each later one a block of it.
void VirtualTi92::ReceiveRestoreVar() {
  Emit(MakePacket(ti92::kCmdAck, {}));
  if (!restoring_) {
    restoring_ = true;
    restored_.clear();
    return;
  }
  restoreBlockDue_ = true;
  Emit(MakePacket(ti92::kCmdCts, {}));
}

void VirtualTi92::ReceiveRestoreData(const std::vector<uint8_t>& packet) {
  Emit(MakePacket(ti92::kCmdAck, {}));
  if (!restoreBlockDue_) return;
  restoreBlockDue_ = false;
  const std::vector<uint8_t> block = DataOf(packet);
  restored_.insert(restored_.end(), block.begin(), block.end());
}

void VirtualTi92::FinishRestore() {
  restoring_ = false;
  restoreBlockDue_ = false;
  if (romVersion_.empty()) romVersion_ = kDefaultRom;
  backupImage_.swap(restored_);
  restored_.clear();
  if (onRestored_) onRestored_();
}

}  // namespace sim
