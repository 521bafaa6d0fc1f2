// post kind voucher and the statement report.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QTemporaryDir>

#include "data/Connection.h"
#include "support/Builders.h"
#include "support/CliRunner.h"
#include "support/FreshDatabase.h"
#include "support/Pdf.h"
#include "support/TestServer.h"

using namespace tolvek;
using test::runCliOn;

namespace {
// Each test builds its own Firm, so every case starts from a fresh database. It holds one company,
// the YTL cash account 100.01, the EUR account 320.001 and an EUR rate of 38.5 dated 2026-01-05,
// the date the vouchers below use.
struct Firm {
  Firm() {
    test::addCompany(db.connection(), "Firma");
    test::addAccount(db.connection(), "100.01", "Merkez Kasa", "YTL");
    test::addAccount(db.connection(), "320.001", "Hanse Parkett", "EUR");
    test::addRate(db.connection(), QDate(2026, 1, 5), "EUR", 38.5);
  }
  // Sends the given JSON, either one object or an array of them, to the post command on this
  // database, and returns its status, standard output and error text.
  test::CliResult post(const QString& json) { return test::postJson(db.name(), json); }
  test::FreshDatabase db;
};
}  // namespace

// With no ENo the voucher takes the next number, 1. Only BRTut is given, so the other side's
// amount comes from the EUR rate found for ETarih.
TEST(PostVoucher, NewNumberRatesLookedUpAndTheMissingAmountConverted) {
  Firm f;
  const auto r = f.post(R"({"kind": "voucher", "ETarih": "2026-01-05", "ComETip": "N",
      "BorKod": "100.01", "BRTut": 1000, "AlKod": "320.001", "MakIzahat": ["Avans 'Ocak'", "ikinci"]})");
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "voucher 1\n");
  // Ordering by BORC descending puts the debit row first and the credit row, whose BORC is 0,
  // second.
  QSqlQuery q = f.db.connection().exec(
      "SELECT FIRMAKOD, HESKUR, DVZ, KUR, BORC, ALACAK, HESAP, VALOR FROM tlvkc ORDER BY BORC "
      "DESC");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), "100.01");
  // The YTL debit account carries account rate 1, while the row records the EUR currency and the
  // 38.5 rate that was looked up. VALOR equals ETarih because no VTarih was sent.
  EXPECT_EQ(q.value(1).toDouble(), 1);
  EXPECT_EQ(q.value(2).toString(), "EUR");
  EXPECT_EQ(q.value(3).toDouble(), 38.5);
  EXPECT_EQ(q.value(4).toDouble(), 1000);
  EXPECT_EQ(q.value(7).toDate(), QDate(2026, 1, 5));
  ASSERT_TRUE(q.next());
  // The missing credit amount is 1000 / 38.5 = 25.974…, kept to two decimals as 25.97. HESAP on
  // the credit row names the opposite account, the debit side 100.01.
  EXPECT_EQ(q.value(5).toDouble(), 25.97);
  EXPECT_EQ(q.value(6).toString(), "100.01");

  // Posting number 1 again replaces it whole.
  ASSERT_EQ(f.post(R"({"kind": "voucher", "ENo": 1, "ETarih": "2026-01-05", "BorKod": "320.001",
      "BRTut": 10, "ALTut": 385, "AlKod": "100.01"})")
                .status,
            0);
  // The replacement sends both amounts (10 EUR × 38.5 = 385 YTL) and leaves exactly its own two
  // rows, now debiting 320.001, rather than adding them to the old ones.
  EXPECT_EQ(f.db.connection().scalar("SELECT COUNT(*) FROM tlvkc").toInt(), 2);
  EXPECT_EQ(f.db.connection().scalar("SELECT FIRMAKOD FROM tlvkc WHERE BORC > 0").toString(),
            "320.001");
  // The replacement sent no ComETip and stores L, rather than keeping the N of the first save.
  EXPECT_EQ(f.db.connection().scalar("SELECT T FROM tlvkc LIMIT 1").toString(), "L");
}

