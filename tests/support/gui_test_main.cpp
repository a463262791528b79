#include <QGuiApplication>

#include <gtest/gtest.h>

// For tests of layers that draw without widgets (the page renderer): fonts
// need a GUI application, windows are not allowed.
int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
