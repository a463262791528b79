#include "window_walker.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "dialogs/astro_dialogs.h"
#include "dialogs/device_dialog.h"
#include "dialogs/form_sowi_tab.h"
#include "editors/frame_date.h"
#include "editors/frame_int.h"
#include "editors/frame_kalender.h"
#include "editors/frame_lux.h"
#include "editors/frame_zeit.h"
#include "holidays/form_feiertag.h"
#include "holidays/form_feiertag_db.h"
#include "holidays/form_feiertag_set_neu.h"
#include "project/project_globals.h"
#include "project/simulation_records.h"
#include "rich_project.h"
#include "rules/project_check.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/prompts.h"
#include "simulation/form_simu_legende.h"
#include "time/summer_time.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

constexpr int PollMs = 50;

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

void Close(QWidget* modal)
{
    if (auto* d = qobject_cast<QDialog*>(modal))
        d->reject();
    else
        modal->close();
}

bool CommandReady(const char* action)
{
    const auto* a = MainForm->findChild<QAction*>(QString::fromLatin1(action));
    return a != nullptr && a->isEnabled() && a->isVisible();
}

// The page button of that name, its page shown; null when no page of the
// project's type shows it enabled.
QAbstractButton* PageButtonOf(const QString& button)
{
    QTabWidget* pages = MainForm->PageControl();
    for (int i = 0; i < pages->count(); ++i) {
        if (!pages->isTabVisible(i))
            continue;
        auto* b = pages->widget(i)->findChild<QAbstractButton*>(button);
        if (b == nullptr)
            continue;
        MainForm->SetActivePage(pages->widget(i));
        TWindowWalker::Settle();
        if (b->isVisible() && b->isEnabled())
            return b;
    }
    return nullptr;
}

// Shows the first page of the project's type for which `ready` holds.
bool PageWhere(const std::function<bool()>& ready)
{
    QTabWidget* pages = MainForm->PageControl();
    for (int i = 0; i < pages->count(); ++i) {
        if (!pages->isTabVisible(i))
            continue;
        MainForm->SetActivePage(pages->widget(i));
        TWindowWalker::Settle();
        if (ready())
            return true;
    }
    return false;
}

void Click(QWidget* window, const char* name)
{
    auto* b = window->findChild<QAbstractButton*>(QString::fromLatin1(name));
    if (b != nullptr && b->isVisible() && b->isEnabled())
        b->click();
}

} // namespace

TWindowWalker::TWindowWalker(Options options)
    : options_(std::move(options)), types_(options_.DeviceTypes.empty() ? AllDeviceTypes() : options_.DeviceTypes)
{
}

void TWindowWalker::Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

std::vector<int> TWindowWalker::OfferedDeviceTypes()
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

std::vector<int> TWindowWalker::AllDeviceTypes()
{
    std::vector<int> types = OfferedDeviceTypes();
    for (int t = FirstDeviceType; t <= LastDeviceType; ++t)
        if (!DeviceName(t).isEmpty() && std::find(types.begin(), types.end(), t) == types.end())
            types.push_back(t);
    return types;
}

void TWindowWalker::LoadRichProject(int type)
{
    BuildRichProject(type);
    MainForm->ProjektInitialisieren(2);
    MainForm->ProjektAktualisieren();
    MainForm->SetProjektStatus(2);
    ProjektGeaendert = 0;
    Settle();
}

void TWindowWalker::Before(const QString& name) const
{
    if (BeforeOpen)
        BeforeOpen(name);
}

void TWindowWalker::After(const QString& name) const
{
    if (AfterClose)
        AfterClose(name);
}

void TWindowWalker::Visit(QWidget* w, const QString& name, TWindowKind kind, const QString& variant)
{
    if (OnWindow)
        OnWindow(TWindowVisit{w, name, kind, DeviceInfo.Typ, variant});
}

void TWindowWalker::All()
{
    Pages();
    Editors();
    CommandDialogs();
    OtherWindows();
}

