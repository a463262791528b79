/*
 * Builds the per-channel rows of the settings page in code, with fixed pixel geometry. Each row is
 * a QFrame holding a channel label, lists and edits whose "Tag" property carries the row's channel
 * number. Times and dates sit in read-only line edits that a popup editor changes. The timer and
 * the staircase light share one base panel whose hint follows the edit's width. Filling the lists
 * and connecting handlers is left to the frame that owns the rows.
 */
#include "pages/settings_rows.h"

#include "drawing/canvas.h"
#include "editors/right_edit.h"
#include "editors/spin_edit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int RowFont = 11; // 8 points
constexpr int FeldHoehe = 22;
// Labels sit 4 pixels down and are 16 high, so their text lines up with the 22-pixel fields that
// start 1 pixel down. Channel labels start at 168 and the first list at 192.
constexpr int LabelTop = 4;
constexpr int LabelLinks = 168;
constexpr int ComboLinks = 192;

QLabel* Label(QWidget* parent, const char* name, int left, int width)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(left, LabelTop, width, 16);
    return l;
}

QComboBox* Combo(QWidget* parent, const char* name, int left, int width, int kanal)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(left, 1, width, FeldHoehe);
    // Tag carries the row's channel, which the settings page reads back when the user acts on the
    // control.
    c->setProperty("Tag", kanal);
    return c;
}

QLineEdit* NurLesen(QWidget* parent, const char* name, int left, int width, int kanal)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(left, 1, width, FeldHoehe);
    e->setReadOnly(true);
    // The value changes through the popup editor, opened by a click or, in
    // the Tab order, by Return, Space or F2.
    e->setFocusPolicy(Qt::StrongFocus);
    e->setProperty("Tag", kanal);
    EngesFeld(e);
    return e;
}

QString KanalLabel(int kanal)
{
    // For example, channel 3 gives "C 3".
    return QStringLiteral("C ") + QString::number(kanal);
}

} // namespace

TPanelDatumStunde::TPanelDatumStunde(QWidget* parent, int kanal) : QFrame(parent)
{
    FEditDatum = NurLesen(this, "FEditDatum", 0, 70, kanal);
    FEditStunde = NurLesen(this, "FEditStunde", 88, 34, kanal);
}

TPanelFerien::TPanelFerien(QWidget* parent, int kanal) : QFrame(parent), Kanal(kanal)
{
    // The row's object name carries the channel number, such as PanelFerien2, while the controls
    // inside keep the same names in every row.
    setObjectName(QStringLiteral("PanelFerien%1").arg(kanal));
    setFont(ArialPixel(RowFont));
    FTntLabelC = Label(this, "FTntLabelC", LabelLinks, 24);
    FTntLabelC->setText(KanalLabel(kanal));
    FTntComboBoxZustand = Combo(this, "FTntComboBoxZustand", ComboLinks, 110, kanal);
    FPanelStart = new TPanelDatumStunde(this, kanal);
    FPanelStart->setObjectName(QStringLiteral("FPanelStart"));
    // The begin and end panels sit side by side, from 332 to 492 and from 492 to 652, with the red
    // note from 652 onward.
    FPanelStart->setGeometry(332, 0, 160, 24);
    FPanelEnde = new TPanelDatumStunde(this, kanal);
    FPanelEnde->setObjectName(QStringLiteral("FPanelEnde"));
    FPanelEnde->setGeometry(492, 0, 160, 24);
    FTntLabelNote = Label(this, "FTntLabelNote", 652, 330);
    QPalette rot = FTntLabelNote->palette();
    rot.setColor(QPalette::WindowText, Qt::red);
    FTntLabelNote->setPalette(rot);
}

TPanelService::TPanelService(QWidget* parent, int kanal) : QFrame(parent), Kanal(kanal)
{
    setObjectName(QStringLiteral("PanelService%1").arg(kanal));
    setFont(ArialPixel(RowFont));
    FTntLabelC = Label(this, "FTntLabelC", LabelLinks, 24);
    FTntLabelC->setText(KanalLabel(kanal));
    FSpinEditService = new TSpinEdit(this);
    FSpinEditService->setObjectName(QStringLiteral("FSpinEditService"));
    FSpinEditService->setGeometry(ComboLinks, 1, 70, FeldHoehe);
    FSpinEditService->setRange(0, 199999); // six digits at most
    FSpinEditService->setProperty("Tag", kanal);
    FTntLabelh = Label(this, "FTntLabelh", 266, 130);
}

TPanelZeitWahl::TPanelZeitWahl(QWidget* parent, int kanal, const char* comboName) : QFrame(parent)
{
    // The list sits at the left and the time edit at 200. The hint label is placed by EditBreite.
    Combo = ::Combo(this, comboName, 0, 180, kanal);
    FEditZeit = NurLesen(this, "FEditZeit", 200, 34, kanal);
    FTntLabelhm = Label(this, "FTntLabelhm", 0, 60);
    EditBreite(34, QStringLiteral("hh:mm"));
}

void TPanelZeitWahl::EditBreite(int width, const QString& hint)
{
    FEditZeit->setFixedWidth(width);
    FTntLabelhm->setText(hint);
    // The hint starts 17 pixels after the edit's right edge: an edit at 200 that is 34 wide puts
    // the hint at 251, and one 48 wide puts it at 265.
    FTntLabelhm->move(FEditZeit->x() + width + 17, LabelTop);
}

TPanelExtern::TPanelExtern(QWidget* parent, int kanal) : QFrame(parent), Kanal(kanal)
{
    setObjectName(QStringLiteral("PanelExtern%1").arg(kanal));
    setFont(ArialPixel(RowFont));
    FTntLabelC = Label(this, "FTntLabelC", LabelLinks, 24);
    FTntLabelC->setText(KanalLabel(kanal));
    FTntComboBoxEingang = Combo(this, "FTntComboBoxEingang", ComboLinks, 110, kanal);
    // The push-button and switch lists share one spot, as do the timer and staircase panels at
    // 552.
    FTntComboBoxTaster = Combo(this, "FTntComboBoxTaster", 332, 200, kanal);
    FTntComboBoxSchalter = Combo(this, "FTntComboBoxSchalter", 332, 200, kanal);
    FPanelTimer = new TPanelTimer(this, kanal);
    FPanelTimer->setObjectName(QStringLiteral("FPanelTimer"));
    // Wide enough for the edit with seconds and its format hint.
    FPanelTimer->setGeometry(552, 0, 340, 24);
    FPanelTreppenlicht = new TPanelTreppenlicht(this, kanal);
    FPanelTreppenlicht->setObjectName(QStringLiteral("FPanelTreppenlicht"));
    FPanelTreppenlicht->setGeometry(552, 0, 290, 24);
}
