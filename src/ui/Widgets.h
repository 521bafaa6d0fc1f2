// Small widgets the screens share: clickable labels and read-only date boxes, radio groups, code
// and number edits.
#pragma once

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>

class QAbstractItemModel;
class QPushButton;
class QRadioButton;
class QTableView;

namespace tolvek {

// A label that answers clicks and double-clicks (firm labels, captions that act as buttons).
class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ClickLabel(const QString& text = {}, QWidget* parent = nullptr);
 signals:
  void clicked();
  void doubleClicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A read-only line edit that answers clicks and double-clicks (date fields open the date picker).
class ClickEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit ClickEdit(QWidget* parent = nullptr);
 signals:
  void clicked();
  void doubleClicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A titled group of radio buttons with one selected index.
class RadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  RadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr);
  int itemIndex() const;
  void setItemIndex(int index);
  QRadioButton* button(int index) const { return buttons_.value(index); }
 signals:
  void changed(int index);

 private:
  QList<QRadioButton*> buttons_;
};

// A text edit for codes: every character put into it is upper-cased by the Turkish rules, and with
// the code key rule ',' also becomes '.'.
class CodeEdit : public QLineEdit {
  Q_OBJECT
 public:
  enum class Rule { Capitals, CodeKeys };
  explicit CodeEdit(Rule rule = Rule::Capitals, QWidget* parent = nullptr);

 private:
  Rule rule_;
};

// A typed field checked when the clerk leaves it for another control of its window (Tab, Enter,
// a click): a text it cannot take stays as typed, the screen's Ui says why, and the field keeps
// the focus. Switching to another window checks nothing.
class CheckedEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit CheckedEdit(QWidget* parent = nullptr);

 protected:
  // Why the text cannot be taken; empty when it can.
  virtual QString problem() const = 0;
  // The text was taken: show it in the field's own form.
  virtual void taken() {}
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void checkLeft();
};

// A number edit with a fixed count of decimals in the Turkish form: "1.234,56", "1234,56", or a
// keypad's "1234.56" (fmt::readNumber). Leaving it refuses a text that is no number, reads two
// ways, has more decimals than the field shows or a sign where none is allowed.
class NumberEdit : public CheckedEdit {
  Q_OBJECT
 public:
  explicit NumberEdit(int decimals = 2, bool allowNegative = true, QWidget* parent = nullptr);
  // The value typed; an empty edit is 0. Throws ConversionError for a text that is no number.
  double value() const;
  void setValue(double value);
  int decimals() const { return decimals_; }

 protected:
  QString problem() const override;
  void taken() override;

 private:
  int decimals_;
  bool allowNegative_;
};

// A whole number of at most `digits` digits, without a sign, for counts, lengths and rates; an
// empty field is 0.
class WholeEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit WholeEdit(int digits, QWidget* parent = nullptr);
  int value() const;
  void setValue(int value);
};

// A date field: typed as gg.aa.yyyy (fmt::parseShortDate) or chosen from the picker that a
// double-click asks for. Leaving it refuses a text that is no date.
class DateEdit : public CheckedEdit {
  Q_OBJECT
 public:
  explicit DateEdit(QWidget* parent = nullptr);
  // Throws ConversionError for a text that is no date.
  QDate date() const;
  void setDate(const QDate& date);

 signals:
  void doubleClicked();
  // A date typed by hand was taken.
  void dateEntered(const QDate& date);

 protected:
  QString problem() const override;
  void taken() override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A read-only grid over `model`: whole rows, one selected at a time, compact lines.
QTableView* readOnlyGrid(QWidget* parent, const char* name, QAbstractItemModel* model);

// A push button with its object name, caption and hint.
QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption,
                         const QString& hint = {});

// Puts a line edit's maximum length to its column's width.
void limitToColumn(QLineEdit* edit, const QString& table, const QString& column);

}  // namespace tolvek
