#pragma once

// The session's peer on a real machine: a TCP connection to 127.0.0.1 and the
// server program. Socket events are handed to the session as they come;
// socket errors only mean that the next connection attempt follows.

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

private:
    void ReadyRead();
    void SocketDisconnected();

    TKnxServer server_;
    QTcpSocket socket_;
    TKnxSession* session_ = nullptr;
    bool closing_ = false;
};
