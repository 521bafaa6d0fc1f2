// The work of a path done bare: the same statements through the same client library (QtSql's
// MySQL driver), with no program around them. Each runs as a mode of this program of its own, a
// whole process like tolvek-cli, so that both pay for starting and connecting alike.
#pragma once

#include <QStringList>

namespace tolvek::bench {

// Mode switches, first on the command line, then the connection options as tolvek-cli takes
// them (--host --port --user --password --database), then the mode's own words.
inline constexpr const char* kBarePostSwitch = "--bare-post";
inline constexpr const char* kBareStatementSwitch = "--bare-statement";

// The vouchers of a post file (local currency, rate 1, as the benchmark writes them) under
// numbers from FIRST on: per voucher BEGIN, the debit row, the explanation, the credit row,
// COMMIT, each a prepared INSERT.
//   --bare-post [connection] FILE FIRST
int barePost(const QStringList& args);

// The statement's row query for one account between two dates, read forward-only, every column
// of every row; prints the count of rows.
//   --bare-statement [connection] ACCOUNT FROM TO
int bareStatement(const QStringList& args);

}  // namespace tolvek::bench
