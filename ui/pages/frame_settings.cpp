#include "pages/frame_settings.h"

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_frame_settings.h"

#include "devices/device_info.h"
#include "drawing/canvas.h"
#include "drawing/system_colors.h"
#include "editors/frame_auswahl.h"
#include "editors/frame_date.h"
#include "editors/frame_zeit.h"
#include "editors/spin_edit.h"
#include "pages/page_hosting.h"
#include "pages/settings_rows.h"
#include "project/project_globals.h"
#include "project/settings_undo.h"
#include "report/captions.h"
#include "rules/project_check.h"
#include "rules/selections.h"
#include "shell/editing.h"
#include "shell/forms.h"
#include "texts/texts.h"
#include "texts/translation.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSpinBox>

namespace {

constexpr int RowsCreated = 2;
constexpr int KastenGroesse = 13;
const QColor HeaderHover(198, 211, 239);

// The picture of a section's box: a minus when it is open, a plus when it
// is closed.
QPixmap KastenPixmap(bool plus)
{
    QPixmap pm(KastenGroesse, KastenGroesse);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(SysColor(SystemColor::BtnShadow));
    p.drawRect(0, 0, KastenGroesse - 1, KastenGroesse - 1);
    p.setPen(Qt::black);
    p.drawLine(3, 6, 9, 6);
    if (plus)
        p.drawLine(6, 3, 6, 9);
    return pm;
}

// The picture beside the notice: the point that marks the devices.
QPixmap KommentarPixmap()
{
    QPixmap pm(40, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(SysColor(SystemColor::BtnShadow), 2));
    p.setBrush(QColor(230, 230, 230));
    p.drawRoundedRect(2, 8, 36, 24, 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(30, 20), 3, 3);
    return pm;
}

} // namespace

TFrameSettings::TFrameSettings(QWidget* parent) : TPageFrame(parent), ui(std::make_unique<Ui::TFrameSettings>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("FrameSettings"));
    setFont(ArialPixel(12));
    for (QLabel* l : {ui->TntLabelDateTime, ui->TntLabelSommerWinter, ui->TntLabelFerien, ui->TntLabelOption,
             ui->TntLabelKanalTop, ui->TntLabelKommentar1}) {
        l->setFont(ArialPixel(12, true));
        l->setAutoFillBackground(true);
    }
    minus_ = KastenPixmap(false);
    plus_ = KastenPixmap(true);
    ui->ImageKommentar->setPixmap(KommentarPixmap());
    ui->TntEditZeitzone->setReadOnly(true);
    QPalette face = ui->TntEditZeitzone->palette();
    face.setColor(QPalette::Base, SysColor(SystemColor::BtnFace));
    ui->TntEditZeitzone->setPalette(face);

    for (int k = 1; k <= RowsCreated; ++k) {
        ferien_.append(new TPanelFerien(ui->PanelFerien, k));
        service_.append(new TPanelService(ui->PanelService, k));
        extern_.append(new TPanelExtern(ui->PanelExtern, k));
    }
    // The external input's caption stands in the first row.
    ui->TntLabelExtern->setParent(extern_[0]);
    ui->TntLabelExtern->move(36, 4);
    ui->TntLabelExtern->show();

    // Every panel and label: a click ends the edit; the header labels open
    // and close their sections and light up under the mouse.
    for (QWidget* w : ui->PanelInhalt->findChildren<QWidget*>()) {
        if (qobject_cast<QFrame*>(w) != nullptr && qobject_cast<QLineEdit*>(w) == nullptr)
            w->installEventFilter(this);
    }
    ui->PanelInhalt->installEventFilter(this);
    for (QComboBox* c : ui->PanelInhalt->findChildren<QComboBox*>()) {
        c->setFocusPolicy(Qt::StrongFocus);
        c->installEventFilter(this);
    }
    // The value edits open their popup editors; a spin's own text edit is
    // the spin's.
    for (QLineEdit* e : ui->PanelInhalt->findChildren<QLineEdit*>())
        if (qobject_cast<QAbstractSpinBox*>(e->parentWidget()) == nullptr)
            e->installEventFilter(this);
    ui->TntCheckBoxErweiterung->installEventFilter(this);
    for (QSpinBox* s : ui->PanelInhalt->findChildren<QSpinBox*>())
        s->installEventFilter(this);

    // Long lists drop down as a scrolled list of a dozen entries rather than
    // a column over the whole screen.
    for (QComboBox* lang : {ui->TntComboBoxLaenge, ui->TntComboBoxWiSoStunde, ui->TntComboBoxSoWiStunde}) {
        lang->setStyleSheet(QStringLiteral("combobox-popup: 0;"));
        lang->setMaxVisibleItems(12);
    }
    ui->SpinEditWiSoMonat->setRange(1, 12);
    ui->SpinEditSoWiMonat->setRange(1, 12);
    Verbinden();
    // A number typed into a spin belongs to it: when another field's edit
    // starts or a command ends the edits, it is stored first.
    SetEingabeBesitzer(this, [this](uint32_t) {
        for (TSpinEdit* spin : findChildren<TSpinEdit*>())
            spin->Uebernehmen();
    });
    Uebersetzen();
    ListenFuellen();

    // The report and the CSV export repeat some of this page's labels.
    captions_ = std::make_unique<TScopedCaptionSource>("FrameSettings", [this](std::string_view label) -> std::optional<QString> {
        const auto* l = findChild<QLabel*>(QString::fromLatin1(label.data(), static_cast<qsizetype>(label.size())));
        if (l == nullptr)
            return std::nullopt;
        return l->text();
    });
}

