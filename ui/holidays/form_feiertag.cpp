/*
 * Runs the holiday-set dialog over state that is not a member of the class. Feiertage holds the
 * loaded set, IndexH the current set's place in the list, and TemplateH the template choice.
 * Button handlers ask for input through a child dialog (FormFeiertagSetNeu for names,
 * FormFeiertagNeu for holidays) and write through the holiday-set store. They end in Abschliessen
 * or NeuesSetSchreiben, which redraw through SetsZeigen, SetZeigen and RegelZeigen before
 * reporting the result. List places below Eigene() are own sets, which may change; the others are
 * shown read-only.
 */
#include "holidays/form_feiertag.h"

#include "shell/dialog_result.h"
#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_form_feiertag.h"

#include "holidays/form_feiertag_neu.h"
#include "holidays/form_feiertag_set_neu.h"
#include "holidays/holiday_files.h"
#include "holidays/holiday_set_list.h"
#include "holidays/holiday_set_store.h"
#include "io/settings.h"
#include "drawing/system_colors.h"
#include "editors/combo_accessible.h"
#include "shell/forms.h"
#include "texts/texts.h"
#include "texts/translation.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace {

constexpr int ErgebnisOK = DialogResult::Ok;
constexpr int ErgebnisSchliessen = DialogResult::Closed;
constexpr int FrageLoeschen = 2103; // "Do you really want to delete the data ?"
// Background of the check box that lists predefined sets.
const QColor Vorlage(0xC0, 0xDC, 0xC0);

// Own sets come first in the list, so an IndexH at or past this count names a predefined set,
// which the buttons leave alone.
int Eigene()
{
    return static_cast<int>(HolidaySetNames.size());
}

// 0 means success and shows nothing; without a main window no message can be shown.
void Melden(int number)
{
    if (MainForm != nullptr && number != 0)
        MainForm->Meldung(number);
}

} // namespace

TFormFeiertag::TFormFeiertag(QWidget* parent)
    : TModalDialog(parent, ErgebnisSchliessen, ErgebnisSchliessen), ui(std::make_unique<Ui::TFormFeiertag>())
{
    // Before the lists exist: an interface, once made, stays with its widget.
    InstallComboAccessibility();
    ui->setupUi(this);
    for (QLabel* l : {ui->TntLabelSet, ui->TntLabelFeiertag}) {
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
    }
    QPalette gruen = ui->TntCheckBoxVorlage->palette();
    gruen.setColor(QPalette::Window, Vorlage);
    ui->TntCheckBoxVorlage->setPalette(gruen);

    // activated fires only on a user pick, so the refill in SetZeigen does not loop back here.
    connect(ui->TntComboBoxSet, &QComboBox::activated, this, [this](int item) {
        HolidaySetGewaehlt(item);
        SetZeigen();
    });
    // The pop-up's window is watched because its Hide comes whether an item was picked or not.
    ui->TntComboBoxSet->view()->window()->installEventFilter(this);
    connect(ui->TntListBoxFeiertag, &QListWidget::currentRowChanged, this, [this](int row) {
        // A cleared list reports row -1, which must not become the holiday index.
        if (row < 0)
            return;
        Feiertage.Index = row;
        RegelZeigen();
    });
    connect(ui->TntCheckBoxVorlage, &QCheckBox::clicked, this, [this](bool checked) {
        TemplateH = checked;
        SetsZeigen();
    });
    connect(ui->TntBitBtnSetNew, &QPushButton::clicked, this, &TFormFeiertag::SetNeu);
    connect(ui->TntBitBtnSetCopy, &QPushButton::clicked, this, &TFormFeiertag::SetKopieren);
    connect(ui->TntBitBtnSetChange, &QPushButton::clicked, this, &TFormFeiertag::SetAendern);
    connect(ui->TntBitBtnSetClear, &QPushButton::clicked, this, &TFormFeiertag::SetLoeschen);
    connect(ui->TntBitBtnNew, &QPushButton::clicked, this, &TFormFeiertag::FeiertagNeu);
    connect(ui->TntBitBtnChange, &QPushButton::clicked, this, &TFormFeiertag::FeiertagAendern);
    connect(ui->TntBitBtnClear, &QPushButton::clicked, this, &TFormFeiertag::FeiertagLoeschen);
    connect(ui->TntBitBtnClose, &QPushButton::clicked, this, [this] { done(ErgebnisSchliessen); });
}

TFormFeiertag::~TFormFeiertag() = default;

QComboBox* TFormFeiertag::ComboSet() const
{
    return ui->TntComboBoxSet;
}

