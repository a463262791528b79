#pragma once

// The program's small pictures, drawn rather than stored: tool-button glyphs
// by resource name and the logo "LOGOOS".

#include <QIcon>
#include <QPixmap>
#include <QString>

QIcon ToolGlyph(const QString& name);
QPixmap LogoBitmap();
