// The base of every screen: one instance for the program's life, shown and hidden, keeping its
// field contents between showings unless its own show step clears them.
#pragma once

#include <QDialog>

namespace tolvek {

class DateEdit;
class Program;
class TDM;
class Ui;

class Screen : public QDialog {
  Q_OBJECT
 public:
  // A dialog is modal and stands on the window that opened it. A hub (the account panel, the rates,
  // the address book) is a window of its own beside the main window: it minimises alone and covers
  // nothing the clerk still needs; the main window closes it when it closes itself.
  enum class Kind { Dialog, Hub };
  // What Enter does in a text field: move to the next field as Tab does (entry screens), or press
  // the default button (pickers and prompts, where the typed text is the answer).
  enum class EnterKey { NextField, DefaultButton };

  Screen(Program& program, const QString& systemName, const QString& caption,
         Kind kind = Kind::Dialog);

  // The show step; returns false when the screen closes itself at once (rights too low).
  virtual bool FormShow() { return true; }
  // The close step: queries closed, rows discarded.
  virtual void FormClose() {}

  // Runs the show step, shows the screen modally on the window that is active (the main window
  // when none of ours is) through the Ui, runs the close step, and gives the focus back to the
  // control that had it; returns the modal result (Rejected when the screen closed itself).
  int openModal();
  // Runs the show step and shows the screen; an open screen is raised.
  void openModeless();
  // Between the show step and the close step; a modal screen the tests drive is open without
  // being visible.
  bool isOpen() const { return open_; }

  Kind kind() const { return kind_; }
  EnterKey enterKey() const { return enterKey_; }
  using QDialog::focusNextChild;
  Ui& ui() { return ui_; }

 protected:
  void done(int result) override;
  void hideEvent(QHideEvent* event) override;
  void setEnterKey(EnterKey key) { enterKey_ = key; }
  // A double-click on `edit` opens the date picker on its date and takes the date chosen.
  void pickDateOn(DateEdit* edit);

  Program& program_;
  TDM& dm_;
  Ui& ui_;

 private:
  void finish();
  void standOn(QWidget* opener);
  // The first showing in a session takes the size (a hub also the place) this workstation saw
  // last; a hub never seen here goes beside the main window.
  void place();

  Kind kind_;
  EnterKey enterKey_ = EnterKey::NextField;
  bool open_ = false;
  bool placed_ = false;
};

}  // namespace tolvek
