// The state chooser of the document screens.
#pragma once

#include "ui/Screen.h"

namespace tolvek {

class RadioGroup;

class TEvIslem : public Screen {
  Q_OBJECT
 public:
  explicit TEvIslem(Program& program);
  // Opens with the first state chosen and the focus on it, where arrow keys move it.
  bool FormShow() override;

  RadioGroup* EvIsTip;
};

}  // namespace tolvek
