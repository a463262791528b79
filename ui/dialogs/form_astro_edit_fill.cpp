/*
 * Builds the dialog that fills the astro table automatically in one of three modes picked in a
 * combo box; the offset mode shows one row per fill period with its start, end, and morning and
 * evening offsets. exec first runs Aktivieren, which fills the location fields, computes basis_
 * and shows the mode. Each edit goes through a shared date or number editor placed over the
 * clicked field, whose change handler writes FuellPerioden and redraws through ModusZeigen. The
 * shared AktEingabe, set by EingabeSetzen, decides whether an editor's changes still count; it is
 * set to 0 by outside clicks, by applying and after exec returns. Anwenden fills the table and
 * closes with OK.
 */
#include "dialogs/form_astro_edit_fill.h"

#include "drawing/marker_colors.h"
#include "rules/field_code_table.h"
#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_form_astro_edit_fill.h"

#include "astro/astro.h"
#include "drawing/canvas.h"
#include "editors/frame_date.h"
#include "editors/frame_int.h"
#include "editors/right_edit.h"
#include "project/project_globals.h"
#include "shell/clipboard_commands.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/calendar.h"

#include <QMouseEvent>
#include <QSignalBlocker>

namespace {

using namespace FieldCodes::AstroEditFill;
// Offsets run from −120 to 120 in the number editor; the rows label them in minutes.
constexpr int MaxOffset = 120;
// Row i of the offset panel starts at y 40 + 28·(i−1), so row 1 sits at 40 and row 3 at 96.
constexpr int ZeilenTop = 40;
constexpr int ZeilenHoehe = 28;


// Display-only fields with click focus and no context menu; values are entered in the shared
// editors opened over them through the dialog's event filter.
QLineEdit* Feld(QWidget* parent, const char* name, int x, int w)
{
    auto* e = new TRightEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(x, 3, w, 21);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    e->setContextMenuPolicy(Qt::NoContextMenu);
    return e;
}

QLabel* Text(QWidget* parent, const char* name, int x, int w, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(x, 6, w, 16);
    return l;
}

} // namespace

TPanelEingabeOffset::TPanelEingabeOffset(QWidget* parent, int i) : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelEingabeOffset%1").arg(i));
    // Each row is a strip 640 pixels wide, placed by its 1-based index.
    setGeometry(0, ZeilenTop + ZeilenHoehe * (i - 1), 640, ZeilenHoehe);
    setAutoFillBackground(true);
    FTntLabelOffset = Text(this, "FTntLabelOffset", 16, 104, QString());
    FEditDatumStart = Feld(this, "FEditDatumStart", 124, 50);
    // Start dates are always grey; a period's start has no editor, only its end does.
    QPalette grau = FEditDatumStart->palette();
    grau.setColor(QPalette::Base, InaktivFarbe);
    FEditDatumStart->setPalette(grau);
    FEditDatumEnde = Feld(this, "FEditDatumEnde", 184, 50);
    // The last row's end is grey too, and its clicks open no editor.
    if (i == FuellTeile)
        FEditDatumEnde->setPalette(grau);
    // The cast holds because Feld always creates a TRightEdit.
    FRightEditMorgens = static_cast<TRightEdit*>(Feld(this, "FRightEditMorgens", 254, 40));
    FTntLabelMorgens = Text(this, "FTntLabelMorgens", 302, 40, QStringLiteral("min"));
    FRightEditAbends = static_cast<TRightEdit*>(Feld(this, "FRightEditAbends", 358, 40));
    FTntLabelAbends = Text(this, "FTntLabelAbends", 406, 40, QStringLiteral("min"));
    FTntLabelError = Text(this, "FTntLabelError", 446, 190, QString());
    QPalette rot = FTntLabelError->palette();
    rot.setColor(QPalette::WindowText, QColor(255, 0, 0));
    FTntLabelError->setPalette(rot);
}

TFormAstroEditFill::TFormAstroEditFill(QWidget* parent)
    : TModalDialog(parent, ResultClosed, ResultClosed), ui(std::make_unique<Ui::TFormAstroEditFill>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(ArialPixel(12));
    setFixedSize(size());
    ui->TntLabelLocation->setFont(ArialPixel(12, true));
    // Filters go only on the end and offset fields, the ones that open an editor.
    for (int i = 1; i <= FuellTeile; ++i) {
        auto* z = new TPanelEingabeOffset(ui->PanelOffset, i);
        for (QLineEdit* e : {z->FEditDatumEnde, static_cast<QLineEdit*>(z->FRightEditMorgens),
                 static_cast<QLineEdit*>(z->FRightEditAbends)})
            e->installEventFilter(this);
        zeilen_[static_cast<std::size_t>(i - 1)] = z;
    }
    // Clicks on the two panels end the current input.
    ui->PanelOffset->installEventFilter(this);
    ui->PanelLocation->installEventFilter(this);
    // The fill periods are reset here, at construction; Aktivieren does not reset them.
    FuellPeriodenZuruecksetzen();
    // activated fires only on a user's choice, so refilling the combo box in Aktivieren starts no
    // mode change.
    connect(ui->TntComboBoxAutoFill, &QComboBox::activated, this, [this] {
        EingabeSetzen(0);
        ModusZeigen();
    });
    // Enter accepts a value in an editor; it presses no button.
    for (QPushButton* b : {ui->TntBitBtnAutoFill, ui->TntBitBtnClose})
        b->setAutoDefault(false);
    connect(ui->TntBitBtnAutoFill, &QPushButton::clicked, this, &TFormAstroEditFill::Anwenden);
    connect(ui->TntBitBtnClose, &QPushButton::clicked, this, [this] { done(ResultCancel); });
}

