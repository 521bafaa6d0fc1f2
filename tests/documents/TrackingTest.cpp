// The document tracking panel: which documents it lists, what it counts on each line, what a
// double-click opens, and the search.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "app/screens/Program.h"
#include "app/screens/TMainForm.h"
#include "data/Connection.h"
#include "documents/DocumentMessages.h"
#include "documents/screens/TMalAlis.h"
#include "documents/screens/TMalSatis.h"
#include "documents/screens/TTakip.h"
#include "support/Builders.h"
#include "support/Shell.h"
#include "ui/Widgets.h"

using namespace tolvek;

namespace {

// The fixed date that every header, line and depot row in these tests is written with, so date
// filters and displayed dates never depend on the clock.
const QDate kDay(2026, 4, 6);

// Logs a shell in with the given rights string, keeps the program's tracking panel, and writes
// rows straight into the tables the panel reads. Rows written before show() are the ones that
// showing reads.
struct TrackingDesk {
  // The default rights string is the one most tests log in with. The double-click and rights tests
  // pass others to see which screens open or are refused.
  explicit TrackingDesk(const QString& rights = "3333333333000000") {
    test::addCompany(c(), "Yıldız Parke");
    EXPECT_TRUE(shell.loginAs(rights));
    panel = shell.program->takip;
  }

  Connection& c() { return shell.connection(); }

  // A document header as the document screens write it; the counter follows the highest number.
  void document(qint64 number, const QString& kind, const QString& state, const QString& account,
                double amount = 100) {
    // The amount goes to BORC for kind "5" and to ALACAK for any other kind, so a kind-5 header of
    // 100 has BORC 100 and ALACAK 0. The state text lands in OK.
    c().exec(
        "INSERT INTO tlvkc (FIRMAKOD, TARIH, T, EVRAK, HESKUR, DVZ, KUR, BORC, ALACAK, USER_ID, "
        "VALOR, ILGI, BELGE, OK, HESAP) VALUES (:k, :t, :tip, :n, 1, 'YTL', 1, :b, :a, 'TEST', "
        ":t, 0, '', :ok, '')",
        {{":k", account},
         {":t", kDay},
         {":tip", kind},
         {":n", number},
         {":b", kind == "5" ? amount : 0.0},
         {":a", kind == "5" ? 0.0 : amount},
         {":ok", state}});
    // tlvkq is emptied and refilled with the highest EVRAK so far, so after documents 1, 2 and 3
    // it holds a single row of 3.
    c().exec("DELETE FROM tlvkq");
    c().exec("INSERT INTO tlvkq (SIRA) SELECT MAX(EVRAK) FROM tlvkc");
  }
  void card(const QString& account, const QString& name) {
    c().exec("INSERT INTO tlvkf (KARTON, ADI) VALUES (:k, :a)", {{":k", account}, {":a", name}});
  }
  // Writes a kind-5 line priced 10 with VAT 18. The quantity goes to Cikis, and that is what the
  // panel shows as the line's Miktar.
  void line(qint64 number, const QString& group, double quantity) {
    c().exec(
        "INSERT INTO tlvks (GrupKodu, Tarih, EvrakTip, EvrakNo, Sira, Firma, Dvz, Fiyat, Giris, "
        "Cikis, Indirim, Kdv, Kalitein) VALUES (:g, :t, '5', :n, 0, '', '', 10, 0, :q, 0, 18, 0)",
        {{":g", group}, {":t", kDay}, {":n", number}, {":q", quantity}});
  }
  // A depot row whose stored unit quantity is 1, whatever the product card says now.
  void depotRow(qint64 number, const QString& group, const QString& product, double count,
                const QString& approval) {
    // Sira is fixed at 1 and Sevk equals Tarih, both kDay. The count goes to Cikis and the
    // approval text to Onay.
    c().exec(
        "INSERT INTO tlvkd (GrupKodu, UrunKodu, Tarih, EvrakNo, Sira, Firma, Brmik, Giris, "
        "Cikis, Onay, Sevk) VALUES (:g, :u, :t, :n, 1, '', 1, 0, :q, :o, :t)",
        {{":g", group},
         {":u", product},
         {":t", kDay},
         {":n", number},
         {":q", count},
         {":o", approval}});
  }
  // Tanim repeats the product code. BirimMik is the card's unit, which the panel multiplies each
  // depot row's count by.
  void product(const QString& group, const QString& product, double unit) {
    c().exec("INSERT INTO tlvkp (GrupKodu, UrunKodu, Tanim, BirimMik) VALUES (:g, :u, :u, :b)",
             {{":g", group}, {":u", product}, {":b", unit}});
  }

