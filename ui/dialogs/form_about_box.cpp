/*
 * Builds the about box: a drawn dial picture, the product and maker text, a link to the maker's
 * page and a hidden table of data versions. FormCreate runs once from the constructor and fills
 * everything, while showEvent hides the table and focuses OK on each opening. An event filter on
 * the OK button turns key presses into the hidden commands. H shows the table, Alt+D opens the
 * window AboutDebugDialog returns, and any other key hides the table again before normal handling.
 */
#include "dialogs/form_about_box.h"
// Before the global window names, which its parameters would shadow.
#include "ui_form_about_box.h"

#include "shell/forms.h"

#include <QDesktopServices>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

#include <cmath>
#include <numbers>

namespace {

// Also the version shown in the first row of the table.
constexpr const char* ProgramVersion = "2.0.0.7";
constexpr const char* MakerAddress = "www.orvanesystems.example";
constexpr const char* MakerNotice = "\u00a9 2026 Orvane Systems GmbH";
// Shown as plain text, so an ampersand needs no doubling.
constexpr const char* MakerPostalAddress = "Orvane Systems GmbH\nFeld & Uhr 12\n79100 Freiburg\nGermany";

// One table row: a software name and its version, both read as Latin-1.
struct TVersionRow {
    const char* Software;
    const char* Version;
};
constexpr TVersionRow VersionRows[] = {
    {"Programm Plexa", ProgramVersion},
    {"Language-Device 1", "1.0"},
    {"Language-Device 2", "1.0"},
    {"Language-Device 3", "1.0"},
    {"Language-Device 4", "1.0"},
    {"Location.ini", "2025.1"},
    {"Location2.ini", "2025.1"},
    {"Holiday", "2026.1"},
};

// The picture of the box: a time switch's dial with its switching segment,
// drawn here rather than taken from anywhere.
QPixmap DialPicture(int size)
{
    // Square and transparent, so the label's background shows around the round dial.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(2, 2, size - 4, size - 4);
    p.setPen(QPen(QColor(40, 60, 110), size / 24.0));
    p.setBrush(QColor(236, 242, 250));
    p.drawEllipse(outer);
    // The switched-on part of the day, 06:00 to 18:00 on a 24-hour dial.
    const QRectF ring = outer.adjusted(size / 10.0, size / 10.0, -size / 10.0, -size / 10.0);
    QPainterPath on;
    on.moveTo(ring.center());
    // Qt counts 0 degrees at three o'clock and negative angles clockwise, so the pie sweeps
    // through the bottom. On this dial, with 00:00 at the top, that runs from 06:00 through 12:00
    // to 18:00.
    on.arcTo(ring, 0, -180);
    on.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 200, 0, 120));
    p.drawPath(on);
    const QPointF c = outer.center();
    const double r = outer.width() / 2;
    p.setPen(QPen(QColor(40, 60, 110), std::max(1.0, size / 64.0)));
    for (int h = 0; h < 24; ++h) {
        // a = h·π/12 puts hour 0 at the top and runs clockwise because y uses minus cos. Hours 0,
        // 6, 12 and 18 get longer ticks that start at 0.72 r instead of 0.82 r.
        const double a = h * std::numbers::pi / 12;
        const double inner = h % 6 == 0 ? r * 0.72 : r * 0.82;
        p.drawLine(QPointF(c.x() + std::sin(a) * inner, c.y() - std::cos(a) * inner),
            QPointF(c.x() + std::sin(a) * r * 0.92, c.y() - std::cos(a) * r * 0.92));
    }
    p.setPen(QPen(QColor(200, 30, 30), std::max(1.5, size / 32.0), Qt::SolidLine, Qt::RoundCap));
    // The red hand ends 0.55 r right of and 0.25 r above the centre, about 04:22 on the 24-hour
    // scale.
    p.drawLine(c, QPointF(c.x() + r * 0.55, c.y() - r * 0.25));
    p.setBrush(QColor(40, 60, 110));
    p.setPen(Qt::NoPen);
    // A hub of radius size/20 covers the hand's root.
    p.drawEllipse(c, size / 20.0, size / 20.0);
    return pixmap;
}

} // namespace

