// The calculator end of the link, as far as packets go: what a TI-92 (or
// another model of its family) answers to each packet the PC sends, and how
// it sends variables when its user sends them. The cable models (simulated_ports.h) move its bytes; nothing
// here knows about wires or UARTs. Runs in-process and deterministically:
// it only acts when the PC touches the link.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sim/screen_image.h"
#include "sim/variable.h"
#include "ti92/flash_file.h"
#include "ti92/models.h"

namespace sim {

// The reason the calculator gives when a variable does not fit its memory.
inline const std::vector<uint8_t> kOutOfMemoryReason = {0x03};

class VirtualTi92 {
 public:
  // --- The model it is, the TI-92 unless told: the machine id of its
  // packets, its answers to VER and to the list requests, its screen (set
  // again to the model's own picture), its Flash applications. A TI-92 does
  // not answer a RDY meant for the newer models (machine id 0x08).
  void SetModel(ti92::Model model);
  ti92::Model model() const { return model_; }
  // The Flash applications it holds; one the PC sends replaces one of its name.
  std::vector<ti92::FlashFile>& flashApps() { return apps_; }
  const std::vector<ti92::FlashFile>& flashApps() const { return apps_; }
  void SetOnFlashStored(std::function<void(const ti92::FlashFile&)> handler) { onFlashStored_ = std::move(handler); }

  // --- Set-up and inspection, for tests and voskara-sim.
  std::vector<Variable>& memory() { return memory_; }
  const std::vector<Variable>& memory() const { return memory_; }
  const Variable* Find(const std::string& folder, const std::string& name) const;

  // Silent: switched off on the far end of the cable. What the PC sends is
  // still recorded, but no packet is answered.
  void SetSilent(bool silent) { silent_ = silent; }
  // Busy: RDY is answered 89 56 00 01 until the remote reset keys arrive.
  void SetBusy(bool busy) { busy_ = busy; }
  bool busy() const { return busy_; }
  // The next `count` VAR packets are answered ACK then SKIP with `reason` as
  // its data.
  void RefuseNextVariables(int count, std::vector<uint8_t> reason = kOutOfMemoryReason);
  // Every move of the calculator's end of the cable waits this many polls.
  void SetAnswerDelay(int polls) { answerDelay_ = polls; }
  int answerDelay() const { return answerDelay_; }
  // Sends the variables as its user would (VAR, wait ACK and CTS, ACK, DATA,
  // wait ACK; then EOT, wait ACK), starting once the PC is listening. A
  // variable in a folder goes as "folder\name", one with no folder as "name".
  void QueueSend(std::vector<Variable> vars);
  // A hostile calculator: these bytes, whatever they mean.
  void SendRaw(std::vector<uint8_t> bytes);
  // A queued send or raw job is still waiting to start or to finish.
  bool sending() const { return !jobs_.empty(); }

  const std::vector<std::vector<uint8_t>>& packetsFromPc() const { return fromPc_; }
  const std::vector<std::vector<uint8_t>>& packetsToPc() const { return toPc_; }
  std::vector<uint16_t> remoteKeys() const { return keys_; }
  // Forgets the packet records above (long runs would pile them up).
  void ForgetTraffic() {
    fromPc_.clear();
    toPc_.clear();
  }
  // Link timeouts so far: the PC left the calculator in the middle of a byte
  // or a packet for too long.
  int timeouts() const { return timeouts_; }

  // Loads every single-variable file of `dir` (replacing variables of the
  // same folder and name) but a backup, which is no variable, and on the
  // newer models every Flash application file; saves each variable and
  // application as one such file of its model.
  void LoadFromDirectory(const std::string& dir);
  void SaveToDirectory(const std::string& dir) const;

  // Called when a variable has been received and stored.
  void SetOnStored(std::function<void(const Variable&)> handler) { onStored_ = std::move(handler); }
  // Called once each time the PC has polled an idle link `afterPolls` times
  // in a row with nothing on its way in either direction.
  void SetIdleHandler(std::function<void()> handler, long afterPolls);
  // Called at every poll of an idle link with the number of idle polls so
  // far (1 at the first): for a clock of one's own.
  void SetIdleTicker(std::function<void(long idlePolls)> ticker) { onIdleTick_ = std::move(ticker); }

  // --- What the PC may ask for with nobody at the calculator's keys: its
  // screen, its whole memory as a backup (with the ROM version the backup
  // names), its variable list and any variable by name.
  void SetScreen(std::vector<uint8_t> pixels) { screen_ = std::move(pixels); }
  // Asked at each screen request; a screen it gives is sent instead of the
  // one set above.
  using ScreenSource = std::function<std::optional<std::vector<uint8_t>>()>;
  void SetScreenSource(ScreenSource source) { screenSource_ = std::move(source); }
  void SetBackupImage(std::string romVersion, std::vector<uint8_t> memory);
  // A damaged backup, for the PC's checks: each block announces `announced`
  // bytes and sends `data`, its checksum wrong when `badChecksum`. Used
  // instead of the memory image while set.
  struct DamagedBlock {
    uint32_t announced = 0;
    std::vector<uint8_t> data;
    bool badChecksum = false;
  };
  void SetDamagedBackup(std::vector<DamagedBlock> blocks) { damagedBackup_ = std::move(blocks); }
  // The DATA of a screen or of a variable asked for by name goes with a
  // wrong checksum while set.
  void SetDamagedAnswers(bool damaged) { damagedAnswers_ = damaged; }
  // A variable asked for by name is announced with this size, whatever it
  // holds, while set (0: its own size).
  void SetAnnouncedSize(uint32_t size) { announcedSize_ = size; }
  const std::string& romVersion() const { return romVersion_; }
  const std::vector<uint8_t>& backupImage() const { return backupImage_; }
  // Called when the PC has put a whole backup back; backupImage() holds it.
  void SetOnRestored(std::function<void()> handler) { onRestored_ = std::move(handler); }

