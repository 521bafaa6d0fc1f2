// The table of paths: post, and the statement of the busy account as CSV, report file and printed
// listing.
#include "Paths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>

#include "BareWork.h"
#include "data/Connection.h"

namespace tolvek::bench {

namespace {

Command postOurs(const Bench& b) {
  return {b.cli, b.connection + QStringList{"post", b.postFile}, b.dir + "/post.out"};
}

// Runs this same program under the bare switch, with the first free number: for a last number of
// 1000 the bare run posts from 1001.
Command postBare(const Bench& b) {
  return {b.self,
          QStringList{kBarePostSwitch} + b.connection +
              QStringList{b.postFile, QString::number(b.firm.lastNumber + 1)},
          b.dir + "/post-yalin.out"};
}

// The rows the run wrote above the firm's last number, as one checksum: ours and the bare run
// must leave the same rows.
QString posted(Bench& b, const Command&) {
  // EVRAK above the firm's last number selects only the rows the run just wrote, since reset
  // deletes everything above it.
  const Params above = {{":n", b.firm.lastNumber}};
  QSqlQuery rows = b.db->exec(
      "SELECT COUNT(*), SUM(CRC32(CONCAT_WS('|', FIRMAKOD, TARIH, T, EVRAK, HESKUR, DVZ, KUR, "
      "BORC, ALACAK, USER_ID, VALOR, OK, HESAP))) FROM tlvkc WHERE EVRAK > :n",
      above);
  QSqlQuery notes = b.db->exec(
      "SELECT COUNT(*), SUM(CRC32(CONCAT_WS('|', Evrak, Izahat, Izahat2, Izahat3, Izahat4, "
      "Izahat5))) FROM tlvkx WHERE Evrak > :n",
      above);
  // An aggregate without GROUP BY always yields one row. A sum of per-row CRC32 values is the same
  // whatever order the rows were written in.
  rows.next();
  notes.next();
  return QStringLiteral("%1 satır (%2), %3 açıklama (%4)")
      .arg(rows.value(0).toString(), rows.value(1).toString(), notes.value(0).toString(),
           notes.value(1).toString());
}

void unpost(Bench& b) { unpostAbove(*b.db, b.firm.lastNumber); }

QStringList span(const ScatteredFirm& f) {
  return {f.first.toString(Qt::ISODate), f.last.toString(Qt::ISODate)};
}

std::function<Command(const Bench&)> statement(const QString& format, bool small = false) {
  return [format, small](const Bench& b) {
    const QString account = small ? b.firm.small : b.firm.busy;
    // Format "csv" gives ekstre.csv in the work directory, and the small account gives
    // ekstre-kucuk.csv. Both write their log to ekstre.out.
    const QString file = b.dir + QStringLiteral("/ekstre%1.%2").arg(small ? "-kucuk" : "", format);
    return Command{
        b.cli,
        b.connection + QStringList{"report", "statement", "--account", account, "--date1",
                                   span(b.firm)[0], "--date2", span(b.firm)[1], "--format", format,
                                   "--output", file},
        b.dir + "/ekstre.out"};
  };
}

Command statementBare(const Bench& b) {
  return {
      b.self,
      QStringList{kBareStatementSwitch} + b.connection + QStringList{b.firm.busy} + span(b.firm),
      b.dir + "/ekstre-yalin.out"};
}

QString readAll(const QString& path) {
  QFile f(path);
  // A file that cannot be opened reads as an empty string.
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Rows of the statement's CSV: the total rows name themselves in the first column, the rows of
// the account leave it empty.
QString csvRows(Bench& b, const Command&) {
  // Always reads the busy account's ekstre.csv, not the small account's file.
  const QStringList lines = readAll(b.dir + "/ekstre.csv").split('\n');
  return QString::number(std::count_if(lines.begin(), lines.end(),
                                       [](const QString& l) { return l.startsWith(','); }));
}

// The bare run's output begins with its row count, so the first space-separated word is kept.
QString bareRows(Bench&, const Command& c) { return readAll(c.output).section(' ', 0, 0); }

QString vouchers(const Bench& b) {
  return QLocale().toString(b.postVouchers) + QStringLiteral(" dekont");
}
QString busyRows(const Bench& b) {
  return QLocale().toString(b.firm.busyRows) + QStringLiteral(" satır, ") + b.firm.busy;
}

}  // namespace

const std::vector<Path>& paths() {
  static const std::vector<Path> all = {
      {.name = "post",
       .work = vouchers,
       .goal = {Goal::RatioAtMost, 1.5},
       .ours = postOurs,
       .bare = postBare,
       .oursDid = posted,
       .bareDid = posted,
       .reset = unpost},
      {.name = "statement csv",
       .work = busyRows,
       .goal = {Goal::RatioAtMost, 1.3},
       .ours = statement("csv"),
       .bare = statementBare,
       .oursSmall = statement("csv", true),
       .flatMemoryMb = 20,
       .oursDid = csvRows,
       .bareDid = bareRows},
      {.name = "statement html",
       .work = busyRows,
       .goal = {Goal::RatioAtMost, 1.5},
       .ours = statement("html"),
       .bare = statementBare,
       .oursSmall = statement("html", true),
       .flatMemoryMb = 20},
      {.name = "statement pdf",
       .work = busyRows,
       .goal = {Goal::PagesPerSecondAtLeast, 2000},
       .ours = statement("pdf"),
       .bare = statementBare,
       .oursSmall = statement("pdf", true),
       .flatMemoryMb = 20,
       .pages = [](const Bench& b) { return pdfPages(b.dir + "/ekstre.pdf"); }},
  };
  return all;
}

void unpostAbove(Connection& c, qint64 lastNumber) {
  const Params above = {{":n", lastNumber}};
  c.exec("DELETE FROM tlvkc WHERE EVRAK > :n", above);
  c.exec("DELETE FROM tlvkx WHERE Evrak > :n", above);
  // SUBSTRING from position 7 skips the six characters of "evrak:", so 'evrak:1005' compares as
  // 1005.
  c.exec(
      "DELETE FROM tlvkk WHERE KILIT LIKE 'evrak:%' AND CAST(SUBSTRING(KILIT, 7) AS UNSIGNED) > :n",
      above);
  // Sets SIRA on every row of tlvkq back to the last number.
  c.exec("UPDATE tlvkq SET SIRA = :n", above);
}

void writePostFile(const QString& path, const ScatteredFirm& firm, int count) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  // The fixed seed 7 makes every run write the same vouchers.
  QRandomGenerator random(7);
  // The day count includes both ends: a span from 1 January to 31 December gives 365.
  const qint64 days = firm.first.daysTo(firm.last) + 1;
  for (int i = 0; i < count; ++i) {
    // Every tenth voucher debits the busy account. The others debit indexes 2 to 151, because
    // bounded(150) answers 0 to 149.
    const QString debit = i % 10 == 0 ? firm.busy : firm.accounts[2 + random.bounded(150)];
    QString credit = firm.accounts[2 + random.bounded(int(firm.accounts.size()) - 2)];
    // When the credit draws the debit account, it falls back to accounts[2].
    if (credit == debit) credit = firm.accounts[2];
    // Drawn in cents from 1000 up to 2499999, so amounts run from 10.00 to 24999.99.
    const double amount = static_cast<double>(random.bounded(1000, 2500000)) / 100;
    // Spreads dates evenly over the span: with 365 days and 1000 vouchers, voucher 500 falls 182
    // days after the first.
    const QDate date = firm.first.addDays(qint64(i) * days / count);
    // The due date is 15 days on, but never past the firm's last day. Kinds cycle through K, L, M
    // and N.
    QJsonObject v{{"kind", "voucher"},
                  {"ETarih", date.toString(Qt::ISODate)},
                  {"VTarih", std::min(date.addDays(15), firm.last).toString(Qt::ISODate)},
                  {"ComETip", QString(QChar("KLMN"[i % 4]))},
                  {"BorKod", debit},
                  {"BRTut", amount},
                  {"AlKod", credit},
                  {"ALTut", amount},
                  {"MakIzahat", QJsonArray{QStringLiteral("Ölçüm dekontu %1").arg(i + 1),
                                           QStringLiteral("İkinci satır")}}};
    // Every seventh voucher, starting with the first, carries EdOnay X.
    if (i % 7 == 0) v.insert("EdOnay", "X");
    // One compact JSON object per line.
    f.write(QJsonDocument(v).toJson(QJsonDocument::Compact) + '\n');
  }
}

int pdfPages(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  // The negative lookahead keeps /Type /Pages from counting, so only page objects are counted.
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
  // Latin-1 maps each byte to one character, so binary streams cannot break the decoding.
  const QString text = QString::fromLatin1(f.readAll());
  int pages = 0;
  for (auto it = page.globalMatch(text); it.hasNext(); it.next()) ++pages;
  return pages;
}

}  // namespace tolvek::bench
