// The depot reports' reads: one statement each over the whole range, in the order the walks
// break on.
#include "stock/DepotReports.h"

namespace tolvek::stock {

namespace {
// Rows of one date keep the order of their documents and lines, so that a report reads the same
// every time it is shown.
const QLatin1StringView kWhereAndOrder(
    " WHERE tlvkd.GrupKodu >= :FIlkHes AND tlvkd.GrupKodu <= :FSonHes AND tlvkd.Tarih <= :FSonTar"
    " ORDER BY tlvkd.GrupKodu, tlvkd.UrunKodu, tlvkd.Tarih, tlvkd.EvrakNo, tlvkd.Sira");
}  // namespace

QString depotInventorySql() {
  return QStringLiteral(
             "SELECT tlvkd.GrupKodu, tlvkd.UrunKodu, tlvkd.Tarih, tlvkd.Giris, tlvkd.Cikis, "
             "tlvkp.Tm1, tlvkp.BirimMik FROM tlvkd INNER JOIN tlvkp ON "
             "tlvkd.GrupKodu = tlvkp.GrupKodu AND tlvkd.UrunKodu = tlvkp.UrunKodu") +
         kWhereAndOrder;
}

QString depotMovementsSql() {
  return QStringLiteral(
             "SELECT tlvkd.GrupKodu, tlvkd.UrunKodu, tlvkd.Tarih, tlvkd.EvrakNo, tlvkd.Giris, "
             "tlvkd.Cikis, tlvkd.Onay, tlvkp.BirimMik, tlvkc.FIRMAKOD, tlvkc.T FROM tlvkd "
             "LEFT JOIN tlvkp ON tlvkd.GrupKodu = tlvkp.GrupKodu AND "
             "tlvkd.UrunKodu = tlvkp.UrunKodu "
             "LEFT JOIN tlvkc ON tlvkd.EvrakNo = tlvkc.EVRAK AND tlvkc.EVRAK > 0") +
         kWhereAndOrder;
}

Params depotReportParams(const QString& firstCode, const QString& lastCode, const QDate& lastDate) {
  return {{QStringLiteral(":FIlkHes"), firstCode},
          {QStringLiteral(":FSonHes"), lastCode},
          {QStringLiteral(":FSonTar"), lastDate}};
}

QSqlQuery depotInventoryRows(Connection& connection, const QString& firstCode,
                             const QString& lastCode, const QDate& lastDate) {
  return connection.exec(depotInventorySql(), depotReportParams(firstCode, lastCode, lastDate),
                         QStringLiteral("Depo envanteri okunurken"));
}

QSqlQuery depotMovementRows(Connection& connection, const QString& firstCode,
                            const QString& lastCode, const QDate& lastDate) {
  return connection.exec(depotMovementsSql(), depotReportParams(firstCode, lastCode, lastDate),
                         QStringLiteral("Depo hareketleri okunurken"));
}

}  // namespace tolvek::stock
