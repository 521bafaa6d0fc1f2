// The production panel: the slips a state and a date range list, the rows under the current slip,
// the date pickers that keep the range in order, and what the panel opens.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "app/screens/TBrDateForm.h"
#include "data/Connection.h"
#include "production/ProductionPanel.h"
#include "production/ProductionReport.h"
#include "production/screens/TImpanel.h"
#include "reports/screens/TReportForm.h"
#include "reports/screens/TStokFlt.h"
#include "stock/StockRows.h"
#include "support/Builders.h"
#include "support/CliRunner.h"
#include "support/Shell.h"
#include "ui/Widgets.h"

using namespace tolvek;

namespace {

// Adds a slip header, type 8 unless given. The state goes into OK, the machine into DVZ, and the
// date into both TARIH and VALOR.
void addSlip(Connection& c, qint64 number, const QDate& date, const QString& state,
             const QString& machine = {}, const QString& text = {}, const QString& type = "8") {
  c.exec(
      "INSERT INTO tlvkc (FIRMAKOD, TARIH, T, EVRAK, HESKUR, DVZ, KUR, BORC, ALACAK, USER_ID, "
      "VALOR, OK, HESAP) VALUES ('zzzzz', :t, :tip, :n, 1, :m, 1, 0, 0, 'TEST', :t, :ok, '')",
      {{":t", date}, {":tip", type}, {":n", number}, {":m", machine}, {":ok", state}});
  // A slip without text gets no tlvkg row; the grid then shows its text cell empty.
  if (!text.isEmpty()) {
    c.exec("INSERT INTO tlvkg (EvrakNo, Adres1, Adres2, Adres3, Ek1) VALUES (:n, :a, '', '', '')",
           {{":n", number}, {":a", text}});
  }
}

// Adds one approved product line under a slip, dated 5 March with sira 1. Several calls for one
// slip differ only in group and product.
void addSlipDepot(Connection& c, qint64 number, const QString& group, const QString& product,
                  double in, double out) {
  c.exec(
      "INSERT INTO tlvkd (GrupKodu, UrunKodu, Tarih, EvrakNo, Sira, Giris, Cikis, Onay) "
      "VALUES (:g, :u, '2026-03-05', :n, 1, :i, :o, 'E')",
      {{":g", group}, {":u", product}, {":n", number}, {":i", in}, {":o", out}});
}

Movement slipRow(qint64 number, double in, double out) {
  return test::move("8", number, in, out, 2, 0, QDate(2026, 3, 5));
}

// Flattens a grid to one string per row, with cells joined by '|'. It reads display data, so the
// numbers appear as the grid formats them, such as "8,000".
QStringList cells(const QTableView* grid) {
  QStringList out;
  const QAbstractItemModel* m = grid->model();
  for (int r = 0; r < m->rowCount(); ++r) {
    QStringList row;
    for (int c = 0; c < m->columnCount(); ++c) row << m->index(r, c).data().toString();
    out << row.join('|');
  }
  return out;
}

// Gives the listed slip numbers in the panel's own order.
QList<qint64> numbers(const TImpanel& p) {
  QList<qint64> out;
  for (const ListedSlip& s : p.slips()) out << s.EVRAK;
  return out;
}

// Five slips of March, one of them numbered 0, and a sale that the panel never lists; slip 102
// consumed LAMEL and produced HAMPARKE in two lengths. Opening rows carry number 0 too.
struct Panel {
  // Slip 105 is a type 5 sale. The purchase and the depot line numbered 0 are the opening rows
  // that slip 0 must not claim.
  Panel() {
    Connection& c = shell.connection();
    addSlip(c, 0, QDate(2026, 3, 1), "0");
    addSlip(c, 101, QDate(2026, 3, 2), "1", "PLN", "Meşe lamel 'A'");
    addSlip(c, 102, QDate(2026, 3, 5), "X", "CLA");
    addSlip(c, 103, QDate(2026, 3, 9), "X");
    addSlip(c, 104, QDate(2026, 3, 10), "2");
    addSlip(c, 105, QDate(2026, 3, 5), "X", {}, {}, "5");
    test::addMovement(c, "LAMEL", slipRow(102, 0, 10));
    test::addMovement(c, "HAMPARKE", slipRow(102, 8, 0));
    test::addMovement(c, "HAMPARKE", test::move("1", 0, 50, 0));
    addSlipDepot(c, 102, "HAMPARKE", "B900", 5, 0);
    addSlipDepot(c, 102, "HAMPARKE", "B1200", 3, 0);
    addSlipDepot(c, 102, "LAMEL", "L1", 0, 10);
    addSlipDepot(c, 0, "HAMPARKE", "B900", 50, 0);
    EXPECT_TRUE(shell.loginAs("3333333333000000"));
    panel = shell.program->imPanel;
  }

