// The scripted GPS logger (data/lumex_peer.py) on the far end of a pty pair.
#pragma once

#include "peerprocess.h"

#include <QProcess>
#include <QStringList>

// Starts the logger on the pair's peer end, its requests logged to `log`; true once it said
// it is ready (slow to start on a busy machine).
inline bool startLumexPeer(QProcess& peer, const PtyPair& pty, const QString& log, const QStringList& flags = {})
{
    return startScriptPeer(peer, "lumex_peer.py", QStringList{pty.peer, log} + flags) && peer.waitForReadyRead(30000);
}
