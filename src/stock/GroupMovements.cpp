/*
 * Builds the group movements report. groupMovementOutput runs the ordered query and copies each
 * row into one reused GroupMovementLine. It hands each line to GroupMovementRows, which appends a
 * movement row carrying its group's running balance and writes a subtotal row when the group code
 * changes and once more at finish. counterpart chooses the Firma cell, and widenedLastCode
 * stretches a single-code range before the query runs. groupMovementsReport registers the report
 * and builds its label from the parameters before the last code is widened.
 */
#include "stock/GroupMovements.h"

#include "app/TDM.h"
#include "data/CodeValues.h"
#include "data/Connection.h"
#include "data/Format.h"
#include "data/NextRow.h"

namespace tolvek::stock {

namespace {
// Name of the code column, passed to ReportTable and read back by groupMovementCode; subtotal rows
// write kSubtotal into it instead of a group code.
const QString kCode = QStringLiteral("Urun Kodu");
const QString kSubtotal = QStringLiteral("..........Toplam");
// Display patterns: three decimals for quantities, two for amounts.
const QString kQuantity = QStringLiteral("###,###,###,##0.000");
const QString kAmount = QStringLiteral("###,###,###,##0.00");

// Column positions of groupMovementTable().
enum Column { CCode, CNumber, CType, CDate, CFirma, CIn, COut, CBalance };
}  // namespace

QString widenedLastCode(const QString& firstCode, const QString& lastCode) {
  // Only a single-code range is widened; e.g. first "AB1" and last "AB1" give "Az1", while "AB1"
  // to "AB9", or a one-character code, come back unchanged.
  if (firstCode != lastCode || lastCode.size() < 2) return lastCode;
  QString widened = lastCode;
  widened[widened.size() - 2] = QLatin1Char('z');
  return widened;
}

QString counterpart(const QString& postedAccount, const QString& type, qint64 number) {
  QString firma;
  // A movement posted to kNoAccount, or to no account at all, leaves the cell empty unless one of
  // the rules below applies.
  if (postedAccount != kNoAccount && !postedAccount.isEmpty()) firma = postedAccount;
  if (type == kSlipType) firma = QStringLiteral("İmalat");
  // Checked last, so an opening row (number 0) reads "Devir" even when its type is the slip type.
  if (number == 0) firma = QStringLiteral("Devir");
  return firma;
}

ReportTable groupMovementTable() {
  std::vector<ReportColumn> columns = {
      ReportColumn::text(kCode, 30, QStringLiteral("Urun Kodu"), QStringLiteral("Ürün Kodu")),
      ReportColumn::number(QStringLiteral("EvrakNo"), QStringLiteral("###,###,###,###"),
                           QStringLiteral("Evrak"), QStringLiteral("Evrak")),
      ReportColumn::text(QStringLiteral("Tip"), 1, QStringLiteral("Tip"), QStringLiteral("Tip"),
                         Align::Center),
      ReportColumn::date(QStringLiteral("Tarih"), QStringLiteral("Tarih"), QStringLiteral("Tarih")),
      ReportColumn::text(QStringLiteral("Firma"), 20, QStringLiteral("Firma"),
                         QStringLiteral("Firma")),
      ReportColumn::number(QStringLiteral("Giris"), kQuantity, QStringLiteral("Giriş"),
                           QStringLiteral("Giriş")),
      ReportColumn::number(QStringLiteral("Cikis"), kQuantity, QStringLiteral("Çıkış"),
                           QStringLiteral("Çıkış"), kAmount),
      ReportColumn::number(QStringLiteral("Bakiye"), kAmount, QStringLiteral("Bakiye"),
                           QStringLiteral("Bakiye"), kAmount)};
  // These indexes rely on the Column enum following the vector's order; a column inserted above
  // must shift the enum as well.
  columns[CNumber].headerAlign = Align::Right;
  columns[CType].headerAlign = Align::Center;
  columns[CDate].headerAlign = Align::Center;
  for (int c : {CIn, COut, CBalance}) columns[c].headerAlign = Align::Right;
  return ReportTable(std::move(columns), kCode);
}

GroupMovementRows::GroupMovementRows(ReportTable& table) : table_(table) {}

void GroupMovementRows::add(const GroupMovementLine& line) {
  // On the very first line group_ is empty, so subtotal runs with zero sums and writes nothing.
  if (line.GrupKodu != group_) subtotal();
  // Digit types move stock; letter types (orders) sort from "A" on and move nothing yet.
  if (line.EvrakTip < QLatin1String("A")) {
    in_ += line.Giris;
    out_ += line.Cikis;
  }
  const int r = table_.addRow();
  table_.set(r, kCode, line.GrupKodu);
  table_.set(r, QStringLiteral("EvrakNo"),
             line.EvrakNo == 0 ? QVariant() : QVariant(static_cast<double>(line.EvrakNo)));
  table_.set(r, QStringLiteral("Tip"), line.EvrakTip);
  table_.set(r, QStringLiteral("Tarih"), line.Tarih);
  table_.set(r, QStringLiteral("Firma"), counterpart(line.FIRMAKOD, line.EvrakTip, line.EvrakNo));
  table_.set(r, QStringLiteral("Giris"), line.Giris);
  table_.set(r, QStringLiteral("Cikis"), line.Cikis);
  // The group's balance so far, including this line's own in and out; an order line repeats the
  // previous balance. E.g. in 10, then out 4, gives 10 and then 6.
  table_.set(r, QStringLiteral("Bakiye"), static_cast<double>(in_ - out_));
  group_ = line.GrupKodu;
}

// Closes the last group; without this call the final group would get no subtotal.
void GroupMovementRows::finish() { subtotal(); }

// A group whose movements moved nothing gets no subtotal, and its sums (all but nothing) carry
// over into the next group's.
void GroupMovementRows::subtotal() {
  // E.g. a group made only of orders has in_ and out_ both 0 and returns here.
  if (in_ + out_ <= 0.0009L) return;
  const int r = table_.addRow();
  table_.set(r, kCode, kSubtotal);
  // Only the number is cleared explicitly; type, date and account are simply never set on a
  // subtotal row.
  table_.set(r, QStringLiteral("EvrakNo"), QVariant());
  table_.set(r, QStringLiteral("Giris"), static_cast<double>(in_));
  table_.set(r, QStringLiteral("Cikis"), static_cast<double>(out_));
  table_.set(r, QStringLiteral("Bakiye"), static_cast<double>(in_ - out_));
  // The sums are reset only after a subtotal has been written, so the next group's balance starts
  // from zero.
  in_ = 0;
  out_ = 0;
}

ReportOutput groupMovementOutput(Connection& connection, const QString& firstCode,
                                 const QString& lastCode, const QDate& lastDate) {
  ReportOutput out;
  out.table = groupMovementTable();
  const QString doing = QStringLiteral("Grup hareketleri okunurken");
  QSqlQuery q = groupMovementQuery(connection, firstCode, lastCode, lastDate);
  GroupMovementRows rows(out.table);
  // One line object is reused; every field is overwritten from each row before add.
  GroupMovementLine line;
  while (nextRow(q, doing)) {
    line.GrupKodu = col::text(q, 0);
    line.EvrakNo = col::whole(q, 1);
    line.EvrakTip = col::text(q, 2);
    line.Tarih = col::date(q, 3);
    line.FIRMAKOD = col::text(q, 4);
    line.Giris = col::number(q, 5);
    line.Cikis = col::number(q, 6);
    rows.add(line);
  }
  rows.finish();
  return out;
}

QString groupMovementCode(const ReportOutput& output, int row) {
  // Reads the code column, which on a subtotal row holds kSubtotal rather than a group code.
  return output.table.text(row, kCode);
}

}  // namespace tolvek::stock

