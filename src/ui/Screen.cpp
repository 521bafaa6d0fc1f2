#include "ui/Screen.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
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

void Screen::done(int result) {
  QDialog::done(result);
  finish();
}

void Screen::finish() {
  if (!open_) return;
  open_ = false;
  FormClose();
}

}  // namespace tolvek
