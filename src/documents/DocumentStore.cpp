/*
 * Reads, checks, totals and writes purchase and sale documents kept in five tables: header, notes,
 * sale addresses, goods lines and depot rows. load reads the fingerprint of a number's rows first,
 * then the header with its joins, the lines and their depot rows, and recomputes the amount from
 * the lines. checkSave decides from rights, lock and value limits whether a save may go on. save,
 * saveNew and remove build DocumentSave units under a number's lock key; their writers delete a
 * number's old rows and insert new ones through DocumentRows, which gathers values per table until
 * finish.
 */
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <span>
#include <tuple>

#include "app/Rights.h"
#include "app/TDM.h"
#include "data/CodeValues.h"
#include "data/Connection.h"
#include "data/DocumentCounter.h"
#include "data/DocumentSave.h"
#include "data/Format.h"
#include "data/MultiRowInsert.h"
#include "data/StoredText.h"
#include "documents/Document.h"
#include "documents/DocumentMessages.h"
#include "rates/Rates.h"

namespace tolvek::documents {

namespace {

// The side picks the debit or credit column, the quantity column, whether addresses are written
// and whether lines and depot rows keep their own dates.
bool isSale(const Document& d) { return d.side == DocumentSide::Sale; }

// The order must match the value order in DocumentRows::add for the lines table.
const QStringList kLineColumns = {"GrupKodu", "Tarih", "EvrakTip", "EvrakNo", "Sira",
                                  "Firma",    "Dvz",   "Fiyat",    "Giris",   "Cikis",
                                  "Indirim",  "Kdv",   "Kalitein"};
// The order must match the depot values in DocumentRows::add.
const QStringList kDepotColumns = {"GrupKodu", "UrunKodu", "Tarih", "EvrakNo", "Sira", "Firma",
                                   "Brmik",    "Giris",    "Cikis", "Onay",    "Sevk"};

// The date a sale's depot row is dispatched on: its own dispatch date unless that is empty or
// earlier than the row.
QDate dispatchDate(const DocumentDepotRow& r) {
  // A dispatch date before the row's own date, or no dispatch date at all, gives the row's date.
  return r.Sevk.isValid() && r.Sevk >= r.Tarih ? r.Sevk : r.Tarih;
}

// DVZ takes the header's TIP, and HESAP is always written empty.
const QStringList kHeaderColumns = {"FIRMAKOD", "TARIH", "T",     "EVRAK",  "HESKUR",
                                    "DVZ",      "KUR",   "BORC",  "ALACAK", "USER_ID",
                                    "VALOR",    "ILGI",  "BELGE", "OK",     "HESAP"};
const QStringList kNoteColumns = {"Evrak", "Izahat", "Izahat2", "Izahat3", "Izahat4", "Izahat5"};
const QStringList kAddressColumns = {"EvrakNo", "Adres1", "Adres2", "Adres3", "Ek1"};

// The rows of a document, table by table, whether one document is saved or many are written
// together: both write exactly these values.
class DocumentRows {
 public:
  // One MultiRowInsert per table, each bound to its column list; `doing` names the work in any
  // error.
  DocumentRows(Connection& c, const QString& doing)
      : headers_(c, QStringLiteral("tlvkc"), kHeaderColumns, doing),
        notes_(c, QStringLiteral("tlvkx"), kNoteColumns, doing),
        addresses_(c, QStringLiteral("tlvkg"), kAddressColumns, doing),
        lines_(c, QStringLiteral("tlvks"), kLineColumns, doing),
        depot_(c, QStringLiteral("tlvkd"), kDepotColumns, doing) {}

