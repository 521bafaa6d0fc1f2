#include "ui/Screen.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMetaProperty>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "app/TDM.h"
#include "app/screens/Program.h"
#include "data/Errors.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"
#include "ui/WindowPlace.h"

namespace tolvek {

namespace {
const QString kUnsaved = QStringLiteral("Değişiklikler kaydedilmedi. Kaydedilsin mi?");

// The editor open on a grid's current cell; none while the cell is not being edited.
QWidget* cellEditor(const QAbstractItemView* grid) {
  const QModelIndex at = grid->currentIndex();
  return at.isValid() ? grid->indexWidget(at) : nullptr;
}

// Enter in a screen, seen before the control that has the focus: an editable combo box or a line
// edit would keep it for itself.
class EnterKeys : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
      return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* screen = widget ? qobject_cast<Screen*>(widget->window()) : nullptr;
    if (!screen || widget != screen->focusWidget()) return false;
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
      button->click();
      return true;
    }
    const bool field = qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
                       qobject_cast<QAbstractSpinBox*>(widget) ||
                       qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget);
    if (!field || screen->enterKey() != Screen::EnterKey::NextField) return false;
    screen->focusNextChild();
    return true;
  }
};
}  // namespace

Screen::Screen(Program& program, const QString& systemName, const QString& caption, Kind kind)
    : QDialog(kind == Kind::Hub ? nullptr : program.mainWindow(),
              kind == Kind::Hub ? Qt::Window : Qt::WindowFlags()),
      program_(program),
      dm_(program.dm()),
      ui_(program.ui()),
      kind_(kind) {
  setObjectName(systemName);
  setWindowTitle(caption);
  static const bool enterKeys = [] {
    QCoreApplication::instance()->installEventFilter(new EnterKeys(QCoreApplication::instance()));
    return true;
  }();
  Q_UNUSED(enterKeys);
}

int Screen::openModal() {
  const QPointer<QWidget> focus = QApplication::focusWidget();
  if (!FormShow()) return QDialog::Rejected;
  markUnchanged();
  open_ = true;
  QWidget* opener = QApplication::activeWindow();
  if (!opener && focus) opener = focus->window();
  standOn(opener);
  place();
  const int result = ui_.exec(this);
  finish();
  if (focus && focus->isVisible()) {
    focus->activateWindow();
    focus->setFocus(Qt::OtherFocusReason);
  }
  return result;
}

void Screen::openModeless() {
  if (open_ && isVisible()) {
    ui_.show(this);
    return;
  }
  if (!FormShow()) return;
  markUnchanged();
  open_ = true;
  place();
  ui_.show(this);
}

void Screen::standOn(QWidget* opener) {
  if (kind_ == Kind::Hub) return;
  // Only the program's own windows own a dialog: a message box or preview that happens to be
  // active is gone soon, and the dialog with it.
  const bool ours =
      opener == program_.mainWindow() || program_.screens().contains(qobject_cast<Screen*>(opener));
  if (!ours || opener == this || isAncestorOf(opener)) opener = program_.mainWindow();
  if (parentWidget() != opener) setParent(opener, windowFlags());
}

void Screen::place() {
  if (placed_) return;
  placed_ = true;
  const QRect saved = dm_.settingsStore().windowPlace(objectName());
  if (kind_ == Kind::Hub) {
    if (!restorePlace(this, saved)) placeBeside(this, program_.mainWindow());
  } else if (!saved.isEmpty()) {
    const QRect room = (parentWidget() ? parentWidget()->screen() : screen())->availableGeometry();
    resize(saved.size().boundedTo(room.size()));
  }
}

void Screen::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (event->spontaneous() || !placed_) return;
  // The place is a convenience of this workstation: a settings file that cannot be written must
  // not stop a window from closing; the next login, which writes the file too, says so.
  dm_.settingsStore().setWindowPlace(objectName(),
                                     normalGeometry().isValid() ? normalGeometry() : geometry());
}

void Screen::pickDateOn(DateEdit* edit) {
  connect(edit, &DateEdit::doubleClicked, this, [this, edit] {
    if (edit->isReadOnly()) return;
    QDate start;
    try {
      start = edit->date();
    } catch (const ConversionError&) {
      // A text that is no date yet: the picker starts on today.
    }
    if (const auto chosen = program_.pickDate(start)) edit->setDate(*chosen);
  });
}

void Screen::watchChanges(const QList<QWidget*>& fields) {
  entry_ = true;
  const auto changed = [this] { markChanged(); };
  for (QWidget* field : fields) {
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
      // Typed only: what the screen puts into its fields itself is no change.
      connect(edit, &QLineEdit::textEdited, this, changed);
    } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
      connect(combo, &QComboBox::activated, this, changed);
      if (combo->lineEdit()) connect(combo->lineEdit(), &QLineEdit::textEdited, this, changed);
    } else if (auto* grid = qobject_cast<QAbstractItemView*>(field)) {
      grids_ << grid;
    } else {
      // A check box or a radio button, or a group of them.
      QList<QAbstractButton*> buttons = field->findChildren<QAbstractButton*>();
      if (auto* button = qobject_cast<QAbstractButton*>(field)) buttons.prepend(button);
      for (QAbstractButton* b : buttons) {
        if (b->isCheckable()) connect(b, &QAbstractButton::clicked, this, changed);
      }
    }
  }
}

bool Screen::cellBeingTyped() const {
  for (const QAbstractItemView* grid : grids_) {
    QWidget* editor = cellEditor(grid);
    if (!editor) continue;
    const QMetaProperty value = editor->metaObject()->userProperty();
    if (!value.isValid() ||
        value.read(editor).toString() != grid->currentIndex().data(Qt::EditRole).toString()) {
      return true;
    }
  }
  return false;
}

void Screen::takeTypedCells() {
  for (QAbstractItemView* grid : grids_) {
    QWidget* editor = cellEditor(grid);
    if (!editor) continue;
    // What the grid's own editor does when the clerk leaves the cell.
    QAbstractItemDelegate* delegate = grid->itemDelegateForIndex(grid->currentIndex());
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

bool Screen::hasUnsavedChanges() const { return entry_ && (hasChanges() || cellBeingTyped()); }

bool Screen::mayClose() {
  // A close while the question is open, or while Evet's save runs, waits for that answer.
  if (asking_) return false;
  if (!hasUnsavedChanges() || !maySaveChanges()) return true;
  asking_ = true;
  const Answer answer = ui_.message(caption::confirm, kUnsaved, Buttons::YesNoCancel);
  bool close = answer == Answer::No;
  if (answer == Answer::Yes) {
    // A save that fails says why and leaves the screen open with everything typed.
    reportErrors(ui_, [this] {
      takeTypedCells();
      saveChanges();
    });
    close = !hasUnsavedChanges();
  }
  asking_ = false;
  return close;
}

void Screen::closeAsked() {
  closingAsked_ = true;
  close();
  closingAsked_ = false;
}

void Screen::done(int result) {
  if (!closingAsked_ && !mayClose()) return;
  QDialog::done(result);
  finish();
}

void Screen::finish() {
  if (!open_) return;
  open_ = false;
  // Whatever was not stored goes with the window.
  markUnchanged();
  FormClose();
}

}  // namespace tolvek
