// The printed statement in the character-cell layout, drawn as the rows come.
#include <deque>

#include "accounts/Statement.h"
#include "data/Format.h"
#include "reports/Listing.h"

namespace tolvek {

namespace {

// The row being printed with up to two after it: the page rule needs to know whether a row is
// among the last two, and the rows come one at a time.
class Lookahead {
 public:
  explicit Lookahead(const StatementRows& rows) : rows_(rows) {}

  // Moves to the next row; false after the last.
  bool advance() {
    if (!window_.empty()) window_.pop_front();
    while (window_.size() < 3) {
      const StatementRow* r = rows_();
      if (!r) break;
      window_.push_back(*r);
    }
    return !window_.empty();
  }
  const StatementRow& current() const { return window_.front(); }
  int rowsAfter() const { return static_cast<int>(window_.size()) - 1; }

 private:
  const StatementRows& rows_;
  std::deque<StatementRow> window_;
};

}  // namespace

namespace statement {

void print(ListingTarget target, const Statement& s, const StatementRows& rows) {
  ListingCanvas c(target, ListingLayout::CharacterCell);
  constexpr int kLimit = 74;
  int line = 1;
  int page = 1;
  auto header = [&] {
    c.useListingFont();  // bold
    c.text(10, 2,
           s.account.HESAPKOD + QStringLiteral(" / ") + s.account.TANIM +
               QStringLiteral(" Cari Hesap Dökümü ") + s.account.TIP);
    c.text(101, 2, QStringLiteral("Sayfa : ") + QString::number(page));
    c.text(10, 3,
           QStringLiteral("Tarih : ") + fmt::shortDate(s.query.end) +
               QStringLiteral("  Bakiye : ") + s.labels.Bakiye);
    c.text(75, 3,
           s.query.byValueDate ? QStringLiteral("Valör Seçimi : VAR")
                               : QStringLiteral("Valör Seçimi : YOK"));
    c.band(4, 9, 114);
    c.text(10, 5, QStringLiteral("Tarih"));
    c.right(34, 5, QStringLiteral("Evrak"));
    c.text(40, 5, QStringLiteral("Dvz"));
    c.right(65, 5, QStringLiteral("H.Kuru"));
    c.right(75, 5, QStringLiteral("İ.Kuru"));
    c.right(93, 5, QStringLiteral("Borç"));
    c.right(111, 5, QStringLiteral("Alacak"));
    c.text(21, 7, fmt::shortDate(s.query.start) + QStringLiteral("  Tarih öncesi"));
    c.right(93, 7, s.labels.EBorc);
    c.right(111, 7, s.labels.EAlacak);
    c.rule(10, 113, 8);
    c.setBold(false);
    line = 9;
  };
  auto newPage = [&] {
    c.newPage();
    ++page;
    line = 1;
  };
  auto amount = [](double v) { return fmt::number(v, 15, 2); };
  Lookahead ahead(rows);
  while (ahead.advance()) {
    const StatementRow& r = ahead.current();
    if (pageBreakBefore(line, kLimit, ahead.rowsAfter())) newPage();
    if (line == 1) header();
    c.text(10, line, fmt::shortDateTime(r.TARIH));
    c.right(34, line, fmt::number(static_cast<double>(r.EVRAK), 18, 0));
    c.text(35, line, QStringLiteral("- ") + r.T);
    c.text(40, line, r.DVZ);
    // Rates print with their four decimals in full: cutting them to four significant digits
    // would put a wrong rate on paper.
    c.right(65, line, fmt::number(r.HESKUR, 15, 4));
    c.right(75, line, fmt::number(r.KUR, 15, 4));
    if (r.BORC > 0.009) c.right(93, line, amount(r.BORC));
    if (r.ALACAK > 0.009) c.right(111, line, amount(r.ALACAK));
    ++line;
    c.setUnderline(true);
    c.text(21, line, explanation(r));
    c.setUnderline(false);
    ++line;
    if (hasGoods(r.T)) {
      c.setItalic(true);
      const auto it = s.goods.find(r.EVRAK);
      if (it != s.goods.end()) {
        for (const GoodsLine& g : it->second) {
          if (line > kLimit) {
            newPage();
            header();
            c.setItalic(true);
          }
          c.text(10, line, g.GrupKodu);
          c.right(42, line, fmt::number(g.Miktar, 10, 3));
          c.right(52, line, fmt::number(g.HFiyat, 10, 2));
          c.right(65, line, fmt::number(g.Tutar, 12, 2));
          c.right(75, line, fmt::number(g.KdvTutar, 12, 2));
          ++line;
        }
      }
      c.setItalic(false);
    }
    c.rule(10, 113, line);
  }
  c.setBold(true);
  c.text(60, line, QStringLiteral("Dönem Toplamı"));
  c.right(93, line, s.labels.DonBor);
  c.right(111, line, s.labels.DonAl);
  ++line;
  c.rule(10, 113, line);
  c.text(60, line, QStringLiteral("Genel Toplam"));
  c.right(93, line, s.labels.Borc);
  c.right(111, line, s.labels.Alacak);
}

}  // namespace statement

}  // namespace tolvek
