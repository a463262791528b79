#include "engine/layering.h"

#include "engine/program_periods.h"
#include "engine/summer_phases.h"
#include "time/calendar.h"

#include <algorithm>
#include <bit>
#include <array>
#include <cstdint>
#include <iterator>
#include <memory>

namespace {

constexpr int ProgrammPlaetze = 18; // programs 0..17
constexpr int64_t StundenJePeriode = 8;

// The searches of the layering on the sorted period lists of programs
// 1..n+1. Segments are placed in time order, so the hours asked for only
// grow: each list keeps, per kind of search, where the last one ended and
// the start of the period found there; a search that goes back starts over.
class TSchichtung {
public:
    TSchichtung(const TSimK& kanal, int64_t a, int64_t t, int hoechste)
        : A(a)
        , T(t)
        , hoechste_(hoechste)
    {
        for (int q = 1; q <= hoechste_ && q < ProgrammPlaetze; ++q) {
            const std::vector<TSimPeriode>& list = kanal.P[q].Perioden;
            listen_[Platz(q)] = {list.data(), list.data() + list.size()};
            if (!list.empty())
                belegt_ |= Bit(q);
        }
        AbVonVorn(INT64_MIN);
        BisVonVorn(INT64_MIN);
    }

    // The first period (in list order) of a program above c.Prog whose start
    // lies in [c.Start, B], B moving to each start found: the earliest start
    // wins, on equal starts the higher program.
    bool HoeheresInnerhalb(const TSimPeriode& c, TSimPeriode& cand)
    {
        if (c.Start < ab_)
            AbVonVorn(c.Start);
        ab_ = c.Start;
        int64_t b = c.Ende;
        const TSimPeriode* found = nullptr;
        for (uint32_t m = abOffen_ & Ueber(c.Prog); m != 0; m &= m - 1) {
            const int q = std::countr_zero(m);
            const std::size_t i = Platz(q);
            if (abStart_[i] < c.Start)
                AbWeiter(q, c.Start);
            if (abStart_[i] <= b) {
                found = abPos_[i];
                b = abStart_[i];
            }
        }
        if (found == nullptr)
            return false;
        cand = *found;
        return true;
    }

    // The highest program below c.Prog with a period running at c.Ende (the
    // last one that starts at or before it, ending after it) resumes until
    // that period ends; the weekly program runs everywhere from A to T.
    bool NiedrigeresWeiter(const TSimPeriode& c, TSimPeriode& cand)
    {
        const int64_t t = c.Ende;
        if (t < bis_)
            BisVonVorn(t);
        bis_ = t;
        for (uint32_t m = belegt_ & Unter(c.Prog); m != 0;) {
            const int q = 31 - std::countl_zero(m);
            m ^= Bit(q);
            const std::size_t i = Platz(q);
            while (bisStart_[i] <= t)
                BisWeiter(q);
            if (t < laufEnde_[i]) {
                cand = {t, laufEnde_[i], q};
                return true;
            }
        }
        if (c.Prog >= 1 && A <= t && t < T) {
            cand = {t, T, 0};
            return true;
        }
        return false;
    }

    const int64_t A;
    const int64_t T;

private:
    struct TListe {
        const TSimPeriode* anfang = nullptr;
        const TSimPeriode* ende = nullptr;
    };

    static std::size_t Platz(int q) { return static_cast<std::size_t>(q); }
    static uint32_t Bit(int q) { return uint32_t{1} << q; }
    // Programs above p, and programs 1 up to below p.
    static uint32_t Ueber(int p) { return p < 0 ? ~uint32_t{0} : p >= 31 ? 0 : ~((Bit(p) << 1) - 1); }
    static uint32_t Unter(int p) { return p <= 0 ? 0 : p >= 32 ? ~uint32_t{1} : (Bit(p) - 1) & ~uint32_t{1}; }
    static int64_t StartBei(const TSimPeriode* pos, const TListe& l) { return pos != l.ende ? pos->Start : INT64_MAX; }

    // The first period with Start >= from; a long way is taken by a binary search.
    static const TSimPeriode* Erste(const TSimPeriode* i, const TListe& l, int64_t from)
    {
        for (int schritte = 0; i != l.ende && i->Start < from; ++i)
            if (++schritte == 16)
                return std::partition_point(i, l.ende, [from](const TSimPeriode& per) { return per.Start < from; });
        return i;
    }

