#include "programlauncher.h"

#include <QDeadlineTimer>
#include <QProcess>

ProgramLauncher::ProgramLauncher(QObject* parent, int grace) : QObject(parent), graceMs(grace) {}

ProgramLauncher::~ProgramLauncher()
{
    endAll();
}

QProcess* ProgramLauncher::start(const QString& path)
{
    auto* process = new QProcess(this);
    // Straight to this program's stdout and stderr: a chatty program fills no buffer here.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(process, &QProcess::errorOccurred, this, [this, process, path](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        emit failedToStart(path, process->errorString());
        process->deleteLater();
    });
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->start(path, QStringList(), QIODevice::ReadWrite);
    return process;
}

void ProgramLauncher::endAll()
{
    QList<QProcess*> running;
    for (QProcess* process : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        if (process->state() == QProcess::Starting)
            process->waitForStarted(graceMs);
        if (process->state() != QProcess::Running)
            continue;
        process->terminate();
        running.append(process);
    }
    const QDeadlineTimer deadline(graceMs);
    for (QProcess* process : std::as_const(running)) {
        if (process->state() != QProcess::NotRunning)
            process->waitForFinished(int(qMax<qint64>(0, deadline.remainingTime())));
    }
    for (QProcess* process : std::as_const(running)) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->kill();
        process->waitForFinished(graceMs);
    }
}
