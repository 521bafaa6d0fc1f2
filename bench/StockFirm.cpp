#include "StockFirm.h"

#include "data/Connection.h"

namespace tolvek::bench {

void fillStockFirm(Connection& c, const StockFirmSize& s) {
  const Params groups = {{":groups", s.groups}};
  // Accounting codes shared by many groups, and groups without one.
  c.exec(
      "INSERT INTO tlvku (GrupKodu, Tanim, Firma, TGrup, Tm1, Tm2, Tm3, Birim, KDV, Dvz, Fiyat, "
      "HesTip, Takip, Oz1, Oz2, Oz3, Oz4) SELECT CONCAT('G', LPAD(seq, 4, '0')), "
      "CONCAT('Grup ', seq), '', '', 14, 70, 10, 'm2', 18, 'YTL', 20 + seq % 30, "
      "ELT(1 + seq % 4, '153.01', '150.01', '153.02', ''), ELT(1 + seq % 3, 'P', 'K', 'M'), "
      "'', '', '', '' FROM seq_1_to_100000 WHERE seq <= :groups",
      groups);
  // Every product but each group's last has a card.
  c.exec(
      "INSERT INTO tlvkp (GrupKodu, UrunKodu, Tanim, Tm1, BirimMik, Ek1) SELECT "
      "CONCAT('G', LPAD(g.seq, 4, '0')), CONCAT('B', 1000 + p.seq * 100), "
      "CONCAT('Boy ', 1000 + p.seq * 100), 1000 + p.seq * 100, (1000 + p.seq * 100) * 0.0007, '' "
      "FROM seq_1_to_100000 g, seq_1_to_100 p WHERE g.seq <= :groups AND p.seq < :per",
      {{":groups", s.groups}, {":per", s.productsPerGroup}});
  c.exec(
      "INSERT INTO tlvkh (HESAPKOD, TIP, KARTON, TANIM, MHSBKODU, LIMITB, LIMITA) "
      "SELECT CONCAT(IF(seq <= 100, '120.', '320.'), LPAD(seq, 3, '0')), 'YTL', "
      "IF(seq <= 100, 'MUS', 'SAT'), CONCAT('Firma ', seq), '', 0, 0 FROM seq_1_to_200");
  // Document d: its type, date and account; its two lines go to two groups far apart.
  const QString type = QStringLiteral("ELT(1 + %1 % 8, '1', '5', '5', '2', '8', '5', 'Z', '6')");
  const QString day = QStringLiteral("TIMESTAMP('2026-01-01') + INTERVAL (%1 % 365) DAY");
  const QString group = QStringLiteral("CONCAT('G', LPAD(1 + (%1 * 7) % :groups, 4, '0'))");
  const qint64 documents = s.lines / 2;
  for (qint64 first = 1; first <= documents; first += 50000) {
    const qint64 last = std::min(documents, first + 49999);
    Transaction t(c, QStringLiteral("filling"));
    c.exec(QStringLiteral(
               "INSERT INTO tlvkc (FIRMAKOD, TARIH, T, EVRAK, HESKUR, DVZ, KUR, BORC, ALACAK, "
               "USER_ID, VALOR, OK, HESAP) SELECT IF(%1 = '8', 'zzzzz', CONCAT(IF(%1 IN ('1', "
               "'6'), '320.', '120.'), LPAD(IF(%1 IN ('1', '6'), 101 + seq % 100, 1 + seq % 100), "
               "3, '0'))), %2, %1, seq, 1, 'YTL', 1, 0, 0, '1', %2, "
               "IF(seq % 5 = 0, 'X', '1'), '' FROM seq_1_to_100000000 WHERE seq BETWEEN :first "
               "AND :last")
               .arg(type.arg("seq"), day.arg("seq")),
           {{":first", first}, {":last", last}});
    // Lines: seq = 2d or 2d + 1. A slip consumes on its first line and produces on its second.
    const QString doc = QStringLiteral("(seq DIV 2)");
    const QString in =
        QStringLiteral("IF(%1 IN ('1', '2', 'Z') OR (%1 = '8' AND seq % 2 = 1), 5 + seq % 40, 0)");
    const QString out =
        QStringLiteral("IF(%1 IN ('5', '6') OR (%1 = '8' AND seq % 2 = 0), 1 + seq % 30, 0)");
    const Params range = {{":first", 2 * first}, {":last", 2 * last + 1}, {":groups", s.groups}};
    c.exec(QStringLiteral(
               "INSERT INTO tlvks (GrupKodu, Tarih, EvrakTip, EvrakNo, Sira, Firma, Dvz, Fiyat, "
               "Giris, Cikis, Indirim, Kdv, Kalitein) SELECT %1, %2, %3, %4, 1 + seq % 2, '', "
               "'YTL', 10 + seq % 37, %5, %6, seq % 3 * 5, 18, seq % 2 * 10 "
               "FROM seq_1_to_100000000 WHERE seq BETWEEN :first AND :last")
               .arg(group.arg("seq"), day.arg(doc), type.arg(doc), doc,
                    QString(in).replace("%1", type.arg(doc)),
                    QString(out).replace("%1", type.arg(doc))),
           range);
    // One depot row a line, its pieces the line's quantity over the product's unit; sales rows
    // partly not yet dispatched; every group's last product without a card.
    c.exec(QStringLiteral(
               "INSERT INTO tlvkd (GrupKodu, UrunKodu, Tarih, EvrakNo, Sira, Firma, Brmik, Giris, "
               "Cikis, Onay, Sevk) SELECT %1, CONCAT('B', 1000 + (1 + seq % :per) * 100), %2, %3, "
               "1 + seq % 2, '', 1, %4, %5, IF(%6 = '5' AND seq % 3 = 0, 'H', 'E'), %2 "
               "FROM seq_1_to_100000000 WHERE seq BETWEEN :first AND :last")
               .arg(group.arg("seq"), day.arg(doc), doc, QString(in).replace("%1", type.arg(doc)),
                    QString(out).replace("%1", type.arg(doc)), type.arg(doc)),
           {{":first", 2 * first},
            {":last", 2 * last + 1},
            {":groups", s.groups},
            {":per", s.productsPerGroup}});
    t.commit();
  }
  // Openings: every group brings stock into the year under number 0.
  c.exec(
      "INSERT INTO tlvks (GrupKodu, Tarih, EvrakTip, EvrakNo, Sira, Firma, Dvz, Fiyat, Giris, "
      "Cikis, Indirim, Kdv, Kalitein) SELECT CONCAT('G', LPAD(seq, 4, '0')), '2026-01-01', '1', "
      "0, 0, '', 'YTL', 15, 100, 0, 0, 0, 0 FROM seq_1_to_100000 WHERE seq <= :groups",
      groups);
  c.exec("ANALYZE TABLE tlvks, tlvkd, tlvkp, tlvkc, tlvku");
}

}  // namespace tolvek::bench
