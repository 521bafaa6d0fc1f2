// The group list with the products of its current group below and the code search above it,
// shared by the stock accounts window and the stock code deletion.
#pragma once

#include <QObject>
#include <vector>

#include "stock/Stock.h"

class QLineEdit;
class QTableView;
class QWidget;

namespace tolvek {

class Connection;
class TextTableModel;

class CatalogueLists : public QObject {
  Q_OBJECT
 public:
  CatalogueLists(QWidget* parent, Connection& connection);

  QLineEdit* Edit1;     // group code search
  QTableView* DBGrid1;  // groups
  QTableView* DBGrid2;  // products of the current group

  // Opens the group list (only the group `filter` when it has at least 2 characters) on its
  // first group, and that group's products.
  void open(const QString& filter = {});
  // Reads the groups again and stays on the group it was on.
  void reloadGroups();
  void reloadProducts();
  // Empties both lists; nothing is read until the next open.
  void close();
  bool isOpen() const { return open_; }

  // Moves to the first group whose code starts with `text`, letter case ignored.
  void search(const QString& text);
  void selectGroup(int row);

  const std::vector<Group>& groupRows() const { return groups_; }
  const std::vector<Product>& productRows() const { return products_; }
  // The current rows; empty values when a list is empty or closed.
  Group currentGroup() const;
  Product currentProduct() const;

 signals:
  // A row of either list was double-clicked.
  void activated();

 private:
  void showGroups();
  // Makes `row` current and reads its products.
  void moveTo(int row);

  Connection& connection_;
  QString filter_;
  bool open_ = false;
  bool moving_ = false;
  std::vector<Group> groups_;
  std::vector<Product> products_;
  TextTableModel* groupModel_;
  TextTableModel* productModel_;
};

}  // namespace tolvek