    void AbWeiter(int q, int64_t from)
    {
        const std::size_t i = Platz(q);
        const TListe& l = listen_[i];
        abPos_[i] = Erste(abPos_[i], l, from);
        abStart_[i] = StartBei(abPos_[i], l);
        if (abPos_[i] == l.ende)
            abOffen_ &= ~Bit(q);
    }

    void AbVonVorn(int64_t from)
    {
        abOffen_ = belegt_;
        for (int q = 1; q <= hoechste_ && q < ProgrammPlaetze; ++q) {
            const std::size_t i = Platz(q);
            abPos_[i] = listen_[i].anfang;
            abStart_[i] = StartBei(abPos_[i], listen_[i]);
            if (abStart_[i] < from)
                AbWeiter(q, from);
        }
    }

    // Steps over the next period of program q: it starts at or before the
    // hour asked for.
    void BisWeiter(int q)
    {
        const std::size_t i = Platz(q);
        laufEnde_[i] = bisPos_[i]->Ende;
        ++bisPos_[i];
        bisStart_[i] = StartBei(bisPos_[i], listen_[i]);
    }

    void BisVonVorn(int64_t t)
    {
        for (int q = 1; q <= hoechste_ && q < ProgrammPlaetze; ++q) {
            const std::size_t i = Platz(q);
            const TListe& l = listen_[i];
            bisPos_[i] = std::partition_point(l.anfang, l.ende, [t](const TSimPeriode& per) { return per.Start <= t; });
            laufEnde_[i] = bisPos_[i] != l.anfang ? std::prev(bisPos_[i])->Ende : INT64_MIN;
            bisStart_[i] = StartBei(bisPos_[i], l);
        }
    }

    int hoechste_; // n+1
    uint32_t belegt_ = 0; // programs with periods
    uint32_t abOffen_ = 0; // programs with a period at or after ab_
    int64_t ab_ = INT64_MIN;
    int64_t bis_ = INT64_MIN;
    std::array<TListe, ProgrammPlaetze> listen_{};
    std::array<const TSimPeriode*, ProgrammPlaetze> abPos_{};
    std::array<int64_t, ProgrammPlaetze> abStart_{};
    std::array<const TSimPeriode*, ProgrammPlaetze> bisPos_{};
    std::array<int64_t, ProgrammPlaetze> bisStart_{};
    std::array<int64_t, ProgrammPlaetze> laufEnde_{};
};

void Platzieren(std::vector<TSimPeriode>& schichten, TSimPeriode& c, int64_t A, int64_t T)
{
    c.Ende = std::min(c.Ende, T);
    if (schichten.size() == 1 && schichten.front().Prog == 0 && c.Start == A) {
        schichten.front() = c;
        return;
    }
    if (!schichten.empty())
        schichten.back().Ende = c.Start;
    schichten.push_back(TSimPeriode {c.Start, c.Ende, c.Prog});
}

// The layering as the searches of TSchichtung give it, in one walk over the
// starts and ends of all periods in time order. In force is program p,
// whose period ends at c.Ende:
//  - when programs above p start at an hour, the highest of them takes over;
//  - else, when p's period ends, the highest program below p running at that
//    hour resumes (the weekly program before T); when p itself starts again
//    at that hour, it then takes over from it at once, which leaves an empty
//    segment.
// Nothing above p can be running meanwhile: it would have taken over when it
// started. That holds for lists as ProgrammPerioden makes them: sorted, not
// overlapping (they may touch), no period empty, all inside [A, T].
class TSchichtenLauf {
public:
    TSchichtenLauf(const TSimK& kanal, int hoechste, int64_t A, int64_t T, std::vector<TSimPeriode>& schichten)
        : plaetze_(std::min(hoechste, ProgrammPlaetze - 1) + 1)
        , A_(A)
        , T_(T)
        , schichten_(schichten)
    {
        for (int q = 1; q < plaetze_; ++q) {
            const std::vector<TSimPeriode>& list = kanal.P[q].Perioden;
            pos_[Platz(q)] = list.data();
            ende_[Platz(q)] = list.data() + list.size();
        }
    }

    // Whether the lists are as the walk needs them.
    bool Wohlgeformt() const
    {
        for (int q = 1; q < plaetze_; ++q) {
            int64_t frei = A_; // the earliest hour the next period may start
            for (const TSimPeriode* per = pos_[Platz(q)]; per != ende_[Platz(q)]; ++per) {
                if (per->Start < frei || per->Ende <= per->Start || per->Ende > T_)
                    return false;
                frei = per->Ende;
            }
        }
        return true;
    }

