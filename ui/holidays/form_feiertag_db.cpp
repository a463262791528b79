/*
 * Applies a holiday set to the project. The user picks a set and an end year, and Add turns every
 * holiday of the set into date ranges from the current year to that end year, adding each one
 * through TryAddDBEntry for AktKanal and AktProgramm. The set list and Feiertage are the same
 * shared state that TFormFeiertag edits, so the edit button runs that dialog and relists
 * afterwards. The holiday list here is only shown, with the button-face background.
 */
#include "holidays/form_feiertag_db.h"

#include "shell/dialog_result.h"
#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_form_feiertag_db.h"

#include "editors/spin_edit.h"
#include "holidays/form_feiertag.h"
#include "holidays/holiday_apply.h"
#include "holidays/holiday_set_list.h"
#include "editors/combo_accessible.h"
#include "holidays/holidays.h"
#include "io/clock.h"
#include "io/settings.h"
#include "project/project_globals.h"
#include "rules/db_rules.h"
#include "drawing/system_colors.h"
#include "shell/forms.h"
#include "texts/translation.h"

namespace {

constexpr int ErgebnisAnwenden = DialogResult::Ok;
constexpr int ErgebnisAbbruch = DialogResult::Cancel;
constexpr int ErgebnisSchliessen = DialogResult::Closed;
// The default end year is this year plus this many years, unless that passes LetztesJahr.
constexpr int JahreVoraus = 10;

int DiesesJahr()
{
    return Heute().year();
}

} // namespace

TFormFeiertagDB::TFormFeiertagDB(QWidget* parent)
    : TModalDialog(parent, ErgebnisAbbruch, ErgebnisSchliessen), ui(std::make_unique<Ui::TFormFeiertagDB>())
{
    // Before the lists exist: an interface, once made, stays with its widget.
    InstallComboAccessibility();
    ui->setupUi(this);
    for (QLabel* l : {ui->TntLabelSet, ui->TntLabelFeiertag}) {
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
    }
    QPalette face = ui->TntListBoxFeiertag->palette();
    face.setColor(QPalette::Base, SysColor(SystemColor::BtnFace));
    ui->TntListBoxFeiertag->setPalette(face);
    ui->SpinEditEnde->setMinimum(ErstesJahr);
    ui->SpinEditEnde->setValue(std::min(DiesesJahr() + JahreVoraus, LetztesJahr));
    connect(ui->TntComboBoxSet, &QComboBox::activated, this, [this](int item) {
        HolidaySetGewaehlt(item);
        SetZeigen();
    });
    // Every rule line shows the end year, so a change redraws the list.
    connect(ui->SpinEditEnde, &QSpinBox::valueChanged, this, [this] { SetZeigen(); });
    connect(ui->TntBitBtnEditSet, &QPushButton::clicked, this, [this] {
        if (FormFeiertag != nullptr)
            FormFeiertag->exec();
        // The list is refreshed after the editor closes, whatever happened there, because sets may
        // have been added, renamed or deleted.
        SetsZeigen();
    });
    connect(ui->TntBitBtnAdd, &QPushButton::clicked, this, [this] {
        // "Apply Until" as the list shows it, and a finished number only.
        if (!ZahlenFertig({ui->SpinEditEnde}, ui->TntBitBtnAdd))
            return;
        Anwenden();
        done(ErgebnisAnwenden);
    });
    connect(ui->TntBitBtnClose, &QPushButton::clicked, this, [this] { done(ErgebnisAbbruch); });
}

TFormFeiertagDB::~TFormFeiertagDB() = default;

QComboBox* TFormFeiertagDB::ComboSet() const
{
    return ui->TntComboBoxSet;
}

QListWidget* TFormFeiertagDB::ListBox() const
{
    return ui->TntListBoxFeiertag;
}

TSpinEdit* TFormFeiertagDB::SpinEnde() const
{
    return ui->SpinEditEnde;
}

void TFormFeiertagDB::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    SetsZeigen();
    FirstH = false;
}

void TFormFeiertagDB::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // An open dialog rebuilds its list so that the translated Apply Until and label texts
        // show.
        if (isVisible())
            SetZeigen();
    }
    QDialog::changeEvent(event);
}

// This dialog has no template check box, so showing the sets means only showing the current set.
void TFormFeiertagDB::SetsZeigen()
{
    SetZeigen();
}

void TFormFeiertagDB::SetZeigen()
{
    HolidaySetListeFuellen(ui->TntComboBoxSet);
    QListWidget* list = ui->TntListBoxFeiertag;
    // Unlike TFormFeiertag, this dialog does not react to the list's row changes, so no signals
    // need blocking.
    list->clear();
    bool regel = false;
    for (const TFeiertag& h : Feiertage.Liste) {
        // Only weekday rules depend on the end year, so only they show Apply Until and make the
        // year panel visible.
        if (h.Ty == HolidayWeekdayRule) {
            regel = true;
            list->addItem(h.Na + QStringLiteral(".      ") + tr_("Apply Until") + QStringLiteral(" ")
                + QString::number(ui->SpinEditEnde->value()));
        } else {
            list->addItem(h.Na);
        }
    }
    ui->TntLabelEndeFeiertag->setText(tr_("Free Rule") + QStringLiteral("  ..."));
    ui->PanelEnde->setVisible(regel);
}

int TFormFeiertagDB::Anwenden()
{
    int added = 0;
    // Entries start in the current year, so no ranges before it are added.
    const int von = DiesesJahr();
    const int bis = ui->SpinEditEnde->value();
    for (const TFeiertag& h : Feiertage.Liste)
        for (const TDatumsBereich& e : HolidayDateEntries(h, von, bis))
            if (TryAddDBEntry(e, AktKanal, AktProgramm))
                ++added;
    return added;
}
