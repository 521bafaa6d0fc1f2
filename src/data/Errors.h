// The failures that logic code raises and the refusal value it returns.
#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

namespace tolvek {

// Every failure carries a Turkish text that the general error report shows as it is.
class Failure : public std::runtime_error {
 public:
  explicit Failure(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
  const QString& text() const { return text_; }

 private:
  QString text_;
};

// The server refused or could not be reached; keeps what we were doing, the server's own words
// and its error number. The text opens with a Turkish sentence that says what happened and what to
// do; the server's words follow it.
class DbError : public Failure {
 public:
  DbError(const QString& doing, const QString& serverMessage, int code = 0);
  // A Turkish sentence of our own in place of the one derived from the code.
  DbError(const QString& doing, const QString& explanation, const QString& serverMessage, int code);

  const QString& doing() const { return doing_; }
  const QString& serverMessage() const { return serverMessage_; }
  int code() const { return code_; }

  // The connection died under the statement (idle timeout, server restart, network).
  bool lostConnection() const;
  // Another unit held what this one needed (deadlock, lock wait timeout, a cluster's
  // certification conflict, a cluster node not ready for a moment): running the whole unit again
  // may succeed.
  bool conflict() const;
  // The server was never reached, or it refused the login or the database, or it is a cluster
  // node cut off from the others.
  bool notConnected() const;

  // The Turkish sentence for a server error number; empty when we have none of our own.
  static QString explain(int code);

 private:
  QString doing_;
  QString serverMessage_;
  int code_ = 0;
};

// A typed value that cannot be stored as it is (a character outside the Turkish code page, a text
// too long for its column); raised before any statement runs.
class InputError : public Failure {
 public:
  using Failure::Failure;
};

// A text that is not a number or a date where one is needed.
class ConversionError : public Failure {
 public:
  using Failure::Failure;
};

// The rows a screen loaded were changed or deleted by another workstation since, or a number it
// held for a new document was used meanwhile: nothing was written, and the clerk opens the
// document or card again.
class ChangedElsewhere : public Failure {
 public:
  using Failure::Failure;
};

// A position asked of a rights string that is too short for it.
class RangeError : public Failure {
 public:
  using Failure::Failure;
};

// A rule of the program said no: shown in a message box with its caption, or not at all when
// silent.
struct Refusal {
  QString caption;
  QString text;
  bool silent = false;

  static Refusal error(const QString& text) { return {QStringLiteral("H A T A"), text, false}; }
  static Refusal warning(const QString& text) { return {QStringLiteral("U Y A R I"), text, false}; }
  static Refusal quiet() { return {QString(), QString(), true}; }
};

using MaybeRefusal = std::optional<Refusal>;

// The captions of our message boxes, spaced out as clerks know them.
namespace caption {
inline const QString error = QStringLiteral("H A T A");
inline const QString warning = QStringLiteral("U Y A R I");
inline const QString done = QStringLiteral("MESAJ");
inline const QString info = QStringLiteral("B İ L G İ");
inline const QString confirm = QStringLiteral("O N A Y  !");
inline const QString attention = QStringLiteral("D i k k a t  !");
}  // namespace caption

// Message texts that more than one subsystem shows.
namespace msg {
inline const QString noRight = QStringLiteral("Bu işlemi Yapmaya Yetkiniz Yok !");
inline const QString periodClosed =
    QStringLiteral("Dönem Kapatıldı. Bu işlemi Yapmaya Yetkiniz Yok !");
inline const QString invalidNumber = QStringLiteral("Evrak Numarası geçersiz !");
inline const QString saveFailed = QStringLiteral("Evrak Kayıt İşlemi Sıtasında Hata Oluştu !");
inline const QString deleteFailed = QStringLiteral("Evrak Silme İşlemi Sıtasında Hata Oluştu !");
inline const QString saved = QStringLiteral("Evrak Kaydedildi !");
inline const QString deleted = QStringLiteral("Evrak Kayıtlardan Silindi !");
inline const QString noOpeningDate = QStringLiteral("Firma açılış tarihi girilmemiş.");
inline const QString notPermitted = QStringLiteral("Bu işlem için yetkiniz yok !");
inline const QString notPossible = QStringLiteral("İşlem Yapılamaz !");
// The code deletion screens of the chart and of the stock catalogue.
inline const QString cannotDelete = QStringLiteral("Silme işlemi yapılamaz !");
inline const QString codeInUse =
    QStringLiteral("Bu Hesap Kodu ile yapılmış işlemler bulunmaktadır.. SİLİNEMEZ !");
inline const QString confirmDelete =
    QStringLiteral("Hesap Planından silme işlemini onaylıyormusunuz ?");
inline const QString codeDeleted = QStringLiteral("Seçilen Hesap Kodu SİLİNDİ !");
// Said after a card's save was refused because another workstation changed it: the card then
// shows what is stored.
inline const QString cardShownAgain = QStringLiteral("Kartın şimdi kayıtlı hali gösteriliyor.");
}  // namespace msg

}  // namespace tolvek
