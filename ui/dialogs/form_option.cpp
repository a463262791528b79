/*
 * Runs one tab dialog in two modes: program settings (language, first weekday, date format,
 * currency) and project options (name, description, customer, author, channel and device names).
 * ProjektOptionen or ProgrammEinstellungen picks the visible tabs, and ProgrammModus reads the
 * mode back from whether the language tab is visible. Each show loads the globals into the
 * controls through FormShow, and OK writes them back and refreshes the main window. A change that
 * makes a text no longer fit its control is undone at once: line edits fall back to the last
 * fitting text in their "fitText" property, memos to memoText_. Device names are different: each
 * keystroke is cleaned and written straight to ProjektInfo.KanalGeraet.
 */
#include "dialogs/form_option.h"
#include "dialogs/name_edit.h"
// Before the global window names, which its parameters would shadow.
#include "ui_form_option.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "graph/frame_szg.h"
#include "io/ansi_codec.h"
#include "io/locale_facts.h"
#include "io/settings.h"
#include "project/project_globals.h"
#include "project/record_names.h"
#include "projectfile/project_file_writer.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "drawing/system_colors.h"
#include "texts/texts.h"
#include "texts/translation.h"
#include "time/calendar.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>

namespace {

constexpr int RowHeight = 24;
constexpr int LabelLeft = 24;
constexpr int NameLeft = 64;
constexpr int NameWidth = 200;
constexpr int DeviceGap = 16;
// A device edit is 10 pixels wide per allowed character, so an 8-character limit gives 80 pixels.
constexpr int DevicePixelsPerChar = 10;
constexpr int MaxMemoLines = 6;
// With width 200, a line fits only while its advance is below 190 pixels.
constexpr int FitMargin = 10; // a text must end this far inside its control

// Empties a line edit's own undo memory, keeping its text and cursor.
void UndoLeeren(QLineEdit* edit)
{
    // When there is nothing to undo or redo, the text is not reset at all.
    if (!edit->isUndoAvailable() && !edit->isRedoAvailable())
        return;
    const int cursor = edit->cursorPosition();
    const QSignalBlocker block(edit);
    // Setting the same text resets the line edit's undo history; the blocker keeps this from
    // reporting a text change.
    edit->setText(edit->text());
    edit->setCursorPosition(cursor);
}

// The lines of a memo as the device and the printout count them: a line
// break at the very end opens no line yet.
QStringList MemoLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(u'\n');
    // For "a\nb\n" this gives two lines and for "\n" one empty line; empty text gives none.
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

bool Fits(const QFontMetrics& fm, const QString& line, int width)
{
    return fm.horizontalAdvance(line) < width - FitMargin;
}

QString FileDateText(const QString& file)
{
    const QFileInfo info(file);
    // An empty name or a missing file gives empty text rather than a date.
    if (file.isEmpty() || !info.exists())
        return {};
    const QDateTime changed = info.lastModified();
    return DatumText(DatumAusQDate(changed.date())) + QStringLiteral("   ") + changed.time().toString(CurrentLocaleFacts().LongTimeFormat);
}

} // namespace

TFormOption::TFormOption(QWidget* parent)
    : TModalDialog(parent, ResultClosed, ResultClosed)
    , ui(std::make_unique<Ui::TFormOption>())
{
    ui->setupUi(this);
    setModal(true);
    setFixedSize(size());
    FormCreate();
}

TFormOption::~TFormOption() = default;

QLineEdit* TFormOption::KanalNameEdit(int k) const
{
    // Null for a channel outside 1 to ChannelRows; both getters take 1-based channel numbers.
    return k >= 1 && k <= ChannelRows ? kanalName_[k - 1] : nullptr;
}

QLineEdit* TFormOption::KanalGeraetEdit(int k) const
{
    return k >= 1 && k <= ChannelRows ? kanalGeraet_[k - 1] : nullptr;
}