void TWindowWalker::Pages()
{
    std::set<QString> seen;
    for (const int type : types_) {
        LoadRichProject(type);
        TakePages(type, QString(), seen);
        if (!options_.Fill)
            continue;
        // Where a channel's function is chosen, its first channel as an
        // astro channel too: the astro pages then show it.
        if ((DeviceInfo.FlagsA & FlagA::ChannelFunction) != 0 && PickOnItsPage("TntComboBoxKanalFunktion", 1))
            TakePages(type, QStringLiteral("a"), seen);
        // Where the device offers a summer/winter rule of the user's own,
        // that rule: its months are then typed and its lists chosen.
        for (int p = 0; p <= SoWiListMax(); ++p)
            if (SoWiRuleOfIndex(p) == SoWiEigene && PickOnItsPage("TntComboBoxSoWi", p))
                TakePages(type, QStringLiteral("r"), seen);
    }
    ProjektGeaendert = 0;
}

// Picks entry `index` of the main window's list `name` as a user picks it,
// on the page that shows it; false when no page shows it with that entry.
bool TWindowWalker::PickOnItsPage(const char* name, int index)
{
    auto* list = MainForm->findChild<QComboBox*>(QString::fromLatin1(name));
    QTabWidget* pages = MainForm->PageControl();
    for (int i = 0; list != nullptr && i < pages->count(); ++i) {
        if (!pages->isTabVisible(i) || !pages->widget(i)->isAncestorOf(list))
            continue;
        MainForm->SetActivePage(pages->widget(i));
        Settle();
        if (!list->isVisible() || !list->isEnabled() || list->count() <= index)
            return false;
        list->setCurrentIndex(index);
        emit list->activated(index);
        Settle();
        ProjektGeaendert = 0;
        return true;
    }
    return false;
}

// Every page of the project's type that looks different from those seen,
// and its own tabs, each as a user would click it.
void TWindowWalker::TakePages(int type, const QString& variant, std::set<QString>& seen)
{
    (void)type;
    QTabWidget* pages = MainForm->PageControl();
    for (int i = 0; i < pages->count(); ++i) {
        if (!pages->isTabVisible(i))
            continue;
        QWidget* sheet = pages->widget(i);
        const QString window = QStringLiteral("main-") + QString(sheet->objectName()).remove(QStringLiteral("TntTabSheet"));
        Before(window);
        MainForm->SetActivePage(sheet);
        Settle();
        if (!seen.insert(sheet->objectName() + u'@' + PageSignature(pages, sheet)).second) {
            After(window);
            continue;
        }
        Visit(MainForm, window, TWindowKind::Page, variant);
        for (QTabWidget* inner : sheet->findChildren<QTabWidget*>()) {
            if (!inner->isVisibleTo(sheet))
                continue;
            const int shown = inner->currentIndex();
            for (int j = 0; j < inner->count(); ++j) {
                if (j == shown || !inner->isTabVisible(j) || !inner->isTabEnabled(j))
                    continue;
                inner->setCurrentIndex(j);
                Settle();
                Visit(MainForm, window + u'.' + inner->widget(j)->objectName(), TWindowKind::Page, variant);
            }
            inner->setCurrentIndex(shown);
            Settle();
        }
        After(window);
    }
}

void TWindowWalker::Editors()
{
    const std::initializer_list<QWidget*> editors = {FrameZeit, FrameLux, FrameInt, FrameDate, FrameKalender};
    for (QWidget* w : editors) {
        if (w == nullptr)
            continue;
        const bool shown = w->isVisible();
        Before(w->objectName());
        w->show();
        w->raise();
        Settle();
        Visit(w, w->objectName(), TWindowKind::Editor);
        w->setVisible(shown);
        Settle();
        After(w->objectName());
    }
}

void TWindowWalker::OtherWindows()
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
        Before(window);
        w->show();
        Settle();
        if (OnWindow)
            OnWindow(TWindowVisit{w, window, TWindowKind::Dialog, DeviceInfo.Typ, QString(), true});
        w->hide();
        Settle();
        After(window);
    }
}

