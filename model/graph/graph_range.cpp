/*
 * Implements what the week graph does with a range of rows and time slots: mark the entries in it,
 * copy them into a buffer, delete them, compute and apply a move offset, paste, draw a new entry
 * with a tool, and drag the end of an entry. An entry belongs to a range when ZeitImBereich
 * accepts its time and its weekdays share a bit with TageMaske(bereich). MarkierungKopieren
 * records the range's start minute and stored day in the buffer, and VersatzEinfuegen later
 * measures the paste offset from them. EintragVerschoben then applies that offset entry by entry
 * inside MarkierungEinfuegen. Deleting and pasting set ProjektGeaendert.
 */
#include "graph/graph_range.h"

#include "graph/graph_style.h"
#include "project/favourites.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "rules/selections.h"
#include "rules/sz_rules.h"
#include "time/time_of_day.h"
#include "time/weekday_masks.h"

namespace {

// Ed value of a cycle without an end; such a cycle's end is never moved.
constexpr uint8_t Endlos = 0x01;

// The day of a period that holds one day: that day, moved one on when the
// second point lies before the first.
uint8_t EinTagesPeriodeTag(const TSchaltzeit& e, uint8_t tag)
{
    uint8_t d = tag;
    // A second point earlier in the day than the first means the period crosses midnight, e.g. Ze
    // 22:00 and Fe 02:00, so the mask is rotated one day on.
    if (ZeitZuMinuten(e.Fe) < ZeitZuMinuten(e.Ze))
        WochentagMaskeRotieren(d, 1);
    return d;
}

bool ImBereich(const TSchaltzeit& e, const TGraphBereich& b, int R, uint8_t tage)
{
    return ZeitImBereich(e, b, R) && (e.We & tage) != 0;
}

// Minutes moved with the days they carry past midnight.
void ZeitMitTagVerschieben(TZeit& zeit, uint8_t& tage, int minuten, int tageVersatz)
{
    // The carry assumes minuten lies within -1439..1439, so at most one day is crossed; 6 steps
    // forward is one day back modulo 7.
    const int32_t neu = ZeitZuMinuten(zeit) + minuten;
    int tragen = 0;
    if (neu >= 1440)
        tragen = 1;
    else if (neu < 0)
        tragen = 6;
    ZeitPlusMinuten(zeit, minuten);
    // Example: 23:30 moved by +60 gives 1470, so the carry is 1; with tageVersatz 6 the rotation
    // is (6 + 1) % 7 = 0 and the days stay.
    WochentagMaskeRotieren(tage, (tageVersatz + tragen) % 7);
}

} // namespace

void TagMarkenSetzen(TP& program, const TGraphBereich& bereich, int rasterMinuten)
{
    const uint8_t D = TageMaske(bereich);
    for (TSchaltzeit& e : program.SZ)
        e.GraphMark = ImBereich(e, bereich, rasterMinuten, D) ? static_cast<uint8_t>(e.We & D) : 0;
}

void EndMarkenSetzen(TP& program, const TGraphBereich& bereich, int rasterMinuten)
{
    const uint8_t D = TageMaske(bereich);
    const bool eineZelle = bereich.ZeileVon == bereich.ZeileBis && bereich.SlotVon == bereich.SlotBis;
    const int tag = GespeicherterTag(bereich.ZeileVon);
    for (TSchaltzeit& e : program.SZ) {
        // Cleared for every entry, so marks from an earlier range never survive.
        e.GraphMark2 = 0;
        if (ImBereich(e, bereich, rasterMinuten, D)) {
            if (e.Ty == SZKindPulse)
                e.GraphMark2 = static_cast<uint8_t>(e.We & D);
            else if (e.Ty == SZKindCycle)
                e.GraphMark2 = e.Ed;
        }
        // Ends outside the start cells are only looked for when the range is a single cell.
        if (!eineZelle)
            continue;
        int32_t minuten = 0;
        uint8_t maske = 0;
        SZEntryEnd(e, minuten, maske);
        // Skips ends with no valid minute, ends in another slot, and ends on a day other than the
        // cell's row.
        if (minuten < 0 || minuten / rasterMinuten != bereich.SlotVon || (maske & WochentagBit(tag)) == 0)
            continue;
        if (e.Ty == SZKindPulse) {
            e.GraphMark2 = e.We;
        } else if (e.Ty == SZKindPeriod) {
            // A single-day period's end day is Fd; a period of several days derives it from its
            // start days, shifted one on when it crosses midnight.
            if (AnzahlWochentage(e.We) == 1)
                e.GraphMark2 = e.Fd;
            else
                e.GraphMark2 = EinTagesPeriodeTag(e, e.We);
        }
    }
}

