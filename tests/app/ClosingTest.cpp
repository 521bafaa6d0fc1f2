// Closing an entry screen that holds unsaved changes: every way out asks whether to store them,
// and Esc inside a grid cell only ends the cell's edit.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>

#include "accounts/Account.h"
#include "accounts/screens/TAdrAna.h"
#include "accounts/screens/TDevir.h"
#include "accounts/screens/THesapPlan.h"
#include "app/Login.h"
#include "app/screens/TFormFirma.h"
#include "app/screens/TMainForm.h"
#include "data/DocumentCounter.h"
#include "documents/Document.h"
#include "documents/screens/DocumentGrids.h"
#include "documents/screens/TMalAlis.h"
#include "documents/screens/TMalSatis.h"
#include "production/Machines.h"
#include "production/Slip.h"
#include "production/screens/TFabImGiris.h"
#include "production/screens/TImDepSec.h"
#include "production/screens/TMakGir.h"
#include "rates/screens/TKurGiris.h"
#include "stock/Catalogue.h"
#include "stock/StockOpening.h"
#include "stock/screens/TDetayBilgi.h"
#include "stock/screens/TGrupDevir.h"
#include "stock/screens/TSecme.h"
#include "stock/screens/TUrunGrup.h"
#include "support/Builders.h"
#include "support/Shell.h"
#include "ui/Widgets.h"
#include "vouchers/Voucher.h"
#include "vouchers/screens/TDekont.h"

using namespace tolvek;

namespace {

// Checks each entry screen listed in entryScreens() for the unsaved-changes question on five ways
// out, and that Evet stores, Hayır drops and Vazgeç keeps both the screen and the session. Firm
// seeds a fresh database with one record for each screen and logs a clerk in. modal() wraps each
// screen's opener so that a test body runs while the dialog is shown through the shell's exec
// hook. Each EntryScreen row pairs an opener with one numbered change and a query that tells
// whether that change reached the database, so every (way, answer) run is judged by its own value.
// Further tests cover a refused save, starting or opening a record over changes, screens where
// nothing can be stored, and Esc inside grid cells.
const QString kQuestion = QStringLiteral("Değişiklikler kaydedilmedi. Kaydedilsin mi?");
// The one day that the seeded voucher, documents, depot lines and slip all carry.
const QDate kDay(2026, 3, 10);

// A firm with one of everything the entry screens open: a voucher, a purchase and a sale, a
// production slip, a stock opening, an address card and a machine; a clerk with every right logged
// in.
struct Firm {
  // Each record is saved after the codes it names: accounts before the voucher, documents and
  // address card, groups and products before the opening, documents and slip, and machine PLN
  // before the slip that uses it.
  Firm() {
    Connection& c = shell.connection();
    test::addCompany(c, "Yıldız Parke");
    test::addAccount(c, "100.01", "Merkez Kasa", "YTL");
    test::addAccount(c, "120.001", "Akdeniz Yapı", "YTL");
    // Two groups, each with one product. PMESE14/B1200 is what the documents and the slip consume,
    // and KCAM50/B3000 is what the slip produces and what the group and product cards later edit.
    for (const auto& [group, name, product] :
         {std::tuple{"PMESE14", "Meşe Parke 14", "B1200"}, {"KCAM50", "Çam Kereste 50", "B3000"}}) {
      Group g;
      g.GrupKodu = group;
      g.Tanim = name;
      g.KDV = 18;
      stock::saveGroup(c, g);
      stock::saveProduct(c, {group, product, "Boy", 1200, 0.5});
    }
    // The PMESE14 opening that the stock opening screen reopens and whose Fiyat its stored check
    // reads back.
    stock::saveOpening(c, {"PMESE14", QDate(2026, 1, 1), 10, 5, {{"B1200", 0.5, 10}}});
    production::saveMachine(c, {"PLN", "Planya", 2.5});
    AddressCard card;
    card.ADI = "Akdeniz Yapı";
    card.KARTON = "120.001";
    accounts::insertCard(c, card);

    Voucher v;
    // The number is taken from the counter and kept on the Firm, so tests reopen this same voucher
    // by it.
    v.number = voucher = takeNextNumber(c);
    v.date = v.valueDate = kDay;
    v.kind = "M";
    v.debit = {"100.01", "Merkez Kasa", "YTL", 1, 100};
    v.credit = {"120.001", "Akdeniz Yapı", "YTL", 1, 100};
    vouchers::save(c, v, "TEST");

    for (DocumentSide side : {DocumentSide::Purchase, DocumentSide::Sale}) {
      Document d = documents::emptyDocument(side, kDay);
      d.header.FIRMAKOD = "120.001";
      const bool purchase = side == DocumentSide::Purchase;
      // Same goods line on both sides; the purchase brings in more PMESE14 than the sale takes
      // out, and the depot rows mirror that with 20 and 4.
      d.lines = {{"PMESE14", kDay, 0, "", purchase ? 10.0 : 2.0, 5, 0, 18, 0, ""}};
      d.depot = {{"PMESE14", "B1200", kDay, 0, purchase ? 20.0 : 4.0, "", kDay, 0.5, ""}};
      documents::save(c, d, "TEST");
      (purchase ? this->purchase : sale) = d.header.EVRAK;
    }

    // The slip consumes PMESE14/B1200 and produces KCAM50/B3000 on machine PLN, so both of its
    // grids hold a row for the Esc test.
    Slip s = production::newSlip({}, kDay);
    s.CTarih = s.GTarih = kDay;
    s.Makine = "PLN";
    s.consumed.groups = {{"PMESE14", kDay}};
    s.consumed.lines = {{"PMESE14", "B1200", kDay, 0, 2, "E", kDay, 0.5, ""}};
    s.produced.groups = {{"KCAM50", kDay}};
    s.produced.lines = {{"KCAM50", "B3000", kDay, 0, 1, "E", kDay, 0.5, ""}};
    production::saveSlip(c, s, "TEST", "YTL");
    // Kept so the slip screen can be reopened by its number.
    slip = s.ENo;

    // The user is created with the same rights string that logIn later uses, so every Firm ends
    // its construction logged in and ready to open screens.
    shell.addUser("TEST", "sifre", "3333333333000000");
    logIn();
  }