  bool show() {
    // Clears the recorded UI activity first, so each showing's messages and opened screens are
    // checked on their own.
    shell.ui.clear();
    return panel->FormShow();
  }
  // EVRAK numbers in the panel's current order, so each comparison checks both which documents are
  // listed and their order.
  std::vector<qint64> listed() const {
    std::vector<qint64> out;
    for (const TrackedDocument& d : panel->documents()) out.push_back(d.EVRAK);
    return out;
  }
  qint64 current() const {
    // A negative currentDocument() means no row is current. 0 stands for that, since no test
    // document uses number 0.
    const int row = panel->currentDocument();
    return row < 0 ? 0 : panel->documents()[row].EVRAK;
  }
  void select(qint64 number) {
    // tracking::find turns the number into a row index. The assertion fails the test if the panel
    // did not land on that number.
    panel->selectDocument(tracking::find(panel->documents(), number));
    ASSERT_EQ(current(), number);
  }

  test::Shell shell;
  // Set by the constructor from shell.program. The shell is declared first, so it is built before
  // this pointer is filled.
  TTakip* panel = nullptr;
};

}  // namespace

TEST(Tracking, KindAndStateChooseTheDocumentsAndTheEmptyStateLeavesOutClosedOnes) {
  TrackingDesk d;
  // The first showing lists only kind 5 with a state other than X, which here is documents 1 to 4.
  d.document(1, "5", "", "120.001");
  d.document(2, "5", "0", "120.001");
  d.document(3, "5", "1", "120.002");
  d.document(4, "5", "2", "120.001");
  d.document(5, "5", "X", "120.001");
  d.document(6, "1", "0", "320.001");
  d.document(7, "2", "X", "320.001");
  d.document(8, "2", "1", "320.001");
  d.document(9, "M", "0", "120.001");  // a voucher is never a document here
  d.document(10, "6", "0", "120.001");
  d.line(2, "KCAM50", 4);
  ASSERT_TRUE(d.show());
  EXPECT_EQ(d.listed(), (std::vector<qint64>{1, 2, 3, 4}));
  EXPECT_EQ(d.panel->LabAdet->text(), "4");

  struct Case {
    int kind, state;
    std::vector<qint64> listed;
  };
  // Each case gives the ComBox (kind) and ComBoxD (state) indexes and the numbers expected. For
  // kind 5, state indexes 1 to 4 pick states 0, 1, 2 and X. Kind 2 at index 0 lists 8 but not the
  // X document 7. {0,0} comes last to return to the start.
  const Case cases[] = {
      {0, 1, {2}}, {0, 2, {3}}, {0, 3, {4}}, {0, 4, {5}}, {1, 0, {6}},
      {1, 4, {}},  {2, 0, {8}}, {2, 4, {7}}, {2, 1, {}},  {0, 0, {1, 2, 3, 4}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << k.kind << " state " << k.state);
    // Setting the two combo indexes is enough to refresh the list; the test makes no separate
    // refresh call.
    d.panel->ComBox->setCurrentIndex(k.kind);
    d.panel->ComBoxD->setCurrentIndex(k.state);
    EXPECT_EQ(d.listed(), k.listed);
    EXPECT_EQ(d.panel->LabAdet->text(), QString::number(k.listed.size()));
    // The first listed document becomes current. An empty list leaves current() at 0.
    EXPECT_EQ(d.current(), k.listed.empty() ? 0 : k.listed.front());
    // An empty list leaves the line and depot grids empty.
    if (k.listed.empty()) {
      EXPECT_EQ(d.panel->DBGrid2->model()->rowCount(), 0);
      EXPECT_EQ(d.panel->DBGrid3->model()->rowCount(), 0);
    }
  }

  // By account: 120.001's documents before 120.002's.
  d.panel->ComBoxS->setCurrentIndex(1);
  // Sorted by account, the single 120.002 document (3) comes last.
  const std::vector<qint64> byAccount = d.listed();
  ASSERT_EQ(byAccount.size(), 4u);
  EXPECT_EQ(byAccount.back(), 3);

  // Each showing starts again from the first items.
  ASSERT_TRUE(d.show());
  EXPECT_EQ(d.panel->ComBoxS->currentIndex(), 0);
  EXPECT_EQ(d.panel->ComBoxD->currentIndex(), 0);
  EXPECT_EQ(d.listed(), (std::vector<qint64>{1, 2, 3, 4}));
}

