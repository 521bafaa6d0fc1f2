// The kind chooser of the document screens: the caller puts in its kinds and reads the choice.
#pragma once

#include <QStringList>

#include "ui/Screen.h"

class QVBoxLayout;

namespace tolvek {

class RadioGroup;

class TEvTipi : public Screen {
  Q_OBJECT
 public:
  explicit TEvTipi(Program& program);
  // Replaces the items, the first one chosen.
  void setItems(const QStringList& items);

  RadioGroup* EvTip;

 private:
  QVBoxLayout* place_;
};

}  // namespace tolvek
