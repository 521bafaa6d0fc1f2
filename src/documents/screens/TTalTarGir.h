// The dispatch instruction of a sale's depot rows: its dispatch date, whether it went out, and
// the date of its rows.
#pragma once

#include <QDate>

#include "ui/Screen.h"

class QComboBox;
class QLineEdit;

namespace tolvek {

class ClickEdit;

class TTalTarGir : public Screen {
  Q_OBJECT
 public:
  explicit TTalTarGir(Program& program);

  // What the dialog opens with.
  void fill(qint64 number, const QDate& dispatch, const QString& approval, const QDate& rowDate);
  QDate dispatchDate() const;
  QDate rowDate() const;
  QString approval() const;

  QLineEdit* TalNo;
  ClickEdit* Tarih;
  QComboBox* ComboOnay;
  ClickEdit* TTarih;

 public slots:
  void TarihClick();
  void TTarihClick();

 private:
  void pickInto(ClickEdit* edit);
};

}  // namespace tolvek
