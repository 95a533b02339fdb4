// The apps' serial port on a POSIX terminal device: opened without becoming the controlling
// terminal, 8 data bits, no parity, one stop bit, no flow control; read by polling.
#include "lua/luaserialport.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#include "glue/luaglue.h"
#include "hal/hal.h"

SerialPortWrapper serial;

namespace {

// termios takes speed codes, not plain rates, so only rates in the table can be set: 38400 gives
// B38400, while 14400 returns false and leaves *speed unwritten.
bool serialSpeedOf(int baud, speed_t* speed) {
  static const struct {
    int rate;
    speed_t code;
  } rates[] = {{1200, B1200},     {2400, B2400},     {4800, B4800},     {9600, B9600},
               {19200, B19200},   {38400, B38400},   {57600, B57600},   {115200, B115200},
               {230400, B230400}, {460800, B460800}, {500000, B500000}, {921600, B921600},
               {1000000, B1000000}, {2000000, B2000000}};
  for (const auto& r : rates)
    if (r.rate == baud) {
      *speed = r.code;
      return true;
    }
  return false;
}

// The device path of a port name: a bare name lives in /dev. Names that climb out with ".."
// are refused.
bool serialDevicePath(const char* name, char* path, size_t size) {
  if (!name || !name[0] || strstr(name, "..")) return false;
  const int n = name[0] == '/' ? snprintf(path, size, "%s", name) : snprintf(path, size, "/dev/%s", name);
  // snprintf returns the length it needed, so a result of size or more means the path was cut, and
  // it is refused.
  return n > 0 && size_t(n) < size;
}

}  // namespace

bool SerialPortWrapper::init(const char* name, int baud, uint8_t kind) {
  // Stays 0 until every step has succeeded, so write() refuses to send after a failed init(). The
  // ring is allocated once and kept for later calls.
  configured = 0;
  if (!rx.hasMemory() && !rx.init(kRxBytes)) return false;
  if (!changePort(name, baud)) return false;
  owner = kind;
  configured = 1;
  return true;
}

bool SerialPortWrapper::changePort(const char* name, int baud) {
  if (!name || strlen(name) >= size_t(kNameBytes)) return false;
  // The same name on an open port changes only the rate. Otherwise the old port is closed and its
  // name cleared first, so a failed open leaves no name behind.
  if (strcmp(name, portName) != 0 || fd < 0) {
    portName[0] = 0;
    if (fd >= 0) {
      close(fd);
      fd = -1;
    }
  } else {
    txDebug("Setting baudrate: %d", baud);
    return setBaudRate(baud);
  }
  // Room for the longest accepted name: 63 characters, 5 for "/dev/" and the terminator make 69 of
  // the 72 bytes.
  char path[kNameBytes + 8];
  if (!serialDevicePath(name, path, sizeof path)) return false;
  // O_NONBLOCK also keeps open() from waiting for a carrier signal, and O_CLOEXEC keeps the
  // descriptor out of programs started with exec.
  fd = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  txDebug("Set Port: %s", name);
  termios tio;
  speed_t speed;
  bool ok = isatty(fd) && tcgetattr(fd, &tio) == 0 && serialSpeedOf(baud, &speed);
  if (ok) {
    // Raw mode turns off echo, line editing and newline translation, so binary data passes
    // unchanged. CLOCAL ignores the modem control lines and CREAD enables the receiver.
    cfmakeraw(&tio);
    tio.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS | CSIZE);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    ok = cfsetispeed(&tio, speed) == 0 && cfsetospeed(&tio, speed) == 0 && tcsetattr(fd, TCSANOW, &tio) == 0;
  }
  // The port stays non-blocking: a write waits for the driver only as long as the app may
  // still wait, reads poll.
  if (!ok) {
    close(fd);
    fd = -1;
    return false;
  }
  snprintf(portName, sizeof portName, "%s", name);
  return true;
}

void SerialPortWrapper::deinitPort() {
  if (fd >= 0) close(fd);
  fd = -1;
  portName[0] = 0;
}

bool SerialPortWrapper::setBaudRate(int baud) {
  termios tio;
  speed_t speed;
  if (fd < 0 || !serialSpeedOf(baud, &speed) || tcgetattr(fd, &tio) != 0) return false;
  return cfsetispeed(&tio, speed) == 0 && cfsetospeed(&tio, speed) == 0 && tcsetattr(fd, TCSANOW, &tio) == 0;
}

bool SerialPortWrapper::write(const uint8_t* data, uint32_t n) {
  if (!configured || n == 0 || fd < 0) return false;
  uint32_t done = 0;
  while (done < n) {
    // The driver may take only part of the data: if it takes 4 of 10 bytes, the next round sends 6
    // from data + 4. An interrupted call is repeated, and a full driver queue is waited on through
    // luaGlueWaitFd(). False can therefore come after some bytes have already gone out.
    const ssize_t w = ::write(fd, data + done, n - done);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && luaGlueWaitFd(fd, POLLOUT) > 0) continue;
    if (w <= 0) {
      txDebug("Unable to write serial data");
      return false;
    }
    done += uint32_t(w);
  }
  return true;
}

bool SerialPortWrapper::update() {
  if (fd < 0) return false;
  pollfd p = {fd, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) return false;
  uint8_t chunk[1024];
  bool any = false;
  // At most 16 reads of 1024 bytes, 16384 in all, so a steady sender cannot hold the calling
  // thread here. What is left waits for the next call.
  for (int rounds = 0; rounds < 16; ++rounds) {
    if (poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) break;
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
    txDebug("Read: %.*s", int(n), reinterpret_cast<const char*>(chunk));
    rx.write(chunk, uint32_t(n));
    any = true;
  }
  return any;
}

int listSerialPorts(char names[][SerialPortWrapper::kNameBytes], int max) {
  DIR* d = opendir("/dev");
  if (!d) return 0;
  int count = 0;
  while (dirent* e = readdir(d)) {
    if (count >= max) break;
    const char* n = e->d_name;
    if (strncmp(n, "ttyUSB", 6) != 0 && strncmp(n, "ttyACM", 6) != 0 && strncmp(n, "ttyAMA", 6) != 0) continue;
    const size_t len = strlen(n);
    if (len >= size_t(SerialPortWrapper::kNameBytes)) continue;  // a cut name would open nothing
    memcpy(names[count++], n, len + 1);
  }
  closedir(d);
  // readdir() gives no defined order. Names sort as text, so ttyUSB10 comes before ttyUSB2. The
  // limit was applied before sorting, so with more than max ports the directory order decides
  // which are listed.
  qsort(names, size_t(count), SerialPortWrapper::kNameBytes,
        [](const void* a, const void* b) { return strcmp(static_cast<const char*>(a), static_cast<const char*>(b)); });
  return count;
}
