#pragma once

// Where a run puts one channel's result entries: into the channel's list,
// or, for a streamed run, in pieces to a receiver.

#include "project/simulation_records.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// Receives consecutive pieces of one channel's result, in time order.
using TErgebnisTeil = std::function<void(std::span<const TSimZeitraum>)>;

// Takes one channel's result entries in time order. A state entry lasts
// until the next entry begins, so it is held back until that one comes (or
// its segment closes); one that would end before it begins is dropped.
// With a receiver, the entries go to it instead of into a list.
//
// Entries are gathered a few hundred at a time in the sink itself and
// appended to the list together: a push_back per entry costs more than the
// entry, and a list grown ahead of its entries would be filled twice. A
// receiver takes each gathered piece as it stands, without a copy. A
// long run of entries can be written into the gathering place through
// TDirekt without a call per entry. Abgeben() must be called before the
// list is read.
class TErgebnisSenke {
public:
    explicit TErgebnisSenke(std::vector<TSimZeitraum>& out)
        : out_(&out)
    {
    }
    explicit TErgebnisSenke(const TErgebnisTeil& teil)
        : teil_(&teil)
    {
    }
    TErgebnisSenke(const TErgebnisSenke&) = delete;
    TErgebnisSenke& operator=(const TErgebnisSenke&) = delete;

    void Fest(const TSimZeitraum& z)
    {
        ZustandBeenden(z.Start);
        Ablegen(z);
    }
    void Zustand(int64_t start, TSimZustand s, int32_t q)
    {
        ZustandBeenden(start);
        offenStart_ = start;
        offenArt_ = Art(s, q);
        hatOffen_ = true;
    }
    void ZustandBeenden(int64_t ende)
    {
        if (!hatOffen_)
            return;
        hatOffen_ = false;
        if (offenStart_ < ende)
            Ablegen({offenStart_, ende, static_cast<TSimZustand>(offenArt_), static_cast<int32_t>(offenArt_ >> 32)});
    }

    // Room for at least `mindestens` (at most Gesammelt) entries: they are
    // written from `von` on, at most up to `bis`, and Belegt() is told
    // where the writing ended. Nothing else may be taken in between.
    struct TPlatz {
        TSimZeitraum* von;
        TSimZeitraum* bis;
    };
    TPlatz Platz(std::size_t mindestens)
    {
        if (Gesammelt - n_ < mindestens)
            Leeren();
        return {gesammelt_.data() + n_, gesammelt_.data() + Gesammelt};
    }
    void Belegt(const TSimZeitraum* ende)
    {
        n_ = static_cast<std::size_t>(ende - gesammelt_.data());
        if (n_ == Gesammelt)
            Leeren();
    }

    // Writes entries straight into the list, one call per entry without a
    // call into the sink: for long runs of entries that need no state entry
    // held back. Nothing else may be taken before Ende().
    class TDirekt {
    public:
        explicit TDirekt(TErgebnisSenke& senke)
            : senke_(senke)
        {
            const TPlatz p = senke_.Platz(1);
            ziel_ = p.von;
            grenze_ = p.bis;
        }
        void operator()(const TSimZeitraum& z)
        {
            if (ziel_ == grenze_) [[unlikely]]
                Nachschub();
            *ziel_++ = z;
        }
        void Ende() { senke_.Belegt(ziel_); }

    private:
        void Nachschub()
        {
            senke_.Belegt(ziel_);
            const TPlatz p = senke_.Platz(1);
            ziel_ = p.von;
            grenze_ = p.bis;
        }
        TErgebnisSenke& senke_;
        TSimZeitraum* ziel_;
        TSimZeitraum* grenze_;
    };

    // Everything taken goes into the list, or to the receiver.
    void Abgeben() { Leeren(); }

private:
    static constexpr std::size_t Gesammelt = 256;

    void Ablegen(const TSimZeitraum& z)
    {
        gesammelt_[n_++] = z;
        if (n_ == Gesammelt) [[unlikely]]
            Leeren();
    }
    void Leeren()
    {
        if (n_ == 0)
            return;
        if (teil_ != nullptr)
            (*teil_)(std::span<const TSimZeitraum>(gesammelt_.data(), n_));
        else
            out_->insert(out_->end(), gesammelt_.begin(), gesammelt_.begin() + static_cast<std::ptrdiff_t>(n_));
        n_ = 0;
    }

    std::vector<TSimZeitraum>* out_ = nullptr;
    const TErgebnisTeil* teil_ = nullptr;
    std::array<TSimZeitraum, Gesammelt> gesammelt_;
    std::size_t n_ = 0;
    // The state entry held back: its start, and its state and program in
    // one word. Read back right after it is written, it must be read as it
    // was stored: two halves stored apart and read as one word would stall
    // the processor at every entry.
    static uint64_t Art(TSimZustand s, int32_t q)
    {
        return uint64_t{s} | uint64_t{static_cast<uint32_t>(q)} << 32;
    }
    int64_t offenStart_ = 0;
    uint64_t offenArt_ = 0;
    bool hatOffen_ = false;
};
