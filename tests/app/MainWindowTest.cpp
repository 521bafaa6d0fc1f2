// The main window's commands: the login test, the rights test and what each opens.
#include <gtest/gtest.h>

#include "app/Login.h"
#include "app/screens/TMainForm.h"
#include "data/Errors.h"
#include "support/Shell.h"
#include "ui/Screen.h"

using namespace tolvek;

namespace {

// One command's expected behaviour: the name handed to runCommand, what it says when nobody is
// logged in, which character of the rights string it checks and the lowest value that passes, what
// it says when that value is not met, and what it opens when it runs.
struct Row {
  const char* name;
  const char* notLoggedIn;  // empty: no test
  int position;             // 0: no rights test
  // The lowest rights character that lets the command run. The first test writes the character
  // just below it, so '3' becomes '2' and '1' becomes '0'.
  char minimum;
  // The message expected when the character at position is one below minimum. It is read only when
  // position is above zero.
  const char* refused;
  const char* opens;       // modal screen opened when allowed, empty: none
  const char* shows = "";  // hub shown beside the main window when allowed
};

// Texts shared by many rows. They hold Turkish letters, so the tests turn them into QString with
// fromUtf8 before comparing.
const char* kNotFound = "Bu Parametrelerde Bilgi Bulunamadı !";
const char* kNoInfo = "Bilgi Bulunamadı !";
const char* kNoAccess = "Bu Bilgilere Ulaşma Yetkiniz Bulunmamaktadır !";

// The command table, written out as the users know it.
const Row kRows[] = {
    {"ButFirmaPar", "", 0, '0', "", "TKimlikGir"},
    {"ButFihrist", kNotFound, 7, '1', kNoInfo, "", "TAdrAna"},
    {"ButKur", kNotFound, 9, '1', kNoInfo, "", "TKurAna"},
    {"ButCari", kNotFound, 0, '0', "", "", "TFormMhr"},
    {"ButStok", kNotFound, 1, '1', kNoAccess, "", "TAnaStok"},
    {"ButMusStok", kNotFound, 1, '2', kNoInfo, "", "TCarStok"},
    {"ButSip", kNotFound, 1, '1', kNoAccess, "", "TTakip"},
    {"ButRapor", kNotFound, 3, '1', kNoAccess, "", "TImpanel"},
    {"ButCarRap", kNotFound, 1, '3', kNoInfo, "THarPrm"},
    {"ComPanel", kNotFound, 1, '3', kNoInfo, "TFormFirma"},
    {"MenuCariHesapKoduSil", kNotFound, 6, '3', kNoInfo, "THspSil"},
    {"MenuStokHesapKoduSil", kNotFound, 6, '3', kNoInfo, "TUrunSil"},
    {"MenuImalatGuncelle", kNotFound, 1, '3', kNoInfo, "TImMaliyet"},
    {"MenuPersonelYetki", kNotFound, 1, '3', kNoInfo, "TPYetki"},
    {"MenuYeniDonemeDevir", kNotFound, 1, '3', kNoInfo, ""},
    {"MenuYeniAcilis", "", 0, '0', "", ""},
    {"MenuSqlYedekle", "Firma Açılışı Yapılmadan Yükleme Yapılamaz !", 1, '3', kNoInfo, ""},
    {"MenuSqlYukle", "Firma Açılışı Yapılmadan Yükleme Yapılamaz !", 1, '3', kNoInfo, ""},
    {"MenuServer", "", 0, '0', "", "TServerAdres"},
    {"MenuKilitle", "Dosya Mevcut Değil!", 1, '3', "Bu işlem için yetkiniz yok !", ""},
    {"MenuKilitAc", "Dosya Mevcut Değil!", 1, '3', "Bu işlem için yetkiniz yok !", ""},
};

}  // namespace

// Each row runs up to twice on one shell, and the recorded UI is cleared before each run: once
// logged out, then once logged in with rights one level short. Either way exactly one "H A T A"
// message with the row's text must appear, and no screen may open.
TEST(MainWindow, EveryCommandAnswersAsItsRowSays) {
  test::Shell shell;
  TMainForm* main = shell.program->mainForm;
  EXPECT_EQ(main->windowTitle(), "Tolvek 11 - 14.06.30");
  // The extra command is ButSon. It is left out of the table because closing is tested on its own
  // below.
  EXPECT_EQ(main->commands().size(), std::size(kRows) + 1);  // and ButSon

  for (const Row& r : kRows) {
    SCOPED_TRACE(r.name);
    // Not logged in.
    shell.ui.clear();
    // Logging out is done by clearing the flag on shell.dm directly, so no login dialog or
    // database step runs.
    shell.dm->loggedIn = false;
    main->runCommand(r.name);
    // An empty notLoggedIn string has '\0' as its first character, so the logged-out check is
    // skipped for rows such as ButFirmaPar and MenuServer.
    if (*r.notLoggedIn) {
      // ASSERT rather than EXPECT, so that messages[0] below is not read from an empty list.
      ASSERT_EQ(shell.ui.messages.size(), 1u);
      EXPECT_EQ(shell.ui.messages[0].caption, "H A T A");
      EXPECT_EQ(shell.ui.messages[0].text, QString::fromUtf8(r.notLoggedIn));
      EXPECT_TRUE(shell.ui.opened.isEmpty());
    }

    // Logged in, one level short at the tested position.
    if (r.position > 0) {
      shell.ui.clear();
      shell.dm->loggedIn = true;
      // Sixteen characters: the first ten at '3', the rest at '0'. Only the tested character is
      // lowered, so a refusal can come only from it.
      QString rights = "3333333333000000";
      // Position is counted from 1. For ButFihrist, position 7 and minimum '1' give rights[6] =
      // '0', so the string becomes "3333330333000000".
      rights[r.position - 1] = QChar(r.minimum - 1);
      shell.dm->rights = rights;
      main->runCommand(r.name);
      ASSERT_EQ(shell.ui.messages.size(), 1u);
      EXPECT_EQ(shell.ui.messages[0].caption, "H A T A");
      EXPECT_EQ(shell.ui.messages[0].text, QString::fromUtf8(r.refused));
      EXPECT_TRUE(shell.ui.opened.isEmpty());
    }
  }
}

