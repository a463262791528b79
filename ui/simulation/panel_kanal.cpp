/*
 * Builds one channel column of the analysis view at fixed positions: two captions, a right-aligned
 * load edit with its "W" and five grey, read-only result fields. `Beschriften` sets the caption
 * texts and the screen reader names for a channel, and `SetLeistungGueltig` colours the load text
 * to flag an invalid entry.
 */
#include "simulation/panel_kanal.h"

#include "texts/texts.h"
#include "texts/translation.h"

#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int EditHoehe = 22;
constexpr int LeistungBreite = 73;
constexpr int ErgebnisBreite = 112;

QLineEdit* Ergebnis(QWidget* parent, const char* name, int r)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    // Result rows are numbered from 1 and placed 32 pixels apart, so row 1 sits at y 92 and row 5
    // at y 220, inside the column's 272.
    e->setGeometry(0, 32 * r + 60, ErgebnisBreite, EditHoehe);
    QFont klein = e->font();
    klein.setPixelSize(10);
    e->setFont(klein);
    // Grey like a button: these only show.
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    e->setPalette(pal);
    return e;
}

QLabel* Caption(QWidget* parent, const char* name, int top)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(0, top, TPanelKanal::Breite - 4, 16);
    return l;
}

} // namespace

TPanelKanal::TPanelKanal(int spalte, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelKanal%1").arg(spalte));
    setFrameShape(QFrame::NoFrame);
    // `spalte` counts from 1, so column 1 sits at x 0 and column 2 at x 128.
    setGeometry((spalte - 1) * Breite, 0, Breite, Hoehe);
    FTntLabelKanalA = Caption(this, "FTntLabelKanalA", 0);
    FEditLeistung = new QLineEdit(this);
    FEditLeistung->setObjectName(QStringLiteral("FEditLeistung"));
    FEditLeistung->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FEditLeistung->setMaxLength(10);
    FEditLeistung->setGeometry(0, 20, LeistungBreite, EditHoehe);
    // The column number is kept on the edit as the "tag" property.
    FEditLeistung->setProperty("tag", spalte);
    FTntLabelLeistung = new QLabel(QStringLiteral("W"), this);
    FTntLabelLeistung->setObjectName(QStringLiteral("FTntLabelLeistung"));
    FTntLabelLeistung->setGeometry(LeistungBreite + 12, 24, 20, 16);
    FTntLabelKanalB = Caption(this, "FTntLabelKanalB", 68);
    FTntEditEinSek = Ergebnis(this, "FTntEditEinSek", 1);
    FTntEditEinStd = Ergebnis(this, "FTntEditEinStd", 2);
    FTntEditSchaltPunkteEin = Ergebnis(this, "FTntEditSchaltPunkteEin", 3);
    FTntEditVerbrauch = Ergebnis(this, "FTntEditVerbrauch", 4);
    FTntEditKosten = Ergebnis(this, "FTntEditKosten", 5);
}

void TPanelKanal::Beschriften(int k, const QString& caption)
{
    FTntLabelKanalA->setText(caption);
    FTntLabelKanalB->setText(caption);
    const QString kanal = KanalName(k);
    FEditLeistung->setAccessibleName(kanal + QStringLiteral(": ") + tr_("Electrical Power") + QStringLiteral(" (W)"));
    const auto felder = ErgebnisFelder();
    for (int r = 1; r <= Ergebnisse; ++r) {
        // Field 2 is named after evaluation 1 with "(h)" added, and the other fields after their
        // own evaluation.
        const QString zeile = r == 2 ? AuswertungText(1) + QStringLiteral(" (h)") : AuswertungText(r);
        felder[static_cast<std::size_t>(r - 1)]->setAccessibleName(kanal + QStringLiteral(": ") + zeile);
    }
}

void TPanelKanal::SetLeistungGueltig(bool gueltig)
{
    QPalette pal = FEditLeistung->palette();
    // An invalid load is shown in red, and a valid one in black.
    pal.setColor(QPalette::Text, gueltig ? QColor(Qt::black) : QColor(255, 0, 0));
    FEditLeistung->setPalette(pal);
}
