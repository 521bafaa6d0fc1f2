// The window shown while the program starts.
#pragma once

#include <QWidget>

namespace tolvek {

class TSplashForm : public QWidget {
  Q_OBJECT
 public:
  TSplashForm();
  // Shows the window and paints it before returning: the screens made next keep the event loop
  // busy, and a splash mapped but never painted stays black until the main window is up.
  void showNow();
};

}  // namespace tolvek