void TFormOption::FormCreate()
{
    ListenFuellen();
    QWidget* panel = ui->PanelKanalName;
    // Sized for every row here; FormShow shrinks the panel to the current device's channel count.
    panel->resize(panel->width(), ChannelRows * RowHeight);
    const int deviceLeft = NameLeft + NameWidth + DeviceGap;
    for (int k = 1; k <= ChannelRows; ++k) {
        const int top = RowHeight * (k - 1);
        auto* label = new QLabel(QStringLiteral("C ") + QString::number(k), panel);
        label->setGeometry(LabelLeft, top + 2, NameLeft - LabelLeft - 4, RowHeight - 4);
        auto* name = new QLineEdit(panel);
        name->setObjectName(QStringLiteral("EditKanalName%1").arg(k));
        name->setGeometry(NameLeft, top, NameWidth, RowHeight - 2);
        name->setAccessibleName(label->text());
        auto* device = new QLineEdit(panel);
        device->setObjectName(QStringLiteral("EditKanalGeraet%1").arg(k));
        device->setGeometry(deviceLeft, top, DevicePixelsPerChar * KanalGeraetNameKurz, RowHeight - 2);
        // The length limit is passed as a callback that reads DeviceInfo.FlagsA when it runs, not
        // once here.
        NamensEditEinrichten(device, [] { return KanalGeraetNameLaenge(DeviceInfo.FlagsA); }, NamensBuchstaben::AbisZ);
        // The filter catches Enter in both edits of a row (see eventFilter).
        name->installEventFilter(this);
        device->installEventFilter(this);
        kanalLabel_[k - 1] = label;
        kanalName_[k - 1] = name;
        kanalGeraet_[k - 1] = device;
        // Names are length-checked against their width; device names are cleaned and stored per
        // channel.
        connect(name, &QLineEdit::textEdited, this, [this, name] { EditGeaendert(name); });
        connect(device, &QLineEdit::textEdited, this, [this, k] { KanalGeraetGeaendert(k); });
    }
    // Puts the device heading above the device column, shifted by the scroll box's own position in
    // the page.
    ui->TntLabelKanalNameDevice->move(deviceLeft + ui->ScrollBoxKanalName->x(), ui->TntLabelKanalNameDevice->y());
    // The channel rows follow the description in the Tab order.
    QWidget* previous = ui->ScrollBoxKanalName;
    for (int i = 0; i < ChannelRows; ++i) {
        setTabOrder(previous, kanalName_[i]);
        setTabOrder(kanalName_[i], kanalGeraet_[i]);
        previous = kanalGeraet_[i];
    }

    for (QLineEdit* e : {ui->TntEditName, ui->TntEditKunde, ui->TntEditErsteller})
        connect(e, &QLineEdit::textEdited, this, [this, e] { EditGeaendert(e); });
    for (QPlainTextEdit* m : {ui->TntMemoBeschreibung, ui->TntMemoKundeAdresse, ui->TntMemoErstellerAdresse})
        connect(m, &QPlainTextEdit::textChanged, this, [this, m] { MemoGeaendert(m); });

    connect(ui->TntPageControlOption, &QTabWidget::currentChanged, this, &TFormOption::TabGezeigt);
    connect(ui->TntBitBtnOK, &QPushButton::clicked, this, &TFormOption::TntBitBtnOKClick);
    connect(ui->TntBitBtnAbort, &QPushButton::clicked, this, [this] { done(ResultAbort); });
    {
        // Blocked so choosing the first page does not run TabGezeigt before the dialog is shown.
        const QSignalBlocker block(ui->TntPageControlOption);
        ui->TntPageControlOption->setCurrentWidget(ui->TntTabSheetProjekt);
    }
    Beschriften();
}

