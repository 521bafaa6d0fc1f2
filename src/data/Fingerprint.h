// What a screen saw of a document's or a card's stored rows when it loaded them, so that a save
// can tell whether another workstation changed them since, and what a unit of work wrote.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <vector>

namespace tolvek {

class Connection;

// The stored rows of one table that belong to a document or a card: every column of the table
// equal to its value (or, with `upTo`, between the value and it); no match: every row.
struct RowSet {
  struct Match {
    QString column;
    QVariant value;
    QVariant upTo = {};
  };
  QString table;
  std::vector<Match> match;
  // The columns that count, when a screen owns only some of the row; empty: every declared one.
  QStringList columns = {};
};

// The rows of document numbers `first`..`last` in every table a document number owns rows in
// (account rows, explanations, delivery address, group lines, depot rows): a number is one
// document whatever its kind.
std::vector<RowSet> documentRows(qint64 first, qint64 last);
inline std::vector<RowSet> documentRows(qint64 number) { return documentRows(number, number); }

// Equal when the stored rows are equal value for value, whatever order the server keeps them in.
// The default value is "no rows", which is what a new document or card has loaded.
class Fingerprint {
 public:
  Fingerprint() = default;
  bool none() const { return rows_ == 0; }
  qint64 rows() const { return rows_; }
  bool operator==(const Fingerprint& other) const {
    return rows_ == other.rows_ && (rows_ == 0 || digest_ == other.digest_);
  }

  // Reads the rows of every set in one statement: per table the count of rows and sums of each
  // row's digest, over the table's declared columns (a numbered row key changes on every save and
  // is left out).
  static Fingerprint read(Connection& connection, const std::vector<RowSet>& sets,
                          const QString& doing);
  // Whether the sets hold any row at all: all a new document or card needs to know, cheaper than
  // read() by the digests it does not work out.
  static bool anyRows(Connection& connection, const std::vector<RowSet>& sets,
                      const QString& doing);
  // The fingerprint of each card of a list at once, by the value of `key`: what read() answers
  // for `set` narrowed to that value.
  static std::map<QString, Fingerprint> readEach(Connection& connection, const RowSet& set,
                                                 const QString& key, const QString& doing);

 private:
  qint64 rows_ = 0;
  QByteArray digest_;
};

}  // namespace tolvek
