// The base of every screen: one instance for the program's life, shown and hidden, keeping its
// field contents between showings unless its own show step clears them.
#pragma once

#include <QDialog>
#include <QList>

class QAbstractItemView;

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

  // Closing an entry screen that holds unsaved changes asks "Değişiklikler kaydedilmedi.
  // Kaydedilsin mi?": Evet runs the screen's own save and closes only when it stored them, Hayır
  // closes and drops them, Vazgeç keeps the screen open as it is. Every way out asks: its close
  // button, Esc, the window's close box, and the main window's login or close.
  //
  // Whether the clerk changed anything since the screen was shown, started anew or stored: a
  // typed or chosen value, or a grid cell being typed into.
  bool hasUnsavedChanges() const;
  // The question above, when there is something to ask; true when the screen may close now.
  bool mayClose();
  // The same question before the screen puts another record in place of the one it shows (a new
  // one, or one opened by number): true when it may.
  bool mayReplaceShown() { return mayClose(); }
  // Closes the screen without asking: for a caller that asked with mayClose() already.
  void closeAsked();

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

  // An entry screen names the fields and grids the clerk types into, which makes closing it ask
  // about unsaved changes. Typing into a line edit, choosing in a combo box, clicking a check box
  // or a radio button marks the screen changed; what the screen's own buttons, choosers and grid
  // models change, the screen marks itself.
  void watchChanges(const QList<QWidget*>& fields);
  void markChanged() { changed_ = true; }
  // Loaded, started anew or stored: nothing left to ask about.
  void markUnchanged() { changed_ = false; }
  virtual bool hasChanges() const { return changed_; }
  // The screen's own save, with its checks and messages, as its save button runs it; it calls
  // markUnchanged() once the changes are stored.
  virtual void saveChanges() {}
  // False where the save could store nothing anyway (read-only rights, a locked document, a
  // closed period): closing asks nothing there.
  virtual bool maySaveChanges() const { return true; }

  Program& program_;
  TDM& dm_;
  Ui& ui_;

 private:
  void finish();
  void standOn(QWidget* opener);
  // The first showing in a session takes the size (a hub also the place) this workstation saw
  // last; a hub never seen here goes beside the main window.
  void place();

  // Whether a cell of a watched grid has its editor open with a text the cell does not hold.
  bool cellBeingTyped() const;
  // Takes every typed cell into its grid, as leaving the cell would.
  void takeTypedCells();

  Kind kind_;
  EnterKey enterKey_ = EnterKey::NextField;
  bool open_ = false;
  bool placed_ = false;
  bool entry_ = false;
  bool changed_ = false;
  bool asking_ = false;
  bool closingAsked_ = false;
  QList<QAbstractItemView*> grids_;
};

}  // namespace tolvek