void TFormOption::ListenFuellen()
{
    {
        QComboBox* languages = ui->TntComboBoxLanguage;
        // The chosen index survives the refill, which changeEvent also runs after a language
        // change.
        const int current = languages->currentIndex();
        languages->clear();
        for (const char* name : LanguageNames)
            languages->addItem(QString::fromUtf8(name));
        languages->setMaxVisibleItems(static_cast<int>(LanguageNames.size()));
        languages->setCurrentIndex(current);
    }
    QComboBox* formats = ui->ComboBoxFormatDatum;
    const int format = formats->currentIndex();
    formats->clear();
    // Three date formats, each listed by an example of its output.
    for (int i = 0; i < 3; ++i)
        formats->addItem(DatumFormatBeispiel(i));
    formats->setCurrentIndex(format);
    QComboBox* days = ui->TntComboBoxErsterWoTag;
    const int day = days->currentIndex();
    days->clear();
    // Named without the setting's own rotation: the list is what it sets.
    for (int d = 1; d <= 7; ++d)
        days->addItem(WochentagName(d));
    days->setCurrentIndex(day);
}

void TFormOption::Beschriften()
{
    QTabWidget* pages = ui->TntPageControlOption;
    pages->setTabText(pages->indexOf(ui->TntTabSheetKanal), KanalText());
    // The heading names an application or a channel, depending on the device's tariff flag.
    ui->TntLabelKanalname->setText(DeviceInfo.FlagsA & FlagA::Tariff ? tr_("Description of the application")
                                                                       : tr_("Description of the channel"));
    setWindowTitle(ProgrammModus() ? tr_("Settings PC Software") : tr_("Project Options"));
    // Screen readers name each control by the label above it.
    const std::pair<QWidget*, QLabel*> named[] = {{ui->TntComboBoxLanguage, ui->TntLabelLanguage},
        {ui->TntComboBoxErsterWoTag, ui->TntLabelErsterWoTag}, {ui->ComboBoxFormatDatum, ui->TntLabelFormatDatum},
        {ui->TntEditCurrency, ui->TntLabelCurrency}, {ui->TntEditName, ui->TntLabelName},
        {ui->TntMemoBeschreibung, ui->TntLabelBeschreibung}, {ui->EditDateTime, ui->TntLabelDateTime},
        {ui->TntEditFName, ui->TntLabelFName}, {ui->TntEditKunde, ui->TntLabelKundeName},
        {ui->TntMemoKundeAdresse, ui->TntLabelKundeAdresse}, {ui->TntEditErsteller, ui->TntLabelErstellerName},
        {ui->TntMemoErstellerAdresse, ui->TntLabelErstellerAdresse}};
    for (const auto& [control, label] : named)
        control->setAccessibleName(label->text());
    for (int k = 1; k <= ChannelRows; ++k)
        kanalGeraet_[k - 1]->setAccessibleName(
            ui->TntLabelKanalNameDevice->text() + QStringLiteral(" ") + kanalLabel_[k - 1]->text());
}

bool TFormOption::ProgrammModus() const
{
    // The language tab is visible only in program mode, so its visibility is the mode.
    return ui->TntPageControlOption->isTabVisible(ui->TntPageControlOption->indexOf(ui->TntTabSheetLanguage));
}

void TFormOption::ProjektOptionen()
{
    QTabWidget* pages = ui->TntPageControlOption;
    // Blocked so the tab changes do not call TabGezeigt; highlighting and focus come from
    // showEvent.
    const QSignalBlocker block(pages);
    for (QWidget* sheet : {ui->TntTabSheetProjekt, ui->TntTabSheetKunde, ui->TntTabSheetErsteller, ui->TntTabSheetKanal})
        pages->setTabVisible(pages->indexOf(sheet), true);
    for (QWidget* sheet : {ui->TntTabSheetLanguage, ui->TntTabSheetDisplay})
        pages->setTabVisible(pages->indexOf(sheet), false);
    // If the current page was just hidden, the first project page is shown instead.
    if (!pages->isTabVisible(pages->currentIndex()))
        pages->setCurrentWidget(ui->TntTabSheetProjekt);
    setWindowTitle(tr_("Project Options"));
}

