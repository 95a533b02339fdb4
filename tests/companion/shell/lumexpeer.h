// The scripted GPS logger (data/lumex_peer.py) on the far end of a pty pair.
#pragma once

#include "ptypair.h"

#include <QProcess>
#include <QStringList>

// Starts the logger on the pair's peer end, its requests logged to `log`; true once it said
// it is ready (slow to start on a busy machine).
inline bool startLumexPeer(QProcess& peer, const PtyPair& pty, const QString& log, const QStringList& flags = {})
{
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start(QStringLiteral("python3"),
               QStringList{QStringLiteral(KORVAN_SHELL_TEST_DATA "/lumex_peer.py"), pty.peer, log} + flags);
    return peer.waitForStarted(5000) && peer.waitForReadyRead(30000);
}