TFormAstroEditFill::~TFormAstroEditFill() = default;

void TFormAstroEditFill::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

int TFormAstroEditFill::exec()
{
    // Aktivieren runs before the base exec so the fields are current when shown; ending the input
    // afterwards drops any open editor, whatever the result.
    Aktivieren();
    const int r = QDialog::exec();
    EingabeSetzen(0);
    return r;
}

void TFormAstroEditFill::Aktivieren()
{
    for (int i = 1; i <= FuellTeile; ++i) {
        // Labels and accessible names are set on each opening, so they follow the current
        // language.
        Zeile(i)->FTntLabelOffset->setText(tr_("Offset") + u' ' + QString::number(i));
        Zeile(i)->FTntLabelError->setText(tr_("Overlap not permitted"));
        Zeile(i)->FEditDatumStart->setAccessibleName(tr_("Start") + u' ' + QString::number(i));
        Zeile(i)->FEditDatumEnde->setAccessibleName(tr_("End") + u' ' + QString::number(i));
        Zeile(i)->FRightEditMorgens->setAccessibleName(tr_("Offset") + u' ' + tr_("Sunrise") + u' ' + QString::number(i));
        Zeile(i)->FRightEditAbends->setAccessibleName(tr_("Offset") + u' ' + tr_("Sunset") + u' ' + QString::number(i));
    }
    ui->RightEditBreite->setAccessibleName(tr_("Latitude"));
    ui->RightEditLaenge->setAccessibleName(tr_("Longitude"));
    ZwischenablageArt = ClipFocus::AstroTable;
    {
        const QSignalBlocker block(ui->TntComboBoxAutoFill);
        ui->TntComboBoxAutoFill->clear();
        // The three modes are added in index order 0 to 2; ModusZeigen and Anwenden cast that
        // index to TFuellModus, so the order must match.
        for (int i = 0; i < 3; ++i)
            ui->TntComboBoxAutoFill->addItem(AstroFillModusText(i));
        ui->TntComboBoxAutoFill->setCurrentIndex(0);
        ui->TntComboBoxAutoFill->setAccessibleName(windowTitle());
    }
    const TOrt& ort = Data.Ort;
    ui->TntEditLand->setText(LandName(ort.LandIdx));
    ui->TntEditStadt->setText(StadtName(ort.LandIdx, ort.StadtIdx));
    ui->RightEditBreite->setText(QString::number(ort.Br));
    ui->RightEditLaenge->setText(QString::number(ort.La));
    ui->TntLabelNordSued->setText(NordSuedText(ort.Br));
    ui->TntLabelOstWest->setText(OstWestText(ort.La));
    ui->TntEditZeitZone->setText(UTCText(ort.Zz));
    ui->TntEditSoWiRegel->setText(SoWiListeText(Data.Setting.SoWi.SRe));
    // basis_ is computed once per opening from the location; the polar check and the fill both use
    // it.
    basis_ = FuellBasisBerechnen();
    TakeEditors(this);
    ModusZeigen();
}

void TFormAstroEditFill::ModusZeigen()
{
    const bool offset = ui->TntComboBoxAutoFill->currentIndex() == static_cast<int>(TFuellModus::Offset);
    ui->PanelOffset->setVisible(offset);
    // Chains the periods before they are drawn; a false result disables applying only in offset
    // mode.
    const bool ohneFehler = FuellPeriodenVerketten();
    bool anwendbar = true;
    // The polar labels stand where the rows would be.
    ui->TntLabelPolarTag->setVisible(basis_.Polar);
    ui->TntLabelPolarNacht->setVisible(basis_.Polar);
    // Offset mode at a polar location cannot be applied: the rows are hidden and the polar labels
    // show in their place.
    if (offset && basis_.Polar) {
        anwendbar = false;
        for (TPanelEingabeOffset* z : zeilen_)
            z->hide();
    } else {
        for (int i = 1; i <= FuellTeile; ++i) {
            // FuellPerioden is indexed by the 1-based row number, like the rows.
            const TFuellPeriode& p = FuellPerioden[i];
            TPanelEingabeOffset* z = Zeile(i);
            z->setVisible(p.Aktiv != 0);
            // Days of the year are shown as dates in 2016, a leap year, so 29 February has a date
            // too.
            z->FEditDatumStart->setText(DatumKurzText(TagIn2016(p.Start)));
            z->FEditDatumEnde->setText(DatumKurzText(TagIn2016(p.Ende)));
            z->FRightEditMorgens->setText(QString::number(p.OffsetMorgen));
            z->FRightEditAbends->setText(QString::number(p.OffsetAbend));
            z->FTntLabelError->setVisible(p.Aktiv != 0 && p.Fehler != 0);
        }
        if (offset && !ohneFehler)
            anwendbar = false;
    }
    ui->TntBitBtnAutoFill->setEnabled(anwendbar);
}

