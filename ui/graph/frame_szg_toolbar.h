#pragma once

// Places of the week graph's tool buttons, which its creation and its tool
// bar's layout share.

constexpr int KnopfTop = 4;
constexpr int TKnopfBreite = 80;
constexpr int KnopfSchritt = 88;
constexpr int ErsterFreierPlatz = 376;
