/*
 * Loads SDL's joystick functions at run time and keeps a list of opened controllers plus a copy of
 * the chosen one. scan rebuilds the list, setJoystick picks from it by GUID, and processEvent
 * refreshes the values or, while the choice is missing, scans again from time to time. The
 * function table and SDL's own state belong to the whole process, while the list, the choice and
 * the timer belong to each reader. The handle in current is borrowed from the list, so current
 * must be reset whenever the list is closed.
 */
#include "desktop/sdljoystick.h"

#include <QDebug>

#include <SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <type_traits>

namespace {

// SDL is opened when a game controller is first asked for, not linked: its sound, input and
// display libraries stay out of the program's start.
struct Sdl {
  // True only when every function below was found; check it before calling through any of the
  // pointers.
  bool loaded = false;
  // decltype takes the signature from SDL's header without creating a link-time reference to the
  // function.
  decltype(&SDL_Init) Init = nullptr;
  decltype(&SDL_Quit) Quit = nullptr;
  decltype(&SDL_WasInit) WasInit = nullptr;
  decltype(&SDL_SetHint) SetHint = nullptr;
  decltype(&SDL_NumJoysticks) NumJoysticks = nullptr;
  decltype(&SDL_JoystickNameForIndex) JoystickNameForIndex = nullptr;
  decltype(&SDL_JoystickGetDeviceGUID) JoystickGetDeviceGUID = nullptr;
  decltype(&SDL_JoystickGetGUIDString) JoystickGetGUIDString = nullptr;
  decltype(&SDL_JoystickOpen) JoystickOpen = nullptr;
  decltype(&SDL_JoystickClose) JoystickClose = nullptr;
  decltype(&SDL_JoystickNumAxes) JoystickNumAxes = nullptr;
  decltype(&SDL_JoystickNumButtons) JoystickNumButtons = nullptr;
  decltype(&SDL_JoystickNumHats) JoystickNumHats = nullptr;
  decltype(&SDL_JoystickGetAxis) JoystickGetAxis = nullptr;
  decltype(&SDL_JoystickGetButton) JoystickGetButton = nullptr;
  decltype(&SDL_JoystickGetHat) JoystickGetHat = nullptr;
  decltype(&SDL_JoystickUpdate) JoystickUpdate = nullptr;
  decltype(&SDL_JoystickGetAttached) JoystickGetAttached = nullptr;
};

// Lets sdlJoystickReady answer no without calling sdl(), which would load the library.
std::atomic<bool> sdlOpened{false};

// The library's functions, opened on the first call; `loaded` is false when SDL 2 is missing.
const Sdl& sdl() {
  // Runs once per process, so a failed load is not tried again until the program restarts.
  static const Sdl api = [] {
    Sdl s;
    void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      qCritical() << "SDL 2 is not available:" << dlerror();
      return s;
    }
    bool all = true;
    const auto resolve = [&](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
      // One missing function keeps this false for good, whatever is resolved after it.
      all = all && function != nullptr;
    };
    resolve(s.Init, "SDL_Init");
    resolve(s.Quit, "SDL_Quit");
    resolve(s.WasInit, "SDL_WasInit");
    resolve(s.SetHint, "SDL_SetHint");
    resolve(s.NumJoysticks, "SDL_NumJoysticks");
    resolve(s.JoystickNameForIndex, "SDL_JoystickNameForIndex");
    resolve(s.JoystickGetDeviceGUID, "SDL_JoystickGetDeviceGUID");
    resolve(s.JoystickGetGUIDString, "SDL_JoystickGetGUIDString");
    resolve(s.JoystickOpen, "SDL_JoystickOpen");
    resolve(s.JoystickClose, "SDL_JoystickClose");
    resolve(s.JoystickNumAxes, "SDL_JoystickNumAxes");
    resolve(s.JoystickNumButtons, "SDL_JoystickNumButtons");
    resolve(s.JoystickNumHats, "SDL_JoystickNumHats");
    resolve(s.JoystickGetAxis, "SDL_JoystickGetAxis");
    resolve(s.JoystickGetButton, "SDL_JoystickGetButton");
    resolve(s.JoystickGetHat, "SDL_JoystickGetHat");
    resolve(s.JoystickUpdate, "SDL_JoystickUpdate");
    resolve(s.JoystickGetAttached, "SDL_JoystickGetAttached");
    s.loaded = all;
    if (!all) qCritical() << "SDL 2 lacks a joystick function";
    return s;
  }();
  // Set after a failed load too; loaded tells how it went.
  sdlOpened = true;
  return api;
}

// Asked without opening SDL: nothing is initialised before the first scan.
bool sdlJoystickReady() { return sdlOpened && sdl().loaded && sdl().WasInit(SDL_INIT_JOYSTICK) != 0; }

}  // namespace

SDLJoystick::SDLJoystick(QObject* parent) : SDLJoystick(Options(), parent) {}

SDLJoystick::SDLJoystick(const Options& opts, QObject* parent) : QObject(parent), options(opts) {}

SDLJoystick::~SDLJoystick() {
  // If SDL has already been shut down elsewhere in the process, its handles went with it and there
  // is nothing left to close.
  if (!started || !sdlJoystickReady()) return;
  // The devices are closed while SDL is still running, so this must precede Quit.
  closeListed();
  sdl().Quit();
}

void SDLJoystick::closeListed() {
  // Each listed record holds one open of its device; SDL counts the opens.
  for (const Joystick& j : std::as_const(joysticks))
    if (j.handle) sdl().JoystickClose(j.handle);
  joysticks.clear();
}

