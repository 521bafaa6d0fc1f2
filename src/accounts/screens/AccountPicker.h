// The account list with its search field and sort choice, shared by the account search and the
// account code deletion screens.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "accounts/Account.h"

class QComboBox;
class QLineEdit;
class QTableView;
class QWidget;

namespace tolvek {

class TextTableModel;

// The widest code, name, currency and karton an account list shows, in that column order.
QStringList accountSamples();

class AccountPicker : public QObject {
  Q_OBJECT
 public:
  // `load` reads the rows in the order asked for.
  AccountPicker(QWidget* parent, const QStringList& captions,
                std::function<std::vector<Account>(accounts::Order)> load);

  QComboBox* ComboBox1;
  QLineEdit* Edit1;
  QTableView* DBGrid1;

  // Selects "HESAPKOD" unless one of the two fields is shown, loads the list, empties the search
  // and gives it the focus.
  void open();
  void reload();
  // Reads the list again and stays on the account it was on; a search that found nothing is tried
  // again, for the account may have been defined since.
  void reloadKeeping();
  void clear();

  const std::vector<Account>& rows() const { return rows_; }
  int currentRow() const;
  void selectRow(int row);
  // The current row's account; empty values for an empty list.
  Account current() const;
  bool byName() const { return order() == accounts::Order::Name; }
  // The text typed in the search that no account starts with; empty when the search is empty,
  // found its account, or the clerk has since taken a row by hand.
  const QString& notFound() const { return notFound_; }
  // The refusal of an answer while the search has found nothing, naming what was typed.
  QString notFoundText() const;

 signals:
  void currentChanged();
  void activated();

 private:
  // Moves to the first row whose field starts with `text`, letter case ignored; when none does,
  // the current row stays and the text is remembered as not found.
  void search(const QString& text);
  accounts::Order order() const;

  std::function<std::vector<Account>(accounts::Order)> load_;
  std::vector<Account> rows_;
  TextTableModel* model_;
  QString notFound_;
  bool placing_ = false;  // the program, not the clerk, moves the current row
};

}  // namespace tolvek
