// post kind production: a production slip as its window saves it, groups and pieces chosen from
// the catalogue as the product chooser gives them, the machine from the machine list.
#include "app/Rights.h"
#include "cli/PostKinds.h"
#include "documents/Document.h"
#include "production/Machines.h"
#include "production/Slip.h"
#include "stock/Catalogue.h"

namespace tolvek::cli {

namespace {

// One half: [{"GrupKodu", "lines": [{"UrunKodu", "<pieces>"}]}], `pieces` naming the quantity.
MaybeRefusal readHalf(Connection& c, const Fields& f, const QString& name, const QString& pieces,
                      SlipHalf& half) {
  // The half is reset first, so a posted half replaces the stored one entirely.
  half = {};
  for (const Fields& gf : f.objects(name)) {
    gf.allowOnly({"GrupKodu", "lines"});
    const QString code = gf.text(QStringLiteral("GrupKodu"));
    const auto group = stock::findGroup(c, code);
    if (!group) {
      return gf.refusal(QStringLiteral("GrupKodu"),
                        QStringLiteral("Ürün grubu bulunamadı: %1").arg(code));
    }
    // An empty group is appended and then set by its index; the first group has index 0.
    half.groups.push_back({});
    // A refusal from setGroup is reported against this group's GrupKodu field.
    if (auto r = production::setGroup(half, half.groups.size() - 1, code)) {
      return gf.refusal(QStringLiteral("GrupKodu"), r->text);
    }
    half.groups.back().Tanim = group->Tanim;
    for (const Fields& lf : gf.objects(QStringLiteral("lines"))) {
      // `pieces` is the quantity field name: "Cikis" for the consumed half and "Giris" for the
      // produced half.
      lf.allowOnly({"UrunKodu", pieces});
      SlipLine l;
      l.GrupKodu = code;
      l.UrunKodu = lf.text(QStringLiteral("UrunKodu"));
      const auto product = stock::findProduct(c, code, l.UrunKodu);
      if (!product) {
        return lf.refusal(QStringLiteral("UrunKodu"),
                          QStringLiteral("Ürün bulunamadı: %1 %2").arg(code, l.UrunKodu));
      }
      l.Tanim = product->Tanim;
      l.BirimMik = product->BirimMik;
      // The quantity defaults to 1 piece.
      l.Adet = lf.number(pieces, 1);
      half.lines.push_back(std::move(l));
    }
  }
  return std::nullopt;
}

}  // namespace

// ENo 0 or absent starts a new slip, and a positive ENo loads the stored one. Read access is
// checked before loading, and edit access after all fields are read. The save then needs the
// completeness check to pass.
Posted postProduction(PostRun& run, const Fields& f) {
  f.allowOnly({"ENo", "ETarih", "Makine", "EdOnay", "EditIz1", "EditIz2", "Edit1", "Edit2", "Edit3",
               "Edit4", "CTarih", "GTarih", "CikG", "GirG"});
  Connection& c = run.dm.connection();
  const QDate today = QDate::currentDate();
  const qint64 requested = f.whole(QStringLiteral("ENo"));
  if (requested < 0) return {{}, f.refusal(QStringLiteral("ENo"), msg::invalidNumber)};
  // Read access is checked for new slips as well, with the lock flag false.
  if (auto r = production::checkAccess(production::SlipAction::Read, run.dm, false)) {
    return {{}, r};
  }
  Slip s = production::newSlip(Slip{}, today);
  if (requested > 0) {
    production::SlipLoaded loaded = production::loadSlip(c, requested, Slip{}, today);
    if (loaded.refusal) return {{}, f.refusal(QStringLiteral("ENo"), loaded.refusal->text)};
    s = std::move(loaded.slip);
  }
  // The lock of the slip as it is stored, before the state posted here.
  const bool locked = production::isLocked(s, run.dm.periodIsClosed());
  s.ETarih = f.date(QStringLiteral("ETarih"), s.ETarih);
  // The date-change step runs only when CTarih is given, as it would after an edit on the window;
  // the same applies to GTarih below.
  if (f.has(QStringLiteral("CTarih"))) {
    s.CTarih = f.date(QStringLiteral("CTarih"));
    production::consumptionDateChanged(s);
  }
  if (f.has(QStringLiteral("GTarih"))) {
    s.GTarih = f.date(QStringLiteral("GTarih"));
    production::productionDateChanged(s);
  }
  if (f.has(QStringLiteral("Makine"))) {
    s.Makine = f.text(QStringLiteral("Makine"));
    if (!production::findMachine(c, s.Makine)) {
      return {{},
              f.refusal(QStringLiteral("Makine"),
                        QStringLiteral("Makine bulunamadı: %1").arg(s.Makine))};
    }
  }
  s.EdOnay = f.text(QStringLiteral("EdOnay"), s.EdOnay);
  // The same state list as documents use; an empty EdOnay is allowed.
  if (!s.EdOnay.isEmpty() &&
      !std::any_of(documents::states().begin(), documents::states().end(),
                   [&](const documents::Kind& k) { return k.code == s.EdOnay; })) {
    return {{},
            f.refusal(QStringLiteral("EdOnay"),
                      QStringLiteral("Evrak durumu \"%1\" olamaz.").arg(s.EdOnay))};
  }
  QString Slip::*texts[] = {&Slip::EditIz1, &Slip::EditIz2, &Slip::Edit1,
                            &Slip::Edit2,   &Slip::Edit3,   &Slip::Edit4};
  const char* names[] = {"EditIz1", "EditIz2", "Edit1", "Edit2", "Edit3", "Edit4"};
  for (int i = 0; i < 6; ++i) s.*texts[i] = f.text(QLatin1String(names[i]), s.*texts[i]);
  // Each half is read only when given; an absent half keeps the loaded or new slip's half.
  if (f.has(QStringLiteral("CikG"))) {
    if (auto r = readHalf(c, f, QStringLiteral("CikG"), QStringLiteral("Cikis"), s.consumed)) {
      return {{}, r};
    }
  }
  if (f.has(QStringLiteral("GirG"))) {
    if (auto r = readHalf(c, f, QStringLiteral("GirG"), QStringLiteral("Giris"), s.produced)) {
      return {{}, r};
    }
  }
  // Groups are recomputed after both halves are read and before access and completeness are
  // checked.
  production::recomputeGroups(s);
  if (auto r = production::checkAccess(production::SlipAction::Edit, run.dm, locked)) {
    return {{}, r};
  }
  if (auto r = production::checkComplete(s)) return {{}, r};
  production::saveSlip(c, s, run.dm.userId, run.dm.stockCurrency);
  // The key is the slip's ENo as it stands after the save.
  return {QString::number(s.ENo), std::nullopt};
}

}  // namespace tolvek::cli
