// The stock opening balance: its window, its rows, its refusals and a save that fails whole.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableView>
#include <optional>

#include "StockRows.h"
#include "data/Format.h"
#include "stock/StockOpening.h"
#include "stock/screens/TGrupDevir.h"
#include "support/Builders.h"
#include "support/Shell.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

using namespace tolvek;

namespace {

struct Opening {
  explicit Opening(const QString& rights = "3333333333000000", int closed = 0) {
    test::addCompany(shell.connection(), "Yıldız Parke", QDate(2026, 1, 1));
    shell.connection().exec("UPDATE tlvka SET KAPAT = :k", {{":k", closed}});
    test::addGroup(c(), "MASIF", "Masif Parke");
    test::addProduct(c(), "MASIF", "M-60", 0.6);
    test::addProduct(c(), "MASIF", "M-90", 0.9);
    test::addGroup(c(), "LAMINE", "Lamine");
    test::addProduct(c(), "LAMINE", "L-1", 1);
    EXPECT_TRUE(shell.loginAs(rights));
  }
  test::Shell shell;
  TGrupDevir* d = shell.program->grupDevir;
  Connection& c() { return shell.connection(); }

  // Opens the window on MASIF as the panel does, lets `act` work on it, and closes it.
  void open(double price, double quantity, const std::function<void(TGrupDevir*)>& act) {
    shell.ui.onExec("TGrupDevir", [&](QDialog*) { act(d); });
    d->open("MASIF", "Masif Parke", price, quantity);
  }
  static ProductChoice chosen(const QString& group, const QString& product, double unit) {
    ProductChoice p;
    p.group = group;
    p.product = product;
    p.unitQuantity = unit;
    return p;
  }
  QStringList groupRows() {
    return test::rowsOf(c(),
                        "SELECT GrupKodu, DATE(Tarih), EvrakTip, EvrakNo, Sira, Dvz, Fiyat, Giris, "
                        "Cikis, Indirim, Kdv, Kalitein FROM tlvks ORDER BY GrupKodu, EvrakNo");
  }
  QStringList depotRows() {
    return test::rowsOf(c(),
                        "SELECT GrupKodu, UrunKodu, DATE(Tarih), EvrakNo, Sira, Giris, Cikis, "
                        "Onay, DATE(Sevk), Brmik IS NULL FROM tlvkd ORDER BY GrupKodu, UrunKodu");
  }
};

}  // namespace

TEST(StockOpening, WindowAddsProductsTakesTheDepotTotalAndSavesTheRows) {
  Opening o;
  // Another group's opening and today's movements are left alone.
  stock::saveOpening(o.c(), {"LAMINE", QDate(2026, 1, 1), 3, 5, {{"L-1", 1, 5}}});
  test::addMovement(o.c(), "MASIF", test::move("1", 8, 10, 0, 4, 0, QDate::currentDate()));
  o.open(12.345, 0, [&](TGrupDevir* d) {
    EXPECT_EQ(d->GrKodu->text(), "MASIF");
    EXPECT_TRUE(d->lines().empty());
    d->addProduct(Opening::chosen("MASIF", "M-90", 0.9));
    d->addProduct(Opening::chosen("MASIF", "M-60", 0.6));
    EXPECT_EQ(d->CToplam->text(), "1,500");
    // The pieces are typed in the list; a text that is no number changes nothing.
    QAbstractItemModel* m = d->DBGrid1->model();
    EXPECT_TRUE(m->setData(m->index(0, 2), "10", Qt::EditRole));
    EXPECT_FALSE(m->setData(m->index(1, 2), "on", Qt::EditRole));
    EXPECT_EQ(d->CToplam->text(), "9,600");
    d->But_AktarClick();
    EXPECT_EQ(d->GToplam->text(), "9,600");
    d->ButKayClick();
  });
  EXPECT_EQ(o.shell.ui.messages.size(), 2u);
  EXPECT_EQ(o.shell.ui.messages[1].caption, "B İ L G İ");
  EXPECT_EQ(o.shell.ui.messages[1].text, "Kayıt Yapıldı !");
  EXPECT_EQ(o.groupRows(), (QStringList{"LAMINE|2026-01-01|1|0|0||3|5|0|0|0|0",
                                        "MASIF|2026-01-01|1|0|0||12.35|9.6|0|0|0|0",
                                        QString("MASIF|%1|1|8|0|YTL|4|10|0|0|0|0")
                                            .arg(QDate::currentDate().toString(Qt::ISODate))}));
  EXPECT_EQ(o.depotRows(), (QStringList{"LAMINE|L-1|2026-01-01|0|0|5|0|E|2026-01-01|1",
                                        "MASIF|M-60|2026-01-01|0|0|1|0|E|2026-01-01|1",
                                        "MASIF|M-90|2026-01-01|0|0|10|0|E|2026-01-01|1"}));
  // Shown again, the window reads the opening back; saving it unchanged gives the same rows.
  const QStringList before = o.groupRows() + o.depotRows();
  o.open(12.35, 9.6, [&](TGrupDevir* d) {
    EXPECT_EQ(d->lines().size(), 2u);
    EXPECT_EQ(d->CToplam->text(), "9,600");
    d->ButKayClick();
  });
  EXPECT_EQ(o.groupRows() + o.depotRows(), before);
}