  // Again after a way out that logged out or closed the program.
  void logIn() {
    // Logs in with the shell's current period and firm code so the session reads the database the
    // constructor seeded; a failed ASSERT records the failure and returns from this helper only.
    tolvek::logIn(*shell.dm, {"TEST", "sifre", {}, shell.period(), shell.firmCode()});
    ASSERT_TRUE(shell.dm->loggedIn);
  }
  // Binds :n only when the SQL names it, so fixed queries such as the account card's run with no
  // parameters; number defaults to 0.
  QVariant value(const QString& sql, qint64 number = 0) {
    return shell.connection().scalar(sql, sql.contains(":n") ? Params{{":n", number}} : Params{});
  }
  // Counts the shown texts equal to kQuestion; callers clear the shell's ui before a run so the
  // count belongs to that run.
  int questions() const { return static_cast<int>(shell.ui.texts().count(kQuestion)); }

  test::Shell shell;
  // Declared after shell, and members are initialised in declaration order, so the shell already
  // exists when its program is dereferenced here.
  Program& p = *shell.program;
  // Numbers of the seeded voucher, documents and slip, filled in by the constructor and used to
  // reopen them.
  qint64 voucher = 0;
  qint64 purchase = 0;
  qint64 sale = 0;
  qint64 slip = 0;
};

using Inside = std::function<void(Screen*)>;
using Opener = std::function<void(Firm&, const Inside&)>;

// A modal screen opened by `open`, with `inside` run while it shows, as the clerk sees it.
Opener modal(const char* name, std::function<void(Firm&)> open) {
  // The exec hook is registered before open, so the dialog reaching exec under this name runs
  // inside; showing it first lets the body check visibility and send keys to a shown window.
  return [name, open](Firm& f, const Inside& inside) {
    bool ran = false;
    f.shell.ui.onExec(name, [inside, &ran](QDialog* d) {
      ran = true;
      d->show();
      inside(static_cast<Screen*>(d));
    });
    open(f);
    // Fails the test when the opener never reached exec for this name, for example when it refused
    // to open.
    EXPECT_TRUE(ran) << name << " did not open";
  };
}

// Types into a field as the clerk does: the text it held goes.
void type(QLineEdit* field, const QString& text) {
  field->selectAll();
  QTest::keyClicks(field, text);
}

// The first editable cell of a grid's first row.
QModelIndex editableCell(QTableView* grid) {
  // Scans row 0 from the left; an invalid index comes back when no cell there is editable, which
  // callers assert against.
  for (int column = 0; column < grid->model()->columnCount(); ++column) {
    const QModelIndex at = grid->model()->index(0, column);
    if (at.flags() & Qt::ItemIsEditable) return at;
  }
  return {};
}

// Opens the cell's editor and types into it, leaving the editor open.
QWidget* typeIntoCell(QTableView* grid, const QModelIndex& at, const QString& text) {
  grid->setCurrentIndex(at);
  // edit() opens the delegate's editor on the cell; indexWidget then yields it, or null when no
  // QLineEdit editor opened, and the caller checks that.
  grid->edit(at);
  auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(at));
  if (editor) type(editor, text);
  return editor;
}