  // The date picker answers `date`; without one it is cancelled.
  void pick(void (TImpanel::*handler)(), std::optional<QDate> date) {
    // The handler is set before the double-click handler runs, since that handler is what executes
    // the picker.
    if (date) {
      shell.ui.onExec("TBrDateForm", [date](QDialog* d) {
        static_cast<TBrDateForm*>(d)->setDate(*date);
        static_cast<TBrDateForm*>(d)->OkBtnClick();
      });
    }
    (panel->*handler)();
  }

  test::Shell shell;
  TImpanel* panel = nullptr;
};

}  // namespace

TEST(ProductionPanel, TheStateAndTheDateRangeChooseTheSlips) {
  Panel p;
  p.panel->openModeless();
  ASSERT_EQ(p.shell.ui.shown, QStringList{"TImpanel"});
  EXPECT_EQ(p.panel->Tarih1->text(), QDate::currentDate().toString("dd.MM.yyyy"));
  // Slip 105 is a sale, so it is missing from a list that otherwise holds every slip.
  EXPECT_EQ(numbers(*p.panel), (QList<qint64>{0, 101, 102, 103, 104}));
  // The free text joined to its slip, quotes and all; a slip without one shows it empty.
  EXPECT_EQ(cells(p.panel->DBGrid3).mid(1, 2),
            (QStringList{"101|02.03.2026|Meşe lamel 'A'|PLN|1", "102|05.03.2026||CLA|X"}));

  struct Case {
    int state;  // ComBox item: "", "0", "1", "2", "X"
    bool byDate;
    QDate from, to;
    QList<qint64> listed;
  };
  // Traced cases follow. State index 4 ("X") lists 102 and 103 but not the sale 105. The range 2–5
  // March keeps both ends. Index 1 ("0") from 2 March drops slip 0, which is dated 1 March.
  const Case cases[] = {
      {4, false, {}, {}, {102, 103}},
      {2, false, {}, {}, {101}},
      {0, false, {}, {}, {0, 101, 102, 103, 104}},
      // Both ends belong to the range.
      {0, true, QDate(2026, 3, 2), QDate(2026, 3, 5), {101, 102}},
      {4, true, QDate(2026, 3, 6), QDate(2026, 3, 31), {103}},
      {1, true, QDate(2026, 3, 2), QDate(2026, 3, 31), {}},
  };
  for (const Case& c : cases) {
    // Labels each case, for example 41 for state 4 with the date filter on.
    SCOPED_TRACE(c.state * 10 + c.byDate);
    if (c.byDate) {
      // The end is picked first, and picking it may pull Tarih1 back to it. The start picked
      // afterwards is never after the end, so it leaves the end alone.
      p.pick(&TImpanel::Tarih2DblClick, c.to);
      p.pick(&TImpanel::Tarih1DblClick, c.from);
    }
    p.panel->TarFil->setChecked(c.byDate);
    p.panel->TarFilClick();
    // Changing the state reloads the list, which is read right after.
    p.panel->ComBox->setCurrentIndex(c.state);
    EXPECT_EQ(numbers(*p.panel), c.listed);
  }
  // None of the cases raised an error message.
  EXPECT_TRUE(p.shell.ui.errors.isEmpty()) << p.shell.ui.errors.join('\n').toStdString();
}

