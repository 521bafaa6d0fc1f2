// The grids of the production slip window: a half's groups, and its lines filtered to the current
// group (all of them while the window is busy), over the slip the window holds.
#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <vector>

#include "production/Slip.h"

namespace tolvek {

enum class SlipSide { Consumed, Produced };

class SlipGroupsModel : public QAbstractTableModel {
 public:
  SlipGroupsModel(Slip& slip, SlipSide side, QObject* parent);

  SlipHalf& half() const;
  // The rows changed under the model.
  void reload();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  Slip& slip_;
  SlipSide side_;
};

class SlipLinesModel : public QAbstractTableModel {
 public:
  enum Column { GrupKodu, UrunKodu, Adet, Miktar, Columns };

  // `refuse` says why a typed text was not taken; `posted` runs after a line's pieces changed.
  SlipLinesModel(Slip& slip, SlipSide side, std::function<void(const QString&)> refuse,
                 std::function<void()> posted, QObject* parent);

  SlipHalf& half() const;
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
  // Only the lines of `group`; every line while `all` (a busy window).
  void showGroup(const QString& group);
  void showAll(bool all);
  // The rows changed under the model: filtered again.
  void reload();

  // The line of a grid row, -1 for none; the grid row of a line, -1 when filtered out.
  int lineIndex(int viewRow) const;
  int viewRow(int lineIndex) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  void select();

  Slip& slip_;
  SlipSide side_;
  std::function<void(const QString&)> refuse_;
  std::function<void()> posted_;
  std::vector<int> visible_;
  QString group_;
  bool all_ = false;
  bool readOnly_ = false;
};

}  // namespace tolvek
