// The stock catalogue's cards: the group card, the product card with its unit quantity, the
// all-groups VAT rate, and the stock accounts window as browser and chooser.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include "app/screens/Program.h"
#include "data/Format.h"
#include "stock/Catalogue.h"
#include "stock/screens/CatalogueLists.h"
#include "stock/screens/TDetayBilgi.h"
#include "stock/screens/TUrunBilgi.h"
#include "stock/screens/TUrunGrup.h"
#include "support/Shell.h"
#include "ui/Widgets.h"

using namespace tolvek;

namespace {

Group group(const QString& code, const QString& takip = QStringLiteral("M"), int tm1 = 0,
            int tm2 = 0, int tm3 = 0) {
  Group g;
  g.GrupKodu = code;
  g.Tanim = QStringLiteral("Grup ") + code;
  g.Takip = takip;
  g.Tm1 = tm1;
  g.Tm2 = tm2;
  g.Tm3 = tm3;
  g.KDV = 8;
  return g;
}

QString focused(QWidget* screen) {
  return screen->focusWidget() ? screen->focusWidget()->objectName() : QString();
}

// Shows a modal screen the fake Ui opened, active as the clerk has it.
void activate(QWidget* window) {
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }));
}

int count(Connection& c, const char* table) {
  return c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
}

}  // namespace

// The seeded PRK01 card gives the lookup stored values to fill in: tracking P and dimensions 14,
// 70 and 10, of which the En box shows the second.
TEST(GroupCard, ExitFillsOrClearsSaveUpdatesOrInsertsAndTheCombosKeepTheirValues) {
  test::Shell shell;
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  Connection& c = shell.connection();
  stock::saveGroup(c, group("PRK01", "P", 14, 70, 10));
  TUrunGrup* card = shell.program->urunGrup;
  // FormShow has to succeed before any field is touched, because the later assertions read the
  // boxes it prepares.
  ASSERT_TRUE(card->FormShow());

  // Four characters cannot be left; five look the group up.
  card->GrupKod->setText("PRK0");
  // Focus is moved to MuhKod first, so a refused exit shows as focus going back to GrupKod.
  card->MuhKod->setFocus();
  card->GrupKodExit();
  EXPECT_EQ(focused(card), "GrupKod");
  // The code box upper-cases as it is typed, so "prk01" reads back at once as "PRK01" and finds
  // the seeded card.
  card->GrupKod->setText("prk01");
  EXPECT_EQ(card->GrupKod->text(), "PRK01");
  card->GrupKodExit();
  EXPECT_EQ(card->GrupAdi->text(), "Grup PRK01");
  // En shows Tm2, 70 here, and the later re-save still stores Tm2 as 70.
  EXPECT_EQ(card->En->text(), "70");
  EXPECT_EQ(card->Takip->currentText(), "P");

  // A name being typed is not overwritten by another code's card.
  stock::saveGroup(c, group("KRS01", "K", 20, 100, 1));
  // PRK01's lookup has already filled the name box, so that name is the one left standing after
  // KRS01 is looked up.
  card->GrupKod->setText("KRS01");
  card->GrupKodExit();
  EXPECT_EQ(card->GrupAdi->text(), "Grup PRK01");

  // A new code clears the card but the combos and the rate.
  card->GrupAdi->clear();
  // "YENİ1" is five characters, the dotted capital İ being one of them, and no group has this code
  // yet.
  card->GrupKod->setText("YENİ1");
  card->GrupKodExit();
  // En falls back to 0, while Takip keeps P and Kdv keeps the 8 shown for PRK01.
  EXPECT_EQ(card->En->text(), "0");
  EXPECT_EQ(card->Takip->currentText(), "P");
  EXPECT_EQ(card->Kdv->text(), "8");

  // Single quotes in the name have to reach the table unchanged, as checked when the group is read
  // back below.
  card->GrupAdi->setText("Meşe 'Lamine' Parke");
  card->Birim->setCurrentText("m2");
  card->Doviz->setCurrentText("USD");
  card->Kdv->setText("18");
  card->Fiyat->setValue(12.5);
  // Typed in lower case, this field is stored upper-cased as "A1".
  card->EditOz1->setText("a1");
  // A good save shows no message, empties the code and the name, and puts focus back on the code
  // for the next group.
  card->ButKayClick();
  EXPECT_TRUE(shell.ui.messages.empty());
  EXPECT_EQ(card->GrupKod->text(), "");
  EXPECT_EQ(card->GrupAdi->text(), "");
  EXPECT_EQ(focused(card), "GrupKod");
  EXPECT_EQ(card->Doviz->currentText(), "USD");  // kept for the next group
  EXPECT_EQ(card->Kdv->text(), "18");
  // The group is looked up under the code exactly as typed, dotted İ included.
  auto saved = stock::findGroup(c, "YENİ1");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Tanim, "Meşe 'Lamine' Parke");
  EXPECT_EQ(saved->Dvz, "USD");
  EXPECT_EQ(saved->KDV, 18);
  EXPECT_EQ(saved->Fiyat, 12.5);
  EXPECT_EQ(saved->Oz1, "A1");

  // Saving an existing code changes its card in place.
  card->GrupKod->setText("PRK01");
  card->GrupKodExit();
  card->GrupAdi->setText("Parke \"Klasik\"");
  card->ButKayClick();
  EXPECT_EQ(stock::findGroup(c, "PRK01")->Tanim, "Parke \"Klasik\"");
  EXPECT_EQ(stock::findGroup(c, "PRK01")->Tm2, 70);
  // Three rows in all: PRK01, KRS01 and YENİ1. Re-saving PRK01 made no duplicate.
  EXPECT_EQ(count(c, "tlvku"), 3);

  // Prices are stored to the cent.
  Group priced = group("FYT01");
  priced.Fiyat = 12.345;
  stock::saveGroup(c, priced);
  EXPECT_EQ(stock::findGroup(c, "FYT01")->Fiyat, 12.35);
}

