// Setters of the hardware values that the emulator holds constant: the USB cable, the power
// status word, the receivers' signal and the trainer inputs. They write the second
// generation's radio-state globals, which resetRadioState puts back.
#pragma once

#include <cstring>

#include "hal/hal.h"
#include "runtime/radio.h"

namespace testhost {

inline void setUsbConnected(bool connected) { USB_Connected = connected ? 1 : 0; }
// Bit 3 charging, bit 2 charger present; negative: no measurement.
inline void setPowerStatus(int16_t status) { txPowerStatus = status; }
inline void setReceiverSignal(uint8_t antenna1, uint8_t antenna2, uint8_t percent) {
  txAntenna1 = antenna1;
  txAntenna2 = antenna2;
  txPercent1 = percent;
  packetTimeout1 = 0;
}
// A wireless student's channel (+-4000), fresh.
inline void setStudentInput(int channel, int16_t value) {
  if (channel < 0 || channel > 31) return;
  std::memcpy(studentInputs + 2 * channel, &value, sizeof value);
  packetTimeout2 = 0;
}
inline void setTrainerPackets(uint16_t ppm, uint16_t student) {
  PPMInputsAccepted = ppm;
  studentInputsAccepted = student;
}

}  // namespace testhost
