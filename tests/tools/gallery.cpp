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
// Not run at build time nor by the tests.

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "dialogs/astro_dialogs.h"
#include "dialogs/form_sowi_tab.h"
#include "grid/draw_grid.h"
#include "holidays/form_feiertag.h"
#include "holidays/form_feiertag_db.h"
#include "holidays/form_feiertag_set_neu.h"
#include "rules/project_check.h"
#include "project/simulation_records.h"
#include "simulation/form_simu_legende.h"
#include "dialogs/device_dialog.h"
#include "editors/frame_date.h"
#include "editors/frame_int.h"
#include "editors/frame_kalender.h"
#include "editors/frame_lux.h"
#include "editors/frame_zeit.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "projectfile/project_file_writer.h"
#include "rich_project.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/program.h"
#include "shell/prompts.h"
#include "texts/language_codes.h"
#include "texts/translation.h"

#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLabel>
#include <QPushButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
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

// The device types of the device choice, in its order: the radio buttons it
// shows, named by the type's number.
std::vector<int> OfferedDeviceTypes()
{
    std::vector<int> types;
    static const QRegularExpression name(QStringLiteral("^RadioButton(\\d+)$"));
    for (const QRadioButton* b : FormDevice->findChildren<QRadioButton*>()) {
        const auto m = name.match(b->objectName());
        if (m.hasMatch())
            types.push_back(m.captured(1).toInt());
    }
    return types;
}

// Every device type a project can be of: the offered ones in the device
// choice's order, then the others.
std::vector<int> AllDeviceTypes()
{
    std::vector<int> types = OfferedDeviceTypes();
    for (int t = FirstDeviceType; t <= LastDeviceType; ++t)
        if (!DeviceName(t).isEmpty() && std::find(types.begin(), types.end(), t) == types.end())
            types.push_back(t);
    return types;
}

// A project of the type that fills every page, opened as a loaded file is.
void LoadRichProject(int type)
{
    BuildRichProject(type);
    MainForm->ProjektInitialisieren(2);
    MainForm->ProjektAktualisieren();
    MainForm->SetProjektStatus(2);
    Settle();
}

