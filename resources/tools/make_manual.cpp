// Builds the user manual of one or more languages: starts the program's
// windows offscreen with a small sample project, takes a picture of each
// window the manual shows, and sets the manual's Markdown text with those
// pictures into an A4 PDF.
//
//   plexa_make_manual <picture folder> (<sprache> <manual.md> <manual.pdf>)...
//
// The pictures of each language go to "<picture folder>/<sprache>/", named
// after the window or page they show (for example "TntTabSheetWeek.png");
// the text refers to them by these names.

#include "devices/device_info.h"
#include "dialogs/device_dialog.h"
#include "dialogs/form_about_box.h"
#include "dialogs/form_copy_program.h"
#include "dialogs/form_option.h"
#include "dialogs/form_sort.h"
#include "dialogs/form_sowi_tab.h"
#include "holidays/form_feiertag.h"
#include "holidays/form_feiertag_db.h"
#include "holidays/form_feiertag_neu.h"
#include "holidays/holiday_commands.h"
#include "holidays/holiday_files.h"
#include "io/settings.h"
#include "print/form_print.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "project/simulation_records.h"
#include "project/tariff.h"
#include "shell/extras_commands.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/message_dialog.h"
#include "shell/program.h"
#include "shell/simulation_commands.h"
#include "simulation/form_auswertung.h"
#include "simulation/form_simulation.h"
#include "texts/translation.h"
#include "time/sowi_fill.h"
#include "transfer/form_knx.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPdfWriter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <map>

namespace {

// The window size of the pictures: the smallest screen the program is made for.
constexpr QSize WindowSize(1024, 700);
// Widest picture in the text, in the document's pixels (96 per inch): the
// text width of A4 with the 2 cm margins the document printer keeps.
constexpr qreal PictureWidth = 620;
constexpr int PdfResolution = 300;
// Message shown in the picture of a check that found an error.
constexpr int MessageProgramNotCorrect = 50;
// A device with tariff programs, for the picture of the tariff page, and
// one on the KNX bus, for the KNX window.
constexpr int TariffDevice = 37;
constexpr int KnxDevice = 43;
constexpr int LanguageGerman = 4;

using Pictures = std::map<QString, QImage>;

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// A working week and a weekend of channel 1, as an installer would enter
// them for a staircase light or a shop window.
void FillSampleProject()
{
    struct Sample {
        TZeit time;
        uint8_t state;
        uint8_t days;
    };
    constexpr uint8_t MondayToFriday = 0xF8;
    constexpr uint8_t Weekend = 0x06;
    const Sample samples[] = {{TZeit{6, 30, 0}, 1, MondayToFriday}, {TZeit{8, 0, 0}, 1, Weekend},
        {TZeit{18, 15, 0}, 0, MondayToFriday}, {TZeit{22, 0, 0}, 0, Weekend}};
    auto& entries = Data.K[1].P[0].SZ;
    entries.clear();
    for (const Sample& s : samples) {
        TSchaltzeit e = NewSZEntry();
        e.Ty = SZKindPoint;
        e.Zu = s.state;
        e.Ze = s.time;
        e.We = s.days;
        entries.push_back(e);
    }
    // Special program 1 runs over the coming turn of the year.
    const auto year = static_cast<uint16_t>(QDate::currentDate().year());
    constexpr uint16_t December = 12;
    constexpr uint16_t January = 1;
    TDatumsBereich range = NewDBEntry();
    range.Ty = DBKindFixed;
    range.Sd = TDatum{year, December, 24};
    range.St = TZeit{0, 0, 0};
    range.Ed = TDatum{static_cast<uint16_t>(year + 1), January, 6};
    range.Et = TZeit{0, 0, 0};
    Data.K[1].P[1].DB = {range};
    // A 60 W lamp on a two-tariff supply, high tariff from 6:00 to 22:00.
    SimuWerte.Kanal[1].Po = 60;
    SimuWerte.PH = 0.32;
    SimuWerte.PN = 0.24;
    SimuWerte.ZS = TZeit{6, 0, 0};
    SimuWerte.ZE = TZeit{22, 0, 0};
    // An own summer/winter table filled with the European rule: the last
    // Sunday of March (2:00 to 3:00) and of October (3:00 to 2:00).
    constexpr int32_t LastWeek = 5;
    constexpr int32_t Sunday = 6;
    TSoWiRegel europe;
    europe.SWEr = SoWiRegelWochentag;
    europe.SWS = TDatum{0, 3, LastWeek};
    europe.SSt = TZeit{2, 0, 0};
    europe.SWo = Sunday;
    europe.SSEr = SoWiRegelWochentag;
    europe.SSW = TDatum{0, 10, LastWeek};
    europe.SSSt = TZeit{2, 0, 0};
    europe.SSWo = Sunday;
    SoWiTabFuellen(Data.Setting.SoWiTab, SoWiFuellEigeneRegel, europe, ErstesJahr, LetztesJahr, "EU");
    ProjektInfo.Na = "Hotel Alpina";
    ProjektInfo.Ku = QStringLiteral("Hotel Alpina");
}

// Opens a modal window through the routine a user's command runs, sets it
// up as the picture wants it once it is up, takes its picture and closes it
// again. A routine that shows some other window instead (a message) gets
// that window closed and leaves no picture, so that the manual is not made
// with a hole.
QImage GrabModal(QDialog& dialog, const std::function<void()>& open, const std::function<void()>& prepare = {})
{
    QImage picture;
    QTimer::singleShot(100, &dialog, [&] {
        Settle();
        if (dialog.isVisible()) {
            if (prepare) {
                prepare();
                Settle();
            }
            picture = dialog.grab().toImage();
            dialog.reject();
        } else if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            std::fprintf(stderr, "%s did not open\n", qPrintable(dialog.objectName()));
            other->reject();
        }
    });
    open();
    return picture;
}