// Each case sends one voucher that must be refused, and names a fragment of the Turkish message
// expected for it.
TEST(PostVoucher, RefusedAsTheScreenRefuses) {
  struct Case {
    const char* json;
    const char* said;
  };
  // Among the cases, amounts of 0.004 round to 0.00 on both sides and so count as zero. 1e14
  // exceeds the 9,999,999,999,999.99 ceiling for amounts and rates. A second MakIzahat entry of 41
  // characters breaks the limit of 40. ENo -3 is refused as a number.
  const Case cases[] = {
      {R"({"kind": "voucher", "BorKod": "100.01", "AlKod": "100.01", "BRTut": 5})", "AYNI"},
      {R"({"kind": "voucher", "AlKod": "100.01", "BRTut": 5})", "Borçlu Hesap Kodu Girin !"},
      {R"({"kind": "voucher", "BorKod": "100.01", "AlKod": "999", "BRTut": 5})",
       "hesap planında yok: 999"},
      {R"({"kind": "voucher", "BorKod": "100.01", "AlKod": "320.001"})", "0 olamaz"},
      {R"({"kind": "voucher", "ComETip": "Q", "BorKod": "100.01", "AlKod": "320.001", "BRTut": 5})",
       "K, L, M ya da N"},
      {R"({"kind": "voucher", "ENo": 40, "BorKod": "100.01", "AlKod": "320.001", "BRTut": 5})",
       "Dekont No Değil"},
      {R"({"kind": "voucher", "ENo": 99, "BorKod": "100.01", "AlKod": "320.001", "BRTut": 5})",
       "geçersiz"},
      {R"({"kind": "voucher", "ETarih": "2026-01-05", "VTarih": "2026-01-04", "BorKod": "100.01", "AlKod": "320.001", "BRTut": 5})",
       "Valör"},
      // Nothing the tables cannot hold as typed, and none of it uses up a number.
      {R"({"kind": "voucher", "BorKod": "100.01", "AlKod": "320.001", "BRTut": 5, "MakIzahat": ["5 €"]})",
       "\"€\" karakteri"},
      {R"({"kind": "voucher", "BorKod": "100.01", "AlKod": "320.001", "BRTut": 5, "MakIzahat": ["", "12345678901234567890123456789012345678901"]})",
       "2. satır, \"MakIzahat\" en çok 40 karakter"},
      {R"({"kind": "voucher", "BorKod": "100.01", "AlKod": "320.001", "BRTut": 5, "MakIzahat": ["a\u0000b"]})",
       "denetim karakteri (U+0000)"},
      {R"({"kind": "voucher", "ETarih": "2026-01-05", "BorKod": "100.01", "BRTut": 0.004, "AlKod": "320.001", "ALTut": 0.004})",
       "Borçlu ve Alacaklı Hesaplar 0 olamaz !"},
      {R"({"kind": "voucher", "BorKod": "100.01", "AlKod": "320.001", "BRTut": 1e14, "ALTut": 5})",
       "\"BRTut\": Tutar ve kur en çok 9.999.999.999.999,99"},
      {R"({"kind": "voucher", "ETarih": "", "BorKod": "100.01", "AlKod": "320.001", "BRTut": 5})",
       "\"ETarih\" alanı boş olamaz"},
      {R"({"kind": "voucher", "ENo": -3, "BorKod": "100.01", "AlKod": "320.001", "BRTut": 5})",
       "Evrak Numarası geçersiz !"},
      {R"({"kind": "voucher", "EdOnay": "Y", "BorKod": "100.01", "AlKod": "320.001", "BRTut": 5})",
       "Onay boş"},
  };
  // A fresh Firm per case keeps one refusal from seeing another case's rows. The seeded posting at
  // 40 and the counter set to 40 give ENo 40 a stored document and put ENo 99 past the counter.
  for (const Case& c : cases) {
    Firm f;
    test::addPosting(f.db.connection(),
                     test::posting("320.001", QDate(2026, 1, 2), "1", 40, 0, 50));
    f.db.connection().exec("INSERT INTO tlvkq (SIRA) VALUES (40)");
    const auto r = f.post(QString::fromUtf8(c.json));
    EXPECT_EQ(r.status, 1) << c.json;
    // The prefix names the object by its position in the input, 1 here, and by its kind.
    EXPECT_TRUE(r.err.startsWith("1. nesne (voucher): ")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.said))) << c.json << "\n" << r.err.toStdString();
    // After any refusal the table holds only the seeded row and the counter still reads 40. So a
    // refused voucher writes nothing and uses up no number.
    EXPECT_EQ(f.db.connection().scalar("SELECT COUNT(*) FROM tlvkc").toInt(), 1) << c.json;
    EXPECT_EQ(f.db.connection().scalar("SELECT SIRA FROM tlvkq").toInt(), 40) << c.json;
  }
}

