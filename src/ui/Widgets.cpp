/*
 * Implements the shared screen widgets: a label and a read-only edit that turn mouse releases and
 * double-clicks into signals, a radio group that reports the checked index, and edits that reshape
 * or check their text. On a focus-out, CheckedEdit schedules checkLeft on the event loop.
 * checkLeft waits while a mouse button is held and skips hidden fields or fields under another
 * modal window, then asks the subclass's problem(). An empty answer lets taken() rewrite the text
 * in the field's own form; otherwise the Screen's Ui shows the reason and the field takes the
 * focus back with its text selected. WholeEdit has no such check and relies on a regex validator
 * instead.
 */
#include "ui/Widgets.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "data/Errors.h"
#include "data/Format.h"
#include "data/Schema.h"
#include "data/TurkishText.h"
#include "ui/Fit.h"
#include "ui/Screen.h"
#include "ui/Ui.h"

namespace tolvek {

namespace {
// Shared by a NumberEdit with no decimals and by WholeEdit::value(); the text is quoted as it
// stands.
QString wholeOnly(const QString& text) {
  return QStringLiteral("'%1': bu alana küsuratsız bir sayı yazılır.").arg(text);
}
}  // namespace

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}
void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  // The base handler runs first so the label keeps its own behaviour; clicked is emitted on every
  // release, including the release that ends a double-click.
  QLabel::mouseReleaseEvent(event);
  emit clicked();
}
void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  QLabel::mouseDoubleClickEvent(event);
  emit doubleClicked();
}

ClickEdit::ClickEdit(QWidget* parent) : QLineEdit(parent) { setReadOnly(true); }
void ClickEdit::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  emit clicked();
}
void ClickEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  QLineEdit::mouseDoubleClickEvent(event);
  emit doubleClicked();
}

RadioGroup::RadioGroup(const QString& title, const QStringList& items, QWidget* parent)
    : QGroupBox(title, parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 2, 6, 2);
  layout->setSpacing(0);
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], this);
    // Object names are title_index, so the title "Sıra" gives Sıra_0, Sıra_1 and so on.
    b->setObjectName(QStringLiteral("%1_%2").arg(title).arg(i));
    layout->addWidget(b);
    buttons_ << b;
    // toggled fires both for the button that turns off and for the one that turns on; only the one
    // turning on emits, so a click gives a single changed(i).
    connect(b, &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) emit changed(i);
    });
  }
}

int RadioGroup::itemIndex() const {
  for (int i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i]->isChecked()) return i;
  }
  // -1 when no button is checked, as is the case right after construction.
  return -1;
}

void RadioGroup::setItemIndex(int index) {
  // An index out of range changes nothing and leaves the current choice as it is.
  if (index >= 0 && index < buttons_.size()) buttons_[index]->setChecked(true);
}

CodeEdit::CodeEdit(Rule rule, QWidget* parent) : QLineEdit(parent), rule_(rule) {
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    // Reshapes the whole text on every change. The early return also ends the second textChanged
    // that setText sets off, once the shaped text reshapes to itself.
    const QString shaped = rule_ == Rule::CodeKeys ? codeInput(text) : turkishCodeUpper(text);
    if (shaped == text) return;
    // setText moves the cursor to the end, so the old position is put back and typing in the
    // middle goes on where it was.
    const int cursor = cursorPosition();
    setText(shaped);
    setCursorPosition(cursor);
  });
}

CheckedEdit::CheckedEdit(QWidget* parent) : QLineEdit(parent) {}

void CheckedEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Only a move to another control is checked; a window switch or a popup leaves the text as typed
  // and unchecked.
  switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
      // After the event: a click on a button is delivered whole before any message opens.
      QTimer::singleShot(0, this, &CheckedEdit::checkLeft);
      break;
    default:
      break;
  }
}

void CheckedEdit::checkLeft() {
  // Polls every 20 ms while any mouse button is held.
  if (QGuiApplication::mouseButtons() != Qt::NoButton) {
    // The click that took the focus is not over yet: what it does (a Kapat) comes first.
    QTimer::singleShot(20, this, &CheckedEdit::checkLeft);
    return;
  }
  // A closed window was left without keeping; a report already on screen (the click went to a
  // handler that read the field) has said what is wrong.
  if (!isVisible() || hasFocus()) return;
  // A modal window other than this field's own is on top, so no second message is stacked over it.
  const QWidget* modal = QApplication::activeModalWidget();
  if (modal && modal != window()) return;
  const QString why = problem();
  if (why.isEmpty()) {
    taken();
    return;
  }
  // Only a field inside a Screen can say why; anywhere else the field still takes the focus back,
  // without a message.
  if (auto* screen = qobject_cast<Screen*>(window())) screen->ui().message(caption::error, why);
  // Refocusing and selecting all lets the next keystroke replace the refused text.
  setFocus(Qt::OtherFocusReason);
  selectAll();
}

