// Port backends for driver tests: they record every call on their line and
// byte devices, in order, and answer reads from scripts or pass them on.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "devices/ports.h"

namespace testing_support {

// A serial port's byte device that records each call as the tests read
// it ("settings 9600 8N1", "lines 3", "read 11 22", "write 89 56": the
// bytes that crossed, in hex) and passes it on to another byte device, or
// answers reads from a script of its own.
class RecordingBytes : public platform::ByteDevice {
 public:
  explicit RecordingBytes(std::vector<std::string>& calls, platform::ByteDevice* inner = nullptr)
      : calls_(calls), inner_(inner) {}
  // Reads give these bytes, one call's worth at a time, then nothing (or,
  // with `endless`, the last byte for ever).
  void Queue(std::vector<uint8_t> bytes) { script_.insert(script_.end(), bytes.begin(), bytes.end()); }
  bool endless = false;

  void SetLineSettings(int baud, int dataBits, char parity, int stopBits) override {
    calls_.push_back("settings " + std::to_string(baud) + " " + std::to_string(dataBits) + parity +
                     std::to_string(stopBits));
    if (inner_) inner_->SetLineSettings(baud, dataBits, parity, stopBits);
  }
  void SetLines(uint8_t state) override {
    calls_.push_back("lines " + std::to_string(state));
    if (inner_) inner_->SetLines(state);
  }
  size_t Read(uint8_t* buffer, size_t size) override {
    size_t got = inner_ ? inner_->Read(buffer, size) : 0;
    for (; !inner_ && got < size && !script_.empty(); ++got) {
      buffer[got] = script_.front();
      if (!endless || script_.size() > 1) script_.pop_front();
    }
    calls_.push_back("read" + Hex(buffer, got));
    return got;
  }
  size_t Write(const uint8_t* bytes, size_t count) override {
    const size_t put = inner_ ? inner_->Write(bytes, count) : count;
    calls_.push_back("write" + Hex(bytes, put));
    written.insert(written.end(), bytes, bytes + put);
    return put;
  }
  bool Advance() override { return inner_ && inner_->Advance(); }

  std::vector<uint8_t> written;  // every byte written, in order

 private:
  static std::string Hex(const uint8_t* bytes, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) {
      static constexpr char kDigits[] = "0123456789ABCDEF";
      text += {' ', kDigits[bytes[i] >> 4], kDigits[bytes[i] & 15]};
    }
    return text;
  }
  std::vector<std::string>& calls_;
  platform::ByteDevice* inner_;
  std::deque<uint8_t> script_;
};

// The same for a line device: "lines 2" for a setting, "read lines 1"
// for a read; a script's reads give the queued states in turn, then
// released lines.
class RecordingLines : public platform::LineDevice {
 public:
  explicit RecordingLines(std::vector<std::string>& calls, platform::LineDevice* inner = nullptr)
      : calls_(calls), inner_(inner) {}
  void Queue(std::vector<uint8_t> states) { script_.insert(script_.end(), states.begin(), states.end()); }

  void SetLines(uint8_t state) override {
    calls_.push_back("lines " + std::to_string(state));
    set.push_back(state);
    if (inner_) inner_->SetLines(state);
  }
  uint8_t ReadLines() override {
    uint8_t state = inner_ ? inner_->ReadLines() : 3;
    if (!inner_ && !script_.empty()) {
      state = script_.front();
      script_.pop_front();
    }
    calls_.push_back("read lines " + std::to_string(state));
    return state;
  }
  bool Advance() override { return inner_ && inner_->Advance(); }

  std::vector<uint8_t> set;  // every state set, in order

 private:
  std::vector<std::string>& calls_;
  platform::LineDevice* inner_;
  std::deque<uint8_t> script_;
};

class RecordingPorts : public platform::PortBackend {
 public:
  platform::LineDevice* lines(platform::PortId port) override { return &LinesAt(port); }
  RecordingLines& LinesAt(platform::PortId port) { return lines_.try_emplace(port, calls).first->second; }
  // The byte device of each serial port, its calls in `calls`.
  platform::ByteDevice* bytes(platform::PortId port) override { return &BytesAt(port); }
  RecordingBytes& BytesAt(platform::PortId port) { return bytes_.try_emplace(port, calls).first->second; }
  std::vector<std::string> calls;

 private:
  std::map<platform::PortId, RecordingBytes> bytes_;
  std::map<platform::PortId, RecordingLines> lines_;
};

// Records every call on the devices of another backend, passing it on.
class RecordingProxy : public platform::PortBackend {
 public:
  explicit RecordingProxy(platform::PortBackend& inner) : inner_(inner) {}
  platform::ByteDevice* bytes(platform::PortId port) override {
    platform::ByteDevice* inner = inner_.bytes(port);
    if (inner == nullptr) return nullptr;
    return &bytes_.try_emplace(port, calls, inner).first->second;
  }
  platform::LineDevice* lines(platform::PortId port) override {
    platform::LineDevice* inner = inner_.lines(port);
    if (inner == nullptr) return nullptr;
    return &lines_.try_emplace(port, calls, inner).first->second;
  }
  // The states the line devices were set to, in order.
  std::vector<uint8_t> LinesSet() {
    std::vector<uint8_t> all;
    for (auto& [base, device] : lines_) all.insert(all.end(), device.set.begin(), device.set.end());
    return all;
  }
  // The devices' calls, in order.
  std::vector<std::string> calls;
  std::vector<uint8_t> Written() {
    std::vector<uint8_t> all;
    for (auto& [base, device] : bytes_) all.insert(all.end(), device.written.begin(), device.written.end());
    return all;
  }
  bool Advance() override { return inner_.Advance(); }

 private:
  platform::PortBackend& inner_;
  std::map<platform::PortId, RecordingBytes> bytes_;
  std::map<platform::PortId, RecordingLines> lines_;
};

}  // namespace testing_support
