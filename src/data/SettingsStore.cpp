/*
 * Reads and writes the workstation settings through QSettings, opening a fresh store for each call
 * on either the given INI file or the per-user native store, so nothing is cached between calls.
 * read() falls back to the ConnectionSettings defaults for empty values. write() and
 * setWindowPlace() both end in finish(), which flushes the store and narrows the file's
 * permissions.
 */
#include "data/SettingsStore.h"

#include <QFile>
#include <QSettings>
#include <memory>

#include "data/Connection.h"

namespace tolvek {

namespace {
std::unique_ptr<QSettings> open(const QString& path) {
  if (path.isEmpty()) {
    return std::make_unique<QSettings>(QStringLiteral("tolvek"), QStringLiteral("tolvekprg"));
  }
  return std::make_unique<QSettings>(path, QSettings::IniFormat);
}
// Writes what was set; the file holds the database password, so only its owner may read it.
QString finish(QSettings& s) {
  // sync() makes a write error show in status() now rather than being lost when the store is
  // destroyed.
  s.sync();
  if (s.status() != QSettings::NoError) {
    return QStringLiteral("Ayarlar yazılamadı: %1").arg(s.fileName());
  }
  // Applied after each successful write, including one that only stores a window place.
  QFile::setPermissions(s.fileName(), QFile::ReadOwner | QFile::WriteOwner);
  return {};
}

// Window places live under their own group, so a window named DBAdres cannot overwrite the login
// values.
QString placeKey(const QString& window) { return QStringLiteral("Pencereler/") + window; }
}  // namespace

SettingsStore::SettingsStore(QString filePath) : filePath_(std::move(filePath)) {}

QString SettingsStore::location() const { return open(filePath_)->fileName(); }

SettingsStore::Read SettingsStore::read() const {
  Read r;
  const ConnectionSettings defaults = ConnectionSettings::defaults();
  auto s = open(filePath_);
  // A read error is reported, but the values are still filled, from the defaults wherever the
  // store gave nothing.
  if (s->status() != QSettings::NoError) {
    r.error = QStringLiteral("Ayarlar okunamadı: %1").arg(s->fileName());
  }
  auto value = [&](const char* name) { return s->value(QLatin1String(name)).toString(); };
  r.values.dbUser = value("DBYetkili");
  r.values.dbPassword = value("DBSifre");
  r.values.dbAddress = value("DBAdres");
  if (r.values.dbUser.isEmpty()) r.values.dbUser = defaults.user;
  if (r.values.dbPassword.isEmpty()) r.values.dbPassword = defaults.password;
  if (r.values.dbAddress.isEmpty()) r.values.dbAddress = defaults.host;
  const QString port = value("DBTipi");
  r.values.port = defaults.port;
  // " 3307 " is trimmed and accepted; "abc" keeps the default port and sets a warning; an empty
  // value keeps the default without a warning.
  if (!port.isEmpty()) {
    bool ok = false;
    const int n = port.trimmed().toInt(&ok);
    if (ok) {
      r.values.port = n;
    } else {
      r.warning = QStringLiteral("Kayıtlı sunucu portu \"%1\" bir sayı değil; %2 kullanılıyor.")
                      .arg(port)
                      .arg(defaults.port);
    }
  }
  r.values.userName = value("UserName");
  r.values.userPeriod = value("UserDonem");
  r.values.userCode = value("UserKodu");
  return r;
}

QString SettingsStore::write(const WorkstationSettings& v) const {
  auto s = open(filePath_);
  s->setValue(QStringLiteral("DBYetkili"), v.dbUser);
  s->setValue(QStringLiteral("DBSifre"), v.dbPassword);
  s->setValue(QStringLiteral("DBAdres"), v.dbAddress);
  s->setValue(QStringLiteral("DBTipi"), QString::number(v.port));
  s->setValue(QStringLiteral("UserName"), v.userName);
  s->setValue(QStringLiteral("UserDonem"), v.userPeriod);
  s->setValue(QStringLiteral("UserKodu"), v.userCode);
  return finish(*s);
}

// A missing key gives an invalid QVariant, whose toRect() is the empty QRect.
QRect SettingsStore::windowPlace(const QString& window) const {
  return open(filePath_)->value(placeKey(window)).toRect();
}

QString SettingsStore::setWindowPlace(const QString& window, const QRect& place) const {
  auto s = open(filePath_);
  s->setValue(placeKey(window), place);
  return finish(*s);
}

}  // namespace tolvek