QListWidget* TFormFeiertag::ListBox() const
{
    return ui->TntListBoxFeiertag;
}

void TFormFeiertag::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    SetsZeigen();
    // FirstH is set false only after SetsZeigen has run for this showing.
    FirstH = false;
}

void TFormFeiertag::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

// ---- Showing ---------------------------------------------------------------------------

void TFormFeiertag::SetsZeigen()
{
    // Without an own set the predefined ones are always listed.
    if (Eigene() > 0) {
        ui->TntCheckBoxVorlage->show();
        ui->TntCheckBoxVorlage->setChecked(TemplateH);
    } else {
        TemplateH = true;
        ui->TntCheckBoxVorlage->hide();
    }
    SetZeigen();
}

void TFormFeiertag::SetZeigen()
{
    // The combo box is refilled on every call, so it follows any relisting done since the last
    // one.
    HolidaySetListeFuellen(ui->TntComboBoxSet);
    // Only an own set may have its name or holidays changed.
    const bool eigenes = IndexH < Eigene();
    ui->TntBitBtnSetChange->setEnabled(eigenes);
    ui->TntBitBtnSetClear->setEnabled(eigenes);
    {
        // Blocked so that clear() and addItem do not fire currentRowChanged, which would set
        // Feiertage.Index to 0.
        const QSignalBlocker block(ui->TntListBoxFeiertag);
        ui->TntListBoxFeiertag->clear();
        for (const TFeiertag& h : Feiertage.Liste)
            ui->TntListBoxFeiertag->addItem(h.Na);
    }
    const bool leer = Feiertage.Liste.empty();
    ui->TntBitBtnNew->setEnabled(eigenes);
    // Change and Delete need a holiday to act on; New needs only an own set.
    ui->TntBitBtnChange->setEnabled(eigenes && !leer);
    ui->TntBitBtnClear->setEnabled(eigenes && !leer);
    QPalette pal = ui->TntListBoxFeiertag->palette();
    // Predefined sets get the button-face background, so their list looks read-only.
    pal.setColor(QPalette::Base, eigenes ? QColor(Qt::white) : SysColor(SystemColor::BtnFace));
    ui->TntListBoxFeiertag->setPalette(pal);
    RegelZeigen();
    ui->TntListBoxFeiertag->setFocus(Qt::OtherFocusReason);
}

void TFormFeiertag::RegelZeigen()
{
    ClampHolidayIndex();
    // Blocked so that setCurrentRow does not re-enter this method through currentRowChanged.
    const QSignalBlocker block(ui->TntListBoxFeiertag);
    // With no holidays, the rule fields are emptied and no row is selected.
    if (Feiertage.Liste.empty()) {
        ui->TntEditRegelFrom->clear();
        ui->TntEditRegelUntil->clear();
        return;
    }
    ui->TntListBoxFeiertag->setCurrentRow(Feiertage.Index);
    const TFeiertag& h = Feiertage.Liste[static_cast<size_t>(Feiertage.Index)];
    ui->TntEditRegelFrom->setText(FeiertagVonText(h));
    ui->TntEditRegelUntil->setText(FeiertagBisText(h));
}

// ---- Helpers --------------------------------------------------------------------------

QString TFormFeiertag::NameFragen(const QString& preset)
{
    // Without the dialog, the result is the same empty name as for a cancelled one.
    if (FormFeiertagSetNeu == nullptr)
        return {};
    FormFeiertagSetNeu->EditName()->setText(preset);
    if (FormFeiertagSetNeu->exec() != ErgebnisOK)
        return {};
    // The dialog confirms only a name by the rule the files keep.
    return HolidaySetNameCleaned(FormFeiertagSetNeu->EditName()->text());
}

void TFormFeiertag::Abschliessen(int result)
{
    if (result == MeldungSetAnderswoGeaendert)
        IndexH = RelistHolidaySetsFollowing(IndexH);
    SetsZeigen();
    Melden(result);
}

void TFormFeiertag::NeuesSetSchreiben()
{
    int file = -1;
    // SaveNewHolidaySet fills in file, and the new set is then found in the fresh list by that
    // number.
    const int r = SaveNewHolidaySet(neuesSet_, file);
    // A set that could not be written is not listed.
    ListHolidaySets();
    // On failure, or when the number is not in the new list, IndexH keeps its value.
    if (r == 0 && HolidaySetFiles.contains(file))
        IndexH = static_cast<int32_t>(HolidaySetFiles.indexOf(file));
    SetsZeigen();
    Melden(r);
}

