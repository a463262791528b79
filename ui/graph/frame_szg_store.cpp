// The week graph's changes to the program: the entry a drawing tool adds on
// release, moving or copying a dragged range, and the range operations the
// Edit commands use.

#include "graph/frame_szg.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_szg.h"

#include "graph/graph_range.h"
#include "project/project_globals.h"
#include "project/undo_ring.h"
#include "rules/field_codes.h"
#include "rules/selections.h"
#include "rules/sz_rules.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "tables/frame_sz_tab.h"

#include <vector>

namespace {

constexpr int MessageDeviceDoesNotSupportAll = 52;

} // namespace

void TFrameSZG::MarkierungKopieren()
{
    if (const TP* program = CurrentProgram())
        ::MarkierungKopieren(*program, editor_.Bereich(), masse_.RasterMinuten, CopyBuffer);
}

void TFrameSZG::MarkierungLoeschen()
{
    if (TP* program = CurrentProgram())
        ::MarkierungLoeschen(*program, editor_.Bereich(), masse_.RasterMinuten);
}

bool TFrameSZG::MarkierungEinfuegen()
{
    const TGraphVersatz v = Code() == GraphCode::BereichZiehen
        ? VersatzZiehen(editor_.Verschieben, editor_.Maus, masse_.RasterMinuten)
        : VersatzEinfuegen(editor_.Bereich(), CopyBuffer, masse_.RasterMinuten);
    return ::MarkierungEinfuegen(CopyBuffer, v, AktKanal, AktProgramm);
}

void TFrameSZG::Zeichnen()
{
    using namespace GraphCode;
    TP* program = CurrentProgram();
    if (program == nullptr)
        return;
    const uint32_t code = Code();
    const TGezeichnet g = GraphEintragZeichnen(code, editor_.Start, editor_.Maus, editor_.Bereich(),
        masse_.RasterMinuten);
    int zeile = -1;
    const int vorher = static_cast<int>(program->SZ.size());
    if (g.Neu && !SZEntryFitsProgram(g.Eintrag, AktProgramm)) {
        // Drawn where the device keeps this program's time ranges: nothing
        // is added, as a paste would add nothing.
        SeiteAktualisieren();
        if (MainForm != nullptr)
            MainForm->Meldung(MessageDeviceDoesNotSupportAll);
        return;
    }
    if (g.Neu) {
        if (g.Anhaengen) {
            program->SZ.push_back(g.Eintrag);
            zeile = vorher;
        } else {
            zeile = AddOrMergeSZEntry(g.Eintrag, AktKanal, AktProgramm);
        }
        if (g.Zweiter)
            zeile = AddOrMergeSZEntry(g.ZweiterEintrag, AktKanal, AktProgramm);
    }
    const bool geklickt = GleicheZelle(editor_.Maus, editor_.Start);
    switch (code) {
    case EinAus:
        if (!g.Zweiter)
            WerkzeugWaehlen(AusEin);
        break;
    case AusEin:
        if (!g.Zweiter)
            WerkzeugWaehlen(EinAus);
        break;
    case Zyklus:
    case PeriodeEin:
    case PeriodeAus:
        if (geklickt) {
            editor_.ZyklusStart = editor_.Maus;
            offenerEintrag_ = code == Zyklus ? vorher : zeile;
            Eingabe(code == Zyklus ? ZyklusEnde : code == PeriodeEin ? PeriodeEinEnde : PeriodeAusEnde);
        }
        break;
    case ZyklusEndeGesetzt:
        Eingabe(Zyklus);
        break;
    case PeriodeEinEndeGesetzt:
        Eingabe(PeriodeEin);
        break;
    case PeriodeAusEndeGesetzt:
        Eingabe(PeriodeAus);
        break;
    default:
        break;
    }
    // The second-click modes changed nothing on release: no undo step of
    // their own.
    if (g.Neu)
        Gespeichert();
    SeiteAktualisieren();
    if (zeile >= 0 && FrameSZTab != nullptr)
        FrameSZTab->ZeileWaehlen(zeile + 1);
}

void TFrameSZG::BereichVerschieben(bool ctrl)
{
    TP* program = CurrentProgram();
    const TGraphBereich b = editor_.Bereich();
    const bool eineZelle = b.ZeileVon == b.ZeileBis && b.SlotVon == b.SlotBis;
    const int dSlots = editor_.Maus.Slot - editor_.Verschieben.Slot;
    const int dZeilen = editor_.Maus.Zeile - editor_.Verschieben.Zeile;
    if (program != nullptr && eineZelle && !GleicheZelle(editor_.Maus, editor_.Verschieben)
        && EndeVerschieben(*program, editor_.Verschieben, dSlots, dZeilen, masse_.RasterMinuten)) {
        // Only the end of an entry was dragged.
        Gespeichert();
    } else if (program != nullptr && !GleicheZelle(editor_.Maus, editor_.Verschieben)) {
        const std::vector<TSchaltzeit> vorher = program->SZ;
        MarkierungKopieren();
        if (!ctrl)
            MarkierungLoeschen();
        const bool alle = MarkierungEinfuegen();
        // A move that could not place every entry would lose the ones it
        // removed: it leaves the program as it was.
        if (!alle && !ctrl)
            program->SZ = vorher;
        Gespeichert();
        if (!alle && MainForm != nullptr)
            MainForm->Meldung(MessageDeviceDoesNotSupportAll);
    }
    WerkzeugWaehlen(GraphCode::Auswahl);
    ClearAllSelections();
    SeiteAktualisieren();
}