void TFormOption::ProgrammEinstellungen()
{
    QTabWidget* pages = ui->TntPageControlOption;
    const QSignalBlocker block(pages);
    // Read before any tab is hidden: coming from project mode opens the language page, and a
    // dialog already in program mode keeps its page.
    const bool warProjekt = pages->isTabVisible(pages->indexOf(ui->TntTabSheetProjekt));
    for (QWidget* sheet : {ui->TntTabSheetLanguage, ui->TntTabSheetDisplay})
        pages->setTabVisible(pages->indexOf(sheet), true);
    if (warProjekt)
        pages->setCurrentWidget(ui->TntTabSheetLanguage);
    // The project tabs are hidden only after the current page has moved to a tab that stays
    // visible.
    for (QWidget* sheet : {ui->TntTabSheetProjekt, ui->TntTabSheetKunde, ui->TntTabSheetErsteller, ui->TntTabSheetKanal})
        pages->setTabVisible(pages->indexOf(sheet), false);
    setWindowTitle(tr_("Settings PC Software"));
}

int TFormOption::GeraetLaenge() const
{
    return KanalGeraetNameLaenge(DeviceInfo.FlagsA);
}

void TFormOption::FormShow()
{
    Beschriften();
    if (ProgrammModus()) {
        // Sprache counts from 1 and the combo from 0, so language 1 is index 0; OK adds the 1
        // back.
        ui->TntComboBoxLanguage->setCurrentIndex(Sprache - 1);
        ui->TntComboBoxErsterWoTag->setCurrentIndex(FirstWeekdayOffset);
        ui->ComboBoxFormatDatum->setCurrentIndex(DatumFormat);
        ui->TntEditCurrency->setText(Waehrung);
        if (MainForm != nullptr)
            MainForm->SetEingabe(0);
    } else {
        ui->TntEditName->setText(AnsiCodec::Decode(ProjektInfo.Na));
        ui->TntEditKunde->setText(ProjektInfo.Ku);
        ui->TntEditErsteller->setText(ProjektInfo.Er);
        for (QLineEdit* e : {ui->TntEditName, ui->TntEditKunde, ui->TntEditErsteller})
            e->setProperty("fitText", e->text());
        const std::array<std::pair<QPlainTextEdit*, const QStringList*>, 3> memos = {{
            {ui->TntMemoBeschreibung, &ProjektInfo.Be},
            {ui->TntMemoKundeAdresse, &ProjektInfo.KuAd},
            {ui->TntMemoErstellerAdresse, &ProjektInfo.ErAd},
        }};
        for (size_t i = 0; i < memos.size(); ++i) {
            // Blocked so loading does not run MemoGeaendert; memoText_ takes the control's own
            // text as the fallback.
            const QSignalBlocker block(memos[i].first);
            memos[i].first->setPlainText(memos[i].second->join(u'\n'));
            memoText_[i] = memos[i].first->toPlainText();
        }
        const QString file = QFile::decodeName(GetProjectFileName());
        ui->EditDateTime->setText(FileDateText(file));
        ui->TntEditFName->setText(file.isEmpty() ? QString() : QFileInfo(file).fileName());

        const int l = GeraetLaenge();
        const bool deviceNames = (DeviceInfo.FlagsA & FlagA::ChannelDeviceNames) != 0;
        ui->PanelKanalName->resize(ui->PanelKanalName->width(), DeviceInfo.Kanaele * RowHeight);
        for (int k = 1; k <= ChannelRows; ++k) {
            QLineEdit* name = kanalName_[k - 1];
            QLineEdit* device = kanalGeraet_[k - 1];
            // Rows past the device's channel count, or for invalid channels, are hidden and
            // emptied; OK then stores those names empty.
            const bool valid = k <= DeviceInfo.Kanaele && KanalGueltig(k);
            kanalLabel_[k - 1]->setVisible(valid);
            name->setVisible(valid);
            name->setText(valid ? ProjektInfo.Kanalname[k] : QString());
            name->setProperty("fitText", name->text());
            device->setVisible(valid && deviceNames);
            // Width and length limit follow the current device: a limit of 8 gives 80 pixels and
            // at most 8 characters.
            device->resize(DevicePixelsPerChar * l, device->height());
            device->setMaxLength(l);
        }
        ui->TntLabelKanalNameDevice->setVisible(deviceNames);
        KanalGeraeteLaden();
    }
    TabsHervorheben();
}

