#include "knx/knx_server.h"

#include "io/settings.h"

#include <QFileInfo>

namespace {

// How long a copy asked to end may take before it is killed.
constexpr int TerminateWaitMs = 2000;
// A killed process is gone at once; this only bounds the wait for its exit
// status.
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
    killTimer_.setSingleShot(true);
    killTimer_.setInterval(TerminateWaitMs);
    connect(&killTimer_, &QTimer::timeout, this, [this] {
        if (Running())
            process_.kill();
    });
    connect(&process_, &QProcess::finished, &killTimer_, &QTimer::stop);
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && onFailed_)
            onFailed_();
    });
}

TKnxServer::~TKnxServer()
{
    // The program ends: a copy of ours that still runs must not outlive it.
    if (!Running())
        return;
    process_.terminate();
    if (!process_.waitForFinished(TerminateWaitMs)) {
        process_.kill();
        process_.waitForFinished(KillWaitMs);
    }
}

bool TKnxServer::Running() const
{
    return process_.state() != QProcess::NotRunning;
}

bool TKnxServer::Start()
{
    FinishEnding();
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
    return true;
}

void TKnxServer::FinishEnding()
{
    if (!killTimer_.isActive())
        return;
    killTimer_.stop();
    process_.kill();
    process_.waitForFinished(KillWaitMs);
}

void TKnxServer::Stop()
{
    if (!Running() || killTimer_.isActive())
        return;
    process_.terminate();
    killTimer_.start();
}
