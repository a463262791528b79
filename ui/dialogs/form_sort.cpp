/*
 * Sorts the switching entries of the current program by up to four keys, each chosen in a combo
 * box with its own ascending button. Every showing refills the lists with nothing chosen and sets
 * all levels to ascending. The fourth level is visible only when the current channel shows its
 * kind column. On Yes, SortKeysFromChoice turns the choices into TSortKeys; a non-zero result ends
 * the dialog with that code and sorts nothing. Otherwise the program is sorted, selections are
 * cleared, the project is marked changed and an undo step is pushed before the main page is
 * redrawn.
 */
#include "dialogs/form_sort.h"
// Before the global window names, which its parameters would shadow.
#include "ui_form_sort.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "project/project_globals.h"
#include "project/undo_ring.h"
#include "rules/selections.h"
#include "rules/sz_sort.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "texts/texts.h"
#include "texts/translation.h"

namespace {

// The list entries by sort key; the kind is offered only where the channel
// shows its kind column.
constexpr int KeysWithoutType = 4;
constexpr int KeysWithType = 5;

// Checks that AktKanal has an entry before indexing KanalArt with it.
bool ChannelShowsKinds()
{
    return DeviceInfo.KanalArt.Contains(AktKanal) && (DeviceInfo.KanalArt[AktKanal] & KindBits::TypeColumn) != 0;
}

} // namespace

TFormSort::TFormSort(QWidget* parent)
    : TModalDialog(parent, ResultClosed, ResultClosed)
    , ui(std::make_unique<Ui::TFormSort>())
{
    ui->setupUi(this);
    setModal(true);
    setFixedSize(size());
    combos_ = {ui->TntComboBoxSort1, ui->TntComboBoxSort2, ui->TntComboBoxSort3, ui->TntComboBoxSort4};
    ascending_ = {ui->TntRadioButtonSortAuf1, ui->TntRadioButtonSortAuf2, ui->TntRadioButtonSortAuf3,
        ui->TntRadioButtonSortAuf4};
    groups_ = {ui->TntGroupBoxSort1, ui->TntGroupBoxSort2, ui->TntGroupBoxSort3, ui->TntGroupBoxSort4};
    for (QComboBox* combo : combos_)
        connect(combo, &QComboBox::activated, this, [this, combo](int index) { ComboBoxSortSelect(combo, index); });
    connect(ui->TntBitBtnYes, &QPushButton::clicked, this, &TFormSort::TntBitBtnYesClick);
    connect(ui->TntBitBtnAbort, &QPushButton::clicked, this, [this] { done(ResultAbort); });
    Retranslate();
}

TFormSort::~TFormSort() = default;

// A list's index is its key: 0 none, then the column texts 3, 4 and 2, with kind 1 last when
// offered. A selection of 0 or out of range shows as an empty list (-1). So after a language
// change, a chosen kind (index 4) on a channel without kinds becomes empty.
void TFormSort::ListenFuellen(int selected1, int selected2, int selected3, int selected4)
{
    const bool kinds = ChannelShowsKinds();
    const QStringList entries = [kinds] {
        QStringList e {tr_("(None)"), SZTabSpalteText(3), SZTabSpalteText(4), SZTabSpalteText(2)};
        if (kinds)
            e << SZTabSpalteText(1);
        return e;
    }();
    const std::array<int, 4> selected = {selected1, selected2, selected3, selected4};
    for (int i = 0; i < 4; ++i) {
        QComboBox* combo = combos_[i];
        combo->clear();
        combo->addItems(entries);
        // The list opens showing every entry without scrolling.
        combo->setMaxVisibleItems(kinds ? KeysWithType : KeysWithoutType);
        combo->setCurrentIndex(selected[i] > 0 && selected[i] < combo->count() ? selected[i] : -1);
    }
    ui->TntGroupBoxSort4->setVisible(kinds);
}

void TFormSort::FormShow()
{
    ListenFuellen(-1, -1, -1, -1);
    for (QRadioButton* b : ascending_)
        b->setChecked(true);
    combos_[0]->setFocus();
}

void TFormSort::ComboBoxSortSelect(QComboBox* combo, int index)
{
    // "(None)" shows as an empty list.
    if (index == 0)
        combo->setCurrentIndex(-1);
}

void TFormSort::TntBitBtnYesClick()
{
    std::array<int, SortLevels> chosen {};
    std::array<bool, SortLevels> ascending {};
    for (int i = 0; i < SortLevels; ++i) {
        const int position = combos_[i]->currentIndex();
        // A hidden fourth list cannot be chosen.
        chosen[i] = groups_[i]->isHidden() || position < 0 ? SortKey::None : position;
        ascending[i] = ascending_[i]->isChecked();
    }
    TSortKeys keys;
    // A non-zero code becomes the dialog result, so the caller can show its message; the entries
    // stay unsorted.
    if (const int r = SortKeysFromChoice(chosen, ascending, keys); r != 0) {
        done(r);
        return;
    }
    if (TP* program = CurrentProgram())
        SortSZEntries(*program, keys);
    // Any running field input is ended before the entries move.
    if (MainForm != nullptr)
        MainForm->SetEingabe(0);
    ClearAllSelections();
    ProjektGeaendert = 1;
    UndoPush();
    if (MainForm != nullptr)
        MainForm->SeiteAktualisieren();
    done(ResultSorted);
}

void TFormSort::Retranslate()
{
    for (int i = 0; i < 4; ++i)
        combos_[i]->setAccessibleName(groups_[i]->title());
}

void TFormSort::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        Retranslate();
        // The lists keep what was chosen, in the new language.
        ListenFuellen(combos_[0]->currentIndex(), combos_[1]->currentIndex(), combos_[2]->currentIndex(),
            combos_[3]->currentIndex());
    }
    QDialog::changeEvent(event);
}

// FormShow runs after the base class, so each opening starts with empty lists and ascending order;
// choices are not kept between openings.
void TFormSort::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}
