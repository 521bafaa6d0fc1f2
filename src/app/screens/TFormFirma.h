// The company parameters card: the firm's single row of tlvka.
#pragma once

#include <QMap>

#include "data/Fingerprint.h"
#include "ui/Screen.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace tolvek {

class TFormFirma : public Screen {
  Q_OBJECT
 public:
  explicit TFormFirma(Program& program);
  bool FormShow() override;

  QLineEdit* edit(const QString& name) const { return edits_.value(name); }
  QLineEdit* Tarih;
  QComboBox* EdTkus;
  QComboBox* DBComboBox1;
  QLineEdit* DBEdit1;
  QLabel* LabelFrm;

 public slots:
  // Stores the card (update of the first row, or the first row itself) and closes with OK; a
  // date that cannot be read leaves the card open with its values.
  void OkClick();

 protected:
  // What OK stores, without closing: the question on closing closes the window itself.
  void saveChanges() override;

 private:
  QMap<QString, QLineEdit*> edits_;
  // The card's columns as they were read.
  Fingerprint loaded_;
};

}  // namespace tolvek
