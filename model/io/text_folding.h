#pragma once

// Texts for a narrower character set (the 8-bit code page of a CSV file,
// the 7-bit texts of the memory image): a character the set lacks becomes a
// similar one where one is known, its letter without the accents ("ř" ->
// "r"), else the default character '?'. One routine, so that a name reads
// alike in the export and on the device.

#include <QString>

#include <functional>

inline constexpr char16_t FoldDefaultChar = u'?';

// Every character of text that `keeps` refuses, replaced by the base letter
// of its decomposition when `keeps` takes that letter, else by
// FoldDefaultChar; a character of two UTF-16 units counts as one.
QString FoldToCharset(const QString& text, const std::function<bool(char16_t)>& keeps);