TEST(GroupCard, SaveRefusesWhatTheCodeFieldRefusesAndEmptyNames) {
  // Each case holds a code and a name that Kaydet must refuse, and the widget that should have
  // focus after the refusal.
  struct Case {
    const char* code;
    const char* name;
    const char* focus;
  };
  // A click on "Kaydet" straight from the code field (or Alt+K) skips the field's own check.
  const Case cases[] = {
      {"", "Parke", "GrupKod"}, {"PRK1", "Parke", "GrupKod"}, {"PRK01", "", "GrupAdi"}};
  test::Shell shell;
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  TUrunGrup* card = shell.program->urunGrup;
  card->FormShow();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.code);
    card->GrupKod->setText(k.code);
    card->GrupAdi->setText(QString::fromUtf8(k.name));
    // Focus starts on Firma, so the assertion sees where the refused save moved it.
    card->Firma->setFocus();
    card->ButKayClick();
    // These refusals only move focus and show no message.
    EXPECT_TRUE(shell.ui.messages.empty());
    EXPECT_EQ(focused(card), k.focus);
  }
  // A name containing the euro sign is refused differently: focus goes to the name and one message
  // names the "Grup Adı" field.
  card->GrupKod->setText("PRK01");
  card->GrupAdi->setText("Parke €");
  card->ButKayClick();
  EXPECT_EQ(focused(card), "GrupAdi");
  ASSERT_EQ(shell.ui.messages.size(), 1u);
  EXPECT_TRUE(shell.ui.lastText().contains("Grup Adı")) << shell.ui.lastText().toStdString();
  // None of the four refused saves wrote a row.
  EXPECT_EQ(count(shell.connection(), "tlvku"), 0);
}

TEST(GroupCard, AllRatesOnlyAboveZeroAndForEveryGroup) {
  test::Shell shell;
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  Connection& c = shell.connection();
  // All three groups start at the KDV of 8 that the helper gives them.
  for (const char* code : {"AAAAA", "BBBBB", "CCCCC"}) stock::saveGroup(c, group(code));
  TUrunGrup* card = shell.program->urunGrup;
  card->FormShow();
  // A rate of 0 changes nothing, so all three groups still hold 8.
  card->Kdv->setValue(0);
  card->TumKdvlerClick();
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvku WHERE KDV = 8").toInt(), 3);
  // A rate above zero is written to every group, 18 for all three here.
  card->Kdv->setValue(18);
  card->TumKdvlerClick();
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvku WHERE KDV = 18").toInt(), 3);
  EXPECT_TRUE(shell.ui.messages.empty());
}

