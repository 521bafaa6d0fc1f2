// Logging in: the dialog, the failures and their messages, the password change, the session values.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSettings>

#include "app/Login.h"
#include "app/screens/TKimlikGir.h"
#include "app/screens/TMainForm.h"
#include "ui/Widgets.h"
#include "support/Shell.h"

using namespace tolvek;

namespace {
// Checks logIn and the login dialog against a fresh test shell: what a successful login loads into
// the TDM session and the main window and writes to the settings file, which result and message
// each failure gives and what it leaves behind, the password change, and that AccountRestriction's
// parameterised condition picks the same rows as the LIKE clause built by splicing text. stored()
// reads a value back from the shell's tolvekprg.conf in INI format, so tests see what was written
// to disk rather than what the session holds.
QString stored(test::Shell& shell, const char* name) {
  return QSettings(shell.settingsDir.filePath("tolvekprg.conf"), QSettings::IniFormat)
      .value(name)
      .toString();
}
}  // namespace

TEST(Login, ASuccessfulLoginLoadsTheSessionAndShowsTheFirm) {
  test::Shell shell;
  // The company row whose name, opening date and stock currency the login must load into the
  // session.
  shell.connection().exec(
      "INSERT INTO tlvka (FIRMAADI, Tarih, KAPAT, stokdvz) VALUES ('Yıldız Parke', '2026-01-01', "
      "0, 'YTL')");
  // The fourth argument gives the account prefixes that come back in accountPrefixes and make the
  // restriction active.
  shell.addUser("AYŞE", "gizli", "2212000000000000", "120;320");
  shell.loginWithDialog("AYŞE", "gizli");

  TDM& dm = *shell.dm;
  EXPECT_TRUE(dm.loggedIn);
  EXPECT_EQ(dm.userId, "AYŞE");
  EXPECT_EQ(dm.rights, "2212000000000000");
  EXPECT_EQ(dm.accountPrefixes, "120;320");
  EXPECT_TRUE(dm.restriction.active());
  EXPECT_EQ(dm.companyName, "Yıldız Parke");
  EXPECT_EQ(dm.openingDate, QDate(2026, 1, 1));
  EXPECT_EQ(dm.stockCurrency, "YTL");
  EXPECT_EQ(dm.databaseName, shell.db.name());
  EXPECT_EQ(shell.program->mainForm->ComPanel->text(), "Yıldız Parke");
  // The period code is shown with one space after it.
  EXPECT_EQ(shell.program->mainForm->FrmKod->text(), shell.period() + " ");
  EXPECT_EQ(stored(shell, "UserName"), "AYŞE");
  EXPECT_EQ(stored(shell, "UserDonem"), shell.period());
  EXPECT_TRUE(shell.ui.messages.empty());

  // The dialog comes back with the last values and an empty password, focus on the password.
  shell.ui.onExec("TKimlikGir", [](QDialog* d) {
    auto* k = static_cast<TKimlikGir*>(d);
    EXPECT_EQ(k->EditAd->text(), "AYŞE");
    EXPECT_EQ(k->EditPas1->text(), "");
  });
  shell.program->mainForm->runCommand("ButFirmaPar");
  EXPECT_TRUE(dm.loggedIn);  // cancelled: nothing changes
}

