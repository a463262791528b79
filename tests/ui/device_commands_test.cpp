// The memory-key and LAN commands as a user reaches them: through the File
// menu, with the emulated key of PLEXA_EMULATED_KEY behind the transfer
// window, the questions answered in advance.

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "emulated_key_fixture.h"
#include "image/eeprom_layout.h"
#include "image/image_builder.h"
#include "modal_driver.h"
#include "menu_picks.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"
#include "project/tariff.h"
#include "projectfile/project_file_writer.h"
#include "rules/memory_count.h"
#include "rules/sz_rules.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/prompts.h"
#include "print/form_print.h"
#include "transfer/form_usb.h"
#include "usb/usb_emulated_key.h"
#include "usb/usb_kit.h"

#include <QDateTime>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <deque>
#include <functional>

namespace {

class DeviceCommandsTest : public EmulatedKeyWindowTest {
protected:
    static QAction* Action(const char* name) { return MainForm->findChild<QAction*>(QString::fromLatin1(name)); }
    static QMenu* Menu(const char* name) { return MainForm->findChild<QMenu*>(QString::fromLatin1(name)); }
    static QToolButton* Button(const char* name)
    {
        return MainForm->findChild<QToolButton*>(QString::fromLatin1(name));
    }
    static QWidget* Sheet(const char* name) { return MainForm->findChild<QWidget*>(QString::fromLatin1(name)); }

    // Opens the menu on the menu bar and clicks its item, as a user does.
    static void Choose(QMenu* menu, QAction* item) { ChooseFromMenuBar(MainForm, {menu}, item); }
    void Open(const QString& path)
    {
        files.OpenAnswer = path;
        Choose(Menu("MenuFile"), Action("MenuOpen"));
    }
    void SaveAs(const QString& path)
    {
        files.SaveAnswer = path;
        Choose(Menu("MenuFile"), Action("MenuSaveAs"));
    }
    static void Program() { Choose(Menu("MenuFile"), Action("MenuKestromWrite")); }
    static void Read() { Choose(Menu("MenuFile"), Action("MenuKestromRead")); }
    static TEmulatedUsbKit& Key()
    {
        auto* kit = dynamic_cast<TEmulatedUsbKit*>(&ProgramUsbKit());
        if (kit == nullptr)
            throw std::runtime_error("no emulated key");
        return *kit;
    }

    static QString Sample(int device)
    {
        return QStringLiteral(PLEXA_SOURCE_DIR "/tests/files/data/device_%1.pxa").arg(device);
    }

};

// More switching entries on channel 1 than the device has memory for.
void Overfill()
{
    for (int i = 0; i <= DeviceInfo.Speicher; ++i) {
        TSchaltzeit e;
        e.Zu = 1;
        e.Ze = TZeit{i / 60 % 24, i % 60, 0};
        e.We = uint8_t(1u << (1 + i % 7));
        Data.K[1].P[0].SZ.push_back(e);
    }
}

// A project file as "section/key" -> value.
QMap<QString, QByteArray> ProjectValues(const QString& path)
{
    QMap<QString, QByteArray> values;
    QString section;
    for (const QByteArray& raw : ReadTestFile(path).split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            section = QString::fromLatin1(line.mid(1, line.size() - 2));
        } else if (const qsizetype eq = line.indexOf('='); eq > 0) {
            values.insert(section + u'/' + QString::fromLatin1(line.left(eq)), line.mid(eq + 1));
        }
    }
    return values;
}

