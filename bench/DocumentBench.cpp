// A sales document of 200 lines and 1,000 depot rows in a firm of 100,000 lines and 300,000
// depot rows: loaded as its screen loads it against its three queries read forward-only, and
// saved again under its number against the deletes and multi-row inserts of one bare unit.
//   build/bench/tolvek_document_bench [--runs N] [--lines N] [--depot N]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "Measure.h"
#include "data/Connection.h"
#include "documents/Document.h"
#include "support/FreshDatabase.h"
#include "support/TestServer.h"

using namespace tolvek;
using namespace tolvek::bench;

namespace {

// The row counts cover the whole firm, including the measured document.
struct Sizes {
  int runs = 7;
  qint64 lines = 100000;
  qint64 depot = 300000;
};

constexpr int kDocumentLines = 200;
// 200 lines times five products gives 1,000 depot rows.
constexpr int kProductsPerLine = 5;  // 1,000 depot rows
constexpr int kLinesPerDocument = 50;
constexpr int kDepotPerDocument = 150;
const QDate kDay(2026, 3, 10);

// The other documents: 50 lines and 150 depot rows each, over 500 groups of ten products.
qint64 fill(Connection& c, const Sizes& s) {
  // There are 100 customer accounts, 120.0001 to 120.0100; the measured sale's account 120.0042 is
  // among them.
  c.exec(
      "INSERT INTO tlvkh (HESAPKOD, TIP, KARTON, TANIM, MHSBKODU, LIMITB, LIMITA) SELECT "
      "CONCAT('120.', LPAD(seq, 4, '0')), 'YTL', '', CONCAT('Müşteri ', seq), '', 0, 0 "
      "FROM seq_1_to_100");
  c.exec(
      "INSERT INTO tlvkf (KARTON, ADI, ADRES1, ADRES2, POSTAKOD, SEHIR, VERGDA, VERGINO, YETKILI) "
      "SELECT CONCAT('120.', LPAD(seq, 4, '0')), CONCAT('Müşteri ', seq), 'Kordon Cad. 5', "
      "'Alsancak', '35220', 'İzmir', 'Kordon', '1234567890', 'Ali Kaya' FROM seq_1_to_100");
  // There are 500 group cards, G0001 to G0500; the measured sale uses the first 200.
  c.exec(
      "INSERT INTO tlvku (GrupKodu, Tanim, Firma, TGrup, Tm1, Tm2, Tm3, Birim, KDV, Dvz, Fiyat, "
      "HesTip, Takip, Oz1, Oz2, Oz3, Oz4) SELECT CONCAT('G', LPAD(seq, 4, '0')), "
      "CONCAT('Parke ', seq), '', '', 14, 70, 10, 'm2', 18, 'YTL', 25, '153.01', 'P', '', '', '', "
      "'' FROM seq_1_to_500");
  // This makes 500 groups times ten products, with lengths 1100 to 2000; the measured sale's B1100
  // to B1500 all have cards, so its joins find every product.
  c.exec(
      "INSERT INTO tlvkp (GrupKodu, UrunKodu, Tanim, Tm1, BirimMik, Ek1) SELECT "
      "CONCAT('G', LPAD(g.seq, 4, '0')), CONCAT('B', 1000 + p.seq * 100), "
      "CONCAT('Boy ', 1000 + p.seq * 100), 1000 + p.seq * 100, (1000 + p.seq * 100) * 0.0007, '' "
      "FROM seq_1_to_500 g, seq_1_to_10 p");
  // The measured document's rows are taken out so that the firm's totals match the sizes asked
  // for; the count is clamped at 0 when the sizes are smaller than the document.
  const qint64 lines = std::max<qint64>(0, s.lines - kDocumentLines);
  const qint64 depot = std::max<qint64>(0, s.depot - kDocumentLines * kProductsPerLine);
  // There are enough filler documents to hold both kinds of row, rounded up. The defaults give
  // 99,800 / 50 = 1,996 and 299,000 / 150 → 1,994, so 1,996 documents.
  const qint64 documents = std::max((lines + kLinesPerDocument - 1) / kLinesPerDocument,
                                    (depot + kDepotPerDocument - 1) / kDepotPerDocument);
  const Params n = {{":n", documents}};
  // There is one header per filler document, numbered 1 to n, with its date cycling over the year.
  c.exec(
      "INSERT INTO tlvkc (FIRMAKOD, TARIH, T, EVRAK, HESKUR, DVZ, KUR, BORC, ALACAK, USER_ID, "
      "VALOR, ILGI, BELGE, OK, HESAP) SELECT CONCAT('120.', LPAD(1 + seq % 100, 4, '0')), "
      "TIMESTAMP('2026-01-01') + INTERVAL (seq % 365) DAY, '5', seq, 1, 'YTL', 1, 1000 + seq, 0, "
      "'ADMIN', TIMESTAMP('2026-01-01') + INTERVAL (seq % 365) DAY, 0, '', '0', '' "
      "FROM seq_1_to_100000000 WHERE seq <= :n",
      n);
  c.exec(
      "INSERT INTO tlvkx (Evrak, Izahat, Izahat2, Izahat3, Izahat4, Izahat5) SELECT seq, "
      "CONCAT('Sipariş ', seq), '', '', '', '' FROM seq_1_to_100000000 WHERE seq <= :n",
      n);
  c.exec(
      "INSERT INTO tlvkg (EvrakNo, Adres1, Adres2, Adres3, Ek1) SELECT seq, 'Şantiye', 'Blok B', "
      "'Bornova', '' FROM seq_1_to_100000000 WHERE seq <= :n",
      n);
  // Rows seq 1 to 50 go to document 1, 51 to 100 to document 2, and so on, so every line lands on
  // an existing header number.
  c.exec(
      "INSERT INTO tlvks (GrupKodu, Tarih, EvrakTip, EvrakNo, Sira, Firma, Dvz, Fiyat, Giris, "
      "Cikis, Indirim, Kdv, Kalitein) SELECT CONCAT('G', LPAD(1 + seq % 500, 4, '0')), "
      "TIMESTAMP('2026-01-01') + INTERVAL ((seq DIV 50) % 365) DAY, '5', 1 + (seq - 1) DIV 50, "
      "seq % 5, CONCAT('120.', LPAD(1 + ((seq - 1) DIV 50) % 100, 4, '0')), 'YTL', "
      "10 + seq % 37, 0, 1 + seq % 7, seq % 3 * 5, 18, 0 FROM seq_1_to_100000000 "
      "WHERE seq <= :n",
      {{":n", lines}});
  // In the same way, each run of 150 depot rows shares one document number.
  c.exec(
      "INSERT INTO tlvkd (GrupKodu, UrunKodu, Tarih, EvrakNo, Sira, Firma, Brmik, Giris, Cikis, "
      "Onay, Sevk) SELECT CONCAT('G', LPAD(1 + (seq DIV 3) % 500, 4, '0')), "
      "CONCAT('B', 1000 + (1 + seq % 10) * 100), TIMESTAMP('2026-01-01') + INTERVAL "
      "((seq DIV 150) % 365) DAY, 1 + (seq - 1) DIV 150, seq % 5, 'MUS', 0.7, 0, 1 + seq % 20, "
      "IF(seq % 5 = 0, 'H', 'E'), TIMESTAMP('2026-01-01') FROM seq_1_to_100000000 "
      "WHERE seq <= :n",
      {{":n", depot}});
  // The optimizer gets statistics for the filled tables before anything is timed.
  c.exec("ANALYZE TABLE tlvkc, tlvks, tlvkd, tlvkx, tlvkg, tlvkp, tlvku");
  return documents;
}

// The measured sale: 200 groups, five products each, under its own dispatch instructions.
Document measured(qint64 number) {
  Document d = documents::emptyDocument(DocumentSide::Sale, kDay);
  DocumentHeader& h = d.header;
  h.EVRAK = number;
  h.FIRMAKOD = QStringLiteral("120.0042");
  h.TIP = QStringLiteral("YTL");
  h.OK = QStringLiteral("0");
  h.IZAHAT = {QStringLiteral("Büyük sipariş"), QStringLiteral("ikinci"), {}, {}, {}};
  h.Adresg = {QStringLiteral("Şantiye"), QStringLiteral("Blok 'C'"), QStringLiteral("Bornova")};
  h.Ek1 = QStringLiteral("İş 7");
  // Groups G0001 to G0200 each become one line and five depot rows.
  for (int g = 1; g <= kDocumentLines; ++g) {
    const QString group = QStringLiteral("G%1").arg(g, 4, 10, QChar('0'));
    d.lines.push_back({group, kDay.addDays(g % 3), g % 4, QString(), 10.0 + g, 12.5 + g % 9,
                       g % 2 * 5.0, 18, 0, QStringLiteral("Parke %1").arg(g)});
    for (int p = 1; p <= kProductsPerLine; ++p) {
      const int length = 1000 + p * 100;
      d.depot.push_back({group, QStringLiteral("B%1").arg(length), kDay.addDays(g % 3), g % 7,
                         1.0 + p, p % 2 ? QStringLiteral("E") : QStringLiteral("H"),
                         kDay.addDays(4), length * 0.0007, QStringLiteral("Boy %1").arg(length)});
    }
  }
  // The header has to be complete here, because both saves write it as it stands, h.amount
  // included.
  documents::applyTotals(d);
  return d;
}

// The bare client prepares each statement once and runs it again with new values: the least a
// program pays for the same work.
class Bare {
 public:
  // Every statement is prepared once. The multi-row inserts are sized to d's line and depot
  // counts, so save only takes a document with exactly those counts.
  Bare(Connection& c, const Document& d) : c_(c) {
    header_ = prepare(
        "SELECT C.*, H.TANIM, H.TIP, I.Izahat, I.Izahat2, I.Izahat3, I.Izahat4, I.Izahat5, "
        "G.Adres1, G.Adres2, G.Adres3, G.Ek1 FROM tlvkc AS C "
        "LEFT JOIN tlvkh AS H ON C.FIRMAKOD = H.HESAPKOD "
        "LEFT JOIN tlvkx AS I ON C.EVRAK = I.Evrak "
        "LEFT JOIN tlvkg AS G ON C.EVRAK = G.EvrakNo WHERE C.EVRAK = ?");
    lines_ = prepare(
        "SELECT S.GrupKodu, S.Tarih, S.Sira, S.Dvz, S.Fiyat, S.Cikis, S.Indirim, S.Kdv, "
        "S.Kalitein, U.Tanim FROM tlvks AS S LEFT JOIN tlvku AS U ON U.GrupKodu = S.GrupKodu "
        "WHERE S.EvrakNo = ? ORDER BY S.GrupKodu");
    depot_ = prepare(
        "SELECT D.GrupKodu, D.UrunKodu, D.Tarih, D.Sira, D.Cikis, D.Onay, D.Sevk, P.BirimMik, "
        "P.Tanim FROM tlvkd AS D LEFT JOIN tlvkp AS P ON P.UrunKodu = D.UrunKodu AND "
        "P.GrupKodu = D.GrupKodu WHERE D.EvrakNo = ? ORDER BY D.GrupKodu, D.UrunKodu");
    // Child tables are deleted first and the header last, by the same document number.
    for (const char* sql :
         {"DELETE FROM tlvkd WHERE EvrakNo = ?", "DELETE FROM tlvks WHERE EvrakNo = ?",
          "DELETE FROM tlvkg WHERE EvrakNo = ?", "DELETE FROM tlvkx WHERE EVRAK = ?",
          "DELETE FROM tlvkc WHERE EVRAK = ?"}) {
      deletes_.push_back(prepare(QLatin1String(sql)));
    }
    inserts_.push_back(insert("tlvkc",
                              {"FIRMAKOD", "TARIH", "T", "EVRAK", "HESKUR", "DVZ", "KUR", "BORC",
                               "ALACAK", "USER_ID", "VALOR", "ILGI", "BELGE", "OK", "HESAP"},
                              1));
    inserts_.push_back(
        insert("tlvkx", {"Evrak", "Izahat", "Izahat2", "Izahat3", "Izahat4", "Izahat5"}, 1));
    inserts_.push_back(insert("tlvkg", {"EvrakNo", "Adres1", "Adres2", "Adres3", "Ek1"}, 1));
    inserts_.push_back(insert("tlvks",
                              {"GrupKodu", "Tarih", "EvrakTip", "EvrakNo", "Sira", "Firma", "Dvz",
                               "Fiyat", "Giris", "Cikis", "Indirim", "Kdv", "Kalitein"},
                              d.lines.size()));
    inserts_.push_back(insert("tlvkd",
                              {"GrupKodu", "UrunKodu", "Tarih", "EvrakNo", "Sira", "Firma", "Brmik",
                               "Giris", "Cikis", "Onay", "Sevk"},
                              d.depot.size()));
  }

