/*
 * Shows the analysis: the period, the HT and NT prices and times, and one TPanelKanal column per
 * channel. All MaxKanal panels are created once, and only the first KanalAnzahl are shown.
 * Initialisieren writes the stored values into the fields and raises revision_; KanaeleAnordnen
 * shows and labels the columns and then calls Berechnen. Berechnen checks the fields, runs
 * cache_.Auswerten on the period in SimData and fills the result fields. Typed loads and prices go
 * through Getippt into SimuWerte. Date and time fields take no typing: eventFilter opens the
 * shared editors, whose callbacks DatumGewaehlt and ZeitGewaehlt write the value back and evaluate
 * again.
 */
#include "simulation/frame_simu_a.h"

#include "rules/field_code_table.h"
#include "ui_frame_simu_a.h"

#include "devices/device_info.h"
#include "drawing/canvas.h"
#include "editors/frame_date.h"
#include "editors/frame_zeit.h"
#include "io/settings.h"
#include "project/project_globals.h"
#include "report/evaluation_texts.h"
#include "rules/field_codes.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "simulation/panel_kanal.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/calendar.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QPainter>

namespace {

using namespace FieldCodes::Auswertung;
// Rows of the left caption column and their pitch in pixels.
constexpr int Zeilen = 5;
constexpr int ZeilenAbstand = 32;

// Decimal places for loads and prices; EingabeLaenge is the usual maximum field length.
constexpr int LeistungStellen = 0;
constexpr int PreisStellen = 2;
constexpr int EingabeLaenge = 10;

// Shows a stored load or price without firing the edit's change: exactly
// (reading the field back gives the same value), whole even when that takes
// more than the characters the edit lets a user type.
void WertZeigen(QLineEdit* edit, double wert, int stellen)
{
    const QString text = ZahlExakt(wert, stellen, CurrentLocaleFacts());
    // Blocks textChanged and the edit's other signals while the text is set.
    const QSignalBlocker block(edit);
    // QLineEdit cuts setText to maxLength, so a 13-character value raises it to 13 and a short one
    // keeps 10.
    edit->setMaxLength(std::max(EingabeLaenge, static_cast<int>(text.size())));
    edit->setText(text);
}

} // namespace

TFrameSimuA::TFrameSimuA(QWidget* parent)
    : QFrame(parent)
    , ui(std::make_unique<Ui::TFrameSimuA>())
{
    ui->setupUi(this);
    // The default period is derived from today; both ends lie at midnight, and the end is
    // exclusive.
    const TAuswertungsZeitraum z = StandardZeitraum(DatumAusQDate(QDate::currentDate()));
    ZeitraumStart = TDatumZeit{z.Start, TZeit{}};
    ZeitraumEnde = TDatumZeit{z.Ende, TZeit{}};
    // Panels are never deleted; KanaeleAnordnen only hides those past the channel count.
    for (int i = 1; i <= MaxKanal; ++i) {
        auto* p = new TPanelKanal(i, ui->PanelKanalAll);
        panels_[static_cast<std::size_t>(i - 1)] = p;
        // textEdited fires only for user typing, never for setText, so filling the fields in code
        // never reaches Getippt.
        connect(p->FEditLeistung, &QLineEdit::textEdited, this, [this, e = p->FEditLeistung] { Getippt(e); });
        p->FEditLeistung->installEventFilter(this);
        // Filtering the panel itself makes a click on its background act like a click on the
        // frame.
        p->installEventFilter(this);
        for (QLineEdit* e : p->ErgebnisFelder())
            e->installEventFilter(this);
    }
    for (QLineEdit* e : {ui->RightEditPreisHT, ui->RightEditPreisNT}) {
        connect(e, &QLineEdit::textEdited, this, [this, e] { Getippt(e); });
        e->installEventFilter(this);
    }
    // Only the HT times are filtered: the NT times are derived from them in Berechnen.
    for (QLineEdit* e : {ui->EditStart, ui->EditEnde, ui->EditZeitHTStart, ui->EditZeitHTEnde})
        e->installEventFilter(this);
    ui->TntPaintBoxLegende->OnPaint = [this](QPainter& p, const QRect& r) {
        p.fillRect(r, palette().window());
        p.setPen(Qt::black);
        p.setFont(font());
        for (int zeile = 1; zeile <= Zeilen; ++zeile)
            TextOut(p, 0, ZeilenAbstand * (zeile - 1) + 3, AuswertungText(zeile));
    };
    ui->TntPaintBoxLegende->OnMouseDown = [this](QMouseEvent*) { Klick(); };
    connect(ui->TntButtonPrint, &QPushButton::clicked, this, [this] {
        if (OnPrint)
            OnPrint();
    });
    connect(ui->TntButtonExport, &QPushButton::clicked, this, [this] {
        if (OnExport)
            OnExport();
    });
    // ClickFocus lets Klick's setFocus take focus away from an edit.
    setFocusPolicy(Qt::ClickFocus);
}