TFormAboutBox::TFormAboutBox(QWidget* parent)
    : TModalDialog(parent, ResultClosed, ResultClosed)
    , ui(std::make_unique<Ui::TFormAboutBox>())
{
    ui->setupUi(this);
    setModal(true);
    setFixedSize(size());
    FormCreate();
}

TFormAboutBox::~TFormAboutBox() = default;

QUrl TFormAboutBox::MakerUrl()
{
    // Built from the same address the link shows, with a trailing slash.
    return QUrl(QStringLiteral("https://") + QLatin1String(MakerAddress) + QStringLiteral("/"));
}

void TFormAboutBox::FormCreate()
{
    // Drawn at each label's width from the form, so that width sets the picture size.
    ui->ProgramIcon->setPixmap(DialPicture(ui->ProgramIcon->width()));
    ui->InfoImage->setPixmap(DialPicture(ui->InfoImage->width()));
    for (QLabel* picture : {ui->ProgramIcon, ui->InfoImage})
        picture->setAccessibleName(QStringLiteral("Plexa V2"));
    QFont bold = ui->LabelProductName->font();
    bold.setBold(true);
    ui->LabelProductName->setFont(bold);

    // The link opens through the desktop's URL handling, never a shell
    // command line.
    QLabel* link = ui->LabelLink;
    link->setTextFormat(Qt::RichText);
    link->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(MakerUrl().toString(), QLatin1String(MakerAddress)));
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // With external links off, the label only emits linkActivated, and LabelLinkClick opens the
    // page.
    link->setOpenExternalLinks(false);
    link->setCursor(Qt::PointingHandCursor);
    link->setAccessibleName(QLatin1String(MakerAddress));
    connect(link, &QLabel::linkActivated, this, &TFormAboutBox::LabelLinkClick);

    ui->LabelCopyright->setTextFormat(Qt::PlainText);
    ui->LabelCopyright->setText(QString::fromUtf8(MakerNotice));
    ui->LabelAdrCompany->setTextFormat(Qt::PlainText);
    ui->LabelAdrCompany->setText(QString::fromUtf8(MakerPostalAddress));
    GridFuellen();
    // The filter sees OK's key presses, and OK has focus after every showEvent.
    ui->BitBtnInfoOK->installEventFilter(this);
    connect(ui->BitBtnInfoOK, &QPushButton::clicked, this, [this] { done(ResultOk); });
}

void TFormAboutBox::GridFuellen()
{
    QTableWidget* grid = ui->TntStringGridVersion;
    grid->setColumnCount(2);
    grid->setRowCount(static_cast<int>(std::size(VersionRows)));
    grid->setHorizontalHeaderLabels({QStringLiteral("Software"), QStringLiteral("Version")});
    grid->verticalHeader()->hide();
    // The name column stretches, and the version column keeps its width.
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    int row = 0;
    for (const TVersionRow& r : VersionRows) {
        grid->setItem(row, 0, new QTableWidgetItem(QString::fromLatin1(r.Software)));
        grid->setItem(row, 1, new QTableWidgetItem(QString::fromLatin1(r.Version)));
        ++row;
    }
    // Read-only and hidden; only H on the OK button shows it.
    grid->setEnabled(false);
    grid->hide();
}

void TFormAboutBox::LabelLinkClick()
{
    // The link's href is not used; the page always comes from MakerUrl.
    QDesktopServices::openUrl(MakerUrl());
}

bool TFormAboutBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->BitBtnInfoOK && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // H without Alt shows the table above the other widgets and is swallowed, so OK never sees
        // it.
        if (key->key() == Qt::Key_H && !(key->modifiers() & Qt::AltModifier)) {
            ui->TntStringGridVersion->show();
            ui->TntStringGridVersion->raise();
            return true;
        }
        if (key->key() == Qt::Key_D && (key->modifiers() & Qt::AltModifier)) {
            // AboutDebugDialog may return none; Alt+D is swallowed either way.
            if (QDialog* debug = AboutDebugDialog())
                debug->exec();
            return true;
        }
        // Any other key hides the table and still reaches the button, so Space still presses OK.
        ui->TntStringGridVersion->hide();
    }
    return QDialog::eventFilter(watched, event);
}

void TFormAboutBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

void TFormAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each opening starts with the table hidden and OK focused, so the key filter works at once.
    ui->TntStringGridVersion->hide();
    ui->BitBtnInfoOK->setFocus();
}