// The five ways out that each entry screen is closed by.
enum class Way { Button, Esc, CloseBox, LoginAgain, MainWindowClosed };
struct WayName {
  Way way;
  const char* name;
};
// Pairs each way with the text that SCOPED_TRACE shows when a run fails.
const WayName kWays[] = {{Way::Button, "its close button"},
                         {Way::Esc, "Esc"},
                         {Way::CloseBox, "the window's close box"},
                         {Way::LoginAgain, "the main window's login"},
                         {Way::MainWindowClosed, "the main window closed"}};

// Button finds the screen's close button by object name; LoginAgain and MainWindowClosed act on
// the main window instead of the screen, so the screen must answer for itself when the main window
// leaves.
void closeBy(Firm& f, Screen* s, Way way, const char* button) {
  switch (way) {
    case Way::Button:
      // button must name a QPushButton child of the screen; the found pointer is used without a
      // null check.
      s->findChild<QPushButton*>(QLatin1String(button))->click();
      break;
    case Way::Esc:
      // Pressed outside any grid cell: inside one it only ends the cell's edit (below).
      QTest::keyClick(s, Qt::Key_Escape);
      break;
    case Way::CloseBox:
      s->close();
      break;
    case Way::LoginAgain:
      // The same command as the main window's login button, which reopens the login dialog.
      f.p.mainForm->runCommand("ButFirmaPar");
      break;
    case Way::MainWindowClosed:
      f.p.mainForm->close();
      break;
  }
}

// The two ways that go through the main window; the callers log in again after them before the
// next run.
bool logsOut(Way way) { return way == Way::LoginAgain || way == Way::MainWindowClosed; }

// One row of the table: the screen's trace name, the object name of its close button, how it
// opens, one numbered change and the check of whether that change was stored.
struct EntryScreen {
  const char* name;
  const char* closeButton;
  Opener open;
  // One change of one field as the clerk makes it; `n` makes every change its own.
  std::function<void(Firm&, Screen*, int n)> change;
  // Whether change `n` is stored.
  std::function<bool(Firm&, int n)> stored;
};

// For example n = 7 gives "Not 7", so every run leaves a different note.
QString note(int n) { return QStringLiteral("Not %1").arg(n); }

