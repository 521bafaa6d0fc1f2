// The document tracking panel's reads: the documents of one kind and state, and for the current
// one its depot rows and its goods lines with how much of each line is on dispatch instructions
// and how much of that has been sent.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace tolvek {

class Connection;

// The panel's choice boxes, by item index.
struct TrackingChoice {
  int kind = 0;                // ComBox: "Satış", "Alış", "İade"
  int state = 0;               // ComBoxD: empty (every state below "X"), "0", "1", "2", "X"
  int order = 0;               // ComBoxS: "EVRAK", "FIRMA"
  bool accountFilter = false;  // FrCheck
  QString account;             // FilFirma
};

struct TrackedDocument {
  qint64 EVRAK = 0;
  QString FIRMAKOD;
  QString FirmaAdi;  // the account's first address card
  QString Adres1;    // the first delivery address line
  QDate TARIH;
  double STut = 0;  // BORC + ALACAK
  QString T;
};

struct TrackedDepotRow {
  QString GrupKodu;
  QString UrunKodu;
  QDate Tarih;
  qint64 EvrakNo = 0;
  qint64 Sira = 0;
  QString Firma;
  double Brmik = 0;
  double Giris = 0;
  double Cikis = 0;
  QString Onay;
  QDate Sevk;
  // (Giris + Cikis) × the product card's BirimMik; 0 for a product without a card. The stored
  // Brmik is what the unit was when the row was written, not what the card says now.
  double Miktar = 0;
};

struct TrackedLine {
  QString GrupKodu;
  QDate Tarih;
  QString EvrakTip;
  qint64 EvrakNo = 0;
  qint64 Sira = 0;
  QString Firma;
  QString Dvz;
  double Fiyat = 0;
  double Giris = 0;
  double Cikis = 0;
  double Indirim = 0;
  double Kdv = 0;
  double Kalitein = 0;
  double MTut = 0;  // Giris + Cikis
  QString UrunAdi;  // the group's name
  double TalTop = 0;
  double SevkTop = 0;
  double SevkBak = 0;
};

// What the panel shows of the current document.
struct TrackedDetail {
  std::vector<TrackedDepotRow> depot;
  std::vector<TrackedLine> lines;
};

namespace tracking {

// The items of the choice boxes, in their order.
const QStringList& kindItems();
const QStringList& stateItems();
const QStringList& orderItems();
// The document kind of a ComBox item: "5", "1", "2".
QString kindCode(int kindItem);

// The documents of the choice, one row per document even when the account has several address
// cards, in the chosen order. The account filter applies only to a code of more than 4
// characters.
std::vector<TrackedDocument> documents(Connection& connection, const TrackingChoice& choice);

// Document N's depot rows, then its lines with their instruction totals; empty for N below 1.
// Two statements, each by the document number.
TrackedDetail detail(Connection& connection, qint64 number);

// Each line's TalTop, SevkTop ("E" rows only) and SevkBak over the depot rows of its group.
void applyInstructionTotals(std::vector<TrackedLine>& lines,
                            const std::vector<TrackedDepotRow>& depot);

// Which document screen a double-click opens for a document of kind `T`, given the session's
// rights: sales ("5") with position 4 at least '1', purchases and returns ("1", "2") with
// position 2 at least '1'; nothing otherwise.
enum class Opening { None, Sales, Purchase };
Opening openingFor(const QString& T, const QString& rights);

// The row of document `number` in `list`; -1 when it is not listed.
int find(const std::vector<TrackedDocument>& list, qint64 number);

}  // namespace tracking

}  // namespace tolvek
