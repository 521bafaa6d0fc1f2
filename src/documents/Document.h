// Purchase and sales documents: a header (tlvkc, tlvkx, and for sales tlvkg), goods lines (tlvks,
// one per product group) and depot rows (tlvkd, the products of each line), kept whole in memory
// while they are edited and written back as one unit.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "data/Errors.h"
#include "data/Fingerprint.h"

namespace tolvek {

class Connection;
class TDM;

// Purchases credit the account and bring goods in; sales, purchase returns and orders debit it
// and take goods out.
enum class DocumentSide { Purchase, Sale };

struct DocumentHeader {
  QString FIRMAKOD;
  QString TIP;  // the account's currency, from the chart
  double HESKUR = 1;
  double KUR = 1;
  QString BELGE;
  qint64 EVRAK = 0;
  qint64 ILGI = 0;
  QDate TARIH;
  QDate VALOR;
  double amount = 0;  // ALACAK of a purchase, BORC of a sale
  QString T;
  QString OK;
  QString TANIM;
  QString USER_ID;
  std::array<QString, 5> IZAHAT;
  // Sales only: the account's first address card (display) and the delivery address (tlvkg).
  QString ADRES1, ADRES2, POSTAKOD, SEHIR, VERGDA, VERGINO, YETKILI;
  std::array<QString, 3> Adresg;
  QString Ek1;
};

struct DocumentLine {
  QString GrupKodu;
  QDate Tarih;
  qint64 Sira = 0;
  QString Dvz;
  double Miktar = 0;
  double Fiyat = 0;
  double Indirim = 0;
  double Kdv = 0;
  double Kalitein = 0;
  QString Tanim;  // the group's name
};

struct DocumentDepotRow {
  QString GrupKodu;
  QString UrunKodu;
  QDate Tarih;
  qint64 Sira = 0;  // a sale's dispatch instruction
  double Miktar = 0;
  QString Onay;  // "E" dispatched
  QDate Sevk;
  double BirimMik = 0;
  QString Tanim;  // the product's name
};

struct Document {
  DocumentSide side = DocumentSide::Purchase;
  DocumentHeader header;
  std::vector<DocumentLine> lines;      // by GrupKodu
  std::vector<DocumentDepotRow> depot;  // by GrupKodu, UrunKodu
};

struct DocumentTotals {
  double Toplam = 0;  // Σ Miktar × Fiyat × (100 − Indirim) × 0.01
  double KdvTut = 0;  // Σ of the same × (100 − Kalitein) × 0.01 × Kdv × 0.01
  double amount = 0;  // in the account's currency
};

namespace documents {

// The kinds of a side with the chooser's texts, in the chooser's order.
struct Kind {
  QString code;
  QString text;
};
const std::vector<Kind>& kinds(DocumentSide side);
bool isKind(DocumentSide side, const QString& code);
// The side whose kinds include `code`; nothing for other documents.
std::optional<DocumentSide> sideOfKind(const QString& code);

// The states of the state chooser, in its order: "0", "1", "2", "X".
const std::vector<Kind>& states();

// A new document of the side, dated `today`: kind "1" or "5", rates 1, no number.
Document emptyDocument(DocumentSide side, const QDate& today);

// Locked while the period is closed or the document is closed ("X").
bool isLocked(const Document& d, bool periodClosed);

// A line's amount as the grid shows it (2 decimals) and a depot row's quantity (3 decimals).
double lineAmount(const DocumentLine& line);
double depotRowTotal(const DocumentDepotRow& row);

// The totals over every line, unrounded; the amount converted by KUR / HESKUR when both are set
// and differ.
DocumentTotals totals(const Document& d);
// Recomputes the totals and stores the amount in the header.
DocumentTotals applyTotals(Document& d);
// Σ BirimMik × Miktar of the depot rows of the group.
double depotTotal(const Document& d, const QString& group);

// Keeps lines by group and depot rows by group and product, as the grids show them.
void sortRows(Document& d);

// "Kur": the central bank selling rates of the document date, for the account's currency into
// HESKUR and for the price currency (the stock currency) into KUR; 1 for the local currency. A
// rate not found, or not above 0.00009, leaves the value as it was. Totals recomputed.
void fetchRates(Connection& connection, Document& d, const QString& priceCurrency);

struct Loaded {
  enum class Failure { None, NotIssued, OtherKind };
  Document document;  // the loaded document, or an empty one numbered N
  MaybeRefusal refusal;
  Failure failure = Failure::None;
  bool found = false;  // whether the number had rows
  // The stored rows of the number as they were read, for the save and the delete to compare.
  Fingerprint fingerprint;
};

// Reads document N of the side: "Evrak No Geçersiz !" above the counter; an issued number without
// rows gives an empty document of the side numbered N; another kind's number "Bu Evrak Nosu
// Farklı bir Kayıtta Kullanılıyor !". Names and currency from the chart, product names and unit
// quantities from the cards, a sale's address from the account's first card. Totals recomputed.
Loaded load(Connection& connection, DocumentSide side, qint64 number, const QDate& today);

// The account's first address card into a sale's header; false (and the card fields cleared)
// when the account has none.
bool readAddressCard(Connection& connection, DocumentHeader& header);

// The save tests in their order: period, lock (a position-1 user of level 3 may still save a
// locked document), rights — spoken on purchases, partly silent on sales — then, silently, no
// account, a kind outside the side's list, no line; then what the tables cannot hold as it is.
MaybeRefusal checkSave(const Document& d, const TDM& dm, bool locked);

// Writes the document as one unit through the document save: every row of its number deleted,
// then the header, explanations, a sale's delivery address, the lines and the depot rows
// inserted. A document without a number takes the next one first (set in the header); a
// purchase's value date is raised to its date. Throws on failure, leaving the old rows whole:
// ChangedElsewhere when the rows stored are no longer those `loaded` (the screen's fingerprint);
// without `loaded` whatever is stored is replaced. Answers the fingerprint of what was written.
Fingerprint save(Connection& connection, Document& d, const QString& userId,
                 std::optional<Fingerprint> loaded = std::nullopt);

// Writes new documents in bulk, numbered from the counter in order (set in their headers): the
// same rows save writes, many to a statement, a few hundred documents to a unit of work. For a
// year of documents made at once; each must have passed checkSave.
void saveNew(Connection& connection, std::vector<Document>& documents, const QString& userId);

// Every row of the number in the five tables, inside the caller's unit of work.
void deleteRows(Connection& connection, qint64 number, const QString& doing);
// Deletes every row of the number as one unit; refused as `save` is when `loaded` is given.
void remove(Connection& connection, qint64 number,
            std::optional<Fingerprint> loaded = std::nullopt);

}  // namespace documents

}  // namespace tolvek
