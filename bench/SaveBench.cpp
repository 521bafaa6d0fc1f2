// Several workstations posting at once: tolvek-cli processes posting new vouchers, and processes
// re-saving one number, against the private test server. Checks that every voucher is stored
// whole under a number of its own and prints saves per second for 1 and N writers.
//   build/bench/tolvek_save_bench [vouchers-per-writer] [writers]     (default 1000 4)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "data/Connection.h"
#include "data/DocumentCounter.h"
#include "support/Builders.h"
#include "support/FreshDatabase.h"
#include "support/TestServer.h"
#include "vouchers/Voucher.h"

using namespace tolvek;

namespace {

// One voucher as a JSON line for the post command. Its day is 1 + i % 28, so i = 30 gives 03. The
// accounts end in the writer's digit: writer 2 posts 100.02 against 320.002. The amount
// 1000·writer + i + 1 (writer 2, i 4 gives 2005) lets sameNumber recover the writer and the record
// while i stays below 1000.
QString line(qint64 number, int writer, int i) {
  return QStringLiteral(
             R"({"kind":"voucher","ENo":%1,"ETarih":"2026-03-%2","BorKod":"100.0%3",)"
             R"("BRTut":%4,"AlKod":"320.00%3","ALTut":%4,"MakIzahat":["yazan %3 kayıt %5"]})")
      .arg(number)
      .arg(1 + i % 28, 2, 10, QChar('0'))
      .arg(writer)
      .arg(1000 * writer + i + 1)
      .arg(i);
}

// Counts processes that crashed or exited non-zero.
struct Run {
  double seconds = 0;
  int failedWriters = 0;
};

// Starts `writers` tolvek-cli processes at once, each posting its own file, and waits for all.
Run post(const test::FreshDatabase& db, int writers, int each, qint64 number,
         const QTemporaryDir& dir) {
  const auto s = db.settings();
  std::vector<std::unique_ptr<QProcess>> processes;
  // All files are written before the timer starts, so their writing is not measured.
  for (int w = 1; w <= writers; ++w) {
    const QString path = dir.filePath(QStringLiteral("w%1.jsonl").arg(w));
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (int i = 0; i < each; ++i) f.write(line(number, w, i).toUtf8() + '\n');
    f.close();
  }
  QElapsedTimer timer;
  timer.start();
  for (int w = 1; w <= writers; ++w) {
    auto p = std::make_unique<QProcess>();
    // Errors stay visible on stderr; stdout is discarded.
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->setStandardOutputFile(QProcess::nullDevice());
    p->start(QStringLiteral(TOLVEK_CLI),
             {"--host", s.host, "--port", QString::number(s.port), "--user", s.user, "--password",
              s.password, "--database", db.name(), "post",
              dir.filePath(QStringLiteral("w%1.jsonl").arg(w))});
    // Every writer is started before any is waited for, so they post concurrently.
    processes.push_back(std::move(p));
  }
  Run run;
  for (auto& p : processes) {
    // Waits without a timeout; the elapsed time ends with the slowest writer.
    p->waitForFinished(-1);
    if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) ++run.failedWriters;
  }
  run.seconds = timer.elapsed() / 1000.0;
  return run;
}

// Creates, for each writer, the two account codes that line() posts to.
void prepare(test::FreshDatabase& db, int writers) {
  Connection& c = db.connection();
  test::addCompany(c, "Ölçüm");
  for (int w = 1; w <= writers; ++w) {
    test::addAccount(c, QStringLiteral("100.0%1").arg(w), "Kasa", "YTL");
    test::addAccount(c, QStringLiteral("320.00%1").arg(w), "Satıcı", "YTL");
  }
}

// Returns its verdict so that callers can combine them with &=, which still runs and prints every
// later check.
bool check(bool ok, const char* what) {
  std::printf("  [%s] %s\n", ok ? "tamam" : "HATA ", what);
  return ok;
}