// Most changes type into a plain field; sale and machines leave a grid editor open, so closing
// must deal with an edit not yet ended. Numeric screens write 100 + n or 30 + n, e.g. n = 4 gives
// 104 or 34.
std::vector<EntryScreen> entryScreens() {
  return {
      {"voucher", "ButSon", modal("TDekont", [](Firm& f) { f.p.dekont->open(f.voucher); }),
       [](Firm&, Screen* s, int n) { type(static_cast<TDekont*>(s)->MakIzahat[0], note(n)); },
       [](Firm& f, int n) {
         // Stored only when the voucher's Izahat now equals this run's note.
         return f.value("SELECT Izahat FROM tlvkx WHERE Evrak = :n", f.voucher) == note(n);
       }},
      {"purchase", "ButSon", modal("TMalAlis", [](Firm& f) { f.p.malAlis->open(f.purchase); }),
       [](Firm&, Screen* s, int n) { type(static_cast<TMalAlis*>(s)->Izahat[0], note(n)); },
       [](Firm& f, int n) {
         return f.value("SELECT Izahat FROM tlvkx WHERE Evrak = :n", f.purchase) == note(n);
       }},
      // A price typed into the goods grid, its editor still open.
      {"sale", "ButSon", modal("TMalSatis", [](Firm& f) { f.p.malSatis->open(f.sale); }),
       [](Firm&, Screen* s, int n) {
         auto* w = static_cast<TMalSatis*>(s);
         // section() turns the Fiyat column name into the model's column number for row 0.
         const int price = w->linesModel()->section(DocumentLinesModel::Column::Fiyat);
         typeIntoCell(w->SatGrid, w->linesModel()->index(0, price), QString::number(100 + n));
       },
       [](Firm& f, int n) {
         // The typed price is a whole number, so comparing doubles with == is exact.
         return f.value("SELECT Fiyat FROM tlvks WHERE EvrakNo = :n", f.sale).toDouble() == 100 + n;
       }},
      {"production slip", "ButSon", modal("TFabImGiris", [](Firm& f) { f.p.showSlip(f.slip); }),
       [](Firm&, Screen* s, int n) { type(static_cast<TFabImGiris*>(s)->EditIz1, note(n)); },
       [](Firm& f, int n) {
         return f.value("SELECT Izahat3 FROM tlvkx WHERE Evrak = :n", f.slip) == note(n);
       }},
      {"account card", "ButSon",
       modal("THesapPlan",
             [](Firm& f) {
               // The code is set before opening, and the change then calls HesKodExit so the
               // existing account loads before its name is typed.
               f.p.hesapPlan->HesKod->setText("120.001");
               f.p.hesapPlan->openModal();
             }),
       [](Firm&, Screen* s, int n) {
         auto* w = static_cast<THesapPlan*>(s);
         // Stands in for focus leaving the code field, which is what loads the account into the
         // card.
         w->HesKodExit();  // the code left: the account shows
         type(w->HesAdi, note(n));
       },
       [](Firm& f, int n) {
         // No :n here, so value() runs the query without parameters.
         return f.value("SELECT TANIM FROM tlvkh WHERE HESAPKOD = '120.001'") == note(n);
       }},
      {"address book", "ButSon",
       [](Firm& f, const Inside& inside) {
         // The address book opens modeless, so no exec hook is involved and inside runs straight
         // after it opens.
         f.p.adrAna->openModeless();
         inside(f.p.adrAna);
       },
       [](Firm&, Screen* s, int n) { type(static_cast<TAdrAna*>(s)->field("ADI"), note(n)); },
       [](Firm& f, int n) {
         // Counts cards with exactly this name, since the address card has no seeded number to
         // look up by.
         return f.shell.connection()
                    .scalar("SELECT COUNT(*) FROM tlvkf WHERE ADI = :a", {{":a", note(n)}})
                    .toInt() == 1;
       }},
      {"account opening", "BitBtn1", modal("TDevir", [](Firm& f) { f.p.devir->open("120.001"); }),
       [](Firm&, Screen* s, int n) {
         type(static_cast<TDevir*>(s)->BRTut, QString::number(100 + n));
       },
       [](Firm& f, int n) {
         // Reads back BORC for 120.001 on the row with EVRAK = 0 and compares it with 100 + n.
         return f.value("SELECT BORC FROM tlvkc WHERE EVRAK = 0 AND FIRMAKOD = '120.001'")
                    .toDouble() == 100 + n;
       }},
      {"group card", "ButCancel", modal("TUrunGrup", [](Firm& f) { f.p.urunGrup->openModal(); }),
       [](Firm&, Screen* s, int n) {
         auto* w = static_cast<TUrunGrup*>(s);
         // The code is typed and then left, so the existing KCAM50 group loads before its name is
         // changed.
         type(w->GrupKod, "KCAM50");
         w->GrupKodExit();  // the code left: the group shows
         type(w->GrupAdi, note(n));
       },
       [](Firm& f, int n) {
         return f.value("SELECT Tanim FROM tlvku WHERE GrupKodu = 'KCAM50'") == note(n);
       }},
      {"product card", "ButCancel",
       modal("TDetayBilgi", [](Firm& f) { f.p.detayBilgi->open("KCAM50", 0); }),
       [](Firm&, Screen* s, int n) {
         auto* w = static_cast<TDetayBilgi*>(s);
         type(w->UrunKod, "B3000");
         // As with the group card, leaving the code loads B3000 before its name changes.
         w->UrunKodExit();  // the code left: the product shows
         type(w->UrunAdi, note(n));
       },
       [](Firm& f, int n) {
         return f.value("SELECT Tanim FROM tlvkp WHERE UrunKodu = 'B3000'") == note(n);
       }},
      // A new machine's code typed into the row the navigator added, its editor still open.
      {"machines", "ButIptal", modal("TMakGir", [](Firm& f) { f.p.makGir->openModal(); }),
       [](Firm&, Screen* s, int n) {
         auto* w = static_cast<TMakGir*>(s);
         // insertRow adds the row and leaves its current cell in edit; the ASSERT inside this
         // lambda only returns from the lambda.
         w->insertRow();
         auto* code = qobject_cast<QLineEdit*>(w->DBGrid1->indexWidget(w->DBGrid1->currentIndex()));
         ASSERT_NE(code, nullptr);
         // For example n = 10 gives code "M10", which the stored check then counts in tlvkb.
         type(code, QStringLiteral("M%1").arg(n));
       },
       [](Firm& f, int n) {
         return f.shell.connection()
                    .scalar("SELECT COUNT(*) FROM tlvkb WHERE MakKodu = :k",
                            {{":k", QStringLiteral("M%1").arg(n)}})
                    .toInt() == 1;
       }},
      {"company", "CancelBtn", modal("TFormFirma", [](Firm& f) { f.p.formFirma->openModal(); }),
       [](Firm&, Screen* s, int n) {
         type(static_cast<TFormFirma*>(s)->edit("FIRMAADI"), note(n));
       },
       [](Firm& f, int n) { return f.value("SELECT FIRMAADI FROM tlvka") == note(n); }},
      {"stock opening", "BitBtn1",
       modal("TGrupDevir", [](Firm& f) { f.p.grupDevir->open("PMESE14", "Meşe Parke 14", 10, 5); }),
       [](Firm&, Screen* s, int n) {
         type(static_cast<TGrupDevir*>(s)->GFiyat, QString::number(100 + n));
       },
       [](Firm& f, int n) {
         return f.value("SELECT Fiyat FROM tlvks WHERE EvrakNo = 0 AND GrupKodu = 'PMESE14'")
                    .toDouble() == 100 + n;
       }},
      {"rates", "SpeedButton1", modal("TKurGiris", [](Firm& f) { f.p.kurGiris->openModal(); }),
       [](Firm&, Screen* s, int n) {
         type(static_cast<TKurGiris*>(s)->MSEdit, QString::number(30 + n));
       },
       [](Firm& f, int n) {
         // The rate is looked up under today's date, not kDay, and under currency USD.
         return f.shell.connection()
                    .scalar("SELECT MerkezSat FROM tlvke WHERE Tarih = :d AND Doviz = 'USD'",
                            {{":d", QDate::currentDate()}})
                    .toDouble() == 30 + n;
       }},
  };
}

}  // namespace