void TFormOption::KanalGeraeteLaden()
{
    for (int k = 1; k <= ChannelRows; ++k)
        if (k <= DeviceInfo.Kanaele && KanalGueltig(k))
            kanalGeraet_[k - 1]->setText(ProjektInfo.KanalGeraet[k]);
}

void TFormOption::TabsHervorheben()
{
    QTabWidget* pages = ui->TntPageControlOption;
    // Only the current tab's text is drawn in the highlight colour.
    for (int i = 0; i < pages->count(); ++i)
        pages->tabBar()->setTabTextColor(
            i, i == pages->currentIndex() ? SysColor(SystemColor::Highlight) : SysColor(SystemColor::WindowText));
}

void TFormOption::TabGezeigt()
{
    TabsHervorheben();
    QWidget* sheet = ui->TntPageControlOption->currentWidget();
    // Each page opens with focus in its first edit; the language and display pages set no focus.
    if (sheet == ui->TntTabSheetProjekt)
        ui->TntEditName->setFocus();
    else if (sheet == ui->TntTabSheetKunde)
        ui->TntEditKunde->setFocus();
    else if (sheet == ui->TntTabSheetErsteller)
        ui->TntEditErsteller->setFocus();
    else if (sheet == ui->TntTabSheetKanal)
        kanalName_[0]->setFocus();
}

void TFormOption::EditGeaendert(QLineEdit* edit)
{
    const QString text = edit->text();
    // Measured with the dialog's font against the edit's width.
    if (Fits(QFontMetrics(font()), text, edit->width())) {
        edit->setProperty("fitText", text);
        // The control's own undo reaches no further back than this change.
        UndoLeeren(edit);
        return;
    }
    // The change that made the text too long for its place is taken back.
    const QString before = edit->property("fitText").toString();
    // The cursor moves back by the number of characters the change added: a 12-character text over
    // a 10-character fallback with the cursor at 7 puts it at 5, clamped to the fallback's length.
    const int cursor = std::max(0, edit->cursorPosition() - static_cast<int>(text.size() - before.size()));
    edit->setText(before);
    edit->setCursorPosition(std::min(cursor, static_cast<int>(before.size())));
}

void TFormOption::MemoGeaendert(QPlainTextEdit* memo)
{
    // Index 0 is the description, 1 the customer's address and 2 the author's address, matching
    // the order FormShow fills memoText_.
    const size_t i = memo == ui->TntMemoBeschreibung ? 0 : memo == ui->TntMemoKundeAdresse ? 1 : 2;
    const QString text = memo->toPlainText();
    const QStringList lines = MemoLines(text);
    const QFontMetrics fm(font());
    // A memo fits while it has at most six lines and each line fits the memo's width.
    const bool fits = lines.size() <= MaxMemoLines
        && std::all_of(lines.begin(), lines.end(), [&](const QString& l) { return Fits(fm, l, memo->width()); });
    if (fits) {
        memoText_[i] = text;
        // The control's own undo reaches no further back than this change.
        memo->document()->clearUndoRedoStacks();
        return;
    }
    const QString before = memoText_[i];
    const int cursor = std::max(0, memo->textCursor().position() - static_cast<int>(text.size() - before.size()));
    // Blocked so restoring the text does not re-enter this method through textChanged.
    const QSignalBlocker block(memo);
    memo->setPlainText(before);
    QTextCursor c = memo->textCursor();
    c.setPosition(std::min(cursor, static_cast<int>(before.size())));
    memo->setTextCursor(c);
}

void TFormOption::KanalNameReturn(int k)
{
    QLineEdit* device = kanalGeraet_[k - 1];
    // Whether or not the device shows the names, as on every device.
    if (ProjektInfo.KanalGeraet[k].isEmpty()) {
        device->setText(kanalName_[k - 1]->text());
        KanalGeraetGeaendert(k);
    }
    // Focus moves to the next valid channel's name; the last row, or a row before an invalid
    // channel, keeps it.
    if (k < ChannelRows && k + 1 <= DeviceInfo.Kanaele && KanalGueltig(k + 1))
        kanalName_[k]->setFocus();
}

