/*
 * Builds the two kinds of astro row panels in code: an offset row with two captions, two read-only
 * value fields and their "min" labels, and a mode row with one caption and one list, which
 * TPanelZeit reuses unchanged. The row number r sets each panel's vertical position and caption
 * text, and is stored as the "tag" property of the row's fields and list.
 */
#include "pages/frame_astro_rows.h"

#include "editors/right_edit.h"
#include "texts/translation.h"

#include <QComboBox>
#include <QLabel>

namespace {

// The morning caption sits at x 168, and the mode row's list starts at 192, right after a 24 px
// caption. Each "min" label starts EditWidth + MinGap = 56 px right of its field, so a field at x
// 100 has its label at 156.
constexpr int CaptionLeft = 168;
constexpr int EditWidth = 40;
constexpr int MinGap = 16;

QLabel* Caption(QWidget* parent, const char* name, int r, int x)
{
    // The caption reads "C " and the row number, for example "C 2" for row 2.
    auto* l = new QLabel(QStringLiteral("C ") + QString::number(r), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(x, 6, 24, 16);
    return l;
}

} // namespace

TPanelOffset::TPanelOffset(QWidget* parent, int r, int morgensX, int abendsX) : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelOffset%1").arg(r));
    // Rows stack by OffsetZeilenTop: row 1 has its top at 28 + 24 = 52 and row 2 at 80, each 28 px
    // high.
    setGeometry(0, OffsetZeilenTop(r), 550, AstroZeilenHoehe);
    FTntLabelCMorgens = Caption(this, "FTntLabelCMorgens", r, CaptionLeft);
    // The evening caption goes 24 px left of its field, the width Caption gives every caption.
    FTntLabelCAbends = Caption(this, "FTntLabelCAbends", r, abendsX - 24);
    const auto edit = [this, r](const char* name, int x) {
        auto* e = new TRightEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(x, 3, EditWidth, 21);
        e->setReadOnly(true);
        // The row number is stored as "tag" on each field, so a field shows which row it belongs
        // to.
        e->setProperty("tag", r);
        e->setContextMenuPolicy(Qt::NoContextMenu);
        EngesFeld(e);
        return e;
    };
    FRightEditMorgens = edit("FRightEditMorgens", morgensX);
    FRightEditAbends = edit("FRightEditAbends", abendsX);
    const auto min = [this](const char* name, int x) {
        auto* l = new QLabel(QStringLiteral("min"), this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(x, 6, 40, 16);
        return l;
    };
    FTntLabelMorgens = min("FTntLabelMorgens", morgensX + EditWidth + MinGap);
    FTntLabelAbends = min("FTntLabelAbends", abendsX + EditWidth + MinGap);
}

void TPanelOffset::SetCaptionShown(bool shown)
{
    FTntLabelCMorgens->setVisible(shown);
    FTntLabelCAbends->setVisible(shown);
}

TPanelMode::TPanelMode(QWidget* parent, int r, const char* comboName) : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelRow%1").arg(r));
    // Mode rows use ModeZeilenTop, so row 1 has its top at 36 and row 2 at 64.
    setGeometry(0, ModeZeilenTop(r), 580, AstroZeilenHoehe);
    FTntLabelC = Caption(this, "FTntLabelC", r, CaptionLeft);
    FTntComboBoxMode = new QComboBox(this);
    FTntComboBoxMode->setObjectName(QString::fromLatin1(comboName));
    FTntComboBoxMode->setGeometry(192, 3, 380, 22);
    FTntComboBoxMode->setProperty("tag", r);
}