// Two vouchers touch 100.01 in January, both with value dates in February: 1000 debited on the 5th
// and 190 credited on the 6th.
TEST(StatementReport, CsvHtmlAndPdf) {
  Firm f;
  ASSERT_EQ(f.post(R"([
    {"kind": "voucher", "ETarih": "2026-01-05", "VTarih": "2026-02-05", "BorKod": "100.01", "BRTut": 1000, "AlKod": "320.001"},
    {"kind": "voucher", "ETarih": "2026-01-06", "VTarih": "2026-02-06", "BorKod": "320.001", "BRTut": 5, "ALTut": 190, "AlKod": "100.01", "MakIzahat": ["İade"]}
  ])")
                .status,
            0);
  // Rows come in the order the server returns them; document and value dates run in the same
  // order here, so that order is one whichever index the server reads.
  const QStringList base = {"--database", f.db.name(), "report",     "statement", "--account",
                            "100.01",     "--date1",   "2026-01-01", "--date2",   "2026-01-31"};
  // This run is in process and gives no --format; the output checked below is CSV.
  const auto csv = runCliOn(base);
  ASSERT_EQ(csv.status, 0) << csv.err.toStdString();
  // Total rows are named in a column of their own: the date column holds ISO dates only.
  EXPECT_EQ(csv.out,
            "Satır,Tip,Tarih,Evrak,Dvz,H.Kuru,İ.Kuru,Borç,Alacak,Açıklama\n"
            ",L,2026-01-05,1,EUR,1.0000,38.5000,1000.00,0.00, \n"
            ",L,2026-01-06,2,EUR,1.0000,1.0000,0.00,190.00,İade \n"
            "Cari dönem,,,,,,,1000.00,190.00,\n"
            "Genel Toplam,,,,,,,1000.00,190.00,\n")
      << csv.out.toStdString();
  // From the 6th the first voucher is an earlier movement.
  QStringList fromThe6th = base;
  // Moving date1 to the 6th folds the first voucher into the Önceki dönem total, while Genel
  // Toplam still holds both, 1000.00 and 190.00.
  fromThe6th[fromThe6th.indexOf("2026-01-01")] = "2026-01-06";
  EXPECT_EQ(runCliOn(fromThe6th).out,
            "Satır,Tip,Tarih,Evrak,Dvz,H.Kuru,İ.Kuru,Borç,Alacak,Açıklama\n"
            "Önceki dönem,,,,,,,1000.00,0.00,\n"
            ",L,2026-01-06,2,EUR,1.0000,1.0000,0.00,190.00,İade \n"
            "Cari dönem,,,,,,,0.00,190.00,\n"
            "Genel Toplam,,,,,,,1000.00,190.00,\n");
  // By value date the first voucher falls after the period.
  const auto byValue = runCliOn(base + QStringList{"--by-value-date"});
  // Both value dates fall in February, outside the January period, so the row dated the 5th is
  // absent.
  EXPECT_FALSE(byValue.out.contains("2026-01-05")) << byValue.out.toStdString();

  const auto html = runCliOn(base + QStringList{"--format", "html"});
  EXPECT_TRUE(html.out.startsWith("<!DOCTYPE HTML")) << html.out.toStdString();
  // For these rows the balance printed is the credit total less the debit total, 190 − 1000,
  // written with a decimal comma as -810,00.
  EXPECT_TRUE(html.out.contains("<h3>Bakiye : -810,00</h3>"));

  QTemporaryDir dir;
  ASSERT_EQ(
      runCliOn(base + QStringList{"--format", "pdf", "--output", dir.filePath("s.pdf")}).status, 0);
  // pdfPages reads the written file back as text, one entry per page. The two rows fit on one
  // page, and the Turkish İ survives the round trip.
  const QStringList pages = test::pdfPages(dir.filePath("s.pdf"));
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains("İade")) << pages[0].toStdString();

  // An account code that is not in the chart ends the report with status 1 and a message, rather
  // than an empty statement.
  const auto unknown =
      runCliOn({"--database", f.db.name(), "report", "statement", "--account", "X"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_TRUE(unknown.err.contains("Hesap kodu bulunamadı")) << unknown.err.toStdString();
}

// The run reads the chart ahead for its vouchers; an account card posted earlier in the same run
// is what a later voucher sees, even when the code was unknown or of another currency at the start.
TEST(PostVoucher, AnAccountCardPostedInTheRunIsWhatItsLaterVouchersSee) {
  // The first card makes 120.01 a YTL account, so voucher 1 moves 50 at rate 1. The second card
  // turns it to EUR, so voucher 2's 2 EUR become 2 × 38.5 = 77 on the YTL credit side.
  Firm f;
  const auto r = f.post(R"([
      {"kind": "account", "HESAPKOD": "120.01", "TIP": "YTL", "TANIM": "Yeni Müşteri"},
      {"kind": "voucher", "ETarih": "2026-01-05", "BorKod": "120.01", "BRTut": 50, "AlKod": "100.01"},
      {"kind": "account", "HESAPKOD": "120.01", "TIP": "EUR", "TANIM": "Yeni Müşteri"},
      {"kind": "voucher", "ETarih": "2026-01-05", "BorKod": "120.01", "BRTut": 2, "AlKod": "100.01"}
  ])");
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  // Standard output has one line per object, in input order, naming the kind and the code or
  // number stored.
  EXPECT_EQ(r.out, "account 120.01\nvoucher 1\naccount 120.01\nvoucher 2\n");
  QSqlQuery q = f.db.connection().exec(
      "SELECT EVRAK, KUR, ALACAK FROM tlvkc WHERE FIRMAKOD = '100.01' ORDER BY EVRAK");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(1).toDouble(), 1);
  EXPECT_EQ(q.value(2).toDouble(), 50);
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(1).toDouble(), 38.5);  // the debit side's rate: the card now says EUR
  EXPECT_EQ(q.value(2).toDouble(), 77);
}
