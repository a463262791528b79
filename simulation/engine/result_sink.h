#pragma once

// Where a run puts one channel's result entries: into the channel's list,
// or, for a streamed run, in pieces to a receiver.

#include "project/simulation_records.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// Receives consecutive pieces of one channel's result, in time order.
using TErgebnisTeil = std::function<void(std::span<const TSimZeitraum>)>;

// Entries a streamed run hands over at once.
inline constexpr std::size_t ErgebnisStueck = 1 << 16;

// Takes one channel's result entries in time order. A state entry lasts
// until the next entry begins, so it is held back until that one comes (or
// its segment closes); one that would end before it begins is dropped.
// With a receiver, full pieces go to it instead of staying in the list.
//
// Entries are written straight into the list, which grows a block at a
// time ahead of them (a push_back per entry costs more than the entry); a
// long run of entries can be written through Platz() and Belegt() without
// a call per entry. Abgeben() must be called before the list is read.
class TErgebnisSenke {
public:
    TErgebnisSenke(std::vector<TSimZeitraum>& out, const TErgebnisTeil* teil)
        : out_(out)
        , teil_(teil)
        , n_(out.size())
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
        offen_ = {start, 0, s, q};
        hatOffen_ = true;
    }
    void ZustandBeenden(int64_t ende)
    {
        if (!hatOffen_)
            return;
        hatOffen_ = false;
        if (offen_.Start < ende)
            Ablegen({offen_.Start, ende, offen_.Zustand, offen_.Prog});
    }

    // The state entry held back, taken over by a writer of its own (which
    // hands it back with Zustand()); false when there is none.
    bool OffenNehmen(TSimZeitraum& offen)
    {
        if (!hatOffen_)
            return false;
        hatOffen_ = false;
        offen = offen_;
        return true;
    }

    // Room for at least `mindestens` entries: they are written from
    // `von` on, at most up to `bis`, and Belegt() is told where the writing
    // ended. Nothing else may be taken in between.
    struct TPlatz {
        TSimZeitraum* von;
        TSimZeitraum* bis;
    };
    TPlatz Platz(std::size_t mindestens)
    {
        if (out_.size() - n_ < mindestens)
            Wachsen(mindestens);
        TSimZeitraum* anfang = out_.data();
        return {anfang + n_, anfang + out_.size()};
    }
    void Belegt(const TSimZeitraum* ende) { n_ = static_cast<std::size_t>(ende - out_.data()); }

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

    // Everything taken goes into the list; with a receiver, the list goes
    // to it.
    void Abgeben()
    {
        out_.resize(n_);
        if (teil_ != nullptr && n_ > 0)
            Uebergeben();
    }

private:
    // Entries the list grows by at once: small enough to stay in the cache
    // until they are written.
    static constexpr std::size_t Block = 512;

    void Ablegen(const TSimZeitraum& z)
    {
        if (n_ == out_.size()) [[unlikely]]
            Wachsen(1);
        out_[n_++] = z;
    }
    void Wachsen(std::size_t mindestens)
    {
        if (teil_ != nullptr && n_ >= ErgebnisStueck)
            Uebergeben();
        if (out_.size() - n_ < mindestens)
            out_.resize(n_ + std::max(mindestens, Block));
    }
    void Uebergeben()
    {
        (*teil_)(std::span<const TSimZeitraum>(out_.data(), n_));
        out_.clear();
        n_ = 0;
    }

    std::vector<TSimZeitraum>& out_;
    const TErgebnisTeil* teil_;
    std::size_t n_; // entries taken; the list's size runs ahead of them
    TSimZeitraum offen_;
    bool hatOffen_ = false;
};