void MarkierungKopieren(const TP& program, const TGraphBereich& bereich, int rasterMinuten, TDatenCopy& buffer)
{
    buffer.Programm.SZ.clear();
    buffer.Programm.DB.clear();
    InitFavourites(buffer.Favoriten);
    const uint8_t D = TageMaske(bereich);
    // These two values are the reference point VersatzEinfuegen measures a paste from.
    buffer.StartMinute = bereich.SlotVon * rasterMinuten;
    buffer.StartTag = static_cast<uint8_t>(GespeicherterTag(bereich.ZeileVon));
    for (const TSchaltzeit& e : program.SZ) {
        if (!ImBereich(e, bereich, rasterMinuten, D))
            continue;
        TSchaltzeit kopie = e;
        kopie.Selected = 0;
        kopie.GraphMark = 0;
        kopie.GraphMark2 = 0;
        kopie.We = static_cast<uint8_t>(e.We & D);
        // Cutting a period of several days down to one day requires an explicit end day, because
        // the copy now stands alone.
        if (e.Ty == SZKindPeriod && AnzahlWochentage(e.We) > 1 && AnzahlWochentage(kopie.We) == 1)
            kopie.Fd = EinTagesPeriodeTag(e, kopie.We);
        buffer.Programm.SZ.push_back(kopie);
    }
}

void MarkierungLoeschen(TP& program, const TGraphBereich& bereich, int rasterMinuten)
{
    const uint8_t D = TageMaske(bereich);
    // K holds the weekday bits outside the range, with the lowest bit left out.
    const uint8_t K = static_cast<uint8_t>(~D & 0xFE);
    size_t i = 0;
    while (i < program.SZ.size()) {
        TSchaltzeit& e = program.SZ[i];
        if (!ZeitImBereich(e, bereich, rasterMinuten)) {
            ++i;
            continue;
        }
        // An entry with days outside the range keeps only those days; an entry without any is
        // deleted, and i is not advanced after the deletion.
        if ((e.We & K) != 0) {
            if ((e.We & D) != 0) {
                const bool mehrere = AnzahlWochentage(e.We) > 1;
                e.We = static_cast<uint8_t>(e.We & K);
                if (e.Ty == SZKindPeriod && mehrere && AnzahlWochentage(e.We) == 1)
                    e.Fd = EinTagesPeriodeTag(e, e.We);
            }
            ++i;
        } else {
            DeleteSZEntry(program, static_cast<int>(i));
        }
    }
    ProjektGeaendert = 1;
}

TGraphVersatz VersatzZiehen(const TGraphPunkt& von, const TGraphPunkt& nach, int rasterMinuten)
{
    TGraphVersatz v;
    v.Minuten = (nach.Slot - von.Slot) * rasterMinuten;
    v.Tage = nach.Zeile - von.Zeile;
    // Example: a drag from row 5 to row 2 gives -3, stored as 4 days on.
    if (v.Tage < 0)
        v.Tage += 7;
    return v;
}

TGraphVersatz VersatzEinfuegen(const TGraphBereich& bereich, const TDatenCopy& buffer, int rasterMinuten)
{
    TGraphVersatz v;
    v.Minuten = bereich.SlotVon * rasterMinuten - buffer.StartMinute;
    v.Tage = GespeicherterTag(bereich.ZeileVon) - buffer.StartTag;
    // A buffer from a foreign clipboard may name any day.
    v.Tage %= 7;
    if (v.Tage < 0)
        v.Tage += 7;
    // The % keeps the sign, e.g. slot 4 at 15 minutes (60) minus StartMinute 600 gives -540, which
    // is within the range TGraphVersatz documents.
    v.Minuten %= 1440;
    return v;
}

TSchaltzeit EintragVerschoben(const TSchaltzeit& e, const TGraphVersatz& v)
{
    TSchaltzeit n = e;
    ZeitMitTagVerschieben(n.Ze, n.We, v.Minuten, v.Tage);
    if (n.Ty == SZKindCycle && n.Ed != Endlos)
        ZeitMitTagVerschieben(n.En, n.Ed, v.Minuten, v.Tage);
    if (n.Ty == SZKindPeriod) {
        // The second point keeps its distance to the first.
        uint8_t fd = n.Fd;
        // Fd is shifted on a copy and written back only when nonzero, so a period with Fd 0 keeps
        // 0.
        ZeitMitTagVerschieben(n.Fe, fd, v.Minuten, v.Tage);
        if (n.Fd != 0)
            n.Fd = fd;
    }
    return n;
}

bool MarkierungEinfuegen(const TDatenCopy& buffer, const TGraphVersatz& v, int k, int p)
{
    bool alle = true;
    // Every entry is attempted even after a refusal; the result is false if any one was refused.
    for (const TSchaltzeit& e : buffer.Programm.SZ)
        if (!TryAddSZEntry(EintragVerschoben(e, v), k, p))
            alle = false;
    ProjektGeaendert = 1;
    return alle;
}