void TFormAstroEditFill::EndeStarten(int i)
{
    // aktuelleZeile_ tells the change handler which period to write; AktZeile is set to the same
    // row.
    aktuelleZeile_ = i;
    AktZeile = static_cast<uint16_t>(i);
    EingabeSetzen(FeldEnde);
    TakeEditors(this);
    // The handler ignores changes once another field has become the current input, for example
    // after a click elsewhere set it to 0.
    FrameDate->OnChange = [this] {
        if (AktEingabe != FeldEnde)
            return;
        FuellPerioden[aktuelleZeile_].Ende = TagDesJahres(FrameDate->Date());
        ModusZeigen();
    };
    FrameDate->DrawStyle = 2;
    // The calendar is limited to 2016, matching TagIn2016 and TagDesJahres.
    FrameDate->MinDate = DatumZuDateTime(TDatum{2016, 1, 1});
    FrameDate->MaxDate = DatumZuDateTime(TDatum{2016, 12, 31});
    const QRect r = PlatzUeber(Zeile(i)->FEditDatumEnde, this);
    FrameDate->Platzieren(r.x(), r.y(), r.width() + 30, r.height(), 1, 8);
    FrameDate->Zeigen(DatumZuDateTime(TagIn2016(FuellPerioden[i].Ende)));
}

void TFormAstroEditFill::OffsetStarten(int i, bool morgens)
{
    aktuelleZeile_ = i;
    AktZeile = static_cast<uint16_t>(i);
    const uint32_t feld = morgens ? FeldOffsetMorgens : FeldOffsetAbends;
    EingabeSetzen(feld);
    TakeEditors(this);
    // feld is captured by value, so the handler writes the offset it was opened for, morning or
    // evening.
    FrameInt->OnChange = [this, feld] {
        if (AktEingabe != feld)
            return;
        TFuellPeriode& p = FuellPerioden[aktuelleZeile_];
        (feld == FeldOffsetMorgens ? p.OffsetMorgen : p.OffsetAbend) = FrameInt->IntValue();
        ModusZeigen();
    };
    // For example, the editor then accepts −120 up to 120.
    FrameInt->MinValue = -MaxOffset;
    FrameInt->MaxValue = MaxOffset;
    QLineEdit* over = morgens ? static_cast<QLineEdit*>(Zeile(i)->FRightEditMorgens) : Zeile(i)->FRightEditAbends;
    const QRect r = PlatzUeber(over, this);
    FrameInt->Platzieren(r.x(), r.y(), r.width(), r.height(), 1);
    FrameInt->SetIntValue(morgens ? FuellPerioden[i].OffsetMorgen : FuellPerioden[i].OffsetAbend);
    FrameInt->Zeigen();
}

void TFormAstroEditFill::Anwenden()
{
    // Ending the input first means no editor change arrives after the fill.
    EingabeSetzen(0);
    // Applying does nothing while ModusZeigen keeps the button disabled.
    if (!ui->TntBitBtnAutoFill->isEnabled())
        return;
    AstroTabFuellen(static_cast<TFuellModus>(ui->TntComboBoxAutoFill->currentIndex()), basis_);
    // Filling replaces the whole table: a change like any other.
    EingabeGespeichert(true);
    done(ResultOk);
}

void TFormAstroEditFill::mousePressEvent(QMouseEvent* event)
{
    // A click on a bare part of the dialog ends the current input.
    EingabeSetzen(0);
    QDialog::mousePressEvent(event);
}

bool TFormAstroEditFill::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* me = static_cast<QMouseEvent*>(event);
        if (watched == ui->PanelOffset || watched == ui->PanelLocation) {
            EingabeSetzen(0);
            // Returns false, so the panel still receives the click.
            return false;
        }
        for (int i = 1; i <= FuellTeile; ++i) {
            TPanelEingabeOffset* z = Zeile(i);
            // Only the left button opens an editor; other buttons fall through to the base filter.
            if (me->button() != Qt::LeftButton)
                continue;
            if (watched == z->FEditDatumEnde) {
                // The last row's end opens no editor, yet its click is still swallowed.
                if (i < FuellTeile)
                    EndeStarten(i);
                return true;
            }
            if (watched == z->FRightEditMorgens || watched == z->FRightEditAbends) {
                OffsetStarten(i, watched == z->FRightEditMorgens);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