TFrameSettings::~TFrameSettings() = default;

QScrollArea* TFrameSettings::ScrollBox() const
{
    return ui->ScrollBoxSettings;
}

QWidget* TFrameSettings::Sektion(TSektion s) const
{
    switch (s) {
    case TSektion::Text: return ui->PanelText;
    case TSektion::ZeitDat: return ui->PanelZeitDat;
    case TSektion::SoWi: return ui->PanelSoWi;
    case TSektion::Ferien: return ui->PanelFerien;
    case TSektion::Service: return ui->PanelService;
    case TSektion::Extern: return ui->PanelExtern;
    case TSektion::LCD: return ui->PanelLCD;
    case TSektion::Kombination: return ui->PanelKombination;
    case TSektion::Option: return ui->PanelOption;
    case TSektion::KanalTop: return ui->PanelKanalTop;
    case TSektion::Kanal: return ui->PanelKanal;
    case TSektion::Erweiterung: return ui->PanelErweiterung;
    case TSektion::KanalFunktion: return ui->PanelKanalFunktion;
    case TSektion::TarifImpuls: return ui->PanelTarifImpuls;
    case TSektion::Scroll: return ui->PanelScroll;
    }
    return nullptr;
}

// ---- Life cycle -------------------------------------------------------------------

void TFrameSettings::Aktivieren()
{
    TakeEditors(this);
    FrameZeit->OnChange = [this] { ZeitGeaendert(); };
    FrameDate->OnChange = [this] { DatumGeaendert(); };
    Einsetzen(FrameAuswahl, ui->PanelAuswahl);
    ZwischenablageArt = 0;
    ClearAllSelections();
    // A refresh the page asked for itself (a change that reaches every
    // channel, an undo step) shows no page anew.
    const bool neuGezeigt = !selbstAktualisiert_;
    // The page's steps stay undoable when it is shown again, unless the
    // project was changed elsewhere meanwhile; in its own refresh, in the
    // middle of a change, they are that change's.
    if (neuGezeigt)
        EinstellungenVorAenderung();
    Anordnen();
    // A page shown takes the keyboard; its own refresh (Undo with the caret
    // in a number) leaves it on the control it was on.
    const QWidget* fokus = QApplication::focusWidget();
    const bool fokusBleibt = !neuGezeigt && fokus != nullptr && isAncestorOf(fokus) && fokus->isVisible();
    if (MainForm != nullptr && MainForm->ProjektStatus() != 0 && !fokusBleibt)
        setFocus(Qt::OtherFocusReason);
}

void TFrameSettings::FehlerZeigen()
{
    if (FehlerEinstellung > 0) {
        SetKastenOffen(TKasten::Ferien, true);
        SetKastenOffen(TKasten::KanalTop, true);
    } else if (FehlerEinstellung == 0) {
        SetKastenOffen(TKasten::SoWi, true);
    }
    Anordnen();
    QWidget* ziel = FehlerEinstellung == 0 ? ui->PanelSoWi : ui->PanelFerien;
    ui->ScrollBoxSettings->ensureWidgetVisible(ziel, 0, 0);
}

bool TFrameSettings::KastenOffen(TKasten k) const
{
    return offen_[static_cast<size_t>(k)];
}

void TFrameSettings::SetKastenOffen(TKasten k, bool offen)
{
    offen_[static_cast<size_t>(k)] = offen;
}

void TFrameSettings::ImageKastenClick(TKasten k)
{
    SetKastenOffen(k, !KastenOffen(k));
    FrameClick();
    Anordnen();
}

void TFrameSettings::FrameClick()
{
    setFocus(Qt::MouseFocusReason);
    EingabeSetzen(0);
}

