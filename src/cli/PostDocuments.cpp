// post kinds purchase and sale: a document as its screen posts it, its lines and depot rows
// chosen from the catalogue as the product chooser gives them.
#include <map>

#include "app/Rights.h"
#include "cli/PostKinds.h"
#include "documents/Document.h"
#include "documents/DocumentMessages.h"
#include "stock/Catalogue.h"
#include "stock/Stock.h"

namespace tolvek::cli {

namespace {

// What the screen refuses without a word, said in words.
Refusal silentReason(const Document& d, const TDM& dm, bool locked, const Fields& f) {
  // The checks run in a fixed order and the first one that applies names the reason. A closed
  // period comes before the lock check, and the lock check comes before field checks.
  if (dm.periodIsClosed()) return Refusal::warning(docmsg::periodClosed);
  // A locked document passes this check only for a user who has right '3' in the userType area.
  if (locked && !dm.right(area::userType, '3')) return Refusal::warning(docmsg::locked);
  if (d.header.FIRMAKOD.isEmpty()) {
    return f.refusal(QStringLiteral("FIRMAKOD"), QStringLiteral("Hesap kodu verilmedi."));
  }
  if (!documents::isKind(d.side, d.header.T)) {
    return f.refusal(QStringLiteral("T"),
                     QStringLiteral("Bu belgede evrak tipi \"%1\" olamaz.").arg(d.header.T));
  }
  // Reached when the period is open, the lock does not stop the user, and the account and type are
  // present, so the remaining reason given is the missing lines.
  return f.refusal(QStringLiteral("lines"), QStringLiteral("Evrakta mal satırı yok."));
}

// Replaces the document's lines and depot rows entirely. Depot rows of every line go into the
// single d.depot list, tagged with their line's group code. On the first refusal it returns at
// once and leaves the document partly filled.
MaybeRefusal readLines(Connection& c, const Fields& f, Document& d) {
  const bool sale = d.side == DocumentSide::Sale;
  d.lines.clear();
  d.depot.clear();
  for (const Fields& lf : f.objects(QStringLiteral("lines"))) {
    QStringList known = {"GrupKodu", "Sira", "Dvz",      "Miktar", "Fiyat",
                         "Indirim",  "Kdv",  "Kalitein", "depot"};
    if (sale) known << QStringLiteral("Tarih");
    lf.allowOnly(known);
    DocumentLine l;
    l.GrupKodu = lf.text(QStringLiteral("GrupKodu"));
    // A line without a group is the document's own refusal, as on the screen.
    std::optional<Group> group;
    // A line with an empty group skips the lookup and the duplicate check. Its Tanim stays empty
    // and its Kdv defaults to 0.
    if (!l.GrupKodu.isEmpty()) {
      group = stock::findGroup(c, l.GrupKodu);
      if (!group) {
        return lf.refusal(QStringLiteral("GrupKodu"),
                          QStringLiteral("Ürün grubu bulunamadı: %1").arg(l.GrupKodu));
      }
      // Compares only with the lines already read, so the second line with a given group is
      // refused.
      for (const DocumentLine& other : d.lines) {
        if (other.GrupKodu == l.GrupKodu) {
          return lf.refusal(QStringLiteral("GrupKodu"), docmsg::duplicate);
        }
      }
      l.Tanim = group->Tanim;
    }
    // A sale line's date is never earlier than the header date. A line dated three days before the
    // header gets the header's date, and a purchase line always takes the header date.
    l.Tarih = sale ? std::max(lf.date(QStringLiteral("Tarih"), d.header.TARIH), d.header.TARIH)
                   : d.header.TARIH;
    l.Sira = lf.whole(QStringLiteral("Sira"));
    l.Dvz = lf.text(QStringLiteral("Dvz"));
    // Miktar defaults to 1 and Kdv defaults to the group's KDV rate.
    l.Miktar = lf.number(QStringLiteral("Miktar"), 1);
    l.Fiyat = lf.number(QStringLiteral("Fiyat"));
    l.Indirim = lf.number(QStringLiteral("Indirim"));
    l.Kdv = lf.number(QStringLiteral("Kdv"), group ? group->KDV : 0.0);
    l.Kalitein = lf.number(QStringLiteral("Kalitein"));
    for (const Fields& rf : lf.objects(QStringLiteral("depot"))) {
      QStringList rowKnown = {"UrunKodu", "Sira", "Miktar"};
      if (sale)
        rowKnown << QStringLiteral("Tarih") << QStringLiteral("Onay") << QStringLiteral("Sevk");
      rf.allowOnly(rowKnown);
      DocumentDepotRow r;
      r.GrupKodu = l.GrupKodu;
      r.UrunKodu = rf.text(QStringLiteral("UrunKodu"));
      const auto product = stock::findProduct(c, l.GrupKodu, r.UrunKodu);
      if (!product) {
        return rf.refusal(QStringLiteral("UrunKodu"),
                          QStringLiteral("Ürün bulunamadı: %1 %2").arg(l.GrupKodu, r.UrunKodu));
      }
      r.Sira = rf.whole(QStringLiteral("Sira"));
      // The same product appears twice in a group only if a row has a nonzero Sira. Two rows of
      // one product that both have Sira 0 are refused at the second.
      for (const DocumentDepotRow& other : d.depot) {
        if (other.GrupKodu == r.GrupKodu && other.UrunKodu == r.UrunKodu && other.Sira == 0 &&
            r.Sira == 0) {
          return rf.refusal(QStringLiteral("UrunKodu"), docmsg::duplicate);
        }
      }
      r.Tanim = product->Tanim;
      r.BirimMik = product->BirimMik;
      r.Miktar = rf.number(QStringLiteral("Miktar"), 1);
      // A row's date is raised to its line's date when it is earlier, in purchases as well as
      // sales.
      r.Tarih = std::max(rf.date(QStringLiteral("Tarih"), l.Tarih), l.Tarih);
      if (sale) {
        r.Onay = rf.text(QStringLiteral("Onay"));
        // Onay may be empty, "E" or "H"; any other value is refused.
        if (!r.Onay.isEmpty() && r.Onay != QLatin1String("E") && r.Onay != QLatin1String("H")) {
          return rf.refusal(QStringLiteral("Onay"),
                            QStringLiteral("Sevk onayı \"E\" ya da \"H\" olur."));
        }
        r.Sevk = rf.date(QStringLiteral("Sevk"));
      }
      d.depot.push_back(std::move(r));
    }
    d.lines.push_back(std::move(l));
  }
  return std::nullopt;
}

// EVRAK 0 or absent starts a new document, and a positive EVRAK loads the stored one. Each header
// field that is not given keeps its loaded or new value, because the current value is passed as
// the fallback.
Posted postDocument(PostRun& run, const Fields& f, DocumentSide side) {
  const bool sale = side == DocumentSide::Sale;
  QStringList known = {"EVRAK",   "T",       "OK",      "FIRMAKOD", "TARIH",  "VALOR",
                       "HESKUR",  "KUR",     "BELGE",   "ILGI",     "IZAHAT", "IZAHAT2",
                       "IZAHAT3", "IZAHAT4", "IZAHAT5", "lines"};
  if (sale)
    known << "Adresg1"
          << "Adresg2"
          << "Adresg3"
          << "Ek1";
  f.allowOnly(known);
  Connection& c = run.dm.connection();
  const QDate today = QDate::currentDate();
  const qint64 requested = f.whole(QStringLiteral("EVRAK"));
  if (requested < 0) return {{}, f.refusal(QStringLiteral("EVRAK"), msg::invalidNumber)};
  Document d = documents::emptyDocument(side, today);
  // A new document counts as locked when the period is closed. A loaded one uses isLocked, which
  // also sees the document itself.
  bool locked = run.dm.periodIsClosed();
  if (requested > 0) {
    documents::Loaded loaded = documents::load(c, side, requested, today);
    // The load's refusal is reported against the EVRAK field, keeping its text.
    if (loaded.refusal) return {{}, f.refusal(QStringLiteral("EVRAK"), loaded.refusal->text)};
    d = std::move(loaded.document);
    locked = documents::isLocked(d, run.dm.periodIsClosed());
  }
  DocumentHeader& h = d.header;
  h.T = f.text(QStringLiteral("T"), h.T);
  h.OK = f.text(QStringLiteral("OK"), h.OK);
  if (!h.OK.isEmpty() && !std::any_of(documents::states().begin(), documents::states().end(),
                                      [&](const documents::Kind& k) { return k.code == h.OK; })) {
    return {
        {},
        f.refusal(QStringLiteral("OK"), QStringLiteral("Evrak durumu \"%1\" olamaz.").arg(h.OK))};
  }
  if (!documents::isKind(side, h.T)) {
    return {{},
            f.refusal(QStringLiteral("T"),
                      QStringLiteral("Bu belgede evrak tipi \"%1\" olamaz.").arg(h.T))};
  }
  // A stored document keeps its account unless FIRMAKOD is given. A new one always reads it,
  // giving empty when absent. The lookup uses the run's chart cache.
  if (f.has(QStringLiteral("FIRMAKOD")) || requested == 0) {
    h.FIRMAKOD = f.text(QStringLiteral("FIRMAKOD"));
    if (!h.FIRMAKOD.isEmpty()) {
      const auto account = run.account(h.FIRMAKOD);
      if (!account) {
        return {{},
                f.refusal(QStringLiteral("FIRMAKOD"),
                          QStringLiteral("Hesap kodu hesap planında yok: %1").arg(h.FIRMAKOD))};
      }
      h.TANIM = account->TANIM;
      h.TIP = account->TIP;
    }
  }
  h.TARIH = f.date(QStringLiteral("TARIH"), h.TARIH);
  // For a new document VALOR defaults to the TARIH just read, so a posted TARIH also becomes the
  // value date. A stored document keeps its own VALOR.
  h.VALOR = f.date(QStringLiteral("VALOR"), requested == 0 ? h.TARIH : h.VALOR);
  h.BELGE = f.text(QStringLiteral("BELGE"), h.BELGE);
  h.ILGI = f.whole(QStringLiteral("ILGI"), h.ILGI);
  // Indexes 0 to 4 map to the JSON names IZAHAT, IZAHAT2 … IZAHAT5.
  for (int i = 0; i < 5; ++i) {
    const QString name = i == 0 ? QStringLiteral("IZAHAT") : QStringLiteral("IZAHAT%1").arg(i + 1);
    h.IZAHAT[i] = f.text(name, h.IZAHAT[i]);
  }
  if (sale) {
    for (int i = 0; i < 3; ++i) {
      h.Adresg[i] = f.text(QStringLiteral("Adresg%1").arg(i + 1), h.Adresg[i]);
    }
    h.Ek1 = f.text(QStringLiteral("Ek1"), h.Ek1);
    documents::readAddressCard(c, h);
  }
  // Lines are replaced only when "lines" is given or the document is new; otherwise the loaded
  // lines and depot rows stand.
  if (f.has(QStringLiteral("lines")) || requested == 0) {
    if (auto r = readLines(c, f, d)) return {{}, r};
  }
  // A new document's rates not given are fetched as "Kur" fetches them; a stored one keeps its.
  if (requested == 0) documents::fetchRates(c, d, run.dm.stockCurrency);
  // HESKUR and KUR are read after the fetch, so given values override fetched ones, and fetched
  // values remain as the fallback.
  h.HESKUR = f.number(QStringLiteral("HESKUR"), h.HESKUR);
  h.KUR = f.number(QStringLiteral("KUR"), h.KUR);
  // Totals are applied before the save check, so the check judges the recomputed figures.
  documents::applyTotals(d);
  // Checked in the order the object gives its lines, so that a refusal's "3. satır" is the third
  // line of the object; stored in the screen's order.
  if (auto refused = documents::checkSave(d, run.dm, locked)) {
    // A refusal the screen would give silently is replaced by a worded reason from silentReason.
    if (refused->silent) return {{}, silentReason(d, run.dm, locked, f)};
    return {{}, refused};
  }
  // Rows are sorted only after the check passes, so refusal row numbers follow the posted order.
  documents::sortRows(d);
  documents::save(c, d, run.dm.userId);
  // The key is the header's EVRAK as it stands after save.
  return {QString::number(h.EVRAK), std::nullopt};
}

}  // namespace

Posted postPurchase(PostRun& run, const Fields& f) {
  return postDocument(run, f, DocumentSide::Purchase);
}

Posted postSale(PostRun& run, const Fields& f) { return postDocument(run, f, DocumentSide::Sale); }

}  // namespace tolvek::cli
