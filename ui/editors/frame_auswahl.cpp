#include "editors/frame_auswahl.h"

#include "ui_frame_auswahl.h"
// Before the global window names, which its parameters would shadow.

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "drawing/system_colors.h"
#include "project/project_globals.h"
#include "project/undo_ring.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "pages/frame_tj_sonder.h"
#include "texts/texts.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

constexpr int ItemHeight = 15;
constexpr int MaxDropDown = 20;
constexpr uint32_t SignalTargetBack = 0x6060FF; // light red
constexpr uint32_t ExtensionBack = 0xC0DCC0; // light green

// Items on the channel's background colour, text at the top left.
class KanalDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = (option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) != 0;
        painter->fillRect(option.rect, TFrameAuswahl::KanalItemFarbe(index.row(), selected));
        painter->setPen(selected ? SysColor(SystemColor::HighlightText) : SysColor(SystemColor::WindowText));
        QFont f = option.font;
        f.setBold(true);
        painter->setFont(f);
        painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), ItemHeight};
    }
};

} // namespace

TFrameAuswahl::TFrameAuswahl(QWidget* parent)
    : QFrame(parent)
    , ui(std::make_unique<Ui::TFrameAuswahl>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("FrameAuswahl"));
    QFont bold = ui->TntComboBoxKanal->font();
    bold.setBold(true);
    ui->TntComboBoxKanal->setFont(bold);
    ui->TntLabelKanal->setFont(bold);
    ui->TntComboBoxKanal->setItemDelegate(new KanalDelegate(ui->TntComboBoxKanal));
    if (parent != nullptr)
        parent->installEventFilter(this);
    connect(ui->TntComboBoxKanal, &QComboBox::activated, this, &TFrameAuswahl::TntComboBoxKanalChange);
}

TFrameAuswahl::~TFrameAuswahl() = default;

void TFrameAuswahl::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The channel names are translated texts too.
        if (ui->TntComboBoxKanal->count() > 0)
            KanaeleFuellen();
    }
    QFrame::changeEvent(event);
}

void TFrameAuswahl::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    ui->PanelAnwendung->resize(width(), ui->PanelAnwendung->height());
    ui->PanelKanal->resize(width(), ui->PanelKanal->height());
}

bool TFrameAuswahl::event(QEvent* event)
{
    // A page lays the row out before the window is shown, while its header
    // panel is still narrow: the row keeps to the width of whichever header
    // holds it.
    if (event->type() == QEvent::ParentAboutToChange && parentWidget() != nullptr)
        parentWidget()->removeEventFilter(this);
    else if (event->type() == QEvent::ParentChange && parentWidget() != nullptr)
        parentWidget()->installEventFilter(this);
    return QFrame::event(event);
}

bool TFrameAuswahl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        resize(parentWidget()->width(), height());
    return QFrame::eventFilter(watched, event);
}

void TFrameAuswahl::Anordnen()
{
    const int kanal = KanalAnzahl() != 1 ? 32 : 1;
    const int h = 1 + kanal;
    QWidget* host = parentWidget();
    // The panels take the width the row is given here: a page laid out
    // while it is not shown gets no resize event until it shows.
    const int breite = host != nullptr ? host->width() : width();
    ui->PanelAnwendung->setGeometry(0, 0, breite, 1);
    ui->PanelKanal->setGeometry(0, 1, breite, kanal);
    ui->TntComboBoxKanal->setVisible(kanal > 1);
    ui->TntLabelKanal->setVisible(kanal > 1);
    if (host != nullptr) {
        setGeometry(0, 0, breite, h);
        host->setFixedHeight(h);
    } else {
        resize(breite, h);
    }
}

QComboBox* TFrameAuswahl::KanalListe() const
{
    return ui->TntComboBoxKanal;
}

void TFrameAuswahl::KanaeleFuellen()
{
    // A channel left from another device or a switched-off extension is no
    // channel of this one.
    if (!KanalGueltig(AktKanal))
        AktKanal = static_cast<uint8_t>(KanalIndex(1));
    QComboBox* combo = ui->TntComboBoxKanal;
    combo->clear();
    const QFontMetrics fm(combo->font());
    int widest = 0;
    for (int k = 1; k <= DeviceInfo.Kanaele; ++k) {
        if (!KanalGueltig(k))
            continue;
        const QString text = AuswahlKanalText(k);
        combo->addItem(text);
        widest = std::max(widest, fm.horizontalAdvance(text));
    }
    combo->resize(widest + 30, combo->height());
    combo->setMaxVisibleItems(std::min(KanalAnzahl(), MaxDropDown));
    combo->setCurrentIndex(KanalAnzeigeNr(AktKanal) - 1);
    ui->TntLabelKanal->move(combo->x() + combo->width() + 24, ui->TntLabelKanal->y());
    ui->TntLabelKanal->setText(SignalisierungText(AktKanal));
    ui->TntLabelKanal->adjustSize();
}

void TFrameAuswahl::TntComboBoxKanalChange(int index)
{
    const int k = KanalIndex(index + 1);
    if (index < 0 || !KanalGueltig(k)) {
        // The list is from before a device change: show this device's.
        KanaeleFuellen();
        return;
    }
    if (MainForm == nullptr)
        return;
    if (k != AktKanal && (DeviceInfo.FlagsA & FlagA::Tariff) != 0 && Data2.K[k].Speicher == 0) {
        // A channel without memory locations starts on its weekly program.
        AktKanal = static_cast<uint8_t>(k);
        AktProgramm = 0;
        MainForm->SetActivePage(MainForm->Sheet(TSheet::Week));
        if (FrameTJSonder != nullptr)
            FrameTJSonder->ErstesProgrammZeigen();
        MainForm->ProjektAktualisieren();
    } else {
        AktKanal = static_cast<uint8_t>(k);
        MainForm->AnsichtAktualisieren();
    }
    UndoReset();
}

QColor TFrameAuswahl::KanalItemFarbe(int index, bool selected)
{
    if (selected)
        return SysColor(SystemColor::Highlight);
    if (KanalIstSignalZiel(KanalIndex(index + 1)))
        return WinColor(SignalTargetBack);
    return index < DeviceChannels(DeviceInfo.Typ) ? SysColor(SystemColor::Window) : WinColor(ExtensionBack);
}