TEST(ProductionPanel, APickedDateTakesTheOtherAlongAndEveryPickReloads) {
  Panel p;
  p.panel->openModeless();
  // The end date is before today's start, so the start is pulled back to it.
  p.pick(&TImpanel::Tarih2DblClick, QDate(2000, 1, 1));
  EXPECT_EQ(p.panel->Tarih1->text(), "01.01.2000");  // today was after it
  // A start later than the end pulls the end forward to it, and an end earlier than the start
  // pulls the start back.
  p.pick(&TImpanel::Tarih1DblClick, QDate(2026, 3, 9));
  EXPECT_EQ(p.panel->Tarih1->text(), "09.03.2026");
  EXPECT_EQ(p.panel->Tarih2->text(), "09.03.2026");
  p.pick(&TImpanel::Tarih2DblClick, QDate(2026, 3, 5));
  EXPECT_EQ(p.panel->Tarih1->text(), "05.03.2026");
  EXPECT_EQ(p.panel->Tarih2->text(), "05.03.2026");
  p.pick(&TImpanel::Tarih2DblClick, QDate(2026, 3, 20));
  p.pick(&TImpanel::Tarih1DblClick, QDate(2026, 3, 9));
  EXPECT_EQ(p.panel->Tarih2->text(), "20.03.2026");  // not earlier: left alone
  p.panel->TarFil->setChecked(true);
  p.panel->TarFilClick();
  // The range 9–20 March with every state lists 103 (9 March) and 104 (10 March).
  EXPECT_EQ(numbers(*p.panel), (QList<qint64>{103, 104}));

  // Cancelled, the picker changes no date and the list is read again all the same.
  addSlip(p.shell.connection(), 106, QDate(2026, 3, 12), "0");
  p.pick(&TImpanel::Tarih1DblClick, std::nullopt);
  EXPECT_EQ(p.panel->Tarih1->text(), "09.03.2026");
  EXPECT_EQ(numbers(*p.panel), (QList<qint64>{103, 104, 106}));
}

TEST(ProductionPanel, TheCurrentSlipShowsItsGroupsAndTheCurrentGroupItsLines) {
  Panel p;
  p.panel->openModeless();
  // Slip 0 is first: the opening rows that carry number 0 are no slip's rows.
  EXPECT_EQ(p.panel->currentSlip(), 0);
  EXPECT_TRUE(p.panel->groups().empty());
  EXPECT_TRUE(p.panel->lines().empty());
  EXPECT_TRUE(production::slipGroups(p.shell.connection(), 0).empty());

  // Index 2 is slip 102. Its groups show date, in and out with three decimals, and the lines grid
  // shows the first group's products.
  p.panel->selectSlip(2);
  EXPECT_EQ(cells(p.panel->DBGrid1),
            (QStringList{"HAMPARKE|05.03.2026|8,000|0,000", "LAMEL|05.03.2026|0,000|10,000"}));
  EXPECT_EQ(cells(p.panel->DBGrid2), (QStringList{"HAMPARKE|B1200|3|0", "HAMPARKE|B900|5|0"}));
  p.panel->selectGroup(1);
  EXPECT_EQ(cells(p.panel->DBGrid2), QStringList{"LAMEL|L1|0|10"});
  // Index 3 is slip 103, which has neither rows nor lines.
  p.panel->selectSlip(3);
  EXPECT_TRUE(p.panel->groups().empty());
  EXPECT_TRUE(p.panel->lines().empty());
}