TEST(ProductCard, TheUnitQuantityFollowsTheGroupsDimensions) {
  // For each group kind the case gives the dimensions, the length typed into Boy, the factor
  // expected from unitFactor, and the quantity expected.
  struct Case {
    const char* what;
    const char* takip;
    int tm1, tm2, tm3;
    int boy;
    double factor;
    double quantity;  // after leaving Boy
  };
  // The expected factors fit Tm2·Tm3/10⁶ for P (70·10 gives 0.0007, and 1000 × 0.0007 = 0.7) and
  // Tm1·Tm2·Tm3/10⁹ for K (20·100·1 gives 0.000002, and 3000 × that = 0.006). M gets 0.
  const Case cases[] = {
      {"parquet: width x pieces", "P", 14, 70, 10, 1000, 0.0007, 0.7},
      {"timber: thickness x width x pieces", "K", 20, 100, 1, 3000, 0.000002, 0.006},
      // 100 x 1000 x 30000 is 3e9: past 32 bits, it wrapped to a negative factor.
      {"timber beyond 32 bits", "K", 100, 1000, 30000, 2, 3.0, 6.0},
      {"goods: no factor, the typed quantity stays", "M", 20, 100, 1, 3000, 0, 2.5},
  };
  test::Shell shell;
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  Connection& c = shell.connection();
  TDetayBilgi* card = shell.program->detayBilgi;
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const Group g =
        group(QStringLiteral("GRP%1").arg(++n, 2, 10, QChar('0')), k.takip, k.tm1, k.tm2, k.tm3);
    stock::saveGroup(c, g);
    const double factor = stock::unitFactor(g);
    EXPECT_DOUBLE_EQ(factor, k.factor);
    card->UrunTan->setText(g.GrupKodu);
    // The factor is set on the card before FormShow, as the chooser's "Yeni Ürün" hands it over in
    // the rights test.
    card->factor = factor;
    card->FormShow();
    card->UrunKod->setText("AB001");
    card->UrunKodExit();
    card->UrunAdi->setText("Ürün");
    // 2.5 is typed before the length. With a zero factor, leaving Boy must leave that 2.5 alone.
    card->BMiktar->setValue(2.5);
    card->Boy->setValue(k.boy);
    card->BoyExit();
    EXPECT_EQ(card->BMiktar->value(), k.quantity);
    card->ButKayClick();
    const auto saved = stock::findProduct(c, g.GrupKodu, "AB001");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->BirimMik, k.quantity);
    // The product's Tm1 stores the length typed into Boy.
    EXPECT_EQ(saved->Tm1, k.boy);
    // "Hesapla" computes whatever the factor, 0 included.
    card->Boy->setValue(k.boy);
    card->ButHesClick();
    // Unlike leaving Boy, Hesapla also applies a zero factor: for goods 3000 × 0 gives a quantity
    // of 0, not the 2.5 typed.
    EXPECT_EQ(card->BMiktar->value(), k.boy * k.factor == 0 ? 0.0 : k.quantity);
  }
  // Stored with 10 significant digits, then 8 decimals.
  EXPECT_EQ(stock::storedUnitQuantity(1.0 / 3.0), 0.33333333);
  // 123456.123456789 to 10 significant digits is 123456.1235, which the 8-decimal step leaves as
  // it is.
  EXPECT_EQ(stock::storedUnitQuantity(123456.123456789), 123456.1235);
}

TEST(ProductCard, CodesOfExactlyFiveOnExitAndOnSaveAndAnExistingProductFillsTheCard) {
  test::Shell shell;
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  Connection& c = shell.connection();
  stock::saveGroup(c, group("PRK01"));
  // The seeded product has length 1000, unit quantity 0.7, and quotes in its name, so the lookup
  // fills every one of these boxes.
  stock::saveProduct(c, {"PRK01", "AB001", "Boy 1000 'uzun'", 1000, 0.7});
  TDetayBilgi* card = shell.program->detayBilgi;
  card->UrunTan->setText("PRK01");
  card->factor = 0;
  card->FormShow();
  // Four and six characters are both refused, on exit and on save, and focus goes back to the code
  // box each time.
  for (const char* code : {"AB01", "AB0011"}) {
    SCOPED_TRACE(code);
    card->UrunKod->setText(code);
    card->UrunAdi->setFocus();
    card->UrunKodExit();
    EXPECT_EQ(focused(card), "UrunKod");
    card->UrunAdi->setText("Ürün");
    card->ButKayClick();  // refused on save too: the code would not be left
    EXPECT_EQ(focused(card), "UrunKod");
    card->UrunAdi->clear();
  }
  // Only the seeded product exists, so no refused save wrote a row.
  EXPECT_EQ(count(c, "tlvkp"), 1);

  // The lower-case code is upper-cased and finds AB001, filling the name, the length and the
  // stored 0.7.
  card->UrunKod->setText("ab001");
  card->UrunKodExit();
  EXPECT_EQ(card->UrunAdi->text(), "Boy 1000 'uzun'");
  EXPECT_EQ(card->Boy->value(), 1000);
  EXPECT_EQ(card->BMiktar->value(), 0.7);
  card->UrunAdi->setText("Boy 1200");
  card->Boy->setValue(1200);
  card->ButKayClick();
  EXPECT_EQ(card->UrunKod->text(), "");  // open for the group's next product
  const auto saved = stock::findProduct(c, "PRK01", "AB001");
  EXPECT_EQ(saved->Tanim, "Boy 1200");
  EXPECT_EQ(saved->Tm1, 1200);
  // Saving an existing code updates its row, so the count stays at 1.
  EXPECT_EQ(count(c, "tlvkp"), 1);
  // After the update, Ek1 reads back as an empty string.
  EXPECT_EQ(c.scalar("SELECT Ek1 FROM tlvkp").toString(), "");
  EXPECT_FALSE(stock::findProduct(c, "PRK01", "ab001"));  // codes match exactly
}