// ---- Undo ---------------------------------------------------------------------------

bool TFrameSettings::UndoMoeglich() const
{
    return EinstellungenUndoMoeglich();
}

bool TFrameSettings::RedoMoeglich() const
{
    return EinstellungenRedoMoeglich();
}

bool TFrameSettings::UndoAusfuehren()
{
    const bool geaendert = EinstellungenUndo();
    if (geaendert)
        ProjektNeu();
    return geaendert;
}

bool TFrameSettings::RedoAusfuehren()
{
    const bool geaendert = EinstellungenRedo();
    if (geaendert)
        ProjektNeu();
    return geaendert;
}

// ---- Events -------------------------------------------------------------------------

bool TFrameSettings::eventFilter(QObject* watched, QEvent* event)
{
    const std::pair<QObject*, TKasten> kaesten[] = {
        {ui->ImageZeitDat, TKasten::ZeitDat}, {ui->TntLabelDateTime, TKasten::ZeitDat},
        {ui->ImageSoWi, TKasten::SoWi}, {ui->TntLabelSommerWinter, TKasten::SoWi},
        {ui->ImageFerien, TKasten::Ferien}, {ui->TntLabelFerien, TKasten::Ferien},
        {ui->ImageOption, TKasten::Option}, {ui->TntLabelOption, TKasten::Option},
        {ui->ImageKanalTop, TKasten::KanalTop}, {ui->TntLabelKanalTop, TKasten::KanalTop},
    };
    const bool header = watched == ui->TntLabelDateTime || watched == ui->TntLabelSommerWinter
        || watched == ui->TntLabelFerien || watched == ui->TntLabelOption || watched == ui->TntLabelKanalTop;
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
        if (header) {
            auto* l = static_cast<QLabel*>(watched);
            QPalette pal = l->palette();
            pal.setColor(QPalette::Window, event->type() == QEvent::Enter ? HeaderHover : SysColor(SystemColor::BtnFace));
            l->setPalette(pal);
        }
        break;
    case QEvent::MouseButtonPress: {
        for (const auto& [obj, k] : kaesten) {
            if (obj == watched) {
                ImageKastenClick(k);
                return true;
            }
        }
        if (qobject_cast<QLineEdit*>(watched) != nullptr) {
            const auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::LeftButton)
                return EditMausDruck(static_cast<QLineEdit*>(watched), qRound(me->position().x()));
            return true;
        }
        if (qobject_cast<QComboBox*>(watched) == nullptr && qobject_cast<QSpinBox*>(watched) == nullptr
            && qobject_cast<QAbstractButton*>(watched) == nullptr && watched->parent() != nullptr)
            FrameClick();
        break;
    }
    case QEvent::KeyPress:
        // The keyboard opens a value's popup editor as a click does.
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit != nullptr && edit != ui->TntEditZeitzone) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_F2)
                return EditMausDruck(edit, 0);
        }
        break;
    case QEvent::FocusIn:
        // Entering a list, spin or check box ends a popup edit.
        if (qobject_cast<QComboBox*>(watched) != nullptr || qobject_cast<QSpinBox*>(watched) != nullptr
            || watched == ui->TntCheckBoxErweiterung)
            EingabeSetzen(0);
        break;
    default:
        break;
    }
    return TPageFrame::eventFilter(watched, event);
}

void TFrameSettings::mousePressEvent(QMouseEvent* event)
{
    FrameClick();
    TPageFrame::mousePressEvent(event);
}

void TFrameSettings::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        Uebersetzen();
        ListenFuellen();
    }
    TPageFrame::changeEvent(event);
}

