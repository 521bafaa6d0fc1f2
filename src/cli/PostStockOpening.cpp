// post kind of the stock opening balances: a group's opening price and quantity and its products'
// pieces, saved as the opening window saves them.
#include <algorithm>

#include "cli/PostKinds.h"
#include "stock/Catalogue.h"
#include "stock/StockOpening.h"
#include "stock/StockPanel.h"

namespace tolvek::cli {

// Builds a group's opening from the stored one and the posted fields, checks its values and saves
// it.
Posted postStockOpening(PostRun& run, const Fields& f) {
  f.allowOnly({"GrKodu", "GFiyat", "GToplam", "lines"});
  const std::vector<Fields> given = f.objects(QStringLiteral("lines"));
  // Every line's field names are checked before the opening check or any lookup.
  for (const Fields& line : given) line.allowOnly({"DepKodu", "MevAd"});
  if (auto refused = stock::checkOpening(run.dm)) return {{}, refused};
  Connection& c = run.dm.connection();
  const QString code = f.text(QStringLiteral("GrKodu"));
  if (!stock::findGroup(c, code)) {
    return {{}, f.refusal(QStringLiteral("GrKodu"), stock::unknownGroup(code))};
  }
  // What the window would show: the stored opening, changed where the object says so.
  const StockOpening stored = stock::storedOpening(c, code);
  // Built fresh rather than copied: the group comes from the posted code and the date from the
  // session's opening date.
  StockOpening o;
  o.group = code;
  o.date = run.dm.openingDate;
  o.GFiyat = f.number(QStringLiteral("GFiyat"), stored.GFiyat);
  o.GToplam = f.number(QStringLiteral("GToplam"), stored.GToplam);
  // Without lines the stored lines are kept; with lines, only the given ones make up the new
  // opening.
  if (!f.has(QStringLiteral("lines"))) {
    o.lines = stored.lines;
  } else {
    const std::vector<Product> products = stock::products(c, code);
    for (const Fields& line : given) {
      const QString product = line.text(QStringLiteral("DepKodu"));
      const auto card = std::find_if(products.begin(), products.end(),
                                     [&](const Product& p) { return p.UrunKodu == product; });
      if (card == products.end()) {
        return {{},
                line.refusal(QStringLiteral("DepKodu"),
                             QStringLiteral("Ürün kodu %1 grubunda yok: %2").arg(code, product))};
      }
      const auto before = std::find_if(stored.lines.begin(), stored.lines.end(),
                                       [&](const OpeningLine& l) { return l.DepKodu == product; });
      // Pieces default to the stored line's count for that product, else 0.
      const double pieces =
          line.number(QStringLiteral("MevAd"), before == stored.lines.end() ? 0.0 : before->MevAd);
      ProductChoice chosen;
      chosen.group = code;
      chosen.product = product;
      chosen.unitQuantity = card->BirimMik;
      // addOpeningLine may refuse the choice; when it accepts, the new line is the last one, which
      // then receives the pieces.
      if (auto refused = stock::addOpeningLine(o.lines, code, chosen)) {
        return {{}, line.refusal(QStringLiteral("DepKodu"), refused->text)};
      }
      o.lines.back().MevAd = pieces;
    }
  }
  // The values are checked on the whole opening once every line is built.
  if (auto refused = stock::checkOpeningValues(o)) return {{}, refused};
  stock::saveOpening(c, o);
  return {code, std::nullopt};
}

}  // namespace tolvek::cli