// What a project file holds that comes back otherwise from the memory key:
// - not in the image at all: the file's program version, the project texts
//   (title, description, customer, creator; channel names on devices without
//   a name block), the simulation's evaluation settings, the settings and
//   channel values a device's image has no room for (extension module,
//   channel combination, summer-time display switch, external inputs,
//   signalling targets, the astro interval of devices without one);
// - held coarser: date-entry and changeover times to the hour, lux values in
//   the device's steps, the own astro table's times in its steps, names
//   (favourites, own tables, channel devices) in 7-bit letters, the astro
//   mode and interval packed into one byte (mode 3 comes back as mode 2 with
//   interval 1);
// - refilled on reading from the summer/winter rule the image names
//   (message 3002), and the own table's dates as month and day only.
const QRegularExpression HeldOtherwise(QStringLiteral("^("
    "Ident/Version|Projekt/(Na|BeLen|Be\\d+|Ku|KuAdLen|KuAd\\d+|Er|ErAdLen|ErAd\\d+|Channel\\d+|ChDevice\\d+)"
    "|Simu\\d*/.*|DataS/(Erw|Kombi|UTag|Osr)|DataS\\d+E/.*|DataS\\d+S/Sk|Data\\d+A/(AZ|IM|IZ|Mo)"
    "|Data\\d+S\\d+DB\\d+/(St|Et)|DataS/UZeit|Data\\d+L/L\\d+|DataAstroTab/T\\d+[AU]"
    "|(DataF\\d+|DataSWTab|DataAstroTab)/Na"
    "|DataS/(SWS|SSW|SSt|SWo|SWEr|SSEr|SSSt|SSWo)|DataSWTab/R\\d+(SD|WD)"
    ")$"));

// The values that differ, but for those the pattern names; "" when none.
std::string Differences(const QString& original, const QString& read, const QRegularExpression& except)
{
    const auto a = ProjectValues(original);
    const auto b = ProjectValues(read);
    QStringList keys = a.keys() + b.keys();
    keys.removeDuplicates();
    QStringList differ;
    for (const QString& key : keys) {
        if (except.isValid() && !except.pattern().isEmpty() && except.match(key).hasMatch())
            continue;
        if (a.value(key, "<none>") != b.value(key, "<none>"))
            differ << key + QStringLiteral(": ") + QString::fromLatin1(a.value(key, "<none>")) + QStringLiteral(" -> ")
                + QString::fromLatin1(b.value(key, "<none>"));
    }
    return differ.join(u'\n').toStdString();
}

TEST_F(DeviceCommandsTest, ProgramThenReadGivesBackTheProjectForEveryOfferedDevice)
{
    for (const int device : {68, 69, 46, 47, 72, 73, 70, 71, 43}) {
        SCOPED_TRACE(device);
        Open(Sample(device));
        ASSERT_EQ(DeviceInfo.Typ, device);
        // A read project comes tidied; so is the original.
        OptimizeAll(Data);
        NormalizePerfProgram();
        MainForm->ProjektAktualisieren();
        const QString original = TempPath(QStringLiteral("original_%1.PXA").arg(device));
        SaveAs(original);

        QString previous = original;
        for (const int pass : {1, 2}) {
            SCOPED_TRACE(pass);
            asked.clear();
            Program();
            EXPECT_EQ(asked, std::vector<int>{1002}) << "only the overwrite question";
            // Another project is open when the key is read back.
            const int other = device == 68 ? 69 : 68;
            Open(Sample(other));
            ASSERT_EQ(DeviceInfo.Typ, other);
            asked.clear();
            Read();
            if (pass == 1)
                std::erase(asked, 3002); // the sample's summer/winter dates are not the rule's
            EXPECT_EQ(asked, std::vector<int>{});
            EXPECT_EQ(DeviceInfo.Typ, device);
            EXPECT_EQ(ProjektGeaendert, 0);
            EXPECT_EQ(MainForm->windowTitle(), QStringLiteral("  Plexa V2")) << "a read project has no file name";
            const QString read = TempPath(QStringLiteral("read%1_%2.PXA").arg(pass).arg(device));
            SaveAs(read);
            // The first trip loses what the image does not hold; a project read
            // from the key survives the next trip whole.
            EXPECT_EQ(Differences(previous, read, pass == 1 ? HeldOtherwise : QRegularExpression()), "");
            previous = read;
        }
    }
    // The README's promise: the key file holds what was written last.
    EXPECT_EQ(QFileInfo(keyFile).size(), 65536);
}

