// Stock code deletion: groups and products that no movement uses, checked again inside the
// deletion.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableView>

#include "app/screens/Program.h"
#include "stock/Catalogue.h"
#include "stock/screens/CatalogueLists.h"
#include "stock/screens/TUrunSil.h"
#include "support/Shell.h"

using namespace tolvek;

namespace {

// ACIK1 has no products but one group opening movement. BOS01 has one product that no movement
// uses. DOLU1 has P0001, used by a depot opening, and P0002, which nothing uses.
struct Catalogue {
  Catalogue() {
    EXPECT_TRUE(shell.loginAs("3333333333000000"));
    Connection& c = shell.connection();
    for (const char* code : {"ACIK1", "BOS01", "DOLU1"}) {
      Group g;
      g.GrupKodu = code;
      // The code also serves as the group's Tanim.
      g.Tanim = code;
      stock::saveGroup(c, g);
    }
    stock::saveProduct(c, {"BOS01", "P0001", "Ürün", 1000, 1});
    stock::saveProduct(c, {"DOLU1", "P0001", "Açılışta", 1000, 1});
    stock::saveProduct(c, {"DOLU1", "P0002", "Hiç hareketsiz", 1000, 1});
    // An opening balance: one group movement and one depot movement, number 0.
    c.exec(
        "INSERT INTO tlvks (GrupKodu, Tarih, EvrakTip, EvrakNo, Sira, Giris) "
        "VALUES ('ACIK1', '2026-01-01', '1', 0, 0, 5)");
    // The depot opening for DOLU1/P0001, numbered 0 and confirmed, which blocks P0001's deletion.
    c.exec(
        "INSERT INTO tlvkd (GrupKodu, UrunKodu, Tarih, EvrakNo, Sira, Giris, Onay) "
        "VALUES ('DOLU1', 'P0001', '2026-01-01', 0, 0, 5, 'E')");
    screen = shell.program->urunSil;
    // The screen's lists must be loaded before the helpers below can move through them.
    EXPECT_TRUE(screen->FormShow());
  }

  void toGroup(const QString& code) {
    screen->lists->Edit1->setText(code);
    // Typing in Edit1 moves the current group by search; the assert stops the test if the search
    // missed.
    ASSERT_EQ(screen->lists->currentGroup().GrupKodu, code);
  }
  void toProduct(const QString& group, int row) {
    toGroup(group);
    // Selects a product by its row in the current group's grid; row 0 of DOLU1 is P0001.
    screen->lists->DBGrid2->setCurrentIndex(screen->lists->DBGrid2->model()->index(row, 0));
  }
  int count(const QString& sql) { return shell.connection().scalar(sql).toInt(); }

  test::Shell shell;
  TUrunSil* screen = nullptr;
};

// The refusal shown for a group or product that a movement uses.
const char* kInUse = "Bu Hesap Kodu ile yapılmış işlemler bulunmaktadır.. SİLİNEMEZ !";

}  // namespace

TEST(StockCodeDeletion, GroupsWithMovementsStayAndDeletedGroupsLeaveTheirProducts) {
  Catalogue cat;
  // Only group movements block a group: an opening balance is one.
  cat.toGroup("ACIK1");
  // ACIK1's only movement is a number-0 opening, and that alone refuses the deletion.
  cat.screen->ButYenGrupClick();
  EXPECT_EQ(cat.shell.ui.messages.back().caption, "H A T A");
  EXPECT_EQ(cat.shell.ui.lastText(), kInUse);

  cat.shell.ui.clear();
  // Answering No to the confirmation leaves the table count unchanged.
  cat.shell.ui.answers = {Answer::No};
  cat.toGroup("DOLU1");
  cat.screen->ButYenGrupClick();
  ASSERT_EQ(cat.shell.ui.messages.size(), 1u);
  EXPECT_EQ(cat.shell.ui.messages[0].caption, "D i k k a t  !");
  EXPECT_EQ(cat.shell.ui.lastText(), "Hesap Planından silme işlemini onaylıyormusunuz ?");
  EXPECT_EQ(cat.count("SELECT COUNT(*) FROM tlvku"), 3);

  cat.shell.ui.answers = {Answer::Yes};
  cat.screen->ButYenGrupClick();
  // The success message arrives under the "H A T A" caption.
  EXPECT_EQ(cat.shell.ui.messages.back().caption, "H A T A");
  EXPECT_EQ(cat.shell.ui.lastText(), "Seçilen Hesap Kodu SİLİNDİ !");
  EXPECT_FALSE(stock::findGroup(cat.shell.connection(), "DOLU1"));
  // Deleting the group leaves its two products and the depot row in place.
  EXPECT_EQ(cat.count("SELECT COUNT(*) FROM tlvkp WHERE GrupKodu = 'DOLU1'"), 2);
  EXPECT_EQ(cat.count("SELECT COUNT(*) FROM tlvkd"), 1);
  EXPECT_EQ(cat.screen->lists->groupRows().size(), 2u);
}

