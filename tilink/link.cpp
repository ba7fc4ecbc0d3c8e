#include "tilink/link.h"

#include "ti92/link_commands.h"

namespace tilink {

MachineIds MachineIdsOf(Calculator calculator) {
  // The TI-92's other packets carry its own id; the newer models take the
  // PC's id on every packet.
  const ti92::ModelFacts& facts = ti92::FactsOf(calculator);
  if (calculator == ti92::Model::kTi92) return {facts.pcId, facts.calculatorId};
  return {facts.pcId, facts.pcId};
}

Link::Link() = default;

void Link::SetUsbOpener(StreamOpener open) {
  usbOpener_ = std::move(open);
  // The USB driver is made again, with the new opener, when next chosen.
  for (auto at = drivers_.begin(); at != drivers_.end();) {
    if (at->first == nullptr || at->first->kind != CableKind::kUsb) {
      ++at;
      continue;
    }
    if (current_ == at->second.get()) current_ = nullptr;
    at = drivers_.erase(at);
  }
}

CableDriver* Link::DriverOf(CableKind kind) const {
  for (const auto& [row, driver] : drivers_) {
    if (row != nullptr && row->kind == kind) return driver.get();
  }
  return nullptr;
}

CableDriver& Link::Choose(CablePort chosen) {
  std::unique_ptr<CableDriver>& driver = drivers_[chosen.row];
  if (!driver) driver = MakeCable(chosen, CableNeeds{cancel_, usbOpener_});
  driver->Choose(chosen);
  current_ = driver.get();
  chosenFor_ = port.number;
  return *current_;
}

CableDriver& Link::cable() {
  if (current_ == nullptr || chosenFor_ != port.number) return Choose(CableOfPort(port.number));
  return *current_;
}

void Link::Reset() {
  trace_.Flush();
  const CablePort chosen = CableOfPort(port.number);
  CableDriver& driver = Choose(chosen);
  if (chosen.row == nullptr) return;  // nothing configured, nothing changed
  port.graphLink = driver.carriesBytes();
  driver.Reset(chosen);
}

void Link::SetLines(uint8_t state) { cable().SetLines(state); }

uint8_t Link::ReadLines() { return cable().ReadLines(); }

uint8_t Link::GetByte() {
  uint8_t byte = 0;
  if (cable().GetByte(byte)) trace_.Received(&byte, 1);
  return byte;
}

void Link::PutByte(uint8_t byte) {
  if (cable().PutByte(byte)) trace_.Sent(&byte, 1);
}

void Link::PutBlock(uint16_t count, const uint8_t* bytes) { trace_.Sent(bytes, cable().PutBlock(count, bytes)); }

void Link::GetBlock(uint16_t count, uint16_t offset, uint8_t* buffer) {
  trace_.Received(buffer + offset, cable().GetBlock(count, buffer + offset));
}

}  // namespace tilink
