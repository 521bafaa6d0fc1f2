/*
 * Opens the group history that groupInventory and nextMovement walk, as one forward read.
 * Movements are joined to their group card, so movements of a group without a card stay out. Both
 * code bounds are included, dates run up to lastDate, and rows come by group code and then
 * kHistoryOrder. The doing text is shared with nextMovement, so an error in opening or reading
 * names the same read.
 */
#include "data/Connection.h"
#include "stock/GroupInventory.h"
#include "stock/Stock.h"

namespace tolvek::stock {

const char* const kGroupHistoryDoing = "Stok hareketleri okunurken";

QSqlQuery openGroupHistory(Connection& connection, const QString& firstCode,
                           const QString& lastCode, const QDate& lastDate) {
  return connection.exec(
      QStringLiteral("SELECT tlvks.GrupKodu, tlvks.Tarih, tlvks.EvrakTip, tlvks.EvrakNo, "
                     "tlvks.Sira, tlvks.Fiyat, tlvks.Giris, tlvks.Cikis, tlvks.Indirim, "
                     "tlvks.Kalitein, tlvku.Tanim, tlvku.HesTip "
                     "FROM tlvks INNER JOIN tlvku ON tlvks.GrupKodu = tlvku.GrupKodu "
                     "WHERE tlvks.GrupKodu >= :FIlkHes AND tlvks.GrupKodu <= :FSonHes AND "
                     "tlvks.Tarih <= :FSonTar "
                     "ORDER BY tlvks.GrupKodu, ") +
          QLatin1String(kHistoryOrder),
      {{QStringLiteral(":FIlkHes"), firstCode},
       {QStringLiteral(":FSonHes"), lastCode},
       {QStringLiteral(":FSonTar"), lastDate}},
      QString::fromUtf8(kGroupHistoryDoing));
}

}  // namespace tolvek::stock