TFrameSimuA::~TFrameSimuA() = default;

TPanelKanal* TFrameSimuA::KanalPanel(int spalte) const
{
    // Columns count from 1; a column outside 1..MaxKanal gives nullptr.
    if (spalte < 1 || spalte > MaxKanal)
        return nullptr;
    return panels_[static_cast<std::size_t>(spalte - 1)];
}

void TFrameSimuA::Initialisieren()
{
    // Clamped because there are only MaxKanal panels.
    const int anzahl = std::min(KanalAnzahl(), MaxKanal);
    for (int i = 1; i <= anzahl; ++i)
        WertZeigen(KanalPanel(i)->FEditLeistung, SimuWerte.Kanal[KanalIndex(i)].Po, LeistungStellen);
    WertZeigen(ui->RightEditPreisHT, SimuWerte.PH, PreisStellen);
    WertZeigen(ui->RightEditPreisNT, SimuWerte.PN, PreisStellen);
    ui->TntLabelEinheitTarif->setText(Waehrung + QStringLiteral("/kWh"));
    ui->TntLabelPreisHT->setText(TarifText(1));
    ui->TntLabelPreisNT->setText(TarifText(2));
    ui->RightEditPreisHT->setAccessibleName(TarifText(1) + QStringLiteral(" (") + ui->TntLabelEinheitTarif->text() + u')');
    ui->RightEditPreisNT->setAccessibleName(TarifText(2) + QStringLiteral(" (") + ui->TntLabelEinheitTarif->text() + u')');
    ui->EditZeitHTStart->setAccessibleName(TarifText(1) + u' ' + ui->TntLabelFrom->text());
    ui->EditZeitHTEnde->setAccessibleName(TarifText(1) + u' ' + ui->TntLabelUntil->text());
    ui->EditZeitNTStart->setAccessibleName(TarifText(2) + u' ' + ui->TntLabelFrom->text());
    ui->EditZeitNTEnde->setAccessibleName(TarifText(2) + u' ' + ui->TntLabelUntil->text());
    // The scroll bar under the columns moves through the channels.
    ui->ScrollBoxKanal->horizontalScrollBar()->setAccessibleName(tr_("Channels"));
    // The project may have changed since the window was open last.
    ++revision_;
    KanaeleAnordnen();
}

void TFrameSimuA::KanaeleAnordnen()
{
    const int anzahl = std::min(KanalAnzahl(), MaxKanal);
    // The container is exactly as wide as the shown columns, e.g. 3 channels give 3 × Breite, so
    // the scroll box scrolls no further.
    ui->PanelKanalAll->resize(anzahl * TPanelKanal::Breite, TPanelKanal::Hoehe);
    for (int i = 1; i <= MaxKanal; ++i) {
        TPanelKanal* p = KanalPanel(i);
        p->setVisible(i <= anzahl);
        if (i <= anzahl) {
            const int k = KanalIndex(i);
            // Hidden panels keep their old labels and texts.
            p->Beschriften(k, KanalNameOptional(k));
        }
    }
    ui->TntPaintBoxLegende->update();
    Berechnen();
}