void TFrameSettings::Uebersetzen()
{
    for (TPanelService* row : service_)
        row->FTntLabelh->setText(tr_("h    max. 199.999h"));
    ui->TntEditZeitzone->setToolTip(tr_("Change in Astro Settings"));
    // The report repeats this label, also before the page was first shown.
    ui->TntLabelIran->setText(IranSoWiText());
    // Screen readers name each list by the caption beside it.
    const std::pair<QWidget*, QLabel*> paare[] = {
        {ui->ComboBoxFormatZeit, ui->TntLabelFormatZeit},
        {ui->ComboBoxFormatDatum, ui->TntLabelFormatDatum},
        {ui->TntComboBoxSettingsErsterWoTag, ui->TntLabelWochentag},
        {ui->TntComboBoxOsterregel, ui->TntLabelOsterregel},
        {ui->TntEditZeitzone, ui->TntLabelZeitzone},
        {ui->TntComboBoxSoWi, ui->TntLabelSommerWinter},
        {ui->TntComboBoxSignalisierung, ui->TntLabelSignalisierung},
        {ui->TntComboBoxLCD, ui->TntLabelLCD},
        {ui->TntComboBoxKombination, ui->TntLabelKombination},
        {ui->TntCheckBoxErweiterung, ui->TntLabelErweiterung},
        {ui->TntComboBoxKanalFunktion, ui->TntLabelKanalFunktion},
        {ui->TntComboBoxMessImpuls, ui->TntLabelMessimpuls},
        {ui->TntComboBoxEinAus, ui->TntLabelEinAus},
        {ui->TntComboBoxPeriode, ui->TntLabelPeriode},
        {ui->TntComboBoxLaenge, ui->TntLabelLaenge},
        {ui->EditUmschaltZeit, ui->TntLabelKombination},
    };
    for (const auto& [w, l] : paare) {
        w->setAccessibleName(l->text());
        if (auto* label = l; label->buddy() == nullptr)
            label->setBuddy(w);
    }
    // The rule editor has a line for each change: its controls are named by
    // the line's caption and the column's.
    const QString wiSo = WinterSommerText() + u' ';
    const QString soWi = SommerWinterText() + u' ';
    const std::pair<QWidget*, QString> regelEditor[] = {
        {ui->TntComboBoxWiSoArt, wiSo + tr_("Rule")},
        {ui->TntComboBoxSoWiArt, soWi + tr_("Rule")},
        {ui->EditWiSoDatum, wiSo + ui->TntLabelDatum->text()},
        {ui->EditSoWiDatum, soWi + ui->TntLabelDatum->text()},
        {ui->TntComboBoxWiSoWoche, wiSo + ui->TntLabelWoche->text()},
        {ui->TntComboBoxSoWiWoche, soWi + ui->TntLabelWoche->text()},
        {ui->TntComboBoxWiSoWochentag, wiSo + ui->TntLabelWochentagSoWi->text()},
        {ui->TntComboBoxSoWiWochentag, soWi + ui->TntLabelWochentagSoWi->text()},
        {ui->SpinEditWiSoMonat, wiSo + ui->TntLabelMonat->text()},
        {ui->SpinEditSoWiMonat, soWi + ui->TntLabelMonat->text()},
        {ui->TntComboBoxWiSoStunde, wiSo + ui->TntLabelStunde->text()},
        {ui->TntComboBoxSoWiStunde, soWi + ui->TntLabelStunde->text()},
    };
    for (const auto& [w, name] : regelEditor)
        w->setAccessibleName(name);
    // The changeover line shows beside the combination "Program Changeover".
    ui->TntComboBoxUmschalttag->setAccessibleName(KombinationText(KombinationUmschaltung) + u' ' + tr_("Day"));
    for (TPanelFerien* row : ferien_) {
        row->FTntComboBoxZustand->setAccessibleName(ui->TntLabelFerienK->text() + QStringLiteral(" ") + row->FTntLabelC->text());
        row->FPanelStart->FEditDatum->setAccessibleName(ui->TntLabelBeginn->text() + QStringLiteral(" ") + ui->TntLabelDatum1->text());
        row->FPanelStart->FEditStunde->setAccessibleName(ui->TntLabelBeginn->text() + QStringLiteral(" ") + ui->TntLabelStunde1->text());
        row->FPanelEnde->FEditDatum->setAccessibleName(ui->TntLabelEnde->text() + QStringLiteral(" ") + ui->TntLabelDatum2->text());
        row->FPanelEnde->FEditStunde->setAccessibleName(ui->TntLabelEnde->text() + QStringLiteral(" ") + ui->TntLabelStunde2->text());
    }
    for (TPanelService* row : service_)
        row->FSpinEditService->setAccessibleName(ui->TntLabelService->text() + QStringLiteral(" ") + row->FTntLabelC->text());
    for (TPanelExtern* row : extern_) {
        const QString c = QStringLiteral(" ") + row->FTntLabelC->text();
        row->FTntComboBoxEingang->setAccessibleName(ui->TntLabelExtern->text() + c);
        row->FTntComboBoxTaster->setAccessibleName(ui->TntLabelExtern->text() + c);
        row->FTntComboBoxSchalter->setAccessibleName(ui->TntLabelExtern->text() + c);
        row->FPanelTimer->Combo->setAccessibleName(ui->TntLabelExtern->text() + c);
        row->FPanelTimer->FEditZeit->setAccessibleName(ui->TntLabelExtern->text() + c);
        row->FPanelTreppenlicht->Combo->setAccessibleName(ui->TntLabelExtern->text() + c);
        row->FPanelTreppenlicht->FEditZeit->setAccessibleName(ui->TntLabelExtern->text() + c);
    }
}