bool TFormFeiertag::Bearbeiten(const QString& caption, const TFeiertag& h)
{
    if (FormFeiertagNeu == nullptr)
        return false;
    FormFeiertagNeu->setWindowTitle(caption);
    FormFeiertagNeu->AktFeiertag = h;
    return FormFeiertagNeu->exec() == ErgebnisOK;
}

// ---- Set buttons ------------------------------------------------------------------------

void TFormFeiertag::SetNeu()
{
    const QString name = NameFragen(QString());
    if (!IsValidHolidaySetName(name))
        return;
    // A new set starts without holidays; neuesSet_ holds it until NeuesSetSchreiben writes it.
    neuesSet_ = TFeiertage{};
    neuesSet_.NameSet = name;
    NeuesSetSchreiben();
}

void TFormFeiertag::SetKopieren()
{
    // The shown name of the current set is the preset for the copy's name.
    const QString name = NameFragen(ui->TntComboBoxSet->itemText(IndexH));
    if (!IsValidHolidaySetName(name))
        return;
    // The copy is made of the set shown, not of whatever holds its number now.
    if (const int r = LoadListedHolidaySet(IndexH, Feiertage); r != 0) {
        Abschliessen(r);
        return;
    }
    // The copy takes the holidays just loaded, with the new name and the first holiday current.
    neuesSet_ = Feiertage;
    neuesSet_.NameSet = name;
    neuesSet_.Index = 0;
    NeuesSetSchreiben();
}

void TFormFeiertag::SetAendern()
{
    // Predefined sets cannot be renamed; the check comes before the name dialog opens.
    if (IndexH >= Eigene())
        return;
    const QString name = NameFragen(ui->TntComboBoxSet->itemText(IndexH));
    if (!IsValidHolidaySetName(name))
        return;
    // The set is loaded from its file before the rename, so the file's own holidays are written
    // back under the new name; after a failed load nothing is saved and the load result is shown.
    int r = LoadListedHolidaySet(IndexH, Feiertage);
    if (r == 0) {
        Feiertage.NameSet = name;
        r = SaveListedHolidaySet(Feiertage, IndexH);
    }
    Abschliessen(r);
}

void TFormFeiertag::SetLoeschen()
{
    const int n = Eigene();
    // Deleting asks first; any answer but OK, or no main window, leaves the set in place.
    if (IndexH >= n || MainForm == nullptr || MainForm->Meldung(FrageLoeschen) != ErgebnisOK)
        return;
    // The files say what is left, also after a failure; the set after the
    // deleted one is current.
    Abschliessen(DeleteListedHolidaySet(IndexH));
}

// ---- Holiday buttons ----------------------------------------------------------------------

void TFormFeiertag::FeiertagNeu()
{
    if (IndexH >= Eigene() || !Bearbeiten(tr_("Add Public Holiday"), NewHoliday()))
        return;
    // The new holiday is appended and made current, so it is selected after the redraw: a list of
    // 3 becomes 4 with Index 3.
    Feiertage.Liste.push_back(FormFeiertagNeu->AktFeiertag);
    Feiertage.Index = static_cast<int32_t>(Feiertage.Liste.size()) - 1;
    Abschliessen(SaveListedHolidaySet(Feiertage, IndexH));
}

void TFormFeiertag::FeiertagAendern()
{
    ClampHolidayIndex();
    if (IndexH >= Eigene() || Feiertage.Liste.empty())
        return;
    const auto i = static_cast<size_t>(Feiertage.Index);
    if (!Bearbeiten(tr_("Change Public Holiday"), Feiertage.Liste[i]))
        return;
    // Only a confirmed edit replaces the holiday; the editor works on its own copy in AktFeiertag.
    Feiertage.Liste[i] = FormFeiertagNeu->AktFeiertag;
    Abschliessen(SaveListedHolidaySet(Feiertage, IndexH));
}

void TFormFeiertag::FeiertagLoeschen()
{
    ClampHolidayIndex();
    if (IndexH >= Eigene() || Feiertage.Liste.empty())
        return;
    Feiertage.Liste.erase(Feiertage.Liste.begin() + Feiertage.Index);
    Abschliessen(SaveListedHolidaySet(Feiertage, IndexH));
}

bool TFormFeiertag::eventFilter(QObject* watched, QEvent* event)
{
    // The closing list hands the focus back to its combo box after this
    // event, so the move to the holidays waits until the list has closed.
    if (event->type() == QEvent::Hide && watched == ui->TntComboBoxSet->view()->window())
        QMetaObject::invokeMethod(
            ui->TntListBoxFeiertag, [list = ui->TntListBoxFeiertag] { list->setFocus(); }, Qt::QueuedConnection);
    return QDialog::eventFilter(watched, event);
}
