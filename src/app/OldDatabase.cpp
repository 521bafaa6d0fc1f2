/*
 * Builds the Turkish texts a login shows about a database that older tools made. loginNotice joins
 * the warning about non-transactional tables and the upgrade notice into one message.
 */
#include "app/OldDatabase.h"

namespace tolvek::olddatabase {

QString notAtomicWarning(const QStringList& tables) {
  return QStringLiteral(
             "Bu veritabanında kayıtlar, veritabanı yükseltilene kadar tek parça halinde "
             "yapılamaz: bir kayıt yarıda kesilirse o ana kadar yazılan satırlar geri alınamaz. "
             "İşlem desteği olmayan tablolar: %1.")
      .arg(tables.join(QStringLiteral(", ")));
}

QString upgradeNotice() {
  return QStringLiteral(
      "Bu dönem veritabanı eski biçimde (anahtarı olmayan ya da InnoDB olmayan tablolar). "
      "Veritabanını \"tolvek-cli check-db\" ile denetleyebilir, \"tolvek-cli upgrade-db\" ile "
      "güvenli biçime yükseltebilirsiniz.");
}

QString loginNotice(const QStringList& nonTransactional, bool tellUpgrade) {
  QStringList parts;
  if (!nonTransactional.isEmpty()) parts << notAtomicWarning(nonTransactional);
  if (tellUpgrade) parts << upgradeNotice();
  // A blank line separates the two texts when both apply; with neither, the result is empty and
  // the login shows no notice.
  return parts.join(QStringLiteral("\n\n"));
}

}  // namespace tolvek::olddatabase
