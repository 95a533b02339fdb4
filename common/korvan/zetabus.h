// Frame layout of the device bus, shared by the bus master of the desktop companion and the
// bus bridge of the emulator. Plain C++ with no dependencies.
//
// A frame: start byte, type byte, length byte(s) (the whole frame, CRC included), body,
// CRC-16/KERMIT of everything before it, low byte first. A frame is valid when the CRC over
// all its bytes, CRC included, is 0.
#pragma once

#include <stdint.h>

namespace korvan {
namespace zetabus {

// Start bytes.
constexpr uint8_t kStartDeviceAnswer = 0x3B;     // device answer (0x3C likewise)
constexpr uint8_t kStartDeviceAnswerAlt = 0x3C;
constexpr uint8_t kStartRequest = 0x3D;          // master request frame
constexpr uint8_t kStartMaster = 0x3E;           // master channel frame

// Type bytes: 1 and 3 carry one length byte, 2 carries two.
constexpr uint8_t kTypeChannels = 0x01;
constexpr uint8_t kTypeLong = 0x02;
constexpr uint8_t kTypeChannelsThenRequest = 0x03;

// Body of a channel frame: packet id, then this marker and the byte count of the values.
constexpr uint8_t kChannelData = 0x31;
constexpr unsigned kChannelBytesIdle = 4;        // two values when no joystick is open
constexpr unsigned kChannelBytesJoystick = 16;   // eight values from a joystick
constexpr uint16_t kChannelCentre = 12000;
constexpr int kChannelSpan = 4000;               // centre ± span for the joystick's full travel

// Frames shorter than this (header and CRC) carry nothing and are dropped.
constexpr unsigned kMinFrameLength = 8;
// Device packets inside frames: sequence, command letter, payload length, payload.
constexpr unsigned kMaxPacketLength = 30;

// Command letters of device packets.
constexpr uint8_t kCmdScan = '@';
constexpr uint8_t kCmdTelemetry = ':';
constexpr uint8_t kCmdPoll = 'P';
constexpr uint8_t kCmdRead = 'W';
constexpr uint8_t kCmdWrite = 'T';
constexpr uint8_t kCmdAssist = '1';

// Baud rates of the link states.
constexpr int kBaudBus = 125000;
constexpr int kBaudTerminal = 250000;
constexpr int kBaudGpsLogger = 38400;
constexpr int kBaudUpdater = 38400;

// Offsets inside a device's announcement packet.
constexpr unsigned kAnnounceId = 3;
constexpr unsigned kAnnounceHw = 7;
constexpr unsigned kAnnounceProtocol = 9;
constexpr unsigned kAnnounceNumExt = 10;
constexpr unsigned kAnnounceName = 11;
constexpr unsigned kAnnounceVersionL = 23;
constexpr unsigned kAnnounceVersionH = 24;
constexpr unsigned kAnnounceFullLength = 25;

}  // namespace zetabus
}  // namespace korvan
