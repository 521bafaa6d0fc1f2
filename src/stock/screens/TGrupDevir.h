// The stock opening balance of one group: its price and quantity, and the pieces of each product.
#pragma once

#include <vector>

#include "stock/StockOpening.h"
#include "ui/Screen.h"

class QLineEdit;
class QTableView;

namespace tolvek {

class NumberEdit;
class OpeningLinesModel;

class TGrupDevir : public Screen {
  Q_OBJECT
 public:
  explicit TGrupDevir(Program& program);
  bool FormShow() override;
  void FormClose() override;
  // Shows the group's opening with the price and quantity the panel proposes, modally.
  int open(const QString& group, const QString& name, double price, double quantity);

  QLineEdit* GrKodu;
  QLineEdit* GrTanim;
  NumberEdit* GFiyat;
  NumberEdit* GToplam;
  QLineEdit* CToplam;
  QTableView* DBGrid1;

  const std::vector<OpeningLine>& lines() const;
  // A product the chooser answered with, added as a double-click on the list adds it.
  void addProduct(const std::optional<ProductChoice>& chosen);

 public slots:
  void DBGrid1DblClick();
  void But_AktarClick();
  void ButKayClick();

 protected:
  void saveChanges() override { ButKayClick(); }
  bool maySaveChanges() const override;

 private:
  void showDepotTotal();

  OpeningLinesModel* model_;
  // The group's opening rows as they were read or last written.
  Fingerprint loaded_;
};

}  // namespace tolvek