void TWindowWalker::CommandDialogs()
{
    // The simulation with its legend, which comes up beside it, and the
    // analysis; both computed from the rich project. Several channels where
    // a type has them; a project with errors is refused with a message.
    const auto useTypeFor = [this](const char* action) {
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
        if (FormSimuLegende->isVisible()) {
            Visit(FormSimuLegende, QStringLiteral("FormSimuLegende"), TWindowKind::Dialog);
            taken_.insert(FormSimuLegende->objectName());
        }
    });
    // The analysis with loads, prices and a high-tariff window, as a user
    // would have entered them before: loads and prices with the fractions a
    // user may type.
    useTypeFor("MenuAuswertung");
    for (int k = 1; k <= KanalAnzahl(); ++k)
        SimuWerte.Kanal[KanalIndex(k)].Po = 60.25 * k + 0.5;
    SimuWerte.PH = 0.3125;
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
    if (UseTypeFor({QStringLiteral("FormAstroEditTab")},
            [] { return (DeviceInfo.FlagsB & FlagB::OwnAstroTable) != 0; })) {
        if (auto* own = qobject_cast<QCheckBox*>(PageButtonOf(QStringLiteral("TntCheckBoxEditAstroTab"))))
            if (!own->isChecked())
                own->click();
        Settle();
        ProjektGeaendert = 0;
        OpenedBy(QStringLiteral("TntBitBtnEditAstroTab"), EigeneTabelleOeffnen, QStringLiteral("FormAstroEditTab"),
            [this](QWidget* table) {
                Modal(QStringLiteral("FormAstroEditFill"), [=] { Click(table, "TntBitBtnAutoFill"); });
            });
    }

    // The settings page's summer/winter table with its fill dialog, and the
    // channel overview.
    if (UseTypeFor({QStringLiteral("FormSoWiTab")}, [] { return (DeviceInfo.FlagsC & FlagC::OwnSummerTable) != 0; }))
        OpenedBy(QStringLiteral("TntBitBtnSoWiEdit"), ShowSoWiTab, QStringLiteral("FormSoWiTab"),
            [this](QWidget* table) {
                Modal(QStringLiteral("FormSoWiFill"), [=] { Click(table, "TntBitBtnShowAutoFill"); });
            });
    if (UseTypeFor({QStringLiteral("FormOverview")},
            [] { return PageButtonOf(QStringLiteral("TntBitBtnOverview")) != nullptr; }))
        PageButton(QStringLiteral("TntBitBtnOverview"), QStringLiteral("FormOverview"));

    // The holiday sets: with filling, a predefined set that holds holidays
    // copied into an own one (in the settings folder), so that its holidays
    // can be edited; the questions and editors they lead to.
    if (UseTypeFor({QStringLiteral("FormFeiertag")}, [] { return CommandReady("MenuFeiertag"); })) {
        const bool fill = options_.Fill;
        Command(
            "MenuFeiertag", QStringLiteral("FormFeiertag"),
            [this, fill](QWidget* holidays) {
                if (!fill)
                    return;
                QComboBox* sets = FormFeiertag->ComboSet();
                for (int i = 0; i < sets->count(); ++i) {
                    sets->setCurrentIndex(i);
                    emit sets->activated(i);
                    Settle();
                    if (FormFeiertag->ListBox()->count() > 0)
                        break;
                }
                Modal(
                    QStringLiteral("FormFeiertagSetNeu"), [=] { Click(holidays, "TntBitBtnSetCopy"); },
                    [](QWidget*) { FormFeiertagSetNeu->EditName()->setText(QStringLiteral("MY HOLIDAYS")); },
                    [](QWidget* name) { Click(name, "TntBitBtnOK"); });
                if (FormFeiertag->ListBox()->count() > 0)
                    FormFeiertag->ListBox()->setCurrentRow(0);
            },
            [this](QWidget* holidays) {
                Modal(QStringLiteral("FormFeiertagNeu"), [=] { Click(holidays, "TntBitBtnNew"); });
                Modal(QStringLiteral("FormFeiertagNeu-change"), [=] { Click(holidays, "TntBitBtnChange"); });
            });
        if (FrameDate != nullptr && FrameDate->OnErsteKalenderFrage)
            Modal(QStringLiteral("FormFeiertagSetFrage"), FrameDate->OnErsteKalenderFrage);
        // Reached while a date entry's kind is being picked; opened as that
        // pick opens it.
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
        [](QWidget* copy) { Click(copy, "TntBitBtnExecute"); });
    Command("MenuPasteProgram", QStringLiteral("FormCopyProgram-paste"));
    Command("MenuAbout", QStringLiteral("FormAboutBox"));
    if (UseTypeFor({QStringLiteral("FormKNX")}, [] { return CommandReady("MenuKNXSettings"); }))
        Command("MenuKNXSettings", QStringLiteral("FormKNX"));
    if (UseTypeFor({QStringLiteral("FormSprachKestrom")}, [] { return CommandReady("MenuSprachKestrom"); }))
        Command("MenuSprachKestrom", QStringLiteral("FormSprachKestrom"));
    // The device choice of File > New, with nothing to save first.
    ProjektGeaendert = 0;
    Command("MenuNew", QStringLiteral("FormDevice"));

    Command("MenuPrintPreview", QStringLiteral("FormPrint-preview"));
    // A message as it comes: the save question of File > New, closed; the
    // messages are answered as before afterwards.
    const MeldungHandler answers = CurrentMeldungHandler();
    ProjektGeaendert = 1;
    SetMeldungHandler({});
    Command("MenuNew", QStringLiteral("FormMeldungen-save-question"));
    SetMeldungHandler(answers);
    ProjektGeaendert = 0;
}

