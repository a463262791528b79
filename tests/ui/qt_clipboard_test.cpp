// The Qt adapter of the clipboard port: one QMimeData per copy, holding only
// the private format under its exact name.

#include "test_environment.h"

#include "clipboard/clip_copy.h"
#include "clipboard/clip_paste.h"
#include "shell/qt_clipboard.h"
#include "devices/device_info.h"
#include "project/project_defaults.h"
#include "project/project_globals.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

class QtClipboardTest : public PlexaTest { };

TEST_F(QtClipboardTest, CopyOffersOnlyTheFormatAndPasteReadsItBack)
{
    BuildDeviceInfo(43, DeviceInfo);
    NewProject();
    TSchaltzeit e;
    e.Ty = 0;
    e.Zu = 1;
    e.Ze = TZeit {6, 15, 0};
    e.We = 0xFE;
    Data.K[2].P[4].SZ = {e};
    // Plain text placed on the clipboard first must be replaced by the copy, not kept beside the
    // copied format.
    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));

    QtClipboardPort clipboard;
    ASSERT_TRUE(ClipCopyProgP(clipboard, 2, 4));
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    // There is exactly one format with exactly this name, so no text fallback is offered.
    EXPECT_EQ(mime->formats(), QStringList {QStringLiteral("DornahKESTROMkoraProgP")});
    EXPECT_TRUE(ClipHasFormat(clipboard, ClipKind::ProgP));
    EXPECT_FALSE(ClipHasFormat(clipboard, ClipKind::ProgK));

    // With the source emptied and ProjektGeaendert reset, the paste into channel 3, program 5
    // rebuilds the entry from the clipboard alone.
    Data.K[2].P[4].SZ.clear();
    ProjektGeaendert = 0;
    EXPECT_EQ(ClipPasteProgP(clipboard, 3, 5), ClipPasteResult::Pasted);
    ASSERT_EQ(Data.K[3].P[5].SZ.size(), 1U);
    EXPECT_EQ(Data.K[3].P[5].SZ[0], e);

    // Text that reads like a time replaces the private format, so the paste reports NoData and
    // marks nothing as changed.
    QGuiApplication::clipboard()->setText(QStringLiteral("06:00"));
    ProjektGeaendert = 0;
    EXPECT_EQ(ClipPasteProgP(clipboard, 3, 6), ClipPasteResult::NoData);
    EXPECT_EQ(ProjektGeaendert, 0);
}

} // namespace
