// The windows of the program: hubs of their own beside the main window, dialogs on their opener
// with the focus given back, places kept per workstation, mnemonics unique in each.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <functional>

#include "accounts/screens/AccountPicker.h"
#include "accounts/screens/TAdrAna.h"
#include "accounts/screens/TFormMhr.h"
#include "accounts/screens/THesapAra.h"
#include "app/ReportRegistry.h"
#include "app/screens/TBrDateForm.h"
#include "app/screens/TMainForm.h"
#include "documents/screens/TEvIslem.h"
#include "documents/screens/TEvTipi.h"
#include "rates/screens/TKurAna.h"
#include "stock/screens/TUrunBilgi.h"
#include "support/Builders.h"
#include "support/Shell.h"
#include "ui/Widgets.h"
#include "ui/WindowPlace.h"
#include "vouchers/screens/TDekont.h"

using namespace tolvek;

namespace {

void activate(QWidget* window) {
  if (!window->isVisible()) window->show();
  window->activateWindow();
  // Not qWaitForWindowActive: a dialog counts as active there while its owner is.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }));
}

// Shows a modal screen as the real Ui does, long enough to take the focus from its opener.
void showAndClose(QDialog* d, bool ok = true) {
  activate(d);
  ok ? d->accept() : d->reject();
}

}  // namespace

TEST(Windows, HubsAreWindowsOfTheirOwnAndDialogsStandOnTheirOpener) {
  test::Shell shell;
  Program& p = *shell.program;
  p.mainForm->show();  // its show step logs out: before the login
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  test::addAccount(shell.connection(), "100.01", "Merkez Kasa", "YTL");
  for (const char* command : {"ButCari", "ButKur", "ButFihrist"}) p.mainForm->runCommand(command);
  for (Screen* hub : {static_cast<Screen*>(p.formMhr), static_cast<Screen*>(p.kurAna),
                      static_cast<Screen*>(p.adrAna)}) {
    SCOPED_TRACE(hub->objectName().toStdString());
    ASSERT_TRUE(hub->isVisible());
    EXPECT_TRUE(hub->isWindow());
    EXPECT_EQ(hub->parentWidget(), nullptr);
    // No transient owner: the window manager minimises and stacks it on its own.
    EXPECT_EQ(hub->windowHandle()->transientParent(), nullptr);
    EXPECT_FALSE(hub->isModal());
  }

  // The voucher opened from the panel stands on the panel, the account search on the voucher;
  // each gives the focus back to the control that opened it.
  TFormMhr* panel = p.formMhr;
  activate(panel);
  panel->DBGrid1->setFocus();
  shell.ui.onExec("TDekont", [&](QDialog* d) {
    EXPECT_EQ(d->parentWidget(), panel);
    activate(d);
    auto* voucher = static_cast<TDekont*>(d);
    voucher->MakIzahat[0]->setFocus();
    shell.ui.onExec("THesapAra", [&](QDialog* search) {
      EXPECT_EQ(search->parentWidget(), d);
      showAndClose(search);
    });
    voucher->BorKodClick();
    EXPECT_TRUE(QTest::qWaitFor([&] { return voucher->MakIzahat[0]->hasFocus(); }));
    EXPECT_EQ(voucher->BorKod->text(), "100.01");
    d->reject();
  });
  panel->ButMakClick();
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == panel; }));
  EXPECT_TRUE(panel->DBGrid1->hasFocus());

  // The date picker from the panel, closed with Vazgeç.
  panel->DBGrid2->setFocus();
  shell.ui.onExec("TBrDateForm", [&](QDialog* d) {
    EXPECT_EQ(d->parentWidget(), panel);
    showAndClose(d, false);
  });
  panel->ITarihDblClick();
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == panel; }));
  EXPECT_TRUE(panel->DBGrid2->hasFocus());

  // Opened from the main window, a dialog stands on the main window again.
  activate(p.mainForm);
  shell.ui.onExec("TBrDateForm", [&](QDialog* d) { EXPECT_EQ(d->parentWidget(), p.mainForm); });
  p.pickDate(QDate(2026, 1, 5));
}

