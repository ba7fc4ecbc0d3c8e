#include "tilink/link.h"

#include "tilink/link_session.h"

namespace tilink {

LinkConfiguration LinkConfig;
bool AbortRequested = false;

CableDriver& LinkSession::Choose(CablePort port) {
  std::unique_ptr<CableDriver>& driver = drivers_[port.row];
  if (!driver) driver = MakeCable(port);
  current_ = driver.get();
  chosenFor_ = LinkConfig.portNumber;
  return *current_;
}

CableDriver& LinkSession::cable() {
  if (current_ == nullptr || chosenFor_ != LinkConfig.portNumber) {
    return Choose(CableOfPort(LinkConfig.portNumber));
  }
  return *current_;
}

void LinkSession::Reset() {
  trace_.Flush();
  const CablePort port = CableOfPort(LinkConfig.portNumber);
  CableDriver& driver = Choose(port);
  if (port.row == nullptr) return;  // nothing configured, nothing changed
  LinkConfig.graphLink = driver.carriesBytes();
  LinkConfig.portBase = port.base;
  driver.Reset(port);
}

CableDriver* LinkSession::DriverOf(CableKind kind) const {
  for (const auto& [row, driver] : drivers_) {
    if (row != nullptr && row->kind == kind) return driver.get();
  }
  return nullptr;
}

void SetLines(uint8_t state) { LinkSession::Current().cable().SetLines(state); }

uint8_t ReadLines() { return LinkSession::Current().cable().ReadLines(); }

void LinkReset() { LinkSession::Current().Reset(); }

uint8_t LinkGetByte() {
  LinkSession& link = LinkSession::Current();
  uint8_t byte = 0;
  if (link.cable().GetByte(byte)) link.trace().Received(&byte, 1);
  return byte;
}

void LinkPutByte(uint8_t byte) {
  LinkSession& link = LinkSession::Current();
  if (link.cable().PutByte(byte)) link.trace().Sent(&byte, 1);
}

void LinkPutBlock(uint16_t count, const uint8_t* bytes) {
  LinkSession& link = LinkSession::Current();
  link.trace().Sent(bytes, link.cable().PutBlock(count, bytes));
}

void LinkGetBlock(uint16_t count, uint16_t offset, uint8_t* buffer) {
  LinkSession& link = LinkSession::Current();
  link.trace().Received(buffer + offset, link.cable().GetBlock(count, buffer + offset));
}

}  // namespace tilink
