/*
 * Builds the device choice for a new project and turns that choice into a new project. The
 * constructor adds one radio button per device type to four family tabs and records them in
 * families_, in the order ManufactDevices gives the types, so a button's index maps to its type.
 * On showing, FormActivate selects the tab and button of the current project's device, or else the
 * family of Manufact. Every tab switch moves the single picture-and-data panel onto the new tab
 * and refills it through ShowDescription. OK fills DeviceInfo for SelectedType and reinitialises
 * the project through MainForm.
 */
#include "dialogs/device_dialog.h"
// Before the global window names, which its parameters would shadow.
#include "ui_device_dialog.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"
#include "shell/dialog_result.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "project/project_globals.h"
#include "io/settings.h"
#include "drawing/system_colors.h"
#include "texts/texts.h"
#include "texts/translation.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>

namespace {

// The results passed to done for OK and Cancel.
constexpr int ResultOk = DialogResult::Ok;
constexpr int ResultAbort = DialogResult::Cancel;

// The data sheet is one grid: a label and its value share a row, so a label
// that wraps in a long language takes its value down with it.
void AddRow(QGridLayout* sheet, const QString& label, const QString& value)
{
    // Rows by the count of cells: the row behind the last one takes the
    // spare height, which keeps the rows at the top at their wrapped height.
    const int row = sheet->count() / 2;
    // Column 0 gets the label and column 1 the value; the two object names tell a label cell from
    // a value cell.
    int column = 0;
    for (const QString& text : {label, value}) {
        auto* cell = new QLabel(text);
        cell->setWordWrap(true);
        cell->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        cell->setObjectName(column == 0 ? QStringLiteral("DataSheetLabel") : QStringLiteral("DataSheetValue"));
        sheet->addWidget(cell, row, column++);
    }
    // Each call resets the stretch its predecessor gave to this row. For example, the first call
    // gives row 1 a stretch of 1, and the second call sets row 1 back to 0 and gives row 2 the
    // stretch, so only the row after the last filled one grows.
    sheet->setRowStretch(row, 0);
    sheet->setRowStretch(row + 1, 1);
}

// An empty sheet; a grid keeps its row count once grown, so it is replaced.
QGridLayout* EmptySheet(QWidget* area)
{
    // The cells are deleted first, since deleting a layout leaves its widgets in place.
    qDeleteAll(area->findChildren<QLabel*>(Qt::FindDirectChildrenOnly));
    delete area->layout();
    // The old layout must be gone before this grid installs itself on area through its parent
    // constructor.
    auto* sheet = new QGridLayout(area);
    sheet->setContentsMargins(0, 0, 0, 0);
    sheet->setHorizontalSpacing(4);
    sheet->setVerticalSpacing(1);
    // The label and value columns share the width equally.
    sheet->setColumnStretch(0, 1);
    sheet->setColumnStretch(1, 1);
    return sheet;
}

// Empty for types without B channels; otherwise, for example, 4 B channels give "     (KVB4:   +
// 4)", which is appended to the channel and input counts.
QString KVB4Suffix(int type)
{
    if (DeviceChannelsB(type) == 0)
        return QString();
    return QStringLiteral("     (KVB4:   + ") + QString::number(DeviceChannelsB(type)) + QStringLiteral(")");
}

} // namespace

TFormDevice::TFormDevice(QWidget* parent)
    : TModalDialog(parent, DialogResult::Closed, DialogResult::Closed)
    , ui(std::make_unique<Ui::TFormDevice>())
{
    ui->setupUi(this);
    setModal(true);
    // The form file's size is kept fixed; the radio buttons below are placed by hand inside it.
    setFixedSize(size());
    // The data area gets its grid before any description is shown.
    EmptySheet(ui->DataSheet);

    // One shown family: its tab page, the number ManufactDevices is asked with, and its fixed
    // caption.
    struct Family {
        QWidget* Sheet;
        int Manufact;
        const char* Caption;
    };
    const std::array<Family, 4> shown = {{
        {ui->TntTabSheetQLM, 4, "QLM"},
        {ui->TntTabSheetVNXL, 5, "VNX50sp+"},
        {ui->TntTabSheetVNXA, 6, "VNX Astro"},
        {ui->TntTabSheetOSKNX, 7, "KNX"},
    }};
    QTabWidget* pages = ui->TntPageControlDevice;
    // Buttons end 20 pixels short of the panel's left edge, since the panel is moved onto
    // whichever tab is active.
    const int panelLeft = ui->PanelShowDevice->x();
    for (const Family& f : shown) {
        TFamilyTab tab{f.Sheet, f.Manufact, f.Caption, {}};
        // i counts from 1, so the first button is the checked one and buttons stand two heights
        // apart. With a height of 20, the buttons sit at y 40, 80, 120.
        int i = 1;
        for (const int type : ManufactDevices(f.Manufact)) {
            auto* b = new QRadioButton(GetDeviceName(type), f.Sheet);
            b->setObjectName(QStringLiteral("RadioButton%1").arg(type));
            const int h = b->sizeHint().height();
            b->setGeometry(20, i * 2 * h, panelLeft - 20 - 20, h);
            b->setChecked(i == 1);
            // clicked, not toggled, so the checks set in code by FormActivate cause no refresh
            // here; ShowPanelOnActiveTab does that refresh.
            connect(b, &QRadioButton::clicked, this, &TFormDevice::ShowDescription);
            tab.Buttons.push_back(b);
            ++i;
        }
        // families_ keeps the order of shown; ActiveFamily, SelectedType and FormActivate search
        // it.
        families_.push_back(std::move(tab));
    }
    TabCaptionsSetzen();
    // The other family pages are only hidden and stay in the tab widget.
    for (QWidget* hidden : {ui->TntTabSheetKelvara, ui->TntTabSheetNocta, ui->TntTabSheetVordana, ui->TntTabSheetPWX,
             ui->TntTabSheetOEM})
        pages->setTabVisible(pages->indexOf(hidden), false);

    // Connected after the setup above, so building and hiding tabs calls no PageChanged.
    connect(pages, &QTabWidget::currentChanged, this, &TFormDevice::PageChanged);
    connect(ui->TntBitBtnOK, &QPushButton::clicked, this, &TFormDevice::TntBitBtnOKClick);
    connect(ui->TntBitBtnAbort, &QPushButton::clicked, this, [this] { done(ResultAbort); });
}