// New vouchers: all stored, numbers 1..n each once, the counter at the highest.
bool newVouchers(int writers, int each, const QTemporaryDir& dir) {
  // Each scenario gets its own fresh database.
  test::FreshDatabase db;
  prepare(db, writers);
  const Run r = post(db, writers, each, 0, dir);
  // For 4 writers of 1000, this expects 4000 explanations and 8000 rows.
  const int n = writers * each;
  Connection& c = db.connection();
  std::printf("%d yazan x %d yeni dekont: %.2f s, %.0f kayıt/s\n", writers, each, r.seconds,
              n / r.seconds);
  bool ok = check(r.failedWriters == 0, "her süreç 0 ile çıktı");
  ok &= check(c.scalar("SELECT COUNT(*) FROM tlvkx").toInt() == n, "her dekont kayıtlı");
  ok &=
      check(c.scalar("SELECT COUNT(*) FROM tlvkc").toInt() == 2 * n, "her dekontun iki satırı var");
  // n distinct numbers with a minimum of 1 and a maximum of n means exactly 1..n, with no gap and
  // no repeat.
  ok &= check(c.scalar("SELECT COUNT(DISTINCT EVRAK) FROM tlvkc").toInt() == n &&
                  c.scalar("SELECT MIN(EVRAK) FROM tlvkc").toInt() == 1 &&
                  c.scalar("SELECT MAX(EVRAK) FROM tlvkc").toInt() == n,
              "numaralar 1..n, her biri bir kez");
  ok &= check(lastNumber(c) == n, "sayaç en yüksek numarada");
  return ok;
}

// One number re-saved by every writer: stored whole, from one save.
bool sameNumber(int writers, int each, const QTemporaryDir& dir) {
  test::FreshDatabase db;
  prepare(db, writers);
  // Seeds the counter at 7 before the writers run; the last check expects it still at 7.
  db.connection().exec("INSERT INTO tlvkq (SIRA) VALUES (7)");
  const Run r = post(db, writers, each, 7, dir);
  Connection& c = db.connection();
  std::printf("%d yazan x %d kez aynı dekont (7): %.2f s, %.0f kayıt/s\n", writers, each, r.seconds,
              writers * each / r.seconds);
  bool ok = check(r.failedWriters == 0, "her süreç 0 ile çıktı");
  const auto v = vouchers::load(c, 7);
  ok &= check(c.scalar("SELECT COUNT(*) FROM tlvkc").toInt() == 2 &&
                  c.scalar("SELECT COUNT(*) FROM tlvkx").toInt() == 1,
              "numaranın iki satırı ve bir açıklaması var");
  // The writer comes from the debit code's last digit ("100.03" gives 3), and the record index
  // from the amount (3005 − 3000 − 1 = 4). The credit code and the explanation must then name that
  // same writer and record.
  const int w = v.voucher ? v.voucher->debit.code.right(1).toInt() : -1;
  const int i = v.voucher ? static_cast<int>(v.voucher->debit.amount) - 1000 * w - 1 : -1;
  ok &= check(v.voucher && v.voucher->credit.code == QStringLiteral("320.00%1").arg(w) &&
                  v.voucher->credit.amount == v.voucher->debit.amount &&
                  v.voucher->explanations[0] == QStringLiteral("yazan %1 kayıt %2").arg(w).arg(i),
              "bütün satırlar aynı kayıttan (yırtık belge yok)");
  ok &= check(lastNumber(c) == 7, "sayaç değişmedi");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Given without arguments, 1000 vouchers and 4 writers.
  const int each = argc > 1 ? std::atoi(argv[1]) : 1000;
  const int writers = argc > 2 ? std::atoi(argv[2]) : 4;
  QTemporaryDir dir;
  bool ok = newVouchers(1, each, dir);
  ok &= newVouchers(writers, each, dir);
  // A quarter as many saves per writer, and at least one: 1000 gives 250, 3 gives 1.
  ok &= sameNumber(writers, each / 4 > 0 ? each / 4 : 1, dir);
  test::TestServer::stop();
  // Non-zero when any check failed.
  return ok ? 0 : 1;
}
