// Stock code deletion: a group or a product of the catalogue that no movement uses.
#pragma once

#include "ui/Screen.h"

class QPushButton;

namespace tolvek {

class CatalogueLists;

class TUrunSil : public Screen {
  Q_OBJECT
 public:
  explicit TUrunSil(Program& program);
  bool FormShow() override;
  void FormClose() override;

  CatalogueLists* lists;
  QPushButton* ButYenGrup;
  QPushButton* ButYenUr;

 public slots:
  // Deletes the current group.
  void ButYenGrupClick();
  // Deletes the current product.
  void ButYenUrClick();

 private:
  // Both deletions need position 6 or position 1 of the rights above '2'.
  bool permitted();
  // False, with the refusal said, when the code typed in the search names no group.
  bool searchFound();
};

}  // namespace tolvek
