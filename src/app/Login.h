// Logging in to the database of a period and firm code.
#pragma once

#include <QString>

namespace tolvek {

class TDM;

struct LoginInput {
  QString user;         // EditAd
  QString password;     // EditPas1
  QString newPassword;  // EditPas2
  QString period;       // EDonem
  QString firmCode;     // EKodu
};

struct LoginResult {
  enum class Outcome {
    Incomplete,  // user name or password empty: nothing changed
    Failed,      // wrong name or password, server or database unreachable: logged out
    NoAccess,    // user type '0': the session values are loaded, but not logged in
    LoggedIn,
  };
  Outcome outcome = Outcome::Incomplete;
  QString frmKod;         // "period firm-code", for the main window once the user is known
  QString settingsError;  // the settings store could not be written; shown, the login goes on
  QString message;        // why a failed login failed, in Turkish, for the clerk
  // After a login on a database older tools made: that its saves cannot be taken back as a whole,
  // and for an administrator that it can be upgraded. Shown once, as a warning; empty otherwise.
  QString notice;
};

// The login steps after the dialog was confirmed. The settings are written (with the new last
// login values) before the password is compared. A wrong name and a wrong password get the same
// message, so that nobody learns which names exist; a server or database that cannot be reached
// is named, so that the clerk knows whom to call. A logged-in user learns whether the database is
// one older tools made (see LoginResult::notice).
LoginResult logIn(TDM& dm, const LoginInput& input);

}  // namespace tolvek
