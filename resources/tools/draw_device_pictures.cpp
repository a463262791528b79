// Draws the device pictures of the device choice: for each offered device
// type "<folder>/<stem>.bmp", a front view of a DIN-rail time switch in the
// device's width with its display, buttons, terminals and name.

#include "devices/device_info.h"
#include "devices/device_tables.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <set>

namespace {

constexpr int Height = 180;
constexpr int ModuleWidth = 34; // one 17.5 mm module at the picture's scale

// Draws count screw terminals in a row, each centred in an equal integer step of the width.
// Example: width 116 and count 6 give step 19 and centres at left+9, left+28 and so on, with the 2
// px left over at the right. A count of zero would divide by zero; the callers pass modules*2,
// which is at least 4.
void Terminals(QPainter& p, int left, int width, int top, int count)
{
    const int step = width / count;
    for (int i = 0; i < count; ++i) {
        const int x = left + i * step + step / 2;
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(QColor(200, 200, 200));
        p.drawEllipse(QPointF(x, top + 7), 5.5, 5.5);
        p.setPen(QPen(QColor(70, 70, 70), 1.5));
        p.drawLine(QPointF(x - 3.5, top + 7), QPointF(x + 3.5, top + 7));
    }
}

// The width of the housing follows the channel count: at least 1 channel is assumed even if both
// counts are zero; 1 channel gives 2 modules, 2 give 3, and more give 4. Example: 3 channels give
// 4 modules and w = 4*34+20 = 156 px, which leaves a 10 px white margin on each side of the body.
QImage Picture(int type)
{
    const int channels = std::max<int>(1, DeviceChannels(type) + DeviceChannelsB(type));
    const int modules = channels <= 1 ? 2 : (channels <= 2 ? 3 : 4);
    const int w = modules * ModuleWidth + 20;
    QImage image(w, Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF body(10, 6, w - 20, Height - 12);
    // Housing with the raised front in the middle.
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.setBrush(QColor(236, 236, 232));
    p.drawRoundedRect(body, 4, 4);
    // The front is inset 3 px at the sides and 34 px at the top and bottom, so the two terminal
    // rows stay on the bare housing above and below it.
    const QRectF front(body.left() + 3, body.top() + 34, body.width() - 6, body.height() - 68);
    p.setBrush(QColor(246, 246, 243));
    p.drawRoundedRect(front, 3, 3);

    const int terminals = modules * 2;
    Terminals(p, int(body.left()), int(body.width()), int(body.top()) + 8, terminals);
    // The bottom row starts 22 px above the body's edge, which puts the terminal centres 15 px
    // above it.
    Terminals(p, int(body.left()), int(body.width()), int(body.bottom()) - 22, terminals);

    // Display.
    const QRectF lcd(front.left() + 8, front.top() + 10, front.width() - 16, 34);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(176, 196, 160));
    p.drawRect(lcd);
    QFont digits(QStringLiteral("Liberation Mono"));
    digits.setPixelSize(13);
    digits.setBold(true);
    p.setFont(digits);
    p.setPen(QColor(30, 40, 30));
    p.drawText(lcd, Qt::AlignCenter, QStringLiteral("12:00"));

    // Buttons.
    const int buttons = 4;
    // Four buttons share the front's width less 8 px on each side and three 4 px gaps; only the
    // first is drawn blue.
    const double bw = (front.width() - 16 - (buttons - 1) * 4) / buttons;
    for (int i = 0; i < buttons; ++i) {
        const QRectF b(front.left() + 8 + i * (bw + 4), lcd.bottom() + 10, bw, 12);
        p.setPen(QPen(QColor(110, 110, 110), 1));
        p.setBrush(i == 0 ? QColor(0, 84, 150) : QColor(210, 210, 210));
        p.drawRoundedRect(b, 2, 2);
    }

    // Name.
    // A long name on a narrow housing takes a smaller size rather than
    // running over the front's edge.
    const QRectF nameBox(front.left() + 4, lcd.bottom() + 28, front.width() - 8, front.bottom() - lcd.bottom() - 30);
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    const QString name = DeviceName(type);
    QFont font(QStringLiteral("Liberation Sans"));
    // Tries pixel sizes 8 down to 5 and keeps the first whose wrapped height fits the box; if none
    // fits, size 5 stays set.
    for (int size = 8; size >= 5; --size) {
        font.setPixelSize(size);
        if (QFontMetricsF(font).boundingRect(nameBox, flags, name).height() <= nameBox.height())
            break;
    }
    p.setFont(font);
    p.setPen(QColor(40, 40, 40));
    p.drawText(nameBox, flags, name);
    p.end();
    return image;
}

} // namespace

int main(int argc, char* argv[])
{
    // The offscreen platform must be set before the application object exists, so no display is
    // needed. Exit code 2 means a usage error and 1 a failed picture.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <picture folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    // The set draws a type that several manufacturers 4 to 7 offer only once, in ascending order.
    std::set<int> types;
    for (int manufact = 4; manufact <= 7; ++manufact)
        for (const int t : ManufactDevices(manufact))
            types.insert(t);
    for (const int t : types) {
        const QString path = folder + u'/' + DeviceFileStem(t) + QStringLiteral(".bmp");
        // An empty file stem counts as a failed write. The first failure ends the run, and
        // pictures already saved are kept.
        if (DeviceFileStem(t).isEmpty() || !Picture(t).save(path, "BMP")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