void TFrameSimuA::SetGueltig(QLineEdit* edit, bool gueltig)
{
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Text, gueltig ? QColor(Qt::black) : QColor(255, 0, 0));
    edit->setPalette(pal);
}

void TFrameSimuA::Berechnen()
{
    const LocaleFacts& facts = CurrentLocaleFacts();
    const int anzahl = std::min(KanalAnzahl(), MaxKanal);
    // Indexed by column 1..anzahl; slot 0 stays unused.
    std::array<bool, MaxKanal + 1> leistungOk{};
    // A field that reads as no number is painted red; what it would store
    // is stored by Getippt when the user types (nothing else is written).
    for (int i = 1; i <= anzahl; ++i) {
        TPanelKanal* p = KanalPanel(i);
        const bool ok = ZahlLesen(p->FEditLeistung->text(), facts).has_value();
        p->SetLeistungGueltig(ok);
        leistungOk[static_cast<std::size_t>(i)] = ok;
    }
    const bool ph = ZahlLesen(ui->RightEditPreisHT->text(), facts).has_value();
    const bool pn = ZahlLesen(ui->RightEditPreisNT->text(), facts).has_value();
    SetGueltig(ui->RightEditPreisHT, ph);
    SetGueltig(ui->RightEditPreisNT, pn);

    // The HT times always come from the store; the NT window is their complement, e.g. HT
    // 06:00–22:00 gives NT 22:00–06:00.
    ui->EditZeitHTStart->setText(ZeitText(SimuWerte.ZS));
    ui->EditZeitHTEnde->setText(ZeitText(SimuWerte.ZE));
    // Equal start and end mean no tariff window, and the NT fields stay empty.
    const bool fenster = !(SimuWerte.ZS == SimuWerte.ZE);
    ui->EditZeitNTStart->setText(fenster ? ZeitText(SimuWerte.ZE) : QString());
    ui->EditZeitNTEnde->setText(fenster ? ZeitText(SimuWerte.ZS) : QString());

    // The period goes into SimData before the evaluation reads it.
    SimData.Start = ZeitraumStart;
    SimData.Ende = ZeitraumEnde;
    // laeufe_ counts only the calls for which Auswerten returns true.
    if (cache_.Auswerten(revision_))
        ++laeufe_;

    ui->EditStart->setText(DatumText(ZeitraumStart.Datum));
    // The end is stored exclusive, so the field shows the day before: a stored end of day 11 shows
    // day 10.
    ui->EditEnde->setText(DatumText(DatumAusTag(TagAusDatum(ZeitraumEnde.Datum) - 1)));
    const bool gueltig = SimData.Status == SimStatus::Gueltig;
    ui->TntEditGesamtZeit->setText(gueltig ? SekundenStundenText(SimuWerte.Gesamt) : QString());
    ui->TntLabelError->setText(gueltig ? QString() : DatumBereichFehlerText(SimData.Status));
    // After a failed period check SimuWerte still hold the last evaluation:
    // the columns show it, but a load or price that reads as no number
    // empties energy and costs all the same.
    for (int i = 1; i <= anzahl; ++i) {
        TPanelKanal* p = KanalPanel(i);
        // A column's energy and costs need its own load and both prices to be readable.
        const bool werte = leistungOk[static_cast<std::size_t>(i)] && ph && pn;
        const TKanalErgebnisTexte t = KanalErgebnisTexte(KanalIndex(i), werte, Waehrung);
        p->FTntEditEinSek->setText(t.EinSek);
        p->FTntEditEinStd->setText(t.EinStd);
        p->FTntEditSchaltPunkteEin->setText(t.SchaltPunkteEin);
        p->FTntEditVerbrauch->setText(t.Verbrauch);
        p->FTntEditKosten->setText(t.Kosten);
        // A long text shows its beginning (days before hours).
        for (QLineEdit* e : p->ErgebnisFelder())
            e->setCursorPosition(0);
    }
}

