// The production panel's reads: the slips by state and optionally by date, the group rows of a
// slip and the product lines of one of its groups.
#pragma once

#include <QDate>
#include <QString>
#include <vector>

namespace tolvek {

class Connection;

// What the panel lists: the slips of one state (empty: every state), within the date range when
// it is switched on.
struct SlipFilter {
  QString state;
  bool byDate = false;
  QDate from;
  QDate to;

  // A range never runs backwards: a first date chosen after the last takes the last along, and a
  // last date chosen before the first takes the first along.
  void setFrom(const QDate& date);
  void setTo(const QDate& date);
};

// One slip of the list: its header row with the first free-text line.
struct ListedSlip {
  qint64 EVRAK = 0;
  QDate TARIH;
  QString OK;      // the process state
  QString DVZ;     // the machine code (shown as "MAK")
  QString Adres1;  // the first free-text line (shown as "IZAHAT")
};

// One group row of a slip (tlvks).
struct SlipGroupRow {
  QString GrupKodu;
  QDate Tarih;
  QString EvrakTip;
  qint64 EvrakNo = 0;
  qint64 Sira = 0;
  double Fiyat = 0;
  double Giris = 0;
  double Cikis = 0;
};

// One product line of a slip's group (tlvkd), in pieces.
struct SlipLineRow {
  QString GrupKodu;
  QString UrunKodu;  // shown as "DepoKod"
  QDate Tarih;
  qint64 EvrakNo = 0;
  qint64 Sira = 0;
  double Giris = 0;
  double Cikis = 0;
  QString Onay;
};

namespace production {

// The slips of the filter by number.
std::vector<ListedSlip> slips(Connection& connection, const SlipFilter& filter);
// The group rows of slip `number` by group code; none for a number below 1.
std::vector<SlipGroupRow> slipGroups(Connection& connection, qint64 number);
// The product lines of slip `number` in `group` by product code; none for a number below 1.
std::vector<SlipLineRow> slipLines(Connection& connection, qint64 number, const QString& group);

}  // namespace production

}  // namespace tolvek