TEST(Login, FailuresSayWhyAndLeaveTheUserLoggedOut) {
  struct Case {
    const char* what;
    QString user, password, period;
    bool settingsWritten;
    QString said = {};
  };
  const QString wrong = "Kullanıcı adı ya da şifre hatalı.";
  // settingsWritten also splits the outcomes: true cases fail with a message and still write the
  // typed user name, false cases stop as Incomplete before anything is written. Period "9999"
  // names a period with no database.
  const QList<Case> cases = {
      {"wrong password", "ALİ", "yanlis", "", true, wrong},
      {"unknown user", "VELİ", "x", "", true, wrong},
      {"user name differing in case", "ali", "sifre", "", true, wrong},
      {"missing database", "ALİ", "sifre", "9999", true, "dönem veritabanı"},
      {"empty password", "ALİ", "", "", false},
      {"empty user", "", "sifre", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Shell shell;
    shell.addUser("ALİ", "sifre", "3333333333000000");
    // A prior login as BİRİ gives the failures a session to clear, and the incomplete cases a
    // session to leave alone.
    ASSERT_TRUE(shell.loginAs("3333333333000000", {}, "BİRİ"));
    shell.program->mainForm->ComPanel->setText("önceki");
    shell.ui.clear();
    // An empty period in the table means the shell's own period.
    LoginInput in{c.user, c.password, {}, c.period.isEmpty() ? shell.period() : c.period, {}};
    const LoginResult r = logIn(*shell.dm, in);
    // logIn itself shows nothing; its message comes back in the result.
    EXPECT_TRUE(shell.ui.messages.empty());
    if (c.settingsWritten) {
      EXPECT_FALSE(shell.dm->loggedIn);
      EXPECT_EQ(r.outcome, LoginResult::Outcome::Failed);
      EXPECT_TRUE(r.message.contains(c.said)) << r.message.toStdString();
      EXPECT_EQ(stored(shell, "UserName"), c.user);  // written before the password is compared
    } else {
      EXPECT_TRUE(shell.dm->loggedIn);  // nothing changed
      EXPECT_EQ(r.outcome, LoginResult::Outcome::Incomplete);
      EXPECT_EQ(stored(shell, "UserName"), "BİRİ");
    }
  }
}

TEST(Login, AWrongPasswordClearsTheRights) {
  test::Shell shell;
  shell.addUser("ALİ", "sifre", "3333333333000000");
  // Through the dialog the failure is shown to the clerk.
  shell.loginWithDialog("ALİ", "yanlış");
  EXPECT_EQ(shell.ui.lastText(), "Kullanıcı adı ya da şifre hatalı.");
  EXPECT_FALSE(shell.dm->loggedIn);
  EXPECT_EQ(shell.dm->userId, "");
  // The session keeps no user and all-zero rights, so commands find nothing to show.
  EXPECT_EQ(shell.dm->rights, "0000000000000000");
  shell.program->mainForm->runCommand("ButCari");
  EXPECT_EQ(shell.ui.lastText(), "Bu Parametrelerde Bilgi Bulunamadı !");
}

TEST(Login, UserTypeZeroLoadsTheSessionButStaysLoggedOut) {
  test::Shell shell;
  shell.connection().exec("INSERT INTO tlvka (FIRMAADI) VALUES ('Firma')");
  shell.addUser("DEPO", "d", "0333333333000000");
  // The session values are loaded even though the outcome is NoAccess.
  const LoginResult r = logIn(*shell.dm, {"DEPO", "d", {}, shell.period(), {}});
  EXPECT_EQ(r.outcome, LoginResult::Outcome::NoAccess);
  EXPECT_FALSE(shell.dm->loggedIn);
  EXPECT_EQ(shell.dm->userId, "DEPO");
  EXPECT_EQ(shell.dm->companyName, "Firma");
}

TEST(Login, TheNewPasswordIsStoredAtOnce) {
  test::Shell shell;
  shell.addUser("ALİ", "eski", "3333333333000000");
  // The third argument is the new password, which must be in the users table right after this
  // login.
  shell.loginWithDialog("ALİ", "eski", "yeni");
  EXPECT_TRUE(shell.dm->loggedIn);
  EXPECT_EQ(
      shell.connection().scalar("SELECT User_Pass FROM tlvko WHERE User_Name = 'ALİ'").toString(),
      "yeni");
}

TEST(Login, AnEmptyUsersTableLetsNobodyIn) {
  test::Shell shell;
  // With no rows in tlvko no user name matches, so the login fails.
  EXPECT_EQ(logIn(*shell.dm, {"ADMIN", "admin", {}, shell.period(), {}}).outcome,
            LoginResult::Outcome::Failed);
}

TEST(Login, AOneCharacterRightsStringLogsIn) {
  test::Shell shell;
  // The second login goes as another user in the same shell.
  EXPECT_TRUE(shell.loginAs("1"));
  EXPECT_TRUE(shell.loginAs("3", {}, "İKİ"));
  test::Shell other;
  // A fresh shell, so the empty rights string is tried with no earlier session.
  EXPECT_FALSE(other.loginAs(""));  // no position 1 at all: counted as a failed login
}

// The account restriction gives exactly the rows of the clause built from the prefixes as text.
TEST(Login, AccountRestrictionMatchesThePrefixClause) {
  test::FreshDatabase db;
  Connection& c = db.connection();
  // Codes chosen so that prefixes overlap: 120, 120.01 and 1201 all start with 12, and 1201 also
  // with 120.
  for (const char* code : {"100", "120", "120.01", "1201", "320", "330", "ABC"}) {
    c.exec("INSERT INTO tlvkh (HESAPKOD) VALUES (:k)", {{":k", code}});
  }
  // Results are sorted by code, so lists from the two queries compare element by element.
  auto codes = [&](const QString& sql, const Params& p) {
    QStringList out;
    QSqlQuery q = c.exec(sql + " ORDER BY HESAPKOD", p);
    while (q.next()) out << q.value(0).toString();
    return out;
  };
  const QStringList all = codes("SELECT HESAPKOD FROM tlvkh", {});
  // Text shorter than two characters builds no clause, so "1" and "" expect every row; "120;"
  // builds LIKE '120%' OR tlvkh.HESAPKOD LIKE '%', which also matches every row.
  for (const char* prefixes : {"120;320", "120;", "1", "", "12", "3", "33;A;1201"}) {
    SCOPED_TRACE(prefixes);
    const QString text = prefixes;
    // The clause as it has always been written, spliced from these safe test values.
    QString clause;
    if (text.size() >= 2) {
      clause = " WHERE tlvkh.HESAPKOD LIKE '" +
               QString(text).replace(";", "%' OR tlvkh.HESAPKOD LIKE '") + "%'";
    }
    const QStringList expected = codes("SELECT HESAPKOD FROM tlvkh" + clause, {});

    AccountRestriction r(text);
    Params p;
    // condition() fills p with the values its placeholders name; an empty result means no WHERE at
    // all.
    const QString condition = r.condition("tlvkh.HESAPKOD", p);
    const QStringList got =
        codes("SELECT HESAPKOD FROM tlvkh" + (condition.isEmpty() ? "" : " WHERE " + condition), p);
    EXPECT_EQ(got, expected);
  }
  // The parameters here are written out by hand, so this check relies on condition() naming them
  // :acc0 and :acc1 for "120;", and the empty second prefix still selecting every row.
  EXPECT_EQ(codes("SELECT HESAPKOD FROM tlvkh WHERE " +
                      [&] {
                        Params p;
                        return AccountRestriction("120;").condition("HESAPKOD", p);
                      }(),
                  {{":acc0", "120%"}, {":acc1", "%"}}),
            all);
}
