// Screenshots of every window in one language, for looking at the texts:
// the main window with each of its pages for every device type a project can
// be of (the device choice's types first; other types come from files),
// filled with a project that uses every part of the page (one picture per
// page that looks different), at the sizes given; the dialogs opened as a
// user opens them, through their commands and buttons, with content; and
// every other window the program creates at start-up as it is.
//
//     plexa_gallery <outdir> [WxH ...]
//
// The language is the program's own choice: the system's language, then the
// settings file (scripts/gallery.sh runs this once per language, with a
// settings folder of its own). The pictures go to
// <outdir>/<lang>/<WxH>/<window>[-<type>].png and <outdir>/<lang>/dialogs/.
// Which windows, opened how, is the window walker's (tests/support/windows),
// which the checks over every window share. Not run at build time nor by the
// tests.

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "grid/draw_grid.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "projectfile/project_file_writer.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/program.h"
#include "shell/prompts.h"
#include "texts/language_codes.h"
#include "texts/translation.h"
#include "windows/window_walker.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <map>
#include <set>
#include <vector>

namespace {

void Settle()
{
    TWindowWalker::Settle();
}

QStringList ClippedTexts(const QWidget* window);
QStringList UntranslatedTexts(const QWidget* window);
QStringList Clipped; // "<picture>: <control>" of every picture taken
QStringList Untranslated; // the same, for English texts that have a translation

bool Save(QWidget* w, const QString& path)
{
    const QString picture = QFileInfo(path).dir().dirName() + u'/' + QFileInfo(path).fileName() + QStringLiteral(": ");
    for (const QString& c : ClippedTexts(w))
        Clipped << picture + c;
    for (const QString& c : UntranslatedTexts(w))
        Untranslated << picture + c;
    QDir().mkpath(QFileInfo(path).path());
    if (w->grab().save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

// The width a text needs, its widest line, without the mnemonic marks.
int TextWidth(const QWidget* w, QString text)
{
    text.remove(u'&');
    int width = 0;
    for (const QString& line : text.split(u'\n'))
        width = std::max(width, w->fontMetrics().horizontalAdvance(line));
    return width;
}

// The visible controls of a window whose text does not fit their width,
// as "name: text (needs/has)".
QStringList ClippedTexts(const QWidget* window)
{
    QStringList found;
    const auto report = [&found](const QWidget* w, const QString& text, int needs, int has) {
        if (needs > has && !text.trimmed().isEmpty())
            found << QStringLiteral("%1 %2: \"%3\" (%4/%5)")
                         .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text)
                         .arg(needs)
                         .arg(has);
    };
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->width() <= 1)
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (!label->wordWrap() && label->textFormat() != Qt::RichText && !label->text().startsWith(u'<'))
                report(w, label->text(), TextWidth(w, label->text()), label->contentsRect().width());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            // A push button's size hint has a minimum width; its text and
            // icon need less. Check and radio boxes add their indicator.
            const bool push = qobject_cast<const QPushButton*>(w) != nullptr;
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            if (!button->text().isEmpty())
                report(w, button->text(), push ? TextWidth(w, button->text()) + icon + 6 : button->sizeHint().width(),
                    button->width());
        } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            // The text, its margins and the arrow.
            report(w, combo->currentText(), TextWidth(w, combo->currentText()) + 24, combo->width());
        } else if (const auto* grid = qobject_cast<const TDrawGrid*>(w)) {
            // The headings. A grid draws a heading in lines and spreads one
            // over the columns it spans, and gives the words joined: only a
            // word wider than its column (drawn 2 pixels inside) is sure to
            // be cut.
            if (!grid->CellText)
                continue;
            std::set<QString> seen;
            for (int row = 0; row < grid->FixedRows(); ++row)
                for (int col = 0; col < grid->ColCount(); ++col) {
                    const QString text = grid->CellText(col, row);
                    if (grid->IsColHidden(col) || !seen.insert(text).second)
                        continue;
                    int widest = 0;
                    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
                        widest = std::max(widest, TextWidth(w, word));
                    report(w, text, widest + 4, grid->ColWidth(col));
                }
        }
    }
    return found;
}

// A text shown as its English message id although the catalog in use
// translates that id: a control that missed the language.
bool ShownUntranslated(const QString& text)
{
    if (text.trimmed().isEmpty() || CatalogLanguage().isEmpty() || CatalogLanguage() == "en")
        return false;
    const QByteArray id = text.toUtf8();
    return tr_(id.constData()) != text;
}