TFormDevice::~TFormDevice() = default;

void TFormDevice::TabCaptionsSetzen()
{
    // The family names are product names and stay as they are.
    QTabWidget* pages = ui->TntPageControlDevice;
    // Every caption is cleared first, so hidden pages and the captions retranslateUi restores are
    // blank; then only the four families get their fixed names.
    for (int i = 0; i < pages->count(); ++i)
        pages->setTabText(i, QString());
    for (const TFamilyTab& f : families_)
        pages->setTabText(pages->indexOf(f.Sheet), QString::fromLatin1(f.Caption));
}

// nullptr when the current page is none of the four families.
const TFormDevice::TFamilyTab* TFormDevice::ActiveFamily() const
{
    const QWidget* current = ui->TntPageControlDevice->currentWidget();
    for (const TFamilyTab& f : families_)
        if (f.Sheet == current)
            return &f;
    return nullptr;
}

int TFormDevice::SelectedType() const
{
    const TFamilyTab* f = ActiveFamily();
    if (f == nullptr)
        return 0;
    const auto types = ManufactDevices(f->Manufact);
    // Both lists are walked together up to the shorter one; the i-th button stands for the i-th
    // type of the family.
    for (size_t i = 0; i < f->Buttons.size() && i < types.size(); ++i)
        if (f->Buttons[i]->isChecked())
            return types[i];
    return 0;
}

void TFormDevice::FormActivate()
{
    QTabWidget* pages = ui->TntPageControlDevice;
    // Blocked so the page switches below don't each refresh the panel; the refresh is done once at
    // the end.
    const QSignalBlocker block(pages);
    // With a project status other than 0, DeviceInfo.Typ is looked up in each family, and the
    // first family that holds it is selected.
    const bool hasProject = MainForm != nullptr && MainForm->ProjektStatus() != 0;
    bool chosen = false;
    if (hasProject) {
        for (const TFamilyTab& f : families_) {
            const auto types = ManufactDevices(f.Manufact);
            const auto it = std::find(types.begin(), types.end(), static_cast<int>(DeviceInfo.Typ));
            if (it == types.end())
                continue;
            pages->setCurrentWidget(f.Sheet);
            const auto pos = static_cast<size_t>(it - types.begin());
            // A type whose position lies beyond the created buttons selects the tab but checks no
            // button.
            if (pos < f.Buttons.size())
                f.Buttons[pos]->setChecked(true);
            chosen = true;
            break;
        }
    }
    // Falls back to the family numbered like the global Manufact and leaves its buttons as they
    // are; if no family matches, the current tab stays.
    if (!chosen) {
        for (const TFamilyTab& f : families_)
            if (f.Manufact == Manufact)
                pages->setCurrentWidget(f.Sheet);
    }
    // Called directly because the tab widget's signals are blocked above.
    ShowPanelOnActiveTab();
}

void TFormDevice::PageChanged()
{
    ShowPanelOnActiveTab();
}

void TFormDevice::ShowPanelOnActiveTab()
{
    QTabWidget* pages = ui->TntPageControlDevice;
    // The active tab is drawn highlighted.
    for (int i = 0; i < pages->count(); ++i)
        pages->tabBar()->setTabTextColor(
            i, i == pages->currentIndex() ? SysColor(SystemColor::Highlight) : SysColor(SystemColor::WindowText));
    // The one panel is reparented onto the active page. Its geometry is saved first and set again
    // because geometry is relative to the parent, and setParent hides a widget, hence show.
    QFrame* panel = ui->PanelShowDevice;
    const QRect geometry = panel->geometry();
    panel->setParent(pages->currentWidget());
    panel->setGeometry(geometry);
    panel->show();
    // Refills the picture and sheet for the button checked on the new tab.
    ShowDescription();
}

