// Frames of the serial device bus (125000 baud, 8N1) as the bus master and the devices send
// them. Plain C++ with no dependencies: the emulators and the companion's bus master build and
// read the same bytes with these helpers.
//
// Master frame:  3E type len seq | 31 n channels(n) | [letter plen payload] | CRC lo hi
//   type 01: a channel frame, may carry one device message (from its letter on, seq at 3);
//   type 03: a channel frame followed at once by a message frame.
// Message frame: 3D 01 len | whole message (seq letter plen payload) | CRC lo hi
// Reply frame:   3B/3C type len [len2] | packet | CRC lo hi   (type 1 or 3: one length byte,
//                type 2: two; len counts every byte of the frame, at least 8)
// CRC: CRC-16/KERMIT (0x8408 reflected, initial 0, no final XOR) over every byte before it,
// low byte first; a whole frame run through it gives 0.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "korvan/fwcore/crc16.h"

namespace korvan::busframe {

constexpr uint32_t kBaudRate = 125000;
constexpr uint8_t kMasterStart = 0x3E;
constexpr uint8_t kMessageStart = 0x3D;
constexpr uint8_t kReplyStartA = 0x3B;
constexpr uint8_t kReplyStartB = 0x3C;
constexpr uint8_t kTypeChannels = 0x01;
constexpr uint8_t kTypeChannelsThenMessage = 0x03;
constexpr uint8_t kTypeTwoLengthBytes = 0x02;
constexpr uint8_t kChannelBlock = 0x31;
constexpr int kJoystickChannels = 24;
constexpr int kIdleChannels = 2;
constexpr uint16_t kChannelCentre = 12000;
constexpr int kMinFrame = 8;
constexpr int kMaxMessage = 30;
// 56-byte master frame with 24 channels and the message frame of a 30-byte message.
constexpr int kMaxWrite = 91;

using korvan::crc16;

// A joystick axis reading (-32768..32767) as a channel value: 8000..16000, 12000 at rest.
inline uint16_t axisToChannel(int axis) { return uint16_t(kChannelCentre + axis * 4000 / 32767); }

// Appends the CRC of out[0..n) at n; returns n + 2.
inline int appendCrc(uint8_t* out, int n) {
  const uint16_t crc = crc16(out, size_t(n));
  out[n] = uint8_t(crc);
  out[n + 1] = uint8_t(crc >> 8);
  return n + 2;
}

// Builds what the master writes in one tick into out (kMaxWrite bytes): the channel frame with
// `channels` values and, when message is not null, the device message (length 2..30). '@' and
// ':' messages travel in a message frame behind a type-3 channel frame. Returns the byte count.
inline int buildMasterWrite(uint8_t* out, const uint16_t* values, int channels, const uint8_t* message,
                            int messageLength) {
  const bool hasMessage = message && messageLength >= 2 && messageLength <= kMaxMessage;
  const bool separate = hasMessage && (message[1] == '@' || message[1] == ':');
  int n = 0;
  out[n++] = kMasterStart;
  out[n++] = separate ? kTypeChannelsThenMessage : kTypeChannels;
  const int lengthAt = n++;
  out[n++] = hasMessage && !separate ? message[0] : 0;
  out[n++] = kChannelBlock;
  out[n++] = uint8_t(channels * 2);
  for (int i = 0; i < channels; ++i) {
    out[n++] = uint8_t(values[i]);
    out[n++] = uint8_t(values[i] >> 8);
  }
  if (hasMessage && !separate) {
    for (int i = 1; i < messageLength; ++i) out[n++] = message[i];
  }
  out[lengthAt] = uint8_t(n + 2);
  n = appendCrc(out, n);
  if (separate) {
    const int start = n;
    out[n++] = kMessageStart;
    out[n++] = kTypeChannels;
    out[n++] = uint8_t(messageLength + 5);
    for (int i = 0; i < messageLength; ++i) out[n++] = message[i];
    n = start + appendCrc(out + start, n - start);
  }
  return n;
}

// Builds a reply frame (one length byte) around a device packet: returns its length.
inline int buildReply(uint8_t* out, const uint8_t* packet, int length, uint8_t start = kReplyStartA) {
  int n = 0;
  out[n++] = start;
  out[n++] = kTypeChannels;
  out[n++] = uint8_t(length + 5);
  for (int i = 0; i < length; ++i) out[n++] = packet[i];
  return appendCrc(out, n);
}

// Reassembles frames from a byte stream, across reads. Feed every byte; a complete frame with a
// good CRC yields its packet (the bytes between the length field and the CRC). Frames longer than
// kMaxFrame bytes are dropped at their length field; type 2 frames carry a 16-bit length, so a
// reader with kMaxFrame 65535 takes every frame.
template <int kMaxFrame>
class BasicFrameReader {
public:
  enum class Result { None, Packet, CrcError, MasterFrame };

  static constexpr int kBufferSize = kMaxFrame;

  Result feed(uint8_t b) {
    switch (state_) {
      case State::Idle:
        if (b == kReplyStartA || b == kReplyStartB) begin(b, false);
        else if (b == kMasterStart || b == kMessageStart) begin(b, true);
        return Result::None;
      case State::Type:
        store(b);
        if (b == 1 || b == 3) lengthBytes_ = 1;
        else if (b == 2) lengthBytes_ = 2;
        else {
          state_ = State::Idle;
          return Result::None;
        }
        lengthIndex_ = 0;
        state_ = State::Length;
        return Result::None;
      case State::Length:
        store(b);
        // Two length bytes are one 16-bit length, low byte first; neither leads the packet.
        if (lengthIndex_++ == 0) frameLength_ = b;
        else frameLength_ |= int(b) << 8;
        if (lengthIndex_ < lengthBytes_) return Result::None;
        if (frameLength_ < kMinFrame || frameLength_ > kBufferSize) {
          state_ = State::Idle;
          return Result::None;
        }
        remaining_ = frameLength_ - 2 - lengthBytes_;
        state_ = State::Body;
        return Result::None;
      case State::Body:
        store(b);
        if (--remaining_ > 0) return Result::None;
        state_ = State::Idle;
        if (crc16(buffer_, size_t(size_)) != 0) return Result::CrcError;
        return master_ ? Result::MasterFrame : Result::Packet;
    }
    return Result::None;
  }

  // Drops a frame in progress.
  void reset() {
    state_ = State::Idle;
    size_ = 0;
  }

  // Whether the frame just completed started as a master frame (0x3D, 0x3E).
  bool masterFrame() const { return master_; }
  // The frame just completed (for a debug line).
  const uint8_t* frame() const { return buffer_; }
  int frameSize() const { return size_; }
  // The packet of the frame just completed: after every length byte, before the CRC.
  const uint8_t* packet() const { return buffer_ + 2 + lengthBytes_; }
  int packetSize() const { return size_ - 4 - lengthBytes_; }

private:
  enum class State { Idle, Type, Length, Body };

  void begin(uint8_t b, bool master) {
    size_ = 0;
    store(b);
    master_ = master;
    remaining_ = 0;
    state_ = State::Type;
  }
  void store(uint8_t b) {
    if (size_ < kBufferSize) buffer_[size_++] = b;
  }

  State state_ = State::Idle;
  bool master_ = false;
  uint8_t buffer_[kBufferSize] = {};
  int size_ = 0;
  int frameLength_ = 0;
  int remaining_ = 0;
  int lengthBytes_ = 1;
  int lengthIndex_ = 0;
};

using FrameReader = BasicFrameReader<256>;

}  // namespace korvan::busframe