// The question does not name the code: a search that found nothing must delete nothing.
TEST(StockCodeDeletion, ACodeTheSearchCannotFindDeletesNothing) {
  Catalogue cat;
  cat.toGroup("BOS01");
  // No group has this code, so the selection stays on BOS01. Both buttons must then refuse by the
  // typed code instead of deleting the selected group, even with Yes queued for each.
  cat.screen->lists->Edit1->setText("BOS02");
  ASSERT_EQ(cat.screen->lists->currentGroup().GrupKodu, "BOS01");
  cat.shell.ui.answers = {Answer::Yes, Answer::Yes};
  cat.screen->ButYenUrClick();
  cat.screen->ButYenGrupClick();
  EXPECT_EQ(cat.shell.ui.texts(), QStringList(2, QStringLiteral("Grup kodu bulunamadı: BOS02")));
  EXPECT_EQ(cat.shell.ui.messages.back().caption, "H A T A");
  EXPECT_TRUE(stock::findGroup(cat.shell.connection(), "BOS01"));
  EXPECT_TRUE(stock::findProduct(cat.shell.connection(), "BOS01", "P0001"));
}

TEST(StockCodeDeletion, ProductsInAnyDepotMovementStay) {
  Catalogue cat;
  cat.toProduct("DOLU1", 0);
  ASSERT_EQ(cat.screen->lists->currentProduct().UrunKodu, "P0001");
  // P0001 is refused because of its depot opening.
  cat.screen->ButYenUrClick();
  EXPECT_EQ(cat.shell.ui.lastText(), kInUse);

  cat.shell.ui.answers = {Answer::Yes};
  cat.toProduct("DOLU1", 1);
  cat.screen->ButYenUrClick();
  EXPECT_EQ(cat.shell.ui.lastText(), "Seçilen Hesap Kodu SİLİNDİ !");
  EXPECT_FALSE(stock::findProduct(cat.shell.connection(), "DOLU1", "P0002"));
  ASSERT_EQ(cat.screen->lists->productRows().size(), 1u);

  // A group without products: nothing to delete.
  cat.shell.ui.clear();
  cat.toGroup("ACIK1");
  cat.screen->ButYenUrClick();
  // ACIK1 has no products, so there is no product to delete.
  EXPECT_EQ(cat.shell.ui.lastText(), "Silme işlemi yapılamaz !");
}

TEST(StockCodeDeletion, AMovementPostedWhileTheQuestionIsOpenStillRefusesTheDeletion) {
  Catalogue cat;
  // The same connection plays a second session's writes.
  Connection& other = cat.shell.connection();  // another workstation's session
  cat.shell.ui.answers = {Answer::Yes};
  // The movement arrives while the confirmation is open and is still seen, so the use check runs
  // again after the Yes.
  cat.shell.ui.whileAsking = [&] {
    other.exec(
        "INSERT INTO tlvks (GrupKodu, Tarih, EvrakTip, EvrakNo, Sira, Giris) "
        "VALUES ('BOS01', '2026-02-01', '1', 7, 1, 3)");
  };
  cat.toGroup("BOS01");
  cat.screen->ButYenGrupClick();
  EXPECT_EQ(cat.shell.ui.lastText(), kInUse);
  EXPECT_TRUE(stock::findGroup(cat.shell.connection(), "BOS01"));

  cat.shell.ui.answers = {Answer::Yes};
  cat.shell.ui.whileAsking = [&] {
    // A depot row with an empty Onay blocks as well.
    other.exec(
        "INSERT INTO tlvkd (GrupKodu, UrunKodu, Tarih, EvrakNo, Sira, Cikis, Onay) "
        "VALUES ('BOS01', 'P0001', '2026-02-01', 7, 1, 1, '')");
  };
  cat.toProduct("BOS01", 0);
  cat.screen->ButYenUrClick();
  EXPECT_EQ(cat.shell.ui.lastText(), kInUse);
  EXPECT_TRUE(stock::findProduct(cat.shell.connection(), "BOS01", "P0001"));
}

TEST(StockCodeDeletion, PositionSixOrOneAboveTwo) {
  Catalogue cat;
  cat.toGroup("BOS01");
  // Both strings have '2' as their sixth character, so the outcome turns on the first character.
  cat.shell.dm->rights = "2333323333000000";
  cat.screen->ButYenGrupClick();
  EXPECT_EQ(cat.shell.ui.messages.back().caption, "U Y A R I");
  EXPECT_EQ(cat.shell.ui.lastText(), "Bu işlem için yetkiniz yok !");
  cat.screen->ButYenUrClick();
  EXPECT_EQ(cat.shell.ui.lastText(), "Bu işlem için yetkiniz yok !");
  // Each refused click shows one warning.
  EXPECT_EQ(cat.shell.ui.messages.size(), 2u);

  cat.shell.ui.answers = {Answer::Yes};
  cat.shell.dm->rights = "3333323333000000";  // position 1 alone suffices
  cat.screen->ButYenGrupClick();
  EXPECT_EQ(cat.shell.ui.lastText(), "Seçilen Hesap Kodu SİLİNDİ !");
}
