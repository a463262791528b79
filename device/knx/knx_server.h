#pragma once

// The KNX server program: started by this program, from an absolute path
// with an argument list (never through a shell), and ended only when this
// program started it. A copy that someone else runs is never touched, nor is
// a server that the started program launched before it ended at once: that
// server is someone else's, and the started program's end says nothing about
// it (only the connection tells whether a server is gone).
// Starting and ending never wait on the window's thread: the process reports
// through its signals, and a copy that ignores the request to end is killed
// by a timer.

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <functional>

inline constexpr uint16_t KnxServerPort = 20000;

struct TKnxServerProgram {
    QString Program; // absolute path
    QStringList Arguments;
    uint16_t Port = KnxServerPort;
};

// The server program in the program folder's "Server" folder with the
// arguments it expects.
TKnxServerProgram KnxServerInProgramFolder();

class TKnxServer : public QObject {
public:
    explicit TKnxServer(QObject* parent = nullptr);
    ~TKnxServer() override;

    void SetProgram(const TKnxServerProgram& program) { program_ = program; }
    const TKnxServerProgram& Program() const { return program_; }

    // Starts the program unless the copy this program started still runs
    // (one still ending is killed first). False when the file is missing or
    // not executable; a start that fails later is told to OnFailed.
    bool Start();
    // Asks the copy this program started to end, and kills it when it has
    // not ended after a while; returns at once.
    void Stop();
    bool Running() const;
    // A copy asked to end that has not ended yet is killed now: it would
    // hold the port that the next exchange needs.
    void FinishEnding();
    // How many times a program was started, for the record.
    int Starts() const { return starts_; }
    // Called when the started program could not be run after all.
    void SetOnFailed(std::function<void()> onFailed) { onFailed_ = std::move(onFailed); }

private:
    TKnxServerProgram program_;
    QProcess process_;
    QTimer killTimer_;
    int starts_ = 0;
    std::function<void()> onFailed_;
};