TEST(StockOpening, WhatASaveWritesByTheTwoTotals) {
  struct Case {
    const char* what;
    double GToplam;
    const char* m90;            // pieces typed over the stored line
    std::optional<double> m60;  // a product added with these pieces
    const char* said;
    QStringList group;  // Giris of MASIF's opening row
    QStringList depot;  // UrunKodu|Giris of its depot rows
  };
  const Case cases[] = {
      {"both totals below 0.001 delete the opening",
       0.0004,
       "0,001",
       std::nullopt,
       "Devir Kayıtları Silindi !",
       {},
       {}},
      {"products but no group quantity still write the group row",
       0,
       "4",
       std::nullopt,
       "Kayıt Yapıldı !",
       {"0"},
       {"M-90|4"}},
      {"a product with no pieces is written too",
       2,
       "0",
       2,
       "Kayıt Yapıldı !",
       {"2"},
       {"M-60|2", "M-90|0"}},
      {"the group quantity keeps three decimals",
       1.23456,
       "0",
       std::nullopt,
       "Kayıt Yapıldı !",
       {"1.235"},
       {"M-90|0"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Opening o;
    stock::saveOpening(o.c(), {"MASIF", QDate(2026, 1, 1), 1, 50, {{"M-90", 0.9, 7}}});
    o.open(5, k.GToplam, [&](TGrupDevir* d) {
      QAbstractItemModel* m = d->DBGrid1->model();
      ASSERT_EQ(d->lines().size(), 1u);
      EXPECT_TRUE(m->setData(m->index(0, 2), k.m90, Qt::EditRole));
      if (k.m60) {
        d->addProduct(Opening::chosen("MASIF", "M-60", 0.6));
        EXPECT_TRUE(m->setData(m->index(1, 2), fmt::general(*k.m60), Qt::EditRole));
      }
      d->ButKayClick();
    });
    EXPECT_EQ(o.shell.ui.lastText(), k.said);
    EXPECT_EQ(test::rowsOf(o.c(), "SELECT Giris FROM tlvks WHERE GrupKodu = 'MASIF'"), k.group);
    EXPECT_EQ(test::rowsOf(o.c(),
                           "SELECT UrunKodu, Giris FROM tlvkd WHERE GrupKodu = 'MASIF' "
                           "ORDER BY UrunKodu"),
              k.depot);
  }
}

TEST(StockOpening, ChooserAnswersThatAddNoRow) {
  Opening o;
  o.open(1, 1, [&](TGrupDevir* d) {
    d->addProduct(Opening::chosen("MASIF", "M-60", 0.6));
    d->addProduct(std::nullopt);                           // cancelled
    d->addProduct(Opening::chosen("MASIF", "", 0));        // no product was current
    d->addProduct(Opening::chosen("LAMINE", "L-1", 1));    // another group's
    d->addProduct(Opening::chosen("MASIF", "M-60", 0.6));  // listed already
    ASSERT_EQ(d->lines().size(), 1u);
    EXPECT_EQ(d->lines()[0].DepKodu, "M-60");
    EXPECT_EQ(d->lines()[0].MevAd, 1);
    EXPECT_EQ(d->lines()[0].BirimMik, 0.6);
  });
  EXPECT_EQ(o.shell.ui.texts(),
            (QStringList{"Seçilen ürün bu gruba ait değil !", "Mükerrer Ürün Kaydı Girilemez !"}));
  EXPECT_EQ(o.shell.ui.messages.back().caption, "H A T A");
}

TEST(StockOpening, RefusalsWriteNothing) {
  struct Case {
    const char* rights;
    int closed;
    const char* said;
  };
  const Case cases[] = {
      {"3333333333000000", 1, "Dönem Kapatıldı. Bu işlemi için yetkiniz yok !"},
      {"2333333333000000", 0, "Bu işlemi için yetkiniz yok !"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.said);
    Opening o(k.rights, k.closed);
    o.open(3, 4, [&](TGrupDevir* d) { d->ButKayClick(); });
    EXPECT_EQ(o.shell.ui.texts(), QStringList{k.said});
    EXPECT_EQ(o.shell.ui.messages.back().caption, "U Y A R I");
    EXPECT_TRUE(o.groupRows().isEmpty());
  }
  // Stock is brought in, never owed: a negative quantity or piece count is refused, on the window
  // as by post.
  Opening o;
  o.open(3, -4, [&](TGrupDevir* d) { d->ButKayClick(); });
  EXPECT_EQ(o.shell.ui.lastText(), "\"GToplam\": Devir fiyatı, miktarı ve adetleri eksi olamaz.");
  // A product's pieces are named by the row; beyond what a column keeps to the cent is refused
  // as every other document refuses it.
  StockOpening negative;
  negative.lines = {{"M-60", 0.6, 5}, {"M-90", 0.9, -5}};
  EXPECT_EQ(stock::checkOpeningValues(negative)->text,
            "2. satır, \"MevAd\": Devir fiyatı, miktarı ve adetleri eksi olamaz.");
  StockOpening huge;
  huge.GFiyat = 1e13;
  EXPECT_EQ(stock::checkOpeningValues(huge)->text,
            "\"GFiyat\": Devir fiyatı, miktarı ve adetleri en çok 9.999.999.999.999,99 olabilir.");
  EXPECT_TRUE(o.groupRows().isEmpty());
}

TEST(StockOpening, AFailingInsertLeavesTheOldOpeningWhole) {
  Opening o;
  stock::saveOpening(o.c(), {"MASIF", QDate(2026, 1, 1), 2, 9, {{"M-60", 0.6, 15}}});
  const QStringList before = o.groupRows() + o.depotRows();
  // The second line's code is longer than its column: the server refuses it after the deletes
  // and the first line have run.
  const StockOpening broken{
      "MASIF", QDate(2026, 1, 1), 3, 4, {{"M-90", 0.9, 1}, {QString(30, QChar('X')), 1, 1}}};
  EXPECT_THROW(stock::saveOpening(o.c(), broken), DbError);
  EXPECT_EQ(o.groupRows() + o.depotRows(), before);
  // The window reports it and says nothing of a save.
  o.open(3, 4, [&](TGrupDevir* d) {
    d->addProduct(Opening::chosen("MASIF", QString(30, QChar('X')), 1));
    reportErrors(o.shell.ui, [&] { d->ButKayClick(); });
  });
  EXPECT_EQ(o.shell.ui.errors.size(), 1);
  EXPECT_TRUE(o.shell.ui.messages.empty());
  EXPECT_EQ(o.groupRows() + o.depotRows(), before);
}
