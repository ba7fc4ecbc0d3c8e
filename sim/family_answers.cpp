// What the newer models of the family answer besides what the TI-92 does:
// VER, the variable list in two steps (the folders, then each folder), and
// a Flash application the PC sends (RTS, then 64 KB blocks with CNT between
// them and EOT after the last).
#include <algorithm>

#include "sim/packet_bytes.h"
#include "sim/virtual_ti92.h"
#include "ti92/little_endian.h"

namespace sim {

namespace {

constexpr size_t kSizeFieldHigh = 3;  // the REQ's size byte that says which list
constexpr size_t kTypeAt = 4, kNameLengthAt = 5, kNameAt = 6;
constexpr uint16_t kNoSuchVariable = 0x0100;  // in the ACK's length field

// A VER answer: OS 2.09, boot code 2.01, batteries fine, hardware 1,
// English; byte 13 names the model.
std::vector<uint8_t> VersionData(const ti92::ModelFacts& m) {
  std::vector<uint8_t> data = {0x02, 0x09, 0x02, 0x01, 0x00, 0x01, 0x01, 0x00, 0, 0, 0, 0, 0, 0, 0, 0};
  data[13] = m.versionCode;
  return data;
}

// One list entry: name in 8 bytes, type, attribute, size in 4 bytes, then
// the model's extra bytes.
void PutEntry(std::vector<uint8_t>& out, const std::string& name, uint8_t type, uint32_t size, size_t extra) {
  std::string field = name.substr(0, ti92::kNameLength);
  field.resize(ti92::kNameLength, '\0');
  out.insert(out.end(), field.begin(), field.end());
  out.push_back(type);
  out.push_back(0);
  ti92::AppendLittleEndian(out, size, 4);
  out.insert(out.end(), extra, 0);
}

std::string NameOf(const std::vector<uint8_t>& data) {
  if (data.size() <= kNameLengthAt) return "";
  const size_t end = std::min(data.size(), kNameAt + data[kNameLengthAt]);
  std::string name(data.begin() + static_cast<std::ptrdiff_t>(std::min(end, kNameAt)), data.begin() + static_cast<std::ptrdiff_t>(end));
  return name.substr(0, name.find('\0'));
}

void SetPixel(std::vector<uint8_t>& screen, int x, int y) {
  screen[static_cast<size_t>(y) * (kScreenWidth / 8) + static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
}

// A frame around the part of the screen memory the model shows and a
// filled square in it; the TI-92's own picture where it shows it all.
std::vector<uint8_t> ScreenOf(const ti92::ModelFacts& m) {
  if (m.screenWidth == kScreenWidth && m.screenHeight == kScreenHeight) return DefaultScreen();
  std::vector<uint8_t> screen(kScreenBytes, 0);
  for (int x = 0; x < m.screenWidth; ++x) SetPixel(screen, x, 0), SetPixel(screen, x, m.screenHeight - 1);
  for (int y = 0; y < m.screenHeight; ++y) SetPixel(screen, 0, y), SetPixel(screen, m.screenWidth - 1, y);
  for (int y = 40; y < 60; ++y)
    for (int x = 70; x < 90; ++x) SetPixel(screen, x, y);
  return screen;
}

}  // namespace

void VirtualTi92::SetModel(ti92::Model model) {
  model_ = model;
  screen_ = ScreenOf(ti92::FactsOf(model));
}

bool VirtualTi92::Ignores(const std::vector<uint8_t>& packet) const {
  return model_ == ti92::Model::kTi92 && packet[0] == ti92::kMachinePcNewer && packet[1] == ti92::kCmdRdy;
}

// A 64 KB block's length field is 0.
size_t VirtualTi92::PacketLength(uint8_t command, size_t lengthField) const {
  if (!ti92::CarriesData(command)) return 4;
  if (flashIncoming_ && command == ti92::kCmdData && lengthField == 0) lengthField = ti92::kFlashBlock;
  return 4 + lengthField + 2;
}

bool VirtualTi92::ReactAsNewerModel(const std::vector<uint8_t>& packet) {
  const uint8_t command = packet[1];
  if (flashIncoming_ && command == ti92::kCmdData) {
    ReceiveFlashData(packet);
  } else if (flashIncoming_ && command == ti92::kCmdCnt) {
    Emit(MakePacket(ti92::kCmdAck, {}));
    Emit(MakePacket(ti92::kCmdCts, {}));
  } else if (flashIncoming_ && command == ti92::kCmdEot) {
    FinishFlash();
  } else if (command == ti92::kCmdRts) {
    ReceiveFlashHeader(packet);
  } else if (command == ti92::kCmdVer) {
    ScriptVersion();
  } else if (command == ti92::kCmdReq && packet.size() > 8 && packet[8] == ti92::kFolderListType) {
    ScriptList(DataOf(packet));
  } else if (command == ti92::kCmdReq && packet.size() > 8 && packet[8] == kBackupType) {
    Emit(MakePacket(ti92::kCmdAck, {}, kNoSuchVariable));
  } else if (command == ti92::kCmdVar) {
    ReceiveVar(packet);  // a backup's type too: it has no memory image to restore
  } else {
    return false;
  }
  return true;
}

// VER → ACK; CTS → ACK, DATA; then the PC's ACK.
void VirtualTi92::ScriptVersion() {
  script_.push_back({MakePacket(ti92::kCmdAck, {}), 1});
  script_.push_back({MakePacket(ti92::kCmdAck, {}), 0});
  script_.push_back({MakePacket(ti92::kCmdData, VersionData(ti92::FactsOf(model_))), 1});
  RunScript();
}

// The folders (the size field's high byte 0x1F), or the variables of the
// folder named (0x1B), after the folder's own entry; main always there,
// holding the Flash applications too.
void VirtualTi92::ScriptList(const std::vector<uint8_t>& request) {
  const size_t extra = ti92::FactsOf(model_).listEntryExtra;
  std::vector<std::string> folders = {"main"};
  for (const Variable& var : memory_)
    if (std::find(folders.begin(), folders.end(), var.folder) == folders.end()) folders.push_back(var.folder);
  std::vector<uint8_t> data(4, 0);
  if (request.size() > kSizeFieldHigh && request[kSizeFieldHigh] == ti92::kLocalListType) {
    const std::string folder = NameOf(request);
    PutEntry(data, folder, ti92::kFolderEntryType, 0, extra);
    for (const Variable& var : memory_)
      if (var.folder == folder) PutEntry(data, var.name, var.type, static_cast<uint32_t>(var.contents.size()), extra);
    if (folder == "main")
      for (const ti92::FlashFile& app : apps_)
        PutEntry(data, app.name, ti92::kFlashAppType, static_cast<uint32_t>(app.data.size()), extra);
  } else {
    for (const std::string& folder : folders) {
      const auto count = std::count_if(memory_.begin(), memory_.end(), [&](const Variable& v) { return v.folder == folder; });
      PutEntry(data, folder, ti92::kFolderEntryType, static_cast<uint32_t>(count), extra);
    }
  }
  ScriptListData(data);
}

// ACK, VAR → the PC's ACK and CTS; ACK, DATA → ACK; EOT → ACK.
void VirtualTi92::ScriptListData(const std::vector<uint8_t>& data) {
  const auto size = static_cast<uint32_t>(data.size());
  script_.push_back({MakePacket(ti92::kCmdAck, {}), 0});
  script_.push_back({VarPacket(size, ti92::kFolderListType, ""), 2});
  script_.push_back({MakePacket(ti92::kCmdAck, {}), 0});
  script_.push_back({MakePacket(ti92::kCmdData, data), 1});
  script_.push_back({MakePacket(ti92::kCmdEot, {}), 1});
  RunScript();
}

void VirtualTi92::ReceiveFlashHeader(const std::vector<uint8_t>& packet) {
  const std::vector<uint8_t> data = DataOf(packet);
  flash_ = ti92::FlashFile{NameOf(data), ti92::DeviceTypeOf(model_), data.size() > kTypeAt ? data[kTypeAt] : uint8_t{0}, {}};
  flashIncoming_ = true;
  Emit(MakePacket(ti92::kCmdAck, {}));
  Emit(MakePacket(ti92::kCmdCts, {}));
}

void VirtualTi92::ReceiveFlashData(const std::vector<uint8_t>& packet) {
  flash_.data.insert(flash_.data.end(), packet.begin() + 4, packet.end() - 2);
  Emit(MakePacket(ti92::kCmdAck, {}));
}

void VirtualTi92::FinishFlash() {
  flashIncoming_ = false;
  Emit(MakePacket(ti92::kCmdAck, {}));
  KeepApp(flash_);
  if (onFlashStored_) onFlashStored_(flash_);
}

void VirtualTi92::KeepApp(const ti92::FlashFile& app) {
  auto same = std::find_if(apps_.begin(), apps_.end(), [&](const ti92::FlashFile& a) { return a.name == app.name; });
  if (same != apps_.end()) {
    *same = app;
  } else {
    apps_.push_back(app);
  }
}

}  // namespace sim