  // A sale puts its amount under BORC and its quantities under Cikis; a purchase uses ALACAK and
  // Giris. Only a sale writes an address row.
  void add(const Document& d, const QString& userId) {
    const DocumentHeader& h = d.header;
    const bool sale = isSale(d);
    // The value order follows kHeaderColumns; a sale of 150 writes BORC 150 and ALACAK 0.
    headers_.add({h.FIRMAKOD, h.TARIH, h.T, h.EVRAK, h.HESKUR, h.TIP, h.KUR, sale ? h.amount : 0.0,
                  sale ? 0.0 : h.amount, userId, h.VALOR, h.ILGI, h.BELGE, h.OK,
                  QStringLiteral("")});
    notes_.add({h.EVRAK, h.IZAHAT[0], h.IZAHAT[1], h.IZAHAT[2], h.IZAHAT[3], h.IZAHAT[4]});
    if (sale) addresses_.add({h.EVRAK, h.Adresg[0], h.Adresg[1], h.Adresg[2], h.Ek1});
    for (const DocumentLine& l : d.lines) {
      // Purchase lines carry the document's date rather than their own.
      lines_.add({l.GrupKodu, sale ? l.Tarih : h.TARIH, h.T, h.EVRAK, l.Sira, h.FIRMAKOD, l.Dvz,
                  l.Fiyat, sale ? 0.0 : l.Miktar, sale ? l.Miktar : 0.0, l.Indirim, l.Kdv,
                  l.Kalitein});
    }
    for (const DocumentDepotRow& r : d.depot) {
      if (sale) {
        depot_.add({r.GrupKodu, r.UrunKodu, r.Tarih, h.EVRAK, r.Sira, h.FIRMAKOD, r.BirimMik, 0.0,
                    r.Miktar, r.Onay, dispatchDate(r)});
      } else {
        // Purchase depot rows are written approved ("E") and dispatched on the document's date,
        // whatever the row held.
        depot_.add({r.GrupKodu, r.UrunKodu, h.TARIH, h.EVRAK, r.Sira, h.FIRMAKOD, r.BirimMik,
                    r.Miktar, 0.0, QStringLiteral("E"), h.TARIH});
      }
    }
  }

  // Called once after the last add, by insertRows for one document and by saveNew for a whole
  // batch.
  void finish() {
    headers_.finish();
    notes_.finish();
    addresses_.finish();
    lines_.finish();
    depot_.finish();
  }