NumberEdit::NumberEdit(int decimals, bool allowNegative, QWidget* parent)
    : CheckedEdit(parent), decimals_(decimals), allowNegative_(allowNegative) {
  setAlignment(Qt::AlignRight);
  setValue(0);
}

double NumberEdit::value() const {
  // Text that is only whitespace reads 0; anything else goes to fmt::parseNumber, which may throw
  // ConversionError.
  return text().trimmed().isEmpty() ? 0.0 : fmt::parseNumber(text());
}

void NumberEdit::setValue(double value) { setText(fmt::number(value, 18, decimals_)); }

QString NumberEdit::problem() const {
  // An empty field is accepted, and value() reads it as 0.
  if (text().trimmed().isEmpty()) return {};
  try {
    // readNumber returns both the value and the count of decimals typed, so "1,234" in a 2-decimal
    // field is refused with the "en çok 2" message rather than rounded.
    const fmt::TypedNumber n = fmt::readNumber(text());
    if (n.value < 0 && !allowNegative_) {
      return QStringLiteral("'%1': bu alana eksi sayı yazılamaz.").arg(text());
    }
    if (n.decimals > decimals_) {
      return decimals_ == 0 ? wholeOnly(text())
                            : QStringLiteral("'%1': bu alana en çok %2 ondalık basamak yazılır.")
                                  .arg(text())
                                  .arg(decimals_);
    }
  } catch (const ConversionError& e) {
    return e.text();
  }
  return {};
}

// Reading the value and formatting it again turns an accepted keypad "1234.5" into the field's
// Turkish form with its fixed decimals.
void NumberEdit::taken() { setValue(value()); }

WholeEdit::WholeEdit(int digits, QWidget* parent) : QLineEdit(parent) {
  // While typing, only digits get through, at most `digits` of them: with digits 3, "", "7" and
  // "123" are taken, but a fourth digit or a sign is refused.
  setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), this));
  // No maximum length: a larger value written by another tool shows whole, and the card's check
  // says what is wrong with it instead of a field that cut it short.
  setAlignment(Qt::AlignRight);
  setValue(0);
}

int WholeEdit::value() const {
  if (text().isEmpty()) return 0;
  bool ok = false;
  // toInt also fails for digits beyond the int range, for example eleven nines.
  const int v = text().toInt(&ok);
  // Only a value put in by the program can be other than digits: one read from another tool.
  if (!ok) throw ConversionError(wholeOnly(text()));
  return v;
}

void WholeEdit::setValue(int value) { setText(QString::number(value)); }

// gg.aa.yyyy is ten characters long.
DateEdit::DateEdit(QWidget* parent) : CheckedEdit(parent) { setMaxLength(10); }

QDate DateEdit::date() const { return fmt::parseShortDate(text()); }

void DateEdit::setDate(const QDate& date) { setText(fmt::shortDate(date)); }

QString DateEdit::problem() const {
  try {
    // The parsed date is discarded; only whether parsing throws matters here.
    date();
  } catch (const ConversionError& e) {
    return QStringLiteral("%1. Tarihi gg.aa.yyyy biçiminde yazın.").arg(e.text());
  }
  return {};
}

void DateEdit::taken() {
  const QDate typed = date();
  // Read before setDate, because setText clears the modified flag; a date put in by setDate
  // therefore sends no dateEntered.
  const bool typedByHand = isModified();
  setDate(typed);
  if (typedByHand) emit dateEntered(typed);
}

void DateEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  QLineEdit::mouseDoubleClickEvent(event);
  emit doubleClicked();
}

QTableView* readOnlyGrid(QWidget* parent, const char* name, QAbstractItemModel* model) {
  auto* grid = new FittedGrid(parent);
  grid->setObjectName(QLatin1String(name));
  grid->setModel(model);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  // Rows are 20 pixels high, and the last column takes the remaining width.
  grid->verticalHeader()->setDefaultSectionSize(20);
  grid->horizontalHeader()->setStretchLastSection(true);
  return grid;
}

QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption,
                         const QString& hint) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  b->setToolTip(hint);
  return b;
}

void limitToColumn(QLineEdit* edit, const QString& table, const QString& column) {
  // A width that is not above 0 leaves the edit's maximum length as it was.
  if (const int w = schema::width(table, column); w > 0) edit->setMaxLength(w);
}

}  // namespace tolvek