QStringList UntranslatedTexts(const QWidget* window)
{
    QStringList found;
    const auto check = [&found](const QObject* o, const QString& text) {
        if (ShownUntranslated(text))
            found << QStringLiteral("%1 %2: \"%3\"")
                         .arg(QString::fromLatin1(o->metaObject()->className()), o->objectName(), text);
    };
    check(window, window->windowTitle());
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        check(w, w->toolTip());
        if (const auto* label = qobject_cast<const QLabel*>(w))
            check(w, label->text());
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            check(w, button->text());
        else if (const auto* combo = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                check(w, combo->itemText(i));
        else if (const auto* tabs = qobject_cast<const QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                check(w, tabs->tabText(i));
    }
    for (const QAction* a : window->findChildren<QAction*>()) {
        check(a, a->text());
        check(a, a->toolTip());
    }
    return found;
}

struct Shot {
    QString File; // relative to the language folder
    QString Caption;
};

// The pictures of the windows the walker opens, and the index of them.
class Gallery {
public:
    Gallery(QString outdir, QString lang, std::vector<QSize> sizes)
        : out_(std::move(outdir) + u'/' + lang), sizes_(std::move(sizes))
    {
    }

    void Take(const TWindowVisit& v)
    {
        switch (v.Kind) {
        case TWindowKind::Page:
            TakeMainWindow(v.Name, v.DeviceType, v.Variant);
            break;
        case TWindowKind::Editor:
            Picture(v.Window, QStringLiteral("editors"), v.Name, v.Name);
            break;
        case TWindowKind::Dialog:
            Picture(v.Window, QStringLiteral("dialogs"), v.Name,
                v.AsItIs ? v.Name : v.Name + u' ' + GetDeviceName(DeviceInfo.Typ));
            break;
        }
    }

    // The language's part of the index: one section per size.
    void WriteIndex(const QString& lang, const TWindowWalker& walker) const
    {
        QFile f(out_ + QStringLiteral("/index.html"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
            return;
        }
        QTextStream s(&f);
        s << "<h2>" << lang << "</h2>\n";
        for (const auto& [section, list] : shots_) {
            s << "<h3>" << section << "</h3>\n<div class=grid>\n";
            for (const Shot& shot : list)
                s << "<figure><a href=\"" << lang << '/' << shot.File << "\"><img src=\"" << lang << '/' << shot.File
                  << "\" loading=lazy></a><figcaption>" << shot.Caption.toHtmlEscaped() << "</figcaption></figure>\n";
            s << "</div>\n";
        }
        if (!Clipped.isEmpty()) {
            s << "<h3>Texts wider than their control</h3>\n<pre>" << Clipped.join(u'\n').toHtmlEscaped()
              << "</pre>\n";
        }
        if (!Untranslated.isEmpty()) {
            s << "<h3>English texts that have a translation</h3>\n<pre>"
              << Untranslated.join(u'\n').toHtmlEscaped() << "</pre>\n";
        }
        if (!walker.Empty().isEmpty())
            s << "<p>Not built yet: " << walker.Empty().join(QStringLiteral(", ")) << "</p>\n";
        if (!walker.Missed().isEmpty())
            s << "<p>Not reached (command or button off for every type): "
              << walker.Missed().join(QStringLiteral(", ")) << "</p>\n";
    }

private:
    void Picture(QWidget* w, const QString& section, const QString& name, const QString& caption)
    {
        const QString file = section + u'/' + name + QStringLiteral(".png");
        if (Save(w, out_ + u'/' + file))
            shots_[section].push_back({file, caption});
    }

    void TakeMainWindow(const QString& window, int type, const QString& variant)
    {
        for (const QSize& size : sizes_) {
            MainForm->resize(size);
            Settle();
            const QString file
                = SizeName(size) + u'/' + window + u'-' + QString::number(type) + variant + QStringLiteral(".png");
            if (Save(MainForm, out_ + u'/' + file))
                shots_[SizeName(size)].push_back({file, window + u' ' + GetDeviceName(type)});
        }
        MainForm->resize(sizes_.front());
        Settle();
    }

    static QString SizeName(const QSize& s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

    QString out_;
    std::vector<QSize> sizes_;
    std::map<QString, std::vector<Shot>> shots_;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: plexa_gallery <outdir> [WxH ...]\n");
        return 2;
    }
    std::vector<QSize> sizes;
    for (const QString& a : args.mid(1)) {
        const QStringList wh = a.split(u'x');
        if (wh.size() == 2 && wh[0].toInt() > 0 && wh[1].toInt() > 0)
            sizes.emplace_back(wh[0].toInt(), wh[1].toInt());
    }
    if (sizes.empty())
        sizes = {QSize(1024, 768), QSize(1920, 1080)};

    // Start as the program does, with a project of the first offered device
    // from the command line, so that no device choice comes up.
    ApplyProgramLook();
    QApplication::setApplicationDisplayName(QString());
    CreateForms();
    MainForm->SpracheUebersetzen();
    const auto answerMessages = [] {
        SetMeldungHandler([](int number) {
            std::fprintf(stderr, "message %d answered\n", number);
            return 1;
        });
    };
    answerMessages();
    const std::vector<int> types = TWindowWalker::OfferedDeviceTypes();
    QTemporaryDir tmp;
    const QString project = tmp.filePath(QStringLiteral("gallery.kes"));
    BuildDeviceInfo(types.empty() ? DefaultDeviceType() : types.front(), DeviceInfo);
    NewProject();
    if (!tmp.isValid() || SaveProjectFile(QFile::encodeName(project)) != 0 || !MainForm->Starten({project})) {
        std::fprintf(stderr, "cannot start with a project in %s\n", qPrintable(tmp.path()));
        DestroyForms();
        return 1;
    }
    MainForm->show();
    MainForm->resize(sizes.front());
    Settle();

    const QString lang = QString::fromLatin1(LanguageCode(Sprache));
    Gallery gallery(args.front(), lang, sizes);
    TWindowWalker walker({});
    walker.OnWindow = [&gallery](const TWindowVisit& v) { gallery.Take(v); };
    walker.All();
    gallery.WriteIndex(lang, walker);
    ProjektGeaendert = 0;
    DestroyForms();
    return 0;
}