    int64_t Perioden() const
    {
        int64_t n = 0;
        for (int q = 1; q < plaetze_; ++q)
            n += ende_[Platz(q)] - pos_[Platz(q)];
        return n;
    }

    // The walk in the order of the lists' starts and ends: for few periods.
    void Zeigerweise(TSimPeriode c)
    {
        std::array<int64_t, BitPlaetze> naechste{}; // each program's next start or end
        naechste.fill(INT64_MAX);
        for (int q = 1; q < plaetze_; ++q)
            if (pos_[Platz(q)] != ende_[Platz(q)])
                naechste[Platz(q)] = pos_[Platz(q)]->Start;
        for (;;) {
            int64_t t = INT64_MAX;
            uint32_t dann = 0;
            for (int q = 1; q < plaetze_; ++q) {
                const int64_t n = naechste[Platz(q)];
                if (n < t) {
                    t = n;
                    dann = Bit(q);
                } else if (n == t) {
                    dann |= Bit(q);
                }
            }
            if (t == INT64_MAX)
                return;
            const uint32_t enden = dann & laeuft_;
            uint32_t beginnt = dann & ~laeuft_;
            for (uint32_t m = enden; m != 0; m &= m - 1) {
                const int q = Hoechstes(m);
                const TSimPeriode* naechster = pos_[Platz(q)] + 1;
                naechste[Platz(q)] = naechster != ende_[Platz(q)] ? naechster->Start : INT64_MAX;
                if (naechste[Platz(q)] == t)
                    beginnt |= Bit(q);
            }
            for (uint32_t m = beginnt & ~enden; m != 0; m &= m - 1)
                naechste[Stelle(m)] = pos_[Stelle(m)]->Ende;
            for (uint32_t m = beginnt & enden; m != 0; m &= m - 1)
                naechste[Stelle(m)] = (pos_[Stelle(m)] + 1)->Ende;
            if (!Stunde(t, enden, beginnt, c))
                return;
        }
    }

    // The same walk over a table of the hours from A to T: for many periods.
    // Checks the lists on the way; false when they are not as the walk needs
    // them (nothing placed then).
    //
    // Only the starts go into the table. An end matters to the walk only
    // where the period in force ends, and that hour the walk knows; the
    // other programs' ends are caught up with where they matter (see
    // Beginnen).
    bool Stundenweise(TSimPeriode c)
    {
        // Per hour the programs that start then (an entry is only valid
        // where its bit in belegt is set, so the table needs no clearing),
        // and per 64 hours which of them have any.
        const auto stunden = static_cast<std::size_t>(T_ - A_ + 1);
        const auto tafelSpeicher = std::make_unique_for_overwrite<uint32_t[]>(stunden);
        std::vector<uint64_t> belegtSpeicher((stunden + 63) / 64);
        // Plain pointers: the checked accessors of a debug-checked library
        // would cost more than the rest of an entry.
        uint32_t* const tafel = tafelSpeicher.get();
        uint64_t* const belegt = belegtSpeicher.data();
        const std::size_t worte = belegtSpeicher.size();
        std::size_t stundenMitBeginn = 0;
        for (int q = 1; q < plaetze_; ++q) {
            // In order and not empty, the periods end no later than the
            // last one: that one alone is held against T.
            if (pos_[Platz(q)] != ende_[Platz(q)] && (ende_[Platz(q)] - 1)->Ende > T_)
                return false;
            if (!Eintragen(pos_[Platz(q)], ende_[Platz(q)], A_, Bit(q), tafel, belegt, stundenMitBeginn))
                return false;
        }
        // Mostly a segment or two per hour with starts: room for them at
        // once spares copying the segments over while they grow.
        schichten_.reserve(schichten_.size() + 2 * stundenMitBeginn + 1);
        for (std::size_t w = 0; w < worte; ++w)
            for (uint64_t m = belegt[w]; m != 0; m &= m - 1) {
                const std::size_t i = w * 64 + static_cast<std::size_t>(std::countr_zero(m));
                const int64_t t = A_ + static_cast<int64_t>(i);
                // The ends of the periods in force before t.
                while (c.Prog >= 1 && c.Ende < t)
                    if (!Beginnen(c.Ende, 0, c))
                        return true;
                if (!Beginnen(t, tafel[i], c))
                    return true;
            }
        while (c.Prog >= 1)
            if (!Beginnen(c.Ende, 0, c))
                return true;
        return true;
    }

private:
    // Program q has bit 31 - q in the sets of programs, and its lists' place
    // in the arrays is that bit's: the highest program of a set is its lowest
    // bit, found and taken out in a step or two, and its place comes with it.
    static constexpr int BitPlaetze = 32;
    static std::size_t Platz(int q) { return static_cast<std::size_t>(31 - q); }
    static uint32_t Bit(int q) { return uint32_t{1} << (31 - q); }
    // For m != 0: the place of the highest program in m, and that program.
    static std::size_t Stelle(uint32_t m) { return static_cast<std::size_t>(std::countr_zero(m)); }
    static int Hoechstes(uint32_t m) { return 31 - std::countr_zero(m); }
    // Programs above p, and programs below p.
    static uint32_t Ueber(int p) { return Bit(p) - 1; }
    static uint32_t Unter(int p) { return ~(Bit(p) | Ueber(p)); }

