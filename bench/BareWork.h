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
inline constexpr const char* kBareReplaySwitch = "--bare-replay";
inline constexpr const char* kBareOrderedPassSwitch = "--bare-ordered-pass";

// The vouchers of a post file (local currency, rate 1, as the benchmark writes them) under
// numbers from FIRST on: per voucher BEGIN, the debit row, the explanation, the credit row,
// COMMIT, each a prepared INSERT.
// A writer among several (TOLVEK_BENCH_WRITER=K, from 0) starts K times the file's vouchers
// higher, so that the writers' numbers never meet.
//   --bare-post [connection] FILE FIRST
int barePost(const QStringList& args);

// The statement's row query for one account between two dates, read forward-only, every column
// of every row; prints the count of rows.
//   --bare-statement [connection] ACCOUNT FROM TO
int bareStatement(const QStringList& args);

// The statements a run of the program sent, as the server's general log kept them (a JSON array
// of texts, parameters in place), sent again in order on one session: every row of every result
// read forward-only, every value read. Prints the count of rows read.
//   --bare-replay [connection] FILE
int bareReplay(const QStringList& args);

// One ordered pass, the cost update's measure: the walk's columns of every tlvks row by group and
// history order, into structs. Prints the count of rows.
//   --bare-ordered-pass [connection]
int bareOrderedPass(const QStringList& args);

}  // namespace tolvek::bench
