#include "signalbridge.h"

#include <QSocketNotifier>

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int pipeEnds[2] = {-1, -1};  // [0] written by the handler, [1] read on the GUI thread
const int kSignals[] = {SIGTERM, SIGINT};

// Async-signal-safe: one write of one byte, errno left as it was.
void onSignal(int number) {
  const int saved = errno;
  const char byte = char(number);
  if (pipeEnds[0] >= 0) (void)!write(pipeEnds[0], &byte, 1);
  errno = saved;
}

}  // namespace

SignalBridge::SignalBridge(QObject* parent) : QObject(parent) {
  if (pipeEnds[0] >= 0) return;  // another bridge holds the signals
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pipeEnds) != 0) {
    pipeEnds[0] = pipeEnds[1] = -1;
    return;
  }
  notifier_ = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &SignalBridge::readPending);
  struct sigaction action = {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  installed_ = true;
  for (int number : kSignals) installed_ = sigaction(number, &action, nullptr) == 0 && installed_;
}

SignalBridge::~SignalBridge() {
  if (!notifier_) return;
  for (int number : kSignals) signal(number, SIG_DFL);
  delete notifier_;
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  pipeEnds[0] = pipeEnds[1] = -1;
}

void SignalBridge::readPending() {
  char bytes[16];
  ssize_t n;
  int count = 0;
  while ((n = read(pipeEnds[1], bytes, sizeof bytes)) > 0) count += int(n);
  for (int i = 0; i < count; ++i) emit requested();
}