  // --- The cable end, for the cable models.
  void ByteFromPc(uint8_t byte);
  bool HasByteForPc() const { return !out_.empty(); }
  uint8_t TakeByteForPc();
  // The PC polled the link. `midByte`: the cable is in the middle of a byte.
  void Poll(bool midByte);
  // The PC wrote to its port (set its lines, reset the port): whatever the
  // link was, it is no longer an idle one the PC just listens to.
  void PcWrotePort() { idlePolls_ = 0; }
  // The link stalled mid-transfer: drop the packet being received and what
  // was still to be sent, and give up a send of the user's.
  void LinkTimedOut();
  // Work of its own pending: bytes to send, a job to start, a packet half in.
  bool active() const { return !out_.empty() || !jobs_.empty() || !partial_.empty(); }

 private:
  enum class SendStep { kIdle, kAwaitVarReplies, kAwaitDataAck, kAwaitEotAck };
  struct Job {
    std::deque<Variable> vars;
    std::vector<uint8_t> raw;
    bool isRaw = false;
    bool started = false;
  };

  void Emit(const std::vector<uint8_t>& packet);
  void HandlePacket(const std::vector<uint8_t>& packet);
  void ReactTo(const std::vector<uint8_t>& packet);
  void ReceiveVar(const std::vector<uint8_t>& packet);
  void ReceiveData(const std::vector<uint8_t>& packet);
  void ReceiveKey(uint16_t key);
  void StartJob();
  void SendNextVariable();
  void ContinueSend(uint8_t command);
  void FinishJob();
  void Store(const Variable& var);  // and tell onStored_
  // Answers to the PC's requests: packets to send, each followed by the
  // number of PC packets to wait for before the next one.
  struct ScriptStep {
    std::vector<uint8_t> packet;
    int awaitPackets = 0;
  };
  void AnswerRequest(const std::vector<uint8_t>& packet);
  void ScriptBackup();
  void ScriptVariableList();
  void ScriptVariable(const std::string& fullName);
  void ScriptScreen();
  // A DATA packet as an answer goes: spoilt while damagedAnswers_ is set.
  std::vector<uint8_t> Answered(std::vector<uint8_t> data) const;
  void RunScript();
  void AdvanceScript();
  void ReceiveRestoreVar();
  void ReceiveRestoreData(const std::vector<uint8_t>& packet);
  void FinishRestore();
  void Keep(const Variable& var);
  // The newer models' own answers (family_answers.cpp).
  bool Ignores(const std::vector<uint8_t>& packet) const;
  bool ReactAsNewerModel(const std::vector<uint8_t>& packet);
  void ScriptVersion();
  void ScriptList(const std::vector<uint8_t>& request);
  void ScriptListData(const std::vector<uint8_t>& data);
  size_t PacketLength(uint8_t command, size_t lengthField) const;
  void ReceiveFlashHeader(const std::vector<uint8_t>& packet);
  void ReceiveFlashData(const std::vector<uint8_t>& packet);
  void FinishFlash();
  void KeepApp(const ti92::FlashFile& app);
  void NoteTraffic() { idlePolls_ = 0, pollsSinceTraffic_ = 0; }

  std::vector<Variable> memory_;
  bool busy_ = false;
  bool silent_ = false;
  int refusals_ = 0;
  std::vector<uint8_t> refusalReason_;
  int answerDelay_ = 0;
  std::deque<Job> jobs_;
  SendStep step_ = SendStep::kIdle;
  int repliesSeen_ = 0;

  std::vector<uint8_t> partial_;  // the PC's packet coming in
  std::deque<uint8_t> out_;       // bytes on their way to the PC
  bool haveVar_ = false;          // a VAR accepted, its DATA awaited
  Variable incoming_;

  std::deque<ScriptStep> script_;
  std::vector<uint8_t> screen_ = DefaultScreen();
  ScreenSource screenSource_;
  std::string romVersion_;
  std::vector<uint8_t> backupImage_;
  std::vector<DamagedBlock> damagedBackup_;
  bool damagedAnswers_ = false;
  uint32_t announcedSize_ = 0;
  bool restoring_ = false;        // a backup's VAR came; blocks follow
  bool restoreBlockDue_ = false;  // a block's VAR came; its DATA follows
  std::vector<uint8_t> restored_;
  std::function<void()> onRestored_;

  ti92::Model model_ = ti92::Model::kTi92;
  std::vector<ti92::FlashFile> apps_;
  bool flashIncoming_ = false;  // an RTS came; its blocks follow
  ti92::FlashFile flash_;
  std::function<void(const ti92::FlashFile&)> onFlashStored_;

  std::vector<std::vector<uint8_t>> fromPc_;
  std::vector<std::vector<uint8_t>> toPc_;
  std::vector<uint16_t> keys_;
  int timeouts_ = 0;

  std::function<void(const Variable&)> onStored_;
  std::function<void()> onIdle_;
  std::function<void(long)> onIdleTick_;
  long idleAfter_ = 0;
  long idlePolls_ = 0;
  long pollsSinceTraffic_ = 0;
};

}  // namespace sim
