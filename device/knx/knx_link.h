#pragma once

// The session's peer on a real machine: a TCP connection to 127.0.0.1 and the
// server program. Socket events are handed to the session as they come;
// socket errors only mean that the next connection attempt follows. A server
// that already answers on the port owns the bus interface: it is used, and no
// copy of our own is started beside it (it could not take the port anyway).

#include "knx/knx_server.h"
#include "knx/knx_session.h"

#include <QObject>
#include <QTcpSocket>

class TKnxLink : public QObject, public TKnxPeer {
public:
    explicit TKnxLink(QObject* parent = nullptr);
    ~TKnxLink() override;

    void SetSession(TKnxSession* session) { session_ = session; }
    TKnxServer& Server() { return server_; }

    bool StartServer() override;
    void StopServer() override;
    void Connect() override;
    void Disconnect() override;
    void Send(const QByteArray& frame) override;
    void ReadPending() override;

private:
    void ReadyRead();
    void SocketDisconnected();
    void SocketError();

    TKnxServer server_;
    QTcpSocket socket_;
    TKnxSession* session_ = nullptr;
    bool closing_ = false;
    // The first connection attempt of an exchange, made before any server is
    // started: it tells whether one already serves the port.
    bool probing_ = false;
    // Bytes handed to the session so far, to bound what ReadPending reads.
    qint64 received_ = 0;
};
