// Where windows go on the desktop: beside their owner without covering its controls, and back
// where the clerk left them.
#pragma once

#include <QRect>

class QWidget;

namespace tolvek {

// The top-left corner for a window of frame size `size` near `owner` (its frame), inside
// `available`: right of the owner, below, left or above, the first that covers none of the owner;
// else the first that covers none of `controls` (the owner's menus and buttons); else the one
// that covers the least of them.
QPoint besideOwner(const QRect& owner, const QRect& controls, const QSize& size,
                   const QRect& available);

// The screen area a window's menus and buttons take, in desktop coordinates.
QRect controlsArea(const QWidget* window);

// Puts `window` (not yet shown) beside `owner` by besideOwner.
void placeBeside(QWidget* window, const QWidget* owner);

// Gives `window` the place saved for it when that place is still on a screen; false when not.
bool restorePlace(QWidget* window, const QRect& saved);

}  // namespace tolvek
