// Game controllers through SDL2: lists them, keeps the chosen one (by its GUID text) open,
// reads its axes, buttons and hats on request and reconnects it every 4 s while it is
// missing. The companion and the emulator use it with the options of their own.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>

struct _SDL_Joystick;

typedef QMap<unsigned char, short> JoystickAxisMap;

struct Joystick {
  int index = -1;
  QString name;
  QString guid;
  int numAxes = 0;
  int numButtons = 0;
  int numHats = 0;
  _SDL_Joystick* handle = nullptr;
  JoystickAxisMap axes;
  QMap<unsigned char, unsigned char> buttons;
  QMap<unsigned char, unsigned char> hats;
};
typedef QList<Joystick> JoystickVector;
Q_DECLARE_METATYPE(Joystick)
Q_DECLARE_METATYPE(JoystickVector)
Q_DECLARE_METATYPE(JoystickAxisMap)

class SDLJoystick : public QObject {
  Q_OBJECT
public:
  struct Options {
    // A scan that does not find the chosen controller lists a "Not connected" entry for it.
    bool listMissingChoice = true;
    // An unplugged controller is dropped at once (else it is read until the next scan).
    bool dropDetached = false;
  };
  static constexpr qint64 kReconnectMs = 4000;

  explicit SDLJoystick(QObject* parent = nullptr);
  SDLJoystick(const Options& options, QObject* parent);
  ~SDLJoystick() override;

  Q_INVOKABLE JoystickVector scan();
  Q_INVOKABLE void setJoystick(const QString& guid);
  Q_INVOKABLE JoystickAxisMap processEvent();
  Q_INVOKABLE JoystickAxisMap getCurrentAxes() const { return current.axes; }
  // True while the chosen controller is open.
  bool isOpen() const { return current.handle != nullptr; }
  // The controllers SDL knows of as of the last processEvent(); -1 before the first scan.
  int connectedCount() const;

  // The chosen controller while it is open; a default record otherwise.
  Joystick current;

private:
  void readCurrent();
  void closeListed();

  Options options;
  // This reader started SDL's joystick subsystem (SDL's state is the process's: a reader that
  // never scanned neither polls nor quits it, so another thread's reader is left alone).
  bool started = false;
  QElapsedTimer reconnectTimer;
  QString selectedGuid;
  JoystickVector joysticks;
};