TEST(ProductionPanel, OpensTheSlipWindowAndTheReportOnlyWithProductionRights) {
  Panel p;
  test::Shell& s = p.shell;
  // This rights string differs from the next only in its third character.
  s.dm->rights = "3303333333000000";
  p.panel->openModeless();
  EXPECT_TRUE(s.ui.shown.isEmpty()) << "closes at once";

  s.dm->rights = "3313333333000000";
  p.panel->openModeless();
  ASSERT_EQ(s.ui.shown, QStringList{"TImpanel"});
  // -1 marks that no slip has been asked for, since 0 is itself a number the panel asks for.
  s.dm->requestedSlip = -1;
  p.panel->selectSlip(0);  // number 0 opens nothing
  p.panel->DBGrid3DblClick();
  EXPECT_EQ(s.dm->requestedSlip, -1);
  // Index 3 is slip 103. Slip 100, saved after this, shifts it to index 4 once the list is read
  // again.
  p.panel->selectSlip(3);
  addSlip(s.connection(), 100, QDate(2026, 3, 1), "0");  // saved meanwhile elsewhere
  p.panel->DBGrid3DblClick();
  EXPECT_EQ(s.dm->requestedSlip, 103);
  // Read again, on the same slip.
  EXPECT_EQ(numbers(*p.panel), (QList<qint64>{0, 100, 101, 102, 103, 104}));
  EXPECT_EQ(p.panel->slips()[p.panel->currentSlip()].EVRAK, 103);
  // Asks the slip window for number 0 and opens it a second time, while the current slip stays on
  // 103.
  p.panel->SpeedButton2Click();
  EXPECT_EQ(s.dm->requestedSlip, 0);
  EXPECT_EQ(p.panel->slips()[p.panel->currentSlip()].EVRAK, 103);
  EXPECT_EQ(s.ui.opened, (QStringList{"TFabImGiris", "TFabImGiris"}));

  // The report: parameters first; cancelled, nothing more.
  s.ui.clear();
  // With no handler set, the filter dialog is cancelled and no report follows.
  p.panel->ButRaporClick();
  EXPECT_EQ(s.ui.opened, QStringList{"TStokFlt"});
  // The groups give the report rows their names.
  test::addGroup(s.connection(), "HAMPARKE", "Ham parke");
  test::addGroup(s.connection(), "LAMEL", "Lamel");
  s.ui.onExec("TStokFlt", [](QDialog* d) {
    auto* f = static_cast<TStokFlt*>(d);
    f->Edit3->setText("01.01.2026");
    f->Edit4->setText("31.03.2026");
    f->ButOkClick();
  });
  QStringList seen;
  s.ui.onExec("TImEnv", [&](QDialog* d) {
    auto* r = static_cast<TReportForm*>(d);
    EXPECT_FALSE(r->But_Excel->isVisibleTo(r));
    EXPECT_TRUE(r->ButYaz->isVisibleTo(r));
    seen << r->Label1->text();
    for (int i = 0; i < r->output().table.rowCount(); ++i) {
      seen << r->output().table.text(i, "Urun Kodu") + "|" + r->output().table.text(i, "ADI");
    }
    // The search box goes to the first code at least as typed; the row opens its depot stock,
    // the total row nothing.
    r->Edit1->setText("Z");
    EXPECT_EQ(r->currentRow(), 1);
    // Row 1 is the total row, so this double-click opens nothing. The one on row 0 opens TDepoGor.
    r->DBGrid1DblClick();
    r->selectRow(0);
    r->DBGrid1DblClick();
  });
  s.ui.clear();
  p.panel->ButRaporClick();
  EXPECT_EQ(s.ui.opened, (QStringList{"TStokFlt", "TImEnv", "TDepoGor"}));
  // LAMEL was only consumed: no row.
  EXPECT_EQ(seen, (QStringList{"00 - ZZZ Hesapları İmalat Çıkış Raporu Tarih: 31.03.2026",
                               "HAMPARKE|Ham parke", "|Genel Toplam"}));

  // Without the third right, each of the three actions is refused with the same warning, and
  // requestedSlip keeps the 0 from before.
  s.dm->rights = "3303333333000000";
  s.ui.clear();
  p.panel->SpeedButton2Click();
  p.panel->DBGrid3DblClick();
  p.panel->ButRaporClick();
  EXPECT_EQ(s.ui.texts(), QStringList(3, "Bu işlem için yetkiniz yok !"));
  EXPECT_EQ(s.ui.messages[0].caption, "U Y A R I");
  EXPECT_TRUE(s.ui.opened.isEmpty());
  EXPECT_EQ(s.dm->requestedSlip, 0);
}