TEST(Tracking, TheAccountFilterAppliesOnlyToCodesOfMoreThanFourCharacters) {
  TrackingDesk d;
  // Documents 2 and 4 share a five-character code and 3 and 5 a seven-character one. Document 1's
  // code has exactly four characters.
  d.document(1, "5", "0", "1200");
  d.document(2, "5", "0", "12000");
  d.document(3, "5", "0", "120.001");
  d.document(4, "5", "0", "12000");
  d.document(5, "5", "0", "120.001");
  struct Case {
    qint64 current;
    std::vector<qint64> listed;
  };
  const Case cases[] = {
      {1, {1, 2, 3, 4, 5}},  // 4 characters: not applied
      {2, {2, 4}},
      {5, {3, 5}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.current);
    ASSERT_TRUE(d.show());
    // The box is unchecked and the list refreshed, so each case selects from the whole list.
    d.panel->FrCheck->setChecked(false);
    d.panel->ComBoxChange();
    d.select(k.current);
    // documents()[current - 1] holds because the unfiltered list runs in number order 1 to 5.
    // FilFirma takes the selected document's account.
    EXPECT_EQ(d.panel->FilFirma->text(), d.panel->documents()[k.current - 1].FIRMAKOD);
    // click() checks the box and fires its handler, which narrows the list to FilFirma's account
    // when that code is longer than four characters.
    d.panel->FrCheck->click();
    EXPECT_EQ(d.listed(), k.listed);
    EXPECT_EQ(d.panel->LabAdet->text(), QString::number(k.listed.size()));
  }
  d.panel->FrCheck->setChecked(false);
}

TEST(Tracking, ALineCountsItsGroupsDepotRowsByTheProductCardsUnit) {
  TrackingDesk d;
  d.document(1, "5", "0", "120.001");
  d.document(2, "5", "0", "120.001");
  d.line(1, "PMESE14", 12);
  d.line(1, "KCAM50", 3);
  // 3, 2 and 5 in the group's unit, the first two sent. The stored unit (1) is not the card's.
  d.product("PMESE14", "B1200", 0.5);
  d.product("PMESE14", "B1500", 1);
  d.product("PMESE14", "B3000", 2.5);
  d.depotRow(1, "PMESE14", "B1200", 6, "E");
  d.depotRow(1, "PMESE14", "B1500", 2, "E");
  d.depotRow(1, "PMESE14", "B3000", 2, "H");
  // A product without a card counts nothing; another document's rows are not this one's.
  d.depotRow(1, "PMESE14", "KARTSIZ", 7, "E");
  d.depotRow(2, "PMESE14", "B1200", 8, "E");
  ASSERT_TRUE(d.show());
  ASSERT_EQ(d.current(), 1);

  const TrackedDetail& detail = d.panel->detail();
  ASSERT_EQ(detail.lines.size(), 2u);
  // The four depot rows are document 1's, including the cardless one. Document 2's row is not
  // among them.
  EXPECT_EQ(detail.depot.size(), 4u);
  QAbstractItemModel* lines = d.panel->DBGrid2->model();
  for (int row = 0; row < 2; ++row) {
    const bool parquet = detail.lines[row].GrupKodu == "PMESE14";
    SCOPED_TRACE(detail.lines[row].GrupKodu.toStdString());
    auto cell = [&](int column) { return lines->index(row, column).data().toString(); };
    // For PMESE14, Talimat Top is 6×0.5 + 2×1 + 2×2.5 = 10, and Sevk Top counts only approved
    // rows, 3 + 2 = 5. Sevk Bakiye is 10 − 5 = 5, not Miktar minus Sevk. KCAM50 has no depot rows
    // and shows zeros.
    EXPECT_EQ(cell(2), parquet ? "12,000" : "3,000");  // Miktar
    EXPECT_EQ(cell(3), parquet ? "10,000" : "0,000");  // Talimat Top
    EXPECT_EQ(cell(4), parquet ? "5,000" : "0,000");   // Sevk Top
    EXPECT_EQ(cell(5), parquet ? "5,000" : "0,000");   // Sevk Bakiye
  }
  QAbstractItemModel* depot = d.panel->DBGrid3->model();
  QStringList quantities;
  for (int row = 0; row < depot->rowCount(); ++row) {
    // Column 3 is count × card unit for each row, in the order the rows were written. KARTSIZ has
    // no card and shows 0,000.
    quantities << depot->index(row, 3).data().toString();
  }
  EXPECT_EQ(quantities, (QStringList{"3,000", "2,000", "5,000", "0,000"}));

  // Moving to the other document reads its rows: nothing on its (absent) lines.
  d.select(2);
  EXPECT_TRUE(d.panel->detail().lines.empty());
  EXPECT_EQ(d.panel->detail().depot.size(), 1u);
}

