#include "knx/knx_server.h"

#include "io/settings.h"

#include <QFileInfo>

namespace {

constexpr int StartWaitMs = 5000;
constexpr int TerminateWaitMs = 2000;
constexpr int KillWaitMs = 2000;

} // namespace

TKnxServerProgram KnxServerInProgramFolder()
{
    TKnxServerProgram p;
    p.Program = QFileInfo(AppDir + QStringLiteral("Server/KestromServer")).absoluteFilePath();
    p.Port = KnxServerPort;
    p.Arguments = {QString::number(p.Port), QStringLiteral("true"), QStringLiteral("true"), QStringLiteral("true"),
        QStringLiteral("true")};
    return p;
}

TKnxServer::TKnxServer(QObject* parent)
    : QObject(parent)
{
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
}

TKnxServer::~TKnxServer()
{
    Stop();
}

bool TKnxServer::Running() const
{
    return process_.state() != QProcess::NotRunning;
}

bool TKnxServer::Start()
{
    if (Running())
        return true;
    const QFileInfo file(program_.Program);
    if (!file.isAbsolute() || !file.isFile() || !file.isExecutable())
        return false;
    process_.setProgram(file.absoluteFilePath());
    process_.setArguments(program_.Arguments);
    process_.setWorkingDirectory(file.absolutePath());
    process_.start();
    ++starts_;
    return process_.waitForStarted(StartWaitMs);
}

void TKnxServer::Stop()
{
    if (!Running())
        return;
    process_.terminate();
    if (!process_.waitForFinished(TerminateWaitMs)) {
        process_.kill();
        process_.waitForFinished(KillWaitMs);
    }
}
