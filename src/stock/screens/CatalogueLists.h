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
  // first group, and that group's products, with the search empty.
  void open(const QString& filter = {});
  // Reads the groups again and stays on the group it was on; a search that found nothing is
  // tried again, for the group may have been defined since.
  void reloadGroups();
  void reloadProducts();
  // Empties both lists; nothing is read until the next open.
  void close();
  bool isOpen() const { return open_; }

  // Moves to the first group whose code starts with `text`, letter case ignored; when none does,
  // the current row stays and the text is remembered as not found.
  void search(const QString& text);
  void selectGroup(int row);
  // The code typed in the search that no group starts with; empty when the search is empty, found
  // its group, or the clerk has since taken a row in either list.
  const QString& notFound() const { return notFound_; }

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

  // A row the clerk took by hand answers for itself, whatever the search says.
  void takenByHand();

  Connection& connection_;
  QString filter_;
  QString notFound_;
  bool open_ = false;
  bool moving_ = false;
  bool placing_ = false;  // the program, not the clerk, moves a current row
  std::vector<Group> groups_;
  std::vector<Product> products_;
  TextTableModel* groupModel_;
  TextTableModel* productModel_;
};

}  // namespace tolvek