TEST(Windows, AHubGoesBesideTheMainWindowWithoutCoveringItsButtons) {
  struct Case {
    const char* what;
    QRect owner, controls;
    QSize size;
    QRect available;
    QPoint expected;
  };
  // Frames as a window manager draws them on a 1600×1000 desktop: the main window (760×360) at
  // the top left as it first starts, its menu and two rows of buttons in the upper half.
  const QRect owner(0, 0, 762, 385);
  const QRect controls(1, 20, 751, 182);
  const QRect desktop(0, 0, 1600, 1000);
  const Case cases[] = {
      {"the rates: room below", owner, controls, QSize(862, 505), desktop, QPoint(0, 393)},
      {"the account panel: too tall to go below, over the empty lower part", owner, controls,
       QSize(1018, 785), desktop, QPoint(0, 215)},
      {"a wide desktop: on the right", owner, controls, QSize(1018, 785), QRect(0, 0, 2560, 1440),
       QPoint(770, 0)},
      {"the main window moved to the right: on its left", QRect(838, 0, 762, 385),
       QRect(839, 20, 751, 182), QSize(642, 665), desktop, QPoint(188, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QPoint at = besideOwner(c.owner, c.controls, c.size, c.available);
    EXPECT_EQ(at, c.expected);
    EXPECT_TRUE(c.available.contains(QRect(at, c.size)));
    EXPECT_FALSE(QRect(at, c.size).intersects(c.controls));
  }
}

TEST(Windows, PlacesAreKeptPerWorkstationBesideTheConnectionValues) {
  test::Shell shell;
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  const QString file = shell.settingsDir.filePath("tolvekprg.conf");
  const QString address = QSettings(file, QSettings::IniFormat).value("DBAdres").toString();
  ASSERT_FALSE(address.isEmpty());

  shell.program->mainForm->runCommand("ButCari");
  TFormMhr* panel = shell.program->formMhr;
  panel->setGeometry(40, 30, 700, 500);  // as wide as its controls allow
  const QRect left = panel->geometry();
  panel->close();
  shell.program->mainForm->setGeometry(10, 20, 640, 300);  // as small as its content allows
  const QRect mainPlace = shell.program->mainForm->geometry();
  shell.program->mainForm->close();

  QSettings stored(file, QSettings::IniFormat);
  EXPECT_EQ(stored.value("DBAdres").toString(), address);
  EXPECT_EQ(stored.value("Pencereler/TFormMhr").toRect(), left);
  EXPECT_EQ(QFile::permissions(file) & (QFile::ReadGroup | QFile::ReadOther), 0);

  // The next start of the program on this workstation.
  shell.program = std::make_unique<Program>(*shell.dm, shell.ui);
  EXPECT_EQ(shell.program->mainForm->geometry(), mainPlace);
  shell.dm->loggedIn = true;
  shell.program->mainForm->runCommand("ButCari");
  EXPECT_EQ(shell.program->formMhr->geometry(), left);
}

TEST(Windows, MnemonicsAreUniqueInEveryWindow) {
  test::Shell shell;
  Program& p = *shell.program;
  for (const ReportDefinition* r : reportRegistry()) p.reportScreen(*r);
  QList<QWidget*> windows{p.mainForm};
  for (Screen* s : p.screens()) windows << s;
  for (QWidget* window : windows) {
    QMap<QKeySequence, QString> taken;
    auto check = [&](const QWidget* owner, const QString& text) {
      if (owner->window() != window) return;  // a dialog of its own
      const QKeySequence key = QKeySequence::mnemonic(text);
      if (key.isEmpty()) return;
      EXPECT_FALSE(taken.contains(key))
          << window->objectName().toStdString() << ": \"" << text.toStdString() << "\" and \""
          << taken.value(key).toStdString() << "\"";
      taken.insert(key, text);
    };
    for (auto* b : window->findChildren<QAbstractButton*>()) check(b, b->text());
    for (auto* l : window->findChildren<QLabel*>()) check(l, l->text());
    for (auto* g : window->findChildren<QGroupBox*>()) check(g, g->title());
    for (auto* bar : window->findChildren<QMenuBar*>()) {
      for (QAction* a : bar->actions()) check(bar, a->text());
    }
  }
}

// Each chooser is one window for the whole run: the control the clerk left last time is not where
// the next question starts.
TEST(Windows, EveryChooserOpensWithTheFocusWhereTheClerkStarts) {
  test::Shell shell;
  Program& p = *shell.program;
  p.mainForm->show();
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  test::addAccount(shell.connection(), "100.01", "Merkez Kasa", "YTL");
  struct Case {
    const char* screen;
    std::function<void()> open;
    QWidget* start;
  };
  const Case cases[] = {
      {"TUrunBilgi", [&] { p.chooseProduct(); }, p.urunBilgi->Edit1},
      {"THesapAra", [&] { p.searchAccount(); }, p.hesapAra->picker->Edit1},
      {"TEvTipi",
       [&] {
         p.chooseKind({"1 Mal Alış", "2 İade Alış"});
       },
       nullptr},
      {"TEvIslem", [&] { p.chooseState(); }, p.evIslem->EvIsTip->button(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    activate(p.mainForm);
    // Last time the clerk left it from one of its buttons.
    shell.ui.onExec(c.screen, [](QDialog* d) {
      activate(d);
      d->findChildren<QPushButton*>().last()->setFocus();
      d->reject();
    });
    c.open();
    shell.ui.onExec(c.screen, [&](QDialog* d) {
      activate(d);
      // The kind chooser's items are new with every question.
      QWidget* start = c.start ? c.start : p.evTipi->EvTip->button(0);
      EXPECT_TRUE(QTest::qWaitFor([&] { return start->hasFocus(); }))
          << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                          : std::string("nothing"));
      d->reject();
    });
    c.open();
  }
}
