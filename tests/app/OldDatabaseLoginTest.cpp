// Logging in to a period database that older tools made: the clerk hears once per login that its
// saves are not atomic, an administrator that it can be upgraded, and the screens save on it.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "accounts/screens/AccountPicker.h"
#include "accounts/screens/THesapAra.h"
#include "app/screens/TBrDateForm.h"
#include "data/Errors.h"
#include "data/Schema.h"
#include "support/Builders.h"
#include "support/CliRunner.h"
#include "support/OldDatabase.h"
#include "support/Shell.h"
#include "ui/Widgets.h"
#include "vouchers/screens/TDekont.h"

using namespace tolvek;

namespace {

// Schema keeps the shell's own database. The two WithoutKeys kinds are remade by
// createWithoutKeys, and the InnoDB one is then converted. Upgraded is remade and run through
// upgrade-db.
enum class Made { Schema, WithoutKeysMyIsam, WithoutKeysInnoDb, Upgraded };

// The shell's database made again as another tool makes it: no keys, MyISAM or InnoDB; or so
// made and then upgraded by tolvek-cli.
void remake(test::Shell& shell, Made made) {
  if (made == Made::Schema) return;
  Connection& c = shell.connection();
  const QString name = shell.db.name();
  // The shell's database is dropped by name and made again without keys. setDatabase then selects
  // it again on the same connection.
  c.exec(QStringLiteral("DROP DATABASE `%1`").arg(name));
  test::createWithoutKeys(name);
  c.setDatabase(name);
  if (made == Made::Upgraded) {
    // ASSERT_EQ inside this void helper returns only from remake on failure. The calling test goes
    // on and fails at a later check.
    const auto r = test::runCliOn({"--database", name, "upgrade-db"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
  }
  // Each table listed by schema::tables() is moved to InnoDB. The MyISAM kind keeps the tables as
  // createWithoutKeys makes them.
  if (made == Made::WithoutKeysInnoDb) {
    for (const schema::Table& t : schema::tables()) {
      c.exec(QStringLiteral("ALTER TABLE `%1` ENGINE=InnoDB").arg(QLatin1String(t.name)));
    }
  }
}

// The texts of the recorded messages whose caption is caption::warning, in the order they were
// shown.
QStringList warnings(const test::FakeUi& ui) {
  QStringList out;
  for (const auto& m : ui.messages) {
    if (m.caption == caption::warning) out << m.text;
  }
  return out;
}

// Fragments searched for in the warning: the first marks the note on saves, the second the note on
// upgrading.
const QString kNotAtomic = QStringLiteral("tek parça halinde yapılamaz");
const QString kUpgrade = QStringLiteral("\"tolvek-cli upgrade-db\"");

}  // namespace

TEST(OldDatabaseLogin, TheClerkIsWarnedOfSavesAndOnlyAnAdministratorIsToldOfTheUpgrade) {
  struct Case {
    const char* what;
    Made made;
    QString rights;
    bool notAtomic;
    bool upgrade;
  };
  // By these cases only the first rights character decides who is told of the upgrade:
  // "2333333333000000" is a clerk and "3000000000000000" an administrator.
  const QList<Case> cases = {
      {"MyISAM, clerk", Made::WithoutKeysMyIsam, "2222222222000000", true, false},
      {"MyISAM, administrator", Made::WithoutKeysMyIsam, "3333333333000000", true, true},
      {"InnoDB without keys, clerk", Made::WithoutKeysInnoDb, "2333333333000000", false, false},
      {"InnoDB without keys, administrator", Made::WithoutKeysInnoDb, "3000000000000000", false,
       true},
      {"our schema, administrator", Made::Schema, "3333333333000000", false, false},
      {"upgraded, administrator", Made::Upgraded, "3333333333000000", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new shell per case, so each case's remade database and added user start fresh.
    test::Shell shell;
    remake(shell, c.made);
    shell.addUser("ALİ", "sifre", c.rights);
    shell.loginWithDialog("ALİ", "sifre");
    ASSERT_TRUE(shell.dm->loggedIn);
    const QStringList said = warnings(shell.ui);
    // Equal counts mean each message shown during login was a warning. All texts are printed when
    // another caption appears.
    ASSERT_EQ(shell.ui.messages.size(), said.size()) << shell.ui.texts().join('\n').toStdString();
    if (!c.notAtomic && !c.upgrade) {
      EXPECT_TRUE(said.isEmpty()) << said.join('\n').toStdString();
      continue;
    }
    // Both in one message when both apply.
    ASSERT_EQ(said.size(), 1);
    EXPECT_EQ(said[0].contains(kNotAtomic), c.notAtomic) << said[0].toStdString();
    EXPECT_EQ(said[0].contains(kUpgrade), c.upgrade) << said[0].toStdString();
    // The check-db mention comes with the upgrade mention, and only with it.
    EXPECT_EQ(said[0].contains("\"tolvek-cli check-db\""), c.upgrade) << said[0].toStdString();
    if (c.notAtomic) {
      // The saves note names tables, with tlvkc among them followed by a comma.
      EXPECT_TRUE(said[0].contains("tlvkc, ")) << said[0].toStdString();
    }
  }
}

TEST(OldDatabaseLogin, VouchersSaveOnTablesWithoutKeysAndTheWarningComesOncePerLogin) {
  test::Shell shell;
  remake(shell, Made::WithoutKeysMyIsam);
  Connection& c = shell.connection();
  test::addCompany(c, "Yıldız Parke");
  test::addAccount(c, "100.01", "Merkez Kasa", "YTL");
  test::addAccount(c, "320.001", "Hanse Parkett AG", "YTL");
  // Two address cards of one account: the account search and the voucher take the account once.
  c.exec("INSERT INTO tlvkf (KARTON, ADI) VALUES ('320.001', 'Merkez'), ('320.001', 'Şube')");
  shell.addUser("AYŞE", "sifre", "2222222222000000");
  shell.loginWithDialog("AYŞE", "sifre");
  ASSERT_TRUE(shell.dm->loggedIn);
  // On the MyISAM database each table in the schema is counted as non-transactional.
  EXPECT_EQ(shell.dm->nonTransactionalTables.size(), schema::tables().size());

  TDekont* d = shell.program->dekont;
  // The THesapAra handler is registered before the click that opens the dialog. It types the code
  // into the picker and confirms.
  auto choose = [&](bool debit, const QString& code) {
    shell.ui.onExec("THesapAra", [code](QDialog* dialog) {
      auto* s = static_cast<THesapAra*>(dialog);
      s->picker->Edit1->setText(code);
      s->But_OkClick();
    });
    debit ? d->BorKodClick() : d->AlKodClick();
  };
  d->openModal();
  // Two vouchers of 1000 and 250 give a SUM(BORC) of 1250 in tlvkc.
  for (double amount : {1000.0, 250.0}) {
    d->ButYeniClick();
    shell.ui.onExec("TBrDateForm", [](QDialog* dialog) {
      static_cast<TBrDateForm*>(dialog)->setDate(QDate(2026, 1, 5));
      dialog->accept();
    });
    d->ETarihClick();
    choose(true, "100.01");
    choose(false, "320.001");
    d->BRTut->setValue(amount);
    d->ALTutClick();
    d->ButKaydetClick();
    EXPECT_EQ(shell.ui.lastText(), "Evrak Kaydedildi !");
  }
  EXPECT_EQ(test::postingRows(c).size(), 4);
  EXPECT_EQ(c.scalar("SELECT SUM(BORC) FROM tlvkc").toDouble(), 1250);
  // Two saves still produced a single warning, the one given at login.
  EXPECT_EQ(warnings(shell.ui).size(), 1) << shell.ui.texts().join('\n').toStdString();

  // The next login says it again, once.
  shell.ui.clear();
  shell.loginWithDialog("AYŞE", "sifre");
  EXPECT_EQ(warnings(shell.ui).size(), 1) << shell.ui.texts().join('\n').toStdString();
}