// The loads, prices and tariff window belong to the project (its file keeps
// them): a value the user changes marks the project modified, so that closing
// asks to save it. They have no undo step, as the undo states hold the
// programs only.
void TFrameSimuA::Getippt(QLineEdit* edit)
{
    double* ziel = WertVon(edit);
    const std::optional<double> wert = ZahlLesen(edit->text(), CurrentLocaleFacts());
    // An unreadable or unchanged value leaves the store alone and does not mark the project
    // modified; Berechnen still runs so the field turns red or black.
    const bool anders = ziel != nullptr && wert && *wert != *ziel;
    if (anders)
        *ziel = *wert;
    Berechnen();
    if (anders)
        EingabeGespeichert(false);
}

double* TFrameSimuA::WertVon(const QLineEdit* edit) const
{
    // The prices are matched first, then the loads of the shown columns; any other edit gives
    // nullptr.
    if (edit == ui->RightEditPreisHT)
        return &SimuWerte.PH;
    if (edit == ui->RightEditPreisNT)
        return &SimuWerte.PN;
    const int anzahl = std::min(KanalAnzahl(), MaxKanal);
    for (int i = 1; i <= anzahl; ++i)
        if (KanalPanel(i)->FEditLeistung == edit)
            return &SimuWerte.Kanal[KanalIndex(i)].Po;
    return nullptr;
}

void TFrameSimuA::DatumAuf(QLineEdit* edit, uint32_t feld)
{
    TakeEditors(this);
    // The field code goes into the current input, where DatumGewaehlt reads it back through
    // AktEingabe.
    EingabeSetzen(feld);
    const QRect r = PlatzUeber(edit, this);
    // The end editor starts on the last included day, the same day the field shows.
    const TDatum d = feld == FeldStart ? ZeitraumStart.Datum : DatumAusTag(TagAusDatum(ZeitraumEnde.Datum) - 1);
    // The editor covers the field and is at least 100 px wide.
    DatumEditorOeffnen(this, {}, QRect(r.topLeft(), QSize(std::max(r.width(), 100), r.height())), 4, 8, d,
        [this] { DatumGewaehlt(); });
}

void TFrameSimuA::DatumGewaehlt()
{
    // Strips the part bits, leaving only the field code.
    const uint32_t feld = AktEingabe & ~EditPartBits;
    const TDatum d = DatumAusDateTime(FrameDate->Date());
    if (feld == FeldStart)
        ZeitraumStart = TDatumZeit{d, TZeit{}};
    else if (feld == FeldEnde)
        ZeitraumEnde = TDatumZeit{DatumAusTag(TagAusDatum(d) + 1), TZeit{}};
    KanaeleAnordnen();
}

void TFrameSimuA::ZeitAuf(QLineEdit* edit, uint32_t feld)
{
    TakeEditors(this);
    // The time editor opens on the hour part.
    EingabeSetzen(feld | EditPartHour);
    FrameZeit->OnChange = [this] { ZeitGewaehlt(); };
    FrameZeit->EditMaske = EditPartHour | EditPartMinute;
    FrameZeit->ShowMaske = TFrameZeit::ShowHM;
    FrameZeit->SetMinZeit({0, 0, 0});
    // The range is one whole day, and with Wrap off a value stops at 00:00 or 23:59 instead of
    // running over.
    FrameZeit->SetMaxZeit({23, 59, 59});
    FrameZeit->Wrap = false;
    FrameZeit->Inaktiv = false;
    const QRect r = PlatzUeber(edit, this);
    FrameZeit->Platzieren(r.x(), r.y(), std::max(r.width(), 60), r.height(), 4);
    // The start field edits ZS; the end field edits ZE.
    FrameZeit->SetZeit(feld == FeldZS ? SimuWerte.ZS : SimuWerte.ZE);
    FrameZeit->Fokussieren();
}

void TFrameSimuA::ZeitGewaehlt()
{
    const uint32_t feld = AktEingabe & ~EditPartBits;
    // Ignores a change that arrives while some other field is the current input.
    if (feld != FeldZS && feld != FeldZE)
        return;
    SetZeitValue(FrameZeit->GetZeit());
    // The tariff window belongs to the project, so it is marked modified; Berechnen then updates
    // the NT fields.
    EingabeGespeichert(false);
    Berechnen();
}