// Each screen gets a fresh Firm. First every way closes the untouched screen with no question,
// then each of the 5 ways is paired with each of the 3 answers over a change of its own.
TEST(Closing, EveryWayOutOfAChangedEntryScreenAsksAndEachAnswerDoesWhatItSays) {
  for (const EntryScreen& screen : entryScreens()) {
    SCOPED_TRACE(screen.name);
    Firm f;
    for (const auto& [way, wayName] : kWays) {
      SCOPED_TRACE(wayName);
      f.shell.ui.clear();
      // The init-capture copies the structured binding into the lambda, since a structured binding
      // cannot be captured directly before C++20.
      screen.open(f, [&, way = way](Screen* s) {
        EXPECT_FALSE(s->hasUnsavedChanges()) << "what the screen loaded is no change";
        closeBy(f, s, way, screen.closeButton);
        EXPECT_FALSE(s->isVisible());
      });
      EXPECT_EQ(f.questions(), 0) << "untouched, it closes without a question";
      // Relogs in after the two main-window ways so the next run opens its screen inside a session
      // again.
      if (logsOut(way)) f.logIn();
    }

    // n runs from 1 to 15 in kWays order, three answers per way; for example Esc answered Hayır is
    // n = 5, so the rates screen types 35 there.
    int n = 0;
    for (const auto& [way, wayName] : kWays) {
      for (const Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
        ++n;
        SCOPED_TRACE(std::string(wayName) + ", answered " +
                     (answer == Answer::Yes  ? "Evet"
                      : answer == Answer::No ? "Hayır"
                                             : "Vazgeç"));
        f.shell.ui.clear();
        // One queued answer for the one question that this close is expected to raise.
        f.shell.ui.answers = {answer};
        screen.open(f, [&, way = way](Screen* s) {
          screen.change(f, s, n);
          ASSERT_TRUE(s->hasUnsavedChanges());
          closeBy(f, s, way, screen.closeButton);
          // Exactly one question, even on the ways that pass through the main window.
          EXPECT_EQ(f.questions(), 1);
          EXPECT_TRUE(f.shell.ui.errors.isEmpty()) << f.shell.ui.errors.join('\n').toStdString();
          // Evet and Hayır both end with the screen closed; whether anything was stored is checked
          // after the dialog returns.
          if (answer != Answer::Cancel) {
            EXPECT_FALSE(s->isVisible());
            return;
          }
          // Vazgeç: the screen stays as the clerk left it, and so does the session.
          EXPECT_TRUE(s->isVisible());
          EXPECT_TRUE(s->hasUnsavedChanges());
          // The login dialog never opened and the database stayed connected, so Vazgeç held back a
          // login or close that had already begun.
          EXPECT_FALSE(f.shell.ui.opened.contains("TKimlikGir"));
          EXPECT_TRUE(f.shell.dm->connection().isConnected());
          // The second close is answered Hayır, so a Vazgeç run never stores change n and its
          // stored check expects false.
          f.shell.ui.answers = {Answer::No};
          s->close();
          EXPECT_FALSE(s->isVisible());
        });
        // Only Evet stores: for example n = 4 (Esc, Evet) must be in the database, and n = 5 and n
        // = 6 must not.
        EXPECT_EQ(screen.stored(f, n), answer == Answer::Yes);
        // Vazgeç kept the session, so only the other answers need a new login.
        if (logsOut(way) && answer != Answer::Cancel) f.logIn();
      }
    }
  }
}

