// Every statement of the stock catalogue's cards: groups, products, the chooser's lists, deletions.
#include <QSqlQuery>
#include <QStringList>
#include <cmath>
#include <initializer_list>

#include "app/TDM.h"
#include "data/Connection.h"
#include "data/DocumentSave.h"
#include "data/Format.h"
#include "data/StoredText.h"
#include "stock/Catalogue.h"

namespace tolvek::stock {

// The column table for group cards, built once on first call. Each entry names the stored column
// and its label and points at exactly one member: a text, a whole number or a decimal. The final
// flag is set on some entries. readCard, cardValues, insertStatement, updateStatement, textRefusal
// and checkGroup all walk this table, so one entry added here is read, bound, written and checked
// everywhere. Its order is the order of the INSERT column list.
const std::vector<CardColumn<Group>>& groupColumns() {
  using C = CardColumn<Group>;
  static const std::vector<C> columns = {
      {"GrupKodu", "Grup Kodu", &Group::GrupKodu, nullptr, nullptr, true},
      {"Tanim", "Grup Adı", &Group::Tanim},
      {"Firma", "Firma", &Group::Firma, nullptr, nullptr, true},
      {"TGrup", "Grup Tanımı", &Group::TGrup, nullptr, nullptr, true},
      {"Tm1", "Kal", nullptr, &Group::Tm1},
      {"Tm2", "En", nullptr, &Group::Tm2},
      {"Tm3", "Adet", nullptr, &Group::Tm3},
      {"Birim", "Birim", &Group::Birim},
      {"KDV", "Kdv%", nullptr, &Group::KDV},
      {"Dvz", "Döviz", &Group::Dvz, nullptr, nullptr, true},
      {"Fiyat", "Fiyat", nullptr, nullptr, &Group::Fiyat},
      {"HesTip", "Muhasebe Kodu", &Group::HesTip},
      {"Takip", "Takip", &Group::Takip, nullptr, nullptr, true},
      {"Oz1", "Özellik 1", &Group::Oz1, nullptr, nullptr, true},
      {"Oz2", "Özellik 2", &Group::Oz2, nullptr, nullptr, true},
      {"Oz3", "Özellik 3", &Group::Oz3, nullptr, nullptr, true},
      {"Oz4", "Özellik 4", &Group::Oz4, nullptr, nullptr, true}};
  return columns;
}

// The product card's columns, in the same shape as groupColumns. Tm1 is held as a decimal here,
// although checkProduct accepts only whole values. Ek1 is not listed, so saveProduct writes it
// separately on insert.
const std::vector<CardColumn<Product>>& productColumns() {
  using C = CardColumn<Product>;
  static const std::vector<C> columns = {
      {"GrupKodu", "Ürün Grubu", &Product::GrupKodu, nullptr, nullptr, true},
      {"UrunKodu", "Ürün Kodu", &Product::UrunKodu, nullptr, nullptr, true},
      {"Tanim", "Ürün Adı", &Product::Tanim},
      {"Tm1", "Boy", nullptr, nullptr, &Product::Tm1},
      {"BirimMik", "Birim Miktar", nullptr, nullptr, &Product::BirimMik}};
  return columns;
}

namespace {

// Copies the current row of q into a new card by column name, so q must already stand on a row
// (after next()). For each entry only the member pointers that are set are filled. Whole values
// are narrowed to int by static_cast.
template <typename Card>
Card readCard(const QSqlQuery& q, const std::vector<CardColumn<Card>>& columns) {
  Card card;
  for (const CardColumn<Card>& c : columns) {
    const QString name = QLatin1String(c.column);
    if (c.text) card.*c.text = col::text(q, name);
    if (c.integer) card.*c.integer = static_cast<int>(col::whole(q, name));
    if (c.number) card.*c.number = col::number(q, name);
  }
  return card;
}

// Every column bound under its own name, ":" + column.
template <typename Card>
Params cardValues(const Card& card, const std::vector<CardColumn<Card>>& columns) {
  // One placeholder per column. updateStatement uses the same ":column" names in both SET and
  // WHERE, so the same Params serves either statement.
  Params params;
  for (const CardColumn<Card>& c : columns) {
    const QString name = QLatin1Char(':') + QLatin1String(c.column);
    if (c.text) params.emplace_back(name, card.*c.text);
    if (c.integer) params.emplace_back(name, card.*c.integer);
    if (c.number) params.emplace_back(name, card.*c.number);
  }
  return params;
}

// Builds the column list and the placeholder list in table order. extraColumns and extraValues are
// pasted as raw SQL text, not bound, and only when extraColumns is non-empty. For example,
// saveProduct's call gives "INSERT INTO tlvkp (GrupKodu,UrunKodu,Tanim,Tm1,BirimMik,Ek1) VALUES
// (:GrupKodu,:UrunKodu,:Tanim,:Tm1,:BirimMik,'')".
template <typename Card>
QString insertStatement(const char* table, const std::vector<CardColumn<Card>>& columns,
                        const QString& extraColumns = {}, const QString& extraValues = {}) {
  QStringList names, holders;
  for (const CardColumn<Card>& c : columns) {
    names << QLatin1String(c.column);
    holders << QLatin1Char(':') + QLatin1String(c.column);
  }
  if (!extraColumns.isEmpty()) {
    names << extraColumns;
    holders << extraValues;
  }
  return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
      .arg(QLatin1String(table), names.join(QLatin1Char(',')), holders.join(QLatin1Char(',')));
}

// Every column but the keys set to its bound value; the keys bound in the WHERE clause.
template <typename Card>
QString updateStatement(const char* table, const std::vector<CardColumn<Card>>& columns,
                        const QStringList& keys) {
  // Sorts each column into either SET or WHERE. Key columns never appear in SET, so an update
  // cannot change a card's code. For groups, the key "GrupKodu" yields "UPDATE tlvku SET Tanim =
  // :Tanim, Firma = :Firma, … WHERE GrupKodu = :GrupKodu". Key names must equal the column text
  // exactly.
  QStringList sets, where;
  for (const CardColumn<Card>& c : columns) {
    const QString name = QLatin1String(c.column);
    (keys.contains(name) ? where : sets) << name + QStringLiteral(" = :") + name;
  }
  return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
      .arg(QLatin1String(table), sets.join(QStringLiteral(", ")),
           where.join(QStringLiteral(" AND ")));
}

// Builds the Refusal directly, with an empty first text and the flag set. refused goes through
// Refusal::error instead. The check functions use this form only for a code of the wrong length
// and an empty name.
CardRefusal silent(const char* column, const QString& text) {
  return {QLatin1String(column), Refusal{QString(), text, true}};
}

CardRefusal refused(const char* column, const QString& text) {
  return {QLatin1String(column), Refusal::error(text)};
}

// The message for whole-number columns, with the label quoted and kLargestWhole as the upper
// bound.
QString wholeRange(const char* label) {
  return QStringLiteral("\"%1\" 0 ile %2 arasında bir tam sayı olmalı.")
      .arg(QString::fromUtf8(label))
      .arg(kLargestWhole);
}

// Accepts 0 up to kLargestAmount, both ends included. Negative values, NaN and infinities fail.
bool amountInRange(double v) { return std::isfinite(v) && v >= 0 && v <= kLargestAmount; }

// The upper bound is printed with the "#,##0" pattern, without decimals.
QString amountRange(const char* label) {
  return QStringLiteral("\"%1\" 0 ile %2 arasında olmalı.")
      .arg(QString::fromUtf8(label), fmt::pattern(kLargestAmount, QStringLiteral("#,##0")));
}

// The texts of a card as the columns store them; the first problem with its column.
template <typename Card>
std::optional<CardRefusal> textRefusal(const char* table, const Card& card,
                                       const std::vector<CardColumn<Card>>& columns) {
  for (const CardColumn<Card>& c : columns) {
    // Only text columns are checked here. checkGroup and checkProduct test whole and decimal
    // columns themselves. textProblem receives the table and column, so each text is judged
    // against the column that stores it. The first problem found ends the walk.
    if (!c.text) continue;
    if (auto p = textProblem(QLatin1String(table), QLatin1String(c.column),
                             QString::fromUtf8(c.label), card.*c.text)) {
      return refused(c.column, *p);
    }
  }
  return std::nullopt;
}

// The server ignores trailing blanks when it compares codes: "A " and "A" would be one key.
bool endsInBlank(const QString& code) { return code.endsWith(QLatin1Char(' ')); }

// Dimensions multiplied in 64 bits; values beyond the card's edits (written by other tools) in
// long double rather than wrapped around.
long double dimensionProduct(std::initializer_list<int> values) {
  // __builtin_mul_overflow (GCC/Clang) stores the wrapped result and returns true on overflow.
  // Once overflow is set, the || skips any further multiplication. An empty list gives 1.
  qint64 product = 1;
  bool overflow = false;
  for (int v : values) overflow = overflow || __builtin_mul_overflow(product, v, &product);
  if (!overflow) return static_cast<long double>(product);
  // product may already hold a wrapped value, so the product is recomputed from the start. For
  // example, three values of 100000 give 1e15, which fits in 64 bits. Three values near 2^31 give
  // about 1e28, which does not fit and is computed here.
  long double wide = 1;
  for (int v : values) wide *= v;
  return wide;
}

// "grup:" + code. saveGroup, removeGroup, saveProduct and removeProduct all pass this same key to
// their DocumentSave.
QString groupLockKey(const QString& group) { return QStringLiteral("grup:") + group; }

// The same RowSet is used to read a group's fingerprint and as save.rows, so both cover the single
// tlvku row with this code.
RowSet groupRows(const QString& code) { return {QStringLiteral("tlvku"), {{"GrupKodu", code}}}; }

// Product rows are identified by both codes, since a product code is stored together with its
// group code.
RowSet productRows(const QString& group, const QString& code) {
  return {QStringLiteral("tlvkp"), {{"GrupKodu", group}, {"UrunKodu", code}}};
}

}  // namespace

// The closed period is tested first, so in a closed period even a user without the right gets
// msg::notPossible. The right is the stock plan area at level '2'.
MaybeRefusal checkCardEdit(const TDM& dm) {
  if (dm.periodIsClosed()) return Refusal::error(msg::notPossible);
  if (!dm.right(area::stockPlan, '2')) return Refusal::error(msg::noRight);
  return std::nullopt;
}

// Checks run in a fixed order, and the first one that fails is returned with its column. Length is
// counted in QString (UTF-16) units. A code that ends in a blank but is long enough passes the
// length test and is caught by the endsInBlank test.
std::optional<CardRefusal> checkGroup(const Group& g) {
  if (g.GrupKodu.size() < kShortestGroupCode) {
    return silent("GrupKodu",
                  QStringLiteral("Grup kodu en az %1 karakter olmalı.").arg(kShortestGroupCode));
  }
  if (g.Tanim.isEmpty()) return silent("Tanim", QStringLiteral("Grup adı boş olamaz."));
  if (endsInBlank(g.GrupKodu)) {
    return refused("GrupKodu", QStringLiteral("Grup kodu boşlukla bitemez."));
  }
  if (auto r = textRefusal("tlvku", g, groupColumns())) return r;
  // Every whole-number column (Tm1, Tm2, Tm3, KDV) must lie in 0..kLargestWhole. The message
  // quotes the column's label, for example "Kal" for Tm1.
  for (const CardColumn<Group>& c : groupColumns()) {
    if (c.integer && (g.*c.integer < 0 || g.*c.integer > kLargestWhole)) {
      return refused(c.column, wholeRange(c.label));
    }
  }
  // Fiyat is checked before saveGroup rounds it to two places.
  if (!amountInRange(g.Fiyat)) return refused("Fiyat", amountRange("Fiyat"));
  return std::nullopt;
}

// Returns the first row the server matches, or nullopt when there is none. The last argument is
// the context text passed to exec.
std::optional<Group> findGroup(Connection& connection, const QString& code) {
  QSqlQuery q = connection.exec(QStringLiteral("SELECT * FROM tlvku WHERE GrupKodu = :k"),
                                {{":k", code}}, QStringLiteral("Grup %1 okunurken").arg(code));
  if (!q.next()) return std::nullopt;
  return readCard(q, groupColumns());
}

// Read when a card is loaded and given back to saveGroup as loaded, together with the same
// groupRows.
Fingerprint groupFingerprint(Connection& connection, const QString& code) {
  return Fingerprint::read(connection, {groupRows(code)},
                           QStringLiteral("Grup %1 okunurken").arg(code));
}

// Returns true when the group was inserted and false when an existing row was updated. exists is
// set inside the callback, so the result reflects what the callback found. The bound values come
// from a copy whose Fiyat is rounded to two places by fmt::roundTo; the caller's card is left as
// it was.
bool saveGroup(Connection& connection, const Group& group, std::optional<Fingerprint> loaded) {
  Group stored = group;
  stored.Fiyat = fmt::roundTo(group.Fiyat, 2);
  const QString doing = QStringLiteral("Grup %1 kaydedilirken").arg(group.GrupKodu);
  bool exists = false;
  // Insert or update is decided inside the callback, which saveDocument runs under the group's
  // key. That way the existence test and the write happen together rather than at load time. The
  // lambda captures by reference, which is valid because saveDocument is called before this
  // function returns.
  DocumentSave save{groupLockKey(group.GrupKodu), doing, [&] {
                      exists = findGroup(connection, group.GrupKodu).has_value();
                      const QString sql = exists ? updateStatement("tlvku", groupColumns(),
                                                                   {QStringLiteral("GrupKodu")})
                                                 : insertStatement("tlvku", groupColumns());
                      connection.exec(sql, cardValues(stored, groupColumns()), doing);
                    }};
  // The rows and the loaded fingerprint go to saveDocument with the callback; subject names the
  // card for it.
  save.rows = {groupRows(group.GrupKodu)};
  save.loaded = loaded;
  save.subject = QStringLiteral("%1 grup kartı").arg(group.GrupKodu);
  saveDocument(connection, save);
  return !exists;
}

// A rate of zero or below leaves every group unchanged. A positive rate is written into every
// tlvku row, since the statement has no WHERE clause.
void setEveryGroupVat(Connection& connection, int kdv) {
  if (kdv <= 0) return;
  try {
    connection.exec(QStringLiteral("UPDATE tlvku SET KDV = :kdv"), {{":kdv", kdv}},
                    QStringLiteral("Grupların KDV oranı değiştirilirken"));
  } catch (const DbError&) {
    // The button has never said a word, done or not: one statement either changed every group or
    // none, the clerk sees the rates on the next card, and the card stays usable.
  }
}

// The group unit per piece, by tracking mode. For "P": En × Adet / 1e6, so 1000 × 2000 gives 2.
// For "K": Kal × En × Adet / 1e9, so 2000 × 1000 × 500 gives 1. Any other Takip, compared exactly
// and case-sensitively, gives 0.
double unitFactor(const Group& g) {
  if (g.Takip == QLatin1String("P")) {
    return static_cast<double>(dimensionProduct({g.Tm2, g.Tm3}) / 1e6L);
  }
  if (g.Takip == QLatin1String("K")) {
    return static_cast<double>(dimensionProduct({g.Tm1, g.Tm2, g.Tm3}) / 1e9L);
  }
  return 0;
}

// saveProduct runs BirimMik through this before binding it.
double storedUnitQuantity(double quantity) { return fmt::roundShown(quantity, 10, 8); }

// The product code must have exactly kProductCodeLength characters. As in checkGroup, the first
// failing check is returned.
std::optional<CardRefusal> checkProduct(const Product& p) {
  if (p.UrunKodu.size() != kProductCodeLength) {
    return silent("UrunKodu",
                  QStringLiteral("Ürün kodu %1 karakter olmalı.").arg(kProductCodeLength));
  }
  if (p.Tanim.isEmpty()) return silent("Tanim", QStringLiteral("Ürün adı boş olamaz."));
  if (endsInBlank(p.UrunKodu)) {
    return refused("UrunKodu", QStringLiteral("Ürün kodu boşlukla bitemez."));
  }
  if (auto r = textRefusal("tlvkp", p, productColumns())) return r;
  // The floor test rejects 2.5. NaN also fails, because NaN != floor(NaN). An infinity equals its
  // floor but exceeds kLargestWhole, so it is refused too.
  if (p.Tm1 != std::floor(p.Tm1) || p.Tm1 < 0 || p.Tm1 > kLargestWhole) {
    return refused("Tm1", wholeRange("Boy"));
  }
  if (!amountInRange(p.BirimMik)) return refused("BirimMik", amountRange("Birim Miktar"));
  return std::nullopt;
}

std::optional<Product> findProduct(Connection& connection, const QString& group,
                                   const QString& code) {
  QSqlQuery q = connection.exec(
      QStringLiteral("SELECT * FROM tlvkp WHERE GrupKodu = :g AND UrunKodu = :k"),
      {{":g", group}, {":k", code}}, QStringLiteral("Ürün %1 %2 okunurken").arg(group, code));
  // The server ignores trailing blanks when it compares; the codes must match exactly.
  while (q.next()) {
    // Rows that the server matched only by ignoring trailing blanks, such as group "AB " for "AB",
    // are skipped. If only such rows come back, the result is nullopt.
    Product p = readCard(q, productColumns());
    if (p.GrupKodu == group && p.UrunKodu == code) return p;
  }
  return std::nullopt;
}

// The product's counterpart of groupFingerprint, over productRows.
Fingerprint productFingerprint(Connection& connection, const QString& group, const QString& code) {
  return Fingerprint::read(connection, {productRows(group, code)},
                           QStringLiteral("Ürün %1 %2 okunurken").arg(group, code));
}

// Returns true on insert and false on update, like saveGroup. BirimMik is bound after
// storedUnitQuantity, and neither key changes on update. On insert, Ek1 is filled with an empty
// string literal; an update does not touch Ek1.
bool saveProduct(Connection& connection, const Product& product,
                 std::optional<Fingerprint> loaded) {
  Product stored = product;
  stored.BirimMik = storedUnitQuantity(product.BirimMik);
  const QString doing =
      QStringLiteral("Ürün %1 %2 kaydedilirken").arg(product.GrupKodu, product.UrunKodu);
  bool exists = false;
  // The group's key: a product is saved or deleted while its group cannot be.
  DocumentSave save{
      groupLockKey(product.GrupKodu), doing, [&] {
        exists = findProduct(connection, product.GrupKodu, product.UrunKodu).has_value();
        const QString sql =
            exists ? updateStatement("tlvkp", productColumns(),
                                     {QStringLiteral("GrupKodu"), QStringLiteral("UrunKodu")})
                   : insertStatement("tlvkp", productColumns(), QStringLiteral("Ek1"),
                                     QStringLiteral("''"));
        connection.exec(sql, cardValues(stored, productColumns()), doing);
      }};
  save.rows = {productRows(product.GrupKodu, product.UrunKodu)};
  save.loaded = loaded;
  save.subject = QStringLiteral("%1 %2 ürün kartı").arg(product.GrupKodu, product.UrunKodu);
  saveDocument(connection, save);
  return !exists;
}

// A filter shorter than two characters, including an empty one, lists every group; a longer filter
// selects one code by equality. Only the eight selected columns are filled, so other members such
// as Fiyat keep their defaults. Columns are read by position, so the SELECT list and the indexes
// below must change together.
std::vector<Group> groups(Connection& connection, const QString& filter) {
  Params params;
  QString sql =
      QStringLiteral("SELECT GrupKodu, Tanim, KDV, Tm1, Tm2, Tm3, HesTip, Takip FROM tlvku");
  if (filter.size() >= 2) {
    sql += QStringLiteral(" WHERE GrupKodu = :f");
    params.emplace_back(":f", filter);
  }
  sql += QStringLiteral(" ORDER BY GrupKodu");
  std::vector<Group> out;
  QSqlQuery q = connection.exec(sql, params, QStringLiteral("Stok grupları okunurken"));
  while (q.next()) {
    Group g;
    g.GrupKodu = col::text(q, 0);
    g.Tanim = col::text(q, 1);
    g.KDV = static_cast<int>(col::whole(q, 2));
    g.Tm1 = static_cast<int>(col::whole(q, 3));
    g.Tm2 = static_cast<int>(col::whole(q, 4));
    g.Tm3 = static_cast<int>(col::whole(q, 5));
    g.HesTip = col::text(q, 6);
    g.Takip = col::text(q, 7);
    out.push_back(std::move(g));
  }
  return out;
}

// Full product cards of one group, ordered by code. The server's comparison ignores trailing
// blanks, so rows of a group differing only by trailing blanks can appear too.
std::vector<Product> products(Connection& connection, const QString& group) {
  std::vector<Product> out;
  QSqlQuery q =
      connection.exec(QStringLiteral("SELECT * FROM tlvkp WHERE GrupKodu = :g ORDER BY UrunKodu"),
                      {{":g", group}}, QStringLiteral("Grup %1 ürünleri okunurken").arg(group));
  while (q.next()) out.push_back(readCard(q, productColumns()));
  return out;
}

// An empty code is refused without a query. Otherwise any tlvks row with this group counts as a
// use. LOCK IN SHARE MODE (MySQL) keeps that row share-locked until the transaction ends when the
// check runs inside one. A valid scalar means a row was found.
MaybeRefusal checkGroupDelete(Connection& connection, const QString& code) {
  if (code.isEmpty()) return Refusal::error(msg::cannotDelete);
  const bool used = connection
                        .scalar(QStringLiteral("SELECT GrupKodu FROM tlvks WHERE GrupKodu = :k "
                                               "LIMIT 1 LOCK IN SHARE MODE"),
                                {{":k", code}}, QStringLiteral("Grup hareketleri aranırken"))
                        .isValid();
  if (used) return Refusal::error(msg::codeInUse);
  return std::nullopt;
}

// Returns the refusal from the check made inside the callback. nullopt means the DELETE was
// issued. Only the tlvku row is deleted here.
MaybeRefusal removeGroup(Connection& connection, const QString& code) {
  const QString doing = QStringLiteral("Grup %1 silinirken").arg(code);
  MaybeRefusal refusal;
  saveDocument(connection, {groupLockKey(code),
                            doing,
                            [&] {
                              // Checked again under a lock: another workstation may have posted
                              // a movement of the group since the question.
                              refusal = checkGroupDelete(connection, code);
                              if (!refusal) {
                                connection.exec(
                                    QStringLiteral("DELETE FROM tlvku WHERE GrupKodu = :k"),
                                    {{":k", code}}, doing);
                              }
                            },
                            {}});
  return refusal;
}

// An empty group or code is refused at once. Otherwise any tlvkd row of this product counts as a
// use, read under a shared lock like in checkGroupDelete.
MaybeRefusal checkProductDelete(Connection& connection, const QString& group, const QString& code) {
  if (group.isEmpty() || code.isEmpty()) return Refusal::error(msg::cannotDelete);
  const bool used =
      connection
          .scalar(QStringLiteral("SELECT GrupKodu FROM tlvkd WHERE GrupKodu = :g AND "
                                 "UrunKodu = :k LIMIT 1 LOCK IN SHARE MODE"),
                  {{":g", group}, {":k", code}}, QStringLiteral("Depo hareketleri aranırken"))
          .isValid();
  if (used) return Refusal::error(msg::codeInUse);
  return std::nullopt;
}

// Works like removeGroup, but under the product's group key, which is the same key saveProduct and
// saveGroup use. Only the tlvkp row is deleted.
MaybeRefusal removeProduct(Connection& connection, const QString& group, const QString& code) {
  const QString doing = QStringLiteral("Ürün %1 %2 silinirken").arg(group, code);
  MaybeRefusal refusal;
  saveDocument(connection,
               {groupLockKey(group),
                doing,
                [&] {
                  // Checked again under a lock: a depot movement may have been posted since the
                  // question.
                  refusal = checkProductDelete(connection, group, code);
                  if (!refusal) {
                    connection.exec(
                        QStringLiteral("DELETE FROM tlvkp WHERE GrupKodu = :g AND UrunKodu = :k"),
                        {{":g", group}, {":k", code}}, doing);
                  }
                },
                {}});
  return refusal;
}

}  // namespace tolvek::stock