QImage GrabModal(QDialog& dialog)
{
    return GrabModal(dialog, [&] { dialog.exec(); });
}

// The simulation over a week shows the working days beside the weekend.
void SimulateOneWeek()
{
    constexpr int OneWeek = 4;
    if (auto* zoom = FormSimulation->findChild<QComboBox*>(QStringLiteral("TntComboBoxZoom"))) {
        zoom->setCurrentIndex(OneWeek);
        emit zoom->activated(OneWeek);
    }
}

// A holiday of an own set as a user would add it: the Monday after Whitsun.
TFeiertag SampleHoliday()
{
    constexpr int32_t WhitMondayAfterEaster = 50;
    TFeiertag h = NewHoliday();
    h.Ty = HolidayEaster;
    h.Na = Sprache == LanguageGerman ? QStringLiteral("Pfingstmontag") : QStringLiteral("Whit Monday");
    h.SO = WhitMondayAfterEaster;
    h.EO = WhitMondayAfterEaster + 1;
    return h;
}

// The predefined holiday set of the manual's language is the current one.
void ChooseHolidaySet()
{
    const QString name = Sprache == LanguageGerman ? QStringLiteral("Deutschland") : QStringLiteral("England and Wales");
    const qsizetype found = HolidayTemplateNames.indexOf(name);
    if (TemplateH && found >= 0)
        IndexH = static_cast<int32_t>(HolidaySetNames.size() + found);
}