  // The header with its account, explanations and delivery address; the lines with their
  // groups' names; the depot rows with their products' names and quantities per piece. Every
  // value of every row read, forward-only.
  qint64 load(qint64 number) {
    // For the measured sale this returns 1 + 200 + 1,000 = 1,201 rows.
    return drain(header_, {number}) + drain(lines_, {number}) + drain(depot_, {number});
  }

  // The same rows the save writes, in one unit: the five deletes, then one insert per table.
  void save(const Document& d) {
    const DocumentHeader& h = d.header;
    // The database is not opened again; it is taken by the connection's name, so the transaction
    // covers the prepared queries on that same connection.
    QSqlDatabase db = QSqlDatabase::database(c_.connectionName(), false);
    db.transaction();
    for (QSqlQuery& q : deletes_) {
      q.bindValue(0, h.EVRAK);
      must(q.exec(), q);
    }
    // Values follow the column order given to insert in the constructor; BORC takes the amount and
    // ALACAK 0.
    run(inserts_[0], {{h.FIRMAKOD, h.TARIH, h.T, h.EVRAK, h.HESKUR, h.TIP, h.KUR, h.amount, 0.0,
                       QStringLiteral("ADMIN"), h.VALOR, h.ILGI, h.BELGE, h.OK, QString("")}});
    run(inserts_[1], {{h.EVRAK, h.IZAHAT[0], h.IZAHAT[1], h.IZAHAT[2], h.IZAHAT[3], h.IZAHAT[4]}});
    run(inserts_[2], {{h.EVRAK, h.Adresg[0], h.Adresg[1], h.Adresg[2], h.Ek1}});
    std::vector<std::vector<QVariant>> lines;
    for (const DocumentLine& l : d.lines) {
      // Quantities go into Cikis, with Giris 0, the same as the filler's sales rows.
      lines.push_back({l.GrupKodu, l.Tarih, h.T, h.EVRAK, l.Sira, h.FIRMAKOD, l.Dvz, l.Fiyat, 0.0,
                       l.Miktar, l.Indirim, l.Kdv, l.Kalitein});
    }
    run(inserts_[3], lines);
    std::vector<std::vector<QVariant>> depot;
    for (const DocumentDepotRow& r : d.depot) {
      depot.push_back({r.GrupKodu, r.UrunKodu, r.Tarih, h.EVRAK, r.Sira, h.FIRMAKOD, r.BirimMik,
                       0.0, r.Miktar, r.Onay, r.Sevk >= r.Tarih ? r.Sevk : r.Tarih});
    }
    run(inserts_[4], depot);
    // A failed commit ends the benchmark with status 2 and the driver's message.
    if (!db.commit()) {
      std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
      std::exit(2);
    }
  }