// What the slip's own save writes is what the panel and the report read.
TEST(ProductionPanel, ASavedSlipShowsInThePanelAndInTheReport) {
  test::Shell shell;
  test::addCompany(shell.connection(), "Yıldız Parke");
  const auto r = test::postJson(shell.db.name(), R"([
    {"kind": "machine", "MakKodu": "PLN", "MakAdi": "Planya", "MakFiyat": 1},
    {"kind": "group", "GrupKodu": "KERESTE", "Tanim": "Kereste"},
    {"kind": "group", "GrupKodu": "LAMEL", "Tanim": "Lamel"},
    {"kind": "product", "GrupKodu": "KERESTE", "UrunKodu": "K0001", "Tanim": "Boy 2 m", "BirimMik": 0.5},
    {"kind": "product", "GrupKodu": "LAMEL", "UrunKodu": "L0001", "Tanim": "Lamel 40", "BirimMik": 0.1},
    {"kind": "stock-opening", "GrKodu": "KERESTE", "GFiyat": 8, "GToplam": 50,
     "lines": [{"DepKodu": "K0001", "MevAd": 100}]},
    {"kind": "production", "ETarih": "2026-02-02", "CTarih": "2026-02-02", "GTarih": "2026-02-04",
     "Makine": "PLN", "Edit1": "Sipariş 'A'",
     "CikG": [{"GrupKodu": "KERESTE", "lines": [{"UrunKodu": "K0001", "Cikis": 20}]}],
     "GirG": [{"GrupKodu": "LAMEL", "lines": [{"UrunKodu": "L0001", "Giris": 400}]}]}
  ])");
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  TImpanel* panel = shell.program->imPanel;
  panel->openModeless();
  // The posted slip is number 1, with its free text, its machine and state 1.
  EXPECT_EQ(cells(panel->DBGrid3), QStringList{"1|02.02.2026|Sipariş 'A'|PLN|1"});
  // Group rows carry quantities times BirimMik: 20 × 0.5 = 10 timber on the given date, and 400 ×
  // 0.1 = 40 lamellas on the made date.
  EXPECT_EQ(cells(panel->DBGrid1),
            (QStringList{"KERESTE|02.02.2026|0,000|10,000", "LAMEL|04.02.2026|40,000|0,000"}));
  // The lines grid shows the current group's products in their own units: 20 K0001.
  EXPECT_EQ(cells(panel->DBGrid2), QStringList{"KERESTE|K0001|0|20"});

  // 10 m³ of timber at 8 made 40 m² of lamellas at 2 (+1 the machine); the timber was only given.
  const ReportOutput out =
      production::reportOutput(shell.connection(), "00", "ZZZ", QDate(2026, 12, 31));
  // Only the made group has a row, followed by the total row.
  ASSERT_EQ(out.table.rowCount(), 2);
  EXPECT_EQ(out.table.text(0, "Urun Kodu"), "LAMEL");
  EXPECT_EQ(out.table.number(0, "Giris"), 40);
  // 10 × 8 = 80 over 40 lamellas is 2, plus 1 for the machine, giving 3. The total is 40 × 3 =
  // 120.
  EXPECT_EQ(out.table.number(0, "Maliyet"), 3);
  EXPECT_EQ(out.table.number(1, "Tutar"), 120);
}
