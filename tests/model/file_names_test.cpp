// Which names already have an extension: the project, CSV and LAN commands
// all ask the same routine.

#include "io/file_names.h"

#include <gtest/gtest.h>

TEST(FileNamesTest, ExtensionAndDefaultExtension)
{
    struct Case {
        const char* name;
        const char* extension;
        const char* withDefault; // with ".csv" added when there is none
    };
    const Case cases[] = {
        {"report", "", "report.csv"},
        {"report.csv", ".csv", "report.csv"},
        {"report.txt", ".txt", "report.txt"},
        {"report.", ".", "report."},
        {"a.tar.gz", ".gz", "a.tar.gz"},
        {"/p/dir.d/report", "", "/p/dir.d/report.csv"},
        {"/p/dir.d/report.CSV", ".CSV", "/p/dir.d/report.CSV"},
        {"/p/.hidden", ".hidden", "/p/.hidden"},
        {"", "", ".csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(FileExtension(name), QString::fromUtf8(c.extension));
        EXPECT_EQ(WithDefaultExtension(name, QStringLiteral(".csv")), QString::fromUtf8(c.withDefault));
    }
}