TGezeichnet GraphEintragZeichnen(uint32_t werkzeug, const TGraphPunkt& start, const TGraphPunkt& maus,
    const TGraphBereich& bereich, int rasterMinuten)
{
    using namespace GraphCode;
    TGezeichnet g;
    TSchaltzeit e = NewSZEntry();
    e.Ze = SlotZeit(start.Slot, rasterMinuten);
    const uint8_t D = TageMaske(bereich);
    const bool zweiterPunkt = maus.Slot != start.Slot;
    switch (werkzeug) {
    case Ein:
    case Aus:
        e.Ty = SZKindPoint;
        e.Zu = werkzeug == Ein ? 1 : 0;
        e.We = D;
        break;
    case EinAus:
    case AusEin:
        e.Ty = SZKindPoint;
        e.Zu = werkzeug == EinAus ? 1 : 0;
        e.We = D;
        if (zweiterPunkt) {
            g.Zweiter = true;
            g.ZweiterEintrag = e;
            g.ZweiterEintrag.Zu = werkzeug == EinAus ? 0 : 1;
            g.ZweiterEintrag.Ze = SlotZeit(maus.Slot, rasterMinuten);
        }
        break;
    case ImpulsEin:
    case ImpulsAus:
        e.Ty = SZKindPulse;
        e.Zu = werkzeug == ImpulsEin ? 1 : 0;
        e.We = D;
        break;
    case Zyklus:
        e.Ty = SZKindCycle;
        e.Zu = 0;
        // A cycle uses exactly one start day from the start row and one end day from the mouse
        // row, not the range's days.
        e.We = WochentagBit(GespeicherterTag(start.Zeile));
        e.En = SlotZeit(maus.Slot, rasterMinuten);
        e.Ed = WochentagBit(GespeicherterTag(maus.Zeile));
        break;
    case PeriodeEin:
    case PeriodeAus:
        e.Ty = SZKindPeriod;
        e.Zu = werkzeug == PeriodeEin ? 3 : 2;
        e.We = D;
        e.Fe = SlotZeit(maus.Slot, rasterMinuten);
        // An end day is only set when the range covers one day.
        e.Fd = AnzahlWochentage(D) == 1 ? WochentagBit(GespeicherterTag(maus.Zeile)) : 0;
        if (GleicheZelle(maus, start)) {
            // Drawn by a click: one minute long until the second click.
            ZeitPlusMinuten(e.Fe, 1);
            // Adding one minute can wrap to 00:00, e.g. a slot at 23:59 with a one-minute grid;
            // the end day then moves on.
            if (ZeitZuMinuten(e.Fe) == 0 && e.Fd != 0)
                WochentagMaskeRotieren(e.Fd, 1);
        }
        g.Anhaengen = true;
        break;
    default:
        if (werkzeug >= T3 && werkzeug <= T8) {
            e.Ty = SZKindPoint;
            e.Zu = static_cast<uint8_t>(werkzeug - 71);
            e.We = D;
            break;
        }
        // Unknown tool codes yield Neu false.
        return g;
    }
    g.Neu = true;
    g.Eintrag = e;
    return g;
}

bool EndeVerschieben(TP& program, const TGraphPunkt& zelle, int dSlots, int dZeilen, int rasterMinuten)
{
    const uint8_t tagBit = WochentagBit(GespeicherterTag(zelle.Zeile));
    const int32_t von = zelle.Slot * rasterMinuten;
    const int32_t bis = von + rasterMinuten;
    const auto startetHier = [&](const TSchaltzeit& e) {
        const int32_t m = ZeitZuMinuten(e.Ze);
        return (e.We & tagBit) != 0 && m >= von && m < bis;
    };
    const auto endetHier = [&](const TSchaltzeit& e) {
        int32_t m = 0;
        uint8_t maske = 0;
        SZEntryEnd(e, m, maske);
        return (maske & tagBit) != 0 && m >= von && m < bis;
    };
    // Any entry that starts in the cell means the cell is not end-only, and the drag moves entries
    // instead.
    for (const TSchaltzeit& e : program.SZ)
        if (startetHier(e))
            return false;
    const int minuten = dSlots * rasterMinuten;
    // Normalises negative row drags, e.g. -1 becomes 6.
    const int tage = ((dZeilen % 7) + 7) % 7;
    // Only the first entry of a handled kind that ends here is changed; endless cycles and other
    // kinds are passed over.
    for (TSchaltzeit& e : program.SZ) {
        if (!endetHier(e))
            continue;
        switch (e.Ty) {
        case SZKindCycle:
            if (e.Ed == Endlos)
                continue;
            ZeitMitTagVerschieben(e.En, e.Ed, minuten, tage);
            return true;
        case SZKindPulse: {
            if (dZeilen != 0)
                return false;
            const int32_t dauer = ZeitZuSekunden(e.Im) + minuten * 60;
            // Example: Im of 600 s dragged by -1 slot at 15 minutes gives 600 - 900 = -300, which
            // is refused.
            if (dauer < 0 || dauer > 59 * 60 + 59)
                return false;
            e.Im = SekundenZuZeit(dauer);
            return true;
        }
        case SZKindPeriod:
            if (AnzahlWochentage(e.We) > 1) {
                if (dZeilen != 0)
                    return false;
                uint8_t ohne = 0;
                // The mask is a throwaway, so the period's weekdays stay put even when its second
                // point crosses midnight.
                ZeitMitTagVerschieben(e.Fe, ohne, minuten, 0);
            } else {
                ZeitMitTagVerschieben(e.Fe, e.Fd, minuten, tage);
            }
            return true;
        default:
            continue;
        }
    }
    return false;
}