// With full rights, each command must open exactly its listed modal screen and show exactly its
// listed hub. Whole lists are compared, so an extra screen also fails, and no errors may be
// reported.
TEST(MainWindow, AllowedCommandsOpenTheirScreens) {
  test::Shell shell;
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  TMainForm* main = shell.program->mainForm;
  for (const Row& r : kRows) {
    // The two lock commands change the period's lock in the database, which
    // LockThenUnlockOnOneWorkstation checks step by step.
    if (QString(r.name).startsWith("MenuKilit")) continue;  // the lock has its own test
    SCOPED_TRACE(r.name);
    shell.ui.clear();
    // Set again before each command, so that a command that changes it cannot carry its effect
    // into the next row.
    shell.dm->loggedIn = true;
    main->runCommand(r.name);
    // An empty opens or shows field means the list must be empty, not merely lacking a given
    // screen.
    EXPECT_EQ(shell.ui.opened, *r.opens ? QStringList{r.opens} : QStringList{});
    EXPECT_EQ(shell.ui.shown, *r.shows ? QStringList{r.shows} : QStringList{});
    EXPECT_TRUE(shell.ui.errors.isEmpty()) << shell.ui.errors.join('\n').toStdString();
  }
}

// Rights "1" has one character, while ButFihrist checks position 7, so the check runs past the end
// of the string. reportErrors must return false with a single error text holding "Aralık hatası",
// and nothing may open.
TEST(MainWindow, ARightsStringTooShortIsARangeErrorForTheGeneralReport) {
  test::Shell shell;
  ASSERT_TRUE(shell.loginAs("1"));  // position 1 is there, so the login holds
  EXPECT_FALSE(reportErrors(shell.ui, [&] { shell.program->mainForm->runCommand("ButFihrist"); }));
  ASSERT_EQ(shell.ui.errors.size(), 1);
  EXPECT_TRUE(shell.ui.errors[0].contains("Aralık hatası")) << shell.ui.errors[0].toStdString();
  EXPECT_TRUE(shell.ui.opened.isEmpty());
  // Position 2 on a one-character string throws whatever the minimum is. Position 1 with minimum
  // '1' on "1" passes, so an equal level is enough.
  EXPECT_THROW(rightsAllow("1", 2, '0'), RangeError);
  EXPECT_TRUE(rightsAllow("1", 1, '1'));
}

// ButSon must disconnect the database and hide a screen that was visible beside the main window.
TEST(MainWindow, ClosingDropsTheConnectionAndClosesEveryOtherScreen) {
  test::Shell shell;
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  // A query runs first, so the connection is known to be live and the later isConnected false
  // comes from ButSon.
  shell.dm->connection().exec("SELECT 1");
  Screen* other = shell.program->screens().front();
  shell.ui.show(other);
  ASSERT_TRUE(other->isVisible());
  shell.program->mainForm->runCommand("ButSon");
  EXPECT_FALSE(shell.dm->connection().isConnected());
  EXPECT_FALSE(other->isVisible());
}

TEST(MainWindow, LockThenUnlockOnOneWorkstation) {
  test::Shell shell;
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  TMainForm* main = shell.program->mainForm;
  main->runCommand("MenuKilitle");
  EXPECT_EQ(shell.ui.lastText(), "Dönem Kayıtları Kapatıldı ! Yeni Kayıt ve Düzeltme Yapılamaz!");
  EXPECT_EQ(shell.dm->periodClosed, 1);
  EXPECT_EQ(shell.connection().scalar("SELECT KAPAT FROM tlvka").toInt(), 1);
  main->runCommand("MenuKilitAc");
  EXPECT_EQ(shell.ui.lastText(), "Dönem Kayıtları İşlemlere Açıldı !");
  EXPECT_EQ(shell.dm->periodClosed, 0);
  EXPECT_EQ(shell.connection().scalar("SELECT KAPAT FROM tlvka").toInt(), 0);
  // The unlock confirmation is expected under the same "H A T A" caption as the refusals.
  EXPECT_EQ(shell.ui.messages.back().caption, "H A T A");
}

// With no row in tlvka, locking inserts one holding KAPAT = 1 and a NULL FIRMAADI. A second TDM
// with its own settings file, pointed at the same server, must read the lock when it logs in.
TEST(MainWindow, LockOnAnEmptyCompanyTableWritesAFirstRowHoldingOnlyTheLock) {
  test::Shell shell;
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  shell.program->mainForm->runCommand("MenuKilitle");
  EXPECT_EQ(shell.connection()
                .scalar("SELECT COUNT(*) FROM tlvka WHERE KAPAT = 1 AND FIRMAADI IS NULL")
                .toInt(),
            1);
  // Another workstation sees the lock at its next login.
  TDM other{SettingsStore(shell.settingsDir.filePath("other.conf"))};
  // Server, port, user and password are copied from the first TDM before applyConnectionSettings
  // is called, so both reach the same database.
  other.serverAddress = shell.dm->serverAddress;
  other.port = shell.dm->port;
  other.dbUser = shell.dm->dbUser;
  other.dbPassword = shell.dm->dbPassword;
  other.applyConnectionSettings();
  logIn(other, {"TEST", "sifre", {}, shell.period(), {}});
  EXPECT_EQ(other.periodClosed, 1);
}
