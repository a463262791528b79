// The week graph's tool bar: which tools the channel offers, their places
// and captions, the legend beside them, and the choice of a tool.

#include "graph/frame_szg.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_szg.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "graph/frame_szg_toolbar.h"
#include "project/project_globals.h"
#include "rules/field_codes.h"
#include "rules/selections.h"
#include "shell/editing.h"
#include "texts/texts.h"
#include "texts/translation.h"

#include <QLabel>
#include <QToolButton>

#include <algorithm>

void TFrameSZG::TexteSetzen()
{
    ui->TntSpeedButtonEin->setText(EinText());
    ui->TntSpeedButtonAus->setText(AusText());
    ui->TntSpeedButtonEinAus->setText(EinPlusAusText());
    ui->TntSpeedButtonFixEin->setText(SZStatusText(3));
    ui->TntSpeedButtonFixAus->setText(SZStatusText(2));
    ui->TntSpeedButtonFixEin->setToolTip(ZeichnenPeriodeText(3));
    ui->TntSpeedButtonFixAus->setToolTip(ZeichnenPeriodeText(2));
    for (QToolButton* b : tKnoepfe_)
        b->setToolTip(tr_("Draw Register"));
    // A screen reader reads a tool as a sighted user knows it: by its
    // caption, or by its hint where it shows none (the arrow) or shares it
    // with another tool (the two "Pulse" tools).
    ui->TntSpeedButtonPfeil->setToolTip(tr_("Pointer"));
    for (QToolButton* b : {ui->TntSpeedButtonPfeil, ui->TntSpeedButtonImpulsEin, ui->TntSpeedButtonImpulsAus})
        b->setAccessibleName(b->toolTip());
}

void TFrameSZG::WerkzeugleisteEinrichten()
{
    const uint32_t k = K();
    const bool perioden = (k & KindBits::Periods) != 0;
    const bool tZustaende = (DeviceInfo.FlagsA & FlagA::PointPeriodStates) != 0;
    TexteSetzen();
    ui->TntSpeedButtonEin->setVisible(!perioden);
    ui->TntSpeedButtonAus->setVisible(!perioden);
    ui->TntSpeedButtonEinAus->setVisible(!perioden && !tZustaende);
    ui->TntSpeedButtonImpulsEin->setVisible((k & KindBits::Pulses) != 0);
    ui->TntSpeedButtonImpulsAus->setVisible((k & KindBits::Pulses) != 0);
    ui->TntSpeedButtonZyklus->setVisible((k & KindBits::Cycles) != 0);
    ui->TntSpeedButtonFixEin->setVisible(perioden && !tZustaende);
    ui->TntSpeedButtonFixAus->setVisible(perioden && !tZustaende);
    for (QToolButton* b : tKnoepfe_)
        b->setVisible(tZustaende);

    // A button is as wide as its place, or as its caption needs in a long
    // language.
    const auto breite = [](QToolButton* b, int mindestens) {
        b->resize(std::max(mindestens, b->sizeHint().width()), 25);
    };
    for (QToolButton* b : {ui->TntSpeedButtonEin, ui->TntSpeedButtonAus, ui->TntSpeedButtonFixEin,
             ui->TntSpeedButtonFixAus})
        breite(b, 84);
    breite(ui->TntSpeedButtonEinAus, (DeviceInfo.FlagsA & FlagA::TariffStates) != 0 ? 150 : 97);
    for (QToolButton* b : {ui->TntSpeedButtonImpulsEin, ui->TntSpeedButtonImpulsAus, ui->TntSpeedButtonZyklus})
        breite(b, TKnopfBreite);
    const int ersterPlatz = 200;
    const auto paar = [&](QToolButton* erster, QToolButton* zweiter) {
        erster->move(ersterPlatz, KnopfTop);
        zweiter->move(std::max(288, ersterPlatz + erster->width() + 4), KnopfTop);
        return zweiter->geometry().right() + 5;
    };
    int x = ErsterFreierPlatz;
    if (perioden)
        x = std::max(x, paar(ui->TntSpeedButtonFixEin, ui->TntSpeedButtonFixAus));
    else if (tZustaende)
        x = std::max(x, paar(ui->TntSpeedButtonAus, ui->TntSpeedButtonEin));
    else
        x = std::max(x, paar(ui->TntSpeedButtonEin, ui->TntSpeedButtonAus));
    if (tZustaende)
        x += 6 * KnopfSchritt;
    // The further tools follow one another after the fixed places.
    for (QToolButton* b : {ui->TntSpeedButtonEinAus, ui->TntSpeedButtonImpulsEin, ui->TntSpeedButtonImpulsAus,
             ui->TntSpeedButtonZyklus}) {
        if (b->isHidden())
            continue;
        b->move(x, KnopfTop);
        x += b->width() + 8;
    }
    KnopfZeigen(Code());
}

