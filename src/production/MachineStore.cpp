/*
 * Reads, checks, saves and deletes machine cards in the tlvkb table. Reads map the kColumns list
 * onto Machine fields by position, and lookups by code drop rows the server matched only by
 * ignoring trailing blanks. A new card passes checkNewMachine: the field rules first, then the
 * duplicate-code lookup. Saving and removal both go through saveDocument under the key "makine:"
 * plus the code, with the card's row set, the loaded fingerprint and a subject text. Inside that
 * unit the save chooses between UPDATE and INSERT.
 */
#include <QSqlQuery>

#include "data/Connection.h"
#include "data/DocumentSave.h"
#include "data/StoredText.h"
#include "production/Machines.h"

namespace tolvek::production {

namespace {

// This order fixes read's column indexes (0 is MakKodu, 10 is MakEkN) and the order of the
// INSERT's VALUES list, so a change here must be made in both places.
const QString kColumns = QStringLiteral(
    "MakKodu, MakAdi, MakFiyat, MakGir1, MakGir2, MakGir3, MakCik1, MakCik2, MakCik3, MakEkS, "
    "MakEkN");

Machine read(const QSqlQuery& q) {
  Machine m;
  m.MakKodu = col::text(q, 0);
  m.MakAdi = col::text(q, 1);
  m.MakFiyat = col::number(q, 2);
  // Columns 3 to 9 are the seven text fields in kColumns order, MakGir1 through MakEkS.
  QString* texts[] = {&m.MakGir1, &m.MakGir2, &m.MakGir3, &m.MakCik1,
                      &m.MakCik2, &m.MakCik3, &m.MakEkS};
  for (int i = 0; i < 7; ++i) *texts[i] = col::text(q, 3 + i);
  m.MakEkN = col::number(q, 10);
  return m;
}

Params values(const Machine& m) {
  return {{":kod", m.MakKodu}, {":adi", m.MakAdi}, {":fiyat", m.MakFiyat}, {":g1", m.MakGir1},
          {":g2", m.MakGir2},  {":g3", m.MakGir3}, {":c1", m.MakCik1},     {":c2", m.MakCik2},
          {":c3", m.MakCik3},  {":eks", m.MakEkS}, {":ekn", m.MakEkN}};
}

// The card's rows in tlvkb, keyed by its code, as saveDocument is given them for both a save and a
// removal.
RowSet machineRows(const QString& code) { return {QStringLiteral("tlvkb"), {{"MakKodu", code}}}; }

QString machineSubject(const QString& code) {
  return QStringLiteral("%1 kodlu makine kartı").arg(code);
}

}  // namespace

std::vector<Machine> machines(Connection& c) {
  QSqlQuery q = c.exec(QStringLiteral("SELECT %1 FROM tlvkb ORDER BY MakKodu").arg(kColumns), {},
                       QStringLiteral("Makineler okunurken"));
  std::vector<Machine> out;
  while (q.next()) out.push_back(read(q));
  return out;
}

std::optional<Machine> findMachine(Connection& c, const QString& code) {
  QSqlQuery q = c.exec(QStringLiteral("SELECT %1 FROM tlvkb WHERE MakKodu = :k").arg(kColumns),
                       {{":k", code}}, QStringLiteral("Makine %1 okunurken").arg(code));
  // The server ignores trailing blanks when it compares; the code must match exactly.
  while (q.next()) {
    if (col::text(q, 0) == code) return read(q);
  }
  // No row at all, or only rows whose code differs in trailing blanks, gives nullopt.
  return std::nullopt;
}

MaybeRefusal checkMachine(const Machine& m) {
  // Refuses an empty or all-blank code and one with surrounding whitespace; for example, " M1"
  // trims to "M1", which differs from the original, so it is refused.
  if (m.MakKodu.trimmed().isEmpty() || m.MakKodu.trimmed() != m.MakKodu) {
    return Refusal::error(
        QStringLiteral("Makine kodu boş olamaz, başında ya da sonunda boşluk "
                       "olamaz."));
  }
  // Each text field goes to textsProblem together with its column name, and any problem it reports
  // becomes the refusal.
  if (auto p = textsProblem(QStringLiteral("tlvkb"), {{QStringLiteral("MakKodu"), m.MakKodu},
                                                      {QStringLiteral("MakAdi"), m.MakAdi},
                                                      {QStringLiteral("MakGir1"), m.MakGir1},
                                                      {QStringLiteral("MakGir2"), m.MakGir2},
                                                      {QStringLiteral("MakGir3"), m.MakGir3},
                                                      {QStringLiteral("MakCik1"), m.MakCik1},
                                                      {QStringLiteral("MakCik2"), m.MakCik2},
                                                      {QStringLiteral("MakCik3"), m.MakCik3},
                                                      {QStringLiteral("MakEkS"), m.MakEkS}})) {
    return Refusal::error(*p);
  }
  // Written as !(>= 0) so that a NaN price is refused as well as a negative one; kLargestAmount
  // itself is already too large.
  if (!(m.MakFiyat >= 0) || m.MakFiyat >= kLargestAmount) {
    return Refusal::error(QStringLiteral("Makine fiyatı 0 ya da daha büyük bir tutar olmalı."));
  }
  return std::nullopt;
}

MaybeRefusal checkNewMachine(Connection& c, const Machine& m) {
  if (auto refused = checkMachine(m)) return refused;
  // Runs only after the field rules pass, so the lookup always gets a well-formed code.
  if (findMachine(c, m.MakKodu)) {
    return Refusal::error(
        QStringLiteral("%1 kodlu bir makine zaten var; yeni makineye başka bir kod verin.")
            .arg(m.MakKodu));
  }
  return std::nullopt;
}

// One fingerprint per MakKodu, covering the whole of tlvkb.
std::map<QString, Fingerprint> machineFingerprints(Connection& c) {
  return Fingerprint::readEach(c, {QStringLiteral("tlvkb"), {}}, QStringLiteral("MakKodu"),
                               QStringLiteral("Makineler okunurken"));
}

Fingerprint saveMachine(Connection& c, const Machine& m, std::optional<Fingerprint> loaded) {
  const QString doing = QStringLiteral("Makine %1 kaydedilirken").arg(m.MakKodu);
  DocumentSave save{
      QStringLiteral("makine:") + m.MakKodu, doing, [&] {
        // Decided inside the save's unit: an existing card is updated in place with its code kept,
        // and otherwise a new row is inserted.
        const bool exists = findMachine(c, m.MakKodu).has_value();
        c.exec(exists ? QStringLiteral("UPDATE tlvkb SET MakAdi = :adi, MakFiyat = :fiyat, "
                                       "MakGir1 = :g1, MakGir2 = :g2, MakGir3 = :g3, MakCik1 = "
                                       ":c1, MakCik2 = :c2, MakCik3 = :c3, MakEkS = :eks, "
                                       "MakEkN = :ekn WHERE MakKodu = :kod")
                      : QStringLiteral("INSERT INTO tlvkb (%1) VALUES (:kod, :adi, "
                                       ":fiyat, :g1, :g2, :g3, :c1, :c2, :c3, :eks, "
                                       ":ekn)")
                            .arg(kColumns),
               values(m), doing);
      }};
  save.rows = {machineRows(m.MakKodu)};
  save.loaded = loaded;
  save.subject = machineSubject(m.MakKodu);
  return saveDocument(c, save);
}

// Uses the same key and the same row set as saveMachine, so a delete and a save of one code go
// through the same saveDocument key.
void removeMachine(Connection& c, const QString& code, std::optional<Fingerprint> loaded) {
  const QString doing = QStringLiteral("Makine %1 silinirken").arg(code);
  DocumentSave save{QStringLiteral("makine:") + code, doing, [&] {
                      // The server ignores trailing blanks when it compares: only the exact code.
                      c.exec(QStringLiteral("DELETE FROM tlvkb WHERE MakKodu = :k AND "
                                            "CHAR_LENGTH(MakKodu) = CHAR_LENGTH(:k2)"),
                             {{":k", code}, {":k2", code}}, doing);
                    }};
  save.removal = true;
  save.rows = {machineRows(code)};
  save.loaded = loaded;
  save.subject = machineSubject(code);
  saveDocument(c, save);
}

}  // namespace tolvek::production