JoystickVector SDLJoystick::scan() {
  // Reset first, because its handle is one of those closed next.
  current = Joystick();
  if (sdlJoystickReady()) closeListed();
  joysticks.clear();
  // SIGINT and SIGTERM stay with the program: SDL's own handlers would only queue a quit
  // event that nobody reads.
  if (!sdl().loaded) return joysticks;
  // SDL reads this hint while it initialises, so it has to be set before Init.
  sdl().SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Every scan initialises again, which SDL only counts; the Quit in the destructor ends it
  // whatever the count.
  if (sdl().Init(SDL_INIT_JOYSTICK) != 0) {
    qCritical() << "SDL_INIT_JOYSTICK is fail";
    return joysticks;
  }
  started = true;
  bool found = false;
  const int count = sdl().NumJoysticks();
  for (int i = 0; i < count; i++) {
    Joystick j;
    j.index = i;
    const char* name = sdl().JoystickNameForIndex(i);
    j.name = name ? QString::fromUtf8(name) : QString();
    // A GUID's text is 32 hexadecimal digits and a terminator, so it fits with room to spare.
    char guid[64] = {};
    sdl().JoystickGetGUIDString(sdl().JoystickGetDeviceGUID(i), guid, sizeof guid);
    j.guid = QString::fromLocal8Bit(guid);
    SDL_Joystick* handle = sdl().JoystickOpen(i);
    if (!handle) {
      qCritical() << "SDL_JoystickOpen is fail, index:" << i;
      return joysticks;
    }
    j.handle = handle;
    j.numAxes = sdl().JoystickNumAxes(handle);
    j.numButtons = sdl().JoystickNumButtons(handle);
    j.numHats = sdl().JoystickNumHats(handle);
    // The maps are keyed by one byte: without the limit, index 256 would wrap and overwrite entry
    // 0.
    for (int n = 0; n < j.numAxes && n < 256; n++) j.axes[uchar(n)] = 0;
    for (int n = 0; n < j.numButtons && n < 256; n++) j.buttons[uchar(n)] = 0;
    for (int n = 0; n < j.numHats && n < 256; n++) j.hats[uchar(n)] = 0;
    joysticks.append(j);
    qDebug().noquote() << QString::asprintf("idx: %d, GUID: %s name: %s (axes: %d, buttons: %d, hats: %d)", i,
                                            guid, j.name.toUtf8().constData(), j.numAxes, j.numButtons,
                                            j.numHats);
    // Controllers of the same model can share a GUID; the first one found wins.
    if (!found && !selectedGuid.isEmpty() && j.guid == selectedGuid) {
      // The live values go only into this copy; the record in the list keeps its zeros.
      current = j;
      readCurrent();
      found = true;
    }
  }
  if (!found && options.listMissingChoice) {
    // This entry has no handle, which is how setJoystick and closeListed tell it from a connected
    // controller.
    Joystick missing;
    missing.guid = selectedGuid;
    missing.name = tr("Not connected (%1)").arg(selectedGuid);
    joysticks.append(missing);
  }
  return joysticks;
}

int SDLJoystick::connectedCount() const { return sdlJoystickReady() ? sdl().NumJoysticks() : -1; }

void SDLJoystick::setJoystick(const QString& guid) {
  // This scan still goes by the previous GUID, so current is reset after it and chosen afresh
  // below.
  if (!started || !sdlJoystickReady()) scan();
  current = Joystick();
  selectedGuid = guid;
  for (const Joystick& j : std::as_const(joysticks)) {
    if (j.handle && j.guid == guid) {
      current = j;
      // Polls at once, so that current holds real values when this returns.
      processEvent();
      break;
    }
  }
}

void SDLJoystick::readCurrent() {
  if (!current.handle) return;
  SDL_Joystick* handle = current.handle;
  // Applies the same one-byte limit as scan, so the keys match those created there.
  for (int n = 0; n < current.numAxes && n < 256; n++) current.axes[uchar(n)] = sdl().JoystickGetAxis(handle, n);
  for (int n = 0; n < current.numButtons && n < 256; n++)
    current.buttons[uchar(n)] = sdl().JoystickGetButton(handle, n);
  for (int n = 0; n < current.numHats && n < 256; n++) current.hats[uchar(n)] = sdl().JoystickGetHat(handle, n);
}

JoystickAxisMap SDLJoystick::processEvent() {
  if (!started || !sdlJoystickReady()) return {};
  // Refreshes SDL's stored values, which readCurrent then only copies.
  sdl().JoystickUpdate();
  if (current.handle) {
    if (options.dropDetached && !sdl().JoystickGetAttached(current.handle)) {
      // Only the copy is dropped: the list keeps the handle until the next scan closes it, and
      // selectedGuid stays, so the next call starts the wait for reconnection.
      current = Joystick();
      return {};
    }
    readCurrent();
  } else if (!selectedGuid.isEmpty()) {
    // The chosen controller is missing: look for it again every few seconds.
    if (!reconnectTimer.isValid()) {
      // The first call without the controller only starts the clock. Polled every 100 ms, the
      // rescan comes at about 4100 ms, as the elapsed time must exceed 4000.
      reconnectTimer.start();
    } else if (reconnectTimer.elapsed() > kReconnectMs) {
      reconnectTimer.restart();
      scan();
      // Stopping the timer makes a later loss begin with a full wait again.
      if (current.handle) reconnectTimer.invalidate();
    }
  }
  // After a successful rescan these are the values scan has just read; while the controller is
  // missing the map is empty.
  return current.axes;
}
