/*
 * Finds the extension by comparing the last dot with the last slash, so in "a.d/readme" the dot
 * belongs to the folder and there is none.
 */
#include "io/file_names.h"

QString FileExtension(const QString& name)
{
    const qsizetype slash = name.lastIndexOf(u'/');
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > slash ? name.mid(dot) : QString();
}

QString WithDefaultExtension(const QString& name, const QString& extension)
{
    return FileExtension(name).isEmpty() ? name + extension : name;
}