TEST(StockAccounts, TheChooserListsTheFilteredGroupAndAnswersOnlyOnOk) {
  test::Shell shell;
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  Connection& c = shell.connection();
  // Products exist only under AB. Z0002 is saved before Z0001, so the grid order shown below does
  // not come from insertion order.
  for (const char* code : {"AB", "AB001", "XY001"}) stock::saveGroup(c, group(code));
  stock::saveProduct(c, {"AB", "Z0002", "İkinci", 2000, 0.2});
  stock::saveProduct(c, {"AB", "Z0001", "Birinci", 1000, 0.1});
  TUrunBilgi* w = shell.program->urunBilgi;
  // Returns the group codes in the order the grid lists them.
  auto listed = [&] {
    QStringList codes;
    for (const Group& g : w->lists->groupRows()) codes << g.GrupKodu;
    return codes;
  };

  w->groupFilter = "A";  // one character: every group
  ASSERT_TRUE(w->FormShow());
  EXPECT_EQ(listed(), (QStringList{"AB", "AB001", "XY001"}));
  ASSERT_EQ(w->lists->productRows().size(), 2u);
  // Z0001 comes first although it was saved second.
  EXPECT_EQ(w->lists->productRows()[0].UrunKodu, "Z0001");
  // The search does not depend on case: "xy" moves the current group to XY001, which has no
  // products.
  w->Edit1->setText("xy");
  EXPECT_EQ(w->lists->currentGroup().GrupKodu, "XY001");
  EXPECT_TRUE(w->lists->productRows().empty());
  // Closing empties the filter and records in productChoice the group the window stood on.
  w->FormClose();
  EXPECT_EQ(w->groupFilter, "");
  EXPECT_EQ(shell.dm->productChoice.group, "XY001");

  // The handler runs while the modal chooser is shown, standing in for the clerk.
  shell.ui.onExec("TUrunBilgi", [&](QDialog*) {
    // The filter "AB" lists AB alone, not AB001 that starts with it.
    EXPECT_EQ(listed(), QStringList{"AB"});
    // Row 1 in code order is Z0002.
    w->lists->DBGrid2->setCurrentIndex(w->lists->DBGrid2->model()->index(1, 0));
    w->But_OkClick();
  });
  const auto chosen = shell.program->chooseProduct("AB");
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->group, "AB");
  EXPECT_EQ(chosen->groupName, "Grup AB");
  EXPECT_EQ(chosen->product, "Z0002");
  EXPECT_EQ(chosen->productName, "İkinci");
  // The answer carries the product's unit quantity 0.2 and the group's KDV of 8.
  EXPECT_EQ(chosen->unitQuantity, 0.2);
  EXPECT_EQ(chosen->kdv, 8.0);
  EXPECT_EQ(w->groupFilter, "");

  // Cancelled: no answer, though the result is written anyway.
  shell.ui.onExec("TUrunBilgi", [](QDialog* d) { d->reject(); });
  // A rejected dialog gives no answer, yet productChoice still records AB001.
  EXPECT_FALSE(shell.program->chooseProduct("AB001"));
  EXPECT_EQ(shell.dm->productChoice.group, "AB001");
  // No group at all: OK gives no answer either.
  shell.ui.onExec("TUrunBilgi", [&](QDialog*) { w->But_OkClick(); });
  // QQ999 matches no group, so no row is current and OK gives nothing.
  EXPECT_FALSE(shell.program->chooseProduct("QQ999"));
}

