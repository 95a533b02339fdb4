#include "desktop/sdljoystick.h"

#include <QDebug>

#include <SDL.h>

namespace {
bool sdlJoystickReady() { return SDL_WasInit(SDL_INIT_JOYSTICK) != 0; }
}  // namespace

SDLJoystick::SDLJoystick(QObject* parent) : SDLJoystick(Options(), parent) {}

SDLJoystick::SDLJoystick(const Options& opts, QObject* parent) : QObject(parent), options(opts) {}

SDLJoystick::~SDLJoystick() {
  if (!sdlJoystickReady()) return;
  closeListed();
  SDL_Quit();
}

void SDLJoystick::closeListed() {
  // Each listed record holds one open of its device; SDL counts the opens.
  for (const Joystick& j : std::as_const(joysticks))
    if (j.handle) SDL_JoystickClose(j.handle);
  joysticks.clear();
}

JoystickVector SDLJoystick::scan() {
  current = Joystick();
  if (sdlJoystickReady()) closeListed();
  joysticks.clear();
  // SIGINT and SIGTERM stay with the program: SDL's own handlers would only queue a quit
  // event that nobody reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_JOYSTICK) != 0) {
    qCritical() << "SDL_INIT_JOYSTICK is fail";
    return joysticks;
  }
  bool found = false;
  const int count = SDL_NumJoysticks();
  for (int i = 0; i < count; i++) {
    Joystick j;
    j.index = i;
    const char* name = SDL_JoystickNameForIndex(i);
    j.name = name ? QString::fromUtf8(name) : QString();
    char guid[64] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(i), guid, sizeof guid);
    j.guid = QString::fromLocal8Bit(guid);
    SDL_Joystick* handle = SDL_JoystickOpen(i);
    if (!handle) {
      qCritical() << "SDL_JoystickOpen is fail, index:" << i;
      return joysticks;
    }
    j.handle = handle;
    j.numAxes = SDL_JoystickNumAxes(handle);
    j.numButtons = SDL_JoystickNumButtons(handle);
    j.numHats = SDL_JoystickNumHats(handle);
    for (int n = 0; n < j.numAxes && n < 256; n++) j.axes[uchar(n)] = 0;
    for (int n = 0; n < j.numButtons && n < 256; n++) j.buttons[uchar(n)] = 0;
    for (int n = 0; n < j.numHats && n < 256; n++) j.hats[uchar(n)] = 0;
    joysticks.append(j);
    qDebug().noquote() << QString::asprintf("idx: %d, GUID: %s name: %s (axes: %d, buttons: %d, hats: %d)", i,
                                            guid, j.name.toUtf8().constData(), j.numAxes, j.numButtons,
                                            j.numHats);
    if (!found && !selectedGuid.isEmpty() && j.guid == selectedGuid) {
      current = j;
      readCurrent();
      found = true;
    }
  }
  if (!found && options.listMissingChoice) {
    Joystick missing;
    missing.guid = selectedGuid;
    missing.name = tr("Not connected (%1)").arg(selectedGuid);
    joysticks.append(missing);
  }
  return joysticks;
}

int SDLJoystick::connectedCount() const { return sdlJoystickReady() ? SDL_NumJoysticks() : -1; }

void SDLJoystick::setJoystick(const QString& guid) {
  if (!sdlJoystickReady()) scan();
  current = Joystick();
  selectedGuid = guid;
  for (const Joystick& j : std::as_const(joysticks)) {
    if (j.handle && j.guid == guid) {
      current = j;
      processEvent();
      break;
    }
  }
}

void SDLJoystick::readCurrent() {
  if (!current.handle) return;
  SDL_Joystick* handle = current.handle;
  for (int n = 0; n < current.numAxes && n < 256; n++) current.axes[uchar(n)] = SDL_JoystickGetAxis(handle, n);
  for (int n = 0; n < current.numButtons && n < 256; n++)
    current.buttons[uchar(n)] = SDL_JoystickGetButton(handle, n);
  for (int n = 0; n < current.numHats && n < 256; n++) current.hats[uchar(n)] = SDL_JoystickGetHat(handle, n);
}

JoystickAxisMap SDLJoystick::processEvent() {
  if (!sdlJoystickReady()) return {};
  SDL_JoystickUpdate();
  if (current.handle) {
    if (options.dropDetached && !SDL_JoystickGetAttached(current.handle)) {
      current = Joystick();
      return {};
    }
    readCurrent();
  } else if (!selectedGuid.isEmpty()) {
    // The chosen controller is missing: look for it again every few seconds.
    if (!reconnectTimer.isValid()) {
      reconnectTimer.start();
    } else if (reconnectTimer.elapsed() > kReconnectMs) {
      reconnectTimer.restart();
      scan();
      if (current.handle) reconnectTimer.invalidate();
    }
  }
  return current.axes;
}