// What makes two showings of a page look alike: the page's tab captions and
// the kinds and names of its visible widgets (digits dropped, so that a
// device with more channels counts as the same page).
QString PageSignature(const QTabWidget* pages, QWidget* sheet)
{
    QStringList tabs;
    for (int i = 0; i < pages->count(); ++i)
        if (pages->isTabVisible(i))
            tabs << pages->tabText(i);
    std::set<QString> parts;
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    for (const QWidget* w : sheet->findChildren<QWidget*>())
        if (w->isVisibleTo(sheet))
            parts.insert(QString::fromLatin1(w->metaObject()->className()) + u':'
                + QString(w->objectName()).remove(digits));
    QStringList list(parts.begin(), parts.end());
    return tabs.join(u'|') + u'#' + list.join(u',');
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

class Gallery {
public:
    Gallery(QString outdir, QString lang, std::vector<QSize> sizes)
        : out_(std::move(outdir) + u'/' + lang), sizes_(std::move(sizes))
    {
    }

    void MainWindowPages()
    {
        std::set<QString> seen;
        for (const int type : AllDeviceTypes()) {
            LoadRichProject(type);
            TakePages(type, QString(), seen);
            // Where a channel's function is chosen, its first channel as an
            // astro channel too, picked as a user picks it on the settings
            // page: the astro pages then show it.
            if ((DeviceInfo.FlagsA & FlagA::ChannelFunction) == 0)
                continue;
            auto* function = MainForm->findChild<QComboBox*>(QStringLiteral("TntComboBoxKanalFunktion"));
            QTabWidget* pages = MainForm->PageControl();
            for (int i = 0; function != nullptr && i < pages->count(); ++i) {
                if (!pages->isTabVisible(i) || !pages->widget(i)->isAncestorOf(function))
                    continue;
                MainForm->SetActivePage(pages->widget(i));
                Settle();
                if (!function->isVisible() || function->count() < 2)
                    break;
                function->setCurrentIndex(1);
                emit function->activated(1);
                Settle();
                TakePages(type, QStringLiteral("a"), seen);
                break;
            }
        }
        ProjektGeaendert = 0;
    }

    // Every page of the project's type that looks different from those
    // taken, and its own tabs; `variant` marks the file of a changed project.
    void TakePages(int type, const QString& variant, std::set<QString>& seen)
    {
        QTabWidget* pages = MainForm->PageControl();
        MainForm->resize(sizes_.front());
        Settle();
        for (int i = 0; i < pages->count(); ++i) {
            if (!pages->isTabVisible(i))
                continue;
            QWidget* sheet = pages->widget(i);
            MainForm->SetActivePage(sheet);
            Settle();
            if (!seen.insert(sheet->objectName() + u'@' + PageSignature(pages, sheet)).second)
                continue;
            const QString window = QStringLiteral("main-") + sheet->objectName().remove(QStringLiteral("TntTabSheet"));
            TakeMainWindow(window, type, variant);
            // The page's own tabs (switching times and date ranges, ...),
            // each as a user would click it.
            for (QTabWidget* inner : sheet->findChildren<QTabWidget*>()) {
                if (!inner->isVisibleTo(sheet))
                    continue;
                const int shown = inner->currentIndex();
                for (int j = 0; j < inner->count(); ++j) {
                    if (j == shown || !inner->isTabVisible(j) || !inner->isTabEnabled(j))
                        continue;
                    inner->setCurrentIndex(j);
                    Settle();
                    TakeMainWindow(window + u'.' + inner->widget(j)->objectName(), type, variant);
                }
                inner->setCurrentIndex(shown);
                Settle();
            }
        }
    }

    // Every window the main window owns that no command has shown, as it
    // is; windows without a single control are not built yet and only named.
    void Dialogs()
    {
        for (QWidget* w : MainForm->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
                continue;
            // The form's component name; its class where it has none.
            const QString window
                = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
            if (taken_.contains(window))
                continue;
            if (w->findChildren<QWidget*>().isEmpty()) {
                empty_ << window;
                continue;
            }
            w->show();
            Settle();
            const QString file = QStringLiteral("dialogs/") + window + QStringLiteral(".png");
            if (Save(w, out_ + u'/' + file))
                shots_[QStringLiteral("dialogs")].push_back({file, window});
            w->hide();
            Settle();
        }
    }

    // The dialogs a user opens through the menu and the pages' buttons, each
    // with the set-up its command does, for a device type that offers it.
    void CommandDialogs()
    {
        const auto click = [](QWidget* window, const char* name) {
            auto* b = window->findChild<QAbstractButton*>(QString::fromLatin1(name));
            if (b != nullptr && b->isVisible() && b->isEnabled())
                b->click();
        };
        // The simulation with its legend, which comes up beside it, and the
        // analysis; both computed from the rich project.
        // Several channels where a type has them; a project with errors is
        // refused with a message.
        const auto useTypeFor = [](const char* action) {
            constexpr int SeveralChannels = 2;
            constexpr int ManyChannels = 16;
            if (!UseTypeWhere([action] {
                    return CommandReady(action) && KanalAnzahl() >= SeveralChannels && KanalAnzahl() <= ManyChannels
                        && !FindFirstError();
                }))
                UseTypeWhere([action] { return CommandReady(action) && !FindFirstError(); });
        };
        useTypeFor("MenuSimulation");
        Command("MenuSimulation", QStringLiteral("FormSimulation"), {}, [this](QWidget* simulation) {
            auto* legend = simulation->findChild<QAbstractButton*>(QStringLiteral("TntButtonLegende"));
            if (legend == nullptr || FormSimuLegende == nullptr)
                return;
            legend->click();
            Settle();
            if (FormSimuLegende->isVisible())
                Take(FormSimuLegende, QStringLiteral("FormSimuLegende"));
        });
        // The analysis with loads, prices and a high-tariff window, as a user
        // would have entered them before.
        useTypeFor("MenuAuswertung");
        for (int k = 1; k <= KanalAnzahl(); ++k)
            SimuWerte.Kanal[KanalIndex(k)].Po = 60.0 * k;
        SimuWerte.PH = 0.32;
        SimuWerte.PN = 0.21;
        SimuWerte.ZS = TZeit{6, 0, 0};
        SimuWerte.ZE = TZeit{22, 0, 0};
        Command("MenuAuswertung", QStringLiteral("FormAuswertung"));

        // The astro page's tables.
        if (UseTypeFor({QStringLiteral("FormAstroTab"), QStringLiteral("FormFavorit")},
                [] { return PageButtonOf(QStringLiteral("TntBitBtnAstroTab")) != nullptr; })) {
            PageButton(QStringLiteral("TntBitBtnAstroTab"), QStringLiteral("FormAstroTab"));
            PageButton(QStringLiteral("TntBitBtnFavorit"), QStringLiteral("FormFavorit"));
        }
        // The own astro table: its check box ticked, as a user does before
        // editing it.
        if (UseTypeFor({QStringLiteral("FormAstroEditTab")}, [] { return (DeviceInfo.FlagsB & FlagB::OwnAstroTable) != 0; })) {
            if (auto* own = qobject_cast<QCheckBox*>(PageButtonOf(QStringLiteral("TntCheckBoxEditAstroTab"))))
                if (!own->isChecked())
                    own->click();
            Settle();
            OpenedBy(QStringLiteral("TntBitBtnEditAstroTab"), EigeneTabelleOeffnen, QStringLiteral("FormAstroEditTab"),
                [this, click](QWidget* table) {
                    Modal(QStringLiteral("FormAstroEditFill"), [=] { click(table, "TntBitBtnAutoFill"); });
                });
        }

        // The settings page's summer/winter table with its fill dialog, and
        // the channel overview.
        if (UseTypeFor({QStringLiteral("FormSoWiTab")}, [] { return (DeviceInfo.FlagsC & FlagC::OwnSummerTable) != 0; }))
            OpenedBy(QStringLiteral("TntBitBtnSoWiEdit"), ShowSoWiTab, QStringLiteral("FormSoWiTab"),
                [this, click](QWidget* table) {
                    Modal(QStringLiteral("FormSoWiFill"), [=] { click(table, "TntBitBtnShowAutoFill"); });
                });
        if (UseTypeFor({QStringLiteral("FormOverview")},
                [] { return PageButtonOf(QStringLiteral("TntBitBtnOverview")) != nullptr; }))
            PageButton(QStringLiteral("TntBitBtnOverview"), QStringLiteral("FormOverview"));

        // The holiday sets: a predefined set that holds holidays copied into
        // an own one (in the gallery's own settings folder), so that its
        // holidays can be edited; the questions and editors they lead to.
        if (UseTypeFor({QStringLiteral("FormFeiertag")}, [] { return CommandReady("MenuFeiertag"); })) {
            Command(
                "MenuFeiertag", QStringLiteral("FormFeiertag"),
                [this, click](QWidget* holidays) {
                    QComboBox* sets = FormFeiertag->ComboSet();
                    for (int i = 0; i < sets->count(); ++i) {
                        sets->setCurrentIndex(i);
                        emit sets->activated(i);
                        Settle();
                        if (FormFeiertag->ListBox()->count() > 0)
                            break;
                    }
                    Modal(
                        QStringLiteral("FormFeiertagSetNeu"), [=] { click(holidays, "TntBitBtnSetCopy"); },
                        [](QWidget*) { FormFeiertagSetNeu->EditName()->setText(QStringLiteral("MY HOLIDAYS")); },
                        [click](QWidget* name) { click(name, "TntBitBtnOK"); });
                    if (FormFeiertag->ListBox()->count() > 0)
                        FormFeiertag->ListBox()->setCurrentRow(0);
                },
                [this, click](QWidget* holidays) {
                    Modal(QStringLiteral("FormFeiertagNeu"), [=] { click(holidays, "TntBitBtnNew"); });
                    Modal(QStringLiteral("FormFeiertagNeu-change"), [=] { click(holidays, "TntBitBtnChange"); });
                });
            if (FrameDate != nullptr && FrameDate->OnErsteKalenderFrage)
                Modal(QStringLiteral("FormFeiertagSetFrage"), FrameDate->OnErsteKalenderFrage);
            // Reached while a date entry's kind is being picked; opened as
            // that pick opens it.
            if (FormFeiertagDB != nullptr)
                Modal(QStringLiteral("FormFeiertagDB"), [] { FormFeiertagDB->exec(); });
        }

        UseTypeWhere([] { return CommandReady("MenuOptions"); });
        Command("MenuOptions", QStringLiteral("FormOption-project"));
        Command("MenuSettings", QStringLiteral("FormOption-program"));
        // Sorting works on the switching times of the page shown.
        if (UseTypeFor({QStringLiteral("FormSort")}, [] { return PageWhere([] { return CommandReady("MenuSort"); }); }))
            Command("MenuSort", QStringLiteral("FormSort"));
        // Copying puts the program on the clipboard; pasting then offers it.
        Command("MenuCopyProgram", QStringLiteral("FormCopyProgram-copy"), {},
            [click](QWidget* copy) { click(copy, "TntBitBtnExecute"); });
        Command("MenuPasteProgram", QStringLiteral("FormCopyProgram-paste"));
        Command("MenuAbout", QStringLiteral("FormAboutBox"));
        if (UseTypeFor({QStringLiteral("FormKNX")}, [] { return CommandReady("MenuKNXSettings"); }))
            Command("MenuKNXSettings", QStringLiteral("FormKNX"));
        if (UseTypeFor({QStringLiteral("FormSprachKestrom")}, [] { return CommandReady("MenuSprachKestrom"); }))
            Command("MenuSprachKestrom", QStringLiteral("FormSprachKestrom"));
        // The device choice of File > New, with nothing to save first.
        ProjektGeaendert = 0;
        Command("MenuNew", QStringLiteral("FormDevice"));
    }

    // The popup editors and the calendar, which wait hidden until a value is
    // edited, each taken on its own.
    void Editors()
    {
        const std::initializer_list<QWidget*> editors = {FrameZeit, FrameLux, FrameInt, FrameDate, FrameKalender};
        for (QWidget* w : editors) {
            if (w == nullptr)
                continue;
            const bool shown = w->isVisible();
            w->show();
            w->raise();
            Settle();
            const QString file = QStringLiteral("editors/") + w->objectName() + QStringLiteral(".png");
            if (Save(w, out_ + u'/' + file))
                shots_[QStringLiteral("editors")].push_back({file, w->objectName()});
            w->setVisible(shown);
            Settle();
        }
    }

    // The next modal window that `open` brings up, taken while it is open
    // (after `prepare` has set it up as a user would) and then closed as a
    // user would; `then` runs between the two, for the windows it opens.
    void Modal(const QString& picture, const std::function<void()>& open,
        const std::function<void(QWidget*)>& prepare = {}, const std::function<void(QWidget*)>& then = {})
    {
        QWidget* below = QApplication::activeModalWidget();
        const QPointer<QTimer> poll = new QTimer(qApp);
        poll->setInterval(PollMs);
        const auto taken = std::make_shared<bool>(false);
        QObject::connect(poll, &QTimer::timeout, qApp, [=, this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || modal == below)
                return;
            // A file choice that a window opens first is cancelled as a
            // user would; the window itself comes next. Once the picture is
            // taken, whatever else comes up is closed, so that `open`
            // returns.
            if (qobject_cast<QFileDialog*>(modal) != nullptr || *taken) {
                Close(modal);
                return;
            }
            *taken = true;
            // The windows the set-up opens are watched by their own calls.
            poll->stop();
            Settle();
            if (prepare)
                prepare(modal);
            Settle();
            Take(modal, picture);
            if (then)
                then(modal);
            Settle();
            if (modal->isVisible())
                Close(modal);
            poll->start();
        });
        poll->start();
        open();
        Settle();
        // A window that did not come up leaves no watch behind for the next.
        if (poll != nullptr) {
            poll->stop();
            poll->deleteLater();
        }
        if (!*taken)
            missed_ << picture;
    }

    static void Close(QWidget* modal)
    {
        if (auto* d = qobject_cast<QDialog*>(modal))
            d->reject();
        else
            modal->close();
    }

    // A main-window command that opens a modal window.
    void Command(const char* action, const QString& picture, const std::function<void(QWidget*)>& prepare = {},
        const std::function<void(QWidget*)>& then = {})
    {
        auto* a = MainForm->findChild<QAction*>(QString::fromLatin1(action));
        if (a == nullptr || !a->isEnabled()) {
            missed_ << picture;
            return;
        }
        Modal(picture, [a] { a->trigger(); }, prepare, then);
    }

    // A button of the main window's pages that opens a modal window: its page
    // shown first, as a user would see it.
    void PageButton(const QString& button, const QString& picture, const std::function<void(QWidget*)>& prepare = {},
        const std::function<void(QWidget*)>& then = {})
    {
        auto* b = PageButtonOf(button);
        if (b == nullptr) {
            missed_ << picture;
            return;
        }
        Modal(picture, [b] { b->click(); }, prepare, then);
    }

    // A window a page's button opens: through the button where the page
    // shows it, else through the routine the button calls (a button that
    // waits in a closed section of its page, or for another setting).
    void OpenedBy(const QString& button, void (*routine)(), const QString& picture,
        const std::function<void(QWidget*)>& then = {})
    {
        if (PageButtonOf(button) != nullptr)
            PageButton(button, picture, {}, then);
        else
            Modal(picture, routine, {}, then);
    }

    // The page button of that name, its page shown; null when no page of
    // the project's type shows it enabled.
    static QAbstractButton* PageButtonOf(const QString& button)
    {
        QTabWidget* pages = MainForm->PageControl();
        for (int i = 0; i < pages->count(); ++i) {
            if (!pages->isTabVisible(i))
                continue;
            auto* b = pages->widget(i)->findChild<QAbstractButton*>(button);
            if (b == nullptr)
                continue;
            MainForm->SetActivePage(pages->widget(i));
            Settle();
            if (b->isVisible() && b->isEnabled())
                return b;
        }
        return nullptr;
    }

    // Loads the rich project of the first type (the current one first, then
    // the offered ones) for which `ready` holds.
    // The same, naming the pictures that no type allows.
    bool UseTypeFor(const QStringList& pictures, const std::function<bool()>& ready)
    {
        if (UseTypeWhere(ready))
            return true;
        missed_ << pictures;
        return false;
    }

    static bool UseTypeWhere(const std::function<bool()>& ready)
    {
        if (ready())
            return true;
        for (const int type : AllDeviceTypes()) {
            LoadRichProject(type);
            if (ready())
                return true;
        }
        return false;
    }

    // Shows the first page of the project's type for which `ready` holds.
    static bool PageWhere(const std::function<bool()>& ready)
    {
        QTabWidget* pages = MainForm->PageControl();
        for (int i = 0; i < pages->count(); ++i) {
            if (!pages->isTabVisible(i))
                continue;
            MainForm->SetActivePage(pages->widget(i));
            Settle();
            if (ready())
                return true;
        }
        return false;
    }

    static bool CommandReady(const char* action)
    {
        const auto* a = MainForm->findChild<QAction*>(QString::fromLatin1(action));
        return a != nullptr && a->isEnabled() && a->isVisible();
    }

    // A window taken as it stands, outside a command (a window that is no
    // modal one, or one whose opening needs an edit in progress).
    void Take(QWidget* w, const QString& picture)
    {
        const QString file = QStringLiteral("dialogs/") + picture + QStringLiteral(".png");
        if (Save(w, out_ + u'/' + file))
            shots_[QStringLiteral("dialogs")].push_back({file, picture + u' ' + GetDeviceName(DeviceInfo.Typ)});
        taken_.insert(w->objectName());
    }

    // The language's part of the index: one section per size.
    void WriteIndex(const QString& lang) const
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
        if (!empty_.isEmpty())
            s << "<p>Not built yet: " << empty_.join(QStringLiteral(", ")) << "</p>\n";
        if (!missed_.isEmpty())
            s << "<p>Not reached (command or button off for every type): " << missed_.join(QStringLiteral(", "))
              << "</p>\n";
    }

private:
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
    QStringList empty_;
    QStringList missed_;
    std::set<QString> taken_;
    static constexpr int PollMs = 50;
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
    const std::vector<int> types = OfferedDeviceTypes();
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
    Settle();

    const QString lang = QString::fromLatin1(LanguageCode(Sprache));
    Gallery gallery(args.front(), lang, sizes);
    gallery.MainWindowPages();
    gallery.Editors();
    gallery.CommandDialogs();
    gallery.Command("MenuPrintPreview", QStringLiteral("FormPrint-preview"));
    // A message as it comes: the save question of File > New, closed.
    ProjektGeaendert = 1;
    SetMeldungHandler({});
    gallery.Command("MenuNew", QStringLiteral("FormMeldungen-save-question"));
    answerMessages();
    gallery.Dialogs();
    gallery.WriteIndex(lang);
    ProjektGeaendert = 0;
    DestroyForms();
    return 0;
}
