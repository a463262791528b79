#pragma once

// How long a window test waits for something a user waits for: a list to
// drop down or close, a menu or editor to show, the focus to arrive, a window
// to be exposed or active. Generous, so that a loaded machine fails no test;
// a real fault still fails, as what is awaited never comes.
inline constexpr int WindowWaitMs = 5000;
