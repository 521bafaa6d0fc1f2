// The Turkish sentences that stand before the server's own words.
#include "data/Errors.h"

namespace tolvek {

namespace {

QString compose(const QString& doing, const QString& explanation, const QString& serverMessage) {
  QString text = doing.isEmpty() ? explanation : doing + QStringLiteral(": ") + explanation;
  if (!serverMessage.isEmpty() && serverMessage != explanation) {
    text += QStringLiteral("\nSunucunun iletisi: ") + serverMessage;
  }
  return text;
}

}  // namespace

DbError::DbError(const QString& doing, const QString& serverMessage, int code)
    : DbError(doing, explain(code), serverMessage, code) {}

DbError::DbError(const QString& doing, const QString& explanation, const QString& serverMessage,
                 int code)
    : Failure(compose(doing, explanation, serverMessage)),
      doing_(doing),
      serverMessage_(serverMessage),
      code_(code) {}

bool DbError::lostConnection() const {
  // 2006 gone away, 2013 lost during query, 2055 lost (extended), 1927 killed, 4031 dropped for
  // inactivity.
  return code_ == 2006 || code_ == 2013 || code_ == 2055 || code_ == 1927 || code_ == 4031;
}

bool DbError::conflict() const {
  // A cluster reports its certification conflicts as deadlocks too, some at the commit as an
  // error during COMMIT (1180); a node that is just joining or between two views of the cluster
  // refuses for a moment (1047).
  return code_ == 1213 || code_ == 1205 || code_ == 1180 || code_ == 1047;
}

bool DbError::notConnected() const {
  // 1047: the node has lost the rest of its cluster and takes no work; another node does.
  return code_ == 1044 || code_ == 1045 || code_ == 1049 || code_ == 2002 || code_ == 2003 ||
         code_ == 2005 || code_ == 1047;
}

QString DbError::explain(int code) {
  switch (code) {
    case 1045:
    case 1044:
      return QStringLiteral("Kullanıcı adı ya da şifre hatalı.");
    case 1213:
    case 1205:
    case 1180:
      return QStringLiteral(
          "Kayıt, başka bir iş istasyonunun aynı anda yaptığı işlemle çakıştı ve birkaç denemede "
          "de tamamlanamadı; hiçbir şey yazılmadı. Biraz sonra yeniden deneyin.");
    case 2006:
    case 2013:
    case 2055:
    case 1927:
    case 4031:
      return QStringLiteral(
          "Veritabanı sunucusuyla bağlantı koptu; işlem tamamlanmadı. Sunucunun çalıştığını ve "
          "ağ bağlantısını denetleyip yeniden deneyin.");
    case 1047:
      return QStringLiteral(
          "Veritabanı sunucusu kümenin öteki sunucularından ayrı düştü ya da kümeye yeniden "
          "katılıyor; işlem yapılmadı, hiçbir şey yazılmadı. Biraz sonra yeniden deneyin ya da "
          "iş istasyonunu kümenin başka bir sunucusuna yönlendirin (Destek / Server).");
    case 1062:
      return QStringLiteral("Aynı anahtarla bir kayıt zaten var; hiçbir şey yazılmadı.");
    case 1406:
      return QStringLiteral("Bir metin, alanının uzunluğunu aşıyor; hiçbir şey yazılmadı.");
    case 1142:
    case 1143:
      return QStringLiteral("Veritabanı kullanıcısının bu işleme yetkisi yok.");
    default:
      return QStringLiteral("Veritabanı sunucusu işlemi yapamadı.");
  }
}

}  // namespace tolvek