TEST_F(DeviceCommandsTest, AFailedTransferShowsItsMessageAndLeavesTheProject)
{
    Open(Sample(69));
    Program();
    Open(Sample(72));
    const TData before = Data;
    const TDeviceInfo deviceBefore = DeviceInfo;
    const QString titleBefore = MainForm->windowTitle();
    struct Case {
        const char* what;
        bool read;
        TKeyFaults faults;
        int message;
    };
    const auto faults = [](auto set) {
        TKeyFaults f;
        set(f);
        return f;
    };
    const Case cases[] = {
        // Reads first: a failed programming leaves the key half-written.
        {"stalled, read", true, faults([](TKeyFaults& f) { f.StallAtReport = 5; }), 104},
        {"refused, read", true, faults([](TKeyFaults& f) { f.RefuseAddress = 3; }), 102},
        {"corrupted, read", true,
            faults([](TKeyFaults& f) {
                f.CorruptAddress = 5; // the header's kind byte
                f.CorruptAlways = true;
            }),
            120},
        {"stalled, program", false, faults([](TKeyFaults& f) { f.StallAtReport = 5; }), 104},
        {"refused, program", false, faults([](TKeyFaults& f) { f.RefuseAddress = 3; }), 102},
        {"corrupted, program", false,
            faults([](TKeyFaults& f) {
                f.CorruptAddress = 12;
                f.CorruptAlways = true;
            }),
            102},
        {"unplugged, read", true, faults([](TKeyFaults& f) { f.OpenFailures = -1; }), 101},
        {"unplugged, program", false, faults([](TKeyFaults& f) { f.OpenFailures = -1; }), 101},
        // The key stays away once pulled out: last.
        {"pulled out half-way, read", true, faults([](TKeyFaults& f) { f.UnplugAfterReports = 40; }), 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Key().SetFaults(c.faults);
        // A stall is found after 11 ticks without progress; short ticks keep
        // the six attempts short.
        const bool stall = c.faults.StallAtReport > 0;
        FormUSB->TimerUSB()->setInterval(stall ? 5 : USBTickMs);
        asked.clear();
        c.read ? Read() : Program();
        EXPECT_EQ(asked, (c.read ? std::vector<int>{c.message} : std::vector<int>{1002, c.message}));
        EXPECT_TRUE(Data == before);
        EXPECT_EQ(DeviceInfo, deviceBefore);
        EXPECT_EQ(MainForm->windowTitle(), titleBefore);
    }
    FormUSB->TimerUSB()->setInterval(USBTickMs);
    Key().SetFaults({});
}

TEST_F(DeviceCommandsTest, AnImageTheParserRefusesLeavesTheProject)
{
    Open(Sample(68));
    Program();
    // The key's program chain of channel 1 runs in a circle; its checksums
    // are right, so only the parser finds out, after it has begun.
    WriteImageWord(EepromLayout.ProgStart, 0);
    SetEepromByte(EepromLayout.TotalSumAddr, TotalChecksum(68));
    if (LayoutTraits[LayoutClass(68)].HeaderPartSum)
        SetEepromByte(EepromLayout.TotalSumAddr - 1, HeaderAreaChecksum(68));
    if (LayoutTraits[LayoutClass(68)].ProgramPartSum)
        SetEepromByte(EepromLayout.PartSumAddr, ProgramAreaChecksum(68));
    ASSERT_TRUE(CheckTotalChecksum() && CheckPartChecksums());
    // The file is the key.
    WriteTestFile(keyFile, QByteArray(reinterpret_cast<const char*>(EepromImage.data()), ReadTestFile(keyFile).size()));

    Open(Sample(72));
    ProjektGeaendert = 1; // changed, and the save question answered No
    const TData before = Data;
    const TProjekt textsBefore = ProjektInfo;
    const QString titleBefore = MainForm->windowTitle();
    answers = {7};
    asked.clear();
    Read();
    EXPECT_EQ(asked, (std::vector<int>{2001, 123}));
    EXPECT_TRUE(Data == before);
    EXPECT_EQ(DeviceInfo.Typ, 72);
    EXPECT_TRUE(ProjektInfo == textsBefore);
    EXPECT_EQ(MainForm->windowTitle(), titleBefore);
    EXPECT_EQ(ProjektGeaendert, 1) << "still unsaved";
}

TEST_F(DeviceCommandsTest, AKeyFileOfTheWrongSizeIsRefusedWithItsReason)
{
    WriteTestFile(keyFile, QByteArray(1000, '\xFF'));
    Open(Sample(68));
    const TData before = Data;
    QString shown;
    {
        ModalDriver driver;
        driver.Then([&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                shown = box->text();
            modal->close();
        });
        asked.clear();
        Read();
        EXPECT_TRUE(driver.Done());
    }
    EXPECT_TRUE(shown.contains(keyFile)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("1000 bytes"))) << shown.toStdString();
    EXPECT_EQ(asked, std::vector<int>{}) << "no transfer, so no transfer message";
    EXPECT_TRUE(Data == before);
    EXPECT_EQ(ReadTestFile(keyFile).size(), 1000) << "the file is left as it was";

    // Mended, the file is taken up without a restart.
    QFile::remove(keyFile);
    Program();
    EXPECT_EQ(asked, std::vector<int>{1002});
    EXPECT_EQ(QFileInfo(keyFile).size(), 65536);
}

