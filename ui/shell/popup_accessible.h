#pragma once

// Popup menus (the shared edit popup, the lux grid's menu) for a screen
// reader. A popup menu that no menu bar owns is a window of its own, and its
// accessible parent is the application; the application's accessible root,
// though, lists only the windows that are not popups, so a reader walking
// the tree never met an open popup menu. The root installed here lists, after
// the windows, every popup menu that is open, so each is reached where its
// parent says it is.

// Installs the application's root once; a root made earlier is replaced.
// Every window that owns a popup menu calls it when it builds the menu.
void InstallPopupMenuAccessibility();