void TFrameSZG::LegendeEinrichten()
{
    const QString text = AstroAktivText(AktKanal);
    if (text.isEmpty()) {
        ui->PanelKommentar->hide();
        return;
    }
    ui->TntLabelKommentar->setText(text);
    const int labelBreite = ui->TntLabelKommentar->fontMetrics().horizontalAdvance(text) + 4;
    ui->TntLabelKommentar->resize(labelBreite, ui->TntLabelKommentar->height());
    ui->PanelKommentar->resize(ui->TntLabelKommentar->x() + labelBreite + 6, ui->PanelKommentar->height());
    LegendePlatzieren();
    ui->PanelKommentar->show();
    ui->PaintBoxKommentar->update();
    ui->PaintBoxKommentarLeft->update();
}

// The legend stands at the right end of the tool bar, never over a tool.
void TFrameSZG::LegendePlatzieren()
{
    int rechts = 0;
    for (const auto& [b, code] : knoepfe_)
        if (!b->isHidden())
            rechts = std::max(rechts, b->geometry().right());
    const int x = ui->PanelSZGToolbox->width() - ui->PanelKommentar->width() - 10;
    ui->PanelKommentar->move(std::max(x, rechts + 10), KnopfTop);
}

void TFrameSZG::KnopfZeigen(uint32_t code)
{
    using namespace GraphCode;
    uint32_t knopf = code;
    if (!ZeichenWerkzeug(code))
        knopf = Auswahl;
    else if (code == AusEin)
        knopf = EinAus;
    else if (code == ZyklusEnde || code == ZyklusEndeGesetzt)
        knopf = Zyklus;
    else if (code == PeriodeEinEnde || code == PeriodeEinEndeGesetzt)
        knopf = PeriodeEin;
    else if (code == PeriodeAusEnde || code == PeriodeAusEndeGesetzt)
        knopf = PeriodeAus;
    for (const auto& [b, c] : knoepfe_)
        b->setChecked(c == knopf);
}

void TFrameSZG::KnopfGeklickt(uint32_t code)
{
    if (code == GraphCode::EinAus && (Code() == GraphCode::EinAus || Code() == GraphCode::AusEin)) {
        KnopfZeigen(Code());
        return;
    }
    WerkzeugWaehlen(code);
    // A click on the tool already down toggled it up: it stays down.
    KnopfZeigen(Code());
}

void TFrameSZG::EingabeEnde(uint32_t id)
{
    const uint32_t code = id & ~EditPartBits;
    KnopfZeigen(code);
    if (code != GraphCode::Bereich && code != GraphCode::BereichZiehen && AnySZMarked()) {
        ClearSZMarks();
        SeiteAktualisieren();
    }
}

void TFrameSZG::WerkzeugWaehlen(uint32_t code)
{
    Eingabe(code);
    ModusZuruecksetzen();
}

void TFrameSZG::ModusZuruecksetzen()
{
    if (editor_.Maus.Rand != GraphRand::Zurueckgesetzt) {
        editor_.Maus.Rand = GraphRand::Zurueckgesetzt;
        Aktualisieren();
    }
}