void TWindowWalker::Modal(const QString& picture, const std::function<void()>& open,
    const std::function<void(QWidget*)>& prepare, const std::function<void(QWidget*)>& then)
{
    QWidget* below = QApplication::activeModalWidget();
    const QPointer<QTimer> poll = new QTimer(qApp);
    poll->setInterval(PollMs);
    const auto taken = std::make_shared<bool>(false);
    QObject::connect(poll, &QTimer::timeout, qApp, [=, this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == below)
            return;
        // A file choice that a window opens first is cancelled as a user
        // would; the window itself comes next. Once the window is visited,
        // whatever else comes up is closed, so that `open` returns.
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
        Visit(modal, picture, TWindowKind::Dialog);
        taken_.insert(modal->objectName());
        if (then)
            then(modal);
        Settle();
        if (modal->isVisible())
            Close(modal);
        poll->start();
    });
    poll->start();
    Before(picture);
    open();
    Settle();
    After(picture);
    // A window that did not come up leaves no watch behind for the next.
    if (poll != nullptr) {
        poll->stop();
        poll->deleteLater();
    }
    if (!*taken)
        missed_ << picture;
}

void TWindowWalker::Command(const char* action, const QString& picture, const std::function<void(QWidget*)>& prepare,
    const std::function<void(QWidget*)>& then)
{
    auto* a = MainForm->findChild<QAction*>(QString::fromLatin1(action));
    if (a == nullptr || !a->isEnabled()) {
        missed_ << picture;
        return;
    }
    Modal(picture, [a] { a->trigger(); }, prepare, then);
}

void TWindowWalker::PageButton(const QString& button, const QString& picture, const std::function<void(QWidget*)>& then)
{
    auto* b = PageButtonOf(button);
    if (b == nullptr) {
        missed_ << picture;
        return;
    }
    Modal(picture, [b] { b->click(); }, {}, then);
}

// A window a page's button opens: through the button where the page shows
// it, else through the routine the button calls (a button that waits in a
// closed section of its page, or for another setting).
void TWindowWalker::OpenedBy(
    const QString& button, void (*routine)(), const QString& picture, const std::function<void(QWidget*)>& then)
{
    if (PageButtonOf(button) != nullptr)
        PageButton(button, picture, then);
    else
        Modal(picture, routine, {}, then);
}

// Loads the rich project of the first type (the current one first, then the
// walker's) for which `ready` holds; names the pictures no type allows.
bool TWindowWalker::UseTypeFor(const QStringList& pictures, const std::function<bool()>& ready)
{
    if (UseTypeWhere(ready))
        return true;
    missed_ << pictures;
    return false;
}

bool TWindowWalker::UseTypeWhere(const std::function<bool()>& ready) const
{
    if (ready())
        return true;
    for (const int type : types_) {
        LoadRichProject(type);
        if (ready())
            return true;
    }
    return false;
}
