// The group movements report's one query.
#include <QStringList>

#include "data/Connection.h"
#include "stock/GroupMovements.h"
#include "stock/Stock.h"

namespace tolvek::stock {

namespace {
// The history order with each column taken from tlvks: the joined account rows have dates of
// their own.
QString historyOrderOfMovements() {
  QStringList columns = QString::fromLatin1(kHistoryOrder).split(QStringLiteral(", "));
  for (QString& c : columns) c.prepend(QStringLiteral("tlvks."));
  return columns.join(QStringLiteral(", "));
}
}  // namespace

QString groupMovementSql() {
  // A document posted to several account rows is listed once per row; the account decides the
  // order among those, so that the report reads the same at every showing.
  return QStringLiteral(
             "SELECT tlvks.GrupKodu, tlvks.EvrakNo, tlvks.EvrakTip, tlvks.Tarih, tlvkc.FIRMAKOD, "
             "tlvks.Giris, tlvks.Cikis FROM tlvks "
             "LEFT JOIN tlvkc ON tlvks.EvrakNo = tlvkc.EVRAK AND tlvkc.EVRAK > 0 "
             "WHERE tlvks.GrupKodu >= :FIlkHes AND tlvks.GrupKodu <= :FSonHes "
             "AND tlvks.Tarih <= :FSonTar "
             "ORDER BY tlvks.GrupKodu, ") +
         historyOrderOfMovements() + QStringLiteral(", tlvkc.FIRMAKOD");
}

QSqlQuery groupMovementQuery(Connection& connection, const QString& firstCode,
                             const QString& lastCode, const QDate& lastDate) {
  return connection.exec(groupMovementSql(),
                         {{QStringLiteral(":FIlkHes"), firstCode},
                          {QStringLiteral(":FSonHes"), lastCode},
                          {QStringLiteral(":FSonTar"), lastDate}},
                         QStringLiteral("Grup hareketleri okunurken"));
}

}  // namespace tolvek::stock
