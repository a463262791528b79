#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    // Offscreen unless a test run names the window system (the key tests
    // that also run on an X server, where the keys are bound as a desktop
    // binds them).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
