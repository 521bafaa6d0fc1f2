// The stock panel's movement grid: date, number, type, shown price, in and out of each movement.
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "stock/Stock.h"

namespace tolvek {

class MovementModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit MovementModel(QObject* parent = nullptr);

  // Takes the rows and their shown prices (GFiyat) as they are, without a copy.
  void setRows(std::vector<Movement> rows, std::vector<double> shown);
  // New shown prices for the same rows (the price reveal switched).
  void setShown(std::vector<double> shown);
  const std::vector<Movement>& rows() const { return rows_; }
  const std::vector<double>& shown() const { return shown_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<Movement> rows_;
  std::vector<double> shown_;
};

}  // namespace tolvek
