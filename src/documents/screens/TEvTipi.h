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
  // Opens with the focus on the kind chosen, where arrow keys move it.
  bool FormShow() override;
  // Replaces the items, the first one chosen.
  void setItems(const QStringList& items);

  RadioGroup* EvTip;

 private:
  QVBoxLayout* place_;
};

}  // namespace tolvek
