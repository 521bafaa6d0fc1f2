/*
 * Decides where windows go. besideOwner tries four places around the owner's frame, pulls each
 * inside the available area, and picks by overlap, first with the owner and then with its
 * controls. controlsArea supplies those controls as the bounding box of the owner's visible
 * buttons and menu bars in global coordinates. placeBeside joins the two for a window not yet
 * shown, converting between frame and inside geometry, and restorePlace reuses a saved geometry
 * only when its centre is on a screen.
 */
#include "ui/WindowPlace.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

namespace tolvek {

namespace {
qint64 covered(const QRect& window, const QRect& what) {
  const QRect both = window.intersected(what);
  // qint64, so that width times height cannot overflow int for large rectangles.
  return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

// Clamps a start so the span fits the room, and the room's start wins when the span is longer: at
// 1900 with length 400 in room 0..1920, min(1900, 1520) gives 1520.
int into(int at, int length, int roomStart, int roomLength) {
  return std::max(roomStart, std::min(at, roomStart + roomLength - length));
}
}  // namespace

QPoint besideOwner(const QRect& owner, const QRect& controls, const QSize& size,
                   const QRect& available) {
  constexpr int gap = 8;
  const QPoint wanted[] = {{owner.right() + 1 + gap, owner.top()},
                           {owner.left(), owner.bottom() + 1 + gap},
                           {owner.left() - gap - size.width(), owner.top()},
                           {owner.left(), owner.top() - gap - size.height()}};
  std::vector<QRect> places;
  for (const QPoint& p : wanted) {
    places.emplace_back(QPoint(into(p.x(), size.width(), available.left(), available.width()),
                               into(p.y(), size.height(), available.top(), available.height())),
                        size);
  }
  // The first pass wants no overlap with the owner at all, the second only none with its controls;
  // each pass tries right, below, left and above in that order.
  for (const QRect& spare : {owner, controls}) {
    for (const QRect& r : places) {
      if (covered(r, spare) == 0) return r.topLeft();
    }
  }
  const QRect* least = &places.front();
  for (const QRect& r : places) {
    if (covered(r, controls) < covered(*least, controls)) least = &r;
  }
  return least->topLeft();
}

QRect controlsArea(const QWidget* window) {
  QRect area;
  auto add = [&](const QWidget* w) {
    if (w->isVisibleTo(window) && w->window() == window) {
      area |= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    }
  };
  for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) add(b);
  for (const QMenuBar* m : window->findChildren<QMenuBar*>()) add(m);
  return area.isEmpty() ? window->frameGeometry() : area;
}

void placeBeside(QWidget* window, const QWidget* owner) {
  const QScreen* screen = owner->screen();
  if (!screen) return;
  // Before its first showing a window has no frame of its own yet, and a move would place its
  // inside: the owner's frame is the best guess, and the inside is placed within it.
  const QRect outside = owner->frameGeometry();
  const QRect inside = owner->geometry();
  const QSize frame = outside.size() - inside.size();
  // Its layout widens it to its controls when it is shown.
  const QSize size = window->size().expandedTo(window->minimumSizeHint());
  const QPoint corner =
      besideOwner(outside, controlsArea(owner), size + frame, screen->availableGeometry());
  // The corner is for the frame, and setGeometry takes the inside, so the offset from the frame's
  // corner to the inside's corner is added.
  window->setGeometry(QRect(corner + (inside.topLeft() - outside.topLeft()), size));
}

bool restorePlace(QWidget* window, const QRect& saved) {
  if (saved.isEmpty() || !QGuiApplication::screenAt(saved.center())) return false;
  window->setGeometry(saved);
  return true;
}

}  // namespace tolvek