TEST(Closing, EvetWhoseSaveIsRefusedKeepsTheScreenOpenWithItsChanges) {
  Firm f;
  f.shell.ui.answers = {Answer::Yes};
  // The debit amount is set to 0 and the close is answered Evet, so the refused save must keep the
  // window open.
  modal("TDekont", [](Firm& firm) { firm.p.dekont->open(firm.voucher); })(f, [&](Screen* s) {
    auto* w = static_cast<TDekont*>(s);
    type(w->BRTut, "0");
    w->close();
    // The refusal is the last text shown, after the question.
    EXPECT_EQ(f.shell.ui.lastText(), "Borçlu ve Alacaklı Hesaplar 0 olamaz !");
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->hasUnsavedChanges());
    EXPECT_EQ(w->BRTut->text(), "0");
    // Hayır then lets the window close without storing anything.
    f.shell.ui.answers = {Answer::No};
    w->close();
  });
  // BORC > 0 picks the voucher's debit side, which still holds the 100 the Firm seeded.
  EXPECT_EQ(f.value("SELECT BORC FROM tlvkc WHERE EVRAK = :n AND BORC > 0", f.voucher).toDouble(),
            100);
}

// Starting a new record or opening another one drops what the screen shows just as closing it
// does, so it asks the same question first.
TEST(Closing, ANewOrAnotherRecordOverChangesAsksFirst) {
  // ui is never cleared in this test, so questions() accumulates: 1 after the first new, 2 after
  // open, 3 after the second new.
  Firm f;
  modal("TDekont", [](Firm& firm) { firm.p.dekont->open(firm.voucher); })(f, [&](Screen* s) {
    auto* w = static_cast<TDekont*>(s);
    type(w->MakIzahat[0], "yeni not");
    f.shell.ui.answers = {Answer::Cancel};
    // Answered Vazgeç: the voucher number and the typed note must both stay.
    w->ButYeniClick();
    EXPECT_EQ(f.questions(), 1);
    EXPECT_EQ(w->ENo->text(), QString::number(f.voucher));
    EXPECT_EQ(w->MakIzahat[0]->text(), "yeni not");
    f.shell.ui.answers = {Answer::Cancel};
    w->ButAcClick();
    EXPECT_EQ(f.questions(), 2);
    // Vazgeç to the question also keeps the number dialog from opening.
    EXPECT_FALSE(f.shell.ui.opened.contains("TEvrak_No"));
    f.shell.ui.answers = {Answer::No};
    // Hayır drops the note and starts a new record with another number and an empty note.
    w->ButYeniClick();
    EXPECT_NE(w->ENo->text(), QString::number(f.voucher));
    EXPECT_TRUE(w->MakIzahat[0]->text().isEmpty());
    // Untouched since, a new one asks nothing.
    w->ButYeniClick();
    EXPECT_EQ(f.questions(), 3);
    w->close();
  });
  // The seeded voucher got no note, and "yeni not" never reached it.
  EXPECT_EQ(f.value("SELECT Izahat FROM tlvkx WHERE Evrak = :n", f.voucher).toString(), "");
}