// A clerk typed KKAYIN40, which the catalogue did not have, and the line took the group the
// chooser had stood on since its last use.
TEST(StockAccounts, TheChooserForgetsItsLastSearchAndRefusesACodeItCannotFind) {
  test::Shell shell;
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  Connection& c = shell.connection();
  for (const char* code : {"AGECIS", "KKAYIN30"}) stock::saveGroup(c, group(code));
  TUrunBilgi* w = shell.program->urunBilgi;

  // The first use types "kk" and cancels; the second use must open with an empty search box.
  shell.ui.onExec("TUrunBilgi", [&](QDialog* d) {
    w->Edit1->setText("kk");
    d->reject();
  });
  EXPECT_FALSE(shell.program->chooseProduct());

  shell.ui.onExec("TUrunBilgi", [&](QDialog* d) {
    // The window is made active first, because the key clicks below are delivered as real key
    // events.
    activate(d);
    EXPECT_EQ(w->Edit1->text(), "");
    // KKAYIN30 exists and shares its first six characters, yet Return refuses the code and does
    // not stand on that group.
    QTest::keyClicks(w->Edit1, "KKAYIN40");
    QTest::keyClick(w->Edit1, Qt::Key_Return);
    EXPECT_TRUE(d->isVisible());
    ASSERT_FALSE(shell.ui.messages.empty());
    EXPECT_EQ(shell.ui.messages.back().caption, "H A T A");
    EXPECT_EQ(shell.ui.lastText(), "Grup kodu bulunamadı: KKAYIN40");
    EXPECT_EQ(w->Edit1->text(), "KKAYIN40");

    // Defined from here, the group is what the same search finds.
    shell.ui.onExec("TUrunGrup", [&](QDialog*) { stock::saveGroup(c, group("KKAYIN40")); });
    w->ButYenGrupClick();
    QTest::keyClick(w->Edit1, Qt::Key_Return);
    EXPECT_FALSE(d->isVisible());
  });
  // With no group given, the result comes from the typed search alone.
  const auto chosen = shell.program->chooseProduct();
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->group, "KKAYIN40");
}

TEST(StockAccounts, RightsAndThePeriodLockBeforeNewGroupsAndProducts) {
  test::Shell shell;
  // These rights differ from the all-'3' string only at position 6, which holds '1'.
  ASSERT_TRUE(shell.loginAs("3333313333000000"));
  Connection& c = shell.connection();
  stock::saveGroup(c, group("PRK01", "P", 14, 70, 10));
  TUrunBilgi* w = shell.program->urunBilgi;
  ASSERT_TRUE(w->FormShow());

  // With the period closed, a new group is refused with "İşlem Yapılamaz !".
  shell.dm->periodClosed = 1;
  w->ButYenGrupClick();
  EXPECT_EQ(shell.ui.messages.back().caption, "H A T A");
  EXPECT_EQ(shell.ui.lastText(), "İşlem Yapılamaz !");
  shell.dm->periodClosed = 0;
  // With the period open again, the '1' at position 6 refuses a new product.
  w->ButYenUrClick();
  EXPECT_EQ(shell.ui.lastText(), "Bu işlemi Yapmaya Yetkiniz Yok !");
  // Neither refusal opened a screen.
  EXPECT_TRUE(shell.ui.opened.isEmpty());

  // "Yeni Ürün" hands the card the current group and its factor.
  shell.dm->rights = "3333323333000000";
  shell.ui.onExec("TDetayBilgi", [&](QDialog*) {
    EXPECT_EQ(shell.program->detayBilgi->UrunTan->text(), "PRK01");
    // 0.0007 is PRK01's 70·10/10⁶, the same factor as in the product-card test.
    EXPECT_DOUBLE_EQ(shell.program->detayBilgi->factor, 0.0007);
  });
  w->ButYenUrClick();
  EXPECT_EQ(shell.ui.opened, QStringList{"TDetayBilgi"});
  w->FormClose();

  // Position 1 at '0': the window closes at once, and that close empties the filter too.
  shell.dm->rights = "0333333333000000";
  w->groupFilter = "PRK01";
  EXPECT_FALSE(w->FormShow());
  EXPECT_EQ(w->groupFilter, "");
}
