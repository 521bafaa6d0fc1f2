// The group movements report: every movement of the groups in a code range up to a date, with the
// counterpart account, the running balance of its group and a subtotal after each group.
#pragma once

#include <QDate>
#include <QSqlQuery>
#include <QString>

#include "reports/Report.h"

namespace tolvek {

class Connection;

namespace stock {

// One movement as the report reads it.
struct GroupMovementLine {
  QString GrupKodu;
  qint64 EvrakNo = 0;
  QString EvrakTip;
  QDate Tarih;
  QString FIRMAKOD;  // the account the document was posted to; empty when none
  double Giris = 0;
  double Cikis = 0;
};

// The last code the report runs to: when first and last code are one code of two characters or
// more, its one-but-last character becomes "z", so that the range takes in the codes that share
// its leading characters (ABC12 runs to ABCz2). A one-character code has no such character and
// stays as it is.
QString widenedLastCode(const QString& firstCode, const QString& lastCode);

// The counterpart shown for a movement: the posted account unless it is the slips' sentinel or
// empty, "İmalat" for a slip, "Devir" for an opening row, the later rule winning.
QString counterpart(const QString& postedAccount, const QString& type, qint64 number);

// Builds the rows as the movements arrive in group order: a movement line each, a subtotal after
// every group whose running in + out exceeds 0.0009. Orders (letter types) are listed but stay
// out of the running sums, since nothing of them has moved yet.
class GroupMovementRows {
 public:
  explicit GroupMovementRows(ReportTable& table);
  void add(const GroupMovementLine& line);
  // After the last movement.
  void finish();

 private:
  void subtotal();

  ReportTable& table_;
  QString group_;
  long double in_ = 0;
  long double out_ = 0;
};

ReportTable groupMovementTable();

// The one ordered query of the report (the store's): the groups from `firstCode` to `lastCode`,
// every date up to `lastDate`, in group and history order. Its columns, by index: GrupKodu,
// EvrakNo, EvrakTip, Tarih, FIRMAKOD, Giris, Cikis.
QString groupMovementSql();
QSqlQuery groupMovementQuery(Connection& connection, const QString& firstCode,
                             const QString& lastCode, const QDate& lastDate);

// The rows of the range (`lastCode` as the report runs to it). Throws DbError when the query
// fails or its rows end on a failed read.
ReportOutput groupMovementOutput(Connection& connection, const QString& firstCode,
                                 const QString& lastCode, const QDate& lastDate);

// The group code of a report row ("..........Toplam" on a subtotal row).
QString groupMovementCode(const ReportOutput& output, int row);

}  // namespace stock

const ReportDefinition& groupMovementsReport();

}  // namespace tolvek
