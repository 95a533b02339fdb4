// The suite's other programs started from the Tools menu. Their output goes to this program's
// own output; nothing of it is kept here. When the launcher ends (with the main window) the
// programs still running end as at a power-off: each is asked to end (SIGTERM, on which the
// emulators save their model), given a few seconds together, and only one still running after
// that is killed.
#pragma once

#include <QObject>
#include <QString>

class QProcess;

class ProgramLauncher : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultGraceMs = 5000;

    explicit ProgramLauncher(QObject* parent = nullptr, int graceMs = kDefaultGraceMs);
    ~ProgramLauncher() override;

    // Starts the program without arguments; its process object until the program ends.
    QProcess* start(const QString& path);
    // Ends every program still running (above) and waits until each has ended.
    void endAll();

signals:
    void failedToStart(const QString& path, const QString& reason);

private:
    int graceMs;
};