// The dialogs of the Edit, Extras and Help menus, the holiday dialogs, the
// summer/winter table and the simulation windows, on the sample project.
void TakeDialogPictures(Pictures& pictures)
{
    TMainForm& form = *MainForm;
    pictures[QStringLiteral("FormSort")] = GrabModal(*FormSort, [&] { SortierenDialog(form); });
    pictures[QStringLiteral("FormCopyProgram")] = GrabModal(*FormCopyProgram, [&] { ProgrammKopierenDialog(form, true); });
    pictures[QStringLiteral("FormOption")] = GrabModal(*FormOption, [&] { OptionenDialog(form, false); });
    pictures[QStringLiteral("FormOptionProgram")] = GrabModal(*FormOption, [&] { OptionenDialog(form, true); });
    pictures[QStringLiteral("FormAboutBox")] = GrabModal(*FormAboutBox, [&] { InfoDialog(form); });
    ChooseHolidaySet();
    pictures[QStringLiteral("FormFeiertag")] = GrabModal(*FormFeiertag, [&] { FeiertagBefehl(form); });
    FormFeiertagNeu->setWindowTitle(tr_("Change Public Holiday"));
    FormFeiertagNeu->AktFeiertag = SampleHoliday();
    pictures[QStringLiteral("FormFeiertagNeu")] = GrabModal(*FormFeiertagNeu);
    pictures[QStringLiteral("FormFeiertagDB")] = GrabModal(*FormFeiertagDB);
    pictures[QStringLiteral("FormSoWiTab")] = GrabModal(*FormSoWiTab, [] { ShowSoWiTab(); });
    pictures[QStringLiteral("FormSimulation")] = GrabModal(*FormSimulation, [&] { SimulationZeigen(form, FormSimulation); }, SimulateOneWeek);
    pictures[QStringLiteral("FormAuswertung")] = GrabModal(*FormAuswertung, [&] { SimulationZeigen(form, FormAuswertung); });
}

void NewProjectFor(int device)
{
    BuildDeviceInfo(device, DeviceInfo);
    MainForm->ProjektInitialisieren(0);
    MainForm->ProjektAktualisieren();
    Settle();
}

// The KNX window as File > KNX > Settings shows it, before it reaches for
// the server program.
void TakeKnxPicture(Pictures& pictures)
{
    NewProjectFor(KnxDevice);
    FormKNX->SetModus(TKnxMode::Settings);
    pictures[QStringLiteral("FormKNX")] = GrabModal(*FormKNX, [] { RunKnxTransfer(); });
}

// The tariff page of a tariff device, with a night tariff on its second
// program.
void TakeTariffPicture(Pictures& pictures)
{
    NewProjectFor(TariffDevice);
    TarifDaten.Prog[2].Na = Sprache == LanguageGerman ? QStringLiteral("NACHT") : QStringLiteral("NIGHT");
    TarifDaten.Prog[2].Ka1 = 2;
    MainForm->ProjektAktualisieren();
    QWidget* page = MainForm->Sheet(TSheet::Tarif);
    MainForm->SetActivePage(page);
    Settle();
    pictures[page->objectName()] = MainForm->grab().toImage();
}

Pictures TakePictures()
{
    Pictures pictures;
    MainForm->SpracheUebersetzen();
    // Started as after the first device choice: the pages are shown.
    MainForm->SetProjektStatus(2);
    if (!MainForm->Starten({}))
        return pictures;
    FillSampleProject();
    MainForm->ProjektAktualisieren();
    MainForm->resize(WindowSize);
    MainForm->show();
    Settle();

    QTabWidget* pages = MainForm->PageControl();
    for (int i = 0; i < pages->count(); ++i) {
        if (!pages->isTabVisible(i))
            continue;
        MainForm->SetActivePage(pages->widget(i));
        Settle();
        pictures[pages->widget(i)->objectName()] = MainForm->grab().toImage();
    }
    MainForm->SetActivePage(MainForm->Sheet(TSheet::Week));
    Settle();

    pictures[QStringLiteral("FormDevice")] = GrabModal(*FormDevice);
    FormPrint->PrintKind = 0;
    pictures[QStringLiteral("FormPrint")] = GrabModal(*FormPrint);
    FormMeldungen->SetMeldung(MessageProgramNotCorrect);
    pictures[QStringLiteral("FormMeldungen")] = GrabModal(*FormMeldungen);
    TakeDialogPictures(pictures);
    TakeKnxPicture(pictures);
    TakeTariffPicture(pictures);
    MainForm->hide();
    return pictures;
}