 private:
  QSqlQuery prepare(const QString& sql) { return prepareBare(c_, sql); }

  // One statement for all the rows of a table.
  QSqlQuery insert(const QString& table, const QStringList& columns, std::size_t rows) {
    // For tlvkx, with six columns and one row, this gives "INSERT INTO tlvkx (Evrak,…) VALUES
    // (?,?,?,?,?,?)". For tlvks, with 13 columns and 200 rows, it gives 2,600 placeholders.
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns.join(','));
    const QString one = QStringLiteral("(") +
                        QStringList(columns.size(), QStringLiteral("?")).join(',') +
                        QStringLiteral(")");
    for (std::size_t r = 0; r < rows; ++r) sql += (r ? QStringLiteral(",") : QString()) + one;
    return prepare(sql);
  }

  // Positions keep counting across rows, so each row must hold exactly the table's column count,
  // in column order.
  static void run(QSqlQuery& q, const std::vector<std::vector<QVariant>>& rows) {
    int i = 0;
    for (const auto& row : rows) {
      for (const QVariant& v : row) q.bindValue(i++, v);
    }
    must(q.exec(), q);
  }

  // The connection is held by reference, so a Bare must not outlive it.
  Connection& c_;
  QSqlQuery header_, lines_, depot_;
  std::vector<QSqlQuery> deletes_, inserts_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Sizes s;
  bench::readSizes(
      app.arguments(), s.runs,
      {{"--lines", [&](qint64 v) { s.lines = v; }}, {"--depot", [&](qint64 v) { s.depot = v; }}});
  test::TestServer::instance();
  test::FreshDatabase db;
  Connection& c = db.connection();
  c.exec("SET GLOBAL innodb_buffer_pool_size = 512 * 1024 * 1024");
  QElapsedTimer t;
  t.start();
  // With the defaults this is 1,997, a number none of the filler documents uses.
  const qint64 number = fill(c, s) + 1;
  // tlvkq is left with one row, SIRA = number, before the first save.
  c.exec("DELETE FROM tlvkq");
  c.exec("INSERT INTO tlvkq (SIRA) VALUES (:n)", {{":n", number}});
  Document d = measured(number);
  // One save through the program's own path puts the sale in place, so the first bare load finds
  // it.
  documents::save(c, d, QStringLiteral("ADMIN"));
  std::printf("Firma dolduruldu: %.1f s (%lld evrak)\n", t.elapsed() / 1000.0,
              static_cast<long long>(number));
  Bare bare(c, d);
  std::vector<double> oursLoad, bareLoads, oursSave, bareSaves;
  qint64 loadRows = 0;
  // Bare and ours take turns within each run, and both saves rewrite the same number, so each load
  // reads what the previous run's last save wrote.
  for (int run = 0; run < s.runs; ++run) {
    bareLoads.push_back(seconds([&] { loadRows = bare.load(number); }));
    oursLoad.push_back(seconds([&] {
      const documents::Loaded l = documents::load(c, DocumentSide::Sale, number, kDay);
      // Too few depot rows means the load found a different or partial document, and this is
      // reported without stopping the run.
      if (l.document.depot.size() != d.depot.size()) std::fprintf(stderr, "eksik evrak\n");
    }));
    bareSaves.push_back(seconds([&] { bare.save(d); }));
    oursSave.push_back(seconds([&] { documents::save(c, d, QStringLiteral("ADMIN")); }));
  }
  // Three single-row tables plus 200 lines plus 1,000 depot rows gives 1,203.
  const qint64 saveRows = 3 + static_cast<qint64>(d.lines.size() + d.depot.size());
  const std::vector<Line> lines = {
      {QStringLiteral("evrak okuma"), loadRows, median(oursLoad), median(bareLoads), 1.5},
      {QStringLiteral("evrak kaydı"), saveRows, median(oursSave), median(bareSaves), 2.0}};
  printTable(lines, Unit::Milliseconds);
  return 0;
}