// Each case sets the session rights directly and reopens the purchase screen; typing and closing
// must then raise no question.
TEST(Closing, NothingIsAskedWhereNothingCouldBeStored) {
  Firm f;
  // A closed document: its fields take no typing, and a clerk without the highest user type
  // could not store it.
  Document closed = documents::emptyDocument(DocumentSide::Purchase, kDay);
  closed.header.FIRMAKOD = "120.001";
  closed.header.OK = "X";
  closed.lines = {{"PMESE14", kDay, 0, "", 1, 5, 0, 18, 0, ""}};
  // The closed document is saved with a number of its own, which the first case opens.
  documents::save(f.shell.connection(), closed, "TEST");
  const struct {
    const char* what;
    const char* rights;
    qint64 number;
  } cases[] = {
      {"a closed document", "2333333333000000", closed.header.EVRAK},
      {"read rights only", "3133333333000000", f.purchase},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Rights are assigned on the session as the Firm is already logged in, so no new login is
    // needed for each case.
    f.shell.dm->rights = c.rights;
    f.shell.ui.clear();
    modal("TMalAlis", [&](Firm& firm) { firm.p.malAlis->open(c.number); })(f, [&](Screen* s) {
      // Typed whether or not the field takes it; either way nothing can be stored, so the close
      // asks nothing.
      type(static_cast<TMalAlis*>(s)->DBEdit22, "A-1");
      s->close();
      EXPECT_FALSE(s->isVisible());
    });
    EXPECT_EQ(f.questions(), 0);
  }
}

