#include "modal_driver.h"
#include "shell/dialog_result.h"
#include "shell/modal_dialog.h"
#include "window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// The driver's promise that a failed action ends its window: the test goes on
// to its end and fails instead of waiting in the window's exec() for good. A
// failing test cannot run inside a passing one, so each fault runs as a test
// of its own in a process of its own, which must end, fail and say why.

namespace {

constexpr char FaultsVariable[] = "PLEXA_MODAL_DRIVER_FAULTS";
// Far beyond a fault's normal run (at most 6 s, busy) and within the test's
// own time limit: a child still running then waits in a dialog.
constexpr int ChildWaitMs = 30000;

// A dialog run with exec() as the program's are, with a list to leave open
// and a button that runs a second dialog. refusing: Escape and the close box
// do nothing, as in a window that cannot stop what it does.
class FaultDialog : public TModalDialog {
public:
    explicit FaultDialog(const char* name, bool refusing = false)
        : TModalDialog(nullptr, DialogResult::Cancel, DialogResult::Closed), refusing_(refusing)
    {
        setObjectName(QString::fromLatin1(name));
        resize(300, 200);
        List = new QComboBox(this);
        List->addItems({QStringLiteral("one"), QStringLiteral("two")});
        List->move(10, 10);
        Open = new QPushButton(QStringLiteral("Open"), this);
        Open->move(10, 60);
    }
    void reject() override
    {
        if (!refusing_)
            TModalDialog::reject();
    }

    QComboBox* List;
    QPushButton* Open;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (refusing_)
            event->ignore();
        else
            TModalDialog::closeEvent(event);
    }

private:
    bool refusing_;
};

struct Fault {
    const char* Name;
    bool Refusing;
    // Queues the failing action on the driver of the dialog.
    std::function<void(ModalDriver&, FaultDialog&)> Queue;
    // What the failed test says, beside "exec returned" and no window left.
    std::vector<std::string> Says;
};

void PrintTo(const Fault& fault, std::ostream* os)
{
    *os << fault.Name;
}

const Fault Faults[] = {
    {"FatalCheck", false,
        [](ModalDriver& driver, FaultDialog&) {
            driver.Then([](QWidget*) { ASSERT_TRUE(false) << "a step of the flow"; });
        },
        {"the action on Outer failed; the window was ended"}},
    {"ListLeftOpen", false,
        [](ModalDriver& driver, FaultDialog& dialog) {
            driver.Then([&dialog](QWidget*) {
                dialog.List->showPopup();
                ADD_FAILURE() << "the list ignored the click";
            });
        },
        {"the action on Outer failed; the window was ended, and the windows over it: QComboBoxPrivateContainer"}},
    {"MessageLeftOpen", false,
        [](ModalDriver& driver, FaultDialog&) {
            driver.Then([](QWidget* modal) {
                auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Fault"), QStringLiteral("text"),
                    QMessageBox::Ok, modal);
                box->setObjectName(QStringLiteral("Box"));
                box->setAttribute(Qt::WA_DeleteOnClose);
                box->open();
                ADD_FAILURE() << "the message was not expected";
            });
        },
        {"the action on Outer failed; the window was ended, and the windows over it: Box"}},
    {"NestedDialogFails", false,
        [](ModalDriver& driver, FaultDialog& dialog) {
            auto inner = std::make_shared<FaultDialog>("Inner");
            QObject::connect(dialog.Open, &QPushButton::clicked, &dialog, [inner] { inner->exec(); });
            driver.Then([&dialog](QWidget*) {
                ModalDriver nested;
                nested.Then([](QWidget*) { ASSERT_TRUE(false) << "a step in the second dialog"; });
                QTest::mouseClick(dialog.Open, Qt::LeftButton);
            });
        },
        {"the action on Inner failed; the window was ended", "the action on Outer failed; the window was ended"}},
    {"MissingButton", false,
        [](ModalDriver& driver, FaultDialog&) { driver.Click(QStringLiteral("NoSuchButton")); },
        {"Outer has no button NoSuchButton", "the action on Outer failed; the window was ended"}},
    {"CloseRefused", true, [](ModalDriver& driver, FaultDialog&) { driver.CloseBox(); },
        {"Outer is still open after its close box", "the action on Outer failed; the window was ended"}},
};

// Only in the process that ModalDriverTest starts: there each fault fails.
class ModalDriverFaultTest : public UiTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(ModalDriverFaultTest, Fails)
{
    if (!qEnvironmentVariableIsSet(FaultsVariable))
        GTEST_SKIP() << "run by ModalDriverTest in a process of its own";
    FaultDialog dialog("Outer", GetParam().Refusing);
    {
        ModalDriver driver;
        GetParam().Queue(driver, dialog);
        const int result = dialog.exec();
        int shown = 0;
        for (const QWidget* w : QApplication::topLevelWidgets())
            shown += w->isVisible() ? 1 : 0;
        ADD_FAILURE() << "exec returned " << result << "; windows left open: " << shown;
    }
}

class ModalDriverTest : public ::testing::TestWithParam<Fault> {};

TEST_P(ModalDriverTest, AFailedActionEndsItsWindowAndTheTestFailsAtItsEnd)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(FaultsVariable), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=Faults/ModalDriverFaultTest.Fails/") + QString::fromLatin1(GetParam().Name)});
    ASSERT_TRUE(child.waitForStarted());
    const bool ended = child.waitForFinished(ChildWaitMs);
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    const std::string out = child.readAll().toStdString();
    ASSERT_TRUE(ended) << "the test waits in its dialog:\n" << out;
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << out;
    EXPECT_EQ(child.exitCode(), 1) << out;
    EXPECT_NE(out.find("exec returned"), std::string::npos) << out;
    EXPECT_NE(out.find("windows left open: 0"), std::string::npos) << out;
    for (const std::string& said : GetParam().Says)
        EXPECT_NE(out.find(said), std::string::npos) << said << " in\n" << out;
}

std::string FaultName(const ::testing::TestParamInfo<Fault>& info)
{
    return info.param.Name;
}

INSTANTIATE_TEST_SUITE_P(Faults, ModalDriverFaultTest, ::testing::ValuesIn(Faults), FaultName);
INSTANTIATE_TEST_SUITE_P(Faults, ModalDriverTest, ::testing::ValuesIn(Faults), FaultName);

} // namespace
