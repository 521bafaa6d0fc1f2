// The stock accounts window: the groups with the products of the current group, new groups and
// products, and the product chooser of the document screens.
#pragma once

#include "ui/Screen.h"

class QLineEdit;
class QPushButton;
class QToolButton;

namespace tolvek {

class CatalogueLists;

class TUrunBilgi : public Screen {
  Q_OBJECT
 public:
  explicit TUrunBilgi(Program& program);
  bool FormShow() override;
  void FormClose() override;

  // The group filter: with at least 2 characters only that group is listed. Every close empties
  // it.
  QString groupFilter;

  CatalogueLists* lists;
  QLineEdit* Edit1;
  QPushButton* ButYenGrup;
  QPushButton* ButYenUr;
  QPushButton* But_Ok;
  QPushButton* ButCancel;
  QToolButton* But_Depolar;

 public slots:
  void But_OkClick();
  void ButYenGrupClick();
  void ButYenUrClick();
  void But_DepolarClick();
};

}  // namespace tolvek
