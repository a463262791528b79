#pragma once

// The program's own mouse cursors by their numbers: 20 "CRHARROW",
// 21 "CRBIGCROSS", 22 "CRARROWPLUS", 23 "CRLUPEPLUS", 24 "CRLUPEMINUS",
// 25 "CRHANDMOVE".

#include <QCursor>

inline constexpr int CrHArrow = 20;
inline constexpr int CrBigCross = 21;
inline constexpr int CrArrowPlus = 22;
inline constexpr int CrLupePlus = 23;
inline constexpr int CrLupeMinus = 24;
inline constexpr int CrHandMove = 25;

void RegisterCursors();
// The cursor of a number; the arrow for a number that is not registered.
QCursor ProgramCursor(int number);