TEST_F(DeviceCommandsTest, TheKeyFileIsReadAtEachTransferAndNeverWrittenByARead)
{
    Open(Sample(68));
    Program();
    const QByteArray key68 = ReadTestFile(keyFile);
    Open(Sample(72));
    Program();
    const QByteArray key72 = ReadTestFile(keyFile);
    ASSERT_NE(key68, key72);

    // Replaced on disk between two reads: the read finds the new file, and
    // leaves it byte for byte.
    WriteTestFile(keyFile, key68);
    const QDateTime written = QFileInfo(keyFile).lastModified();
    Read();
    EXPECT_EQ(DeviceInfo.Typ, 68);
    EXPECT_EQ(ReadTestFile(keyFile), key68);
    EXPECT_EQ(QFileInfo(keyFile).lastModified(), written);

    // An empty file is an erased key: reading it says so and keeps it empty;
    // a vanished file is read alike and not created.
    for (const bool vanished : {false, true}) {
        SCOPED_TRACE(vanished);
        if (vanished)
            QFile::remove(keyFile);
        else
            WriteTestFile(keyFile, {});
        asked.clear();
        Read();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0], 0);
        EXPECT_EQ(DeviceInfo.Typ, 68);
        EXPECT_EQ(QFileInfo::exists(keyFile), !vanished);
        EXPECT_EQ(QFileInfo(keyFile).size(), 0);
    }
}

