// The scripted GPS logger (data/lumex_peer.py) on the far end of a pty pair.
#pragma once

#include "devices/lumeximporter.h"
#include "peerprocess.h"

#include <QProcess>
#include <QStringList>

// Starts the logger on the pair's peer end, its requests logged to `log`; true once it said
// it is ready (slow to start on a busy machine).
inline bool startLumexPeer(QProcess& peer, const PtyPair& pty, const QString& log, const QStringList& flags = {})
{
    return startScriptPeer(peer, "lumex_peer.py", QStringList{pty.peer, log} + flags) && peer.waitForReadyRead(30000);
}

// The importers made while it lives wait ten times as long as for the adapter: the scripted
// logger may be starved on a busy machine.
struct SlowLoggerWaits
{
    SlowLoggerWaits() { LumexImporter::setWaits(10 * LumexImporter::kExchangeMs, 10 * LumexImporter::kDataWaitMs); }
    ~SlowLoggerWaits() { LumexImporter::setWaits(LumexImporter::kExchangeMs, LumexImporter::kDataWaitMs); }
    SlowLoggerWaits(const SlowLoggerWaits&) = delete;
    SlowLoggerWaits& operator=(const SlowLoggerWaits&) = delete;
};