TEST(Tracking, AnAccountWithSeveralAddressCardsListsEachDocumentOnce) {
  TrackingDesk d;
  d.card("120.001", "İLK KART");
  d.card("120.001", "İKİNCİ KART");
  d.card("120.001", "ÜÇÜNCÜ KART");
  // Three cards for 120.001 must not triple its documents. The amount 150.5 shows in grid column 5
  // as 150,50.
  d.document(1, "5", "0", "120.001", 150.5);
  d.document(2, "5", "0", "120.002");  // no card at all
  d.document(3, "5", "0", "120.001");
  d.c().exec("INSERT INTO tlvkg (EvrakNo, Adres1) VALUES (1, 'Şantiye Blok B')");
  ASSERT_TRUE(d.show());
  EXPECT_EQ(d.listed(), (std::vector<qint64>{1, 2, 3}));
  EXPECT_EQ(d.panel->LabAdet->text(), "3");
  const auto& list = d.panel->documents();
  // The name comes from the first card written. A document without any card is still listed, with
  // an empty name.
  EXPECT_EQ(list[0].FirmaAdi, "İLK KART");
  EXPECT_EQ(list[1].FirmaAdi, "");
  EXPECT_EQ(list[2].FirmaAdi, "İLK KART");
  QAbstractItemModel* grid = d.panel->DBGrid1->model();
  // Column 3 shows document 1's tlvkg address, matched by EvrakNo.
  EXPECT_EQ(grid->index(0, 3).data().toString(), "Şantiye Blok B");
  EXPECT_EQ(grid->index(0, 5).data().toString(), "150,50");
  d.panel->ComBoxS->setCurrentIndex(1);
  // Sorting by account keeps the count at 3, so that ordering does not duplicate documents either.
  EXPECT_EQ(d.panel->LabAdet->text(), "3");
}

