// The helper processes of the shell tests (socat's pty pair, the scripted python peers) end
// with the test program however it ends, a crash or a kill included: none is left behind
// holding a pty on a shared machine.
#pragma once

#include "ptypair.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

// The process is sent SIGTERM when the test program ends.
inline void endWithTest(QProcess& process)
{
    const pid_t test = getpid();
    process.setChildProcessModifier([test] {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The test ended before the request was made: nobody would send the signal.
        if (getppid() != test)
            _exit(127);
    });
}

// Starts the pair; socat ends with the test.
inline bool startPtyPair(PtyPair& pty)
{
    endWithTest(pty.socat);
    return pty.start();
}

// Starts a python3 peer script from the shell tests' data folder with the arguments; its errors
// go to the test's output and it ends with the test.
inline bool startScriptPeer(QProcess& peer, const char* script, const QStringList& arguments)
{
    endWithTest(peer);
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start(QStringLiteral(KORVAN_TEST_PYTHON),
               QStringList{QStringLiteral(KORVAN_SHELL_TEST_DATA "/") + QString::fromLatin1(script)} + arguments);
    return peer.waitForStarted(5000);
}

// The scripted bus device (data/zetabus_peer.py) in the mode on the pair's peer end, logging
// every frame it receives to `log`.
inline bool startZetaBusPeer(QProcess& peer, const PtyPair& pty, const QString& mode, const QString& log)
{
    return startScriptPeer(peer, "zetabus_peer.py", {pty.peer, mode, log});
}