namespace tolvek {

const ReportDefinition& groupMovementsReport() {
  // Built once on the first call and then kept; the lambda fills every field of the definition.
  static const ReportDefinition report = [] {
    ReportDefinition d;
    d.name = QStringLiteral("group-movements");
    d.screen = QStringLiteral("TGrpHar");
    d.caption = QStringLiteral("Grup Hareketler");
    d.parameters = ParameterScreen::Stock;
    d.title = QStringLiteral("Grup Hareket Raporu");
    d.heading = QStringLiteral("GRUP HAREKET RAPORU");
    d.defaultFileName = QStringLiteral("gruphareketdokum.xls");
    d.listing.layout = ListingLayout::PageGrid;
    d.listing.jobTitle = QStringLiteral("Envanter");
    ListingCaption number{QStringLiteral("Evrak"), 38};
    number.lessWidthOf = QStringLiteral("Stok");
    d.listing.captions = {{QStringLiteral("Grup Kodu"), 1},
                          number,
                          {QStringLiteral("Tip"), 39},
                          {QStringLiteral("  Tarih"), 59},
                          {QStringLiteral("Giriş"), 85, Align::Right},
                          {QStringLiteral("Çıkış"), 98, Align::Right},
                          {QStringLiteral("Bakiye"), 115, Align::Right}};
    d.listing.fields = {{QStringLiteral("Urun Kodu"), 1},
                        {QStringLiteral("EvrakNo"), 38, Align::Right, 0, 18, 0},
                        {QStringLiteral("Tip"), 40},
                        {QStringLiteral("Tarih"), 59},
                        {QStringLiteral("Giris"), 85, Align::Right, 0, 18, 3},
                        {QStringLiteral("Cikis"), 98, Align::Right, 0, 18, 3},
                        {QStringLiteral("Bakiye"), 115, Align::Right, 0, 18, 3}};
    d.compute = [](TDM& dm) {
      ReportParams& p = dm.report;
      // Formed before the widening below, so the heading shows the codes as they were entered.
      const QString label = QStringLiteral("%1 - %2 Stok Hareketleri Tarih: %3 - %4")
                                .arg(p.firstCode, p.lastCode, fmt::shortDate(p.firstDate),
                                     fmt::shortDate(p.lastDate));
      // The widened code stays in the parameters, as the range the report ran over.
      p.lastCode = stock::widenedLastCode(p.firstCode, p.lastCode);
      // The query filters only on lastDate; firstDate appears only in the label.
      ReportOutput out =
          stock::groupMovementOutput(dm.connection(), p.firstCode, p.lastCode, p.lastDate);
      out.label1 = label;
      return out;
    };
    return d;
  }();
  return report;
}

}  // namespace tolvek