void TFrameSimuA::Klick()
{
    // Takes focus out of any edit and clears the current input.
    setFocus();
    EingabeSetzen(0);
}

void TFrameSimuA::mousePressEvent(QMouseEvent* event)
{
    Klick();
    QFrame::mousePressEvent(event);
}

bool TFrameSimuA::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left press or F4, Return or Enter opens an editor.
    const bool maus = event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    const bool taste = event->type() == QEvent::KeyPress
        && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4
            || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return
            || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
    if (maus || taste) {
        // The event is consumed, so the read-only field never handles the press or key itself.
        if (watched == ui->EditStart || watched == ui->EditEnde) {
            DatumAuf(static_cast<QLineEdit*>(watched), watched == ui->EditStart ? FeldStart : FeldEnde);
            return true;
        }
        if (watched == ui->EditZeitHTStart || watched == ui->EditZeitHTEnde) {
            ZeitAuf(static_cast<QLineEdit*>(watched), watched == ui->EditZeitHTStart ? FeldZS : FeldZE);
            return true;
        }
    }
    // In an editable load or price, a press only ends other edits and lets the edit take the
    // cursor; read-only fields and panels act as a click on the frame.
    if (maus) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit != nullptr && !edit->isReadOnly())
            EingabeSetzen(0); // a click into a load or price ends any other edit
        else
            Klick();
    }
    return QFrame::eventFilter(watched, event);
}

std::optional<QString> TFrameSimuA::LabelText(std::string_view name) const
{
    // findChild searches all descendants by object name; an unknown name gives no text.
    const auto* label = findChild<QLabel*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    if (label == nullptr)
        return std::nullopt;
    return label->text();
}

TAuswertungTexte TFrameSimuA::FeldTexte() const
{
    TAuswertungTexte t;
    t.Start = ui->EditStart->text();
    t.Ende = ui->EditEnde->text();
    t.GesamtZeit = ui->TntEditGesamtZeit->text();
    t.PreisHT = ui->RightEditPreisHT->text();
    t.PreisNT = ui->RightEditPreisNT->text();
    t.ZeitHTStart = ui->EditZeitHTStart->text();
    t.ZeitHTEnde = ui->EditZeitHTEnde->text();
    t.ZeitNTStart = ui->EditZeitNTStart->text();
    t.ZeitNTEnde = ui->EditZeitNTEnde->text();
    // Only the shown columns: a hidden one keeps the texts of another device.
    const int anzahl = std::min(KanalAnzahl(), MaxKanal);
    // t.Kanal is filled from index 1, matching the column numbers.
    for (int n = 1; n <= anzahl; ++n) {
        const TPanelKanal* p = KanalPanel(n);
        TAuswertungKanalTexte& k = t.Kanal[n];
        k.Leistung = p->FEditLeistung->text();
        k.EinSek = p->FTntEditEinSek->text();
        k.EinStd = p->FTntEditEinStd->text();
        k.SchaltPunkteEin = p->FTntEditSchaltPunkteEin->text();
        k.Verbrauch = p->FTntEditVerbrauch->text();
        k.Kosten = p->FTntEditKosten->text();
    }
    return t;
}

void TFrameSimuA::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The columns take the width the window gives them.
    QWidget* box = ui->ScrollBoxKanal;
    // Example: a frame 600 px wide with the box at x 200 gives 600 − 200 − 8 = 392 px, but never
    // less than one column.
    box->resize(std::max(width() - box->x() - 8, TPanelKanal::Breite), box->height());
}

void TFrameSimuA::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // retranslateUi resets the designer's texts; Initialisieren rebuilds the tariff labels and
        // accessible names from them. A hidden frame gets the same on its next show.
        if (isVisible())
            Initialisieren();
    }
    QFrame::changeEvent(event);
}
