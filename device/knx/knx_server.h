#pragma once

// The KNX server program: started by this program, from an absolute path
// with an argument list (never through a shell), and ended only when this
// program started it. A copy that someone else runs is never touched.

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdint>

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

    // Starts the program unless the copy this program started still runs.
    // False when the file is missing, not executable or does not start.
    bool Start();
    // Ends the copy this program started, if it still runs.
    void Stop();
    bool Running() const;
    // How many times a program was started, for the record.
    int Starts() const { return starts_; }

private:
    TKnxServerProgram program_;
    QProcess process_;
    int starts_ = 0;
};