void TFormDevice::ShowDescription()
{
    const int t = SelectedType();
    QLabel* image = ui->ImageDevice;
    const QString picture = AppDir + QStringLiteral("Picture/") + DeviceFileStem(t) + QStringLiteral(".bmp");
    QPixmap pixmap;
    if (t != 0 && QFile::exists(picture) && pixmap.load(picture))
        image->setPixmap(pixmap.scaled(image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        image->clear();

    // Cleared before the early return, so no selection leaves an empty sheet.
    QGridLayout* sheet = EmptySheet(ui->DataSheet);
    if (t == 0)
        return;
    const uint32_t flags = DeviceFlags(t);
    // Tariff types show no channel count.
    if (!(flags & FlagA::Tariff))
        AddRow(sheet, tr_("Channels"), QString::number(DeviceChannels(t)) + KVB4Suffix(t));
    // The time switch row appears only for types with memory locations. The first matching flag
    // below wins, and an astro-class type adds no row.
    if (DeviceMemLocations(t) != 0) {
        AddRow(sheet, tr_("Memory Locations"), QString::number(DeviceMemLocations(t)));
        if (flags & FlagA::TwilightIntegrated) {
            AddRow(sheet, tr_("Time Switch"), tr_("Integrated"));
        } else if (flags & FlagA::AstroClass) {
        } else if (flags & FlagA::YearlyAstroClass) {
            AddRow(sheet, tr_("Time Switch"), tr_("Yearly Program"));
            // An empty label continues the Time Switch entry above it.
            AddRow(sheet, QString(), tr_("Astro Program"));
        } else if (flags & FlagA::Tariff) {
            AddRow(sheet, tr_("Time Switch"), tr_("Yearly Program"));
        } else if (flags & FlagA::WeeklyClass) {
            AddRow(sheet, tr_("Time Switch"), tr_("Weekly Program"));
        }
    }
    // Pulse and cycle kinds take their labels from SZArtText.
    if (DeviceChannelKind(t) & KindBits::Pulses)
        AddRow(sheet, SZArtText(1), tr_("Integrated"));
    if (DeviceChannelKind(t) & KindBits::Cycles)
        AddRow(sheet, SZArtText(2), tr_("Integrated"));
    if (DeviceFlags2(t) & FlagB::SpecialDateEntries)
        AddRow(sheet, tr_("Extra Programs"), QString::number(DeviceExtraPrograms(t)));
    const uint32_t sensor = DeviceSensorFlags(t);
    if (sensor & SensorBits::AnalogLight) {
        AddRow(sheet, tr_("Brightness Range"), QStringLiteral("1-2.000 lx"));
        AddRow(sheet, tr_("Light Sensor"), tr_("Analog"));
    }
    if (sensor & SensorBits::DigitalLight) {
        AddRow(sheet, tr_("Brightness Range"), QStringLiteral("1-99.000 lx"));
        AddRow(sheet, tr_("Light Sensor"), tr_("Digital"));
    }
    if (sensor & SensorBits::RadioClockA)
        AddRow(sheet, tr_("Radio-Controlled"), tr_("Optional"));
    // The second radio clock bit shows the same row in parentheses.
    if (sensor & SensorBits::RadioClockB)
        AddRow(sheet, QStringLiteral("(") + tr_("Radio-Controlled"), tr_("Optional") + QStringLiteral(")"));
    if (sensor & SensorBits::RadioTime) {
        AddRow(sheet, tr_("Radio Controlled Time"), tr_("Optional"));
    }
    // External inputs get the same B-channel suffix as channels.
    if (DeviceExtInputs(t) != 0)
        AddRow(sheet, tr_("External Inputs"), QString::number(DeviceExtInputs(t)) + KVB4Suffix(t));
    if (flags & FlagA::LanModule)
        AddRow(sheet, QString(), QStringLiteral("LAN-Modul"));
    if (flags & FlagA::Knx)
        AddRow(sheet, QString(), QStringLiteral("KNX"));
}

void TFormDevice::TntBitBtnOKClick()
{
    const int t = SelectedType();
    // Without a selection or a main window, OK keeps the dialog open.
    if (t == 0 || MainForm == nullptr)
        return;
    // DeviceInfo is filled before the main window initialises and refreshes the project; then
    // status 2 is set and the dialog closes with OK.
    BuildDeviceInfo(t, DeviceInfo);
    MainForm->ProjektInitialisieren(0);
    MainForm->ProjektAktualisieren();
    MainForm->SetProjektStatus(2);
    done(ResultOk);
}

void TFormDevice::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The tab captions and device names are not translated.
        ui->retranslateUi(this);
        // retranslateUi also writes the form's own tab captions, so they are reset here.
        TabCaptionsSetzen();
        // The sheet's translated labels are rebuilt only while the dialog is on screen; otherwise
        // showEvent rebuilds them.
        if (isVisible())
            ShowDescription();
    }
    QDialog::changeEvent(event);
}

void TFormDevice::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs after the base show, so each opening preselects from the current project.
    FormActivate();
}