// Esc in a cell being typed into ends the edit with the value the cell had, and the window stays;
// the next Esc, outside the cell, closes it.
TEST(Closing, EscInAGridCellEndsTheEditAndLeavesTheWindowOpen) {
  // One Firm serves every case, since no case stores anything.
  Firm f;
  using Grid = std::function<QTableView*(Screen*)>;
  const struct {
    const char* what;
    Opener open;
    Grid grid;
  } cases[] = {
      {"purchase goods", modal("TMalAlis", [](Firm& firm) { firm.p.malAlis->open(firm.purchase); }),
       [](Screen* s) { return static_cast<TMalAlis*>(s)->SatGrid; }},
      {"purchase depot", modal("TMalAlis", [](Firm& firm) { firm.p.malAlis->open(firm.purchase); }),
       [](Screen* s) { return static_cast<TMalAlis*>(s)->DepoGrid; }},
      {"sale goods", modal("TMalSatis", [](Firm& firm) { firm.p.malSatis->open(firm.sale); }),
       [](Screen* s) { return static_cast<TMalSatis*>(s)->SatGrid; }},
      {"sale depot", modal("TMalSatis", [](Firm& firm) { firm.p.malSatis->open(firm.sale); }),
       [](Screen* s) { return static_cast<TMalSatis*>(s)->DepoGrid; }},
      {"slip consumed", modal("TFabImGiris", [](Firm& firm) { firm.p.showSlip(firm.slip); }),
       [](Screen* s) { return static_cast<TFabImGiris*>(s)->DBGrid2; }},
      {"slip produced", modal("TFabImGiris", [](Firm& firm) { firm.p.showSlip(firm.slip); }),
       [](Screen* s) { return static_cast<TFabImGiris*>(s)->DBGrid4; }},
      {"stock opening",
       modal("TGrupDevir",
             [](Firm& firm) { firm.p.grupDevir->open("PMESE14", "Meşe Parke 14", 10, 5); }),
       [](Screen* s) { return static_cast<TGrupDevir*>(s)->DBGrid1; }},
      {"machines", modal("TMakGir", [](Firm& firm) { firm.p.makGir->openModal(); }),
       [](Screen* s) { return static_cast<TMakGir*>(s)->DBGrid1; }},
      {"depot selection",
       modal("TSecme", [](Firm& firm) { firm.p.secme->choose(firm.sale, "PMESE14", 1, kDay); }),
       [](Screen* s) { return static_cast<TSecme*>(s)->DBGrid1; }},
      {"slip depot selection",
       modal("TImDepSec", [](Firm& firm) { firm.p.imDepSec->choose("PMESE14", kDay); }),
       [](Screen* s) { return static_cast<TImDepSec*>(s)->DBGrid1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.shell.ui.clear();
    c.open(f, [&](Screen* s) {
      QTableView* grid = c.grid(s);
      // The first editable cell of row 0; asserted valid because each listed grid must have one.
      const QModelIndex at = editableCell(grid);
      ASSERT_TRUE(at.isValid());
      // The cell's display before the edit, to show that Esc leaves it as it was.
      const QVariant before = at.data(Qt::DisplayRole);
      QWidget* editor = typeIntoCell(grid, at, "77");
      ASSERT_NE(editor, nullptr);
      // Esc goes to the open editor, not the window: it must end the edit and keep the window.
      QTest::keyClick(editor, Qt::Key_Escape);
      EXPECT_EQ(grid->indexWidget(at), nullptr) << "the edit goes on";
      EXPECT_EQ(at.data(Qt::DisplayRole), before);
      EXPECT_TRUE(s->isVisible());
      // The dropped edit counts as no change, which is why the later close raises no question.
      EXPECT_FALSE(s->hasUnsavedChanges());

      // With no cell in edit, Esc on the grid now reaches the window and closes it.
      QTest::keyClick(grid, Qt::Key_Escape);
      EXPECT_FALSE(s->isVisible());
    });
    EXPECT_EQ(f.questions(), 0);
  }
}