TEST(Tracking, ADoubleClickOpensTheDocumentByKindAndRightsThenRereadsOnlyItsRows) {
  struct Case {
    QString kind;
    QString rights;
    QString opened;  // empty: nothing
  };
  // Each case gives a kind, a rights string and the screen expected to open, or none. Kind 5 opens
  // TMalSatis and kinds 1 and 2 open TMalAlis, each only under the rights given.
  const Case cases[] = {
      {"5", "1001000000000000", "TMalSatis"}, {"5", "1110000000000000", ""},
      {"1", "1100000000000000", "TMalAlis"},  {"2", "1100000000000000", "TMalAlis"},
      {"2", "1001000000000000", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE((k.kind + " " + k.rights).toStdString());
    // A fresh desk for each case, because the rights are given at login.
    TrackingDesk d(k.rights);
    d.document(4, k.kind, "0", "120.001");
    ASSERT_TRUE(d.show());
    // ComBox indexes 0, 1 and 2 pick kinds 5, 1 and 2.
    d.panel->ComBox->setCurrentIndex(k.kind == "5" ? 0 : k.kind == "1" ? 1 : 2);
    ASSERT_EQ(d.current(), 4);
    // What the clerk does in the document screen: a line and a depot row, and meanwhile another
    // workstation posts a document of the same kind.
    auto edit = [&d, &k](QDialog* dialog) {
      // The screen was asked for document 4, the current row.
      EXPECT_EQ(static_cast<DocumentScreen*>(dialog)->requestedNumber(), 4);
      d.line(4, "KCAM50", 2);
      d.depotRow(4, "KCAM50", "B3000", 1, "E");
      d.document(5, k.kind, "0", "120.001");
    };
    d.shell.ui.onExec("TMalSatis", edit);
    d.shell.ui.onExec("TMalAlis", edit);
    d.shell.ui.opened.clear();
    d.panel->DBGrid1DblClick();
    EXPECT_EQ(d.shell.ui.opened, k.opened.isEmpty() ? QStringList() : QStringList{k.opened});
    const bool opened = !k.opened.isEmpty();
    // Only an opened screen makes the panel reread document 4's line and depot row. When nothing
    // opens, both stay empty.
    EXPECT_EQ(d.panel->detail().lines.size(), opened ? 1u : 0u);
    EXPECT_EQ(d.panel->detail().depot.size(), opened ? 1u : 0u);
    // Document 5, posted during the edit, is not listed, so the panel rereads the rows but not the
    // document list.
    EXPECT_EQ(d.listed(), std::vector<qint64>{4});
  }
}

TEST(Tracking, ThePanelAndItsWaitingListsNeedTheFirstRight) {
  // The rights are changed after login. A leading 0, or an empty string, makes FormShow fail.
  for (const QString rights : {"0333333333000000", ""}) {
    TrackingDesk d("3333333333000000");
    d.shell.dm->rights = rights;
    EXPECT_FALSE(d.show()) << rights.toStdString();
  }
  TrackingDesk d("1000000000000000");
  d.shell.ui.clear();
  // With only the first right, the main form's ButSip command opens the panel, and the two
  // waiting-list buttons below run without any message.
  d.shell.program->mainForm->runCommand("ButSip");
  EXPECT_TRUE(d.panel->isOpen());
  EXPECT_EQ(d.shell.ui.shown, QStringList{"TTakip"});
  EXPECT_TRUE(d.shell.ui.messages.empty());
  d.panel->ButRaporClick();
  d.panel->But_DepoSevkClick();
  EXPECT_TRUE(d.shell.ui.messages.empty());
  // Rights taken away while the panel stays open.
  d.shell.dm->rights = "0333333333000000";
  // Each button checks the rights again when clicked, so each gives exactly one warning with the
  // refused text.
  for (auto click : {&TTakip::ButRaporClick, &TTakip::But_DepoSevkClick}) {
    d.shell.ui.clear();
    (d.panel->*click)();
    ASSERT_EQ(d.shell.ui.messages.size(), 1u);
    EXPECT_EQ(d.shell.ui.messages[0].caption, "U Y A R I");
    EXPECT_EQ(d.shell.ui.messages[0].text, docmsg::refused);
  }
  // ButSonClick hides the panel.
  d.panel->ButSonClick();
  EXPECT_FALSE(d.panel->isVisible());
}

TEST(Tracking, SearchPositionsOnTheExactNumberAndSaysNothingWhenItIsNotListed) {
  TrackingDesk d;
  for (qint64 n : {1, 2, 3, 12}) d.document(n, "5", "0", "120.001");
  d.document(4, "1", "0", "320.001");
  ASSERT_TRUE(d.show());
  d.select(3);
  struct Case {
    QString typed;
    qint64 current;
  };
  // An exact listed number moves the current row. 4 is a kind-1 document not listed under kind 5,
  // and 99, 0 and empty match nothing, so the row stays on 12 and no message appears.
  const Case cases[] = {{"1", 1}, {"12", 12}, {"4", 12}, {"99", 12}, {"0", 12}, {"", 12}, {"2", 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed.toStdString());
    d.panel->Ed_Evrak->setText(k.typed);
    d.panel->But_AraClick();
    EXPECT_EQ(d.current(), k.current);
    EXPECT_TRUE(d.shell.ui.messages.empty());
  }
}
