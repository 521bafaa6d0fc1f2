// The goods grid and the depot grid of a document screen: editable models over the document the
// screen holds, the depot rows filtered to the current line, all of them, or one instruction.
#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <vector>

#include "documents/Document.h"

namespace tolvek {

// Says why the text typed into the cell was not taken.
using Refuse = std::function<void(const QModelIndex& cell, const QString& why)>;

class DocumentLinesModel : public QAbstractTableModel {
 public:
  enum class Column { GrupKodu, Tarih, Fiyat, Indirim, Kalitein, Miktar, Tutar };

  // `refuse` says why the text typed into a cell was not taken; `posted` runs after a line was
  // changed.
  DocumentLinesModel(Document& d, Refuse refuse, std::function<void(int)> posted, QObject* parent);

  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
  // The rows changed under the model.
  void reload();
  Column column(int section) const { return columns_.at(section); }
  int section(Column c) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  Document& d_;
  Refuse refuse_;
  std::function<void(int)> posted_;
  std::vector<Column> columns_;
  bool readOnly_ = false;
};

class DocumentDepotModel : public QAbstractTableModel {
 public:
  enum class Column { Sira, GrupKodu, UrunKodu, Onay, Miktar, BirimMik, Toplam };
  // Which rows show: the current line's, every row (while the whole document is worked on), or
  // one dispatch instruction's (while it is printed).
  enum class Filter { Line, All, Instruction };

  DocumentDepotModel(Document& d, Refuse refuse, std::function<void()> posted, QObject* parent);

  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
  void showLine(const QString& group);
  void showAll();
  void showInstruction(qint64 sira);
  // Back to the current line's rows.
  void showLineAgain() { showLine(group_); }
  Filter filter() const { return filter_; }
  // The rows changed under the model: filtered again.
  void reload();
  // An empty row at the end, as the navigator inserts it: a product is chosen into it.
  void setBlank(bool blank);
  bool blank() const { return blank_; }

  // The depot row of a grid row (-1 for the empty row); the grid row of a depot row (-1 when
  // filtered out).
  int depotIndex(int viewRow) const;
  int viewRow(int depotIndex) const;
  Column column(int section) const { return columns_.at(section); }
  int section(Column c) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  void select();

  Document& d_;
  Refuse refuse_;
  std::function<void()> posted_;
  std::vector<Column> columns_;
  std::vector<int> visible_;
  Filter filter_ = Filter::Line;
  QString group_;
  qint64 sira_ = 0;
  bool blank_ = false;
  bool readOnly_ = false;
};

}  // namespace tolvek
