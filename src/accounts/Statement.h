// The ledger statement of one account: the account list of the panel, the totals before and
// within the period, the rows, the goods of documents, and the label texts every output shares.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "accounts/Account.h"
#include "reports/ListingSurface.h"

namespace tolvek {

class AccountRestriction;
class ReportStream;
struct ReportDefinition;

// An account of the panel's list, with the contact and telephone of its address card.
struct PanelAccount {
  Account account;
  QString YETKILI;
  QString TELEFON;
};

struct StatementRow {
  QString FIRMAKOD;
  // The stored date and time as they are: held in UTC, so that no local-time rule (a missing hour
  // at a clock change) ever moves them.
  QDateTime TARIH;
  QString T;
  qint64 EVRAK = 0;
  double HESKUR = 0;
  QString DVZ;
  double KUR = 0;
  double BORC = 0;
  double ALACAK = 0;
  QString USER_ID;
  QDate VALOR;
  qint64 ILGI = 0;
  QString BELGE;
  QString OK;
  QString HESAP;
  QString IZAHAT;
  QString IZAHAT2;
};

struct GoodsLine {
  QString GrupKodu;
  double HFiyat = 0;
  double Miktar = 0;
  double Tutar = 0;
  double KdvTutar = 0;
};

struct StatementQuery {
  QString account;
  QDate start;
  QDate end;
  bool byValueDate = false;
};

struct Totals {
  bool found = false;  // the account has rows in the span
  long double debit = 0;
  long double credit = 0;
};

// The texts of the balance labels, as the screen, the printed statement and the file show them.
struct StatementLabels {
  QString EBorc, EAlacak;  // before the start date; empty when there is nothing before
  QString DonBor, DonAl;   // within the period
  QString Borc, Alacak;    // grand totals
  QString Bakiye;          // credit minus debit
};
StatementLabels statementLabels(const Totals& before, const Totals& within);

// Everything an output of the statement shows besides its rows.
struct Statement {
  StatementQuery query;
  Account account;  // code, name, currency
  Totals before;
  Totals within;
  StatementLabels labels;
  std::map<qint64, std::vector<GoodsLine>> goods;  // documents of types 1 to 5, by number
};

// The rows as an output walks them, one at a time: the row query's as they arrive, or those a
// screen holds. Gives null after the last; a row stays valid until the next call.
using StatementRows = std::function<const StatementRow*()>;
StatementRows rowsOf(const std::vector<StatementRow>& rows);

// The statement shows goods for the document types "1" to "5".
bool hasGoods(const QString& type);
// A row's two explanation lines as every output shows them, one space between.
QString explanation(const StatementRow& row);

namespace statement {

// The panel's account list: the user's accounts with their first address card, in the order the
// server returns them; an account with several cards is listed once.
std::vector<PanelAccount> panelAccounts(Connection& connection,
                                        const AccountRestriction& restriction);

// The totals before the start date and within the span, read in one pass. Every row before the
// start date is earlier, also when the end date comes first and the span holds nothing.
struct SpanTotals {
  Totals before;
  Totals within;
};
SpanTotals totals(Connection& connection, const StatementQuery& query);

// The row query, run at once; its rows in the order the server returns them, read one at a time
// as they are asked for, so that an output written from them never holds them all.
class RowCursor {
 public:
  RowCursor(Connection& connection, const StatementQuery& query);
  RowCursor(const RowCursor&) = delete;
  RowCursor& operator=(const RowCursor&) = delete;
  const StatementRow* next();
  StatementRows source() {
    return [this] { return next(); };
  }

 private:
  QSqlQuery query_;
  StatementRow row_;
};

// All the rows in the period, for the grid.
std::vector<StatementRow> rows(Connection& connection, const StatementQuery& query);
// The goods of every document of types 1 to 5 in the period, in one query.
std::map<qint64, std::vector<GoodsLine>> goods(Connection& connection, const StatementQuery& query);

// The totals, their labels and, when asked, the goods: what an output needs besides the rows.
Statement read(Connection& connection, const Account& account, const StatementQuery& query,
               bool withGoods);

// The report file: three headings, the rows, the optional goods tables and the total rows.
void writeHtml(ReportStream& out, const Statement& statement, const StatementRows& rows,
               bool withGoods);
QString html(const Statement& statement, const StatementRows& rows, bool withGoods);
// The rows and total rows of the report file as CSV.
void writeCsv(ReportStream& out, const Statement& statement, const StatementRows& rows);

// The printed statement in the character-cell layout.
void print(ListingTarget target, const Statement& statement, const StatementRows& rows);

}  // namespace statement

const ReportDefinition& statementReport();

}  // namespace tolvek
