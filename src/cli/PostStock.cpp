// post kinds of the stock catalogue: product groups and products.
#include "cli/PostKinds.h"
#include "data/TurkishText.h"
#include "stock/Catalogue.h"

namespace tolvek::cli {

namespace {

// Turns a card's column table into field names, so a post accepts exactly the columns the card
// has.
template <typename Card>
QStringList columnNames(const std::vector<stock::CardColumn<Card>>& columns) {
  QStringList names;
  for (const auto& c : columns) names << QLatin1String(c.column);
  return names;
}

// The fields given, over what the card already holds; codes in Turkish capitals as the card's
// fields type them.
template <typename Card>
void takeFields(const Fields& f, const std::vector<stock::CardColumn<Card>>& columns, Card& card) {
  for (const auto& c : columns) {
    const QString name = QLatin1String(c.column);
    // A field not given leaves the member as it was loaded, so an update touches only what was
    // sent.
    if (!f.has(name)) continue;
    // The text, integer and number pointers are tested one by one, and each one that is set is
    // filled from the same field.
    if (c.text) card.*c.text = c.capitals ? turkishCodeUpper(f.text(name)) : f.text(name);
    if (c.integer) {
      const qint64 v = f.whole(name);
      // The range is checked on the qint64 value before the cast to int. A bad value throws
      // InputError instead of returning a refusal.
      if (v < 0 || v > stock::kLargestWhole) {
        throw InputError(QStringLiteral("\"%1\" 0 ile %2 arasında bir tam sayı olmalı.")
                             .arg(name)
                             .arg(stock::kLargestWhole));
      }
      card.*c.integer = static_cast<int>(v);
    }
    if (c.number) card.*c.number = f.number(name);
  }
}

}  // namespace

Posted postGroup(PostRun& run, const Fields& f) {
  f.allowOnly(columnNames(stock::groupColumns()));
  if (auto refused = stock::checkCardEdit(run.dm)) return {{}, refused};
  const QString code = turkishCodeUpper(f.text(QStringLiteral("GrupKodu")));
  // An unknown code starts from an empty Group, so the same post both creates and updates.
  Group g = stock::findGroup(run.dm.connection(), code).value_or(Group{});
  takeFields(f, stock::groupColumns(), g);
  if (auto refused = stock::checkGroup(g)) return {{}, refused->refusal};
  stock::saveGroup(run.dm.connection(), g);
  return {g.GrupKodu, std::nullopt};
}

Posted postProduct(PostRun& run, const Fields& f) {
  f.allowOnly(columnNames(stock::productColumns()));
  if (auto refused = stock::checkCardEdit(run.dm)) return {{}, refused};
  const QString group = turkishCodeUpper(f.text(QStringLiteral("GrupKodu")));
  const QString code = turkishCodeUpper(f.text(QStringLiteral("UrunKodu")));
  const auto owner = stock::findGroup(run.dm.connection(), group);
  // A missing group record and an empty code are both refused, so a product is never saved under
  // an undefined group.
  if (!owner || group.isEmpty()) {
    return {{}, Refusal::error(QStringLiteral("Ürün grubu tanımlı değil: %1").arg(group))};
  }
  // Looked up by group and product code together; if absent, an empty Product is filled.
  Product p = stock::findProduct(run.dm.connection(), group, code).value_or(Product{});
  takeFields(f, stock::productColumns(), p);
  // As the card's length field does when the group has a factor.
  const double factor = stock::unitFactor(*owner);
  // When BirimMik is not given and the group's factor is non-zero, it is derived from Tm1: Tm1 3
  // with factor 2.5 gives 7.5. A given BirimMik always wins, and a factor of 0 keeps the loaded
  // value.
  if (!f.has(QStringLiteral("BirimMik")) && factor != 0) p.BirimMik = p.Tm1 * factor;
  if (auto refused = stock::checkProduct(p)) return {{}, refused->refusal};
  stock::saveProduct(run.dm.connection(), p);
  // The label joins the group and product codes with a space.
  return {p.GrupKodu + QLatin1Char(' ') + p.UrunKodu, std::nullopt};
}

}  // namespace tolvek::cli