    // The starts of one program's periods [per, ende) into the table of
    // Stundenweise, checking the list on the way; neu counts the hours that
    // had no start before. Plain values only, so that the loop keeps all it
    // needs in registers (not inlined: the walk around it would take them).
    [[gnu::noinline]] static bool Eintragen(const TSimPeriode* per, const TSimPeriode* const ende, const int64_t A,
        const uint32_t bit, uint32_t* const tafel, uint64_t* const belegt, std::size_t& neu)
    {
        int64_t frei = A; // the earliest hour the next period may start
        std::size_t neue = 0;
        for (; per != ende; ++per) {
            const int64_t start = per->Start;
            if (start < frei || per->Ende <= start)
                return false;
            frei = per->Ende;
            const auto i = static_cast<std::size_t>(start - A);
            uint64_t& wort = belegt[i / 64];
            const uint64_t bitInWort = uint64_t{1} << (i % 64);
            if ((wort & bitInWort) != 0) {
                tafel[i] |= bit;
            } else {
                tafel[i] = bit;
                ++neue;
            }
            wort |= bitInWort;
        }
        neu += neue;
        return true;
    }

    // Platzieren, with the test for the first segment only while it can
    // hold; inline, as it runs for every segment.
    [[gnu::always_inline]] void Setzen(const TSimPeriode& neu, TSimPeriode& c)
    {
        c = {neu.Start, std::min(neu.Ende, T_), neu.Prog};
        if (ersetzbar_) {
            ersetzbar_ = schichten_.size() == 1 && schichten_.front().Prog == 0;
            if (ersetzbar_ && c.Start == A_) {
                schichten_.front() = c;
                ersetzbar_ = c.Prog == 0;
                return;
            }
        }
        // Through the end, not back(): a debug-checked library would test
        // once more what is tested here.
        if (!schichten_.empty())
            std::prev(schichten_.end())->Ende = c.Start;
        // Member by member: a copy of c would read its last member with the
        // padding after it as one word, just after the member was written,
        // and stall.
        schichten_.push_back(TSimPeriode {c.Start, c.Ende, c.Prog});
    }

    // At hour t the periods of the programs in enden end (ends before
    // starts: a period that touches the one before it runs on), those in
    // beginnt start. Returns false once the segments have reached T. Inline
    // into both walks: it runs once per hour with starts or ends.
    [[gnu::always_inline]] bool Stunde(int64_t t, uint32_t enden, uint32_t beginnt, TSimPeriode& c)
    {
        for (uint32_t m = enden; m != 0; m &= m - 1)
            ++pos_[Stelle(m)];
        laeuft_ = (laeuft_ & ~enden) | beginnt;
        if (Uebernimmt(beginnt, c))
            return true;
        const int p = c.Prog;
        if (p < 1 || t != c.Ende)
            return true;
        const uint32_t darunter = laeuft_ & Unter(p);
        return Weiter(t, darunter != 0 ? Hoechstes(darunter) : 0, p, beginnt, c);
    }

