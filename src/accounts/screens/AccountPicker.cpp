/*
 * Shows accounts in a read-only grid; they are loaded through the load callback in the order the
 * combo box names. Typing moves the current row to the first account whose code or name starts
 * with the text. A search that finds nothing is kept in notFound_ until the clerk takes a row.
 * placing_ marks the moves the program makes itself, so the row-change handler keeps that text
 * then. reloadKeeping reads the list again, goes back to the same account and tries a failed
 * search once more.
 */
#include "accounts/screens/AccountPicker.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTableView>

#include "data/Schema.h"
#include "data/TurkishText.h"
#include "ui/Fit.h"
#include "ui/TextTableModel.h"
#include "ui/Widgets.h"

namespace tolvek {

QStringList accountSamples() {
  const auto chars = [](const char* column) {
    return nameSample(schema::width(QStringLiteral("tlvkh"), QLatin1String(column)));
  };
  return {chars("HESAPKOD"), chars("TANIM"), chars("TIP"), chars("KARTON")};
}

AccountPicker::AccountPicker(QWidget* parent, const QStringList& captions,
                             std::function<std::vector<Account>(accounts::Order)> load)
    : QObject(parent), load_(std::move(load)) {
  ComboBox1 = new QComboBox(parent);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->addItems({QStringLiteral("HESAPKOD"), QStringLiteral("TANIM")});
  Edit1 = new QLineEdit(parent);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  model_ = new TextTableModel(captions, this);
  DBGrid1 = readOnlyGrid(parent, "DBGrid1", model_);
  fitColumns(DBGrid1, 1, accountSamples());
  holdChars(Edit1, schema::width(QStringLiteral("tlvkh"), QStringLiteral("TANIM")));

  // A new order reloads the list, so row numbers change and the search starts over.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
    reload();
    Edit1->clear();
    Edit1->setFocus();
  });
  connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& text) {
    // Codes are typed with a point where the keyboard habit puts a comma.
    if (ComboBox1->currentText() == QLatin1String("HESAPKOD") && text.contains(QLatin1Char(','))) {
      // setText moves the cursor to the end, so its place is put back. setText fires this handler
      // again with the points, and that second call does the search, so this one returns.
      const int cursor = Edit1->cursorPosition();
      Edit1->setText(QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
      Edit1->setCursorPosition(cursor);
      return;
    }
    search(text);
  });
  connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    // Only moves made by the clerk clear a failed search, because selectRow sets placing_ during
    // its own moves.
    if (!placing_) notFound_.clear();
    emit currentChanged();
  });
  // A click on the row that is current already moves nothing, and is a choice all the same.
  connect(DBGrid1, &QTableView::pressed, this, [this] { notFound_.clear(); });
  connect(DBGrid1, &QTableView::doubleClicked, this, &AccountPicker::activated);
}

accounts::Order AccountPicker::order() const {
  return ComboBox1->currentText() == QLatin1String("TANIM") ? accounts::Order::Name
                                                            : accounts::Order::Code;
}

void AccountPicker::open() {
  // Index 0 is HESAPKOD.
  if (ComboBox1->currentIndex() < 0) ComboBox1->setCurrentIndex(0);
  reload();
  // Signals are blocked so that emptying the edit runs no search; notFound_ is cleared directly
  // instead.
  Edit1->blockSignals(true);
  Edit1->clear();
  Edit1->blockSignals(false);
  notFound_.clear();
  Edit1->setFocus();
}

void AccountPicker::reload() {
  rows_ = load_(order());
  std::vector<QStringList> cells;
  cells.reserve(rows_.size());
  for (const Account& a : rows_) cells.push_back({a.HESAPKOD, a.TANIM, a.TIP});
  model_->setRows(std::move(cells));
  selectRow(0);
}

void AccountPicker::reloadKeeping() {
  // The code is read before reload, which moves to row 0; if the code is no longer in the list,
  // row 0 stays current.
  const QString code = current().HESAPKOD;
  reload();
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
    if (rows_[i].HESAPKOD == code) {
      selectRow(i);
      break;
    }
  }
  // A copy is passed because search clears notFound_ before it reads the text.
  if (!notFound_.isEmpty()) search(QString(notFound_));
}

void AccountPicker::clear() {
  rows_.clear();
  model_->setRows({});
  notFound_.clear();
}

int AccountPicker::currentRow() const { return DBGrid1->currentIndex().row(); }

void AccountPicker::selectRow(int row) {
  // Rows out of range are ignored, so an empty list leaves no current row.
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  // placing_ goes back to its earlier value on return, so it is set only while this move runs.
  const QScopedValueRollback placing(placing_, true);
  DBGrid1->setCurrentIndex(model_->index(row, 0));
  DBGrid1->scrollTo(model_->index(row, 0));
}

Account AccountPicker::current() const {
  const int row = currentRow();
  if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
  return rows_[row];
}

void AccountPicker::search(const QString& text) {
  notFound_.clear();
  // The first match in list order wins, so the chosen order decides which of several prefix
  // matches becomes current.
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
    const QString& field = byName() ? rows_[i].TANIM : rows_[i].HESAPKOD;
    if (startsWithFolded(field, text)) {
      selectRow(i);
      return;
    }
  }
  notFound_ = text;
}

QString AccountPicker::notFoundText() const {
  return byName() ? accounts::unknownAccountName(notFound_) : accounts::unknownAccount(notFound_);
}

}  // namespace tolvek