TEST_F(DeviceCommandsTest, AKeyFileThatCannotBeWrittenIsAFailedTransferWithItsReason)
{
    Open(Sample(68));
    const QString folder = TempPath(QStringLiteral("keys"));
    struct Case {
        const char* what;
        QString path;
        std::function<void()> prepare;
        const char* reason; // a part of the message shown
        bool keepsFile; // the file exists before and stays as it was
    };
    const QString inFolder = folder + QStringLiteral("/key.bin");
    const Case cases[] = {
        {"read-only folder", inFolder,
            [&] {
                QDir().mkpath(folder);
                WriteTestFile(inFolder, QByteArray(8192, '\x11'));
                QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            },
            "cannot be written", true},
        {"read-only file", inFolder,
            [&] {
                QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
                WriteTestFile(inFolder, QByteArray(8192, '\x11'));
                QFile::setPermissions(inFolder, QFileDevice::ReadOwner);
            },
            "cannot be written", true},
        {"vanished folder", TempPath(QStringLiteral("gone/key.bin")), [] {}, "cannot be written", false},
        {"full device", QStringLiteral("/dev/full"), [] {}, "not a regular file", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        const QByteArray before = c.keepsFile ? ReadTestFile(c.path) : QByteArray();
        qputenv("PLEXA_EMULATED_KEY", QFile::encodeName(c.path));
        asked.clear();
        const QString shown = MessageShownBy([] { Program(); });
        EXPECT_TRUE(shown.contains(QString::fromLatin1(c.reason))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(c.path)) << shown.toStdString();
        EXPECT_EQ(asked, std::vector<int>{1002}) << "no message of success or other failure";
        if (c.keepsFile) {
            EXPECT_EQ(ReadTestFile(c.path), before);
        } else if (c.path != QStringLiteral("/dev/full")) {
            EXPECT_FALSE(QFileInfo::exists(c.path));
        }
    }
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// File > Print to a file that cannot be written: the user is told, and the
// menu reports nothing else.
TEST_F(DeviceCommandsTest, ThePrintMenuShowsAPrintThatFailed)
{
    Open(Sample(68));
    int dialogs = 0;
    FormPrint->SetPrintDialog([&dialogs](QPrinter& printer, int) {
        ++dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QStringLiteral("/dev/full"));
        return true;
    });
    const QString shown = MessageShownBy([] { Choose(Menu("MenuFile"), Action("MenuPrint")); });
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(shown.contains(QStringLiteral("Nothing was printed"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("/dev/full"))) << shown.toStdString();
}

TEST_F(DeviceCommandsTest, ProgrammingStopsAtTheFirstErrorOrAFullMemory)
{
    Open(Sample(68));
    // A date entry of extra program 2 whose end equals its begin.
    TDatumsBereich wrong = NewDBEntry();
    wrong.Ed = wrong.Sd;
    wrong.Et = wrong.St;
    Data.K[1].P[2].DB.push_back(wrong);
    MainForm->ProjektAktualisieren();
    const int faulty = int(Data.K[1].P[2].DB.size()) - 1;
    MainForm->SetActivePage(Sheet("TntTabSheetWeek"));
    asked.clear();
    Program();
    EXPECT_EQ(asked, std::vector<int>{50});
    EXPECT_EQ(MainForm->PageControl()->currentWidget(), Sheet("TntTabSheetSonder2"));
    EXPECT_EQ(AktKanal, 1);
    EXPECT_EQ(AktProgramm, 2);
    for (int i = 0; i <= faulty; ++i)
        EXPECT_EQ(Data.K[1].P[2].DB[i].Selected != 0, i == faulty) << i;
    EXPECT_EQ(Key().Opens(), 0) << "nothing is transferred";

    Data.K[1].P[2].DB.pop_back();
    Overfill();
    MainForm->ProjektAktualisieren();
    ASSERT_LT(FreeMemory(), 0);
    asked.clear();
    Program();
    EXPECT_EQ(asked, std::vector<int>{51});

    Data.K[1].P[0].SZ.resize(2);
    MainForm->ProjektAktualisieren();
    answers = {7};
    asked.clear();
    Program();
    EXPECT_EQ(asked, std::vector<int>{1002});
    EXPECT_EQ(Key().Opens(), 0) << "No writes nothing";
}

TEST_F(DeviceCommandsTest, LanExport)
{
    Open(Sample(68));
    // A name without extension gets ".eep"; the file is the whole chip.
    files.SaveAnswer = TempPath(QStringLiteral("lan"));
    asked.clear();
    Action("MenuExportLAN")->trigger(); // never shown in the menu
    EXPECT_EQ(asked, std::vector<int>{});
    EXPECT_EQ(files.LastFilter, QStringLiteral("LAN file (*.eep)"));
    EXPECT_EQ(files.LastTitle, QStringLiteral("Export LAN file"));
    const QByteArray lan = ReadTestFile(TempPath(QStringLiteral("lan.eep")));
    EXPECT_EQ(lan.size(), EepromHighestAddress(EepromLayout.ChipType) + 1);
    EXPECT_EQ(uint8_t(lan[5]), 0x82);
    EXPECT_EQ(uint8_t(lan[6]), 0x82);

    // An existing file that cannot be replaced: 140, and it stays as it was.
    const QString locked = WriteTestFile(TempPath(QStringLiteral("locked.eep")), "old");
    QFile::setPermissions(locked, QFileDevice::ReadOwner);
    files.SaveAnswer = locked;
    asked.clear();
    Action("MenuExportLAN")->trigger();
    EXPECT_EQ(asked, (std::vector<int>{1001, 140}));
    EXPECT_EQ(ReadTestFile(locked), QByteArray("old"));

    // An overfull project is refused before anything is built or asked.
    Overfill();
    MainForm->ProjektAktualisieren();
    ASSERT_LT(FreeMemory(), 0);
    files.SaveAsked = 0;
    asked.clear();
    Action("MenuExportLAN")->trigger();
    EXPECT_EQ(asked, std::vector<int>{51});
    EXPECT_EQ(files.SaveAsked, 0);
}

TEST_F(DeviceCommandsTest, ALanguageFileIsProgrammedFromTheExtrasMenu)
{
    // One text block: its length word, five text bytes, the closing 0xFF 0xFF.
    const QString file = WriteTestFile(TempPath(DeviceFileStem(68) + QStringLiteral("_test.txs")),
        QByteArray("\x07\x00TEXTS\xFF\xFF", 9));
    files.OpenAnswer = file;
    ModalDriver driver;
    driver.Click(QStringLiteral("TntBitBtnProgram")) // in the language-device window
        .Then([](QWidget*) {}); // the transfer window, if seen, runs to its end
    Choose(Menu("MenuExtras"), Action("MenuSprachKestrom"));
    EXPECT_EQ(files.OpenAsked, 1) << "the file choice opens at once";
    EXPECT_TRUE(driver.Seen.contains(QStringLiteral("FormSprachKestrom")));
    EXPECT_FALSE(driver.Seen.join(u',').contains(QStringLiteral("unexpected")));
    EXPECT_EQ(asked, std::vector<int>{});
    const std::vector<uint8_t> key = Key().Memory();
    EXPECT_EQ(key[5], 0x81);
    EXPECT_EQ(key[6], 0x81);
    EXPECT_EQ(key[8], 68 - 1);
}

TEST_F(DeviceCommandsTest, EveryCommandOfAFullDeviceIsEnabled)
{
    Open(Sample(43)); // a device with every page, simulation and KNX
    for (QAction* a : {Action("MenuNew"), Action("MenuOpen"), Action("MenuSave"), Action("MenuSaveAs"), Action("MenuKestromRead"),
             Action("MenuKestromWrite"), Action("MenuSprachKestrom"), Action("MenuExit"), Action("MenuPrint"),
             Action("MenuPrintPreview"), Action("MenuCopy"), Action("MenuPaste"), Action("MenuKNXRead"),
             Action("MenuSimulation"), Action("MenuAuswertung"), Action("MenuOptimize"), Action("MenuOptions"),
             Action("MenuSettings"), Action("MenuAbout"), Action("MenuPDF")})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    for (QToolButton* b : {Button("TntToolButtonPrint"), Button("TntToolButtonSimulation"),
             Button("TntToolButtonAuswertung"), Button("TntToolButtonSort"), Button("TntToolButtonOptimize")})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(Button("TntToolButtonKestromLesen")->isEnabled());
    EXPECT_TRUE(Button("TntToolButtonWriteKestrom")->isEnabled());
}

} // namespace