bool SavePictures(const Pictures& pictures, const QString& folder)
{
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return false;
    }
    for (const auto& [name, image] : pictures) {
        const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
        if (image.isNull() || !image.save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

// Puts the pictures the text names into the document, scaled down to the
// text width. A name without a picture is an error: the text would show a
// hole.
bool PlacePictures(QTextDocument& doc, const Pictures& pictures)
{
    for (const auto& [name, image] : pictures)
        doc.addResource(QTextDocument::ImageResource, QUrl(name + QStringLiteral(".png")), image);
    bool complete = true;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QString name = QFileInfo(format.name()).completeBaseName();
            const auto found = pictures.find(name);
            if (found == pictures.end()) {
                std::fprintf(stderr, "no picture %s\n", qPrintable(format.name()));
                complete = false;
                continue;
            }
            const QSizeF size = found->second.size();
            const qreal scale = std::min<qreal>(1.0, PictureWidth / size.width());
            format.setWidth(size.width() * scale);
            format.setHeight(size.height() * scale);
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    return complete;
}

// Air around headings and between paragraphs, which the Markdown reader
// leaves tight.
void SpaceBlocks(QTextDocument& doc)
{
    constexpr qreal HeadingTop = 14;
    constexpr qreal HeadingBottom = 4;
    constexpr qreal ParagraphBottom = 6;
    QTextCursor cursor(&doc);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (format.headingLevel() > 0) {
            format.setTopMargin(HeadingTop);
            format.setBottomMargin(HeadingBottom);
        } else if (block.textList() == nullptr) {
            // The lines of a code block stay together.
            const bool codeGoesOn = format.nonBreakableLines() && block.next().isValid()
                && block.next().blockFormat().nonBreakableLines();
            format.setBottomMargin(codeGoesOn ? 0 : ParagraphBottom);
        }
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
}

bool WriteManual(const QString& source, const QString& target, const Pictures& pictures)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(source));
        return false;
    }
    const QString text = QString::fromUtf8(file.readAll());
    QTextDocument doc;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(10);
    doc.setDefaultFont(font);
    doc.setMarkdown(text);
    if (!PlacePictures(doc, pictures))
        return false;
    SpaceBlocks(doc);
    const QString title = doc.firstBlock().text();

    // An old manual left behind by a failed write would pass for the new one.
    if (QFileInfo::exists(target) && !QFile::remove(target)) {
        std::fprintf(stderr, "cannot replace %s\n", qPrintable(target));
        return false;
    }
    QPdfWriter writer(target);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(PdfResolution);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Plexa V2"));
    doc.print(&writer);
    // The writer reports a failed file only through an empty or missing file.
    if (!QFileInfo(target).isFile() || QFileInfo(target).size() == 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    // Offscreen, with settings of its own: the builder's desktop and settings
    // stay untouched.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());

    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() < 4 || (args.size() - 1) % 3 != 0) {
        std::fprintf(stderr, "usage: plexa_make_manual <picture folder> (<language number> <manual.md> <manual.pdf>)...\n");
        return 2;
    }
    ApplyProgramLook();
    CreateForms();
    int result = 0;
    for (int i = 1; i + 2 < args.size(); i += 3) {
        bool ok = false;
        Sprache = args[i].toInt(&ok);
        if (!ok) {
            std::fprintf(stderr, "not a language number: %s\n", qPrintable(args[i]));
            result = 2;
            break;
        }
        const Pictures pictures = TakePictures();
        if (!SavePictures(pictures, args[0] + QLatin1Char('/') + args[i]) || !WriteManual(args[i + 1], args[i + 2], pictures)) {
            result = 1;
            break;
        }
    }
    DestroyForms();
    return result;
}