 private:
  MultiRowInsert headers_, notes_, addresses_, lines_, depot_;
};

// The writer of one document, run inside save's unit after deleteRows unless the number was found
// empty.
void insertRows(Connection& c, const Document& d, const QString& userId, const QString& doing) {
  DocumentRows rows(c, doing);
  rows.add(d, userId);
  rows.finish();
}

QString subject(qint64 number) { return QStringLiteral("%1 numaralı evrak").arg(number); }

// No problem text means the value is accepted; any text becomes an error refusal.
MaybeRefusal textRefusal(const std::optional<QString>& problem) {
  if (problem) return Refusal::error(*problem);
  return std::nullopt;
}

MaybeRefusal fieldRefusal(const QString& place, const QString& field, const QString& text) {
  return Refusal::error(aboutField(place, field, text));
}

// The bound is strict, so a value equal to kLargestAmount is refused, and so is NaN, because every
// comparison with it is false.
bool storableAmount(double v) { return std::abs(v) < kLargestAmount; }

// The net amount of a line and its VAT, unrounded, as the totals add them up.
std::pair<double, double> lineNetAndVat(const DocumentLine& l) {
  // Example: Miktar 10, Fiyat 20, Indirim 10 gives net 180; with Kalitein 50 and Kdv 18 the VAT is
  // 180 × 0.5 × 0.18 = 16.2. Kalitein is the percentage of the net kept out of VAT.
  const double net = l.Miktar * l.Fiyat * ((100 - l.Indirim) * 0.01);
  return {net, net * ((100 - l.Kalitein) * 0.01) * (l.Kdv * 0.01)};
}

// An amount in the price currency turned into the account's by the document's two rates.
double inAccountCurrency(const DocumentHeader& h, double amount) {
  // A zero rate or equal rates leave the amount as it is, so there is never a division by zero.
  // Example: KUR 30, HESKUR 1 and amount 100 give 3000.
  const bool convert = h.HESKUR != 0 && h.KUR != 0 && h.HESKUR != h.KUR;
  return convert ? h.KUR * amount / h.HESKUR : amount;
}

const QString kTooLarge = QStringLiteral("Kur ya da tutar çok büyük.");

// Checks run in order and the first failure is returned, named by the line's place as the grid
// shows it.
MaybeRefusal checkLine(const Document& d, std::size_t index) {
  const DocumentLine& l = d.lines[index];
  const QString place = rowPlace(index);
  // A line left without a group would be stored under an empty code that no stock list shows.
  if (l.GrupKodu.trimmed().isEmpty()) {
    return fieldRefusal(place, QStringLiteral("GrupKodu"), QStringLiteral("Ürün grubu seçilmedi."));
  }
  // Text length and content are checked against the lines table's columns.
  for (const auto& [column, value] : {std::pair{QStringLiteral("GrupKodu"), l.GrupKodu},
                                      std::pair{QStringLiteral("Dvz"), l.Dvz}}) {
    if (auto r = textRefusal(textProblem(QStringLiteral("tlvks"), column, column, value, place))) {
      return r;
    }
  }
  // Only a sale stores the line's own date; a purchase line takes the header date, which
  // checkStorable checks.
  if (isSale(d) && !storableDate(l.Tarih)) {
    return fieldRefusal(place, QStringLiteral("Tarih"),
                        QStringLiteral("Satır tarihi geçersiz: %1").arg(l.GrupKodu));
  }
  // The raw figures are checked before anything is derived from them.
  for (const auto& [field, value] :
       {std::pair{"Miktar", l.Miktar}, std::pair{"Fiyat", l.Fiyat}, std::pair{"Indirim", l.Indirim},
        std::pair{"Kdv", l.Kdv}, std::pair{"Kalitein", l.Kalitein}}) {
    if (!storableAmount(value)) {
      return fieldRefusal(place, QLatin1String(field),
                          QStringLiteral("Satırda çok büyük bir değer var: %1").arg(l.GrupKodu));
    }
  }
  // Above 100 the line would lower the document's amount below nothing; below 0 it would add to
  // the price without a word.
  if (!(l.Indirim >= 0 && l.Indirim <= 100)) {
    return fieldRefusal(place, QStringLiteral("Indirim"),
                        QStringLiteral("İndirim yüzdesi 0 ile 100 arasında olmalı."));
  }
  const auto [net, vat] = lineNetAndVat(l);
  // The net, the gross and the gross in the account's currency are each checked, since the
  // converted amount is what goes to BORC or ALACAK.
  if (!storableAmount(net) || !storableAmount(net + vat) ||
      !storableAmount(inAccountCurrency(d.header, net + vat))) {
    return fieldRefusal(place, QStringLiteral("Tutar"), kTooLarge);
  }
  return std::nullopt;
}

// The line a depot row belongs to and the row's place among that line's rows, as the depot grid
// shows them under the line.
QString depotRowPlace(const Document& d, std::size_t index) {
  // `within` counts the earlier depot rows of the same group. Rows of groups A, B, A at index 2
  // give within 1, shown under the first line of group A.
  const QString& group = d.depot[index].GrupKodu;
  std::size_t within = 0;
  for (std::size_t i = 0; i < index; ++i) {
    if (d.depot[i].GrupKodu == group) ++within;
  }
  for (std::size_t i = 0; i < d.lines.size(); ++i) {
    if (d.lines[i].GrupKodu == group) {
      return joinPlaces(rowPlace(i), rowPlace(within, QStringLiteral("depo satırı")));
    }
  }
  // A depot row whose group no line has is named by its plain index.
  return rowPlace(index, QStringLiteral("depo satırı"));
}

// Same order as checkLine: texts, then the sale's own date, then the figures.
MaybeRefusal checkDepotRow(const Document& d, std::size_t index) {
  const DocumentDepotRow& r = d.depot[index];
  const QString place = depotRowPlace(d, index);
  for (const auto& [column, value] : {std::pair{QStringLiteral("GrupKodu"), r.GrupKodu},
                                      std::pair{QStringLiteral("UrunKodu"), r.UrunKodu},
                                      std::pair{QStringLiteral("Onay"), r.Onay}}) {
    if (auto p = textRefusal(textProblem(QStringLiteral("tlvkd"), column, column, value, place))) {
      return p;
    }
  }
  if (isSale(d) && !storableDate(r.Tarih)) {
    return fieldRefusal(
        place, QStringLiteral("Tarih"),
        QStringLiteral("Depo satırının tarihi geçersiz: %1 %2").arg(r.GrupKodu, r.UrunKodu));
  }
  for (const auto& [field, value] :
       {std::pair{"Miktar", r.Miktar}, std::pair{"BirimMik", r.BirimMik}}) {
    if (!storableAmount(value)) {
      return fieldRefusal(place, QLatin1String(field),
                          QStringLiteral("Depo satırında çok büyük bir değer var: %1 %2")
                              .arg(r.GrupKodu, r.UrunKodu));
    }
  }
  return std::nullopt;
}

// Fields are named as the document's fields are named on its screen and in a posted file.
MaybeRefusal checkStorable(const Document& d) {
  // Order: the two dates, header texts, notes, sale addresses, rates, lines, the total, depot
  // rows; the first refusal wins.
  const DocumentHeader& h = d.header;
  if (!storableDate(h.TARIH)) {
    return fieldRefusal({}, QStringLiteral("TARIH"), QStringLiteral("Evrak tarihi geçersiz."));
  }
  if (!storableDate(h.VALOR)) {
    return fieldRefusal({}, QStringLiteral("VALOR"), QStringLiteral("Valör tarihi geçersiz."));
  }
  // Column and field differ only for DVZ, which holds TIP.
  for (const auto& [column, field, value] :
       {std::tuple{"FIRMAKOD", "FIRMAKOD", &h.FIRMAKOD}, std::tuple{"DVZ", "TIP", &h.TIP},
        std::tuple{"BELGE", "BELGE", &h.BELGE}, std::tuple{"OK", "OK", &h.OK}}) {
    if (auto r = textRefusal(textProblem(QStringLiteral("tlvkc"), QLatin1String(column),
                                         QLatin1String(field), *value))) {
      return r;
    }
  }
  for (int i = 0; i < 5; ++i) {
    // The first note column has no digit; the others are Izahat2 to Izahat5, and the fields
    // likewise.
    const QString column =
        i == 0 ? QStringLiteral("Izahat") : QStringLiteral("Izahat%1").arg(i + 1);
    const QString field = i == 0 ? QStringLiteral("IZAHAT") : QStringLiteral("IZAHAT%1").arg(i + 1);
    if (auto r = textRefusal(textProblem(QStringLiteral("tlvkx"), column, field, h.IZAHAT[i]))) {
      return r;
    }
  }
  // Address texts are checked only for a sale, the only side that writes them.
  if (isSale(d)) {
    for (int i = 0; i < 3; ++i) {
      if (auto r =
              textRefusal(textProblem(QStringLiteral("tlvkg"), QStringLiteral("Adres%1").arg(i + 1),
                                      QStringLiteral("Adresg%1").arg(i + 1), h.Adresg[i]))) {
        return r;
      }
    }
    if (auto r = textRefusal(textProblem(QStringLiteral("tlvkg"), QStringLiteral("Ek1"),
                                         QStringLiteral("Ek1"), h.Ek1))) {
      return r;
    }
  }
  if (!storableAmount(h.HESKUR)) return fieldRefusal({}, QStringLiteral("HESKUR"), kTooLarge);
  if (!storableAmount(h.KUR)) return fieldRefusal({}, QStringLiteral("KUR"), kTooLarge);
  for (std::size_t i = 0; i < d.lines.size(); ++i) {
    if (auto r = checkLine(d, i)) return r;
  }
  // Every line fits, their sum does not.
  if (!storableAmount(h.amount)) {
    // The field is named after the column the amount is stored in.
    return fieldRefusal({}, isSale(d) ? QStringLiteral("BORC") : QStringLiteral("ALACAK"),
                        kTooLarge);
  }
  for (std::size_t i = 0; i < d.depot.size(); ++i) {
    if (auto r = checkDepotRow(d, i)) return r;
  }
  return std::nullopt;
}

}  // namespace

// The first entry of each list is the kind a new document starts with; no code appears on both
// sides.
const std::vector<Kind>& kinds(DocumentSide side) {
  static const std::vector<Kind> purchase = {{QStringLiteral("1"), QStringLiteral("1 Mal Alış")},
                                             {QStringLiteral("2"), QStringLiteral("2 İade Alış")}};
  static const std::vector<Kind> sale = {{QStringLiteral("5"), QStringLiteral("5 Mal Satış")},
                                         {QStringLiteral("6"), QStringLiteral("6 Alış İadesi")},
                                         {QStringLiteral("Z"), QStringLiteral("Z Sipariş")}};
  return side == DocumentSide::Purchase ? purchase : sale;
}

bool isKind(DocumentSide side, const QString& code) {
  const auto& all = kinds(side);
  return std::any_of(all.begin(), all.end(), [&](const Kind& k) { return k.code == code; });
}

// A code of neither side gives no side.
std::optional<DocumentSide> sideOfKind(const QString& code) {
  for (DocumentSide side : {DocumentSide::Purchase, DocumentSide::Sale}) {
    if (isKind(side, code)) return side;
  }
  return std::nullopt;
}

// The values of the header's OK field; "X" locks the document in isLocked.
const std::vector<Kind>& states() {
  static const std::vector<Kind> all = {
      {QStringLiteral("0"), QStringLiteral("0 İşlem devam ediyor")},
      {QStringLiteral("1"), QStringLiteral("1 Depo işlemleri yapıldı")},
      {QStringLiteral("2"), QStringLiteral("2 Depo işlemleri onaylandı")},
      {QStringLiteral("X"), QStringLiteral("X Evrak Kapatıldı")}};
  return all;
}

// A blank document of the side's first kind, dated and valued today.
Document emptyDocument(DocumentSide side, const QDate& today) {
  Document d;
  d.side = side;
  d.header.T = kinds(side).front().code;
  d.header.TARIH = today;
  d.header.VALOR = today;
  return d;
}

// A closed period locks every document; otherwise only the closed state "X" does.
bool isLocked(const Document& d, bool periodClosed) {
  return periodClosed || d.header.OK == QLatin1String("X");
}

// Net without VAT, rounded to cents for showing; totals add unrounded nets, so printed line
// amounts may not add up to Toplam exactly. Example: 3 × 0.333 gives 1.00.
double lineAmount(const DocumentLine& l) {
  return fmt::roundTo(l.Miktar * l.Fiyat * (100 - l.Indirim) * 0.01, 2);
}

// Rounded to three decimals; depotTotal adds the same products unrounded.
double depotRowTotal(const DocumentDepotRow& r) { return fmt::roundTo(r.Miktar * r.BirimMik, 3); }

// Toplam and KdvTut stay in the price currency; only amount is converted to the account's.
DocumentTotals totals(const Document& d) {
  DocumentTotals t;
  for (const DocumentLine& l : d.lines) {
    const auto [net, vat] = lineNetAndVat(l);
    t.Toplam += net;
    t.KdvTut += vat;
  }
  t.amount = inAccountCurrency(d.header, t.Toplam + t.KdvTut);
  return t;
}

// Only the header's amount is written back; the other totals are just returned.
DocumentTotals applyTotals(Document& d) {
  const DocumentTotals t = totals(d);
  d.header.amount = t.amount;
  return t;
}

// Groups must match exactly; the sum is unrounded.
double depotTotal(const Document& d, const QString& group) {
  double sum = 0;
  for (const DocumentDepotRow& r : d.depot) {
    if (r.GrupKodu == group) sum += r.BirimMik * r.Miktar;
  }
  return sum;
}

// Stable sorts keep the entry order of rows with equal keys, matching the order load reads them
// in.
void sortRows(Document& d) {
  std::stable_sort(
      d.lines.begin(), d.lines.end(),
      [](const DocumentLine& a, const DocumentLine& b) { return a.GrupKodu < b.GrupKodu; });
  std::stable_sort(d.depot.begin(), d.depot.end(),
                   [](const DocumentDepotRow& a, const DocumentDepotRow& b) {
                     return std::tie(a.GrupKodu, a.UrunKodu) < std::tie(b.GrupKodu, b.UrunKodu);
                   });
}

void fetchRates(Connection& c, Document& d, const QString& priceCurrency) {
  // The local currency has no row of rates: its rate is 1, whatever the account had before.
  auto rate = [&](const QString& currency) -> std::optional<double> {
    // The local currency's rate is 1, whatever the account had before.
    if (isLocalCurrency(currency)) return 1.0;
    const auto found = rates::centralSelling(c, d.header.TARIH, currency);
    // A missing rate, or one not above 0.00009, keeps the rate the header already has.
    if (found && *found > 0.00009) return found;
    return std::nullopt;
  };
  // The account currency (TIP) sets HESKUR, the price currency sets KUR, and the amount is then
  // recomputed with them.
  if (const auto r = rate(d.header.TIP)) d.header.HESKUR = *r;
  if (const auto r = rate(priceCurrency)) d.header.KUR = *r;
  applyTotals(d);
}

bool readAddressCard(Connection& c, DocumentHeader& h) {
  QSqlQuery q = c.exec(QStringLiteral("SELECT ADRES1, ADRES2, POSTAKOD, SEHIR, VERGDA, VERGINO, "
                                      "YETKILI FROM tlvkf WHERE KARTON = :HesKod"),
                       {{":HesKod", h.FIRMAKOD}}, QStringLiteral("Adres kartı okunurken"));
  QString* fields[] = {&h.ADRES1, &h.ADRES2,  &h.POSTAKOD, &h.SEHIR,
                       &h.VERGDA, &h.VERGINO, &h.YETKILI};
  const bool found = q.next();
  // When no card is found all seven fields are cleared, so no earlier firm's address stays.
  for (int i = 0; i < 7; ++i) *fields[i] = found ? col::text(q, i) : QString();
  return found;
}

// Failures return early with the blank document; the fingerprint is taken before the rows so a
// save between the reads is caught later.
Loaded load(Connection& c, DocumentSide side, qint64 number, const QDate& today) {
  Loaded out;
  out.document = emptyDocument(side, today);
  const QString doing = QStringLiteral("Evrak %1 okunurken").arg(number);
  // A number above the last issued one was never given out.
  if (lastNumber(c) < number) {
    out.refusal = Refusal::error(docmsg::notIssued);
    out.failure = Loaded::Failure::NotIssued;
    return out;
  }
  // Before the rows: a save that lands between the two reads makes this screen's later save a
  // refusal, never an overwrite.
  out.fingerprint = Fingerprint::read(c, documentRows(number), doing);
  Document& d = out.document;
  DocumentHeader& h = d.header;
  h.EVRAK = number;
  const bool sale = side == DocumentSide::Sale;
  // The sale adds the address join; its text ends in a space so that WHERE still follows
  // correctly. Only the first header row is read.
  QSqlQuery q = c.exec(
      QStringLiteral("SELECT C.*, H.TANIM, H.TIP AS HTIP, I.Izahat, I.Izahat2, I.Izahat3, "
                     "I.Izahat4, I.Izahat5%1 FROM tlvkc AS C "
                     "LEFT JOIN tlvkh AS H ON C.FIRMAKOD = H.HESAPKOD "
                     "LEFT JOIN tlvkx AS I ON C.EVRAK = I.Evrak %2"
                     "WHERE C.EVRAK = :OEvrak LIMIT 1")
          .arg(sale ? QStringLiteral(", G.Adres1, G.Adres2, G.Adres3, G.Ek1") : QString(),
               sale ? QStringLiteral("LEFT JOIN tlvkg AS G ON C.EVRAK = G.EvrakNo ") : QString()),
      {{":OEvrak", number}}, doing);
  const bool header = q.next();
  // An issued number without rows: an empty document under it. Rows without an account row are a
  // production slip's.
  if (!header && out.fingerprint.none()) return out;
  // With no header row but other rows, the kind is empty and so refused as another kind.
  const QString kind = header ? col::text(q, "T") : QString();
  if (!isKind(side, kind)) {
    out.refusal = Refusal::error(docmsg::otherKind);
    out.failure = Loaded::Failure::OtherKind;
    return out;
  }
  out.found = true;
  h.FIRMAKOD = col::text(q, "FIRMAKOD");
  // TIP comes from the account's row, not from the header's DVZ column.
  h.TIP = col::text(q, "HTIP");
  h.TANIM = col::text(q, "TANIM");
  h.HESKUR = col::number(q, "HESKUR");
  h.KUR = col::number(q, "KUR");
  h.BELGE = col::text(q, "BELGE");
  h.ILGI = col::whole(q, "ILGI");
  h.TARIH = col::date(q, "TARIH");
  h.VALOR = col::date(q, "VALOR");
  h.T = kind;
  h.OK = col::text(q, "OK");
  h.USER_ID = col::text(q, "USER_ID");
  // Replaced by applyTotals at the end, so the stored figure never reaches the screen.
  h.amount = col::number(q, sale ? "BORC" : "ALACAK");
  const char* notes[] = {"Izahat", "Izahat2", "Izahat3", "Izahat4", "Izahat5"};
  for (int i = 0; i < 5; ++i) h.IZAHAT[i] = col::text(q, QLatin1String(notes[i]));
  if (sale) {
    h.Adresg = {col::text(q, "Adres1"), col::text(q, "Adres2"), col::text(q, "Adres3")};
    h.Ek1 = col::text(q, "Ek1");
  }
  q.finish();
  // The quantity column follows the side, as DocumentRows writes it.
  const char* quantity = sale ? "Cikis" : "Giris";
  {
    QSqlQuery lines = c.exec(
        QStringLiteral("SELECT S.GrupKodu, S.Tarih, S.Sira, S.Dvz, S.Fiyat, S.%1, S.Indirim, "
                       "S.Kdv, S.Kalitein, U.Tanim FROM tlvks AS S LEFT JOIN tlvku AS U ON "
                       "U.GrupKodu = S.GrupKodu WHERE S.EvrakNo = :n ORDER BY S.GrupKodu")
            .arg(QLatin1String(quantity)),
        {{":n", number}}, doing);
    while (lines.next()) {
      DocumentLine l;
      l.GrupKodu = col::text(lines, 0);
      l.Tarih = col::date(lines, 1);
      l.Sira = col::whole(lines, 2);
      l.Dvz = col::text(lines, 3);
      l.Fiyat = col::number(lines, 4);
      l.Miktar = col::number(lines, 5);
      l.Indirim = col::number(lines, 6);
      l.Kdv = col::number(lines, 7);
      l.Kalitein = col::number(lines, 8);
      l.Tanim = col::text(lines, 9);
      d.lines.push_back(std::move(l));
    }
  }
  // Depot rows are read only when the document has lines.
  if (!d.lines.empty()) {
    QSqlQuery depot = c.exec(
        QStringLiteral("SELECT D.GrupKodu, D.UrunKodu, D.Tarih, D.Sira, D.%1, D.Onay, D.Sevk, "
                       "P.BirimMik, P.Tanim FROM tlvkd AS D LEFT JOIN tlvkp AS P ON "
                       "P.UrunKodu = D.UrunKodu AND P.GrupKodu = D.GrupKodu "
                       "WHERE D.EvrakNo = :n ORDER BY D.GrupKodu, D.UrunKodu")
            .arg(QLatin1String(quantity)),
        {{":n", number}}, doing);
    while (depot.next()) {
      DocumentDepotRow r;
      r.GrupKodu = col::text(depot, 0);
      r.UrunKodu = col::text(depot, 1);
      r.Tarih = col::date(depot, 2);
      r.Sira = col::whole(depot, 3);
      r.Miktar = col::number(depot, 4);
      r.Onay = col::text(depot, 5);
      r.Sevk = col::date(depot, 6);
      r.BirimMik = col::number(depot, 7);
      r.Tanim = col::text(depot, 8);
      d.depot.push_back(std::move(r));
    }
  }
  // The address card as it is now; an account without one shows no other firm's address.
  if (sale) readAddressCard(c, h);
  // The amount is recomputed from the lines and the stored rates.
  applyTotals(d);
  return out;
}

// Rights come before completeness: an incomplete document is refused quietly, and only a complete
// one is checked for storable values.
MaybeRefusal checkSave(const Document& d, const TDM& dm, bool locked) {
  const bool sale = isSale(d);
  const bool mayOverride = dm.right(area::userType, '3');
  if (sale) {
    // For a sale a closed period or a lock without the override right are quiet refusals; a
    // purchase gets warnings.
    if (dm.periodIsClosed() || (locked && !mayOverride)) return Refusal::quiet();
    if (!dm.right(area::sales, '2')) return Refusal::warning(docmsg::refused);
  } else {
    if (dm.periodIsClosed()) {
      return Refusal::warning(docmsg::periodClosed);
    }
    if (locked && !mayOverride) {
      return Refusal::warning(docmsg::locked);
    }
    if (!dm.right(area::purchases, '2')) return Refusal::warning(docmsg::refused);
  }
  // No firm, an unknown kind or no lines refuse without a message.
  if (d.header.FIRMAKOD.isEmpty() || !isKind(d.side, d.header.T) || d.lines.empty()) {
    return Refusal::quiet();
  }
  return checkStorable(d);
}

// The depot rows, lines, addresses and notes go first and the header last.
void deleteRows(Connection& c, qint64 number, const QString& doing) {
  const Params n = {{":n", number}};
  c.exec(QStringLiteral("DELETE FROM tlvkd WHERE EvrakNo = :n"), n, doing);
  c.exec(QStringLiteral("DELETE FROM tlvks WHERE EvrakNo = :n"), n, doing);
  c.exec(QStringLiteral("DELETE FROM tlvkg WHERE EvrakNo = :n"), n, doing);
  c.exec(QStringLiteral("DELETE FROM tlvkx WHERE EVRAK = :n"), n, doing);
  c.exec(QStringLiteral("DELETE FROM tlvkc WHERE EVRAK = :n"), n, doing);
}

Fingerprint save(Connection& c, Document& d, const QString& userId,
                 std::optional<Fingerprint> loaded) {
  DocumentHeader& h = d.header;
  // A purchase's value date is never earlier than its date.
  if (!isSale(d) && h.TARIH > h.VALOR) h.VALOR = h.TARIH;
  // The unit of the document under `number`: a number seen empty, and found so again under the
  // lock, has nothing to delete.
  auto unit = [&](qint64 number, bool fresh) {
    h.EVRAK = number;
    const QString doing = QStringLiteral("Evrak %1 kaydedilirken").arg(number);
    // The writer captures the connection, document and user by reference, so it must run during
    // this call, as saveDocument and saveUnderNewNumbers are given it.
    DocumentSave save{documentLockKey(number), doing, [&c, &d, &userId, number, fresh, doing] {
                        if (!fresh) deleteRows(c, number, doing);
                        insertRows(c, d, userId, doing);
                      }};
    save.rows = documentRows(number);
    save.subject = subject(number);
    // Post does not keep what it wrote; a screen does.
    save.answersWritten = loaded.has_value();
    return save;
  };
  Fingerprint written;
  // A document without a number takes one new number.
  if (h.EVRAK < 1) {
    written = saveUnderNewNumbers(c, 1, [&](qint64 first) { return unit(first, true); });
  } else {
    // The number counts as fresh only if the loaded fingerprint found no rows.
    DocumentSave save = unit(h.EVRAK, loaded && loaded->none());
    save.loaded = loaded;
    save.answersWritten = true;
    written = saveDocument(c, save);
  }
  h.USER_ID = userId;
  return written;
}

void saveNew(Connection& c, std::vector<Document>& all, const QString& userId) {
  // Documents are written 500 to a unit, each unit under consecutive new numbers; 1200 documents
  // make units of 500, 500 and 200.
  constexpr std::size_t kPerUnit = 500;
  for (std::size_t start = 0; start < all.size(); start += kPerUnit) {
    const std::span<Document> unit(all.data() + start, std::min(kPerUnit, all.size() - start));
    const qint64 count = static_cast<qint64>(unit.size());
    saveUnderNewNumbers(c, count, [&, unit, count](qint64 first) {
      QStringList keys;
      for (qint64 i = 0; i < count; ++i) {
        DocumentHeader& h = unit[i].header;
        h.EVRAK = first + i;
        if (!isSale(unit[i]) && h.TARIH > h.VALOR) h.VALOR = h.TARIH;
        h.USER_ID = userId;
        // The first number's key locks the unit; the rest go to otherLockKeys.
        keys << documentLockKey(h.EVRAK);
      }
      const QString doing =
          QStringLiteral("Evrak %1-%2 kaydedilirken").arg(first).arg(first + count - 1);
      DocumentSave save{keys.takeFirst(), doing, [&c, &userId, unit, doing] {
                          DocumentRows rows(c, doing);
                          for (const Document& d : unit) rows.add(d, userId);
                          rows.finish();
                        }};
      save.otherLockKeys = keys;
      save.rows = documentRows(first, first + count - 1);
      save.subject = QStringLiteral("%1-%2 numaralı evraklar").arg(first).arg(first + count - 1);
      save.answersWritten = false;
      return save;
    });
  }
}

// A removal checked against the fingerprint the screen loaded, then all five tables are deleted.
void remove(Connection& c, qint64 number, std::optional<Fingerprint> loaded) {
  const QString doing = QStringLiteral("Evrak %1 silinirken").arg(number);
  DocumentSave save{documentLockKey(number), doing, [&] { deleteRows(c, number, doing); }};
  save.removal = true;
  save.rows = documentRows(number);
  save.loaded = loaded;
  save.subject = subject(number);
  saveDocument(c, save);
}

}  // namespace tolvek::documents
