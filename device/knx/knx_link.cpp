#include "knx/knx_link.h"

#include <QHostAddress>

TKnxLink::TKnxLink(QObject* parent)
    : QObject(parent)
{
    connect(&socket_, &QTcpSocket::connected, this, [this] {
        probing_ = false;
        if (session_)
            session_->Connected();
    });
    connect(&socket_, &QTcpSocket::errorOccurred, this, &TKnxLink::SocketError);
    server_.SetOnFailed([this] {
        if (session_)
            session_->ServerFailed();
    });
    // The session keeps at most one frame; the socket need not hold more.
    socket_.setReadBufferSize(KnxMaxFrame);
    connect(&socket_, &QTcpSocket::readyRead, this, &TKnxLink::ReadyRead);
    connect(&socket_, &QTcpSocket::disconnected, this, &TKnxLink::SocketDisconnected);
}

TKnxLink::~TKnxLink()
{
    session_ = nullptr;
    Disconnect();
}

bool TKnxLink::StartServer()
{
    // Ask the port first; the answer comes as the connection's event. Our
    // own copy of the last exchange must not be the one that answers.
    server_.FinishEnding();
    Disconnect();
    probing_ = true;
    socket_.connectToHost(QHostAddress(QHostAddress::LocalHost), server_.Program().Port);
    return true;
}

void TKnxLink::SocketError()
{
    // Only the probe's failure means something here: a closed connection is
    // told by its disconnection, and a read that finds nothing (ReadPending)
    // reports a time-out of its own.
    if (!probing_)
        return;
    // Nobody serves the port: our own copy is started, and the session's
    // connection attempts reach it once it listens.
    probing_ = false;
    if (!server_.Start() && session_)
        session_->ServerFailed();
}

void TKnxLink::StopServer()
{
    server_.Stop();
}

void TKnxLink::Connect()
{
    probing_ = false;
    Disconnect();
    socket_.connectToHost(QHostAddress(QHostAddress::LocalHost), server_.Program().Port);
}

void TKnxLink::Disconnect()
{
    // Our own close is no news for the session.
    closing_ = true;
    socket_.abort();
    closing_ = false;
}

void TKnxLink::Send(const QByteArray& frame)
{
    if (socket_.state() == QAbstractSocket::ConnectedState)
        socket_.write(frame);
}

void TKnxLink::ReadPending()
{
    // Each read without waiting takes what the socket holds, up to its read
    // buffer, and hands it over through readyRead, or finds the end and
    // reports it through disconnected (which may end the session here). The
    // end queued behind a reply needs a read of its own; a peer that keeps
    // sending is read no further than one frame, more than the session keeps.
    const qint64 before = received_;
    while (socket_.state() == QAbstractSocket::ConnectedState && received_ - before <= KnxMaxFrame
        && socket_.waitForReadyRead(0)) {
    }
}

void TKnxLink::ReadyRead()
{
    // Read in bounded pieces: the session keeps at most one frame's worth.
    constexpr qint64 chunk = 4096;
    while (socket_.bytesAvailable() > 0) {
        const QByteArray bytes = socket_.read(chunk);
        if (bytes.isEmpty())
            break;
        received_ += bytes.size();
        if (session_)
            session_->Received(bytes);
    }
}

void TKnxLink::SocketDisconnected()
{
    if (!closing_ && session_)
        session_->Disconnected();
}