void TFormOption::KanalGeraetGeaendert(int k)
{
    QLineEdit* device = kanalGeraet_[k - 1];
    const int cursor = device->cursorPosition();
    // The cursor is read before the cleaned text replaces what was typed, so it can be put back
    // clamped to the cleaned length.
    const QString clean = KanalGeraetName(device->text(), DeviceInfo.FlagsA);
    // Device names are stored as they are typed, even if the dialog is
    // cancelled afterwards.
    if (clean != ProjektInfo.KanalGeraet[k]) {
        ProjektInfo.KanalGeraet[k] = clean;
        ProjektGeaendert = 1;
    }
    // Reloads every device edit, so this one shows the cleaned text that was stored.
    KanalGeraeteLaden();
    device->setCursorPosition(std::min(cursor, static_cast<int>(clean.size())));
}

bool TFormOption::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // The loop finds the row of the watched edit; an edit from no row falls through to the
        // base filter.
        for (int k = 1; k <= ChannelRows; ++k) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // Enter in a channel name moves on to the next channel; it never
            // reaches the dialog, where it would press its default button.
            if (watched == kanalName_[k - 1] && enter) {
                KanalNameReturn(k);
                return true;
            }
            if (watched != kanalGeraet_[k - 1])
                continue;
            if (enter) {
                if (k < ChannelRows && k + 1 <= DeviceInfo.Kanaele && KanalGueltig(k + 1))
                    kanalName_[k]->setFocus();
                return true;
            }
            // The keys a device name may hold are filtered by its edit.
            return false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormOption::TntBitBtnOKClick()
{
    if (ProgrammModus()) {
        // The max with 0 turns a combo's -1 for no selection into the first entry.
        FirstWeekdayOffset = static_cast<uint8_t>(std::max(0, ui->TntComboBoxErsterWoTag->currentIndex()));
        DatumFormat = std::max(0, ui->ComboBoxFormatDatum->currentIndex());
        Waehrung = ui->TntEditCurrency->text();
        Sprache = std::max(0, ui->TntComboBoxLanguage->currentIndex()) + 1;
        if (MainForm != nullptr) {
            MainForm->SpracheUebersetzen();
            // The week graph's day axis follows the first day of the week.
            if (FrameSZG != nullptr && FrameSZG->Gitter() != nullptr)
                FrameSZG->Gitter()->update();
            MainForm->ProduktTexteSetzen();
        }
    } else {
        const auto lines = [](const QPlainTextEdit* memo) { return MemoLines(memo->toPlainText()); };
        // A copy of ProjektInfo keeps every field this dialog does not edit, and comparing it with
        // the original tells whether anything changed.
        TProjekt texts = ProjektInfo;
        texts.Na = AnsiCodec::Encode(ui->TntEditName->text());
        texts.Be = lines(ui->TntMemoBeschreibung);
        texts.Ku = ui->TntEditKunde->text();
        texts.KuAd = lines(ui->TntMemoKundeAdresse);
        texts.Er = ui->TntEditErsteller->text();
        texts.ErAd = lines(ui->TntMemoErstellerAdresse);
        // Every row is read, including hidden ones that FormShow emptied.
        for (int k = 1; k <= ChannelRows; ++k)
            texts.Kanalname[k] = kanalName_[k - 1]->text();
        // A changed text is a change of the project: without the mark a new
        // title or channel name would be lost without the save question.
        if (!(texts == ProjektInfo))
            ProjektGeaendert = 1;
        ProjektInfo = texts;
    }
    // The main view and status bar are refreshed in both modes before the dialog closes.
    if (MainForm != nullptr) {
        MainForm->AnsichtAktualisieren();
        MainForm->StatusBarAktualisieren();
    }
    done(ResultOk);
}

void TFormOption::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The lists are refilled too, because their texts are built in code, not by retranslateUi.
        ListenFuellen();
        Beschriften();
    }
    QDialog::changeEvent(event);
}

void TFormOption::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The controls are loaded on every show, after the base handler, and then focus goes into the
    // current page.
    FormShow();
    TabGezeigt();
}
