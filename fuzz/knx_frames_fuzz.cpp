// Replies of the KNX server come from another program: whatever bytes it
// sends, in whatever pieces, the session must never hold more than one
// frame, read outside a frame or the image, or run without end.

#include "devices/device_info.h"
#include "image/eeprom_layout.h"
#include "knx/knx_frames.h"
#include "knx/knx_session.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int MaxTicks = 2000;

// Hands out the input in pieces whose sizes the input's own bytes choose.
struct FuzzPeer : TKnxPeer {
    const uint8_t* Data = nullptr;
    size_t Size = 0;
    size_t Pos = 0;
    TKnxSession* Session = nullptr;

    bool StartServer() override { return true; }
    void StopServer() override {}
    void Connect() override { Session->Connected(); }
    void Disconnect() override {}
    void ReadPending() override {}
    void Send(const QByteArray&) override
    {
        if (Pos >= Size)
            return;
        const size_t piece = 1 + size_t(Data[Pos]) * 97;
        ++Pos;
        const size_t n = std::min(piece, Size - Pos);
        Session->Received(QByteArrayView(reinterpret_cast<const char*>(Data + Pos), qsizetype(n)));
        Pos += n;
    }
};

struct NoTime : TKnxTimeBase {
    bool Armed = false;
    void ArmTimeout(int) override { Armed = true; }
    void DisarmTimeout() override { Armed = false; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TKnxFrameReader reader;
    reader.Append(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (reader.Count() > KnxMaxFrame)
        std::abort();
    if (const auto reply = reader.Reply(reader.Count()); reply && reply->size() > KnxMaxFrame)
        std::abort();

    for (const TKnxMode mode : {TKnxMode::Settings, TKnxMode::SendProgram, TKnxMode::SendAll, TKnxMode::Read}) {
        FuzzPeer peer;
        peer.Data = data;
        peer.Size = size;
        NoTime time;
        TKnxSession session(peer, time);
        peer.Session = &session;
        bool ended = false;
        session.SetOnEnd([&](const TKnxEnd&) { ended = true; });
        session.SetModus(mode);
        session.Starten();
        for (int i = 0; i < MaxTicks && !ended; ++i) {
            // Once the input is used up, silence lets the time-outs decide.
            if (peer.Pos >= size && time.Armed)
                session.TimeoutFired();
            session.Tick();
        }
        if (session.ProgressPos() < 0 || session.ProgressPos() > 0xFFFF)
            std::abort();
    }
    return 0;
}
