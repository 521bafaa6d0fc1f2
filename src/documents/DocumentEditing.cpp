/*
 * Decides whether a document screen may run an operation and makes the grid edits on the in-memory
 * document. gate looks up a Rule, where the sale rules start from the purchase ones and override a
 * few, then tests the closed period and the lock before the user's rights. The check functions run
 * before a chooser opens and the apply functions after it. Edits that add rows call sortRows, then
 * find their row again by value and hand its new index back through the reference argument;
 * applyTotals follows wherever quantities change.
 */
#include "documents/DocumentEditing.h"

#include <algorithm>

#include "app/Rights.h"
#include "app/TDM.h"
#include "data/Format.h"
#include "documents/DocumentMessages.h"
#include "stock/Stock.h"

namespace tolvek::documents {

namespace {

// What the closed period or the lock does to an operation, and what too low a right does.
enum class WhenLocked { NotTested, Silent, Speaks, StateRule };
enum class WhenLow { NotTested, Silent, Speaks };

struct Rule {
  WhenLocked locked;
  // Passed to dm.right against the side's rights area; '0' is the lowest threshold used here.
  char level;  // the side's position must be at least this digit
  WhenLow low;
};

Rule purchaseRule(Operation op) {
  switch (op) {
    case Operation::Show:
      return {WhenLocked::NotTested, '1', WhenLow::Silent};
    case Operation::New:
    case Operation::Open:
      return {WhenLocked::NotTested, '2', WhenLow::Speaks};
    case Operation::Delete:
      return {WhenLocked::Silent, '3', WhenLow::Speaks};
    case Operation::Rates:
    case Operation::GroupChoice:
      return {WhenLocked::Speaks, '2', WhenLow::Speaks};
    case Operation::ProductChoice:
    case Operation::CopyTotal:
    case Operation::Instruction:
    case Operation::Distribution:
      return {WhenLocked::Silent, '2', WhenLow::Speaks};
    case Operation::Date:
    case Operation::ValueDate:
    case Operation::Account:
    case Operation::Kind:
    case Operation::RateEdit:
    case Operation::GridEnter:
      return {WhenLocked::Silent, '2', WhenLow::Silent};
    case Operation::State:
      return {WhenLocked::StateRule, '0', WhenLow::NotTested};
  }
  // Reached only for a value outside the listed operations; it is treated as a silent, level-2
  // operation.
  return {WhenLocked::Silent, '2', WhenLow::Silent};
}

// The sales screen reads its own position with the purchase thresholds, except where it differs.
Rule saleRule(Operation op) {
  Rule r = purchaseRule(op);
  switch (op) {
    case Operation::Show:
      // Showing the sales screen tests neither the lock nor any right, so it is never refused.
      return {WhenLocked::NotTested, '0', WhenLow::NotTested};
    case Operation::Rates:
    case Operation::GroupChoice:
      r.locked = WhenLocked::Silent;
      break;
    case Operation::Date:
    case Operation::Kind:
      r.low = WhenLow::Speaks;
      break;
    case Operation::State:
      return {WhenLocked::StateRule, '2', WhenLow::Speaks};
    default:
      break;
  }
  return r;
}

}  // namespace

MaybeRefusal gate(DocumentSide side, Operation op, const TDM& dm, bool locked) {
  const bool sale = side == DocumentSide::Sale;
  const Rule rule = sale ? saleRule(op) : purchaseRule(op);
  // The lock is tested before the rights, so a user with enough rights still gets the lock's
  // refusal.
  switch (rule.locked) {
    case WhenLocked::NotTested:
      break;
    case WhenLocked::Silent:
      if (dm.periodIsClosed() || locked) return Refusal::quiet();
      break;
    case WhenLocked::Speaks:
      if (dm.periodIsClosed() || locked) return Refusal::warning(docmsg::refused);
      break;
    case WhenLocked::StateRule:
      // A closed document is reopened only by a user of the highest type.
      if (dm.periodIsClosed() || (locked && !dm.right(area::userType, '3'))) {
        return Refusal::quiet();
      }
      break;
  }
  // Only a purchase's state change and a sale's showing skip the rights test.
  if (rule.low == WhenLow::NotTested) return std::nullopt;
  if (dm.right(sale ? area::sales : area::purchases, rule.level)) return std::nullopt;
  // A purchase date change by a user below level 2, for example, is refused without a message.
  if (rule.low == WhenLow::Silent) return Refusal::quiet();
  return Refusal::warning(docmsg::refused);
}

void postLine(const Document& d, DocumentLine& line) {
  // An unset date or one before the document's becomes the document date; a later date is kept.
  if (!line.Tarih.isValid() || line.Tarih < d.header.TARIH) line.Tarih = d.header.TARIH;
}

namespace {

bool hasDepotRows(const Document& d, const QString& group) {
  return std::any_of(d.depot.begin(), d.depot.end(),
                     [&](const DocumentDepotRow& r) { return r.GrupKodu == group; });
}

bool validLine(const Document& d, int line) {
  return line >= 0 && line < static_cast<int>(d.lines.size());
}

}  // namespace

MaybeRefusal checkLineRemoval(const Document& d, int line) {
  // An index outside the lines refuses nothing, so the caller's removal goes ahead.
  if (validLine(d, line) && hasDepotRows(d, d.lines[line].GrupKodu)) {
    return Refusal::error(docmsg::depotRowsFirst);
  }
  return std::nullopt;
}

MaybeRefusal checkDepotRowRemoval(const Document& d, int row) {
  if (d.side == DocumentSide::Sale && row >= 0 && row < static_cast<int>(d.depot.size()) &&
      d.depot[row].Onay == QLatin1String("E")) {
    return Refusal::error(docmsg::approvalFirst);
  }
  return std::nullopt;
}

MaybeRefusal checkGroupChoice(const Document& d, int line) {
  if (validLine(d, line) && !d.lines[line].GrupKodu.isEmpty() &&
      hasDepotRows(d, d.lines[line].GrupKodu)) {
    return Refusal::error(docmsg::groupHasDepotRows);
  }
  return std::nullopt;
}

MaybeRefusal applyGroup(Document& d, int& line, const ProductChoice& choice) {
  // The test covers every line, including the one being replaced, so choosing a line's own group
  // again is refused as a duplicate.
  for (const DocumentLine& l : d.lines) {
    if (l.GrupKodu == choice.group) return Refusal::error(docmsg::duplicate);
  }
  // An index outside the lines, such as -1, appends an empty line and points `line` at it.
  if (!validLine(d, line)) {
    d.lines.push_back({});
    line = static_cast<int>(d.lines.size()) - 1;
  }
  DocumentLine& l = d.lines[line];
  l.GrupKodu = choice.group;
  l.Tanim = choice.groupName;
  l.Tarih = d.header.TARIH;
  l.Kdv = choice.kdv;
  // A new line starts at quantity 0 and becomes 1; a quantity of 0.0001 or more is kept.
  if (l.Miktar < 0.0001) l.Miktar = 1;
  postLine(d, l);
  sortRows(d);
  for (int i = 0; i < static_cast<int>(d.lines.size()); ++i) {
    if (d.lines[i].GrupKodu == choice.group) line = i;
  }
  applyTotals(d);
  return std::nullopt;
}

MaybeRefusal checkProductChoice(const Document& d, int row) {
  if (row >= 0 && row < static_cast<int>(d.depot.size()) && !d.depot[row].GrupKodu.isEmpty()) {
    return Refusal::error(docmsg::rowHasProduct);
  }
  return std::nullopt;
}

MaybeRefusal addDepotRow(Document& d, int line, const ProductChoice& choice, int& row) {
  if (!validLine(d, line)) return Refusal::quiet();
  const DocumentLine& l = d.lines[line];
  for (const DocumentDepotRow& r : d.depot) {
    // Only rows without a dispatch number count as duplicates, so a product already under an
    // instruction can be added again undispatched.
    if (r.GrupKodu == l.GrupKodu && r.UrunKodu == choice.product && r.Sira == 0) {
      return Refusal::error(docmsg::duplicate);
    }
  }
  DocumentDepotRow r;
  r.GrupKodu = l.GrupKodu;
  r.UrunKodu = choice.product;
  r.Tanim = choice.productName;
  r.BirimMik = choice.unitQuantity;
  r.Miktar = 1;
  r.Tarih = l.Tarih;
  d.depot.push_back(r);
  // The new row is the one without a dispatch number; its place after sorting is found by value.
  sortRows(d);
  row = -1;
  // The duplicate test above leaves at most one undispatched row per group and product, so this
  // finds the row just added; -1 stays only if none matched.
  for (std::size_t i = 0; i < d.depot.size(); ++i) {
    const DocumentDepotRow& x = d.depot[i];
    if (x.GrupKodu == r.GrupKodu && x.UrunKodu == r.UrunKodu && x.Sira == 0) {
      row = static_cast<int>(i);
    }
  }
  return std::nullopt;
}

void redate(Document& d, const QDate& date) {
  d.header.TARIH = date;
  for (DocumentLine& l : d.lines) l.Tarih = date;
  for (DocumentDepotRow& r : d.depot) r.Tarih = date;
  // The value date is only raised; a value date after the new date is kept.
  if (d.header.VALOR < date) d.header.VALOR = date;
}

bool setLineDate(Document& d, int line, const QDate& date) {
  if (!validLine(d, line) || date < d.header.TARIH) return false;
  d.lines[line].Tarih = date;
  return true;
}

bool copyDepotTotal(Document& d, int line) {
  if (!validLine(d, line)) return false;
  // Rounding comes first, so a depot total of 0.0014 becomes 0.001, is not above 0.001 and leaves
  // the line unchanged.
  const double total = fmt::roundTo(depotTotal(d, d.lines[line].GrupKodu), 3);
  if (total <= 0.001) return false;
  d.lines[line].Miktar = total;
  applyTotals(d);
  return true;
}

int setInstruction(Document& d, qint64 sira, const QDate& rowDate, const QDate& dispatch,
                   const QString& approval) {
  int changed = 0;
  for (DocumentDepotRow& r : d.depot) {
    // Rows of every other instruction are left as they are; with `sira` 0 every undispatched row
    // would change.
    if (r.Sira != sira) continue;
    r.Tarih = rowDate;
    r.Sevk = dispatch;
    r.Onay = approval;
    ++changed;
  }
  return changed;
}

}  // namespace tolvek::documents