    // Stunde for a walk that learns only the starts: at hour t the programs
    // in beginnt start, and t is the end of the period in force or an hour
    // with starts. A program's bit in laeuft_ stays set after its period
    // ended until it starts again or a resume asks for it: then its position
    // moves on (its periods do not overlap, so the old one has ended by
    // then). Places the same segments as Stunde with all ends given.
    [[gnu::always_inline]] bool Beginnen(int64_t t, uint32_t beginnt, TSimPeriode& c)
    {
        for (uint32_t m = beginnt & laeuft_; m != 0; m &= m - 1)
            ++pos_[Stelle(m)];
        laeuft_ |= beginnt;
        if (Uebernimmt(beginnt, c))
            return true;
        const int p = c.Prog;
        if (p < 1 || t != c.Ende)
            return true;
        // The highest program below p whose period runs on past t; those
        // above it whose periods have ended are done with on the way.
        const uint32_t unter = Unter(p);
        uint32_t m = laeuft_ & unter;
        int q = 0;
        while (m != 0) {
            const std::size_t stelle = Stelle(m);
            const TSimPeriode* const per = pos_[stelle];
            if (per->Ende > t) {
                q = Hoechstes(m);
                break;
            }
            pos_[stelle] = per + 1;
            m &= m - 1;
        }
        laeuft_ = (laeuft_ & ~unter) | m;
        return Weiter(t, q, p, beginnt, c);
    }

    // A program above the one in force that starts now takes over.
    [[gnu::always_inline]] bool Uebernimmt(uint32_t beginnt, TSimPeriode& c)
    {
        const int p = c.Prog;
        const uint32_t darueber = Ueber(p);
        if ((beginnt & darueber) == 0)
            return false;
        Setzen(*pos_[Platz(Hoechstes(beginnt & darueber))], c);
        return true;
    }

    // The period of program p ended at t: program q below it runs on (0:
    // the weekly program up to T), and p again if it starts anew at t.
    // Returns false once the segments have reached T.
    [[gnu::always_inline]] bool Weiter(int64_t t, int q, int p, uint32_t beginnt, TSimPeriode& c)
    {
        if (q != 0)
            Setzen({t, pos_[Platz(q)]->Ende, q}, c);
        else if (A_ <= t && t < T_)
            Setzen({t, T_, 0}, c);
        else
            return false;
        if ((beginnt & Bit(p)) != 0)
            Setzen(*pos_[Platz(p)], c);
        return true;
    }

    int plaetze_;
    int64_t A_;
    int64_t T_;
    std::vector<TSimPeriode>& schichten_;
    // Plain arrays: they are read per hour, where the checked accessors of
    // a debug-checked library would cost as much as the step itself.
    const TSimPeriode* pos_[BitPlaetze]{}; // running or next period
    const TSimPeriode* ende_[BitPlaetze]{};
    uint32_t laeuft_ = 0;
    bool ersetzbar_ = true; // the segments may be the first one of program 0 alone
};

} // namespace

void ProgrammPrioritaet(int k)
{
    if (!decltype(SimData.K)::Contains(k))
        return;
    const int hoechste = FerienProgramm();
    AlleProgrammPerioden(k);

    TSimK& kanal = SimData.K[k];
    int64_t T = DauerStunden(SimData.Start, SimData.Ende);
    int64_t A = 0;
    if (IstSommerzeit(0))
        A = -1;
    if (IstSommerzeit(T))
        T -= 1;
    std::vector<TSimPeriode>& schichten = kanal.Schichten;
    schichten.assign(1, {A, T, 0});
    TSimPeriode c{A, T, 0};
    Platzieren(schichten, c, A, T);

    TSchichtenLauf lauf(kanal, hoechste, A, T, schichten);
    // A table of the hours pays once there are starts and ends in a good
    // share of them.
    if (lauf.Perioden() * StundenJePeriode >= T - A) {
        if (lauf.Stundenweise(c))
            return;
    } else if (lauf.Wohlgeformt()) {
        lauf.Zeigerweise(c);
        return;
    }
    TSchichtung s(kanal, A, T, hoechste);
    // Each step moves to a later segment or to a higher program, so the
    // count of steps is bounded by the periods; the cap only guards damaged
    // lists.
    int64_t perioden = 0;
    for (int p = 1; p <= hoechste; ++p)
        perioden += static_cast<int64_t>(kanal.P[p].Perioden.size());
    int64_t schritte = 4 * (perioden + 1) * (hoechste + 1);
    TSimPeriode cand;
    bool changed = true;
    while (changed && schritte > 0) {
        changed = false;
        while (schritte-- > 0 && s.HoeheresInnerhalb(c, cand)) {
            c = cand;
            Platzieren(schichten, c, A, T);
            changed = true;
        }
        if (s.NiedrigeresWeiter(c, cand)) {
            c = cand;
            Platzieren(schichten, c, A, T);
            changed = true;
        }
    }
}

